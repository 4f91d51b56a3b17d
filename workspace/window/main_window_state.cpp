// The status line, the state of every action and state-bound control (action_states.h
// decides, UpdateActionStates applies), the notices about what a read kept, and the Help
// menu's web and mail items.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <stdexcept>

#include "components/file_name_keep.h"
#include "dialogs/frm_about.h"
#include "dialogs/version_info.h"
#include "vocabulary/fixed_texts.h"
#include "platform/qt_text.h"
#include "workspace/document/declarations.h"
#include "workspace/window/action_hint.h"
#include "workspace/window/file_commands.h"
#include "workspace/window/frm_main.h"
#include "workspace/window/history_commands.h"
#include "workspace/window/image_list_main.h"
#include "workspace/window/long_work.h"
#include "workspace/window/pane_commands.h"
#include "workspace/window/preview_pages.h"

namespace pavik {
namespace {

// The tab widget that shows `page` as one of its pages (a page's parent is the tab widget's
// stack), or null.
QTabWidget* tabWidgetOf(QWidget* page) {
    // The page's parent is the tab widget's stack and the stack's parent is the tab widget; if
    // either parent is absent or the grandparent is not a QTabWidget, the result is null.
    QWidget* stack = page->parentWidget();
    return stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
}

// Maps one decided state onto a control according to its kind. An action takes enabled, visible
// and, when given, checked. A menu takes only enabled, through its menu action. A tab page is
// shown or hidden as a tab and ignores enabled. Any other widget takes only enabled and ignores
// visible.
void applyState(QObject* control, const UiItemState& state) {
    if (auto* action = qobject_cast<QAction*>(control)) {
        action->setEnabled(state.enabled);
        action->setVisible(state.visible);
        // checked is optional: when it is unset, the action keeps whatever check it has.
        if (state.checked) action->setChecked(*state.checked);
    } else if (auto* menu = qobject_cast<QMenu*>(control)) {
        menu->menuAction()->setEnabled(state.enabled);
    } else if (auto* widget = qobject_cast<QWidget*>(control)) {
        if (QTabWidget* tabs = tabWidgetOf(widget)) {
            const int tab = tabs->indexOf(widget);
            // The tab's visibility is compared first, so the relayout happens only on a real
            // change and not on every UpdateActionStates pass.
            if (tabs->isTabVisible(tab) != state.visible) tabs->setTabVisible(tab, state.visible);  // it lays out anew
        } else
            widget->setEnabled(state.enabled);
    }
}

// With no shell or an empty address the click opens nothing, and the callers still refresh the
// status line.
void openAddress(ShellOpen* shell, const QString& address) {
    if (shell && !address.isEmpty()) shell->open(address);
}

}  // namespace

// ---- Status line -----------------------------------------------------------------------------

// The "HTML" and "CSS" pages and the actions that go with them (UpdateActionStates).
void TfrmMain::Refresh_Btn() { UpdateActionStates(); }

// Action states are reapplied first, and then each pane is rewritten: the idle message, saved or
// unsaved, and the encoding.
void TfrmMain::Refresh_Status() {
    Refresh_Btn();
    StatusBar->setMessage(QStringLiteral("操作を待っています :)"));
    StatusBar->setSavedState(styleSheetUnsaved() ? QStringLiteral("未保存") : QStringLiteral("保存済み"));
    const std::string_view encoding = encodingName(session_->form().encoding);
    // With no style sheet open the encoding pane is blank, even though the session's form still
    // holds an encoding.
    StatusBar->setEncoding(sCSSFileName().isEmpty() ? QString()
                                                    : QString::fromLatin1(encoding.data(), qsizetype(encoding.size())));
    // The recent-file menu's entries show image 44.
    for (QAction* entry : fileCommands_->recentList().Entries()) entry->setIcon(imageListIcon(imgRecentFile));
}

// The sheet counts as unsaved in three cases: the saved flag is false, session_->rulesAhead()
// reports true, or the value area holds typed text that has not been committed.
bool TfrmMain::styleSheetUnsaved() const {
    return !bCSSSaved || session_->rulesAhead() || (values_ && values_->hasTypedText());
}

// A hint may carry a short and a long text split by '|', and only the part after the first bar is
// shown. For example, "Open|Open a style sheet" shows as "Open a style sheet", and a hint with no
// bar is shown whole.
void TfrmMain::DisplayHint(const QString& hint) {
    const qsizetype bar = hint.indexOf('|');
    StatusBar->setMessage(bar < 0 ? hint : hint.mid(bar + 1));
}

// The notice is set now and again on the next event-loop turn. A message written later in the same
// handler, such as Refresh_Status's idle text, therefore gives way to the notice.
void TfrmMain::showNotice(const QString& text) {
    StatusBar->setMessage(text);
    QTimer::singleShot(0, this, [this, text] { StatusBar->setMessage(text); });
}

// The panes report from inside their own operations, when their rows may be half done:
// the status line, which repaints at once, is refreshed right after the operation instead.
void TfrmMain::refreshStatusSoon() {
    // Many reports during one operation queue a single refresh. The flag is cleared before the
    // refresh runs, so a report made during the refresh queues another.
    if (statusQueued_) return;
    statusQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        statusQueued_ = false;
        guarded([this] { Refresh_Status(); });
    });
}

// ---- Action states -----------------------------------------------------------------------

WorkspaceState TfrmMain::workspaceState() const {
    // Collects, without changing anything, every fact that decideUiStates and the !important hint
    // are decided from.
    WorkspaceState s;
    s.styleSheetOpen = !sCSSFileName().isEmpty();
    s.ruleTreeSelection = ruleTree_ && ruleTree_->ruleOf(ruleTree_->current()) != nullptr;
    s.styleSheetUnsaved = styleSheetUnsaved();
    s.recentFiles = fileCommands_ && !fileCommands_->recentList().Entries().isEmpty();
    s.applyCSS = bApplyCSS;
    // Index 0 of the preview combo is not a user page; any higher index counts as one.
    s.userPage = CmbBoxPreviewHTML->currentIndex() > 0;
    s.htmlPageUnsaved = !bHTMLSaved;
    for (int b = 0; b < 4; ++b) s.browserPrograms[static_cast<size_t>(b)] = previewPages_ && previewPages_->browserProgram(b);
    s.boxCategory = boxCategory_;
    s.helpFile = helpDesk_->available();
    const bool shell = services_.shell != nullptr;
    s.homePage = shell && !services_.addresses.homePage.isEmpty();
    s.supportBoard = shell && !services_.addresses.supportBoard.isEmpty();
    s.mailAddress = shell && !services_.addresses.mail.isEmpty();
    if (srcCommands_) s.styleSheetPane = srcCommands_->state();
    if (htmlCommands_) s.htmlPane = htmlCommands_->state();
    const QWidget* focus = focusWidget();
    const auto within = [focus](const QWidget* pane) { return focus && (focus == pane || pane->isAncestorOf(focus)); };
    // The style sheet pane is tested first. Focus inside neither pane, or no focus at all, gives
    // None.
    s.focusedPane = within(RichEditSrc) ? FocusedPane::StyleSheet : within(EditHTML) ? FocusedPane::Html : FocusedPane::None;
    s.documentCanUndo = session_->history().canUndo();
    s.documentCanRedo = session_->history().canRedo();
    // CurTargetNode is a property node, named as its property.
    if (const CssRuleNode* rule = ruleTree_ ? ruleOfNode(CurStructNode) : nullptr; rule && CurTargetNode) {
        const Declaration* declared = declarationInEffect(rule, toCp932(CurTargetNode->text(0)));
        s.propertyDeclared = declared && !declared->Value.empty();
    }
    s.paneCaretPlaced = srcCommands_ && srcCommands_->caretPlacedByUser();
    return s;
}

void TfrmMain::UpdateActionStates() {
    // On the first call each UiItem is resolved to a child object by name and cached, in enum
    // order. A missing name throws, so every name must exist as a child by then. The cache is
    // never rebuilt.
    if (uiObjects_.empty()) {
        for (std::size_t i = 0; i < UiItemCount; ++i) {
            const std::string_view name = uiItemName(static_cast<UiItem>(i));
            QObject* control = findChild<QObject*>(QString::fromLatin1(name.data(), qsizetype(name.size())));
            if (!control) throw std::logic_error("no control named " + std::string(name));
            uiObjects_.push_back(control);
        }
    }
    const WorkspaceState state = workspaceState();
    const UiStates states = decideUiStates(state);
    for (std::size_t i = 0; i < UiItemCount; ++i) applyState(uiObjects_[i], states[static_cast<UiItem>(i)]);
    if (historyCommands_) historyCommands_->showHints(undoTarget(state));
    // The !important action's hint follows what the command would do in the current state.
    const std::string_view important = importantHint(importantUse(state));
    setActionHint(AddImportantTag, QString::fromUtf8(important.data(), qsizetype(important.size())));
}

void TfrmMain::setBoxCategorySelected(bool selected) {
    boxCategory_ = selected;
    UpdateActionStates();
}

// ---- What a read kept --------------------------------------------------------------------

void TfrmMain::tellAboutReading() {
    // While long work runs, the call is retried once it is idle. The note is taken out of
    // pendingNote_; if the window is hidden it goes back, so a later call can still show it. An
    // empty notice text shows no message.
    if (work_->busy()) return work_->whenIdle([this] { guarded([this] { tellAboutReading(); }); });
    ReadingNote note = std::exchange(pendingNote_, {});
    if (!isVisible()) {
        pendingNote_ = std::move(note);
        return;
    }
    if (const QString text = readingNotice(sCSSFileName(), note); !text.isEmpty())
        services_.messages->information(this, text);
}

void TfrmMain::tellAboutEscapes() {
    if (work_->busy()) return work_->whenIdle([this] { guarded([this] { tellAboutEscapes(); }); });
    // Escapes stay pending while the window is hidden, because nothing is taken out before this
    // return.
    if (pendingEscapes_.empty() || !isVisible()) return;
    // std::exchange empties the pending list, so each batch of escapes is reported once.
    const QString list = describeEscapes(std::exchange(pendingEscapes_, {}), session_->form().escapes);
    services_.messages->information(
        this, QStringLiteral("スタイルシート [ %1 ] の次の文字は Shift_JIS で表せないため、CSS のエスケープに置き換えました: %2\n"
                             "保存すると元の文字に戻ります。")
                  .arg(QFileInfo(sCSSFileName()).fileName(), list));
}

// ---- Web and mail items ------------------------------------------------------------------

void TfrmMain::GoHomePageClick() {
    openAddress(services_.shell.get(), services_.addresses.homePage);
    Refresh_Status();
}

void TfrmMain::GoBBSClick() {
    openAddress(services_.shell.get(), services_.addresses.supportBoard);
    Refresh_Status();
}

void TfrmMain::ToMailClick() {
    openAddress(services_.shell.get(), services_.addresses.mail);
    Refresh_Status();
}

// ---- Caption ---------------------------------------------------------------------------------

QString TfrmMain::productVersion() {
    QString v;
    TfrmAbout::GetVersionInfo(viProductVersion, v);
    return v;
}

void TfrmMain::setCaptionFor(const QString& openFile) {
    // mainCaption works on std::string; toStdString and fromStdString convert through UTF-8.
    setWindowTitle(QString::fromStdString(mainCaption(productVersion().toStdString(), openFile.toStdString())));
}

}  // namespace pavik
