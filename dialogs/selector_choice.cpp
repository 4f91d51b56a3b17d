/*
 * Turns a SelectorChoice into selector text and a rule record, using the rows of the selector
 * table, where child rows (Kind not 0) are joined to the element row above them. composeSelector
 * returns nothing until the active page's choice is complete; newRuleRecord builds on it.
 */
#include "dialogs/selector_choice.h"

#include "dialogs/selector_table.h"

namespace pavik {

// The element row's name is taken even for a child row, so the class goes between element and
// child name, e.g. row 2 with "x" gives "A.x:visited".
std::string classSelector(int row, std::string_view cssClass) {
    const SelectorRow* r = selectorRow(row);
    if (!r) return {};
    std::string text(selectorRow(selectorElementRow(row))->Name);
    text += '.';
    text += cssClass;
    if (r->Kind != 0) text += r->Name;
    return text;
}

bool canBeChildRow(int row) {
    const SelectorRow* r = selectorRow(row);
    return r && r->Kind == 0;
}

// canBeChildRow is tested first, so selectorRow is not null in the name comparisons after it.
bool canBeParentRow(int row) {
    return canBeChildRow(row) && selectorRow(row)->Name != "HR" && selectorRow(row)->Name != "OPTION" &&
           !isEmptyElementRow(row);
}

std::optional<std::string> composeSelector(const SelectorChoice& c) {
    switch (c.page) {
    case SelectorPageBasic: {
        if (!selectorRow(c.row)) return std::nullopt;
        if (c.list.empty()) return selectorRowText(c.row);
        std::string joined;
        for (const std::string& line : c.list) {
            // Lines are joined with a bare comma and no blank, e.g. "H1" and "H2" give "H1,H2".
            if (!joined.empty()) joined += ',';
            joined += line;
        }
        return joined;
    }
    case SelectorPageClass:
        if (!selectorRow(c.row) || c.cssClass.empty() || !c.classUsable) return std::nullopt;
        return classSelector(c.row, c.cssClass);
    case SelectorPageChild:
        if (!canBeParentRow(c.parentRow) || !canBeChildRow(c.childRow)) return std::nullopt;
        return std::string(selectorRow(c.parentRow)->Name) + ' ' + std::string(selectorRow(c.childRow)->Name);
    default:
        return std::nullopt;
    }
}

std::optional<TData2> newRuleRecord(const SelectorChoice& c) {
    std::optional<std::string> selector = composeSelector(c);
    if (!selector) return std::nullopt;
    // composeSelector returns a selector only after finding this row, so the pointer is not null
    // here.
    const SelectorRow& from = *selectorRow(c.page == SelectorPageChild ? c.childRow : c.row);
    SelectorParts parts = deriveSelectorParts(*selector);
    TData2 rule;
    rule.Name = std::move(parts.Name);
    rule.CssClass = std::move(parts.CssClass);
    rule.Selector = std::move(*selector);
    rule.IE = from.IE;
    rule.NS4 = from.NS4;
    rule.NS6 = from.NS6;
    rule.Group = from.Group;
    return rule;
}

}  // namespace pavik
