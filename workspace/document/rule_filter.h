#pragma once
// What the filter box over the rule tree (and over the property tree) asks of a rule: its
// text parsed once into terms, then asked of every rule. No Qt.
//
// The text, CP932 bytes as typed:
// - "prop:" and "value:" (either case) start a term where they begin the text or follow a
//   blank; a term runs up to the next one, blanks at its ends dropped. The text before the
//   first of them is the selector term.
// - selector term: the rule's selector holds it; prop:NAME: the rule declares NAME;
//   value:TEXT: one of the rule's values holds TEXT. A rule matches when it meets every term.
// - Every comparison is blind to the case of ASCII letters and steps by whole characters
//   (sjis::findText), so ".card" and "card" both find ".Card-body", and a trail byte never
//   matches a letter.
// - A term with nothing after its keyword ("prop:" while it is typed) asks nothing; a text
//   of no terms asks nothing, and every rule matches it.
//
// The property tree asks the same of a property: the selector term and prop: of its name
// (the selector term held in it, prop: equal to it), value: of the value the rule gives it.
#include <string>
#include <string_view>
#include <vector>

#include "workspace/document/style_document.h"

namespace pavik {

class RuleFilter {
public:
    RuleFilter() = default;
    explicit RuleFilter(std::string_view text);

    // No term: every rule matches.
    bool empty() const { return selector_.empty() && properties_.empty() && values_.empty(); }
    bool matches(const CssRuleNode& rule) const;
    // A property of the property tree; `value` is null when the rule does not declare it.
    bool matchesProperty(std::string_view name, const std::string* value) const;

    friend bool operator==(const RuleFilter&, const RuleFilter&) = default;

private:
    std::string selector_;
    std::vector<std::string> properties_;
    std::vector<std::string> values_;
};

}  // namespace pavik
