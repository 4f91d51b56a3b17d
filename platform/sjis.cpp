#include "platform/sjis.h"

#include <cstring>

namespace pavik::sjis {

size_t charStart(std::string_view s, size_t i) {
    size_t p = 0;
    while (p < s.size()) {
        size_t n = charLength(s, p);
        if (i < p + n) return p;
        p += n;
    }
    return s.size();
}

size_t find(std::string_view s, char c, size_t from) {
    for (size_t i = from; i < s.size(); i += charLength(s, i))
        if (s[i] == c) return i;
    return npos;
}

size_t find(std::string_view s, std::string_view sub, size_t from) {
    if (sub.empty()) return from <= s.size() ? from : npos;
    for (size_t i = from; i < s.size() && s.size() - i >= sub.size(); i += charLength(s, i))
        if (s.compare(i, sub.size(), sub) == 0) return i;
    return npos;
}

bool isCharStart(std::string_view s, size_t i) {
    if (i == 0 || i >= s.size()) return true;
    // Bytes before a non-lead byte end a character; from there the lead-byte values pair up.
    size_t run = 0;
    while (run < i && isLeadByte(static_cast<unsigned char>(s[i - run - 1]))) ++run;
    return run % 2 == 0 || !isTrailByte(static_cast<unsigned char>(s[i]));
}

namespace {

char foldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// `sub` matches the characters of s from boundary i, character by character.
bool matchesAt(std::string_view s, size_t i, std::string_view sub, bool matchCase) {
    for (size_t q = 0; q < sub.size();) {
        if (i >= s.size()) return false;
        const size_t n = charLength(s, i);
        if (n != charLength(sub, q)) return false;
        if (n == 1) {
            if (s[i] != sub[q] && (matchCase || foldAscii(s[i]) != foldAscii(sub[q]))) return false;
        } else if (s[i] != sub[q] || s[i + 1] != sub[q + 1]) {
            return false;
        }
        i += n;
        q += n;
    }
    return true;
}

}  // namespace

size_t findText(std::string_view s, std::string_view sub, size_t from, bool matchCase) {
    if (sub.empty() || sub.size() > s.size()) return npos;
    const size_t lastStart = s.size() - sub.size();
    const char first = sub[0];
    const char lower = foldAscii(first);
    // A letter whose case does not matter: its two cases differ only in bit 0x20.
    const bool twoCases = !matchCase && lower >= 'a' && lower <= 'z';
    // s[runStart, checked) are lead-byte values and runStart is a boundary, so every byte is
    // looked at once however long a run of lead-byte values is.
    size_t runStart = from;
    size_t checked = from;
    for (size_t i = from; i <= lastStart; ++i) {
        if (twoCases) {
            while (i <= lastStart && (s[i] | 0x20) != lower) ++i;
            if (i > lastStart) return npos;
        } else {
            // The first byte by memchr: most of a long text is passed over there.
            const void* hit = std::memchr(s.data() + i, first, lastStart - i + 1);
            if (!hit) return npos;
            i = static_cast<size_t>(static_cast<const char*>(hit) - s.data());
        }
        // The second byte must agree too (folded), whatever kind of character it is in.
        if (sub.size() > 1 && foldAscii(s[i + 1]) != foldAscii(sub[1])) continue;
        size_t p = i;
        while (p > checked && isLeadByte(static_cast<unsigned char>(s[p - 1]))) --p;
        if (p > checked) runStart = p;
        checked = i;
        const bool boundary = (i - runStart) % 2 == 0 || !isTrailByte(static_cast<unsigned char>(s[i]));
        if (boundary && matchesAt(s, i, sub, matchCase)) return i;
    }
    return npos;
}

namespace {
template <typename F>
std::string mapAscii(std::string_view s, F f) {
    std::string out(s);
    for (size_t i = 0; i < out.size();) {
        size_t n = charLength(out, i);
        if (n == 1) out[i] = f(out[i]);
        i += n;
    }
    return out;
}
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
bool blank(char c) { return static_cast<unsigned char>(c) < 33; }
}  // namespace

std::string toUpperAscii(std::string_view s) { return mapAscii(s, upper); }
std::string toLowerAscii(std::string_view s) { return mapAscii(s, lower); }

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && toLowerAscii(a) == toLowerAscii(b);
}

std::string_view trimLeft(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && blank(s[i])) ++i;
    return s.substr(i);
}

std::string_view trimRight(std::string_view s) {
    size_t n = s.size();
    while (n > 0 && blank(s[n - 1])) --n;
    return s.substr(0, n);
}

std::string_view trim(std::string_view s) { return trimRight(trimLeft(s)); }

std::vector<std::string> splitLines(std::string_view s) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < s.size()) {
        size_t lf = s.find('\n', start);  // LF is never a trail byte
        size_t end = lf == npos ? s.size() : lf;
        size_t len = end - start;
        if (lf != npos && len > 0 && s[end - 1] == '\r') --len;
        lines.emplace_back(s.substr(start, len));
        if (lf == npos) break;
        start = lf + 1;
    }
    return lines;
}

}  // namespace pavik::sjis
