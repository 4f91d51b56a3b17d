// The value panels in the main window: the panel each kind of property gets, and every
// value handler driven through the controls' own user signals.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <functional>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

#include "components/a_led.h"
#include "platform/colors.h"
#include "platform/qt_text.h"
#include "window_support.h"
#include "workspace/values/value_store.h"

namespace pavik::test {
namespace {

// Each H1 declaration leads to a different panel: colour, length, keyword list, font, image
// address and border colour with transparent. P has a length with no number (auto) and a property
// using the second drop-down.
const std::string kSheet =
    "H1 { color: red; margin-top: 2px; text-align: center; font-family: serif;"
    " background-image: url(\"a.gif\"); border-top-color: transparent; }\r\n"
    "P { margin-top: auto; background-position: top; }\r\n";

class Values : public WindowTest {
protected:
    // Every test here opens the same sheet unless it passes its own text.
    std::unique_ptr<TfrmMain> open(const std::string& sheet = kSheet) { return openSheet(sheet); }
    // A left click on the rule tree's node, as the user makes it.
    static void clickRule(TfrmMain& w, const QString& path) {
        // A real click at the row's centre after scrolling it into view, so selection goes through
        // the view's own mouse handling. The assert checks it landed on the intended row.
        const QModelIndex item = findItem(w.TreeViewStruct, path);
        ASSERT_TRUE(item.isValid()) << path.toStdString();
        w.TreeViewStruct->scrollTo(item);
        QTest::mouseClick(w.TreeViewStruct->viewport(), Qt::LeftButton, {},
                          w.TreeViewStruct->visualRect(item).center());
        ASSERT_EQ(w.TreeViewStruct->currentIndex(), item);
    }
    // A left click on the property tree's node, as the user makes it.
    static void clickProperty(TfrmMain& w, const QString& path) {
        // Ancestors are opened and the item scrolled to, so it has a visible rect to click.
        // Afterwards the item is either the selected property or a category node (Kind 0), which
        // never becomes the selected property.
        QTreeWidgetItem* item = findItem(w.TreeViewTarget, path);
        ASSERT_NE(item, nullptr) << path.toStdString() << "\n" << outline(w.TreeViewTarget);
        for (QTreeWidgetItem* p = item->parent(); p; p = p->parent()) p->setExpanded(true);
        w.TreeViewTarget->scrollToItem(item);
        const QRect r = w.TreeViewTarget->visualItemRect(item);
        QTest::mouseClick(w.TreeViewTarget->viewport(), Qt::LeftButton, {}, clickPointOf(w.TreeViewTarget, r));
        ASSERT_EQ(w.CurTargetNode == item || w.targetRecordOf(item)->Kind == 0, true);
    }
    // setCurrentIndex alone does not emit activated, the signal the user's choice sends, so it is
    // emitted by hand.
    static void choose(QComboBox* box, const QString& text) {
        const int i = box->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        box->setCurrentIndex(i);
        emit box->activated(i);
    }
    // A click on the unit's circle.
    static void clickUnit(TfrmMain& w, int index) {
        // Radio buttons are found by object name with their index appended. The click lands 6 px
        // in at mid-height, on the circle.
        auto* r = w.valueArea().RadioGroupSize->findChild<QRadioButton*>(QStringLiteral("RadioGroupSizeItem%1").arg(index));
        QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(6, r->height() / 2));
    }
    // Visible and inside the common panel, so the control belongs to the panel being shown.
    static bool shownInPanel(TfrmMain& w, QWidget* control) {
        return control->isVisible() && w.valueArea().PanelCommon->isAncestorOf(control);
    }
    // Types any text, key by key (QTest::keyClicks types ASCII only).
    static void typeText(QWidget* widget, const QString& text) {
        // Each character goes as a key press and release carrying only its text, so characters
        // outside ASCII, such as ☃, reach the widget.
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(widget, &press);
            QApplication::sendEvent(widget, &release);
        }
    }
    // Rules in the style sheet pane.
    static int ruleCountInPane(TfrmMain& w) {
        // Counts '}' in the pane text, one per rule block, which holds only while no value
        // contains a '}'.
        const std::string text = w.RichEditSrc->Text();
        return static_cast<int>(std::count(text.begin(), text.end(), '}'));
    }
    // Needs a selected rule, since ruleOfNode's result is dereferenced unchecked. Empty when the
    // rule does not declare the property.
    std::optional<std::string> valueOf(TfrmMain& w, const char* property) {
        return currentValue(w.document(), &w.ruleOfNode(w.CurStructNode)->Data, property);
    }
};

TEST_F(Values, ColourPanelShowsSwatchClearAndTransparentOnlyForBorderColours) {
    auto w = open();
    clickRule(*w, QStringLiteral("エレメント/H1"));
    clickProperty(*w, QStringLiteral("テキスト/color"));
    // A colour property gets the swatch and the clear button but no transparent box and no keyword
    // list.
    EXPECT_TRUE(shownInPanel(*w, w->valueArea().ShapeColor));
    EXPECT_TRUE(shownInPanel(*w, w->valueArea().BitBtnClear));
    EXPECT_FALSE(w->valueArea().CheckBoxColor->isVisible());
    EXPECT_FALSE(w->valueArea().CmbBoxCommon->isVisible());
    EXPECT_EQ(w->valueArea().ShapeColorBrush(), clRed);
    EXPECT_EQ(w->valueArea().StaticTxtNowData->fullText(), QStringLiteral("red"));
    EXPECT_EQ(w->valueArea().lblChildInfo->text(), QStringLiteral("テキスト"));
    // The clear button sits below the swatch.
    EXPECT_LT(w->valueArea().ShapeColor->y(), w->valueArea().BitBtnClear->y());

    // A border colour adds the transparent box below the clear button, ticked here because the
    // value is transparent.
    clickProperty(*w, QStringLiteral("ボックス/border-color/border-top-color"));
    EXPECT_TRUE(shownInPanel(*w, w->valueArea().CheckBoxColor));
    EXPECT_TRUE(w->valueArea().CheckBoxColor->isChecked());
    EXPECT_EQ(w->valueArea().StaticTxtNowData->fullText(), QStringLiteral("指定無し"));
    EXPECT_LT(w->valueArea().BitBtnClear->y(), w->valueArea().CheckBoxColor->y());

    // Showing a value from code stores nothing.
    EXPECT_TRUE(w->bCSSSaved);

    // A value the swatch cannot paint shows the swatch crossed out (no colour) with the value
    // beside it, the panel built as usual; no value shows a plain white swatch and no text.
    ValueArea& area = w->valueArea();
    // Values the swatch cannot paint: a keyword, a var() reference, an unclosed rgb(, a hex with
    // non-hex digits and a channel too large to hold.
    for (const char* bad : {"inherit", "var(--bs-body-bg)", "rgb(1 2", "#gggggg", "rgb(99999999999999999999,0,0"}) {
        const CssRuleNode* rule = w->ruleOfNode(w->CurStructNode);
        // Declarations[0] is H1's color, so each bad text replaces red, and the property is
        // clicked again to show it.
        changeDocument(*w, [&](StyleDocument& d) { d.setValue(rule, &rule->Declarations[0], bad); });
        clickProperty(*w, QStringLiteral("テキスト/color"));
        EXPECT_EQ(area.ShapeColorBrush(), clNone) << bad;
        EXPECT_FALSE(area.ShapeColor->pixmap().isNull()) << bad;  // the cross
        EXPECT_TRUE(shownInPanel(*w, area.StaticTxtSwatch)) << bad;
        EXPECT_EQ(area.StaticTxtSwatch->fullText(), QString::fromLatin1(bad));
        EXPECT_TRUE(shownInPanel(*w, area.BitBtnClear)) << bad;
        EXPECT_EQ(area.StaticTxtNowData->fullText(), QString::fromLatin1(bad));
    }
    // With a value set, clear removes it, leaving a plain white swatch with no cross and no text.
    QTest::mouseClick(area.BitBtnClear, Qt::LeftButton);
    EXPECT_EQ(area.ShapeColorBrush(), clWhite);
    EXPECT_TRUE(area.ShapeColor->pixmap().isNull());
    EXPECT_TRUE(area.StaticTxtSwatch->fullText().isEmpty());
    // None of these values raised an error message.
    EXPECT_TRUE(messages->errors.isEmpty());
}

TEST_F(Values, KeywordLengthFontImageAndCategoryPanels) {
    auto w = open();
    clickRule(*w, QStringLiteral("エレメント/H1"));
    // Baseline: showing panels must add no navigation, as checked at the end.
    const size_t navigations = browser->navigations.size();

    clickProperty(*w, QStringLiteral("テキスト/text-align"));
    EXPECT_TRUE(shownInPanel(*w, w->valueArea().CmbBoxCommon));
    EXPECT_TRUE(shownInPanel(*w, w->valueArea().MemoHint));
    // The list starts with an empty item; choosing it removes the value.
    EXPECT_EQ(w->valueArea().CmbBoxCommon->itemText(0), QString());
    EXPECT_EQ(w->valueArea().CmbBoxCommon->currentText(), QStringLiteral("center"));
    // The hint starts with a star and its text has no CR, only LF line breaks.
    EXPECT_TRUE(w->valueArea().MemoHint->toPlainText().startsWith(QStringLiteral("★")));
    EXPECT_FALSE(w->valueArea().MemoHint->toPlainText().contains('\r'));
    // The hint opens scrolled to the top.
    EXPECT_EQ(w->valueArea().MemoHint->verticalScrollBar()->value(), 0);
    EXPECT_LT(w->valueArea().CmbBoxCommon->y(), w->valueArea().MemoHint->y());

    // 2px splits into the number 2 in the edit box and unit index 2, whose label is px. The unit
    // circles run 1 ex, 2 px, 3 %, as the length test shows.
    clickProperty(*w, QStringLiteral("ボックス/margin/margin-top"));
    EXPECT_TRUE(shownInPanel(*w, w->valueArea().PanelSizeSelect));
    EXPECT_TRUE(shownInPanel(*w, w->valueArea().CmbBoxCommon));
    EXPECT_FALSE(shownInPanel(*w, w->valueArea().CmbBoxCommon2));
    EXPECT_EQ(w->valueArea().EditCommon->text(), QStringLiteral("2"));
    EXPECT_EQ(w->valueArea().unitIndex(), 2);
    EXPECT_EQ(w->valueArea().TxtCommon->text(), QStringLiteral("px"));
    EXPECT_TRUE(w->valueArea().EditCommon->hasFocus());
    // No keyword is chosen while the value is a number.
    EXPECT_EQ(w->valueArea().CmbBoxCommon->currentIndex(), -1);

    clickProperty(*w, QStringLiteral("フォント/font-family"));
    EXPECT_TRUE(shownInPanel(*w, w->valueArea().StaticTxtFont));
    EXPECT_TRUE(shownInPanel(*w, w->valueArea().BitBtnClear));
    EXPECT_EQ(w->valueArea().StaticTxtFont->fullText(), QStringLiteral("serif"));
    // The font panel leaves the current-value label empty; the family name appears in its own
    // label.
    EXPECT_EQ(w->valueArea().StaticTxtNowData->fullText(), QStringLiteral("指定無し"));
    EXPECT_FALSE(w->valueArea().PanelSizeSelect->isVisible());

    clickProperty(*w, QStringLiteral("背景/background-image"));
    EXPECT_TRUE(shownInPanel(*w, w->valueArea().EditCommon));
    EXPECT_TRUE(shownInPanel(*w, w->valueArea().SBOpenURL));
    EXPECT_FALSE(w->valueArea().PanelSizeSelect->isVisible());
    // The address is shown without its url("…") wrapping, and the browse button sits to the right
    // of the box.
    EXPECT_EQ(w->valueArea().EditCommon->text(), QStringLiteral("a.gif"));
    EXPECT_GT(w->valueArea().SBOpenURL->mapTo(w->valueArea().PanelCommon, QPoint()).x(), w->valueArea().EditCommon->mapTo(w->valueArea().PanelCommon, QPoint()).x());

    // Back to a length: the edit box is in the length editor again.
    clickProperty(*w, QStringLiteral("ボックス/margin/margin-top"));
    // The edit box moves back into the length editor, and the browse button hides.
    EXPECT_TRUE(w->valueArea().PanelSizeSelect->isAncestorOf(w->valueArea().EditCommon));
    EXPECT_FALSE(w->valueArea().SBOpenURL->isVisible());

    // A category node shows the rich hint text. The EditBox action is enabled for the box category
    // and disabled for the text category.
    clickProperty(*w, QStringLiteral("ボックス"));
    EXPECT_TRUE(shownInPanel(*w, w->valueArea().RichEditHint));
    EXPECT_FALSE(w->valueArea().RichEditHint->toPlainText().isEmpty());
    EXPECT_TRUE(w->EditBox->isEnabled());
    clickProperty(*w, QStringLiteral("テキスト"));
    EXPECT_FALSE(w->EditBox->isEnabled());
    EXPECT_TRUE(shownInPanel(*w, w->valueArea().RichEditHint));

    // Nothing shown here stored anything or navigated.
    EXPECT_TRUE(w->bCSSSaved);
    EXPECT_EQ(browser->navigations.size(), navigations);
    EXPECT_TRUE(messages->errors.isEmpty());
}

TEST_F(Values, KeywordDropDownsStoreChosenItems) {
    auto w = open();
    clickRule(*w, QStringLiteral("エレメント/H1"));
    clickProperty(*w, QStringLiteral("テキスト/text-align"));
    QTreeWidgetItem* node = w->CurTargetNode;
    const size_t navigations = browser->navigations.size();

    // Choosing "right" stores it, marks the node set, rewrites the pane, marks the sheet unsaved
    // and rebuilds the preview once.
    choose(w->valueArea().CmbBoxCommon, QStringLiteral("right"));
    EXPECT_EQ(valueOf(*w, "text-align"), "right");
    EXPECT_EQ(w->valueArea().StaticTxtNowData->fullText(), QStringLiteral("right"));
    EXPECT_EQ(w->targetImageOf(node), ValueImageSet);
    EXPECT_NE(w->RichEditSrc->Text().find("text-align : right ;"), std::string::npos);
    EXPECT_FALSE(w->bCSSSaved);
    EXPECT_EQ(w->StatusBar->savedState(), QStringLiteral("未保存"));
    EXPECT_EQ(browser->navigations.size(), navigations + 1);

    // The empty item removes the declaration from the pane and marks the node unset again.
    choose(w->valueArea().CmbBoxCommon, QString());
    EXPECT_EQ(valueOf(*w, "text-align"), "");
    EXPECT_EQ(w->targetImageOf(node), ValueImageUnset);
    EXPECT_EQ(w->RichEditSrc->Text().find("text-align"), std::string::npos);

    // A property the rule did not set is added; the second drop-down stores its item alone.
    clickRule(*w, QStringLiteral("エレメント/P"));
    clickProperty(*w, QStringLiteral("背景/background-position"));
    EXPECT_TRUE(shownInPanel(*w, w->valueArea().CmbBoxCommon2));
    // P's "top" is replaced by "right" alone; nothing is combined with the old value.
    choose(w->valueArea().CmbBoxCommon2, QStringLiteral("right"));
    EXPECT_EQ(valueOf(*w, "background-position"), "right");
    EXPECT_NE(w->RichEditSrc->Text().find("background-position : right ;"), std::string::npos);
    // The saved flag is set by hand, so the next choice can be shown to store nothing.
    w->bCSSSaved = true;
    // The empty item of the second drop-down stores nothing: the value and the saved flag stay.
    choose(w->valueArea().CmbBoxCommon2, QString());
    EXPECT_EQ(valueOf(*w, "background-position"), "right");
    EXPECT_TRUE(w->bCSSSaved);

    // text-transform is not in P, so it is appended after P's existing declarations, in the order
    // the pane shows.
    clickProperty(*w, QStringLiteral("テキスト/text-transform"));
    choose(w->valueArea().CmbBoxCommon, QStringLiteral("uppercase"));
    EXPECT_NE(w->RichEditSrc->Text().find("P {\r\nmargin-top : auto ;\r\nbackground-position : right ;\r\n"
                                         "text-transform : uppercase ;\r\n}"),
              std::string::npos)
        << w->RichEditSrc->Text();
}

TEST_F(Values, LengthEditStoresOnEnterWithTheUnitAndClickInEmptyBoxStoresNothing) {
    auto w = open();
    clickRule(*w, QStringLiteral("エレメント/P"));
    clickProperty(*w, QStringLiteral("ボックス/margin/margin-top"));
    QTreeWidgetItem* node = w->CurTargetNode;
    // auto has no number, so the box is empty.
    EXPECT_EQ(w->valueArea().EditCommon->text(), QString());  // "auto" has no unit

    // A click into the empty box keeps "auto".
    QTest::mouseClick(w->valueArea().EditCommon, Qt::LeftButton);
    EXPECT_EQ(valueOf(*w, "margin-top"), "auto");
    EXPECT_TRUE(w->bCSSSaved);

    // A unit click only relabels the unit; nothing is stored.
    clickUnit(*w, 1);
    EXPECT_EQ(w->valueArea().TxtCommon->text(), QStringLiteral("ex"));
    clickUnit(*w, 3);
    EXPECT_EQ(w->valueArea().TxtCommon->text(), QStringLiteral("%"));
    QTest::keyClicks(w->valueArea().EditCommon, "12");
    EXPECT_EQ(valueOf(*w, "margin-top"), "auto");  // typing alone stores nothing
    // Enter stores the number with the chosen unit: 12 and % give 12%.
    QTest::keyClick(w->valueArea().EditCommon, Qt::Key_Return);
    EXPECT_EQ(valueOf(*w, "margin-top"), "12%");

    clickUnit(*w, 2);
    EXPECT_EQ(w->valueArea().TxtCommon->text(), QStringLiteral("px"));
    // With text in the box, a click stores it with the newly chosen unit: 12px.
    QTest::mouseClick(w->valueArea().EditCommon, Qt::LeftButton);  // a click with text stores it
    EXPECT_EQ(valueOf(*w, "margin-top"), "12px");
    EXPECT_EQ(w->targetImageOf(node), ValueImageSet);
    EXPECT_NE(w->RichEditSrc->Text().find("margin-top : 12px ;"), std::string::npos);

    // Two backspaces empty the box, and Enter on an empty box removes margin-top, leaving P with
    // background-position only.
    QTest::keyClick(w->valueArea().EditCommon, Qt::Key_Backspace);
    QTest::keyClick(w->valueArea().EditCommon, Qt::Key_Backspace);
    QTest::keyClick(w->valueArea().EditCommon, Qt::Key_Return);
    EXPECT_EQ(valueOf(*w, "margin-top"), "");
    EXPECT_EQ(w->targetImageOf(node), ValueImageUnset);
    EXPECT_NE(w->RichEditSrc->Text().find("P {\r\nbackground-position : top ;\r\n}"), std::string::npos);

    // Text CP932 cannot hold is refused.
    typeText(w->valueArea().EditCommon, QStringLiteral("1☃"));
    QTest::keyClick(w->valueArea().EditCommon, Qt::Key_Return);
    EXPECT_EQ(valueOf(*w, "margin-top"), "");
    ASSERT_EQ(messages->errors.size(), 1);
    EXPECT_TRUE(messages->errors[0].contains(QStringLiteral("☃")));
}

// A value longer than a line edit holds by default (32767 characters) is shown whole, and an
// edit at its end changes only what was typed; one too long to edit in a line is not shown.
TEST_F(Values, LongValuesAreShownWholeOrNotAtAll) {
    // The default line edit limit of 32767 holds neither value. 40000 is below the 100000 boundary
    // the checks use and 150000 above it.
    for (const size_t length : {40000, 150000}) {
        const std::string address(length, 'A');
        auto w = open("P { background-image: url(\"" + address + "\"); }\r\n");
        clickRule(*w, QStringLiteral("エレメント/P"));
        clickProperty(*w, QStringLiteral("背景/background-image"));
        QLineEdit* edit = w->valueArea().EditCommon;
        // Above the boundary the box is empty and disabled, so the keys below reach nothing and
        // the value stays as read.
        EXPECT_EQ(edit->text().size(), length < 100000 ? static_cast<qsizetype>(length) : 0);
        EXPECT_EQ(edit->isEnabled(), length < 100000);
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, "Bx");
        QTest::keyClick(edit, Qt::Key_Return);
        // Below the boundary End, Backspace and "Bx" change only the tail: the last A becomes Bx
        // inside the same url("…").
        EXPECT_EQ(valueOf(*w, "background-image"),
                  "url(\"" + (length < 100000 ? address.substr(0, length - 1) + "Bx" : address) + "\")");
    }
}

// A length box refuses a text that is no number with a unit, and stores keywords as they are;
// a drop-down refuses a text that would break the sheet, leaving the saved state as it was.
TEST_F(Values, LengthBoxRefusesWhatIsNoLength) {
    auto w = open();
    clickRule(*w, QStringLiteral("エレメント/H1"));
    clickProperty(*w, QStringLiteral("テキスト/text-align"));
    // The click puts the caret after "center", so the typed text makes "center {".
    QTest::mouseClick(w->valueArea().CmbBoxCommon->lineEdit(), Qt::LeftButton);
    QTest::keyClicks(w->valueArea().CmbBoxCommon, " {");
    // Leaving the list with a value that would break the sheet is refused. The value and the saved
    // state stay.
    QTest::keyClick(w->valueArea().CmbBoxCommon, Qt::Key_Tab);
    EXPECT_EQ(valueOf(*w, "text-align"), "center");
    EXPECT_EQ(w->StatusBar->savedState(), QStringLiteral("保存済み"));
    clickProperty(*w, QStringLiteral("ボックス/margin/margin-top"));
    QLineEdit* edit = w->valueArea().EditCommon;
    // 1.2.3 and 12x3 are refused and 2px stays. The keyword auto is stored as typed. A bare 1.5
    // gets the selected unit, px from the shown 2px.
    const std::pair<const char*, const char*> cases[] = {{"1.2.3", "2px"}, {"12x3", "2px"}, {"auto", "auto"}, {"1.5", "1.5px"}};
    for (const auto& [typed, stored] : cases) {
        // The focus is put back in the box for each case, because Tab moved it away.
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Tab);
        EXPECT_EQ(valueOf(*w, "margin-top"), stored) << typed;
    }
    // Three refusals, in order: the list text, then 1.2.3, then 12x3.
    ASSERT_EQ(messages->errors.size(), 3);
    EXPECT_TRUE(messages->errors[0].contains(QStringLiteral("center {")) && messages->errors[1].contains(QStringLiteral("1.2.3")) &&
                messages->errors[2].contains(QStringLiteral("12x3")));
}

TEST_F(Values, EditBoxesStoreOnlyWhatTheUserChanged) {
    // A two-value shorthand, an !important declaration, a calc() value and a list of two images.
    auto w = open("P { margin: 10px 20px; font-size: 12px !important; width: calc(100% - 10px);"
                  " background-image: url(\"a.gif\"), url(\"b.gif\"); }\r\n");
    clickRule(*w, QStringLiteral("エレメント/P"));
    const size_t navigations = browser->navigations.size();
    // Pane text before any edit, to compare against once only shown values have been clicked.
    const std::string pane = w->RichEditSrc->Text();
    // Selects all, then types, so the box holds only the new text.
    auto retype = [&](const QString& text) {
        QTest::keyClick(w->valueArea().EditCommon, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->valueArea().EditCommon, text);
    };

    // A click into the box, or Enter, on the shown number stores nothing.
    clickProperty(*w, QStringLiteral("ボックス/margin"));
    ASSERT_EQ(w->valueArea().EditCommon->text(), QStringLiteral("10"));
    QTest::mouseClick(w->valueArea().EditCommon, Qt::LeftButton);
    QTest::keyClick(w->valueArea().EditCommon, Qt::Key_Return);
    clickProperty(*w, QStringLiteral("背景/background-image"));
    ASSERT_EQ(w->valueArea().EditCommon->text(), QStringLiteral("a.gif"));
    QTest::mouseClick(w->valueArea().EditCommon, Qt::LeftButton);
    QTest::keyClick(w->valueArea().EditCommon, Qt::Key_Return);
    EXPECT_TRUE(w->bCSSSaved);
    EXPECT_EQ(w->RichEditSrc->Text(), pane);
    EXPECT_EQ(browser->navigations.size(), navigations);

    // An edited number replaces the whole value, and the status line says so.
    clickProperty(*w, QStringLiteral("ボックス/margin"));
    retype("15");
    QTest::keyClick(w->valueArea().EditCommon, Qt::Key_Return);
    // The status message is read only after queued work has run.
    settle();
    EXPECT_EQ(valueOf(*w, "margin"), "15px");
    EXPECT_EQ(w->StatusBar->message(),
              QStringLiteral("表示されていなかった部分も置き換えました:「10px 20px」→「15px」"));
    // The value is already stored, so this click adds no navigation beyond the one store.
    QTest::mouseClick(w->valueArea().EditCommon, Qt::LeftButton);  // stored: a click stores nothing more
    EXPECT_EQ(browser->navigations.size(), navigations + 1);

    clickProperty(*w, QStringLiteral("フォント/font-size"));
    retype("14");
    QTest::keyClick(w->valueArea().EditCommon, Qt::Key_Return);
    settle();
    // The new number keeps the declaration's !important.
    EXPECT_EQ(valueOf(*w, "font-size"), "14px !important");  // the mark stays with the declaration

    // What would break the sheet is refused: an open "(" or quote.
    clickProperty(*w, QStringLiteral("ボックス/width"));
    // The box shows calc(100% - 10, the value without its trailing unit and ")".
    ASSERT_EQ(w->valueArea().EditCommon->text(), QStringLiteral("calc(100% - 10"));
    QTest::keyClick(w->valueArea().EditCommon, Qt::Key_End);
    QTest::keyClicks(w->valueArea().EditCommon, "0");
    // Appending 0 leaves "(" open, so it is refused with one error and the stored calc() stays.
    QTest::keyClick(w->valueArea().EditCommon, Qt::Key_Return);
    EXPECT_EQ(valueOf(*w, "width"), "calc(100% - 10px)");
    ASSERT_EQ(messages->errors.size(), 1);
    // A plain number replaces the whole calc() with 50px.
    retype("50");
    QTest::keyClick(w->valueArea().EditCommon, Qt::Key_Return);
    EXPECT_EQ(valueOf(*w, "width"), "50px");

    clickProperty(*w, QStringLiteral("背景/background-image"));
    QTest::keyClick(w->valueArea().EditCommon, Qt::Key_End);
    // A trailing quote leaves a quote open: refused, the second error, and the two-image list
    // stays.
    QTest::keyClicks(w->valueArea().EditCommon, "\"");
    QTest::keyClick(w->valueArea().EditCommon, Qt::Key_Return);
    EXPECT_EQ(valueOf(*w, "background-image"), "url(\"a.gif\"), url(\"b.gif\")");
    EXPECT_EQ(messages->errors.size(), 2);
    // The new address replaces the whole list with a single url("c.gif").
    retype("c.gif");
    QTest::keyClick(w->valueArea().EditCommon, Qt::Key_Return);
    EXPECT_EQ(valueOf(*w, "background-image"), "url(\"c.gif\")");
    // The pane still has one rule block, so no stored value broke it.
    EXPECT_EQ(ruleCountInPane(*w), 1);
}

TEST_F(Values, TypedKeywordIsStoredOnEnterOrWhenTheFocusLeaves) {
    auto w = open();
    clickRule(*w, QStringLiteral("エレメント/H1"));
    clickProperty(*w, QStringLiteral("テキスト/text-align"));
    QLineEdit* line = w->valueArea().CmbBoxCommon->lineEdit();
    QTest::mouseClick(line, Qt::LeftButton);
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    // Keystrokes alone store nothing and leave the saved flag set.
    QTest::keyClicks(line, "inherit");
    EXPECT_EQ(valueOf(*w, "text-align"), "center");  // keystrokes store nothing
    EXPECT_TRUE(w->bCSSSaved);
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_EQ(valueOf(*w, "text-align"), "inherit");
    EXPECT_EQ(w->valueArea().StaticTxtNowData->fullText(), QStringLiteral("inherit"));
    EXPECT_EQ(w->targetImageOf(w->CurTargetNode), ValueImageSet);

    // Leaving the drop-down stores what was typed, into the property it was typed for.
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(line, "var(--align)");
    clickProperty(*w, QStringLiteral("テキスト/color"));
    EXPECT_EQ(valueOf(*w, "text-align"), "var(--align)");
    EXPECT_EQ(valueOf(*w, "color"), "red");

    // An item chosen from the list (here with the arrow keys) is stored at once.
    clickProperty(*w, QStringLiteral("テキスト/text-align"));
    w->valueArea().CmbBoxCommon->setFocus();
    // The typed text is no list item. The first Down lands on the empty first item, removing the
    // value; the second lands on left and stores it.
    QTest::keyClick(w->valueArea().CmbBoxCommon, Qt::Key_Down);
    EXPECT_EQ(valueOf(*w, "text-align"), "");  // the empty first item
    QTest::keyClick(w->valueArea().CmbBoxCommon, Qt::Key_Down);
    EXPECT_EQ(valueOf(*w, "text-align"), "left");

    // Closing the window with typed text stores it before the save question.
    w->bCSSSaved = true;
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(line, "end");
    // Closing stores the typed "end" before asking, so the question covers it.
    w->close();
    EXPECT_EQ(valueOf(*w, "text-align"), "end");
    EXPECT_EQ(messages->confirms.size(), 1);
}

TEST_F(Values, TypedTextIsStoredWhenTheFocusLeavesAndBeforeWhatComesNext) {
    // Sends Ctrl+S to whatever holds the focus, which is the box typed into.
    const auto ctrlS = [](TfrmMain&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier); };
    // One way of leaving typed text: where it was typed, what comes next, H1's value afterwards,
    // and whether the file on disk holds it.
    const struct {
        const char* what;
        bool margin;  // typed into H1's margin-top box, else into its text-align drop-down
        const char* typed;
        std::function<void(TfrmMain&)> next;
        const char* stored;  // H1's value then, and whether the file holds it
        bool saved;
    } cases[] = {
        {"another rule", true, "4", [](TfrmMain& w) { clickRule(w, QStringLiteral("エレメント/P")); }, "4px", false},
        {"another property", true, "9", [](TfrmMain& w) { clickProperty(w, QStringLiteral("テキスト")); }, "9px", false},
        {"Tab", true, "7", [](TfrmMain&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }, "7px", false},
        {"Ctrl+S", false, "left", ctrlS, "left", true},
        {"close", true, "3", [this](TfrmMain& w) { messages->answer = true; w.close(); }, "3px", true},
        {"nothing typed", true, "", ctrlS, "2px", false},
        {"tree rebuilt (last: kept grouped)", false, "right", [](TfrmMain& w) { w.ChangeCSStree->trigger(); }, "right", false},
    };
    // Each case opens a fresh window over the same file, so no case sees another's changes.
    for (const auto& c : cases) {
        auto w = open();
        QApplication::setActiveWindow(w.get());
        clickRule(*w, QStringLiteral("エレメント/H1"));
        clickProperty(*w, c.margin ? QStringLiteral("ボックス/margin/margin-top") : QStringLiteral("テキスト/text-align"));
        QLineEdit* box = c.margin ? w->valueArea().EditCommon : w->valueArea().CmbBoxCommon->lineEdit();
        QTest::mouseClick(box, Qt::LeftButton);
        // The nothing-typed case only clicks into the box.
        if (*c.typed) {
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, c.typed);
        }
        // Typed text already shows as unsaved in the status line before it is stored.
        EXPECT_EQ(w->StatusBar->savedState(), *c.typed ? QStringLiteral("未保存") : QStringLiteral("保存済み")) << c.what;
        c.next(*w);
        const char* property = c.margin ? "margin-top" : "text-align";
        // H1 is looked up by selector, because in the first case the selection has moved to P.
        EXPECT_EQ(currentValue(w->document(), &w->document().GetNodeParent("H1")->Data, property), c.stored) << c.what;
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The file holds "name : value" only when it was rewritten by a save. The original file
        // has "margin-top: 2px", so the nothing-typed case finds no match.
        EXPECT_EQ(f.readAll().contains(QByteArray(property) + " : " + c.stored), c.saved) << c.what;
        // The in-memory flag is saved when nothing was typed or when the case saved.
        EXPECT_EQ(w->bCSSSaved, !*c.typed || c.saved) << c.what;
    }
}

TEST_F(Values, EditorsChangeTheDeclarationInEffectKeepItsImportantAndShowWhatNoItemFits) {
    // text-align is !important, margin-top is declared twice (the second in effect), the image
    // list is !important and cursor has a vendor-prefixed keyword.
    auto w = open("P { text-align: left !important; margin-top: 1px; margin-top: 2px;"
                  " background-image: url(a.png), url(b.png) !important; cursor: -webkit-grab; }\r\n");
    clickRule(*w, QStringLiteral("エレメント/P"));
    QLineEdit* combo = w->valueArea().CmbBoxCommon->lineEdit();
    QLineEdit* box = w->valueArea().EditCommon;
    // Clicks the box, presses the given keys (Key_A with Ctrl to select all), types the text and
    // presses Enter.
    const auto edit = [](QLineEdit* line, std::initializer_list<Qt::Key> keys, const char* text) {
        QTest::mouseClick(line, Qt::LeftButton);
        for (Qt::Key k : keys) QTest::keyClick(line, k, k == Qt::Key_A ? Qt::ControlModifier : Qt::NoModifier);
        QTest::keyClicks(line, text);
        QTest::keyClick(line, Qt::Key_Return);
    };
    // Shown as text, and stored only when edited.
    clickProperty(*w, QStringLiteral("その他/cursor"));
    // A keyword outside the list is still shown as the list's text.
    EXPECT_EQ(combo->text(), QStringLiteral("-webkit-grab"));
    clickProperty(*w, QStringLiteral("背景/background-image"));
    EXPECT_EQ(box->text(), QStringLiteral("url(a.png), url(b.png)"));
    // A click into the box and a move to another property, with nothing edited, leave the sheet
    // saved.
    QTest::mouseClick(box, Qt::LeftButton);
    clickProperty(*w, QStringLiteral("その他/cursor"));
    EXPECT_TRUE(w->bCSSSaved);

    clickProperty(*w, QStringLiteral("背景/background-image"));
    // Six backspaces from the end remove "b.png)" and the typed "c.png)" replaces it. The first
    // address and !important stay.
    edit(box, {Qt::Key_End, Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace,
               Qt::Key_Backspace, Qt::Key_Backspace}, "c.png)");
    clickProperty(*w, QStringLiteral("テキスト/text-align"));
    edit(combo, {Qt::Key_A}, "right");
    clickProperty(*w, QStringLiteral("ボックス/margin/margin-top"));
    // The box shows 2 from the second margin-top, the declaration in effect. Only that one becomes
    // 5px; the first keeps 1px.
    EXPECT_EQ(box->text(), QStringLiteral("2"));
    edit(box, {Qt::Key_A}, "5");
    std::string declarations;
    // Every declaration in order as name=value;, so one comparison checks all the edits at once.
    for (const auto& d : w->ruleOfNode(w->CurStructNode)->Declarations) declarations += d.Name + "=" + d.Value + ";";
    EXPECT_EQ(declarations, "text-align=right !important;margin-top=1px;margin-top=5px;"
                            "background-image=url(a.png), url(c.png) !important;cursor=-webkit-grab;");
}

TEST_F(Values, KeyboardSelectionInTheTreesDoesWhatAClickDoes) {
    auto w = open("H1 { font-size: 20px; }\r\nP { font-size: 12px; }\r\n");
    clickRule(*w, QStringLiteral("エレメント/H1"));
    // Down moves the cursor from H1 to P and acts as a click: P is selected, its tag box is filled
    // and the preview navigates, while the focus stays in the tree.
    QTest::keyClick(w->TreeViewStruct, Qt::Key_Down);
    const QModelIndex p = findItem(w->TreeViewStruct, QStringLiteral("エレメント/P"));
    ASSERT_EQ(w->TreeViewStruct->currentIndex(), p);
    EXPECT_EQ(w->CurStructNode, p);
    EXPECT_EQ(w->valueArea().GroupBoxTagInfo->title(), QStringLiteral("P"));
    EXPECT_FALSE(w->valueArea().lblTagInfo->text().isEmpty());
    EXPECT_EQ(browser->navigations.back().anchor, QStringLiteral("P"));
    EXPECT_TRUE(w->TreeViewStruct->hasFocus());

    // The property tree is P's: a change goes into P.
    clickProperty(*w, QStringLiteral("フォント/font-size"));
    // The box shows P's 12, so the property tree belongs to P.
    EXPECT_EQ(w->valueArea().EditCommon->text(), QStringLiteral("12"));
    EXPECT_TRUE(w->valueArea().EditCommon->hasFocus());  // a click moves the focus into the box
    QTest::keyClick(w->valueArea().EditCommon, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->valueArea().EditCommon, "13");
    QTest::keyClick(w->valueArea().EditCommon, Qt::Key_Return);
    // Stored into P, while H1 keeps its 20px in the pane.
    EXPECT_EQ(valueOf(*w, "font-size"), "13px");
    EXPECT_NE(w->RichEditSrc->Text().find("H1 {\r\nfont-size : 20px ;"), std::string::npos);

    // Arrow keys through the property tree show each panel and keep the focus in the tree.
    w->TreeViewTarget->setFocus();
    int lengthPanels = 0;
    // Thirty Down presses walk the property tree. On each Kind-1 node the selection follows the
    // cursor, and those that are lengths show the length panel.
    for (int i = 0; i < 30; ++i) {
        QTest::keyClick(w->TreeViewTarget, Qt::Key_Down);
        ASSERT_TRUE(w->TreeViewTarget->hasFocus()) << i;
        const TData* record = w->targetRecordOf(w->TreeViewTarget->currentItem());
        ASSERT_NE(record, nullptr);
        if (record->Kind == 1) {
            EXPECT_EQ(w->CurTargetNode, w->TreeViewTarget->currentItem());
            // The bool adds 0 or 1, counting the length panels seen.
            lengthPanels += w->valueArea().PanelSizeSelect->isVisible();
        }
    }
    EXPECT_GT(lengthPanels, 0);
}

TEST_F(Values, AValueChangeKeepsTheHeaderAndACategoryShowsItself) {
    auto w = open();
    ValueArea& area = w->valueArea();
    // The header as text: tag info, category, and each lamp's colour in hex or "off".
    const auto header = [&area] {
        QStringList shown{area.lblTagInfo->text(), area.lblChildInfo->text()};
        for (TALed* lamp : {area.ALedIe5, area.ALedNS4, area.ALedNS6})
            shown.append(lamp->Value() ? QString::number(lamp->TrueColor(), 16) : QStringLiteral("off"));
        return shown;
    };
    clickRule(*w, QStringLiteral("エレメント/H1"));
    clickProperty(*w, QStringLiteral("フォント/font-size"));
    const QStringList before = header();
    ASSERT_EQ(before.mid(1, 2), (QStringList{"フォント", "8000"}));  // a green lamp
    // font-size is not declared in H1, so the box starts empty. The stored 14% shows that % is the
    // unit selected for it.
    QTest::keyClicks(area.EditCommon, "14");
    QTest::keyClick(area.EditCommon, Qt::Key_Return);
    ASSERT_EQ(valueOf(*w, "font-size"), "14%");
    // Storing a value leaves the tag info, category and lamps as they were.
    EXPECT_EQ(header(), before);
    // A category node shows its own category, lamps off.
    clickProperty(*w, QStringLiteral("背景"));
    // A category node shows its own name with every lamp off; the tag info stays.
    EXPECT_EQ(header(), (QStringList{before[0], "背景", "off", "off", "off"}));
}

TEST_F(Values, ClickingTheSelectedRuleAgainStartsAfresh) {
    auto w = open();
    clickRule(*w, QStringLiteral("エレメント/H1"));
    const QString tagInfo = w->valueArea().lblTagInfo->text();
    clickProperty(*w, QStringLiteral("テキスト/text-align"));
    choose(w->valueArea().CmbBoxCommon, QStringLiteral("left"));
    ASSERT_EQ(w->valueArea().lblChildInfo->text(), QStringLiteral("テキスト"));
    ASSERT_TRUE(w->valueArea().PanelCommon->isVisible());

    // Clicking the selected rule again keeps its tag info but clears the category, the panel, the
    // selected property and the current value.
    clickRule(*w, QStringLiteral("エレメント/H1"));
    EXPECT_EQ(w->valueArea().lblTagInfo->text(), tagInfo);
    EXPECT_TRUE(w->valueArea().lblChildInfo->text().isEmpty());
    EXPECT_FALSE(w->valueArea().PanelCommon->isVisible());
    EXPECT_EQ(w->CurTargetNode, nullptr);
    EXPECT_TRUE(w->valueArea().StaticTxtNowData->fullText().isEmpty());
}

TEST_F(Values, ImageAddressTypedOrChosen) {
    auto w = open();
    clickRule(*w, QStringLiteral("エレメント/H1"));
    clickProperty(*w, QStringLiteral("背景/background-image"));
    // The typed address is wrapped as url("b.gif") when stored.
    w->valueArea().EditCommon->clear();
    QTest::keyClicks(w->valueArea().EditCommon, "b.gif");
    QTest::keyClick(w->valueArea().EditCommon, Qt::Key_Return);
    EXPECT_EQ(valueOf(*w, "background-image"), "url(\"b.gif\")");
    EXPECT_NE(w->RichEditSrc->Text().find("background-image : url(\"b.gif\") ;"), std::string::npos);

    // Chosen file, built-in page: the full path; always a preview rebuild.
    w->bAutoRefresh = false;
    const size_t navigations = browser->navigations.size();
    const QString image = writeFile("img.png", "x");
    // The fake file dialog returns this path and records each request it gets.
    files->answers = {image};  // through the file dialog
    w->FileOpenURL->trigger();
    EXPECT_EQ(files->requests, QStringList{QStringLiteral("open 背景画像のファイルを選択します  背景画像 (*.gif *.jpg *.jpeg *.png)")});
    // Stored values are CP932 bytes, so the value is converted before comparing it with the path.
    EXPECT_EQ(fromCp932(*valueOf(*w, "background-image")), QStringLiteral("url(\"%1\")").arg(image));
    EXPECT_EQ(w->valueArea().EditCommon->text(), image);
    EXPECT_EQ(browser->navigations.size(), navigations + 1);

    // With a page of the user's: relative, "/" separators.
    QDir(home()).mkpath("site/img");
    w->sHTMLFileName = writeFile("site/page.html", "<html></html>");
    w->FileOpenURLAccept(writeFile("site/img/a.gif", "x"));
    EXPECT_EQ(valueOf(*w, "background-image"), "url(\"img/a.gif\")");
    EXPECT_EQ(w->valueArea().StaticTxtNowData->fullText(), QStringLiteral("url(\"img/a.gif\")"));

    // A path CP932 cannot hold is refused, never stored as "?".
    w->FileOpenURLAccept(home() + QStringLiteral("/site/img/☃.gif"));
    EXPECT_EQ(valueOf(*w, "background-image"), "url(\"img/a.gif\")");
    EXPECT_EQ(messages->errors.size(), 1);
}

TEST_F(Values, TransparentBoxAndClearButton) {
    auto w = open();
    clickRule(*w, QStringLiteral("エレメント/H1"));
    clickProperty(*w, QStringLiteral("ボックス/border-color/border-top-color"));
    QTreeWidgetItem* node = w->CurTargetNode;
    ASSERT_TRUE(w->valueArea().CheckBoxColor->isChecked());

    // Unticking removes the declaration and marks the node unset.
    QTest::mouseClick(w->valueArea().CheckBoxColor, Qt::LeftButton);  // unticked: stores the empty value
    EXPECT_EQ(valueOf(*w, "border-top-color"), "");
    EXPECT_EQ(w->valueArea().StaticTxtNowData->fullText(), QStringLiteral("指定無し"));
    EXPECT_EQ(w->targetImageOf(node), ValueImageUnset);
    EXPECT_EQ(w->RichEditSrc->Text().find("border-top-color"), std::string::npos);
    // Ticking stores transparent; the swatch shows no colour.
    QTest::mouseClick(w->valueArea().CheckBoxColor, Qt::LeftButton);
    EXPECT_EQ(valueOf(*w, "border-top-color"), "transparent");
    EXPECT_EQ(w->valueArea().StaticTxtNowData->fullText(), QStringLiteral("透過"));
    EXPECT_EQ(w->valueArea().ShapeColorBrush(), clNone);
    EXPECT_NE(w->RichEditSrc->Text().find("border-top-color : transparent ;"), std::string::npos);

    clickProperty(*w, QStringLiteral("テキスト/color"));
    node = w->CurTargetNode;
    // The flag is set by hand to show that clearing a set colour marks the sheet unsaved.
    w->bCSSSaved = true;
    QTest::mouseClick(w->valueArea().BitBtnClear, Qt::LeftButton);
    // Clear removes the declaration entirely, so the value is empty.
    EXPECT_EQ(valueOf(*w, "color"), std::nullopt);
    EXPECT_EQ(w->targetImageOf(node), ValueImageUnset);
    EXPECT_EQ(w->valueArea().ShapeColorBrush(), clWhite);
    EXPECT_FALSE(w->bCSSSaved);
    EXPECT_EQ(w->StatusBar->savedState(), QStringLiteral("未保存"));
    EXPECT_EQ(w->RichEditSrc->Text().find("color : red"), std::string::npos);

    // Nothing to remove: nothing happens.
    w->bCSSSaved = true;
    const size_t navigations = browser->navigations.size();
    QTest::mouseClick(w->valueArea().BitBtnClear, Qt::LeftButton);
    EXPECT_TRUE(w->bCSSSaved);
    EXPECT_EQ(browser->navigations.size(), navigations);
}

TEST_F(Values, HandlersDoNothingWithoutASelectedRuleAndProperty) {
    auto w = open();
    const std::string before = w->RichEditSrc->Text();
    // Calls every value handler directly, with "5" in the box and a real image file, then checks
    // that nothing was stored and the pane is unchanged.
    auto untouched = [&] {
        w->CmbBoxCommonChange(false);
        w->CmbBoxCommonChange(true);
        w->CmbBoxCommon2Change();
        w->valueArea().EditCommon->setText("5");
        w->EditCommonClick(false);
        w->EditCommonKeyDown(Qt::Key_Return);
        w->FileOpenURLAccept(writeFile("i.gif", "x"));
        w->CheckBoxColorClick();
        w->BitBtnClearClick();
        EXPECT_TRUE(w->bCSSSaved);
        EXPECT_EQ(w->RichEditSrc->Text(), before);
    };
    // Run three times: with nothing selected, with a rule but no property, and with a category
    // node clicked.
    untouched();  // nothing selected

    clickRule(*w, QStringLiteral("エレメント/H1"));
    untouched();  // a rule, no property
    clickProperty(*w, QStringLiteral("テキスト"));
    untouched();  // a category node is never the selected property

    // The property tree rebuilt: the node that was selected is gone.
    clickProperty(*w, QStringLiteral("テキスト/color"));
    // The rebuild discards the property tree, so the color node selected before is gone and the
    // handlers must ignore it.
    w->ChangeCSStreeExecute();
    untouched();
    EXPECT_TRUE(messages->errors.isEmpty());
}

// 編集 > !important タグ marks the selected property's declaration in effect, or takes the
// mark off, as one step. In the source pane it types at the caret, once the user put the
// caret somewhere; until then it is greyed, and its hint says why.
TEST_F(Values, ImportantTagMarksTheDeclarationOrTypesAtTheCaretTheUserPlaced) {
    // text-align is declared twice; center, the second, is in effect.
    auto w = open("H1 { color: red; text-align: left; text-align: center; }\r\n");
    QApplication::setActiveWindow(w.get());
    clickRule(*w, QStringLiteral("エレメント/H1"));
    clickProperty(*w, QStringLiteral("テキスト/text-indent"));  // not declared
    // A property the rule does not declare greys the action.
    EXPECT_FALSE(w->AddImportantTag->isEnabled());
    clickProperty(*w, QStringLiteral("テキスト/text-align"));
    ASSERT_TRUE(w->AddImportantTag->isEnabled());
    // The mark is added to the declaration in effect, then removed by a second trigger; each is
    // one history step.
    w->AddImportantTag->trigger();
    EXPECT_EQ(valueOf(*w, "text-align"), "center !important");
    EXPECT_EQ(w->valueArea().StaticTxtNowData->fullText(), QStringLiteral("center !important"));
    EXPECT_NE(w->RichEditSrc->Text().find("text-align : center !important ;"), std::string::npos);
    w->AddImportantTag->trigger();
    EXPECT_EQ(valueOf(*w, "text-align"), "center");
    EXPECT_EQ(w->session().history().size(), 2u);

    // In the pane, reloaded since the last click: greyed, saying why.
    w->PageControlSrc->setCurrentIndex(1);
    settle();
    ASSERT_TRUE(w->RichEditSrc->hasFocus());
    EXPECT_FALSE(w->AddImportantTag->isEnabled());
    QMenu* edit = w->findChild<QMenu*>(QStringLiteral("mnuEdit"));
    // The menu is popped up and the mouse moved over the action, so its hint reaches the status
    // line. That hint mentions a click.
    edit->popup(w->mapToGlobal(QPoint(10, 10)));
    const QPoint over = edit->actionGeometry(w->AddImportantTag).center();
    QMouseEvent move(QEvent::MouseMove, over, edit->mapToGlobal(over), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &move);
    edit->hide();
    EXPECT_TRUE(w->StatusBar->message().contains(QStringLiteral("クリック"))) << w->StatusBar->message().toStdString();
    const std::string before = w->RichEditSrc->Text();
    // A click in the pane and Ctrl+End place the caret at the end. The action then types "
    // !important " there, leaving the rest of the text as it was.
    QTest::mouseClick(w->RichEditSrc->viewport(), Qt::LeftButton, {}, QPoint(40, 8));
    QTest::keyClick(w->RichEditSrc, Qt::Key_End, Qt::ControlModifier);
    ASSERT_TRUE(w->AddImportantTag->isEnabled());
    w->AddImportantTag->trigger();
    EXPECT_EQ(w->RichEditSrc->Text(), before + " !important ");
}

// The panels chosen from a syntax, driven through their boxes' own signals: each store is one
// history step, and undoing it takes the user back to the property.
TEST_F(Values, PanelsChosenFromTheSyntaxStoreThroughTheirBoxesOneStepEach) {
    auto w = open(".navbar { display: flex; gap: 1rem; }\r\n");
    QApplication::setActiveWindow(w.get());
    ValueArea& area = w->valueArea();
    clickRule(*w, QStringLiteral("クラス/.navbar"));
    clickProperty(*w, QStringLiteral("ボックスの配置/gap"));
    // gap's syntax gives a number box with a unit list and a free text box, both filled from 1rem,
    // with the focus in the number box.
    EXPECT_TRUE(shownInPanel(*w, area.PanelSyntaxNumber));
    EXPECT_TRUE(shownInPanel(*w, area.PanelSyntaxText));
    EXPECT_EQ(area.EditSyntaxNumber->text(), QStringLiteral("1"));
    EXPECT_EQ(area.CmbBoxSyntaxUnit->currentText(), QStringLiteral("rem"));
    EXPECT_EQ(area.EditSyntaxText->text(), QStringLiteral("1rem"));
    EXPECT_TRUE(area.MemoHint->toPlainText().startsWith(QStringLiteral("★gap★")));
    ASSERT_TRUE(area.EditSyntaxNumber->hasFocus());

    QTest::keyClick(area.EditSyntaxNumber, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(area.EditSyntaxNumber, "1.5");
    // Enter stores the number with the listed unit, and the text box shows the stored value.
    QTest::keyClick(area.EditSyntaxNumber, Qt::Key_Return);
    EXPECT_EQ(valueOf(*w, "gap"), "1.5rem");
    EXPECT_EQ(area.EditSyntaxText->text(), QStringLiteral("1.5rem"));  // the boxes show what was stored
    // A number typed, then a unit chosen from its list: one step with both.
    QTest::keyClick(area.EditSyntaxNumber, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(area.EditSyntaxNumber, "2");
    // Opening the unit list stores nothing yet; the value stays 1.5rem.
    QTest::mouseClick(area.CmbBoxSyntaxUnit, Qt::LeftButton);
    ASSERT_TRUE(area.CmbBoxSyntaxUnit->view()->isVisible());
    EXPECT_EQ(valueOf(*w, "gap"), "1.5rem");
    area.CmbBoxSyntaxUnit->hidePopup();
    // Choosing px stores the typed 2 with the new unit as a single step.
    area.CmbBoxSyntaxUnit->setCurrentIndex(area.CmbBoxSyntaxUnit->findText(QStringLiteral("px")));
    emit area.CmbBoxSyntaxUnit->activated(area.CmbBoxSyntaxUnit->currentIndex());
    EXPECT_EQ(valueOf(*w, "gap"), "2px");
    QTest::mouseClick(area.EditSyntaxText, Qt::LeftButton);
    QTest::keyClick(area.EditSyntaxText, Qt::Key_A, Qt::ControlModifier);
    // The function menu's first action puts calc() in the text box with the caret inside it.
    area.TBSyntaxFunction->menu()->actions().at(0)->trigger();  // calc(), the caret inside it
    QTest::keyClicks(area.EditSyntaxText, "1rem + 2px");
    QTest::keyClick(area.EditSyntaxText, Qt::Key_Return);
    EXPECT_EQ(valueOf(*w, "gap"), "calc(1rem + 2px)");
    // calc() is no number with a unit, so the number box is left empty.
    EXPECT_TRUE(area.EditSyntaxNumber->text().isEmpty());
    // Three stores give three steps: 1.5rem, 2px and the calc() value.
    EXPECT_EQ(w->session().history().size(), 3u);

    // A colour syntax: a malformed colour is refused and nothing stored.
    clickProperty(*w, QStringLiteral("ユーザーインターフェース/accent-color"));
    EXPECT_TRUE(shownInPanel(*w, area.ShapeColor));
    // This oklch() text fails the colour check: one error, and nothing is stored.
    QTest::keyClicks(area.EditSyntaxText, "oklch(0.6 0.2 20%)");
    QTest::keyClick(area.EditSyntaxText, Qt::Key_Return);
    ASSERT_EQ(messages->errors.size(), 1);
    EXPECT_TRUE(messages->errors[0].contains(QStringLiteral("色として")));
    EXPECT_EQ(valueOf(*w, "accent-color"), std::nullopt);
    QLineEdit* list = area.CmbBoxCommon->lineEdit();  // typed into the keyword list: the same check
    QTest::mouseClick(list, Qt::LeftButton);
    // Typing into the keyword list goes through the same colour check, so "blu" is refused as
    // well.
    QTest::keyClicks(list, "blu");
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(messages->errors.size(), 2);
    EXPECT_EQ(valueOf(*w, "accent-color"), std::nullopt);
    QTest::mouseClick(area.EditSyntaxText, Qt::LeftButton);
    QTest::keyClick(area.EditSyntaxText, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(area.EditSyntaxText, "oklch(0.628 0.2577 29.23)");
    QTest::keyClick(area.EditSyntaxText, Qt::Key_Return);
    EXPECT_EQ(valueOf(*w, "accent-color"), "oklch(0.628 0.2577 29.23)");
    // The valid oklch() paints the swatch and shows its text beside it.
    EXPECT_EQ(area.ShapeColorBrush(), clRed);
    EXPECT_EQ(area.StaticTxtSwatch->fullText(), QStringLiteral("oklch(0.628 0.2577 29.23)"));
    EXPECT_EQ(w->targetImageOf(w->CurTargetNode), ValueImageSet);

    // A keyword list, then undo: the property is taken up again with the value before.
    clickProperty(*w, QStringLiteral("ボックスの配置/justify-content"));
    choose(area.CmbBoxCommon, QStringLiteral("space-between"));
    EXPECT_EQ(valueOf(*w, "justify-content"), "space-between");
    clickProperty(*w, QStringLiteral("ボックスの配置/gap"));
    // Undo removes justify-content and takes the user back to that property, although gap was
    // selected.
    w->EditUndo1->trigger();
    EXPECT_EQ(valueOf(*w, "justify-content"), std::nullopt);
    EXPECT_EQ(w->targetRecordOf(w->CurTargetNode)->Name, "justify-content");
    // A second undo reverts the colour and selects accent-color again, its text box empty. gap's
    // calc() is untouched and no new error appears.
    w->EditUndo1->trigger();
    EXPECT_EQ(w->targetRecordOf(w->CurTargetNode)->Name, "accent-color");
    EXPECT_EQ(area.EditSyntaxText->text(), QString());
    EXPECT_NE(w->RichEditSrc->Text().find("gap : calc(1rem + 2px) ;"), std::string::npos);
    EXPECT_EQ(messages->errors.size(), 2);
}

TEST_F(Values, ACustomPropertyIsRenamedOrAddedThroughItsEntryAsOneStepAndUndone) {
    auto w = open(".navbar { --bs-navbar-color: red; color: var(--bs-navbar-color); }\r\n");
    QApplication::setActiveWindow(w.get());
    ValueArea& area = w->valueArea();
    clickRule(*w, QStringLiteral("クラス/.navbar"));
    clickProperty(*w, QStringLiteral("カスタムプロパティ/--bs-navbar-color"));
    EXPECT_EQ(area.EditCustomName->text(), QStringLiteral("--bs-navbar-color"));
    EXPECT_EQ(area.EditSyntaxText->text(), QStringLiteral("red"));
    // Renamed in its place by Enter in its name box.
    QTest::mouseClick(area.EditCustomName, Qt::LeftButton);
    QTest::keyClick(area.EditCustomName, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(area.EditCustomName, "--bs-navbar-fg");
    // Enter in the name box renames the declaration where it stands, still before color, as one
    // step.
    QTest::keyClick(area.EditCustomName, Qt::Key_Return);
    EXPECT_EQ(valueOf(*w, "--bs-navbar-fg"), "red");
    EXPECT_EQ(w->targetRecordOf(w->CurTargetNode)->Name, "--bs-navbar-fg");
    EXPECT_NE(w->RichEditSrc->Text().find(".navbar {\r\n--bs-navbar-fg : red ;\r\ncolor :"), std::string::npos);
    EXPECT_EQ(w->session().history().size(), 1u);

    // The entry for a new custom property puts the focus in its name box.
    clickProperty(*w, QStringLiteral("カスタムプロパティ/（新しいカスタムプロパティ）"));
    ASSERT_TRUE(area.EditCustomName->hasFocus());
    QTest::keyClicks(area.EditCustomName, "brand");
    QTest::keyClick(area.EditCustomName, Qt::Key_Return);
    // A name without the leading "--" is refused and adds no step.
    ASSERT_EQ(messages->errors.size(), 1);  // not a custom property's name: nothing added
    EXPECT_EQ(w->session().history().size(), 1u);

    area.EditCustomName->clear();
    QTest::keyClicks(area.EditCustomName, "--brand");
    QTest::mouseClick(area.EditSyntaxText, Qt::LeftButton);
    QTest::keyClicks(area.EditSyntaxText, "#0d6efd");
    // Name then value, with Enter in the value box, adds the declaration as one step.
    QTest::keyClick(area.EditSyntaxText, Qt::Key_Return);
    EXPECT_EQ(valueOf(*w, "--brand"), "#0d6efd");
    EXPECT_EQ(w->session().history().size(), 2u);
    // Taken up, its value box ready for typing.
    ASSERT_NE(w->CurTargetNode, nullptr);
    EXPECT_EQ(w->targetRecordOf(w->CurTargetNode)->Name, "--brand");
    EXPECT_EQ(w->CurTargetNode->parent()->text(0), QStringLiteral("カスタムプロパティ"));
    EXPECT_TRUE(area.EditSyntaxText->hasFocus());
    EXPECT_NE(w->RichEditSrc->Text().find("--brand : #0d6efd ;"), std::string::npos);

    // Undo removes the declaration, its tree node and its pane text. Redo restores it and selects
    // it again.
    w->EditUndo1->trigger();
    EXPECT_EQ(valueOf(*w, "--brand"), std::nullopt);
    EXPECT_EQ(findItem(w->TreeViewTarget, QStringLiteral("カスタムプロパティ/--brand")), nullptr);
    EXPECT_EQ(w->RichEditSrc->Text().find("--brand"), std::string::npos);
    w->EditRedo1->trigger();
    EXPECT_EQ(valueOf(*w, "--brand"), "#0d6efd");
    EXPECT_EQ(w->targetRecordOf(w->CurTargetNode)->Name, "--brand");
    // Two undos reverse the added property and then the rename, selecting the original name.
    w->EditUndo1->trigger();
    w->EditUndo1->trigger();
    EXPECT_EQ(valueOf(*w, "--bs-navbar-color"), "red");
    EXPECT_EQ(w->targetRecordOf(w->CurTargetNode)->Name, "--bs-navbar-color");
}

// The lamps of a fixed property and of a property of today's data.
TEST_F(Values, TheLampsOfAFixedPropertyAndOfANewOne) {
    auto w = open("TD { color: red; }\r\n");
    ValueArea& area = w->valueArea();
    // One letter per lamp: - when off, G, R or Y by colour. The baseline label follows after a
    // space.
    const auto lamps = [&area] {
        std::string s;
        for (TALed* lamp : {area.ALedIe5, area.ALedNS4, area.ALedNS6, area.ALedChrome, area.ALedFirefox, area.ALedSafari})
            s += !lamp->Value() ? '-' : lamp->TrueColor() == clGreen ? 'G' : lamp->TrueColor() == clRed ? 'R' : 'Y';
        return s + " " + area.lblBaseline->fullText().toStdString();
    };
    clickRule(*w, QStringLiteral("エレメント/TD"));
    // A rule alone lights no lamp and shows no baseline.
    EXPECT_EQ(lamps(), "------ ");
    clickProperty(*w, QStringLiteral("テキスト/color"));
    EXPECT_EQ(lamps(), "GGGGGG Baseline: 広く利用可能 (2018)");
    EXPECT_EQ(area.ALedChrome->toolTip(), QStringLiteral("Chrome/Edge: 対応 (バージョン 1 から)"));
    clickProperty(*w, QStringLiteral("位置/position"));  // not in NS6
    // position is not supported in NS6, so that lamp, the third, is red.
    EXPECT_EQ(lamps(), "GGRGGG Baseline: 広く利用可能 (2018)");
    clickProperty(*w, QStringLiteral("ボックスのサイズ/aspect-ratio"));
    // aspect-ratio lights only the three newer browsers' lamps; the older three stay off.
    EXPECT_EQ(lamps(), "---GGG Baseline: 広く利用可能 (2024)");
    EXPECT_EQ(area.ALedSafari->toolTip(), QStringLiteral("Safari: 対応 (バージョン 15 から)"));
    clickProperty(*w, QStringLiteral("テキスト"));
    // A category node turns every lamp off.
    EXPECT_EQ(lamps(), "------ ");
    // A property that is not widely available is set apart in the tree.
    EXPECT_EQ(findItem(w->TreeViewTarget, QStringLiteral("位置/zoom"))->foreground(0).color(), QColor(0xB0, 0x50, 0x00));
    EXPECT_NE(findItem(w->TreeViewTarget, QStringLiteral("テキスト/color"))->foreground(0).color(), QColor(0xB0, 0x50, 0x00));
}

}  // namespace
}  // namespace pavik::test
