#pragma once
// Style sheet text as browsers read it, shared by the reader and the writer: brackets and
// blocks matched over tokens (css_tokens.h), the one-line form the reader keeps of a
// selector, name or value, what closes text that the end of the file cut short, and what the
// writer must escape so that a text stays within its place. Texts are CP932 bytes. No Qt.
#include <cstddef>
#include <string>
#include <string_view>

#include "workspace/document/css_tokens.h"

namespace pavik::css {

inline constexpr size_t npos = std::string_view::npos;

// [begin, end) in the text it was taken from.
struct TextSpan {
    size_t begin, end;
};

// The brackets open at a point of the text, as browsers match them: "(" (also a function's),
// "[" and "{" each wait for their own closer; any other closer is plain text.
class Brackets {
public:
    // Follows one token.
    void take(Tok kind) {
        switch (kind) {
            case Tok::OpenParen:
            case Tok::Function: closers_ += ')'; break;
            case Tok::OpenSquare: closers_ += ']'; break;
            case Tok::OpenCurly: closers_ += '}'; break;
            case Tok::CloseParen: pop(')'); break;
            case Tok::CloseSquare: pop(']'); break;
            case Tok::CloseCurly: pop('}'); break;
            default: break;
        }
    }
    bool empty() const { return closers_.empty(); }
    // The closers waited for, outermost first.
    const std::string& closers() const { return closers_; }
    void clear() { closers_.clear(); }
    void open(char closer) { closers_ += closer; }

private:
    void pop(char c) {
        if (!closers_.empty() && closers_.back() == c) closers_.pop_back();
    }
    std::string closers_;
};

// Where the block opened by the "{" at `open` ends.
struct BlockEnd {
    size_t End;           // index after the matching "}", or the text's size
    std::string Closers;  // what the end of the text left open, outermost first ("" when closed)
    Token Last;           // the last token read
};
BlockEnd findBlockEnd(std::string_view text, size_t open);

// Appends text with every line end (CR LF, LF or a lone CR) written as CR LF.
void appendCrLf(std::string& out, std::string_view text);

// Appends tokens [b, e) of `text` (b and e at token boundaries, no bad string, no "\" before a
// line end) as one line that means the same: blanks (also the one ending an escape) become
// spaces, "\" and a line end inside a string go, and so does a "\" the end of the file left
// in one. A comment goes, unless the tokens beside it would then read as others (two names
// as one, say): then it stays, on one line. The blank that ends a last escape goes
// (pieceEnd). Text without a quote, "\" or "/" is only scanned for blanks; a caller that
// knows from the tokens' flags (NotPlain, LoneBackslash) and its comments that nothing needs
// doing may copy it [b, pieceEnd) instead.
void appendOneLine(std::string& out, std::string_view text, size_t b, size_t e);

// Appends what closes text that the end of the file cut short, as a browser reads it, after
// the text's last token `last`: a string's quote (a "\" the end left in it made harmless), an
// address's ")", a comment's "*/" ("\FFFD" for a name's lone "\"); then `closers` (from
// Brackets, innermost last) and `tail`, on a line of their own when `ownLine`. `oneLine`: the
// text was made by appendOneLine (which dropped a string's lone "\").
void appendClosers(std::string& out, std::string_view text, const Token& last, std::string_view closers,
                   std::string_view tail, bool ownLine, bool oneLine);

// Whether text, written as a selector, name or value between the writer's own marks, stays
// within its place: no ";", "{" or "}" outside brackets ("{}" blocks allowed with `blocks`),
// every bracket closed, and no string, address or comment that runs on past its end.
bool staysWithin(std::string_view text, bool blocks);

// Whether text is one name token, as a declaration's name must be to read back as one.
bool isOneName(std::string_view text);

// Whether text starts with what makes a rule something else at the top level: an at-keyword,
// "<!--" or "-->".
bool startsAsNoRule(std::string_view text);

// Whether a ";" written after text with one blank between would be taken into its last
// token: a string cut short by a line end, or a "\" before one.
bool needsLineEndAfter(std::string_view text);

// Appends text with every character that could reach past it escaped: quotes, ";", braces,
// brackets, "/*" and a lone "\"; line ends and tabs become blanks. With `name`, also ":"
// and blanks, so that the name is one word.
void appendEscaped(std::string& out, std::string_view text, bool name);

}  // namespace pavik::css
