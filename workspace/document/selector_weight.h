#pragma once
// The specificity of a selector, counted as selectors level 4 counts it, and the element a
// pseudo-element selector styles. Texts are one-line selectors as the reader keeps them
// (CP932). No Qt.
//
// - IDs count in A; classes, attributes and pseudo-classes in B; type selectors and
//   pseudo-elements in C. The universal selector and namespace prefixes count nothing.
// - :is(), :not() and :has() count as the most specific selector of their list; :where()
//   counts nothing; :nth-child(An+B of S) and :nth-last-child() count one pseudo-class and the
//   most specific selector of S; :host(S) and :host-context(S) one pseudo-class and S;
//   ::slotted(S) one pseudo-element and S. Other functions count as one pseudo-class (or
//   pseudo-element), whatever they hold.
// - ":before", ":after", ":first-line" and ":first-letter" with one colon are pseudo-elements.
// - Comments count nothing; a selector the browser would drop still gets a count.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pavik {

struct Specificity {
    std::uint32_t A = 0;  // IDs
    std::uint32_t B = 0;  // classes, attributes, pseudo-classes
    std::uint32_t C = 0;  // types, pseudo-elements
    friend auto operator<=>(const Specificity&, const Specificity&) = default;
    Specificity& operator+=(const Specificity& o) {
        A += o.A;
        B += o.B;
        C += o.C;
        return *this;
    }
};

// The specificity of one complex selector (a part of a selector list).
Specificity specificityOf(std::string_view complexSelector);

// The most specific of the complex selectors of a selector list (0,0,0 for none).
Specificity mostSpecificOf(std::string_view selectorList);

// The complex selectors of a selector list, each without the blanks around it.
std::vector<std::string> complexSelectors(std::string_view selectorList);

// What an element must have for a complex selector to match it, from the selector's last
// compound: "#id", ".class" (the first class) or the type name, in lower case (a page in
// quirks mode matches classes in any case); empty when that cannot be told (a universal or
// a pseudo-class alone, a name with an escape). Lets a caller skip selectors whose key the
// element lacks before it asks the browser.
std::string subjectKey(std::string_view complexSelector);

struct PseudoElementPart {
    std::string originating;
    std::string name;
};
// For a complex selector that names a pseudo-element outside brackets: the selector of the
// element it belongs to, which is what comes before it ("*" when that is nothing or ends in
// a combinator): "P.a::before" gives "P.a", "::selection" gives "*", "UL > ::marker" gives
// "UL > *"; and the pseudo-element's name in lower case ("before"). None for a selector
// without a pseudo-element.
std::optional<PseudoElementPart> pseudoElementOf(std::string_view complexSelector);

}  // namespace pavik
