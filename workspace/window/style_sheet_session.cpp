/*
 * Builds the history step labels and carries out every way the open document changes. change() and
 * typedIn() record a step and report it to the listener. undo() and redo() replay the history and
 * report through replayed(). replace() and replacedBy() swap in another document without
 * reporting. Two flags, typingRun_ and replaceLast_, say whether the next typing joins the step
 * made last. typedIn() is the only place they are set; change(), undo(), redo(), replace() and
 * replacedBy() each clear both.
 */
#include "workspace/window/style_sheet_session.h"

#include "platform/cp932.h"

namespace pavik {

// Selectors and properties are held as CP932, and labels are UTF-8, so each part is decoded before
// it is joined.
std::string valueStepLabel(std::string_view selector, std::string_view property) {
    return "「" + decodeCp932(selector) + "」の " + decodeCp932(property) + " の変更";
}

std::string boxStepLabel(std::string_view selector) { return "「" + decodeCp932(selector) + "」のボックスの変更"; }

std::string ruleAddedStepLabel(std::string_view selector) { return "ルール「" + decodeCp932(selector) + "」の追加"; }

std::string ruleDeletedStepLabel(std::string_view selector) {
    return "ルール「" + decodeCp932(selector) + "」の削除";
}

std::string handEditStepLabel() { return "ソースの手での編集"; }

std::string replaceStepLabel() { return "ソースの置換"; }

std::string reloadStepLabel() { return "ファイルからの読み直し"; }

std::string importantStepLabel(std::string_view selector, std::string_view property) {
    return "「" + decodeCp932(selector) + "」の " + decodeCp932(property) + " の !important の切り替え";
}

bool StyleSheetSession::change(ChangeRequest request, const std::function<void(StyleDocument&)>& edit) {
    // Any command change ends a run of typing, so typing that follows it starts a new step.
    typingRun_ = false;
    replaceLast_ = false;
    bool movedRules = false;
    {
        // The step exists only inside this block, so it is finished before report() tells the
        // listener, as the Listener contract requires.
        HistoryStep step(history_, document_, std::move(request.label), request.before);
        if (request.after) step.setAfter(*request.after);
        edit(document_);
        // An edit that left the document as it was returns here. Leaving the block still ends the
        // step, and nothing is reported.
        if (!step.changed()) return false;
        movedRules = step.movesRules();
    }
    // Rules count as moved only when the command did not already update the rule tree. For
    // example, a deletion with treeUpdated set reports false even though a rule went.
    report(request, movedRules && !request.treeUpdated);
    return true;
}

void StyleSheetSession::report(ChangeRequest& request, bool rulesMoved) {
    SheetChange report;
    report.kind = request.kind;
    report.rulesMoved = rulesMoved;
    if (request.selectAfter) report.select = request.after ? *request.after : request.before;
    report.refreshAlways = request.refreshAlways;
    report.paneHasIt = request.paneHasIt;
    // The pointer refers into `request`, which outlives the synchronous sheetChanged call below,
    // so it is valid only while the report runs.
    if (request.view.has_value()) report.view = &request.view;
    report.saved = history_.atSaved();
    // The marks are moved out, so the caller's request is left without them.
    report.marks = std::move(request.marks);
    listener_.sheetChanged(report);
}

StyleDocument StyleSheetSession::typedIn(StyleDocument doc, ChangeRequest request) {
    // When the text is unchanged, nothing is recorded or reported, and the caller gets its own
    // `doc` back to free.
    if (sameText(document_, doc)) return doc;
    doc.takeSupportFrom(document_);
    const bool typing = request.kind == ChangeKind::Typed;
    // Typing joins the last step when that step was typing, or when it was a pane replace and
    // undoing it would give exactly this document. The second case is the pane's own undo of the
    // replace, which takes the replace step back.
    const bool join = typing && (typingRun_ || (replaceLast_ && history_.undoGives(doc)));
    StyleDocument before = std::exchange(document_, std::move(doc));
    // The flags follow this step's kind only when typed() returns true. Otherwise both are
    // cleared, so the next typing starts a new step.
    const bool last = history_.typed(before, document_, join, std::move(request.label), request.before);
    typingRun_ = last && typing;
    replaceLast_ = last && !typing;
    // Typed text can reshape the whole rule list, so the report always says rules moved.
    report(request, true);
    return before;
}

bool StyleSheetSession::undo() {
    typingRun_ = false;
    replaceLast_ = false;
    // An undo with nothing to take back returns no replay, and replayed() then reports nothing.
    const std::optional<DocumentHistory::Replay> replay = history_.undo(document_);
    replayed(ChangeKind::Undo, replay);
    return replay.has_value();
}

bool StyleSheetSession::redo() {
    typingRun_ = false;
    replaceLast_ = false;
    const std::optional<DocumentHistory::Replay> replay = history_.redo(document_);
    replayed(ChangeKind::Redo, replay);
    return replay.has_value();
}

void StyleSheetSession::replayed(ChangeKind kind, const std::optional<DocumentHistory::Replay>& replay) {
    if (!replay) return;
    SheetChange report;
    report.kind = kind;
    report.rulesMoved = replay->rulesMoved;
    report.select = replay->place;
    report.view = replay->view;
    report.refreshAlways = true;  // the user asked to see it
    report.saved = history_.atSaved();
    listener_.sheetChanged(report);
}

StepPlace StyleSheetSession::placeOf(const CssRuleNode* rule, std::string_view property) const {
    StepPlace place;
    // A null rule maps to ruleCount(), which fails the check below. Any index not below the count
    // leaves place.rule empty.
    const size_t at = rule ? document_.indexOf(rule) : document_.ruleCount();
    if (at < document_.ruleCount()) place.rule = at;
    place.property = property;
    return place;
}

StyleDocument StyleSheetSession::replace(QString file, TextForm form, StyleDocument doc) {
    // Opening, new and close throw the history away. The flags and the ahead mark reset along with
    // it.
    history_.clear();
    typingRun_ = false;
    replaceLast_ = false;
    rulesAhead_ = false;
    fileName_ = std::move(file);
    form_ = std::move(form);
    return std::exchange(document_, std::move(doc));
}

StyleDocument StyleSheetSession::reloaded(TextForm form, StyleDocument doc) {
    // A reload is always a step of its own, so undo brings back the document the file replaced.
    return replacedBy(fileName_, std::move(form), std::move(doc), true, reloadStepLabel());
}

StyleDocument StyleSheetSession::readBack(QString file, TextForm form, StyleDocument doc, bool handEdit) {
    // A read-back makes its own step only when the pane's own text was saved. Otherwise the
    // document joins the step before.
    return replacedBy(std::move(file), std::move(form), std::move(doc), handEdit, handEditStepLabel());
}

StyleDocument StyleSheetSession::replacedBy(QString file, TextForm form, StyleDocument doc, bool ownStep,
                                            std::string label) {
    typingRun_ = false;
    replaceLast_ = false;
    // Support is taken from the outgoing document before the exchange, while document_ still holds
    // it.
    doc.takeSupportFrom(document_);
    StyleDocument before = std::exchange(document_, std::move(doc));
    history_.replaced(before, document_, ownStep, std::move(label));
    // The saved mark is set after the step is recorded, so it stands at the document just read.
    history_.markSaved();
    rulesAhead_ = false;
    fileName_ = std::move(file);
    form_ = std::move(form);
    return before;
}

}  // namespace pavik
