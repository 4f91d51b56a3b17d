#include "workspace/window/rule_commands.h"

#include <QDialog>
#include <QLineEdit>
#include <optional>

#include "dialogs/dlg_new_class.h"
#include "dialogs/frm_css_select.h"
#include "dialogs/selector_choice.h"
#include "platform/qt_text.h"
#include "workspace/values/value_store.h"
#include "workspace/window/style_sheet_session.h"

namespace pavik {

void RuleCommands::cssBasicExecute() {
    std::optional<TData2> rule;
    {
        TfrmCSSSelect chooser(host_.helpDesk(), host_.owner());
        if (host_.runDialog(chooser) == QDialog::Accepted) rule = newRuleRecord(chooser.choice());
    }
    if (rule) addRule(std::move(*rule));
    host_.refreshStatus();
}

void RuleCommands::cssClassExecute() {
    std::optional<TData2> rule;
    {
        TdlgNewClass dialog(host_.helpDesk(), host_.owner());
        if (host_.runDialog(dialog) == QDialog::Accepted && TdlgNewClass::acceptsClassName(dialog.EditNewClass->text()))
            rule = ruleRecordFor("." + toCp932(TdlgNewClass::className(dialog.EditNewClass->text())));  // the class group
    }
    if (rule) addRule(std::move(*rule));
    host_.refreshStatus();
}

void RuleCommands::addRule(TData2 rule) {
    const CssBlock* block = host_.highlightedBlock();
    if (session_.document().ruleInBlock(rule.Selector, block)) return;
    ChangeRequest request;
    request.kind = ChangeKind::RuleAdded;
    request.label = ruleAddedStepLabel(rule.Selector);
    request.before = host_.selectedPlace();
    request.after = StepPlace{session_.document().indexAtEndOf(block), {}};  // it goes last
    request.selectAfter = true;
    session_.change(std::move(request), [&rule, block](StyleDocument& doc) { doc.addRuleTo(block, std::move(rule)); });
}

void RuleCommands::DelItemExecute() {
    // The rule the tree highlights: after a click on a group node that is no rule at all.
    const CssRuleNode* rule = host_.highlightedRule();
    if (!rule || !findRuleByRecord(session_.document(), &rule->Data)) return;
    ChangeRequest request;
    request.kind = ChangeKind::RuleDeleted;
    request.label = ruleDeletedStepLabel(rule->Data.Selector);
    request.before = session_.placeOf(rule, {});
    request.after = StepPlace{};
    request.refreshAlways = true;
    request.treeUpdated = true;
    // The tree item with the selection, the property tree and the value area let go of the
    // rule's records before the document releases them.
    host_.letGoOfHighlightedRule();
    session_.change(std::move(request), [rule](StyleDocument& doc) { doc.removeRule(rule); });
    host_.refreshStatus();
}

}  // namespace pavik
