/*
 * Checks CSS colour text for well-formed syntax, and turns the newer colour functions (oklab,
 * oklch, lab, lch, hwb) into an RGB TColor. Both paths start with tokenize, which splits argument
 * text into words, numbers with units, separators and whole nested functions, whose insides stay
 * raw text. Checker then walks the tokens, recursing through nested functions and the CssData
 * syntax lists to accept hex, named and functional colours. modernColorOf instead reads three
 * literal components, scales percentages and angles, and maps them through Lab or OKLab math or
 * HWB blending to 8-bit sRGB.
 */
#include "workspace/values/color_syntax.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/color_tables.h"
#include "platform/sjis.h"
#include "vocabulary/shared_routines.h"
#include "workspace/values/value_panel.h"

namespace pavik {
namespace {

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Digits, '-' and '_' count as identifier characters, but '#' does not; the word branch of
// tokenize lets '#' start a word, so "#fff" becomes one Word token.
bool isIdentChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c) || c == '-' || c == '_';
}

// One argument token: a word ("none", "in", "srgb", "r"), a number with its unit, a nested
// function (name and its inside), or a separator ("," "/").
struct Token {
    enum Kind { Word, Number, Function, Comma, Slash } kind;
    std::string text;   // word, unit of a number, function name (lower case)
    std::string inner;  // a function's arguments; a number's digits
};

// Whitespace only separates tokens. Any character outside the known set, or an unclosed
// parenthesis, makes the whole result nullopt. For example, "rgb(1 2 3) / 50%" gives a Function
// token ("rgb", inner "1 2 3"), a Slash, and a Number with unit "%" and digits "50".
std::optional<std::vector<Token>> tokenize(std::string_view s) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
        } else if (c == ',') {
            out.push_back({Token::Comma, {}, {}});
            ++i;
        } else if (c == '/') {
            out.push_back({Token::Slash, {}, {}});
            ++i;
        } else if (const size_t n = cssNumberLength(s.substr(i)); n > 0) {
            size_t end = i + n;
            // The unit is either one '%' or a run of identifier characters that stops at '-'. So
            // "10deg" gives unit "deg" with digits "10".
            if (end < s.size() && s[end] == '%') ++end;
            else
                while (end < s.size() && isIdentChar(s[end]) && s[end] != '-') ++end;
            out.push_back({Token::Number, sjis::toLowerAscii(s.substr(i + n, end - i - n)), std::string(s.substr(i, n))});
            i = end;
        } else if (c == '#' || isIdentChar(c)) {
            size_t end = i + 1;
            while (end < s.size() && isIdentChar(s[end])) ++end;
            // The '(' at end raises level to 1, and the loop stops at the ')' that brings it back
            // to 0. Nested parentheses therefore stay inside inner, and the outer pair is dropped.
            if (end < s.size() && s[end] == '(') {
                int level = 0;
                size_t close = end;
                for (; close < s.size(); ++close) {
                    if (s[close] == '(') ++level;
                    else if (s[close] == ')' && --level == 0) break;
                }
                if (close >= s.size()) return std::nullopt;
                out.push_back({Token::Function, sjis::toLowerAscii(s.substr(i, end - i)),
                               std::string(s.substr(end + 1, close - end - 1))});
                i = close + 1;
            } else {
                // Words keep their original case, so later comparisons against words use
                // equalsIgnoreCase; function names and units are lower-cased above, so plain ==
                // works on them.
                out.push_back({Token::Word, std::string(s.substr(i, end - i)), {}});
                i = end;
            }
        } else {
            return std::nullopt;
        }
    }
    return out;
}

// These functions are accepted as a component without their arguments being looked at.
bool isExpression(const Token& t) {
    return t.kind == Token::Function && (t.text == "calc" || t.text == "var" || t.text == "env" ||
                                         t.text == "min" || t.text == "max" || t.text == "clamp");
}

enum class Slot { Value, Hue };

// A component of the comma form: a number or percentage (a hue: a number or an angle).
bool legacyComponent(const Token& t, Slot slot) {
    if (isExpression(t)) return true;
    if (t.kind != Token::Number) return false;
    if (t.text.empty() || t.text == "%") return slot == Slot::Value || t.text.empty();
    return slot == Slot::Hue && (t.text == "deg" || t.text == "rad" || t.text == "grad" || t.text == "turn");
}

// A component of the blank form; after "from", a channel name too.
bool modernComponent(const Token& t, Slot slot, bool relative) {
    if (t.kind == Token::Word) return sjis::equalsIgnoreCase(t.text, "none") || relative;
    return legacyComponent(t, slot);
}

// Holds a reference to the CssData it was built with, so that data must outlive the checker; depth
// is passed through the calls rather than stored.
class Checker {
public:
    explicit Checker(const CssData& data) : data_(data) {}

    // Text deeper than 8 levels is rejected here. A leading '#' is checked as hex before
    // tokenizing, and anything that is not exactly one token fails.
    bool color(std::string_view text, int depth) {
        text = sjis::trim(text);
        if (text.empty() || depth > 8) return false;
        if (text[0] == '#') return hex(text.substr(1));
        const std::optional<std::vector<Token>> tokens = tokenize(text);
        if (!tokens || tokens->size() != 1) return false;
        const Token& t = tokens->front();
        if (t.kind == Token::Word) return namedColor(t.text);
        if (t.kind != Token::Function) return false;
        if (t.text == "var" || t.text == "env") return true;
        return function(t.text, t.inner, depth);
    }


private:
    // Only 3, 4, 6 or 8 hex digits are accepted; the '#' is already stripped.
    static bool hex(std::string_view digits) {
        if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8) return false;
        for (char c : digits)
            if (!isHex(c)) return false;
        return true;
    }

    // The syntax text from data_ is split at '|', and each alternative is trimmed and compared
    // case-insensitively; e.g. "red | blue" matches "BLUE". An unknown syntax name matches
    // nothing.
    bool inSyntax(std::string_view syntaxName, std::string_view word) const {
        const std::string* syntax = data_.syntax(syntaxName);
        if (!syntax) return false;
        std::string_view rest = *syntax;
        while (!rest.empty()) {
            const size_t bar = rest.find('|');
            if (sjis::equalsIgnoreCase(sjis::trim(rest.substr(0, bar)), word)) return true;
            if (bar == std::string_view::npos) break;
            rest = rest.substr(bar + 1);
        }
        return false;
    }

    // currentColor and transparent are fixed. Then come the three CssData syntax lists, and last
    // the ColorNames table, with each entry name passed through withoutStarMark before comparing.
    bool namedColor(std::string_view word) const {
        if (sjis::equalsIgnoreCase(word, "currentColor") || sjis::equalsIgnoreCase(word, "transparent")) return true;
        if (inSyntax("named-color", word) || inSyntax("system-color", word) || inSyntax("deprecated-system-color", word))
            return true;
        for (const ColorEntry& e : ColorNames)
            if (sjis::equalsIgnoreCase(withoutStarMark(e.Name), word)) return true;
        return false;
    }

    // The blank form: [from <colour>] c1 c2 c3 [/ alpha].
    bool modern(const std::vector<Token>& t, std::array<Slot, 3> slots, int depth) {
        size_t i = 0;
        bool relative = false;
        if (i < t.size() && t[i].kind == Token::Word && sjis::equalsIgnoreCase(t[i].text, "from")) {
            if (i + 1 >= t.size() || !tokenColor(t[i + 1], depth)) return false;
            relative = true;
            i += 2;
        }
        for (Slot slot : slots) {
            if (i >= t.size() || !modernComponent(t[i], slot, relative)) return false;
            ++i;
        }
        if (i == t.size()) return true;
        return t[i].kind == Token::Slash && i + 2 == t.size() && modernComponent(t[i + 1], Slot::Value, relative);
    }

    // The comma form: c1, c2, c3 [, alpha].
    static bool legacy(const std::vector<Token>& t, std::array<Slot, 3> slots) {
        if (t.size() != 5 && t.size() != 7) return false;
        for (size_t i = 1; i < t.size(); i += 2)
            if (t[i].kind != Token::Comma) return false;
        for (size_t k = 0; k < 3; ++k)
            if (!legacyComponent(t[k * 2], slots[k])) return false;
        return t.size() == 5 || legacyComponent(t[6], Slot::Value);
    }

    // A token standing for a colour: a word or a function.
    bool tokenColor(const Token& t, int depth) {
        if (t.kind == Token::Word) return t.text[0] == '#' ? hex(std::string_view(t.text).substr(1)) : namedColor(t.text);
        if (t.kind != Token::Function) return false;
        if (t.text == "var" || t.text == "env") return true;
        return function(t.text, t.inner, depth + 1);
    }

    // A colour and an optional percentage, as color-mix() takes them.
    bool mixPart(const std::vector<Token>& part, int depth) {
        if (part.size() == 1) return tokenColor(part[0], depth);
        if (part.size() != 2) return false;
        const auto percent = [](const Token& t) { return isExpression(t) || (t.kind == Token::Number && t.text == "%"); };
        return (tokenColor(part[0], depth) && percent(part[1])) || (percent(part[0]) && tokenColor(part[1], depth));
    }

    // The result always holds at least one part. A trailing or doubled comma leaves an empty part,
    // which callers reject through their size checks.
    static std::vector<std::vector<Token>> splitCommas(const std::vector<Token>& t) {
        std::vector<std::vector<Token>> parts(1);
        for (const Token& token : t) {
            if (token.kind == Token::Comma) parts.emplace_back();
            else parts.back().push_back(token);
        }
        return parts;
    }

    // rgb and hsl try the comma form first, then the blank form; the other functions have only the
    // blank form.
    bool function(const std::string& name, std::string_view inner, int depth) {
        const std::optional<std::vector<Token>> tokens = tokenize(inner);
        if (!tokens) return false;
        const std::vector<Token>& t = *tokens;
        constexpr std::array<Slot, 3> values = {Slot::Value, Slot::Value, Slot::Value};
        constexpr std::array<Slot, 3> hueFirst = {Slot::Hue, Slot::Value, Slot::Value};
        constexpr std::array<Slot, 3> hueLast = {Slot::Value, Slot::Value, Slot::Hue};
        if (name == "rgb" || name == "rgba") return legacy(t, values) || modern(t, values, depth);
        if (name == "hsl" || name == "hsla") return legacy(t, hueFirst) || modern(t, hueFirst, depth);
        if (name == "hwb") return modern(t, hueFirst, depth);
        if (name == "lab" || name == "oklab") return modern(t, values, depth);
        if (name == "lch" || name == "oklch") return modern(t, hueLast, depth);
        if (name == "color") {
            // color([from <colour>] <space> c1 c2 c3 [/ alpha])
            size_t space = 0;
            // With "from", index 1 is taken to be the source colour and the space name sits at 2.
            // Only the space token is removed, so "from red srgb r g b" reaches modern as "from
            // red r g b", and modern checks the colour.
            if (!t.empty() && t[0].kind == Token::Word && sjis::equalsIgnoreCase(t[0].text, "from")) space = 2;
            if (space >= t.size() || t[space].kind != Token::Word || !colorSpace(t[space].text)) return false;
            std::vector<Token> rest(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(space));
            rest.insert(rest.end(), t.begin() + static_cast<std::ptrdiff_t>(space) + 1, t.end());
            return modern(rest, values, depth);
        }
        // Needs exactly two comma-separated parts of one colour token each.
        if (name == "light-dark") {
            const auto parts = splitCommas(t);
            return parts.size() == 2 && parts[0].size() == 1 && parts[1].size() == 1 &&
                   tokenColor(parts[0][0], depth) && tokenColor(parts[1][0], depth);
        }
        // The first part is "in <space>" optionally followed by "<way> hue". A size of 3 passes
        // the first test but fails the size-4 check below.
        if (name == "color-mix") {
            const auto parts = splitCommas(t);
            if (parts.size() != 3 || parts[0].size() < 2 || parts[0].size() > 4) return false;
            if (parts[0][0].kind != Token::Word || !sjis::equalsIgnoreCase(parts[0][0].text, "in")) return false;
            if (parts[0][1].kind != Token::Word || !colorSpace(parts[0][1].text)) return false;
            if (parts[0].size() > 2) {  // a hue interpolation: shorter | longer | increasing | decreasing hue
                static constexpr std::array<std::string_view, 4> ways = {"shorter", "longer", "increasing", "decreasing"};
                if (parts[0].size() != 4 || parts[0][2].kind != Token::Word || parts[0][3].kind != Token::Word ||
                    !sjis::equalsIgnoreCase(parts[0][3].text, "hue"))
                    return false;
                bool known = false;
                for (std::string_view w : ways) known = known || sjis::equalsIgnoreCase(w, parts[0][2].text);
                if (!known) return false;
            }
            return mixPart(parts[1], depth) && mixPart(parts[2], depth);
        }
        return false;
    }

    // Used both for color() and for the interpolation space of color-mix, compared
    // case-insensitively.
    static bool colorSpace(std::string_view word) {
        static constexpr std::array<std::string_view, 16> spaces = {
            "srgb", "srgb-linear", "display-p3", "a98-rgb", "prophoto-rgb", "rec2020", "xyz", "xyz-d50",
            "xyz-d65", "hsl", "hwb", "lab", "lch", "oklab", "oklch", "display-p3-linear"};
        for (std::string_view s : spaces)
            if (sjis::equalsIgnoreCase(s, word)) return true;
        return false;
    }

    const CssData& data_;
};

// ---- Colours of the newer functions ---------------------------------------------------------

// A component: a number, a percentage (scaled so that 100% is `percent`) or "none".
std::optional<double> component(const Token& t, double percent) {
    if (t.kind == Token::Word && sjis::equalsIgnoreCase(t.text, "none")) return 0.0;
    if (t.kind != Token::Number || (!t.text.empty() && t.text != "%")) return std::nullopt;
    double v = 0;
    const char* end = t.inner.data() + t.inner.size();
    const char* from = t.inner.data() + (!t.inner.empty() && t.inner[0] == '+');
    if (std::from_chars(from, end, v).ptr != end) return std::nullopt;
    return t.text == "%" ? v / 100 * percent : v;
}

// A hue in degrees.
std::optional<double> hue(const Token& t) {
    // A word goes through component with percent 0, so "none" gives 0 and any other word gives
    // nullopt. The unit is cleared so that component parses the bare number, and the unit is then
    // applied: "0.5turn" gives 180 and "100grad" gives 90. A '%' hue ends in nullopt.
    if (t.kind == Token::Word) return component(t, 0);
    if (t.kind != Token::Number) return std::nullopt;
    Token number = t;
    number.text.clear();
    const std::optional<double> v = component(number, 0);
    if (!v) return std::nullopt;
    if (t.text.empty() || t.text == "deg") return *v;
    if (t.text == "rad") return *v * 180 / 3.14159265358979323846;
    if (t.text == "grad") return *v * 0.9;
    if (t.text == "turn") return *v * 360;
    return std::nullopt;
}

// Clamps to 0..1, then applies the sRGB transfer curve: linear below 0.0031308, a 1/2.4 power
// above.
double gammaEncoded(double linear) {
    const double c = std::clamp(linear, 0.0, 1.0);
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

// Each channel is clamped to 0..1, scaled by 255 and rounded with lrint, so 0.5 becomes 128 under
// the default rounding mode.
TColor fromUnit(double r, double g, double b) {
    const auto byte = [](double c) { return static_cast<std::uint8_t>(std::lrint(std::clamp(c, 0.0, 1.0) * 255)); };
    return RGBToColor(byte(r), byte(g), byte(b));
}

TColor fromLinear(double r, double g, double b) { return fromUnit(gammaEncoded(r), gammaEncoded(g), gammaEncoded(b)); }

// Converts OKLab into cubed LMS values, then into linear sRGB, and gamma-encodes the result;
// out-of-gamut channels are clamped later in fromUnit.
TColor oklabColor(double l, double a, double b) {
    const double l3 = std::pow(l + 0.3963377774 * a + 0.2158037573 * b, 3);
    const double m3 = std::pow(l - 0.1055613458 * a - 0.0638541728 * b, 3);
    const double s3 = std::pow(l - 0.0894841775 * a - 1.2914855480 * b, 3);
    return fromLinear(4.0767416621 * l3 - 3.3077115913 * m3 + 0.2309699292 * s3,
                      -1.2684380046 * l3 + 2.6097574011 * m3 - 0.3413193965 * s3,
                      -0.0041960863 * l3 - 0.7034186147 * m3 + 1.7076147010 * s3);
}

// CIE Lab (D50 white) through XYZ, adapted to D65, into sRGB.
TColor labColor(double l, double a, double b) {
    // kappa and epsilon are the CIE constants that choose between the cube and the linear part of
    // the Lab inverse.
    constexpr double kappa = 24389.0 / 27, epsilon = 216.0 / 24389;
    const double fy = (l + 16) / 116, fx = fy + a / 500, fz = fy - b / 200;
    const auto inverse = [&](double f) { return f * f * f > epsilon ? f * f * f : (116 * f - 16) / kappa; };
    // The X and Z scales are the D50 white point, built from chromaticity (0.3457, 0.3585) with Y
    // = 1.
    const double x = inverse(fx) * 0.3457 / 0.3585, y = l > kappa * epsilon ? fy * fy * fy : l / kappa,
                 z = inverse(fz) * (1 - 0.3457 - 0.3585) / 0.3585;
    // These three rows take D50 XYZ to D65 XYZ; the matrix below then gives linear sRGB.
    const double x65 = 0.9554734527042182 * x - 0.023098536874261423 * y + 0.0632593086610217 * z;
    const double y65 = -0.028369706963208136 * x + 1.0099954580058226 * y + 0.021041398966943008 * z;
    const double z65 = 0.012314001688319899 * x - 0.020507696433477912 * y + 1.3303659366080753 * z;
    return fromLinear(3.2409699419045226 * x65 - 1.537383177570094 * y65 - 0.4986107602930034 * z65,
                      -0.9692436362808796 * x65 + 1.8759675015077202 * y65 + 0.04155505740717559 * z65,
                      0.05563007969699366 * x65 - 0.20397695888897652 * y65 + 1.0569715142428786 * z65);
}

// When whiteness and blackness sum to 1 or more, the result is a grey of w / (w + b); e.g. w = b =
// 0.6 gives 0.5. h must already be in [0, 360), as modernColorOf ensures.
TColor hwbColor(double h, double w, double b) {
    if (w + b >= 1) return fromUnit(w / (w + b), w / (w + b), w / (w + b));
    // The pure hue (hsl with full saturation, half lightness), then whiteness and blackness.
    const auto channel = [&](double n) {
        // Here h / 30 turns degrees into twelfths of a turn, and n = 0, 8, 4 picks red, green and
        // blue. For h = 0, red gets k = 0, which clamps to -1 and gives full intensity, while
        // green and blue clamp to 1 and get only w.
        const double k = std::fmod(n + h / 30, 12);
        return (0.5 - 0.5 * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}))) * (1 - w - b) + w;
    };
    return fromUnit(channel(0), channel(8), channel(4));
}

}  // namespace

// Yields a colour only for a single oklab, oklch, lab, lch or hwb call with three literal
// components. Relative colours, expressions and other functions give nullopt.
std::optional<TColor> modernColorOf(std::string_view text) {
    const std::optional<std::vector<Token>> outer = tokenize(sjis::trim(text));
    if (!outer || outer->size() != 1 || outer->front().kind != Token::Function) return std::nullopt;
    const std::string& name = outer->front().text;
    std::optional<std::vector<Token>> t = tokenize(outer->front().inner);
    if (!t) return std::nullopt;
    // Five tokens with a slash at index 3 are cut to three; the alpha value is never examined.
    if (t->size() == 5 && (*t)[3].kind == Token::Slash) t->resize(3);  // the alpha is not shown
    if (t->size() != 3) return std::nullopt;
    const std::vector<Token>& c = *t;
    // Lightness is taken as 100% = 1 for oklch and 100% = 100 for lch. Chroma and hue become a and
    // b by cos and sin; e.g. lch "50% 75% 90" gives l = 50, chroma 112.5, a ≈ 0, b ≈ 112.5.
    const auto polar = [&](double chroma100) -> std::optional<std::array<double, 3>> {
        const std::optional<double> l = component(c[0], name == "oklch" ? 1 : 100), ch = component(c[1], chroma100),
                                    h = hue(c[2]);
        if (!l || !ch || !h) return std::nullopt;
        const double rad = *h * 3.14159265358979323846 / 180;
        return std::array{*l, *ch * std::cos(rad), *ch * std::sin(rad)};
    };
    // For example, oklab "50% 100% 0" gives l = 0.5, a = 0.4, b = 0.
    const auto plain = [&](double l100, double ab100) -> std::optional<std::array<double, 3>> {
        const std::optional<double> l = component(c[0], l100), a = component(c[1], ab100), b = component(c[2], ab100);
        if (!l || !a || !b) return std::nullopt;
        return std::array{*l, *a, *b};
    };
    if (name == "oklab" || name == "oklch") {
        // In oklab and oklch, 100% for a, b or chroma means 0.4; in lab, 100% for a or b means
        // 125; in lch, 100% chroma means 150.
        const auto lab = name == "oklab" ? plain(1, 0.4) : polar(0.4);
        if (lab) return oklabColor((*lab)[0], (*lab)[1], (*lab)[2]);
    } else if (name == "lab" || name == "lch") {
        const auto lab = name == "lab" ? plain(100, 125) : polar(150);
        if (lab) return labColor((*lab)[0], (*lab)[1], (*lab)[2]);
    } else if (name == "hwb") {
        const std::optional<double> h = hue(c[0]), w = component(c[1], 100), b = component(c[2], 100);
        // The double fmod wraps a negative hue into [0, 360): -30 becomes 330. Whiteness and
        // blackness are read with 100% = 100 and then divided by 100, so "50%" and a bare 50 both
        // give 0.5.
        if (h && w && b) return hwbColor(std::fmod(std::fmod(*h, 360) + 360, 360), *w / 100, *b / 100);
    }
    return std::nullopt;
}

// Each call builds a new Checker and starts at depth 0.
bool isWellFormedColor(std::string_view text, const CssData& data) { return Checker(data).color(text, 0); }

}  // namespace pavik
