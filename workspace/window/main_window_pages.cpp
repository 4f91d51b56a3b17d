// The window's side of the preview pages: its handlers delegate to PreviewPages, which
// reaches the window through PagesLink.
#include <QFile>
#include <QFileInfo>

#include "workspace/window/file_commands.h"
#include "workspace/window/frm_main.h"
#include "workspace/window/long_work.h"
#include "workspace/window/pane_commands.h"
#include "workspace/window/preview_pages.h"

namespace pavik {

// The window as PreviewPages sees it. Each call is forwarded to a window member, and the link
// holds a reference, so it must not outlive the window; the window owns it through pagesLink_.
class TfrmMain::PagesLink final : public PreviewPagesHost {
public:
    explicit PagesLink(TfrmMain& window) : w_(window) {}

    QWidget* owner() override { return &w_; }
    UserMessages& messages() override { return *w_.services_.messages; }
    FileChooser& files() override { return *w_.services_.files; }
    // Both may return null: no launcher service, or no embedded browser when makeBrowser was not
    // given.
    BrowserLauncher* browsers() override { return w_.services_.browsers.get(); }
    PreviewBrowser* browser() override { return w_.browser_.get(); }
    IniFile& settings() override { return *w_.Ini; }
    void runLong(const std::function<void()>& step) override { w_.work_->run(step); }
    PaneCommands& htmlPaneCommands() override { return *w_.htmlCommands_; }
    void refreshStatus() override { w_.Refresh_Status(); }
    void updateActions() override { w_.UpdateActionStates(); }
    // showStatus writes straight to the status bar's message, while showNotice goes through the
    // window's own notice.
    void showStatus(const QString& text) override { w_.StatusBar->setMessage(text); }
    void showNotice(const QString& text) override { w_.showNotice(text); }

    QString styleSheetFile() const override { return w_.sCSSFileName(); }
    QString htmlFile() const override { return w_.sHTMLFileName; }
    // The page name is set first because computePreviewPaths works out the preview copies' paths
    // from the new page.
    void setHtmlFile(const QString& page) override {
        w_.sHTMLFileName = page;
        w_.computePreviewPaths();
    }
    QString previewPagePath() const override { return w_.PreviewHTMLPath; }
    QString previewSheetPath() const override { return w_.PreviewCSSPath; }
    bool previewPageMoved() const override { return w_.previewPageMoved_; }
    // Told right after the copy was written: a file written is the program's.
    bool previewWritten(const QString& path, std::error_code ec) override {
        // Only a write that succeeded is recorded as made by the program. The window's own
        // previewWritten then decides the answer, with the same path and error.
        if (!ec) w_.madeFiles_.made(QFile::encodeName(path).toStdString());
        return w_.previewWritten(path, ec);
    }
    void refreshPreview() override { w_.RefreshPreview(); }
    void rebuildPreviewKeepingPane() override { w_.rebuildPreview(false); }
    void refreshExecute() override { w_.RefreshExecute(); }
    void deletePreviewFiles() override { w_.DeletePreviewFiles(); }
    void beforeOpenDialog() override { w_.FileOpenHTMLBeforeExecute(); }
    bool applyCss() const override { return w_.bApplyCSS; }
    void setApplyCss(bool on) override { w_.bApplyCSS = on; }
    void setTextSizeLevel(int level) override { w_.BaseFSize = level; }
    // False means the user declined; the page's saved flag is set only when FileCommands lets the
    // change go on.
    bool askToSaveHtml() override {
        if (!w_.fileCommands_->askToSave(SaveKind::HtmlPage)) return false;
        w_.bHTMLSaved = true;  // saved, or its edits dropped
        return true;
    }
    bool saveHtmlPage() override { return w_.fileCommands_->saveHtmlPage(); }
    bool refusedAsPage(const QString& file) override { return w_.fileCommands_->refuseOwnFile(file, OwnFileUse::Page); }

private:
    TfrmMain& w_;
};

// Needs the controls made by createLayout and the ApplyCSS, PrevNS6 and FSize actions. The link is
// made first because PreviewPages keeps a reference to it.
void TfrmMain::createPreviewPages() {
    pagesLink_ = std::make_unique<PagesLink>(*this);
    previewPages_ = std::make_unique<PreviewPages>(
        PreviewPagesControls{CmbBoxPreviewHTML, CmbBoxExDoctype, EditHTML, PageControlDown, TabSheetHTML, PanelIE,
                             PanelGecko, ApplyCSS, PrevNS6, {FSize[0], FSize[1], FSize[2], FSize[3]}},
        *pagesLink_);
}

void TfrmMain::CmbBoxPreviewHTMLSelect() { previewPages_->select(); }
void TfrmMain::UpdatePreviewBrowserActions() { previewPages_->updateBrowserActions(); }
void TfrmMain::FileOpenHTMLExecute() { previewPages_->openFromDialog(); }
// The preview files would show in the dialog beside the pages.
void TfrmMain::FileOpenHTMLBeforeExecute() { DeletePreviewFiles(); }
void TfrmMain::FileOpenHTMLAccept(const QString& file) { previewPages_->choose(file); }
void TfrmMain::HTMLSaveExecute() { previewPages_->saveHtml(); }
void TfrmMain::CmbBoxExDoctypeSelect() { previewPages_->docTypeSelected(); }
void TfrmMain::ApplyCSSExecute() { previewPages_->toggleStyleSheet(); }
// The four external browsers are passed as fixed indices 0 to 3.
void TfrmMain::PrevIEExecute() { previewPages_->startBrowser(0); }
void TfrmMain::PrevNS4Execute() { previewPages_->startBrowser(1); }
void TfrmMain::PrevNS6Execute() { previewPages_->startBrowser(2); }
void TfrmMain::PrevOperaExecute() { previewPages_->startBrowser(3); }
void TfrmMain::PrevIEBrowserExecute() { previewPages_->showLayout(PreviewLayout::Browser); }
void TfrmMain::PrevSplitExecute() { previewPages_->showLayout(PreviewLayout::Split); }
void TfrmMain::PrevMozillaBrowserExecute() { previewPages_->showLayout(PreviewLayout::Mozilla); }
void TfrmMain::FontSizeExecute(int level) { previewPages_->setTextSize(level); }
// The check is static: only the dropped file list decides the effect, and a refused drop leaves it
// set to none.
void TfrmMain::dftHTMLsrcEnter(TDropEffect& effect) { PreviewPages::dropEnter(dftHTMLsrc->DroppedFiles, effect); }
void TfrmMain::dftHTMLsrcDrop(const std::vector<std::string>& files) {
    // Typing still pending in a pane is committed before the dropped page replaces what is shown,
    // as the style sheet drop does.
    commitTyping();
    previewPages_->drop(files);
}

}  // namespace pavik
