#pragma once
// Which value panel a property of today's CSS gets, decided from its value syntax in the
// data (css_data.h), and what the panel offers. A pure decision for the value area. No Qt.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vocabulary/css_data.h"

namespace pavik {

// CSS-wide keywords: every panel offers them, after the syntax's own keywords.
inline constexpr std::array<std::string_view, 5> GlobalKeywords = {"inherit", "initial", "unset", "revert",
                                                                   "revert-layer"};

enum class SyntaxPanelKind {
    Keywords,  // a keyword list
    Length,    // a number with a unit (and the syntax's keywords)
    Color,     // the colour panel with its text box
    Time,
    Number,
    Integer,
    Angle,
    Image,
    Url,
    Text,  // a text box showing the syntax
};

struct SyntaxPanel {
    SyntaxPanelKind kind = SyntaxPanelKind::Text;
    // The syntax's keywords (keywords inside a function's arguments left out), then the
    // global keywords.
    std::vector<std::string> keywords;
    // Length: today's units the syntax allows (% only with a percentage, fr only with a
    // flex value); Time: s, ms; Angle: deg, rad, grad, turn. Other kinds: none.
    std::vector<std::string> units;
    // Functions offered for typing: calc(), min(), max(), clamp() for the number kinds,
    // the colour functions for a colour, the image functions for an image, url() for an
    // address; and the functions the syntax names.
    std::vector<std::string> functions;
    std::string syntax;  // the property's syntax, as the data writes it
    // The value holds var(): it is shown and edited as text, whatever the kind.
    bool valueAsText = false;
};

// The panel for a syntax.
SyntaxPanel panelForSyntax(std::string_view syntax, const CssData& data);

// The panel for a property of the data and its current value (CP932, the rule's value;
// nothing when unset); nothing for a property the data lacks.
std::optional<SyntaxPanel> syntaxPanelFor(std::string_view property, const std::optional<std::string>& value,
                                          const CssData& data);

// The data's keywords of a property (keywords only, without the global ones), for the
// keyword lists of the fixed properties; empty for a property the data lacks.
std::vector<std::string> dataKeywordsOf(std::string_view property, const CssData& data);

}  // namespace pavik
