// The document's history: every kind of step the window records, undone and redone, leaves
// the written sheet byte for byte as it was; the bounds, the saved mark and the redo steps.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "workspace/document/css_reader.h"
#include "workspace/document/css_writer.h"
#include "workspace/document/document_history.h"
#include "workspace/values/box_write_back.h"
#include "workspace/values/value_store.h"

using namespace pavik;

namespace {

// Comments before and inside rules, a block and at-rules between them, a charset and trailing
// comments: what removals move about.
const char* const kSheet =
    "@charset \"Shift_JIS\";\r\n"
    "/* head */\r\n"
    "H1 { /* c */ color : red ; margin : 0 ; }\r\n"
    "/* before P */\r\n"
    "P { color : blue !important ; color : green ; /* last */ font-family : serif ; /* close */ }\r\n"
    "/* before page */\r\n"
    "@page { margin : 0 ; }\r\n"
    "@media print { /* in print */ P { color : black ; } }\r\n"
    "/* before last */\r\n"
    ".note { padding : 1em ; }\r\n"
    "/* tail */\r\n";

// Every call passes the same zero time point, so writes of equal documents give equal text to
// compare.
std::string written(const StyleDocument& doc) {
    return writeStyleSheet(doc, std::chrono::system_clock::time_point{});
}

// Only the document is kept from the read result.
StyleDocument read(std::string_view text) { return AnalyzeCSS(text).Document; }

// at() throws on an index past the rules. The index counts rules in document order, block rules
// included.
const TData2* ruleAt(const StyleDocument& doc, size_t i) { return &doc.rules().at(i)->Data; }

TData2 newRule(const std::string& selector) { return ruleRecordFor(selector); }

}  // namespace

// Each case reads the sheet anew, records one step, then checks that undo restores the written
// text exactly and that redo brings back the changed text, with the places the step recorded.
TEST(DocumentHistory, EveryKindOfStepUndoesAndRedoesToTheSameSheet) {
    using Change = std::function<void(StyleDocument&)>;
    // The factories capture only an index and look the rule up when run, so each works on the
    // fresh document of its case.
    const auto value = [](size_t rule, const char* property, const char* v) {
        return Change([=](StyleDocument& doc) { storeValue(doc, ruleAt(doc, rule), property, v); });
    };
    const auto clear = [](size_t rule, const char* property) {
        return Change([=](StyleDocument& doc) { clearValue(doc, ruleAt(doc, rule), property); });
    };
    const auto removeRule = [](size_t rule) {
        return Change([=](StyleDocument& doc) { doc.removeRule(doc.rules().at(rule)); });
    };
    // placeAfter is the rule index a redo must report; deletions leave none.
    const struct {
        const char* what;
        Change change;
        std::optional<size_t> placeAfter;  // the rule selected after redoing
    } cases[] = {
        {"keyword over a value", value(0, "color", "navy"), 0},
        {"length, new declaration", value(0, "width", "12px"), 0},
        {"colour into the declaration in effect, keeping !important", value(1, "color", "rgb(1,2,3)"), 1},
        {"font family", value(1, "font-family", "\"MS Gothic\", serif"), 1},
        {"image", value(3, "background-image", "url(\"a.gif\")"), 3},
        {"empty value", value(0, "color", ""), 0},
        {"clear: every declaration of it, comments moved on", clear(1, "color"), 1},
        {"clear the last declaration, its comment before the closing one", clear(1, "font-family"), 1},
        {"a declaration renamed in its place, its comment kept",
         [](StyleDocument& doc) {
             const CssRuleNode* p = doc.rules().at(1);
             ASSERT_NE(doc.renameDeclaration(p, &p->Declarations[2], "--family"), nullptr);
             EXPECT_EQ(doc.renameDeclaration(p, &p->Declarations[2], "--family"), nullptr);  // named so
             EXPECT_NE(std::string_view(p->Declarations[2].Comment).find("last"), std::string_view::npos);
         },
         1},
        {"box editor: several stores",
         [](StyleDocument& doc) {
             // Two box rows are written into H1 in one step, with every property allowed.
             BoxResultRow margin{BoxRow::Margin, "3px", true}, top{BoxRow::MarginTop, "1em", true};
             writeBoxResult(doc, ruleAt(doc, 0), {margin, top}, [](std::string_view) { return true; });
         },
         0},
        {"rule added", [](StyleDocument& doc) { doc.addRule(newRule("DIV.red")); }, 4},
        {"class added", [](StyleDocument& doc) { doc.addRule(newRule(".new")); }, 4},
        {"first rule deleted, its comments before the next", removeRule(0), std::nullopt},
        {"rule deleted, its comments before kept text", removeRule(1), std::nullopt},
        {"last rule deleted, its comments before the trailing ones", removeRule(3), std::nullopt},
        {"in a block: a value", value(2, "color", "gray"), 2},
        {"in a block: a declaration added", value(2, "width", "1px"), 2},
        {"in a block: a declaration removed", clear(2, "color"), 2},
        {"in a block: a rule added after its last item",
         [](StyleDocument& doc) {
             // Rules are H1, P, the P inside @media print, and .note, so index 2 is the block's
             // rule; the new rule lands at index 3, before .note.
             const CssBlock* print = doc.rules().at(2)->Block;
             ASSERT_NE(print, nullptr);
             EXPECT_EQ(doc.indexOf(doc.addRuleTo(print, newRule("EM"))), 3u);
             EXPECT_EQ(doc.rules().at(3)->Block, print);
         },
         3},
        {"in a block: its rule deleted, its comments before the block's end", removeRule(2), std::nullopt},
        {"rule with a declaration added, then deleted in the same step",
         [](StyleDocument& doc) {
             // Three edits inside one step: the undo must revert them together.
             const CssRuleNode* r = doc.addRule(newRule("EM"));
             doc.addDeclaration(r, "color", "red");
             doc.removeRule(doc.rules().at(1));
         },
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StyleDocument doc = read(kSheet);
        DocumentHistory history;
        const std::string before = written(doc);
        {
            // The step takes the place to report on undo when built and the place for redo from
            // setAfter; leaving the braces records it.
            HistoryStep step(history, doc, c.what, {0, "color"});
            c.change(doc);
            step.setAfter({c.placeAfter, "color"});
        }
        const std::string after = written(doc);
        // A change that leaves the text as it was records no step, so each case must differ.
        ASSERT_NE(after, before);
        ASSERT_TRUE(history.canUndo());
        EXPECT_EQ(history.undoLabel(), c.what);

        const auto undone = history.undo(doc);
        ASSERT_TRUE(undone);
        EXPECT_EQ(written(doc), before);
        EXPECT_EQ(undone->place.rule, std::optional<size_t>(0));
        // A fresh history counts as saved, so undoing its only step returns there.
        EXPECT_TRUE(history.atSaved());
        const auto redone = history.redo(doc);
        ASSERT_TRUE(redone);
        EXPECT_EQ(written(doc), after);
        EXPECT_EQ(redone->place.rule, c.placeAfter);
        EXPECT_EQ(redone->rulesMoved, undone->rulesMoved);
        EXPECT_FALSE(history.atSaved());
    }
}

// A save reads the rules back from the file: a hand edit in it is a step of its own; the
// rules' own text read back with a difference (an empty value left out) joins the step
// before it; the same text records nothing.
TEST(DocumentHistory, ASaveThatReadsOtherTextBackIsUndoneWithTheStepsBeforeIt) {
    StyleDocument doc = read(kSheet);
    DocumentHistory history;
    const std::string opened = written(doc);
    {
        HistoryStep step(history, doc, "empty", {0, "color"});
        storeValue(doc, ruleAt(doc, 0), "color", "");
    }
    const std::string emptied = written(doc);
    // The previous document is handed over so replaced can tell what the reread text changed, then
    // the new state is marked saved.
    const auto save = [&](const std::string& text, bool handEdit) {
        StyleDocument before = std::exchange(doc, read(text));
        history.replaced(before, doc, handEdit, "hand edit");
        history.markSaved();
    };
    // A value left empty is not written, so rereading drops that declaration; the difference is
    // not recorded as a step of its own, and "empty" stays the label to undo.
    save(emptied, false);  // the empty declaration is gone now
    EXPECT_EQ(history.size(), 2u);
    EXPECT_EQ(history.undoLabel(), "empty");
    save(written(doc), false);  // the same text again: nothing to record
    EXPECT_EQ(history.size(), 2u);
    // A hand edit becomes its own step under the given label and carries the saved mark.
    save("P { color : red ; }\r\n", true);
    EXPECT_EQ(history.undoLabel(), "hand edit");
    EXPECT_TRUE(history.atSaved());

    history.undo(doc);
    EXPECT_EQ(written(doc), emptied);
    EXPECT_FALSE(history.atSaved());
    history.undo(doc);  // the value and the read-back together
    EXPECT_EQ(written(doc), opened);
    EXPECT_FALSE(history.canUndo());
    // Redo first brings back the emptied text, with its read-back, then the hand edit, which
    // carries the saved mark again.
    history.redo(doc);
    EXPECT_EQ(written(doc), emptied);
    history.redo(doc);
    EXPECT_EQ(written(doc), written(read("P { color : red ; }\r\n")));
    EXPECT_TRUE(history.atSaved());
}

TEST(DocumentHistory, ANewStepDropsTheRedoStepsAndTheOldestGoBeyondTheBounds) {
    StyleDocument doc = read("P { color : red ; }\r\n");
    // The test shows the bounds as at most 5 steps and at most 10000 bytes held.
    DocumentHistory history(DocumentHistory::Limits{5, 10000});
    const auto set = [&](const std::string& v) {
        HistoryStep step(history, doc, "v", {0, "color"});
        storeValue(doc, ruleAt(doc, 0), "color", v);
    };
    set("red");  // no change: no step
    EXPECT_FALSE(history.canUndo());
    set("blue");
    // The saved mark sits on "blue"; undoing "green" returns to it.
    history.markSaved();
    set("green");
    history.undo(doc);
    EXPECT_TRUE(history.atSaved());
    history.undo(doc);
    set("navy");  // the saved "blue" goes with the steps to redo
    EXPECT_FALSE(history.canRedo());
    // Back at "red", which was never saved, so atSaved is false.
    history.undo(doc);
    EXPECT_FALSE(history.atSaved());
    EXPECT_EQ(written(doc), written(read("P { color : red ; }\r\n")));

    // Eight small steps: the oldest three are dropped to keep five.
    for (char c = 'a'; c < 'i'; ++c) set(std::string(20, c));
    EXPECT_EQ(history.size(), 5u);
    for (char c = 'a'; c < 'i'; ++c) set(std::string(1000, c));  // about 2 KB a step
    // Here the byte bound binds before the count: at least three steps fit.
    EXPECT_LE(history.bytes(), 10000u);
    EXPECT_GE(history.size(), 3u);
    set(std::string(20000, 'z'));  // beyond the bound on its own: nothing kept
    // One step alone over the byte bound is not kept, and the older steps are gone too.
    EXPECT_EQ(history.size(), 0u);
}
