#include "workspace/window/rule_tree_pane.h"

#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTreeView>

#include "workspace/window/key_select_tree.h"
#include "workspace/window/long_work.h"

namespace pavik {

RuleTreePane::RuleTreePane(QTreeView* view, LongWork& work, RuleTreePaneHost& host)
    : QObject(view), view_(view), model_(new RuleTreeModel(view)), work_(work), host_(host) {
    view_->setModel(model_);
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!quiet_) host_.guarded([this] { host_.ruleLeft(); });
    });
    // A rule selected by keyboard is taken up as a click takes it up; the focus stays.
    static_cast<KeySelectView*>(view_)->OnKeySelect = [this] { host_.guarded([this] { host_.takeUpRule(); }); };
    view_->viewport()->installEventFilter(this);
}

QModelIndex RuleTreePane::current() const { return view_->currentIndex(); }

StructNodeKind RuleTreePane::kindOf(const QModelIndex& node) const {
    switch (model_->kind(node)) {
    case RuleTreeKind::ElementBase: return StructNodeKind::ElementBase;
    case RuleTreeKind::ClassBase: return StructNodeKind::ClassBase;
    case RuleTreeKind::Group: return StructNodeKind::Group;
    case RuleTreeKind::Block: return StructNodeKind::Block;
    case RuleTreeKind::Rule: break;
    }
    return StructNodeKind::Rule;
}

void RuleTreePane::clear() {
    const QScopedValueRollback quiet(quiet_, true);
    ++shown_;
    model_->clear();
}

void RuleTreePane::show(RuleTreeModel::Layout layout) {
    const QScopedValueRollback quiet(quiet_, true);
    model_->show(std::move(layout));
    ++shown_;
    view_->doItemsLayout();
    expandBases();
    view_->setCurrentIndex(model_->elementBase());
}

void RuleTreePane::removeRule(const QModelIndex& node) {
    const QScopedValueRollback quiet(quiet_, true);
    model_->removeRule(ruleOf(node));
    view_->clearSelection();
    view_->setCurrentIndex(QModelIndex());
}

void RuleTreePane::setCurrentQuietly(const QModelIndex& node) {
    const QScopedValueRollback quiet(quiet_, true);
    view_->setCurrentIndex(node);
}

void RuleTreePane::expandBases() {
    // The whole tree expanded, a base node at a time: the view lays out what it holds at
    // once, and a base node with many rules once the long work is done.
    constexpr size_t ManyRules = 100000;
    std::vector<int> many;
    size_t inBlocks = 0;
    for (int row = 2; row < model_->rowCount(); ++row) inBlocks += model_->ruleCountUnder(model_->index(row, 0));
    for (int base : {0, 1, AllBlocks}) {
        if ((base == AllBlocks ? inBlocks : model_->ruleCountUnder(model_->index(base, 0))) > ManyRules)
            many.push_back(base);
        else
            expandBase(base);
    }
    expandBasesLater(std::move(many));
}

void RuleTreePane::expandBase(int base) {
    if (base == AllBlocks) {
        for (int row = 2; row < model_->rowCount(); ++row) view_->expandRecursively(model_->index(row, 0));
        view_->doItemsLayout();
        return;
    }
    const QModelIndex node = model_->index(base, 0);
    if (node == model_->elementBase() && model_->grouped()) {
        view_->expandRecursively(node);  // its groups too
        view_->doItemsLayout();
    } else {
        view_->expand(node);
    }
}

void RuleTreePane::expandBasesLater(std::vector<int> bases) {
    if (bases.empty()) return;
    work_.afterWork([this, bases, shown = shown_] {
        host_.guarded([this, bases, shown]() mutable {
            if (shown != shown_) return;  // another tree is shown by now
            expandBase(bases.front());
            bases.erase(bases.begin());
            expandBasesLater(std::move(bases));
        });
    });
}

bool RuleTreePane::eventFilter(QObject* watched, QEvent* event) {
    if (watched != view_->viewport()) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        const QModelIndex item = view_->indexAt(me->position().toPoint());
        pressedOn_ = view_->currentIndex();
        if (!item.isValid()) {
            view_->clearSelection();
            view_->setCurrentIndex(QModelIndex());
        } else if (me->button() == Qt::RightButton) {
            view_->setCurrentIndex(item);
            host_.guarded([this] { host_.takeUpRule(); });
        }
    } else if (event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const QModelIndex node = view_->currentIndex();
        if (node.isValid() && node == pressedOn_ && kindOf(node) != StructNodeKind::Group)
            host_.guarded([this] { host_.ruleLeft(); });
        host_.guarded([this] { host_.takeUpRule(); });
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace pavik
