#pragma once
// How the property tree groups and filters today's properties (css_data.h): one Japanese
// caption per data group, in the order the groups follow the nine fixed categories; which
// elements a property applies to; the wording of data keys shown as initial values. No Qt.
#include <string_view>

namespace pavik {

// The caption of a data group ("CSS Flexible Box Layout" -> "フレックスボックス").
std::string_view cssGroupCaption(std::string_view group);  // empty for a group not listed
// Position of a group in tree order; groups not listed come after every listed one.
int cssGroupOrder(std::string_view group);
// The caption of properties whose group is not listed.
inline constexpr std::string_view OtherGroupCaption = "その他のプロパティ";
// The group of custom properties (--name), and the caption of its entry for a new one.
inline constexpr std::string_view CustomPropertiesCaption = "カスタムプロパティ";
inline constexpr std::string_view NewCustomPropertyCaption = "（新しいカスタムプロパティ）";

// Whether a property whose data says it applies to `appliesTo` applies to the element
// `element` (any letter case). Only keys naming particular elements narrow it: SVG shapes,
// images and other replaced elements, text fields, frames, table cells and captions, list
// items. Every other key (all elements, or boxes any element can become, such as flex
// containers or positioned boxes) applies to every element.
bool appliesToElement(std::string_view appliesTo, std::string_view element);

// A data key written in place of an initial value ("dependsOnUserAgent") in Japanese;
// `initial` itself when it is a CSS value.
std::string_view initialValueText(std::string_view initial);

// Whether a property name is vendor-prefixed ("-webkit-box-flex"), or a custom property ("--x").
bool isVendorPrefixed(std::string_view name);
bool isCustomProperty(std::string_view name);

}  // namespace pavik
