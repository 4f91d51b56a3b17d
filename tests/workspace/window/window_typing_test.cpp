// Typing in the style sheet pane of the shown main window, with real keys and the pause's
// timer moved by hand: taken in after the pause, kept as typed, and losing nothing to a
// panel change that follows.
#include <QAction>
#include <QComboBox>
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

}  // namespace
}  // namespace pavik::test
