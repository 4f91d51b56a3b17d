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

RuleTreeModel::Layout RuleTreePane::clear() {
    const QScopedValueRollback quiet(quiet_, true);
    ++shown_;
    return model_->clear();
}

RuleTreeModel::Layout RuleTreePane::show(RuleTreeModel::Layout layout) {
    const QScopedValueRollback quiet(quiet_, true);
    RuleTreeModel::Layout before = model_->show(std::move(layout));
    ++shown_;
    expandBases();
    view_->setCurrentIndex(model_->elementBase());
    return before;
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

size_t RuleTreePane::setFilter(RuleFilter filter) {
    const QScopedValueRollback quiet(quiet_, true);
    filter_ = std::move(filter);
    // The current node, found again by its rule or block, or as the base node or group of
    // its text in the same place.
    const QModelIndex before = view_->currentIndex();
    const CssRuleNode* rule = model_->rule(before);
    const CssBlock* block = model_->block(before);
    const CssBlock* within = model_->blockOf(before);
    const RuleTreeKind kind = model_->kind(before);
    const QVariant text = before.data();
    model_->setFilter(&filter_);
    ++shown_;
    expandBases();
    QModelIndex again;
    if (rule) {
        again = model_->indexOfRule(rule);
    } else if (block) {
        again = model_->indexOfBlock(block);
    } else if (kind == RuleTreeKind::ClassBase) {
        again = model_->classBase();
    } else if (kind == RuleTreeKind::Group) {
        const QModelIndex holder = within ? model_->indexOfBlock(within) : model_->elementBase();
        for (int row = 0; holder.isValid() && row < model_->rowCount(holder) && !again.isValid(); ++row) {
            const QModelIndex node = model_->index(row, 0, holder);
            if (model_->kind(node) != RuleTreeKind::Group) break;  // the groups come first
            if (node.data() == text) again = node;
        }
    }
    view_->setCurrentIndex(again.isValid() ? again : model_->elementBase());
    // In sight, also once a big tree is expanded on a later turn.
    view_->scrollTo(view_->currentIndex());
    work_.afterWork([this, shown = shown_] {
        host_.guarded([this, shown] {
            if (shown == shown_) view_->scrollTo(view_->currentIndex());
        });
    });
    return model_->matchCount();
}

void RuleTreePane::expandBases() {
    // The whole tree expanded, and laid out once; a big tree once the long work is done, in a
    // turn of its own, so that the window shows at once.
    constexpr size_t ManyRules = 100000;
    size_t rules = 0;
    for (int row = 0; row < model_->rowCount(); ++row) rules += model_->ruleCountUnder(model_->index(row, 0));
    if (rules <= ManyRules) return markExpanded();
    work_.afterWork([this, shown = shown_] {
        host_.guarded([this, shown] {
            if (shown == shown_) markExpanded();  // else another tree is shown by now
        });
    });
}

void RuleTreePane::markExpanded() {
    // Each node is only marked expanded while a layout of the whole view is due: a node
    // expanded in a tree laid out is laid out at once, and each group so would cost the rest
    // of the tree.
    static_cast<KeySelectView*>(view_)->layOutLater();
    for (const QModelIndex& node : model_->holderNodes()) view_->expand(node);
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
