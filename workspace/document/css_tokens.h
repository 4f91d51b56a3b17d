#pragma once
// The tokens of CSS text, cut as browsers cut them (the tokenizer of CSS syntax), over CP932
// bytes. No Qt; nothing is copied: a token is a span of the text.
// - A double-byte character is one character: its trail byte, which may equal "{", "\" or a
//   letter, is never read on its own. Every byte from 0x80 up starts a character of a name,
//   and so does NUL (browsers read it as U+FFFD).
// - Line ends are LF, CR, CR LF (one line end) and FF; blanks are those, space and tab.
// - A string ends at its closing quote, at the end of the text, or as a bad string before an
//   unescaped line end; "\" before a line end continues it on the next line.
// - "url(" not followed by a quote takes the address up to ")" as one token (a bad one when
//   it holds a quote, a "(", a blank inside, a control character or a bad escape).
// - Comments come as tokens of their own, so that the reader can keep them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pavik::css {

enum class Tok : std::uint8_t {
    End,  // the end of the text
    Whitespace,
    Comment,
    Ident,
    Function,  // a name and "(" ("url(" too when a quote follows)
    AtKeyword,
    Hash,
    String,
    BadString,  // cut short by a line end, which is not part of it
    Url,
    BadUrl,
    Number,
    Percentage,
    Dimension,
    Delim,  // any other character
    Cdo,    // "<!--"
    Cdc,    // "-->"
    Colon,
    Semicolon,
    Comma,
    OpenSquare,
    CloseSquare,
    OpenParen,
    CloseParen,
    OpenCurly,
    CloseCurly,
};

// Token flags.
enum : std::uint8_t {
    Unclosed = 1,        // a string, address or comment that the end of the text ended
    HexTail = 2,         // ends in a hexadecimal escape without its blank: a blank after it
                         // would be taken into the escape
    LoneBackslash = 4,   // ends in a "\" that the end of the text left alone
    NotPlain = 8,        // holds a blank other than a space (also the one ending an escape),
                         // or, a string, "\" before a line end
    BlankTail = 16,      // ends in a hexadecimal escape and the blank that ends it
};

struct Token {
    Tok kind = Tok::End;
    std::uint8_t flags = 0;
    size_t begin = 0, end = 0;
    bool has(std::uint8_t flag) const { return (flags & flag) != 0; }
};

inline bool isLineEnd(char c) { return c == '\n' || c == '\r' || c == '\f'; }
inline bool isBlank(char c) { return c == ' ' || c == '\t' || isLineEnd(c); }

// Where the text of token t of `text` ends when it ends a selector, name or value: before the
// blank that ends a last escape (BlankTail). The writer puts a blank or a line end after each,
// which ends the escape the same.
inline size_t pieceEnd(std::string_view text, const Token& t) {
    if (!t.has(BlankTail)) return t.end;
    return t.end >= 2 && text[t.end - 1] == '\n' && text[t.end - 2] == '\r' ? t.end - 2 : t.end - 1;
}

namespace detail {
// For the common tokens read inline: 1 blank, 2 ASCII letter or "_", 3 digit or "-", 4 ":",
// ";", ",", a bracket or a brace.
constexpr std::array<std::uint8_t, 256> makeQuick() {
    std::array<std::uint8_t, 256> t{};
    for (unsigned char c : {' ', '\t', '\n', '\r', '\f'}) t[c] = 1;
    for (int c = 'a'; c <= 'z'; ++c) t[c] = 2;
    for (int c = 'A'; c <= 'Z'; ++c) t[c] = 2;
    t['_'] = 2;
    for (int c = '0'; c <= '9'; ++c) t[c] = 3;
    t['-'] = 3;
    for (unsigned char c : {':', ';', ',', '(', ')', '[', ']', '{', '}'}) t[c] = 4;
    return t;
}
inline constexpr std::array<std::uint8_t, 256> kQuick = makeQuick();
}  // namespace detail

class Tokenizer {
public:
    explicit Tokenizer(std::string_view text, size_t at = 0) : s_(text), i_(at) {}
    // The next token: blanks, plain ASCII names and single punctuation are read inline.
    [[gnu::always_inline]] Token next() {
        const size_t n = s_.size();
        if (i_ >= n) return nextOther();
        const unsigned char c = static_cast<unsigned char>(s_[i_]);
        const std::uint8_t q = detail::kQuick[c];
        Token t;
        t.begin = i_;
        if (q == 1) {
            size_t k = i_;
            while (k < n && s_[k] == ' ') ++k;
            while (k < n && detail::kQuick[static_cast<unsigned char>(s_[k])] == 1) {
                if (s_[k] != ' ') t.flags = NotPlain;
                ++k;
            }
            t.kind = Tok::Whitespace;
            t.end = i_ = k;
            return t;
        }
        if (q == 2) {
            size_t k = i_ + 1;
            while (k < n && (detail::kQuick[static_cast<unsigned char>(s_[k])] & 2)) ++k;
            const unsigned char d = k < n ? static_cast<unsigned char>(s_[k]) : ' ';
            if (d == '(' || d == '\\' || d >= 0x80 || d == 0) return nextOther();
            t.kind = Tok::Ident;
            t.end = i_ = k;
            return t;
        }
        if (q == 4) {
            switch (c) {
                case ':': t.kind = Tok::Colon; break;
                case ';': t.kind = Tok::Semicolon; break;
                case ',': t.kind = Tok::Comma; break;
                case '(': t.kind = Tok::OpenParen; break;
                case ')': t.kind = Tok::CloseParen; break;
                case '[': t.kind = Tok::OpenSquare; break;
                case ']': t.kind = Tok::CloseSquare; break;
                case '{': t.kind = Tok::OpenCurly; break;
                default: t.kind = Tok::CloseCurly; break;
            }
            t.end = ++i_;
            return t;
        }
        return nextOther();
    }
    size_t position() const { return i_; }
    void seek(size_t at) { i_ = at; }
    std::string_view text() const { return s_; }

private:
    Token nextOther();
    size_t blanks(size_t k, std::uint8_t& flags) const;
    size_t escape(size_t k, std::uint8_t& flags) const;  // k at "\" of a valid escape
    size_t name(size_t k, std::uint8_t& flags, bool& escaped) const;
    bool startsName(size_t k) const;
    // The sign at i_ ("#", "@") starts a `kind` token of the name after it when `named`, else is a delim.
    void nameAfterSign(Token& t, Tok kind, bool named);
    bool startsNumber(size_t k) const;
    bool validEscape(size_t k) const;
    void identLike(Token& t);
    void numeric(Token& t);
    void string(Token& t);
    void url(Token& t, size_t k);
    void badUrl(Token& t, size_t k);

    std::string_view s_;
    size_t i_;
};

// Whether tokens a and b of `text`, written one right after the other, would read as other
// tokens (two names as one, "/" and "*" as a comment, a blank taken into an escape): a
// comment between them keeps them apart. Errs on the side of yes.
bool wouldMerge(std::string_view text, const Token& a, const Token& b);

// Whether a name (escapes read) starts with "--": a custom property.
bool isCustomPropertyName(std::string_view name);

}  // namespace pavik::css
