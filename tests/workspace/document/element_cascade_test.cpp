// The specificity of selectors, the candidates a document gives for an element, and the
// cascade order of the entries that matched it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "workspace/document/css_reader.h"
#include "workspace/document/element_cascade.h"

using namespace pavik;

namespace {

std::string countOf(const Specificity& s) {
    return std::to_string(s.A) + "," + std::to_string(s.B) + "," + std::to_string(s.C);
}

// Each case runs three functions on the same selector: specificityOf, pseudoElementOf and
// subjectKey. The expected key is the lowercased type, the id or the class of the last compound,
// as in "H1" → "h1" or "DIV#main.a" → "#main". It is empty where the subject is universal, where
// it is only a pseudo-element, and for the escaped class.
TEST(SelectorSpecificity, CountsAsSelectorsLevel4AndFindsThePseudoElementsElementAndTheSubjectsKey) {
    struct Case {
        const char* what;
        const char* selector;
        const char* count;
        const char* pseudoElement;  // "originating ::name", "" for none
        const char* key;
    };
    const Case cases[] = {
        {"type", "H1", "0,0,1", "", "h1"},
        {"universal and namespaces count nothing", "*|* > ns|P *", "0,0,1", "", ""},
        {"class, id, attribute", "DIV#main.a[data-x=\"]#.\"]", "1,2,1", "", "#main"},
        {"combinators", "UL > LI + LI ~ A", "0,0,4", "", "a"},
        {"pseudo-class", "A:hover:focus-visible", "0,2,1", "", "a"},
        {":is takes its most specific", ":is(#a, .b, c) P", "1,0,1", "", "p"},
        {":not and :has likewise", "P:not(.a.b, #c):has(> IMG)", "1,0,2", "", "p"},
        {":where counts nothing", ":where(#a .b) .c", "0,1,0", "", ".c"},
        {"nth-child of S", "LI:nth-child(2n+1 of .important)", "0,2,1", "", "li"},
        {"nth-child without of", "LI:nth-last-child(-n + 3)", "0,1,1", "", "li"},
        {"a pseudo-element", "P.intro::first-line", "0,1,2", "P.intro ::first-line", ".intro"},
        {"legacy pseudo-element with one colon", "A:before", "0,0,2", "A ::before", "a"},
        {"pseudo-element after a pseudo-class", "INPUT:focus::placeholder", "0,1,2", "INPUT:focus ::placeholder", "input"},
        {"pseudo-element alone", "::selection", "0,0,1", "* ::selection", ""},
        {"pseudo-element after a combinator", "UL > ::marker", "0,0,2", "UL > * ::marker", ""},
        {"pseudo-element after a blank", ".nav ::after", "0,1,1", ".nav * ::after", ""},
        {"slotted counts its argument", "::SLOTTED(SPAN.x)", "0,1,2", "* ::slotted", ""},
        {"a pseudo-element inside :is does not end the selector", ":is(P::before) A", "0,0,3", "", "a"},
        {"comments count nothing", "P/* #x .y */.a", "0,1,1", "", ".a"},
        {"escaped class", ".sm\\:flex", "0,1,0", "", ""},
        {"double-byte class", ".\x83\x5c", "0,1,0", "", ".\x83\x5c"},
        {"host with argument", ":host(.dark) P", "0,2,1", "", "p"},
    };
    // One loop serves all three checks, and `what` names the failing case in each message.
    for (const Case& c : cases) {
        EXPECT_EQ(countOf(specificityOf(c.selector)), c.count) << c.what;
        const std::optional<PseudoElementPart> pseudo = pseudoElementOf(c.selector);
        // An absent part maps to "", which the cases without a pseudo-element expect.
        EXPECT_EQ(pseudo ? pseudo->originating + " ::" + pseudo->name : "", c.pseudoElement) << c.what;
        EXPECT_EQ(subjectKey(c.selector), c.key) << c.what;
    }
    // "#b" at 1,0,0 beats ".c.d" at 0,2,0 because the id column compares first, however many
    // classes follow.
    EXPECT_EQ(countOf(mostSpecificOf("A, #b, .c.d")), "1,0,0");
    // The list is split only at commas outside parentheses, and blanks around each part are
    // trimmed, so the comma inside ":is(B, C)" stays.
    EXPECT_EQ(complexSelectors(" A ,:is(B, C) , D "), (std::vector<std::string>{"A", ":is(B, C)", "D"}));
}

// The candidates as "selector [conditions]", one a line.
std::string candidatesOf(const std::string& sheet) {
    // Only the parsed document is kept; the candidates are built from it and read back in file
    // order.
    const StyleDocument doc = AnalyzeCSS(sheet).Document;
    const CascadeCandidates candidates(doc);
    std::string out;
    for (const CascadeCandidate& c : candidates.rules()) {
        out += c.Rule->Data.Selector.view();
        // Conditions holds indices into candidates.conditions(), outermost block first, as the
        // ".x" case under @supports and then @media shows.
        for (const size_t k : c.Conditions) out += " [" + conditionText(candidates.conditions()[k]) + "]";
        if (c.KeptBlock) out += " kept";
        out += "\n";
    }
    return out;
}

TEST(CascadeCandidates, AreTheRulesInFileOrderWithTheConditionsOfTheirBlocks) {
    struct Case {
        const char* what;
        const char* sheet;
        const char* candidates;
    };
    // @import, @font-face and a statement @layer give no candidates. A @media nested inside DIV
    // gives a second DIV candidate carrying that condition. A block the file leaves unclosed still
    // lends its condition to B.
    const Case cases[] = {
        {"rules", "P { color: red }\n.a, .b { margin: 0 }\n", "P\n.a, .b\n"},
        {"a media block between rules",
         "P { color: red }\n@media (min-width:\n 768px) { .a { color: blue } P { margin: 0 } }\nEM { }\n",
         "P\n.a [@media (min-width: 768px)]\nP [@media (min-width: 768px)]\nEM\n"},
        {"blocks nested in blocks",
         "@supports (display: grid) { @media print { .x { } } .y { } }\n",
         ".x [@supports (display: grid)] [@media print]\n.y [@supports (display: grid)]\n"},
        {"a block nested in a rule", "DIV { color: red; @media screen { color: blue } }\n",
         "DIV\nDIV [@media screen]\n"},
        {"other at-rules hold none", "@import url(a.css);\n@font-face { font-family: F }\n@layer a, b;\nA { }\n",
         "A\n"},
        {"a layer block", "@layer base { H1 { } }\n", "H1 [@layer base]\n"},
        {"a block the end of the file cut short", "A { }\n@media screen { B { color: red }", "A\nB [@media screen]\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(candidatesOf(c.sheet), c.candidates) << c.what;
}

// An entry for the listing: declarations as "property" or "property!" (important), each
// its own longhand ("-" for one the browser drops).
CascadeEntry entry(size_t order, const char* specificity, std::vector<std::string> declarations,
                   CascadeGroup group = CascadeGroup::Applied) {
    // Order is the file position that breaks ties between equal specificities; the style
    // attribute's entry is given "" as its specificity.
    CascadeEntry e;
    e.Order = order;
    e.Specificity = specificityOf(specificity);
    e.Group = group;
    for (std::string& d : declarations) {
        CascadeDeclaration decl;
        // A trailing '!' marks the declaration important and is stripped before the name is
        // matched.
        decl.Important = d.back() == '!';
        if (decl.Important) d.pop_back();
        // "margin" stands for its four longhands so that a single longhand can override it partly.
        // "-" gets no longhands, which is how a declaration the browser drops is built.
        if (d == "margin")
            decl.Longhands = {"margin-top", "margin-right", "margin-bottom", "margin-left"};
        else if (d != "-")
            decl.Longhands = {d};
        e.Declarations.push_back(std::move(decl));
    }
    return e;
}

// The listing as "order:states ..." per group, "|" between groups; states: + in effect,
// x overridden, / partly, - dropped, . not applied.
std::string listingOf(const std::vector<CascadeEntry>& entries) {
    // States[i] holds one state per declaration of entries[i], and each group lists indices into
    // entries.
    const CascadeListing l = listCascade(entries);
    std::string out;
    // The separator goes in only once something precedes it, so the trailing "| | " in the
    // expectations comes from a nonempty Applied group followed by two empty ones.
    for (const std::vector<size_t>* group : {&l.Applied, &l.ConditionFalse, &l.PseudoElement}) {
        if (!out.empty()) out += "| ";
        for (const size_t i : *group) {
            // The style attribute's entry prints "style:" because its order, 0, would say nothing.
            out += entries[i].StyleAttribute ? "style:" : std::to_string(entries[i].Order) + ":";
            for (const DeclarationState s : l.States[i])
                out += "+x/-."[static_cast<int>(s)];
            out += " ";
        }
    }
    return out;
}

// The shorthand case traces as follows. ".a" outranks both P rules, so entry 2 comes first and
// takes margin-left. P at order 1 beats P at order 0, so its margin keeps the other three
// longhands and is partly in effect ("/"). Entry 0's margin-top loses to it ("x").
TEST(ListCascade, PutsTheWinningFirstAndStrikesWhatAWinnerSets) {
    CascadeEntry style = entry(0, "", {"color", "width"});
    style.StyleAttribute = true;
    struct Case {
        const char* what;
        std::vector<CascadeEntry> entries;
        const char* listing;
    };
    // In the style case, #x's plain color loses to the attribute's color. Its width! beats the
    // attribute's width, giving "1:x+ style:+x". In the dropped case, entry 2 is listed first as
    // the later rule, yet its "-" sets nothing, so entry 1's color stays "+".
    const std::vector<Case> cases = {
        {"the same selector twice: the later wins", {entry(1, ".a", {"color"}), entry(4, ".a", {"color", "width"})},
         "4:++ 1:x | | "},
        {"more specific before later", {entry(1, "#x", {"color"}), entry(2, ".a", {"color"})}, "1:+ 2:x | | "},
        {"!important wins over specificity", {entry(1, "#x", {"color"}), entry(2, "P", {"color!"})},
         "2:+ 1:x | | "},
        {"the later declaration of a rule wins", {entry(3, "P", {"color", "color"})}, "3:x+ | | "},
        {"an important declaration earlier in the rule wins", {entry(3, "P", {"color!", "color"})}, "3:+x | | "},
        {"a shorthand partly overridden, a longhand wholly",
         {entry(1, "P", {"margin"}), entry(2, ".a", {"margin-left"}), entry(0, "P", {"margin-top"})},
         "2:+ 1:/ 0:x | | "},
        {"the style attribute beats rules, not !important",
         {entry(1, "#x", {"color", "width!"}), style}, "1:x+ style:+x | | "},
        {"a dropped declaration sets nothing", {entry(1, "P", {"color"}), entry(2, "P", {"-"})}, "2:- 1:+ | | "},
        {"rules apart override nothing",
         {entry(1, "P", {"color"}), entry(2, "#x", {"color"}, CascadeGroup::ConditionFalse),
          entry(3, "P", {"color"}, CascadeGroup::PseudoElement)},
         "1:+ | 2:. | 3:. "},
    };
    for (const Case& c : cases) EXPECT_EQ(listingOf(c.entries), c.listing) << c.what;
}

}  // namespace
