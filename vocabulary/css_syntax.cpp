/*
 * Sorts the parts of a CSS value-definition syntax text into the keywords, value types and
 * function names of a SyntaxSummary. Each character is read in turn. References in angle brackets
 * are resolved through CssData: a quoted name reads that property's syntax, and any other name
 * reads its named syntax if the data has one. A set of names already seen keeps each reference
 * from being read twice, which also stops cycles. Function arguments, quoted literals and repeat
 * counts are skipped. summarizeSyntax makes a fresh Reader for each call.
 */
#include "vocabulary/css_syntax.h"

#include <algorithm>
#include <array>
#include <set>

namespace pavik {
namespace {

constexpr std::array<std::string_view, 22> kValueTypes = {
    "length",  "length-percentage", "percentage", "number",          "integer",   "time",
    "time-percentage", "angle", "angle-percentage", "color", "image", "url",
    "gradient", "flex", "string", "custom-ident", "dashed-ident", "ident",
    "resolution", "frequency", "declaration-value", "any-value",
};

bool isIdentStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_'; }
bool isIdentChar(char c) { return isIdentStart(c) || (c >= '0' && c <= '9'); }

void addOnce(std::vector<std::string>& list, std::string_view item) {
    // A linear search keeps entries in order of first appearance with no duplicates.
    if (std::find(list.begin(), list.end(), item) == list.end()) list.emplace_back(item);
}

class Reader {
public:
    explicit Reader(const CssData& data) : data_(data) {}

    void read(std::string_view syntax, int depth) {
        // A reference chain deeper than 24 adds nothing past that depth.
        if (depth > 24) return;
        size_t i = 0;
        while (i < syntax.size()) {
            const char c = syntax[i];
            if (c == '<') {
                const size_t close = syntax.find('>', i);
                // An unclosed "<" ends the whole read, and the text after it is ignored.
                if (close == std::string_view::npos) return;
                reference(syntax.substr(i + 1, close - i - 1), depth);
                i = close + 1;
            } else if (c == '\'') {  // a literal character: ',' '/'
                const size_t close = syntax.find('\'', i + 1);
                i = close == std::string_view::npos ? syntax.size() : close + 1;
            } else if (c == '{') {  // a repeat count {1,4}
                const size_t close = syntax.find('}', i);
                i = close == std::string_view::npos ? syntax.size() : close + 1;
            } else if (isIdentStart(c) && !(c == '-' && (i + 1 >= syntax.size() || !isIdentChar(syntax[i + 1])))) {
                // This branch is reached only for an identifier start that is not a lone "-". In
                // "a - b" the "-" falls to the last branch and is skipped.
                size_t end = i;
                while (end < syntax.size() && isIdentChar(syntax[end])) ++end;
                const std::string_view word = syntax.substr(i, end - i);
                // A word followed directly by "(" is a function. In "fit-content(
                // <length-percentage> )" only "fit-content" is recorded, and the reference inside
                // is never read.
                if (end < syntax.size() && syntax[end] == '(') {
                    addOnce(summary.functions, word);
                    i = skipArguments(syntax, end);
                } else {
                    addOnce(summary.keywords, word);
                    i = end;
                }
            } else {
                ++i;
            }
        }
    }

    SyntaxSummary summary;

private:
    // The position after the ")" matching the "(" at `open`.
    static size_t skipArguments(std::string_view s, size_t open) {
        // Nesting levels are counted. For "f(a(b))c" with open=1 the result is 7. With no matching
        // ")" the result is the end of the text.
        int level = 0;
        for (size_t i = open; i < s.size(); ++i) {
            if (s[i] == '(') ++level;
            else if (s[i] == ')' && --level == 0) return i + 1;
        }
        return s.size();
    }

    // The inside of <...>: 'property', name(), or a name with an optional range.
    void reference(std::string_view inner, int depth) {
        if (inner.size() >= 2 && inner.front() == '\'' && inner.back() == '\'') {
            const std::string_view name = inner.substr(1, inner.size() - 2);
            // The leading quote keeps a property and a syntax of the same name apart in seen_.
            if (!seen_.insert("'" + std::string(name)).second) return;
            if (const CssPropertyInfo* p = data_.property(name)) read(p->syntax, depth + 1);
            return;
        }
        size_t end = 0;
        while (end < inner.size() && (isIdentChar(inner[end]) || inner[end] == '(' || inner[end] == ')')) ++end;
        // The name stops at a blank, so "<length [0,∞]>" gives "length".
        std::string_view name = inner.substr(0, end);
        // "<calc-size()>" records the function "calc-size". A bare "()" is not a function name.
        if (name.size() > 2 && name.substr(name.size() - 2) == "()") {
            addOnce(summary.functions, name.substr(0, name.size() - 2));
            return;
        }
        // Known value types are recorded before seen_ is checked, so they are never looked up in
        // the data.
        if (isValueType(name)) {
            addOnce(summary.types, name);
            return;
        }
        if (!seen_.insert(std::string(name)).second) return;
        if (const std::string* s = data_.syntax(name))
            read(*s, depth + 1);
        else
            addOnce(summary.types, name);
    }

    const CssData& data_;
    // seen_ lasts for the whole read, so a name referenced in several places is expanded only the
    // first time.
    std::set<std::string> seen_;
};

}  // namespace

bool SyntaxSummary::has(std::string_view type) const {
    return std::find(types.begin(), types.end(), type) != types.end();
}

bool isValueType(std::string_view type) {
    return std::find(kValueTypes.begin(), kValueTypes.end(), type) != kValueTypes.end();
}

SyntaxSummary summarizeSyntax(std::string_view syntax, const CssData& data) {
    Reader reader(data);
    reader.read(syntax, 0);
    return std::move(reader.summary);
}

}  // namespace pavik
