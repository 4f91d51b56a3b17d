// The source panes: their commands and events (PaneCommands does the work), the program's
// own loads into them, text pasted from other programs, and the HTML pane's wrapping.
#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QWheelEvent>

#include "platform/font_rules.h"
#include "vocabulary/fixed_texts.h"
#include "workspace/values/value_store.h"
#include "workspace/window/file_commands.h"
#include "workspace/window/frm_main.h"
#include "workspace/window/history_commands.h"
#include "workspace/window/long_work.h"
#include "workspace/window/pane_commands.h"

namespace pavik {

// A pane's commands' view of the window: the pane's saved and undo state.
class TfrmMain::PaneLink final : public PaneCommandsHost {
public:
    // Holds references to the window's own flags, so one link serves each pane: the source pane
    // gets bCSSSaved/bCSSCanUndo and the HTML pane gets bHTMLSaved/bHTMLCanUndo.
    PaneLink(TfrmMain& window, bool& saved, bool& canUndo) : w_(window), saved_(saved), canUndo_(canUndo) {}

    bool paneSaved() const override { return saved_; }
    void setPaneSaved(bool saved) override { saved_ = saved; }
    void setPaneCanUndo(bool canUndo) override { canUndo_ = canUndo; }
    void refreshStatus() override { w_.Refresh_Status(); }
    void refreshStatusSoon() override { w_.refreshStatusSoon(); }
    void updateActions() override { w_.UpdateActionStates(); }

private:
    TfrmMain& w_;
    bool& saved_;    // bCSSSaved or bHTMLSaved
    bool& canUndo_;  // bCSSCanUndo or bHTMLCanUndo
};

// The links are made before the commands that take them by reference. RichEditSrc and EditHTML
// must already exist, so this runs after createLayout.
void TfrmMain::createPaneCommands() {
    srcLink_ = std::make_unique<PaneLink>(*this, bCSSSaved, bCSSCanUndo);
    htmlLink_ = std::make_unique<PaneLink>(*this, bHTMLSaved, bHTMLCanUndo);
    srcCommands_ = std::make_unique<PaneCommands>(RichEditSrc, *srcLink_);
    htmlCommands_ = std::make_unique<PaneCommands>(EditHTML, *htmlLink_);
}

// Any pane other than RichEditSrc, a null pointer included, gets the HTML pane's commands.
PaneCommands& TfrmMain::commandsOf(const TAFEdit* pane) const {
    return pane == RichEditSrc ? *srcCommands_ : *htmlCommands_;
}

void TfrmMain::applyPaneSettings(TAFEdit* pane) {
    // A colour key that does not convert reads as its default, and so does a font that
    // cannot be used.
    const std::string fontName = Ini->ReadString(SectionSystem, "EditFontName", "");
    // An empty or unusable font name falls back to "MS UI Gothic", and an unusable size to 10.
    pane->SetEditFontSize(QString::fromStdString(std::string(fontNameOr(fontName, "MS UI Gothic"))),
                          fontSizeOr(Ini->ReadInteger(SectionSystem, "EditFontSize", 10), 10));
    pane->SetFontColor(Ini->ReadColor(SectionSystem, "EditFontCol", clWindowText));
    pane->SetColor(Ini->ReadColor(SectionSystem, "EditBackCol", clWindow));
    pane->SetColKeyWord(Ini->ReadColor(SectionSystem, "TagCol", clBlue));
    pane->SetColSelText(Ini->ReadColor(SectionSystem, "SelCol", clWhite));
    pane->SetColSelBrush(Ini->ReadColor(SectionSystem, "SelBak", clBlack));
    // The rows are repainted so the new font and colours show at once.
    pane->RepaintRows();
    if (pane == RichEditSrc) {
        // Editor events go through guarded, so an exception never leaves the callback, and during
        // long work the handler is queued. canUndo and canRedo are copied into the lambda because
        // the queued call may run after this callback has returned.
        pane->OnUndoChange = [this](TAFEdit&, bool canUndo, bool canRedo) {
            guarded([=, this] { RichEditSrcUndoChange(canUndo, canRedo); });
        };
        pane->OnChange = [this](TAFEdit&) { guarded([this] { RichEditSrcChange(); }); };
    } else {
        pane->OnUndoChange = [this](TAFEdit&, bool canUndo, bool canRedo) {
            guarded([=, this] { EditHTMLUndoChange(canUndo, canRedo); });
        };
        pane->OnChange = [this](TAFEdit&) { guarded([this] { EditHTMLChange(); }); };
    }
}

// ---- Commands and events -----------------------------------------------------------------

void TfrmMain::EditCut1Execute() { srcCommands_->cut(); }
void TfrmMain::EditCopy1Execute() { srcCommands_->copy(); }
void TfrmMain::EditPaste1Execute() { srcCommands_->paste(); }

void TfrmMain::EditUndo1Execute() {
    // undoTarget picks the pane or the document history from the workspace state; a target outside
    // these three cases does nothing.
    switch (undoTarget(workspaceState())) {
    case UndoTarget::StyleSheetPane: return srcCommands_->undo();
    case UndoTarget::HtmlPane: return htmlCommands_->undo();
    case UndoTarget::Document: return historyCommands_->undo();
    }
}

void TfrmMain::EditRedo1Execute() {
    switch (undoTarget(workspaceState())) {
    case UndoTarget::StyleSheetPane: return srcCommands_->redo();
    case UndoTarget::HtmlPane: return htmlCommands_->redo();
    case UndoTarget::Document: return historyCommands_->redo();
    }
}

void TfrmMain::EditCut2Execute() { htmlCommands_->cut(); }
void TfrmMain::EditCopy2Execute() { htmlCommands_->copy(); }
void TfrmMain::EditPaste2Execute() { htmlCommands_->paste(); }
void TfrmMain::EditUndo2Execute() { htmlCommands_->undo(); }
void TfrmMain::EditRedo2Execute() { htmlCommands_->redo(); }

void TfrmMain::RichEditSrcChange() { srcCommands_->change(); }
void TfrmMain::EditHTMLChange() { htmlCommands_->change(); }
void TfrmMain::RichEditSrcSelect() { srcCommands_->selectionChanged(); }
void TfrmMain::RichEditSrcDisSelect() { srcCommands_->selectionChanged(); }
void TfrmMain::EditHTMLSelect() { htmlCommands_->selectionChanged(); }
void TfrmMain::EditHTMLDisSelect() { htmlCommands_->selectionChanged(); }
void TfrmMain::RichEditSrcUndoChange(bool canUndo, bool canRedo) { srcCommands_->undoChange(canUndo, canRedo); }
void TfrmMain::EditHTMLUndoChange(bool canUndo, bool canRedo) { htmlCommands_->undoChange(canUndo, canRedo); }
void TfrmMain::RichEditSrcMouseWheel(int wheelDelta) { srcCommands_->mouseWheel(wheelDelta); }
void TfrmMain::EditHTMLMouseWheel(int wheelDelta) { htmlCommands_->mouseWheel(wheelDelta); }

void TfrmMain::PageControlSrcChange(int page) {
    // Page 0 is the style tree tab and page 1 the CSS tab, in the order createLayout adds them.
    if (page == 0) TreeViewStruct->setFocus();
    if (page == 1) RichEditSrc->setFocus();
}

// ---- Find, replace and go to line ---------------------------------------------------------

void TfrmMain::attachFindBars() {
    FindBarSrc = AttachFindBar(*RichEditSrc);
    FindBarSrc->setObjectName(QStringLiteral("FindBarSrc"));
    FindBarHTML = AttachFindBar(*EditHTML);
    FindBarHTML->setObjectName(QStringLiteral("FindBarHTML"));
    for (FindBar* bar : {FindBarSrc, FindBarHTML})
        bar->OnStatusWord = [this](const QString& word) { guarded([this, word] { showFindWord(word); }); };
}

void TfrmMain::showFindWord(const QString& word) {
    // An empty word means the bar has nothing to say, so the normal status comes back.
    if (word.isEmpty())
        Refresh_Status();
    else
        showNotice(word);
}

void TfrmMain::EditFindExecute(TAFEdit* pane, FindBar::Mode mode) {
    // Any pane other than EditHTML, null included, gets the source pane's bar.
    FindBar* bar = pane == EditHTML ? FindBarHTML : FindBarSrc;
    if (pane == RichEditSrc) {
        // The style sheet pane shows once a style sheet is open.
        const int page = PageControlSrc->indexOf(RichEditSrc->parentWidget());
        // While no style sheet is open the CSS tab is hidden, and the command does nothing.
        if (!PageControlSrc->isTabVisible(page)) return;
        PageControlSrc->setCurrentIndex(page);
    } else {
        PageControlDown->setCurrentWidget(TabSheetHTML);
    }
    bar->Open(mode);
}

// First tries plain Shift_JIS, with CSS escapes or HTML references for what it cannot hold; if
// every character fits, the bytes are returned with no message. Otherwise the CSS pane re-escapes
// against the pane's current text and stores the updated escape form in the session, so saving can
// turn the escapes back.
std::string TfrmMain::convertPastedText(const TAFEdit* pane, std::string_view utf8) {
    const bool css = pane == RichEditSrc;
    Cp932Encoded text = css ? encodeCp932CssEscaped(utf8) : encodeCp932Escaped(utf8, htmlReference);
    if (text.ok()) return std::move(text.bytes);
    // In the style sheet pane, in a form that saving can tell from the text's own escapes.
    TextForm form = session_->form();
    if (css) {
        text = encodeCssEscapedInto(utf8, sourcePaneText(), form.escapes);
        session_->setForm(form);
    }
    const QString list = describeEscapes(text.unencodable, form.escapes, !css);
    const QString message =
        css ? QStringLiteral("貼り付けた次の文字は Shift_JIS で表せないため、CSS のエスケープに置き換えました: %1").arg(list) +
                  (form.encoding == TextEncoding::Cp932 ? QString() : QStringLiteral("\n保存すると元の文字に戻ります。"))
            : QStringLiteral("貼り付けた次の文字は Shift_JIS で表せないため、文字参照に置き換えました: %1").arg(list);
    // Told once the paste is done, not from inside it.
    QTimer::singleShot(0, this, [this, message] { guarded([this, message] { services_.messages->information(this, message); }); });
    return std::move(text.bytes);
}

// ---- The program's text in the panes -----------------------------------------------------

std::string TfrmMain::sourcePaneText() const { return RichEditSrc->core().SaveToBytes(SaveFlagsPlain); }

QByteArray TfrmMain::sourcePaneDigest() const {
    // The digest is fed piece by piece, so the pane's whole text is never built as one string.
    return textDigest([this](const TextSink& sink) { RichEditSrc->core().SaveToPieces(SaveFlagsPlain, sink); });
}

void TfrmMain::clearSourcePane() {
    // Clearing goes through load, so the pane commands treat it as the program's own load and not
    // a user edit; FileCommands then learns the digest of the empty pane.
    srcCommands_->load([this] { RichEditSrc->Clear(); });
    fileCommands_->paneShows(sourcePaneDigest());
}

// Runs inside long work. A failure is caught here, and the load carries no rows and the error text
// instead, so showInSourcePane can report it on the window's side.
TfrmMain::PaneLoad TfrmMain::finishPaneLoad(EditorCore::RowReader rows) const {
    PaneLoad load;
    try {
        const EditorCore& pane = RichEditSrc->core();
        load.rows = RichEditSrc->core().PrepareLoad(std::move(rows));
        load.digest = textDigest([&](const TextSink& sink) { pane.SavedTextOf(*load.rows, SaveFlagsPlain, sink); });
    } catch (const std::exception& e) {
        load.rows.reset();
        load.error = QString::fromLocal8Bit(e.what());
    }
    return load;
}

void TfrmMain::reloadSourcePane(const std::string& text) {
    EditorCore& pane = RichEditSrc->core();
    // The rows are prepared and hashed inside long work; only the swap into the pane runs
    // afterwards.
    showInSourcePane(work_->run([&] {
        EditorCore::RowReader rows = pane.StartLoad(LoadFlagsStyleSheet, EditorCore::LinesOf(text));
        rows.add(text);
        return finishPaneLoad(std::move(rows));
    }));
}

void TfrmMain::showInSourcePane(PaneLoad load) {
    std::vector<Row> shownBefore;
    // The old rows are taken out, not destroyed, inside the update, and freed through freeAside
    // only after the pane and FileCommands are up to date.
    srcCommands_->load([&] {
        RichEditSrc->BeginUpdate();
        shownBefore = RichEditSrc->core().ClearTakingRows();
        RichEditSrc->SetText("");
        if (load.rows)
            RichEditSrc->core().LoadPrepared(std::move(*load.rows));
        else
            services_.messages->error(this, QStringLiteral("スタイルシートを表示できませんでした。\n%1").arg(load.error));
        RichEditSrc->EndUpdate();
        RichEditSrc->viewport()->update();
    });
    fileCommands_->paneShows(load.rows ? std::move(load.digest) : sourcePaneDigest());
    freeAside(std::move(shownBefore));
}

void TfrmMain::rewrapHTMLPane() {
    // While long work runs, the rewrap waits for it and then runs through guarded.
    if (work_->busy()) return work_->whenIdle([this] { guarded([this] { rewrapHTMLPane(); }); });
    // The pane's own text is wrapped again at the new column: edits not yet saved stay, and
    // so does the pane's saved state (the undo history goes, as with any load).
    const int column = std::max(1, EditHTML->width() / 7);
    EditHTML->SetDefWrapPos(column);
    // The default wrap is set even when nothing is reloaded; reloading is skipped with no stream
    // attached or when the column has not changed.
    if (!HTMLStreamAttached || column == htmlWrapColumn_) return;
    const std::string text = EditHTML->core().SaveToBytes(0);
    EditorCore& core = EditHTML->core();
    EditorCore::PreparedLoad rows = work_->run([&] { return core.PrepareLoad(text, lfRewrap); });
    htmlCommands_->load([&] {
        EditHTML->BeginUpdate();
        core.LoadPrepared(std::move(rows));
        EditHTML->EndUpdate();
    });
    // The column is recorded only after the load, so a later call at the same width returns early.
    htmlWrapColumn_ = column;
}

}  // namespace pavik
