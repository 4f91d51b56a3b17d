// Typing in the style sheet pane of the shown main window, with real keys and the pause's
// timer moved by hand: what was typed is shown in the preview and taken into the document
// after the pause, the pane keeps it as typed, and a panel change afterwards loses neither.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "platform/timer.h"
#include "window_support.h"
#include "workspace/values/value_store.h"
#include "workspace/window/pane_commands.h"

namespace pavik::test {
namespace {

const std::string kSheet = "H1 { color: red; text-align: center; }\r\nP { margin: 0; }\r\n";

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
    // The pause after typing: the timer of its interval that waits.
    ManualTimer* pause() const {
        for (ManualTimer* t : timers_)
            if (t->interval() == TypingPauseMs && t->enabled()) return t;
        return nullptr;
    }
    static std::string value(TfrmMain& w, const char* rule, const char* property) {
        const CssRuleNode* r = w.document().GetNodeParent(rule);
        return r ? currentValue(w.document(), &r->Data, property).value_or("-") : "no rule";
    }
    static QByteArray previewSheet(const TfrmMain& w) {
        QFile file(w.PreviewCSSPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Clicks into the pane's text, then goes to its end by the keyboard.
    static void toPaneEnd(TfrmMain& w) {
        QTest::mouseClick(w.RichEditSrc->viewport(), Qt::LeftButton, {}, QPoint(40, 8));
        QTest::keyClick(w.RichEditSrc, Qt::Key_End, Qt::ControlModifier);
    }

private:
    std::vector<ManualTimer*> timers_;
    TimerFactory before_;
};

TEST_F(Typing, TypedTextIsTakenInAfterThePauseAndAPanelChangeLosesNeither) {
    auto w = openSheet(kSheet);
    QApplication::setActiveWindow(w.get());
    w->PageControlSrc->setCurrentIndex(1);
    settle();
    ASSERT_TRUE(w->RichEditSrc->hasFocus());
    toPaneEnd(*w);
    QTest::keyClicks(w->RichEditSrc, "EM { color: green; }");
    const std::string typed = w->RichEditSrc->Text();
    const TextPoint caret = w->RichEditSrc->core().Caret;
    EXPECT_EQ(value(*w, "EM", "color"), "no rule");  // keystrokes take nothing in
    ASSERT_NE(pause(), nullptr);

    pause()->advance(TypingPauseMs);
    EXPECT_EQ(value(*w, "EM", "color"), "green");
    EXPECT_TRUE(findItem(w->TreeViewStruct, QStringLiteral("エレメント/EM")).isValid());
    EXPECT_TRUE(previewSheet(*w).contains("EM {"));
    EXPECT_EQ(w->RichEditSrc->Text(), typed);  // kept as typed, caret and all
    EXPECT_TRUE(w->RichEditSrc->core().Caret == caret);
    EXPECT_EQ(w->StatusBar->savedState(), QStringLiteral("未保存"));
    EXPECT_EQ(pause(), nullptr);

    // More typing in the same run: one step with the first.
    QTest::keyClicks(w->RichEditSrc, " B { color: blue; }");
    pause()->advance(TypingPauseMs);
    EXPECT_EQ(value(*w, "B", "color"), "blue");
    EXPECT_EQ(w->session().history().size(), 1u);

    // A value set in a panel then: nothing typed to lose, nothing asked.
    QTest::keyClicks(w->RichEditSrc, " I { }");
    w->PageControlSrc->setCurrentIndex(0);  // the pane loses the focus before the pause
    const QModelIndex h1 = findItem(w->TreeViewStruct, QStringLiteral("エレメント/H1"));
    w->TreeViewStruct->setCurrentIndex(h1);
    w->TreeViewStructClick();
    w->TreeViewTarget->setCurrentItem(findItem(w->TreeViewTarget, QStringLiteral("テキスト/text-align")));
    w->TreeViewTargetClick(false);
    QComboBox* box = w->valueArea().CmbBoxCommon;
    box->setCurrentIndex(box->findText(QStringLiteral("left")));
    emit box->activated(box->currentIndex());
    EXPECT_EQ(value(*w, "H1", "text-align"), "left");
    EXPECT_EQ(value(*w, "B", "color"), "blue");
    EXPECT_NE(w->document().GetNodeParent("I"), nullptr);
    const std::string pane = w->RichEditSrc->Text();
    EXPECT_NE(pane.find("text-align : left ;"), std::string::npos) << pane;
    EXPECT_NE(pane.find("EM {"), std::string::npos) << pane;
    EXPECT_TRUE(messages->confirms.isEmpty());

    // Undone: the value, then all the typing in one step.
    w->TreeViewStruct->setFocus();
    w->EditUndo1->trigger();
    EXPECT_EQ(value(*w, "H1", "text-align"), "center");
    EXPECT_EQ(value(*w, "EM", "color"), "green");
    w->EditUndo1->trigger();
    EXPECT_EQ(value(*w, "EM", "color"), "no rule");
    EXPECT_EQ(w->document().ruleCount(), 2u);
    EXPECT_EQ(w->StatusBar->savedState(), QStringLiteral("保存済み"));
}

// Typed back to the text it had before: the step goes, and the sheet is saved again.
TEST_F(Typing, TypingUndoneInThePaneLeavesNoStep) {
    auto w = openSheet(kSheet);
    QApplication::setActiveWindow(w.get());
    w->PageControlSrc->setCurrentIndex(1);
    settle();
    toPaneEnd(*w);
    QTest::keyClicks(w->RichEditSrc, "EM { }");
    pause()->advance(TypingPauseMs);
    ASSERT_EQ(w->session().history().size(), 1u);
    for (int i = 0; i < 6; ++i) QTest::keyClick(w->RichEditSrc, Qt::Key_Backspace);
    pause()->advance(TypingPauseMs);
    EXPECT_EQ(w->session().history().size(), 0u);
    EXPECT_EQ(w->document().ruleCount(), 2u);
    EXPECT_EQ(w->StatusBar->savedState(), QStringLiteral("保存済み"));
}

}  // namespace
}  // namespace pavik::test
