/*
 * Turns a property's value syntax into a description of the panel that edits it. summarizeSyntax
 * gives the syntax's types, keywords and functions; kindsOf folds the types into flags, and decide
 * picks one panel kind from those flags. panelForSyntax then fills in the keywords, units and
 * functions for that kind. syntaxPanelFor first looks the property up in the data, and
 * dataKeywordsOf returns the summary's keywords alone. Every list is built through append, so each
 * entry appears once, in the order it was first seen.
 */
#include "workspace/values/syntax_panel.h"

#include <algorithm>

#include "platform/sjis.h"
#include "vocabulary/css_syntax.h"

namespace pavik {
namespace {

// Today's length units, in the order the length box offers them.
constexpr std::array<std::string_view, 16> kLengthUnits = {
    "rem", "em", "px", "vw", "vh", "vmin", "vmax", "ch", "ex", "lh", "rlh", "svh", "dvh", "lvh", "cqw", "cqh",
};
constexpr std::array<std::string_view, 4> kMathFunctions = {"calc()", "min()", "max()", "clamp()"};
constexpr std::array<std::string_view, 8> kColorFunctions = {"rgb()", "hsl()", "hwb()", "lab()",
                                                             "lch()", "oklab()", "oklch()", "color-mix()"};
constexpr std::array<std::string_view, 7> kImageFunctions = {
    "url()", "linear-gradient()", "radial-gradient()", "conic-gradient()", "repeating-linear-gradient()",
    "repeating-radial-gradient()", "image-set()"};

// The value kinds a syntax's types fall into.
struct Kinds {
    bool length = false, percent = false, flex = false, color = false, time = false, angle = false;
    bool number = false, integer = false, image = false, url = false, other = false;
};

// A type this chain does not name, such as "string" or "custom-ident", sets other, and that later
// forces a text box. "length-percentage" sets both length and percent.
Kinds kindsOf(const SyntaxSummary& s) {
    Kinds k;
    for (const std::string& t : s.types) {
        if (t == "length") k.length = true;
        else if (t == "length-percentage") k.length = k.percent = true;
        else if (t == "percentage") k.percent = true;
        else if (t == "flex") k.flex = true;
        else if (t == "color") k.color = true;
        else if (t == "time" || t == "time-percentage") k.time = true;
        else if (t == "angle" || t == "angle-percentage") k.angle = true;
        else if (t == "number") k.number = true;
        else if (t == "integer") k.integer = true;
        else if (t == "image" || t == "gradient") k.image = true;
        else if (t == "url") k.url = true;
        else k.other = true;
    }
    return k;
}

SyntaxPanelKind decide(const Kinds& k, bool keywords) {
    using K = SyntaxPanelKind;
    const bool numeric = k.length || k.percent || k.flex || k.number || k.integer;
    // Counts distinct families rather than types: the five numeric flags count as one, and image
    // and url count as one. For example, "<length> | <percentage>" gives 1, while "<color> |
    // <length>" gives 2.
    const int kinds = int(numeric) + int(k.color) + int(k.time) + int(k.angle) + int(k.image || k.url) + int(k.other);
    // A syntax with no types, the empty syntax among them, gets a keyword list when it names
    // keywords and a text box otherwise.
    if (kinds == 0) return keywords ? K::Keywords : K::Text;
    // A lone unknown type also ends in a text box, since it leaves kinds at 1.
    if (kinds > 1 || k.other) return K::Text;
    if (k.color) return K::Color;
    if (k.time) return K::Time;
    if (k.angle) return K::Angle;
    // With both image and url set, image is tested first and wins.
    if (k.image) return K::Image;
    if (k.url) return K::Url;
    // A percentage alone gets a length panel that offers only "%". A percentage beside a number or
    // integer falls through to Number instead.
    if (k.length || k.flex || (k.percent && !k.number && !k.integer)) return K::Length;
    return k.number || k.percent ? K::Number : K::Integer;
}

// Drops exact duplicates, with letter case counted, so the first position of an entry is kept.
void append(std::vector<std::string>& to, std::string_view item) {
    if (std::find(to.begin(), to.end(), item) == to.end()) to.emplace_back(item);
}

}  // namespace

SyntaxPanel panelForSyntax(std::string_view syntax, const CssData& data) {
    const SyntaxSummary s = summarizeSyntax(syntax, data);
    const Kinds k = kindsOf(s);
    SyntaxPanel p;
    // The keyword list is chosen only when the syntax lists keywords of its own.
    p.kind = decide(k, !s.keywords.empty());
    p.syntax = syntax;
    p.keywords = s.keywords;
    if (p.kind == SyntaxPanelKind::Color) {
        // These colour keywords are added only if the syntax has not already listed them.
        append(p.keywords, "currentColor");
        append(p.keywords, "transparent");
    }
    for (std::string_view g : GlobalKeywords) append(p.keywords, g);

    switch (p.kind) {
    case SyntaxPanelKind::Length:
        // Today's length units are offered only when the syntax has a length, so "<flex>" alone
        // offers just "fr".
        if (k.length)
            for (std::string_view u : kLengthUnits) p.units.emplace_back(u);
        if (k.percent) p.units.emplace_back("%");
        if (k.flex) p.units.emplace_back("fr");
        break;
    case SyntaxPanelKind::Time: p.units = {"s", "ms"}; break;
    case SyntaxPanelKind::Angle: p.units = {"deg", "rad", "grad", "turn"}; break;
    default: break;
    }
    switch (p.kind) {
    case SyntaxPanelKind::Length:
    case SyntaxPanelKind::Time:
    case SyntaxPanelKind::Angle:
    case SyntaxPanelKind::Number:
    case SyntaxPanelKind::Integer:
        for (std::string_view f : kMathFunctions) append(p.functions, f);
        break;
    case SyntaxPanelKind::Color:
        for (std::string_view f : kColorFunctions) append(p.functions, f);
        break;
    case SyntaxPanelKind::Image:
        for (std::string_view f : kImageFunctions) append(p.functions, f);
        break;
    case SyntaxPanelKind::Url: append(p.functions, "url()"); break;
    default: break;
    }
    // The summary names functions without parentheses. Adding "()" lets a function the kind
    // already offers, such as "calc", be dropped as a duplicate.
    for (const std::string& f : s.functions) append(p.functions, f + "()");
    return p;
}

std::optional<SyntaxPanel> syntaxPanelFor(std::string_view property, const std::optional<std::string>& value,
                                          const CssData& data) {
    const CssPropertyInfo* info = data.property(property);
    if (!info) return std::nullopt;
    SyntaxPanel p = panelForSyntax(info->syntax, data);
    // The value is lowercased first, so "VAR(" also counts. An unset value leaves the flag false.
    p.valueAsText = value && sjis::contains(sjis::toLowerAscii(*value), "var(");
    return p;
}

std::vector<std::string> dataKeywordsOf(std::string_view property, const CssData& data) {
    const CssPropertyInfo* info = data.property(property);
    // The panel's extra keywords (colour and global) are not added here; this is the summary's
    // list alone.
    return info ? summarizeSyntax(info->syntax, data).keywords : std::vector<std::string>();
}

}  // namespace pavik
