#pragma once
// Whether a colour typed into the colour panel's text box is a well-formed CSS colour, so
// that the box can refuse a typing error before it reaches the style sheet; and the colour of
// the newer colour functions, for the swatch. No Qt.
#include <optional>
#include <string_view>

#include "platform/colors.h"
#include "vocabulary/css_data.h"

namespace pavik {

// Well formed: "#" and 3, 4, 6 or 8 hexadecimal digits; a named colour, a system colour,
// "currentColor" or "transparent" (any letter case); rgb()/rgba() and hsl()/hsla() in the
// comma form (three values, a fourth for alpha) or the blank form; hwb(), lab(), lch(),
// oklab(), oklch() in the blank form; color() with its colour space; each blank form with
// an optional "/ alpha" and, after "from <colour>", channel names; color-mix(in <space>,
// <colour> [<percentage>], <colour> [<percentage>]) and light-dark(<colour>, <colour>).
// A component may be a number, a percentage, "none" (blank forms), a hue angle (deg, rad,
// grad, turn) where a hue stands, or a calc(), var() or env() expression. Names of colours
// come from `data` (the named-color and system-color syntaxes) and the colour tables.
bool isWellFormedColor(std::string_view text, const CssData& data);

// The colour of hwb(), lab(), lch(), oklab() or oklch() written with numbers, percentages and
// hue angles ("none" counting as 0), in sRGB, each channel held to its range; the alpha is
// left out. Nothing for any other text, a relative colour or a component that is an
// expression.
std::optional<TColor> modernColorOf(std::string_view text);

}  // namespace pavik
