// Inspecting an element of the preview (ElementInspector does the work), a click on a sample
// of the sample page, and the outline of the rule tree's rule over the preview.
#include <QAction>
#include <QBoxLayout>
#include <QMenu>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QTreeView>

#include "platform/qt_text.h"
#include "workspace/window/frm_main.h"

namespace pavik {
namespace {

constexpr int InspectPanelWidth = 380;  // the list's width at first

}  // namespace

// The inspector's view of the window.
class TfrmMain::InspectLink final : public ElementInspectorHost {
public:
    explicit InspectLink(TfrmMain& window) : w_(window) {}

    const StyleDocument& document() const override { return w_.document(); }
    PreviewBrowser* browser() const override { return w_.browser_.get(); }
    bool selectRule(const CssRuleNode* rule, std::string_view property) override {
        return w_.selectHoldingPreview(rule, property);
    }
    void showNotice(const QString& text) override { w_.showNotice(text); }
    void guarded(const std::function<void()>& handler) override { w_.guarded(handler); }

private:
    TfrmMain& w_;
};

void TfrmMain::createInspector() {
    inspectLink_ = std::make_unique<InspectLink>(*this);
    inspector_ = new ElementInspector(TabSheetPreview, *inspectLink_);
    // The list stands right of the browser's panel, the two in a splitter in its place.
    if (auto* row = qobject_cast<QBoxLayout*>(TabSheetPreview->layout())) {
        const int at = row->indexOf(PanelIE);
        auto* splitter = new QSplitter(Qt::Horizontal, TabSheetPreview);
        splitter->setObjectName(QStringLiteral("SplitterInspect"));
        splitter->setChildrenCollapsible(false);
        row->insertWidget(at, splitter, row->stretch(at));
        splitter->addWidget(PanelIE);
        splitter->addWidget(inspector_->panel());
        splitter->setStretchFactor(0, 1);
        splitter->setStretchFactor(1, 0);
        splitter->setSizes({800, InspectPanelWidth});
    }
    if (!browser_) return;
    browser_->OnInspectRequest = [this](QPoint at) { guarded([=, this] { inspector_->inspectAt(at); }); };
    browser_->OnContextMenu = [this](QPoint at, QPoint global) {
        guarded([=, this] {
            previewMenuAt_ = at;
            PopupMenuPreview->popup(global);
        });
    };
    browser_->OnSampleClick = [this](const QString& anchor) { guarded([=, this] { sampleClicked(anchor); }); };
    browser_->OnPageShown = [this] { guarded([this] { inspector_->pageShown(); }); };
}

void TfrmMain::InspectElementExecute() { inspector_->inspectAt(previewMenuAt_); }

void TfrmMain::OutlineMatchesExecute() { outlineRuleOf(ruleTree_->current()); }

void TfrmMain::outlineRuleOf(const QModelIndex& node) {
    inspector_->outlineSelected(ruleTree_->ruleOf(node), OutlineMatches->isChecked());
}

void TfrmMain::sampleClicked(const QString& anchor) {
    // The rule that made the sample: the one with a sample of its own under that anchor.
    const std::string name = toCp932(anchor);
    const CssRuleNode* found = nullptr;
    size_t node = 0;
    ruleTree_->model().walk().walk([&](RuleTreeKind kind, const CssRuleNode* rule) {
        if (!found && kind == RuleTreeKind::Rule && samplePlan_.sectionOf(node) != SampleSection::None &&
            samplePlan_.anchorOf(*rule) == name)
            found = rule;
        ++node;
    });
    if (found) selectHoldingPreview(found, {});
}

bool TfrmMain::selectHoldingPreview(const CssRuleNode* rule, std::string_view property) {
    const QScopedValueRollback hold(previewMove_, PreviewMove::Hold);
    return places_->select(rule, property);
}

}  // namespace pavik
