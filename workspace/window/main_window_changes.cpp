// What follows every change of the style sheet: the session reports each change once, here.
#include <QTreeView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "workspace/values/box_write_back.h"
#include "workspace/values/value_store.h"
#include "workspace/window/frm_main.h"

namespace pavik {

void TfrmMain::sheetChanged(const SheetChange& change) {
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
    if (bAutoRefresh || change.refreshAlways)
        RefreshPreview();
    else
        session_->setRulesAhead(true);
    // After the rebuild, which resets the lamps and tag information the rule click shows.
    if (change.select) selectAfterChange(*change.select);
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
    places_->select(document().rules()[*place.rule], place.property);
}

}  // namespace pavik
