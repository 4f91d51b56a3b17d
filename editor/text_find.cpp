// Find, replace and go to line. A paragraph is read as one byte string (a single row in
// place, several rows joined into a buffer kept between paragraphs) and searched with the
// platform's character-stepping search, whose cost is linear in the bytes passed over; a
// search through the whole text reads every row once.
#include "editor/text_find.h"

#include <algorithm>

#include "platform/sjis.h"

namespace pavik {

namespace {

bool isWordByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// Control characters other than tab are dropped: no CR or LF ever splits a paragraph.
std::string withoutControls(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 32 || c == '\t') out.push_back(c);
    return out;
}

int paraFirst(const EditorCore& e, int row) {
    while (row > 0 && !e.IsParaEnd(row - 1)) --row;
    return row;
}

int paraLast(const EditorCore& e, int row) {
    while (row < e.RowCount() - 1 && !e.IsParaEnd(row)) ++row;
    return row;
}

}  // namespace

// The text of rows a ... b of one paragraph: their bytes joined, without the paragraph end,
// with the offset at which each row begins.
class TextFind::Reader {
public:
    explicit Reader(const EditorCore& e) : e_(e) {}

    void load(int a, int b) {
        a_ = a;
        b_ = b;
        starts_.clear();
        if (a == b) {
            starts_.push_back(0);
            text_ = e_.RowText(a);
        } else {
            buffer_.clear();
            for (int r = a; r <= b; ++r) {
                starts_.push_back(buffer_.size());
                buffer_ += e_.RowText(r);
            }
            text_ = buffer_;
        }
        if (e_.IsParaEnd(b)) text_.remove_suffix(1);
    }

    std::string_view text() const { return text_; }
    size_t rowStart(int row) const { return starts_[static_cast<size_t>(row - a_)]; }
    // The row whose bytes hold `off`; the end of the text is on the last row.
    int rowOf(size_t off) const {
        const auto it = std::upper_bound(starts_.begin(), starts_.end(), off);
        return a_ + static_cast<int>(it - starts_.begin()) - 1;
    }

    // A point on one of the rows as an offset, moved off a trail byte.
    size_t offsetOf(TextPoint p) const {
        const int row = std::clamp(p.row, a_, b_);
        const int len = static_cast<int>(e_.RowText(row).size()) - (e_.IsParaEnd(row) ? 1 : 0);
        size_t off = rowStart(row) + static_cast<size_t>(std::clamp(e_.ColToCharIndex(p.col, row), 0, len));
        if (!sjis::isCharStart(text_, off)) ++off;
        return off;
    }

    TextPoint pointOf(size_t off) const {
        const int row = std::min(rowOf(off), b_);
        return {e_.CharIndexToCol(static_cast<int>(off - rowStart(row)), row), row};
    }

    TextSpan span(size_t start, size_t end) const { return {pointOf(start), pointOf(end)}; }

private:
    const EditorCore& e_;
    int a_ = 0;
    int b_ = 0;
    std::vector<size_t> starts_;
    std::string buffer_;
    std::string_view text_;
};

// ---- matching ----

void TextFind::SetPattern(std::string_view bytes, FindOptions options) {
    std::string p = withoutControls(bytes);
    if (p == pattern_ && options == options_) return;
    pattern_ = std::move(p);
    options_ = options;
    found_.reset();
}

bool TextFind::wholeWordAt(std::string_view text, size_t start, size_t end) const {
    // Only a single-byte character can be a word character; the byte before may be a trail.
    if (start > 0 && isWordByte(static_cast<unsigned char>(text[start - 1])) &&
        sjis::prevCharStart(text, start) == start - 1)
        return false;
    return end >= text.size() || sjis::charLength(text, end) != 1 ||
           !isWordByte(static_cast<unsigned char>(text[end]));
}

std::optional<TextFind::Match> TextFind::findIn(std::string_view text, size_t from) const {
    while (from <= text.size()) {
        const size_t at = sjis::findText(text, pattern_, from, options_.matchCase);
        if (at == sjis::npos) break;
        const size_t end = at + pattern_.size();
        if (!options_.wholeWord || wholeWordAt(text, at, end)) return Match{at, end};
        from = at + sjis::charLength(text, at);
    }
    return std::nullopt;
}

std::optional<TextFind::Match> TextFind::findLastIn(std::string_view text, size_t limit) const {
    std::optional<Match> last;
    for (size_t from = 0;;) {
        const std::optional<Match> m = findIn(text, from);
        if (!m || m->start >= limit) break;
        last = m;
        from = m->start + sjis::charLength(text, m->start);
    }
    return last;
}

// ---- finding ----

FindResult TextFind::FindNext() {
    if (!Active()) return FindResult::NotFound;
    const int n = e_.RowCount();
    const TextPoint from = e_.ClampToText(e_.Sel.HasStream() ? e_.Sel.EndPoint() : e_.Caret);
    const int pf = paraFirst(e_, from.row);
    const int pl = paraLast(e_, from.row);
    Reader rd(e_);
    rd.load(pf, pl);
    if (const auto m = findIn(rd.text(), rd.offsetOf(from))) {
        select(rd.span(m->start, m->end));
        return FindResult::Found;
    }
    for (int pass = 0; pass < 2; ++pass) {
        // First the paragraphs below, then from the top down to this one.
        const int begin = pass == 0 ? pl + 1 : 0;
        const int end = pass == 0 ? n - 1 : pl;
        for (int r = begin; r <= end;) {
            const int last = paraLast(e_, r);
            rd.load(r, last);
            if (const auto m = findIn(rd.text(), 0)) {
                select(rd.span(m->start, m->end));
                return pass == 0 ? FindResult::Found : FindResult::Wrapped;
            }
            r = last + 1;
        }
    }
    return FindResult::NotFound;
}

FindResult TextFind::FindPrevious() {
    if (!Active()) return FindResult::NotFound;
    const int n = e_.RowCount();
    const TextPoint from = e_.ClampToText(e_.Sel.HasStream() ? e_.Sel.StartPoint() : e_.Caret);
    const int pf = paraFirst(e_, from.row);
    const int pl = paraLast(e_, from.row);
    Reader rd(e_);
    rd.load(pf, pl);
    if (const auto m = findLastIn(rd.text(), rd.offsetOf(from))) {
        select(rd.span(m->start, m->end));
        return FindResult::Found;
    }
    for (int pass = 0; pass < 2; ++pass) {
        // First the paragraphs above, then from the end up to this one.
        const int begin = pass == 0 ? pf - 1 : n - 1;
        const int end = pass == 0 ? 0 : pf;
        for (int r = begin; r >= end;) {
            const int first = paraFirst(e_, r);
            rd.load(first, r);
            if (const auto m = findLastIn(rd.text(), sjis::npos)) {
                select(rd.span(m->start, m->end));
                return pass == 0 ? FindResult::Found : FindResult::Wrapped;
            }
            r = first - 1;
        }
    }
    return FindResult::NotFound;
}

std::optional<TextSpan> TextFind::CurrentMatch() const {
    if (!found_ || !Active() || e_.ChangeCount() != foundAt_ || !e_.Sel.HasStream() ||
        e_.Sel.StartPoint() != found_->start || e_.Sel.EndPoint() != found_->end)
        return std::nullopt;
    return found_;
}

std::vector<TextSpan> TextFind::MatchesInRows(int first, int last) const {
    std::vector<TextSpan> out;
    const int n = e_.RowCount();
    first = std::max(first, 0);
    last = std::min(last, n - 1);
    if (!Active()) return out;
    // Rows beyond those asked for, enough to hold a match and the character on each side.
    const size_t reach = pattern_.size() + 2;
    Reader rd(e_);
    for (int r = first; r <= last;) {
        int e = r;
        while (e < last && !e_.IsParaEnd(e)) ++e;
        int a = r;
        for (size_t extra = 0; a > 0 && !e_.IsParaEnd(a - 1) && extra < reach;)
            extra += e_.RowText(--a).size();
        int b = e;
        for (size_t extra = 0; b < n - 1 && !e_.IsParaEnd(b) && extra < reach;)
            extra += e_.RowText(++b).size();
        rd.load(a, b);
        const size_t from = rd.rowStart(r);
        const size_t to = e < b ? rd.rowStart(e + 1) : rd.text().size();
        for (size_t p = 0;;) {
            const auto m = findIn(rd.text(), p);
            if (!m || m->start >= to) break;
            if (m->end > from) out.push_back(rd.span(m->start, m->end));
            p = m->end;
        }
        r = e + 1;
    }
    return out;
}

void TextFind::showCaret(TextPoint caret) {
    e_.ShiftHeld = false;
    if (e_.Sel.HasRowRange()) {
        e_.MarkRowsDirty(e_.Sel.FirstRangeRow(), e_.Sel.LastRangeRow());
        e_.Sel.ClearRange();
    }
    e_.Caret = caret;
    const int top = e_.TopRow;
    const int vis = e_.VisibleRows;
    // A jump out of view puts the caret's row in the middle.
    if (vis > 2 && (caret.row < top || caret.row > top + vis - 2)) e_.TopRow = std::max(caret.row - vis / 2, 0);
    e_.ScrollToCaret();
    if (e_.TopRow != top) e_.View().paint();
}

void TextFind::select(const TextSpan& span) {
    showCaret(span.end);
    e_.Sel.AnchorPoint = span.start;
    e_.Sel.MovingEnd = span.end;
    e_.MarkRowsDirty(span.start.row, span.end.row);
    e_.RepaintRows();
    e_.CheckSelection();
    found_ = span;
    foundAt_ = e_.ChangeCount();
}

// ---- replacing ----

bool TextFind::selectionIsMatch() const {
    if (!Active() || !e_.Sel.HasStream()) return false;
    const TextPoint s = e_.ClampToText(e_.Sel.StartPoint());
    const TextPoint t = e_.ClampToText(e_.Sel.EndPoint());
    const int pf = paraFirst(e_, s.row);
    const int pl = paraLast(e_, s.row);
    if (t.row > pl) return false;  // it holds a paragraph end
    Reader rd(e_);
    rd.load(pf, pl);
    const size_t a = rd.offsetOf(s);
    const auto m = findIn(rd.text(), a);
    return m && m->start == a && m->end == rd.offsetOf(t);
}

FindResult TextFind::Replace(std::string_view replacement) {
    if (!Active()) return FindResult::NotFound;
    if (!e_.ReadOnly && selectionIsMatch()) {
        const bool insert = e_.InsertMode;
        e_.InsertMode = true;
        e_.InsertString(withoutControls(replacement));
        e_.InsertMode = insert;
    }
    return FindNext();
}

TextFind::Replaced TextFind::replaceIn(std::string_view text, std::string_view rep, size_t caret) const {
    Replaced r;
    size_t done = 0;  // text before it is in r.text, with its replacements
    bool caretPlaced = false;
    for (size_t p = 0;;) {
        const auto m = findIn(text, p);
        if (!m) break;
        if (r.count++ == 0) r.firstMatch = m->start;
        if (!caretPlaced && caret <= m->start) {
            r.caret = r.text.size() + (caret - done);
            caretPlaced = true;
        }
        r.text.append(text, done, m->start - done);
        r.text += rep;
        if (!caretPlaced && caret < m->end) {  // it stood inside the match: after its replacement
            r.caret = r.text.size();
            caretPlaced = true;
        }
        done = p = m->end;
    }
    if (!caretPlaced) r.caret = r.text.size() + (caret - done);
    r.text.append(text, done);
    return r;
}

int TextFind::ReplaceAll(std::string_view replacement) {
    if (!Active() || e_.ReadOnly) return 0;
    const std::string rep = withoutControls(replacement);
    const TextPoint caret = e_.ClampToText(e_.Caret);
    const bool wasUpdating = e_.Updating();
    if (!wasUpdating) e_.BeginUpdate();
    ++e_.OpId;
    int count = 0;
    int caretPara = 0;     // first row of the caret's paragraph
    size_t caretOff = 0;   // the caret's offset in it afterwards
    Reader rd(e_);
    for (int r = 0; r < e_.RowCount();) {
        const int l = paraLast(e_, r);
        rd.load(r, l);
        const bool caretHere = caret.row >= r && caret.row <= l;
        const size_t oldCaret = caretHere ? rd.offsetOf(caret) : 0;
        Replaced done = replaceIn(rd.text(), rep, oldCaret);
        int next = l + 1;
        if (done.count > 0) {
            // The rows before the first match stay as they are.
            const int from = rd.rowOf(done.firstMatch);
            std::string tail = done.text.substr(rd.rowStart(from));
            if (e_.IsParaEnd(l)) tail += '\r';
            if (const std::optional<int> last = e_.ReplaceParagraphFrom(from, std::move(tail))) {
                count += done.count;
                next = *last + 1;
            } else {
                done.caret = oldCaret;
            }
        }
        if (caretHere) {
            caretPara = r;
            caretOff = done.caret;
        }
        r = next;
    }
    if (!wasUpdating) e_.EndUpdate();
    if (count > 0) {
        rd.load(caretPara, paraLast(e_, caretPara));
        showCaret(rd.pointOf(std::min(caretOff, rd.text().size())));
        e_.CheckSelection();
    }
    return count;
}

// ---- lines ----

int TextFind::LineCount() const {
    int lines = 1;
    for (int r = 0; r < e_.RowCount() - 1; ++r)
        if (e_.IsParaEnd(r)) ++lines;
    return lines;
}

void TextFind::GoToLine(int line) {
    int row = 0;
    for (int r = 0, k = 1; r < e_.RowCount() - 1 && k < line; ++r) {
        if (e_.IsParaEnd(r)) {
            ++k;
            row = r + 1;
        }
    }
    showCaret({e_.RowIndent(row), row});
    e_.CheckSelection();
}

}  // namespace pavik
