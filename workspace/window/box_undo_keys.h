#pragma once
// The undo and redo keys (Ctrl+Z; Ctrl+Y, Ctrl+Shift+Z, Ctrl+R, and the platform's own) in
// the value area's text boxes. A box takes them for its own undo and redo only while it holds
// text the user typed and did not store, and only while its own history has a step that way;
// otherwise they go on to the window, whose undo and redo act on the document, and the box
// never acts on them itself. A box whose typing is undone back to the text it was given holds
// no typing any more.
#include <QObject>
#include <functional>

class QLineEdit;
class QWidget;

namespace pavik {

class BoxUndoKeys : public QObject {
public:
    // `typed(box)`: the box holds typing not yet stored. `undone(box)`: its typing was undone
    // back to the text it was given.
    BoxUndoKeys(QObject* parent, std::function<bool(const QLineEdit*)> typed, std::function<void(QLineEdit*)> undone)
        : QObject(parent), typed_(std::move(typed)), undone_(std::move(undone)) {}

    // Watches a line edit, or an editable combo box (the keys reach it for its line edit).
    void watch(QWidget* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool(const QLineEdit*)> typed_;
    std::function<void(QLineEdit*)> undone_;
};

}  // namespace pavik
