/*
 * Cuts CP932 style sheet text into tokens as browsers cut CSS, with each double-byte character
 * kept whole. The Tokenizer holds the text s_ and a position i_. nextOther reads the token at i_
 * by the class of its first byte, handing off to identLike, numeric, string, url and badUrl, then
 * moves i_ to the token's end. The scanners name, escape and blanks set flags on the token
 * (NotPlain, HexTail, BlankTail, LoneBackslash, Unclosed) that tell the one-line writer and the
 * closers what the token still needs. wouldMerge and isCustomPropertyName answer questions about
 * tokens and names for the reader and writer.
 */
#include "workspace/document/css_tokens.h"

#include <array>

#include "platform/sjis.h"

namespace pavik::css {

namespace {

// The order matters: isNameChar tests ">= NameStart", so digits and "-" count as name characters
// while Blank and Other do not.
enum Class : std::uint8_t { Other, Blank, NameStart, Digit, Minus };

constexpr std::array<std::uint8_t, 256> makeClasses() {
    std::array<std::uint8_t, 256> t{};
    for (unsigned char c : {' ', '\t', '\n', '\r', '\f'}) t[c] = Blank;
    for (int c = 'a'; c <= 'z'; ++c) t[c] = NameStart;
    for (int c = 'A'; c <= 'Z'; ++c) t[c] = NameStart;
    // Every byte from 0x80 up starts a name, so a double-byte character begins a name; name then
    // steps over it whole with sjis::charLength, trail byte included.
    for (int c = 0x80; c <= 0xFF; ++c) t[c] = NameStart;
    t['_'] = NameStart;
    t[0] = NameStart;  // read as U+FFFD
    for (int c = '0'; c <= '9'; ++c) t[c] = Digit;
    t['-'] = Minus;
    return t;
}
constexpr std::array<std::uint8_t, 256> kClass = makeClasses();

inline std::uint8_t classOf(char c) { return kClass[static_cast<unsigned char>(c)]; }
inline bool isNameStart(char c) { return classOf(c) == NameStart; }
inline bool isNameChar(char c) { return classOf(c) >= NameStart; }
inline bool isDigit(char c) { return classOf(c) == Digit; }
inline bool isHex(char c) { return isDigit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); }
inline bool isQuote(char c) { return c == '"' || c == '\''; }
// These control bytes make an address bad. Tab, LF, FF and CR are not among them because they are
// blanks, which url handles on its own.
inline bool isNonPrintable(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return (u >= 1 && u <= 8) || u == 0x0B || (u >= 0x0E && u <= 0x1F) || u == 0x7F;
}

}  // namespace

// A "\" at the very end of the text still counts as an escape; escape then flags it LoneBackslash.
// Only a "\" followed by a line end is no escape.
bool Tokenizer::validEscape(size_t k) const {
    return k < s_.size() && s_[k] == '\\' && (k + 1 >= s_.size() || !isLineEnd(s_[k + 1]));
}

// One blank character at k: 2 for CR LF, 1 for another blank, 0 for none.
static size_t blankAt(std::string_view s, size_t k) {
    // Returns 0 when k is past the end or holds no blank, so callers can loop on the result.
    if (k >= s.size() || !isBlank(s[k])) return 0;
    return s[k] == '\r' && k + 1 < s.size() && s[k + 1] == '\n' ? 2 : 1;
}

// The first loop passes plain spaces quickly. A later tab, line end or form feed sets NotPlain,
// telling appendOneLine that this run must be rewritten as spaces.
size_t Tokenizer::blanks(size_t k, std::uint8_t& flags) const {
    const size_t n = s_.size();
    while (k < n && s_[k] == ' ') ++k;
    while (k < n && isBlank(s_[k])) {
        if (s_[k] != ' ') flags |= NotPlain;
        ++k;
    }
    return k;
}

// k is at the backslash; the result is the index after the escape. HexTail and BlankTail are
// cleared first, so they describe only this escape. A non-hex character is taken whole,
// double-byte included.
size_t Tokenizer::escape(size_t k, std::uint8_t& flags) const {
    const size_t n = s_.size();
    ++k;  // the backslash
    flags &= static_cast<std::uint8_t>(~(HexTail | BlankTail));
    if (k >= n) {
        flags |= LoneBackslash;
        return n;
    }
    if (!isHex(s_[k])) return k + sjis::charLength(s_, k);
    // At most six hex digits: in "\1234567" the escape takes "123456", and "7" is read as what
    // follows it.
    const size_t last = k + 6;
    while (k < n && k < last && isHex(s_[k])) ++k;
    // One blank after the digits (CR LF counted as one) belongs to the escape: "\41 x" ends just
    // after the space, with BlankTail set. With no blank, HexTail marks that a hex digit or blank
    // written next would extend the escape.
    if (const size_t b = blankAt(s_, k)) {
        if (s_[k] != ' ') flags |= NotPlain;
        flags |= BlankTail;
        return k + b;
    }
    flags |= HexTail;
    return k;
}

// Works on a copy of the flags and writes it back at the end. Any plain character after an escape
// clears HexTail and BlankTail, so those flags hold only when the name ends in an escape.
size_t Tokenizer::name(size_t k, std::uint8_t& flags, bool& escaped) const {
    const char* p = s_.data();
    const size_t n = s_.size();
    std::uint8_t f = flags;
    while (k < n) {
        const size_t from = k;
        while (k < n && classOf(p[k]) >= NameStart && static_cast<unsigned char>(p[k]) < 0x80) ++k;
        if (k > from) f &= static_cast<std::uint8_t>(~(HexTail | BlankTail));
        if (k >= n) break;
        const char c = p[k];
        if (static_cast<unsigned char>(c) >= 0x80) {
            f &= static_cast<std::uint8_t>(~(HexTail | BlankTail));
            k += sjis::charLength(s_, k);
        } else if (validEscape(k)) {
            escaped = true;
            k = escape(k, f);
        } else {
            break;
        }
    }
    flags = f;
    return k;
}

// Used for "#" and "@". Without a name, the sign is a one-byte Delim, since t.end is already i_ +
// 1.
void Tokenizer::nameAfterSign(Token& t, Tok kind, bool named) {
    if (!named) {
        t.kind = Tok::Delim;
        return;
    }
    bool escaped = false;
    t.kind = kind;
    t.end = name(i_ + 1, t.flags, escaped);
}

// A "-" starts a name only before a name start, another "-" or an escape, so "--" alone is enough.
// "-5" is not a name; nextOther tries numbers first in any case.
bool Tokenizer::startsName(size_t k) const {
    if (k >= s_.size()) return false;
    const char c = s_[k];
    if (c == '-') {
        if (k + 1 >= s_.size()) return false;
        const char d = s_[k + 1];
        return isNameStart(d) || d == '-' || validEscape(k + 1);
    }
    return isNameStart(c) || validEscape(k);
}

// The caller ensures k is inside the text. Examples: "+.5" starts a number, "+." does not.
bool Tokenizer::startsNumber(size_t k) const {
    const size_t n = s_.size();
    auto digitAt = [&](size_t j) { return j < n && isDigit(s_[j]); };
    const char c = s_[k];
    if (c == '+' || c == '-') return digitAt(k + 1) || (k + 1 < n && s_[k + 1] == '.' && digitAt(k + 2));
    if (c == '.') return digitAt(k + 1);
    return isDigit(c);
}

// At the end of the text the token is the empty span [n, n) with its default kind.
Token Tokenizer::nextOther() {
    const size_t n = s_.size();
    Token t;
    t.begin = i_;
    if (i_ >= n) {
        t.end = n;
        return t;
    }
    const char c = s_[i_];
    switch (classOf(c)) {
        case Blank:
            t.kind = Tok::Whitespace;
            t.end = blanks(i_, t.flags);
            break;
        case NameStart:
            identLike(t);
            break;
        case Digit:
            numeric(t);
            break;
        default:
            t.end = i_ + 1;
            switch (c) {
                case '"':
                case '\'':
                    string(t);
                    break;
                case '(': t.kind = Tok::OpenParen; break;
                case ')': t.kind = Tok::CloseParen; break;
                case '[': t.kind = Tok::OpenSquare; break;
                case ']': t.kind = Tok::CloseSquare; break;
                case '{': t.kind = Tok::OpenCurly; break;
                case '}': t.kind = Tok::CloseCurly; break;
                case ',': t.kind = Tok::Comma; break;
                case ':': t.kind = Tok::Colon; break;
                case ';': t.kind = Tok::Semicolon; break;
                case '#':
                    // After "#" any name character will do, digits too, so "#1a" is a Hash. "@"
                    // needs a real name start.
                    nameAfterSign(t, Tok::Hash, i_ + 1 < n && (isNameChar(s_[i_ + 1]) || validEscape(i_ + 1)));
                    break;
                case '@':
                    nameAfterSign(t, Tok::AtKeyword, startsName(i_ + 1));
                    break;
                case '-':
                    // The order of tests matters: "-5" is a number before "-->" is checked, and
                    // "-->" is checked before "-" could begin a name.
                    if (startsNumber(i_)) {
                        numeric(t);
                    } else if (s_.compare(i_, 3, "-->") == 0) {
                        t.kind = Tok::Cdc;
                        t.end = i_ + 3;
                    } else if (startsName(i_)) {
                        identLike(t);
                    } else {
                        t.kind = Tok::Delim;
                    }
                    break;
                case '+':
                case '.':
                    if (startsNumber(i_))
                        numeric(t);
                    else
                        t.kind = Tok::Delim;
                    break;
                case '<':
                    if (s_.compare(i_, 4, "<!--") == 0) {
                        t.kind = Tok::Cdo;
                        t.end = i_ + 4;
                    } else {
                        t.kind = Tok::Delim;
                    }
                    break;
                case '/':
                    if (i_ + 1 < n && s_[i_ + 1] == '*') {
                        // "*" and "/" lie below 0x40: never trail bytes.
                        const size_t close = s_.find("*/", i_ + 2);
                        t.kind = Tok::Comment;
                        if (close == std::string_view::npos) {
                            t.end = n;
                            t.flags |= Unclosed;
                        } else {
                            t.end = close + 2;
                        }
                    } else {
                        t.kind = Tok::Delim;
                    }
                    break;
                case '\\':
                    // Before a line end, "\" is a Delim; any other escape starts a name.
                    if (validEscape(i_))
                        identLike(t);
                    else
                        t.kind = Tok::Delim;  // before a line end
                    break;
                default:
                    t.kind = Tok::Delim;
                    break;
            }
    }
    i_ = t.end;
    return t;
}

namespace {

// Whether the name text [b, e) reads as "url", letter case aside, escapes read.
bool readsAsUrl(std::string_view s, size_t b, size_t e) {
    // Decodes three characters, reading hex escapes as code points and skipping the blank after
    // them, then compares each with "|0x20" and requires the name to end there. Example: "u\72l"
    // gives 'u', 0x72 and 'l', so it reads as "url".
    static constexpr char kUrl[] = "url";
    size_t k = b;
    for (int i = 0; i < 3; ++i) {
        if (k >= e) return false;
        unsigned cp;
        if (s[k] == '\\') {
            ++k;
            if (k >= e) return false;
            if (isHex(s[k])) {
                cp = 0;
                for (int d = 0; d < 6 && k < e && isHex(s[k]); ++d, ++k)
                    cp = cp * 16 + static_cast<unsigned>(isDigit(s[k]) ? s[k] - '0' : (s[k] | 0x20) - 'a' + 10);
                if (k < e) k += blankAt(s, k);
            } else {
                cp = static_cast<unsigned char>(s[k]);
                k += sjis::charLength(s, k);
            }
        } else {
            cp = static_cast<unsigned char>(s[k]);
            k += sjis::charLength(s, k);
        }
        if ((cp | 0x20) != static_cast<unsigned>(kUrl[i])) return false;
    }
    return k == e;
}

}  // namespace

// If "(" follows the name, the token becomes a Function that includes "(". "url(" without a quoted
// argument becomes an address token instead.
void Tokenizer::identLike(Token& t) {
    bool escaped = false;
    const size_t end = name(i_, t.flags, escaped);
    const size_t n = s_.size();
    t.end = end;
    t.kind = Tok::Ident;
    if (end >= n || s_[end] != '(') return;
    t.flags &= static_cast<std::uint8_t>(~(HexTail | BlankTail));
    const bool isUrl = escaped ? readsAsUrl(s_, i_, end) : end - i_ == 3 && sjis::equalsIgnoreCase(s_.substr(i_, 3), "url");
    t.kind = Tok::Function;
    t.end = end + 1;
    if (!isUrl) return;
    size_t k = end + 1;
    // Skips the blanks after "url(" but stops at the last one. With "url(  'a')", the Function
    // then ends before that blank, leaving the blank and the string as tokens of their own.
    while (const size_t b = blankAt(s_, k)) {
        if (!blankAt(s_, k + b)) break;
        k += b;
    }
    const size_t b = blankAt(s_, k);
    if (k < n && (isQuote(s_[k]) || (b && k + b < n && isQuote(s_[k + b])))) {
        t.end = k;  // a function whose argument is a string
        return;
    }
    url(t, k);
}

// Leading blanks are skipped. Inside the address, a blank may be followed only by more blanks and
// ")". A quote, "(" or control byte makes the token a BadUrl. The end of the text leaves it
// Unclosed, to be closed with ")".
void Tokenizer::url(Token& t, size_t k) {
    const size_t n = s_.size();
    t.kind = Tok::Url;
    std::uint8_t blankFlags = 0;
    k = blanks(k, blankFlags);
    t.flags |= blankFlags;
    while (true) {
        if (k >= n) {
            t.end = n;
            t.flags |= Unclosed;
            return;
        }
        const char c = s_[k];
        if (c == ')') {
            t.end = k + 1;
            return;
        }
        if (isBlank(c)) {
            k = blanks(k, blankFlags);
            t.flags |= blankFlags;
            if (k >= n) {
                t.end = n;
                t.flags |= Unclosed;
                return;
            }
            if (s_[k] == ')') {
                t.end = k + 1;
                return;
            }
            return badUrl(t, k);
        }
        if (isQuote(c) || c == '(' || isNonPrintable(c)) return badUrl(t, k);
        if (c == '\\') {
            if (!validEscape(k)) return badUrl(t, k);
            k = escape(k, t.flags);
            // A ")" or the text's end always follows an escape here, so no tail flag is needed.
            t.flags &= static_cast<std::uint8_t>(~(HexTail | BlankTail));
            continue;
        }
        k += sjis::charLength(s_, k);
    }
}

// Skips to the first ")" that is not escaped, so "\)" does not end a bad address.
void Tokenizer::badUrl(Token& t, size_t k) {
    const size_t n = s_.size();
    t.kind = Tok::BadUrl;
    while (k < n && s_[k] != ')') {
        if (validEscape(k))
            k = escape(k, t.flags);
        else
            k += sjis::charLength(s_, k);
    }
    t.flags &= static_cast<std::uint8_t>(~(HexTail | BlankTail));
    if (k >= n) {
        t.end = n;
        t.flags |= Unclosed;
    } else {
        t.end = k + 1;
        t.flags &= static_cast<std::uint8_t>(~LoneBackslash);
    }
}

// A "." counts only with a digit after it, and "e" counts as an exponent only with digits after
// it. Example: in "1.5em", "e" is followed by "m", so no exponent; "em" starts a name, and the
// token is the Dimension "1.5em".
void Tokenizer::numeric(Token& t) {
    const size_t n = s_.size();
    size_t k = i_;
    if (s_[k] == '+' || s_[k] == '-') ++k;
    while (k < n && isDigit(s_[k])) ++k;
    if (k + 1 < n && s_[k] == '.' && isDigit(s_[k + 1])) {
        k += 2;
        while (k < n && isDigit(s_[k])) ++k;
    }
    if (k + 1 < n && (s_[k] | 0x20) == 'e') {
        size_t d = k + 1;
        if (s_[d] == '+' || s_[d] == '-') ++d;
        if (d < n && isDigit(s_[d])) {
            k = d;
            while (k < n && isDigit(s_[k])) ++k;
        }
    }
    if (startsName(k)) {
        bool escaped = false;
        t.kind = Tok::Dimension;
        t.end = name(k, t.flags, escaped);
    } else if (k < n && s_[k] == '%') {
        t.kind = Tok::Percentage;
        t.end = k + 1;
    } else {
        t.kind = Tok::Number;
        t.end = k;
    }
}

// A bare line end ends the string as a BadString, with the line end left outside it. "\" and a
// line end continue the string (NotPlain). A "\" at the end of the text sets LoneBackslash, and a
// missing closing quote sets Unclosed.
void Tokenizer::string(Token& t) {
    const size_t n = s_.size();
    const char q = s_[i_];
    size_t k = i_ + 1;
    t.kind = Tok::String;
    while (true) {
        if (k >= n) {
            t.end = n;
            t.flags |= Unclosed;
            return;
        }
        const char c = s_[k];
        if (c == q) {
            t.end = k + 1;
            return;
        }
        if (isLineEnd(c)) {
            t.kind = Tok::BadString;
            t.end = k;
            return;
        }
        if (c == '\\') {
            if (k + 1 >= n) {
                t.flags |= LoneBackslash;
                ++k;
            } else if (isLineEnd(s_[k + 1])) {
                t.flags |= NotPlain;
                k += 1 + blankAt(s_, k + 1);
            } else {
                k = escape(k, t.flags);
                t.flags &= static_cast<std::uint8_t>(~(HexTail | BlankTail));
            }
            continue;
        }
        k += sjis::charLength(s_, k);
    }
}

// Whether a and b, written with nothing between them (a comment cut out), would read as other
// tokens. Examples: Ident "a" and Ident "b" make "ab"; Ident then "(" makes a function; Number
// then Delim "%" makes a percentage; "/" then "*" opens a comment.
bool wouldMerge(std::string_view text, const Token& a, const Token& b) {
    // A blank written after an escape ending in hex digits would be taken into that escape.
    if (b.kind == Tok::Whitespace) return a.has(HexTail);
    if (a.kind == Tok::Whitespace) return false;
    // A lone lead byte that ends `a` would take the first byte of `b` as its trail byte.
    if (const std::string_view at = text.substr(a.begin, a.end - a.begin);
        !at.empty() && b.begin < text.size() && sjis::isLeadByte(static_cast<unsigned char>(at.back())) &&
        sjis::isTrailByte(static_cast<unsigned char>(text[b.begin])) && sjis::isCharStart(at, at.size() - 1))
        return true;
    const char da = a.kind == Tok::Delim ? text[a.begin] : 0;
    // nameLike counts Cdc and a "-" Delim because each begins with "-", which would continue a
    // name before it.
    const char db = b.kind == Tok::Delim ? text[b.begin] : 0;
    const bool numeric = b.kind == Tok::Number || b.kind == Tok::Percentage || b.kind == Tok::Dimension;
    const bool nameLike = numeric || b.kind == Tok::Ident || b.kind == Tok::Function || b.kind == Tok::Url ||
                          b.kind == Tok::BadUrl || b.kind == Tok::Cdc || db == '-';
    switch (a.kind) {
        case Tok::Ident:
            return nameLike || b.kind == Tok::OpenParen;
        case Tok::AtKeyword:
        case Tok::Hash:
        case Tok::Dimension:
            return nameLike;
        case Tok::Number:
            return nameLike || db == '%';
        case Tok::Delim:
            switch (da) {
                case '#':
                case '-':
                case '@':
                case '!':  // "<" "!" "--" would make "<!--"
                    return nameLike;
                case '.':
                case '+':
                    return numeric;
                case '/':
                    return db == '*';
                case '<':
                    return db == '!';
                default:
                    return false;
            }
        default:
            return false;
    }
}

// Example: "\2D -x" reads 0x2D, skips the blank, then takes "-", so it counts as "--". Only these
// first two characters are checked, so "--" on its own also counts.
bool isCustomPropertyName(std::string_view s) {
    if (s.starts_with("--")) return true;
    // Escapes: two characters, each "-", "\-" or a hexadecimal escape of 2D.
    size_t k = 0;
    for (int i = 0; i < 2; ++i) {
        if (k >= s.size()) return false;
        if (s[k] == '-') {
            ++k;
            continue;
        }
        if (s[k] != '\\' || k + 1 >= s.size()) return false;
        ++k;
        if (!isHex(s[k])) {
            if (s[k] != '-') return false;
            ++k;
            continue;
        }
        unsigned cp = 0;
        for (int d = 0; d < 6 && k < s.size() && isHex(s[k]); ++d, ++k)
            cp = cp * 16 + static_cast<unsigned>(isDigit(s[k]) ? s[k] - '0' : (s[k] | 0x20) - 'a' + 10);
        if (cp != 0x2D) return false;
        k += blankAt(s, k);
    }
    return true;
}

}  // namespace pavik::css
