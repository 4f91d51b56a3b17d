/*
 * Reads CSS with AnalyzeCSS, writes it back with writeStyleSheet at a fixed time and compares the
 * result with an expected layout. It then reads that output again to check that it gives the same
 * rules and the same text. Expected strings use "\n", which crLf turns into CR LF, and head
 * supplies the generator comment and empty line that every written sheet starts with, placed after
 * an opening @charset line when there is one. Other tests build documents by hand and check the
 * preview sink's charset line, progress, digests of changed rules and the writing of a single
 * rule.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>

#include "tests/workspace/document/document_dump.h"
#include "vocabulary/fixed_texts.h"
#include "workspace/document/css_reader.h"
#include "workspace/document/css_writer.h"

using namespace pavik;
using pavik::test::dump;
using pavik::test::dumpWritten;

namespace {

// A fixed time, so generatorComment gives the same line in the expected text and in the written
// one.
const auto kTime = std::chrono::system_clock::time_point(std::chrono::seconds(1700000000));

std::string write(const StyleDocument& doc) { return writeStyleSheet(doc, kTime); }

std::string head() { return generatorComment(kTime) + "\r\n\r\n"; }

// Every LF becomes CR LF, including one already after a CR, so what is passed in must use bare
// "\n".
std::string crLf(std::string_view s) {
    std::string out;
    for (char c : s) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

struct Case {
    const char* what;
    std::string input;
    std::string expected;  // what follows the generator line and its empty line; "\n" for CR LF
};

// The written text, and that it reads back to itself.
void runCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        const CssReadResult first = AnalyzeCSS(c.input);
        const std::string out = write(first.Document);
        // For an expected text that starts with @charset, the head goes right after that line: the
        // first "\n" found in the LF text sits at the "\r" of the CR LF text, so adding 2 reaches
        // the next line. For "@charset \"Shift_JIS\";\n", find gives 21 and the head is inserted
        // at 23.
        EXPECT_EQ(out, c.expected.starts_with("@charset") ? crLf(c.expected).insert(c.expected.find('\n') + 2, head())
                                                          : head() + crLf(c.expected))
            << c.what;
        // Dumps of the first and second reads must match, and writing the second read must give
        // the same bytes again.
        const CssReadResult second = AnalyzeCSS(out);
        EXPECT_EQ(dumpWritten(second.Document), dumpWritten(first.Document)) << c.what;
        EXPECT_EQ(write(second.Document), out) << c.what << ", read back";
    }
}

}  // namespace

// An empty document writes only the generator line and one empty line, both ending in CR LF.
TEST(CssWriter, GeneratorLineAndEmptyDocument) {
    StyleDocument empty;
    std::string text = write(empty);
    EXPECT_EQ(text, head());
    EXPECT_EQ(text.rfind("/* Generator Pavik - Build155 - on ", 0), 0u);
    EXPECT_EQ(text.substr(text.size() - 7), " */\r\n\r\n");
}

// Each rule is written as its selector, " {", one "name : value ;" line per declaration and "}",
// with empty lines between items. Rules with equal selectors stay separate and in file order, and
// statements stay where they stood.
TEST(CssWriter, RulesAndAtRulesInFileOrder) {
    runCases({
        {"same-specificity rules keep their order",
         ".navbar { position: relative } .fixed-top { position: fixed } A { b: c }",
         "\n.navbar {\nposition : relative ;\n}\n\n\n.fixed-top {\nposition : fixed ;\n}\n\n\nA {\nb : c ;\n}\n\n"},
        {"a block stays before the rule after it", "@page :first { margin: 1px } .y { color: green }",
         "@page :first { margin: 1px }\n\n\n.y {\ncolor : green ;\n}\n\n"},
        {"statements where they stood", "a { } @import 'x'; @layer l; b { }",
         "\na {\n}\n\n@import 'x';\n@layer l;\n\nb {\n}\n\n"},
        {"rules with the same selector keep their own declarations", "A { color: red } A { margin: 0 }",
         "\nA {\ncolor : red ;\n}\n\n\nA {\nmargin : 0 ;\n}\n\n"},
        {"rules of any selector, an empty one too", "{ kept: 1 } :root { --x: 1 } * { y: 2 }",
         "\n {\nkept : 1 ;\n}\n\n\n:root {\n--x : 1 ;\n}\n\n\n* {\ny : 2 ;\n}\n\n"},
    });
}

// An @charset that opens the file is written before the generator line; one found later is kept as
// text where it stood.
TEST(CssWriter, CharsetFirstOfAll) {
    runCases({
        {"before the generator line", "@charset \"Shift_JIS\";\nA { }", "@charset \"Shift_JIS\";\n\nA {\n}\n\n"},
        {"only where it began the file", "A { } @charset \"x\";", "\nA {\n}\n\n@charset \"x\";\n"},
    });
}

// The preview's copy names the encoding of its bytes, Shift_JIS, in place of the sheet's own
// statement, however the text is cut into pieces; the written text itself keeps the statement.
TEST(CssWriter, PreviewCopySaysShiftJisInPlaceOfTheSheetsCharset) {
    struct Case {
        const char* what;
        std::string input;
        std::string ownLine;  // what the written text starts with before the generator line
    };
    const Case cases[] = {
        {"no statement", "H1::after { content: \"\x93\xfa\" }", ""},
        {"UTF-8", "@charset \"UTF-8\";\nH1 { }", "@charset \"UTF-8\";\r\n"},
        {"Shift_JIS already", "@charset \"Shift_JIS\";H1 { }", "@charset \"Shift_JIS\";\r\n"},
        {"not at the start: kept where it stood", "A { } @charset \"x\";", ""},
    };
    for (const Case& c : cases) {
        const StyleDocument doc = AnalyzeCSS(c.input).Document;
        const std::string written = write(doc);
        // The written text must start with the sheet's own @charset line, if any, then the head.
        // The preview expects that text with the own line replaced by a Shift_JIS one, or with
        // that line added when there was none.
        ASSERT_EQ(written.rfind(c.ownLine + head(), 0), 0u) << c.what;
        const std::string expected = "@charset \"Shift_JIS\";\r\n" + written.substr(c.ownLine.size());
        // Feeding the sink one byte, five bytes and everything at once checks that the replacement
        // works when the start of the text is split over several calls.
        for (size_t pieceSize : {size_t(1), size_t(5), written.size()}) {
            std::string preview;
            const TextSink sink = previewStyleSheetSink(doc, [&](std::string_view p) { preview += p; });
            for (size_t at = 0; at < written.size(); at += pieceSize) sink(std::string_view(written).substr(at, pieceSize));
            EXPECT_EQ(preview, expected) << c.what << ", pieces of " << pieceSize;
        }
    }
}

// Comments before a rule each get their own line before the selector, and comments in a body get
// their own lines where they stood. The comment of a declaration dropped for its empty value is
// kept, and a comment's inner line break stays inside it.
TEST(CssWriter, EveryCommentWhereItStood) {
    runCases({
        {"licence, rule, inner and trailing comments",
         "/*!\n * Licence\n */\n/* a */ /* b */\nA { /* c */ b: c; /* d */ }\n/*# sourceMappingURL=x.map */",
         "/*!\n * Licence\n */\n/* a */\n/* b */\nA {\n/* c */\nb : c ;\n/* d */\n}\n\n/*# sourceMappingURL=x.map */\n"},
        {"before an at-rule, and inside it", "/* m */\n@page x { /* i */ }", "/* m */\n@page x { /* i */ }\n\n"},
        {"of a declaration left out", "A { /* c */ color: ; }", "\nA {\n/* c */\n}\n\n"},
        {"words on two lines stay apart", "/* disabled\nworks */ a { }", "/* disabled\nworks */\na {\n}\n\n"},
    });
}

// Custom properties are written even when their value is empty, as " :  ;", while an ordinary
// property with an empty value is left out. Names starting with an escape, "\\--x" and "\\2d -y",
// are kept the same way.
TEST(CssWriter, EveryDeclarationWithAValueAndEveryCustomProperty) {
    runCases({
        {"custom properties with empty values", "A { --x: ; --y:; color: red; margin: ; }",
         "\nA {\n--x :  ;\n--y :  ;\ncolor : red ;\n}\n\n"},
        {"an empty piece declares nothing", "A { --x: 1;; }", "\nA {\n--x : 1 ;\n}\n\n"},
        {"a name spelled with an escape, blocks in the value", "A { \\--x: { b }; \\2d -y: }",
         "\nA {\n\\--x : { b } ;\n\\2d -y :  ;\n}\n\n"},
    });
}

// Nameless declarations are written as their raw text followed by " ;", and kept text is written
// as it was read, on lines of its own.
TEST(CssWriter, TextBrowsersIgnoreIsWrittenAsRead) {
    runCases({
        {"a piece without a colon", "p { color: red; blue; x: y }", "\np {\ncolor : red ;\nblue ;\nx : y ;\n}\n\n"},
        {"nothing before the colon", "a { : red }", "\na {\n: red ;\n}\n\n"},
        {"a statement before a rule", "foo; .a { color: red } b { }", "foo; .a { color: red }\n\n\nb {\n}\n\n"},
        {"a block without a selector", "A { { x: 1 } B { y: 2 } }", "\nA {\n{ x: 1 } ;\n}\n\n\nA B {\ny : 2 ;\n}\n\n"},
        {"text at the end", "a { } foo", "\na {\n}\n\nfoo\n"},
    });
}

// Text browsers drop, as read, is written so that it reads back the same: a ";" after a string
// that a line end cut short goes on a line of its own.
TEST(CssWriter, TextBrowsersDropReadsBackAsItself) {
    // In the first two cases the ";" goes on the next line; in the third the raw text ends in a
    // closed string, so " ;" stays on the same line.
    runCases({
        {"a string cut short by a line end", "a { x: \"y\n}", "\na {\nx: \"y\n;\n}\n\n"},
        {"a \"\\\" before a line end", "a { b: c\\\n}", "\na {\nb: c\\\n;\n}\n\n"},
        {"the lines of a bad string", "a { b: x'\n'c;d' }", "\na {\nb: x'\n'c;d' ;\n}\n\n"},
    });
}

// What a user typed into a selector, name or value is written as it is when it stays within
// its place; else what could reach past it is escaped.
TEST(CssWriter, TypedTextThatWouldReachPastItsPlaceIsEscaped) {
    struct Typed {
        const char* what;
        std::string selector, name, value;
        std::string expected;  // the rule as written, "\n" for CR LF
    };
    const Typed cases[] = {
        {"as it is", "a[x=\"{\"]", "font-family", "\"a;b\", url(x;y)", "\na[x=\"{\"] {\nfont-family : \"a;b\", url(x;y) ;\n}\n\n"},
        {"a semicolon and a brace", "p", "color", "red;}", "\np {\ncolor : red\\;\\} ;\n}\n\n"},
        {"a quote left open", "a\"b", "x", "'c", "\na\\\"b {\nx : \\'c ;\n}\n\n"},
        {"a bracket left open", "a:not(b", "x", "calc(1px", "\na:not\\(b {\nx : calc\\(1px ;\n}\n\n"},
        {"a name of more than a word", "p", "my color", "red", "\np {\nmy\\ color : red ;\n}\n\n"},
        {"an at-keyword first: a rule all the same", "@x", "y", "z", "\n\\@x {\ny : z ;\n}\n\n"},
    };
    // Rules are added by hand rather than through the reader, so the raw typed text reaches the
    // writer. Only characters that would end the place early get a backslash: "red;}" becomes
    // "red\\;\\}", and a lone quote or an open bracket is escaped. Balanced quotes, brackets and
    // url() pass unchanged.
    for (const Typed& c : cases) {
        StyleDocument doc;
        CssRuleNode* rule = doc.addRule(ruleRecordFor(c.selector));
        doc.addDeclaration(rule, c.name, c.value);
        const std::string out = write(doc);
        EXPECT_EQ(out, head() + crLf(c.expected)) << c.what;
        // The escaped output must read back and write to the very same bytes.
        EXPECT_EQ(write(AnalyzeCSS(out).Document), out) << c.what << ", read back";
    }
}

TEST(CssWriter, ReportsProgress) {
    struct Sink : ProgressSink {
        void setProgress(int p) override { progress.push_back(p); }
        void setStatus(std::string_view s) override { status.emplace_back(s); }
        std::vector<int> progress;
        std::vector<std::string> status;
    } sink;
    // Four items, reported as 0, 25, 50 and 75 in turn, and then a final 0.
    CssReadResult r = AnalyzeCSS("a {} @import x; b {} c {}");
    writeStyleSheet(r.Document, kTime, &sink);
    EXPECT_EQ(sink.status, (std::vector<std::string>{"プレビュー用CSS作成中"}));
    EXPECT_EQ(sink.progress, (std::vector<int>{0, 25, 50, 75, 0}));
}

// Random well-formed style sheets, written in varied layouts, read back to the rules they
// were made of.
TEST(CssWriter, RandomSheetsReadAndRoundTrip) {
    // Each sheet is built twice: as a model through addRule and addDeclaration, and as CSS text
    // with random blanks and comments. The reader must turn the text into the model, and the
    // written text must read back to the model as well.
    const std::vector<std::string> selectors = {
        "A", "a.b", ".c:hover", "DIV P", "H1, H2", "#id", ":root", "*", ".\x83\x7B\x83\x7D",
        "a[title=\"{;}\"]", "ul > li + li", "P", "p"};
    const std::vector<std::string> names = {"color", "COLOR", "font-family", "x-\x83\x7B", "--v"};
    const std::vector<std::string> values = {
        "red", "url(a.gif)", "url(\"x;y\")", "\"}{\"", "'a:b'", "calc(1px + (2px))",
        "\x83\x7D", "1px 2px", "a:b", "url(data:x;y,z)", "\"/* no */\""};
    const std::vector<std::string> comments = {"", "/* c */", "/* \x83\x7D{ */", "/**/"};
    const std::vector<std::string> blanks = {"", " ", "\n", "\r\n", " \t "};

    std::mt19937 rng(7);
    auto pick = [&rng](const std::vector<std::string>& v) { return v[rng() % v.size()]; };
    for (int round = 0; round < 200; ++round) {
        StyleDocument model;
        std::string css;
        int ruleCount = rng() % 8;
        for (int i = 0; i < ruleCount; ++i) {
            TData2 data;
            data.Selector = pick(selectors);
            SelectorParts parts = deriveSelectorParts(data.Selector);
            data.Name = parts.Name;
            data.CssClass = parts.CssClass;
            const std::string comment = pick(comments);
            // A comment goes either before the rule, as its own comment, or just before its
            // closing brace, as ClosingComment; the same choice decides where it is put in the
            // text.
            const bool commentInside = rng() % 2;
            if (!commentInside) data.Comment = comment;
            CssRuleNode* rule = model.addRule(data);
            if (commentInside) rule->ClosingComment = comment;
            if (!commentInside) css += comment + pick(blanks);
            css += data.Selector + pick(blanks) + "{" + pick(blanks);
            int declCount = rng() % 4;
            for (int k = 0; k < declCount; ++k) {
                std::string name = pick(names), value = pick(values);
                model.addDeclaration(rule, name, value);
                css += name + pick(blanks) + ":" + pick(blanks) + value + pick(blanks);
                // The semicolon after the last declaration is left out half the time, since a
                // block can end without it.
                if (k + 1 < declCount || rng() % 2) css += ";" + pick(blanks);
            }
            if (commentInside) css += comment;
            css += "}" + pick(blanks);
        }
        CssReadResult read = AnalyzeCSS(css);
        ASSERT_EQ(dump(read.Document), dump(model)) << css;
        std::string text = write(read.Document);
        ASSERT_EQ(dump(AnalyzeCSS(text).Document), dump(model)) << text;
        // styleSheetExtent must predict the line count of the written text, counted as LF bytes.
        ASSERT_EQ(styleSheetExtent(read.Document).lines, static_cast<size_t>(std::count(text.begin(), text.end(), '\n')));
    }
}

// Which rules a change touched, told from the digests of two writings; anything beyond the
// texts of rules (a rule added or removed, a selector, an at-rule) leaves none.
TEST(CssWriter, DigestsTellTheRulesWhoseTextChanged) {
    const std::string sheet = "A { color: red }\n@media print { A { color: blue } }\n.b { margin: 0 }\n.b { top: 1px }\n";
    struct Change {
        const char* what;
        std::function<void(StyleDocument&)> apply;
        std::optional<std::vector<size_t>> expected;
    };
    const std::vector<Change> changes = {
        {"nothing", [](StyleDocument&) {}, std::vector<size_t>{}},
        {"a value", [](StyleDocument& d) { d.setValue(d.rules()[0], &d.rules()[0]->Declarations[0], "green"); }, std::vector<size_t>{0}},
        {"a value of the second of two equal selectors",
         [](StyleDocument& d) { d.setValue(d.rules()[2], &d.rules()[2]->Declarations[0], "2px"); }, std::vector<size_t>{2}},
        {"a declaration added and one emptied",
         [](StyleDocument& d) {
             d.addDeclaration(d.rules()[1], "left", "0");
             d.setValue(d.rules()[2], &d.rules()[2]->Declarations[0], "");
         },
         std::vector<size_t>{1, 2}},
        {"a rule removed", [](StyleDocument& d) { d.removeRule(d.rules()[1]); }, std::nullopt},
        {"a rule added",
         [](StyleDocument& d) {
             TData2 p;
             p.Name = "P";
             p.Selector = "P";
             d.addRule(p);
         },
         std::nullopt},
        {"an at-rule added", [](StyleDocument& d) { d.addKeptText("@import url(x.css);"); }, std::nullopt},
    };
    // Each change gets a fresh document, written before and after the change with the text
    // discarded and only digests kept. changedRules gives the indices of rules whose text changed,
    // or nullopt when anything beyond rule texts changed.
    for (const Change& c : changes) {
        StyleDocument doc = AnalyzeCSS(sheet).Document;
        WrittenDigest before, after;
        writeStyleSheet(doc, kTime, [](std::string_view) {}, nullptr, &before);
        c.apply(doc);
        writeStyleSheet(doc, kTime, [](std::string_view) {}, nullptr, &after);
        EXPECT_EQ(changedRules(before, after), c.expected) << c.what;
    }
}

// A rule's parts as written: the selector line and the block between the braces, which put
// together read back as the rule.
TEST(CssWriter, WrittenRuleIsTheRuleAsTheSheetHoldsIt) {
    // The selector line is the stored selector as it is, and the block holds each declaration and
    // comment on its own CR LF line. Joined with " {" and "}", it must appear verbatim in the full
    // written sheet.
    const StyleDocument doc = AnalyzeCSS("/* c */ A.x , P { color : red ; /* d */ margin: 0 /* e */ }\n").Document;
    const WrittenRule rule = writtenRule(*doc.rules()[0]);
    EXPECT_EQ(rule.selector, doc.rules()[0]->Data.Selector.view());
    EXPECT_EQ(rule.block, "\r\ncolor : red ;\r\n/* d */\r\nmargin : 0 ;\r\n/* e */\r\n");
    const std::string text = write(doc);
    EXPECT_NE(text.find(rule.selector + " {" + rule.block + "}\r\n"), std::string::npos) << text;
}
