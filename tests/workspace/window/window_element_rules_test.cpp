// The inspect list of the main window with a browser whose answers the test gives: rules of
// blocks whose condition does not hold listed apart, a rule of a block kept as text not
// taken up, an answer to a request from before a change of the document not shown.
#include <QAction>
#include <QTreeView>
#include <QTreeWidget>

#include "window_support.h"

namespace pavik::test {
namespace {

class Inspect : public WindowTest {
protected:
    // Answers the last request: every rule of the page matches with its first selector, the
    // conditions hold as `conditions` says.
    void answerMatch(std::vector<bool> conditions, const char* element = "p.a") {
        ASSERT_FALSE(browser->inspections.empty());
        const FakeBrowser::Inspection& asked = browser->inspections.back();
        ElementMatch m;
        m.found = true;
        m.element = QString::fromLatin1(element);
        for (size_t i = 0; i < asked.rules->rules.size(); ++i) m.rules.push_back({int(i), {0}, {}});
        m.conditions = std::move(conditions);
        asked.done(m);
    }
    // Answers the last description: each declaration sets its own property.
    void answerDescription() {
        ASSERT_FALSE(browser->descriptions.empty());
        const FakeBrowser::Description& asked = browser->descriptions.back();
        DeclarationFacts facts;
        for (const PreviewBrowser::DeclarationQuery& d : asked.declarations) facts.longhands.push_back({d.property});
        for (qsizetype i = 0; i < asked.computed.size(); ++i) facts.computed.push_back(QStringLiteral("c"));
        asked.done(facts);
    }
    // The list's rules as "section: rule|rule", struck declarations with "~".
    static std::string listing(TfrmMain& w) {
        std::string out;
        QTreeWidget* list = w.inspector().list();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* section = list->topLevelItem(i);
            out += section->text(0).toStdString() + ":";
            for (int j = 0; j < section->childCount(); ++j) {
                const QTreeWidgetItem* rule = section->child(j);
                out += " " + rule->text(0).toStdString();
                for (int k = 0; k < rule->childCount(); ++k) out += rule->child(k)->font(0).strikeOut() ? "~" : "";
            }
            out += "\n";
        }
        return out;
    }
};

TEST_F(Inspect, ConditionsThatDoNotHoldListApartAndAnAnswerFromBeforeAChangeIsNotShown) {
    auto w = openSheet("P, EM { color: red; }\r\n.a { color: blue; }\r\n@media print { .a { color: green; } }\r\n"
                       "@starting-style { P { color: gray; } }\r\n");
    w->inspector().inspectAt(QPoint(5, 5));
    ASSERT_EQ(browser->inspections.size(), 1u);
    const PageRules& rules = *browser->inspections[0].rules;
    ASSERT_EQ(rules.rules.size(), 4u);
    EXPECT_EQ(rules.rules[2].list, QStringLiteral(".a"));
    ASSERT_EQ(rules.conditions.size(), 2u);
    EXPECT_EQ(rules.conditions[0].text, QStringLiteral("print"));
    EXPECT_EQ(rules.conditions[1].kind, PageRules::Condition::Kind::Other);
    answerMatch({false, true});  // @starting-style holds no steady style, whatever the page says
    answerDescription();
    EXPECT_FALSE(w->inspector().panel()->isHidden());
    EXPECT_EQ(listing(*w),
              "一致するルール (2): .a  (0,1,0) P, EM  (0,0,1)~\n"
              "条件を満たさないブロックのルール (2): @media print › .a  (0,1,0) @starting-style › P  (0,0,1)\n");

    // A rule of a block whose condition does not hold is chosen like any other.
    QTreeWidget* list = w->inspector().list();
    emit list->itemClicked(list->topLevelItem(1)->child(0), 0);
    EXPECT_EQ(w->ruleOfNode(w->TreeViewStruct->currentIndex()), w->document().rules()[2]);
    // A declaration of the document's rule: the rule and its property.
    emit list->itemClicked(list->topLevelItem(0)->child(0)->child(0), 0);
    EXPECT_EQ(w->ruleOfNode(w->TreeViewStruct->currentIndex()), w->document().rules()[1]);
    EXPECT_EQ(w->CurTargetNode ? w->CurTargetNode->text(0) : QString(), QStringLiteral("color"));
    // Hovering a rule outlines its elements, the rule tree's rule's once the list is left.
    w->OutlineMatches->trigger();
    emit list->itemEntered(list->topLevelItem(0)->child(1), 0);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(list->viewport(), &leave);
    EXPECT_EQ(browser->outlines, QStringList({".a", "P,EM", ".a"}));  // every element of the rule

    // A request answered after the document changed: not shown; the element is asked about
    // again, now with the rules of the document as it is.
    w->inspector().inspectAt(QPoint(5, 5));
    const size_t described = browser->descriptions.size();
    changeDocument(*w, [](StyleDocument& d) { d.removeRule(d.rules()[0]); });
    answerMatch({false, true});
    EXPECT_EQ(browser->descriptions.size(), described);
    settle();
    ASSERT_TRUE(browser->inspections.back().again);
    EXPECT_EQ(browser->inspections.back().rules->rules.size(), 3u);
    // Chosen now, a rule of the list as it was takes no one anywhere.
    const QModelIndex current = w->TreeViewStruct->currentIndex();
    emit list->itemClicked(list->topLevelItem(0)->child(1), 0);
    EXPECT_EQ(w->TreeViewStruct->currentIndex(), current);

    // The element gone from the page: the list stays, greyed.
    ElementMatch gone;
    browser->inspections.back().done(gone);
    EXPECT_EQ(w->inspector().elementName(), QStringLiteral("p.a (ページにありません)"));
    EXPECT_FALSE(list->isEnabled());
    EXPECT_TRUE(messages->errors.isEmpty());
}

}  // namespace
}  // namespace pavik::test
