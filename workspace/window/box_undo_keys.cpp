/*
 * Decides, for each undo or redo key that reaches a watched text box, whether the box or the
 * window handles it. During ShortcutOverride the filter accepts the event only when the box may
 * take the key, which keeps the window's shortcut from running. On the key press that follows, it
 * performs the box's own step itself. It consumes the key either way, so the box's built-in
 * handling never runs.
 */
#include "workspace/window/box_undo_keys.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace pavik {
namespace {

enum class UndoKey { None, Undo, Redo };

UndoKey undoKeyOf(const QKeyEvent& key) {
    const QKeyCombination k = key.keyCombination();
    if (k == QKeyCombination(Qt::ControlModifier, Qt::Key_Z) || key.matches(QKeySequence::Undo)) return UndoKey::Undo;
    if (k == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) || k == QKeyCombination(Qt::ControlModifier, Qt::Key_R) ||
        k == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z) || key.matches(QKeySequence::Redo))
        return UndoKey::Redo;
    return UndoKey::None;
}

QLineEdit* lineOf(QObject* box) {
    if (auto* combo = qobject_cast<QComboBox*>(box)) return combo->lineEdit();
    return qobject_cast<QLineEdit*>(box);
}

}  // namespace

void BoxUndoKeys::watch(QWidget* box) { box->installEventFilter(this); }

bool BoxUndoKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const UndoKey which = undoKeyOf(*key);
    QLineEdit* line = lineOf(watched);
    if (which == UndoKey::None || !line) return false;
    // A box takes a key only while it holds unstored typing and its own history has a step that
    // way; a Ctrl+Z right after the text was stored is left to the window's undo.
    const bool boxTakes = typed_(line) && (which == UndoKey::Undo ? line->isUndoAvailable() : line->isRedoAvailable());
    if (event->type() == QEvent::ShortcutOverride) {
        // Accepted, the key comes to the box; ignored, the window's shortcut runs.
        key->setAccepted(boxTakes);
        return true;
    }
    // A key press: the box's own step, or nothing (the window's action is off).
    if (!boxTakes) return true;
    if (which == UndoKey::Undo) {
        line->undo();
        // An undo that empties the box's history has brought it back to the text it was given, so
        // the owner is told it holds no typing any more.
        if (!line->isUndoAvailable()) undone_(line);
    } else {
        line->redo();
    }
    return true;
}

}  // namespace pavik
