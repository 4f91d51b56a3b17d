#pragma once
// The one main window: rule tree, property tree, value area, source panes, preview and
// status bar. This header holds the controls (named as in the window layout), the working
// state and the handlers; the handlers live in main_window_*.cpp, a file per concern, and
// delegate to the window's collaborators. The open style sheet is a StyleSheetSession: every
// change of it goes through the session, which reports it to sheetChanged
// (main_window_changes.cpp), the one place for what follows a change; typing in the style
// sheet pane too, taken in after a pause (main_window_typing.cpp).
//
// The files call one another in one direction: the life cycle (frm_main.cpp) and the wiring
// (main_window_actions.cpp) above the commands (files, rules, preview pages, changes, typing), above
// the trees, above the property tree and value panels, above the preview (and the inspect list
// beside it, main_window_element_rules.cpp), above the source panes, above the status line and the
// guard. A collaborator reaches the window only through
// its host interface.
#include <QByteArray>
#include <QDateTime>
#include <QMainWindow>
#include <QPersistentModelIndex>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "components/drop_target.h"
#include "editor/view/af_edit.h"
#include "editor/view/find_bar.h"
#include "platform/file_stamp.h"
#include "platform/free_aside.h"
#include "platform/ini_file.h"
#include "platform/text_encoding.h"
#include "workspace/document/rule_tree.h"
#include "workspace/document/sample_page.h"
#include "workspace/document/style_document.h"
#include "workspace/window/action_hint.h"
#include "workspace/window/action_states.h"
#include "workspace/window/element_rules_panel.h"
#include "workspace/window/file_commands.h"
#include "workspace/window/history_commands.h"
#include "workspace/window/main_window_box.h"
#include "workspace/window/main_window_services.h"
#include "workspace/window/main_window_status.h"
#include "workspace/window/pane_commands.h"
#include "workspace/window/preview_pages.h"
#include "workspace/window/property_tree.h"
#include "workspace/window/reading_notes.h"
#include "workspace/window/rule_commands.h"
#include "workspace/window/rule_tree_pane.h"
#include "workspace/window/selection_places.h"
#include "workspace/window/shown_style_sheet.h"
#include "workspace/window/style_sheet_session.h"
#include "workspace/window/value_area.h"

class QAbstractScrollArea;
class QAction;
class QActionGroup;
class QComboBox;
class QMenu;
class QSplitter;
class QTabWidget;
class QToolBar;
class QToolButton;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

namespace pavik {

class BoxEditCommand;
class ControlBar;
class FileCommands;
class FilterBox;
class HistoryCommands;
enum class SheetShown;
class LongWork;
class PaneCommands;
class PreviewPages;
class RuleCommands;
class SettingsCommands;
class WidgetDropSite;
class TThemeManager;
struct ValueWrite;

// Save flags of the source panes: 4 selects none of the save options (plain text, paragraphs
// as in the pane). Load flags of the style sheet pane: leading tabs become indentation.
inline constexpr std::uint8_t SaveFlagsPlain = 4;
inline constexpr std::uint8_t LoadFlagsStyleSheet = lfTabsToIndent;

class TfrmMain : public QMainWindow, public StyleSheetSession::Listener {
    Q_OBJECT
public:
    explicit TfrmMain(MainWindowServices services = MainWindowServices::standard(),
                      QWidget* parent = nullptr);
    ~TfrmMain() override;

    // ---- Working state -------------------------------------------------------------------
    std::unique_ptr<IniFile> Ini;
    bool bApplyCSS = true;
    bool bAutoRefresh = true;
    // What the window shows as the style sheet's saved state: set from each change the
    // session reports (sheetChanged), by opening and saving, and by the pane's own edits.
    bool bCSSSaved = true;
    bool bHTMLSaved = true;
    bool bCSSCanUndo = false;
    bool bHTMLCanUndo = false;
    QString sHTMLFileName;
    QString PreviewCSSPath;
    QString PreviewHTMLPath;
    QString RefreshPagePath;
    bool HTMLStreamAttached = true;  // until the close query
    int BaseFSize = 3;
    QPersistentModelIndex CurStructNode;  // of TreeViewStruct; invalid: none
    QTreeWidgetItem* CurTargetNode = nullptr;
    QPersistentModelIndex ElementBaseNode;
    QPersistentModelIndex ClassBaseNode;

    // The open style sheet: its document (read-only here), history, file and form.
    StyleSheetSession& session() const { return *session_; }
    const StyleDocument& document() const { return session_->document(); }
    const QString& sCSSFileName() const { return session_->fileName(); }

    // ---- Controls ------------------------------------------------------------------------
    ControlBar* ControlBarTop = nullptr;
    QToolBar* TBFile = nullptr;
    QToolBar* TBStyle = nullptr;
    QToolBar* TBTools = nullptr;
    QToolBar* TBBrowser = nullptr;
    QToolButton* TBtreestyle = nullptr;
    QMenu* PopupMenuTBCust = nullptr;

    QSplitter* SplitterMain = nullptr;  // upper half / preview
    QWidget* PanelTop = nullptr;
    QSplitter* SplitterTop = nullptr;  // rule column / property column / value area
    QWidget* PanelTopLeft = nullptr;
    QWidget* PanelTopCenter = nullptr;
    QWidget* PanelTopRight = nullptr;
    QTabWidget* PageControlSrc = nullptr;
    QTreeView* TreeViewStruct = nullptr;  // over the rule tree model (ruleTreeModel())
    QTreeWidget* TreeViewTarget = nullptr;
    FilterBox* FilterStruct = nullptr;  // over TreeViewStruct
    FilterBox* FilterTarget = nullptr;  // over TreeViewTarget
    QTreeWidget* TVCSSDataHide = nullptr;  // diagnostic view of the document, never shown
    TAFEdit* RichEditSrc = nullptr;
    FindBar* FindBarSrc = nullptr;  // below RichEditSrc

    ControlBar* ControlBarDown = nullptr;
    QToolBar* ToolBarDown = nullptr;
    QToolButton* TBPrevMode = nullptr;
    QComboBox* CmbBoxPreviewHTML = nullptr;
    QComboBox* CmbBoxExDoctype = nullptr;
    QTabWidget* PageControlDown = nullptr;
    QWidget* TabSheetPreview = nullptr;
    QWidget* TabSheetHTML = nullptr;
    QWidget* PanelIE = nullptr;
    QWidget* PanelGecko = nullptr;
    QWidget* WebBrowserIE = nullptr;  // the browser's control (none with a fake browser)
    TAFEdit* EditHTML = nullptr;
    FindBar* FindBarHTML = nullptr;  // below EditHTML

    MainStatusBar* StatusBar = nullptr;
    // The drop targets of the source pages (one ".css" file) and of the preview and HTML
    // pages (one ".html" or ".htm" file).
    std::unique_ptr<TDropFileTarget> dftCssSrc;
    std::unique_ptr<TDropFileTarget> dftHTMLsrc;
    // Themes the controls of every window (components/theme_manager.h).
    TThemeManager* ThemeManager1 = nullptr;

    // ---- Actions and menus ---------------------------------------------------------------
    QAction* NewCSS = nullptr;
    QAction* FileOpenCSS = nullptr;
    QAction* FileSave = nullptr;
    QAction* FileSaveAs = nullptr;
    QAction* FileExit = nullptr;
    QAction* HTMLSave = nullptr;
    QAction* FileOpenHTML = nullptr;
    QAction* FileOpenURL = nullptr;
    QAction* cssBasic = nullptr;
    QAction* cssClass = nullptr;
    QAction* DelItem = nullptr;
    QAction* EditBox = nullptr;
    QAction* ChangeCSStree = nullptr;
    QAction* Refresh = nullptr;
    QAction* ColoPicker = nullptr;
    QAction* AddImportantTag = nullptr;
    QAction* ApplyCSS = nullptr;
    QAction* PrevIE = nullptr;
    QAction* PrevNS4 = nullptr;
    QAction* PrevNS6 = nullptr;
    QAction* PrevOpera = nullptr;
    QAction* PrevIEBrowser = nullptr;
    QAction* PrevMozillaBrowser = nullptr;
    QAction* PrevSplit = nullptr;
    QAction* Setting = nullptr;
    QAction* TBCust = nullptr;
    QAction* ShowAbout = nullptr;
    QAction* mnuHelpView = nullptr;
    QAction* mnuHelpKey = nullptr;
    QAction* GoHomePage = nullptr;
    QAction* GoBBS = nullptr;
    QAction* ToMail = nullptr;
    QAction* EditCut1 = nullptr;
    QAction* EditCopy1 = nullptr;
    QAction* EditPaste1 = nullptr;
    QAction* EditUndo1 = nullptr;
    QAction* EditRedo1 = nullptr;
    QAction* EditCut2 = nullptr;
    QAction* EditCopy2 = nullptr;
    QAction* EditPaste2 = nullptr;
    QAction* EditUndo2 = nullptr;
    QAction* EditRedo2 = nullptr;
    // Find, replace and go to line: 1 the style sheet pane (and the Edit menu), 2 the HTML pane.
    QAction* EditFind1 = nullptr;
    QAction* EditReplace1 = nullptr;
    QAction* EditGoToLine1 = nullptr;
    QAction* EditFind2 = nullptr;
    QAction* EditReplace2 = nullptr;
    QAction* EditGoToLine2 = nullptr;
    QAction* InspectElement = nullptr;  // the preview's context menu: "検証"
    QAction* OutlineMatches = nullptr;  // the preview toolbar: the rule tree's rule's elements outlined
    QAction* FSize[4] = {};  // FSize1 .. FSize4
    QActionGroup* FontSizeGroup = nullptr;
    QMenu* mnuFileResent = nullptr;
    QMenu* popmnuRecent = nullptr;
    QMenu* PopupMenuFontSize = nullptr;
    QMenu* PopupMenuPrevBrowser = nullptr;
    QMenu* PopupMenuEdit = nullptr;
    QMenu* PopupMenuHTML = nullptr;
    QMenu* PopupMenuStruct = nullptr;
    QMenu* PopupMenuPreview = nullptr;

    // ---- Life cycle (frm_main.cpp) ---------------------------------------------------------
    void FormCreate();
    void FormShow();
    void FormResize();
    // False keeps the window open: a save question was cancelled or its save failed.
    bool FormCloseQuery();
    void FormDestroy();
    // Closes the window in order (settings written, preview files deleted) without the save
    // questions; for a termination signal. A question open at the moment answers No; from
    // then on messages (a failed settings write) go to standard error.
    void closeBySignal();
    // A termination signal came: the window closes, or closes unshown, without the questions.
    bool closingBySignal() const { return closingBySignal_; }
    // A close asked for during long work, once the work is over (LongWork::setOnStop). When
    // it is cancelled, a preview the work left unfinished is rebuilt.
    void closeAfterStop();

    // ---- What follows a change (main_window_changes.cpp) -----------------------------------
    // The one place for what follows every change of the style sheet, as the session reports
    // it: the rule tree made anew when rules came or went, the property tree's marks, the
    // saved state, the preview rebuilt (automatic refresh on, or always when the change asks)
    // or else the pane marked behind the rules, the selection, the status line.
    void sheetChanged(const SheetChange& change) override;

    // ---- Typing in the style sheet pane (main_window_typing.cpp) ---------------------------
    // What the user typed into the style sheet pane is taken into the document, read as a
    // save reads it back, as a change of its own (the pane keeps its text and caret): after a
    // pause in the typing, when the pane loses the focus, and before every command. Not while
    // the rules hold changes the pane does not show (automatic refresh off): the pane is made
    // anew from them when it takes the focus, before any typing, and typing over them stays
    // in the pane for the save to ask about. A replace (kind Replaced) is taken in at once, as
    // a step of its own.
    void takeInSourcePane(ChangeKind kind = ChangeKind::Typed);
    // Stores what the user typed and did not store yet, in the value area and in the style
    // sheet pane: every command runs it first.
    void commitTyping();
    // With a property selected, puts "!important" on its declaration in effect or takes it
    // off (one change); in the style sheet pane, inserts " !important " at the caret when the
    // user placed the caret there (importantUse).
    void AddImportantTagExecute();

    // ---- The rule tree (main_window_trees.cpp) -------------------------------------------
    void NodeBaseAdd();
    void ChangeCSStreeExecute();
    // Replaces the document and the rule tree by the style sheet `text` read into a document
    // (the pane is emptied; the text is let go once read); `install` puts that document into
    // the session. `tell` shows later what the reading kept and expanded, and what it escaped.
    void AnalyzeCSS(DecodedText text, bool tell, const std::function<void(StyleDocument)>& install);
    void TreeViewStructClick();
    void TreeViewStructChange();
    void TVCSSDataHideClick();
    RuleTreeModel& ruleTreeModel() const { return ruleTree_->model(); }
    // The rule behind a node of TreeViewStruct (null for base and group nodes).
    const CssRuleNode* ruleOfNode(const QModelIndex& node) const { return ruleTree_->ruleOf(node); }
    // Remembers and restores the selection and scroll places of both trees, and takes the
    // user to a given rule and property (selection_places.h).
    SelectionPlaces& selectionPlaces() const { return *places_; }

    // ---- Property tree and value panels (main_window_values.cpp) ---------------------------
    void SetAttrAll(const std::string& elementName);
    void BrowserStateChange(int ie, int ns4, int ns6);
    // The record of a node of TreeViewTarget.
    const TData* targetRecordOf(const QTreeWidgetItem* node) const;
    // Image (and selected image) of a property node: 32 set by the rule, 33 not set.
    int targetImageOf(const QTreeWidgetItem* node) const;
    // Stores what the user typed into the value area and did not store yet. Every command of
    // the window runs it first (and the rule and property choice, the close, the drops), so
    // that it works on the style sheet the user sees.
    void commitTypedValues();
    // Builds the value panel of the property tree's current node. A click moves the focus
    // into a length editor; a selection by keyboard leaves it in the tree.
    void TreeViewTargetClick(bool focusEditor = true);
    void RadioGroupSizeClick();
    void LoadGroupHint();
    // Scrolls a view's vertical scroll bar to `position` by line steps.
    static void ScrollVertTo(QAbstractScrollArea* window, int position);
    // Value handlers: each stores into the selected rule's selected property, and does
    // nothing when either is not selected or is gone.
    // `typed`: the text typed into the drop-down, on Enter or when the focus leaves it;
    // otherwise the item chosen from the list.
    void CmbBoxCommonChange(bool typed = false);
    void CmbBoxCommon2Change(bool typed = false);
    void EditCommonClick(bool byEnter = false);
    void EditCommonKeyDown(int key);
    void FileOpenURLExecute();
    void FileOpenURLAccept(const QString& file);
    void CheckBoxColorClick();
    void BitBtnClearClick();
    // The handlers that run a dialog (the value area runs it and stores the result).
    void ShapeColorMouseDown();
    void ColoPickerExecute();
    void StaticTxtFontMouseDown();

    // ---- Rule and box commands (main_window_rules.cpp) -------------------------------------
    void cssBasicExecute();
    void cssClassExecute();
    void DelItemExecute();
    void EditBoxExecute();
    BoxEditCommand* boxEditCommand() const { return boxEdit_.get(); }

    // ---- File commands (main_window_files.cpp; they delegate to FileCommands) -------------
    void FileOpenCSSExecute();  // the open action: its dialog, then FileOpenCSSAccept
    void FileOpenCSSAccept(const QString& file);
    void FileNameKeepSelect(const QString& file);
    void popmnuRecentPopup();
    void popmnuRecentSelectAction(const QString& file);
    void FileSaveExecute();
    void FileSaveAsExecute();  // the save-as action: its dialog, then FileSaveAsAccept
    void FileSaveAsAccept(const QString& name);
    void NewCSSExecute();
    // The drop target of the source pages: one ".css" file, read on entering.
    void dftCssSrcEnter(TDropEffect& effect);
    void dftCssSrcDrop(const std::vector<std::string>& files);
    // The folder chooser ("フォルダを選んで下さい", starting at the desktop): the chosen
    // folder, or an empty string when cancelled.
    static QString GetFolderName();
    FileCommands& fileCommands() const { return *fileCommands_; }

    // ---- Preview (main_window_preview.cpp) -------------------------------------------------
    // Rebuilds the preview and regenerates the pane; a pane holding hand edits is replaced
    // only when the user agrees to drop them.
    void RefreshPreview();
    // Shows the page, scrolled to the anchor; nothing while the preview is stopped (its files
    // could not be written). `head`: for a sample page written in place of the one shown,
    // what it holds before its body's contents; the browser may then keep the rest.
    void NavigatePreview(const QString& path, const QString& anchor, const std::string& head = {});
    void RefreshExecute();
    void DeletePreviewFiles();

    // ---- Inspecting the preview (main_window_element_rules.cpp; ElementInspector does the work) ----
    // The element under the preview's context menu (or Ctrl+click) inspected.
    void InspectElementExecute();
    // The rule tree's rule's elements outlined in the preview, or no longer.
    void OutlineMatchesExecute();
    // A click on a sample of the sample page takes up the rule whose anchor stands before it;
    // the preview stays as it is.
    void sampleClicked(const QString& anchor);
    ElementInspector& inspector() const { return *inspector_; }

    // ---- Preview pages (main_window_pages.cpp; they delegate to PreviewPages) ----------------
    void CmbBoxPreviewHTMLSelect();
    void UpdatePreviewBrowserActions();
    void FileOpenHTMLExecute();  // the open action: FileOpenHTMLBeforeExecute, its dialog, FileOpenHTMLAccept
    void FileOpenHTMLBeforeExecute();
    void FileOpenHTMLAccept(const QString& file);
    void HTMLSaveExecute();
    void CmbBoxExDoctypeSelect();
    void ApplyCSSExecute();
    void PrevIEExecute();
    void PrevNS4Execute();
    void PrevNS6Execute();
    void PrevOperaExecute();
    void PrevIEBrowserExecute();
    void PrevSplitExecute();
    void PrevMozillaBrowserExecute();
    void FontSizeExecute(int level);  // the size item of that number was clicked
    // The drop target of the preview and HTML pages: one ".html" or ".htm" file.
    void dftHTMLsrcEnter(TDropEffect& effect);
    void dftHTMLsrcDrop(const std::vector<std::string>& files);
    PreviewPages& previewPages() const { return *previewPages_; }

    // ---- Source panes (main_window_panes.cpp) ----------------------------------------------
    // The pane commands of the menus, pop-up menus and shortcuts.
    void EditCut1Execute();
    void EditCopy1Execute();
    void EditPaste1Execute();
    void EditUndo1Execute();
    void EditRedo1Execute();
    void EditCut2Execute();
    void EditCopy2Execute();
    void EditPaste2Execute();
    void EditUndo2Execute();
    void EditRedo2Execute();
    // Pane events: a change marks the pane unsaved; the undo state follows the pane, and
    // undoing back to the text last loaded or saved marks it saved again.
    void RichEditSrcChange();
    void EditHTMLChange();
    void RichEditSrcSelect();
    void RichEditSrcDisSelect();
    void EditHTMLSelect();
    void EditHTMLDisSelect();
    void RichEditSrcUndoChange(bool canUndo, bool canRedo);
    void EditHTMLUndoChange(bool canUndo, bool canRedo);
    // The wheel's delta in units of 120 a notch: one row per notch.
    void RichEditSrcMouseWheel(int wheelDelta);
    void EditHTMLMouseWheel(int wheelDelta);
    void PageControlSrcChange(int page);
    // The find bar of `pane` opened in `mode`; the Edit menu's items act on the pane that has
    // the focus (or whose bar has it), else on the style sheet pane.
    void EditFindExecute(TAFEdit* pane, FindBar::Mode mode);

    // ---- Status line and action states (main_window_state.cpp) -----------------------------
    void Refresh_Btn();
    void Refresh_Status();
    // Enables, checks and shows every action and state-bound control as the workspace state
    // says; after every command, selection change and undo-state change.
    void UpdateActionStates();
    WorkspaceState workspaceState() const;
    // The text shown in the left status pane.
    void DisplayHint(const QString& hint);
    // The style sheet holds changes not on disk (the pane's or the rules').
    bool styleSheetUnsaved() const;
    // The web and mail items open their address with the desktop's handler.
    void GoHomePageClick();
    void GoBBSClick();
    void ToMailClick();

    // ---- Settings, toolbars, help and about ------------------------------------------------
    void SettingExecute();
    void TBCustExecute();
    void LoadToolBarSetting();
    // Main window caption for the open style sheet (none when empty).
    void setCaptionFor(const QString& openFile);
    static QString productVersion();
    void mnuHelpViewClick();
    void mnuHelpKeyClick();
    void ShowAboutExecute();
    // The help routines the dialogs call (through helpDesk()).
    void CallHTMLHelpContext(int context) { helpDesk_->CallHTMLHelpContext(context); }
    bool CallHTMLHelpP(std::uint16_t command, std::int32_t data, bool& callHelp) {
        return helpDesk_->CallHTMLHelpP(command, data, callHelp);
    }
    HelpDesk* helpDesk() const { return helpDesk_.get(); }

    // ---- The guard (main_window_guard.cpp) -------------------------------------------------
    // Runs a handler; an exception it throws is reported in a message box and goes no further.
    // One that arrives during long work (a focus change, a queued drop) waits until the work is
    // done, so that nothing changes the document while the work reads it. Every timer and
    // queued call of the window goes through it too.
    void guarded(const std::function<void()>& handler) noexcept;
    // The same, run at once even during long work: for handlers whose caller needs the result.
    void guardedNow(const std::function<void()>& handler) noexcept;

    PreviewBrowser* browser() const { return browser_.get(); }
    // Runs the steps of long work (reading, building the tree and the preview) so that the
    // window stays alive; a close meanwhile stops the work.
    LongWork& longWork() const { return *work_; }
    // The style sheet of the command line (or of the last run) is still to be opened.
    bool startFilePending() const { return startFile_.has_value(); }
    // The value area: tag information, lamps, and the value panel with its editors.
    ValueArea& valueArea() const { return *values_; }
    const MainWindowServices& services() const { return services_; }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The collaborators' links to the window, each in the file of its concern.
    class TreeLink;
    class PlacesLink;
    class ValueLink;
    class RuleLink;
    class BoxLink;
    class FileLink;
    class PagesLink;
    class PaneLink;
    class HistoryLink;
    class InspectLink;

    // Window building (main_window_layout.cpp, main_window_actions.cpp).
    void createActions();
    void createMenus();
    void createToolBars();
    void createLayout();
    void createStatusBar();
    // The handlers connected to the actions and controls that run them.
    void connectHandlers();
    // FormCreate's last step: the drop targets on the source pages and the lower pages.
    void registerDropTargets();
    std::array<QToolBar*, 4> upperToolBars() const;  // TBFile, TBStyle, TBTools, TBBrowser
    void writeToolBarPositions(bool visibleOnly);
    // The collaborators, each made in the file of its concern.
    void createRuleTree();
    void createValueArea(QWidget* parent);
    void createPaneCommands();
    void createCommands();  // rule, box and history commands
    void createFileCommands();
    void createPreviewPages();
    void createInspector();
    void attachFindBars();

    // Start-up and shutdown pieces (main_window_settings.cpp).
    void readGeometry();
    // Once the window's frame is known: the frame within the screen too.
    void keepFrameOnScreen();
    void writeGeometry();
    // Both panes restyled from the settings file; a saved style sheet stays saved.
    void restylePanes();
    // The style sheet to open at start, chosen as the window is made (a relative argument is
    // taken from the folder the program started in); opened once the window is on screen.
    void chooseStartFile();
    void openAtStart();
    void writeRefreshPage();
    // Flushes Ini; a failure is reported once per close (the close flushes three times).
    void flushSettings();
    void reportFileError(const QString& path, const QString& reason);

    // File pieces (main_window_files.cpp): the open sequence's steps after the read; the
    // pane shows `paneText` when given, else the regenerated text. An empty caption keeps it.
    void showStyleSheet(const QString& file, const QString& caption, DecodedText text, TextForm form,
                        const std::optional<std::string>& paneText, SheetShown why, bool handEdit);

    // Rule tree pieces (main_window_trees.cpp).
    // ChangeCSStreeExecute's work, given the tree laid out.
    void showRuleTree(RuleTreeModel::Layout layout);
    // The pane, the trees, the document and what was to be told of the last read, emptied.
    void clearStyleSheet();
    // Fills TVCSSDataHide from the document when it is shown.
    void fillHiddenTree();
    // Where the user stands: the selected rule and property.
    StepPlace selectedPlace() const;
    // The rule tree's node of the highlighted rule goes; no rule is selected afterwards.
    void letGoOfHighlightedRule();
    // The rule tree narrowed by the filter box's text; the selected rule stays selected
    // while it matches, and is let go of when it does not.
    void filterRuleTree(const QString& text);
    // The rule left selected: its property tree and value area emptied.
    void letGoOfRule();
    // The rule the user had selected when the filter changed: taken up again as soon as the
    // filter lets it through, until the user takes up another node or the tree is remade.
    const CssRuleNode* filterKept_ = nullptr;

    // Property tree and value pieces (main_window_values.cpp).
    void clearPropertyTree();
    // The property tree narrowed by its filter box: the properties that match it shown with
    // the nodes that hold them, open; every node, closed, for an empty box.
    void filterPropertyTree();
    void setTargetImage(QTreeWidgetItem* node, int image);
    // The node of the property tree for a property (the first), or null.
    QTreeWidgetItem* propertyNode(std::string_view property) const;
    // The property tree's "ボックス" category is the one clicked last (the box editor's state).
    void setBoxCategorySelected(bool selected);
    // The rule record of CurStructNode and CurTargetNode while both are selected, else null.
    const TData2* selectedRuleRecord() const;
    QTreeWidgetItem* selectedPropertyNode() const;
    // Checks, then stores a handler's write through the session; false when nothing was stored.
    bool finishValueWrite(const ValueWrite& write);
    // ValueAreaHost::addCustomProperty and renameCustomProperty: one change through the
    // session, then the property taken up.
    bool addCustomProperty(const std::string& name, const std::string& value);
    bool renameCustomProperty(const std::string& from, const std::string& to);
    void connectValueControls();

    // What follows a change (main_window_changes.cpp): the user taken to a step's place.
    void selectAfterChange(const StepPlace& place);

    // Typing pieces (main_window_typing.cpp): the pause and the caret of the style sheet
    // pane watched; the pane's focus coming or going.
    void setUpTyping();
    void sourcePaneFocus(bool in, Qt::FocusReason reason);
    bool toggleSelectedImportance();

    // Preview pieces (main_window_preview.cpp).
    void rebuildPreview(bool regeneratePane);
    void computePreviewPaths();
    // The sample page's options for the tree as it is, the page to show the sample of
    // `selected` (of the rule that stands for it, if another's).
    SamplePageOptions samplePageOptions(const RuleTreeWalk& tree, const QModelIndex& selected, const SamplePlan& plan) const;
    // Scrolls the preview to the sample of the rule at `node` (its anchor), writing the page
    // of the rules around it first when the page shown does not have it.
    void showPreviewOf(const QModelIndex& node, const QString& anchor);
    PreviewPage previewPageKind() const;
    // Whether one of the preview's files was written (by writeOwnFile, with the result `ec`);
    // a failure is told once for the page (until a rebuild writes every file of the preview
    // again).
    bool previewWritten(const QString& path, std::error_code ec);
    void showRebuilt(bool written, bool regenerated, WrittenDigest digest, std::optional<StyleSheetChange> change,
                     const QModelIndex& selected);

    // Inspect pieces (main_window_element_rules.cpp): `rule` and its property taken up, the preview
    // held where it is.
    bool selectHoldingPreview(const CssRuleNode* rule, std::string_view property);
    // The rule tree's rule at `node` outlined while OutlineMatches is on.
    void outlineRuleOf(const QModelIndex& node);

    // Source pane pieces (main_window_panes.cpp).
    // A find bar's word in the status line, kept there past the refresh its search set off.
    void showFindWord(const QString& word);
    void applyPaneSettings(TAFEdit* pane);
    // Wraps the HTML pane at its width div 7 (on a window resize and when the pane is resized).
    void rewrapHTMLPane();
    std::string sourcePaneText() const;
    QByteArray sourcePaneDigest() const;
    void clearSourcePane();
    // The style sheet pane's rows made on a worker, with the digest of what a save writes;
    // without rows (they could not be made) `error` says why.
    struct PaneLoad {
        std::optional<EditorCore::PreparedLoad> rows;
        QByteArray digest;
        QString error;
    };
    PaneLoad finishPaneLoad(EditorCore::RowReader rows) const;
    // The pane shows the rows as the program put them there (emptied without rows, saying so).
    void showInSourcePane(PaneLoad load);
    void reloadSourcePane(const std::string& text);
    // Text from another program pasted into `pane`, as CP932: what Shift_JIS cannot hold
    // becomes a CSS escape (a character reference in the HTML pane), and the user is told.
    std::string convertPastedText(const TAFEdit* pane, std::string_view utf8);
    PaneCommands& commandsOf(const TAFEdit* pane) const;

    // Status pieces (main_window_state.cpp).
    // A notice in the status line, shown again once a queued status refresh has run.
    void showNotice(const QString& text);
    // The status line right after the pane's current operation (it may be half done now).
    void refreshStatusSoon();
    // Tells, once the window is on screen, what the last read kept and expanded.
    void tellAboutReading();
    // Tells once which characters of the file read last became CSS escapes.
    void tellAboutEscapes();
    // Frees what a big document or pane held beside the window, holding nothing up.
    template <class T>
    void freeAside(T garbage) {
        freer_.free(std::move(garbage));
    }

    MainWindowServices services_;
    std::unique_ptr<StyleSheetSession> session_;
    std::unique_ptr<RuleTreePaneHost> treeLink_;  // a TreeLink
    std::unique_ptr<RuleTreePane> ruleTree_;
    std::unique_ptr<SelectionPlacesHost> placesLink_;  // a PlacesLink
    std::unique_ptr<SelectionPlaces> places_;
    std::unique_ptr<ValueAreaHost> valueLink_;  // a ValueLink
    ValueArea* values_ = nullptr;  // owned by PanelTopRight
    std::unique_ptr<PaneCommandsHost> srcLink_;   // a PaneLink of RichEditSrc
    std::unique_ptr<PaneCommandsHost> htmlLink_;  // a PaneLink of EditHTML
    std::unique_ptr<PaneCommands> srcCommands_;
    std::unique_ptr<PaneCommands> htmlCommands_;
    std::unique_ptr<RuleCommandsHost> ruleLink_;  // a RuleLink
    std::unique_ptr<RuleCommands> ruleCommands_;
    std::unique_ptr<BoxEditHost> boxLink_;  // a BoxLink
    std::unique_ptr<BoxEditCommand> boxEdit_;
    std::unique_ptr<HistoryCommandsHost> historyLink_;  // a HistoryLink
    std::unique_ptr<HistoryCommands> historyCommands_;
    std::unique_ptr<FileCommandsHost> fileLink_;  // a FileLink
    std::unique_ptr<FileCommands> fileCommands_;
    std::unique_ptr<PreviewPagesHost> pagesLink_;  // a PagesLink
    std::unique_ptr<PreviewPages> previewPages_;
    std::unique_ptr<ElementInspectorHost> inspectLink_;  // an InspectLink
    ElementInspector* inspector_ = nullptr;               // owned by TabSheetPreview
    QPoint previewMenuAt_;  // where the preview's context menu was asked for
    std::unique_ptr<WidgetDropSite> cssDropSite_;   // PageControlSrc
    std::unique_ptr<WidgetDropSite> htmlDropSite_;  // PageControlDown
    std::unique_ptr<PreviewBrowser> browser_;
    std::unique_ptr<HelpDesk> helpDesk_;
    std::unique_ptr<SettingsCommands> settingsCommands_;
    QMetaObject::Connection focusFollow_;  // the action states follow the focus
    std::vector<QObject*> uiObjects_;             // the controls of UiItem, in its order
    bool boxCategory_ = false;
    std::vector<TData> targetRecords_;  // records of TreeViewTarget's nodes
    std::vector<std::string> pendingEscapes_;  // characters (UTF-8) escaped in the last read, not yet told
    ReadingNote pendingNote_;  // what the last read kept and expanded, not yet told
    bool shown_ = false;
    struct StartFile {
        QString file, typed;
        bool fromArgument = false;
    };
    std::optional<StartFile> startFile_;  // the style sheet of the command line or the last run, still to open
    std::array<int, 3> startPanes_{250, 150, 270};  // rule column, property column, upper half
    int htmlWrapColumn_ = 0;  // the HTML pane's rows are wrapped at this column
    bool statusQueued_ = false;
    bool takingIn_ = false;  // the style sheet pane's text is being taken in
    bool destroyed_ = false;
    bool settingsWriteReported_ = false;
    bool previewFailureTold_ = false;  // a preview file of previewFailurePage_ could not be written
    QString previewFailurePage_;       // the sHTMLFileName it was told for
    bool previewStopped_ = false;      // the last rebuild could not write the preview
    SampleRange samplePage_;           // the rules whose samples the sample page written last holds
    ShownStyleSheet shownSheet_;       // the preview style sheet as the browser has it
    MadeFiles madeFiles_;              // the preview files and the refresh page made in this run
    bool previewPageMoved_ = false;    // the user's page's copy lies in the program's folder
    std::set<std::filesystem::path> takenTold_;  // preview names found taken, told once
    // How NavigatePreview moves the preview: to the anchor; keeping the page's scroll place
    // (a save read back); not at all (the selection being restored before the rebuild).
    enum class PreviewMove { ToAnchor, KeepPlace, Hold } previewMove_ = PreviewMove::ToAnchor;
    SamplePlan samplePlan_;            // of the rule tree as the last rebuild found it
    uint64_t planShape_ = UINT64_MAX;  // the rule tree's shape samplePlan_ was made from
    // The sample page written last, and what from: a rebuild that would write the same page
    // leaves it be.
    struct WrittenPage {
        uint64_t shape = 0;
        SamplePageOptions options;
        QString path;
        qint64 bytes = 0;
        QDateTime modified;
        bool stillThere() const;
    };
    std::optional<WrittenPage> pageWritten_;
    void samplePageWritten(const SamplePageOptions& options);
    // A rebuild of the preview was left unfinished, or the document replaced since the last one.
    bool previewStale_ = false;
    bool closingBySignal_ = false;  // the close asks no question
    bool closed_ = false;           // the close query has run
    std::unique_ptr<UserMessages> personMessages_;  // the message boxes, set aside by closeBySignal
    StatusProgress progress_;
    std::unique_ptr<LongWork> work_;
    FreeAside freer_;
};

}  // namespace pavik
