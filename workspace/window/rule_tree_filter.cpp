// The rule tree narrowed by a filter: the whole tree, laid out once, is walked in its order
// and the rules that match are copied with the nodes that hold them, so that a keystroke in
// the filter box costs one test per rule and a pointer per match, never a sort. The tests,
// which read each rule's declarations from all over memory, run on a few threads at once
// for a big tree.
#include <algorithm>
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
    // Every rule in the order the holders below take them.
    std::vector<const CssRuleNode*> all;
    all.reserve(whole.matches);
    for (const auto& base : whole.bases) {
        all.insert(all.end(), base->rules.begin(), base->rules.end());
        for (const auto& group : base->groups) all.insert(all.end(), group->rules.begin(), group->rules.end());
    }
    const std::vector<char> hits = matchesOf(all, *filter);
    size_t next = 0;

    Layout layout = emptyLayout();
    layout.grouped = whole.grouped;
    size_t matches = 0;
    const auto keep = [&](const Holder& from, Holder& to) {
        to.source = &from;
        for (const CssRuleNode* r : from.rules)
            if (hits[next++]) to.rules.push_back(r);
        matches += to.rules.size();
    };
    for (size_t b = 0; b < 2; ++b) {
        const Holder& from = *whole.bases[b];
        Holder& to = *layout.bases[b];
        keep(from, to);
        // A group stays when it holds a match.
        for (const auto& group : from.groups) {
            auto kept = std::make_unique<Holder>(
                Holder{RuleTreeKind::Group, static_cast<int>(to.groups.size()), group->text, {}, {}});
            keep(*group, *kept);
            if (!kept->rules.empty()) to.groups.push_back(std::move(kept));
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
