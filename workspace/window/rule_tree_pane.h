#pragma once
// The rule tree the user sees (TreeViewStruct over a RuleTreeModel): made anew for the
// document and expanded, a rule's node taken away, the rules behind its nodes, and what the
// mouse and the keys do on it. What follows a choice of node is the window's
// (TreeViewStructClick, TreeViewStructChange), reached through RuleTreePaneHost.
//
// - A change of the current node made by the program (a new tree, a node taken away) is not
//   passed on as the user's; a change the user made is, once (ruleLeft), and a node the user
//   clicked or reached by a key is then taken up (takeUpRule).
// - A click on the node already current starts afresh, as a click on another does: the node
//   is left and taken up again. A right click makes the node current and takes it up before
//   the context menu opens. A click beside every node leaves no node current.
// - The tree is shown expanded (its groups and blocks too) and laid out once; a big tree once
//   the long work is done, in a turn of the event loop of its own, so that the window shows at
//   once.
#include <QObject>
#include <QPersistentModelIndex>
#include <functional>

#include "workspace/document/rule_tree.h"
#include "workspace/window/rule_tree_model.h"

class QTreeView;

namespace pavik {

class LongWork;

// Kind of a node of TreeViewStruct.
enum class StructNodeKind { ElementBase, ClassBase, Group, Rule, Block };

class RuleTreePaneHost {
public:
    virtual ~RuleTreePaneHost() = default;
    // The user moved the current node away from the one taken up (TreeViewStructChange).
    virtual void ruleLeft() = 0;
    // The user chose the current node by a click or a key (TreeViewStructClick).
    virtual void takeUpRule() = 0;
    // Runs a handler as the window runs every handler (no exception goes further).
    virtual void guarded(const std::function<void()>& handler) = 0;
};

class RuleTreePane : public QObject {
public:
    // `view` is a KeySelectView; the pane makes its model.
    RuleTreePane(QTreeView* view, LongWork& work, RuleTreePaneHost& host);

    RuleTreeModel& model() const { return *model_; }
    QTreeView* view() const { return view_; }
    QModelIndex current() const;

    // The rule behind a node (null for base, group and block nodes), the block a node stands
    // for or in (null at the top level), the node's kind, the node as the writer and the
    // sample page take it, and the node of a rule (or an invalid index).
    const CssRuleNode* ruleOf(const QModelIndex& node) const { return model_->rule(node); }
    const CssBlock* blockOf(const QModelIndex& node) const { return model_->blockOf(node); }
    StructNodeKind kindOf(const QModelIndex& node) const;
    RuleTreeNode node(const QModelIndex& node) const { return model_->node(node); }
    QModelIndex nodeOf(const CssRuleNode* rule) const { return model_->indexOfRule(rule); }

    // Only the two base nodes. Gives back the tree shown before, to be freed beside the window.
    RuleTreeModel::Layout clear();
    // Shows a tree laid out beside the window, expanded, the element base node current. Gives
    // back the tree shown before, as clear does.
    RuleTreeModel::Layout show(RuleTreeModel::Layout layout);
    // Takes a rule's node away (and its group node when that is left empty); no node is
    // current afterwards.
    void removeRule(const QModelIndex& node);
    // Makes `node` current as the program does: nothing is passed on.
    void setCurrentQuietly(const QModelIndex& node);
    // Narrows the tree to the rules that match `filter` (an empty one shows every rule), the
    // nodes that hold them open. The current node stays current while it is shown, else the
    // element base node is; nothing is passed on. Trees shown later are to be laid out with
    // filter(). Returns how many rules are shown.
    size_t setFilter(RuleFilter filter);
    const RuleFilter& filter() const { return filter_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void expandBases();
    // Marks every base, group and block node expanded; the view lays itself out on a later turn.
    void markExpanded();

    QTreeView* view_;
    RuleTreeModel* model_;  // owned by the view
    LongWork& work_;
    RuleTreePaneHost& host_;
    int shown_ = 0;        // goes up whenever the tree is made anew
    bool quiet_ = false;   // a change of the current node is the program's
    QPersistentModelIndex pressedOn_;  // the current node at the last mouse press
    RuleFilter filter_;
};

}  // namespace pavik
