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
//
// The map comes in pieces of whole top-level texts (a block with all it holds is one), which
// the browser reads one at a time, so that reading the map of a big sheet never holds it up
// for long. A piece read alone reads as it does in the whole map, except where a text depends
// on one before it (a @namespace prefix): then the counts differ, and the browser reads the
// sheet anew instead.
#include <string>
#include <string_view>
#include <vector>

#include "workspace/document/style_document.h"

namespace pavik {

// The custom property that carries a rule's index in the map.
inline constexpr std::string_view RuleMapProperty = "--pavik-rule";

// The map of the sheet the writer writes for `doc` (CP932, line ends CR LF), in pieces of
// about `pieceBytes` (a longer text is a piece of its own), and whole.
std::vector<std::string> ruleMapPieces(const StyleDocument& doc, size_t pieceBytes = size_t{1} << 18);
std::string ruleMapText(const StyleDocument& doc);

}  // namespace pavik
