// The rule tree's model: display order, the two styles, removal, the filter.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <algorithm>
#include <functional>
#include <random>
#include <set>

#include "workspace/window/rule_tree_model.h"

namespace pavik {
namespace {

TData2 ruleRecord(const std::string& selector) { return ruleRecordFor(selector); }

std::vector<const CssRuleNode*> rulesUnder(const RuleTreeModel& m, const QModelIndex& parent) {
    std::vector<const CssRuleNode*> out;
    for (int i = 0; i < m.rowCount(parent); ++i) out.push_back(m.rule(m.index(i, 0, parent)));
    return out;
}

// Seeded random selectors, in random document order: each base node holds its rules in the
// order compareSelectors gives, equal selectors in document order.
TEST(RuleTreeModel, RulesShowInSelectorOrderWhateverTheDocumentOrder) {
    const std::vector<std::string> pieces = {"a", "A", "b", "B", "z", ".", ":", " ", "-", "1",
                                             "\x83\x41", "\x83\x61", "\x82\xA0", "\x83"};
    std::mt19937 rng(7);
    for (int round = 0; round < 20; ++round) {
        StyleDocument doc;
        for (int r = 0; r < 300; ++r) {
            std::string sel;
            for (size_t n = 1 + rng() % 5; n > 0; --n) sel += pieces[rng() % pieces.size()];
            doc.addRule(ruleRecord(sel));
        }
        RuleTreeModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.rebuild(doc, false);

        std::vector<const CssRuleNode*> expected;
        for (const CssRuleNode* r : doc.rules()) expected.push_back(r);
        std::stable_sort(expected.begin(), expected.end(), [](const CssRuleNode* a, const CssRuleNode* b) {
            return compareSelectors(a->Data.Selector, b->Data.Selector) < 0;
        });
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
    model.rebuild(doc, true);

    auto outline = [&] {
        std::string out;
        for (const RuleTreeNode& n : model.nodes()) out += std::string(static_cast<size_t>(n.Level) * 2, ' ') + n.Text + "\n";
        return out;
    };
    EXPECT_EQ(outline(), std::string("\x83\x47\x83\x8C\x83\x81\x83\x93\x83\x67\n"
                                     "  A\n    A\n    A.red\n    A:hover\n  B\n    B\n  P\n    P\n"
                                     "\x83\x4E\x83\x89\x83\x58\n  .note\n  :root\n"));
    const QModelIndex groupP = model.index(2, 0, model.elementBase());
    const QPersistentModelIndex p = model.index(0, 0, groupP);
    ASSERT_EQ(model.rule(p)->Data.Selector, "P");
    EXPECT_EQ(model.node(p).Level, 2);
    EXPECT_EQ(model.node(p).ImageIndex, ImageElementRule);
    EXPECT_EQ(model.kind(groupP), RuleTreeKind::Group);

    model.removeRule(model.rule(model.index(0, 0, model.index(1, 0, model.elementBase()))));  // B
    EXPECT_EQ(model.rowCount(model.elementBase()), 2);
    ASSERT_TRUE(p.isValid());
    EXPECT_EQ(model.rule(p)->Data.Selector, "P");
    EXPECT_EQ(p.parent().row(), 1);
    EXPECT_EQ(model.indexOfRule(model.rule(p)), QModelIndex(p));
}

// The filter box's text against one sheet, in both styles: the rules shown and counted, the
// groups kept (none empty), and the sample page's walk still over every rule, each shown
// rule at its place in it.
TEST(RuleTreeModel, FilterNarrowsBothStylesToTheRulesThatMatch) {
    StyleDocument doc;
    const auto rule = [&](const char* selector, std::vector<std::pair<const char*, const char*>> decls) {
        const CssRuleNode* r = doc.addRule(ruleRecord(selector));
        for (const auto& [name, value] : decls) doc.addDeclaration(r, name, value);
    };
    rule(".card", {{"color", "#0d6efd"}});
    rule("div.Card-body", {{"padding", "0"}});
    rule("a:hover", {{"COLOR", "red"}});
    rule("P", {{"margin", "0 auto"}});
    rule(".\x83\x70", {{"top", "0"}});  // a class of one double-byte character, trail byte "p"
    doc.beginBlock("@media (min-width: 768px)", "");
    rule(".card-title", {{"color", "#0D6EFD"}});
    doc.endBlock("");
    const std::set<std::string> every = {".card", "div.Card-body", "a:hover", "P", ".\x83\x70", ".card-title"};

    struct Row {
        const char* what;
        const char* text;
        std::set<std::string> shown;
    } rows[] = {
        {"no text: every rule", "", every},
        {"selector text with its dot", ".card", {".card", "div.Card-body", ".card-title"}},
        {"without the dot and in capitals", "CARD", {".card", "div.Card-body", ".card-title"}},
        {"a trail byte is no letter", "p", {"P"}},
        {"a double-byte character", "\x83\x70", {".\x83\x70"}},
        {"prop: the rule declares it, either case", "prop:color", {".card", "a:hover", ".card-title"}},
        {"prop: a whole name only", "prop:col", {}},
        {"value: part of a value, either case", "value:#0d6efd", {".card", ".card-title"}},
        {"value: with a blank in it", "Value: 0 auto ", {"P"}},
        {"every term at once", ".card prop:COLOR value:#0D6E", {".card", ".card-title"}},
        {"a keyword alone asks nothing", "prop:", every},
        {"a rule in a block", "title", {".card-title"}},
        {"nothing matches", "zzz", {}},
    };
    for (const Row& row : rows) {
        for (const bool grouped : {false, true}) {
            SCOPED_TRACE(std::string(row.what) + (grouped ? ", grouped" : ", flat"));
            const RuleFilter filter(row.text);
            RuleTreeModel model;
            QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
            model.rebuild(doc, grouped);
            const RuleTree whole = model.nodes();
            model.setFilter(&filter);
            std::set<std::string> shown;
            size_t count = 0;
            const std::function<void(const QModelIndex&)> visit = [&](const QModelIndex& parent) {
                for (int i = 0; i < model.rowCount(parent); ++i) {
                    const QModelIndex node = model.index(i, 0, parent);
                    if (const CssRuleNode* r = model.rule(node)) {
                        shown.insert(std::string(r->Data.Selector));
                        ++count;
                        EXPECT_EQ(whole[model.walkIndex(node)].Rule, r);
                    } else if (model.kind(node) == RuleTreeKind::Group) {
                        EXPECT_GT(model.rowCount(node), 0);
                    }
                    visit(node);
                }
            };
            visit({});
            EXPECT_EQ(shown, row.shown);
            EXPECT_EQ(model.matchCount(), count);
            EXPECT_EQ(model.filtered(), !filter.empty());
            EXPECT_EQ(model.walk().count, whole.size());
            // Laid out with the filter at once, the same nodes.
            RuleTreeModel prepared;
            prepared.show(RuleTreeModel::prepare(doc, grouped, &filter));
            EXPECT_EQ(prepared.matchCount(), count);
            EXPECT_EQ(prepared.rowCount(prepared.elementBase()), model.rowCount(model.elementBase()));
            // No filter again: the whole tree.
            model.setFilter(nullptr);
            EXPECT_EQ(model.matchCount(), every.size());
            EXPECT_EQ(model.nodes().size(), whole.size());
        }
    }
}

// A rule removed while the tree is narrowed leaves the whole tree too.
TEST(RuleTreeModel, RuleRemovedWhileFilteredLeavesTheWholeTree) {
    StyleDocument doc;
    for (const char* s : {"A.x", "A", "B.x"}) doc.addRule(ruleRecord(s));
    RuleTreeModel model;
    model.rebuild(doc, true);
    const RuleFilter filter(".x");
    model.setFilter(&filter);
    model.removeRule(doc.rules()[0]);  // A.x
    model.removeRule(doc.rules()[2]);  // B.x, the last of its group
    EXPECT_EQ(model.matchCount(), 0u);
    EXPECT_EQ(model.rowCount(model.elementBase()), 0);
    model.setFilter(nullptr);
    EXPECT_EQ(model.matchCount(), 1u);
    std::string outline;
    for (const RuleTreeNode& n : model.nodes()) outline += std::string(static_cast<size_t>(n.Level) * 2, ' ') + n.Text + "\n";
    EXPECT_EQ(outline, "\x83\x47\x83\x8C\x83\x81\x83\x93\x83\x67\n  A\n    A\n\x83\x4E\x83\x89\x83\x58\n");
}

}  // namespace
}  // namespace pavik
