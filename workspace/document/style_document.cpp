/*
 * Holds an open style sheet as a flat, file-ordered list of rule pointers (rules_) beside a list
 * of non-rule items (frame_), each of which records the index of the rule it stands before. Rule
 * records live in chunked storage handed out by newPlace, so their addresses hold until clear().
 * Every insertion or removal shifts the BeforeRule counts of the later frame items. When a rule or
 * declaration is taken out, its leading comment moves onto the item that follows it, and the byte
 * count is kept so that putting it back strips exactly those bytes. While a log is attached, each
 * mutation is appended to it. A lazily rebuilt map serves first-rule-by-selector lookups, and the
 * free functions at the end match rules between two documents by place.
 */
#include "workspace/document/style_document.h"

#include <algorithm>
#include <unordered_set>

#include "platform/sjis.h"

namespace pavik {

// ".", ":", "," and " " lie below 0x40 and so never occur inside a double-byte character:
// plain byte searches are safe for them.
SelectorParts deriveSelectorParts(std::string_view sel) {
    // Example: "P.a:hover" gives Name "P" and CssClass "a"; ".x" gives CssClass "x" with no Name;
    // "H1,H2" gives "H1"; "UL LI" gives "UL".
    constexpr auto npos = std::string_view::npos;
    SelectorParts p;
    size_t dot = sel.find('.');
    if (dot != npos) {
        std::string_view element = sel.substr(0, dot);
        if (element.empty()) {
            p.CssClass = sel.substr(1);
            return p;
        }
        std::string_view cls = sel.substr(dot + 1);
        if (size_t colon = cls.find(':'); colon != npos) cls = cls.substr(0, colon);
        p.CssClass = cls;
        p.Name = element;  // a pseudo-class in it is cut off below
    } else if (size_t comma = sel.find(','); comma != npos) {
        p.Name = sel.substr(0, comma);
    } else if (size_t blank = sel.find(' '); blank != npos) {
        p.Name = sel.substr(0, blank);
    } else {
        p.Name = sel;
    }
    // A pseudo-class on the element name is cut off here, for every branch: "A:link" gives Name
    // "A".
    if (size_t colon = p.Name.find(':'); colon != npos) p.Name.resize(colon);
    return p;
}

// A case-insensitive match against the six group at-keywords; any other at-keyword is kept text.
bool isGroupAtKeyword(std::string_view at) {
    for (std::string_view name : {"@media", "@supports", "@container", "@layer", "@scope", "@starting-style"})
        if (sjis::equalsIgnoreCase(at, name)) return true;
    return false;
}

std::vector<const CssBlock*> blockChain(const CssBlock* block) {
    std::vector<const CssBlock*> chain;
    // Follows Parent links from the innermost block outwards; the reverse then puts the outermost
    // block first.
    for (; block; block = block->Parent) chain.push_back(block);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

TData2 ruleRecordFor(std::string_view selector) {
    TData2 d;
    d.Selector = selector;
    SelectorParts parts = deriveSelectorParts(selector);
    d.Name = parts.Name;
    d.CssClass = parts.CssClass;
    return d;
}

namespace {

// Only 'A'..'Z' are folded (+32); every other byte, lead bytes included, stays as it is.
inline unsigned char lowerAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }
inline bool isLowerAscii(unsigned char c) { return c >= 'a' && c <= 'z'; }

// The bytes compared with ASCII letters folded to lower case, except trail bytes (as
// sjis::toLowerAscii folds), without making the folded copies.
int compareFolded(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    bool trailA = false, trailB = false;
    for (size_t i = 0; i < n; ++i) {
        const unsigned char ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
        // A trail byte is compared unfolded, because its value may fall in 'A'..'Z' without being
        // a letter.
        const unsigned char fa = trailA ? ca : lowerAscii(ca), fb = trailB ? cb : lowerAscii(cb);
        if (fa != fb) return fa < fb ? -1 : 1;
        // The next byte is a trail only when this byte starts a two-byte character and is not
        // itself a trail.
        trailA = !trailA && sjis::charLength(a, i) == 2;
        trailB = !trailB && sjis::charLength(b, i) == 2;
    }
    // With an equal common prefix, the shorter text sorts first.
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// Both texts fold to the same key: the first differing byte is a letter in one case and
// in the other; the lower-case one sorts first.
int compareCase(std::string_view a, std::string_view b) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) return isLowerAscii(static_cast<unsigned char>(a[i])) ? -1 : 1;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// `comment` in front of what `to` holds, on a line of its own.
template <class Text>
void prependComment(Text& to, std::string comment) {
    if (comment.empty()) return;
    if (!to.empty()) {
        comment += "\r\n";
        comment += std::string_view(to);
    }
    to = std::move(comment);
}

}  // namespace

int compareSelectors(std::string_view a, std::string_view b) {
    // "a" against "B" is decided by folding (-1); "div" against "DIV" folds equal and falls to
    // compareCase, so "div" comes first.
    const int c = compareFolded(a, b);
    return c != 0 ? c : compareCase(a, b);
}

void appendComment(std::string& to, std::string_view comment) {
    if (comment.empty()) return;
    if (!to.empty()) to += "\r\n";
    to += comment;
}

void appendComment(SmallString& to, std::string_view comment) {
    if (comment.empty()) return;
    // SmallString is joined through a std::string copy and then assigned back.
    std::string joined(to.view());
    appendComment(joined, comment);
    to = std::string_view(joined);
}

// Index 0 gives 16 places, 1 gives 32, and so on, doubling up to index 6, which gives 1024; every
// later chunk has ChunkRules (1024) places.
size_t StyleDocument::chunkSize(size_t index) { return std::min(ChunkRules, size_t{16} << std::min(index, size_t{6})); }

CssRuleNode* StyleDocument::newPlace() {
    // A new chunk is made when the last one is full. Earlier chunks are never reallocated, which
    // keeps rule pointers stable.
    if (chunks_.empty() || used_ == chunkSize(chunks_.size() - 1)) {
        chunks_.push_back(std::make_unique<CssRuleNode[]>(chunkSize(chunks_.size())));
        used_ = 0;
    }
    return &chunks_.back()[used_++];
}

CssRuleNode* StyleDocument::insertRule(size_t at, size_t frameFrom, TData2 data, const CssBlock* block) {
    CssRuleNode* rule = newPlace();
    rule->Data = std::move(data);
    rule->Block = block;
    rules_.insert(rules_.begin() + static_cast<std::ptrdiff_t>(at), rule);
    // Frame items from frameFrom on now stand before a rule whose index is one higher.
    for (size_t k = frameFrom; k < frame_.size(); ++k) ++frame_[k].BeforeRule;
    // An append cannot change which rule comes first for a selector, so the index stays valid;
    // try_emplace leaves an existing first entry alone.
    if (at + 1 < rules_.size())
        indexValid_ = false;  // it may come before the first rule of its selector
    else if (indexValid_)
        firstBySelector_.try_emplace(rule->Data.Selector.view(), rule);
    // The logged entry holds only the position. Its node stays empty until a history takes the
    // rule back out.
    if (log_) log_->push_back(RuleChange{true, {at, {}, 0, frameFrom}});
    return rule;
}

CssRuleNode* StyleDocument::addRule(TData2 data) {
    // Passing frame_.size() puts the rule after every frame item, inside the block still open, if
    // any.
    return insertRule(rules_.size(), frame_.size(), std::move(data), open_);
}

size_t StyleDocument::endItemOf(const CssBlock* block) const {
    // The search runs from the back and takes the last BlockEnd of this block.
    if (!block || block == open_) return frame_.size();
    for (size_t k = frame_.size(); k > 0; --k)
        if (frame_[k - 1].Kind == FrameKind::BlockEnd && frame_[k - 1].Block == block) return k - 1;
    return frame_.size();
}

size_t StyleDocument::indexAtEndOf(const CssBlock* block) const {
    const size_t end = endItemOf(block);
    // The index of the rule that the block's end stands before, or one past the last rule when the
    // block has no end item.
    return end < frame_.size() ? frame_[end].BeforeRule : rules_.size();
}

CssRuleNode* StyleDocument::addRuleTo(const CssBlock* block, TData2 data) {
    // Before the block's end, after the items that stand before it; at the end of the
    // document for no block, one still open, or one that is none of this document's.
    const size_t end = endItemOf(block);
    if (end == frame_.size()) return addRule(std::move(data));
    // Inserting with frameFrom = end shifts the block's end and everything after it, so the new
    // rule lands right before the "}".
    return insertRule(frame_[end].BeforeRule, end, std::move(data), block);
}

// BeforeRule is the current rule count: the text stands before the next rule to be added.
void StyleDocument::addKeptText(std::string text) { frame_.push_back({rules_.size(), FrameKind::Kept, std::move(text)}); }

CssBlock* StyleDocument::beginBlock(std::string prelude, std::string comment) {
    // A deque never moves its elements on emplace_back, so Parent, open_ and Block pointers stay
    // valid.
    CssBlock& block = blocks_.emplace_back();
    block.Prelude = std::string_view(prelude);
    block.Comment = std::string_view(comment);
    // Nesting comes from open_: a block begun inside another gets it as its Parent.
    block.Parent = open_;
    frame_.push_back({rules_.size(), FrameKind::BlockStart, {}, &block});
    open_ = &block;
    return &block;
}

void StyleDocument::endBlock(std::string closingComment) {
    // With no block open, the call does nothing and leaves no end item.
    if (!open_) return;
    own(open_)->ClosingComment = std::string_view(closingComment);
    frame_.push_back({rules_.size(), FrameKind::BlockEnd, {}, open_});
    // Closing a nested block reopens its parent.
    open_ = open_->Parent;
}

const Declaration* StyleDocument::addDeclaration(const CssRuleNode* r, std::string name, std::string value) {
    CssRuleNode* rule = own(r);
    // emplace_back may reallocate the vector, which makes earlier Declaration pointers of this
    // rule dangle.
    Declaration* decl = &rule->Declarations.emplace_back(Declaration{std::move(name), std::move(value), {}});
    if (log_) log_->push_back(DeclarationChange{true, {indexOf(rule), rule->Declarations.size() - 1, {}, 0}});
    return decl;
}

bool StyleDocument::setValue(const CssRuleNode* rule, const Declaration* d, std::string_view value) {
    // An equal value returns before anything is logged.
    if (d->Value == value) return false;
    Declaration* decl = const_cast<Declaration*>(d);
    if (log_)
        log_->push_back(ValueChange{indexOf(rule), static_cast<size_t>(decl - rule->Declarations.data()),
                                    std::string(decl->Value), std::string(value)});
    decl->Value = value;
    return true;
}

size_t StyleDocument::indexOf(const CssRuleNode* rule) const {
    // A linear search that returns rules_.size() for a rule that is not in the document.
    return static_cast<size_t>(std::find(rules_.begin(), rules_.end(), rule) - rules_.begin());
}

namespace {

// `comment` put in front of `to`, on a line of its own: the bytes it added.
template <class Text>
size_t moveCommentBefore(Text& to, std::string_view comment) {
    if (comment.empty()) return 0;
    const size_t before = to.size();
    prependComment(to, std::string(comment));
    return to.size() - before;
}

void dropFront(std::string& text, size_t bytes) { text.erase(0, bytes); }
void dropFront(SmallString& text, size_t bytes) {
    // An empty SmallString is not reassigned when nothing is dropped.
    if (bytes > 0) text = text.view().substr(bytes);
}

}  // namespace

template <class Fn>
void StyleDocument::withLead(FrameItem& item, Fn fn) {
    switch (item.Kind) {
        case FrameKind::Kept: return fn(item.Text);
        case FrameKind::BlockStart: return fn(own(item.Block)->Comment);
        case FrameKind::BlockEnd: return fn(own(item.Block)->ClosingComment);
    }
}

TakenRule StyleDocument::takeRule(size_t at) {
    TakenRule taken;
    taken.at = at;
    CssRuleNode* rule = rules_[at];
    // The comments before it go before the item after it: kept text, a block's start or end
    // before the next rule, the next rule, or the end.
    auto next = std::lower_bound(frame_.begin(), frame_.end(), at + 1,
                                 [](const FrameItem& k, size_t i) { return k.BeforeRule < i; });
    taken.frameFrom = static_cast<size_t>(next - frame_.begin());
    const std::string_view comment = rule->Data.Comment;
    // Example: rules A(0) and B(1) with a block's end before B. Taking A puts A's comment in front
    // of that block's closing comment. With no frame item there, it goes before B's comment, and
    // after the last rule it goes into trailing_.
    if (next != frame_.end() && next->BeforeRule == at + 1)
        withLead(*next, [&](auto& text) { taken.movedComment = moveCommentBefore(text, comment); });
    else if (at + 1 < rules_.size())
        taken.movedComment = moveCommentBefore(rules_[at + 1]->Data.Comment, comment);
    else
        taken.movedComment = moveCommentBefore(trailing_, comment);
    taken.node = std::move(*rule);
    *rule = CssRuleNode();  // its place stays empty
    rules_.erase(rules_.begin() + static_cast<std::ptrdiff_t>(at));
    // The items after the rule move down one index.
    for (; next != frame_.end(); ++next) --next->BeforeRule;
    // The removed rule may have been the first of its selector, so the index is rebuilt on the
    // next lookup.
    indexValid_ = false;
    return taken;
}

void StyleDocument::putRule(TakenRule& taken) {
    const size_t at = taken.at;
    // The rule goes into a new place, so pointers to its old place stay stale.
    CssRuleNode* rule = newPlace();
    *rule = std::move(taken.node);
    rules_.insert(rules_.begin() + static_cast<std::ptrdiff_t>(at), rule);
    for (size_t k = taken.frameFrom; k < frame_.size(); ++k) ++frame_[k].BeforeRule;
    // After the increments, the same target as takeRule chose is found again, provided that the
    // document is as takeRule left it, as undo order ensures.
    if (taken.frameFrom < frame_.size() && frame_[taken.frameFrom].BeforeRule == at + 1)
        withLead(frame_[taken.frameFrom], [&](auto& text) { dropFront(text, taken.movedComment); });
    else if (at + 1 < rules_.size())
        dropFront(rules_[at + 1]->Data.Comment, taken.movedComment);
    else
        dropFront(trailing_, taken.movedComment);
    taken.movedComment = 0;
    indexValid_ = false;
}

void StyleDocument::removeRule(const CssRuleNode* rule) {
    const size_t at = indexOf(rule);
    // A rule that is not in the document is ignored, and nothing is logged.
    if (at == rules_.size()) return;
    TakenRule taken = takeRule(at);
    if (log_) log_->push_back(RuleChange{false, std::move(taken)});
}

TakenDeclaration StyleDocument::takeDeclaration(size_t ruleIndex, size_t at) {
    CssRuleNode* rule = rules_[ruleIndex];
    auto& d = rule->Declarations;
    TakenDeclaration taken;
    taken.rule = ruleIndex;
    taken.at = at;
    // The comment moves before the next declaration, or before the rule's "}" when this
    // declaration is the last one.
    taken.movedComment = at + 1 < d.size() ? moveCommentBefore(d[at + 1].Comment, d[at].Comment)
                                           : moveCommentBefore(rule->ClosingComment, d[at].Comment);
    taken.decl = std::move(d[at]);
    d.erase(d.begin() + static_cast<std::ptrdiff_t>(at));
    return taken;
}

void StyleDocument::putDeclaration(TakenDeclaration& taken) {
    CssRuleNode* rule = rules_[taken.rule];
    auto& d = rule->Declarations;
    d.insert(d.begin() + static_cast<std::ptrdiff_t>(taken.at), std::move(taken.decl));
    // The target mirrors takeDeclaration: the declaration now at at+1 or the closing comment, and
    // exactly movedComment bytes are dropped from its front.
    if (taken.at + 1 < d.size())
        dropFront(d[taken.at + 1].Comment, taken.movedComment);
    else
        dropFront(rule->ClosingComment, taken.movedComment);
    taken.movedComment = 0;
}

const Declaration* StyleDocument::renameDeclaration(const CssRuleNode* rule, const Declaration* decl, std::string name) {
    const auto& d = rule->Declarations;
    auto it = std::find_if(d.begin(), d.end(), [decl](const Declaration& x) { return &x == decl; });
    if (it == d.end() || it->Name == name) return nullptr;
    const size_t ruleIndex = indexOf(rule), at = static_cast<size_t>(it - d.begin());
    // Taken out and put back renamed, so that the record undoes and redoes as those two do.
    TakenDeclaration taken = takeDeclaration(ruleIndex, at);
    // The copy keeps the old name in `taken` for the log; only `renamed` gets the new name.
    TakenDeclaration renamed = taken;
    renamed.decl.Name = std::move(name);
    putDeclaration(renamed);
    if (log_) {
        log_->push_back(DeclarationChange{false, std::move(taken)});
        // The addition is logged with an empty declaration, as addDeclaration logs one, at the
        // same index as the removal.
        log_->push_back(DeclarationChange{true, {ruleIndex, at, {}, 0}});
    }
    // The declaration is back at `at`, so the address returned is the renamed declaration's.
    return &d[at];
}

void StyleDocument::removeDeclaration(const CssRuleNode* rule, const Declaration* decl) {
    const auto& d = rule->Declarations;
    auto it = std::find_if(d.begin(), d.end(), [decl](const Declaration& x) { return &x == decl; });
    if (it == d.end()) return;
    TakenDeclaration taken = takeDeclaration(indexOf(rule), static_cast<size_t>(it - d.begin()));
    if (log_) log_->push_back(DeclarationChange{false, std::move(taken)});
}

void StyleDocument::clear() {
    rules_.clear();
    // Releasing the chunks frees every rule record: all rule pointers handed out before now
    // dangle.
    chunks_.clear();
    used_ = 0;
    frame_.clear();
    blocks_.clear();
    open_ = nullptr;
    charset_.clear();
    trailing_.clear();
    firstBySelector_.clear();
    indexValid_ = false;
}

void StyleDocument::takeBack(size_t rules, size_t frameItems, size_t blocks) {
    // The dropped rules' places are emptied, not freed; the chunks stay in use.
    for (size_t i = rules; i < rules_.size(); ++i) *rules_[i] = CssRuleNode();  // their places stay empty
    if (rules < rules_.size()) rules_.resize(rules);
    if (frameItems < frame_.size()) frame_.resize(frameItems);
    while (blocks_.size() > blocks) blocks_.pop_back();
    // The innermost block whose start is left without its end.
    open_ = nullptr;
    // Scanning backwards, each BlockEnd counts one closed block and each BlockStart uses one up. A
    // start with none left to use is still open. Example: Start X, Start Y, End Y reopens X.
    for (size_t k = frame_.size(), ends = 0; k > 0 && !open_; --k) {
        if (frame_[k - 1].Kind == FrameKind::BlockEnd)
            ++ends;
        else if (frame_[k - 1].Kind == FrameKind::BlockStart && ends-- == 0)
            open_ = frame_[k - 1].Block;
    }
    // The first-by-selector map is dropped here and rebuilt on the next lookup.
    firstBySelector_.clear();
    indexValid_ = false;
}

void StyleDocument::rebuildIndex() const {
    firstBySelector_.clear();
    // try_emplace keeps the earliest rule per selector. The keys view the rules' own Selector
    // text, which does not move.
    for (CssRuleNode* r : rules_) firstBySelector_.try_emplace(r->Data.Selector.view(), r);
    indexValid_ = true;
}

const CssRuleNode* StyleDocument::GetNodeParent(std::string_view selector) const {
    if (!indexValid_) rebuildIndex();
    auto it = firstBySelector_.find(selector);
    if (it == firstBySelector_.end()) return nullptr;
    return it->second;
}

const CssRuleNode* StyleDocument::ruleInBlock(std::string_view selector, const CssBlock* block) const {
    for (const CssRuleNode* r : rules_)
        if (r->Block == block && r->Data.Selector == selector) return r;
    return nullptr;
}

const Declaration* StyleDocument::GetNodeSame(std::string_view name, const CssRuleNode* rule) {
    if (!rule) return nullptr;
    for (const Declaration& d : rule->Declarations)
        if (d.Name == name) return &d;
    return nullptr;
}

bool sameText(const StyleDocument& a, const StyleDocument& b) {
    if (a.charset() != b.charset() || a.trailingComments() != b.trailingComments() ||
        a.ruleCount() != b.ruleCount() || a.frame().size() != b.frame().size())
        return false;
    for (size_t k = 0; k < a.frame().size(); ++k) {
        const FrameItem& x = a.frame()[k];
        const FrameItem& y = b.frame()[k];
        if (x.BeforeRule != y.BeforeRule || x.Kind != y.Kind || x.Text != y.Text) return false;
        // Blocks are compared by their texts only. Rule nesting follows from the frame items,
        // which are already compared in order.
        if (x.Block && (x.Block->Prelude != y.Block->Prelude || x.Block->Comment != y.Block->Comment ||
                        x.Block->ClosingComment != y.Block->ClosingComment))
            return false;
    }
    const auto sameDeclaration = [](const Declaration& x, const Declaration& y) {
        return x.Name == y.Name && x.Value == y.Value && x.Comment == y.Comment;
    };
    // Rules are compared by index, with declarations matched pairwise and in order.
    for (size_t r = 0; r < a.ruleCount(); ++r) {
        const CssRuleNode& x = *a.rules()[r];
        const CssRuleNode& y = *b.rules()[r];
        if (x.Data.Selector != y.Data.Selector || x.Data.Comment != y.Data.Comment ||
            x.ClosingComment != y.ClosingComment ||
            !std::equal(x.Declarations.begin(), x.Declarations.end(), y.Declarations.begin(), y.Declarations.end(),
                        sameDeclaration))
            return false;
    }
    return true;
}

size_t StyleDocument::declarationCount() const {
    size_t n = 0;
    for (const CssRuleNode* r : rules_) n += r->Declarations.size();
    return n;
}

namespace {

// Whether `block` and the blocks around it have these preludes, outermost first.
bool inBlocks(const CssBlock* block, const std::vector<std::string>& preludes) {
    // The chain is walked from the innermost block against the preludes taken from the back. Both
    // must run out together: a block "@media a" in "@supports b" matches {"@supports b", "@media
    // a"} but not {"@media a"}.
    size_t n = preludes.size();
    for (; block && n > 0; block = block->Parent)
        if (block->Prelude != preludes[--n]) return false;
    return !block && n == 0;
}

std::vector<std::string> preludesOf(const CssBlock* block) {
    std::vector<std::string> out;
    for (const CssBlock* b : blockChain(block)) out.emplace_back(b->Prelude);
    return out;
}

}  // namespace

void StyleDocument::takeSupportFrom(const StyleDocument& other) {
    // Most rules have none (the reader gives none): only the selectors of those that have
    // some are looked at.
    static const TData2 read;
    // A rule counts as having no support data when all four fields equal a default-built record's.
    const auto none = [](const TData2& r) {
        return r.IE == read.IE && r.NS4 == read.NS4 && r.NS6 == read.NS6 && r.Group == read.Group;
    };
    // The views point into `other`'s rules, which must outlive this call.
    std::unordered_set<std::string_view> selectors;
    for (const CssRuleNode* r : other.rules())
        if (!none(r->Data)) selectors.insert(r->Data.Selector.view());
    if (selectors.empty()) return;
    // A rule's selector and the preludes of its blocks.
    const auto key = [](const CssRuleNode* r) {
        std::string k(r->Data.Selector);
        // The '\0' separators keep the selector and the preludes apart in the key.
        for (const CssBlock* b : blockChain(r->Block)) (k += '\0') += b->Prelude;
        return k;
    };
    // Each such place's rules of `other` in order, and how many of them were matched so far.
    std::unordered_map<std::string, std::pair<std::vector<const CssRuleNode*>, size_t>> byPlace;
    for (const CssRuleNode* r : other.rules())
        if (selectors.count(r->Data.Selector.view())) byPlace[key(r)].first.push_back(r);
    for (CssRuleNode* r : rules_) {
        if (!selectors.count(r->Data.Selector.view())) continue;
        const auto found = byPlace.find(key(r));
        if (found == byPlace.end()) continue;
        auto& [same, seen] = found->second;
        // When this document has more rules at a place than `other`, the extra ones keep their own
        // values.
        if (seen == same.size()) continue;
        // The nth rule at a place here takes from the nth rule at the same place in `other`.
        const TData2& from = same[seen++]->Data;
        r->Data.IE = from.IE;
        r->Data.NS4 = from.NS4;
        r->Data.NS6 = from.NS6;
        r->Data.Group = from.Group;
    }
}

std::optional<RulePlace> placeOfRule(const StyleDocument& doc, const CssRuleNode* rule) {
    if (!rule) return std::nullopt;
    RulePlace place{std::string(rule->Data.Selector), 0, preludesOf(rule->Block)};
    for (const CssRuleNode* r : doc.rules()) {
        if (r == rule) return place;
        // Comparing the same Block pointer is a shortcut; otherwise the rule's whole prelude chain
        // must match, as ruleAtPlace checks it.
        if (r->Data.Selector == place.Selector && (r->Block == rule->Block || inBlocks(r->Block, place.Blocks)))
            ++place.Occurrence;
    }
    // Reached only when `rule` is not in the document.
    return std::nullopt;
}

const CssRuleNode* ruleAtPlace(const StyleDocument& doc, const RulePlace& place) {
    size_t seen = 0;
    for (const CssRuleNode* r : doc.rules())
        if (r->Data.Selector == place.Selector && inBlocks(r->Block, place.Blocks) && seen++ == place.Occurrence)
            return r;
    return nullptr;
}

}  // namespace pavik
