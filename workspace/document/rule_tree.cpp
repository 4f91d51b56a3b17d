#include "workspace/document/rule_tree.h"

#include <algorithm>
#include <cstdint>

#include "platform/cp932.h"
#include "platform/sjis.h"

namespace pavik {

namespace {
const std::string& elementBaseText() {
    static const std::string s = toCp932("エレメント");
    return s;
}
const std::string& classBaseText() {
    static const std::string s = toCp932("クラス");
    return s;
}

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// Appends `selector` with every letter that is a character of its own in lower case (a trail
// byte never is), as compareSelectors folds it.
void appendFolded(std::string& out, std::string_view selector) {
    for (size_t i = 0; i < selector.size();) {
        const size_t n = sjis::charLength(selector, i);
        if (n == 1)
            out += lowerAscii(selector[i]);
        else
            out.append(selector.substr(i, n));
        i += n;
    }
}

}  // namespace

std::vector<const CssRuleNode*> ruleDisplayOrder(const StyleDocument& doc) {
    // compareSelectors, with every selector folded once into one buffer: the sort compares
    // the first eight bytes as a number, then bytes, and only selectors equal but for letter
    // case ask compareSelectors.
    const size_t n = doc.ruleCount();
    size_t bytes = 0;
    for (const CssRuleNode* r : doc.rules()) bytes += r->Data.Selector.size();
    std::string folded;
    folded.reserve(bytes);
    std::vector<size_t> starts;
    starts.reserve(n + 1);
    for (const CssRuleNode* r : doc.rules()) {
        starts.push_back(folded.size());
        appendFolded(folded, r->Data.Selector);
    }
    starts.push_back(folded.size());
    const auto key = [&](size_t i) { return std::string_view(folded).substr(starts[i], starts[i + 1] - starts[i]); };
    struct Entry {
        std::uint64_t prefix;  // the key's first bytes, the first one highest
        size_t index;
    };
    std::vector<Entry> order(n);
    for (size_t i = 0; i < n; ++i) {
        const std::string_view k = key(i);
        std::uint64_t prefix = 0;
        for (size_t b = 0; b < 8; ++b) prefix = prefix << 8 | (b < k.size() ? static_cast<unsigned char>(k[b]) : 0);
        order[i] = {prefix, i};
    }
    const auto before = [&](const Entry& a, const Entry& b) {
        if (a.prefix != b.prefix) return a.prefix < b.prefix;
        const int c = key(a.index).compare(key(b.index));  // bytes compared as unsigned
        if (c != 0) return c < 0;
        const std::string_view x = doc.rules()[a.index]->Data.Selector;
        const std::string_view y = doc.rules()[b.index]->Data.Selector;
        return x != y && compareSelectors(x, y) < 0;
    };
    if (!std::is_sorted(order.begin(), order.end(), before)) std::stable_sort(order.begin(), order.end(), before);
    std::vector<const CssRuleNode*> rules;
    rules.reserve(n);
    for (const Entry& e : order) rules.push_back(doc.rules()[e.index]);
    return rules;
}

RuleTreeContents ruleTreeContents(const StyleDocument& doc) {
    RuleTreeContents c;
    std::vector<const CssRuleNode*> sorted = ruleDisplayOrder(doc);
    if (doc.blocks().empty()) {
        c.rules[nullptr] = std::move(sorted);
        return c;
    }
    for (const CssRuleNode* r : sorted) c.rules[r->Block].push_back(r);
    std::vector<const CssBlock*> blocks;
    blocks.reserve(doc.blocks().size());
    for (const CssBlock& b : doc.blocks()) blocks.push_back(&b);
    std::stable_sort(blocks.begin(), blocks.end(), [](const CssBlock* x, const CssBlock* y) {
        return compareSelectors(x->Prelude, y->Prelude) < 0;
    });
    for (const CssBlock* b : blocks) c.blocks[b->Parent].push_back(b);
    return c;
}

namespace {

// The nodes of one container (the top level: its base nodes; a block: its own) at `level`.
class TreeBuilder {
public:
    TreeBuilder(const StyleDocument& doc, bool grouped) : c_(ruleTreeContents(doc)), grouped_(grouped) {}

    RuleTree build() {
        RuleTree classes{{RuleTreeKind::ClassBase, 0, ImageClassBase, classBaseText(), nullptr}};
        out_.push_back({RuleTreeKind::ElementBase, 0, ImageElementBase, elementBaseText(), nullptr});
        addRules(nullptr, 1, classes);
        out_.insert(out_.end(), std::make_move_iterator(classes.begin()), std::make_move_iterator(classes.end()));
        addBlocks(nullptr, 0);
        return std::move(out_);
    }

private:
    // The rules of `block` at `level`: element rules (in groups, grouped) into out_, the
    // others into `classes` (the class base node's, or out_ itself for a block).
    void addRules(const CssBlock* block, int level, RuleTree& classes) {
        const auto found = c_.rules.find(block);
        if (found == c_.rules.end()) return;
        const SmallString* lastGroup = nullptr;
        for (const CssRuleNode* r : found->second) {
            const TData2& d = r->Data;
            if (!grouped_) {
                if (d.CssClass.empty())
                    out_.push_back({RuleTreeKind::Rule, level, ImageElementRule, std::string(d.Selector), r});
                else
                    classes.push_back({RuleTreeKind::Rule, level, ImageClassRule, std::string(d.Selector), r});
            } else if (!d.Name.empty()) {
                if (!lastGroup || *lastGroup != d.Name) {
                    lastGroup = &d.Name;
                    out_.push_back({RuleTreeKind::Group, level, ImageGroup, std::string(d.Name), nullptr});
                }
                out_.push_back({RuleTreeKind::Rule, level + 1, ImageElementRule, std::string(d.Selector), r});
            } else {
                // "." + class is the selector itself; a rule with neither part (":root")
                // shows its selector rather than a bare ".".
                std::string text = d.CssClass.empty() ? std::string(d.Selector) : "." + d.CssClass;
                classes.push_back({RuleTreeKind::Rule, level, ImageClassRule, std::move(text), r});
            }
        }
    }

    void addBlocks(const CssBlock* parent, int level) {
        const auto found = c_.blocks.find(parent);
        if (found == c_.blocks.end()) return;
        for (const CssBlock* b : found->second) {
            out_.push_back({RuleTreeKind::Block, level, ImageBlock, std::string(b->Prelude), nullptr, b});
            RuleTree classes;
            addRules(b, level + 1, classes);
            out_.insert(out_.end(), std::make_move_iterator(classes.begin()), std::make_move_iterator(classes.end()));
            addBlocks(b, level + 1);
        }
    }

    RuleTreeContents c_;
    bool grouped_;
    RuleTree out_;
};

}  // namespace

RuleTree buildRuleTree(const StyleDocument& doc, bool grouped) { return TreeBuilder(doc, grouped).build(); }

RuleTreeWalk walkOf(const RuleTree& tree) {
    return {tree.size(), [&tree](size_t first, size_t last, const RuleTreeWalk::Visit& visit) {
                for (size_t i = first; i < last && i < tree.size(); ++i) visit(tree[i].Kind, tree[i].Rule);
            }};
}

}  // namespace pavik
