#pragma once
// The filter box over a tree: a line edit with a clear button and, beside it, the count of
// what the filter lets through. The tree's owner narrows the tree; the box only says when
// its text changed and shows the count it is given.
//
// - Every change of the text (typing, the clear button, Escape) is passed on once, with the
//   text.
// - Escape in the box clears a text (and passes that on); in an empty box it goes on to the
//   window as before.
// - Down, Enter and Return go on into the tree below it (setTree), its current item kept.
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;

namespace pavik {

class FilterBox : public QWidget {
public:
    explicit FilterBox(QWidget* parent);

    QLineEdit* edit() const { return edit_; }
    QLabel* countLabel() const { return count_; }
    QString text() const;
    // Shows "N 件" beside the box; nothing for none.
    void setCount(std::optional<size_t> count);
    // Focus to the box with its text selected, ready to be typed over.
    void takeFocus();
    // The tree the box narrows: Down, Enter and Return move the focus into it.
    void setTree(QWidget* tree) { tree_ = tree; }

    std::function<void(const QString&)> OnChange;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edit_;
    QLabel* count_;
    QWidget* tree_ = nullptr;
};

}  // namespace pavik
