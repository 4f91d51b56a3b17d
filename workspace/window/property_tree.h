#pragma once
// The property tree of the selected rule: every property that applies to the rule's
// element, grouped by category, with the rule's own properties marked. Headless: the main
// window renders the node list.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vocabulary/css_data.h"
#include "vocabulary/element_tables.h"
#include "workspace/document/style_document.h"

namespace pavik {

// Record of a property-tree node (and of a selector chooser row).
struct TData {
    // 0 category, sub-group or group node, 1 property node, 2 the entry for a new custom
    // property (no property yet: nothing is stored through it)
    std::uint8_t Kind = 0;
    const void* ParentNode = nullptr;  // selector chooser only
    std::string Name;                 // CP932: category name, "スクロールバー" or property name
    std::int32_t IE = 3;
    std::int32_t NS4 = 3;
    std::int32_t NS6 = 3;
    // property category 0..8 (of a category or sub-group node: its own); a group of today's
    // properties: CategoryCount and up (see PropertyTreeNode)
    std::int32_t Group = 0;
};

// Image numbers of the property tree.
inline constexpr int ImagePropertySet = 32;
inline constexpr int ImagePropertyUnset = 33;
inline constexpr int ImageCategory = 34;
inline constexpr int ImageCategoryOpen = 35;

// What a node stands for.
enum class PropertyNodeRole : std::uint8_t {
    Category,           // one of the nine categories (Kind 0)
    SubGroup,           // "スクロールバー" (Kind 0)
    Group,              // a group of today's properties, custom properties included (Kind 0)
    Property,           // a property (Kind 1)
    NewCustomProperty,  // where the name of a new custom property is typed (Kind 2)
};

struct PropertyTreeNode {
    TData Data;
    int Parent = -1;  // index of the parent node in the list, -1 for a root
    int ImageIndex = ImagePropertyUnset;
    int SelectedImageIndex = ImagePropertyUnset;
    PropertyNodeRole Role = PropertyNodeRole::Property;
    // A property the rule declares: the value in effect (CP932), whatever it is.
    std::optional<std::string> Value;
    // Today's data on the property (support, hint, syntax); null when the data lacks it.
    const CssPropertyInfo* Info = nullptr;
    // Marked: the property is not widely available in current browsers.
    bool NotWidelyAvailable = false;
};

// Nodes in insertion order (a parent always before its children). Side properties nest
// under their shorthand when the shorthand came earlier; the scroll-bar colours go under
// a "スクロールバー" sub-group of their category. Entries without a name are left out.
// A property is marked (image 32) when `rule` declares exactly that name.
std::vector<PropertyTreeNode> buildPropertyTree(const std::vector<AttrEntry>& attrs,
                                                const CssRuleNode* rule);

// The whole tree of a rule on `elementName` (as the rule tree gives it, upper case):
// - the nine categories as buildPropertyTree makes them: for one of the 62 elements of
//   TagNames (and for no name) from its table; for another element of the HTML standard,
//   for "*" and for an id or attribute selector ("#top", "[hidden]"), the fixed properties
//   that are standard and apply to every element, with their general levels; for any other
//   name none;
// - then one group per data group (captions of css_groups.h, in their order) holding every
//   standard property of the data that is not one of the fixed ones and applies to the
//   element (without a name: every one), with lamps off (level 3);
// - then カスタムプロパティ: the custom properties the rule declares and the entry for a
//   new one.
// Nothing the rule declares is left out: a fixed property its element's table lacks joins
// its category; an experimental, non-standard or obsolete property (offered nowhere else)
// its data group; a vendor-prefixed name that is not standard (-webkit-appearance; a
// standard one such as -webkit-line-clamp is offered in its group) or an unknown name (also
// one in capitals, which the rule does not count as the property) the category "その他". Declared properties carry their
// value. With an empty `data` the tree is the nine categories and what the rule declares.
std::vector<PropertyTreeNode> buildRulePropertyTree(std::string_view elementName, const CssRuleNode* rule,
                                                    const CssData& data);

}  // namespace pavik
