#pragma once
// The open style sheet in file order: its rules, each with its declarations in file order,
// and among them the blocks of conditional group rules and the at-rule text kept as written;
// every comment rides with the item it stood before. Sorting and grouping are the rule
// tree's (rule_tree.h), never the document's.
// The document owns every record. A rule stays where it was made until it is removed or the
// document is cleared, so tree items elsewhere hold plain pointers to it. A declaration is
// held by value in its rule: a pointer to one lasts until its rule gains or loses one.
//
// The model, flat with marks:
// - rules() is every rule in file order, also those inside blocks: a rule's index is its
//   place in that order, which the history, the rule map and the written digest count by.
// - frame() is everything else, in file order, each item standing before the rule of its
//   index: kept at-rule text, and the start and the end of every block. The items between a
//   block's start and its end are its items; a rule carries its innermost block (Block).
// - A block (CssBlock: @media, @supports, @container, @layer, @scope, @starting-style) is an
//   item with identity: two blocks with one prelude stay two, an empty one stays. Blocks are
//   never removed but with the whole document, so a rule taken out keeps its block, and put
//   back (undo, redo) it goes between the same items of that block.
// - A rule added to a block goes after the block's last item: before the block's end.
//
// Memory: a rule costs its record and one block for its declarations; the rules are made
// in chunks, not one by one.
#include <cstdint>
#include <compare>
#include <cstddef>
#include <deque>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/small_string.h"

namespace pavik {

// The record of a rule. All texts are CP932 bytes.
struct TData2 {
    SmallString Name;      // element name
    SmallString Selector;  // selector text as read
    SmallString CssClass;  // class name (see deriveSelectorParts)
    SmallString Value;     // status text
    std::int32_t IE = 3;   // support levels (3 = no information)
    std::int32_t NS4 = 3;
    std::int32_t NS6 = 3;
    std::int32_t Group = 11;  // index into the selector group names
    bool Written = false;     // unused: the writer writes every rule once, in file order
    // The comments that stood before the rule, as written, one after the other on lines of
    // their own; line ends CR LF. Empty when there were none.
    SmallString Comment;
};

// A declaration of a rule: what a TData2 record of a declaration holds.
struct Declaration {
    SmallString Name;     // property name as written
    SmallString Value;    // the value, trimmed
    SmallString Comment;  // the comments before it, as TData2::Comment
};

// The block of a conditional group rule: its rules are rules of the document that carry it.
struct CssBlock {
    // The at-keyword and the condition up to the "{", on one line as a selector is kept
    // ("@media (min-width: 768px)"; the at-keyword as written).
    SmallString Prelude;
    SmallString Comment;         // the comments before it and those cut out of its prelude
    SmallString ClosingComment;  // the comments after its last item, before its "}"
    const CssBlock* Parent = nullptr;  // the block it stands in; null at the top level
};

// A rule of the document: the rule's record (shared with the rule tree) and its declarations.
struct CssRuleNode {
    TData2 Data;
    std::vector<Declaration> Declarations;
    SmallString ClosingComment;  // the comments after the last declaration, before "}"
    const CssBlock* Block = nullptr;  // the innermost block it stands in; null at the top level
};

// An item of the document that is no rule. Kept: at-rule text kept as the file held it
// (CP932, every line end CR LF), led by the comments that stood before it; it cannot be
// edited. BlockStart, BlockEnd: where a block begins and ends.
enum class FrameKind : std::uint8_t { Kept, BlockStart, BlockEnd };
struct FrameItem {
    size_t BeforeRule;  // the index of the rule it stands before; ruleCount() after the last
    FrameKind Kind = FrameKind::Kept;
    std::string Text;                 // Kept: the text
    const CssBlock* Block = nullptr;  // BlockStart, BlockEnd: the block
};

// Whether an at-rule of this at-keyword ("@media", any case) holds rules of the document
// in its block: @media, @supports, @container, @layer, @scope and @starting-style.
bool isGroupAtKeyword(std::string_view atKeyword);

// The blocks around `block`, outermost first, `block` last (none for null).
std::vector<const CssBlock*> blockChain(const CssBlock* block);

// Name and CssClass of a rule, derived from its selector text.
struct SelectorParts {
    std::string Name;
    std::string CssClass;
};
SelectorParts deriveSelectorParts(std::string_view selector);
// A rule record for a selector, with Name and CssClass derived from it (and no support
// information).
TData2 ruleRecordFor(std::string_view selector);

// The rule tree's order: ASCII letters compared without regard to case first, then lower
// case before upper case at the first difference, then by bytes. Returns <0, 0, >0.
int compareSelectors(std::string_view a, std::string_view b);

// Appends comment text after `to`, on a line of its own when `to` holds some already.
void appendComment(std::string& to, std::string_view comment);
void appendComment(SmallString& to, std::string_view comment);

// A declaration taken out of its rule, with what taking it moved: put back, the rule is as
// it was.
struct TakenDeclaration {
    size_t rule = 0;  // the rule's index
    size_t at = 0;    // its index among the rule's declarations
    Declaration decl;
    size_t movedComment = 0;  // bytes its comments put in front of the item after it
};

// A rule taken out of the document, likewise (it keeps its block).
struct TakenRule {
    size_t at = 0;  // its index among the rules
    CssRuleNode node;
    size_t movedComment = 0;  // bytes its comments put in front of the item after it
    size_t frameFrom = 0;     // the first frame item that stood after it
};

// One change made through the mutators, as recorded while a change log is attached. A
// declaration or rule that the change added is held in `taken` only while a history has
// taken it back out; one it removed is held there until it is put back.
struct ValueChange {
    size_t rule = 0, decl = 0;
    std::string before, after;
};
struct DeclarationChange {
    bool added = false;
    TakenDeclaration taken;
};
struct RuleChange {
    bool added = false;
    TakenRule taken;
};
using DocumentChange = std::variant<ValueChange, DeclarationChange, RuleChange>;

// The rules as the document hands them out: read-only. A view of the document's own list,
// valid until the document gains or loses a rule.
class RuleList {
public:
    class iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = const CssRuleNode*;
        using difference_type = std::ptrdiff_t;
        using pointer = const CssRuleNode* const*;
        using reference = const CssRuleNode*;
        iterator() = default;
        explicit iterator(std::vector<CssRuleNode*>::const_iterator at) : at_(at) {}
        const CssRuleNode* operator*() const { return *at_; }
        const CssRuleNode* operator[](difference_type n) const { return at_[n]; }
        iterator& operator++() { return ++at_, *this; }
        iterator operator++(int) { return iterator(at_++); }
        iterator& operator--() { return --at_, *this; }
        iterator operator--(int) { return iterator(at_--); }
        iterator& operator+=(difference_type n) { return at_ += n, *this; }
        iterator& operator-=(difference_type n) { return at_ -= n, *this; }
        friend iterator operator+(iterator i, difference_type n) { return i += n; }
        friend iterator operator+(difference_type n, iterator i) { return i += n; }
        friend iterator operator-(iterator i, difference_type n) { return i -= n; }
        friend difference_type operator-(iterator a, iterator b) { return a.at_ - b.at_; }
        friend auto operator<=>(const iterator&, const iterator&) = default;

    private:
        std::vector<CssRuleNode*>::const_iterator at_;
    };

    explicit RuleList(const std::vector<CssRuleNode*>& rules) : rules_(&rules) {}
    size_t size() const { return rules_->size(); }
    bool empty() const { return rules_->empty(); }
    const CssRuleNode* operator[](size_t i) const { return (*rules_)[i]; }
    const CssRuleNode* at(size_t i) const { return rules_->at(i); }
    const CssRuleNode* front() const { return rules_->front(); }
    const CssRuleNode* back() const { return rules_->back(); }
    iterator begin() const { return iterator(rules_->begin()); }
    iterator end() const { return iterator(rules_->end()); }

private:
    const std::vector<CssRuleNode*>* rules_;
};

class StyleDocument {
public:
    StyleDocument() = default;
    StyleDocument(StyleDocument&&) = default;
    StyleDocument& operator=(StyleDocument&&) = default;

    // The rules in document order, read-only: every change goes through the mutators below,
    // so that a change log sees it.
    RuleList rules() const { return RuleList(rules_); }
    size_t ruleCount() const { return rules_.size(); }
    bool empty() const { return rules_.empty(); }

    // The items that are no rules, in file order (BeforeRule never decreases).
    const std::vector<FrameItem>& frame() const { return frame_; }
    // Every block, in the order of their starts.
    const std::deque<CssBlock>& blocks() const { return blocks_; }
    // "@charset ...;" when the file began with it, written before anything else; else empty.
    const std::string& charset() const { return charset_; }
    void setCharset(std::string statement) { charset_ = std::move(statement); }
    // The comments after the last item of the file.
    const std::string& trailingComments() const { return trailing_; }
    void setTrailingComments(std::string comments) { trailing_ = std::move(comments); }

    // Reading: each adds an item after every item, inside the block begun last and not yet
    // ended. The reader fills what it reads into the rule it is given; once the document is
    // handed out, changes go through the mutators. With no block open, addRule adds the last
    // rule of the document (recorded).
    CssRuleNode* addRule(TData2 data);
    void addKeptText(std::string text);
    CssBlock* beginBlock(std::string prelude, std::string comment);
    void endBlock(std::string closingComment);

    // Adds a rule as the last item of `block` (null: of the document) and returns it.
    CssRuleNode* addRuleTo(const CssBlock* block, TData2 data);
    // The index a rule added to `block` (null: to the document) takes.
    size_t indexAtEndOf(const CssBlock* block) const;
    // Adds a declaration as the last child of rule and returns it.
    const Declaration* addDeclaration(const CssRuleNode* rule, std::string name, std::string value);
    // Gives a declaration of rule a new value; false (nothing recorded) when it has it already.
    bool setValue(const CssRuleNode* rule, const Declaration* decl, std::string_view value);
    // Gives a declaration of rule a new name in its place, its value and comments kept
    // (recorded as the old one removed and the new one added there). Returns it; null,
    // recording nothing, when decl is not one of rule's children or has that name already.
    const Declaration* renameDeclaration(const CssRuleNode* rule, const Declaration* decl, std::string name);
    // Removes a rule with its declarations; its records are released. The comments before
    // it stay, before the item that followed it.
    void removeRule(const CssRuleNode* rule);
    // Removes one declaration of rule; does nothing when decl is not one of its children.
    // The comments before it stay, before the declaration that followed it or the "}".
    void removeDeclaration(const CssRuleNode* rule, const Declaration* decl);
    // Removes every rule, block, kept text and comment.
    void clear();
    // Removes, unrecorded, the rules after the first `rules`, the frame items after the first
    // `frameItems` and the blocks after the first `blocks`: what a reader made and takes back.
    // The block begun last and not ended then is open again.
    void takeBack(size_t rules, size_t frameItems, size_t blocks);

    // The first rule, in document order, whose selector equals the text exactly, or null.
    // Selectors of rules already in the document must not be changed.
    const CssRuleNode* GetNodeParent(std::string_view selector) const;
    // The first rule standing right in `block` (null: at the top level) whose selector equals
    // the text exactly, or null.
    const CssRuleNode* ruleInBlock(std::string_view selector, const CssBlock* block) const;
    // The first declaration of rule whose name equals the text exactly, or null.
    static const Declaration* GetNodeSame(std::string_view name, const CssRuleNode* rule);

    // Total number of declarations (for progress reports).
    size_t declarationCount() const;

    // Gives each rule the support levels and group of the rule of `other` at the same place
    // (RulePlace: the same selector in the same blocks, as often before it), so that a document read anew from
    // a sheet's text keeps what the selector chooser gave its rules. Not logged: they are no
    // text of the sheet.
    void takeSupportFrom(const StyleDocument& other);

    // While a log is attached, every change of rules and declarations made through the
    // mutators above (not the reader's charset, blocks, kept text and trailing comments) is
    // appended to it. Null detaches.
    void setChangeLog(std::vector<DocumentChange>* log) { log_ = log; }
    // The index of a rule of the document (ruleCount() when it is not one).
    size_t indexOf(const CssRuleNode* rule) const;

    // Taking out and putting back exactly, for undoing and redoing recorded changes. A rule put
    // back takes a new place (a rule of the tree showing it before is a stale pointer).
    TakenDeclaration takeDeclaration(size_t rule, size_t at);
    void putDeclaration(TakenDeclaration& taken);
    TakenRule takeRule(size_t at);
    void putRule(TakenRule& taken);
    void setValueAt(size_t rule, size_t decl, std::string_view value) { rules_[rule]->Declarations[decl].Value = value; }

private:
    CssRuleNode* newPlace();
    // The frame item that ends `block`; frame().size() when it has none (still open, or none
    // of this document's).
    size_t endItemOf(const CssBlock* block) const;
    // Puts a new rule at index `at`, before the frame items from `frameFrom` on.
    CssRuleNode* insertRule(size_t at, size_t frameFrom, TData2 data, const CssBlock* block);
    static CssBlock* own(const CssBlock* block) { return const_cast<CssBlock*>(block); }
    // Calls fn with the text that leads `item` (std::string or SmallString): kept text's own,
    // a block's comments before it, or before its "}".
    template <class Fn>
    static void withLead(FrameItem& item, Fn fn);
    // The document's own, changeable record of one of its rules (it made every one of them).
    static CssRuleNode* own(const CssRuleNode* rule) { return const_cast<CssRuleNode*>(rule); }

    void rebuildIndex() const;

    // Where the rules live: chunks that never move, of 16 rules, then twice as many each up
    // to ChunkRules, so that a small sheet stays small. A removed rule's place is emptied and
    // not used again until clear().
    static constexpr size_t ChunkRules = 1024;
    static size_t chunkSize(size_t index);
    std::vector<std::unique_ptr<CssRuleNode[]>> chunks_;
    size_t used_ = 0;  // places taken in the last chunk
    std::vector<CssRuleNode*> rules_;
    std::vector<FrameItem> frame_;
    std::deque<CssBlock> blocks_;     // their places never move
    const CssBlock* open_ = nullptr;  // reading: the block begun last and not yet ended
    std::string charset_, trailing_;
    // First rule per selector (its own text, which stays where it is): built by the first
    // lookup, kept up to date by additions, dropped by removals.
    mutable std::unordered_map<std::string_view, CssRuleNode*> firstBySelector_;
    mutable bool indexValid_ = false;
    std::vector<DocumentChange>* log_ = nullptr;
};

// Whether two documents hold the same text item by item (what the writer writes of them):
// charset, kept texts, blocks, trailing comments, and per rule its selector, comments and
// declarations. The support levels and group of a rule do not count.
bool sameText(const StyleDocument& a, const StyleDocument& b);
// Where a rule stands, so that it is found again in the document read anew from the same
// text (after a save): its selector, the preludes of its blocks, and how many rules of that
// selector in blocks of those preludes come before it.
struct RulePlace {
    std::string Selector;  // CP932
    size_t Occurrence = 0;
    std::vector<std::string> Blocks;  // preludes, outermost first
    friend bool operator==(const RulePlace&, const RulePlace&) = default;
};
// The place of `rule`, or nothing when it is not in the document.
std::optional<RulePlace> placeOfRule(const StyleDocument& doc, const CssRuleNode* rule);
// The rule at `place`, or null when the document has none there.
const CssRuleNode* ruleAtPlace(const StyleDocument& doc, const RulePlace& place);

}  // namespace pavik
