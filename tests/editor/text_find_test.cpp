// Find, replace and go to line over the editor's rows: one table of steps and what each
// step shows.
#include <gtest/gtest.h>

#include "editor/text_find.h"
#include "platform/cp932.h"
#include "support.h"

namespace pavik {
namespace {

using V = std::vector<std::string>;

// Runs a table of find, replace and go-to-line scenarios against TextFind over an EditorCore: each
// case loads its text, wraps it at the given width, places the caret and sets the pattern, then
// run() carries out each step string and renders what it leaves, which is compared with that
// step's expected string. The byte constants are double-byte characters whose trail bytes look
// like ASCII, so cases can check that a search never starts on, matches into or case-folds a trail
// byte.
const std::string kA = "\x83\x41";      // ア: its trail byte is "A"
const std::string kDi = "\x83\x61";     // ヂ: the same with "a"
const std::string kSmallA = "\x83\x40"; // ァ: its trail byte is "@"

struct Case {
    const char* what;
    std::string text;  // loaded as plain text and wrapped at `wrap`
    int wrap;
    std::string pattern;
    FindOptions options;
    // Braced column first: {4, 1} is row 1, column 4.
    TextPoint caret;
    V steps;     // next, prev, "replace X", "all X", undo, text, readonly, "line N", "rows A B"
    V expected;  // one per step
};

std::string point(TextPoint p) { return std::to_string(p.row) + ":" + std::to_string(p.col); }
std::string span(const TextSpan& s) { return point(s.start) + "-" + point(s.end); }

// What a search shows: "F" found, "W" wrapped, with the selected span; "-" nothing.
std::string shown(FindResult r, const EditorCore& e) {
    if (r == FindResult::NotFound) return "-";
    // W marks a match reached after going round the end of the text.
    return (r == FindResult::Found ? "F" : "W") + point(e.Sel.StartPoint()) + "-" + point(e.Sel.EndPoint());
}

std::string visible(std::string text) {
    // Each CRLF becomes |, so paragraph ends show in one-line expectations.
    for (size_t i; (i = text.find("\r\n")) != std::string::npos;) text.replace(i, 2, "|");
    return text;
}

// Whole word example: in the margin case, margin-top at 7, xmargin at 18 and margin_x at 26 are
// skipped, leaving matches at 0 and 35. Soft wrap example: at width 10, nine digits plus the
// two-byte character need 11 columns, so the character moves to row 1 and the match ends at 1:3.
const Case kCases[] = {
    {"next and previous go on from the other end", "ab ab\r\nab", 60, "ab", {}, {0, 0},
     {"next", "next", "next", "next", "prev", "prev"},
     {"F0:0-0:2", "F0:3-0:5", "F1:0-1:2", "W0:0-0:2", "W1:0-1:2", "F0:3-0:5"}},
    {"case folds ASCII letters unless asked", "AB ab aB", 60, "ab", {}, {0, 0},
     {"next", "next", "next"}, {"F0:0-0:2", "F0:3-0:5", "F0:6-0:8"}},
    {"match case", "AB ab aB", 60, "ab", {true, false}, {0, 0}, {"next", "next"}, {"F0:3-0:5", "W0:3-0:5"}},
    {"an empty pattern finds nothing", "ab", 60, "", {}, {0, 0}, {"next", "prev"}, {"-", "-"}},
    {"whole word: CSS name characters join a word", "margin margin-top xmargin margin_x margin;", 60,
     "margin", {false, true}, {0, 0}, {"next", "next"}, {"F0:0-0:6", "F0:35-0:41"}},
    {"whole word: a double-byte character before is no letter, whatever its trail byte",
     "Acolor " + kA + "color", 60, "color", {false, true}, {0, 0}, {"next"}, {"F0:9-0:14"}},
    {"never from the trail byte of a double-byte character", kSmallA + "x@", 60, "@", {}, {0, 0},
     {"next", "next"}, {"F0:3-0:4", "W0:3-0:4"}},
    {"a trail byte is never case-folded", kDi + kA, 60, kA, {}, {0, 0}, {"next", "next"},
     {"F0:2-0:4", "W0:2-0:4"}},
    {"a match runs over a soft wrap, not over a paragraph end", "012345678" + kA + "b\r\nc\r\nd", 10,
     "8" + kA + "b", {}, {0, 0}, {"next", "rows 1 1", "text"},
     {"F0:8-1:3", "0:8-1:3", "012345678" + kA + "b|c|d"}},
    {"no match across a paragraph end", "abc\r\ndef", 60, "cd", {}, {0, 0}, {"next"}, {"-"}},
    {"matches of some rows for highlighting", "ab\r\nab ab\r\nab", 60, "ab", {}, {0, 0},
     {"rows 1 1", "rows 2 9"}, {"1:0-1:2 1:3-1:5", "2:0-2:2"}},
    {"replace: a selection that is no match is only found", "cat cat", 60, "cat", {}, {0, 0},
     {"replace dog", "replace dog", "replace dog", "text", "undo", "text"},
     {"F0:0-0:3", "F0:4-0:7", "-", "dog dog", "U+", "dog cat"}},
    {"replace all is one undo operation, undone back to the start", "a-b\r\na-b-c", 60, "-", {}, {4, 1},
     {"all ::", "text", "undo", "text"}, {"A3 C1:6", "a::b|a::b::c", "U", "a-b|a-b-c"}},
    {"replace all: a caret inside a match goes after its replacement", "color: red", 60, "red", {}, {8, 0},
     {"all blue"}, {"A1 C0:11"}},
    {"replace all re-flows wrapped paragraphs and keeps the caret's place", "xx.yy.zz.ww.vv\r\nq.", 10, ".",
     {}, {1, 1}, {"all ", "text", "rows 0 9", "undo", "text"},
     {"A5 C0:8", "xxyyzzwwvv|q", "", "U", "xx.yy.zz.ww.vv|q."}},
    {"a replacement is not searched again", "aXa", 60, "a", {}, {0, 0}, {"all aa", "text"},
     {"A2 C0:0", "aaXaa"}},
    {"read-only: nothing is replaced, find still works", "a a", 60, "a", {}, {0, 0},
     {"readonly", "all x", "replace x", "replace x", "text"}, {"", "A0", "F0:0-0:1", "F0:2-0:3", "a a"}},
    {"go to line: paragraphs, clamped", "a\r\nbbbbbbbbbbbbbbb\r\nc", 10, "", {}, {0, 0},
     {"line 3", "line 99", "line 2", "line 0"}, {"C3:0", "C3:0", "C1:0", "C0:0"}},
};

// Runs one step and tells what it shows.
std::string run(EditorCore& e, TextFind& f, const std::string& step) {
    auto arg = [&](size_t from) { return step.substr(from); };
    if (step == "next") return shown(f.FindNext(), e);
    if (step == "prev") return shown(f.FindPrevious(), e);
    // A replace rewrites the selection only if it is a match, then finds the next one: in the cat
    // case the first call only selects 0:0-0:3, the second writes dog and selects 0:4-0:7, the
    // third writes dog and finds nothing.
    if (step.rfind("replace ", 0) == 0) return shown(f.Replace(arg(8)), e);
    if (step.rfind("all ", 0) == 0) {
        // Worked: in a-b|a-b-c with the caret at row 1, column 4, three dashes become ::, and the
        // caret, just after the second dash of row 1, moves to column 6.
        const int n = f.ReplaceAll(arg(4));
        return "A" + std::to_string(n) + (n > 0 ? " C" + point(e.Caret) : "");
    }
    if (step == "undo") {
        e.Undo();
        return e.CanUndo() ? "U+" : "U";  // "+": more can be undone
    }
    if (step == "text") return visible(e.Text());
    if (step == "readonly") {
        e.ReadOnly = true;
        return "";
    }
    if (step.rfind("line ", 0) == 0) {
        f.GoToLine(std::stoi(arg(5)));
        return "C" + point(e.Caret);
    }
    std::string got;  // "rows A B"
    // sp is the space before B; stoi skips the space that arg(sp) starts with.
    const size_t sp = step.find(' ', 5);
    for (const TextSpan& s : f.MatchesInRows(std::stoi(arg(5)), std::stoi(arg(sp))))
        got += (got.empty() ? "" : " ") + span(s);
    return got;
}

TEST(TextFind, EachStepShowsWhatIsExpected) {
    for (const Case& c : kCases) {
        EditorCore e;
        e.VisibleRows = 10;
        e.VisibleCols = 80;
        e.SetDefWrapPos(c.wrap);
        e.LoadFromBytes(c.text, lfRewrap);
        e.Caret = c.caret;
        TextFind f(e);
        f.SetPattern(c.pattern, c.options);
        // Stops a case whose tables differ in length before expected is read out of range.
        ASSERT_EQ(c.steps.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_EQ(run(e, f, c.steps[i]), c.expected[i])
                << c.what << ", step " << i << " (" << c.steps[i] << ")";
    }
}

}  // namespace
}  // namespace pavik
