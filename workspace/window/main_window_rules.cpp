// The window's side of the rule, box and history commands: its handlers delegate to
// RuleCommands, BoxEditCommand and HistoryCommands, which reach the window through their links.
#include "workspace/window/frm_main.h"
#include "workspace/window/history_commands.h"
#include "workspace/window/main_window_box.h"
#include "workspace/window/rule_commands.h"

namespace pavik {

// Adapter that lets RuleCommands reach the window: each host call is forwarded to a window member.
// The highlighted rule and block both come from the rule tree's current index. It holds a
// reference to the window, so it must not outlive it.
class TfrmMain::RuleLink final : public RuleCommandsHost {
public:
    explicit RuleLink(TfrmMain& window) : w_(window) {}

    QWidget* owner() override { return &w_; }
    HelpDesk* helpDesk() override { return w_.helpDesk(); }
    int runDialog(QDialog& dialog) override { return w_.services_.runDialog(dialog); }
    const CssRuleNode* highlightedRule() const override { return w_.ruleOfNode(w_.ruleTree_->current()); }
    const CssBlock* highlightedBlock() const override { return w_.ruleTree_->blockOf(w_.ruleTree_->current()); }
    StepPlace selectedPlace() const override { return w_.selectedPlace(); }
    void letGoOfHighlightedRule() override { w_.letGoOfHighlightedRule(); }
    void refreshStatus() override { w_.Refresh_Status(); }

private:
    TfrmMain& w_;
};

// Adapter for BoxEditCommand. Unlike RuleLink, its selected rule is read from CurStructNode, not
// from the rule tree's current index.
class TfrmMain::BoxLink final : public BoxEditHost {
public:
    explicit BoxLink(TfrmMain& window) : w_(window) {}

    QWidget* owner() override { return &w_; }
    HelpDesk* helpDesk() override { return w_.helpDesk(); }
    UserMessages& messages() override { return *w_.services_.messages; }
    // Gives no browser (null) when the services carry no browser maker, so the box editor must
    // handle a missing preview.
    std::unique_ptr<PreviewBrowser> makeBrowser(QWidget* parent) override {
        return w_.services_.makeBrowser ? w_.services_.makeBrowser(parent) : nullptr;
    }
    const CssRuleNode* selectedRule() const override { return w_.ruleOfNode(w_.CurStructNode); }
    bool offersProperty(std::string_view property) const override { return w_.propertyNode(property) != nullptr; }
    void refreshStatus() override { w_.Refresh_Status(); }

private:
    TfrmMain& w_;
};

// HistoryCommands calls this to commit values still being typed into the window's editors.
class TfrmMain::HistoryLink final : public HistoryCommandsHost {
public:
    explicit HistoryLink(TfrmMain& window) : w_(window) {}
    void commitTypedValues() override { w_.commitTyping(); }

private:
    TfrmMain& w_;
};

// Each link is made before the command that takes it by reference, and every command takes the
// session by reference, so session_ must already exist. The undo and redo actions are handed to
// HistoryCommands along with its link.
void TfrmMain::createCommands() {
    ruleLink_ = std::make_unique<RuleLink>(*this);
    ruleCommands_ = std::make_unique<RuleCommands>(*session_, *ruleLink_);
    boxLink_ = std::make_unique<BoxLink>(*this);
    boxEdit_ = std::make_unique<BoxEditCommand>(*session_, *boxLink_);
    historyLink_ = std::make_unique<HistoryLink>(*this);
    historyCommands_ = std::make_unique<HistoryCommands>(*session_, *historyLink_, EditUndo1, EditRedo1);
}

// The window's action handlers only forward to the command objects made in createCommands, so that
// method must have run first.
void TfrmMain::cssBasicExecute() { ruleCommands_->cssBasicExecute(); }

void TfrmMain::cssClassExecute() { ruleCommands_->cssClassExecute(); }

void TfrmMain::DelItemExecute() { ruleCommands_->DelItemExecute(); }

void TfrmMain::EditBoxExecute() { boxEdit_->execute(); }

}  // namespace pavik
