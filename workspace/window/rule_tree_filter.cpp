// The rule tree narrowed by a filter: the whole tree, laid out once, is walked in its order
// and the rules that match are copied with the group and block nodes that hold them (the
// base nodes always stay), so that a keystroke in
// the filter box costs one test per rule and a pointer per match, never a sort. The tests,
// which read each rule's declarations from all over memory, run on a few threads at once
// for a big tree.
#include <algorithm>
#include <functional>
#include <thread>

#include "workspace/window/rule_tree_model.h"

namespace pavik {
namespace {

// Whether each rule matches, in order.
std::vector<char> matchesOf(const std::vector<const CssRuleNode*>& rules, const RuleFilter& filter) {
    std::vector<char> hits(rules.size());
    const auto test = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) hits[i] = filter.matches(*rules[i]);
    };
    constexpr size_t RulesPerThread = 20000;
    const size_t threads = std::min<size_t>({4, std::max(1u, std::thread::hardware_concurrency()),
                                             rules.size() / RulesPerThread + 1});
    std::vector<std::thread> helpers;
    const size_t share = rules.size() / threads + 1;
    for (size_t t = 1; t < threads; ++t)
        helpers.emplace_back(test, std::min(rules.size(), t * share), std::min(rules.size(), (t + 1) * share));
    test(0, std::min(rules.size(), share));
    for (std::thread& h : helpers) h.join();
    return hits;
}

}  // namespace

RuleTreeModel::Layout RuleTreeModel::narrowed(Layout whole, const RuleFilter* filter) {
    if (!filter || filter->empty()) return whole;
    // Every rule, in the order `keep` below takes them: a holder's groups, its rules, then
    // its blocks.
    std::vector<const CssRuleNode*> all;
    all.reserve(whole.matches);
    const std::function<void(const Holder&)> gather = [&](const Holder& h) {
        for (const auto& g : h.groups) gather(*g);
        all.insert(all.end(), h.rules.begin(), h.rules.end());
        for (const auto& b : h.blocks) gather(*b);
    };
    for (const auto& root : whole.roots) gather(*root);
    const std::vector<char> hits = matchesOf(all, *filter);
    size_t next = 0, matches = 0;
    // A copy of `from` with its rules that match, and its groups and blocks that hold one.
    const std::function<std::unique_ptr<Holder>(const Holder&, Holder*)> keep = [&](const Holder& from, Holder* parent) {
        auto to = std::make_unique<Holder>(Holder{from.kind, 0, from.text, from.block, parent});
        to->source = &from;
        for (const auto& g : from.groups)
            if (auto kept = keep(*g, to.get()); !kept->rules.empty()) {
                kept->row = static_cast<int>(to->groups.size());
                to->nodes += kept->nodes;
                to->groups.push_back(std::move(kept));
            }
        for (const CssRuleNode* r : from.rules)
            if (hits[next++]) to->rules.push_back(r);
        to->nodes += to->rules.size();
        matches += to->rules.size();
        for (const auto& b : from.blocks)
            if (auto kept = keep(*b, to.get()); kept->nodes > 1) {
                kept->row = static_cast<int>(to->groups.size() + to->rules.size() + to->blocks.size());
                to->nodes += kept->nodes;
                to->blocks.push_back(std::move(kept));
            }
        return to;
    };
    Layout layout;
    layout.grouped = whole.grouped;
    for (const auto& root : whole.roots) {
        // The two base nodes always stay; a block's while it holds a match.
        auto kept = keep(*root, nullptr);
        if (root->kind != RuleTreeKind::Block || kept->nodes > 1) {
            kept->row = static_cast<int>(layout.roots.size());
            layout.roots.push_back(std::move(kept));
        }
    }
    layout.matches = matches;
    layout.whole = std::make_unique<Layout>(std::move(whole));  // the holders stay where they are
    return layout;
}

void RuleTreeModel::setFilter(const RuleFilter* filter) {
    beginResetModel();
    Layout whole = shown_.whole ? std::move(*shown_.whole) : std::move(shown_);
    shown_ = narrowed(std::move(whole), filter);
    endResetModel();
}

}  // namespace pavik
