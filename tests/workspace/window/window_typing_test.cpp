// Typing in the style sheet pane of the shown main window, with real keys and the pause's
// timer moved by hand: taken in after the pause, kept as typed, and losing nothing to a
// panel change that follows.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "platform/timer.h"
#include "window_support.h"

namespace pavik::test {
namespace {

class Typing : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        before_ = setTimerFactory([this] {
            auto t = std::make_unique<ManualTimer>();
            timers_.push_back(t.get());
            return t;
        });
    }
    void TearDown() override {
        setTimerFactory(before_);
        WindowTest::TearDown();
    }
    // Lets the pause after typing pass.
    void pause() {
        for (ManualTimer* t : timers_)
            if (t->interval() == typingPauseMs && t->enabled()) return t->advance(typingPauseMs);
        ADD_FAILURE() << "no pause waiting";
    }
    static std::string rules(const TfrmMain& w) {
        std::string out;
        for (const CssRuleNode* r : w.document().rules()) out += r->Data.Selector + "|";
        return out;
    }

private:
    std::vector<ManualTimer*> timers_;
    TimerFactory before_;
};

TEST_F(Typing, TypedTextIsTakenInAfterThePauseAndAPanelChangeLosesNeither) {
    auto w = openSheet("H1 { color: red; text-align: center; }\r\nP { margin: 0; }\r\n");
    QApplication::setActiveWindow(w.get());
    w->PageControlSrc->setCurrentIndex(1);
    settle();
    TAFEdit* pane = w->RichEditSrc;
    QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, QPoint(40, 8));
    QTest::keyClick(pane, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(pane, "EM { color: green; }");
    const std::string typed = pane->Text();
    const TextPoint caret = pane->core().Caret;
    EXPECT_EQ(rules(*w), "H1|P|");  // keystrokes take nothing in
    pause();
    EXPECT_EQ(rules(*w), "H1|P|EM|");
    EXPECT_TRUE(findItem(w->TreeViewStruct, QStringLiteral("エレメント/EM")).isValid());
    EXPECT_EQ(pane->Text(), typed);
    EXPECT_TRUE(pane->core().Caret == caret);
    EXPECT_EQ(w->StatusBar->savedState(), QStringLiteral("未保存"));

    // More of the same run is one step with it; the pane left before the pause takes it in.
    QTest::keyClicks(pane, " B { }");
    pause();
    QTest::keyClicks(pane, " I { }");
    w->PageControlSrc->setCurrentIndex(0);
    EXPECT_EQ(rules(*w), "H1|P|EM|B|I|");
    EXPECT_EQ(w->session().history().size(), 1u);

    // A value set in a panel then: nothing asked, nothing lost.
    w->TreeViewStruct->setCurrentIndex(findItem(w->TreeViewStruct, QStringLiteral("エレメント/H1")));
    w->TreeViewStructClick();
    w->TreeViewTarget->setCurrentItem(findItem(w->TreeViewTarget, QStringLiteral("テキスト/text-align")));
    w->TreeViewTargetClick(false);
    QComboBox* box = w->valueArea().CmbBoxCommon;
    box->setCurrentIndex(box->findText(QStringLiteral("left")));
    emit box->activated(box->currentIndex());
    EXPECT_NE(pane->Text().find("text-align : left ;"), std::string::npos);
    EXPECT_NE(pane->Text().find("EM {"), std::string::npos);
    EXPECT_TRUE(messages->confirms.isEmpty());

    // Undone: the value, then all the typing at once.
    w->TreeViewStruct->setFocus();
    w->EditUndo1->trigger();
    w->EditUndo1->trigger();
    EXPECT_EQ(rules(*w), "H1|P|");
    EXPECT_EQ(w->StatusBar->savedState(), QStringLiteral("保存済み"));
}

// Find in the style sheet pane with the keys: the bar under the pane, the words in the status
// line, and a replace all taken in at once as one step of its own.
TEST_F(Typing, FindWithTheKeysAndAReplaceAllIsOneStepOfItsOwn) {
    auto w = openSheet("H1 { color: red; }\r\nP { color: red; }\r\n");
    QApplication::setActiveWindow(w.get());
    w->PageControlSrc->setCurrentIndex(1);
    settle();
    TAFEdit* pane = w->RichEditSrc;
    QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, QPoint(40, 8));
    QTest::keyClicks(pane, "EM { }");  // typing not yet taken in
    QTest::keyClick(pane, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(w->FindBarSrc->isVisible());
    EXPECT_EQ(w->FindBarSrc->parentWidget(), pane->parentWidget());
    QTest::keyClicks(QApplication::focusWidget(), "red");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(pane->core().SelText(), "red");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(w->FindBarSrc->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), pane);
    QTest::keyClick(pane, Qt::Key_F3);
    settle();
    EXPECT_EQ(w->StatusBar->message(), QStringLiteral("操作を待っています :)"));
    QTest::keyClick(pane, Qt::Key_F3);
    settle();
    EXPECT_EQ(w->StatusBar->message(), QStringLiteral("先頭から検索しました"));

    // The menus show the keys, which stay the bar's own.
    EXPECT_EQ(w->EditReplace1->text(), QStringLiteral("置換(&H)...\tCtrl+H"));
    EXPECT_TRUE(w->EditReplace1->shortcut().isEmpty());
    w->EditReplace1->trigger();
    ASSERT_TRUE(w->FindBarSrc->ReplaceEdit()->isVisible());
    QTest::keyClicks(w->FindBarSrc->ReplaceEdit(), "blue");
    const size_t steps = w->session().history().size();
    for (QPushButton* b : w->FindBarSrc->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("すべて置換")) QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(rules(*w), "EM|H1|P|");
    EXPECT_EQ(w->document().rules()[1]->Declarations[0].Value, "blue");
    EXPECT_EQ(w->document().rules()[2]->Declarations[0].Value, "blue");
    // The typing before it was taken in as its own step (the pane lost the focus to the bar).
    EXPECT_EQ(w->session().history().size(), steps + 1);
    settle();
    EXPECT_EQ(w->StatusBar->message(), QStringLiteral("2 件置換しました"));

    // Undone in the pane in one, and taken in: the step goes, the typing stays.
    QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, QPoint(40, 8));
    QTest::keyClick(pane, Qt::Key_Z, Qt::ControlModifier);
    pause();
    EXPECT_EQ(rules(*w), "EM|H1|P|");
    EXPECT_EQ(w->document().rules()[1]->Declarations[0].Value, "red");
    EXPECT_EQ(w->document().rules()[2]->Declarations[0].Value, "red");
    EXPECT_EQ(w->session().history().size(), steps);
    EXPECT_TRUE(messages->errors.isEmpty());
}

}  // namespace
}  // namespace pavik::test
