/*
 * Builds the flat node lists behind the property tree: each node names its parent by index into
 * the same vector, -1 for a root, and every parent is added before its children. buildPropertyTree
 * groups a fixed attribute list by category, nests side properties under a shorthand seen earlier
 * and scrollbar colours under one sub-group, and marks the properties the rule declares.
 * buildRulePropertyTree runs RuleTreeBuilder, which starts from that tree and appends further
 * declared fixed properties, the CSS data's groups, custom properties and any leftover
 * declarations, using placed_ so that no declaration gets a second node.
 */
#include "workspace/window/property_tree.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "platform/cp932.h"
#include "vocabulary/css_groups.h"
#include "vocabulary/css_hints.h"
#include "workspace/document/declarations.h"

namespace pavik {
namespace {

// Shorthands that side properties nest under, and their sides.
struct Nesting {
    std::string_view shorthand;
    std::array<std::string_view, 4> sides;
};
// A side nests only when its shorthand came earlier in the same attribute list, so the order of
// attrs decides.
constexpr std::array<Nesting, 5> kNestings = {{
    {"border-width",
     {"border-top-width", "border-right-width", "border-bottom-width", "border-left-width"}},
    {"border-color",
     {"border-top-color", "border-right-color", "border-bottom-color", "border-left-color"}},
    {"border-style",
     {"border-top-style", "border-right-style", "border-bottom-style", "border-left-style"}},
    {"margin", {"margin-top", "margin-right", "margin-bottom", "margin-left"}},
    {"padding", {"padding-top", "padding-right", "padding-bottom", "padding-left"}},
}};

// All of these go under a single scrollbar sub-group within each category run.
constexpr std::array<std::string_view, 8> kScrollbarColors = {
    "scrollbar-base-color",      "scrollbar-face-color",    "scrollbar-arrow-color",
    "scrollbar-highlight-color", "scrollbar-3dlight-color", "scrollbar-shadow-color",
    "scrollbar-darkshadow-color", "scrollbar-track-color",
};

bool isScrollbarColor(std::string_view name) {
    for (std::string_view s : kScrollbarColors)
        if (s == name) return true;
    return false;
}

}  // namespace

std::vector<PropertyTreeNode> buildPropertyTree(const std::vector<AttrEntry>& attrs,
                                                const CssRuleNode* rule) {
    std::vector<PropertyTreeNode> nodes;
    // Node index of each shorthand once seen, -1 until then. It is not reset when the category
    // changes, so a side can nest under a shorthand from an earlier category.
    std::array<int, kNestings.size()> shorthandNode;
    shorthandNode.fill(-1);
    int category = -1;
    int categoryNode = -1;
    int scrollbarNode = -1;

    auto add = [&nodes](TData data, int parent, int image, int selected,
                        PropertyNodeRole role = PropertyNodeRole::Property) {
        nodes.push_back(PropertyTreeNode{std::move(data), parent, image, selected, role, {}, nullptr, false});
        return static_cast<int>(nodes.size()) - 1;
    };

    for (const AttrEntry& a : attrs) {
        if (a.name.empty()) continue;  // the nameless extra entry of some elements
        // A category node starts whenever the category differs from the previous entry's, so a
        // category split into separate runs gets two nodes; the scrollbar sub-group starts over
        // with each one.
        if (a.category != category || categoryNode < 0) {
            category = a.category;
            TData c;
            c.Kind = 0;
            c.Group = category;
            // Only a category inside CategoryNames gets a caption; any other keeps an empty name.
            if (category >= 0 && category < CategoryCount)
                c.Name = toCp932(CategoryNames[static_cast<size_t>(category)]);
            categoryNode = add(std::move(c), -1, ImageCategory, ImageCategoryOpen, PropertyNodeRole::Category);
            scrollbarNode = -1;
        }

        int parent = categoryNode;
        // margin-top after margin nests under the margin node; before margin, or without it, it
        // stays under its category.
        for (size_t n = 0; n < kNestings.size(); ++n)
            for (std::string_view side : kNestings[n].sides)
                if (side == a.name && shorthandNode[n] >= 0) parent = shorthandNode[n];
        // A scrollbar colour ignores shorthand nesting.
        if (isScrollbarColor(a.name)) {
            if (scrollbarNode < 0) {
                TData s;
                s.Kind = 0;
                s.Group = category;
                s.Name = toCp932("スクロールバー");
                scrollbarNode =
                    add(std::move(s), categoryNode, ImageCategory, ImageCategoryOpen, PropertyNodeRole::SubGroup);
            }
            parent = scrollbarNode;
        }

        TData p;
        p.Kind = 1;
        p.Name = a.name;
        p.IE = a.ie;
        p.NS4 = a.ns4;
        p.NS6 = a.ns6;
        p.Group = a.category;
        // With no rule, every property shows the unset image.
        const bool set = rule && StyleDocument::GetNodeSame(a.name, rule) != nullptr;
        const int image = set ? ImagePropertySet : ImagePropertyUnset;
        const int node = add(std::move(p), parent, image, image);

        // The shorthand is recorded after its node is added, so only sides that come later find
        // it.
        for (size_t n = 0; n < kNestings.size(); ++n)
            if (kNestings[n].shorthand == a.name) shorthandNode[n] = node;
    }
    return nodes;
}

namespace {

// The properties a rule declares, each once in the order of its first declaration, with the
// value in effect.
std::vector<std::pair<std::string, std::string>> declaredProperties(const CssRuleNode* rule) {
    std::vector<std::pair<std::string, std::string>> out;
    if (!rule) return out;
    for (const Declaration& d : rule->Declarations) {
        const std::string_view name = d.Name;
        // Later duplicates are skipped, but the value comes from declarationInEffect, falling back
        // to the first declaration's value when that finds nothing.
        if (name.empty() || std::any_of(out.begin(), out.end(), [name](const auto& p) { return p.first == name; }))
            continue;
        const Declaration* inEffect = declarationInEffect(rule, name);
        out.emplace_back(std::string(name), std::string(std::string_view(inEffect ? inEffect->Value : d.Value)));
    }
    return out;
}

// An element of the HTML standard beyond TagNames, every element ("*"), or an element known
// only by its id or an attribute: it gets what applies to every element.
bool takesEveryElementsSet(std::string_view name, const CssData& data) {
    // build sends only a non-empty name here, since an empty element counts as fixed.
    return name == "*" || name.front() == '#' || name.front() == '[' || data.isElement(name);
}

class RuleTreeBuilder {
public:
    RuleTreeBuilder(std::string_view element, const CssRuleNode* rule, const CssData& data)
        : element_(element), data_(data), declared_(declaredProperties(rule)) {}

    std::vector<PropertyTreeNode> build(const CssRuleNode* rule) {
        // An empty element or a known tag uses its fixed attribute list. A name that takes every
        // element's set gets each standard property in AttrNames that applies to it, and any other
        // name starts with no fixed rows.
        const bool fixedElement = element_.empty() || tagIndex(element_) >= 0;
        const bool everyElement = !fixedElement && takesEveryElementsSet(element_, data_);
        std::vector<AttrEntry> attrs;
        if (fixedElement) {
            attrs = attrListFor(element_);
        } else if (everyElement) {
            for (int i = 0; i < AttrCount; ++i) {
                const CssPropertyInfo* info = data_.property(AttrNames[static_cast<size_t>(i)]);
                if (info && info->status == CssStatus::Standard && appliesToElement(info->appliesTo, element_))
                    attrs.push_back(allPropertiesRow(i));
            }
        }
        nodes_ = buildPropertyTree(attrs, rule);
        // placed_ marks the declarations that already have a node; later steps use it so that no
        // declaration gets a second node.
        placed_.assign(declared_.size(), false);
        for (PropertyTreeNode& n : nodes_)
            if (n.Data.Kind == 1) describe(n);

        addDeclaredFixedProperties();
        addGroups(fixedElement || everyElement);
        // Order matters: fixed properties, then groups, then custom properties, then the rest,
        // each step placing only what the previous ones left.
        addCustomProperties();
        addTheRest();
        return std::move(nodes_);
    }

private:
    int declaredIndex(std::string_view name) const {
        for (size_t i = 0; i < declared_.size(); ++i)
            if (declared_[i].first == name) return static_cast<int>(i);
        return -1;
    }

    // Value, data and mark of a property node; the declaration counts as placed.
    void describe(PropertyTreeNode& n) {
        n.Info = data_.property(n.Data.Name);
        n.NotWidelyAvailable = n.Info && notWidelyAvailable(*n.Info);
        // A declared name takes the value in effect and counts as placed.
        if (const int d = declaredIndex(n.Data.Name); d >= 0) {
            n.Value = declared_[static_cast<size_t>(d)].second;
            placed_[static_cast<size_t>(d)] = true;
        }
    }

    int add(TData data, int parent, PropertyNodeRole role) {
        const bool group = data.Kind == 0;
        const int image = group ? ImageCategory : ImagePropertyUnset;
        nodes_.push_back(PropertyTreeNode{std::move(data), parent, image, group ? ImageCategoryOpen : image, role,
                                          {}, nullptr, false});
        return static_cast<int>(nodes_.size()) - 1;
    }

    int addGroupNode(std::string_view caption, int group, PropertyNodeRole role) {
        TData g;
        g.Kind = 0;
        g.Name = toCp932(caption);
        g.Group = group;
        return add(std::move(g), -1, role);
    }

    void addProperty(std::string_view name, int parent, int group, const AttrEntry* levels = nullptr) {
        TData p;
        p.Kind = 1;
        p.Name = name;
        if (levels) {
            p.IE = levels->ie;
            p.NS4 = levels->ns4;
            p.NS6 = levels->ns6;
        }
        p.Group = group;
        const int node = add(std::move(p), parent, PropertyNodeRole::Property);
        PropertyTreeNode& n = nodes_[static_cast<size_t>(node)];
        describe(n);
        // describe sets Value only for a declared name, so the set image marks declared
        // properties.
        if (n.Value) n.ImageIndex = n.SelectedImageIndex = ImagePropertySet;
    }

    // The last node of a category; a new one at the end when the tree has none.
    int categoryNode(int category) {
        // The search runs backwards, so the property joins the newest node of that category.
        for (size_t i = nodes_.size(); i-- > 0;)
            if (nodes_[i].Role == PropertyNodeRole::Category && nodes_[i].Data.Group == category)
                return static_cast<int>(i);
        return addGroupNode(CategoryNames[static_cast<size_t>(category)], category, PropertyNodeRole::Category);
    }

    void addDeclaredFixedProperties() {
        for (size_t d = 0; d < declared_.size(); ++d) {
            // Declared properties from the attribute table that the element's fixed list did not
            // show go under their own category.
            const int index = attrIndex(declared_[d].first);
            if (placed_[d] || index < 0) continue;
            const AttrEntry row = allPropertiesRow(index);
            addProperty(row.name, categoryNode(row.category), row.category, &row);
        }
    }

    void addGroups(bool offer) {
        std::vector<std::pair<int, const CssPropertyInfo*>> members;
        for (const CssPropertyInfo& p : data_.properties) {
            // A vendor-prefixed name only when it is the standard's own (-webkit-line-clamp).
            if (attrIndex(p.name) >= 0 || (isVendorPrefixed(p.name) && p.status != CssStatus::Standard) ||
                p.name.substr(0, 2) == "--")
                continue;
            // offer is true only for a fixed element or one that takes every element's set;
            // otherwise a group lists only declared properties.
            const bool offered = offer && p.status == CssStatus::Standard &&
                                 (element_.empty() || appliesToElement(p.appliesTo, element_));
            if (offered || declaredIndex(p.name) >= 0) members.emplace_back(cssGroupOrder(p.group), &p);
        }
        // stable_sort keeps the data's order inside a group. Each run of one order gets one group
        // node whose Group is CategoryCount + order, above the category numbers.
        std::stable_sort(members.begin(), members.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        int group = -1;
        int groupNode = -1;
        for (const auto& [order, p] : members) {
            if (order != group || groupNode < 0) {
                group = order;
                const std::string_view caption = cssGroupCaption(p->group);
                // A group with no caption is shown under OtherGroupCaption.
                groupNode = addGroupNode(caption.empty() ? OtherGroupCaption : caption, CategoryCount + order,
                                         PropertyNodeRole::Group);
            }
            addProperty(p->name, groupNode, CategoryCount + order);
        }
    }

    void addCustomProperties() {
        // The custom group's id is one past the order that cssGroupOrder gives an empty group.
        const int group = CategoryCount + cssGroupOrder({}) + 1;
        const int node = addGroupNode(CustomPropertiesCaption, group, PropertyNodeRole::Group);
        // The custom group node is always added, even with no custom declarations, and it ends
        // with a Kind 2 entry for a new custom property.
        for (size_t d = 0; d < declared_.size(); ++d)
            if (!placed_[d] && isCustomProperty(declared_[d].first)) addProperty(declared_[d].first, node, group);
        TData entry;
        entry.Kind = 2;
        entry.Name = toCp932(NewCustomPropertyCaption);
        entry.Group = group;
        add(std::move(entry), node, PropertyNodeRole::NewCustomProperty);
    }

    // Vendor-prefixed and unknown names.
    void addTheRest() {
        // Any declaration still unplaced goes under category 8, and categoryNode adds that
        // category at the end when the tree lacks it.
        constexpr int other = 8;
        for (size_t d = 0; d < declared_.size(); ++d)
            if (!placed_[d]) addProperty(declared_[d].first, categoryNode(other), other);
    }

    std::string_view element_;
    const CssData& data_;
    std::vector<std::pair<std::string, std::string>> declared_;
    std::vector<bool> placed_;
    std::vector<PropertyTreeNode> nodes_;
};

}  // namespace

std::vector<PropertyTreeNode> buildRulePropertyTree(std::string_view elementName, const CssRuleNode* rule,
                                                    const CssData& data) {
    // A builder serves one call, and build moves its node list out.
    return RuleTreeBuilder(elementName, rule, data).build(rule);
}

}  // namespace pavik
