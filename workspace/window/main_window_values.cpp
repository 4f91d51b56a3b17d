// The property tree of the selected rule (narrowed by its filter box) and the value panels:
// the property click that builds the panel, the value handlers (the value area runs them) and the store that ends
// every value change, checked here and made through the session.
#include <QAction>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "platform/qt_text.h"
#include "vocabulary/css_data.h"
#include "vocabulary/element_tables.h"
#include "workspace/values/value_panel.h"
#include "workspace/values/value_store.h"
#include "workspace/window/filter_box.h"
#include "workspace/window/fitted_text.h"
#include "workspace/window/frm_main.h"
#include "workspace/window/key_select_tree.h"
#include "workspace/window/image_list_main.h"

namespace pavik {
namespace {

// Item data of TreeViewTarget: index of its record, its image number.
constexpr int RecordRole = Qt::UserRole;
constexpr int TargetImageRole = Qt::UserRole + 1;

// The text colour of a property that is not widely available in today's browsers.
const QColor NotWidelyAvailableColor(0xB0, 0x50, 0x00);

// Category nodes show an open folder while selected.
QIcon categoryIcon() {
    QIcon icon = imageListIcon(ImageCategory);
    const QIcon open = imageListIcon(ImageCategoryOpen);
    // The open folder is added for the Selected mode at both sizes, so a selected category shows
    // it at 16 or 32 pixels.
    for (int size : {16, 32}) icon.addPixmap(open.pixmap(size, size), QIcon::Selected);
    return icon;
}

}  // namespace

// The value area's view of the window.
class TfrmMain::ValueLink final : public ValueAreaHost {
public:
    explicit ValueLink(TfrmMain& window) : w_(window) {}

    // selectedRuleRecord is non-null only when selectedPropertyNode is, so CurTargetNode here
    // holds a Kind 1 record whose name is returned.
    std::optional<std::string> targetProperty() const override {
        if (!w_.selectedRuleRecord()) return std::nullopt;
        return w_.targetRecordOf(w_.CurTargetNode)->Name;
    }
    // Returns false without a change when no property of a live rule is selected; otherwise it
    // returns the session's own result.
    bool commitValue(const ValueWrite& write) override { return w_.finishValueWrite(write); }
    QString previewPageFile() const override { return w_.sHTMLFileName; }
    UserMessages& messages() override { return *w_.services_.messages; }
    FileChooser& files() override { return *w_.services_.files; }
    void guarded(const std::function<void()>& handler) override { w_.guarded(handler); }
    HelpDesk* helpDesk() override { return w_.helpDesk(); }
    void showNotice(const QString& text) override { w_.showNotice(text); }
    void typedTextChanged() override { w_.Refresh_Status(); }
    bool addCustomProperty(const std::string& name, const std::string& value) override {
        return w_.addCustomProperty(name, value);
    }
    bool renameCustomProperty(const std::string& from, const std::string& to) override {
        return w_.renameCustomProperty(from, to);
    }

private:
    TfrmMain& w_;
};

// The link must exist before the ValueArea, which is handed a reference to it. The filter box's
// change runs through guarded like the other handlers.
void TfrmMain::createValueArea(QWidget* parent) {
    valueLink_ = std::make_unique<ValueLink>(*this);
    values_ = new ValueArea(parent, FileOpenURL, *valueLink_);
    keepTabStopsPastKeywords(values_->MemoHint);
    connectValueControls();
    FilterTarget->OnChange = [this](const QString&) { guarded([this] { filterPropertyTree(); }); };
}

// Each value-area event goes to the window handler of the same control, and most of those hand it
// straight back to values_.
void TfrmMain::connectValueControls() {
    values_->OnSizeClick = [this] { RadioGroupSizeClick(); };
    values_->OnCommonChange = [this](bool typed) { CmbBoxCommonChange(typed); };
    values_->OnCommon2Change = [this](bool typed) { CmbBoxCommon2Change(typed); };
    values_->OnEditCommit = [this](bool byEnter) { EditCommonClick(byEnter); };
    values_->OnEditKeyDown = [this](int key) { EditCommonKeyDown(key); };
    values_->OnColorCheckClick = [this] { CheckBoxColorClick(); };
    values_->OnClearClick = [this] { BitBtnClearClick(); };
    values_->OnSwatchMouseDown = [this] { ShapeColorMouseDown(); };
    values_->OnFontMouseDown = [this] { StaticTxtFontMouseDown(); };
}

// ---- Property tree -----------------------------------------------------------------------

void TfrmMain::SetAttrAll(const std::string& elementName) {
    const StatusProgress::PaintLater later(progress_);  // the status is invalidated, as the tree is filled at once
    progress_.setProgress(0);
    progress_.setStatus("対応ノード展開中");
    // Painting is held off while items are added; it is turned back on after the filter has run.
    TreeViewTarget->setUpdatesEnabled(false);
    // Clearing empties targetRecords_, so record indices start again at 0 and match the new nodes.
    clearPropertyTree();

    // Each node's Parent must index an earlier node: its item is looked up in items while the loop
    // is still filling it.
    std::vector<PropertyTreeNode> nodes = buildRulePropertyTree(elementName, ruleOfNode(CurStructNode), cssData());
    // The static icon is built on the first call only.
    static const QIcon category = categoryIcon();
    std::vector<QTreeWidgetItem*> items;
    items.reserve(nodes.size());
    QList<QTreeWidgetItem*> roots;
    ProgressSteps steps(&progress_, nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        const PropertyTreeNode& n = nodes[i];
        auto* item = new QTreeWidgetItem;
        item->setText(0, fromCp932(n.Data.Name));
        // The role holds the node's place, which is also its place in targetRecords_ (pushed
        // below): the third node gets 2 and targetRecords_[2].
        item->setData(0, RecordRole, static_cast<int>(i));
        // A category keeps its image number in the role, but its icon stays the two-state folder
        // rather than that image.
        if (n.Data.Kind == 0) {
            item->setIcon(0, category);
            item->setData(0, TargetImageRole, n.ImageIndex);
        } else {
            setTargetImage(item, n.ImageIndex);
        }
        // The new-custom-property node is italic and never gets the not-widely-available colour.
        if (n.Role == PropertyNodeRole::NewCustomProperty) {
            QFont italic = TreeViewTarget->font();
            italic.setItalic(true);
            item->setFont(0, italic);
        } else if (n.NotWidelyAvailable) {
            item->setForeground(0, NotWidelyAvailableColor);
        }
        // Top-level items are gathered and added in one call; children are attached straight to
        // their parent's item.
        if (n.Parent < 0)
            roots.append(item);
        else
            items[static_cast<size_t>(n.Parent)]->addChild(item);
        items.push_back(item);
        targetRecords_.push_back(n.Data);
        steps.step(i + 1);
    }
    TreeViewTarget->addTopLevelItems(roots);
    // The tree starts closed. A non-empty filter then opens only the nodes that hold a match.
    TreeViewTarget->collapseAll();
    if (!FilterTarget->text().isEmpty()) filterPropertyTree();
    TreeViewTarget->setUpdatesEnabled(true);
    progress_.setProgress(0);
}

void TfrmMain::filterPropertyTree() {
    // Only property records (Kind 1) can match. The filter sees the name and the value the
    // selected rule now has, or null when the rule has none.
    const RuleFilter filter(toCp932(FilterTarget->text()));
    const CssRuleNode* rule = ruleOfNode(CurStructNode);
    size_t shown = 0;
    // A node shows when it matches or holds a node that shows; it is open when it holds one.
    const std::function<bool(QTreeWidgetItem*)> narrow = [&](QTreeWidgetItem* item) {
        bool holds = false;
        // The recursive call is on the left of || so every child is visited even after one has
        // shown; with the operands swapped, short-circuiting would skip the rest.
        for (int i = 0; i < item->childCount(); ++i) holds = narrow(item->child(i)) || holds;
        const TData* record = targetRecordOf(item);
        bool matches = false;
        if (record && record->Kind == 1) {
            const std::optional<std::string> value = currentValue(document(), rule ? &rule->Data : nullptr, record->Name);
            matches = filter.matchesProperty(record->Name, value ? &*value : nullptr);
        }
        if (matches) ++shown;
        // An empty filter shows every node and closes them all. With a filter that matches one
        // property, that property and each of its ancestors stay shown, the ancestors are opened,
        // and its non-matching siblings are hidden.
        item->setHidden(!filter.empty() && !matches && !holds);
        item->setExpanded(!filter.empty() && holds);
        return matches || holds;
    };
    // The earlier state is put back because SetAttrAll calls this with updates already off.
    const bool updates = TreeViewTarget->updatesEnabled();
    TreeViewTarget->setUpdatesEnabled(false);
    for (int i = 0; i < TreeViewTarget->topLevelItemCount(); ++i) narrow(TreeViewTarget->topLevelItem(i));
    TreeViewTarget->setUpdatesEnabled(updates);
    // Without a filter no count is passed; otherwise the count is of matching properties, not of
    // shown categories.
    FilterTarget->setCount(filter.empty() ? std::nullopt : std::optional(shown));
}

// The index comes from the item's RecordRole. One outside targetRecords_ gives null; after
// clearPropertyTree the records are empty, so every index does.
const TData* TfrmMain::targetRecordOf(const QTreeWidgetItem* node) const {
    if (!node) return nullptr;
    const int i = node->data(0, RecordRole).toInt();
    return i >= 0 && static_cast<size_t>(i) < targetRecords_.size() ? &targetRecords_[static_cast<size_t>(i)]
                                                                      : nullptr;
}

// -1 when there is no node.
int TfrmMain::targetImageOf(const QTreeWidgetItem* node) const {
    return node ? node->data(0, TargetImageRole).toInt() : -1;
}

// The role and the icon are set together so targetImageOf agrees with what is shown.
void TfrmMain::setTargetImage(QTreeWidgetItem* node, int image) {
    node->setData(0, TargetImageRole, image);
    node->setIcon(0, imageListIcon(image));
}

// Every item is walked in order, hidden ones included. The first property record with the exact
// name wins, and categories of that name are passed over.
QTreeWidgetItem* TfrmMain::propertyNode(std::string_view property) const {
    for (QTreeWidgetItemIterator it(TreeViewTarget); *it; ++it) {
        const TData* record = targetRecordOf(*it);
        if (record && record->Kind == 1 && record->Name == property) return *it;
    }
    return nullptr;
}

void TfrmMain::clearPropertyTree() {
    // CurTargetNode is dropped before clear() deletes the items, so nothing keeps pointing into
    // them.
    CurTargetNode = nullptr;
    static_cast<KeySelectTree*>(TreeViewTarget)->dropWhenReleased();
    TreeViewTarget->clear();
    targetRecords_.clear();
    // With filter text present the count goes to 0, as the tree is now empty.
    if (FilterTarget && !FilterTarget->text().isEmpty()) FilterTarget->setCount(0);
}

void TfrmMain::BrowserStateChange(int ie, int ns4, int ns6) {
    // A lamp repaints at once when set, and a paint at once is a frame of the whole window:
    // the three are painted together, with the window's next paint.
    QWidget* lamps = values_->GroupBoxTagInfo;  // holds the three
    lamps->setUpdatesEnabled(false);
    values_->setLamps(ie, ns4, ns6);
    lamps->setUpdatesEnabled(true);
}

// ---- Value panels ------------------------------------------------------------------------

void TfrmMain::LoadGroupHint() {
    // Only a category has a page, and a name that categoryPageName maps to nothing shows none.
    const TData* record = targetRecordOf(TreeViewTarget->currentItem());
    if (!record || record->Kind != 0) return;
    const std::string_view name = categoryPageName(record->Name);
    if (!name.empty()) values_->showCategoryPage(name);
}

void TfrmMain::commitTypedValues() { values_->commitTyped(); }

void TfrmMain::TreeViewTargetClick(bool focusEditor) {
    // Typed text is committed first, while CurTargetNode still names the property it was typed
    // for; CurTargetNode changes only further down.
    commitTypedValues();
    setBoxCategorySelected(false);
    values_->reset();
    QTreeWidgetItem* node = TreeViewTarget->currentItem();
    const TData* record = targetRecordOf(node);
    std::optional<PropertyNodeInfo> info;
    std::optional<std::string> value;
    if (record) {
        // The text of the node's top-level ancestor goes into the info, and Kind 2 marks the node
        // for a new custom property.
        QTreeWidgetItem* top = node;
        while (top->parent()) top = top->parent();
        info = PropertyNodeInfo{record->Kind == 0, record->Name, record->IE, record->NS4, record->NS6, record->Group,
                                top->text(0).toStdString(), record->Kind == 2};
        // A value is looked up only for a real property; categories and the new-custom-property
        // node get none.
        if (!info->isCategory && !info->isNewCustomProperty) {
            const CssRuleNode* rule = ruleOfNode(CurStructNode);
            value = currentValue(document(), rule ? &rule->Data : nullptr, record->Name);
        }
    }
    // With no current item the plan is made from a null info.
    const ValuePanelPlan plan = planValuePanel(info ? &*info : nullptr, value);

    if (plan.kind == ValuePanelKind::Category) LoadGroupHint();
    setBoxCategorySelected(plan.enableEditBox);
    BrowserStateChange(plan.lamps[0], plan.lamps[1], plan.lamps[2]);
    values_->setCurrentSupport(plan);
    // When the plan selects no property, CurTargetNode keeps the node it had.
    if (plan.selectsProperty) CurTargetNode = node;
    if (plan.childInfo) values_->setChildInfo(QString::fromStdString(*plan.childInfo));
    values_->showPanel(plan, focusEditor);
    ScrollVertTo(values_->MemoHint, 0);  // the hint starts at its first line
    Refresh_Status();
}

void TfrmMain::RadioGroupSizeClick() { values_->unitClicked(); }

// The bar moves one single step at a time toward position and stops on reaching it, or when a step
// leaves the value unchanged, as for a position past the end of the range.
void TfrmMain::ScrollVertTo(QAbstractScrollArea* window, int position) {
    QScrollBar* bar = window->verticalScrollBar();
    while (bar->value() != position) {
        const int before = bar->value();
        bar->triggerAction(before > position ? QAbstractSlider::SliderSingleStepSub
                                             : QAbstractSlider::SliderSingleStepAdd);
        if (bar->value() == before) break;  // at the end of its range
    }
}

// ---- Write-back --------------------------------------------------------------------------

const TData2* TfrmMain::selectedRuleRecord() const {
    // Non-null only when the structure node has a rule, a property node is selected, and the rule
    // is still found in the document.
    const CssRuleNode* rule = ruleOfNode(CurStructNode);
    if (!rule || !selectedPropertyNode()) return nullptr;
    return findRuleByRecord(document(), &rule->Data) ? &rule->Data : nullptr;
}

QTreeWidgetItem* TfrmMain::selectedPropertyNode() const {
    const TData* record = targetRecordOf(CurTargetNode);
    return record && record->Kind == 1 ? CurTargetNode : nullptr;
}

bool TfrmMain::finishValueWrite(const ValueWrite& write) {
    const TData2* rule = selectedRuleRecord();
    if (!rule) return false;
    // The place before the change is taken first; the session then applies the write inside its
    // change and marks the property with the write's image.
    const std::string property = targetRecordOf(CurTargetNode)->Name;
    ChangeRequest request;
    request.kind = ChangeKind::Value;
    request.label = valueStepLabel(rule->Selector, property);
    request.before = session_->placeOf(findRuleByRecord(document(), rule), property);
    request.refreshAlways = write.refreshAlways;
    request.marks.push_back({property, write.image});
    return session_->change(std::move(request),
                            [&](StyleDocument& doc) { applyValueWrite(doc, rule, property, write); });
}

bool TfrmMain::addCustomProperty(const std::string& name, const std::string& value) {
    // Fails when the structure node's rule is gone from the document. A name already in the rule
    // selects that property and returns true without a change.
    const CssRuleNode* rule = ruleOfNode(CurStructNode);
    if (!rule || !findRuleByRecord(document(), &rule->Data)) return false;
    const StepPlace place = session_->placeOf(rule, name);
    if (StyleDocument::GetNodeSame(name, rule)) {  // the rule has it already: the user is taken to it
        places_->select(rule, name);
        return true;
    }
    ChangeRequest request;
    request.kind = ChangeKind::Value;
    request.label = valueStepLabel(rule->Data.Selector, name);
    request.before = place;
    request.selectAfter = true;  // the property tree is made anew with it
    // The new property is marked with ValueImageSet.
    request.marks.push_back({name, ValueImageSet});
    return session_->change(std::move(request),
                            [&](StyleDocument& doc) { storeValue(doc, &rule->Data, name, value); });
}

bool TfrmMain::renameCustomProperty(const std::string& from, const std::string& to) {
    // Fails when the rule is gone, `from` is absent, or `to` is already present, so a rename never
    // merges two names.
    const CssRuleNode* rule = ruleOfNode(CurStructNode);
    if (!rule || !findRuleByRecord(document(), &rule->Data) || !StyleDocument::GetNodeSame(from, rule) ||
        StyleDocument::GetNodeSame(to, rule))
        return false;
    ChangeRequest request;
    request.kind = ChangeKind::Value;
    request.label = valueStepLabel(rule->Data.Selector, from);
    request.before = session_->placeOf(rule, from);
    request.after = session_->placeOf(rule, to);
    request.selectAfter = true;  // the property tree is made anew with the new name
    // The loop renames each declaration named `from` in turn, duplicates included, until
    // GetNodeSame finds none.
    return session_->change(std::move(request), [&](StyleDocument& doc) {
        while (const Declaration* d = StyleDocument::GetNodeSame(from, rule)) doc.renameDeclaration(rule, d, to);
    });
}

// The combo, edit, file, colour, swatch and font handlers only pass their events to the value
// area, which holds the panel's state.
void TfrmMain::CmbBoxCommonChange(bool typed) { values_->keywordChosen(typed); }

void TfrmMain::CmbBoxCommon2Change(bool typed) { values_->secondKeywordChosen(typed); }

void TfrmMain::EditCommonClick(bool byEnter) { values_->editCommitted(byEnter); }

void TfrmMain::EditCommonKeyDown(int key) {
    // Both the main Return key and the keypad Enter commit as if by Enter.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) EditCommonClick(true);
}

void TfrmMain::FileOpenURLExecute() { values_->chooseImageFile(); }

void TfrmMain::FileOpenURLAccept(const QString& file) { values_->imageFileChosen(file); }

void TfrmMain::CheckBoxColorClick() { values_->transparentClicked(); }

void TfrmMain::BitBtnClearClick() { values_->clearClicked(); }

void TfrmMain::ShapeColorMouseDown() { values_->swatchClicked(); }

void TfrmMain::ColoPickerExecute() { values_->colorCommand(); }

void TfrmMain::StaticTxtFontMouseDown() { values_->fontLabelClicked(); }

}  // namespace pavik
