#include "workspace/values/color_syntax.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/color_tables.h"
#include "platform/sjis.h"

namespace pavik {
namespace {

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isIdentChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c) || c == '-' || c == '_';
}

// One argument token: a word ("none", "in", "srgb", "r"), a number with its unit, a nested
// function (name and its inside), or a separator ("," "/").
struct Token {
    enum Kind { Word, Number, Function, Comma, Slash } kind;
    std::string text;   // word, unit of a number, function name (lower case)
    std::string inner;  // a function's arguments
};

// The length of the CSS number at the start of `s`; 0 when none.
size_t numberLength(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const size_t digitsStart = i;
    while (i < s.size() && isDigit(s[i])) ++i;
    bool digits = i > digitsStart;
    if (i + 1 < s.size() && s[i] == '.' && isDigit(s[i + 1])) {
        for (++i; i < s.size() && isDigit(s[i]);) ++i;
        digits = true;
    }
    if (!digits) return 0;
    if (i + 1 < s.size() && (s[i] == 'e' || s[i] == 'E') && (isDigit(s[i + 1]) || ((s[i + 1] == '+' || s[i + 1] == '-') && i + 2 < s.size() && isDigit(s[i + 2])))) {
        i += 2;
        while (i < s.size() && isDigit(s[i])) ++i;
    }
    return i;
}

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
        } else if (const size_t n = numberLength(s.substr(i)); n > 0) {
            size_t end = i + n;
            if (end < s.size() && s[end] == '%') ++end;
            else
                while (end < s.size() && isIdentChar(s[end]) && s[end] != '-') ++end;
            out.push_back({Token::Number, sjis::toLowerAscii(s.substr(i + n, end - i - n)), {}});
            i = end;
        } else if (c == '#' || isIdentChar(c)) {
            size_t end = i + 1;
            while (end < s.size() && isIdentChar(s[end])) ++end;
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
                out.push_back({Token::Word, std::string(s.substr(i, end - i)), {}});
                i = end;
            }
        } else {
            return std::nullopt;
        }
    }
    return out;
}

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

class Checker {
public:
    explicit Checker(const CssData& data) : data_(data) {}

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
    static bool hex(std::string_view digits) {
        if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8) return false;
        for (char c : digits)
            if (!isHex(c)) return false;
        return true;
    }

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

    static std::vector<std::vector<Token>> splitCommas(const std::vector<Token>& t) {
        std::vector<std::vector<Token>> parts(1);
        for (const Token& token : t) {
            if (token.kind == Token::Comma) parts.emplace_back();
            else parts.back().push_back(token);
        }
        return parts;
    }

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
            if (!t.empty() && t[0].kind == Token::Word && sjis::equalsIgnoreCase(t[0].text, "from")) space = 2;
            if (space >= t.size() || t[space].kind != Token::Word || !colorSpace(t[space].text)) return false;
            std::vector<Token> rest(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(space));
            rest.insert(rest.end(), t.begin() + static_cast<std::ptrdiff_t>(space) + 1, t.end());
            return modern(rest, values, depth);
        }
        if (name == "light-dark") {
            const auto parts = splitCommas(t);
            return parts.size() == 2 && parts[0].size() == 1 && parts[1].size() == 1 &&
                   tokenColor(parts[0][0], depth) && tokenColor(parts[1][0], depth);
        }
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

}  // namespace

bool isWellFormedColor(std::string_view text, const CssData& data) { return Checker(data).color(text, 0); }

}  // namespace pavik
