#pragma once
// What a value syntax of the data (css_data.h) allows, read from its text in the CSS
// value-definition syntax: the keywords it offers, the value types it takes and the
// functions it names, with the named parts it refers to (<display-outside>,
// <'flex-basis'>) read in place. No Qt.
#include <string>
#include <string_view>
#include <vector>

#include "vocabulary/css_data.h"

namespace pavik {

struct SyntaxSummary {
    // Keywords a value may be on its own or in part, in order of first appearance, each
    // once; keywords inside a function's arguments are left out.
    std::vector<std::string> keywords;
    // Value types that are not read further ("length", "length-percentage", "color",
    // "time", "image" ...), each once, in order of first appearance.
    std::vector<std::string> types;
    // Functions ("fit-content", "calc-size"), each once.
    std::vector<std::string> functions;
    bool has(std::string_view type) const;
};

// Types read as a whole: they name a kind of value, not a choice of keywords.
bool isValueType(std::string_view type);

// Reads `syntax`; named parts are looked up in `data` (syntaxes, and properties for
// <'name'>), each read once; a part the data lacks counts as a value type.
SyntaxSummary summarizeSyntax(std::string_view syntax, const CssData& data);

}  // namespace pavik
