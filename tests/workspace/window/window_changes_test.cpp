// What follows each kind of change of the style sheet in the main window, with automatic
// refresh on and off: the preview style sheet rebuilt, the pane marked behind the rules, the
// saved state, the rule tree made anew, and what is selected afterwards.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "components/pv_spinner.h"
#include "dialogs/dlg_box_edit.h"
#include "dialogs/dlg_new_class.h"
#include "window_support.h"
#include "workspace/window/main_window_box.h"

namespace pavik::test {
namespace {

enum class Act { Value, Box, ClassAdded, RuleDeleted, Important, Typed, Replaced, Undo, Redo, UndoOfAdded, RedoOfAdded, RedoOfDeleted };

class Changes : public WindowTest {
protected:
    // Picks the rule at the path `rule` in the rule tree and runs its click handler; only when
    // `property` is given does it also pick that path in the property tree and run that handler,
    // so an empty property leaves no property chosen.
    static void select(TfrmMain& w, const QString& rule, const QString& property = {}) {
        w.TreeViewStruct->setCurrentIndex(findItem(w.TreeViewStruct, rule));
        w.TreeViewStructClick();
        if (property.isEmpty()) return;
        w.TreeViewTarget->setCurrentItem(findItem(w.TreeViewTarget, property));
        w.TreeViewTargetClick(false);
    }
    // Sets H1's text-align from "center" to "left" through the drop-down; emitting activated is
    // what the window acts on, since setCurrentIndex alone only moves the box.
    static void chooseLeft(TfrmMain& w) {
        select(w, QStringLiteral("エレメント/H1"), QStringLiteral("テキスト/text-align"));
        QComboBox* box = w.valueArea().CmbBoxCommon;
        box->setCurrentIndex(box->findText(QStringLiteral("left")));
        emit box->activated(box->currentIndex());
    }
    // The new-class dialog is answered by typing "added" and accepting, which is why the rows for
    // this change expect ".added/" to be selected.
    void addClass(TfrmMain& w) {
        answerDialog = [](QDialog& d) {
            dynamic_cast<TdlgNewClass&>(d).EditNewClass->insert(QStringLiteral("added"));
            return int(QDialog::Accepted);
        };
        w.cssClass->trigger();
    }
    // Makes one change of the kind `a`; the variants of undo and redo trigger the same command as
    // Undo and Redo, and only the set-up in the test loop decides which step they take back or
    // make again.
    void act(TfrmMain& w, Act a) {
        switch (a) {
        case Act::Value: return chooseLeft(w);
        case Act::Box:
            select(w, QStringLiteral("エレメント/H1"), QStringLiteral("ボックス"));
            // The box dialog is shown, the PvSpinMt spinner's plus button is clicked once and
            // BitBtn1 is clicked; the dialog's own result goes back to the command.
            w.boxEditCommand()->runDialog = [](TdlgBoxEdit& d) {
                d.show();
                QTest::mouseClick(d.PvSpinMt->PlusButton(), Qt::LeftButton);
                QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
                return d.result();
            };
            return w.EditBox->trigger();
        case Act::ClassAdded: return addClass(w);
        case Act::RuleDeleted:
            select(w, QStringLiteral("エレメント/P"));
            return w.DelItem->trigger();
        case Act::Important:
            select(w, QStringLiteral("エレメント/H1"), QStringLiteral("テキスト/text-align"));
            return w.AddImportantTag->trigger();
        case Act::Typed:
            select(w, QStringLiteral("エレメント/H1"), QStringLiteral("テキスト/text-align"));
            // Places the caret at the start of the pane, types a whole EM rule there, then has the
            // window read the pane in.
            w.RichEditSrc->core().Caret = {0, 0};
            w.RichEditSrc->InsertString("EM { color: green; }\r");
            return w.takeInSourcePane();
        case Act::Replaced:
            select(w, QStringLiteral("エレメント/H1"), QStringLiteral("テキスト/text-align"));
            // Replaces every "center" with "left" in the pane from the find bar's Replace mode, a
            // change made in the pane rather than in the rules.
            w.FindBarSrc->Open(FindBar::Mode::Replace);
            w.FindBarSrc->FindEdit()->setText(QStringLiteral("center"));
            w.FindBarSrc->ReplaceEdit()->setText(QStringLiteral("left"));
            return w.FindBarSrc->ReplaceAll();
        case Act::Undo:
        case Act::UndoOfAdded: return w.EditUndo1->trigger();
        case Act::Redo:
        case Act::RedoOfAdded:
        case Act::RedoOfDeleted: return w.EditRedo1->trigger();
        }
    }
    // A missing or unreadable preview file reads as an empty array, so comparing it before and
    // after still gives an answer.
    static QByteArray previewSheet(const TfrmMain& w) {
        QFile file(w.PreviewCSSPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Gives "selector/property", with the part after the slash empty when no property is chosen,
    // or "none" when the current index maps to no rule, as after a deletion.
    static std::string selection(const TfrmMain& w) {
        const CssRuleNode* rule = w.ruleOfNode(w.TreeViewStruct->currentIndex());
        const TData* property = w.targetRecordOf(w.CurTargetNode);
        return rule ? std::string(rule->Data.Selector) + "/" + (property ? property->Name : "") : "none";
    }
};

TEST_F(Changes, WhatFollowsEachKindOfChange) {
    // rebuilt means the preview file's bytes changed; behind is rulesAhead; saved must agree with
    // both bCSSSaved and the status bar; treeMade means the old element base index was let go.
    struct Row {
        const char* what;
        Act act;
        bool autoRefresh;
        bool rebuilt, behind, saved, treeMade;
        std::string selected;
    };
    const Row rows[] = {
        {"a value", Act::Value, true, true, false, false, false, "H1/text-align"},
        {"a value, no refresh", Act::Value, false, false, true, false, false, "H1/text-align"},
        {"the box", Act::Box, true, true, false, false, false, "H1/"},
        {"the box, no refresh", Act::Box, false, false, true, false, false, "H1/"},
        {"a class added", Act::ClassAdded, true, true, false, false, true, ".added/"},
        {"a class added, no refresh", Act::ClassAdded, false, false, true, false, true, ".added/"},
        {"a rule deleted", Act::RuleDeleted, true, true, false, false, false, "none"},
        {"a rule deleted, no refresh", Act::RuleDeleted, false, true, false, false, false, "none"},
        {"undo", Act::Undo, true, true, false, true, false, "H1/text-align"},
        {"undo, no refresh", Act::Undo, false, true, false, true, false, "H1/text-align"},
        {"redo, no refresh", Act::Redo, false, true, false, false, false, "H1/text-align"},
        {"undo of a class added, no refresh", Act::UndoOfAdded, false, true, false, true, true, "none"},
        {"redo of a class added, no refresh", Act::RedoOfAdded, false, true, false, false, true, ".added/"},
        {"redo of a deletion, no refresh", Act::RedoOfDeleted, false, true, false, false, true, "none"},
        {"!important toggled", Act::Important, true, true, false, false, false, "H1/text-align"},
        {"!important toggled, no refresh", Act::Important, false, false, true, false, false, "H1/text-align"},
        {"typing taken in", Act::Typed, true, true, false, false, true, "H1/text-align"},
        {"typing taken in, no refresh", Act::Typed, false, false, false, false, true, "H1/text-align"},
        {"a replace in the pane", Act::Replaced, true, true, false, false, true, "H1/text-align"},
        {"a replace in the pane, no refresh", Act::Replaced, false, false, false, false, true, "H1/text-align"},
    };
    // Each row starts from a fresh window holding the same two rules, so no row sees another row's
    // changes.
    for (const Row& r : rows) {
        auto w = openSheet("H1 { color: red; text-align: center; }\r\nP { margin: 0; }\r\n");
        // Undo and Redo need a value change to work on, and Redo also needs it undone first so
        // there is a step to make again.
        if (r.act == Act::Undo || r.act == Act::Redo) chooseLeft(*w);
        if (r.act == Act::Redo) w->EditUndo1->trigger();
        if (r.act == Act::UndoOfAdded || r.act == Act::RedoOfAdded) addClass(*w);
        if (r.act == Act::RedoOfDeleted) act(*w, Act::RuleDeleted);
        // The redo rows undo their add or delete first; the act under test then redoes it.
        if (r.act == Act::RedoOfAdded || r.act == Act::RedoOfDeleted) w->EditUndo1->trigger();
        w->TreeViewStruct->setFocus();  // the keys act on the document
        // Set only after the set-up, so the set-up steps run with the window's default.
        w->bAutoRefresh = r.autoRefresh;
        // Taken after the set-up, so only the change made by act is compared.
        const QByteArray sheet = previewSheet(*w);
        const QPersistentModelIndex base(w->ElementBaseNode);  // a tree made anew lets go of it
        act(*w, r.act);
        // Lets queued work finish before anything is checked.
        settle();
        EXPECT_EQ(previewSheet(*w) != sheet, r.rebuilt) << r.what;
        EXPECT_EQ(w->session().rulesAhead(), r.behind) << r.what;
        EXPECT_EQ(w->bCSSSaved, r.saved) << r.what;
        EXPECT_EQ(w->StatusBar->savedState(), r.saved ? QStringLiteral("保存済み") : QStringLiteral("未保存")) << r.what;
        EXPECT_EQ(!base.isValid(), r.treeMade) << r.what;
        EXPECT_EQ(selection(*w), r.selected) << r.what;
        // Every row, with refresh on or off, must end with no error message shown.
        EXPECT_TRUE(messages->errors.isEmpty()) << r.what;
    }
}

}  // namespace
}  // namespace pavik::test
