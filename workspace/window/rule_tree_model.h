#pragma once
// The rule tree the user sees (TreeViewStruct), as a model over the document: the element
// base node "エレメント" and the class base node "クラス", in the grouped style a group node
// per run of rules with the same element name, one node per rule, and after the base nodes a
// node per block of the top level, holding its rules (rule_tree.h) and its blocks.
//
// - Rules are shown in the order of their selectors (compareSelectors; equal selectors in
//   document order), whatever order the document keeps them in.
// - A rule node holds only the rule's address: it shows the rule's selector (in the grouped
//   style a class rule shows "." + its class). A very long selector shows its start only.
// - The model costs a pointer per rule; the view builds nothing per rule that is not shown.
// - The tree can be laid out away from the window's thread (prepare) and then shown at once.
// - The document must outlive the model's use of its rules: rebuild (or clear) after the
//   document changes, except for a rule removed through removeRule.
// - A filter (rule_filter.h) narrows the nodes shown to the rules that match it and the
//   nodes holding them; the whole tree is kept beside them, so that the filter changes
//   without sorting again, and the sample page still walks every rule (walk, nodes,
//   walkIndex and shape are of the whole tree).
#include <QAbstractItemModel>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "workspace/document/rule_filter.h"
#include "workspace/document/rule_tree.h"

namespace pavik {

class RuleTreeModel : public QAbstractItemModel {
public:
    explicit RuleTreeModel(QObject* parent = nullptr);
    ~RuleTreeModel() override;

private:
    struct Holder;

public:
    // The tree laid out, not yet shown.
    class Layout {
    public:
        Layout();
        Layout(Layout&&) noexcept;
        Layout& operator=(Layout&&) noexcept;
        ~Layout();

    private:
        friend class RuleTreeModel;
        std::vector<std::unique_ptr<Holder>> roots;  // shown: the two base nodes, then the blocks
        bool grouped = false;
        // Filtered: every node (the holders shown point at theirs), and the rules shown.
        std::unique_ptr<Layout> whole;
        size_t matches = 0;
    };
    // The document's rules in the order they are shown, laid out in a style, narrowed by a
    // filter when one is given. Touches no model: it may run on another thread.
    static Layout prepare(const StyleDocument& doc, bool grouped, const RuleFilter* filter = nullptr);
    // Shows the tree shown narrowed by `filter` instead (null or empty: every rule); a model
    // reset that leaves the shape as it is.
    void setFilter(const RuleFilter* filter);
    // Whether a filter narrows the tree, and how many rules it lets through.
    bool filtered() const { return shown_.whole != nullptr; }
    size_t matchCount() const { return shown_.matches; }
    // Shows a prepared tree (a model reset), and gives back the one shown before.
    Layout show(Layout layout);
    void rebuild(const StyleDocument& doc, bool grouped) { show(prepare(doc, grouped)); }
    // Only the two base nodes; gives back the tree shown before, as show does.
    Layout clear();
    // Removes the rule's node, and its group node when that is left empty.
    void removeRule(const CssRuleNode* rule);

    // Changes whenever the rules shown, or their places, change: what was made from one
    // walk holds while it stays the same.
    uint64_t shape() const { return shape_; }
    // Whether the rules are grouped by element name.
    bool grouped() const { return shown_.grouped; }
    // How many rules a base or block node holds, in its groups and blocks or directly.
    size_t ruleCountUnder(const QModelIndex& node) const;
    // Every base, group and block node, parents first.
    std::vector<QModelIndex> holderNodes() const;
    QModelIndex elementBase() const { return index(0, 0); }
    QModelIndex classBase() const { return index(1, 0); }
    // The node of `rule`, or an invalid index.
    QModelIndex indexOfRule(const CssRuleNode* rule) const;

    RuleTreeKind kind(const QModelIndex& index) const;
    // The rule of a rule node, else null.
    const CssRuleNode* rule(const QModelIndex& index) const;
    // The block of a block node, else null.
    const CssBlock* block(const QModelIndex& index) const;
    // The block a node stands for or stands in (a rule's, a group's in a block), else null.
    const CssBlock* blockOf(const QModelIndex& index) const;
    // The node of `block`, or an invalid index.
    QModelIndex indexOfBlock(const CssBlock* block) const;
    // The node as the writer and the sample page take it (level 0 for a base node).
    RuleTreeNode node(const QModelIndex& index) const;
    // Every node in index order (depth first, parents before children).
    RuleTree nodes() const;
    // The same, walked without making them (for the sample page; it may run on another
    // thread while the model does not change).
    RuleTreeWalk walk() const;
    // The place of a node in that order (0 for an invalid index).
    size_t walkIndex(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // A base, group or block node: the nodes that hold others. Its children are its group
    // nodes, then its rules, then its block nodes.
    struct Holder {
        RuleTreeKind kind;
        int row;                  // under its parent
        std::string text;         // CP932
        const CssBlock* block = nullptr;  // a block node's
        Holder* parent = nullptr;         // null for a root
        std::vector<std::unique_ptr<Holder>> groups;  // grouped style
        std::vector<const CssRuleNode*> rules;
        std::vector<std::unique_ptr<Holder>> blocks;
        size_t nodes = 1;  // this node and every node under it
        const Holder* source = nullptr;  // filtered: the node of the whole tree it narrows
        int childCount() const { return static_cast<int>(groups.size() + rules.size() + blocks.size()); }
    };

    // The holder an index stands for, or null for a rule node.
    Holder* holderAt(const QModelIndex& index) const;
    // The holder of a rule node's parent (null for a root).
    Holder* parentHolder(const QModelIndex& index) const { return static_cast<Holder*>(index.internalPointer()); }
    QModelIndex indexOfHolder(const Holder* holder) const;
    // The text and image of a rule node; `made` holds the text when it is not the selector.
    std::string_view ruleText(const Holder& parent, const CssRuleNode& rule, std::string& made) const;
    int ruleImage(const Holder& parent, const CssRuleNode& rule) const;
    static Layout emptyLayout();
    size_t nodeCount() const;
    // The whole tree (what the shown one narrows, or the shown one itself).
    const Layout& whole() const { return shown_.whole ? *shown_.whole : shown_; }
    // `whole` narrowed by the filter (rule_tree_filter.cpp); `whole` itself for no filter.
    static Layout narrowed(Layout whole, const RuleFilter* filter);
    // The place of a holder's node of the whole tree in walk order.
    size_t walkStart(const Holder& holder) const;
    // Holders in walk order, with each rule.
    template <class Fn>
    static void forEachHolder(const Holder& holder, const Fn& fn);
    // A node's distance from its root.
    static int levelOf(const Holder* holder);

    Layout shown_;
    uint64_t shape_ = 0;
};

}  // namespace pavik
