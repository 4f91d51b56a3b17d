// Undo and redo of the document in the shown main window, with real keys: what Ctrl+Z,
// Ctrl+Y and Ctrl+Shift+Z act on by the focus (a source pane, a value box), the selection and
// saved state after them, the view a redo shows, a rule deleted and brought back, a hand
// edit taken in by a save, and the save question.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "components/a_led.h"
#include "dialogs/frm_css_select.h"
#include "window_support.h"
#include "workspace/values/value_store.h"
#include "workspace/window/file_commands.h"
#include "workspace/window/history_commands.h"
#include "workspace/window/value_area.h"

namespace pavik::test {
namespace {

const std::string kSheet = "H1 { color: red; text-align: center; }\r\nP { margin: 0; }\r\n";

class History : public WindowTest {
protected:
    std::unique_ptr<TfrmMain> open() {
        auto w = openSheet(kSheet);
        QApplication::setActiveWindow(w.get());
        settle();
        return w;
    }
    static void select(TfrmMain& w, const QString& rule, const QString& property = {}) {
        const QModelIndex node = findItem(w.TreeViewStruct, rule);
        ASSERT_TRUE(node.isValid());
        w.TreeViewStruct->setCurrentIndex(node);
        w.TreeViewStructClick();
        if (property.isEmpty()) return;
        QTreeWidgetItem* item = findItem(w.TreeViewTarget, property);
        ASSERT_NE(item, nullptr);
        w.TreeViewTarget->setCurrentItem(item);
        w.TreeViewTargetClick(false);
    }
    static void choose(TfrmMain& w, const QString& text) {
        QComboBox* box = w.valueArea().CmbBoxCommon;
        const int i = box->findText(text);
        ASSERT_GE(i, 0);
        box->setCurrentIndex(i);
        emit box->activated(i);
    }
    static std::string value(TfrmMain& w, const char* rule, const char* property) {
        const CssRuleNode* r = w.document().GetNodeParent(rule);
        return r ? currentValue(w.document(), &r->Data, property).value_or("-") : "no rule";
    }
    // What the window shows: the selected rule and property, and the saved state.
    static std::string shown(TfrmMain& w) {
        settle();
        const CssRuleNode* rule = w.ruleOfNode(w.TreeViewStruct->currentIndex());
        const TData* property = w.targetRecordOf(w.CurTargetNode);
        return (rule ? std::string(rule->Data.Selector) : "none") + "/" +
               (property && rule ? property->Name : "") + " " +
               (w.StatusBar->savedState() == QStringLiteral("保存済み") ? "saved" : "unsaved");
    }
    static void key(QWidget* focus, Qt::Key k, Qt::KeyboardModifiers mods = Qt::ControlModifier) {
        focus->setFocus();
        settle();
        QTest::keyClick(focus, k, mods);
        settle();
    }
};

TEST_F(History, KeysUndoTheFocusedPanesOwnEditsElseTheDocumentsChanges) {
    auto w = open();
    select(*w, "エレメント/H1", "テキスト/text-align");
    choose(*w, "left");
    select(*w, "エレメント/P");
    ASSERT_EQ(value(*w, "H1", "text-align"), "left");

    // In the rule tree: the document's history, whose step the hint names.
    w->TreeViewStruct->setFocus();
    settle();
    EXPECT_TRUE(w->EditUndo1->isEnabled());
    EXPECT_TRUE(w->EditUndo1->statusTip().contains(QStringLiteral("「H1」の text-align の変更")));
    key(w->TreeViewStruct, Qt::Key_Z);
    EXPECT_EQ(value(*w, "H1", "text-align"), "center");
    EXPECT_EQ(shown(*w), "H1/text-align saved");
    EXPECT_NE(w->RichEditSrc->Text().find("text-align : center ;"), std::string::npos);
    key(w->TreeViewTarget, Qt::Key_Y);
    EXPECT_EQ(value(*w, "H1", "text-align"), "left");
    EXPECT_EQ(shown(*w), "H1/text-align unsaved");
    key(w->TreeViewTarget, Qt::Key_Z);
    key(w->TreeViewTarget, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(value(*w, "H1", "text-align"), "left");

    // In the source pane with edits of its own: the pane's history, the document untouched.
    w->PageControlSrc->setCurrentIndex(1);
    TAFEdit* pane = w->RichEditSrc;
    const std::string regenerated = pane->Text();
    key(pane, Qt::Key_X, Qt::NoModifier);
    EXPECT_EQ(w->EditUndo1->statusTip(), QStringLiteral("直前の変更を元に戻す"));
    key(pane, Qt::Key_Z);
    EXPECT_EQ(pane->Text(), regenerated);
    EXPECT_EQ(value(*w, "H1", "text-align"), "left");
    // Its edit undone, the pane still holds it to redo: the keys stay the pane's.
    EXPECT_FALSE(w->EditUndo1->isEnabled());
    key(pane, Qt::Key_Z);
    EXPECT_EQ(value(*w, "H1", "text-align"), "left");
    key(pane, Qt::Key_Y);
    EXPECT_NE(pane->Text(), regenerated);
    key(pane, Qt::Key_Z);

    // Back in the rule tree the document's history again; the pane follows the rules.
    w->PageControlSrc->setCurrentIndex(0);
    key(w->TreeViewStruct, Qt::Key_Z);
    EXPECT_EQ(value(*w, "H1", "text-align"), "center");
    EXPECT_TRUE(messages->confirms.isEmpty());  // the pane held nothing of its own to drop
    EXPECT_NE(pane->Text().find("text-align : center ;"), std::string::npos);
    EXPECT_FALSE(w->EditUndo1->isEnabled());
    EXPECT_TRUE(w->EditRedo1->isEnabled());
}

TEST_F(History, AHandEditTakenInByASaveIsOneStepAndSavingKeepsTheHistory) {
    auto w = open();
    select(*w, "エレメント/P");
    w->DelItemExecute();
    w->FileSaveExecute();
    EXPECT_EQ(shown(*w), "none/ saved");

    w->PageControlSrc->setCurrentIndex(1);
    TAFEdit* pane = w->RichEditSrc;
    pane->SetText("EM { color: red; }\r\n");
    w->FileSaveExecute();
    ASSERT_EQ(value(*w, "EM", "color"), "red");
    EXPECT_FALSE(pane->CanUndo());  // the pane shows the file: nothing of its own left

    key(pane, Qt::Key_Z);
    EXPECT_EQ(value(*w, "EM", "color"), "no rule");
    EXPECT_EQ(value(*w, "H1", "text-align"), "center");
    EXPECT_EQ(shown(*w), "none/ unsaved");
    key(pane, Qt::Key_Z);  // and the deletion before the save, with the rule selected again
    EXPECT_EQ(value(*w, "P", "margin"), "0");
    EXPECT_EQ(shown(*w), "P/ unsaved");
    key(pane, Qt::Key_Y);
    key(pane, Qt::Key_Y);
    EXPECT_EQ(value(*w, "EM", "color"), "red");
    EXPECT_EQ(shown(*w), "none/ saved");
    EXPECT_FALSE(w->fileCommands().needsSaving());  // the save question sees no change

    // Undone, the question comes; opening starts a new history.
    key(pane, Qt::Key_Z);
    w->FileOpenCSSAccept(file);
    EXPECT_EQ(messages->confirms.size(), 1);
    EXPECT_FALSE(w->session().history().canUndo());
}

// The view a step gave when it was made comes back with its redo: tag information,
// category, lamps, the current nodes and the scroll places of both trees.
TEST_F(History, RedoShowsWhatTheStepShowedWhenItWasMade) {
    std::string sheet = "H1 { color: red; text-align: center; }\r\nP { margin: 0; }\r\n";
    for (int i = 0; i < 40; ++i) sheet += "DIV#d" + std::to_string(100 + i) + " { color: red; }\r\n";
    const auto view = [](TfrmMain& w) {
        settle();
        const ValueArea& v = w.valueArea();
        const auto lamp = [](const TALed* l) { return l->Value() ? QString::number(l->TrueColor(), 16) : QStringLiteral("off"); };
        const QModelIndex current = w.TreeViewStruct->currentIndex();
        return QStringList{v.lblTagInfo->text(), v.lblChildInfo->text(), lamp(v.ALedIe5), lamp(v.ALedNS4),
                           lamp(v.ALedNS6), current.isValid() ? current.data().toString() : QStringLiteral("-"),
                           w.CurTargetNode ? w.CurTargetNode->text(0) : QStringLiteral("-"),
                           QString::number(w.TreeViewStruct->verticalScrollBar()->value()),
                           QString::number(w.TreeViewTarget->verticalScrollBar()->value())}
            .join(' ')
            .toStdString();
    };
    const struct {
        const char* what;
        std::function<void(TfrmMain&)> step;
        bool saveAfter;
    } rows[] = {
        {"a rule from the chooser, saved after",
         [this](TfrmMain& w) {
             answerDialog = [](QDialog& d) {
                 auto& chooser = dynamic_cast<TfrmCSSSelect&>(d);
                 chooser.show();
                 chooser.TVcssBasic->setCurrentItem(findItem(chooser.TVcssBasic, "A/:hover"));
                 QTest::mouseClick(chooser.BitBtnOK, Qt::LeftButton);
                 return chooser.result();
             };
             w.cssBasic->trigger();
         },
         true},
        {"a rule far down deleted",
         [](TfrmMain& w) {
             select(w, "エレメント/DIV#d130");
             w.TreeViewStruct->scrollTo(w.TreeViewStruct->currentIndex());
             w.DelItem->trigger();
         },
         false},
    };
    for (const auto& r : rows) {
        auto w = openSheet(sheet);
        w->resize(900, 560);
        QApplication::setActiveWindow(w.get());
        settle();
        r.step(*w);
        const std::string made = view(*w);
        if (r.saveAfter) w->FileSaveExecute();
        QApplication::setActiveWindow(w.get());  // back from the dialog
        key(w->TreeViewStruct, Qt::Key_Z);
        ASSERT_TRUE(w->session().history().canRedo()) << r.what;
        key(w->TreeViewStruct, Qt::Key_Y);
        EXPECT_EQ(view(*w), made) << r.what;
    }
}

// Selecting a length property puts the focus into its box. Its own typing, not stored yet,
// the keys undo there; once stored, or with none, they undo the document, and the box shows
// the document's value with nothing typed in it.
TEST_F(History, UndoKeysInAValueBoxUndoItsTypingElseTheDocument) {
    auto w = open();
    select(*w, "エレメント/P");
    w->TreeViewTarget->setCurrentItem(findItem(w->TreeViewTarget, "ボックス/margin/margin-top"));
    w->TreeViewTargetClick();
    QLineEdit* box = w->valueArea().EditCommon;
    ASSERT_TRUE(box->hasFocus());
    QTest::keyClicks(box, "5");
    QTest::keyClick(box, Qt::Key_Return);
    const std::string stored = value(*w, "P", "margin-top");

    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);  // nothing typed: the document's change
    EXPECT_EQ(value(*w, "P", "margin-top"), "-");
    EXPECT_EQ(box->text(), QString());
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(shown(*w), "P/margin-top saved");
    QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(value(*w, "P", "margin-top"), stored);
    EXPECT_EQ(box->text(), QStringLiteral("5"));

    QTest::keyClicks(box, "7");
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);  // the box's typing
    EXPECT_EQ(box->text(), QStringLiteral("5"));
    EXPECT_EQ(value(*w, "P", "margin-top"), stored);
    EXPECT_TRUE(w->session().history().canUndo());
    EXPECT_FALSE(w->session().history().canRedo());
}

}  // namespace
}  // namespace pavik::test
