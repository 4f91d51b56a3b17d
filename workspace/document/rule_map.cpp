#include "workspace/document/rule_map.h"

#include "workspace/document/css_writer.h"

namespace pavik {

std::vector<std::string> ruleMapPieces(const StyleDocument& doc, size_t pieceBytes) {
    // The kept texts and the blocks stand where the file has them, as the file has them, and
    // so a rule inside a block stands inside it. A rule's block
    // starts on a line of its own, as in the file: a string the selector leaves open ends
    // where the file's does.
    std::vector<std::string> pieces(1);
    size_t depth = 0;  // blocks open
    const auto ended = [&] {  // a text ended: at the top level a piece may be full
        if (depth == 0 && pieces.back().size() >= pieceBytes) pieces.emplace_back();
    };
    const RuleList rules = doc.rules();
    const auto& kept = doc.frame();
    size_t k = 0;
    for (size_t i = 0; i <= rules.size(); ++i) {
        for (; k < kept.size() && kept[k].BeforeRule <= i; ++k) {
            appendWrittenFrameItem(pieces.back(), kept[k]);
            if (kept[k].Kind == FrameKind::BlockStart) ++depth;
            if (kept[k].Kind == FrameKind::BlockEnd && depth > 0) --depth;
            ended();
        }
        if (i == rules.size()) break;
        std::string& map = pieces.back();
        appendWrittenSelector(map, rules[i]->Data);
        map += " {\r\n";
        map += RuleMapProperty;
        map += ':';
        map += std::to_string(i);
        map += "}\r\n";
        ended();
    }
    if (pieces.size() > 1 && pieces.back().empty()) pieces.pop_back();
    return pieces;
}

std::string ruleMapText(const StyleDocument& doc) {
    std::string map;
    for (const std::string& piece : ruleMapPieces(doc)) map += piece;
    return map;
}

}  // namespace pavik
