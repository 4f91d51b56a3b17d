// Paint plans of single rows: tabs, double-byte characters, marks, keywords, selection.
#include <gtest/gtest.h>

#include "platform/cp932.h"
#include "plan_support.h"

namespace pavik::test {
namespace {

using Runs = std::vector<std::string>;
const std::string A = toCp932("あ");
const std::string I = toCp932("い");

// Each test gets a fresh PlanFixture, so the core, settings and metrics changed by one test never
// reach the next.
class PaintPlanTest : public ::testing::Test, public PlanFixture {};

TEST_F(PaintPlanTest, TabCellsShowFillersAndEndMarkOnlyWithTheTabOption) {
    // With tab stops every four cells, the tab at column 1 covers columns 1 to 3, so b lands at
    // column 4 and the paragraph end at 5.
    setRows(core, {"a\tb\r", ""});
    // The tab at column 1 takes three cells: two fillers and the tab.
    EXPECT_EQ(describe(plan(0).runs), (Runs{"Text a@0", "Mark -->@1", "Text b@4", "ParaEnd @5"}));
    // The display line holds one filler byte for each extra cell before the tab byte itself, so
    // its byte offsets line up with cell columns.
    EXPECT_EQ(plan(0).displayLine, "a\x0B\x0B\tb\r");
    // Without voTab the tab's cells become plain spaces and merge into one text run with its
    // neighbours.
    settings.viewOpt &= ~voTab;
    EXPECT_EQ(describe(plan(0).runs), (Runs{"Text a   b@0", "ParaEnd @5"}));
    EXPECT_EQ(plan(0).displayLine, "a   b\r");
    // A lone one-cell tab is just the end mark.
    settings.viewOpt |= voTab;
    // Here the tab at column 3 reaches the stop at 4 in a single cell, so it has no fillers and
    // shows only the end mark.
    setRows(core, {"abc\t", ""});
    EXPECT_EQ(describe(plan(0).runs)[1], "Mark >@3");
}

TEST_F(PaintPlanTest, TabSizeZeroOrNegativeTakesOneCellPerTab) {
    for (int size : {0, -3}) {
        // TabSize is set before the rows, and each value is checked with the same expected runs: x
        // at column 1 and the end of text at 2.
        core.TabSize = size;
        setRows(core, {"\tx"});
        EXPECT_EQ(describe(plan(0).runs), (Runs{"Mark >@0", "Text x@1", "EndOfText < @2"}));
    }
}

TEST_F(PaintPlanTest, RunsSitOnTheirCellsAndDoubleByteCharactersTakeTwo) {
    // One byte, a two-byte character and one byte make four bytes over four cells, planned as one
    // text run followed by the end-of-text mark.
    setRows(core, {"a" + A + "b"});
    const RowPlan p = plan(0);
    ASSERT_EQ(p.runs.size(), 2u);
    EXPECT_EQ(p.runs[0].bytes, "a" + A + "b");
    EXPECT_EQ(p.runs[0].cells, 4);
    EXPECT_EQ(p.runs[0].x, metrics.textArea.left);
    EXPECT_EQ(p.runs[1].kind, RunKind::EndOfText);
    EXPECT_EQ(p.runs[1].x, metrics.textArea.left + 4 * metrics.cellPitch);
    EXPECT_EQ(p.rowRect.top, metrics.textArea.top);
    // Scrolled down and right, everything moves by whole rows and cells.
    setRows(core, {"x\r", "ab\r", ""});
    // Row 1 becomes the top row and is drawn at the text area's top; column 1 becomes the first
    // column, so column 0 starts one pitch left of the text area.
    core.TopRow = 1;
    core.LeftCol = 1;
    const RowPlan q = plan(1);
    EXPECT_EQ(q.rowRect.top, metrics.textArea.top);
    EXPECT_EQ(q.runs[0].x, metrics.textArea.left - metrics.cellPitch);
    EXPECT_FALSE(plan(0).visible);
}

TEST_F(PaintPlanTest, SelectionNeverSplitsADoubleByteCharacter) {
    setRows(core, {"a" + A + I + "b"});  // a:0  あ:1-2  い:3-4  b:5
    // TextPoint is given column first, then row. The selection covers columns 1 to 3: あ starts at
    // 1 and い at 3, both inside, so both are selected whole.
    core.Sel.AnchorPoint = {1, 0};
    core.Sel.MovingEnd = {4, 0};
    EXPECT_EQ(describe(plan(0).runs),
              (Runs{"Text a@0", "Text* " + A + I + "@1", "Text b@5", "EndOfText < @6"}));
    // A selection from the second byte of あ: the character follows its first cell.
    core.Sel.AnchorPoint = {2, 0};
    core.Sel.MovingEnd = {5, 0};
    EXPECT_EQ(describe(plan(0).runs),
              (Runs{"Text a" + A + "@0", "Text* " + I + "@3", "Text b@5", "EndOfText < @6"}));
}

TEST_F(PaintPlanTest, FoundMatchesAreHighlightedTheCurrentOneOverTheSelection) {
    setRows(core, {"abcab", "cd\r", ""});  // "abc" twice, the second over the soft wrap
    MatchHighlights found;
    // The second span runs from column 3 of row 0 to column 1 of row 1, across the soft wrap, and
    // it is also the current match and the selection.
    found.spans = {{{0, 0}, {3, 0}}, {{3, 0}, {1, 1}}};
    found.current = found.spans[1];
    settings.matches = &found;
    core.Sel.AnchorPoint = {3, 0};
    core.Sel.MovingEnd = {1, 1};
    // The current match's colour wins over the selection brush, while its text keeps the font
    // colour; the first span shows only the plain match colour.
    EXPECT_EQ(describe(plan(0).runs), (Runs{"Text~ abc@0", "Text*! ab@3", "Fold \x81\xA9@5"}));
    EXPECT_EQ(describe(plan(1).runs), (Runs{"Text*! c@0", "Text d@1", "ParaEnd @2"}));
    EXPECT_EQ(plan(0).runs[0].back, settings.colMatch);
    EXPECT_EQ(plan(0).runs[1].back, settings.colCurrentMatch);
    EXPECT_EQ(plan(0).runs[1].fore, core.FontColor());
    // Once it is no longer current, the selection shows over the match.
    found.current.reset();
    EXPECT_EQ(describe(plan(0).runs)[1], "Text*~ ab@3");
    EXPECT_EQ(plan(0).runs[1].back, settings.colSelBrush);
}

TEST_F(PaintPlanTest, SelectedCellsTakeSelectionColoursOrTheRowsSwappedColours) {
    setRows(core, {"abc\r", "def\r", ""});
    // Row 1 gets its own navy text on yellow; the selection covers row 0 from column 1 and row 1
    // up to column 2.
    TRowAttr own = core.RowAttr(1);
    own.textColor = clNavy;
    own.backColor = clYellow;
    core.ChangeRowAttr(1, own);
    core.Sel.AnchorPoint = {1, 0};
    core.Sel.MovingEnd = {2, 1};
    const RowPlan p0 = plan(0);
    EXPECT_EQ(p0.runs[1].fore, settings.colSelText);
    EXPECT_EQ(p0.runs[1].back, settings.colSelBrush);
    EXPECT_EQ(p0.runs[0].back, core.Color());
    // The paragraph end inside the selection uses the selection bitmap.
    EXPECT_TRUE(p0.runs.back().selected);
    EXPECT_EQ(p0.runs.back().back, settings.colSelBrush);
    const RowPlan p1 = plan(1);
    // Selected cells of a row with its own colours swap them, text yellow on navy, instead of
    // taking the selection colours.
    EXPECT_EQ(p1.runs[0].fore, clYellow);
    EXPECT_EQ(p1.runs[0].back, clNavy);
    EXPECT_EQ(p1.runs[1].fore, clNavy);
    EXPECT_EQ(p1.runs[1].back, clYellow);
}

TEST_F(PaintPlanTest, RowFillShowsTheSelectionOnlyWhereItRunsPastTheRow) {
    setRows(core, {"abc\r", "def\r", "ghi\r", ""});
    core.Sel.AnchorPoint = {1, 0};
    core.Sel.MovingEnd = {1, 2};
    // Only row 1, covered from before its start to past its end, fills its free area with the
    // selection brush; the rows where the selection starts or ends keep the normal colour.
    EXPECT_EQ(plan(0).fill, core.Color());           // starts inside the row
    EXPECT_EQ(plan(1).fill, settings.colSelBrush);   // runs through the row
    EXPECT_EQ(plan(2).fill, core.Color());           // ends inside the row
    // A row selection of row 2 with the text selection collapsed selects the whole row, paragraph
    // end and fill included.
    core.Sel.CollapseTo({0, 0});
    core.Sel.RowAnchor = 2;
    core.Sel.RowMoving = 2;
    EXPECT_EQ(plan(2).fill, settings.colSelBrush);
    EXPECT_EQ(describe(plan(2).runs), (Runs{"Text* ghi@0", "ParaEnd* @3"}));
}

TEST_F(PaintPlanTest, KeywordsAreWholeWordsFoundWithoutRegardToCase) {
    core.SetKeywords({"class"});
    setRows(core, {"class classes CLASS;"});
    // classes contains the keyword but is a longer word, so it stays text; CLASS matches because
    // case is ignored.
    EXPECT_EQ(describe(plan(0).runs), (Runs{"Keyword class@0", "Text  classes @5",
                                            "Keyword CLASS@14", "Text ;@19", "EndOfText < @20"}));
    EXPECT_EQ(plan(0).runs[0].fore, settings.colKeyWord);
    // Clearing voKeyWord turns the keyword run back into plain text.
    settings.viewOpt &= ~voKeyWord;
    EXPECT_EQ(plan(0).runs[0].kind, RunKind::Text);
}

TEST_F(PaintPlanTest, KeywordBytesJoinTheWordCharacters) {
    // The keywords' own non-letter bytes count as word characters, so a{ and x!important are
    // single words that match no keyword; only the !important after a space does.
    core.SetKeywords({"!important", "{"});
    settings.keywordStyle = fsBold;
    setRows(core, {"a{ b !important; x!important"});
    EXPECT_EQ(describe(plan(0).runs), (Runs{"Text a{ b @0", "Keyword !important@5",
                                            "Text ; x!important@15", "EndOfText < @28"}));
    EXPECT_EQ(plan(0).runs[1].style, fsBold);
}

TEST_F(PaintPlanTest, SelectedKeywordColourCancelsTheKeywordColour) {
    // resolve gives the window text black and the highlight text white, and passes every other
    // colour through unchanged.
    settings.resolve = [](TColor c) { return c == clWindowText ? 0x000000u : c == clHighlightText ? 0xFFFFFFu : c; };
    settings.colKeyWord = clLime;
    core.SetKeywords({"class"});
    setRows(core, {"class"});
    core.Sel.AnchorPoint = {0, 0};
    core.Sel.MovingEnd = {3, 0};
    const RowPlan p = plan(0);
    // The selection ends at column 3, splitting the keyword into a selected run cla and an
    // unselected run ss.
    ASSERT_EQ(describe(p.runs), (Runs{"Keyword* cla@0", "Keyword ss@3", "EndOfText < @5"}));
    // The selected part's colour is the XOR of the resolved font, keyword and selected-text
    // colours; the unselected part keeps the keyword colour.
    EXPECT_EQ(p.runs[0].fore, (0x000000u ^ 0x00FF00u ^ 0xFFFFFFu));
    EXPECT_EQ(p.runs[1].fore, clLime);
    // With the keyword colour equal to the font colour, selected keywords look selected.
    settings.colKeyWord = clWindowText;
    EXPECT_EQ(plan(0).runs[0].fore, 0xFFFFFFu);
}

TEST_F(PaintPlanTest, BoldKeywordWiderThanItsCellsIsSqueezed) {
    // Every byte is 6 pixels wide in bold except s, which is 10, so class needs 38 pixels against
    // the 30 of its five cells at pitch 6.
    std::array<int, 256> widths{};
    widths.fill(6);
    widths['s'] = 10;
    settings.keywordWidths = &widths;
    core.SetKeywords({"class"});
    setRows(core, {"class x"});
    EXPECT_EQ(plan(0).runs[0].advances, (std::vector<int>{5, 5, 5, 5, 6}));
    // The plain run after the keyword fits its cells and gets no advances.
    EXPECT_TRUE(plan(0).runs[1].advances.empty());
}

TEST_F(PaintPlanTest, FullWidthSpaceDependenceCharactersAndHalfWidthKana) {
    const std::string space = "\x81\x40";
    const std::string circled1 = "\x87\x40";
    // The full-width space is drawn as a mark over two cells; the dependence character (two cells)
    // and the half-width kana (one cell) share one special run, so あ starts at column 5.
    setRows(core, {space + circled1 + "\xB1" + A});
    EXPECT_EQ(describe(plan(0).runs), (Runs{"Mark \x81\xA0@0", "Special " + circled1 + "\xB1@2",
                                            "Text " + A + "@5", "EndOfText < @7"}));
    EXPECT_EQ(plan(0).runs[1].fore, settings.colDependence);
    // With the three options cleared, every byte falls into one plain text run of seven cells.
    settings.viewOpt &= ~(voAnsiSpace | voDependence | voHankana);
    EXPECT_EQ(describe(plan(0).runs),
              (Runs{"Text " + space + circled1 + "\xB1" + A + "@0", "EndOfText < @7"}));
}

TEST_F(PaintPlanTest, ParagraphFoldAndEndOfTextMarks) {
    // Only the last row, with no CR and nothing after it, ends the text; cd has no CR but more
    // rows follow, so it gets the fold mark.
    setRows(core, {"ab\r", "cd", "ef\r", "gh"});  // "cd" continues on the next row
    EXPECT_EQ(describe(plan(0).runs), (Runs{"Text ab@0", "ParaEnd @2"}));
    EXPECT_EQ(describe(plan(1).runs), (Runs{"Text cd@0", "Fold \x81\xA9@2"}));
    EXPECT_EQ(plan(1).displayLine, "cd\n");
    EXPECT_EQ(describe(plan(3).runs), (Runs{"Text gh@0", "EndOfText < @2"}));
    // Clearing voCr and voFoldMark drops the paragraph end and fold marks, but the end-of-text
    // mark stays and is still drawn in colCr.
    settings.viewOpt &= ~(voCr | voFoldMark);
    EXPECT_EQ(describe(plan(0).runs), (Runs{"Text ab@0"}));
    EXPECT_EQ(describe(plan(1).runs), (Runs{"Text cd@0"}));
    EXPECT_EQ(describe(plan(3).runs), (Runs{"Text gh@0", "EndOfText < @2"}));
    EXPECT_EQ(plan(0).runs[0].fore, core.FontColor());
    EXPECT_EQ(plan(3).runs[1].fore, settings.colCr);
}

TEST_F(PaintPlanTest, IndentShowsDotsAndScrollingShowsTheRest) {
    setRows(core, {"abc"});
    // An indent of four cells is shown as four dots before the text, and the display line gets one
    // filler byte for each indent cell.
    setIndent(core, 0, 4);
    EXPECT_EQ(describe(plan(0).runs), (Runs{"Mark ....@0", "Text abc@4", "EndOfText < @7"}));
    EXPECT_EQ(plan(0).runs[0].fore, settings.markColor);
    EXPECT_EQ(plan(0).displayLine, "\x01\x01\x01\x01" "abc\n");
    // Scrolled two columns right, only the last two dots remain, starting at column 2 at the text
    // area's left edge.
    core.LeftCol = 2;
    const RowPlan p = plan(0);
    EXPECT_EQ(describe(p.runs)[0], "Mark ..@2");
    EXPECT_EQ(p.runs[0].x, metrics.textArea.left);
    settings.viewOpt &= ~voIndent;
    // Without voIndent the indent cells become spaces in front of the text run.
    EXPECT_EQ(describe(plan(0).runs)[0], "Text   abc@2");
}

// Only the dirty columns are planned, widened to whole characters and whole words; a row of
// any length is planned from its bytes in view.
TEST_F(PaintPlanTest, DirtyColumnsLimitTheRunsButNeverCutAWord) {
    core.SetKeywords({"important", "abc"});
    // The long row puts the keyword at column 70001, far past any column a small buffer would
    // reach.
    const std::string longRow = std::string(70000, 'x') + " important yy";
    const struct {
        const char* what;
        std::string row;
        int leftCol, first, last;  // the view's first column; the dirty columns, from the view's left
        Runs runs;
    } cases[] = {
        {"inside a keyword", "xx important yy zz", 0, 5, 7, {"Keyword important@3"}},
        {"a keyword over the right edge", "xx important yy zz", 0, 0, 4, {"Text xx @0", "Keyword important@3"}},
        {"inside a double-byte character", "\x82\xA0\x82\xA2zz", 0, 1, 3, {"Text \x82\xA0\x82\xA2@0"}},
        {"a trail byte that is a letter", "\x83\x41" "bc", 0, 1, 4, {"Text \x83\x41" "bc@0"}},
        {"far along a long row", longRow, 70000, 1, 3, {"Keyword important@70001"}},
        {"a long word begun before the view", longRow, 69990, 0, 2, {"Text " + std::string(70000, 'x') + "@0"}},
    };
    // Each case turns its dirty columns into a pixel rectangle of full height; the runs widen to
    // whole words or characters, but the draw rectangle keeps the dirty left edge.
    const int left = metrics.textArea.left;
    const int pitch = metrics.cellPitch;
    for (const auto& c : cases) {
        setRows(core, {c.row});
        core.LeftCol = c.leftCol;
        const PaintRect dirty{left + c.first * pitch, 0, left + c.last * pitch, 300};
        const RowPlan p = planner().planRow(0, dirty);
        EXPECT_EQ(describe(p.runs), c.runs) << c.what;
        EXPECT_EQ(p.drawRect.left, left + c.first * pitch) << c.what;
        EXPECT_EQ(p.fillRect, p.drawRect) << c.what;
    }
}

TEST_F(PaintPlanTest, WrapLineRowsPastTheEndAndTheAreaBelowTheLastRow) {
    // With aoAutoFormat the row gets a wrap line at the default wrap column, which lands 60 cells
    // from the text area's left.
    core.Options = aoAutoFormat;
    setRows(core, {"ab\r", ""});
    RowPlan p = plan(0);
    ASSERT_TRUE(p.wrapLineX.has_value());
    EXPECT_EQ(*p.wrapLineX, metrics.textArea.left + 60 * metrics.cellPitch);
    EXPECT_FALSE(p.belowFill.has_value());
    // Only the last row plans the fill below it, from its bottom to the 600 by 300 client's
    // bottom.
    const RowPlan last = plan(1);
    ASSERT_TRUE(last.belowFill.has_value());
    EXPECT_EQ(*last.belowFill, (PaintRect{0, last.rowRect.bottom, 600, 300}));
    // A row past the end of the text has no runs and fills its whole width.
    const RowPlan past = plan(5);
    EXPECT_TRUE(past.pastEnd);
    EXPECT_EQ(past.fillRect, (PaintRect{0, past.rowRect.top, 600, past.rowRect.bottom}));
    EXPECT_TRUE(past.runs.empty());
    core.Options = 0;
    EXPECT_FALSE(plan(0).wrapLineX.has_value());
    // A row below the view is not planned.
    EXPECT_FALSE(plan(metrics.visibleRows + 1).visible);
}

TEST_F(PaintPlanTest, ScreenPlanCoversTheViewWithOnePartialRowMore) {
    // Fifty rows plus an empty last row, seen from row 10: the plan holds every visible row and
    // one more for the partly visible row at the bottom.
    std::vector<std::string> rows(50, "row\r");
    rows.push_back("");
    setRows(core, rows);
    core.TopRow = 10;
    const ScreenPlan s = planner().planScreen(client());
    ASSERT_EQ(s.rows.size(), static_cast<size_t>(metrics.visibleRows) + 1);
    EXPECT_EQ(s.rows.front().row, 10);
    EXPECT_EQ(s.rows.back().row, 10 + metrics.visibleRows);
    EXPECT_EQ(s.background, core.Color());
}

}  // namespace
}  // namespace pavik::test
