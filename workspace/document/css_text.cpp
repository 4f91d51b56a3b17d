#include "workspace/document/css_text.h"

#include <array>

#include "platform/sjis.h"

namespace pavik::css {

namespace {

// One line end or blank at k: 2 for CR LF, else 1.
size_t blankLength(std::string_view s, size_t k) {
    return s[k] == '\r' && k + 1 < s.size() && s[k + 1] == '\n' ? 2 : 1;
}

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); }

// Appends token t as one line (see appendOneLine).
void appendTokenOneLine(std::string& out, std::string_view s, const Token& t) {
    const bool string = t.kind == Tok::String;
    if (!t.has(NotPlain) && !(string && t.has(LoneBackslash))) {
        out.append(s, t.begin, t.end - t.begin);
        return;
    }
    size_t k = t.begin;
    while (k < t.end) {
        const char c = s[k];
        if (c == '\\') {
            if (k + 1 >= t.end) {  // left alone by the end of the text: nothing in a string
                if (!string) out += '\\';
                ++k;
            } else if (isLineEnd(s[k + 1])) {  // in a string: the string goes on
                k += 1 + blankLength(s, k + 1);
            } else if (isHexDigit(s[k + 1])) {
                size_t j = k + 1;
                while (j < t.end && j - k <= 6 && isHexDigit(s[j])) ++j;
                out.append(s, k, j - k);
                if (j < t.end && isBlank(s[j])) {
                    out += ' ';
                    j += blankLength(s, j);
                }
                k = j;
            } else {
                const size_t len = 1 + sjis::charLength(s, k + 1);
                out.append(s, k, len);
                k += len;
            }
        } else if (isBlank(c) && !string) {  // in a string a tab is its own
            out += ' ';
            k += blankLength(s, k);
        } else {
            const size_t len = sjis::charLength(s, k);
            out.append(s, k, len);
            k += len;
        }
    }
}

// Whether text (whole characters from its start) ends in a lead byte without its trail byte.
bool endsInLoneLead(std::string_view text) {
    size_t k = 0;
    while (k < text.size() && k + sjis::charLength(text, k) < text.size()) k += sjis::charLength(text, k);
    return k < text.size() && sjis::charLength(text, k) == 1 && sjis::isLeadByte(static_cast<unsigned char>(text[k]));
}

// A comment kept inside one line: its line ends become blanks.
void appendCommentOneLine(std::string& out, std::string_view comment) {
    for (size_t k = 0; k < comment.size();) {
        if (isLineEnd(comment[k])) {
            out += ' ';
            k += blankLength(comment, k);
        } else {
            out += comment[k++];  // "*/" ends it: no trail byte matters here
        }
    }
}

void appendOneLineByTokens(std::string& out, std::string_view text, size_t b, size_t e) {
    Tokenizer tz(text, b);
    Token prev;  // kind End: nothing before
    size_t runBegin = npos, runEnd = 0;
    for (Token t = tz.next(); t.kind != Tok::End && t.begin < e; t = tz.next()) {
        if (t.kind == Tok::Comment) {
            if (runBegin == npos) runBegin = t.begin;
            runEnd = t.end;
            continue;
        }
        if (runBegin != npos) {
            if (prev.kind != Tok::End && wouldMerge(text, prev, t))
                appendCommentOneLine(out, text.substr(runBegin, runEnd - runBegin));
            runBegin = npos;
        }
        appendTokenOneLine(out, text, t);
        prev = t;
    }
    if (prev.has(BlankTail)) out.pop_back();  // the blank that ended the last escape
}

// Bytes a block scan must look at; every other byte is plain text. Lead bytes so that their
// trail byte (which may be "{", "}", "[" or "\\") is taken with them.
constexpr std::array<bool, 256> makeBlockSpecial() {
    std::array<bool, 256> t{};
    for (unsigned char c : {'{', '}', '(', ')', '[', ']', '"', '\'', '/', '\\', '<'}) t[c] = true;
    for (int c = 0x81; c <= 0x9F; ++c) t[c] = true;
    for (int c = 0xE0; c <= 0xFC; ++c) t[c] = true;
    return t;
}
constexpr std::array<bool, 256> kBlockSpecial = makeBlockSpecial();

bool isNameByte(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u >= 0x80 || u == 0 || c == '_' || c == '-' || (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
}

// The block end found token by token.
BlockEnd blockEndByTokens(std::string_view text, size_t open) {
    Tokenizer tz(text, open + 1);
    Brackets brackets;
    brackets.open('}');
    Token last;
    for (;;) {
        const Token t = tz.next();
        if (t.kind == Tok::End) return {text.size(), brackets.closers(), last};
        last = t;
        brackets.take(t.kind);
        if (brackets.empty()) return {t.end, {}, t};
    }
}

}  // namespace

BlockEnd findBlockEnd(std::string_view text, size_t open) {
    // Plain text is skipped byte by byte; strings, comments and addresses are taken as the
    // tokenizer takes them. A "\\" or "<" outside them (an escape in a name, "<!--") could
    // start a name that reads as "url": then the block is read again token by token.
    const size_t n = text.size();
    Tokenizer tz(text);
    Brackets brackets;
    brackets.open('}');
    size_t pairEnd = 0;  // after the last double-byte character
    Token last;  // the last string, address or comment, when nothing came after it
    for (size_t k = open + 1; k < n;) {
        const char c = text[k];
        if (!kBlockSpecial[static_cast<unsigned char>(c)]) {
            ++k;
            continue;
        }
        last = Token();
        switch (c) {
            case '\\':
            case '<':
                return blockEndByTokens(text, open);
            case '"':
            case '\'':
                tz.seek(k);
                last = tz.next();
                k = last.end;
                continue;
            case '/':
                if (k + 1 < n && text[k + 1] == '*') {
                    tz.seek(k);
                    last = tz.next();
                    k = last.end;
                    continue;
                }
                break;
            case '(':
                // "url(" as a name of its own: no name character, "#" or "@" before it.
                if (k >= open + 4 && pairEnd < k - 3 && sjis::equalsIgnoreCase(text.substr(k - 3, 3), "url") &&
                    !isNameByte(text[k - 4]) && text[k - 4] != '#' && text[k - 4] != '@') {
                    tz.seek(k - 3);
                    last = tz.next();
                    if (last.kind != Tok::Function) {
                        k = last.end;
                        continue;
                    }
                    last = Token();
                }
                brackets.open(')');
                break;
            case '[':
                brackets.open(']');
                break;
            case '{':
                brackets.open('}');
                break;
            case ')':
            case ']':
            case '}':
                brackets.take(c == ')' ? Tok::CloseParen : c == ']' ? Tok::CloseSquare : Tok::CloseCurly);
                if (brackets.empty()) return {k + 1, {}, Token{Tok::CloseCurly, 0, k, k + 1}};
                break;
            default:  // a lead byte
                if (sjis::charLength(text, k) == 2) {
                    k += 2;
                    pairEnd = k;
                    continue;
                }
                break;
        }
        ++k;
    }
    return {n, brackets.closers(), last};
}

void appendCrLf(std::string& out, std::string_view text) {
    // CR and LF lie below 0x40 and are never trail bytes.
    if (text.find('\r') == npos) {  // LF only: the common case, found with memchr
        out.reserve(out.size() + text.size() + text.size() / 16);
        size_t from = 0;
        for (size_t k = text.find('\n'); k != npos; k = text.find('\n', from)) {
            out.append(text, from, k - from);
            out += "\r\n";
            from = k + 1;
        }
        out.append(text, from);
        return;
    }
    size_t from = 0;
    for (size_t k = 0; k < text.size(); ++k) {
        if (text[k] != '\n' && text[k] != '\r') continue;
        out.append(text, from, k - from);
        out += "\r\n";
        if (text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n') ++k;
        from = k + 1;
    }
    out.append(text, from);
}

void appendOneLine(std::string& out, std::string_view text, size_t b, size_t e) {
    // Without strings, escapes and comments only blanks can need anything: those of a line
    // end or tab become spaces.
    const size_t start = out.size();
    for (size_t k = b; k < e; ++k) {
        const char c = text[k];
        if (c == '"' || c == '\'' || c == '\\' || c == '/') {
            out.resize(start);
            return appendOneLineByTokens(out, text, b, e);
        }
        if (c == '\r' && k + 1 < e && text[k + 1] == '\n') ++k;
        out += isBlank(c) ? ' ' : c;
    }
}

void appendClosers(std::string& out, std::string_view text, const Token& last, std::string_view closers,
                   std::string_view tail, bool ownLine, bool oneLine) {
    if (last.has(LoneBackslash)) {
        if (last.kind != Tok::String)
            out += "FFFD";  // as browsers read it: U+FFFD
        else if (!oneLine)
            out += "\r\n";  // "\" and a line end: the string goes on
    }
    if (last.has(Unclosed)) {
        if (last.kind == Tok::String)
            out += text[last.begin];
        else if (last.kind == Tok::Comment)
            out += "*/";
        else
            out += ')';
    }
    if (closers.empty() && tail.empty()) return;
    if (ownLine && (out.empty() || out.back() != '\n')) out += "\r\n";
    const char first = closers.empty() ? tail.front() : closers.back();
    if (!ownLine && sjis::isTrailByte(static_cast<unsigned char>(first)) && endsInLoneLead(out))
        out += ' ';  // else the lead byte would take the closer as its trail byte
    for (auto it = closers.rbegin(); it != closers.rend(); ++it) out += *it;
    out += tail;
}

bool staysWithin(std::string_view text, bool blocks) {
    // Without quotes, escapes, comments, braces, brackets and semicolons only parentheses
    // can matter: balanced, and no address among them, they stay within.
    int parens = 0;
    bool plain = true;
    for (size_t k = 0; k < text.size() && plain; ++k) {
        switch (text[k]) {
            case '(': ++parens; break;
            case ')': plain = --parens >= 0; break;
            case '"': case '\'': case '\\': case '{': case '}': case '[': case ']': case ';': plain = false; break;
            case '/': plain = k + 1 >= text.size() || text[k + 1] != '*'; break;
            default: break;
        }
    }
    if (plain && parens == 0) {
        bool url = false;
        for (size_t k = text.find('('); k != npos && !url; k = text.find('(', k + 1))
            url = k >= 3 && sjis::equalsIgnoreCase(text.substr(k - 3, 3), "url");
        if (!url) return true;
    }
    Tokenizer tz(text);
    Brackets brackets;
    for (Token t = tz.next(); t.kind != Tok::End; t = tz.next()) {
        if (t.has(Unclosed) || t.kind == Tok::BadString) return false;
        if (brackets.empty() && (t.kind == Tok::Semicolon || t.kind == Tok::CloseCurly ||
                                 (t.kind == Tok::OpenCurly && !blocks)))
            return false;
        brackets.take(t.kind);
    }
    return brackets.empty();
}

bool isOneName(std::string_view text) {
    if (text.empty()) return false;
    Tokenizer tz(text);
    const Token t = tz.next();
    return t.kind == Tok::Ident && t.end == text.size();
}

bool startsAsNoRule(std::string_view text) {
    if (text.empty() || (text[0] != '@' && text[0] != '<' && text[0] != '-')) return false;
    const Tok first = Tokenizer(text).next().kind;
    return first == Tok::AtKeyword || first == Tok::Cdo || first == Tok::Cdc;
}

bool needsLineEndAfter(std::string_view text) {
    if (text.find_first_of("\"'\\") == npos) return false;
    Tokenizer tz(text);
    Token last;
    for (Token t = tz.next(); t.kind != Tok::End; t = tz.next()) last = t;
    // A string the text leaves open was cut short by a line end.
    return last.kind == Tok::BadString || (last.kind == Tok::String && last.has(Unclosed)) ||
           last.has(LoneBackslash) || (last.kind == Tok::Delim && text[last.begin] == '\\');
}

void appendEscaped(std::string& out, std::string_view text, bool name) {
    bool loneLead = false;  // the last character was a lead byte without its trail byte
    auto escape = [&] {
        if (loneLead) out += ' ';  // else the backslash would become its trail byte
        out += '\\';
    };
    for (size_t k = 0; k < text.size();) {
        char c = text[k];
        size_t len = sjis::charLength(text, k);
        if (c == '\\') {
            if (k + 1 < text.size() && !isLineEnd(text[k + 1])) {
                len = 1 + sjis::charLength(text, k + 1);
            } else {
                escape();
                out += "5C ";  // a backslash of its own
                loneLead = false;
                ++k;
                continue;
            }
        } else {
            if (isBlank(c)) {
                len = blankLength(text, k);
                c = ' ';
            }
            if (c == '"' || c == '\'' || c == ';' || c == '{' || c == '}' || c == '(' || c == ')' || c == '[' ||
                c == ']' || (c == '*' && k > 0 && text[k - 1] == '/') || (name && (c == ':' || c == ' '))) {
                escape();
                out += c;
                loneLead = false;
                k += len;
                continue;
            }
            if (c == ' ') {
                out += ' ';
                loneLead = false;
                k += len;
                continue;
            }
        }
        const size_t last = len == 2 && c == '\\' ? k + 1 : k;
        loneLead = (len == 1 || last != k) && sjis::isLeadByte(static_cast<unsigned char>(text[last])) &&
                   sjis::charLength(text, last) == 1;
        out.append(text, k, len);
        k += len;
    }
}

}  // namespace pavik::css
