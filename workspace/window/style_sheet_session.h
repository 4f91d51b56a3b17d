#pragma once
// The open style sheet as one session: its document, the history of its changes, the file it
// was read from and that file's form, and two marks. No widgets.
//
// - Outside the session the document is read-only. Every change goes through change(): the
//   edit runs on the document as one history step, and when the document changed the session
//   reports it once to its listener (SheetChange). Undo and redo are reported the same way.
//   A change that left the document as it was is neither recorded nor reported.
// - typedIn() puts in place the document read from what the user typed into the style sheet
//   pane: a change like any other, recorded and reported (the pane shows it already), except
//   that the pauses of one run of typing make one step together (DocumentHistory::typed); any
//   other change, undo, redo or replacement ends the run. A replace in the pane (kind
//   Replaced) is a step of its own, which no typing joins; typing that brings the text back
//   to what it was before the replace (the pane's undo) takes the step back.
// - The window may keep with the step made last what it showed then (keepView); a redo of it
//   reports that view again.
// - replace() puts another document in place: opening, a new style sheet and closing start
//   the history anew; a save read back and a file read anew keep it (the document replaced
//   joins it when the text differs, DocumentHistory::replaced). Nothing is reported: the
//   caller shows the new sheet.
// - The saved mark: the document stands as last saved (the history's mark). The ahead mark:
//   the rules hold changes that the style sheet pane does not show yet.
#include <QString>
#include <any>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/text_encoding.h"
#include "workspace/document/document_history.h"
#include "workspace/document/style_document.h"

namespace pavik {

// What a change was.
// Replaced: a replace in the style sheet pane, taken in as typing is but as a step of its own.
enum class ChangeKind { Value, Box, RuleAdded, RuleDeleted, Important, Typed, Replaced, Undo, Redo };

// The property tree's mark of a property after a change: its node's image.
struct PropertyMark {
    std::string property;       // CP932
    std::optional<int> image;   // none: set or not set as the rule now gives it a value
};

// A command's change, before it is made.
struct ChangeRequest {
    ChangeKind kind = ChangeKind::Value;
    std::string label;  // the history step's (UTF-8)
    StepPlace before;   // where the step is seen before it and, unless `after` says, after it
    std::optional<StepPlace> after;
    // The user is taken to `after` once the change is made (a rule added is selected).
    bool selectAfter = false;
    // The preview is rebuilt even while automatic refresh is off.
    bool refreshAlways = false;
    // The command brought the rule tree up to date itself (a deletion lets go of the rule's
    // node before the rule goes): rules that went need no new tree.
    bool treeUpdated = false;
    // The style sheet pane shows the change already (it was typed there): it is not made anew.
    bool paneHasIt = false;
    // What the window shows once the change is made, in place of `after` (opaque here).
    std::any view;
    std::vector<PropertyMark> marks;
};

// A change as the session reports it, once made.
struct SheetChange {
    ChangeKind kind = ChangeKind::Value;
    // Rules came or went (or a whole document was put back), and what shows them has not
    // followed: every view of the rules is made anew (a rule put back is a new record).
    bool rulesMoved = false;
    std::optional<StepPlace> select;  // where to take the user; none: the selection stays
    bool refreshAlways = false;
    bool paneHasIt = false;
    // A view to show (the request's, or the one a redone step kept); null: none. Valid while
    // the report runs.
    const std::any* view = nullptr;
    bool saved = false;  // the document stands as last saved
    std::vector<PropertyMark> marks;
};

// Step labels (UTF-8) of the window's commands.
std::string valueStepLabel(std::string_view selector, std::string_view property);
std::string boxStepLabel(std::string_view selector);
std::string ruleAddedStepLabel(std::string_view selector);
std::string ruleDeletedStepLabel(std::string_view selector);
std::string handEditStepLabel();
std::string replaceStepLabel();
std::string reloadStepLabel();
std::string importantStepLabel(std::string_view selector, std::string_view property);

class StyleSheetSession {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // Called once per change, after the document changed and the step was recorded.
        virtual void sheetChanged(const SheetChange& change) = 0;
    };

    explicit StyleSheetSession(Listener& listener, DocumentHistory::Limits limits = {})
        : listener_(listener), history_(limits) {}

    const StyleDocument& document() const { return document_; }
    const DocumentHistory& history() const { return history_; }
    // The file (absolute; empty: none open) and its form, kept when saving.
    const QString& fileName() const { return fileName_; }
    const TextForm& form() const { return form_; }
    void setForm(TextForm form) { form_ = std::move(form); }

    // Makes one change: `edit` changes the document through its mutators. Returns whether the
    // document changed; then the change was recorded as one step and reported.
    bool change(ChangeRequest request, const std::function<void(StyleDocument&)>& edit);
    // The document's undo and redo; false when there was nothing to take back or make again.
    bool undo();
    bool redo();
    // The document read from the style sheet pane's text in place of the one open, reported
    // as `request` (kind Typed, the pane has it) when the text differs. Gives back what is
    // left to free: the document replaced, or `doc` when its text is the open one's.
    StyleDocument typedIn(StyleDocument doc, ChangeRequest request);
    // What the window showed once the change reported last was made, for a redo of it.
    void keepView(std::any view) { history_.setView(std::move(view)); }

    // Where `rule` stands in the document, with `property` (CP932).
    StepPlace placeOf(const CssRuleNode* rule, std::string_view property) const;

    // Another document in place of the one open (open, new, close; `file` empty: none): the
    // history starts anew, the ahead mark goes. Gives back the document replaced, for the
    // caller to free where it holds nothing up.
    StyleDocument replace(QString file, TextForm form, StyleDocument doc);
    // The document read back from what a save wrote: the file and history stay, and the saved
    // mark is here. `handEdit`: what was saved is the pane's own text. Gives back what is left
    // of the document replaced, as replace() does.
    StyleDocument readBack(QString file, TextForm form, StyleDocument doc, bool handEdit);

    // The document read anew from its file, which another program changed: one step of the
    // history takes the document it replaces (undo brings it back), and the saved mark is
    // here. Gives back what is left of the document replaced, as replace() does.
    StyleDocument reloaded(TextForm form, StyleDocument doc);

    bool atSaved() const { return history_.atSaved(); }
    bool rulesAhead() const { return rulesAhead_; }
    void setRulesAhead(bool ahead) { rulesAhead_ = ahead; }

private:
    void replayed(ChangeKind kind, const std::optional<DocumentHistory::Replay>& replay);
    // `doc` in place, read from `file`; the one replaced is a step of its own (`ownStep`,
    // labelled `label`) or joins the step before.
    StyleDocument replacedBy(QString file, TextForm form, StyleDocument doc, bool ownStep, std::string label);
    void report(ChangeRequest& request, bool rulesMoved);

    Listener& listener_;
    StyleDocument document_;
    DocumentHistory history_;
    QString fileName_;
    TextForm form_;
    bool rulesAhead_ = false;
    bool typingRun_ = false;  // the step made last is typing that may go on
    bool replaceLast_ = false;  // the step made last is a replace in the pane
};

}  // namespace pavik
