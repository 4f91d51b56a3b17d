#include "workspace/document/selector_nesting.h"

#include <algorithm>

#include "platform/sjis.h"

namespace pavik {

namespace {

using css::TextSpan;
using css::Tok;
using css::Token;

size_t length(TextSpan s) { return s.end - s.begin; }

}  // namespace

SelectorList splitSelectorList(std::string_view text) {
    SelectorList list;
    list.Text = text;
    css::Tokenizer tz(text);
    css::Brackets brackets;
    size_t first = css::npos, last = 0;
    bool hexTail = false;
    auto finish = [&](size_t at) {
        if (first == css::npos) {
            list.EmptyPart = true;
            list.Parts.push_back({at, at});
        } else {
            list.Parts.push_back({first, last});
        }
        list.HexTails.push_back(hexTail);
        list.AmpFrom.push_back(list.Amps.size());
        first = css::npos;
        hexTail = false;
    };
    list.AmpFrom.push_back(0);
    for (Token t = tz.next(); t.kind != Tok::End; t = tz.next()) {
        if (t.kind == Tok::Whitespace || t.kind == Tok::Comment) continue;
        if (t.kind == Tok::Comma && brackets.empty()) {
            finish(t.begin);
            continue;
        }
        brackets.take(t.kind);
        if (first == css::npos) first = t.begin;
        last = t.end;
        hexTail = t.has(css::HexTail);
        if (t.kind == Tok::Delim && text[t.begin] == '&') list.Amps.push_back(t.begin);
    }
    finish(text.size());
    return list;
}

namespace {

// Whether text (whole characters from its start) ends in a lead byte without its trail byte.
bool endsInLoneLead(std::string_view text) {
    size_t k = 0;
    while (k < text.size() && k + sjis::charLength(text, k) < text.size()) k += sjis::charLength(text, k);
    return k < text.size() && sjis::charLength(text, k) == 1 && sjis::isLeadByte(static_cast<unsigned char>(text[k]));
}

// Appends `piece` after a piece whose last character was a lone lead byte (`loneLead`), with
// a blank between them where they would make "/*" and so open a comment when the selector is
// read again, or where that byte would take the piece's first byte as its trail byte and so
// split or join a double-byte character. Returns whether `piece` ends in a lone lead byte.
bool appendJoined(std::string& out, std::string_view piece, bool loneLead) {
    if (piece.empty()) return loneLead;
    if ((piece.front() == '*' && !out.empty() && out.back() == '/') ||
        (loneLead && sjis::isTrailByte(static_cast<unsigned char>(piece.front()))))
        out += ' ';
    out += piece;
    return endsInLoneLead(piece);
}

// What stands for a part of the parent: its text, and a blank after an escape that would
// otherwise take in what follows.
std::string partText(const SelectorList& list, size_t i) {
    std::string s(std::string_view(list.Text).substr(list.Parts[i].begin, length(list.Parts[i])));
    if (list.HexTails[i]) s += ' ';
    return s;
}

// Appends part s of `nested` with each of its "&" replaced by `with`, or `with` + " " + s
// when it has none, and records it as the next part of `out`.
void appendPart(SelectorList& out, const SelectorList& nested, size_t s, std::string_view with) {
    if (!out.Parts.empty()) out.Text += ", ";
    const size_t start = out.Text.size();
    const std::string_view text = nested.Text;
    const TextSpan span = nested.Parts[s];
    const size_t firstAmp = nested.AmpFrom[s], ampEnd = nested.AmpFrom[s + 1];
    if (firstAmp == ampEnd) {
        appendJoined(out.Text, with, false);
        out.Text += ' ';
        appendJoined(out.Text, text.substr(span.begin, length(span)), false);
    } else {
        bool loneLead = false;
        size_t from = span.begin;
        for (size_t a = firstAmp; a < ampEnd; ++a) {
            loneLead = appendJoined(out.Text, text.substr(from, nested.Amps[a] - from), loneLead);
            loneLead = appendJoined(out.Text, with, loneLead);
            from = nested.Amps[a] + 1;
        }
        appendJoined(out.Text, text.substr(from, span.end - from), loneLead);
    }
    out.Parts.push_back({start, out.Text.size()});
    out.HexTails.push_back(nested.HexTails[s]);  // "&" last: `with` brings its own blank
}

// Where each part of `nested` puts the parent: at its "&", else once in front.
size_t uses(const SelectorList& nested, size_t s) {
    return std::max<size_t>(nested.AmpFrom[s + 1] - nested.AmpFrom[s], 1);
}

// The bytes of the explicit list, before the blanks joins may add.
size_t explicitBytes(const SelectorList& parent, const SelectorList& nested) {
    const size_t n = parent.Parts.size(), m = nested.Parts.size();
    size_t parentBytes = 0;
    for (TextSpan p : parent.Parts) parentBytes += length(p);
    size_t bytes = 2 * (n * m - 1);
    for (size_t s = 0; s < m; ++s) bytes += n * (length(nested.Parts[s]) + 1) + uses(nested, s) * parentBytes;
    return bytes;
}

bool useIs(const SelectorList& parent, const SelectorList& nested) {
    return parent.Parts.size() * nested.Parts.size() > MaxCombinedParts ||
           explicitBytes(parent, nested) > MaxCombinedBytes;
}

}  // namespace

size_t nestedSelectorBytes(const SelectorList& parent, const SelectorList& nested) {
    const size_t n = parent.Parts.size(), m = nested.Parts.size();
    size_t all = 0;  // every join may add a blank, every parent part its own
    for (size_t s = 0; s < m; ++s) all += 2 * uses(nested, s) + 1;
    if (!useIs(parent, nested)) return explicitBytes(parent, nested) + n * (all + 2 * m) + 1;
    size_t bytes = 2 * m + all + 1;
    for (size_t s = 0; s < m; ++s) bytes += length(nested.Parts[s]) + uses(nested, s) * (parent.Text.size() + 5);
    return bytes;
}

SelectorList nestSelector(const SelectorList& parent, const SelectorList& nested) {
    const size_t n = parent.Parts.size(), m = nested.Parts.size();
    SelectorList out;
    out.Text.reserve(nestedSelectorBytes(parent, nested));
    const bool explicitList = !useIs(parent, nested);
    if (explicitList) {
        out.Parts.reserve(n * m);
        for (size_t p = 0; p < n; ++p) {
            const std::string with = partText(parent, p);
            for (size_t s = 0; s < m; ++s) appendPart(out, nested, s, with);
        }
    } else {
        const std::string is = ":is(" + parent.Text + ")";
        out.Parts.reserve(m);
        for (size_t s = 0; s < m; ++s) appendPart(out, nested, s, is);
    }
    // A last "&" that stands for a part ending in an escape leaves the blank that ends it:
    // read again, the selector keeps none (the writer's own blank ends it the same).
    const bool ampLast = !nested.Amps.empty() && nested.Amps.back() + 1 == nested.Parts.back().end;
    if (explicitList && ampLast && parent.HexTails.back()) {
        out.Text.pop_back();
        out.Parts.back().end = out.Text.size();
        out.HexTails.back() = true;
    }
    return out;
}

}  // namespace pavik
