/*
 * Turns the editor core's rows into paint plans. For each row, planRow builds the display line and
 * cuts out the characters that the dirty columns cover, widened to whole characters and words. It
 * sorts them into pieces, groups word characters to find keywords, then merges neighbouring pieces
 * of equal colours and highlight into runs. colorsFor picks each piece's colours from its kind,
 * the selection and the search highlight. planRuler lays out the column ruler with its wrap,
 * indent and caret marks, and planScreen calls planRow for each row in view, then planRuler.
 */
#include "editor/view/paint_planner.h"

#include <algorithm>

#include "editor/display_text.h"
#include "editor/view/paint_metrics.h"
#include "editor/view/row_number_format.h"
#include "platform/sjis.h"

namespace pavik {

namespace {

// One character or mark of a display line, before runs are formed.
struct Piece {
    // Display column of the piece's first cell; width is 2 only for a double-byte character and
    // for the mark after the text.
    int col = 0;
    int width = 1;
    RunKind kind = RunKind::Text;
    // A paragraph-end piece keeps this empty, which the run passes on as the bitmap case.
    std::string_view bytes;  // in the display line, or a mark's
    bool wordChar = false;
    // Stays -1 outside a word; equal indices tell the merging loop that two keyword pieces are one
    // word.
    int word = -1;  // index of the word it belongs to
};

bool hasOption(TViewOptions set, TViewOption o) { return (set & o) != 0; }

}  // namespace

// Example: c = 110 gives (110 / 10) % 10 = 1, so '1'; c = 15 gives '+'; c = 7 gives '.'.
char rulerChar(int c) {
    if (c % 10 == 0) return static_cast<char>('0' + (c / 10) % 10);
    if (c % 5 == 0) return '+';
    return '.';
}

PaintRect PaintPlanner::fullRowRect(int row) const {
    const int y = rowY(row);
    return {0, y, m_.textArea.right, y + m_.rowHeight};
}

PaintRect PaintPlanner::rulerRect() const { return {0, 0, m_.textArea.right, m_.textArea.top}; }

bool PaintPlanner::cellSelected(int row, int col) const {
    const TSelArea& sel = core_.Sel;
    // A row range selects the whole row, margin-side indent and cells past the text included.
    if (sel.RowInRange(row)) return true;
    if (!sel.HasStream() || row < 0 || row >= core_.RowCount()) return false;
    if (col < core_.RowIndent(row) || col >= core_.DisplayLength(row)) return false;
    return sel.PointInSpan({col, row});
}

// The cells past the line end show the selection only on rows the selection runs through.
bool PaintPlanner::fillSelected(int row) const {
    const TSelArea& sel = core_.Sel;
    if (sel.RowInRange(row)) return true;
    // Column 0 is asked for, so the row's start must lie in the stream span, and the span must end
    // on a later row.
    return cellSelected(row, 0) && sel.EndPoint().row > row;
}

PaintPlanner::Colors PaintPlanner::colorsFor(RunKind kind, bool selected,
                                             const TRowAttr& attr) const {
    if (selected) {
        // A row with a background of its own shows the selection by swapping its two colours; only
        // a row on the core's background takes the selection brush and text colours.
        const bool plain = attr.backColor == core_.Color();
        Colors c{plain ? s_.colSelText : attr.backColor, plain ? s_.colSelBrush : attr.textColor,
                 s_.fontStyle};
        switch (kind) {
        case RunKind::Keyword:
            // Colours are resolved to real RGB first so the XOR works on values. Example: when the
            // keyword colour equals the font colour, the two cancel and the fore is plain
            // selected-text colour.
            c.fore = (rgb(core_.FontColor()) ^ rgb(s_.colKeyWord) ^ rgb(s_.colSelText)) & 0xFFFFFF;
            c.style = s_.keywordStyle;
            break;
        case RunKind::Special:
            c.fore = s_.colDependence;
            break;
        case RunKind::ParaEnd:
            // A selected paragraph-end mark always takes the selection brush, even on a row with
            // its own background.
            c = {s_.colCr, s_.colSelBrush, s_.fontStyle};
            break;
        default:
            break;
        }
        return c;
    }
    switch (kind) {
    case RunKind::Text:
        return {attr.textColor, attr.backColor, s_.fontStyle};
    case RunKind::Mark:
        return {s_.markColor, attr.backColor, s_.fontStyle};
    case RunKind::ParaEnd:
    case RunKind::Fold:
    case RunKind::EndOfText:
        return {s_.colCr, attr.backColor, s_.fontStyle};
    case RunKind::Special:
        return {s_.colDependence, attr.backColor, s_.fontStyle};
    case RunKind::Keyword:
        return {s_.colKeyWord, attr.backColor, s_.keywordStyle};
    }
    // Reached only for a value outside the enumerators.
    return {attr.textColor, attr.backColor, s_.fontStyle};
}

PaintPlanner::Colors PaintPlanner::colorsFor(RunKind kind, bool selected, Highlight highlight,
                                             const TRowAttr& attr) const {
    // The current match ignores the selection and keeps the unselected colours with its own back,
    // so it shows over the selection.
    if (highlight == Highlight::Current) {
        Colors c = colorsFor(kind, false, attr);
        c.back = s_.colCurrentMatch;
        return c;
    }
    Colors c = colorsFor(kind, selected, attr);
    // Other matches recolour only unselected cells, so the selection hides them.
    if (highlight == Highlight::Match && !selected) c.back = s_.colMatch;
    return c;
}

RowPlan PaintPlanner::planRow(int row, const PaintRect& dirty) const {
    RowPlan p;
    p.row = row;
    const int y = rowY(row);
    p.rowRect = {m_.textArea.left, y, m_.textArea.right, y + m_.rowHeight};
    p.drawRect = p.rowRect.intersected(dirty);
    // TopRow + visibleRows is still accepted, for the partial row at the bottom.
    if (p.drawRect.isEmpty() || row < core_.TopRow || row > core_.TopRow + m_.visibleRows)
        return p;
    p.visible = true;
    if (row >= core_.RowCount()) {
        p.pastEnd = true;
        // The fill starts at x 0 so it also covers the left margin below the text.
        p.fillRect = {0, p.drawRect.top, p.drawRect.right, p.drawRect.bottom};
        p.fill = core_.Color();
        return p;
    }

    const TViewOptions vo = s_.viewOpt;
    const TRowAttr& attr = core_.RowAttr(row);
    const std::string& text = core_.RowText(row);
    const bool paraEnd = core_.IsParaEnd(row);
    const bool lastRow = row == core_.RowCount() - 1;
    const DisplayLine line = buildDisplayLine(text, core_.RowIndent(row), core_.TabSize);
    const int lineLen = static_cast<int>(line.cells.size());

    p.fillRect = p.drawRect;
    // The same rule as colorsFor: a plain row fills with the selection brush, a coloured row with
    // its text colour.
    p.fill = fillSelected(row) ? (attr.backColor == core_.Color() ? s_.colSelBrush : attr.textColor)
                               : attr.backColor;

    // The display line as the drawing hook sees it.
    p.displayLine.reserve(static_cast<size_t>(lineLen) + 1);
    for (int i = 0; i < lineLen; ++i) {
        switch (line.kinds[static_cast<size_t>(i)]) {
        case CellKind::Indent: p.displayLine.push_back(hasOption(vo, voIndent) ? '\x01' : ' '); break;
        case CellKind::TabFill: p.displayLine.push_back(hasOption(vo, voTab) ? '\x0B' : ' '); break;
        case CellKind::TabEnd: p.displayLine.push_back(hasOption(vo, voTab) ? '\t' : ' '); break;
        case CellKind::Text: p.displayLine.push_back(line.cells[static_cast<size_t>(i)]); break;
        }
    }
    // A paragraph-end row already ends in its CR cell; only a continued row gets the LF.
    if (!paraEnd) p.displayLine.push_back('\n');

    // The cells that become pieces: those of the dirty columns, widened to whole characters
    // and to whole words (a keyword is never cut), and the marks after the text once the line
    // end is among them. A row of tens of kilobytes so costs what its columns in view hold,
    // and a walk over its bytes.
    const int pitch = m_.cellPitch;
    // Example: pitch 8, text left 40, dirty left 56 and right 100 give columns 2 to 8 past
    // LeftCol. firstCol rounds down, and lastCol rounds up so a partly dirty cell is kept.
    const int firstCol = (p.drawRect.left - m_.textArea.left) / pitch + core_.LeftCol;
    const int lastCol = (p.drawRect.right - m_.textArea.left + pitch - 1) / pitch + core_.LeftCol;
    const std::string_view cells = line.cells;
    const auto isText = [&](int i) { return line.kinds[static_cast<size_t>(i)] == CellKind::Text; };
    const auto byteAt = [&](int i) { return static_cast<unsigned char>(cells[static_cast<size_t>(i)]); };
    // Only the CR in the last cell of a paragraph-end row is the mark; a CR elsewhere is text.
    const auto isParaEndCell = [&](int i) { return byteAt(i) == kCR && i == lineLen - 1 && paraEnd; };
    const auto widthAt = [&](int i) {
        // A lead byte counts as double-width only when a text cell with a valid trail byte
        // follows; otherwise it is one cell.
        return isText(i) && sjis::isLeadByte(byteAt(i)) && i + 1 < lineLen && isText(i + 1) && sjis::isTrailByte(byteAt(i + 1)) ? 2 : 1;
    };
    const auto wordCharAt = [&](int i) {  // a single-byte character of a word, at a character's start
        // With voHankana, bytes above 0x80 are drawn as Special, so they never join a word.
        return isText(i) && !isParaEndCell(i) && widthAt(i) == 1 && !(byteAt(i) > 0x80 && hasOption(vo, voHankana)) &&
               core_.IsWordChar(byteAt(i));
    };
    // If the walk never reaches firstCol, the range stays empty at the line end, and only the mark
    // after the text can follow.
    int from = lineLen, to = lineLen;
    for (int i = 0, word = -1; i < lineLen;) {  // word: where the run of word characters up to i starts
        const int width = widthAt(i);
        const bool inWord = wordCharAt(i);
        if (inWord && word < 0) word = i;
        if (!inWord) word = -1;
        // `from` is the first character reaching past firstCol, moved back to the start of the
        // word it sits in.
        if (from == lineLen && i + width > firstCol) from = inWord ? word : i;
        // The walk stops at the first character from lastCol on that does not continue a word
        // begun earlier. So with lastCol 8 and a word at columns 6 to 10, `to` becomes 11.
        if (i >= lastCol && !(inWord && word < i)) {
            to = i;
            break;
        }
        i += width;
    }

    // Characters and marks of the cells.
    std::vector<Piece> pieces;
    // The one extra place is for the fold or end-of-text mark.
    pieces.reserve(static_cast<size_t>(to - from) + 1);
    for (int i = from; i < to;) {
        Piece pc;
        pc.col = i;
        const auto b = byteAt(i);
        switch (line.kinds[static_cast<size_t>(i)]) {
        case CellKind::Indent:
            pc.kind = hasOption(vo, voIndent) ? RunKind::Mark : RunKind::Text;
            pc.bytes = hasOption(vo, voIndent) ? "." : " ";
            break;
        case CellKind::TabFill:
            pc.kind = hasOption(vo, voTab) ? RunKind::Mark : RunKind::Text;
            pc.bytes = hasOption(vo, voTab) ? "-" : " ";
            break;
        case CellKind::TabEnd:
            pc.kind = hasOption(vo, voTab) ? RunKind::Mark : RunKind::Text;
            pc.bytes = hasOption(vo, voTab) ? ">" : " ";
            break;
        case CellKind::Text:
            // The CR becomes a one-cell ParaEnd piece only with voCr; without it the cell is
            // dropped and its column stays blank.
            if (isParaEndCell(i)) {
                ++i;
                if (!hasOption(vo, voCr)) continue;
                pc.kind = RunKind::ParaEnd;
                pieces.push_back(pc);
                continue;
            }
            pc.width = widthAt(i);
            pc.bytes = cells.substr(static_cast<size_t>(i), static_cast<size_t>(pc.width));
            if (pc.width == 2) {
                // Only double-byte characters can be the full-width space or a model-dependent
                // character.
                if (hasOption(vo, voAnsiSpace) && pc.bytes == kFullWidthSpace) {
                    pc.kind = RunKind::Mark;
                    pc.bytes = kFullWidthSpaceMark;
                } else if (hasOption(vo, voDependence) && s_.dependence && s_.dependence->contains(pc.bytes)) {
                    pc.kind = RunKind::Special;
                }
            } else if (b > 0x80 && hasOption(vo, voHankana)) {
                pc.kind = RunKind::Special;
            } else {
                // Only plain single-byte text is tested for word characters; marks, double-byte
                // and Special pieces break words.
                pc.wordChar = core_.IsWordChar(b);
            }
            break;
        }
        i += pc.width;
        pieces.push_back(pc);
    }

    // Words: runs of single-byte word characters; keywords among them.
    int words = 0;
    // Each run of word-character pieces gets one word index and is tested as a whole against the
    // keywords, so a keyword is never cut.
    for (size_t i = 0; i < pieces.size();) {
        if (!pieces[i].wordChar) {
            ++i;
            continue;
        }
        size_t j = i;
        std::string word;
        while (j < pieces.size() && pieces[j].wordChar) {
            pieces[j].word = words;
            word += pieces[j].bytes;
            ++j;
        }
        if (hasOption(vo, voKeyWord) && core_.IsKeyword(word))
            for (size_t k = i; k < j; ++k) pieces[k].kind = RunKind::Keyword;
        ++words;
        i = j;
    }

    // The place after a row that does not end a paragraph.
    if (!paraEnd && to == lineLen) {
        Piece pc;
        pc.col = lineLen;
        pc.width = 2;
        if (lastRow) {
            pc.kind = RunKind::EndOfText;
            pc.bytes = kEndOfTextMark;
            pieces.push_back(pc);
        } else if (hasOption(vo, voFoldMark)) {
            pc.kind = RunKind::Fold;
            pc.bytes = kFoldMark;
            pieces.push_back(pc);
        }
    }

    // Only the pieces inside the dirty columns, widened to whole words.
    size_t a = 0;
    while (a < pieces.size() && pieces[a].col + pieces[a].width <= firstCol) ++a;
    // `a` is the first piece ending past firstCol and `b` is one past the last piece starting
    // before lastCol. Both move outward while the neighbouring piece shares the same word.
    size_t b = a;
    while (b < pieces.size() && pieces[b].col < lastCol) ++b;
    while (a > 0 && a < pieces.size() && pieces[a].word >= 0 && pieces[a - 1].word == pieces[a].word) --a;
    while (b > a && b < pieces.size() && pieces[b].word >= 0 && pieces[b - 1].word == pieces[b].word) ++b;

    // Matches on this row; the marks after the text and the indent are never part of one.
    std::vector<TextSpan> found;
    // Every span touching the row is kept; a multi-row span covers the row from its start point to
    // its end point.
    if (s_.matches)
        for (const TextSpan& m : s_.matches->spans)
            if (m.start.row <= row && m.end.row >= row) found.push_back(m);
    const std::optional<TextSpan> cur = s_.matches ? s_.matches->current : std::nullopt;
    const int indent = core_.RowIndent(row);
    auto highlightAt = [&](int col) {
        const TextPoint at{col, row};
        // Indent cells are never highlighted, even inside a match.
        if (col < indent) return Highlight::None;
        // Spans are half-open: the end point is outside the match.
        if (cur && cur->start <= at && at < cur->end) return Highlight::Current;
        for (const TextSpan& m : found)
            if (m.start <= at && at < m.end) return Highlight::Match;
        return Highlight::None;
    };

    for (size_t i = a; i < b; ++i) {
        const Piece& pc = pieces[i];
        const bool sel = cellSelected(row, pc.col);
        // The marks after the text always form runs of their own and are never highlighted.
        const bool alone = pc.kind == RunKind::ParaEnd || pc.kind == RunKind::Fold ||
                           pc.kind == RunKind::EndOfText;
        const Highlight hl = alone ? Highlight::None : highlightAt(pc.col);
        const Colors c = colorsFor(pc.kind, sel, hl, attr);
        // A piece joins the previous run only when every colour, the kind, the selection and the
        // highlight are equal and its column follows directly. A keyword piece must also belong to
        // the same word, so each keyword run is a single word.
        if (!alone && !p.runs.empty() && i > a) {
            PaintRun& last = p.runs.back();
            const Piece& prev = pieces[i - 1];
            if (last.kind == pc.kind && last.selected == sel && last.highlight == hl && last.fore == c.fore &&
                last.back == c.back && last.style == c.style && last.col + last.cells == pc.col &&
                (pc.kind != RunKind::Keyword || prev.word == pc.word)) {
                last.cells += pc.width;
                last.bytes += pc.bytes;
                continue;
            }
        }
        PaintRun run;
        run.col = pc.col;
        run.x = colX(pc.col);
        run.cells = pc.width;
        run.bytes = std::string(pc.bytes);
        run.kind = pc.kind;
        run.fore = c.fore;
        run.back = c.back;
        run.style = c.style;
        run.selected = sel;
        run.highlight = hl;
        p.runs.push_back(std::move(run));
    }
    if (s_.keywordWidths) {
        for (PaintRun& run : p.runs) {
            if (run.kind != RunKind::Keyword || run.bytes.empty()) continue;
            // The advances come from the run's byte count, the pitch and the keyword font's width
            // of its last byte.
            const int w = (*s_.keywordWidths)[static_cast<unsigned char>(run.bytes.back())];
            run.advances = keywordAdvances(static_cast<int>(run.bytes.size()), pitch, w);
        }
    }

    if ((core_.Options & aoAutoFormat) && hasOption(vo, voWrapLine)) {
        // A wrapPos of 0 means the core's default wrap column; the line is left out when it falls
        // outside the text area.
        const int wrap = attr.wrapPos != 0 ? attr.wrapPos : core_.DefWrapPos();
        const int x = colX(wrap);
        if (x >= m_.textArea.left && x < m_.textArea.right) p.wrapLineX = x;
    }

    p.margin.rect = {0, y, m_.textArea.left, y + m_.rowHeight};
    p.margin.fill = s_.colLeftMgn;
    p.margin.textColor = s_.colRowNo;
    p.margin.drawText = hasOption(vo, voRowNum);
    // Rows are numbered from 1 in the margin.
    if (p.margin.drawText) p.margin.text = formatRowNumber(s_.rowDspFmt, static_cast<long long>(row) + 1);

    if (lastRow) {
        // Only the last row plans the fill from its bottom to the client bottom, and only when
        // that area is not empty.
        const PaintRect below{0, y + m_.rowHeight, m_.textArea.right, m_.textArea.bottom};
        if (!below.isEmpty()) p.belowFill = below;
    }
    return p;
}

RulerPlan PaintPlanner::planRuler() const {
    RulerPlan r;
    // The ruler's fill and runs are planned even when it is not shown.
    r.shown = !core_.Updating() && !core_.Sel.HasStream();
    const bool indicate = hasOption(s_.viewOpt, voColIndicate);
    r.fillRect = {0, 0, m_.textArea.right, m_.textArea.top - 1};
    // A text area top of 1 or less gives an empty fill, which becomes a default rectangle.
    if (r.fillRect.isEmpty()) r.fillRect = {};
    r.fill = indicate ? s_.colColumnIndi : core_.Color();
    if (!indicate) return r;
    r.y = m_.textArea.top - m_.rowHeight;

    const int pitch = m_.cellPitch;
    const int left = core_.LeftCol;
    // Example: 405 pixels at pitch 8 leave 5, which is more than 4, so one more partly shown
    // column gets a mark.
    const int rem = (m_.textArea.right - m_.textArea.left) % pitch;
    const int count = std::max(m_.visibleCols, 0) + (rem > pitch / 2 ? 1 : 0);
    auto cell = [&](int col, std::string bytes, TColor fore, TColor back) {
        PaintRun run;
        run.col = col;
        run.x = colX(col);
        run.cells = static_cast<int>(bytes.size());
        run.bytes = std::move(bytes);
        run.fore = fore;
        run.back = back;
        run.style = s_.fontStyle;
        r.runs.push_back(std::move(run));
    };

    std::string marks;
    marks.reserve(static_cast<size_t>(count));
    // Marks use 1-based columns left+1 onwards but are drawn from 0-based column left. With
    // LeftCol 8, the third mark is rulerChar(10) = '1'.
    for (int c = left + 1; c <= left + count; ++c) marks.push_back(rulerChar(c));
    if (!marks.empty()) cell(left, std::move(marks), s_.colColumnNo, s_.colColumnIndi);

    if ((core_.Options & aoAutoFormat) && core_.RowCount() > 0) {
        const TSelArea& sel = core_.Sel;
        // The marks follow the first row of a row range, else the caret row, clamped into the
        // text.
        const int row = std::clamp(sel.HasRowRange() ? sel.FirstRangeRow() : core_.Caret.row, 0,
                                   core_.RowCount() - 1);
        const TRowAttr& attr = core_.RowAttr(row);
        const int wrap = attr.wrapPos != 0 ? attr.wrapPos : core_.DefWrapPos();
        cell(wrap, "<", s_.colCr, s_.colColumnIndi);
        const int indentCell = core_.RowIndent(row) - 1;
        // An indent of 0 gives column -1. Its mark is kept only while its x is no more than one
        // pitch left of the text area, which is the margin side.
        if (colX(indentCell) >= m_.textArea.left - pitch) cell(indentCell, ">", s_.colCr, s_.colColumnIndi);
    }

    const int caretCol = core_.Caret.col;
    const std::string caretMark(1, rulerChar(caretCol + 1));
    // The caret's mark is added last and drawn inverted. It uses the system highlight colours when
    // the ruler numbers use the window text colour, otherwise the two ruler colours swapped.
    if (s_.colColumnNo == clWindowText)
        cell(caretCol, caretMark, clHighlightText, clHighlight);
    else
        cell(caretCol, caretMark, s_.colColumnIndi, s_.colColumnNo);
    return r;
}

ScreenPlan PaintPlanner::planScreen(const PaintRect& dirty) const {
    ScreenPlan s;
    s.client = {0, 0, m_.textArea.right, m_.textArea.bottom};
    s.background = core_.Color();
    const int last = core_.TopRow + m_.visibleRows;
    s.rows.reserve(static_cast<size_t>(m_.visibleRows) + 1);
    // planRow drops rows outside the dirty rectangle, so `rows` holds only rows that need
    // painting.
    for (int row = core_.TopRow; row <= last; ++row) {
        RowPlan p = planRow(row, dirty);
        if (p.visible) s.rows.push_back(std::move(p));
    }
    s.ruler = planRuler();
    return s;
}

}  // namespace pavik
