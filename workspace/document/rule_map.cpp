#include "workspace/document/rule_map.h"

#include "workspace/document/css_writer.h"

namespace pavik {

std::string ruleMapText(const StyleDocument& doc) {
    // The kept texts and the blocks stand where the file has them, as the file has them, and
    // so a rule inside a block stands inside it. A rule's block
    // starts on a line of its own, as in the file: a string the selector leaves open ends
    // where the file's does.
    std::string map;
    const RuleList rules = doc.rules();
    const auto& kept = doc.frame();
    size_t k = 0;
    for (size_t i = 0; i <= rules.size(); ++i) {
        for (; k < kept.size() && kept[k].BeforeRule <= i; ++k) appendWrittenFrameItem(map, kept[k]);
        if (i == rules.size()) break;
        appendWrittenSelector(map, rules[i]->Data);
        map += " {\r\n";
        map += RuleMapProperty;
        map += ':';
        map += std::to_string(i);
        map += "}\r\n";
    }
    return map;
}

}  // namespace pavik
