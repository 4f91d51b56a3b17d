/*
 * Gathers each rule of a style document as a cascade candidate: its complex selectors, their
 * specificities and pseudo-elements, and the chain of conditions (@media, @supports and the like)
 * it stands under. Each distinct condition is kept once in conditions_, and a chain lists their
 * indices from outermost to innermost. At-rules kept as text in the document's frame are parsed
 * again into documents of their own. Those documents are held in blocks_ so that candidates can
 * point at their rules, and addDocument walks them the same way. listCascade works apart from
 * this: it groups the given entries and decides for each declaration whether it wins.
 */
#include "workspace/document/element_cascade.h"

#include <algorithm>
#include <functional>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "platform/sjis.h"
#include "workspace/document/css_reader.h"
#include "workspace/document/css_text.h"
#include "workspace/document/css_tokens.h"

namespace pavik {
namespace {

using css::Tok;
using css::Token;

// The name is compared in lower case, so "@MEDIA" is a media condition; any other at-rule gives
// none and adds no condition.
std::optional<CascadeCondition::Kind> conditionKind(std::string_view atKeyword) {
    using Kind = CascadeCondition::Kind;
    const std::string name = sjis::toLowerAscii(atKeyword);
    if (name == "media") return Kind::Media;
    if (name == "supports") return Kind::Supports;
    if (name == "layer") return Kind::Layer;
    if (name == "container") return Kind::Container;
    if (name == "scope") return Kind::Scope;
    if (name == "starting-style") return Kind::StartingStyle;
    return std::nullopt;
}

// The text with each run of blanks one space, without blanks around it.
std::string oneLine(std::string_view text) {
    std::string out;
    bool blank = false;
    for (const char c : text) {
        if (css::isBlank(c)) {
            // A blank only sets the flag once text has come, and a space is written only before a
            // following non-blank. So "  (min-width:\n 10px) " gives "(min-width: 10px)".
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

}  // namespace

std::string conditionText(const CascadeCondition& condition) {
    using Kind = CascadeCondition::Kind;
    const char* keyword = "@media";
    switch (condition.kind) {
        case Kind::Media: keyword = "@media"; break;
        case Kind::Supports: keyword = "@supports"; break;
        case Kind::Layer: keyword = "@layer"; break;
        case Kind::Container: keyword = "@container"; break;
        case Kind::Scope: keyword = "@scope"; break;
        case Kind::StartingStyle: keyword = "@starting-style"; break;
    }
    // For example, {Media, "screen"} gives "@media screen"; an empty text, as with a bare
    // "@starting-style", gives the keyword alone.
    return condition.text.empty() ? std::string(keyword) : std::string(keyword) + " " + condition.text;
}

// The rules of the top document are not from a kept block, and their chain starts empty.
CascadeCandidates::CascadeCandidates(const StyleDocument& doc) { addDocument(doc, false, {}); }

void CascadeCandidates::addDocument(const StyleDocument& doc, bool keptBlock, const std::vector<size_t>& chain) {
    // A block's chain: its parent's, then its own condition.
    std::unordered_map<const CssBlock*, std::vector<size_t>> chains;
    // chainOf calls itself for the parent block, so it is a std::function. Each block's chain is
    // built once and cached, and references into the unordered_map stay valid while later blocks
    // are inserted. A null block gives the chain passed to addDocument.
    const std::function<const std::vector<size_t>&(const CssBlock*)> chainOf =
        [&](const CssBlock* block) -> const std::vector<size_t>& {
        if (!block) return chain;
        if (const auto found = chains.find(block); found != chains.end()) return found->second;
        std::vector<size_t> made = chainOf(block->Parent);
        const std::string_view prelude = block->Prelude.view();
        css::Tokenizer tz(prelude);
        const Token t = tz.next();
        // Only a prelude that begins with a condition at-keyword adds a link to the chain, and
        // t.begin + 1 skips the "@". Any other block passes its parent's chain on unchanged.
        if (t.kind == Tok::AtKeyword)
            if (const auto kind = conditionKind(prelude.substr(t.begin + 1, t.end - t.begin - 1)))
                made.push_back(conditionIndex({*kind, oneLine(prelude.substr(t.end))}));
        return chains.emplace(block, std::move(made)).first->second;
    };
    const std::vector<FrameItem>& frame = doc.frame();
    const RuleList rules = doc.rules();
    size_t k = 0;
    const CssBlock* open = nullptr;  // the block the frame's items stand in
    // keptUpTo advances k over the frame items that stand before rule index `rule`, tracking the
    // open block. This way each kept text is read in document order among the rules, under its
    // block's chain.
    const auto keptUpTo = [&](size_t rule) {
        for (; k < frame.size() && frame[k].BeforeRule <= rule; ++k) {
            const FrameItem& item = frame[k];
            if (item.Kind == FrameKind::Kept) addKeptText(item.Text, chainOf(open));
            if (item.Kind == FrameKind::BlockStart) open = item.Block;
            if (item.Kind == FrameKind::BlockEnd && item.Block) open = item.Block->Parent;
        }
    };
    for (size_t i = 0; i < rules.size(); ++i) {
        keptUpTo(i);
        addRule(rules[i], keptBlock, chainOf(rules[i]->Block));
    }
    // Items after the last rule, whose BeforeRule is rules.size(), are read last.
    keptUpTo(rules.size());
}

void CascadeCandidates::addRule(const CssRuleNode* rule, bool keptBlock, const std::vector<size_t>& chain) {
    CascadeCandidate c;
    c.Rule = rule;
    c.KeptBlock = keptBlock;
    // Each complex selector becomes its own item, with its specificity and pseudo-element at the
    // same index.
    c.Selectors = complexSelectors(rule->Data.Selector);
    c.Specificities.reserve(c.Selectors.size());
    c.PseudoElements.reserve(c.Selectors.size());
    for (const std::string& s : c.Selectors) {
        c.Specificities.push_back(specificityOf(s));
        c.PseudoElements.push_back(pseudoElementOf(s));
    }
    c.Conditions = chain;
    rules_.push_back(std::move(c));
}

// A kept at-rule: a condition block's rules are read with the block's condition added to
// the chain; any other at-rule holds no candidate.
void CascadeCandidates::addKeptText(std::string_view text, const std::vector<size_t>& chain) {
    css::Tokenizer tz(text);
    // Leading whitespace, comments and CDO/CDC tokens are skipped, so only an at-rule that comes
    // first is read.
    Token t = tz.next();
    while (t.kind == Tok::Whitespace || t.kind == Tok::Comment || t.kind == Tok::Cdo || t.kind == Tok::Cdc) t = tz.next();
    if (t.kind != Tok::AtKeyword) return;
    const std::optional<CascadeCondition::Kind> kind = conditionKind(text.substr(t.begin + 1, t.end - t.begin - 1));
    if (!kind) return;
    css::Brackets brackets;
    Token u = tz.next();
    // The prelude runs up to the first "{" or ";" that lies outside any bracket.
    for (; u.kind != Tok::End; u = tz.next()) {
        if (brackets.empty() && (u.kind == Tok::OpenCurly || u.kind == Tok::Semicolon)) break;
        brackets.take(u.kind);
    }
    if (u.kind != Tok::OpenCurly) return;  // a statement ("@layer a, b;")
    const css::BlockEnd end = css::findBlockEnd(text, u.begin);
    // The inner text ends one byte short of End when Closers is empty, and at End otherwise.
    const size_t innerEnd = end.Closers.empty() ? end.End - 1 : end.End;
    std::vector<size_t> inner = chain;
    // The condition's text is the prelude between the keyword and the "{", put on one line.
    inner.push_back(conditionIndex({*kind, oneLine(text.substr(t.end, u.begin - t.end))}));
    // The inner text is analysed as a style sheet of its own. Its rules become kept-block
    // candidates under the inner chain, and kept blocks nested inside it recurse through
    // addDocument.
    auto block = std::make_unique<StyleDocument>(AnalyzeCSS(text.substr(u.end, innerEnd - u.end)).Document);
    addDocument(*block, true, inner);
    blocks_.push_back(std::move(block));
}

// A linear search gives an equal condition the same index, so chains can be compared index by
// index.
size_t CascadeCandidates::conditionIndex(CascadeCondition condition) {
    const auto at = std::find(conditions_.begin(), conditions_.end(), condition);
    if (at != conditions_.end()) return static_cast<size_t>(at - conditions_.begin());
    conditions_.push_back(std::move(condition));
    return conditions_.size() - 1;
}

CascadeListing listCascade(const std::vector<CascadeEntry>& entries) {
    // What decides between two declarations of a property, and between two entries.
    using DeclKey = std::tuple<bool, bool, Specificity, size_t, size_t>;
    const auto hasImportant = [](const CascadeEntry& e) {
        return std::any_of(e.Declarations.begin(), e.Declarations.end(),
                           [](const CascadeDeclaration& d) { return d.Important; });
    };
    const auto entryKey = [&](size_t i) {
        const CascadeEntry& e = entries[i];
        return std::tuple(hasImportant(e), e.StyleAttribute, e.Specificity, e.Order);
    };
    // Larger keys win, compared by importance, then style attribute, then specificity, then order,
    // then position in the entry. An important declaration beats any unimportant one whatever its
    // specificity, and between otherwise equal declarations the later k wins.
    const auto declKey = [&](size_t i, size_t k) {
        const CascadeEntry& e = entries[i];
        return DeclKey(e.Declarations[k].Important, e.StyleAttribute, e.Specificity, e.Order, k);
    };

    CascadeListing out;
    // The keys are string_views into the entries' longhand strings, which outlive this map.
    std::unordered_map<std::string_view, DeclKey> winner;  // by longhand
    for (size_t i = 0; i < entries.size(); ++i) {
        const CascadeEntry& e = entries[i];
        switch (e.Group) {
            case CascadeGroup::Applied: out.Applied.push_back(i); break;
            // Condition-false and pseudo-element entries are listed but never compete: continue
            // skips the declaration loop, which Applied reaches through break.
            case CascadeGroup::ConditionFalse: out.ConditionFalse.push_back(i); continue;
            case CascadeGroup::PseudoElement: out.PseudoElement.push_back(i); continue;
        }
        for (size_t k = 0; k < e.Declarations.size(); ++k)
            for (const std::string& longhand : e.Declarations[k].Longhands) {
                const DeclKey key = declKey(i, k);
                const auto [at, added] = winner.emplace(longhand, key);
                // On a repeated longhand, the larger key is kept.
                if (!added && at->second < key) at->second = key;
            }
    }
    out.States.resize(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const CascadeEntry& e = entries[i];
        std::vector<DeclarationState>& states = out.States[i];
        for (size_t k = 0; k < e.Declarations.size(); ++k) {
            const std::vector<std::string>& longhands = e.Declarations[k].Longhands;
            if (e.Group != CascadeGroup::Applied) {
                states.push_back(DeclarationState::NotApplied);
                continue;
            }
            // A declaration that sets no longhand cannot win anything and is shown as dropped.
            if (longhands.empty()) {
                states.push_back(DeclarationState::Dropped);
                continue;
            }
            const DeclKey key = declKey(i, k);
            // beaten counts the longhands this declaration does not win. For example, "margin"
            // with four longhands, one won by a later "margin-top", gives beaten 1 and so
            // PartlyOverridden. winner.at finds every longhand, because the first pass entered
            // each longhand of an Applied entry.
            const size_t beaten = static_cast<size_t>(std::count_if(
                longhands.begin(), longhands.end(), [&](const std::string& l) { return winner.at(l) != key; }));
            states.push_back(beaten == 0                  ? DeclarationState::InEffect
                             : beaten == longhands.size() ? DeclarationState::Overridden
                                                          : DeclarationState::PartlyOverridden);
        }
    }
    // The comparison ">" puts winners first, and stable_sort keeps entries with equal keys in
    // their input order.
    const auto winningFirst = [&](size_t a, size_t b) { return entryKey(a) > entryKey(b); };
    for (std::vector<size_t>* group : {&out.Applied, &out.ConditionFalse, &out.PseudoElement})
        std::stable_sort(group->begin(), group->end(), winningFirst);
    return out;
}

}  // namespace pavik
