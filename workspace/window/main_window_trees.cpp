// The rule tree: the document read and shown as the tree (RuleTreePane does the view's
// work), narrowed by the filter box above it, a rule taken up, and the selection kept and
// restored (SelectionPlaces).
#include <QAction>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include "dialogs/selector_groups.h"
#include "platform/qt_text.h"
#include "platform/sjis.h"
#include "workspace/document/css_reader.h"
#include "workspace/window/filter_box.h"
#include "workspace/window/frm_main.h"
#include "workspace/window/long_work.h"

namespace pavik {

// The rule tree's view of the window.
class TfrmMain::TreeLink final : public RuleTreePaneHost {
public:
    explicit TreeLink(TfrmMain& window) : w_(window) {}
    // ruleLeft maps to TreeViewStructChange and takeUpRule to TreeViewStructClick.
    void ruleLeft() override { w_.TreeViewStructChange(); }
    void takeUpRule() override { w_.TreeViewStructClick(); }
    void guarded(const std::function<void()>& handler) override { w_.guarded(handler); }

private:
    TfrmMain& w_;
};

// The selection places' view of the window.
class TfrmMain::PlacesLink final : public SelectionPlacesHost {
public:
    explicit PlacesLink(TfrmMain& window) : w_(window) {}

    // Each accessor reads the window's fields on every call, so the selection places always see
    // the current trees and selection.
    QTreeView* ruleTree() const override { return w_.TreeViewStruct; }
    QTreeWidget* propertyTree() const override { return w_.TreeViewTarget; }
    const StyleDocument& document() const override { return w_.document(); }
    const CssRuleNode* selectedRule() const override { return w_.ruleOfNode(w_.CurStructNode); }
    QTreeWidgetItem* selectedProperty() const override { return w_.selectedPropertyNode(); }
    QModelIndex nodeOfRule(const CssRuleNode* rule) const override { return w_.ruleTree_->nodeOf(rule); }
    void takeUpRule() override { w_.TreeViewStructClick(); }
    void takeUpProperty() override { w_.TreeViewTargetClick(false); }

private:
    TfrmMain& w_;
};

// The links are created before the objects that hold references to them. work_ must already exist.
void TfrmMain::createRuleTree() {
    treeLink_ = std::make_unique<TreeLink>(*this);
    ruleTree_ = std::make_unique<RuleTreePane>(TreeViewStruct, *work_, *treeLink_);
    placesLink_ = std::make_unique<PlacesLink>(*this);
    places_ = std::make_unique<SelectionPlaces>(*placesLink_);

    FilterStruct->OnChange = [this](const QString& text) { guarded([&] { filterRuleTree(text); }); };
    // The filter box is visible only while the first page of PageControlSrc, the rule tree, is
    // current.
    connect(PageControlSrc, &QTabWidget::currentChanged, FilterStruct, [this](int page) { FilterStruct->setVisible(page == 0); });
    // Ctrl+Shift+F anywhere in the window; Ctrl+F while the rule tree has the focus (in a
    // source pane it is the pane's find).
    auto* anywhere = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F), this);
    connect(anywhere, &QShortcut::activated, this, [this] {
        guarded([this] {
            PageControlSrc->setCurrentIndex(0);
            FilterStruct->takeFocus();
        });
    });
    auto* inTree = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), TreeViewStruct);
    // With this context, Ctrl+F fires only while the focus is within the rule tree, so the source
    // pane keeps its own Ctrl+F.
    inTree->setContext(Qt::WidgetWithChildrenShortcut);
    connect(inTree, &QShortcut::activated, this, [this] { guarded([this] { FilterStruct->takeFocus(); }); });
}

// filterKept_ remembers the selected rule across filter texts. For example, with ".a" selected, a
// text that hides it lets go of the selection; a later text that shows ".a" again selects it again
// through setCurrentQuietly and TreeViewStructClick.
void TfrmMain::filterRuleTree(const QString& text) {
    commitTypedValues();
    const CssRuleNode* selected = ruleOfNode(CurStructNode);
    // filterKept_ is overwritten only while a rule is selected, so the remembered rule survives
    // texts that hide it.
    if (selected) filterKept_ = selected;
    RuleFilter filter(toCp932(text));
    const bool narrowing = !filter.empty();
    const size_t count = ruleTree_->setFilter(std::move(filter));
    // The match count is shown only while the filter narrows; an empty filter hides the count.
    FilterStruct->setCount(narrowing ? std::optional(count) : std::nullopt);
    // The base nodes are fetched again because setFilter rebuilds the model.
    ElementBaseNode = ruleTree_->model().elementBase();
    ClassBaseNode = ruleTree_->model().classBase();
    const CssRuleNode* kept = filterKept_;
    const QModelIndex node = ruleTree_->nodeOf(kept);
    if (!node.isValid()) {
        if (selected) letGoOfRule();
    } else if (kept == selected) {
        CurStructNode = node;  // the property tree and the value area stay as they are
    } else {
        ruleTree_->setCurrentQuietly(node);
        TreeViewStructClick();
        // TreeViewStructClick clears filterKept_, so it is restored here to keep following the
        // same rule through later filter texts.
        filterKept_ = kept;
    }
}

void TfrmMain::letGoOfRule() {
    CurStructNode = QModelIndex();
    TreeViewStructChange();
    BrowserStateChange(3, 3, 3);
    clearPropertyTree();
    Refresh_Status();
}

void TfrmMain::NodeBaseAdd() {
    freeAside(ruleTree_->clear());
    ElementBaseNode = ruleTree_->model().elementBase();
    ClassBaseNode = ruleTree_->model().classBase();
}

void TfrmMain::ChangeCSStreeExecute() {
    // The layout is prepared with the current filter, so changing the grouping keeps the tree
    // narrowed.
    const bool grouped = ChangeCSStree->isChecked();
    const StyleDocument& doc = document();
    const RuleFilter& filter = ruleTree_->filter();
    showRuleTree(work_->run([&] { return RuleTreeModel::prepare(doc, grouped, &filter); }));
}

void TfrmMain::showRuleTree(RuleTreeModel::Layout layout) {
    // A newly shown layout forgets the rule kept across filter texts.
    filterKept_ = nullptr;
    commitTypedValues();
    clearPropertyTree();
    freeAside(ruleTree_->show(std::move(layout)));
    const RuleTreeModel& model = ruleTree_->model();
    FilterStruct->setCount(model.filtered() ? std::optional(model.matchCount()) : std::nullopt);
    ElementBaseNode = ruleTree_->model().elementBase();
    ClassBaseNode = ruleTree_->model().classBase();
    TreeViewStructChange();
    BrowserStateChange(3, 3, 3);
    Refresh_Status();
}

void TfrmMain::clearStyleSheet() {
    previewStale_ = true;
    inspector_->documentChanged();
    clearSourcePane();
    // The trees go before the records their nodes point to.
    clearPropertyTree();
    values_->reset();
    NodeBaseAdd();
    // The pending notices are dropped so that a notice about the previous sheet is never shown for
    // the next one.
    pendingNote_ = {};
    pendingEscapes_.clear();
}

void TfrmMain::AnalyzeCSS(DecodedText text, bool tell, const std::function<void(StyleDocument)>& install) {
    clearStyleSheet();

    if (tell) {
        pendingEscapes_ = text.escaped;
        // A hidden window keeps the escapes pending; tellAboutEscapes can report them later.
        if (isVisible()) QTimer::singleShot(0, this, [this] { guarded([this] { tellAboutEscapes(); }); });
    }
    ProgressSink* sink = work_->sink();
    const bool grouped = ChangeCSStree->isChecked();
    const RuleFilter& filter = ruleTree_->filter();
    RuleTreeModel::Layout layout;
    // Reading and laying out the tree run together in one long-work call, beside the window.
    CssReadResult read = work_->run([&] {
        CssReadResult r = ::pavik::AnalyzeCSS(text.cp932, sink);
        text.cp932 = std::string();  // read: a big text is not held while the preview is made
        layout = RuleTreeModel::prepare(r.Document, grouped, &filter);
        return r;
    });
    install(std::move(read.Document));  // the rules stay where they are
    // The read notes are kept only when tell is set; tellAboutReading shows them.
    if (tell) pendingNote_ = {std::move(read.AtRules), read.NestedRules, read.KeptNestedRules};
    // The progress bar is put back to 0 once the read is done.
    progress_.setProgress(0);
    Refresh_Status();
    showRuleTree(std::move(layout));  // ChangeCSStreeExecute, with the tree laid out beside the read
}

void TfrmMain::TreeViewStructChange() {
    // Typed values are committed before the value area is reset, so they are not lost.
    commitTypedValues();
    setBoxCategorySelected(false);
    values_->reset();
    values_->clearTagInfo();
    values_->showRule({}, {});  // until a rule is taken up, the box names none
}

void TfrmMain::TreeViewStructClick() {
    filterKept_ = nullptr;
    const QModelIndex node = ruleTree_->current();
    // An invalid index or a group node changes nothing.
    if (!node.isValid() || ruleTree_->kindOf(node) == StructNodeKind::Group) return;
    BrowserStateChange(3, 3, 3);
    setBoxCategorySelected(false);
    if (const CssRuleNode* rule = ruleTree_->ruleOf(node)) {
        const TData2& r = rule->Data;
        showPreviewOf(node, fromCp932(samplePlan_.anchorOf(*rule)));
        CurStructNode = node;
        BrowserStateChange(r.IE, r.NS4, r.NS6);
        // The tag information: the rule's group, and the conditions of its blocks, outermost first.
        const std::string_view group = selectorGroupName(r.Group);
        QString tagInfo = QString::fromUtf8(group.data(), static_cast<qsizetype>(group.size()));
        QStringList chain;
        for (const CssBlock* block : blockChain(rule->Block)) chain.append(fromCp932(block->Prelude));
        // For example, a rule inside "@media print" inside "@supports (x)" shows its group name, a
        // full-width space, then "@media print ＞ @supports (x)".
        if (!chain.isEmpty()) tagInfo += QStringLiteral("　") + chain.join(QStringLiteral(" ＞ "));
        values_->showRule(tagInfo, fromCp932(r.Selector));
        SetAttrAll(sjis::toUpperAscii(r.Name));
    }
    outlineRuleOf(node);
    Refresh_Status();
}

StepPlace TfrmMain::selectedPlace() const {
    const TData* property = targetRecordOf(CurTargetNode);
    // The property's name is passed only for a record of Kind 1; any other record gives an empty
    // name.
    return session_->placeOf(ruleOfNode(CurStructNode), property && property->Kind == 1 ? property->Name : std::string());
}

void TfrmMain::letGoOfHighlightedRule() {
    filterKept_ = nullptr;
    ruleTree_->removeRule(ruleTree_->current());
    TreeViewStructChange();
    BrowserStateChange(3, 3, 3);
    values_->showRule({}, {});  // the box title named the rule
    clearPropertyTree();
}

// The whole tree is rebuilt. Each rule's selector becomes a top-level item holding its value as
// user data, with one child per declaration. All items are added in a single call.
void TfrmMain::fillHiddenTree() {
    TVCSSDataHide->clear();
    QList<QTreeWidgetItem*> roots;
    for (const CssRuleNode* rule : document().rules()) {
        auto* item = new QTreeWidgetItem({fromCp932(rule->Data.Selector)});
        item->setData(0, Qt::UserRole, fromCp932(rule->Data.Value));
        for (const Declaration& d : rule->Declarations) {
            auto* child = new QTreeWidgetItem(item, {fromCp932(d.Name)});
            child->setData(0, Qt::UserRole, fromCp932(d.Value));
        }
        roots.append(item);
    }
    TVCSSDataHide->addTopLevelItems(roots);
}

void TfrmMain::TVCSSDataHideClick() {
    // Clicking an item shows the value stored in its user data in the status line.
    if (QTreeWidgetItem* item = TVCSSDataHide->currentItem())
        StatusBar->setMessage(item->data(0, Qt::UserRole).toString());
}

}  // namespace pavik
