#pragma once
// The rules of a style sheet that may style one element, and the order in which those that
// do style it. No Qt; texts are CP932.
//
// - CascadeCandidates reads them from the document, in file order: its rules (those inside
//   @media, @supports, @layer, @container, @scope and @starting-style blocks with the
//   blocks' conditions), and the rules inside such blocks that the document keeps as text
//   (in a kept at-rule), each with its chain of conditions, outermost first. Which candidates match an element, and which conditions hold, is the
//   browser's to say: its selectors are given to it as they are.
// - listCascade puts the entries that matched in cascade order, the winning first: a rule
//   with an "!important" declaration before one without, the element's style attribute
//   before the style sheet's rules, then the more specific, then the later. A declaration is
//   overridden when every property it sets (its longhands, as the browser expands it) is set
//   by a declaration that wins over it: "!important" first, then the style attribute, then
//   specificity, then the later rule, then the later declaration of the rule.
// - Rules of a block whose condition does not hold, and rules for a pseudo-element of the
//   element, are listed apart: they style the element itself with none of their
//   declarations.
// - Cascade layers are not ranked: a rule of a layer counts as one outside it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workspace/document/selector_weight.h"
#include "workspace/document/style_document.h"

namespace pavik {

// The condition of a block, with its prelude as written on one line ("(min-width: 768px)").
struct CascadeCondition {
    enum class Kind : std::uint8_t { Media, Supports, Layer, Container, Scope, StartingStyle };
    Kind kind = Kind::Media;
    std::string text;
    friend bool operator==(const CascadeCondition&, const CascadeCondition&) = default;
};

// "@media (min-width: 768px)": the condition as it is written before its block.
std::string conditionText(const CascadeCondition& condition);

struct CascadeCandidate {
    // The rule: the document's own, or, with `KeptBlock`, one read from a block the document
    // keeps as text (it is not in the rule tree). Valid while the candidates and the
    // document are.
    const CssRuleNode* Rule = nullptr;
    bool KeptBlock = false;
    std::vector<std::string> Selectors;          // the complex selectors of its list
    std::vector<Specificity> Specificities;      // of each
    std::vector<std::optional<PseudoElementPart>> PseudoElements;  // of each
    std::vector<size_t> Conditions;              // into CascadeCandidates::conditions()
};

class CascadeCandidates {
public:
    CascadeCandidates() = default;
    explicit CascadeCandidates(const StyleDocument& doc);
    CascadeCandidates(CascadeCandidates&&) = default;
    CascadeCandidates& operator=(CascadeCandidates&&) = default;

    // In file order: a candidate's index is its place in the cascade's order of appearance.
    const std::vector<CascadeCandidate>& rules() const { return rules_; }
    // Each distinct condition once.
    const std::vector<CascadeCondition>& conditions() const { return conditions_; }

private:
    void addRule(const CssRuleNode* rule, bool keptBlock, const std::vector<size_t>& chain);
    void addKeptText(std::string_view text, const std::vector<size_t>& chain);
    void addDocument(const StyleDocument& doc, bool keptBlock, const std::vector<size_t>& chain);
    size_t conditionIndex(CascadeCondition condition);

    std::vector<CascadeCandidate> rules_;
    std::vector<CascadeCondition> conditions_;
    std::vector<std::unique_ptr<StyleDocument>> blocks_;  // the kept blocks' rules, read
};

// A declaration of an entry: whether it is "!important", and the properties the browser
// sets for it (none: the browser drops it).
struct CascadeDeclaration {
    bool Important = false;
    std::vector<std::string> Longhands;
};

enum class CascadeGroup : std::uint8_t { Applied, ConditionFalse, PseudoElement };

// One rule (or the style attribute) that matched the element.
struct CascadeEntry {
    size_t Order = 0;  // the candidate's index
    pavik::Specificity Specificity;
    bool StyleAttribute = false;
    CascadeGroup Group = CascadeGroup::Applied;
    std::vector<CascadeDeclaration> Declarations;
};

enum class DeclarationState : std::uint8_t {
    InEffect,
    Overridden,        // every property it sets is set by one that wins
    PartlyOverridden,  // some of them
    Dropped,           // the browser drops it
    NotApplied,        // its rule is listed apart
};

struct CascadeListing {
    // Indexes of the entries: those that apply, the winning first; those whose block's
    // condition does not hold and those for a pseudo-element, each in the same order.
    std::vector<size_t> Applied, ConditionFalse, PseudoElement;
    std::vector<std::vector<DeclarationState>> States;  // per entry, per declaration
};

CascadeListing listCascade(const std::vector<CascadeEntry>& entries);

}  // namespace pavik
