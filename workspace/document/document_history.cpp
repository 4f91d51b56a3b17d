/*
 * Keeps the undo and redo steps of the style document and plays them against it. A HistoryStep
 * turns on the document's change log for one command and pushes the recorded changes as a step
 * when it ends. replaced and typed instead push a step that holds the whole document from before.
 * undo and redo replay changes through replayChange or swap in the kept document, carrying along
 * the steps joined to the one before. push first drops the redoable steps, then the oldest ones,
 * keeping position_, saved_ and bytes_ in line with steps_.
 */
#include "workspace/document/document_history.h"

#include <algorithm>
#include <utility>

namespace pavik {
namespace {

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};

// A text no longer than SmallString::InsideBytes counts as 0, taken to be held within the sizeof
// already counted; only a longer text adds its size.
size_t textBytes(std::string_view s) { return s.size() > SmallString::InsideBytes ? s.size() : 0; }

size_t declarationBytes(const Declaration& d) {
    return sizeof(Declaration) + textBytes(d.Name) + textBytes(d.Value) + textBytes(d.Comment);
}

size_t ruleBytes(const CssRuleNode& r) {
    // Besides the node, one CssRuleNode pointer is counted, since the document's rules are reached
    // through such pointers.
    size_t n = sizeof(CssRuleNode) + sizeof(CssRuleNode*) + textBytes(r.Data.Name) + textBytes(r.Data.Selector) +
               textBytes(r.Data.CssClass) + textBytes(r.Data.Value) + textBytes(r.Data.Comment) +
               textBytes(r.ClosingComment);
    for (const Declaration& d : r.Declarations) n += declarationBytes(d);
    return n;
}

// A value change costs its two texts; an added or removed declaration or rule costs what it holds,
// since the change keeps that item.
size_t changeBytes(const DocumentChange& change) {
    return sizeof(DocumentChange) +
           std::visit(Overloaded{
                          [](const ValueChange& c) { return c.before.size() + c.after.size(); },
                          [](const DeclarationChange& c) { return declarationBytes(c.taken.decl); },
                          [](const RuleChange& c) { return ruleBytes(c.taken.node); },
                      },
                      change);
}

// Taking back (`back`) or making again one change. Rules and declarations move between the
// document and the change's `taken`: an addition taken back, or a removal made again, takes.
void replayChange(DocumentChange& change, StyleDocument& doc, bool back) {
    std::visit(Overloaded{
                   [&](ValueChange& c) { doc.setValueAt(c.rule, c.decl, back ? c.before : c.after); },
                   [&](DeclarationChange& c) {
                       // One test serves both directions: when added equals back, the declaration
                       // at c.taken's place comes out, and the record returned replaces c.taken so
                       // that a later replay can put it back.
                       if (c.added == back)
                           c.taken = doc.takeDeclaration(c.taken.rule, c.taken.at);
                       else
                           doc.putDeclaration(c.taken);
                   },
                   [&](RuleChange& c) {
                       // Rules work the same way, by their index c.taken.at.
                       if (c.added == back)
                           c.taken = doc.takeRule(c.taken.at);
                       else
                           doc.putRule(c.taken);
                   },
               },
               change);
}

// This empty string lets the label getters return a reference when there is no step to name.
const std::string NoLabel;

}  // namespace

size_t documentBytes(const StyleDocument& doc) {
    // The charset and trailing comments are counted at their full size, not through textBytes.
    size_t n = sizeof(StyleDocument) + doc.charset().size() + doc.trailingComments().size();
    for (const CssRuleNode* r : doc.rules()) n += ruleBytes(*r);
    for (const FrameItem& k : doc.frame()) n += sizeof(FrameItem) + k.Text.size();
    for (const CssBlock& b : doc.blocks())
        n += sizeof(CssBlock) + textBytes(b.Prelude) + textBytes(b.Comment) + textBytes(b.ClosingComment);
    return n;
}

// For example, with steps A and B, B joined to A, and position_ 2, the loop passes over B and
// gives A's label, since undo takes both back.
const std::string& DocumentHistory::undoLabel() const {
    // A step joined to the one before it is undone with it: the label is that one's.
    for (size_t i = position_; i > 0; --i)
        if (!steps_[i - 1].joinsPrevious) return steps_[i - 1].label;
    return NoLabel;
}

const std::string& DocumentHistory::redoLabel() const {
    // A redo begins at the first step not yet made, and the steps joined after it come along, so
    // that step's label names them all.
    return position_ < steps_.size() ? steps_[position_].label : NoLabel;
}

namespace {

bool anyRuleChange(const std::vector<DocumentChange>& changes) {
    return std::any_of(changes.begin(), changes.end(),
                       [](const DocumentChange& c) { return std::holds_alternative<RuleChange>(c); });
}

}  // namespace

// A step that holds a whole document counts as moving rules, since swapping it in can change every
// rule.
bool DocumentHistory::movesRules(const Step& step) { return step.other || anyRuleChange(step.changes); }

bool HistoryStep::movesRules() const { return anyRuleChange(changes_); }

void DocumentHistory::undoStep(Step& step, StyleDocument& doc) {
    // undoStep mirrors redoStep: redo replays the changes forward, then swaps; undo swaps first,
    // then replays the changes backward.
    if (step.other) std::swap(doc, *step.other);
    // Changes are taken back newest first, because the indices of a later change rest on the
    // document the earlier ones left.
    for (auto it = step.changes.rbegin(); it != step.changes.rend(); ++it) replayChange(*it, doc, true);
}

void DocumentHistory::redoStep(Step& step, StyleDocument& doc) {
    for (DocumentChange& c : step.changes) replayChange(c, doc, false);
    if (step.other) std::swap(doc, *step.other);
}

std::optional<DocumentHistory::Replay> DocumentHistory::undo(StyleDocument& doc) {
    if (!canUndo()) return std::nullopt;
    Replay replay;
    for (;;) {
        // The loop walks back from the last step made and continues while a step is joined to the
        // one before, stopping at the start of the history. The place returned is the before place
        // of the last step undone, which is the head of the group.
        Step& step = steps_[--position_];
        undoStep(step, doc);
        replay.rulesMoved = replay.rulesMoved || movesRules(step);
        if (!step.joinsPrevious || position_ == 0) {
            replay.place = step.before;
            return replay;
        }
    }
}

std::optional<DocumentHistory::Replay> DocumentHistory::redo(StyleDocument& doc) {
    if (!canRedo()) return std::nullopt;
    Replay replay;
    // The place is the after place of the first step in the group. The view comes from the last
    // step in the group that holds one.
    replay.place = steps_[position_].after;
    do {
        Step& step = steps_[position_++];
        redoStep(step, doc);
        replay.rulesMoved = replay.rulesMoved || movesRules(step);
        // This pointer points into steps_ and stays valid only until the history changes again.
        if (step.view.has_value()) replay.view = &step.view;
    } while (position_ < steps_.size() && steps_[position_].joinsPrevious);
    return replay;
}

void DocumentHistory::push(Step step) {
    // The steps that could be redone go, and with them a save made among them.
    for (size_t i = position_; i < steps_.size(); ++i) bytes_ -= steps_[i].bytes;
    // Each dropped step's bytes are taken off bytes_ before the erase.
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(position_), steps_.end());
    // A save at position_ itself stays. For example, with saved_ 5 and position_ 3 the save is
    // lost, and atSaved stays false until the next markSaved.
    if (saved_ && *saved_ > position_) saved_.reset();

    bytes_ += step.bytes;
    steps_.push_back(std::move(step));
    position_ = steps_.size();

    // The oldest go first; a step joined to one that went goes with it.
    size_t drop = 0;
    size_t dropped = 0;
    // Steps leave from the front while too many remain or the bytes left exceed limits_.bytes, and
    // also while a step is joined to one already dropped. For example, with a limit of 3 and steps
    // A, B, C, D where B is joined to A, both A and B go, leaving C and D.
    while (drop < steps_.size() &&
           (steps_.size() - drop > limits_.steps || bytes_ - dropped > limits_.bytes || steps_[drop].joinsPrevious))
        dropped += steps_[drop++].bytes;
    if (drop == 0) return;
    steps_.erase(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(drop));
    bytes_ -= dropped;
    position_ -= drop;
    // saved_ shifts down by drop, and a save at a dropped step becomes none. With drop 2, saved_ 4
    // becomes 2, saved_ 2 becomes 0, and saved_ 1 becomes none.
    if (saved_) saved_ = *saved_ >= drop ? std::optional<size_t>(*saved_ - drop) : std::nullopt;
}

void DocumentHistory::replaced(StyleDocument& before, const StyleDocument& doc, bool handEdit, std::string label) {
    if (sameText(before, doc)) return;
    if (!handEdit && position_ == 0) {
        // Nothing before it to join; the steps to redo were made on the other text.
        steps_.clear();
        bytes_ = 0;
        // A save at position 0 still marks the start; any other save was among the cleared steps.
        if (saved_ != 0) saved_.reset();
        return;
    }
    Step step;
    // The step's size is that of the whole document it keeps.
    step.bytes = sizeof(Step) + documentBytes(before);
    step.other = std::move(before);
    // A read-back difference joins the step before it, so undoing that step undoes both.
    step.joinsPrevious = !handEdit;
    step.label = std::move(label);
    push(std::move(step));
}

bool DocumentHistory::typed(StyleDocument& before, const StyleDocument& doc, bool join, std::string label,
                            StepPlace place) {
    // Only a last step that has not been undone can take in more typing; after an undo, position_
    // is below size(), so the typing starts a step of its own.
    Step* last = position_ > 0 && position_ == steps_.size() ? &steps_.back() : nullptr;
    if (join && last && last->typed) {
        // The run keeps the document from before its first pause; later texts are only compared
        // with it, and the typed step stays last.
        if (!sameText(*last->other, doc)) return true;
        // Typed back to the text before the run: the step goes, and with it a save made
        // after it.
        bytes_ -= last->bytes;
        steps_.pop_back();
        // position_ drops by one. A save at the removed step's end, such as saved_ 3 with
        // position_ going from 3 to 2, is dropped.
        if (saved_ && *saved_ > --position_) saved_.reset();
        return false;
    }
    if (sameText(before, doc)) return false;
    Step step;
    step.bytes = sizeof(Step) + documentBytes(before);
    step.other = std::move(before);
    step.typed = true;
    step.label = std::move(label);
    // A typed step is seen at the same place before and after it.
    step.after = place;
    step.before = std::move(place);
    push(std::move(step));
    // This is checked after push, since trimming may leave the new step out.
    return !steps_.empty() && position_ == steps_.size() && steps_.back().typed;
}

bool DocumentHistory::undoGives(const StyleDocument& doc) const {
    const Step* last = position_ > 0 && position_ == steps_.size() ? &steps_.back() : nullptr;
    // This tells whether an undo now would bring back exactly the text of doc.
    return last && last->typed && last->other && sameText(*last->other, doc);
}

void DocumentHistory::setView(std::any view) {
    // With nothing that can be undone, there is no step to hold the view.
    if (position_ > 0) steps_[position_ - 1].view = std::move(view);
}

void DocumentHistory::clear() {
    steps_.clear();
    position_ = 0;
    // After clearing, the start counts as saved, so atSaved is true until the next step.
    saved_ = 0;
    bytes_ = 0;
}

HistoryStep::HistoryStep(DocumentHistory& history, StyleDocument& doc, std::string label, StepPlace before)
    : history_(history), doc_(doc), label_(std::move(label)), before_(std::move(before)) {
    // While this object lives, the document's mutators append their changes to changes_.
    doc_.setChangeLog(&changes_);
}

HistoryStep::~HistoryStep() {
    // The log is detached before changes_ is moved from, so the document never writes into a
    // moved-from vector.
    doc_.setChangeLog(nullptr);
    if (changes_.empty()) return;
    DocumentHistory::Step step;
    // The label's size is counted because the step keeps the label.
    step.bytes = sizeof(DocumentHistory::Step) + label_.size();
    for (const DocumentChange& c : changes_) step.bytes += changeBytes(c);
    step.changes = std::move(changes_);
    step.label = std::move(label_);
    // Without setAfter, the step is seen afterwards where it was made.
    step.after = after_ ? std::move(*after_) : before_;
    step.before = std::move(before_);
    history_.push(std::move(step));
}

}  // namespace pavik
