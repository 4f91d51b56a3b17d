// Typing in the style sheet pane taken into the document, and the !important command, which
// marks a declaration or types at the pane's caret.
#include <QApplication>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>

#include "workspace/document/css_reader.h"
#include "workspace/values/value_store.h"
#include "workspace/window/file_commands.h"
#include "workspace/window/frm_main.h"
#include "workspace/window/long_work.h"
#include "workspace/window/pane_commands.h"

namespace pavik {

void TfrmMain::setUpTyping() {
    srcCommands_->takeUpAfterPause(services_.typingPauseMs, [this] { guarded([this] { takeInSourcePane(); }); });
    RichEditSrc->OnMouseDown = [this](TAFEdit&, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        srcCommands_->userPlacedCaret();
    };
    RichEditSrc->OnKeyDown = [this](TAFEdit&, int&, Qt::KeyboardModifiers) { srcCommands_->userPlacedCaret(); };
    // A replace in the pane is typing, taken in at once as a step of its own.
    FindBarSrc->OnReplaced = [this] { guarded([this] { takeInSourcePane(ChangeKind::Replaced); }); };
}

void TfrmMain::commitTyping() {
    commitTypedValues();
    takeInSourcePane();
}

void TfrmMain::takeInSourcePane(ChangeKind kind) {
    srcCommands_->pauseOver();
    if (takingIn_ || sCSSFileName().isEmpty() || session_->rulesAhead() || !fileCommands_->paneChangedSinceShown())
        return;
    const QScopedValueRollback busy(takingIn_, true);
    // The user may type on meanwhile: those keys come to the pane once this is done.
    struct KeptKeys {
        LongWork& work;
        ~KeptKeys() { work.keepKeysFor(nullptr); }
    } kept{*work_};
    work_->keepKeysFor(RichEditSrc);
    // Read beside the window, as a save reads its file back: a big sheet takes a while. A
    // text back as the program put it needs no reading.
    const EditorCore& pane = RichEditSrc->core();
    const FileCommands& files = *fileCommands_;
    ProgressSink* sink = work_->sink();
    struct Read {
        QByteArray digest;
        std::optional<StyleDocument> doc;
    };
    Read read = work_->run([&] {
        const std::string text = pane.SaveToBytes(SaveFlagsPlain);
        Read r{textDigest([&text](const TextSink& piece) { piece(text); }), std::nullopt};
        if (!files.paneShowsText(r.digest)) r.doc = ::pavik::AnalyzeCSS(text, sink).Document;
        return r;
    });
    progress_.setProgress(0);
    if (read.doc) {
        // The places of both trees stay, the selected rule and property where they still
        // are; the focus stays where the user has it (the pane, or where a click just took it).
        const QPointer<QWidget> focus = QApplication::focusWidget();
        ChangeRequest request;
        request.kind = kind;
        request.label = kind == ChangeKind::Replaced ? replaceStepLabel() : handEditStepLabel();
        request.before = selectedPlace();
        request.paneHasIt = true;
        request.view = places_->remember();
        freeAside(session_->typedIn(std::move(*read.doc), std::move(request)));
        if (focus && focus != QApplication::focusWidget() && focus->isVisible()) focus->setFocus();
    }
    fileCommands_->paneShows(std::move(read.digest));
    Refresh_Status();
}

void TfrmMain::sourcePaneFocus(bool in, Qt::FocusReason reason) {
    if (destroyed_) return;
    if (!in) {
        // A pop-up menu over the pane leaves the typing going on.
        if (reason != Qt::PopupFocusReason) takeInSourcePane();
    } else if (session_->rulesAhead()) {
        // The pane shows the rules before the user types over them, once the focus change is
        // through; nothing typed is lost, as there is none.
        QTimer::singleShot(0, this, [this] {
            guarded([this] {
                if (session_->rulesAhead() && !fileCommands_->paneEdited()) rebuildPreview(true);
            });
        });
    }
}

void TfrmMain::AddImportantTagExecute() {
    switch (importantUse(workspaceState())) {
    case ImportantUse::Caret:
        // Typing like any other, taken in after the pause.
        RichEditSrc->SetSelText(ImportantTag);
        return;
    case ImportantUse::Declaration:
        if (toggleSelectedImportance()) {
            // The panel shows the value with its mark or without; the focus stays.
            const QPointer<QWidget> focus = QApplication::focusWidget();
            TreeViewTargetClick(false);
            if (focus && focus->isVisible()) focus->setFocus();
        }
        return;
    case ImportantUse::NoDeclaration:
    case ImportantUse::NoCaret:
        return;
    }
}

bool TfrmMain::toggleSelectedImportance() {
    const TData2* rule = selectedRuleRecord();
    if (!rule) return false;
    const std::string property = targetRecordOf(CurTargetNode)->Name;
    ChangeRequest request;
    request.kind = ChangeKind::Important;
    request.label = importantStepLabel(rule->Selector, property);
    request.before = session_->placeOf(findRuleByRecord(document(), rule), property);
    return session_->change(std::move(request), [&](StyleDocument& doc) { toggleImportance(doc, rule, property); });
}

}  // namespace pavik
