#pragma once
// Checks on written style sheets, scanned independently of the reader: where "{" and "}"
// stand outside strings, addresses, escapes and comments, with brackets matched as browsers
// match them. No test framework: the fuzz target uses it too.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sjis.h"
#include "workspace/document/style_document.h"

namespace pavik::test {

// Calls fn(position, byte) for every single-byte character outside strings (a string ends at
// its quote, before a line end, or at the end), escapes, comments and unquoted url(...), and
// comment(begin, end) for every comment.
template <class Fn, class CommentFn>
void scanStructure(std::string_view s, Fn fn, CommentFn comment) {
    const size_t n = s.size();
    auto lineEnd = [&](size_t k) { return k < n && (s[k] == '\n' || s[k] == '\r' || s[k] == '\f'); };
    auto escapes = [&](size_t k) { return k < n && s[k] == '\\' && !lineEnd(k + 1); };
    auto hex = [&](size_t k) { return k < n && ((s[k] >= '0' && s[k] <= '9') || ((s[k] | 0x20) >= 'a' && (s[k] | 0x20) <= 'f')); };
    // After "\": up to six hexadecimal digits and one blank (CR LF as one), or one character.
    auto escapeEnd = [&](size_t k) {
        if (k + 1 >= n) return n;
        if (!hex(k + 1)) return k + 1 + sjis::charLength(s, k + 1);
        size_t e = k + 1;
        while (e < k + 7 && hex(e)) ++e;
        if (e < n && (s[e] == ' ' || s[e] == '\t' || lineEnd(e))) e += s[e] == '\r' && e + 1 < n && s[e + 1] == '\n' ? 2 : 1;
        return e;
    };
    auto nameChar = [&](char c) {
        const unsigned char u = static_cast<unsigned char>(c);
        return u >= 0x80 || u == 0 || c == '_' || c == '-' || (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
    };
    // Reads the name at k, escapes decoded (only as far as telling "url"); returns its end.
    auto nameAt = [&](size_t k, std::string& lower) {
        while (k < n) {
            if (escapes(k)) {
                const size_t e = escapeEnd(k);
                if (hex(k + 1)) {
                    unsigned v = 0;
                    for (size_t d = k + 1; d < e && hex(d); ++d)
                        v = v * 16 + static_cast<unsigned>(s[d] <= '9' ? s[d] - '0' : (s[d] | 0x20) - 'a' + 10);
                    lower += v < 128 ? static_cast<char>(v | 0x20) : '?';
                } else {
                    lower += static_cast<char>(s[k + 1] | 0x20);
                }
                k = e;
            } else if (nameChar(s[k])) {
                lower += static_cast<char>(s[k] | 0x20);
                k += sjis::charLength(s, k);
            } else {
                break;
            }
        }
        return k;
    };
    bool afterName = false;  // the last character was part of a name, "#" or "@"
    for (size_t i = 0; i < n;) {
        const char c = s[i];
        if (escapes(i) && afterName) {
            i = escapeEnd(i);
            continue;
        }
        if (s.compare(i, 4, "<!--") == 0 || (!afterName && s.compare(i, 3, "-->") == 0)) {
            i += s[i] == '<' ? 4 : 3;  // a token of its own: a name may start right after it
            afterName = false;
            continue;
        }
        if (sjis::charLength(s, i) == 2) {
            i += 2;
            afterName = true;
            continue;
        }
        if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            const size_t close = s.find("*/", i + 2);
            const size_t end = close == std::string_view::npos ? n : close + 2;
            comment(i, end);
            i = end;
            afterName = false;
            continue;
        }
        if (c == '"' || c == '\'') {
            size_t k = i + 1;
            while (k < n && s[k] != c && !lineEnd(k)) {
                if (s[k] == '\\' && lineEnd(k + 1))
                    k += s[k + 1] == '\r' && k + 2 < n && s[k + 2] == '\n' ? 3 : 2;
                else
                    k = escapes(k) ? escapeEnd(k) : k + sjis::charLength(s, k);
            }
            i = k < n && s[k] == c ? k + 1 : k;
            afterName = false;
            continue;
        }
        if (!afterName && (nameChar(c) || escapes(i))) {
            std::string lower;
            const size_t end = nameAt(i, lower);
            if (end > i && lower == "url" && end < n && s[end] == '(') {
                size_t k = end + 1;
                while (k < n && (s[k] == ' ' || s[k] == '\t' || lineEnd(k))) ++k;
                if (k >= n || (s[k] != '"' && s[k] != '\'')) {
                    while (k < n && s[k] != ')') k = escapes(k) ? escapeEnd(k) : k + sjis::charLength(s, k);
                    i = k < n ? k + 1 : n;
                    afterName = false;
                    continue;
                }
            }
            if (end > i) {
                i = end;
                afterName = true;
                continue;
            }
        }
        afterName = nameChar(c) || c == '#' || c == '@';
        fn(i++, c);
    }
}

template <class Fn>
void forEachStructural(std::string_view s, Fn fn) {
    scanStructure(s, fn, [](size_t, size_t) {});
}

// Every "(", "[" and "{" closed by its own closer (other closers are plain text): what
// browsers read as one whole.
inline bool bracesBalance(std::string_view s) {
    std::string open;
    forEachStructural(s, [&](size_t, char c) {
        if (c == '(' || c == '[' || c == '{')
            open += c == '(' ? ')' : c == '[' ? ']' : '}';
        else if (!open.empty() && open.back() == c)
            open.pop_back();
    });
    return open.empty();
}

// Whether the "{" at i ends a heading line: " {" and a line end after a selector or prelude;
// a block's when its line starts with an at-keyword (a selector that would is written after
// a "\").
inline bool headingBrace(const std::string& out, size_t i) {
    return i > 0 && out[i - 1] == ' ' && out.compare(i + 1, 2, "\r\n") == 0;
}
inline bool blockHeading(const std::string& out, size_t i) {
    const size_t line = out.rfind('\n', i);
    const size_t at = line == std::string::npos ? 0 : line + 1;
    const auto nameStart = [&](size_t k) {
        const unsigned char c = k < out.size() ? static_cast<unsigned char>(out[k]) : 0;
        return c >= 0x80 || c == '_' || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') ||
               (c == '\\' && k + 1 < out.size() && out[k + 1] != '\r' && out[k + 1] != '\n');
    };
    return headingBrace(out, i) && out[at] == '@' &&
           (nameStart(at + 1) || (out[at + 1] == '-' && (nameStart(at + 2) || out[at + 2] == '-')));
}

// "" when the kept texts stand in the text in document order and balance, every block's
// braces are its heading's and a line holding only "}", and every other brace is a rule's
// (" {" ending a heading line, then a line holding only "}") or stands within a rule's
// block, matched; else what is wrong.
inline std::string strayBraces(const std::string& out, const StyleDocument& doc) {
    // Kept text stands on lines of their own where no bracket but blocks' is open.
    std::vector<size_t> lineStarts{0};
    std::string depth;
    size_t heads = 0;  // the blocks' braces among `depth`, at its start
    forEachStructural(out, [&](size_t i, char c) {
        if (c == '{' && depth.size() == heads && blockHeading(out, i)) {
            depth += '}';
            ++heads;
        } else if (c == '(' || c == '[' || c == '{') {
            depth += c == '(' ? ')' : c == '[' ? ']' : '}';
        } else if (!depth.empty() && depth.back() == c) {
            depth.pop_back();
            heads = std::min(heads, depth.size());
        } else if (c == '\n' && depth.size() == heads) {
            lineStarts.push_back(i + 1);
        }
    });
    std::vector<std::pair<size_t, size_t>> keptAt;
    size_t next = 0;
    for (const FrameItem& k : doc.frame()) {
        if (k.Kind != FrameKind::Kept) continue;
        while (next < lineStarts.size() && (out.compare(lineStarts[next], k.Text.size(), k.Text) != 0 ||
                                            out.compare(lineStarts[next] + k.Text.size(), 2, "\r\n") != 0))
            ++next;
        if (next == lineStarts.size() || !bracesBalance(k.Text)) return "kept text " + k.Text;
        keptAt.push_back({lineStarts[next], lineStarts[next] + k.Text.size()});
        while (next < lineStarts.size() && lineStarts[next] < keptAt.back().second) ++next;
    }
    std::string found, open;  // open: the closers waited for; blocks' first, then a rule's "{"
    size_t blocks = 0, blocksSeen = 0;
    forEachStructural(out, [&](size_t i, char c) {
        if (!found.empty()) return;
        for (auto [b, e] : keptAt)
            if (i >= b && i < e) return;
        if (c == '(' || c == '[' || (c == '{' && open.size() > blocks)) {
            open += c == '(' ? ')' : c == '[' ? ']' : '}';
        } else if (c == '{') {
            if (!headingBrace(out, i)) found = "stray { at " + std::to_string(i);
            if (blockHeading(out, i)) {
                ++blocks;
                ++blocksSeen;
            }
            open += '}';
        } else if ((c == ')' || c == ']' || c == '}') && !open.empty() && open.back() == c) {
            open.pop_back();
            if (c == '}' && open.size() <= blocks &&
                (out.compare(i + 1, 2, "\r\n") != 0 || i < 2 || out.compare(i - 2, 2, "\r\n") != 0))
                found = "stray } at " + std::to_string(i);
            blocks = std::min(blocks, open.size());
        } else if (c == '}' && open.empty()) {
            found = "stray } at " + std::to_string(i);
        }
    });
    if (found.empty() && blocksSeen != doc.blocks().size()) found = "blocks written " + std::to_string(blocksSeen);
    return found.empty() && !open.empty() ? "rule left open" : found;
}

}  // namespace pavik::test
