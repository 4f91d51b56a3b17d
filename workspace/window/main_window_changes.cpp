// What follows every change of the style sheet: the session reports each change once, here.
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTreeView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <any>

#include "workspace/values/box_write_back.h"
#include "workspace/values/value_store.h"
#include "workspace/window/filter_box.h"
#include "workspace/window/frm_main.h"

namespace pavik {

void TfrmMain::sheetChanged(const SheetChange& change) {
    // The focus stays where the user has it (a value box hidden and shown again meanwhile).
    const QPointer<QWidget> focus = QApplication::focusWidget();
    inspector_->documentChanged();
    // Rules that came or went (or a whole document put back): the rule tree is made anew;
    // otherwise its nodes still show the document's rules.
    if (change.rulesMoved) ChangeCSStreeExecute();
    const CssRuleNode* selected = ruleOfNode(CurStructNode);
    for (const PropertyMark& mark : change.marks) {
        const int image = mark.image ? *mark.image
                          : ruleSetsProperty(document(), selected ? &selected->Data : nullptr, mark.property)
                              ? ValueImageSet
                              : ValueImageUnset;
        for (QTreeWidgetItemIterator it(TreeViewTarget); *it; ++it) {
            const TData* record = targetRecordOf(*it);
            if (record && record->Kind == 1 && record->Name == mark.property) setTargetImage(*it, image);
        }
    }
    bCSSSaved = change.saved;
    // A view shown again (the places before typing was taken in, or those a redone step
    // gave), before the rebuild, which shows the preview of its selection.
    const auto* view = change.view ? std::any_cast<SelectionPlaces::Place>(change.view) : nullptr;
    if (view) {
        const QScopedValueRollback hold(previewMove_, PreviewMove::Hold);
        places_->restore(*view);
    }
    if (change.paneHasIt) {
        // Typed into the pane: the pane stays as the user has it, and the preview where it is.
        const QScopedValueRollback keep(previewMove_, PreviewMove::KeepPlace);
        if (bAutoRefresh || change.refreshAlways) rebuildPreview(false);
    } else if (bAutoRefresh || change.refreshAlways) {
        RefreshPreview();
    } else {
        session_->setRulesAhead(true);
    }
    // After the rebuild, which resets the lamps and tag information the rule click shows.
    if (change.select && !view) selectAfterChange(*change.select);
    // What the change showed, for a redo of it.
    if (change.kind != ChangeKind::Undo && change.kind != ChangeKind::Redo) session_->keepView(places_->remember());
    if (focus && focus != QApplication::focusWidget() && focus->isVisible() && focus->isEnabled()) focus->setFocus();
    Refresh_Status();
}

void TfrmMain::selectAfterChange(const StepPlace& place) {
    if (!place.rule || *place.rule >= document().ruleCount()) {
        if (ruleOfNode(ruleTree_->current())) {
            TreeViewStruct->setCurrentIndex(ElementBaseNode);
            clearPropertyTree();
        }
        return;
    }
    const CssRuleNode* rule = document().rules()[*place.rule];
    if (places_->select(rule, place.property) || !ruleTreeModel().filtered()) return;
    // The filter hides the rule: it goes, so that the user sees where the change is.
    FilterStruct->edit()->clear();
    places_->select(rule, place.property);
}

}  // namespace pavik
