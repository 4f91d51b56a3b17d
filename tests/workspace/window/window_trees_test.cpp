// Rule tree, rule selection, property tree and the preview rebuild in the main window.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>

#include "platform/qt_text.h"
#include "components/a_led.h"
#include "window_support.h"
#include "workspace/window/file_commands.h"
#include "workspace/window/filter_box.h"

namespace pavik::test {
namespace {

// Seven rules in CRLF text, led by a comment. TD writes its property as COLOR in capitals, which
// the marking test relies on. In the flat tree the five rules without a class sit under the
// element node and .note and A.red under the class node, each list sorted by selector.
const std::string kSheet =
    "/* headings */\r\n"
    "H1 { color: red; margin-top: 2px; }\r\n"
    "A { color: blue; }\r\n"
    "A:hover { color: green; }\r\n"
    "A.red { color: red; }\r\n"
    "DIV P { padding: 0; }\r\n"
    ".note { border-left-width: 1px; }\r\n"
    "TD { COLOR: black; }\r\n";

class Trees : public WindowTest {
protected:
    // Every test here opens the same sheet unless it passes its own text; the window comes from
    // the fixture's openSheet.
    std::unique_ptr<TfrmMain> open(const std::string& sheet = kSheet) { return openSheet(sheet); }
    // Selects a node the way a left click does and runs the click handler.
    static void click(TfrmMain& w, const QModelIndex& item) {
        // A failed ASSERT in a void helper returns from the helper only, so the calling test
        // carries on with its next step.
        ASSERT_TRUE(item.isValid());
        // The index is set first and the click handler is then called by hand, so the handler
        // reads the node just chosen.
        w.TreeViewStruct->setCurrentIndex(item);
        w.TreeViewStructClick();
    }
};

// Both styles are shown with every base and group node expanded.
TEST_F(Trees, FlatAndGroupedStyles) {
    // Collects the names of nodes left closed, looking two levels down: the two base nodes and
    // those of their children that have children. An empty list means every base and group node is
    // open.
    const auto collapsed = [](const QTreeView* view) {
        QStringList closed;
        const QAbstractItemModel* m = view->model();
        // Only the first two top-level rows are checked: the element and the class base nodes.
        for (const QModelIndex& base : {m->index(0, 0), m->index(1, 0)}) {
            if (!view->isExpanded(base)) closed.append(base.data().toString());
            for (int i = 0; i < m->rowCount(base); ++i)
                if (m->hasChildren(m->index(i, 0, base)) && !view->isExpanded(m->index(i, 0, base)))
                    closed.append(m->index(i, 0, base).data().toString());
        }
        return closed;
    };
    // Flat style: one child per rule, indented two spaces per level.
    auto w = open();
    EXPECT_EQ(outline(w->TreeViewStruct),
              std::string("エレメント\n  A\n  A:hover\n  DIV P\n  H1\n  TD\n"
                             "クラス\n  .note\n  A.red\n"));
    EXPECT_EQ(collapsed(w->TreeViewStruct), QStringList());
    // Grouped style files each rule under a group named by its leading element, so A.red moves
    // from the class node into group A. Only .note, which has no element, stays under the class
    // node. Within A the order is A, A.red, A:hover, because '.' sorts before ':'.
    w->ChangeCSStree->trigger();  // grouped
    EXPECT_TRUE(w->ChangeCSStree->isChecked());
    EXPECT_EQ(outline(w->TreeViewStruct),
              std::string("エレメント\n  A\n    A\n    A.red\n    A:hover\n  DIV\n    DIV P\n"
                             "  H1\n    H1\n  TD\n    TD\nクラス\n  .note\n"));
    EXPECT_EQ(collapsed(w->TreeViewStruct), QStringList());
    // After the rebuild the cursor rests on the element base node and no rule counts as selected.
    EXPECT_EQ(w->TreeViewStruct->currentIndex(), w->ElementBaseNode);
    EXPECT_FALSE(w->CurStructNode.isValid());
    w->ChangeCSStree->trigger();  // flat again
    // Toggling back gives the flat layout again, with .note and A.red both under the class node.
    EXPECT_EQ(w->TreeViewStruct->model()->rowCount(w->ClassBaseNode), 2);
}

TEST_F(Trees, ClickOnARuleFillsThePropertyTreeAndNavigates) {
    auto w = open();
    click(*w, findItem(w->TreeViewStruct, QStringLiteral("エレメント/H1")));
    EXPECT_EQ(w->CurStructNode, findItem(w->TreeViewStruct, QStringLiteral("エレメント/H1")));
    ASSERT_FALSE(browser->navigations.empty());
    // The preview is navigated to the rule's anchor inside the generated preview page.
    EXPECT_EQ(browser->navigations.back().anchor, QStringLiteral("H1"));
    EXPECT_EQ(browser->navigations.back().path, w->PreviewHTMLPath);
    EXPECT_EQ(w->valueArea().GroupBoxTagInfo->title(), QStringLiteral("H1"));
    EXPECT_EQ(w->valueArea().lblTagInfo->text(), QStringLiteral("クラス"));  // group 11 after reading

    // Categories at the root, collapsed; H1's own properties marked.
    ASSERT_GT(w->TreeViewTarget->topLevelItemCount(), 3);
    // Property categories are top-level items and text comes first.
    EXPECT_EQ(w->TreeViewTarget->topLevelItem(0)->text(0), QStringLiteral("テキスト"));
    // A fresh fill leaves every category closed, whatever was open before.
    for (int i = 0; i < w->TreeViewTarget->topLevelItemCount(); ++i)
        EXPECT_FALSE(w->TreeViewTarget->topLevelItem(i)->isExpanded());
    QTreeWidgetItem* color = findItem(w->TreeViewTarget, QStringLiteral("テキスト/color"));
    QTreeWidgetItem* marginTop = findItem(w->TreeViewTarget, QStringLiteral("ボックス/margin/margin-top"));
    QTreeWidgetItem* margin = findItem(w->TreeViewTarget, QStringLiteral("ボックス/margin"));
    ASSERT_NE(color, nullptr);
    ASSERT_NE(marginTop, nullptr);
    ASSERT_NE(margin, nullptr);
    // Property leaves carry Kind 1; the values tests show that category nodes carry 0.
    EXPECT_EQ(w->targetRecordOf(color)->Kind, 1);
    EXPECT_EQ(w->targetRecordOf(marginTop)->Name, "margin-top");
    EXPECT_EQ(w->targetImageOf(color), ImagePropertySet);
    EXPECT_EQ(w->targetImageOf(marginTop), ImagePropertySet);
    // Marking goes by the exact property name: H1 declares margin-top, so that leaf is marked, but
    // its margin parent stays unmarked.
    EXPECT_EQ(w->targetImageOf(margin), ImagePropertyUnset);

    // Rebuilding the rule tree selects no rule: the tag information names none.
    w->ChangeCSStree->trigger();
    // A rule-tree rebuild drops the selection, and the tag box title is cleared with it.
    EXPECT_FALSE(w->CurStructNode.isValid());
    EXPECT_TRUE(w->valueArea().GroupBoxTagInfo->title().isEmpty());
}


// The filter box as the user works it: keys in, the tree narrowed in both styles with the
// count beside the box, the selected rule kept while it matches (also when the text passed
// through one it does not match while typed) and let go of when it does not, Escape back to
// every rule; the property tree's box narrows its names.
TEST_F(Trees, FilterBoxNarrowsTheTreeByKeysAndKeepsAMatchingSelection) {
    auto w = open();
    // The window must be active for the key shortcuts and focus moves below to reach it.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QLineEdit* box = w->FilterStruct->edit();
    // Reads the label afresh on each call, so it shows the count after the latest filtering.
    const auto count = [&] { return w->FilterStruct->countLabel()->text(); };
    // A.red is selected first, so each step below can check whether the selection survives the
    // filter.
    click(*w, findItem(w->TreeViewStruct, QStringLiteral("クラス/A.red")));
    ASSERT_TRUE(w->CurStructNode.isValid());

    // Ctrl+F in the tree, Ctrl+Shift+F from the style sheet pane: to the box.
    w->TreeViewStruct->setFocus();
    // Ctrl+F in the rule tree moves the focus to the filter box.
    QTest::keyClick(w->TreeViewStruct, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), box);
    // Page 1 holds the style-sheet pane. Ctrl+Shift+F from there switches back to page 0 and then
    // focuses the box.
    w->PageControlSrc->setCurrentIndex(1);
    w->RichEditSrc->setFocus();
    QTest::keyClick(w->RichEditSrc, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w->PageControlSrc->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), box);

    // One typed filter with the tree, the count label and the selection state expected after it.
    struct Step {
        const char* typed;
        std::string tree;
        const char* count;
        bool selected;  // A.red still selected, its properties shown
    } steps[] = {
        {".RED", "エレメント\nクラス\n  A.red\n", "1 件", true},
        {"prop:color", "エレメント\n  A\n  A:hover\n  H1\n  TD\nクラス\n  A.red\n", "5 件", true},
        {"value:blue", "エレメント\n  A\nクラス\n", "1 件", false},
        {"zzz", "エレメント\nクラス\n", "0 件", false},
    };
    // Each step replaces the box text key by key, so every prefix, such as "prop:c", is filtered
    // on the way. ".RED" matches A.red regardless of case, giving 1. "prop:color" finds A,
    // A:hover, H1, TD (whose COLOR also matches) and A.red, giving 5. "value:blue" keeps only A,
    // so A.red is let go. "zzz" leaves just the two base nodes and 0.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.typed);
        // Ctrl+A selects the old text, so the keys typed next replace it.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QString::fromUtf8(step.typed));
        EXPECT_EQ(outline(w->TreeViewStruct), step.tree);
        EXPECT_EQ(count(), QString::fromUtf8(step.count));
        // ruleOfNode yields null once the current node is no rule, so this compares the selection
        // with the step's expectation.
        EXPECT_EQ(w->ruleOfNode(w->CurStructNode) != nullptr, step.selected);
        // The property tree is emptied when the selected rule is let go.
        EXPECT_EQ(w->TreeViewTarget->topLevelItemCount() > 0, step.selected);
    }

    // Grouped, a group holding a match stays, open; a change of the document keeps the filter.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    // In grouped style "hover" keeps group A with only A:hover in it; the DIV, H1 and TD groups
    // vanish.
    QTest::keyClicks(box, QStringLiteral("hover"));
    w->ChangeCSStree->trigger();
    EXPECT_EQ(outline(w->TreeViewStruct), std::string("エレメント\n  A\n    A:hover\nクラス\n"));
    EXPECT_TRUE(w->TreeViewStruct->isExpanded(findItem(w->TreeViewStruct, QStringLiteral("エレメント/A"))));
    // A document change keeps the filter text. The new P:hover brings its own group P and raises
    // the count to 2.
    changeDocument(*w, [](StyleDocument& doc) { doc.addRule(ruleRecordFor("P:hover")); });
    EXPECT_EQ(outline(w->TreeViewStruct), std::string("エレメント\n  A\n    A:hover\n  P\n    P:hover\nクラス\n"));
    EXPECT_EQ(count(), QStringLiteral("2 件"));
    // Down goes on into the tree.
    QTest::keyClick(box, Qt::Key_Down);
    // Down in the box hands the focus to the rule tree.
    EXPECT_EQ(QApplication::focusWidget(), w->TreeViewStruct);

    // Escape: every rule again, no count.
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_TRUE(count().isEmpty());
    // With no filter, the match count is every rule: the seven of kSheet plus the P:hover added
    // above, 8.
    EXPECT_EQ(w->ruleTreeModel().matchCount(), 8u);

    // A change that takes the user to a rule the filter hides: the filter goes.
    QTest::keyClicks(box, QStringLiteral("hover"));
    // A change that appends EM after the last rule and asks for it to be selected. EM does not
    // contain "hover", so it is hidden unless the filter is cleared.
    ChangeRequest request;
    request.label = "test";
    request.after = StepPlace{w->document().ruleCount(), ""};
    request.selectAfter = true;
    w->session().change(std::move(request), [](StyleDocument& doc) { doc.addRule(ruleRecordFor("EM")); });
    EXPECT_TRUE(box->text().isEmpty());
    ASSERT_NE(w->ruleOfNode(w->CurStructNode), nullptr);
    // The rule selected after the change is the one just added.
    EXPECT_EQ(w->ruleOfNode(w->CurStructNode)->Data.Selector, "EM");

    // The property tree's box, over H1's properties: the properties named, their categories
    // open; value: the values H1 gives.
    click(*w, findItem(w->TreeViewStruct, QStringLiteral("エレメント/H1/H1")));
    QLineEdit* names = w->FilterTarget->edit();
    // Only margin-top survives "prop:margin-top". Its category and margin parent are opened, and
    // the text category, with nothing matching, is hidden entirely.
    QTest::keyClicks(names, QStringLiteral("prop:margin-top"));
    QTreeWidgetItem* marginTop = findItem(w->TreeViewTarget, QStringLiteral("ボックス/margin/margin-top"));
    QTreeWidgetItem* color = findItem(w->TreeViewTarget, QStringLiteral("テキスト/color"));
    ASSERT_TRUE(marginTop && color);
    EXPECT_FALSE(marginTop->isHidden());
    EXPECT_TRUE(marginTop->parent()->isExpanded());
    EXPECT_TRUE(color->isHidden());
    EXPECT_TRUE(color->parent()->isHidden());
    // The property box has its own count label, separate from the rule tree's.
    EXPECT_EQ(w->FilterTarget->countLabel()->text(), QStringLiteral("1 件"));
    QTest::keyClick(names, Qt::Key_A, Qt::ControlModifier);
    // "value:RED" matches H1's color value red regardless of case; margin-top's 2px does not
    // match.
    QTest::keyClicks(names, QStringLiteral("value:RED"));
    EXPECT_FALSE(color->isHidden());
    EXPECT_TRUE(marginTop->isHidden());
    // Escape shows every property again and restores the closed state, so color's category is not
    // left open by the filter.
    QTest::keyClick(names, Qt::Key_Escape);
    EXPECT_FALSE(marginTop->isHidden());
    EXPECT_FALSE(color->parent()->isExpanded());

    // A block holding a match stays, open; one without goes.
    w.reset();
    // Blocks appear as top-level nodes after the two base nodes. With "card", @media print stays
    // because .card matches, @supports goes because .else does not, and .other drops out of the
    // class node.
    w = open("@media print { .card { color: red } } .other { } @supports (x) { .else { } }");
    QTest::keyClicks(w->FilterStruct->edit(), QStringLiteral("card"));
    // Lets queued work finish before the outline is read.
    settle();
    EXPECT_EQ(outline(w->TreeViewStruct), std::string("エレメント\nクラス\n@media print\n  .card\n"));
    EXPECT_TRUE(w->TreeViewStruct->isExpanded(findItem(w->TreeViewStruct, QStringLiteral("@media print"))));
}

// Rules that would share an anchor each go to their own sample, also after a rebuild.
TEST_F(Trees, RulesSharingAnAnchorGoToTheirOwnSamples) {
    // DIV.a P would get DIV P's anchor "DIV_P", .c .b would get .a .b's, and .red:hover would get
    // .red's. Each later rule gets a "_2" suffix instead of sharing.
    auto w = open("DIV P{} DIV.a P{} .a .b{} .c .b{} .red{} .red:hover{}");
    const std::pair<QString, QString> own[] = {{"エレメント/DIV P", "DIV_P"}, {"クラス/DIV.a P", "DIV_P_2"},
                                               {"クラス/.c .b", "_.b_2"}, {"クラス/.red:hover", ".red_2"}};
    // The node path is streamed on failure, so a failing case names the rule.
    for (const auto& [node, anchor] : own) {
        click(*w, findItem(w->TreeViewStruct, node));
        EXPECT_EQ(browser->navigations.back().anchor, anchor) << node.toStdString();
    }
    // After a preview rebuild the selected .red:hover still goes to ".red_2", so the numbering is
    // stable across rebuilds.
    w->RefreshExecute();
    EXPECT_EQ(browser->navigations.back().anchor, QStringLiteral(".red_2"));
}

TEST_F(Trees, AnchorsOfDescendantPseudoClassAndClassRules) {
    auto w = open();
    // A descendant selector's space becomes an underscore in the anchor.
    click(*w, findItem(w->TreeViewStruct, QStringLiteral("エレメント/DIV P")));
    EXPECT_EQ(browser->navigations.back().anchor, QStringLiteral("DIV_P"));
    click(*w, findItem(w->TreeViewStruct, QStringLiteral("エレメント/A:hover")));
    // The pseudo-class is dropped, so A:hover lands on A's sample.
    EXPECT_EQ(browser->navigations.back().anchor, QStringLiteral("A"));
    click(*w, findItem(w->TreeViewStruct, QStringLiteral("クラス/.note")));
    // A class-only rule keeps its leading dot in the anchor.
    EXPECT_EQ(browser->navigations.back().anchor, QStringLiteral(".note"));
    // A rule without element gets the properties of every element; its own is marked.
    QTreeWidgetItem* side = findItem(w->TreeViewTarget, QStringLiteral("ボックス/border-width/border-left-width"));
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(w->targetImageOf(side), ImagePropertySet);
    // Properties not common to all elements, such as the scrollbar group, are listed too. The
    // outline is printed if one is missing.
    EXPECT_NE(findItem(w->TreeViewTarget, QStringLiteral("ボックス/スクロールバー/scrollbar-face-color")), nullptr)
        << outline(w->TreeViewTarget);
}

TEST_F(Trees, CapitalisedPropertyDoesNotMarkAndBaseAndGroupNodes) {
    auto w = open();
    // TD declares COLOR in capitals. Unlike the filter, marking is case-sensitive, so color stays
    // unmarked.
    click(*w, findItem(w->TreeViewStruct, QStringLiteral("エレメント/TD")));
    QTreeWidgetItem* color = findItem(w->TreeViewTarget, QStringLiteral("テキスト/color"));
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(w->targetImageOf(color), ImagePropertyUnset);
    const std::string before = outline(w->TreeViewTarget);
    // Baseline counts, so the base-node click can be shown to add no navigation.
    const size_t navigations = browser->navigations.size();

    // A base node: lamps off, property tree kept, no navigation.
    w->BrowserStateChange(1, 1, 1);
    // A base node is no rule: lamps go off while the property tree and the preview stay as they
    // were.
    click(*w, w->ClassBaseNode);
    EXPECT_FALSE(w->valueArea().ALedIe5->Value());
    EXPECT_EQ(outline(w->TreeViewTarget), before);
    EXPECT_EQ(browser->navigations.size(), navigations);

    // A group node does nothing at all.
    w->ChangeCSStree->trigger();
    click(*w, findItem(w->TreeViewStruct, QStringLiteral("エレメント/TD/TD")));
    const std::string grouped = outline(w->TreeViewTarget);
    // The lamps are lit again, so a click on the group node can be shown to leave them on.
    w->BrowserStateChange(1, 1, 1);
    click(*w, findItem(w->TreeViewStruct, QStringLiteral("エレメント/TD")));
    EXPECT_TRUE(w->valueArea().ALedIe5->Value());
    EXPECT_EQ(outline(w->TreeViewTarget), grouped);
}

TEST_F(Trees, SupportLevelsShowOnTheLamps) {
    auto w = open();
    // Traced from the checks below: level 0 gives a blinking red lamp, 1 a steady green and 2 a
    // yellow, one argument per lamp in the order IE5, NS4, NS6.
    w->BrowserStateChange(0, 1, 2);
    EXPECT_TRUE(w->valueArea().ALedIe5->Value());
    EXPECT_EQ(w->valueArea().ALedIe5->TrueColor(), clRed);
    EXPECT_TRUE(w->valueArea().ALedIe5->isBlinking());
    EXPECT_EQ(w->valueArea().ALedNS4->TrueColor(), clGreen);
    EXPECT_FALSE(w->valueArea().ALedNS4->isBlinking());
    EXPECT_EQ(w->valueArea().ALedNS6->TrueColor(), clYellow);
    EXPECT_TRUE(w->valueArea().ALedNS6->Value());
    // A rule read from a file has no support information: every lamp goes out.
    click(*w, findItem(w->TreeViewStruct, QStringLiteral("エレメント/H1")));
    for (TALed* lamp : {w->valueArea().ALedIe5, w->valueArea().ALedNS4, w->valueArea().ALedNS6}) {
        EXPECT_FALSE(lamp->Value());
        EXPECT_FALSE(lamp->isBlinking());
    }
}

TEST_F(Trees, RightClickSelectsTheRuleAndEmptySpaceClearsTheSelection) {
    auto w = open();
    // The window is made tall enough that the rule tree's viewport has empty space below its last
    // row.
    w->resize(900, 700);
    settle();
    const QModelIndex h1 = findItem(w->TreeViewStruct, QStringLiteral("エレメント/H1"));
    const QPoint at = w->TreeViewStruct->visualRect(h1).center();
    // A right-button press sent straight to the viewport at H1's row centre. It must select H1 and
    // fill the property tree just as a left click does.
    QMouseEvent right(QEvent::MouseButtonPress, at, w->TreeViewStruct->viewport()->mapToGlobal(at),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(w->TreeViewStruct->viewport(), &right);
    EXPECT_EQ(w->CurStructNode, h1);
    EXPECT_GT(w->TreeViewTarget->topLevelItemCount(), 0);

    // A point 5 px in and 3 px above the viewport's bottom edge. The assert checks that it lies
    // below every row.
    const QPoint empty(5, w->TreeViewStruct->viewport()->height() - 3);
    ASSERT_FALSE(w->TreeViewStruct->indexAt(empty).isValid());
    QMouseEvent left(QEvent::MouseButtonPress, empty, w->TreeViewStruct->viewport()->mapToGlobal(empty),
                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w->TreeViewStruct->viewport(), &left);
    // A left press on empty space clears the current index.
    EXPECT_FALSE(w->TreeViewStruct->currentIndex().isValid());
}

TEST_F(Trees, RulesWithTheSameSelectorKeepTheirOwnProperties) {
    // Two rules with the same selector are kept as separate nodes and are not merged.
    auto w = open("P { color: red; }\r\nP { margin: 0; }\r\n");
    const QModelIndex base = w->ElementBaseNode;
    ASSERT_EQ(w->TreeViewStruct->model()->rowCount(base), 2);
    // The second P is chosen; its properties are margin only, without the first rule's color.
    click(*w, child(base, 1));
    EXPECT_EQ(w->ruleOfNode(w->CurStructNode)->Declarations.front().Name, "margin");
    QTreeWidgetItem* margin = findItem(w->TreeViewTarget, QStringLiteral("ボックス/margin"));
    QTreeWidgetItem* color = findItem(w->TreeViewTarget, QStringLiteral("テキスト/color"));
    EXPECT_EQ(w->targetImageOf(margin), ImagePropertySet);
    EXPECT_EQ(w->targetImageOf(color), ImagePropertyUnset);
}

TEST_F(Trees, GroupOutsideTheTableShowsNoTagInformation) {
    auto w = open();
    const QModelIndex h1 = findItem(w->TreeViewStruct, QStringLiteral("エレメント/H1"));
    // A group number the reader never gives.
    auto* record = const_cast<TData2*>(&w->ruleOfNode(h1)->Data);
    // A group outside the table leaves the tag label empty rather than showing some other group's
    // text.
    record->Group = 12;
    click(*w, h1);
    EXPECT_TRUE(w->valueArea().lblTagInfo->text().isEmpty());
    record->Group = 1;
    click(*w, h1);
    EXPECT_EQ(w->valueArea().lblTagInfo->text(), QStringLiteral("ブロックレベル"));
}

TEST_F(Trees, RebuildKeepsSavedStateAndAlwaysReloadsThePane) {
    auto w = open();
    click(*w, findItem(w->TreeViewStruct, QStringLiteral("エレメント/A:hover")));
    // The pane holds the regenerated sheet: a generator header first, then each rule as "name :
    // value ;" lines with CRLF endings.
    const std::string text = w->RichEditSrc->Text();
    EXPECT_EQ(text.rfind("/* Generator Pavik - Build155 - on ", 0), 0u);
    EXPECT_NE(text.find("H1 {\r\ncolor : red ;\r\nmargin-top : 2px ;\r\n}"), std::string::npos);
    // Tab 1 of the source pages is shown while the sheet is applied to the preview.
    EXPECT_EQ(w->PageControlSrc->isTabVisible(1), true);

    // A preview rebuild never marks the sheet saved, so the unsaved state set here must survive
    // it.
    w->bCSSSaved = false;
    w->RefreshExecute();
    EXPECT_FALSE(w->bCSSSaved);
    EXPECT_EQ(w->StatusBar->savedState(), QStringLiteral("未保存"));
    // The rebuild navigates back to the selected rule's anchor; A:hover's is A.
    EXPECT_EQ(browser->navigations.back().anchor, QStringLiteral("A"));

    // Not applied: no preview style sheet, no link, but the pane shows the new text.
    QFile::remove(w->PreviewCSSPath);
    w->bApplyCSS = false;
    // H1's node is taken before the change, and its first declaration, color, is set to green.
    const CssRuleNode* h1 = w->ruleOfNode(findItem(w->TreeViewStruct, QStringLiteral("エレメント/H1")));
    changeDocument(*w, [&](StyleDocument& d) { d.setValue(h1, &h1->Declarations[0], "green"); });
    w->RefreshExecute();
    EXPECT_FALSE(QFileInfo::exists(w->PreviewCSSPath));
    EXPECT_NE(w->RichEditSrc->Text().find("H1 {\r\ncolor : green ;"), std::string::npos);
    QFile page(w->PreviewHTMLPath);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    // Without applying, the preview page carries no link to a style sheet.
    EXPECT_FALSE(page.readAll().contains("<link"));
    EXPECT_FALSE(w->PageControlSrc->isTabVisible(1));
    EXPECT_FALSE(w->bCSSSaved);
}

TEST_F(Trees, RebuildOverAnEditedPaneAsksFirstAndKeepsItUnsaved) {
    auto w = open();
    // No keeps the pane, Yes reloads it; the state stays unsaved either way.
    w->RichEditSrc->InsertString("y");
    w->RefreshExecute();
    // The first question gets the fake's default answer, which keeps the pane text, as the next
    // check shows.
    ASSERT_EQ(messages->confirms.size(), 1);
    EXPECT_NE(w->RichEditSrc->Text().find('y'), std::string::npos);
    EXPECT_TRUE(w->session().rulesAhead());  // a save will ask which to keep
    // Yes this time: the pane is reloaded from the rules and the typed y is gone.
    messages->answer = true;
    w->RefreshExecute();
    EXPECT_EQ(messages->confirms.size(), 2);
    EXPECT_FALSE(w->bCSSSaved);
    // The reload leaves nothing to undo in the pane.
    EXPECT_FALSE(w->bCSSCanUndo);
    EXPECT_EQ(w->RichEditSrc->Text().find('y'), std::string::npos);
}

TEST_F(Trees, ResizeRewrapsTheHtmlPaneAndKeepsItsEdits) {
    auto w = open();
    std::string page;
    // Forty short paragraphs on one line, long enough to wrap once the pane is shown.
    for (int i = 0; i < 40; ++i) page += "<p>word" + std::to_string(i) + "</p> ";
    w->EditHTML->SetText(page);
    w->bHTMLSaved = false;
    // Before the page is shown the text is one row.
    ASSERT_EQ(w->EditHTML->core().RowCount(), 1);
    // A user page is chosen: the HTML page shows.
    w->CmbBoxPreviewHTML->addItem(QStringLiteral("/pages/page.html"));
    w->CmbBoxPreviewHTML->setCurrentIndex(1);
    w->Refresh_Status();
    w->PageControlDown->setCurrentIndex(1);
    settle();
    const int rowsWide = w->EditHTML->core().RowCount();
    EXPECT_GT(rowsWide, 1);
    // The wrap column is the pane width divided by 7, both before and after the resize.
    EXPECT_EQ(w->EditHTML->DefWrapPos(), w->EditHTML->width() / 7);

    // Narrowing the window by 250 px narrows the pane, giving more wrapped rows than before.
    w->resize(w->width() - 250, w->height());
    settle();
    EXPECT_EQ(w->EditHTML->DefWrapPos(), w->EditHTML->width() / 7);
    EXPECT_GT(w->EditHTML->core().RowCount(), rowsWide);
    // Rewrapping leaves the text intact and keeps the unsaved flag.
    EXPECT_EQ(w->EditHTML->Text().substr(0, page.size()), page);
    EXPECT_FALSE(w->bHTMLSaved);
}

TEST_F(Trees, UnwritablePreviewFileIsReportedAndThePaneStillReloads) {
    // A folder at the preview sheet's path makes writing the file fail.
    QDir(home()).mkpath(QStringLiteral("Pavik$$Preview$$.CSS"));  // a folder where the file goes
    auto w = open();
    ASSERT_FALSE(messages->errors.isEmpty());
    EXPECT_TRUE(messages->errors.front().contains(QStringLiteral("Pavik$$Preview$$.CSS")));
    EXPECT_NE(w->RichEditSrc->Text().find("H1 {"), std::string::npos);
    const std::string tree = outline(w->TreeViewStruct);
    // Nine lines: two base nodes plus kSheet's seven rules, so reading the sheet went on despite
    // the failed write.
    EXPECT_EQ(std::count(tree.begin(), tree.end(), '\n'), 9);
}

TEST_F(Trees, AtRuleBlocksAreToldOnceAfterTheWindowIsShown) {
    file = writeFile("faces.css", "@font-face { font-family: x; }\r\nP { color: blue; }\r\n");
    auto w = makeWindow({file});
    settle();
    // At-rule notices wait until the window is on screen.
    EXPECT_TRUE(messages->infos.isEmpty());  // not before the window is on screen
    showAndSettle(*w);
    ASSERT_EQ(messages->infos.size(), 1);
    EXPECT_TRUE(messages->infos[0].contains(QStringLiteral("@font-face")));
    EXPECT_TRUE(messages->infos[0].contains(QStringLiteral("faces.css")));
    w->RefreshExecute();
    settle();
    // A later rebuild does not repeat the notice: still one.
    EXPECT_EQ(messages->infos.size(), 1);
}

TEST_F(Trees, OpeningTellsWhatIsKeptAndExpandedAndThePreviewCarriesIt) {
    std::string sheet = "P { color: blue; &:hover { color: red } }\r\n";
    // Twelve distinct @media blocks, plus nesting in P.
    for (int i = 1; i <= 12; ++i) sheet += "@media" + std::to_string(i) + " x { H1 { color: red } }\r\n";
    auto w = open(sheet);
    settle();
    ASSERT_EQ(messages->infos.size(), 1);
    // The notice names the first ten blocks and counts the rest, 12 minus 10 is 2. It also says
    // nested rules were expanded.
    EXPECT_EQ(messages->infos[0], QStringLiteral(
        "スタイルシート [ style.css ] について:\n"
        "@media1, @media2, @media3, @media4, @media5, @media6, @media7, @media8, @media9, @media10 ほか 2 種類"
        " はファイルにそのまま残りますが、ここでは編集できません。\n入れ子の規則は通常の規則に展開しました。"));
    // The nested &:hover became a plain P:hover rule; the @media blocks are not in the tree.
    EXPECT_EQ(outline(w->TreeViewStruct), std::string("エレメント\n  P\n  P:hover\nクラス\n"));
    // The preview style sheet and the pane hold the blocks as written, after the rules.
    QFile css(w->PreviewCSSPath);
    ASSERT_TRUE(css.open(QIODevice::ReadOnly));
    const std::string written = css.readAll().toStdString();
    // The preview sheet is the pane text with a charset line in front.
    EXPECT_EQ(written, "@charset \"Shift_JIS\";\r\n" + w->RichEditSrc->Text());
    // The blocks follow the rules verbatim, each separated from the next by a blank line.
    EXPECT_LT(written.find("P:hover {"), written.find("@media1 x { H1 { color: red } }\r\n\r\n@media2 x"));
    // A sheet without at-rules or nesting says nothing.
    auto plain = open("P { color: blue; }\r\n");
    settle();
    EXPECT_TRUE(messages->infos.isEmpty());
}

TEST_F(Trees, UnreadableFileLeavesOnlyTheBaseNodes) {
    // A path with no file behind it.
    auto w = makeWindow({QDir(home()).filePath(QStringLiteral("missing.css"))});
    showAndSettle(*w);
    ASSERT_EQ(messages->errors.size(), 1);
    EXPECT_TRUE(messages->errors[0].contains(QStringLiteral("missing.css")));
    // Only the two base nodes, and one error naming the file.
    EXPECT_EQ(outline(w->TreeViewStruct), "エレメント\nクラス\n");
}

}  // namespace
}  // namespace pavik::test
