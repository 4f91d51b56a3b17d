/*
 * Exposes the rule tree to a Qt view as an item model over Holder nodes (base, group and block
 * nodes). A holder's children are, in row order, its groups, then its rules, then its blocks;
 * rules are leaves with no holder of their own, and each index carries its parent's holder as
 * internal pointer, null for a root. prepare lays out a document and show swaps the layout in; a
 * filtered layout keeps the whole one in `whole`, its holders pointing back through `source`.
 * nodeCount, walk and nodes always number the whole tree in preorder using each holder's node
 * count, and removeRule keeps both layouts' rows and counts in step.
 */
#include "workspace/window/rule_tree_model.h"

#include <algorithm>
#include <functional>

#include "platform/cp932.h"
#include "platform/qt_text.h"
#include "platform/sjis.h"
#include "workspace/document/rule_tree.h"
#include "workspace/window/image_list_main.h"

namespace pavik {
namespace {

// A node shows at most this much of its text; the column never shows more.
constexpr size_t MaxShownBytes = 1024;

// Only the two bases and blocks have images of their own; every other holder kind, the groups,
// gets the group image.
int imageOfHolder(RuleTreeKind kind) {
    switch (kind) {
        case RuleTreeKind::ElementBase: return ImageElementBase;
        case RuleTreeKind::ClassBase: return ImageClassBase;
        case RuleTreeKind::Block: return ImageBlock;
        default: return ImageGroup;
    }
}

}  // namespace

RuleTreeModel::Layout::Layout() = default;
RuleTreeModel::Layout::Layout(Layout&&) noexcept = default;
RuleTreeModel::Layout& RuleTreeModel::Layout::operator=(Layout&&) noexcept = default;
RuleTreeModel::Layout::~Layout() = default;

// The model starts with the two base nodes, so the view always has its roots.
RuleTreeModel::RuleTreeModel(QObject* parent) : QAbstractItemModel(parent), shown_(emptyLayout()) {}

RuleTreeModel::~RuleTreeModel() = default;

// prepare relies on roots[0] being the element base and roots[1] the class base.
RuleTreeModel::Layout RuleTreeModel::emptyLayout() {
    Layout layout;
    layout.roots.push_back(std::make_unique<Holder>(Holder{RuleTreeKind::ElementBase, 0, toCp932(std::string_view("エレメント"))}));
    layout.roots.push_back(std::make_unique<Holder>(Holder{RuleTreeKind::ClassBase, 1, toCp932(std::string_view("クラス"))}));
    return layout;
}

RuleTreeModel::Layout RuleTreeModel::clear() { return show(emptyLayout()); }

// shape_ counts changes of the tree's shape. The previous layout is returned rather than
// destroyed, so the caller decides when its holders go.
RuleTreeModel::Layout RuleTreeModel::show(Layout layout) {
    beginResetModel();
    ++shape_;
    std::swap(shown_, layout);
    endResetModel();
    return layout;
}

// Three steps: what each level shows (the top level's and each block's rules, each block's
// blocks, in display order), the holders made of it, then their rows and node counts. A
// filter then narrows the tree laid out (rule_tree_filter.cpp).
RuleTreeModel::Layout RuleTreeModel::prepare(const StyleDocument& doc, bool grouped, const RuleFilter* filter) {
    Layout layout = emptyLayout();
    layout.grouped = grouped;
    // Unfiltered, every rule of the document is a match; narrowed reserves by this count.
    layout.matches = doc.ruleCount();
    const RuleTreeContents contents = ruleTreeContents(doc);
    // Rules go to `elements` (in groups, grouped) and to `classes`, as the top level splits them.
    const auto split = [&](const CssBlock* block, Holder& elements, Holder& classes) {
        const auto found = contents.rules.find(block);
        if (found == contents.rules.end()) return;
        for (const CssRuleNode* r : found->second) {
            const TData2& d = r->Data;
            if (!grouped) {
                (d.CssClass.empty() ? elements : classes).rules.push_back(r);
            } else if (!d.Name.empty()) {
                // Only consecutive rules with the same Name share a group: Names P, P, DIV, P give
                // groups P (2 rules), DIV, P.
                if (elements.groups.empty() || elements.groups.back()->text != d.Name) {
                    elements.groups.push_back(std::make_unique<Holder>(
                        Holder{RuleTreeKind::Group, static_cast<int>(elements.groups.size()), std::string(d.Name)}));
                    elements.groups.back()->parent = &elements;
                }
                elements.groups.back()->rules.push_back(r);
                // Group node counts are kept here, since `count` adds a group's count without
                // recomputing it.
                ++elements.groups.back()->nodes;
            } else {
                classes.rules.push_back(r);
            }
        }
    };
    // A block's node holds its rules as the two base nodes do together, then its blocks.
    const std::function<void(const CssBlock*, std::vector<std::unique_ptr<Holder>>&, Holder*)> addBlocks =
        [&](const CssBlock* parent, std::vector<std::unique_ptr<Holder>>& to, Holder* parentHolder) {
            const auto found = contents.blocks.find(parent);
            if (found == contents.blocks.end()) return;
            for (const CssBlock* b : found->second) {
                auto holder = std::make_unique<Holder>(
                    Holder{RuleTreeKind::Block, static_cast<int>(to.size()), std::string(b->Prelude), b, parentHolder});
                // A scratch holder collects the block's class rules, which are then appended after
                // its element rules, so a block node holds both in one list.
                Holder classes{RuleTreeKind::ClassBase, 0, {}};
                split(b, *holder, classes);
                holder->rules.insert(holder->rules.end(), classes.rules.begin(), classes.rules.end());
                addBlocks(b, holder->blocks, holder.get());
                to.push_back(std::move(holder));
            }
        };
    // Top-level rules are those filed under a null block; top-level blocks become roots after the
    // two bases.
    split(nullptr, *layout.roots[0], *layout.roots[1]);
    addBlocks(nullptr, layout.roots, nullptr);
    // Rows of the blocks under their parents' rules and groups, and the nodes under each.
    const std::function<size_t(Holder&)> count = [&](Holder& h) {
        // A holder counts itself, its rules, its groups' nodes and its blocks' subtrees. Block
        // rows come after all groups and rules: 2 groups and 3 rules put the first block at row 5.
        h.nodes = 1 + h.rules.size();
        for (auto& g : h.groups) h.nodes += g->nodes;
        for (size_t i = 0; i < h.blocks.size(); ++i) {
            h.blocks[i]->row = static_cast<int>(h.groups.size() + h.rules.size() + i);
            h.nodes += count(*h.blocks[i]);
        }
        return h.nodes;
    };
    for (auto& root : layout.roots) count(*root);
    // Without a filter, narrowed returns the layout as it is.
    return narrowed(std::move(layout), filter);
}

// Removes a rule from the shown tree with row-removal notices, and from the whole tree through
// `source` when filtered. A group left empty goes with it in either tree; base and block nodes
// stay even when empty.
void RuleTreeModel::removeRule(const CssRuleNode* rule) {
    const QModelIndex at = indexOfRule(rule);
    if (!at.isValid()) return;
    Holder* holder = parentHolder(at);
    const auto renumber = [](Holder& h) {
        for (size_t g = 0; g < h.groups.size(); ++g) h.groups[g]->row = static_cast<int>(g);
        for (size_t b = 0; b < h.blocks.size(); ++b) h.blocks[b]->row = static_cast<int>(h.groups.size() + h.rules.size() + b);
    };
    const auto lessNodes = [](Holder* h) {
        for (; h; h = h->parent) --h->nodes;
    };
    ++shape_;
    --shown_.matches;
    if (shown_.whole) {
        // The whole tree loses the rule too, and its group when that is left empty.
        --shown_.whole->matches;
        auto* source = const_cast<Holder*>(holder->source);
        // The whole tree changes without notices, since the view sees only shown_.
        source->rules.erase(std::find(source->rules.begin(), source->rules.end(), rule));
        renumber(*source);
        lessNodes(source);
        if (source->kind == RuleTreeKind::Group && source->rules.empty()) {
            Holder* above = source->parent;
            // A group's row equals its position in its parent's groups, because renumber keeps
            // them equal.
            above->groups.erase(above->groups.begin() + source->row);
            renumber(*above);
            lessNodes(above);
        }
    }
    beginRemoveRows(at.parent(), at.row(), at.row());
    // A rule's row minus the group count is its position in `rules`.
    holder->rules.erase(holder->rules.begin() + (at.row() - static_cast<int>(holder->groups.size())));
    renumber(*holder);
    lessNodes(holder);
    endRemoveRows();
    if (holder->kind != RuleTreeKind::Group || !holder->rules.empty()) return;
    Holder* above = holder->parent;
    // The row is read before the erase, which destroys the holder.
    const int row = holder->row;
    beginRemoveRows(indexOfHolder(above), row, row);
    above->groups.erase(above->groups.begin() + row);
    renumber(*above);
    lessNodes(above);
    endRemoveRows();
}

template <class Fn>
void RuleTreeModel::forEachHolder(const Holder& holder, const Fn& fn) {
    fn(holder);
    for (const auto& g : holder.groups) forEachHolder(*g, fn);
    for (const auto& b : holder.blocks) forEachHolder(*b, fn);
}

QModelIndex RuleTreeModel::indexOfHolder(const Holder* holder) const {
    return holder ? createIndex(holder->row, 0, holder->parent) : QModelIndex();
}

// Every holder is searched linearly and the first match wins; the rule's row is offset by its
// holder's group count.
QModelIndex RuleTreeModel::indexOfRule(const CssRuleNode* rule) const {
    if (!rule) return {};
    QModelIndex found;
    for (const auto& root : shown_.roots)
        forEachHolder(*root, [&](const Holder& h) {
            if (found.isValid()) return;
            const auto it = std::find(h.rules.begin(), h.rules.end(), rule);
            if (it != h.rules.end())
                found = createIndex(static_cast<int>(h.groups.size() + static_cast<size_t>(it - h.rules.begin())), 0,
                                    const_cast<Holder*>(&h));
        });
    return found;
}

QModelIndex RuleTreeModel::indexOfBlock(const CssBlock* block) const {
    if (!block) return {};
    const Holder* found = nullptr;
    for (const auto& root : shown_.roots)
        forEachHolder(*root, [&](const Holder& h) {
            if (!found && h.block == block) found = &h;
        });
    return indexOfHolder(found);
}

// Rows below the group count are groups, and rows from groups plus rules on are blocks; the rows
// in between are rules, for which null comes back. With 2 groups, 3 rules and 1 block: rows 0–1
// are groups, 2–4 rules and 5 the block.
RuleTreeModel::Holder* RuleTreeModel::holderAt(const QModelIndex& index) const {
    if (!index.isValid()) return nullptr;
    Holder* parent = parentHolder(index);
    const auto row = static_cast<size_t>(index.row());
    if (!parent) return shown_.roots[row].get();
    if (row < parent->groups.size()) return parent->groups[row].get();
    const size_t firstBlock = parent->groups.size() + parent->rules.size();
    return row >= firstBlock ? parent->blocks[row - firstBlock].get() : nullptr;
}

RuleTreeKind RuleTreeModel::kind(const QModelIndex& index) const {
    const Holder* h = holderAt(index);
    return h ? h->kind : RuleTreeKind::Rule;
}

const CssRuleNode* RuleTreeModel::rule(const QModelIndex& index) const {
    if (!index.isValid() || holderAt(index)) return nullptr;
    const Holder* parent = parentHolder(index);
    return parent->rules[static_cast<size_t>(index.row()) - parent->groups.size()];
}

const CssBlock* RuleTreeModel::block(const QModelIndex& index) const {
    const Holder* h = holderAt(index);
    return h ? h->block : nullptr;
}

// A holder's block comes from the nearest holder up that has one; base and group nodes outside any
// block give null.
const CssBlock* RuleTreeModel::blockOf(const QModelIndex& index) const {
    if (const CssRuleNode* r = rule(index)) return r->Block;
    for (const Holder* h = holderAt(index); h; h = h->parent)
        if (h->block) return h->block;
    return nullptr;
}

// The returned view may point into `made`, which must outlive it.
std::string_view RuleTreeModel::ruleText(const Holder& parent, const CssRuleNode& rule, std::string& made) const {
    // Grouped, a class rule shows "." + its class; a rule with neither part (":root")
    // shows its selector rather than a bare ".".
    const TData2& d = rule.Data;
    if (!shown_.grouped || parent.kind == RuleTreeKind::ElementBase || parent.kind == RuleTreeKind::Group ||
        d.CssClass.empty())
        return d.Selector;
    made = "." + d.CssClass;
    return made;
}

int RuleTreeModel::ruleImage(const Holder& parent, const CssRuleNode& rule) const {
    switch (parent.kind) {
        case RuleTreeKind::ClassBase: return ImageClassRule;
        case RuleTreeKind::Block:  // grouped, the rules without an element name; flat, all
            // In a block, grouped, only class rules are merged after the element groups, so every
            // rule the block itself holds shows as a class rule.
            return shown_.grouped || !rule.Data.CssClass.empty() ? ImageClassRule : ImageElementRule;
        default: return ImageElementRule;
    }
}

// Roots are level 0, and each parent adds one.
int RuleTreeModel::levelOf(const Holder* holder) {
    int level = 0;
    for (; holder && holder->parent; holder = holder->parent) ++level;
    return level;
}

RuleTreeNode RuleTreeModel::node(const QModelIndex& index) const {
    if (const Holder* h = holderAt(index)) return {h->kind, levelOf(h), imageOfHolder(h->kind), h->text, nullptr, h->block};
    const Holder& parent = *parentHolder(index);
    const CssRuleNode* r = rule(index);
    std::string made;
    return {RuleTreeKind::Rule, levelOf(&parent) + 1, ruleImage(parent, *r), std::string(ruleText(parent, *r, made)), r};
}

// The count is taken over the whole tree even while filtered, because walk indices refer to the
// whole tree.
size_t RuleTreeModel::nodeCount() const {
    size_t count = 0;
    for (const auto& root : whole().roots) count += root->nodes;
    return count;
}

size_t RuleTreeModel::ruleCountUnder(const QModelIndex& node) const {
    const Holder* h = holderAt(node);
    if (!h) return 0;
    size_t count = 0;
    forEachHolder(*h, [&](const Holder& x) { count += x.rules.size(); });
    return count;
}

std::vector<QModelIndex> RuleTreeModel::holderNodes() const {
    std::vector<QModelIndex> out;
    for (const auto& root : shown_.roots)
        forEachHolder(*root, [&](const Holder& h) { out.push_back(indexOfHolder(&h)); });
    return out;
}

// Visits, in preorder, the nodes whose indices fall in [first, last): a holder, its groups, its
// rules, then its blocks. A subtree wholly before `first` is skipped using its node count: with
// first 5, a root of 4 nodes moves `at` from 0 to 4 without descending.
RuleTreeWalk RuleTreeModel::walk() const {
    return {nodeCount(), [this](size_t first, size_t last, const RuleTreeWalk::Visit& visit) {
                size_t at = 0;  // the index of the next node
                const std::function<void(const Holder&)> visitHolder = [&](const Holder& h) {
                    if (at >= last) return;
                    if (at + h.nodes <= first) {  // wholly before the range
                        at += h.nodes;
                        return;
                    }
                    if (at >= first) visit(h.kind, nullptr);
                    ++at;
                    for (const auto& g : h.groups) visitHolder(*g);
                    // The holder's rules occupy indices at to at + rules.size() and are clipped to
                    // the range.
                    const size_t from = std::max(at, first), to = std::min(at + h.rules.size(), last);
                    for (size_t i = from; i < to; ++i) visit(RuleTreeKind::Rule, h.rules[i - at]);
                    at += h.rules.size();
                    for (const auto& b : h.blocks) visitHolder(*b);
                };
                for (const auto& root : whole().roots) visitHolder(*root);
            }};
}

// A holder's preorder index is its parent's index plus one, plus the node counts of the siblings
// before it. A group counts only earlier groups; a block counts all groups, all rules and earlier
// blocks, its row less groups and rules giving its block position.
size_t RuleTreeModel::walkStart(const Holder& holder) const {
    const Holder* parent = holder.parent;
    const auto row = static_cast<size_t>(holder.row);
    size_t at = 0;
    if (!parent) {
        for (size_t r = 0; r < row; ++r) at += whole().roots[r]->nodes;
        return at;
    }
    at = walkStart(*parent) + 1;
    if (holder.kind == RuleTreeKind::Group) {
        for (size_t g = 0; g < row; ++g) at += parent->groups[g]->nodes;
        return at;
    }
    for (const auto& g : parent->groups) at += g->nodes;
    at += parent->rules.size();
    for (size_t b = 0; b < row - parent->groups.size() - parent->rules.size(); ++b) at += parent->blocks[b]->nodes;
    return at;
}

// Filtered, a rule's row skips non-matching rules, so its place is found by searching the source
// holder's full rule list.
size_t RuleTreeModel::walkIndex(const QModelIndex& index) const {
    // Filtered, the place of the same node in the whole tree.
    const auto inWhole = [](const Holder& h) -> const Holder& { return h.source ? *h.source : h; };
    if (!index.isValid()) return 0;
    if (const Holder* h = holderAt(index)) return walkStart(inWhole(*h));
    const Holder& shownParent = *parentHolder(index);
    const Holder& parent = inWhole(shownParent);
    size_t at = walkStart(parent) + 1;
    for (const auto& g : parent.groups) at += g->nodes;
    const auto row = static_cast<size_t>(index.row()) - shownParent.groups.size();
    if (&parent == &shownParent) return at + row;
    const auto found = std::find(parent.rules.begin(), parent.rules.end(), shownParent.rules[row]);
    return at + static_cast<size_t>(found - parent.rules.begin());
}

// The whole tree as a flat list, in the same preorder walk uses.
RuleTree RuleTreeModel::nodes() const {
    RuleTree out;
    out.reserve(nodeCount());
    std::string made;
    const std::function<void(const Holder&, int)> add = [&](const Holder& h, int level) {
        out.push_back({h.kind, level, imageOfHolder(h.kind), h.text, nullptr, h.block});
        for (const auto& g : h.groups) add(*g, level + 1);
        for (const CssRuleNode* r : h.rules)
            out.push_back({RuleTreeKind::Rule, level + 1, ruleImage(h, *r), std::string(ruleText(h, *r, made)), r});
        for (const auto& b : h.blocks) add(*b, level + 1);
    };
    for (const auto& root : whole().roots) add(*root, 0);
    return out;
}

QModelIndex RuleTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0) return {};
    // Root indexes carry a null internal pointer; a child's carries its parent holder, as
    // indexOfHolder expects.
    if (!parent.isValid()) return row < static_cast<int>(shown_.roots.size()) ? createIndex(row, 0, nullptr) : QModelIndex();
    Holder* h = holderAt(parent);
    if (!h || row >= h->childCount()) return {};
    return createIndex(row, 0, h);
}

QModelIndex RuleTreeModel::parent(const QModelIndex& child) const {
    const Holder* p = child.isValid() ? parentHolder(child) : nullptr;
    return indexOfHolder(p);
}

int RuleTreeModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return static_cast<int>(shown_.roots.size());
    const Holder* h = holderAt(parent);
    return h ? h->childCount() : 0;
}

int RuleTreeModel::columnCount(const QModelIndex&) const { return 1; }

QVariant RuleTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::DecorationRole)) return {};
    const Holder* h = holderAt(index);
    if (role == Qt::DecorationRole)
        return imageListIcon(h ? imageOfHolder(h->kind) : ruleImage(*parentHolder(index), *rule(index)));
    std::string made;
    std::string_view text = h ? std::string_view(h->text) : ruleText(*parentHolder(index), *rule(index), made);
    // The text is cut at a character start at or before byte 1024, so a two-byte CP932 character
    // is not split.
    if (text.size() > MaxShownBytes) text = text.substr(0, sjis::charStart(text, MaxShownBytes));
    return fromCp932(text);
}

Qt::ItemFlags RuleTreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // A rule is a leaf: the view neither asks it for children nor keeps it as expanded.
    const Qt::ItemFlags leaf = holderAt(index) ? Qt::NoItemFlags : Qt::ItemNeverHasChildren;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | leaf;
}

}  // namespace pavik
