// At-rules kept as written, rules in the blocks of conditional group rules read into their
// blocks, nested rules expanded, open blocks closed at the end of the file, and no stray
// brace in what the writer makes of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "tests/workspace/document/brace_check.h"
#include "tests/workspace/document/document_dump.h"
#include "vocabulary/fixed_texts.h"
#include "workspace/document/css_reader.h"
#include "workspace/document/css_writer.h"

using namespace pavik;

namespace {

// A fixed time, so the generator line and every written sheet come out byte for byte the same on
// each run.
const auto kTime = std::chrono::system_clock::time_point(std::chrono::seconds(1700000000));
const std::string kMa = "\x83\x7D";  // マ: trail byte "}"
const std::string kBo = "\x83\x7B";  // ボ: trail byte "{"

// Writes the whole document read, stamped with the fixed time.
std::string writeAll(const CssReadResult& r) { return writeStyleSheet(r.Document, kTime); }

// A rule as the writer puts it, with "\n" for CR LF.
std::string rule(std::string_view selector, std::initializer_list<std::string_view> decls = {},
                 std::string_view comment = "") {
    // The comment, if any, ends in a line end, so even a rule with no comment starts after an
    // empty line; each declaration takes its own line, and an empty line follows the "}".
    std::string s = std::string(comment) + "\n" + std::string(selector) + " {\n";
    for (std::string_view d : decls) s += std::string(d) + "\n";
    return s + "}\n\n";
}

// A block as the writer puts it, with "\n" for CR LF.
std::string block(std::string_view prelude, const std::string& items = "", std::string_view comment = "",
                  std::string_view closing = "") {
    // closing is text written on its own line just before the block's "}", such as comments left
    // at the end of the block; items are rules or blocks already in written form.
    return std::string(comment) + "\n" + std::string(prelude) + " {\n" + items +
           (closing.empty() ? "" : std::string(closing) + "\n") + "}\n\n";
}

struct Case {
    const char* what;
    std::string input;
    std::string expected;  // what follows the generator line and its empty line; "\n" for CR LF
};

// Each case is also read back: the written text must read to itself.
void runCases(const std::vector<Case>& cases) {
    // Every written sheet opens with the generator comment and an empty line; expected texts hold
    // only what follows them.
    const std::string head = generatorComment(kTime) + "\r\n\r\n";
    for (const Case& c : cases) {
        std::string expected;
        // Each "\n" of the expected text becomes CR LF, the writer's line end; a CR already in it
        // is kept as it stands.
        for (char ch : c.expected) expected += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
        CssReadResult r = AnalyzeCSS(c.input);
        const std::string out = writeAll(r);
        EXPECT_EQ(out, head + expected) << c.what;
        // The brace check scans the output on its own and compares it with the document's kept
        // texts and blocks; an empty result means nothing was found wrong.
        EXPECT_EQ(test::strayBraces(out, r.Document), "") << c.what << "\n" << out;
        // Reading the written text and writing it again must give the same bytes, so one pass of
        // writing already reaches a fixed point.
        EXPECT_EQ(writeAll(AnalyzeCSS(out)), out) << c.what << ", read back";
    }
}

}  // namespace

// AtRules lists each at-keyword kept as written, in file order; @media and @supports, read as
// blocks, are left out, while @page inside a rule is listed.
TEST(AtRules, StatementsAreKeptAsWrittenWhereTheyStood) {
    runCases({
        {"in file order", "A { b: c }\n@charset \"x\";\n@import url(a.css)\n  screen;\n@layer a, b;",
         rule("A", {"b : c ;"}) + "@charset \"x\";\n@import url(a.css)\n  screen;\n@layer a, b;\n"},
        {"their comments stay in them, those before them lead them",
         "/* c */ @import /* i */ 'x.css'; A { }", "/* c */\n@import /* i */ 'x.css';\n" + rule("A")},
        {"double-byte characters", "@import " + kMa + kBo + ";", "@import " + kMa + kBo + ";\n"},
        {"cut short by the end", "A { } @import 'x.css'  ", rule("A") + "@import 'x.css'\n;\n"},
        {"cut short in a comment", "@import x /* y", "@import x /* y*/\n;\n"},
        {"a stray brace does not end one: the block after it is its own", "@import x } A { b: c } B { }",
         "@import x } A { b: c }\n\n" + rule("B")},
    });
    // Blocks read as blocks are not kept.
    EXPECT_EQ(AnalyzeCSS("@charset \"x\"; @media a { } .a { @supports b { } @page { } } @font-face { } @-x-y;").AtRules,
              (std::vector<std::string>{"@charset", "@page", "@font-face", "@-x-y"}));
}

TEST(AtRules, BlocksOfOtherAtRulesAreKeptAsWrittenWhereTheyStood) {
    // Blocks of at-rules that are not conditional group rules stay one kept text each, inner rules
    // and all, followed by an empty line; a lone CR between them also ends a line.
    runCases({
        {"rules inside stay inside", "@document url(x) { .x { display: none } }\nA { b: c }",
         "@document url(x) { .x { display: none } }\n\n" + rule("A", {"b : c ;"})},
        {"kinds, line ends, comments and nested blocks in file order",
         "@font-face { font-family: x;\r\n  src: url(a.woff) }\n"
         "@keyframes k { /* c */ from { opacity: 0 }\n to { opacity: 1 } }\nP { }\n"
         "@-moz-document x { @media x { .y { z: 0 } } }\r@page :first { margin: 1in; }\n"
         "@property --p { syntax: '*' } @counter-style c { } @font-feature-values F { @swash { s: 1 } } @foo bar { }",
         "@font-face { font-family: x;\n  src: url(a.woff) }\n\n"
         "@keyframes k { /* c */ from { opacity: 0 }\n to { opacity: 1 } }\n\n" +
             rule("P") +
             "@-moz-document x { @media x { .y { z: 0 } } }\n\n@page :first { margin: 1in; }\n\n"
             "@property --p { syntax: '*' }\n\n@counter-style c { }\n\n@font-feature-values F { @swash { s: 1 } }\n\n"
             "@foo bar { }\n\n"},
        {"braces in strings, escapes, comments and double-byte characters do not count",
         "@foo x { a:after { content: \"}\" } /* } */ .b\\} { c: '{' } ." + kMa + " { } }",
         "@foo x { a:after { content: \"}\" } /* } */ .b\\} { c: '{' } ." + kMa + " { } }\n\n"},
        {"a comment before one leads it", "/* m */ @page x { } A { }", "/* m */\n@page x { }\n\n" + rule("A")},
        {"inside a conditional group rule's block", "@media x { @keyframes k { from { a: b } } .y { } }",
         block("@media x", "@keyframes k { from { a: b } }\n\n" + rule(".y"))},
    });
}

// Rules inside the blocks of conditional group rules are rules of the document in their
// blocks, written back inside them; the dump shows the blocks and what they hold.
TEST(Blocks, ReadAsRulesOfTheirBlocksAndWrittenBackInside) {
    // Each row states two results for one input: the dump of the document read and the written
    // text.
    struct Row {
        const char* what;
        std::string input;
        std::string dump;     // of the document read, "\n" for CR LF in comments too
        std::string written;  // as runCases
    };
    const Row rows[] = {
        {"each kind, the at-keyword as written",
         "@media (min-width: 768px) { .a { b: c } } @supports (d: e) { F { } } @container side (width > 1px) { G { } }"
         " @LAYER base { H { } } @layer { I { } } @scope (.c) to (.d) { J { } } @starting-style { K { } }",
         "block @media (min-width: 768px) {\n  .a [|a] {b=c}\n}\nblock @supports (d: e) {\n  F [F|] {}\n}\n"
         "block @container side (width > 1px) {\n  G [G|] {}\n}\nblock @LAYER base {\n  H [H|] {}\n}\n"
         "block @layer {\n  I [I|] {}\n}\nblock @scope (.c) to (.d) {\n  J [J|] {}\n}\nblock @starting-style {\n  K [K|] {}\n}\n",
         block("@media (min-width: 768px)", rule(".a", {"b : c ;"})) + block("@supports (d: e)", rule("F")) +
             block("@container side (width > 1px)", rule("G")) + block("@LAYER base", rule("H")) +
             block("@layer", rule("I")) + block("@scope (.c) to (.d)", rule("J")) + block("@starting-style", rule("K"))},
        {"nested in each other, blanks of the prelude as spaces",
         "@supports (a: b) {\n  @media\tprint  and (x) {\n .y { z: 0 } }\n .w { } }",
         "block @supports (a: b) {\n  block @media print  and (x) {\n    .y [|y] {z=0}\n  }\n  .w [|w] {}\n}\n",
         block("@supports (a: b)", block("@media print  and (x)", rule(".y", {"z : 0 ;"})) + rule(".w"))},
        {"the same selector inside and outside, two blocks of one prelude stay two",
         ".a { b: c } @media x { .a { b: d } } @media x { .a { b: e } } .a { b: f }",
         ".a [|a] {b=c}\nblock @media x {\n  .a [|a] {b=d}\n}\nblock @media x {\n  .a [|a] {b=e}\n}\n.a [|a] {b=f}\n",
         rule(".a", {"b : c ;"}) + block("@media x", rule(".a", {"b : d ;"})) + block("@media x", rule(".a", {"b : e ;"})) +
             rule(".a", {"b : f ;"})},
        {"empty, and holding only comments",
         "@media x { } @media y { /* c */ /* d */ }",
         "block @media x {\n}\nblock @media y {\n} /* c */\r\n/* d */\n",
         block("@media x") + block("@media y", "", "", "/* c */\n/* d */")},
        {"comments before, in the prelude, before a rule and at the end",
         "/* a */ @media /* b */ screen { /* c */ .x { } /* d */ } /* e */",
         "block @media  screen /* a */\r\n/* b */ {\n  .x [|x] /* c */ {}\n} /* d */\ntrailing /* e */\n",
         block("@media  screen", rule(".x", {}, "/* c */"), "/* a */\n/* b */", "/* d */") + "/* e */\n"},
        {"a comment that keeps two words apart stays in the prelude", "@media/**/screen { }",
         "block @media/**/screen {\n}\n", block("@media/**/screen")},
        {"in a rule: a rule of the parent's selector inside the block, its nested rules too",
         ".a { color: red; @media (x) { color: blue; &:hover { top: 0 } } margin: 0 }",
         ".a [|a] {color=red; margin=0}\nblock @media (x) {\n  .a [|a] {color=blue}\n  .a:hover [|a:hover] {top=0}\n}\n",
         rule(".a", {"color : red ;", "margin : 0 ;"}) +
             block("@media (x)", rule(".a", {"color : blue ;"}) + rule(".a:hover", {"top : 0 ;"}))},
        {"in a block in a rule in a block", "@media x { .a { @supports (y) { b: c } } }",
         "block @media x {\n  .a [|a] {}\n  block @supports (y) {\n    .a [|a] {b=c}\n  }\n}\n",
         block("@media x", rule(".a") + block("@supports (y)", rule(".a", {"b : c ;"})))},
        {"kept text and statements inside", "@media x { @import y; @layer a, b; .z { } }",
         "block @media x {\n  @ @import y;\n  @ @layer a, b;\n  .z [|z] {}\n}\n",
         block("@media x", "@import y;\n@layer a, b;\n" + rule(".z"))},
        {"text browsers drop in it is kept in it", "@media x { a; b { c: d } <!-- e { } .f { } }",
         "block @media x {\n  @ a; b { c: d }\n  @ <!-- e { }\n  .f [|f] {}\n}\n",
         block("@media x", "a; b { c: d }\n\n<!-- e { }\n\n" + rule(".f"))},
        {"a prelude its \"}\" cuts short keeps the block as written", "@media x { .a { } b } .c { }",
         "@ @media x { .a { } b }\n.c [|c] {}\n", "@media x { .a { } b }\n\n" + rule(".c")},
        {"so does one the end cuts short, and a prelude browsers drop", "@media 'y\n{ .a { } } @media x { b",
         "@ @media 'y\r\n{ .a { } }\n@ @media x { b\r\n}\n", "@media 'y\n{ .a { } }\n\n@media x { b\n}\n\n"},
        {"the end closes what is open, innermost first", "@media x { @supports y { .a { b: c",
         "block @media x {\n  block @supports y {\n    .a [|a] {b=c}\n  }\n}\n",
         block("@media x", block("@supports y", rule(".a", {"b : c ;"})))},
    };
    // Each row is checked both as a dump and through runCases, which also checks the braces and
    // the read-back.
    for (const Row& r : rows) {
        EXPECT_EQ(test::dump(AnalyzeCSS(r.input).Document), r.dump) << r.what;
        runCases({{r.what, r.input, r.written}});
    }
    // Deeper than 63 blocks: the innermost is kept as written in its parent, read back so.
    std::string deep;
    // 64 nested @media blocks, one more than the 63 the reader builds.
    for (int i = 0; i < 64; ++i) deep += "@media x { ";
    // One rule in the innermost, then a closer for every block.
    deep += ".a { }" + std::string(64, '}');
    const CssReadResult r = AnalyzeCSS(deep);
    // The 64th block, with the rule in it, is kept as text inside the 63rd, so no rule is read at
    // all.
    EXPECT_EQ(r.Document.blocks().size(), 63u);
    EXPECT_EQ(r.Document.ruleCount(), 0u);
    const std::string out = writeAll(r);
    // Kept text this deep must still balance and read back unchanged.
    EXPECT_EQ(test::strayBraces(out, r.Document), "");
    EXPECT_EQ(writeAll(AnalyzeCSS(out)), out);
}

TEST(Nesting, NestedRulesBecomeRulesOfTheirOwn) {
    // Nested rules are written after their parent as rules of their own with combined selectors,
    // in the order of their "{"; where nesting is refused, the inner text stays in the parent as a
    // declaration ending in " ;".
    runCases({
        {"the parent keeps what is around them", "A { color: red; &:hover { color: blue } margin: 0 }",
         rule("A", {"color : red ;", "margin : 0 ;"}) + rule("A:hover", {"color : blue ;"})},
        {"the next rule is not swallowed", "A { color: red; &:hover { color: blue } } B { x: y }",
         rule("A", {"color : red ;"}) + rule("A:hover", {"color : blue ;"}) + rule("B", {"x : y ;"})},
        {"lists multiply, the parent's parts outside", "a, b { c, d { x: y } }",
         rule("a, b") + rule("a c, a d, b c, b d", {"x : y ;"})},
        {"& stands for the parent", "a { &.x, .y & { x: y } }", rule("a") + rule("a.x, .y a", {"x : y ;"})},
        {"deeper levels combine with the combined selector", "a { b { c { x: y } } }",
         rule("a") + rule("a b") + rule("a b c", {"x : y ;"})},
        {"commas in strings and parentheses do not split", "a { [t=\"x,y\"], :is(b, c) { x: y } }",
         rule("a") + rule("a [t=\"x,y\"], a :is(b, c)", {"x : y ;"})},
        {"the selector starts after the last semicolon", "a { x: 1; y: 2 b { z: 3 } }",
         rule("a", {"x : 1 ;"}) + rule("a y: 2 b", {"z : 3 ;"})},
        {"comments stay where they stood, in the innermost open rule",
         "/* 1 */ A { /* 2 */ &:hover { /* 3 */ } /* 4 */ }",
         "/* 1 */\nA {\n/* 4 */\n}\n\n/* 2 */\nA:hover {\n/* 3 */\n}\n\n"},
        {"in the order of their \"{\", after the parent", "A { & { x: 1 } } A { y: 2 }",
         rule("A") + rule("A", {"x : 1 ;"}) + rule("A", {"y : 2 ;"})},
        {"a trail byte equal to a brace opens nothing", "a { ." + kBo + " { b: c } }",
         rule("a") + rule("a ." + kBo, {"b : c ;"})},
        {"a lone lead byte before \"&\" leaves the parent's characters whole", kMa + "{\x83&{",
         rule(kMa) + rule("\x83 " + kMa)},
        {"and after it", "a\x83 { &b { } }", rule("a\x83") + rule("a\x83 b")},
        {"an escape that ends the parent keeps its blank", ".\\31 { b { } }", rule(".\\31") + rule(".\\31  b")},
        {"but not at the end", ".\\31 { b & { } }", rule(".\\31") + rule("b .\\31")},
        {"an escaped blank that ends a selector stays", "a { b\\  { } }", rule("a") + rule("a b\\ ")},
        {"none under an empty selector: kept in it as written", "{ .x { color: red } }",
         rule("", {".x { color: red } ;"})},
        {"nor under a list with an empty part, nor with one", "a, { b { } } c { d, { } }",
         rule("a,", {"b { } ;"}) + rule("c", {"d, { } ;"})},
        {"nor where the parent's text would close its brackets early", "a) { :is(&, }) { } }",
         rule("a)", {":is(&, }) { } ;"})},
    });
    // "&" joins the parent with no space, so the nested rule's selector is "A.red:hover".
    EXPECT_EQ(test::dump(AnalyzeCSS("A { &.red:hover { } }").Document), "A [A|] {}\nA.red:hover [A|red] {}\n");
}

TEST(Nesting, BlocksInsideRulesHoldTheRuleSelectorOthersAreKeptAroundIt) {
    // An at-rule block inside a rule: conditional ones become blocks holding a rule of the
    // parent's selector; others are kept as written, with that selector wrapped around their body.
    runCases({
        {"the rule keeps its declarations", ".a { color: red; @media (x) { color: blue } }",
         rule(".a", {"color : red ;"}) + block("@media (x)", rule(".a", {"color : blue ;"}))},
        {"in the order of their @ among the rules, with the combined selector",
         ".a { @media x { y: z } .b { @supports (d) { c: d } } } @media w { }",
         rule(".a") + block("@media x", rule(".a", {"y : z ;"})) + rule(".a .b") +
             block("@supports (d)", rule(".a .b", {"c : d ;"})) + block("@media w")},
        {"its comments go with the block, or with what they stand before in it",
         ".a { /* b */ @media /* p */ x { /* c */ &:hover { d: e } } }",
         rule(".a") + block("@media  x", rule(".a") + rule(".a:hover", {"d : e ;"}, "/* c */"), "/* b */\n/* p */")},
        {"another at-rule: kept around the rule selector", ".a { @page x { /* c */ b: c } }",
         rule(".a") + "@page x { .a {  /* c */ b: c  } }\n\n"},
        {"after a prelude that ends in a bad string, on a line of its own", "a[x='1'] { @media 'y\n{ b: c } }",
         rule("a[x='1']") + "@media 'y\n{ a[x='1'] {  b: c  } }\n\n"},
    });
}

TEST(Nesting, TheEndOfTheFileClosesWhatIsOpenInnermostFirst) {
    // At the end of input, every open comment, string, rule and block is closed, innermost first,
    // and the written text closes each of them explicitly.
    runCases({
        {"an open rule keeps its body", "A { b: c", rule("A", {"b : c ;"})},
        {"innermost first", "A { b: c; & { d: e", rule("A", {"b : c ;"}) + rule("A", {"d : e ;"})},
        {"a rule's open comment is closed", "A { b: c; /* d", "\nA {\nb : c ;\n/* d*/\n}\n\n"},
        {"an at-rule block", "@page x { a { b: c }", "@page x { a { b: c }\n}\n\n"},
        {"inside a comment", "@page x { a { /* b", "@page x { a { /* b*/\n}}\n\n"},
        {"a string", "@page x { a { content: \"b", "@page x { a { content: \"b\"\n}}\n\n"},
        {"an at-rule inside a rule", ".a { @page x { y: z", rule(".a") + "@page x { .a {  y: z } }\n\n"},
        {"a block inside a rule", ".a { @media x { y: z", rule(".a") + block("@media x", rule(".a", {"y : z ;"}))},
    });
}

TEST(Nesting, LongListsMoveTheParentIntoIsAndHostileNestingIsKeptAsWritten) {
    // Nine levels of "a, b" ask for 512 parts: the ninth level puts the eighth's 256 in :is().
    std::string css;
    // Each level doubles the list: level k asks for 2^k parts, 512 at the ninth.
    for (int i = 0; i < 9; ++i) css += "a, b { ";
    CssReadResult r = AnalyzeCSS(css + std::string(9, '}'));
    // The innermost rule is the last of the document's rules.
    const std::string ninth(r.Document.rules().back()->Data.Selector);  // the innermost
    // Skips the leading ":is(" (4 bytes) and stops at the first ") a, " to cut out the eighth
    // level's list.
    const std::string eighth = ninth.substr(4, ninth.find(") a, ") - 4);
    // 256 parts joined by 255 commas: the eighth level was still expanded in full.
    EXPECT_EQ(std::count(eighth.begin(), eighth.end(), ','), 255);
    // GetNodeParent finds an entry for the eighth list as its own selector text.
    EXPECT_NE(r.Document.GetNodeParent(eighth), nullptr);
    // Rather than 512 parts, the parent list goes into :is() once for each of the two inner parts.
    EXPECT_EQ(ninth, ":is(" + eighth + ") a, :is(" + eighth + ") b");

    // Too deep, too wide, or too large for what all holds: kept as written, read back so.
    struct Case {
        const char* what;
        std::string input;
        size_t rules, kept;  // rules read, nested rules kept as written
    };
    std::string deep, wide, lists;
    // 70 levels of "a {", past the 63 allowed below the top.
    for (int i = 0; i < 70; ++i) deep += "a { ";
    // A rule after all the closers must still be read: the expected 2 rules are the outer "a" and
    // B, with the deep nesting kept as one text.
    deep += std::string(70, '}') + " B { c: d }";
    // Each part is "p" plus 249 letters, 250 bytes; 256 of them with ", " between make 64,510
    // bytes.
    for (int i = 0; i < 256; ++i) wide += (i ? ", p" : "p") + std::string(249, 'a' + i % 26);  // 64 KB
    // The first pass opens the parent's block; 600 six-byte nested rules follow, each needing a
    // combined selector of about 64 KB, so all 600 are kept as written and only the parent is a
    // rule.
    for (int i = 0; i < 600; ++i) wide += i ? "x { } " : " { x { } ";
    wide += "}";
    // Ten alternatives at each of seven levels, never closed; the end of input closes them.
    for (int i = 0; i < 7; ++i) lists += "a,b,c,d,e,f,g,h,i,j{";  // 7 levels of 10: 10^7 parts
    std::string all;  // 60 KB selectors, each nested once
    // Each rule of about 60 KB nests a rule with "&", which copies its selector; a pair holds
    // about 120 KB, so 279 pairs stay under 32 MiB and the nested rules of the last 21 are kept as
    // written.
    for (int i = 0; i < 300; ++i) all += ".a" + std::to_string(i) + std::string(60000, 'x') + " { & { } }\n";
    const Case cases[] = {
        {"more than 63 levels below the top", deep, 2, 1},
        {"a selector of 64 KB taken by six bytes", wide, 1, 600},
        {"lists that multiply", lists, 1, 1},
        {"past 32 MB of selectors and kept text: rules of the top level whole", all, 2 * 279, 300 - 279},
    };
    // Each case checks the rule count, the count of nested rules kept as written, and that the
    // written text reads back to itself.
    for (const Case& c : cases) {
        r = AnalyzeCSS(c.input);
        EXPECT_EQ(r.Document.ruleCount(), c.rules) << c.what;
        EXPECT_EQ(r.KeptNestedRules, c.kept) << c.what;
        const std::string out = writeAll(r);
        EXPECT_EQ(writeAll(AnalyzeCSS(out)), out) << c.what;
    }
}

// Junk made of braces, at-rules, nesting, quotes and double-byte characters: whatever is read,
// the writer puts no stray brace, and the kept texts read back as they were.
TEST(Writer, RandomJunkNeverGetsAStrayBrace) {
    // "\x83\x5C" is a two-byte character whose trail byte is a backslash; a lone "\x83" is a lead
    // byte with nothing of its own after it.
    const std::vector<std::string> pieces = {
        "{", "}", "{", "}", ";", ":", "@media x", "@import y", "&", ",", " ", "\n", "\r\n", "/*", "*/",
        "\"", "'", "\\", "a", ".b", "(", ")", "[", "]", kMa, kBo, "\x83\x5C", "\x83"};
    // A fixed seed, so any failing input comes back on every run and is printed with the
    // assertion.
    std::mt19937 rng(1313);
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        // Between 0 and 39 pieces per round, so the empty input is tried too.
        for (int k = rng() % 40; k > 0; --k) text += pieces[rng() % pieces.size()];
        CssReadResult first = AnalyzeCSS(text);
        const std::string out = writeAll(first);
        // ASSERT stops at the first failing round and prints the input that caused it.
        ASSERT_EQ(test::strayBraces(out, first.Document), "") << text;
        CssReadResult second = AnalyzeCSS(out);
        // The second read must give the same frame, item for item, with the same texts.
        ASSERT_EQ(second.Document.frame().size(), first.Document.frame().size()) << text;
        for (size_t k = 0; k < first.Document.frame().size(); ++k)
            ASSERT_EQ(second.Document.frame()[k].Text, first.Document.frame()[k].Text) << text;
    }
}
