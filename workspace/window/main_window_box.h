#pragma once
// The box model command of the main window: runs the box model editor over the selected
// rule and stores what the user changed in it (box_write_back.h decides what is stored).
#include <functional>
#include <memory>
#include <string_view>

class QWidget;

namespace pavik {

class HelpDesk;
class PreviewBrowser;
class StyleSheetSession;
class TdlgBoxEdit;
class UserMessages;
struct CssRuleNode;

// What the box command needs of the main window.
class BoxEditHost {
public:
    virtual ~BoxEditHost() = default;
    virtual QWidget* owner() = 0;
    virtual HelpDesk* helpDesk() = 0;
    virtual UserMessages& messages() = 0;
    // Makes the dialog's preview browser (none: the dialog shows no preview).
    virtual std::unique_ptr<PreviewBrowser> makeBrowser(QWidget* parent) = 0;
    // The selected rule (CurStructNode's), or null.
    virtual const CssRuleNode* selectedRule() const = 0;
    // Whether the property tree offers the property: one it does not offer does not apply to
    // the rule's element, and is not stored.
    virtual bool offersProperty(std::string_view property) const = 0;
    virtual void refreshStatus() = 0;
};

class BoxEditCommand {
public:
    BoxEditCommand(StyleSheetSession& session, BoxEditHost& host);

    // EditBoxExecute: nothing while no rule is selected. After OK the changed rows are
    // stored as one change, and the property tree marks each box property as the rule now
    // sets it or not. Cancel, or OK without a change, leaves everything as it was.
    void execute();

    // Runs the dialog modally and returns its result; tests replace it to play the user.
    std::function<int(TdlgBoxEdit&)> runDialog;

private:
    StyleSheetSession& session_;
    BoxEditHost& host_;
};

}  // namespace pavik
