#include "workspace/document/sample_page.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/cp932.h"
#include "platform/sjis.h"
#include "vocabulary/element_tables.h"
#include "vocabulary/fixed_texts.h"
#include "workspace/document/doc_types.h"

namespace pavik {

SampleRange sampleRange(size_t nodeCount, std::optional<size_t> selected, SampleRange shown) {
    if (nodeCount <= WholePageNodes) return {};
    const size_t at = std::min(selected.value_or(0), nodeCount - 1);
    if (shown.Last != SIZE_MAX && shown.holds(at)) return shown;
    constexpr size_t half = PageWindowNodes / 2;
    const size_t first = at < half / 2 ? 0 : (at - half / 2) / half * half;
    return {first, std::min(first + PageWindowNodes, nodeCount)};
}

namespace {

// "&", "<", ">" and '"' as character references. These bytes are never trail bytes.
void appendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
}

struct Texts {
    std::string elementLabel = toCp932("エレメント ");
    std::string classLabel = toCp932("クラス ");
    std::string upArrow = toCp932("↑");
    std::string elementBand = toCp932("【//////////// エレメント ////////////】</div><br>");
    std::string elementClassBand =
        toCp932("【//////////// エレメント + クラス ////////////】</div><br>");
    std::string classBand = toCp932("【//////////// クラス ////////////】</div><br>");
};
const Texts& texts() {
    static const Texts t;
    return t;
}

// Elements that change how the rest of a page is read, or act on the whole page: a sample
// never is one of them.
constexpr std::string_view kPageElements[] = {
    "html", "head", "body", "title", "base", "link", "meta", "style", "script", "noscript", "template",
    "xmp", "iframe", "noembed", "noframes", "plaintext", "frameset", "frame", "svg", "math", "image"};

// The element a browser makes of a rule's name: its leading plain name (an ASCII letter,
// then ASCII letters, digits or "-") when a blank or the end of the name follows, unless it
// is one of kPageElements; else the generic template's element. So the page holds no
// markup of the sheet's making.
std::string_view sampleTag(std::string_view name) {
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    size_t n = 0;
    while (n < name.size() && (letter(name[n]) || (n > 0 && ((name[n] >= '0' && name[n] <= '9') || name[n] == '-')))) ++n;
    const std::string_view tag = name.substr(0, n);
    if (tag.empty() || (n < name.size() && name[n] != ' ')) return TagNames[0];
    for (std::string_view page : kPageElements)
        if (sjis::equalsIgnoreCase(tag, page)) return TagNames[0];
    return tag;
}

// Appends the sample of one element. The template is that of the TagNames entry equal to
// `entry` (exact, case-sensitive), the generic one when there is none; the tag is sampleTag's.
void appendSample(std::string& out, std::string_view entry, std::string_view tag, std::string_view cls,
                  std::string_view label, size_t nodeIndex) {
    const std::string_view t = sampleTag(tag);
    const auto open = [&] {
        out += '<';
        out += t;
        out += cls;
    };
    const auto close = [&] {
        out += "</";
        out += t;
        out += '>';
    };
    const auto element = [&](std::string_view afterOpen, std::string_view afterClose) {
        open();
        out += afterOpen;
        out += label;
        close();
        out += afterClose;
    };
    const int index = tagIndex(entry);
    const std::string_view e = index < 0 ? std::string_view() : TagNames[static_cast<size_t>(index)];
    if (e == "SPAN") return element(">", "<br>");
    if (e == "BODY") return;
    if (e == "HR") {
        open();
        out += '>';
        out += texts().upArrow;
        out += label;
        return;
    }
    if (e == "A") {
        open();
        out += " href=\"#";
        out += std::to_string(nodeIndex);
        out += "\">";
        out += label;
        out += "</a><br>";
        return;
    }
    if (e == "INPUT" || e == "BUTTON") return element(">", "<br><br>");
    if (e == "SELECT") return element("><option value=\"#\" selected>", "");
    if (e == "TABLE") {
        open();
        out += "><tr><td>";
        out += label;
        out += "</td></tr>";
        return close();
    }
    if (e == "TD" || e == "TH") {
        out += "<table><tr>";
        return element(">", "</tr></table>");
    }
    if (e == "TR" || e == "TBODY" || e == "THEAD" || e == "TFOOT") {
        out += "<table>";
        open();
        out += "><td>";
        out += label;
        out += "</td>";
        close();
        out += "</table>";
        return;
    }
    if (e == "CAPTION") {
        out += "<table>";
        return element(">", "<tr><td></td></tr></table>");
    }
    if (e == "IMG") {
        out += "<br>";
        open();
        out += '>';
        out += label;
        out += "<br><br>";
        return;
    }
    element(">", "");
}

// Each sample stands with its anchor in a place of its own: a block that is the containing
// block of its positioned and fixed descendants, paints them as one layer and clips them,
// between one line's height and half the view's (twelve lines' in a short view: a large
// heading shows whole). A sample that its rule makes fixed, sticky, absolute, huge or raised
// above others stays in its place and covers no other sample. Off the screen the place's contents are neither styled nor laid out (its size is
// the one it last had, or three lines): matching an element against the rules of a big
// sheet takes up to a millisecond, and an anchor ("A") is an element too. A custom element,
// so that no rule of the sheet (DIV, DIV P, ...) applies to the place.
constexpr std::string_view SampleBoxOpen = "<pavik-sample>";
constexpr std::string_view SampleBoxClose = "</pavik-sample>";
constexpr std::string_view SampleBoxStyle =
    "<style>pavik-sample{display:block;contain:layout paint;min-height:2em;max-height:max(50vh,12em);"
    "content-visibility:auto;contain-intrinsic-size:auto 3em}</style>";

// The first line of a sample's place: the place opened, the anchor.
void appendAnchorLine(std::string& out, const std::string& anchor) {
    out += SampleBoxOpen;
    out += "<a name=\"";
    appendEscaped(out, anchor);
    out += "\"></a><br>\r\n";
}

bool isGrouped(const TData2& r) { return r.Selector.find_first_of(" ,") != std::string::npos; }

// The class attribute of a rule's sample, empty when it has no class.
void appendClassAttribute(std::string& out, const TData2& r) {
    if (r.CssClass.empty()) return;
    out += " class=\"";
    appendEscaped(out, r.CssClass);
    out += '"';
}

// The keys of the rules with an element name that made a sample: a rule's selector when it
// holds a blank or a comma, else its name and class attribute. A rule whose key was made
// before makes none. The set holds places in a list of the rules, and makes their keys when
// it compares them.
class SampleKeys {
public:
    SampleKeys(const std::vector<const CssRuleNode*>& rules, size_t count)
        : rules_(rules), set_(count, Hash{this}, Equal{this}) {}
    // The place of the earlier rule that made the key of rules[at]; none when the key is new.
    std::optional<size_t> insert(size_t at) {
        const auto [found, inserted] = set_.insert(at);
        return inserted ? std::nullopt : std::optional(*found);
    }

private:
    static void appendKey(std::string& out, const TData2& r) {
        if (isGrouped(r)) {
            out += r.Selector;
        } else {
            out += r.Name;
            appendClassAttribute(out, r);
        }
    }
    struct Hash {
        SampleKeys* keys;
        size_t operator()(size_t at) const {
            std::string& k = keys->a_;
            k.clear();
            appendKey(k, keys->rules_[at]->Data);
            return std::hash<std::string_view>{}(k);
        }
    };
    struct Equal {
        SampleKeys* keys;
        bool operator()(size_t x, size_t y) const {
            keys->a_.clear();
            keys->b_.clear();
            appendKey(keys->a_, keys->rules_[x]->Data);
            appendKey(keys->b_, keys->rules_[y]->Data);
            return keys->a_ == keys->b_;
        }
    };
    const std::vector<const CssRuleNode*>& rules_;
    std::string a_, b_;
    std::unordered_set<size_t, Hash, Equal> set_;
};

// Writes the page's lines to the sink once a piece has gathered.
class PageOut {
public:
    explicit PageOut(const TextSink& sink) : sink_(sink) { text.reserve(kPiece + 4096); }
    void line(std::string_view s) {
        text += s;
        text += "\r\n";
        flush(kPiece);
    }
    void flush(size_t atLeast = 1) {
        if (text.size() < atLeast) return;
        sink_(text);
        text.clear();
    }
    std::string text;  // what is not yet written

private:
    static constexpr size_t kPiece = 65536;
    const TextSink& sink_;
};

// The line of a page that holds only some of the samples: how many it leaves out.
std::string omittedSamplesLine(size_t samples, size_t shown) {
    return toCp932(std::string("<div style=\"margin:2px;padding:2px;border:thin gray solid;background-color:white;color:black\">") +
                   "見本 " + std::to_string(samples) + " 個のうち " + std::to_string(shown) +
                   " 個を載せています (" + std::to_string(samples - shown) +
                   " 個は省略)。ほかの規則の見本は、規則ツリーでその規則を選ぶと表示されます。</div><br>");
}

// The sample line of a rule with an element name (the sample and "<br>", then its place
// closed; without a line end).
void appendSampleLine(std::string& out, const TData2& r, size_t nodeIndex, std::string& label, std::string& inner) {
    const size_t blank = r.Selector.find(' ');
    const std::string_view child = blank == std::string::npos ? std::string_view() : std::string_view(r.Selector).substr(blank + 1);
    label.clear();
    if (r.CssClass.empty()) {
        label += texts().elementLabel;
        appendEscaped(label, r.Selector);
    } else {
        label += texts().classLabel;
        appendEscaped(label, r.Name);
        label += " . ";
        appendEscaped(label, r.CssClass);
    }
    label += ' ';
    if (blank != std::string::npos && tagIndex(child) >= 0) {
        inner.clear();
        appendSample(inner, child, child, "", label, nodeIndex);
        if (r.Name != "BODY" && r.Name != "HR") appendSample(out, r.Name, r.Name, "", inner, nodeIndex);
    } else {
        std::string cls;
        appendClassAttribute(cls, r);
        appendSample(out, r.Name, r.Name, cls, label, nodeIndex);
    }
    out += "<br>";
    out += SampleBoxClose;
}

}  // namespace

std::string ruleAnchorName(const TData2& rule) {
    const std::string_view sel = rule.Selector;
    if (size_t blank = sel.find(' '); blank != std::string::npos)
        return (rule.Name + "_").append(sel.substr(blank + 1));
    std::string anchor(sel.substr(0, sel.find(':')));
    if (anchor.empty()) anchor = sel.empty() ? "_" : std::string(sel);
    return anchor;
}

SamplePlan::SamplePlan(const RuleTreeWalk& tree) : sections_(tree.count, SampleSection::None) {
    // The rules with a sample in tree order with their nodes, and the rules another rule's
    // sample stands for with the place of that rule in the list.
    std::vector<const CssRuleNode*> sampled;
    std::vector<size_t> sampledNodes;
    std::vector<std::pair<const CssRuleNode*, size_t>> standIns;
    {
        SampleKeys keys(sampled, tree.count);
        size_t node = 0;
        tree.walk([&](RuleTreeKind kind, const CssRuleNode* rule) {
            const size_t at = node++;
            if (kind != RuleTreeKind::Rule) return;
            const TData2& r = rule->Data;
            if (r.Name == "BODY" && r.CssClass.empty() && !isGrouped(r)) return;  // no sample, none stands for it
            sampled.push_back(rule);
            if (!r.Name.empty()) {
                if (const std::optional<size_t> earlier = keys.insert(sampled.size() - 1)) {
                    sampled.pop_back();
                    standIns.emplace_back(rule, *earlier);
                    standIns_.emplace_back(at, sampledNodes[*earlier]);
                    return;
                }
            }
            sampledNodes.push_back(at);
            sections_[at] = r.Name.empty()       ? SampleSection::Class
                            : r.CssClass.empty() ? SampleSection::Element
                                                 : SampleSection::ElementClass;
        });
    }
    samples_ = sampled.size();
    // The natural anchors, and which of them more than one sample would carry: found by
    // sorting their hashes, which is many times quicker on a big sheet than a hash table.
    const size_t n = sampled.size();
    std::vector<std::string> names;
    names.reserve(n);
    std::vector<std::pair<size_t, size_t>> byHash;  // (hash of the natural anchor, sample)
    byHash.reserve(n);
    for (const CssRuleNode* rule : sampled) {
        names.push_back(ruleAnchorName(rule->Data));
        byHash.emplace_back(std::hash<std::string_view>{}(names.back()), byHash.size());
    }
    std::sort(byHash.begin(), byHash.end());
    std::vector<bool> later(n);  // shares its natural anchor with a sample before it
    for (size_t from = 0, to; from < n; from = to) {
        for (to = from + 1; to < n && byHash[to].first == byHash[from].first;) ++to;
        for (size_t i = from + 1; i < to; ++i)
            for (size_t j = from; j < i && !later[byHash[i].second]; ++j)
                later[byHash[i].second] = names[byHash[j].second] == names[byHash[i].second];
    }
    // A natural anchor taken by a sample. A suffixed one is never taken by another suffixed
    // one: it splits into its natural anchor and number at its last "_".
    const auto taken = [&](const std::string& anchor) {
        const size_t h = std::hash<std::string_view>{}(anchor);
        for (auto at = std::lower_bound(byHash.begin(), byHash.end(), std::pair(h, size_t{0}));
             at != byHash.end() && at->first == h; ++at)
            if (names[at->second] == anchor) return true;
        return false;
    };
    // The first sample of a shared natural anchor keeps it; the others get the first free
    // suffix after it, in tree order.
    std::unordered_map<std::string_view, size_t> nextSuffix;
    for (size_t s = 0; s < n; ++s) {
        if (!later[s]) continue;
        size_t& next = nextSuffix[names[s]];
        if (next == 0) next = 2;
        std::string anchor;
        do anchor = names[s] + "_" + std::to_string(next++);
        while (taken(anchor));
        moved_.emplace_back(sampled[s], std::move(anchor));
    }
    const auto byRule = [](const auto& x, const auto& y) { return std::less<const CssRuleNode*>{}(x.first, y.first); };
    std::sort(moved_.begin(), moved_.end(), byRule);
    std::vector<std::pair<const CssRuleNode*, std::string>> standing;
    for (const auto& [rule, owner] : standIns)
        if (std::string anchor = anchorOf(*sampled[owner]); anchor != ruleAnchorName(rule->Data))
            standing.emplace_back(rule, std::move(anchor));
    moved_.insert(moved_.end(), std::make_move_iterator(standing.begin()), std::make_move_iterator(standing.end()));
    std::sort(moved_.begin(), moved_.end(), byRule);
}

std::string SamplePlan::anchorOf(const CssRuleNode& rule) const {
    const auto moved = std::lower_bound(moved_.begin(), moved_.end(), &rule,
                                        [](const auto& entry, const CssRuleNode* r) {
                                            return std::less<const CssRuleNode*>{}(entry.first, r);
                                        });
    return moved != moved_.end() && moved->first == &rule ? moved->second : ruleAnchorName(rule.Data);
}

size_t SamplePlan::sampleNodeOf(size_t node) const {
    const auto at = std::lower_bound(standIns_.begin(), standIns_.end(), std::pair(node, size_t{0}));
    return at != standIns_.end() && at->first == node ? at->second : node;
}

std::string previewAnchor(const RuleTreeNode* selected, const SamplePlan& plan) {
    if (!selected) return {};
    switch (selected->Kind) {
        case RuleTreeKind::Rule: return plan.anchorOf(*selected->Rule);
        case RuleTreeKind::Group: return selected->Text;
        default: return {};
    }
}

std::string htmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    appendEscaped(out, text);
    return out;
}

bool samePage(const SamplePageOptions& a, const SamplePageOptions& b) {
    return a.DocType == b.DocType && a.ApplyCss == b.ApplyCss && a.CssFileName == b.CssFileName &&
           a.Charset == b.Charset && a.Range == b.Range;
}

std::string previewHeadLines(const SamplePageOptions& options) {
    std::string out;
    if (std::string doctype = docTypeLine(options.DocType); !doctype.empty()) out += doctype + "\r\n";
    out += std::string(HtmlHeadOpen) + "\r\n";
    out += charsetDeclaration(options.Charset) + "\r\n";
    if (options.ApplyCss)
        out += "<link rel=\"stylesheet\" href=\"" + options.CssFileName + "\" type=\"text/css\">\r\n";
    return out;
}

std::string samplePageHead(const SamplePageOptions& options) {
    return previewHeadLines(options) + std::string(SampleBoxStyle) + "\r\n" + std::string(HeadCloseBodyOpen);
}

void buildSamplePage(const RuleTreeWalk& tree, const SamplePageOptions& options, const TextSink& sink,
                     ProgressSink* progress) {
    const Texts& tx = texts();
    const size_t first = std::min(options.Range.First, tree.count), last = std::min(options.Range.Last, tree.count);
    std::optional<SamplePlan> ownPlan;
    if (!options.Plan) ownPlan.emplace(tree);
    const SamplePlan& plan = options.Plan ? *options.Plan : *ownPlan;
    PageOut out(sink);
    out.text += samplePageHead(options);
    out.line("");
    size_t inSection[4] = {};  // the range's samples by section
    for (size_t at = first; at < last; ++at) ++inSection[static_cast<size_t>(plan.sectionOf(at))];
    if (first > 0 || last < tree.count)
        out.line(omittedSamplesLine(plan.sampleCount(), last - first - inSection[0]));
    if (tree.count > 2) out.line(std::string(SectionBanner) + tx.elementBand);

    std::string label, inner;
    // One section: the walk over the range, and the samples of the section in it, each after
    // its anchor. Progress over the range for the first section, over the samples for the others.
    const auto section = [&](SampleSection which, std::string_view status, const auto& writeSample) {
        if (progress) {
            progress->setProgress(0);
            progress->setStatus(status);
        }
        const size_t samples = inSection[static_cast<size_t>(which)];
        if (which != SampleSection::Element) {
            if (samples == 0) return;
            out.line("<br>" + std::string(SectionBanner) + (which == SampleSection::Class ? tx.classBand : tx.elementClassBand));
        }
        ProgressSteps steps(progress, which == SampleSection::Element ? last - first : samples);
        size_t at = first, k = 0;
        tree.walkRange(first, last, [&](RuleTreeKind, const CssRuleNode* rule) {
            const size_t node = at++;
            if (which == SampleSection::Element) steps.step(node - first);
            if (plan.sectionOf(node) != which) return;
            if (which != SampleSection::Element) steps.step(k++);
            appendAnchorLine(out.text, plan.anchorOf(*rule));
            writeSample(rule->Data, node);
        });
    };
    const auto elementSample = [&](const TData2& r, size_t node) {
        appendSampleLine(out.text, r, node, label, inner);
        out.line("");
    };
    section(SampleSection::Element, "プレビュー用HTML作成中", elementSample);
    section(SampleSection::ElementClass, "プレビュー用HTML作成中(Element)", elementSample);
    section(SampleSection::Class, "プレビュー用HTML作成中(Class)", [&](const TData2& r, size_t) {
        out.text += "<DIV class=\"";
        appendEscaped(out.text, r.CssClass);
        out.text += "\">";
        out.text += tx.classLabel;
        appendEscaped(out.text, r.CssClass);
        out.text += "</DIV><br>";
        out.line(SampleBoxClose);
    });
    out.line(BodyHtmlClose);
    out.flush();
    if (progress) progress->setProgress(0);
}

std::string buildSamplePage(const RuleTree& tree, const SamplePageOptions& options, ProgressSink* progress) {
    std::string page;
    buildSamplePage(walkOf(tree), options, [&page](std::string_view piece) { page += piece; }, progress);
    return page;
}

}  // namespace pavik
