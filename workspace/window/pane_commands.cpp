/*
 * PaneCommands carries out one TAFEdit pane's clipboard and history commands, and keeps the host's
 * saved and undo flags in step with the pane. User edits and undo or redo restart an optional
 * pause timer. Cut and paste mark the pane unsaved; undo, redo and undo-state events ask
 * followHistory, which compares the pane's Edited flag with markIsSaved_. While quietly() or
 * load() runs, loading_ makes change and undo-state events leave the saved state alone, and the
 * saved flag read before the work is written back after it.
 */
#include "workspace/window/pane_commands.h"

#include <QGuiApplication>
#include <QScopedValueRollback>
#include <algorithm>
#include <cstdlib>

#include "editor/view/af_edit.h"
#include "platform/timer.h"

namespace pavik {
namespace {

// The hourglass while the clipboard is filled.
class WaitCursor {
public:
    // The override cursor is restored in the destructor, so a copy that throws still gets it back.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

PaneCommands::PaneCommands(TAFEdit* pane, PaneCommandsHost& host) : pane_(pane), host_(host) {}

PaneCommands::~PaneCommands() = default;

void PaneCommands::cut() {
    pane_->CutToClipboard();
    // A cut changes the text, so the pane is marked unsaved.
    host_.setPaneSaved(false);
    host_.refreshStatus();
}

void PaneCommands::copy() {
    {
        WaitCursor wait;
        pane_->CopyToClipboard();
    }
    host_.refreshStatus();
}

void PaneCommands::paste() {
    pane_->PasteFromClipboard();
    host_.setPaneSaved(false);
    host_.refreshStatus();
}

void PaneCommands::undo() {
    pane_->Undo();
    edited();
    followHistory();
    host_.refreshStatus();
}

void PaneCommands::redo() {
    pane_->Redo();
    edited();
    followHistory();
    host_.refreshStatus();
}

void PaneCommands::change() {
    // Changes raised while the program loads text neither restart the pause nor mark the pane
    // unsaved.
    if (loading_) return;
    edited();
    host_.setPaneSaved(false);
    host_.refreshStatusSoon();
}

void PaneCommands::selectionChanged() { host_.updateActions(); }

void PaneCommands::undoChange(bool canUndo, bool) {
    // The undo flag is passed on even while loading, so the host always sees the pane's undo
    // state.
    host_.setPaneCanUndo(canUndo);
    if (loading_) return;
    edited();
    followHistory();
    host_.updateActions();
    host_.refreshStatusSoon();
}

void PaneCommands::mouseWheel(int delta) {
    // wheel_ gathers deltas into whole notches; partial turns give 0 and scroll nothing yet.
    const int notches = wheel_.add(delta);
    if (notches == 0) return;
    TAFEdit& pane = *pane_;
    // More rows than the text holds scroll no further.
    const int rows = std::min(std::abs(notches), pane.core().RowCount());
    // The acceleration rate is held at 1 during the burst and then put back, so each notch moves
    // exactly one row.
    const int rate = pane.AccelRate();
    pane.SetAccelRate(1);
    for (int i = 0; i < rows; ++i) pane.ScrollLine(notches > 0);
    pane.core().VScroll(ScrollCode::EndScroll);
    pane.SetAccelRate(rate);
}

void PaneCommands::quietly(const std::function<void()>& work) {
    const bool saved = host_.paneSaved();
    {
        const QScopedValueRollback loading(loading_, true);
        work();
    }
    // The saved flag read before the work is written back after it, while the rollback resets
    // loading_ when the block ends.
    host_.setPaneSaved(saved);
}

void PaneCommands::load(const std::function<void()>& put) {
    pauseOver();
    caretPlaced_ = false;
    // The mark's saved state is taken from the pane as it is before the load. A pane reloaded
    // while unsaved gets false here, so followHistory reports unsaved until savedToFile.
    markIsSaved_ = host_.paneSaved();
    quietly(put);
    host_.setPaneCanUndo(false);  // the load empties the undo history; that does not mean "saved"
}

void PaneCommands::savedToFile() {
    markIsSaved_ = true;
    host_.setPaneSaved(true);
}

void PaneCommands::userPlacedCaret() {
    if (caretPlaced_) return;
    caretPlaced_ = true;
    host_.updateActions();
}

void PaneCommands::takeUpAfterPause(int ms, std::function<void()> takeUp) {
    // A new timer replaces any earlier one. It is not started here; the first edit starts it.
    pause_ = makeTimer();
    pause_->setInterval(ms);
    pause_->OnTimer = [this, takeUp = std::move(takeUp)] {
        // The firing timer turns itself off before takeUp runs, so takeUp runs once per pause.
        pauseOver();
        takeUp();
    };
}

void PaneCommands::pauseOver() {
    if (pause_) pause_->setEnabled(false);
}

void PaneCommands::edited() {
    if (!pause_) return;
    pause_->setEnabled(false);  // the wait starts anew
    pause_->setEnabled(true);
}

PaneState PaneCommands::state() const {
    const TAFEdit& pane = *pane_;
    return {pane.CanUndo(), pane.CanRedo(), pane.HasSelection(), pane.ReadOnly()};
}

// Saved only when the mark's text is the file's and the pane reports no edit since that mark.
void PaneCommands::followHistory() { host_.setPaneSaved(markIsSaved_ && !pane_->Edited()); }

}  // namespace pavik
