// The panel a syntax of today's data asks for, and the colour text box's check.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "workspace/values/color_syntax.h"
#include "workspace/values/syntax_panel.h"

namespace pavik {
namespace {

using K = SyntaxPanelKind;

// Linear membership test over the offered list; position is ignored, so a row can name a subset of
// what the panel offers, in any order.
bool holds(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Keywords and functions are checked only as subsets of what the data offers, but units must match
// exactly and in order. New keywords in the data therefore pass, while a changed unit list fails.
// Each row's "what" text tags its failures.
TEST(SyntaxPanel, OnePanelPerKindOfSyntax) {
    const struct {
        const char* what;
        const char* syntax;
        K kind;
        std::vector<std::string> keywords;  // among those offered
        // Compared whole with EXPECT_EQ: a syntax with no length, such as the colour or keyword
        // rows, must give an empty unit list, and "<percentage>" alone gives just "%".
        std::vector<std::string> units;     // exactly
        std::vector<std::string> functions; // among those offered
        std::vector<std::string> notKeywords = {};
    } rows[] = {
        {"keywords, the named parts read in place",
         "[ <display-outside> || <display-inside> ] | <display-listitem> | <display-internal> | <display-box> | "
         "<display-legacy>",
         K::Keywords, {"block", "flex", "grid", "inline-flex", "inline-grid", "flow-root", "contents", "none"}, {}, {}},
        {"keywords with functions to type", "<easing-function>#", K::Keywords, {"linear", "ease-in-out", "step-end"},
         {}, {"cubic-bezier()", "steps()"}},
        {"a length or a percentage, a function's keywords left out",
         "auto | <length-percentage [0,∞]> | min-content | fit-content(<length-percentage [0,∞]>)", K::Length,
         {"auto", "min-content"},
         {"rem", "em", "px", "vw", "vh", "vmin", "vmax", "ch", "ex", "lh", "rlh", "svh", "dvh", "lvh", "cqw", "cqh", "%"},
         {"calc()", "min()", "max()", "clamp()", "fit-content()"}},
        {"a length without a percentage", "<length>", K::Length, {},
         {"rem", "em", "px", "vw", "vh", "vmin", "vmax", "ch", "ex", "lh", "rlh", "svh", "dvh", "lvh", "cqw", "cqh"}, {}},
        {"a track size with fr", "<flex> | <length-percentage> | auto", K::Length, {"auto"},
         {"rem", "em", "px", "vw", "vh", "vmin", "vmax", "ch", "ex", "lh", "rlh", "svh", "dvh", "lvh", "cqw", "cqh", "%", "fr"},
         {}},
        {"a percentage alone", "normal | <percentage [0,∞]>", K::Length, {"normal"}, {"%"}, {}},
        {"a colour", "auto | <color>", K::Color, {"auto", "currentColor", "transparent"}, {},
         {"rgb()", "hsl()", "hwb()", "lab()", "lch()", "oklab()", "oklch()", "color-mix()"}},
        {"times", "<time>#", K::Time, {}, {"s", "ms"}, {"calc()"}},
        {"a number or a percentage", "<opacity-value>", K::Number, {}, {}, {"clamp()"}},
        {"an integer", "auto | <integer>", K::Integer, {"auto"}, {}, {"calc()"}},
        {"an angle", "<angle> | auto", K::Angle, {"auto"}, {"deg", "rad", "grad", "turn"}, {}},
        {"an image", "none | <image>", K::Image, {"none"}, {}, {"url()", "linear-gradient()", "image-set()"}},
        {"an address", "none | <url>", K::Url, {"none"}, {}, {"url()"}},
        {"kinds mixed", "<length> <color>", K::Text, {}, {}, {}},
        {"a string", "<string>+", K::Text, {}, {}, {}},
        {"nothing readable", "", K::Text, {}, {}, {}},
    };
    for (const auto& r : rows) {
        // Every row reads the same cssData(), so a row's result depends only on its syntax text.
        const SyntaxPanel p = panelForSyntax(r.syntax, cssData());
        EXPECT_EQ(p.kind, r.kind) << r.what;
        // The panel carries the syntax text through unchanged, the empty one included.
        EXPECT_EQ(p.syntax, r.syntax) << r.what;
        for (const std::string& k : r.keywords) EXPECT_TRUE(holds(p.keywords, k)) << r.what << ": " << k;
        EXPECT_EQ(p.units, r.units) << r.what;
        for (const std::string& f : r.functions) EXPECT_TRUE(holds(p.functions, f)) << r.what << ": " << f;
        // The global keywords, each once, close every list.
        ASSERT_GE(p.keywords.size(), GlobalKeywords.size()) << r.what;
        // The last GlobalKeywords.size() entries must equal GlobalKeywords in order; the ASSERT_GE
        // above keeps end() minus that count from reaching before begin().
        EXPECT_TRUE(std::equal(GlobalKeywords.begin(), GlobalKeywords.end(),
                               p.keywords.end() - static_cast<std::ptrdiff_t>(GlobalKeywords.size())))
            << r.what;
        // A data-type name in angle brackets, such as "<length-percentage [0,∞]>" in the third
        // row, must never be offered as a keyword; only bare words such as "auto" and
        // "min-content" are.
        EXPECT_FALSE(holds(p.keywords, "length-percentage")) << r.what;
    }
}

// A property's panel follows its syntax in the data; the value decides only whether the panel
// shows it as plain text.
TEST(SyntaxPanel, APropertysPanelAndAValueHoldingVarShownAsText) {
    const struct {
        const char* property;
        K kind;
    } rows[] = {
        {"gap", K::Length},       {"transition-duration", K::Time}, {"z-index", K::Integer},
        {"accent-color", K::Color}, {"flex-grow", K::Number},         {"mask-image", K::Image},
        {"grid-template-columns", K::Text}, {"justify-content", K::Keywords},
    };
    for (const auto& r : rows) {
        // Each row passes the same "1px", so the kind follows from the property alone, and
        // valueAsText stays false because the value holds no var().
        const std::optional<SyntaxPanel> p = syntaxPanelFor(r.property, std::string("1px"), cssData());
        ASSERT_TRUE(p) << r.property;
        EXPECT_EQ(p->kind, r.kind) << r.property;
        EXPECT_FALSE(p->valueAsText) << r.property;
    }
    // Upper-case VAR nested inside calc() still marks the value as text, so the var() check
    // ignores case and nesting.
    EXPECT_TRUE(syntaxPanelFor("gap", std::string("calc(VAR(--x) * 2)"), cssData())->valueAsText);
    // An unknown property gives no panel at all rather than a Text panel.
    EXPECT_FALSE(syntaxPanelFor("no-such-property", std::nullopt, cssData()));
    // An empty CssData gives no panel even for a well-known property, so the panel rests wholly on
    // the data passed in.
    EXPECT_FALSE(syntaxPanelFor("display", std::nullopt, CssData{}));
}

// isWellFormedColor must accept every colour form typed into the colour box, var() and relative
// colours included, and refuse typing slips.
TEST(ColorText, WellFormedColoursPassAndTypingErrorsDoNot) {
    const struct {
        const char* text;
        bool ok;
    } rows[] = {
        {"#fff", true}, {"#fFfF", true}, {"#a0b1c2", true}, {"#a0b1c280", true},
        {"red", true}, {"RebeccaPurple", true}, {"currentColor", true}, {"TRANSPARENT", true}, {"Canvas", true},
        {"rgb(255, 0, 0)", true}, {"rgba(255,0,0,0.5)", true}, {"rgb(255 0 0 / 50%)", true},
        {"rgb(100% 0% none)", true}, {"hsl(120deg 50% 50%)", true}, {"hsl(120, 50%, 50%)", true},
        {"hsla(.5turn,50%,50%,.3)", true}, {"hwb(120 10% 20%)", true}, {"lab(50% 40 59.5)", true},
        {"lch(52.2% 72.2 50)", true}, {"oklab(0.63 0.22 0.13)", true}, {"oklch(0.63 0.26 29 / 0.5)", true},
        {"color(display-p3 1 0 0)", true}, {"color-mix(in srgb, red 40%, blue)", true},
        {"color-mix(in oklch longer hue, #f00, oklch(0.5 0.2 120) 30%)", true},
        {"rgb(from red r g calc(b + 20) / 50%)", true}, {"light-dark(white, #000)", true},
        {"rgb(var(--r) 0 0)", true}, {"var(--brand)", true}, {"  rgb(1,2,3)  ", true},
        {"", false}, {"#ff", false}, {"#fffff", false}, {"#ggg", false}, {"redd", false},
        {"rgb(255, 0)", false}, {"rgb(255 0 0 0)", false}, {"rgb(255, 0, 0", false}, {"rgb(255 0 0 /)", false},
        {"hwb(120, 10%, 20%)", false}, {"rgb(10px 0 0)", false}, {"oklch(0.6 0.2 20%)", false},
        {"color-mix(red, blue)", false}, {"color-mix(in srgb sideways hue, red, blue)", false},
        {"color(unknown 1 0 0)", false}, {"light-dark(white)", false}, {"rgb(1,2,3);x", false},
        {"red blue", false},
    };
    // Outer spaces are tolerated ("  rgb(1,2,3)  " passes), but trailing text, a second colour, a
    // wrong count of components, a length unit where a number goes, a percentage hue, an unclosed
    // parenthesis or an unknown colour space fails.
    for (const auto& r : rows) EXPECT_EQ(isWellFormedColor(r.text, cssData()), r.ok) << r.text;
}

}  // namespace
}  // namespace pavik
