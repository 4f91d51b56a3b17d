#pragma once
// The keys of the document's history in the main window. The Edit menu's 元に戻す and
// やり直し (EditUndo1, EditRedo1: Ctrl+Z; Ctrl+Y, Ctrl+Shift+Z and Ctrl+R) act on the focused
// source pane's own history while it has one (its hand edits since the program last put text
// into it), else on the document's (undoTarget, action_states.h); the window decides which,
// and the document's undo and redo are here. The session reports what they change to the
// window like any other change: the rule and property the step touched are selected, the
// preview and the pane follow, and the style sheet is saved exactly when it is back where it
// was last saved.
#include "workspace/window/action_states.h"

class QAction;

namespace pavik {

class StyleSheetSession;

// What the history keys need of the main window.
class HistoryCommandsHost {
public:
    virtual ~HistoryCommandsHost() = default;
    // Stores what was typed into the value area and not stored yet: it is the last change.
    virtual void commitTypedValues() = 0;
};

class HistoryCommands {
public:
    // `undo` and `redo` are EditUndo1 and EditRedo1, whose hints name the step.
    HistoryCommands(StyleSheetSession& session, HistoryCommandsHost& host, QAction* undo, QAction* redo)
        : session_(session), host_(host), undo_(undo), redo_(redo) {}

    void undo();
    void redo();
    // The hints of EditUndo1 and EditRedo1 for what they act on.
    void showHints(UndoTarget target);

private:
    StyleSheetSession& session_;
    HistoryCommandsHost& host_;
    QAction* undo_;
    QAction* redo_;
};

}  // namespace pavik
