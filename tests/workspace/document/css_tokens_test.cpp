// Tokens cut as browsers cut them, and blocks that end where they end token by token.
#include <gtest/gtest.h>

#include <random>

#include "workspace/document/css_text.h"
#include "workspace/document/css_tokens.h"

using namespace pavik::css;

namespace {

// "kind[text]" per token, blanks as "_"; flags after the kind: "!" unclosed, "~" blank tail,
// "^" hexadecimal tail.
std::string tokens(std::string_view text) {
    // Indexed by the numeric value of Tok, so the entries must stay in the order of its
    // enumerators; the kind with an empty entry prints nothing before its bracket, as in "[\\]"
    // and "[>]" below.
    static const char* const kNames[] = {"end", "_",  "C",  "I",  "F",  "A", "H", "S", "BS", "U", "BU", "N", "P",
                                         "D",   "",   "CDO", "CDC", ":", ";", ",", "[", "]",  "(", ")",  "{", "}"};
    std::string out;
    Tokenizer tz(text);
    // Whitespace prints "_" without its text. Every other token prints its kind, any flags, then
    // the exact bytes from begin to end, so the cases check both the kind and where each cut
    // falls.
    for (Token t = tz.next(); t.kind != Tok::End; t = tz.next()) {
        if (!out.empty()) out += ' ';
        if (t.kind == Tok::Whitespace) {
            out += '_';
            continue;
        }
        out += kNames[static_cast<int>(t.kind)];
        if (t.has(Unclosed)) out += '!';
        if (t.has(BlankTail)) out += '~';
        if (t.has(HexTail)) out += '^';
        out += '[' + std::string(text.substr(t.begin, t.end - t.begin)) + ']';
    }
    return out;
}

}  // namespace

// Each expected string lists every token, so one wrong boundary shows up as a shifted bracket.
// "1url(", "#url(" and "@url(" show that no address forms when "url" belongs to a number, hash or
// at-keyword, while "-url(" is still a function.
TEST(CssTokens, CutAsBrowsersCutThem) {
    struct Case {
        const char* what;
        std::string input, expected;
    };
    const Case cases[] = {
        {"an address takes what a block would", "url(a;{b})", "U[url(a;{b})]"},
        {"with a quote it is a function", "url( 'a' )", "F[url(] _ S['a'] _ )[)]"},
        {"a blank inside makes it bad, up to \")\"", "url(a b;}) x", "BU[url(a b;})] _ I[x]"},
        {"the name spelled with escapes", "u\\72l(a)", "U[u\\72l(a)]"},
        {"no address after a number, \"#\", \"@\" or \"-\"", "1url(a) #url(a) @url(a) -url(a)",
         "D[1url] ([(] I[a] )[)] _ H[#url] ([(] I[a] )[)] _ A[@url] ([(] I[a] )[)] _ F[-url(] I[a] )[)]"},
        {"a string ends before a line end", "'a\nb'", "BS['a] _ I[b] S![']"},
        {"\"\\\" and a line end go on with it", "'a\\\r\nb' c", "S['a\\\r\nb'] _ I[c]"},
        {"a hexadecimal escape takes one blank", "\\31 a \\31  ;\\31;", "I[\\31 a] _ I~[\\31 ] _ ;[;] I^[\\31] ;[;]"},
        {"\"\\\" before a line end stands alone", "a\\\nb", "I[a] [\\] _ I[b]"},
        {"numbers, percentages and dimensions", "+.5e3px 10% -1 1e", "D[+.5e3px] _ P[10%] _ N[-1] _ D[1e]"},
        {"\"<!--\" and \"-->\"", "<!--a-->", "CDO[<!--] I[a--] [>]"},
        {"a trail byte is never read alone", "\x83{\x83}'\x83\\'", "I[\x83{\x83}] S['\x83\\']"},
        {"the end of the text closes", "/* a", "C![/* a]"},
    };
    for (const Case& c : cases) EXPECT_EQ(tokens(c.input), c.expected) << c.what;
}

// findBlockEnd skips plain text byte by byte; token by token, brackets matched as browsers
// match them, the block must end at the same place, with the same brackets left open.
TEST(CssText, BlocksEndWhereTheyEndTokenByToken) {
    // The pieces mix brackets, strings, comment marks, escapes, url( in both cases and lead bytes
    // alone or before "{" or "u", so the byte scan meets every construct that can hide or hold a
    // bracket.
    const std::vector<std::string> pieces = {
        "{", "}", "(", ")", "[", "]", "url(", "URL(", "x", "1", "#", "@", "-", ".", " ", "\n", "\"", "'", "/*",
        "*/", "\\", "\\31 ", "<!--", "\x83", "\x83{", "\x83u", "a", ";"};
    std::mt19937 rng(4242);
    for (int round = 0; round < 3000; ++round) {
        // Each text opens with "{" at position 0, the position findBlockEnd is given. The
        // reference walk starts with "}" owed on the Brackets stack to match it.
        std::string text = "{";
        for (int k = rng() % 30; k > 0; --k) text += pieces[rng() % pieces.size()];
        Tokenizer tz(text, 1);
        Brackets brackets;
        brackets.open('}');
        // If the block never closes, the end is the size of the text and the brackets still open
        // stay on the stack.
        size_t end = text.size();
        for (Token t = tz.next(); t.kind != Tok::End; t = tz.next()) {
            brackets.take(t.kind);
            if (brackets.empty()) {
                end = t.end;
                break;
            }
        }
        // Both the end offset and the list of closers still owed must agree with the token walk.
        const BlockEnd found = findBlockEnd(text, 0);
        ASSERT_EQ(found.End, end) << text;
        ASSERT_EQ(found.Closers, brackets.closers()) << text;
    }
}

// staysWithin answers most texts by a quick scan; token by token, it must say the same.
TEST(CssText, StaysWithinSaysWhatTheTokensSay) {
    // Lead bytes placed before brackets and a backslash, alone or inside strings, test that the
    // quick scan never takes a trail byte for a bracket or an escape.
    const std::vector<std::string> pieces = {
        "{", "}", "(", ")", "[", "]", "url(", "x", " ", "\n", "\"", "'", "/*", "*/", "\\", ";", "=",
        "\x83]", "\x83[", "\x95\\", "\x83", "\"a\"", "'b'", "\"\x83]\""};
    // The reference answer fails on any unclosed token or bad string, on ";" or "}" at depth zero,
    // on "{" at depth zero unless blocks are allowed, and on any bracket left open at the end.
    const auto byTokens = [](std::string_view text, bool blocks) {
        Tokenizer tz(text);
        Brackets brackets;
        for (Token t = tz.next(); t.kind != Tok::End; t = tz.next()) {
            if (t.has(Unclosed) || t.kind == Tok::BadString) return false;
            if (brackets.empty() &&
                (t.kind == Tok::Semicolon || t.kind == Tok::CloseCurly || (t.kind == Tok::OpenCurly && !blocks)))
                return false;
            brackets.take(t.kind);
        }
        return brackets.empty();
    };
    std::mt19937 rng(77);
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        for (int k = rng() % 8; k > 0; --k) text += pieces[rng() % pieces.size()];
        // Twenty thousand texts of zero to seven pieces, each checked with blocks both disallowed
        // and allowed.
        for (bool blocks : {false, true}) ASSERT_EQ(staysWithin(text, blocks), byTokens(text, blocks)) << text;
    }
}
