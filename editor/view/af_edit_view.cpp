// TAFEdit: painting the plans, repainting what changed, scroll bars, the caret.
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

#include "editor/view/af_edit.h"
#include "editor/view/paint_metrics.h"
#include "platform/sjis.h"
#include "platform/timer.h"

namespace pavik {

namespace {

// Builds the QRect from the left and top plus PaintRect's own width() and height(), so the edge
// convention is not worked out again here.
QRect toQRect(const PaintRect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

// The range runs from 0 to lastPos(). The page step is held at 1 or more, so an empty view still
// gets a usable step. One single step is one row or column. The value is set last so Qt clamps it
// against the new range.
void applyBar(QScrollBar* bar, const ScrollBarState& s) {
    bar->setRange(0, s.lastPos());
    bar->setPageStep(std::max(s.page, 1));
    bar->setSingleStep(1);
    bar->setValue(s.pos);
}

}  // namespace

// ---- paint ----

void TAFEdit::paintEvent(QPaintEvent* event) {
    // canvas_ points at this stack painter only while the paint runs and is set back to null at
    // the end, so nothing may keep it past paintEvent.
    QPainter p(viewport());
    canvas_ = &p;
    // The mark colour is resolved again on every paint, so a palette change shows up in the next
    // paint without any other step.
    settings_.markColor = markColorFrom(settings_.resolve(clWindow));
    const QRect r = event->rect();
    // The dirty band covers the full width up to the text area's right edge, but only the event's
    // rows. The +1 turns QRect's inclusive bottom into the row one past it.
    const PaintRect dirty{0, r.top(), metrics_.textArea.right, r.bottom() + 1};
    // Highlights are gathered before planning. They are handed to the planner through
    // settings_.matches, and only while a finder is attached.
    highlights_ = highlightsInView();
    settings_.matches = finder_ ? &highlights_ : nullptr;
    const ScreenPlan plan = planner().planScreen(dirty);
    PlanPainter pp(p, palette(), fonts_, paraMarks_, metrics_, baseline_);

    // The whole exposed rect gets the background first. Rows then paint over it.
    p.fillRect(r, pp.color(plan.background));
    for (const RowPlan& row : plan.rows) {
        pp.fill(row.fillRect, row.fill);
        // Rows past the end of the text get only their fill.
        if (row.pastEnd) continue;
        if (row.belowFill) pp.fill(*row.belowFill, plan.background);
        bool draw = true;
        // OnDrawLine may paint the row itself and clear `draw`. Saving and restoring the painter
        // keeps the handler's pen and clip changes out of the planned drawing.
        if (OnDrawLine) {
            p.save();
            OnDrawLine(*this, row.row, toQRect(row.drawRect), row.displayLine, draw);
            p.restore();
        }
        // A row the handler drew is marked dirty, so the next repaintRows requests it again.
        if (!draw) {
            core_.SetRowDirty(row.row, true);
            continue;
        }
        pp.drawRuns(row.runs, row.rowRect.top, row.drawRect);
        const MarginPlan& m = row.margin;
        if (!m.rect.isEmpty()) {
            pp.fill(m.rect, m.fill);
            // The margin text is copied so OnDrawLeftMgn can rewrite it without touching the plan.
            // Clearing `number` leaves only the fill.
            std::string text = m.text;
            bool number = true;
            if (OnDrawLeftMgn) {
                p.save();
                OnDrawLeftMgn(*this, row.row, toQRect(m.rect), text, number);
                p.restore();
            }
            if (number && m.drawText) {
                p.save();
                // Clipping keeps a long row number inside the margin rect.
                p.setClipRect(toQRect(m.rect));
                pp.drawText(0, m.rect.top, text, m.textColor, m.fill, settings_.fontStyle);
                p.restore();
            }
        }
        // The wrap line goes on last, over the row's runs.
        if (row.wrapLineX) pp.vline(*row.wrapLineX, row.drawRect.top, row.drawRect.bottom, settings_.markColor);
    }

    // The ruler plan is cached when it is shown, and also on the very first paint. A later
    // exposure of the ruler area therefore draws from the cache, and repaintRulerIfChanged
    // compares against it.
    if (plan.ruler.shown || !rulerDrawn_) {
        lastRuler_ = plan.ruler;
        rulerDrawn_ = true;
    }
    const PaintRect rulerArea{0, 0, metrics_.textArea.right, metrics_.textArea.top};
    // The ruler area is the strip above the text area. It is painted only when the event rect
    // reaches it.
    if (!rulerArea.isEmpty() && r.intersects(toQRect(rulerArea))) {
        pp.fill(lastRuler_.fillRect, lastRuler_.fill);
        if (!lastRuler_.runs.empty()) {
            if (OnDrawColIndi) {
                p.save();
                OnDrawColIndi(*this, toQRect(lastRuler_.fillRect), true);
                p.restore();
            }
            pp.drawRuns(lastRuler_.runs, lastRuler_.y, rulerArea);
        }
    }

    if (!preedit_.isEmpty() && r.intersects(preeditRect())) paintPreedit(p);
    // In XOR mode, white inverts the pixels below it, so the caret and the guide line stay visible
    // on any colour.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    if (hasFocus() && caretOn_ && !caretRect_.isEmpty()) p.fillRect(caretRect_, Qt::white);
    if (guideCol_) {
        const int x = planner().colX(*guideCol_);
        p.fillRect(QRect(x, metrics_.textArea.top, 1, metrics_.textArea.bottom - metrics_.textArea.top), Qt::white);
    }
    canvas_ = nullptr;
    // The scroll position painted here is what repaintRows compares with to spot a scroll.
    lastTop_ = core_.TopRow;
    lastLeft_ = core_.LeftCol;
}

MatchHighlights TAFEdit::highlightsInView() const {
    MatchHighlights h;
    // Empty when no finder is attached or it is inactive. Otherwise only the rows from TopRow to
    // TopRow+visibleRows are asked for.
    if (!finder_ || !finder_->Active()) return h;
    h.spans = finder_->MatchesInRows(core_.TopRow, core_.TopRow + metrics_.visibleRows);
    h.current = finder_->CurrentMatch();
    return h;
}

void TAFEdit::SetFinder(const TextFind* finder) {
    finder_ = finder;
    RefreshHighlights();
}

void TAFEdit::RefreshHighlights() {
    // Skipped while the core is updating. Otherwise the whole view is repainted only when the
    // matches in view actually differ from the ones painted.
    if (core_.Updating()) return;
    MatchHighlights now = highlightsInView();
    if (now == highlights_) return;
    highlights_ = std::move(now);
    repaintAll();
}

void TAFEdit::requestRepaint(const QRect& rect) {
    if (!rect.isEmpty()) viewport()->update(rect);
}

void TAFEdit::repaintAll() {
    if (core_.Updating()) return;
    // When the row numbers need more digits than the margin holds, the metrics are rebuilt first,
    // so the repaint uses the wider margin.
    if (rowNumberLength() > marginNumberLength_) updateMetrics(false);
    requestRepaint(viewport()->rect());
    lastTop_ = core_.TopRow;
    lastLeft_ = core_.LeftCol;
    lastRowCount_ = core_.RowCount();
    // After a full repaint the dirty flags of the visible rows are cleared, with the range cut off
    // at the last existing row. The row count is stored for repaintRows.
    const int last = std::min(core_.TopRow + metrics_.visibleRows, core_.RowCount() - 1);
    for (int r = std::max(core_.TopRow, 0); r <= last; ++r) core_.SetRowDirty(r, false);
}

QRect TAFEdit::RowRect(int row) const { return toQRect(planner().fullRowRect(row)); }

QRect TAFEdit::RulerRect() const { return toQRect(planner().rulerRect()); }

void TAFEdit::repaintRulerIfChanged() {
    const RulerPlan r = planner().planRuler();
    // Asks for the ruler only when it is shown and its plan differs from the one cached at the
    // last paint.
    if (r.shown && r != lastRuler_) requestRepaint(RulerRect());
}

// ---- the core's view ----

void TAFEdit::paint() {
    // Does a full repaint, then updates the scroll bars, then the caret. All of it is skipped
    // while the core is updating.
    if (core_.Updating()) return;
    repaintAll();
    refreshScrollBars();
    updateCaret();
}

void TAFEdit::repaintRows() {
    if (core_.Updating()) return;
    // A scroll since the last paint moves every row, so only a full repaint is correct.
    if (core_.TopRow != lastTop_ || core_.LeftCol != lastLeft_) {
        repaintAll();
        return;
    }
    if (rowNumberLength() > marginNumberLength_) {
        // The row numbers outgrew the margin: it widens, and the text area moves with it.
        repaintAll();
        refreshScrollBars();
        return;
    }
    // Otherwise only the dirty rows in view are requested. Each flag is cleared as its rect is
    // queued.
    const PaintPlanner pl = planner();
    const int rows = core_.RowCount();
    const int last = std::min(core_.TopRow + metrics_.visibleRows, rows - 1);
    for (int r = std::max(core_.TopRow, 0); r <= last; ++r) {
        if (!core_.RowAttr(r).dirty) continue;
        requestRepaint(toQRect(pl.fullRowRect(r)));
        core_.SetRowDirty(r, false);
    }
    if (rows != lastRowCount_) {
        // The last row moved: from there down to the bottom.
        const int from = std::max(std::min(rows, lastRowCount_) - 1, core_.TopRow);
        const int y = std::max(pl.rowY(from), metrics_.textArea.top);
        requestRepaint(QRect(0, y, metrics_.textArea.right, metrics_.textArea.bottom - y));
        lastRowCount_ = rows;
    }
    repaintRulerIfChanged();
    RefreshHighlights();
}

ScrollInput TAFEdit::scrollInput() const {
    ScrollInput in;
    in.rowCount = core_.RowCount();
    in.visibleRows = metrics_.visibleRows;
    in.visibleCols = metrics_.visibleCols;
    in.topRow = core_.TopRow;
    in.leftCol = core_.LeftCol;
    in.caret = core_.Caret;
    in.defWrapPos = core_.DefWrapPos();
    in.longestRow = core_.LongestRow();
    in.style = scrollBars_;
    return in;
}

void TAFEdit::refreshScrollBars() {
    // Setting values or policies can call back in, through resize or scrollContentsBy. A nested
    // call only asks for one more pass.
    if (applyingBars_) {
        refreshAgain_ = true;
        return;
    }
    applyingBars_ = true;
    // Showing or hiding one bar resizes the view, which can change the other.
    for (int pass = 0; pass < 3; ++pass) {
        refreshAgain_ = false;
        const ScrollBarsPlan plan = planScrollBars(scrollInput());
        applyBar(verticalScrollBar(), plan.vertical);
        applyBar(horizontalScrollBar(), plan.horizontal);
        const Qt::ScrollBarPolicy v = plan.vertical.shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
        const Qt::ScrollBarPolicy h = plan.horizontal.shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
        if (verticalScrollBarPolicy() != v) setVerticalScrollBarPolicy(v);
        if (horizontalScrollBarPolicy() != h) setHorizontalScrollBarPolicy(h);
        if (!refreshAgain_) break;
    }
    applyingBars_ = false;
}

void TAFEdit::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateClientSize();
    refreshScrollBars();
    updateCaret();
}

void TAFEdit::scrollContentsBy(int, int) {
    // The deltas are ignored, and the core position is read back from the bars. While
    // refreshScrollBars is setting the bars, their setValue must not move the core.
    if (applyingBars_) return;
    core_.TopRow = verticalScrollBar()->value();
    core_.LeftCol = horizontalScrollBar()->value();
    repaintAll();
    updateCaret();
}

void TAFEdit::ScrollLine(bool up) {
    // Shift is read from the live keyboard state, not from any event.
    const bool shift = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
    core_.VScroll(up ? ScrollCode::LineBack : ScrollCode::LineForward, 0, shift);
}

// ---- caret ----

QRect TAFEdit::computeCaretRect() const {
    // The caret is copied so the column step-back below never moves the core's caret.
    TextPoint c = core_.Caret;
    const bool rowExists = c.row >= 0 && c.row < core_.RowCount();
    // There is no caret on a row that does not exist unless aoFreeCaret is set, and none while the
    // mouse hides it.
    if ((!(core_.Options & aoFreeCaret) && !rowExists) || mouse_->CaretHidden()) return {};
    bool wide = false;
    if (rowExists) {
        const std::string& t = core_.RowText(c.row);
        const int idx = core_.ColToCharIndex(c.col, c.row);
        if (idx >= 0 && idx < static_cast<int>(t.size())) {
            const size_t start = sjis::charStart(t, static_cast<size_t>(idx));
            // A column on the second byte of a double-byte character steps back one column, so the
            // caret covers the whole character. A tab byte is left as it is.
            if (start != static_cast<size_t>(idx) && t[static_cast<size_t>(idx)] != '\t') --c.col;
            wide = sjis::charLength(t, start) == 2;
        }
    }
    const int x = (c.col - core_.LeftCol) * metrics_.cellPitch + metrics_.textArea.left;
    const int y = (c.row - core_.TopRow) * metrics_.rowHeight + metrics_.textArea.top;
    const int h = metrics_.textHeight;
    // The caret is 2 px wide in insert mode. Otherwise it is a block: text height for a
    // double-byte character, half of it for a single byte, and never below 1. A textHeight of 16
    // gives 16 or 8.
    const int w = core_.InsertMode ? 2 : (wide ? h : std::max(h / 2, 1));
    const PaintRect& a = metrics_.textArea;
    // A caret whose top-left corner lies outside the text area is not shown at all.
    if (x < a.left || y < a.top || x >= a.right || y >= a.bottom) return {};
    return QRect(x, y, w, h);
}

void TAFEdit::updateCaret() {
    const QRect old = caretRect_;
    caretRect_ = computeCaretRect();
    if (hasFocus()) {
        if (old != caretRect_) {
            // Both the old and the new rect are requested, so the old caret is erased and the new
            // one drawn. The input method is told only when the caret moved.
            requestRepaint(old);
            requestRepaint(caretRect_);
        }
        caretOn_ = true;
        if (old != caretRect_) QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
        if (!core_.Updating() && OnStatusChange) OnStatusChange(*this);
    }
    // The ruler is checked only when the caret has moved since the last call.
    if (core_.Caret != lastCaret_) repaintRulerIfChanged();
    lastCaret_ = core_.Caret;
}

void TAFEdit::ShowGuideLine(int col) {
    // Hiding first repaints the strip of any previous guide line before the column changes.
    HideGuideLine();
    guideCol_ = col;
    // The one-pixel strip runs from the top of the view, so it covers the ruler as well.
    requestRepaint(QRect(planner().colX(col), 0, 1, metrics_.textArea.bottom));
}

void TAFEdit::HideGuideLine() {
    if (!guideCol_) return;
    requestRepaint(QRect(planner().colX(*guideCol_), 0, 1, metrics_.textArea.bottom));
    guideCol_.reset();
}

// ---- Qt events ----

void TAFEdit::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        applyFont();
    } else if (event->type() == QEvent::PaletteChange) {
        paraMarks_.clear();
        repaintAll();
    }
}

void TAFEdit::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    caretOn_ = true;
    // The blink timer runs only when its interval is positive.
    blink_->setEnabled(blink_->interval() > 0);
    updateCaret();
    // The caret rect is requested even if it is unchanged, because the focus state that decides
    // whether it is drawn has just changed.
    requestRepaint(caretRect_);
    refreshScrollBars();
}

void TAFEdit::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    core_.ShiftHeld = false;  // its release may go elsewhere
    blink_->setEnabled(false);
    // With focus gone, the repaint of this rect leaves the caret out.
    requestRepaint(caretRect_);
}

void TAFEdit::wheelEvent(QWheelEvent* event) {
    // Without a handler, the default wheel scrolling runs. With one, the event is always accepted
    // and the default never runs.
    if (!OnMouseWheel) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    bool handled = false;
    OnMouseWheel(*this, *event, handled);
    event->accept();
}

}  // namespace pavik
