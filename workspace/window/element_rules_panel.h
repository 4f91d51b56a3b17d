#pragma once
// ElementInspector: the list of the style sheet's rules that style an element of the preview
// ("検証"), and the outlines over the preview of the elements a rule matches.
//
// - inspectAt() takes the element at a point of the preview (its context menu's item, a
//   Ctrl+click). The list is a panel of its own beside the preview, shown then; its close
//   button hides it and takes the outlines away.
// - The rules are the document's, with those of the condition blocks it keeps as text
//   (element_cascade.h). The page says which of them match, asked with their own selectors,
//   and which conditions hold at its width; the order, the declarations overridden and the
//   computed values follow. The list follows the document: the element is asked about again
//   after every change of the document and whenever the page is shown anew.
// - Choosing a rule of the list takes the user to it in the rule tree, a declaration to its
//   property too (through the host). A rule of a block kept as text has no node there:
//   choosing it says so in the status line.
// - Hovering a rule outlines every element it matches, the style attribute the element;
//   leaving the list puts back the outline of the rule tree's rule (outlineSelected).
// - Nothing here changes the document.
#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/preview_browser.h"
#include "workspace/document/element_cascade.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace pavik {

// What the inspector needs of the main window.
class ElementInspectorHost {
public:
    virtual ~ElementInspectorHost() = default;
    virtual const StyleDocument& document() const = 0;
    virtual PreviewBrowser* browser() const = 0;
    // Takes the user to `rule` and its property `property` (CP932; empty: the rule alone) as
    // clicks on them would; the preview stays where it is. False when the rule has no node.
    virtual bool selectRule(const CssRuleNode* rule, std::string_view property) = 0;
    // A word in the status line.
    virtual void showNotice(const QString& text) = 0;
    // Runs an answer of the browser's as a handler of the window.
    virtual void guarded(const std::function<void()>& handler) = 0;
};

class ElementInspector : public QObject {
public:
    ElementInspector(QWidget* parent, ElementInspectorHost& host);
    ~ElementInspector() override;

    QWidget* panel() const { return panel_; }  // PanelInspect
    QTreeWidget* list() const { return list_; }  // TreeViewInspect
    QString elementName() const;

    // Inspects the element at `at`, a point of the browser's control.
    void inspectAt(QPoint at);
    // The document changed or was replaced: nothing listed points into it any more, and the
    // element is asked about anew.
    void documentChanged();
    // The preview shows its page anew (a change set in place, a page loaded).
    void pageShown();
    // The rule tree's rule (null: none); while `on`, every element it matches is outlined.
    void outlineSelected(const CssRuleNode* rule, bool on);
    void closePanel();

    // Called each time the list has been filled (tests and benchmarks wait for it), with the
    // time from the request to the list shown.
    std::function<void(double ms)> OnListed;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Listed {
        const CssRuleNode* rule = nullptr;  // null: the style attribute, or the document changed
        bool keptBlock = false;
        bool styleAttribute = false;
        QStringList outline;  // the selectors whose elements hovering it outlines; empty: the element
    };
    // An answer in the making: which request it is for, and what the page said so far.
    struct Asking;

    std::shared_ptr<const PageRules> pageRules();
    void ask(const QPoint* at);
    void matched(const std::shared_ptr<Asking>& asking, const ElementMatch& match);
    void described(const std::shared_ptr<Asking>& asking, const DeclarationFacts& facts);
    void fill(const Asking& asking, const CascadeListing& listing, const DeclarationFacts& facts);
    void showNothing(const QString& why);
    void choose(QTreeWidgetItem* item);
    void hover(QTreeWidgetItem* item);
    void restoreOutline();

    ElementInspectorHost& host_;
    QWidget* panel_;
    QLabel* element_;
    QTreeWidget* list_;
    std::optional<CascadeCandidates> candidates_;
    std::shared_ptr<const PageRules> pageRules_;
    std::uint64_t rulesVersion_ = 0;
    std::uint64_t asked_ = 0;  // the request answered last must be this one
    bool inspected_ = false;   // an element was inspected: it is asked about again
    std::vector<Listed> listed_;
    QStringList selectedOutline_;  // the rule tree's rule's selectors, while outlined
    bool outlined_ = false;        // an outline may be over the page
    QElapsedTimer since_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace pavik
