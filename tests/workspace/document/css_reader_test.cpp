/*
 * Drives AnalyzeCSS with table-driven cases that compare the dump of the returned document with an
 * expected text, and with random and very large inputs that are checked for invariants and for
 * finishing at all. Each Case holds an input and its expected dump. runCases reads every input
 * afresh, so the cases share no state. In the expected dumps, a rule line shows the selector, a
 * bracketed pair of parts derived from it, any leading comments and the declarations; "@ " lines
 * hold kept text and "trailing" holds comments after the last item. RecordingSink records every
 * progress call in order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/cp932.h"
#include "tests/workspace/document/document_dump.h"
#include "workspace/document/css_reader.h"

using namespace pavik;
using pavik::test::dump;

namespace {

// Joined in the cases below, the pair puts brace-valued trail bytes side by side in values,
// comments and selectors, where a reader that took them for braces would open or close a rule.
const std::string kMa = "\x83\x7D";  // マ: trail byte "}"
const std::string kBo = "\x83\x7B";  // ボ: trail byte "{"

// One table row: `what` names the case in failure output, and an empty `expected` is the dump of a
// document with nothing in it.
struct Case {
    const char* what;
    std::string input;
    std::string expected;  // dump of the document
};

// EXPECT rather than ASSERT, so one failing row does not stop the rest; the row's `what` is
// streamed into the failure message.
void runCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(dump(AnalyzeCSS(c.input).Document), c.expected) << c.what;
}

// Keeps every setProgress value and status text in call order, so the progress test can check the
// first and last values and the order of those between them.
class RecordingSink : public ProgressSink {
public:
    void setProgress(int p) override { progress.push_back(p); }
    void setStatus(std::string_view s) override { status.emplace_back(s); }
    std::vector<int> progress;
    std::vector<std::string> status;
};

}  // namespace

// Each case reads one rule whose selector is kept as written, while the bracket shows the parts
// derived from it: "A.red:hover" gives A and red, and ".red:hover" gives an empty first part and
// "red:hover". The last case shows that rules stay in file order, case included, and are not
// sorted.
TEST(CssReader, SelectorsAsInTheirExamples) {
    runCases({
        {"empty", "", ""},
        {"class and pseudo-class", "A.red:hover { color: red; }", "A.red:hover [A|red] {color=red}\n"},
        {"class only", ".red:hover { }", ".red:hover [|red:hover] {}\n"},
        {"group", "H1, H2 { }", "H1, H2 [H1|] {}\n"},
        {"descendant", "DIV P { }", "DIV P [DIV|] {}\n"},
        {"pseudo-class", "A:visited { }", "A:visited [A|] {}\n"},
        {"kept as read", "A:hover P { }", "A:hover P [A|] {}\n"},
        {"file order", "p{} B{} a{} A{}", "p [p|] {}\nB [B|] {}\na [a|] {}\nA [A|] {}\n"},
    });
}

// Line ends and tabs between the tokens of a selector become blanks, so no CR or LF reaches the
// selector; here "H1,\r\n\tH2" leaves two spaces after the comma. Statements before a rule become
// kept-text items in the place they stood, even an @charset that does not open the file.
TEST(CssReader, SelectorsSpanningLinesAndRulesSharingLines) {
    runCases({
        {"two rules on a line", "H1 { color: red; } H2 { color: blue; }",
         "H1 [H1|] {color=red}\nH2 [H2|] {color=blue}\n"},
        {"minified", "a{b:c}d{e:f;g:h}", "a [a|] {b=c}\nd [d|] {e=f; g=h}\n"},
        {"selector on its own line", "H1\r\n{\r\ncolor: red;\r\n}\r\n", "H1 [H1|] {color=red}\n"},
        {"group over lines", "H1,\nH2\n{ }", "H1, H2 [H1|] {}\n"},
        {"group over CR LF lines", "H1,\r\n\tH2 { }", "H1,  H2 [H1|] {}\n"},
        {"statements kept in place", "@import url(a.css);\n@charset \"x\";H1 { }",
         "@ @import url(a.css);\n@ @charset \"x\";\nH1 [H1|] {}\n"},
    });
}

// Each case puts a two-byte character whose trail byte is a brace, backslash or bracket where a
// single-byte reader would end a value, comment, selector or string. The dump shows the bytes kept
// untouched and the rule's bounds unchanged.
TEST(CssReader, DoubleByteCharactersNeverOpenOrCloseARule) {
    runCases({
        {"trail bytes in a value", "a { font-family: " + kMa + kBo + "; color: red }",
         "a [a|] {font-family=" + kMa + kBo + "; color=red}\n"},
        {"trail bytes in a comment in a rule",
         "a { margin: 0; /* " + kMa + "-" + kBo + " */ padding: 1px }",
         "a [a|] {margin=0; /* " + kMa + "-" + kBo + " */ padding=1px}\n"},
        {"trail bytes in a selector", "." + kBo + kMa + " { x: y }",
         "." + kBo + kMa + " [|" + kBo + kMa + "] {x=y}\n"},
        {"a trail byte equal to a backslash", "a { content: \"\x83\x5C\"; b: c }",
         "a [a|] {content=\"\x83\x5C\"; b=c}\n"},
        {"a comment after a lone lead byte stays, or what follows would be its trail byte",
         "a { b: \x81/**/[c; d] }", "a [a|] {b=\x81/**/[c; d]}\n"},
    });
}

TEST(CssReader, EveryCommentStaysWithTheItemItStoodBefore) {
    runCases({
        {"all before a rule, in order", "/* one */ /* two */\nA { }", "A [A|] /* one */\r\n/* two */ {}\n"},
        {"in a body, before the declaration that follows", "/* a */ A { /* b */ c: d; /* e */ }",
         "A [A|] /* a */ {/* b */ c=d /* e */}\n"},
        {"in a value", "a { b: c /* x */ d; e: f }", "a [a|] {/* x */ b=c  d; e=f}\n"},
        {"after a value, with what follows", "a { b: c /* d */; e: f /* g */ }", "a [a|] {b=c; /* d */ e=f /* g */}\n"},
        {"after the last item", "a { b: c } /* x */\n/*# y */", "a [a|] {b=c}\ntrailing /* x */\r\n/*# y */\n"},
        {"line ends kept as CR LF", "/* a\r\n b\n c\r*/\nx { }", "x [x|] /* a\r\n b\r\n c\r\n*/ {}\n"},
        {"before kept text, in front of it", "/* m */ @page x { } /* i */ @import y;",
         "@ /* m */\r\n@page x { }\n@ /* i */\r\n@import y;\n"},
        {"in a nested rule's selector, before it", "a { b: c; /* n */ &:x { } }", "a [a|] {b=c}\na:x [a|] /* n */ {}\n"},
        {"cut out, it joins what stood beside it", "div/* c */.x { }", "div.x [div|x] /* c */ {}\n"},
        {"where that would run tokens together it stays", "a/**/b { c: 0/**/auto }", "a/**/b [a/**/b|] {c=0/**/auto}\n"},
        {"stray close is text", "a */ b { }", "a */ b [a|] {}\n"},
        {"generator comment dropped, the others kept",
         "/* mine */\n/* Generator Pavik - Build155 - on x */\r\n\r\nA { }", "A [A|] /* mine */ {}\n"},
        {"comment marks inside a string", "a { content: \"/*\"; b: c }",
         "a [a|] {content=\"/*\"; b=c}\n"},
    });
}

// Values split at ";" only outside strings, url() and parentheses, so url(data:...;base64,...) and
// calc(... (2px; 3px)) stay whole. Tabs and line ends read as blanks, and blanks around a value
// are trimmed. A hex escape loses the blank that ends it ("\\31 " gives "\\31"), while "1px \\9"
// keeps its inner space. An empty piece between ";;" makes no declaration, but "color: ;" keeps
// one with an empty value.
TEST(CssReader, DeclarationsSplitOutsideStringsAndParentheses) {
    runCases({
        {"url", "a { background-image: url(a.gif); color: red }",
         "a [a|] {background-image=url(a.gif); color=red}\n"},
        {"none", "a { background-image: none; color: red }",
         "a [a|] {background-image=none; color=red}\n"},
        {"url with scheme", "a { background: url(http://x.jp/a.gif) no-repeat; b: c }",
         "a [a|] {background=url(http://x.jp/a.gif) no-repeat; b=c}\n"},
        {"data uri", "a { background-image: url(data:image/png;base64,AB==); b: c }",
         "a [a|] {background-image=url(data:image/png;base64,AB==); b=c}\n"},
        {"quoted data uri", "a{b:url(\"data:x;y,%3c\");c:d}",
         "a [a|] {b=url(\"data:x;y,%3c\"); c=d}\n"},
        {"quotes", "a { content: \"x;y:z\"; font-family: 'a;b' }",
         "a [a|] {content=\"x;y:z\"; font-family='a;b'}\n"},
        {"braces in strings", "a { content: \"}\"; b: '{' } c { }",
         "a [a|] {content=\"}\"; b='{'}\nc [c|] {}\n"},
        {"escaped brace", "a { content: \\}; b: c }", "a [a|] {content=\\}; b=c}\n"},
        {"value holding a colon", "a { b: c:d }", "a [a|] {b=c:d}\n"},
        {"empty repeat declares nothing", "a { --x: 1;; color: ; }", "a [a|] {--x=1; color=}\n"},
        {"no closing semicolon", "H1 { color: red }", "H1 [H1|] {color=red}\n"},
        {"name keeps its case", "a { COLOR : Red }", "a [a|] {COLOR=Red}\n"},
        {"an escape ends a value without its blank", "a { b: 1px \\9; c: \\31 ; d: e }", "a [a|] {b=1px \\9; c=\\31; d=e}\n"},
        {"nested parentheses", "a { b: calc(1px + (2px; 3px)); c: d }",
         "a [a|] {b=calc(1px + (2px; 3px)); c=d}\n"},
        {"line end and tab are blanks", "a { font-family: x,\ny;\tmargin:\t1px\t2px }",
         "a [a|] {font-family=x, y; margin=1px 2px}\n"},
    });
}

// Kept as written, where browsers ignore it: a declaration without a name, a rule whose
// prelude holds a ";" (browsers take the text before it as part of the prelude) and a block
// without a selector in a rule.
TEST(CssReader, TextBrowsersIgnoreIsKeptAsWritten) {
    // A piece without a name is kept as a declaration with an empty name and the whole piece as
    // its value ("=blue", "=: red"). Top-level text that is not a rule runs as kept text up to and
    // including the next block. A block with no selector inside a rule becomes such a nameless
    // declaration, and a rule after it is unnested with the outer selector in front ("A B").
    runCases({
        {"a piece without a colon declares nothing", "p { color: red; blue; x: y }", "p [p|] {color=red; =blue; x=y}\n"},
        {"nothing before the colon", "a { : red; b: c }", "a [a|] {=: red; b=c}\n"},
        {"only a value", "a { red }", "a [a|] {=red}\n"},
        {"a statement before a rule", "foo; .a { color: red }", "@ foo; .a { color: red }\n"},
        {"a lone semicolon", "a { } ; b { c: d } e { }", "a [a|] {}\n@ ; b { c: d }\ne [e|] {}\n"},
        {"an at-rule after it is part of it", "x; @media y { a { } } b { }", "@ x; @media y { a { } }\nb [b|] {}\n"},
        {"the comments before it lead it", "/* c */ foo; /* d */ .a { }", "@ /* c */\r\nfoo; /* d */ .a { }\n"},
        {"at the end of the text", "a { } foo; bar /* c */", "a [a|] {}\n@ foo; bar /* c */\n"},
        {"without a semicolon at the end", "a { } foo", "a [a|] {}\n@ foo\n"},
        {"a block without a selector", "A { { x: 1 } B { y: 2 } }", "A [A|] {={ x: 1 }}\nA B [A|] {y=2}\n"},
        {"one in a nested rule", "E { F { { z: 3 } } }", "E [E|] {}\nE F [E|] {={ z: 3 }}\n"},
        {"after a declaration, with its line ends", "A { x: 1; /* c */ {\n\ty: 2 } z: 3 }",
         "A [A|] {x=1; /* c */ ={\r\n\ty: 2 }; z=3}\n"},
        {"closed where the text ends", "A { { x: 'y", "A [A|] {={ x: 'y'\r\n}}\n"},
    });
    // Text swallowed into kept text is not reported as an at-rule, even though "@media" appears
    // inside it.
    EXPECT_TRUE(AnalyzeCSS("x; @media y { }").AtRules.empty());
}

// Strings, addresses, brackets and blocks as browsers read them: what browsers drop is kept
// as written where it stood (a declaration without a name, or kept text), and it takes with
// it what browsers take with it.
TEST(CssReader, ReadsAsBrowsersRead) {
    // Each case checks where reading resumes after a string cut by a line end, a bad url(), an
    // open bracket or a stray brace. The cut piece becomes a nameless declaration holding the raw
    // text, with its line ends as CR LF. Whatever that text leaves open is closed at the end of
    // the block, innermost first: in the third case a quote, CR LF, then ")". At the top level, a
    // stray "}" or a bad string in a selector turns the next rule into kept text, and "<!--" and
    // "-->" stand as kept items of their own.
    runCases({
        {"a string ends at its line end, the block stays open and takes the next rule",
         "P { font-family: \"Arial; color: red }\nB { color: blue }",
         "P [P|] {=font-family: \"Arial; color: red }\r\nB { color: blue }}\n"},
        {"the declaration after the line end is read", "P { font-family: \"Arial; color: red\n; color: blue }",
         "P [P|] {=font-family: \"Arial; color: red; color=blue}\n"},
        {"a string in brackets ends at its line end, the brackets stay open",
         "a { x: (; y: \"\n\"); color: red }", "a [a|] {=x: (; y: \"\r\n\"); color: red }\"\r\n)}\n"},
        {"\"\\\" and a line end go on with a string, its tab stays", "a { content: \"x\t\\\ny\"; b: c }",
         "a [a|] {content=\"x\ty\"; b=c}\n"},
        {"the end of the file closes a string", "a { b: it's; c: d }", "a [a|] {b=it's; c: d }'}\n"},
        {"\"\\\" before a line end, outside a string", "a { b: c\\\n; d: e }", "a [a|] {=b: c\\; d=e}\n"},
        {"an address holds \";\" and braces", "a { b: url(x;{y}); c: d }", "a [a|] {b=url(x;{y}); c=d}\n"},
        {"a bad address runs to its \")\"", "a { b: url(x y;}z); c: d }", "a [a|] {=b: url(x y;}z); c=d}\n"},
        {"and past a line end", "a { b: url(x\n; c: d }", "a [a|] {=b: url(x\r\n; c: d })}\n"},
        {"the end of the file closes an address", "a { b: url(x", "a [a|] {b=url(x)}\n"},
        {"url( with a string is a function", "a { b: url( \"x;y\" ); c: d }", "a [a|] {b=url( \"x;y\" ); c=d}\n"},
        {"brackets hold \";\" and \"}\"", "a { b: [x;}]; c: d }", "a [a|] {b=[x;}]; c=d}\n"},
        {"one left open holds the rest of the file", "a { b: (x; } c { d: e }", "a [a|] {b=(x; } c { d: e })}\n"},
        {"the end of the file closes them, innermost first", "a { b: (c [d", "a [a|] {b=(c [d])}\n"},
        {"a custom property holds blocks", "a { --x: { b: c; }; d: e }", "a [a|] {--x={ b: c; }; d=e}\n"},
        {"a stray \"}\" at the top drops the rule after it", "a { b: c } } d { e: f } g { h: i }",
         "a [a|] {b=c}\n@ } d { e: f }\ng [g|] {h=i}\n"},
        {"a bad string in a selector drops the rule", "a\"b\n{ c: d } e { f: g }", "@ a\"b\r\n{ c: d }\ne [e|] {f=g}\n"},
        {"and in a nested rule's selector", "a { \"x\n b { c: d } e: f }", "a [a|] {=\"x\r\n b { c: d }; e=f}\n"},
        {"a bad string in an at-rule's prelude", "@media \"x\n{ a { b: c } } d { e: f }",
         "@ @media \"x\r\n{ a { b: c } }\nd [d|] {e=f}\n"},
        {"an at-rule statement runs on past \"}\"", "@import x } A { b: c } B { d: e }",
         "@ @import x } A { b: c }\nB [B|] {d=e}\n"},
        {"\"<!--\" and \"-->\" at the top are no part of a selector", "<!-- a { b: c } -->",
         "@ <!--\na [a|] {b=c}\n@ -->\n"},
        {"nothing nests in a rule browsers drop", "{ .x { color: red } } a, { b { c: d } }",
         " [|] {=.x { color: red }}\na, [a|] {=b { c: d }}\n"},
    });
}

TEST(CssReader, JunkDoesNotDisturbTheRulesAroundIt) {
    runCases({
        {"unclosed rule at the end", "a { b: c } d { e: f", "a [a|] {b=c}\nd [d|] {e=f}\n"},
        {"unclosed comment at the end", "a { b: c } /* d { e: f }", "a [a|] {b=c}\ntrailing /* d { e: f }*/\n"},
        {"unclosed at-rule", "a { b: c } @page x { d { e: f }", "a [a|] {b=c}\n@ @page x { d { e: f }\r\n}\n"},
        {"byte-order mark", "\xEF\xBB\xBF" "body { x: y }", "body [body|] {x=y}\n"},
        {"empty selector", "{ x: y }", " [|] {x=y}\n"},
        {"lone lead byte at the end", "a { b: c }\x83", "a [a|] {b=c}\n@ \x83\n"},
        {"lone lead byte before a brace", "a\x83 { b: c }", "a\x83 [a\x83|] {b=c}\n"},
    });
    // NUL bytes are kept as text.
    std::string nul("a\0b { c: d\0e }", 14);
    // The input is built with an explicit length of 14 so that its NULs survive; the read treats
    // them as ordinary bytes, leaving "a\0b" and "d\0e" at three bytes each.
    CssReadResult r = AnalyzeCSS(nul);
    ASSERT_EQ(r.Document.ruleCount(), 1u);
    EXPECT_EQ(r.Document.rules()[0]->Data.Selector, std::string("a\0b", 3));
    EXPECT_EQ(r.Document.rules()[0]->Declarations[0].Value, std::string("d\0e", 3));
}

TEST(CssReader, RandomBytesNeitherCrashNorLeakLineEndsIntoSelectorsOrDeclarations) {
    // The fixed seed makes a failure repeat with the same text. Three bytes in four come from the
    // alphabet, which favours openers, closers and two-byte lead and trail bytes; the fourth is
    // any of the 256 values.
    std::mt19937 rng(20240607);
    const std::string alphabet = "{}{};:;:/**/\"'()\\@ \r\n\tab.#,\x83\x7D\x7B\x5C\x81\xFF";
    for (int round = 0; round < 300; ++round) {
        std::string text;
        size_t len = rng() % 400;
        for (size_t i = 0; i < len; ++i)
            text += rng() % 4 ? alphabet[rng() % alphabet.size()] : static_cast<char>(rng() % 256);
        CssReadResult r = AnalyzeCSS(text);
        for (const auto& rule : r.Document.rules()) {
            EXPECT_EQ(rule->Data.Selector.find_first_of("\r\n"), std::string::npos) << text;
            if (!rule->Data.Comment.empty()) {
                EXPECT_TRUE(rule->Data.Comment.starts_with("/*") && rule->Data.Comment.ends_with("*/")) << text;
            }
            for (const auto& d : rule->Declarations) {  // text browsers drop is kept as written
                if (d.Name.empty()) continue;
                EXPECT_EQ((d.Name + d.Value).find_first_of("\r\n"), std::string::npos) << text;
            }
        }
    }
}

// No timing is asserted: the counts check the results, and a reader that went back over the text
// for each rule or each open quote would make this test run very much longer.
TEST(CssReader, LargeInputsStayLinear) {
    // One 2 MB line without any line end, a rule per 12 bytes.
    std::string line;
    // Each repetition adds exactly one rule, so the count must equal the number of repetitions.
    for (int i = 0; i < 170000; ++i) line += "a{b:c;d:e}";
    EXPECT_EQ(AnalyzeCSS(line).Document.ruleCount(), 170000u);
    // Unmatched quotes and parentheses on one long line.
    std::string quotes = "a { b: " + std::string(1 << 20, '\'') + " }";
    quotes += std::string(1 << 19, '"') + "x { y: " + std::string(1 << 19, '(') + "; z: w }";
    EXPECT_EQ(AnalyzeCSS(quotes).Document.ruleCount(), 2u);
    // An unclosed comment, a million blocks without a selector left open (kept as one), and a
    // million nested rules left open (kept as written).
    EXPECT_EQ(AnalyzeCSS("/*" + std::string(1 << 20, '*')).Document.ruleCount(), 0u);
    EXPECT_EQ(AnalyzeCSS("a {" + std::string(1 << 20, '{')).Document.ruleCount(), 1u);
    std::string deep = "a {";
    for (int i = 0; i < (1 << 20); ++i) deep += "b{";
    // The million open "b{" rules count as a single kept nested rule.
    EXPECT_EQ(AnalyzeCSS(deep).KeptNestedRules, 1u);
    // Nested rules, blocks and at-rules, fifty thousand each.
    std::string nested = "a { ";
    // Per repetition, the &:b rule and the rule wrapped by @media make two nested rules, and three
    // frame items are expected, one of them a block.
    for (int i = 0; i < 50000; ++i) nested += "&:b { c: d } @media e { f: g } @font-face { h: i } ";
    CssReadResult r = AnalyzeCSS(nested + "}");
    EXPECT_EQ(r.NestedRules, 100000u);  // the blocks' rules too
    EXPECT_EQ(r.Document.blocks().size(), 50000u);
    EXPECT_EQ(r.Document.frame().size(), 150000u);
}

TEST(CssReader, ReportsProgressWhileReadingAndZeroAtTheEnd) {
    std::string text;
    while (text.size() < (size_t{1} << 20)) text += "a.b { color: red; margin: 0 }\n";
    RecordingSink sink;
    AnalyzeCSS(text, &sink);
    EXPECT_EQ(sink.status, (std::vector<std::string>{"スタイルシートの解析中"}));
    ASSERT_GE(sink.progress.size(), 5u);
    EXPECT_EQ(sink.progress.front(), 0);
    EXPECT_EQ(sink.progress.back(), 0);
    // The values between the first and last 0 must never go down, must start above zero and must
    // stay at or below 100.
    const std::vector<int> during(sink.progress.begin() + 1, sink.progress.end() - 1);
    EXPECT_TRUE(std::is_sorted(during.begin(), during.end()) && during.front() > 0 && during.back() <= 100);
}
