#pragma once
// The built-in preview page: one sample of every rule, each behind an anchor named after it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/file_bytes.h"
#include "vocabulary/fixed_texts.h"
#include "workspace/document/progress_sink.h"
#include "workspace/document/rule_tree.h"

namespace pavik {

// The natural anchor of a rule: for a selector with a blank, Name + "_" + the text after the
// first blank ("DIV P" gives "DIV_P"); else, with a ":", the text before it ("A:hover" gives
// "A"); else the selector. Never empty, as no link reaches an empty name: where that rule
// gives nothing, the selector (":root"), or "_" for an empty selector. Two rules may share
// it ("DIV P" and "DIV.a P"): SamplePlan makes the page's anchors unique.
std::string ruleAnchorName(const TData2& rule);

// The section of the sample page a node's sample stands in; none for a base or group node,
// for BODY and for a rule whose sample another rule's stands for.
enum class SampleSection : uint8_t { None, Element, ElementClass, Class };

// What the sample page made from `tree` shows of each node, found in one walk over the tree,
// for a page of any range of it. The page writes its samples and anchors from it, and a click
// on a rule, or a rebuild while it is selected, goes to them.
//   - A rule with an element name makes a sample (element section; element and class section
//     when it has a class) unless BODY or an earlier rule in the tree made its key; a rule
//     without one always makes one (class section).
//   - A rule without a sample of its own is shown by the sample that stands for it: "A:hover"
//     by that of "A" (same element, same class). BODY has none.
//   - Every rule with a sample has its own anchor: its natural one where no other rule with a
//     sample shares it (the first of those that share it in tree order keeps it too); the
//     others get "_2", "_3", ... after it, the first such name no rule has.
//     "DIV P {} DIV.a P {}" gives "DIV_P" and "DIV_P_2"; ".red {} .red:hover {}" ".red" and
//     ".red_2". A rule shown by another's sample goes to that sample's anchor; BODY to its
//     natural one, which no sample carries.
// Rules are told apart by address and nodes by index: the plan holds while the tree's rules
// stay where they are. A default-made plan knows no nodes and gives every rule its natural
// anchor.
class SamplePlan {
public:
    SamplePlan() = default;
    explicit SamplePlan(const RuleTreeWalk& tree);

    std::string anchorOf(const CssRuleNode& rule) const;
    SampleSection sectionOf(size_t node) const {
        return node < sections_.size() ? sections_[node] : SampleSection::None;
    }
    // The node whose sample shows `node`: the rule whose sample stands for it, else `node`.
    size_t sampleNodeOf(size_t node) const;
    // The samples of the whole page.
    size_t sampleCount() const { return samples_; }

private:
    // The anchors other than the natural one, by rule address.
    std::vector<std::pair<const CssRuleNode*, std::string>> moved_;
    std::vector<SampleSection> sections_;  // by node
    // (node, node of the sample that stands for it), by node.
    std::vector<std::pair<size_t, size_t>> standIns_;
    size_t samples_ = 0;
};

// Where the preview goes after a rebuild: no anchor for no selection or a base node, the
// rule's anchor for a rule node, the node text for a group node.
std::string previewAnchor(const RuleTreeNode* selected, const SamplePlan& plan);

// "&", "<", ">" and '"' as character references. These bytes are never trail bytes.
std::string htmlEscape(std::string_view text);

// The nodes of the rule tree whose samples a page holds: [First, Last) in index order.
struct SampleRange {
    size_t First = 0;
    size_t Last = SIZE_MAX;
    bool holds(size_t node) const { return node >= First && node < Last; }
    bool operator==(const SampleRange&) const = default;
};

// A page of this many tree nodes or fewer holds every sample; the browser reads such a page
// in a fraction of a second (it styles only the samples in view).
inline constexpr size_t WholePageNodes = 5000;
// A bigger tree gives pages of this many nodes: the browser reads such a page in about 10 ms,
// so that a click on a rule beyond the page shown is shown within a tenth of a second.
inline constexpr size_t PageWindowNodes = 500;

// The nodes a page is to hold so that it shows the sample at node `selected` (none: the
// first), for a tree of `nodeCount` nodes, when the page shown holds `shown`: every node up
// to WholePageNodes; beyond, `shown` when it holds `selected`, else the PageWindowNodes nodes
// from a multiple of half that many that have `selected` in their middle half (or the last
// such window). The page shown for a rule is the one that holds its sample: pass
// SamplePlan::sampleNodeOf.
SampleRange sampleRange(size_t nodeCount, std::optional<size_t> selected, SampleRange shown);

struct SamplePageOptions {
    int DocType = 0;          // item of DocTypeItems
    bool ApplyCss = true;     // link the preview style sheet
    std::string CssFileName{TempPreviewCSS};  // the preview style sheet's file name, for the link
    std::string Charset{"Shift_JIS"};         // the page's character set, as declared
    // The samples written: those of the rules in the range, each as the whole page has it
    // (its anchor, and made only when no rule before it in the tree made its key). A page
    // without every node says, first, how many of the samples it leaves out.
    SampleRange Range;
    const SamplePlan* Plan = nullptr;   // the page's plan; made from the tree when null
};

// Whether pages made with `a` and with `b` from one tree are the same page (the plan
// follows from the tree).
bool samePage(const SamplePageOptions& a, const SamplePageOptions& b);

// The first lines of a preview page, each ending in CR LF: the document type line (none for
// item 0), HtmlHeadOpen, the character set's declaration and, when the style sheet is
// applied, its link.
std::string previewHeadLines(const SamplePageOptions& options);

// What a sample page holds before its body's contents: previewHeadLines, the style of the
// places the samples stand in, and HeadCloseBodyOpen. Pages with the same head differ only
// in their bodies.
std::string samplePageHead(const SamplePageOptions& options);

// The page, CP932 with CR LF line ends, to `sink` in pieces of about 64 KB. Every sample
// stands with its anchor in a place of its own ("<pavik-sample>"), which holds it whatever
// its rule does: fixed, sticky or absolute, huge or raised, it covers neither the page nor
// another sample. Off the screen a place is neither styled nor laid out, so that a page shows
// at once however many rules of the sheet its elements are matched against. Each of the
// three sections is a walk over the range; with a plan given, the page costs what its range
// holds. Progress: status "プレビュー用HTML作成中" over the range, then "(Element)" and
// "(Class)" over the samples of the later sections.
void buildSamplePage(const RuleTreeWalk& tree, const SamplePageOptions& options, const TextSink& sink,
                     ProgressSink* progress = nullptr);
// The whole page at once.
std::string buildSamplePage(const RuleTree& tree, const SamplePageOptions& options,
                            ProgressSink* progress = nullptr);

}  // namespace pavik
