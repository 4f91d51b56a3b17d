#pragma once
// FindBar: the find, replace and go-to-line bar of a source pane, a thin strip placed above
// or below its TAFEdit. TextFind (editor/text_find.h) decides; the bar holds the fields and
// the keys, and hands each search's word to the status line.
//
// Keys, while the editor or the bar has the focus: Ctrl+F opens the find row (with the
// selection as its text when the selection lies within a line), Ctrl+H adds the replace row,
// Ctrl+G opens the line prompt, F3 and Shift+F3 find the next and the previous match.
// In the bar: Enter finds the next match (Shift+Enter the previous), replaces in the replace
// field, jumps in the line field. Escape, in the bar or the editor, closes the bar and gives
// the focus back to the editor. While the bar is open every match in view is highlighted.
// A read-only editor can be searched; its replace row is disabled.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "editor/text_find.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pavik {

class TAFEdit;

class FindBar : public QWidget {
    Q_OBJECT

public:
    // A hidden bar for `editor`; its keys work on the editor at once.
    explicit FindBar(TAFEdit& editor, QWidget* parent = nullptr);
    ~FindBar() override;

    // The word for the status line after each search: "先頭から検索しました" or
    // "末尾から検索しました" when it went on from the other end, "見つかりません" when nothing
    // was found, the count after replace all, empty when a match was found plainly.
    std::function<void(const QString& word)> OnStatusWord;
    // After a replace or a replace all that changed the text, before its status word.
    std::function<void()> OnReplaced;

    enum class Mode { Find, Replace, GoToLine };
    void Open(Mode mode);
    // Hides the bar and its highlights; the editor takes the focus.
    void CloseBar();
    Mode CurrentMode() const { return mode_; }

    void FindNext();
    void FindPrevious();
    // Replaces the selection when it is a match, then finds the next one.
    void Replace();
    void ReplaceAll();
    // Jumps to the line typed in the line field.
    void GoToLine();

    TextFind* Finder() { return finder_.get(); }
    QLineEdit* FindEdit() const { return findEdit_; }
    QLineEdit* ReplaceEdit() const { return replaceEdit_; }
    QLineEdit* LineEdit() const { return lineEdit_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addKeys(QWidget* owner);
    void showRows(Mode mode);
    // Whether there is something to find; shows the bar when F3 came from the editor.
    bool readyToSearch();
    // The pattern and options from the fields; false when the pattern cannot be written in
    // CP932 (it can then match nothing).
    bool applyPattern();
    void report(FindResult result, bool backward);
    void say(const QString& word);
    // The replace box's text (CP932) for a pane that can be changed; nothing (said when it
    // cannot be written in Shift_JIS) otherwise.
    std::optional<std::string> replacement();

    QPointer<TAFEdit> editor_;
    std::unique_ptr<TextFind> finder_;
    Mode mode_ = Mode::Find;
    QWidget* findRow_;
    QWidget* replaceRow_;
    QWidget* lineRow_;
    QLineEdit* findEdit_;
    QCheckBox* matchCase_;
    QCheckBox* wholeWord_;
    QLineEdit* replaceEdit_;
    QPushButton* replaceButton_;
    QPushButton* replaceAllButton_;
    QLineEdit* lineEdit_;
    QLabel* lineRange_;
};

// Makes a find bar for `editor` and puts it right below the editor in the box layout that
// holds it; without such a layout the bar is a child of the editor's parent, to be placed
// by the caller.
FindBar* AttachFindBar(TAFEdit& editor);

}  // namespace pavik
