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

size_t RuleTreePane::setFilter(RuleFilter filter) {
    const QScopedValueRollback quiet(quiet_, true);
    filter_ = std::move(filter);
    // The current node, found again by its rule, or as the base node or group of its text.
    const QModelIndex before = view_->currentIndex();
    const CssRuleNode* rule = model_->rule(before);
    const RuleTreeKind kind = model_->kind(before);
    const QVariant text = before.data();
    model_->setFilter(&filter_);
    ++shown_;
    view_->doItemsLayout();
    expandBases();
    QModelIndex again = model_->elementBase();
    if (rule) {
        again = model_->indexOfRule(rule);
    } else if (kind == RuleTreeKind::ClassBase) {
        again = model_->classBase();
    } else if (kind == RuleTreeKind::Group) {
        const QModelIndex base = model_->elementBase();
        const QModelIndexList same = model_->match(model_->index(0, 0, base), Qt::DisplayRole, text, 1, Qt::MatchExactly);
        again = same.isEmpty() || same.front().parent() != base ? QModelIndex() : same.front();
    }
    view_->setCurrentIndex(again.isValid() ? again : model_->elementBase());
    view_->scrollTo(view_->currentIndex());
    return model_->matchCount();
}

void RuleTreePane::expandBases() {
    // The whole tree expanded, a base node at a time: the view lays out what it holds at
    // once, and a base node with many rules once the long work is done.
    constexpr size_t ManyRules = 100000;
    std::vector<int> many;
    for (int base : {0, 1}) {
        if (model_->ruleCountUnder(model_->index(base, 0)) > ManyRules)
            many.push_back(base);
        else
            expandBase(base);
    }
    expandBasesLater(std::move(many));
}

void RuleTreePane::expandBase(int base) {
    const QModelIndex node = model_->index(base, 0);
    if (node == model_->elementBase() && model_->grouped()) {
        expandHolders(node);  // its groups too
        view_->doItemsLayout();
    } else {
        view_->expand(node);
    }
}

void RuleTreePane::expandHolders(const QModelIndex& node) {
    view_->expandRecursively(node, 0);  // the layout put off until every node is expanded
    // A node's rules stand together, the nodes holding others before or after them: the
    // rules themselves are not walked.
    const int rows = model_->rowCount(node);
    const auto holds = [&](int row) { return !model_->flags(model_->index(row, 0, node)).testFlag(Qt::ItemNeverHasChildren); };
    int first = 0;
    for (; first < rows && holds(first); ++first) expandHolders(model_->index(first, 0, node));
    for (int row = rows - 1; row >= first && holds(row); --row) expandHolders(model_->index(row, 0, node));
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
