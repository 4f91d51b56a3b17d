/*
 * Lays out a filter line edit and a count label in one row and relays every text change to
 * OnChange. The edit's key presses pass through eventFilter first, which clears the text on Escape
 * and hands focus to the tree given by setTree on Down, Enter or Return.
 */
#include "workspace/window/filter_box.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace pavik {

FilterBox::FilterBox(QWidget* parent) : QWidget(parent), edit_(new QLineEdit(this)), count_(new QLabel(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    edit_->setObjectName("EditFilter");
    edit_->setPlaceholderText(QStringLiteral("絞り込み (prop: value:)"));
    edit_->setClearButtonEnabled(true);
    count_->setObjectName("lblFilterCount");
    count_->setContentsMargins(0, 0, 4, 0);
    // A narrow column may squeeze the box: it never holds the window's panes wider.
    edit_->setMinimumWidth(48);
    row->addWidget(edit_, 1);
    row->addWidget(count_);
    // The clear button changes the text without an edit: textChanged covers both.
    connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (OnChange) OnChange(text);
    });
    // Without this filter, the edit would handle Escape and Enter itself before eventFilter could
    // act on them.
    edit_->installEventFilter(this);
}

QString FilterBox::text() const { return edit_->text(); }

void FilterBox::setCount(std::optional<size_t> count) {
    // With a count of 12 the label shows "12 件"; with nullopt it is emptied.
    count_->setText(count ? QStringLiteral("%1 件").arg(*count) : QString());
}

void FilterBox::takeFocus() {
    edit_->setFocus(Qt::ShortcutFocusReason);
    edit_->selectAll();
}

bool FilterBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // When the text is already empty, Escape is not consumed and goes on to the window.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && !edit_->text().isEmpty()) {
            edit_->clear();
            return true;
        }
        const bool down = key->key() == Qt::Key_Down || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Until setTree is called, these keys stay with the edit as usual.
        if (down && key->modifiers() == Qt::NoModifier && tree_) {
            tree_->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace pavik
