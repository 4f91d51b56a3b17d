#pragma once
// The rule commands of the main window: adding a rule composed in the selector chooser,
// adding a class rule from the new-class dialog, deleting the selected rule. The window's
// handlers cssBasicExecute, cssClassExecute and DelItemExecute delegate here.
//
// A new rule goes last into the block the rule tree highlights (a block's node, or a node
// inside it: after the block's last item), else last into the document; its Name and
// CssClass derived from its selector as the reader derives them, so that it looks the same
// after a save and reload. A selector that a rule of that block (or of the top level) has
// already adds nothing. Each command checks, then makes its change through the session,
// which reports it to the window: the new rule is selected, a deleted one leaves no rule
// selected.
#include <string>

#include "workspace/document/document_history.h"

class QDialog;
class QWidget;

namespace pavik {

class HelpDesk;
class StyleSheetSession;
struct CssBlock;
struct CssRuleNode;
struct TData2;

// What the rule commands need of the main window.
class RuleCommandsHost {
public:
    virtual ~RuleCommandsHost() = default;
    virtual QWidget* owner() = 0;
    virtual HelpDesk* helpDesk() = 0;
    virtual int runDialog(QDialog& dialog) = 0;
    // The rule the rule tree highlights (none after a click on a base, group or block node).
    virtual const CssRuleNode* highlightedRule() const = 0;
    // The block the node the rule tree highlights stands for or stands in; null at the top level.
    virtual const CssBlock* highlightedBlock() const = 0;
    // Where the user stands: the selected rule and property.
    virtual StepPlace selectedPlace() const = 0;
    // Before the highlighted rule goes: its node, the property tree and the value area let go
    // of it; no rule is selected afterwards.
    virtual void letGoOfHighlightedRule() = 0;
    virtual void refreshStatus() = 0;
};

class RuleCommands {
public:
    RuleCommands(StyleSheetSession& session, RuleCommandsHost& host) : session_(session), host_(host) {}

    // Runs the selector chooser; after OK, adds the rule it composed.
    void cssBasicExecute();
    // Runs the new-class dialog; after OK, adds the class rule "." + name (no element, no
    // support information, the class group); a name typed with its dot is taken without it.
    void cssClassExecute();
    // Deletes the rule highlighted in the rule tree with its declarations; the preview and the
    // pane follow even while automatic refresh is off. Nothing while the tree highlights no
    // rule (a base or group node).
    void DelItemExecute();

private:
    // Adds `rule` as the last rule of the highlighted block, unless a rule has its selector
    // there already.
    void addRule(TData2 rule);

    StyleSheetSession& session_;
    RuleCommandsHost& host_;
};

}  // namespace pavik
