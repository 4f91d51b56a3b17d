#pragma once
// The rule map of a style sheet: how a browser that shows the sheet as the writer wrote it
// (css_writer.h) tells which of its rules is which, so that a changed rule can be set in
// place in the page's own style sheet object. No Qt.
//
// The map is style sheet text that the browser parses beside the sheet:
// - the sheet's rules in file order, each with its selector as written and the block
//   "{" CR LF RuleMapProperty ":" i "}", where i is the rule's index in the document;
// - the sheet's other items (the kept at-rules, the blocks' heads and ends) as written, where
//   the file has them, so that a rule inside a block is inside it in the map too.
// Parsed, the map's rules stand one for one with those the browser made of the sheet, at
// every level of its blocks (at the top, after its @import rules): a style rule of the map
// carrying RuleMapProperty is the document's rule i; one without it (an at-rule, a rule the
// browser dropped from both) is no rule of the document. The indices go up in the map's order
// (depth first), so a rule is found by halves, level by level.
#include <string>
#include <string_view>

#include "workspace/document/style_document.h"

namespace pavik {

// The custom property that carries a rule's index in the map.
inline constexpr std::string_view RuleMapProperty = "--pavik-rule";

// The map of the sheet the writer writes for `doc` (CP932, line ends CR LF).
std::string ruleMapText(const StyleDocument& doc);

}  // namespace pavik
