// The style sheet session without a window: each change recorded once and reported once,
// nothing for a change that changed nothing, undo and redo reported the same way, and a
// document put in place by opening or by a save read back.
#include <gtest/gtest.h>

#include "workspace/document/css_reader.h"
#include "workspace/window/style_sheet_session.h"

namespace pavik {
namespace {

struct Recorder : StyleSheetSession::Listener {
    std::vector<SheetChange> reports;
    void sheetChanged(const SheetChange& change) override { reports.push_back(change); }
};

StyleDocument read(std::string_view text) { return AnalyzeCSS(text).Document; }

TEST(StyleSheetSession, EachChangeIsRecordedAndReportedOnce) {
    struct Row {
        const char* what;
        ChangeRequest request;
        std::function<void(StyleDocument&)> edit;
        bool changed, rulesMoved;
        std::optional<StepPlace> select;
    };
    ChangeRequest value{ChangeKind::Value, "v", {0, "color"}};
    value.marks = {{"color", 32}};
    ChangeRequest same = value;
    ChangeRequest added{ChangeKind::RuleAdded, "a", {0, "color"}, StepPlace{2, ""}, true};
    ChangeRequest deleted{ChangeKind::RuleDeleted, "d", {1, ""}, StepPlace{}, false, true, true};
    const Row rows[] = {
        {"a value", value, [](StyleDocument& d) { d.setValue(d.rules()[0], &d.rules()[0]->Declarations[0], "blue"); },
         true, false, std::nullopt},
        {"the same value", same, [](StyleDocument& d) { d.setValue(d.rules()[0], &d.rules()[0]->Declarations[0], "red"); },
         false, false, std::nullopt},
        {"a rule added", added, [](StyleDocument& d) { d.addRule(ruleRecordFor(".x")); }, true, true, StepPlace{2, ""}},
        {"a rule deleted, its node already gone", deleted, [](StyleDocument& d) { d.removeRule(d.rules()[1]); }, true,
         false, std::nullopt},
    };
    for (const Row& r : rows) {
        Recorder recorder;
        StyleSheetSession session(recorder);
        session.replace("a.css", {}, read("H1 { color: red; }\r\nP { margin: 0; }\r\n"));
        EXPECT_EQ(session.change(r.request, r.edit), r.changed) << r.what;
        EXPECT_EQ(session.history().canUndo(), r.changed) << r.what;
        ASSERT_EQ(recorder.reports.size(), r.changed ? 1u : 0u) << r.what;
        if (!r.changed) continue;
        const SheetChange& report = recorder.reports[0];
        EXPECT_EQ(report.kind, r.request.kind) << r.what;
        EXPECT_EQ(report.rulesMoved, r.rulesMoved) << r.what;
        EXPECT_EQ(report.select.has_value(), r.select.has_value()) << r.what;
        if (r.select) EXPECT_EQ(report.select->rule, r.select->rule) << r.what;
        EXPECT_EQ(report.refreshAlways, r.request.refreshAlways) << r.what;
        EXPECT_FALSE(report.saved) << r.what;
        EXPECT_EQ(report.marks.size(), r.request.marks.size()) << r.what;
    }
}

TEST(StyleSheetSession, UndoAndRedoAreReportedWithTheirPlaceAndAlwaysRefresh) {
    Recorder recorder;
    StyleSheetSession session(recorder);
    session.replace("a.css", {}, read("H1 { color: red; }\r\n"));
    session.change({ChangeKind::RuleAdded, "a", {}, StepPlace{1, ""}, true},
                   [](StyleDocument& d) { d.addRule(ruleRecordFor("P")); });
    ASSERT_TRUE(session.undo());
    ASSERT_TRUE(session.redo());
    EXPECT_FALSE(session.redo());
    ASSERT_EQ(recorder.reports.size(), 3u);
    const SheetChange& undo = recorder.reports[1];
    EXPECT_EQ(undo.kind, ChangeKind::Undo);
    EXPECT_TRUE(undo.rulesMoved);
    EXPECT_TRUE(undo.refreshAlways);
    EXPECT_TRUE(undo.saved);  // back as opened
    ASSERT_TRUE(undo.select);
    EXPECT_FALSE(undo.select->rule);  // the rule is gone: nothing to select
    EXPECT_EQ(recorder.reports[2].select->rule, std::optional<size_t>(1));
    EXPECT_FALSE(recorder.reports[2].saved);
}

TEST(StyleSheetSession, OpeningStartsAfreshAndASaveReadBackKeepsTheHistory) {
    Recorder recorder;
    StyleSheetSession session(recorder);
    session.replace("a.css", {}, read("H1 { color: red; }\r\n"));
    session.change({ChangeKind::Value, "v", {0, "color"}},
                   [](StyleDocument& d) { d.setValue(d.rules()[0], &d.rules()[0]->Declarations[0], "blue"); });
    session.setRulesAhead(true);

    // Saved and read back, as the pane's own text: one step more, and saved there.
    StyleDocument before = session.readBack("a.css", {}, read("H1 { color: blue; }\r\nEM { top: 0; }\r\n"), true);
    EXPECT_EQ(before.ruleCount(), 0u);  // taken over by the history
    EXPECT_TRUE(session.atSaved());
    EXPECT_FALSE(session.rulesAhead());
    EXPECT_EQ(session.history().undoLabel(), handEditStepLabel());
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(session.document().ruleCount(), 1u);
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(session.document().rules()[0]->Declarations[0].Value, "red");

    // Another file: a new history, and the document replaced given back.
    StyleDocument old = session.replace("b.css", {}, read("P { margin: 0; }\r\n"));
    EXPECT_EQ(old.ruleCount(), 1u);
    EXPECT_EQ(session.fileName(), "b.css");
    EXPECT_FALSE(session.history().canUndo());
    EXPECT_FALSE(session.history().canRedo());
    EXPECT_TRUE(session.atSaved());
}

// Text typed into the pane and read at each pause: one step for a run of typing, none when
// the text is back as before it; a change in between ends the run. A replace in the pane is a
// step of its own, which typing back to the text before it takes back.
TEST(StyleSheetSession, ThePausesOfOneRunOfTypingAreOneStep) {
    const std::string opened = "H1 { color: red; }\r\n";
    const std::string em = opened + "EM { }\r\n";
    const std::string emTop = opened + "EM { top: 0; }\r\n";
    const struct {
        const char* what;
        std::vector<std::string> typed;  // "": a value changed in between; "R:" first: a replace
        size_t steps, reports;
        bool saved;
    } rows[] = {
        {"one pause", {em}, 1, 1, false},
        {"two pauses of one run", {em, emTop}, 1, 2, false},
        {"a change in between", {em, "", emTop}, 3, 3, false},
        {"typed back as opened", {em, opened}, 0, 2, true},
        {"the same text", {opened}, 0, 0, true},
        {"a replace after typing", {em, "R:" + emTop}, 2, 2, false},
        {"typing after a replace", {"R:" + em, emTop}, 2, 2, false},
        {"a replace typed back", {"R:" + em, opened}, 0, 2, true},
        {"a replace typed over, then back", {"R:" + em, emTop, opened}, 2, 3, false},
    };
    for (const auto& r : rows) {
        Recorder recorder;
        StyleSheetSession session(recorder);
        session.replace("a.css", {}, read(opened));
        for (const std::string& text : r.typed) {
            if (text.empty())
                session.change({ChangeKind::Value, "v", {0, "color"}},
                               [](StyleDocument& d) { d.setValue(d.rules()[0], &d.rules()[0]->Declarations[0], "blue"); });
            else if (text.starts_with("R:"))
                session.typedIn(read(text.substr(2)), {ChangeKind::Replaced, "r"});
            else
                session.typedIn(read(text), {ChangeKind::Typed, "t"});
        }
        EXPECT_EQ(session.history().size(), r.steps) << r.what;
        EXPECT_EQ(recorder.reports.size(), r.reports) << r.what;
        EXPECT_EQ(session.atSaved(), r.saved) << r.what;
        while (session.undo()) {
        }
        EXPECT_TRUE(sameText(session.document(), read(opened))) << r.what;
    }
}

}  // namespace
}  // namespace pavik
