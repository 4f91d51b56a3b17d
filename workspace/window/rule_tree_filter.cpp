// The rule tree narrowed by a filter: the whole tree, laid out once, is walked in its order
// and the rules that match are copied with the nodes that hold them, so that a keystroke in
// the filter box costs one test per rule and a pointer per match, never a sort.
#include "workspace/window/rule_tree_model.h"

namespace pavik {

RuleTreeModel::Layout RuleTreeModel::narrowed(Layout whole, const RuleFilter* filter) {
    if (!filter || filter->empty()) return whole;
    Layout layout = emptyLayout();
    layout.grouped = whole.grouped;
    size_t matches = 0;
    const auto keep = [&](const Holder& from, Holder& to) {
        to.source = &from;
        for (const CssRuleNode* r : from.rules)
            if (filter->matches(*r)) to.rules.push_back(r);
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
