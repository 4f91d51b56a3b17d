/*
 * Picks the declaration of a property that a rule puts in effect, and splits a value at its
 * trailing "!important". It works on CP932 bytes through the sjis helpers, so a trail byte is
 * never read as an ASCII character. declarationInEffect calls splitImportance to tell marked
 * declarations apart, and keepImportance calls it on both texts to carry a mark over to a new
 * value.
 */
#include "workspace/document/declarations.h"

#include "platform/sjis.h"

namespace pavik {

const Declaration* declarationInEffect(const CssRuleNode* rule, std::string_view name) {
    if (!rule) return nullptr;
    const Declaration* last = nullptr;       // the last one with a value
    const Declaration* lastEmpty = nullptr;  // the writer leaves a declaration without a value out
    // Walking from the end, the first marked declaration met is the last one written, so it
    // returns at once; for "color: red; color: blue !important; color: green" it gives the blue
    // one.
    for (auto it = rule->Declarations.rbegin(); it != rule->Declarations.rend(); ++it) {
        const Declaration* d = &*it;
        if (d->Name != name) continue;
        if (d->Value.empty()) {
            if (!lastEmpty) lastEmpty = d;
            continue;
        }
        if (!splitImportance(d->Value).mark.empty()) return d;
        if (!last) last = d;
    }
    return last ? last : lastEmpty;
}

ValueImportance splitImportance(std::string_view value) {
    constexpr std::string_view word = "important";
    const std::string_view text = sjis::trim(value);
    // The test is "<=" rather than "<" because a text that is only "important" leaves no room for
    // a "!" before it.
    if (text.size() <= word.size() || !sjis::equalsIgnoreCase(text.substr(text.size() - word.size()), word))
        return {text, {}};
    // "!" (0x21) is never the trail byte of a double-byte character.
    const std::string_view before = sjis::trimRight(text.substr(0, text.size() - word.size()));
    if (before.empty() || before.back() != '!') return {text, {}};
    const std::string_view rest = before.substr(0, before.size() - 1);
    // The byte before "!" is taken at the start of its character, so a double-byte character whose
    // trail byte equals the backslash does not count as an escape.
    const size_t escape = rest.empty() ? sjis::npos : sjis::charStart(rest, rest.size() - 1);
    if (escape != sjis::npos && rest[escape] == '\\') return {text, {}};
    // The mark begins at rest.size() in text, so it keeps its blanks and letter case: "red !
    // IMPORTANT" gives value "red" and mark "! IMPORTANT".
    return {sjis::trimRight(rest), text.substr(rest.size())};
}

std::string keepImportance(std::string_view value, std::string_view previous) {
    std::string out(value);
    const std::string_view mark = splitImportance(previous).mark;
    // For example, value "blue" with previous "red !important" gives "blue !important".
    if (out.empty() || mark.empty() || !splitImportance(value).mark.empty()) return out;
    out += ' ';
    out += mark;
    return out;
}

}  // namespace pavik
