// The find bar under an editor, driven by real keys (offscreen): find, wrap-around words,
// highlights, Escape, replace all, go to line, a read-only pane.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "editor/view/find_bar.h"
#include "platform/cp932.h"
#include "widget_support.h"

namespace pavik::test {
namespace {

std::string selection(const TAFEdit& e) {
    const TSelArea& s = e.core().Sel;
    auto p = [](TextPoint t) { return std::to_string(t.row) + ":" + std::to_string(t.col); };
    return p(s.StartPoint()) + "-" + p(s.EndPoint());
}

TEST(FindBarTest, KeysFindReplaceAllAndGoToALine) {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* edit = new TAFEdit(&window);
    column->addWidget(edit);
    FindBar* bar = AttachFindBar(*edit);
    ASSERT_EQ(column->indexOf(bar), 1);
    QStringList words;
    bar->OnStatusWord = [&](const QString& w) { words << w; };
    edit->SetText(toCp932("ab 色 ab\r\nx\r\nab"));
    window.resize(500, 300);
    window.show();
    QApplication::setActiveWindow(&window);
    edit->setFocus();
    QApplication::processEvents();

    QTest::keyClick(edit, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(bar->isVisible());
    ASSERT_TRUE(bar->FindEdit()->hasFocus());
    QTest::keyClicks(bar->FindEdit(), "ab");
    QApplication::processEvents();
    // Every match in view is highlighted.
    const QColor match = QColor(0xFF, 0xFF, 0x80);
    const QImage before = paintedView(*edit);
    EXPECT_GT(countColor(before, cellRect(*edit, 7, 0), match), 0);
    EXPECT_EQ(countColor(before, cellRect(*edit, 0, 1), match), 0);

    bar->FindEdit()->setFocus();
    QTest::keyClick(bar->FindEdit(), Qt::Key_F3);
    EXPECT_EQ(selection(*edit), "0:0-0:2");
    QTest::keyClick(bar->FindEdit(), Qt::Key_Return);
    EXPECT_EQ(selection(*edit), "0:6-0:8");
    QTest::keyClick(bar->FindEdit(), Qt::Key_F3);
    QTest::keyClick(bar->FindEdit(), Qt::Key_F3);
    EXPECT_EQ(selection(*edit), "0:0-0:2");
    QTest::keyClick(bar->FindEdit(), Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(selection(*edit), "2:0-2:2");
    EXPECT_EQ(words, (QStringList{"", "", "", QStringLiteral("先頭から検索しました"),
                                  QStringLiteral("末尾から検索しました")}));
    // The current match stands apart from the others.
    const QImage current = paintedView(*edit);
    EXPECT_EQ(countColor(current, cellRect(*edit, 0, 2), match), 0);
    EXPECT_GT(countColor(current, cellRect(*edit, 0, 0), match), 0);

    // Escape closes the bar; the editor has the focus and no highlights.
    bar->FindEdit()->setFocus();
    QTest::keyClick(bar->FindEdit(), Qt::Key_Escape);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->Finder(), nullptr);
    // F3 in the editor searches again and leaves the focus there; Escape there closes too.
    QTest::keyClick(edit, Qt::Key_F3);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(selection(*edit), "0:0-0:2");
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(edit->HasSelection());

    // Ctrl+H: replace all as one step.
    QTest::keyClick(edit, Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(bar->FindEdit()->text(), QStringLiteral("ab"));
    ASSERT_TRUE(bar->ReplaceEdit()->isVisible());
    QTest::keyClicks(bar->ReplaceEdit(), "xyz");
    QPushButton* all = nullptr;
    for (QPushButton* b : bar->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("すべて置換")) all = b;
    ASSERT_NE(all, nullptr);
    QTest::mouseClick(all, Qt::LeftButton);
    EXPECT_EQ(edit->Text(), toCp932("xyz 色 xyz\r\nx\r\nxyz"));
    EXPECT_EQ(words.back(), QStringLiteral("3 件置換しました"));
    edit->Undo();
    EXPECT_EQ(edit->Text(), toCp932("ab 色 ab\r\nx\r\nab"));
    EXPECT_FALSE(edit->CanUndo());

    // Ctrl+G: the line's start, the bar closed.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_G, Qt::ControlModifier);
    ASSERT_TRUE(bar->LineEdit()->hasFocus());
    QTest::keyClicks(bar->LineEdit(), "3");
    QTest::keyClick(bar->LineEdit(), Qt::Key_Return);
    EXPECT_EQ(edit->core().Caret, (TextPoint{0, 2}));
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(edit->hasFocus());

    // A read-only pane can be searched, not changed.
    edit->SetReadOnly(true);
    QTest::keyClick(edit, Qt::Key_H, Qt::ControlModifier);
    EXPECT_FALSE(bar->ReplaceEdit()->isEnabled());
    QTest::keyClick(bar->FindEdit(), Qt::Key_F3);
    EXPECT_EQ(selection(*edit), "2:0-2:2");
    EXPECT_EQ(edit->Text(), toCp932("ab 色 ab\r\nx\r\nab"));
}

}  // namespace
}  // namespace pavik::test
