#pragma once
// The preview pages of the main window: the user's own pages (the page list, the open
// dialog, a page dropped on the preview), the HTML pane that shows the chosen page, the
// document type, the style sheet switch, the text size, the layout of the preview panels and
// the external browsers. The window's handlers (CmbBoxPreviewHTMLSelect, FileOpenHTMLAccept,
// dftHTMLsrcEnter, dftHTMLsrcDrop, CmbBoxExDoctypeSelect, ApplyCSSExecute, HTMLSaveExecute,
// PrevIEExecute and its kin, the three layouts, FontSizeExecute and
// UpdatePreviewBrowserActions) delegate here.
//
// The user's page is kept as it is:
// - The HTML pane shows the page read through its encoding, and the HTML save writes it back
//   in that encoding: a page saved unedited comes back byte for byte (line ends aside). A
//   page holding characters Shift_JIS cannot hold is shown read-only, since a save would
//   put escapes in their place; so is a page whose encoding is not recognised.
// - The preview shows the page as itself through a copy (preview_copy.h), written beside the
//   page (or in the program's folder, with a base, where a file of the user's has the copy's
//   name); nothing but the HTML save writes the page itself, and a page named like one of the
//   program's temporary files is refused.
// - Before the pane is given another page, the HTML save question: Yes saves, No drops the
//   edits, and Cancel, or a Yes whose save fails, stops the command with the list as it was.
//   The commands that keep the page (document type, style sheet switch, opening or saving a
//   style sheet) rebuild the preview from the page as last loaded, and leave the pane, edits
//   and all, as it is.
#include <QString>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "components/drop_target.h"
#include "editor/editor_core.h"
#include "platform/text_encoding.h"
#include "workspace/window/preview_list.h"

class QAction;
class QComboBox;
class QTabWidget;
class QWidget;

namespace pavik {

class BrowserLauncher;
class FileChooser;
class IniFile;
class PaneCommands;
class PreviewBrowser;
class TAFEdit;
class UserMessages;

// The layouts of the preview panels.
enum class PreviewLayout { Browser, Split, Mozilla };

// The window's controls the preview pages work.
struct PreviewPagesControls {
    QComboBox* pageList = nullptr;  // CmbBoxPreviewHTML
    QComboBox* docType = nullptr;   // CmbBoxExDoctype
    TAFEdit* htmlPane = nullptr;    // EditHTML
    QTabWidget* lowerPages = nullptr;  // PageControlDown
    QWidget* htmlPage = nullptr;       // TabSheetHTML
    QWidget* browserPanel = nullptr;   // PanelIE
    QWidget* secondPanel = nullptr;    // PanelGecko
    QAction* applyCss = nullptr;       // ApplyCSS
    QAction* secondBrowser = nullptr;  // PrevNS6
    std::array<QAction*, 4> textSizes{};  // FSize1 .. FSize4
};

// What the preview pages need of the main window.
class PreviewPagesHost {
public:
    virtual ~PreviewPagesHost() = default;
    virtual QWidget* owner() = 0;
    virtual UserMessages& messages() = 0;
    virtual FileChooser& files() = 0;
    virtual BrowserLauncher* browsers() = 0;  // none: the external browsers start nothing
    virtual PreviewBrowser* browser() = 0;    // none without a browser
    virtual IniFile& settings() = 0;
    // Runs a step of long work (reading or writing a page) with the window kept alive.
    virtual void runLong(const std::function<void()>& step) = 0;
    virtual PaneCommands& htmlPaneCommands() = 0;
    virtual void refreshStatus() = 0;
    virtual void updateActions() = 0;
    // A message in the status line: at once, or after the status refresh (notice).
    virtual void showStatus(const QString& text) = 0;
    virtual void showNotice(const QString& text) = 0;

    // The open style sheet's file (empty: none).
    virtual QString styleSheetFile() const = 0;
    // The user's page the preview shows (sHTMLFileName; empty: the built-in page), and the
    // preview page's path for it (PreviewHTMLPath), made anew with the page.
    virtual QString htmlFile() const = 0;
    virtual void setHtmlFile(const QString& page) = 0;
    virtual QString previewPagePath() const = 0;
    // The preview style sheet's path (PreviewCSSPath), and whether the copy lies away from
    // the page (a file of the user's stands at its name beside the page).
    virtual QString previewSheetPath() const = 0;
    virtual bool previewPageMoved() const = 0;
    // Whether one of the preview's files was written (told once for the page when not).
    virtual bool previewWritten(const QString& path, std::error_code ec) = 0;
    // The preview rebuilt (RefreshPreview), without regenerating the pane, the files gone.
    virtual void refreshPreview() = 0;
    virtual void rebuildPreviewKeepingPane() = 0;
    virtual void refreshExecute() = 0;
    virtual void deletePreviewFiles() = 0;
    // Before the open dialog shows (FileOpenHTMLBeforeExecute).
    virtual void beforeOpenDialog() = 0;
    // The style sheet switch (bApplyCSS) and the text size level (BaseFSize).
    virtual bool applyCss() const = 0;
    virtual void setApplyCss(bool on) = 0;
    virtual void setTextSizeLevel(int level) = 0;
    // The HTML save question, the HTML save, and the program's own files refused as a page.
    virtual bool askToSaveHtml() = 0;
    virtual bool saveHtmlPage() = 0;
    virtual bool refusedAsPage(const QString& file) = 0;
};

class PreviewPages {
public:
    PreviewPages(PreviewPagesControls controls, PreviewPagesHost& host) : c_(controls), host_(host) {}

    // The page list from section "Preview" (item 0, the built-in page, selected); at exit
    // back to it.
    void readList();
    void writeList();

    // CmbBoxPreviewHTMLSelect: after the HTML save question, the pane shows the selected
    // page, its copy is written and the preview rebuilt. A listed page that is gone empties
    // the pane and builds nothing. False when the question stopped it (the list shows the
    // page the pane holds again).
    bool select();
    // The preview rebuilt for the selected page, from the page as last loaded; the HTML pane
    // stays as it is.
    void rebuild();

    // The HTML page's open action: the preview files are deleted while the dialog shows
    // (FileOpenHTMLBeforeExecute), and written again when it is cancelled.
    void openFromDialog();
    // FileOpenHTMLAccept: the page joins the list (exactly as given; the oldest leaves a full
    // list) and is selected. False when it was refused (told) or the HTML save question
    // stopped it.
    bool choose(const QString& page);
    // dftHTMLsrcEnter: one ".html" or ".htm" file, else the drop is refused.
    static void dropEnter(const std::vector<std::string>& files, TDropEffect& effect);
    // dftHTMLsrcDrop: the first file, when it is such a page and exists.
    void drop(const std::vector<std::string>& files);

    void docTypeSelected();   // CmbBoxExDoctypeSelect
    void toggleStyleSheet();  // ApplyCSSExecute
    // HTMLSaveExecute: the pane to the page in the page's encoding, then the page reloaded.
    // False when the save failed (reported; the pane keeps its edits).
    bool saveHtml();

    // PrevIEExecute (0), PrevNS4Execute (1), PrevNS6Execute (2), PrevOperaExecute (3): the
    // program of "Prev1".."Prev4" started on the preview page, when the page exists.
    void startBrowser(int browser);
    // UpdatePreviewBrowserActions: which programs exist, and the look of PrevNS6.
    void updateBrowserActions();
    bool browserProgram(int browser) const { return programs_[static_cast<size_t>(browser)]; }
    // Whether the copy of the selected user page was written by the last select or rebuild.
    bool copyWritten() const { return copyWritten_; }
    // The user's page as last loaded (HTMLStream) and its form, kept when saving.
    const std::string& HTMLStream() const { return stream_; }
    const TextForm& htmlForm() const { return form_; }

    void showLayout(PreviewLayout layout);  // PrevIEBrowserExecute, PrevSplitExecute, PrevMozillaBrowserExecute
    // FontSizeExecute: the browser's text size, the checked item and BaseFSize.
    void setTextSize(int level);

private:
    // sHTMLFileName and the preview paths for list item `item` (0: the built-in page).
    void takeItem(int item);
    // Reads the page into HTMLStream and the pane; false (the pane emptied, the reason told)
    // when it cannot be read.
    bool loadPage();
    void showInPane(EditorCore::PreparedLoad rows, bool readOnly);
    void writeCopy();
    // The list shows the page the pane holds.
    void showPageOfPane();
    void fillList(int selected);

    PreviewPagesControls c_;
    PreviewPagesHost& host_;
    PreviewPageList list_;
    std::string stream_;
    TextForm form_;
    bool pageLoaded_ = false;  // stream_ holds the page sHTMLFileName names
    bool copyWritten_ = false;
    std::array<bool, 4> programs_{};
};

}  // namespace pavik
