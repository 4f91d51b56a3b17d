/*
 * Tests for the style document and the rule tree built from it: how a selector splits into name
 * and class, how selectors sort, and how adding, removing and looking up rules and declarations
 * behave. Rules added to a StyleDocument stay in file order, while buildRuleTree sorts them and
 * hangs them under base, group and block nodes. The local helpers build rule records from bare
 * selectors and flatten the document and the tree into strings, so each test compares a whole
 * shape in one expectation.
 */
#include <gtest/gtest.h>

#include "platform/cp932.h"
#include "tests/workspace/document/document_dump.h"
#include "workspace/document/css_reader.h"
#include "workspace/document/rule_tree.h"
#include "workspace/document/style_document.h"

using namespace pavik;

namespace {

// Fills Name and CssClass from the selector through deriveSelectorParts, the same split the tree
// uses to file a rule. The returned pointer is the document's own record, which tests compare with
// tree nodes.
const CssRuleNode* addRule(StyleDocument& doc, const std::string& selector) {
    SelectorParts p = deriveSelectorParts(selector);
    TData2 d;
    d.Selector = selector;
    d.Name = p.Name;
    d.CssClass = p.CssClass;
    return doc.addRule(std::move(d));
}

// Reads rules() as it stands, so the result shows file order, never the tree's sorted order.
std::vector<std::string> selectors(const StyleDocument& doc) {
    std::vector<std::string> out;
    for (const auto& r : doc.rules()) out.emplace_back(r->Data.Selector);
    return out;
}

// "text@level" per node, group nodes marked with "+", base nodes with "#", block nodes with "=".
std::vector<std::string> shape(const RuleTree& tree) {
    std::vector<std::string> out;
    // Walks the tree in its own order, so the vector is the displayed order from top to bottom.
    for (const RuleTreeNode& n : tree) {
        std::string mark = n.Kind == RuleTreeKind::Group   ? "+"
                           : n.Kind == RuleTreeKind::Rule  ? ""
                           : n.Kind == RuleTreeKind::Block ? "="
                                                           : "#";
        // Node text is held as CP932 bytes and is decoded here to match the UTF-8 literals; the
        // image index after ":" makes every expectation pin each node's icon as well.
        out.push_back(mark + decodeCp932(n.Text) + "@" + std::to_string(n.Level) + ":" +
                      std::to_string(n.ImageIndex));
    }
    return out;
}

}  // namespace

// The cases pin the split by example: "A.red:hover" gives name "A" and class "red", cut at the
// ':', while ".red:hover" has no name and keeps ":hover" in its class. "DIV.a P" keeps " P" and
// "div, .b" keeps "div, " as the name.
TEST(SelectorParts, DerivesNameAndClassFromTheSelector) {
    struct Case {
        const char* selector;
        const char* name;
        const char* cssClass;
    };
    const Case cases[] = {
        {"A.red:hover", "A", "red"},
        {".red:hover", "", "red:hover"},
        {"H1, H2", "H1", ""},
        {"DIV P", "DIV", ""},
        {"A:visited", "A", ""},
        {"A.red", "A", "red"},
        {".note", "", "note"},
        {"P", "P", ""},
        {":root", "", ""},
        {"*", "*", ""},
        {"#id", "#id", ""},
        {"A:hover P", "A", ""},
        {"A:hover.x", "A", "x"},
        {"DIV.a P", "DIV", "a P"},
        {"div, .b", "div, ", "b"},
    };
    // Streaming the selector into each expectation labels a failure with its case.
    for (const Case& c : cases) {
        SelectorParts p = deriveSelectorParts(c.selector);
        EXPECT_EQ(p.Name, c.name) << c.selector;
        EXPECT_EQ(p.CssClass, c.cssClass) << c.selector;
    }
}

// Selectors compare case-folded first; only on a folded tie does the first case difference decide,
// lower before upper. "_x" before "a" shows the fold does not go through uppercase, since '_'
// (0x5F) lies above 'A' (0x41).
TEST(RuleOrder, FoldsCaseFirstThenLowerBeforeUpperThenBytes) {
    EXPECT_LT(compareSelectors("a", "B"), 0);
    EXPECT_LT(compareSelectors("A", "b"), 0);
    EXPECT_LT(compareSelectors("a", "A"), 0);
    EXPECT_GT(compareSelectors("Ab", "aB"), 0);  // first difference: "A" against "a"
    EXPECT_LT(compareSelectors("aB", "ab0"), 0);  // fold first: "ab" is a prefix of "ab0"
    EXPECT_LT(compareSelectors("_x", "a"), 0);
    EXPECT_EQ(compareSelectors("DIV P", "DIV P"), 0);
    // A trail byte that equals a letter is not folded: 83 61 and 83 41 differ as bytes.
    EXPECT_LT(compareSelectors("\x83\x41", "\x83\x61"), 0);
    // The reverse pair checks the order is antisymmetric: after a CP932 lead byte, the next byte
    // is compared raw even when it looks like a letter.
    EXPECT_GT(compareSelectors("\x83\x61", "\x83\x41"), 0);
}

// The two "p" rules are told apart by pointer, which shows equal selectors keep their insertion
// order in the tree.
TEST(StyleDocumentTest, TheTreeSortsStablyWhileTheDocumentKeepsFileOrder) {
    StyleDocument doc;
    const CssRuleNode* first = addRule(doc, "p");
    addRule(doc, "B");
    addRule(doc, "a");
    const CssRuleNode* second = addRule(doc, "p");
    addRule(doc, "A");
    EXPECT_EQ(selectors(doc), (std::vector<std::string>{"p", "B", "a", "p", "A"}));
    // No selector here has a class, so every rule sits under the first base node and the second
    // stays empty.
    const RuleTree tree = buildRuleTree(doc, false);
    EXPECT_EQ(shape(tree), (std::vector<std::string>{"#エレメント@0:26", "a@1:28", "A@1:28", "B@1:28", "p@1:28",
                                                     "p@1:28", "#クラス@0:27"}));
    // Sorted as a A B p p, so tree[4] and tree[5] are the two "p" rules.
    EXPECT_EQ(tree[4].Rule, first);
    EXPECT_EQ(tree[5].Rule, second);
}

// A removed item's leading comments are not lost: they move onto whatever followed it.
TEST(StyleDocumentTest, RemovalsKeepTheCommentsBeforeWhatWasRemoved) {
    CssReadResult r = AnalyzeCSS("/*a*/ a { /*c*/ color: red; /*m*/ margin: 0 } /*b*/ b { } @page x { } /*c*/ c { } /*end*/"
                                 " @media y { /*d*/ d { } } @media z { /*e*/ e { } f { } }");
    StyleDocument& doc = r.Document;
    // rules() holds only style rules, so index 0 is "a"; @page and @media are not in it.
    const CssRuleNode* a = doc.rules()[0];
    doc.removeDeclaration(a, a->Declarations.data());
    doc.removeDeclaration(a, a->Declarations.data());
    EXPECT_EQ(a->ClosingComment, "/*c*/\r\n/*m*/");
    for (int i = 0; i < 3; ++i) doc.removeRule(doc.rules()[0]);
    // Before a block's end and before its start.
    doc.removeRule(doc.rules()[0]);
    doc.removeRule(doc.rules()[0]);
    EXPECT_EQ(test::dump(doc),
              "@ /*a*/\r\n/*b*/\r\n@page x { }\nblock @media y /*c*/\r\n/*end*/ {\n} /*d*/\n"
              "block @media z {\n  f [f|] /*e*/ {}\n}\n");
}

// Lookups are exact and case-sensitive and return the first match in document order; the test also
// checks they follow removals, additions and clear.
TEST(StyleDocumentTest, LookupsFindTheFirstExactMatch) {
    StyleDocument doc;
    const CssRuleNode* a1 = addRule(doc, "A");
    const CssRuleNode* a2 = addRule(doc, "A");
    const CssRuleNode* h1 = addRule(doc, "H1");
    // Three declarations whose names differ only in case, so that GetNodeSame's matching can be
    // checked.
    doc.addDeclaration(h1, "COLOR", "red");
    doc.addDeclaration(h1, "color", "blue");
    doc.addDeclaration(h1, "color", "green");
    const Declaration* upper = &h1->Declarations[0];
    const Declaration* c1 = &h1->Declarations[1];

    // Neither case folding nor trimming applies: "a" and "H1 " find nothing, and of the two "A"
    // rules the earlier one wins.
    EXPECT_EQ(doc.GetNodeParent("A"), a1);
    EXPECT_EQ(doc.GetNodeParent("a"), nullptr);
    EXPECT_EQ(doc.GetNodeParent("H1 "), nullptr);
    // Of the two "color" declarations the first is returned; a rule without one, or a null rule,
    // yields nullptr.
    EXPECT_EQ(StyleDocument::GetNodeSame("color", h1), c1);
    EXPECT_EQ(StyleDocument::GetNodeSame("COLOR", h1), upper);
    EXPECT_EQ(StyleDocument::GetNodeSame("Color", h1), nullptr);
    EXPECT_EQ(StyleDocument::GetNodeSame("color", a1), nullptr);
    EXPECT_EQ(StyleDocument::GetNodeSame("color", static_cast<const CssRuleNode*>(nullptr)), nullptr);

    // Removing the first of two rules with one selector makes the second the match.
    doc.removeRule(a1);
    // The lookup follows the removal: the surviving "A" is now the first match.
    EXPECT_EQ(doc.GetNodeParent("A"), a2);
    doc.removeRule(a2);
    EXPECT_EQ(doc.GetNodeParent("A"), nullptr);
    // Additions keep the lookups right.
    const CssRuleNode* b1 = addRule(doc, "B");
    addRule(doc, "B");
    addRule(doc, "AA");
    // The lookups stay right after additions: the first of the two new "B" rules is found, and
    // "AA" does not disturb "H1".
    EXPECT_EQ(doc.GetNodeParent("B"), b1);
    EXPECT_EQ(doc.GetNodeParent("H1"), h1);

    doc.removeDeclaration(h1, upper);
    EXPECT_EQ(StyleDocument::GetNodeSame("COLOR", h1), nullptr);
    // Only the "COLOR" declaration went; both "color" ones remain.
    EXPECT_EQ(h1->Declarations.size(), 2u);
    // clear empties the lookups along with the rules.
    doc.clear();
    EXPECT_EQ(doc.GetNodeParent("H1"), nullptr);
    EXPECT_EQ(doc.ruleCount(), 0u);
}

TEST(StyleDocumentTest, ARuleIsFoundAgainByItsPlaceInADocumentReadAnew) {
    // The same selector outside blocks, in two blocks of one prelude and in a nested one.
    const std::string text =
        "P { color: red; }\r\nH1 { margin: 0; }\r\nP { margin: 0; }\r\nP.a { top: 0; }\r\n"
        "@media a { P { } } @media b { @media a { P { } } } @media a { P { } P { } }";
    // Two separate reads give distinct records, so a rule can only be matched across them by its
    // place.
    const StyleDocument before = AnalyzeCSS(text).Document;
    const StyleDocument after = AnalyzeCSS(text).Document;
    // Every rule of the old document finds its own counterpart, the second "P" too.
    for (size_t i = 0; i < before.ruleCount(); ++i) {
        // A place is the selector, the index among rules of that exact selector under the same
        // chain of block preludes, and that chain, outermost first.
        const std::optional<RulePlace> place = placeOfRule(before, before.rules()[i]);
        ASSERT_TRUE(place) << i;
        EXPECT_EQ(ruleAtPlace(after, *place), after.rules()[i]) << i;
    }
    // rules[2] is the second top-level "P", so index 1; "P.a" has another selector and does not
    // count.
    EXPECT_EQ(placeOfRule(before, before.rules()[2]), (RulePlace{"P", 1}));
    // The two "@media a" blocks share one count: rules 4, 6 and 7 get 0, 1 and 2. The nested
    // "@media a" under "@media b" is counted apart.
    EXPECT_EQ(placeOfRule(before, before.rules()[7]), (RulePlace{"P", 2, {"@media a"}}));
    EXPECT_EQ(placeOfRule(before, before.rules()[5]), (RulePlace{"P", 0, {"@media b", "@media a"}}));
    // A rule not in the document has no place; a place past the rules of its selector has no rule.
    EXPECT_EQ(placeOfRule(before, after.rules()[0]), std::nullopt);
    EXPECT_EQ(placeOfRule(before, nullptr), std::nullopt);
    // Only two top-level "P" rules exist, so index 2 finds nothing, and "p" misses because the
    // match is case-sensitive.
    EXPECT_EQ(ruleAtPlace(after, RulePlace{"P", 2}), nullptr);
    EXPECT_EQ(ruleAtPlace(after, RulePlace{"p", 0}), nullptr);
}

TEST(RuleTreeTest, EmptyDocumentHasOnlyTheBaseNodes) {
    StyleDocument doc;
    // With no rules, both base nodes still appear in either mode.
    for (bool grouped : {false, true})
        EXPECT_EQ(shape(buildRuleTree(doc, grouped)),
                  (std::vector<std::string>{"#エレメント@0:26", "#クラス@0:27"}));
}

// Flat mode files a rule under the second base node when it has a class; grouped mode files it
// under an element group when it has a name. So ":root", with neither, moves between them, and
// "A.red" goes into group A.
TEST(RuleTreeTest, FlatAndGroupedShapes) {
    StyleDocument doc;
    for (const char* s : {"A", "A.red", "A:hover", "B", ".note", ":root", "A"}) addRule(doc, s);
    // Sorted: .note :root A A A.red A:hover B

    EXPECT_EQ(shape(buildRuleTree(doc, false)),
              (std::vector<std::string>{"#エレメント@0:26", ":root@1:28", "A@1:28", "A@1:28",
                                        "A:hover@1:28", "B@1:28", "#クラス@0:27", ".note@1:29",
                                        "A.red@1:29"}));
    EXPECT_EQ(shape(buildRuleTree(doc, true)),
              (std::vector<std::string>{"#エレメント@0:26", "+A@1:59", "A@2:28", "A@2:28",
                                        "A.red@2:28", "A:hover@2:28", "+B@1:59", "B@2:28",
                                        "#クラス@0:27", ".note@1:29", ":root@1:29"}));

    // A group starts again when its element's rules are not adjacent.
    StyleDocument split;
    // Sorted as "A", "a.b", "A:x": folding ties "a" and puts it first as a prefix, and '.' (0x2E)
    // sorts before ':' (0x3A). Groups key on the exact name and only join adjacent rules, so three
    // groups result.
    for (const char* s : {"A", "a.b", "A:x"}) addRule(split, s);
    EXPECT_EQ(shape(buildRuleTree(split, true)),
              (std::vector<std::string>{"#エレメント@0:26", "+A@1:59", "A@2:28", "+a@1:59",
                                        "a.b@2:28", "+A@1:59", "A:x@2:28", "#クラス@0:27"}));

    // Tree nodes share the document's records.
    RuleTree tree = buildRuleTree(doc, false);
    // Flat tree[1] is ":root", the sixth rule added, and the pointers are equal.
    EXPECT_EQ(tree[1].Rule, doc.rules()[5]);
}

// Blocks come after both base nodes at their nesting level, sorted by prelude, with equal preludes
// kept in file order. Inside a block its rules are filed as at the top level, one level deeper,
// before its nested blocks.
TEST(RuleTreeTest, BlocksFollowTheBaseNodesAndHoldTheirRulesAsTheTopLevelIsHeld) {
    const StyleDocument doc =
        AnalyzeCSS("B { } @media x { .c { } A { } @supports y { D { } } A.b { } } .a { } @media w { } @media x { }").Document;
    // Blocks by their preludes, equal ones in file order; in a block, its rules before its blocks.
    EXPECT_EQ(shape(buildRuleTree(doc, false)),
              (std::vector<std::string>{"#エレメント@0:26", "B@1:28", "#クラス@0:27", ".a@1:29", "=@media w@0:60",
                                        "=@media x@0:60", "A@1:28", ".c@1:29", "A.b@1:29", "=@supports y@1:60",
                                        "D@2:28", "=@media x@0:60"}));
    EXPECT_EQ(shape(buildRuleTree(doc, true)),
              (std::vector<std::string>{"#エレメント@0:26", "+B@1:59", "B@2:28", "#クラス@0:27", ".a@1:29",
                                        "=@media w@0:60", "=@media x@0:60", "+A@1:59", "A@2:28", "A.b@2:28", ".c@1:29",
                                        "=@supports y@1:60", "+D@2:59", "D@3:28", "=@media x@0:60"}));
    const RuleTree tree = buildRuleTree(doc, false);
    // In file order the rules are B, .c, A, D, A.b, .a, so rules()[1] is ".c", whose block is the
    // first "@media x", tree[5].
    EXPECT_EQ(tree[5].Block, doc.rules()[1]->Block);
    // tree[6] is "A" inside that block; its record points back to the same block.
    EXPECT_EQ(tree[6].Rule->Block, tree[5].Block);
}
