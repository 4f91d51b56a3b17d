/*
 * Parses a filter text once into a selector term, property names and value texts, then tests rules
 * or single properties against all of them. The constructor scans the text for keywords and files
 * each trimmed term by the keyword before it. matches and matchesProperty return false at the
 * first term a rule or property fails.
 */
#include "workspace/document/rule_filter.h"

#include <algorithm>

#include "platform/sjis.h"

namespace pavik {
namespace {

bool isBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

enum class Term { Selector, Property, Value };

// The keyword that starts a term at `at`, and its length; Selector and 0 for none.
std::pair<Term, size_t> keywordAt(std::string_view text, size_t at) {
    // A keyword counts only at the text's start or after a blank byte, so "xprop:" stays selector
    // text.
    if (at > 0 && !isBlank(text[at - 1])) return {Term::Selector, 0};
    const std::string_view rest = text.substr(at);
    if (rest.size() >= 5 && sjis::equalsIgnoreCase(rest.substr(0, 5), "prop:")) return {Term::Property, 5};
    if (rest.size() >= 6 && sjis::equalsIgnoreCase(rest.substr(0, 6), "value:")) return {Term::Value, 6};
    return {Term::Selector, 0};
}

bool holds(std::string_view text, std::string_view part) { return sjis::findText(text, part, 0, false) != sjis::npos; }

}  // namespace

RuleFilter::RuleFilter(std::string_view text) {
    Term term = Term::Selector;
    size_t start = 0;
    // Example: "h1 prop:color value:red" gives selector "h1", properties {"color"}, values
    // {"red"}.
    const auto take = [&](size_t end) {
        const std::string_view part = sjis::trim(text.substr(start, end - start));
        if (part.empty()) return;
        if (term == Term::Selector)
            selector_ = part;
        else
            (term == Term::Property ? properties_ : values_).emplace_back(part);
    };
    // A blank byte is never part of a double-byte character, so a keyword after one starts a
    // character.
    for (size_t i = 0; i < text.size(); ++i) {
        const auto [next, length] = keywordAt(text, i);
        if (length == 0) continue;
        take(i);
        term = next;
        start = i + length;
        // The loop's ++i resumes just after the keyword. "prop:value:x" is one property term,
        // "value:x", since ':' is not blank.
        i = start - 1;
    }
    take(text.size());
}

bool RuleFilter::matches(const CssRuleNode& rule) const {
    if (!selector_.empty() && !holds(rule.Data.Selector, selector_)) return false;
    const auto& decls = rule.Declarations;
    for (const std::string& p : properties_)
        if (std::none_of(decls.begin(), decls.end(), [&](const Declaration& d) { return sjis::equalsIgnoreCase(d.Name, p); }))
            return false;
    for (const std::string& v : values_)
        if (std::none_of(decls.begin(), decls.end(), [&](const Declaration& d) { return holds(d.Value, v); })) return false;
    return true;
}

bool RuleFilter::matchesProperty(std::string_view name, const std::string* value) const {
    if (!selector_.empty() && !holds(name, selector_)) return false;
    for (const std::string& p : properties_)
        if (!sjis::equalsIgnoreCase(name, p)) return false;
    for (const std::string& v : values_)
        if (!value || !holds(*value, v)) return false;
    return true;
}

}  // namespace pavik
