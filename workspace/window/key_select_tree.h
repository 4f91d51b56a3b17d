#pragma once
// A tree view that says when a key made another item current (arrow keys, paging, typing
// the start of an item's text), so that the window can do for the keyboard what it does
// for a click.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QTreeView>
#include <QTreeWidget>
#include <functional>
#include <vector>

namespace pavik {

template <class View>
class KeySelect : public View {
public:
    using View::View;

    // Called after a key press moved the current item to another item.
    std::function<void()> OnKeySelect;

    // The items are laid out anew on a later turn of the event loop (or when first needed);
    // until then, expanding an item only marks it expanded.
    void layOutLater() { this->scheduleDelayedItemsLayout(); }

    // Runs `fn` now, or, while a mouse button is held on the view, once it is released: rows
    // that move under a held button would have the release taken as a press on another.
    void whenReleased(std::function<void()> fn) {
        if (held_)
            pending_.push_back(std::move(fn));
        else
            fn();
    }
    // Forgets what waited for the release (the items it names are gone).
    void dropWhenReleased() { pending_.clear(); }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        held_ = true;
        View::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        View::mouseReleaseEvent(event);
        held_ = false;
        std::vector<std::function<void()>> run;
        run.swap(pending_);
        for (const auto& fn : run) fn();
    }

    void keyPressEvent(QKeyEvent* event) override {
        const QPersistentModelIndex before = this->currentIndex();
        View::keyPressEvent(event);
        const QModelIndex now = this->currentIndex();
        if (now.isValid() && now != before && OnKeySelect) OnKeySelect();
    }

private:
    bool held_ = false;
    std::vector<std::function<void()>> pending_;
};

using KeySelectTree = KeySelect<QTreeWidget>;  // items of its own
using KeySelectView = KeySelect<QTreeView>;    // over a model

}  // namespace pavik
