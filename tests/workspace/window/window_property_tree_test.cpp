// The property tree of a selected rule, without widgets.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/cp932.h"
#include "vocabulary/css_data.h"
#include "workspace/window/property_tree.h"

namespace pavik {
namespace {

// Turns a parent index into a caption for failure messages and comparisons; roots have parent -1
// and print as "<root>". Names are stored in CP932, so they are decoded to UTF-8 to match the
// test's literals. Any non-negative index must be inside nodes, since it is not checked.
std::string nameOf(const std::vector<PropertyTreeNode>& nodes, int i) {
    return i < 0 ? std::string("<root>") : decodeCp932(nodes[static_cast<size_t>(i)].Data.Name);
}

// Linear scan in tree order that returns the first node whose decoded name matches, or -1 when
// none does. If a name occurs twice, such as a recurring category, only its first node is found.
int find(const std::vector<PropertyTreeNode>& nodes, const std::string& utf8) {
    for (size_t i = 0; i < nodes.size(); ++i)
        if (decodeCp932(nodes[i].Data.Name) == utf8) return static_cast<int>(i);
    return -1;
}

// Builds a DIV rule whose declarations keep the given order. Order matters to the tree: of two
// declarations of one property, the one that applies is the one shown. The third field of each
// declaration is left empty.
CssRuleNode ruleWith(std::vector<std::pair<std::string, std::string>> decls) {
    CssRuleNode r;
    r.Data.Name = "DIV";
    r.Data.Selector = "DIV";
    for (auto& [n, v] : decls) r.Declarations.push_back({n, v, {}});
    return r;
}

// The declared names mix a side property, an uppercase name and a scrollbar property, so marking
// can be checked against nesting and exact spelling.
TEST(PropertyTree, CategoriesSideNestingAndMarks) {
    const CssRuleNode rule = ruleWith({{"margin-top", "1px"}, {"COLOR", "red"}, {"scrollbar-face-color", "red"}});
    const auto nodes = buildPropertyTree(attrListFor("DIV"), &rule);
    ASSERT_FALSE(nodes.empty());

    // Every parent comes before its children, and roots are category nodes.
    for (size_t i = 0; i < nodes.size(); ++i) {
        // A parent index is always below its child's, so a single forward pass can build or walk
        // the tree; for roots the -1 parent passes trivially.
        EXPECT_LT(nodes[i].Parent, static_cast<int>(i));
        if (nodes[i].Parent < 0) {
            EXPECT_EQ(nodes[i].Data.Kind, 0) << nameOf(nodes, static_cast<int>(i));
            EXPECT_EQ(nodes[i].ImageIndex, ImageCategory);
            EXPECT_EQ(nodes[i].SelectedImageIndex, ImageCategoryOpen);
        }
    }
    // Side properties nest under their shorthand, and the shorthand itself sits directly under its
    // category root.
    EXPECT_EQ(nameOf(nodes, nodes[static_cast<size_t>(find(nodes, "margin-top"))].Parent), "margin");
    EXPECT_EQ(nameOf(nodes, nodes[static_cast<size_t>(find(nodes, "padding-left"))].Parent), "padding");
    EXPECT_EQ(nameOf(nodes, nodes[static_cast<size_t>(find(nodes, "border-top-width"))].Parent), "border-width");
    EXPECT_EQ(nameOf(nodes, nodes[static_cast<size_t>(find(nodes, "border-left-color"))].Parent), "border-color");
    EXPECT_EQ(nameOf(nodes, nodes[static_cast<size_t>(find(nodes, "border-right-style"))].Parent), "border-style");
    EXPECT_EQ(nameOf(nodes, nodes[static_cast<size_t>(find(nodes, "margin"))].Parent), "ボックス");

    // The scrollbar caption is a category node (Kind 0) one level deep: its parent's parent is -1.
    // It is not a root.
    const int scroll = find(nodes, "スクロールバー");
    ASSERT_GE(scroll, 0);
    EXPECT_EQ(nodes[static_cast<size_t>(scroll)].Data.Kind, 0);
    EXPECT_EQ(nodes[static_cast<size_t>(nodes[static_cast<size_t>(scroll)].Parent)].Parent, -1);
    for (const char* s : {"scrollbar-base-color", "scrollbar-track-color", "scrollbar-face-color"})
        EXPECT_EQ(nodes[static_cast<size_t>(find(nodes, s))].Parent, scroll) << s;

    // Marked: exactly the declared names; "COLOR" does not mark "color".
    const PropertyTreeNode& marginTop = nodes[static_cast<size_t>(find(nodes, "margin-top"))];
    // A declared property gets the set image in both the plain and the selected state, unlike
    // categories, which switch to an open image when selected.
    EXPECT_EQ(marginTop.ImageIndex, ImagePropertySet);
    EXPECT_EQ(marginTop.SelectedImageIndex, ImagePropertySet);
    EXPECT_EQ(nodes[static_cast<size_t>(find(nodes, "scrollbar-face-color"))].ImageIndex, ImagePropertySet);
    // Marking compares names exactly, so "COLOR" leaves "color" unset. A shorthand is not marked
    // just because one of its sides is declared.
    EXPECT_EQ(nodes[static_cast<size_t>(find(nodes, "color"))].ImageIndex, ImagePropertyUnset);
    EXPECT_EQ(nodes[static_cast<size_t>(find(nodes, "margin"))].ImageIndex, ImagePropertyUnset);

    // Property records carry levels and category.
    const PropertyTreeNode& color = nodes[static_cast<size_t>(find(nodes, "color"))];
    EXPECT_EQ(color.Data.Kind, 1);
    EXPECT_EQ(color.Data.Group, 0);
    EXPECT_EQ(decodeCp932(nodes[static_cast<size_t>(color.Parent)].Data.Name), "テキスト");
}

// Expected nodes: 0 is the category root; 1 is border-top-width, kept under the root because its
// shorthand has not appeared yet; 2 is border-width; 3 is border-left-width under it. With a null
// rule, nothing is marked.
TEST(PropertyTree, SideWithoutItsShorthandStaysUnderTheCategory) {
    // A hand-made list: the side property comes first, so it cannot nest.
    const std::vector<AttrEntry> attrs = {
        {"border-top-width", 1, 1, 1, 3}, {"border-width", 1, 1, 1, 3}, {"border-left-width", 1, 1, 1, 3}};
    const auto nodes = buildPropertyTree(attrs, nullptr);
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_EQ(nodes[1].Parent, 0);
    EXPECT_EQ(nodes[2].Parent, 0);
    EXPECT_EQ(nodes[3].Parent, 2);
    for (const auto& n : nodes) EXPECT_NE(n.ImageIndex, ImagePropertySet);
}

// INPUT's own table is used because it holds at least one entry with an empty name, and no built
// node may carry one.
TEST(PropertyTree, NamelessEntryIsLeftOutAndACategoryMayRecur) {
    std::vector<AttrEntry> attrs = attrListFor("INPUT");
    bool hasNameless = false;
    for (const auto& a : attrs) hasNameless = hasNameless || a.name.empty();
    ASSERT_TRUE(hasNameless);
    for (const auto& n : buildPropertyTree(attrs, nullptr)) EXPECT_FALSE(n.Data.Name.empty());

    // The category runs 0, 1, 0. The second 0 is not merged into the first root; a fresh root
    // opens at index 4, giving six nodes.
    const std::vector<AttrEntry> split = {{"color", 1, 1, 1, 0}, {"font-size", 1, 1, 1, 1}, {"text-indent", 1, 1, 1, 0}};
    const auto nodes = buildPropertyTree(split, nullptr);
    ASSERT_EQ(nodes.size(), 6u);  // text, color, font, font-size, text again, text-indent
    EXPECT_EQ(nodes[4].Parent, -1);
    EXPECT_EQ(nodes[5].Parent, 4);
}

// Where a rule's tree puts a property: the caption of its parent (UTF-8), the value shown
// and whether it is marked as not widely available; "" when it is not in the tree.
struct Placed {
    std::string parent;
    std::optional<std::string> value;
    bool notWidely = false;
    // The defaulted equality compares all three fields. A default Placed, with an empty parent, no
    // value and no mark, means the property is absent from the tree.
    friend bool operator==(const Placed&, const Placed&) = default;
};
// Lets gtest print both sides of a failed Placed comparison.
std::ostream& operator<<(std::ostream& os, const Placed& p) {
    return os << p.parent << " / " << (p.value ? *p.value : "(no value)") << (p.notWidely ? " / marked" : "");
}

// Only property records (Kind 1) count. The raw stored name is compared without decoding, which
// works because property names here are ASCII. The first match wins, so a property that appears
// twice is reported where it first appears.
Placed placedIn(const std::vector<PropertyTreeNode>& nodes, const std::string& property) {
    for (const PropertyTreeNode& n : nodes)
        if (n.Data.Kind == 1 && n.Data.Name == property) return {nameOf(nodes, n.Parent), n.Value, n.NotWidelyAvailable};
    return {};
}

// Each row builds a fresh rule and tree, so rows do not affect one another. In "the value in
// effect" the earlier !important declaration outranks the later plain one. An empty element name
// stands for a class rule.
TEST(RulePropertyTree, EveryPropertyInItsPlace) {
    const struct {
        const char* what;
        const char* element;
        std::vector<std::pair<std::string, std::string>> declared;
        const char* property;
        Placed expected;
    } rows[] = {
        {"a fixed property from the element's table", "DIV", {}, "color", {"テキスト", {}, false}},
        {"a side under its shorthand", "DIV", {{"margin-top", "0"}}, "margin-top", {"margin", "0", false}},
        {"a new property under its group", "DIV", {}, "flex-wrap", {"フレックスボックス", {}, false}},
        {"the grid", "DIV", {{"gap", "1rem"}}, "gap", {"ボックスの配置", "1rem", false}},
        {"the value in effect", "DIV", {{"gap", "1px !important"}, {"gap", "2px"}}, "gap",
         {"ボックスの配置", "1px !important", false}},
        {"not for this element", "DIV", {}, "object-fit", {}},
        {"for this element", "IMG", {}, "object-fit", {"画像", {}, false}},
        {"declared where it does not apply", "DIV", {{"object-fit", "cover"}}, "object-fit", {"画像", "cover", false}},
        {"a fixed property the table lacks", "DIV", {{"vertical-align", "top"}}, "vertical-align",
         {"テキスト", "top", false}},
        {"experimental: not offered", "DIV", {}, "field-sizing", {}},
        {"experimental: where declared", "TEXTAREA", {{"field-sizing", "content"}}, "field-sizing",
         {"ユーザーインターフェース", "content", true}},
        {"SVG shapes only", "SECTION", {}, "cx", {}},
        {"a class rule gets every standard property", "", {}, "cx", {"SVG", {}, false}},
        {"today's element: the fixed properties", "SECTION", {}, "color", {"テキスト", {}, false}},
        {"today's element: new properties", "SECTION", {}, "aspect-ratio", {"ボックスのサイズ", {}, false}},
        {"every element", "*", {}, "box-sizing", {"ボックスのサイズ", {}, false}},
        {"an unknown element offers nothing", "MY-WIDGET", {}, "color", {}},
        {"but shows what it declares", "MY-WIDGET", {{"color", "red"}}, "color", {"テキスト", "red", false}},
        {"a custom property", "DIV", {{"--brand", "#0d6efd"}}, "--brand", {"カスタムプロパティ", "#0d6efd", false}},
        {"vendor-prefixed", "DIV", {{"-webkit-appearance", "none"}}, "-webkit-appearance", {"その他", "none", true}},
        {"vendor-prefixed by the standard", "DIV", {}, "-webkit-line-clamp", {"WebKit 拡張", {}, true}},
        {"unknown", "DIV", {{"behaviour", "x"}}, "behaviour", {"その他", "x", false}},
        {"capitals are not the property", "DIV", {{"COLOR", "red"}}, "COLOR", {"その他", "red", false}},
        {"not widely available is marked", "DIV", {}, "backdrop-filter", {"フィルター効果", {}, true}},
    };
    for (const auto& r : rows) {
        CssRuleNode rule = ruleWith(r.declared);
        const auto nodes = buildRulePropertyTree(r.element, &rule, cssData());
        EXPECT_EQ(placedIn(nodes, r.property), r.expected) << r.what;
    }
}

// The custom property "--a" is declared so that its category exists next to the entry for adding a
// new one.
TEST(RulePropertyTree, NewGroupsFollowTheCategoriesAndTheCustomEntryComesLast) {
    const CssRuleNode rule = ruleWith({{"--a", "1"}});
    const auto nodes = buildRulePropertyTree("DIV", &rule, cssData());
    std::vector<std::string> roots;
    for (const PropertyTreeNode& n : nodes) {
        if (n.Parent < 0) roots.push_back(decodeCp932(n.Data.Name));
        // Role and Kind must agree: a node has the Property role exactly when its Kind is 1.
        EXPECT_NE(n.Role == PropertyNodeRole::Property, n.Data.Kind != 1) << decodeCp932(n.Data.Name);
    }
    // DIV's categories (those of its table), then the groups.
    const auto flex = std::find(roots.begin(), roots.end(), "フレックスボックス");
    ASSERT_NE(flex, roots.end());
    EXPECT_EQ(roots.front(), "テキスト");
    // The first new group follows the last of DIV's table categories directly, and the next group
    // comes right after it.
    EXPECT_EQ(*(flex - 1), "その他");
    EXPECT_EQ(*(flex + 1), "グリッド");
    EXPECT_EQ(roots.back(), "カスタムプロパティ");
    // The entry for adding a custom property is the final node (Kind 2), under the custom-property
    // root, with the declared "--a" immediately before it.
    const PropertyTreeNode& entry = nodes.back();
    EXPECT_EQ(entry.Role, PropertyNodeRole::NewCustomProperty);
    EXPECT_EQ(entry.Data.Kind, 2);
    EXPECT_EQ(nameOf(nodes, entry.Parent), "カスタムプロパティ");
    EXPECT_EQ(nameOf(nodes, nodes[nodes.size() - 2].Parent), "カスタムプロパティ");  // --a before it
}

// With an empty CssData the tree starts with the same nodes, in the same order, as the fixed DIV
// tree. Declared properties the fixed table lacks, such as gap, are added after it under the
// catch-all category.
TEST(RulePropertyTree, WithoutTheDataTheFixedTreeAndWhatTheRuleDeclares) {
    const CssRuleNode rule = ruleWith({{"gap", "1px"}, {"margin-top", "0"}});
    const CssData none;
    auto nodes = buildRulePropertyTree("DIV", &rule, none);
    const auto fixed = buildPropertyTree(attrListFor("DIV"), &rule);
    ASSERT_GT(nodes.size(), fixed.size());
    for (size_t i = 0; i < fixed.size(); ++i) EXPECT_EQ(nodes[i].Data.Name, fixed[i].Data.Name) << i;
    EXPECT_EQ(placedIn(nodes, "gap"), (Placed{"その他", "1px", false}));
}

}  // namespace
}  // namespace pavik
