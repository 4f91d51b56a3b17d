#pragma once
// Selectors of nested style rules: a nested rule's selector combined with its parent's, so
// that the nested rule can be kept as an ordinary rule. Texts are one-line selectors as the
// reader keeps them (css_text.h, appendOneLine). No Qt.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "workspace/document/css_text.h"

namespace pavik {

// A selector list: its text and its parts, each from its first token to its last.
struct SelectorList {
    std::string Text;
    std::vector<css::TextSpan> Parts;
    std::vector<bool> HexTails;  // per part: it ends in an escape a blank after it would join
    // The "&" of the text (outside strings and comments): part i holds Amps[AmpFrom[i]] up to
    // Amps[AmpFrom[i + 1]].
    std::vector<size_t> Amps, AmpFrom;
    bool EmptyPart = false;  // a part holds nothing: browsers drop the list (and what nests in it)
};

// Splits a selector at its commas outside brackets, strings and comments.
SelectorList splitSelectorList(std::string_view text);

// Combined lists may hold this many parts and bytes; beyond that, ":is()" holds the parent.
inline constexpr size_t MaxCombinedParts = 256;
inline constexpr size_t MaxCombinedBytes = 64 * 1024;

// The selector of a rule whose selector is `nested` inside a rule whose list is `parent`
// (neither with an empty part). For every part p of the parent (outer loop) and every part s
// of the nested selector (inner loop): s with each "&" replaced by p when s holds one, else
// p + " " + s; the parts joined with ", ". When that list would exceed the limits above,
// each part s instead becomes s with "&" replaced by ":is(" + parent + ")", or
// ":is(" + parent + ") " + s. A blank keeps apart what joining would run together ("/" and
// "*", a lone lead byte and what follows, an escape and a blank).
SelectorList nestSelector(const SelectorList& parent, const SelectorList& nested);

// The bytes nestSelector(parent, nested) takes at most, found without making it.
size_t nestedSelectorBytes(const SelectorList& parent, const SelectorList& nested);

}  // namespace pavik
