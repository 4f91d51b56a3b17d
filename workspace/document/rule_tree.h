#pragma once
// The shape of the rule tree that the user sees, derived from the document in one of two
// styles. The main window renders it; the sample page walks it in order.
//
// The roots: the element base node "エレメント", the class base node "クラス", then a node per
// block of the top level (its prelude as written). The base nodes hold the rules of the top
// level. A block node holds its rules as the base nodes together hold theirs, without base
// nodes of its own: flat, the rules without a class, then those with one; grouped, a group
// node per run of rules with the same element name, then the rules without one. Its blocks
// follow its rules. Blocks stand by their preludes (compareSelectors), equal ones in file
// order.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "workspace/document/style_document.h"

namespace pavik {

enum class RuleTreeKind { ElementBase, ClassBase, Group, Rule, Block };

// Image indices of the rule tree's nodes.
inline constexpr int ImageElementBase = 26;
inline constexpr int ImageClassBase = 27;
inline constexpr int ImageElementRule = 28;
inline constexpr int ImageClassRule = 29;
inline constexpr int ImageGroup = 59;
inline constexpr int ImageBlock = 60;

struct RuleTreeNode {
    RuleTreeKind Kind;
    int Level;            // 0 a root, 1 its child, ...
    int ImageIndex;
    std::string Text;     // CP932, like every document text
    const CssRuleNode* Rule;  // the document's rule for Kind::Rule (its Data is the shared record), else null
    const CssBlock* Block = nullptr;  // the block for Kind::Block, else null
};

// Nodes in index order (depth first, parents before children); always starts with the
// element base node "エレメント", and the class base node "クラス" follows its subtree, the
// blocks' nodes follow its.
using RuleTree = std::vector<RuleTreeNode>;

// The rule tree as the sample page reads it, without making its nodes: their count, and a
// walk over the nodes [first, last) in index order that gives each node's kind and rule
// (null for a base or group node). A walk of a range costs about as much as the range.
struct RuleTreeWalk {
    using Visit = std::function<void(RuleTreeKind, const CssRuleNode*)>;
    size_t count = 0;
    std::function<void(size_t first, size_t last, const Visit&)> walkRange;
    void walk(const Visit& visit) const { walkRange(0, count, visit); }
};
RuleTreeWalk walkOf(const RuleTree& tree);

// The document's rules in the order the rule tree shows them: by selector (compareSelectors),
// rules with equal selectors in document order.
std::vector<const CssRuleNode*> ruleDisplayOrder(const StyleDocument& doc);

// What the rule tree shows in the top level (null) and in each block: its rules and its
// blocks, each in display order.
struct RuleTreeContents {
    std::unordered_map<const CssBlock*, std::vector<const CssRuleNode*>> rules;
    std::unordered_map<const CssBlock*, std::vector<const CssBlock*>> blocks;
};
RuleTreeContents ruleTreeContents(const StyleDocument& doc);

// Flat: every rule without a class under the element base node, every rule with one under
// the class base node. Grouped: rules with an element name under a group node per run of
// equal names, rules without one under the class base node. Then the blocks (see above).
// Rules appear sorted by selector (compareSelectors), rules with equal selectors in document
// order; the document itself keeps the file's order.
RuleTree buildRuleTree(const StyleDocument& doc, bool grouped);

}  // namespace pavik
