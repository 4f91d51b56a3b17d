#pragma once
// The commands and events of one source pane of the main window (the style sheet pane
// RichEditSrc or the HTML pane EditHTML): cut, copy, paste, undo and redo, the change,
// selection and undo-state events, and the mouse wheel. The window's handlers
// (EditCut1Execute, RichEditSrcUndoChange, RichEditSrcMouseWheel, ...) delegate here.
//
// Saved state: an edit, a cut and a paste mark the pane unsaved. After an undo, a redo or
// any change of the undo state the pane is saved exactly when its text is back at the mark
// its undo history keeps of the last load or save, and the text at that mark is the file's.
// A pane reloaded while unsaved (the style sheet regenerated from changed rules, the HTML
// page rewrapped with its edits) starts a history whose mark is not the file's text, so
// undoing back to it does not claim the changes were saved. Text the program puts into the
// pane (load()) changes no saved state.
//
// A pane may have its user's edits taken up after a pause (takeUpAfterPause): every edit,
// undo and redo of the user's starts the wait anew, a load ends it.
#include <functional>
#include <memory>

#include "components/wheel_notches.h"
#include "workspace/window/action_states.h"

namespace pavik {

class TAFEdit;
class Timer;

// What a pane's commands need of the main window.
class PaneCommandsHost {
public:
    virtual ~PaneCommandsHost() = default;
    // The pane's saved state (bCSSSaved or bHTMLSaved) and undo state (bCSSCanUndo or
    // bHTMLCanUndo), which the window shows.
    virtual bool paneSaved() const = 0;
    virtual void setPaneSaved(bool saved) = 0;
    virtual void setPaneCanUndo(bool canUndo) = 0;
    virtual void refreshStatus() = 0;      // Refresh_Status: ends every command
    virtual void refreshStatusSoon() = 0;  // the same once the pane's operation is done
    virtual void updateActions() = 0;      // the window's action states
};

class PaneCommands {
public:
    PaneCommands(TAFEdit* pane, PaneCommandsHost& host);
    ~PaneCommands();

    void cut();
    void copy();  // the saved state stays
    void paste();
    void undo();
    void redo();

    void change();
    void selectionChanged();  // a selection came into being or went away
    void undoChange(bool canUndo, bool canRedo);
    // Scrolls one row per notch, each one row exactly (no acceleration during the burst).
    void mouseWheel(int delta);

    // Runs the program's own work on the pane (a restyle, a load): the change events it sets
    // off change no saved state.
    void quietly(const std::function<void()>& work);
    // Puts the program's text into the pane (`put` loads it), quietly: its history starts
    // anew, with its mark saved as the pane is now.
    void load(const std::function<void()>& put);
    // The pane's text was read from or written to its file (and the pane's mark set there).
    void savedToFile();

    // Runs `takeUp` once the user made no edit for `ms` milliseconds (a platform Timer).
    void takeUpAfterPause(int ms, std::function<void()> takeUp);
    // The edits were taken up some other way: the wait is over.
    void pauseOver();
    // The user put the caret somewhere (a click or a key in the pane) since the program last
    // put text into it.
    void userPlacedCaret();
    bool caretPlacedByUser() const { return caretPlaced_; }

    PaneState state() const;

private:
    void followHistory();
    void edited();  // an edit, undo or redo of the user's

    TAFEdit* pane_;
    PaneCommandsHost& host_;
    bool markIsSaved_ = true;  // the text at the history's mark is the file's
    bool loading_ = false;     // the program puts text into the pane
    bool caretPlaced_ = false;
    std::unique_ptr<Timer> pause_;  // set by takeUpAfterPause
    WheelNotches wheel_;
};

}  // namespace pavik
