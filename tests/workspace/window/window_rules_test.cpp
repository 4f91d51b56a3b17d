// The rule commands of the main window: a rule added through the selector chooser, a rule
// deleted, and what the trees, the pane and the preview show afterwards.
#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "components/a_led.h"
#include "dialogs/dlg_new_class.h"
#include "dialogs/frm_css_select.h"
#include "window_support.h"
#include "workspace/window/file_commands.h"

namespace pavik::test {
namespace {

class Rules : public WindowTest {
protected:
    // The chooser is shown, played with real clicks and keys, and closed with its OK button.
    void playChooser(std::function<void(TfrmCSSSelect&)> play) {
        answerDialog = [play](QDialog& d) {
            auto& chooser = dynamic_cast<TfrmCSSSelect&>(d);
            chooser.show();
            play(chooser);
            QTest::mouseClick(chooser.BitBtnOK, Qt::LeftButton);
            return chooser.result();
        };
    }
    static void clickNode(QTreeWidget* tree, QTreeWidgetItem* item) {
        ASSERT_NE(item, nullptr);
        item->setExpanded(true);
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, clickPointOf(tree, tree->visualItemRect(item)));
    }
    static void clickNode(QTreeView* tree, const QModelIndex& node) {
        ASSERT_TRUE(node.isValid());
        tree->scrollTo(node);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(node).center());
    }
    static void clickPage(QTabWidget* pages, int index) {
        QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(index).center());
    }
    // The new-class dialog answered with `name` and OK.
    void addClass(TfrmMain& w, const QString& name) {
        answerDialog = [name](QDialog& d) {
            auto& dialog = dynamic_cast<TdlgNewClass&>(d);
            dialog.show();
            dialog.EditNewClass->insert(name);  // as an input method commits it
            QTest::mouseClick(dialog.BitBtnOK, Qt::LeftButton);
            return dialog.result();
        };
        w.cssClass->trigger();
    }
    static std::string selectors(const StyleDocument& doc) {
        std::string out;
        for (const auto& r : doc.rules()) out += r->Data.Selector + "|";
        return out;
    }
};

TEST_F(Rules, AChosenRuleIsAddedSelectedAndShown) {
    auto w = openSheet("P { color: red; }\r\n");
    ASSERT_TRUE(w->cssBasic->isEnabled());
    playChooser([](TfrmCSSSelect& c) {
        clickNode(c.TVcssBasic, findItem(c.TVcssBasic, "A/:hover"));
        clickPage(c.PageControlCSS, SelectorPageClass);
        QTest::keyClicks(c.EditClassChild, QStringLiteral("red"));
    });
    w->cssBasic->trigger();

    ASSERT_EQ(w->document().ruleCount(), 2u);
    const TData2& added = w->document().rules()[1]->Data;
    EXPECT_EQ((std::array<std::string_view, 3>{added.Selector, added.Name, added.CssClass}), (std::array<std::string_view, 3>{"A.red:hover", "A", "red"}));
    EXPECT_EQ((std::array{added.IE, added.NS4, added.NS6, added.Group}), (std::array{1, 0, 1, 6}));
    EXPECT_EQ(outline(w->TreeViewStruct), "エレメント\n  P\nクラス\n  A.red:hover\n");
    const QModelIndex node = findItem(w->TreeViewStruct, QStringLiteral("クラス/A.red:hover"));
    EXPECT_EQ(w->TreeViewStruct->currentIndex(), node);
    EXPECT_EQ(w->CurStructNode, node);
    EXPECT_NE(findItem(w->TreeViewTarget, QStringLiteral("テキスト/color")), nullptr);
    EXPECT_EQ(w->valueArea().lblTagInfo->text(), QStringLiteral("リンク"));
    EXPECT_EQ(w->valueArea().ALedIe5->TrueColor(), 0x008000);
    EXPECT_TRUE(w->valueArea().ALedNS4->Blink());
    EXPECT_EQ(browser->navigations.back().anchor, QStringLiteral("A.red"));
    EXPECT_NE(w->RichEditSrc->Text().find("A.red:hover {"), std::string::npos);
    EXPECT_FALSE(w->bCSSSaved);
    EXPECT_TRUE(w->DelItem->isEnabled());
}

TEST_F(Rules, AnExistingSelectorOrCancelAddsNothing) {
    auto w = openSheet("A { color: blue; }\r\nDIV,SPAN { margin: 0; }\r\n");
    const std::string pane = w->RichEditSrc->Text();
    playChooser([](TfrmCSSSelect& c) { clickNode(c.TVcssBasic, findItem(c.TVcssBasic, "A")); });
    w->cssBasic->trigger();
    answerDialog = [](QDialog&) { return int(QDialog::Rejected); };
    w->cssBasic->trigger();

    EXPECT_EQ(selectors(w->document()), "A|DIV,SPAN|");
    EXPECT_TRUE(w->bCSSSaved);
    EXPECT_EQ(w->RichEditSrc->Text(), pane);
}

TEST_F(Rules, AClassFromTheNewClassDialogIsAddedOnce) {
    auto w = openSheet("P { color: red; }\r\n.note { margin: 0; }\r\n");
    const auto addClass = [&](const QString& name) { Rules::addClass(*w, name); };
    addClass(QStringLiteral("note"));  // exists already
    addClass(QStringLiteral(".note"));  // typed with its dot: the same
    EXPECT_TRUE(w->bCSSSaved);
    addClass(QStringLiteral("見出し"));
    EXPECT_EQ(selectors(w->document()), "P|.note|.\x8c\xa9\x8f\x6f\x82\xb5|");
    const TData2& added = w->document().rules()[2]->Data;
    EXPECT_EQ((std::array<std::string_view, 2>{added.Name, added.CssClass}), (std::array<std::string_view, 2>{"", "\x8c\xa9\x8f\x6f\x82\xb5"}));
    EXPECT_EQ((std::array{added.IE, added.NS4, added.NS6, added.Group}), (std::array{3, 3, 3, 11}));
    EXPECT_EQ(w->CurStructNode, findItem(w->TreeViewStruct, QStringLiteral("クラス/.見出し")));
    EXPECT_EQ(w->valueArea().lblTagInfo->text(), QStringLiteral("クラス"));
    EXPECT_NE(w->RichEditSrc->Text().find(".\x8c\xa9\x8f\x6f\x82\xb5 {"), std::string::npos);
    EXPECT_FALSE(w->bCSSSaved);
    addClass(QStringLiteral(".dot"));
    EXPECT_EQ(w->document().rules().back()->Data.Selector, ".dot");
}

// Over rules the pane does not show (automatic refresh off), a pane typed into is not taken
// in: the deletion asks before it makes the pane anew, and "No", the default, keeps it.
TEST_F(Rules, ADeletionOverTypingAndRulesThePaneDoesNotShowAsksAndNoKeepsThePane) {
    auto w = openSheet("P { color: red; }\r\nH1 { color: blue; }\r\nDIV { }\r\n");
    w->session().setRulesAhead(true);
    w->RichEditSrc->InsertString("y");
    const std::string edited = w->RichEditSrc->Text();
    clickNode(w->TreeViewStruct, findItem(w->TreeViewStruct, QStringLiteral("エレメント/H1")));
    w->DelItem->trigger();
    EXPECT_EQ(messages->defaults, std::vector<int>{1});
    EXPECT_EQ(selectors(w->document()), "P|DIV|");
    EXPECT_EQ(w->RichEditSrc->Text(), edited);
    EXPECT_TRUE(w->session().rulesAhead());
}

TEST_F(Rules, TheClickedRuleIsDeletedNotItsNamesake) {
    const std::string sheet = "P { color: red; }\r\nP { margin: 0; }\r\nH1 { color: blue; }\r\n";
    for (int which : {0, 1}) {
        auto w = openSheet(sheet);
        EXPECT_FALSE(w->DelItem->isEnabled());  // the element base node is selected
        const QModelIndex element = w->ElementBaseNode;
        ASSERT_EQ(w->TreeViewStruct->model()->rowCount(element), 3);
        clickNode(w->TreeViewStruct, child(element, 1 + which));
        ASSERT_TRUE(w->DelItem->isEnabled());
        clickNode(w->TreeViewTarget, findItem(w->TreeViewTarget, QStringLiteral("テキスト")));
        clickNode(w->TreeViewTarget, findItem(w->TreeViewTarget, QStringLiteral("テキスト/color")));
        ASSERT_NE(w->CurTargetNode, nullptr);

        w->DelItem->trigger();
        EXPECT_EQ(outline(w->TreeViewStruct), "エレメント\n  H1\n  P\nクラス\n");
        EXPECT_FALSE(w->CurStructNode.isValid());
        EXPECT_EQ(w->CurTargetNode, nullptr);
        EXPECT_EQ(w->TreeViewTarget->topLevelItemCount(), 0);
        EXPECT_FALSE(w->DelItem->isEnabled());
        EXPECT_FALSE(w->bCSSSaved);
        EXPECT_TRUE(w->valueArea().GroupBoxTagInfo->title().isEmpty());

        // The pane holds the regenerated sheet: the other P with its declaration.
        const std::string pane = w->RichEditSrc->Text();
        const char* kept = which == 0 ? "margin : 0 ;" : "color : red ;";
        const char* gone = which == 0 ? "color : red ;" : "margin : 0 ;";
        EXPECT_NE(pane.find(kept), std::string::npos) << pane;
        EXPECT_EQ(pane.find(gone), std::string::npos) << pane;
        EXPECT_NE(pane.find("color : blue ;"), std::string::npos) << pane;

        // Nothing is selected any more: a value editor and a second delete do nothing.
        w->CmbBoxCommonChange();
        w->DelItemExecute();
        EXPECT_EQ(selectors(w->document()), "P|H1|");
        EXPECT_EQ(w->document().declarationCount(), 2u);
    }
}

TEST_F(Rules, DeleteFollowsTheHighlightedNodeAndIsOffOnGroupNodes) {
    auto w = openSheet("ABBR { color: blue; }\r\nP { margin: 0; }\r\n");
    w->ChangeCSStree->trigger();  // grouped
    clickNode(w->TreeViewStruct, findItem(w->TreeViewStruct, QStringLiteral("エレメント/P/P")));
    EXPECT_TRUE(w->DelItem->isEnabled());
    clickNode(w->TreeViewStruct, findItem(w->TreeViewStruct, QStringLiteral("エレメント/ABBR")));
    EXPECT_FALSE(w->DelItem->isEnabled());
    w->DelItemExecute();  // as a shortcut or menu would run it
    EXPECT_EQ(selectors(w->document()), "ABBR|P|");
    EXPECT_TRUE(w->bCSSSaved);

    clickNode(w->TreeViewStruct, findItem(w->TreeViewStruct, QStringLiteral("エレメント/ABBR/ABBR")));
    w->DelItem->trigger();
    EXPECT_EQ(selectors(w->document()), "P|");
}

TEST_F(Rules, DeletingTheLastRuleOfAGroupTakesItsGroupNode) {
    auto w = openSheet("A { color: blue; }\r\nA:hover { color: red; }\r\nP { margin: 0; }\r\n");
    w->ChangeCSStree->trigger();  // grouped
    ASSERT_EQ(outline(w->TreeViewStruct), "エレメント\n  A\n    A\n    A:hover\n  P\n    P\nクラス\n");
    clickNode(w->TreeViewStruct, findItem(w->TreeViewStruct, QStringLiteral("エレメント/P/P")));
    w->DelItem->trigger();
    clickNode(w->TreeViewStruct, findItem(w->TreeViewStruct, QStringLiteral("エレメント/A/A")));
    w->DelItem->trigger();
    EXPECT_EQ(outline(w->TreeViewStruct), "エレメント\n  A\n    A:hover\nクラス\n");
    EXPECT_EQ(selectors(w->document()), "A:hover|");
}

// A rule inside a block is a rule of the tree: its click shows its conditions, a class added
// goes last into the block highlighted (its node, or a rule in it) where a namesake in
// another block does not stop it, and a save keeps the rule in its block selected.
TEST_F(Rules, AClassGoesIntoTheHighlightedBlockAndStaysSelectedThroughASave) {
    auto w = openSheet("P { color: red; }\r\n@media print { P { color: black; } }\r\n@media print { }\r\n");
    ASSERT_EQ(outline(w->TreeViewStruct), "エレメント\n  P\nクラス\n@media print\n  P\n@media print\n");
    const QModelIndex firstBlock = w->TreeViewStruct->model()->index(2, 0);
    const QModelIndex secondBlock = w->TreeViewStruct->model()->index(3, 0);
    // Saved with no rule taken up, the second of two blocks of one prelude stays current.
    clickNode(w->TreeViewStruct, secondBlock);
    changeDocument(*w, [](StyleDocument& d) { d.addDeclaration(d.rules()[0], "top", "0"); });
    w->Refresh_Status();
    w->FileSave->trigger();
    EXPECT_EQ(w->TreeViewStruct->currentIndex(), secondBlock);
    clickNode(w->TreeViewStruct, child(firstBlock, 0));
    EXPECT_EQ(w->valueArea().lblTagInfo->text(), QStringLiteral("クラス　@media print"));
    EXPECT_TRUE(w->DelItem->isEnabled());
    addClass(*w, QStringLiteral("a"));
    clickNode(w->TreeViewStruct, secondBlock);
    EXPECT_FALSE(w->DelItem->isEnabled());
    addClass(*w, QStringLiteral("a"));
    addClass(*w, QStringLiteral("a"));  // its own block has it now
    clickNode(w->TreeViewStruct, w->ElementBaseNode);
    addClass(*w, QStringLiteral("a"));
    EXPECT_EQ(selectors(w->document()), "P|P|.a|.a|.a|");
    const auto blocks = [&] {
        std::string out;
        for (const CssRuleNode* r : w->document().rules())
            out += !r->Block ? "-" : r->Block == w->document().rules()[1]->Block ? "1" : "2";
        return out;
    };
    EXPECT_EQ(blocks(), "-112-");
    EXPECT_EQ(outline(w->TreeViewStruct), "エレメント\n  P\nクラス\n  .a\n@media print\n  P\n  .a\n@media print\n  .a\n");
    w->EditUndo1->trigger();
    EXPECT_EQ(blocks(), "-112");

    // Saved, the rule in the second of the two blocks stays selected.
    clickNode(w->TreeViewStruct, child(secondBlock, 0));
    changeDocument(*w, [](StyleDocument& d) { d.addDeclaration(d.rules()[0], "top", "0"); });
    w->Refresh_Status();
    w->FileSave->trigger();
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    EXPECT_TRUE(text.endsWith("@media print {\r\n\r\n.a {\r\n}\r\n\r\n}\r\n\r\n")) << text.toStdString();
    EXPECT_EQ(w->ruleOfNode(w->CurStructNode), w->document().rules()[3]);
}

}  // namespace
}  // namespace pavik::test
