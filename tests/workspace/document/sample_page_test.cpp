/*
 * Checks the sample page and the document type table as text, without a browser. Each page built
 * from a rule tree is split into CRLF lines, decoded from CP932, and compared line by line or
 * searched for anchor and sample pairs. Every sample sits in a pavik-sample place: an anchor line
 * opens it and the sample line closes it, under a banner for each section. Further tests check
 * that the anchor names from ruleAnchorName, previewAnchor, SamplePlan and the page agree, the
 * status text per section, and the windowing of big trees by sampleRange, where a range page
 * repeats the whole page's samples after a line counting them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "platform/cp932.h"
#include "platform/sjis.h"
#include "workspace/document/css_reader.h"
#include "workspace/document/doc_types.h"
#include "workspace/document/sample_page.h"

using namespace pavik;

namespace {

// The opening div of every section banner. Pages are compared with it verbatim, including the
// blank before the semicolon.
const std::string kBanner =
    "<div style=\"margin:2px;border:thin green solid;border-width:3px;"
    "background-color:black ;color:lime\">";

// The page must end in CRLF, and its first LF must be the one right after the first CR, so no bare
// LF comes before any CRLF. The lines are decoded from CP932 so they compare with the UTF-8
// literals in these tests.
std::vector<std::string> pageLines(const StyleDocument& doc, SamplePageOptions options = {}) {
    std::string page = buildSamplePage(buildRuleTree(doc, false), options);
    EXPECT_EQ(page.substr(page.size() - 2), "\r\n");
    EXPECT_EQ(page.find('\n'), page.find("\r\n") + 1);
    std::vector<std::string> lines;
    for (const std::string& l : sjis::splitLines(page)) lines.push_back(decodeCp932(l));
    return lines;
}

// The style line the page head carries for the places, compared verbatim. Its containment and
// height caps are what keep a sample inside its own place in the browser tests.
const std::string kPlaceStyle =
    "<style>pavik-sample{display:block;contain:layout paint;min-height:2em;max-height:max(50vh,12em);"
    "content-visibility:auto;contain-intrinsic-size:auto 3em}</style>";

// The anchor line of a sample, which opens its place, and the sample line, which closes it.
std::string anchored(const std::string& name) { return "<pavik-sample><a name=\"" + name + "\"></a><br>"; }
std::string placed(const std::string& sample) { return sample + "</pavik-sample>"; }

// The sample line of a document holding one element rule (with or without a class), out of
// its place.
std::string sampleOf(const std::string& css) {
    // The page of one rule has nine lines: five head lines, the section banner, the anchor line,
    // the sample line and the closing line. Any fewer means no sample was made. The sample is then
    // the second-to-last line, and the line above it must be its anchor.
    std::vector<std::string> lines = pageLines(AnalyzeCSS(css).Document);
    if (lines.size() < 9) return "(" + std::to_string(lines.size()) + " lines)";
    const std::string& line = lines[lines.size() - 2];
    const std::string close = "</pavik-sample>";
    if (!lines[lines.size() - 3].starts_with("<pavik-sample><a name=") || !line.ends_with(close))
        return "(not in its place) " + line;
    return line.substr(0, line.size() - close.size());
}

}  // namespace

// Document type 0 and any number outside the table give no line. Items 10, 12 and 14 give the XML
// declaration with its Shift_JIS encoding, followed on the same line by the line of the item just
// before them.
TEST(DocTypes, TheW3cIdentifiersKeepTheirNumbersAndTodaysHtmlComesAfterThem) {
    ASSERT_EQ(DocTypeItems.size(), 16u);
    EXPECT_EQ(docTypeLine(0), "");
    EXPECT_EQ(docTypeLine(DocTypeHtml), "<!DOCTYPE html>");
    EXPECT_EQ(docTypeLine(16), "");
    EXPECT_EQ(docTypeLine(-1), "");
    EXPECT_EQ(docTypeLine(1), "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\">");
    EXPECT_EQ(docTypeLine(4),
              "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\" "
              "\"http://www.w3.org/TR/REC-html40/loose.dtd\">");
    EXPECT_EQ(docTypeLine(6),
              "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
              "\"http://www.w3.org/TR/html4/strict.dtd\">");
    EXPECT_EQ(docTypeLine(9),
              "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
              "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">");
    EXPECT_EQ(docTypeLine(13),
              "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" "
              "\"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">");
    for (int i : {10, 12, 14}) {  // the XHTML items that carry the XML declaration
        EXPECT_TRUE(DocTypeItems[i].WithXmlDeclaration);
        EXPECT_EQ(docTypeLine(i), "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>" + docTypeLine(i - 1));
    }
    EXPECT_EQ(DocTypeItems[0].Caption, "!DOCTYPE 指定無し");
}

// The combo box shows today's HTML first among the HTML types; a saved item is shown in the
// row holding that same item, and an unknown one as no document type.
TEST(DocTypes, RowsShowTodaysHtmlFirstAndMapBackToTheSavedItem) {
    // Row 0 is no document type, row 1 is today's HTML, and the numbered items follow from row 2
    // on, so row 2 holds item 1. Every item maps to a row and back. Rows and items outside the
    // table fall to 0.
    EXPECT_EQ(docTypeAtRow(0), 0);
    EXPECT_EQ(docTypeAtRow(1), DocTypeHtml);
    EXPECT_EQ(docTypeAtRow(2), 1);
    EXPECT_EQ(docTypeAtRow(DocTypeCount - 1), 14);
    for (int item = 0; item < DocTypeCount; ++item) EXPECT_EQ(docTypeAtRow(rowOfDocType(item)), item) << item;
    EXPECT_EQ(docTypeAtRow(-1), 0);
    EXPECT_EQ(docTypeAtRow(DocTypeCount), 0);
    EXPECT_EQ(rowOfDocType(99), 0);
}

// With no rules there are no sections, so the page has six lines. Turning ApplyCss off drops the
// style sheet link line, while document type 12 adds a line on top. That line holds both the XML
// declaration and the doctype, so the count stays at six.
TEST(SamplePage, EmptyDocumentWithAndWithoutStyleSheet) {
    StyleDocument empty;
    EXPECT_EQ(pageLines(empty), (std::vector<std::string>{
                                    "<HTML><HEAD>",
                                    "<META http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">",
                                    "<link rel=\"stylesheet\" href=\"Pavik$$Preview$$.CSS\" type=\"text/css\">",
                                    kPlaceStyle, "</HEAD><BODY>", "</BODY></HTML>"}));
    SamplePageOptions opts;
    opts.ApplyCss = false;
    opts.DocType = 12;
    std::vector<std::string> lines = pageLines(empty, opts);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], docTypeLine(12));
    EXPECT_EQ(lines[1], "<HTML><HEAD>");
    EXPECT_EQ(lines[4], "</HEAD><BODY>");
}

// Sections come in order: element, then element with class, then class. Each later banner is
// preceded by an extra br. A:hover shows no sample of its own, since A's stands for it, and BODY
// gets none. A space in a selector becomes an underscore in its anchor, so DIV P gets DIV_P.
TEST(SamplePage, SectionsAnchorsAndSamples) {
    CssReadResult r = AnalyzeCSS("H1 {} A.red {} .note {} DIV P {} A {} A:hover {} BODY {} td {}");
    EXPECT_EQ(pageLines(r.Document),
              (std::vector<std::string>{
                  "<HTML><HEAD>",
                  "<META http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">",
                  "<link rel=\"stylesheet\" href=\"Pavik$$Preview$$.CSS\" type=\"text/css\">",
                  kPlaceStyle,
                  "</HEAD><BODY>",
                  kBanner + "【//////////// エレメント ////////////】</div><br>",
                  anchored("A"),
                  placed("<A href=\"#1\">エレメント A </a><br><br>"),
                  anchored("DIV_P"),
                  placed("<DIV><P>エレメント DIV P </P></DIV><br>"),
                  anchored("H1"),
                  placed("<H1>エレメント H1 </H1><br>"),
                  anchored("td"),
                  placed("<td>エレメント td </td><br>"),
                  "<br>" + kBanner + "【//////////// エレメント + クラス ////////////】</div><br>",
                  anchored("A.red"),
                  placed("<A class=\"red\" href=\"#9\">クラス A . red </a><br><br>"),
                  "<br>" + kBanner + "【//////////// クラス ////////////】</div><br>",
                  anchored(".note"),
                  placed("<DIV class=\"note\">クラス note</DIV><br>"),
                  "</BODY></HTML>"}));
}

// A descendant selector nests the sample in the outer element. When that outer element cannot hold
// it, as with HR P or BODY P, the sample is just a br. A list written as "H1, H2" nests both
// elements.
TEST(SamplePage, TemplatesByElement) {
    struct Case {
        const char* css;
        const char* sample;
    };
    const Case cases[] = {
        {"SPAN {}", "<SPAN>エレメント SPAN </SPAN><br><br>"},
        {"HR {}", "<HR>↑エレメント HR <br>"},
        {"INPUT {}", "<INPUT>エレメント INPUT </INPUT><br><br><br>"},
        {"BUTTON {}", "<BUTTON>エレメント BUTTON </BUTTON><br><br><br>"},
        {"SELECT {}", "<SELECT><option value=\"#\" selected>エレメント SELECT </SELECT><br>"},
        {"TABLE {}", "<TABLE><tr><td>エレメント TABLE </td></tr></TABLE><br>"},
        {"TH {}", "<table><tr><TH>エレメント TH </TH></tr></table><br>"},
        {"TBODY {}", "<table><TBODY><td>エレメント TBODY </td></TBODY></table><br>"},
        {"CAPTION {}", "<table><CAPTION>エレメント CAPTION </CAPTION><tr><td></td></tr></table><br>"},
        {"IMG {}", "<br><IMG>エレメント IMG <br><br><br>"},
        {"LI {}", "<LI>エレメント LI </LI><br>"},
        {"HR P {}", "<br>"},
        {"BODY P {}", "<br>"},
        {"A SPAN {}", "<A href=\"#1\"><SPAN>エレメント A SPAN </SPAN><br></a><br><br>"},
        {"DIV X {}", "<DIV>エレメント DIV X </DIV><br>"},
        {"H1, H2 {}", "<H1><H2>エレメント H1, H2 </H2></H1><br>"},
    };
    for (const Case& c : cases) EXPECT_EQ(sampleOf(c.css), c.sample) << c.css;
}

// Quotes, ampersands and less-than signs from selectors are written as entities in anchors, labels
// and class attributes. Backslashes stay as they are.
TEST(SamplePage, EscapesAnchorsLabelsAndClassesFromTheStyleSheet) {
    CssReadResult r = AnalyzeCSS("P[title=\"a&b\"] {} .x<y {} a.b\\\"c {}");
    std::vector<std::string> lines = pageLines(r.Document);
    const std::vector<std::string> expected = {
        anchored("P[title=&quot;a&amp;b&quot;]"),
        placed("<DIV>エレメント P[title=&quot;a&amp;b&quot;] </DIV><br>"),
        anchored("a.b\\&quot;c"),
        placed("<a class=\"b\\&quot;c\">クラス a . b\\&quot;c </a><br>"),
        anchored(".x&lt;y"),
        placed("<DIV class=\"x&lt;y\">クラス x&lt;y</DIV><br>"),
    };
    for (const std::string& line : expected)
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

// A name a browser would not make into that element's tag gets a DIV: slashes, a leading digit, an
// underscore, an id or attribute selector, and body or html. A hyphenated custom name keeps its
// own tag. Unlike "H1, H2", "H1 , H2" with a blank before the comma takes only H1, as does H1 + P.
TEST(SamplePage, TheTagIsTheElementABrowserMakesOfTheRuleName) {
    struct Case {
        const char* css;
        const char* sample;
    };
    const Case cases[] = {
        {"svg/onload=console[`log`](`X`) { color: red }",
         "<DIV>エレメント svg/onload=console[`log`](`X`) </DIV><br>"},
        {"img/src/onerror=alert(1) {}", "<DIV>エレメント img/src/onerror=alert(1) </DIV><br>"},
        {"svg/onload=x P {}", "<DIV><P>エレメント svg/onload=x P </P></DIV><br>"},
        {"my-element2 {}", "<my-element2>エレメント my-element2 </my-element2><br>"},
        {"2col {}", "<DIV>エレメント 2col </DIV><br>"},
        {"x_y {}", "<DIV>エレメント x_y </DIV><br>"},
        {"H1 , H2 {}", "<H1>エレメント H1 , H2 </H1><br>"},
        {"H1 + P {}", "<H1>エレメント H1 + P </H1><br>"},
        {"ul li {}", "<ul>エレメント ul li </ul><br>"},
        {"nav a {}", "<nav>エレメント nav a </nav><br>"},
        {"#a {}", "<DIV>エレメント #a </DIV><br>"},
        {"A[title] {}", "<DIV>エレメント A[title] </DIV><br>"},
        {"body {}", "<DIV>エレメント body </DIV><br>"},
        {"Html {}", "<DIV>エレメント Html </DIV><br>"},
        {"SCRIPT P {}", "<DIV><P>エレメント SCRIPT P </P></DIV><br>"},
        {"body .x {}", "<DIV class=\"x\">クラス body  . x </DIV><br>"},
    };
    for (const Case& c : cases) EXPECT_EQ(sampleOf(c.css), c.sample) << c.css;
}

// A link reaches no empty name: a selector that gives none is the anchor itself.
TEST(SamplePage, AnchorNamesAreSharedByPageClickAndRebuild) {
    struct Case {
        const char* selector;
        const char* anchor;
    };
    const Case cases[] = {{"DIV P", "DIV_P"},  {"A:hover", "A"}, {".note", ".note"}, {"A.red:hover", "A.red"},
                          {"H1", "H1"},        {".a:hover", ".a"}, {":root", ":root"}, {":hover:focus", ":hover:focus"},
                          {"", "_"}};
    // For each selector, the anchor name of the rule, the anchor previewAnchor gives its tree
    // node, and the anchor line on the page must all be the same. A pseudo-class after a name is
    // dropped, and an empty selector gives "_".
    for (const Case& c : cases) {
        CssReadResult r = AnalyzeCSS(std::string(c.selector) + " {}");
        ASSERT_EQ(r.Document.ruleCount(), 1u) << c.selector;
        const TData2& rule = r.Document.rules()[0]->Data;
        EXPECT_EQ(ruleAnchorName(rule), c.anchor);
        RuleTree tree = buildRuleTree(r.Document, false);
        // The rule's node follows the first section node either directly or after one more node,
        // so the rule is looked for at index 1 or 2.
        const RuleTreeNode* node = tree[1].Kind == RuleTreeKind::Rule ? &tree[1] : &tree[2];
        EXPECT_EQ(previewAnchor(node, SamplePlan(walkOf(tree))), c.anchor);
        std::vector<std::string> lines = pageLines(r.Document);
        const std::string anchorLine = anchored(c.anchor);
        EXPECT_NE(std::find(lines.begin(), lines.end(), anchorLine), lines.end()) << c.selector;
    }
    StyleDocument empty;
    RuleTree tree = buildRuleTree(empty, false);
    const SamplePlan none(walkOf(tree));
    // A null node or a section node has no anchor, while a group node gives its own text.
    EXPECT_EQ(previewAnchor(nullptr, none), "");
    EXPECT_EQ(previewAnchor(&tree[0], none), "");
    RuleTreeNode group{RuleTreeKind::Group, 1, ImageGroup, "A", nullptr};
    EXPECT_EQ(previewAnchor(&group, none), "A");
}

// Every anchor on the page is unique, and each rule's anchor (the one a click goes to) stands
// right before the sample that shows it: its own, or the one that stands for it.
TEST(SamplePage, EveryRuleGoesToItsOwnSample) {
    struct Anchor {
        std::string selector, anchor, label;  // label: the sample after the anchor shows it
    };
    struct Case {
        const char* what;
        const char* css;
        std::vector<Anchor> anchors;
    };
    // Repeated anchor keys get _2, _3 and so on, skipping any suffix a real selector already
    // holds. For example, .x_2 is taken, so .x:focus gets .x_3 and .x:hover gets .x_4. A selector
    // that begins with a class keeps "_" for its first part, so ".a .b" gives "_.b". A trailing
    // "<" in a label means the closing tag follows right after it.
    const Case cases[] = {
        {"the issue's sheet", "DIV P{} DIV.a P{} .a .b{} .c .b{} .red{} .red:hover{}",
         {{"DIV P", "DIV_P", "エレメント DIV P "}, {"DIV.a P", "DIV_P_2", "クラス DIV . a P "},
          {".a .b", "_.b", "クラス a .b<"}, {".c .b", "_.b_2", "クラス c .b<"}, {".red", ".red", "クラス red<"},
          {".red:hover", ".red_2", "クラス red:hover<"}}},
        {"a suffix no rule has: .x_2 is taken", ".x{} .x:hover{} .x_2{} .x:focus{}",
         {{".x", ".x", "クラス x<"}, {".x:focus", ".x_3", "クラス x:focus<"}, {".x:hover", ".x_4", "クラス x:hover<"},
          {".x_2", ".x_2", "クラス x_2<"}}},
        {"a rule without a sample goes to the one that stands for it", "A{} A:hover{} DIV.a P{} DIV P{} BODY{}",
         {{"A", "A", "エレメント A "}, {"A:hover", "A", "エレメント A "}, {"DIV P", "DIV_P", "エレメント DIV P "},
          {"DIV.a P", "DIV_P_2", "クラス DIV . a P "}, {"BODY", "BODY", ""}}},
        {"rules inside blocks, after those outside (the first of each selector is the block's)",
         "@media (min-width: 1px) { .only{} .red{} H1{} } .red{} H1{}",
         {{".only", ".only", "クラス only<"}, {".red", ".red_2", "クラス red<"}, {"H1", "H1", "エレメント H1 "}}},
        {"unique anchors stay as they are", "H1{} A.red{} A.red:hover{} .note{} UL LI{}",
         {{"H1", "H1", "エレメント H1 "}, {"A.red", "A.red", "クラス A . red "},
          {"A.red:hover", "A.red", "クラス A . red "}, {".note", ".note", "クラス note<"},
          {"UL LI", "UL_LI", "エレメント UL LI "}}},
        {"selectors that name nothing before a colon", ":root{} :root:hover{} :root_2{} :root{}",
         {{":root", ":root", "クラス <"}, {":root:hover", ":root:hover", "クラス <"}, {":root_2", ":root_2", "クラス <"}}},
    };
    for (const Case& c : cases) {
        const CssReadResult r = AnalyzeCSS(c.css);
        // A flat tree and a grouped tree must give the same anchors for every rule.
        for (bool grouped : {false, true}) {
            const RuleTree tree = buildRuleTree(r.Document, grouped);
            const SamplePlan plan(walkOf(tree));
            const std::string page = decodeCp932(buildSamplePage(tree, {}));
            std::vector<std::string> names;
            // Collects every anchor name by skipping the nine characters of the opening text up to
            // the next quote.
            for (size_t at = page.find("<a name=\""); at != std::string::npos; at = page.find("<a name=\"", at + 1))
                names.push_back(page.substr(at + 9, page.find('"', at + 9) - at - 9));
            EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << c.what;
            EXPECT_EQ(std::count(names.begin(), names.end(), ""), 0) << c.what;
            for (const Anchor& a : c.anchors) {
                const auto rule = std::find_if(r.Document.rules().begin(), r.Document.rules().end(),
                                               [&](const CssRuleNode* n) { return n->Data.Selector == a.selector; });
                ASSERT_NE(rule, r.Document.rules().end()) << a.selector;
                const std::string where = std::string(c.what) + " / " + a.selector + (grouped ? ", grouped" : "");
                EXPECT_EQ(plan.anchorOf(**rule), a.anchor) << where;
                // A rule with an empty label has no sample, so its anchor must not appear at all.
                // Otherwise its sample is the line right after the anchor line, and the label must
                // be found there.
                const size_t line = page.find("<a name=\"" + a.anchor + "\"></a><br>\r\n");
                if (a.label.empty()) {
                    EXPECT_EQ(line, std::string::npos) << where;
                    continue;
                }
                ASSERT_NE(line, std::string::npos) << where;
                const size_t sample = page.find("\r\n", line) + 2;
                EXPECT_NE(page.substr(sample, page.find("\r\n", sample) - sample).find(a.label), std::string::npos)
                    << where;
            }
        }
    }
}

// Status is reported at the start and then once for the element section and once for the class
// section. For "a {}" this happens even though no class rule exists.
TEST(SamplePage, ReportsStatusPerSection) {
    struct Sink : ProgressSink {
        void setProgress(int) override {}
        void setStatus(std::string_view s) override { status.emplace_back(s); }
        std::vector<std::string> status;
    } sink;
    CssReadResult r = AnalyzeCSS("a {}");
    buildSamplePage(buildRuleTree(r.Document, false), {}, &sink);
    EXPECT_EQ(sink.status, (std::vector<std::string>{"プレビュー用HTML作成中", "プレビュー用HTML作成中(Element)",
                                                     "プレビュー用HTML作成中(Class)"}));
}

// The nodes a page holds: every one of a small tree; of a big one, a window with the
// selected node in its middle half, kept while it holds the node selected next.
TEST(SamplePage, RangeIsTheWholeTreeOrAWindowAroundTheSelectedRule) {
    // W is the window size and H half of it. Big is WholePageNodes plus three windows, so several
    // windows fit in a big tree. An empty range means the whole tree. Expected window starts are
    // the selected node minus H/2, rounded down to a multiple of H. For example, selected 3W = 6H
    // gives 5H = 3W − H as the start, and 3W + H as the end. A window already shown is kept while
    // it holds the selection.
    constexpr size_t W = PageWindowNodes, H = PageWindowNodes / 2, Big = WholePageNodes + 3 * W;
    struct Case {
        const char* what;
        size_t nodes;
        std::optional<size_t> selected;
        SampleRange shown, expected;
    };
    const std::vector<Case> cases = {
        {"small tree", WholePageNodes, WholePageNodes - 1, {}, {}},
        {"small tree, a window shown before", 10, 3, {0, W}, {}},
        {"big tree, nothing selected", Big, std::nullopt, {}, {0, W}},
        {"first quarter", Big, H / 2 - 1, {}, {0, W}},
        {"middle half of the second window", Big, H + H / 2, {}, {H, H + W}},
        {"last of the middle half", Big, H + H + H / 2 - 1, {}, {H, H + W}},
        {"the window shown holds it", Big, H + 5, {H, H + W}, {H, H + W}},
        {"the window shown does not", Big, 3 * W, {H, H + W}, {3 * W - H, 3 * W + H}},
        {"near the end", Big, Big - 1, {}, {(Big - 1 - H / 2) / H * H, Big}},
        {"beyond the end", Big, Big + 7, {}, {(Big - 1 - H / 2) / H * H, Big}},
    };
    for (const Case& c : cases) {
        const SampleRange r = sampleRange(c.nodes, c.selected, c.shown);
        EXPECT_EQ(r.First, c.expected.First) << c.what;
        EXPECT_EQ(r.Last, c.expected.Last) << c.what;
        // A selection beyond the end counts as the last node.
        if (c.selected) EXPECT_TRUE(r.holds(std::min(*c.selected, c.nodes - 1))) << c.what;
    }
}

// A page of a range holds the samples the whole page has for those nodes, with the same
// anchors (a rule whose key an earlier rule outside the range made still makes none), and
// first a line saying how many of the samples it leaves out.
TEST(SamplePage, APageOfARangeHoldsTheWholePagesSamplesOfIt) {
    const StyleDocument doc = AnalyzeCSS("A {} B {} A {} P.x {} DIV.y {} .k {} .m {} .n {}").Document;
    const RuleTree tree = buildRuleTree(doc, false);
    // Nodes: 0 エレメント, 1 A, 2 A, 3 B, 4 クラス, 5 .k, 6 .m, 7 .n, 8 DIV.y, 9 P.x
    SamplePageOptions options;
    const std::vector<std::string> whole = pageLines(doc, options);
    options.Range = {2, 7};
    std::vector<std::string> part;
    for (const std::string& l : sjis::splitLines(buildSamplePage(tree, options))) part.push_back(decodeCp932(l));
    auto withAnchor = [](const std::vector<std::string>& lines, const std::string& anchor) {
        return std::count(lines.begin(), lines.end(), anchored(anchor));
    };
    EXPECT_EQ(withAnchor(whole, "A"), 1);
    EXPECT_EQ(withAnchor(part, "A"), 0);  // the second A makes no sample, as on the whole page
    for (const char* anchor : {"B", ".k", ".m"}) EXPECT_EQ(withAnchor(part, anchor), 1) << anchor;
    for (const char* anchor : {".n", "DIV.y", "P.x"}) EXPECT_EQ(withAnchor(part, anchor), 0) << anchor;
    const std::string said = "見本 7 個のうち 3 個を載せています (4 個は省略)。";
    ASSERT_GT(part.size(), 6u);
    // The count line comes right after the five head lines and before any banner.
    EXPECT_NE(part[5].find(said), std::string::npos) << part[5];
    for (const std::string& l : whole) EXPECT_EQ(l.find("省略"), std::string::npos);
    // Each sample line as the whole page has it.
    for (size_t i = 0; i + 1 < part.size(); ++i)
        if (part[i].starts_with("<pavik-sample><a name="))
            EXPECT_NE(std::find(whole.begin(), whole.end(), part[i + 1]), whole.end()) << part[i + 1];
}

// The page shown for a rule is the one that holds the sample it goes to: its own, or that of
// the rule that stands for it, however far before it that rule is; rules sharing one sample
// show it on each page chosen for them, and no other page is made for them.
TEST(SamplePage, ThePageOfARuleHoldsTheSampleItGoesTo) {
    // One A rule, then WholePageNodes rules whose samples are A's, then 2000 class rules, which
    // make the tree big enough to be cut into windows. The nth-child numbers start at 10000, so
    // every selector is unique.
    std::string css = "A {}\n";
    for (size_t i = 0; i < WholePageNodes; ++i) css += "A:nth-child(" + std::to_string(10000 + i) + ") {}\n";
    for (int i = 1000; i < 3000; ++i) css += ".c" + std::to_string(i) + " {}\n";
    const StyleDocument doc = AnalyzeCSS(css).Document;
    constexpr size_t W = PageWindowNodes;
    struct Case {
        const char* what;
        std::string selector, anchor;
        SampleRange shown;
    };
    const Case cases[] = {
        {"a stand-in far beyond its sample", "A:nth-child(14000)", "A", {}},
        {"a stand-in, its sample on the page shown", "A:nth-child(14999)", "A", {0, W}},
        {"a stand-in, a page of stand-ins shown", "A:nth-child(12000)", "A", {3 * W, 4 * W}},
        {"a rule with a sample of its own", ".c2500", ".c2500", {}},
        {"a rule with a sample of its own, another page shown", ".c1000", ".c1000", {0, W}},
    };
    for (const Case& c : cases) {
        for (bool grouped : {false, true}) {
            const std::string where = c.what + std::string(grouped ? ", grouped" : "");
            const RuleTree tree = buildRuleTree(doc, grouped);
            const SamplePlan plan(walkOf(tree));
            const auto node = std::find_if(tree.begin(), tree.end(),
                                           [&](const RuleTreeNode& n) { return n.Rule && n.Rule->Data.Selector == c.selector; });
            ASSERT_NE(node, tree.end()) << where;
            EXPECT_EQ(plan.anchorOf(*node->Rule), c.anchor) << where;
            SamplePageOptions options;
            options.Plan = &plan;
            // The window is chosen around the node holding the sample that the rule goes to, found
            // by sampleNodeOf, not around the rule's own node. A rule far past A's sample still
            // gets a page showing it.
            options.Range = sampleRange(tree.size(), plan.sampleNodeOf(size_t(node - tree.begin())), c.shown);
            const std::vector<std::string> lines = sjis::splitLines(decodeCp932(buildSamplePage(tree, options)));
            const auto anchor = std::find(lines.begin(), lines.end(), anchored(c.anchor));
            ASSERT_NE(anchor, lines.end()) << where;
            EXPECT_TRUE(anchor[1].ends_with("</pavik-sample>")) << where;
            // The line above the samples counts samples: the whole page's, and this page's.
            const size_t onPage = std::count_if(lines.begin(), lines.end(),
                                                [](const std::string& l) { return l.starts_with("<pavik-sample><a name="); });
            // The count line states the whole plan's sample count and the number of anchor lines
            // on this page.
            const std::string said = "見本 " + std::to_string(plan.sampleCount()) + " 個のうち " + std::to_string(onPage) + " 個を";
            EXPECT_NE(std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(said) != std::string::npos; }),
                      lines.end())
                << where << ": " << said;
        }
    }
    // The sample count is 2001: A's sample plus one for each of the 2000 class rules. Every
    // A:nth-child rule shares A's.
    EXPECT_EQ(SamplePlan(walkOf(buildRuleTree(doc, false))).sampleCount(), 2001u);
}
