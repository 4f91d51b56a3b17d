// The rule tree's model: display order, the two styles, blocks, removal, the filter.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <algorithm>
#include <functional>
#include <random>
#include <set>

#include "workspace/document/css_reader.h"
#include "workspace/window/rule_tree_model.h"

namespace pavik {
namespace {

// Builds the record AnalyzeCSS-free tests give addRule, from a selector alone.
TData2 ruleRecord(const std::string& selector) { return ruleRecordFor(selector); }

// Collects the rule of each row directly under parent, in row order.
std::vector<const CssRuleNode*> rulesUnder(const RuleTreeModel& m, const QModelIndex& parent) {
    std::vector<const CssRuleNode*> out;
    for (int i = 0; i < m.rowCount(parent); ++i) out.push_back(m.rule(m.index(i, 0, parent)));
    return out;
}

// Seeded random selectors, in random document order: each base node holds its rules in the
// order compareSelectors gives, equal selectors in document order.
TEST(RuleTreeModel, RulesShowInSelectorOrderWhateverTheDocumentOrder) {
    // Letters in both cases, punctuation, a blank, a digit, multi-byte sequences and a lone lead
    // byte that can fall before any other piece, so comparisons meet mixed and broken text.
    const std::vector<std::string> pieces = {"a", "A", "b", "B", "z", ".", ":", " ", "-", "1",
                                             "\x83\x41", "\x83\x61", "\x82\xA0", "\x83"};
    // A fixed seed makes every round repeat the same selectors on each run.
    std::mt19937 rng(7);
    for (int round = 0; round < 20; ++round) {
        StyleDocument doc;
        for (int r = 0; r < 300; ++r) {
            std::string sel;
            // One to five pieces per selector, so duplicates are common and exercise the
            // document-order tie rule.
            for (size_t n = 1 + rng() % 5; n > 0; --n) sel += pieces[rng() % pieces.size()];
            doc.addRule(ruleRecord(sel));
        }
        RuleTreeModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        // False asks for the flat style: rules sit directly under the two base nodes.
        model.rebuild(doc, false);

        std::vector<const CssRuleNode*> expected;
        for (const CssRuleNode* r : doc.rules()) expected.push_back(r);
        // stable_sort keeps equal selectors in document order, the order the model is expected to
        // keep.
        std::stable_sort(expected.begin(), expected.end(), [](const CssRuleNode* a, const CssRuleNode* b) {
            return compareSelectors(a->Data.Selector, b->Data.Selector) < 0;
        });
        // Rules with no CssClass go first, matching the element base being read before the class
        // base; stable_partition keeps the sorted order within each part.
        std::stable_partition(expected.begin(), expected.end(),
                              [](const CssRuleNode* r) { return r->Data.CssClass.empty(); });
        std::vector<const CssRuleNode*> shown = rulesUnder(model, model.elementBase());
        const std::vector<const CssRuleNode*> classes = rulesUnder(model, model.classBase());
        shown.insert(shown.end(), classes.begin(), classes.end());
        ASSERT_EQ(shown, expected) << "round " << round;
    }
}

// The grouped style, the node list the writer walks, and a removal that takes its group
// with it: nodes further down keep pointing at their rules.
TEST(RuleTreeModel, GroupsNodeListAndRemoval) {
    StyleDocument doc;
    for (const char* s : {"P", "A:hover", ".note", "B", "A", "A.red", ":root"}) doc.addRule(ruleRecord(s));
    RuleTreeModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // True asks for the grouped style, where element rules sit in groups under the element base.
    model.rebuild(doc, true);

    auto outline = [&] {
        std::string out;
        // Two blanks of indent per Level give a readable outline of the whole node list.
        for (const RuleTreeNode& n : model.nodes()) out += std::string(static_cast<size_t>(n.Level) * 2, ' ') + n.Text + "\n";
        return out;
    };
    // Element rules are grouped A, B, P at level 1 with their rules at level 2; the class rules
    // sit directly under the second base at level 1.
    EXPECT_EQ(outline(), std::string("\x83\x47\x83\x8C\x83\x81\x83\x93\x83\x67\n"
                                     "  A\n    A\n    A.red\n    A:hover\n  B\n    B\n  P\n    P\n"
                                     "\x83\x4E\x83\x89\x83\x58\n  .note\n  :root\n"));
    // Row 2 under the element base is group P, after groups A and B.
    const QModelIndex groupP = model.index(2, 0, model.elementBase());
    // A persistent index must follow its rule when rows above it go.
    const QPersistentModelIndex p = model.index(0, 0, groupP);
    ASSERT_EQ(model.rule(p)->Data.Selector, "P");
    EXPECT_EQ(model.node(p).Level, 2);
    EXPECT_EQ(model.node(p).ImageIndex, ImageElementRule);
    EXPECT_EQ(model.kind(groupP), RuleTreeKind::Group);

    // Row 1 under the element base is group B and its row 0 is rule B, the group's only rule, so
    // the group goes with it.
    model.removeRule(model.rule(model.index(0, 0, model.index(1, 0, model.elementBase()))));  // B
    EXPECT_EQ(model.rowCount(model.elementBase()), 2);
    ASSERT_TRUE(p.isValid());
    EXPECT_EQ(model.rule(p)->Data.Selector, "P");
    // With group B gone, group P moves up from row 2 to row 1.
    EXPECT_EQ(p.parent().row(), 1);
    // Looking the rule up again must give the same index the persistent one followed to.
    EXPECT_EQ(model.indexOfRule(model.rule(p)), QModelIndex(p));
}

// Seeded random sheets of rules in blocks nested in blocks: in both styles the model shows
// the document's rule tree, each node's place in the walk is its place among the nodes, and a
// walk over a range gives the nodes there, also after rules were removed (a group left empty
// goes with its last rule, a block stays).
TEST(RuleTreeModel, BlocksAsTheDocumentsTreeEachNodeInItsPlaceOfTheWalk) {
    const std::vector<std::string> selectors = {"A", "a.b", "B", ".c", ":root", "A:hover", ".d e", "P"};
    // A node's fingerprint includes the addresses of its rule and block, so equal fingerprints
    // mean the same objects and not just the same text.
    const auto text = [](const RuleTreeNode& n) {
        return std::to_string(static_cast<int>(n.Kind)) + "/" + std::to_string(n.Level) + "/" +
               std::to_string(n.ImageIndex) + "/" + n.Text + "/" + std::to_string(reinterpret_cast<uintptr_t>(n.Rule)) +
               "/" + std::to_string(reinterpret_cast<uintptr_t>(n.Block));
    };
    std::mt19937 rng(11);
    for (int round = 0; round < 40; ++round) {
        std::string css;
        // Each step opens an @media block with one of three names, closes one if any is open, or
        // adds an empty rule, so blocks nest to random depth.
        for (int i = 0, open = 0; i < 50; ++i) {
            const unsigned pick = rng() % 6;
            if (pick == 0) {
                css += "@media m" + std::to_string(rng() % 3) + " { ";
                ++open;
            } else if (pick == 1 && open > 0) {
                css += "} ";
                --open;
            } else {
                css += selectors[rng() % selectors.size()] + " { } ";
            }
        }
        const StyleDocument doc = AnalyzeCSS(css).Document;
        for (bool grouped : {false, true}) {
            RuleTreeModel model;
            QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
            model.rebuild(doc, grouped);
            // The rules not yet removed, from which the next removal is drawn.
            std::vector<const CssRuleNode*> left(doc.rules().begin(), doc.rules().end());
            for (int removals = 0; removals < 4; ++removals) {
                const RuleTree nodes = model.nodes();
                // Only before removals: doc is const and removeRule leaves it untouched, so a
                // fresh buildRuleTree would still list the removed rules.
                if (removals == 0) {
                    const RuleTree built = buildRuleTree(doc, grouped);
                    ASSERT_EQ(nodes.size(), built.size()) << css;
                    for (size_t i = 0; i < nodes.size(); ++i) ASSERT_EQ(text(nodes[i]), text(built[i])) << css << " " << i;
                }
                size_t at = 0;
                // A depth-first visit in row order, which must meet the nodes in the same order as
                // the node list and the walk.
                const std::function<void(const QModelIndex&)> check = [&](const QModelIndex& parent) {
                    for (int row = 0; row < model.rowCount(parent); ++row) {
                        const QModelIndex node = model.index(row, 0, parent);
                        ASSERT_EQ(model.walkIndex(node), at) << css;
                        ASSERT_EQ(text(model.node(node)), text(nodes[at++])) << css;
                        // A block node must be found again from its block.
                        if (const CssBlock* b = model.block(node)) ASSERT_EQ(model.indexOfBlock(b), node);
                        check(node);
                    }
                };
                check(QModelIndex());
                // Every node of the list must have been reached through the model's rows.
                ASSERT_EQ(at, nodes.size());
                const RuleTreeWalk walk = model.walk();
                ASSERT_EQ(walk.count, nodes.size());
                // first lies in 0..size and last may pass size by up to two; with 5 nodes, first 5
                // and last 7 ask for nothing.
                const size_t first = rng() % (nodes.size() + 1), last = first + rng() % (nodes.size() + 3);
                std::vector<std::pair<RuleTreeKind, const CssRuleNode*>> walked, listed;
                walk.walkRange(first, last, [&](RuleTreeKind kind, const CssRuleNode* rule) { walked.emplace_back(kind, rule); });
                // The expected range is clamped to the list, since walkRange must stop at its end.
                for (size_t i = first; i < std::min(last, nodes.size()); ++i) listed.emplace_back(nodes[i].Kind, nodes[i].Rule);
                ASSERT_EQ(walked, listed) << css << " " << first << ".." << last;
                // Once every rule is gone there is nothing left to remove.
                if (left.empty()) break;
                const size_t gone = rng() % left.size();
                model.removeRule(left[gone]);
                left.erase(left.begin() + static_cast<std::ptrdiff_t>(gone));
            }
        }
    }
}

// The filter box's text against one sheet, in both styles: the rules shown and counted, the
// groups and blocks kept (none without a match), and the sample page's walk still over every
// rule, each shown rule at its place in it.
TEST(RuleTreeModel, FilterNarrowsBothStylesToTheRulesThatMatch) {
    StyleDocument doc;
    const auto rule = [&](const char* selector, std::vector<std::pair<const char*, const char*>> decls) {
        const CssRuleNode* r = doc.addRule(ruleRecord(selector));
        for (const auto& [name, value] : decls) doc.addDeclaration(r, name, value);
    };
    // Colors, capitals and a shorthand value give the prop: and value: terms case and blank
    // variations to match.
    rule(".card", {{"color", "#0d6efd"}});
    rule("div.Card-body", {{"padding", "0"}});
    rule("a:hover", {{"COLOR", "red"}});
    rule("P", {{"margin", "0 auto"}});
    doc.beginBlock("@media print", "");
    doc.beginBlock("@layer base", "");
    rule(".\x83\x70", {{"top", "0"}});  // a class of one double-byte character, trail byte "p"
    doc.endBlock("");
    doc.endBlock("");
    doc.beginBlock("@media (min-width: 768px)", "");
    rule(".card-title", {{"color", "#0D6EFD"}});
    doc.endBlock("");
    // A block with no rule, kept only while nothing filters.
    doc.beginBlock("@supports (display: grid)", "");
    doc.endBlock("");
    const std::set<std::string> every = {".card", "div.Card-body", "a:hover", "P", ".\x83\x70", ".card-title"};

    struct Row {
        const char* what;
        const char* text;
        std::set<std::string> shown;
        // With no filter the four blocks are the two nested ones, the min-width one and the empty
        // @supports one.
        int blocks;  // block nodes shown
    } rows[] = {
        {"no text: every rule, every block", "", every, 4},
        {"selector text with its dot", ".card", {".card", "div.Card-body", ".card-title"}, 1},
        {"without the dot and in capitals", "CARD", {".card", "div.Card-body", ".card-title"}, 1},
        {"a trail byte is no letter", "p", {"P"}, 0},
        {"a double-byte character, in a block in a block", "\x83\x70", {".\x83\x70"}, 2},
        {"prop: the rule declares it, either case", "prop:color", {".card", "a:hover", ".card-title"}, 1},
        {"prop: a whole name only", "prop:col", {}, 0},
        {"value: part of a value, either case", "value:#0d6efd", {".card", ".card-title"}, 1},
        {"value: with a blank in it", "Value: 0 auto ", {"P"}, 0},
        {"every term at once", ".card prop:COLOR value:#0D6E", {".card", ".card-title"}, 1},
        {"a keyword alone asks nothing", "prop:", every, 4},
        {"a rule in a block", "title", {".card-title"}, 1},
        {"nothing matches", "zzz", {}, 0},
    };
    for (const Row& row : rows) {
        for (const bool grouped : {false, true}) {
            SCOPED_TRACE(std::string(row.what) + (grouped ? ", grouped" : ", flat"));
            // The filter parses its text once; an empty filter, also from a keyword alone, lets
            // every rule through.
            const RuleFilter filter(row.text);
            RuleTreeModel model;
            QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
            model.rebuild(doc, grouped);
            // The whole tree is kept before filtering, since walk indexes keep pointing into it.
            const RuleTree whole = model.nodes();
            model.setFilter(&filter);
            std::set<std::string> shown;
            size_t count = 0;
            int blocks = 0;
            const std::function<void(const QModelIndex&)> visit = [&](const QModelIndex& parent) {
                for (int i = 0; i < model.rowCount(parent); ++i) {
                    const QModelIndex node = model.index(i, 0, parent);
                    if (const CssRuleNode* r = model.rule(node)) {
                        shown.insert(std::string(r->Data.Selector));
                        ++count;
                        // A shown rule's walk index names its place in the whole tree, not among
                        // the shown rows.
                        EXPECT_EQ(whole[model.walkIndex(node)].Rule, r);
                    } else if (model.kind(node) != RuleTreeKind::ElementBase && model.kind(node) != RuleTreeKind::ClassBase) {
                        // A group or block: at its own place in the walk, holding a match.
                        blocks += model.kind(node) == RuleTreeKind::Block;
                        EXPECT_EQ(whole[model.walkIndex(node)].Text, model.node(node).Text);
                        // With a filter set, a group or block is shown only if it holds something
                        // shown.
                        if (!filter.empty()) EXPECT_GT(model.rowCount(node), 0);
                    }
                    visit(node);
                }
            };
            visit({});
            EXPECT_EQ(shown, row.shown);
            EXPECT_EQ(blocks, row.blocks);
            EXPECT_EQ(model.matchCount(), count);
            EXPECT_EQ(model.filtered(), !filter.empty());
            // The walk still counts every node, so the sample page is laid out from the whole
            // sheet.
            EXPECT_EQ(model.walk().count, whole.size());
            // Laid out with the filter at once, the same nodes.
            RuleTreeModel prepared;
            // prepare does the layout apart from the model and show puts it in place; it must
            // agree with setFilter on the same document.
            prepared.show(RuleTreeModel::prepare(doc, grouped, &filter));
            EXPECT_EQ(prepared.matchCount(), count);
            EXPECT_EQ(prepared.rowCount(prepared.elementBase()), model.rowCount(model.elementBase()));
            // No filter again: the whole tree.
            model.setFilter(nullptr);
            // Cleared, the filter gives back all six rules.
            EXPECT_EQ(model.matchCount(), every.size());
            EXPECT_EQ(model.nodes().size(), whole.size());
        }
    }
}

// Rules removed while the tree is narrowed leave the whole tree too: a group left empty
// goes, a block stays.
TEST(RuleTreeModel, RuleRemovedWhileFilteredLeavesTheWholeTree) {
    StyleDocument doc;
    // Rule indexes: 0 A.x, 1 A, 2 B.x, and 3 will be .x inside the block.
    for (const char* s : {"A.x", "A", "B.x"}) doc.addRule(ruleRecord(s));
    doc.beginBlock("@media m", "");
    doc.addRule(ruleRecord(".x"));
    doc.endBlock("");
    RuleTreeModel model;
    model.rebuild(doc, true);
    const RuleFilter filter(".x");
    model.setFilter(&filter);
    // Only A is left; with .x as the filter nothing shown remains.
    for (size_t i : {0, 2, 3}) model.removeRule(doc.rules()[i]);  // A.x; B.x, the last of its group; .x
    EXPECT_EQ(model.matchCount(), 0u);
    // Group A holds no match and group B lost its last rule, so the element base shows no rows.
    EXPECT_EQ(model.rowCount(model.elementBase()), 0);
    model.setFilter(nullptr);
    EXPECT_EQ(model.matchCount(), 1u);
    std::string outline;
    for (const RuleTreeNode& n : model.nodes()) outline += std::string(static_cast<size_t>(n.Level) * 2, ' ') + n.Text + "\n";
    // Group A comes back with A, group B stays gone, the class base is empty and the @media block
    // stays though it has no rule.
    EXPECT_EQ(outline, "\x83\x47\x83\x8C\x83\x81\x83\x93\x83\x67\n  A\n    A\n\x83\x4E\x83\x89\x83\x58\n@media m\n");
    // The walk's count follows the removals.
    EXPECT_EQ(model.walk().count, model.nodes().size());
}

}  // namespace
}  // namespace pavik
