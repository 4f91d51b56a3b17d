// The selector chooser: its table, what a choice composes, the rule record it gives, and the
// dialog driven with the mouse and the keyboard.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <set>

#include "dialogs/frm_css_select.h"
#include "dialogs/selector_choice.h"
#include "dialogs/selector_table.h"
#include "platform/sjis.h"
#include "vocabulary/element_tables.h"
#include "workspace/document/css_reader.h"

namespace pavik {
namespace {

// The row of an element ("A") or of a child row ("A:hover").
int row(std::string_view text) {
    // Searches every row, both table rows and the rows after the table, by its text. A missing
    // text records a failure and gives -1 instead of stopping the test.
    for (int i = 0; i < selectorRowTotal(); ++i)
        if (selectorRowText(i) == text) return i;
    ADD_FAILURE() << "no row " << text;
    return -1;
}

TEST(SelectorTable, RowsAsListed) {
    int elements = 0;
    std::set<std::string_view> names;
    // Only the first SelectorRowCount rows, the table itself, are checked here.
    for (int i = 0; i < SelectorRowCount; ++i) {
        const SelectorRow& r = SelectorTable[static_cast<size_t>(i)];
        const SelectorRow& element = SelectorTable[static_cast<size_t>(selectorElementRow(i))];
        // Every row, child rows included, must share the group of its element row.
        EXPECT_EQ(r.Group, element.Group) << selectorRowText(i);
        // Support levels in the table lie in 0–2; level 3 marks the rows after the table.
        for (int level : {r.IE, r.NS4, r.NS6}) EXPECT_TRUE(level >= 0 && level <= 2) << selectorRowText(i);
        // Kind 0 marks an element row; any other kind is a child row whose name begins with ':'.
        if (r.Kind == 0) {
            ++elements;
            names.insert(r.Name);
        } else {
            EXPECT_EQ(r.Name.front(), ':');
        }
    }
    // 66 element rows and 130 child rows, so SelectorRowCount is 196.
    EXPECT_EQ(elements, 66);
    EXPECT_EQ(SelectorRowCount - elements, 130);
    // Every element of the element table, and four more.
    for (std::string_view tag : TagNames) EXPECT_EQ(names.erase(tag), 1u) << tag;
    // Once every TagNames entry is erased, exactly these four names must remain.
    EXPECT_EQ(names, (std::set<std::string_view>{"APPLET", "AREA", "LABEL", "OBJECT"}));

    // Fixed positions pin the order: row 5 is A:hover and the last table row is VAR.
    EXPECT_EQ(selectorRowText(5), "A:hover");
    EXPECT_EQ(selectorRowText(SelectorRowCount - 1), "VAR");
    const struct {
        std::string_view text;
        int ie, ns4, ns6, group;
    } spots[] = {{"LABEL", 2, 0, 1, 9}, {"THEAD:hover", 0, 0, 0, 8}, {"CAPTION:first-letter", 1, 0, 0, 8}};
    for (const auto& s : spots) {
        const SelectorRow* r = selectorRow(row(s.text));
        ASSERT_NE(r, nullptr);
        // Comparing whole arrays reports all four values at once on a mismatch.
        EXPECT_EQ((std::array{r->IE, r->NS4, r->NS6, r->Group}), (std::array{s.ie, s.ns4, s.ns6, s.group})) << s.text;
    }
}

// After the table: today's elements a page shows, without support information, grouped by kind.
TEST(SelectorTable, TodaysElementsFollowTheTable) {
    // More than 30 rows must follow the table.
    ASSERT_GT(selectorRowTotal(), SelectorRowCount + 30);
    std::set<std::string_view> table;
    for (const SelectorRow& r : SelectorTable) table.insert(r.Name);
    for (int i = SelectorRowCount; i < selectorRowTotal(); ++i) {
        const SelectorRow& r = *selectorRow(i);
        EXPECT_EQ(r.Kind, 0);
        // Each row after the table carries 3 in all three level columns, a value the table itself
        // never uses.
        EXPECT_EQ((std::array{r.IE, r.NS4, r.NS6}), (std::array{3, 3, 3})) << r.Name;
        // No name repeats a table name, and each is already upper case and shown as its own text.
        EXPECT_EQ(table.count(r.Name), 0u) << r.Name;
        EXPECT_EQ(r.Name, sjis::toUpperAscii(r.Name));
        EXPECT_EQ(selectorRowText(i), r.Name);
    }
    const struct {
        const char* name;
        int group;  // -1: not offered
    } spots[] = {{"MAIN", 0}, {"SECTION", 1}, {"ARTICLE", 1}, {"EM", 2}, {"VIDEO", 5}, {"PROGRESS", 9},
                 {"HEAD", -1}, {"SCRIPT", -1}, {"STYLE", -1}, {"MARQUEE", -1}};
    for (const auto& s : spots) {
        int found = -1;
        // The last matching row wins; -1 stays when the name is absent, as for the elements not
        // offered.
        for (int i = SelectorRowCount; i < selectorRowTotal(); ++i)
            if (selectorRow(i)->Name == s.name) found = i;
        EXPECT_EQ(found >= 0 ? selectorRow(found)->Group : -1, s.group) << s.name;
    }
    // selectorRow gives null one past the last row.
    EXPECT_EQ(selectorRow(selectorRowTotal()), nullptr);
    // BR may be chosen as a child but not as a parent.
    EXPECT_TRUE(canBeChildRow(row("BR")));
    EXPECT_FALSE(canBeParentRow(row("BR")));
}

// Builds a basic-page choice; an empty selected text means no row (-1).
SelectorChoice basic(std::string_view selected, std::vector<std::string> list = {}) {
    SelectorChoice c;
    c.row = selected.empty() ? -1 : row(selected);
    c.list = std::move(list);
    return c;
}

// Same row as basic, plus a class and the active page, which is the class page unless given.
SelectorChoice withClass(std::string_view selected, std::string cssClass, int page = SelectorPageClass) {
    SelectorChoice c = basic(selected);
    c.page = page;
    c.cssClass = std::move(cssClass);
    return c;
}

// Builds a descendant-page choice; an empty parent or child text leaves that side at -1.
SelectorChoice descendant(std::string_view parent, std::string_view child) {
    SelectorChoice c;
    c.page = SelectorPageChild;
    c.row = row("P");  // the upper tree's selection does not count here
    c.parentRow = parent.empty() ? -1 : row(parent);
    c.childRow = child.empty() ? -1 : row(child);
    return c;
}

TEST(SelectorChoice, ComposedOnEachPage) {
    // With classUsable false the choice must compose nothing, even though "red" composes when
    // usable.
    SelectorChoice refused = withClass("A", "red");
    refused.classUsable = false;
    const struct {
        const char* what;
        SelectorChoice choice;
        // nullopt means no selector can be composed from the choice.
        std::optional<std::string> expected;
    } cases[] = {
        {"element", basic("A"), "A"},
        {"pseudo-class", basic("A:hover"), "A:hover"},
        {"list, in its order, duplicates kept", basic("P", {"SPAN", "DIV", "SPAN"}), "SPAN,DIV,SPAN"},
        {"nothing selected", basic(""), std::nullopt},
        {"a list but nothing selected", basic("", {"DIV"}), std::nullopt},
        {"class", withClass("A", "red"), "A.red"},
        {"class before the pseudo-class", withClass("A:hover", "red"), "A.red:hover"},
        {"double-byte class", withClass("P", "\x90\xd4"), "P.\x90\xd4"},
        {"class page without a class", withClass("A", ""), std::nullopt},
        {"class the new-class dialog refuses", refused, std::nullopt},
        {"class typed, basic page active", withClass("A", "red", SelectorPageBasic), "A"},
        {"descendant", descendant("DIV", "STRONG"), "DIV STRONG"},
        {"no parent", descendant("", "STRONG"), std::nullopt},
        {"HR is no parent", descendant("HR", "STRONG"), std::nullopt},
        {"a pseudo row is no child", descendant("DIV", "A:hover"), std::nullopt},
        {"today's element", basic("SECTION"), "SECTION"},
        {"today's element with a class", withClass("ARTICLE", "card"), "ARTICLE.card"},
        {"today's elements as parent and child", descendant("SECTION", "EM"), "SECTION EM"},
        {"an empty element is no parent", descendant("BR", "EM"), std::nullopt},
    };
    // Each case names itself in a failure message.
    for (const auto& c : cases) EXPECT_EQ(composeSelector(c.choice), c.expected) << c.what;
}

TEST(SelectorChoice, RecordsTakeTheChosenRowAndReadBackAlike) {
    const struct {
        const char* what;
        SelectorChoice choice;
        std::string name, cssClass;
        std::array<int, 4> levelsAndGroup;  // of the chosen row
    } cases[] = {
        {"list", basic("SPAN", {"DIV", "SPAN"}), "DIV", "", {1, 1, 1, 2}},
        {"list led by a pseudo-class", basic("P", {"A:hover", "P"}), "A", "", {1, 1, 1, 1}},
        {"pseudo-class", basic("A:visited"), "A", "", {1, 1, 2, 6}},
        {"class and pseudo-class", withClass("A:hover", "red"), "A", "red", {1, 0, 1, 6}},
        {"class typed, basic page active", withClass("LABEL", "red", SelectorPageBasic), "LABEL", "", {2, 0, 1, 9}},
        {"descendant: levels of the child", descendant("DIV", "LABEL"), "DIV", "", {2, 0, 1, 9}},
    };
    for (const auto& c : cases) {
        // Name comes from the list's first line without its pseudo-class, else from the parent on
        // the descendant page, else from the chosen row's element. Levels and group come from the
        // chosen row, which is the child on the descendant page.
        const std::optional<TData2> rule = newRuleRecord(c.choice);
        ASSERT_TRUE(rule) << c.what;
        EXPECT_EQ(rule->Selector, *composeSelector(c.choice)) << c.what;
        EXPECT_EQ(rule->Name, c.name) << c.what;
        // CssClass is filled only when the class page is active.
        EXPECT_EQ(rule->CssClass, c.cssClass) << c.what;
        EXPECT_EQ((std::array{rule->IE, rule->NS4, rule->NS6, rule->Group}), c.levelsAndGroup) << c.what;
        // A new record starts with no declarations and no comment.
        EXPECT_TRUE(rule->Value.empty() && rule->Comment.empty()) << c.what;

        // The rule as the reader gives it back from the written text.
        const CssReadResult read = AnalyzeCSS(rule->Selector + " {\r\ncolor : red ;\r\n}\r\n");
        // Exactly one rule must come back, its selector, name and class equal to the record's.
        ASSERT_EQ(read.Document.ruleCount(), 1u) << c.what;
        const TData2& back = read.Document.rules()[0]->Data;
        EXPECT_EQ((std::array{back.Selector, back.Name, back.CssClass}),
                  (std::array{rule->Selector, rule->Name, rule->CssClass}))
            << c.what;
    }
    // No selected row: no record.
    EXPECT_FALSE(newRuleRecord(basic("")));
}

// ---- The dialog --------------------------------------------------------------------------

class Chooser : public ::testing::Test {
protected:
    void SetUp() override {
        dlg = std::make_unique<TfrmCSSSelect>(nullptr);
        // ReportError is routed into errors so a test can check that none were reported.
        dlg->ReportError = [this](const QString& text) { errors.append(text); };
        dlg->show();
        // Waits until the window is exposed, so clicks land on laid-out widgets.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    }

    // The node of a row text in a tree ("A" or "A/:hover").
    static QTreeWidgetItem* node(QTreeWidget* tree, const QString& path) {
        // A path such as "A/:hover" splits into a top-level text and one child text; only these
        // two levels are searched.
        const QStringList parts = path.split('/');
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = tree->topLevelItem(i);
            if (item->text(0) != parts[0]) continue;
            if (parts.size() == 1) return item;
            for (int k = 0; k < item->childCount(); ++k)
                if (item->child(k)->text(0) == parts[1]) return item->child(k);
        }
        // A missing node records a failure and gives null, on which click's ASSERT_NE stops.
        ADD_FAILURE() << "no node " << path.toStdString();
        return nullptr;
    }
    static void click(QTreeWidget* tree, const QString& path, Qt::KeyboardModifiers keys = {}) {
        QTreeWidgetItem* item = node(tree, path);
        ASSERT_NE(item, nullptr);
        item->setExpanded(true);
        // scrollToItem brings the item into view so its rectangle is on screen for the click.
        tree->scrollToItem(item);
        // Clicks the centre of the item's rectangle in viewport coordinates, with any modifiers,
        // such as Ctrl to add to the selection.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, keys, tree->visualItemRect(item).center());
    }
    void page(int index) {
        QTabBar* bar = dlg->PageControlCSS->tabBar();
        // Switches pages by clicking the tab, as a user would, and checks that the switch
        // happened.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        ASSERT_EQ(dlg->PageControlCSS->currentIndex(), index);
    }
    QToolButton* button(QAction* action) const {
        // A toolbar button is found by the object name "Btn" followed by the action's name.
        return dlg->findChild<QToolButton*>(QStringLiteral("Btn") + action->objectName());
    }
    // The list lines as the dialog's choice holds them.
    std::vector<std::string> lines() const { return dlg->choice().list; }

    std::unique_ptr<TfrmCSSSelect> dlg;
    QStringList errors;
};

TEST_F(Chooser, OpensWithNothingChosenAndListsSeveralElements) {
    // The upper tree holds the 66 table elements plus every row after the table as top-level
    // nodes.
    EXPECT_EQ(dlg->TVcssBasic->topLevelItemCount(), 66 + selectorRowTotal() - SelectorRowCount);
    // A has five child rows in the lower tree.
    EXPECT_EQ(node(dlg->TVcssBasic2, QStringLiteral("A"))->childCount(), 5);
    EXPECT_TRUE(dlg->RichEditBASIC->toPlainText().startsWith(QStringLiteral("■ 基本セレクタ ■")));
    EXPECT_TRUE(dlg->RichEditCLASS->toPlainText().startsWith(QStringLiteral("■ タグ指定範囲セレクタ ■")));
    EXPECT_TRUE(dlg->RichEditCHILD->toPlainText().startsWith(QStringLiteral("■ タグ範囲セレクタ ■")));
    // Building the dialog reported no errors.
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_FALSE(dlg->BitBtnOK->isEnabled());
    EXPECT_EQ(dlg->LabelOkReason->text(), QStringLiteral("要素を選んでください"));
    EXPECT_TRUE(dlg->PanelTag->text().isEmpty());

    // Selecting one element fills the tag panel and enables OK.
    click(dlg->TVcssBasic, QStringLiteral("DIV"));
    EXPECT_EQ(dlg->PanelTag->text(), QStringLiteral("DIV"));
    EXPECT_TRUE(dlg->BitBtnOK->isEnabled());
    EXPECT_TRUE(dlg->LabelOkReason->text().isEmpty());
    // Ctrl-click adds SPAN to the selection. Each Add appends the selected lines, DIV then SPAN,
    // keeping duplicates.
    click(dlg->TVcssBasic, QStringLiteral("SPAN"), Qt::ControlModifier);
    QTest::mouseClick(button(dlg->AddBasic), Qt::LeftButton);
    QTest::mouseClick(button(dlg->AddBasic), Qt::LeftButton);  // the same lines again
    EXPECT_EQ(lines(), (std::vector<std::string>{"DIV", "SPAN", "DIV", "SPAN"}));
    EXPECT_TRUE(dlg->DelBasic->isEnabled());
    // The list, not the tree selection, makes the selector.
    EXPECT_EQ(*composeSelector(dlg->choice()), "DIV,SPAN,DIV,SPAN");

    // Lines selected in the list go; an empty list disables the delete button.
    QListWidget* list = dlg->ListBoxBasic;
    // Clicking the third line selects only it, so the delete removes that one DIV:
    // DIV,SPAN,DIV,SPAN becomes DIV,SPAN,SPAN.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    QTest::mouseClick(button(dlg->DelBasic), Qt::LeftButton);
    EXPECT_EQ(lines(), (std::vector<std::string>{"DIV", "SPAN", "SPAN"}));
    list->selectAll();
    QTest::mouseClick(button(dlg->DelBasic), Qt::LeftButton);
    EXPECT_FALSE(dlg->DelBasic->isEnabled());

    // Taking the last selected node away disables OK.
    click(dlg->TVcssBasic, QStringLiteral("SPAN"), Qt::ControlModifier);
    // Ctrl-click toggles, so SPAN and then DIV leave the selection.
    click(dlg->TVcssBasic, QStringLiteral("DIV"), Qt::ControlModifier);
    EXPECT_TRUE(dlg->TVcssBasic->selectedItems().isEmpty());
    EXPECT_FALSE(dlg->BitBtnOK->isEnabled());
    // With no selection no rule record can be made either.
    EXPECT_FALSE(newRuleRecord(dlg->choice()));
}

TEST_F(Chooser, EachPageShowsTheDrawingOfItsExampleWhole) {
    // Visits each of the three pages through its tab.
    for (int i = 0; i < 3; ++i) {
        page(i);
        const QWidget* shown = dlg->PageControlCSS->currentWidget();
        const char* names[] = {"selector_basic", "selector_class", "selector_child"};
        const auto* image = shown->findChild<QLabel*>(QLatin1String(names[i]));
        ASSERT_NE(image, nullptr) << i;
        // Each page's example picture is 240 by 56 and sits wholly inside the page, its label at
        // least as tall as the picture, so nothing is clipped.
        EXPECT_EQ(image->pixmap().size(), QSize(240, 56)) << i;
        EXPECT_TRUE(image->isVisible() && shown->rect().contains(image->geometry()) && image->height() >= 56) << i;
    }
}

TEST_F(Chooser, ClassPageTakesATypedClass) {
    // A child row is chosen before the class page opens, so the class goes between the element and
    // the pseudo-class.
    click(dlg->TVcssBasic, QStringLiteral("A/:hover"));
    page(SelectorPageClass);
    // The class page opens with focus in the class field, so the key clicks below reach it.
    EXPECT_TRUE(dlg->EditClassChild->hasFocus());
    EXPECT_EQ(dlg->PanelTag->text(), QStringLiteral("A:hover"));
    EXPECT_FALSE(dlg->BitBtnOK->isEnabled());
    // A class page with no class keeps OK off and says why.
    EXPECT_EQ(dlg->LabelOkReason->text(), QStringLiteral("クラス名を入力してください"));
    QTest::keyClicks(dlg->EditClassChild, QStringLiteral("red"));
    EXPECT_EQ(dlg->PanelTag->text(), QStringLiteral("A.red:hover"));
    EXPECT_TRUE(dlg->BitBtnOK->isEnabled());

    QTest::keyClicks(dlg->EditClassChild, QStringLiteral(" x"));  // a blank: not a class
    EXPECT_FALSE(dlg->BitBtnOK->isEnabled());
    EXPECT_EQ(dlg->LabelOkReason->text(), QStringLiteral("空白や改行は使えません"));
    // Two backspaces remove " x", leaving "red" and enabling OK again.
    QTest::keyClick(dlg->EditClassChild, Qt::Key_Backspace);
    QTest::keyClick(dlg->EditClassChild, Qt::Key_Backspace);
    EXPECT_TRUE(dlg->BitBtnOK->isEnabled());

    // The class stays typed while another page is active, but is left out of the selector there.
    page(SelectorPageBasic);
    EXPECT_EQ(dlg->PanelTag->text(), QStringLiteral("A:hover"));
    EXPECT_EQ(*composeSelector(dlg->choice()), "A:hover");  // the class counts on its page only
    page(SelectorPageClass);
    EXPECT_EQ(dlg->PanelTag->text(), QStringLiteral("A.red:hover"));
    EXPECT_EQ(*composeSelector(dlg->choice()), "A.red:hover");
}

TEST_F(Chooser, DescendantPageTakesAParentAndAChild) {
    // On this page OK waits first for a parent, then for a child, each with its own reason.
    page(SelectorPageChild);
    EXPECT_TRUE(dlg->TVcssBasic2->isVisible());
    EXPECT_FALSE(dlg->BitBtnOK->isEnabled());
    EXPECT_EQ(dlg->LabelOkReason->text(), QStringLiteral("親要素を選んでください"));
    // On this page a click in the upper tree sets the parent field.
    click(dlg->TVcssBasic, QStringLiteral("DIV"));
    EXPECT_EQ(dlg->EditParent1->text(), QStringLiteral("DIV"));
    EXPECT_FALSE(dlg->BitBtnOK->isEnabled());
    EXPECT_EQ(dlg->LabelOkReason->text(), QStringLiteral("子要素を選んでください"));
    click(dlg->TVcssBasic2, QStringLiteral("STRONG"));
    EXPECT_EQ(dlg->EditChild1->text(), QStringLiteral("STRONG"));
    // The tag panel shows the child, not the whole "DIV STRONG" selector.
    EXPECT_EQ(dlg->PanelTag->text(), QStringLiteral("STRONG"));
    EXPECT_TRUE(dlg->BitBtnOK->isEnabled());

    // HR, OPTION and pseudo rows leave the edits as they are.
    click(dlg->TVcssBasic, QStringLiteral("HR"));
    // A pseudo row in either tree is refused as parent or child, though the tag panel follows the
    // last click.
    click(dlg->TVcssBasic, QStringLiteral("P/:hover"));
    click(dlg->TVcssBasic2, QStringLiteral("A/:link"));
    EXPECT_EQ(dlg->EditParent1->text(), QStringLiteral("DIV"));
    EXPECT_EQ(dlg->EditChild1->text(), QStringLiteral("STRONG"));
    EXPECT_EQ(dlg->PanelTag->text(), QStringLiteral("A:link"));
    // The refused clicks leave the DIV STRONG choice usable.
    EXPECT_TRUE(dlg->BitBtnOK->isEnabled());
    EXPECT_EQ(newRuleRecord(dlg->choice())->Group, 2);  // STRONG's, not the pseudo row's

    // A node already selected on another page is taken when clicked again.
    page(SelectorPageBasic);
    // TABLE is selected while the basic page is active, so the parent field keeps DIV.
    click(dlg->TVcssBasic, QStringLiteral("TABLE"));
    page(SelectorPageChild);
    EXPECT_EQ(dlg->EditParent1->text(), QStringLiteral("DIV"));
    // Clicking the already-selected node must still set the parent, though the selection does not
    // change.
    click(dlg->TVcssBasic, QStringLiteral("TABLE"));
    EXPECT_EQ(dlg->EditParent1->text(), QStringLiteral("TABLE"));
}

}  // namespace
}  // namespace pavik
