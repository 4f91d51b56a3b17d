#include "workspace/document/css_reader.h"

#include <cstring>
#include <deque>
#include <unordered_set>

#include "platform/sjis.h"
#include "vocabulary/fixed_texts.h"
#include "workspace/document/css_text.h"
#include "workspace/document/css_tokens.h"
#include "workspace/document/selector_nesting.h"

namespace pavik {

namespace {

using css::Tok;
using css::Token;

// Nested rules are expanded into ordinary rules within these bounds; beyond them they are
// kept as written (see AnalyzeCSS). Real style sheets stay far below them; they bound what a
// hostile file costs. Each is measured on what a written sheet holds again, so that a rule
// kept as written is kept so when the sheet is read back.
constexpr size_t kMaxNestedDepth = 63;                  // levels below a rule of the top level
constexpr size_t kNestingBase = size_t{64} << 10;       // selector bytes a nested rule may make
constexpr size_t kNestingPerByte = 16;                  // ... and per byte of its text
constexpr size_t kAllTextLimit = size_t{32} << 20;      // selectors of all rules and kept texts
// Blocks of conditional group rules open at once; one deeper is kept as written in its parent.
constexpr size_t kMaxBlockDepth = 63;

// A comment cut out of the text, and whether the end of the text ended it.
struct Note {
    size_t begin, end;
    bool open;
};

// An open style rule.
struct Frame {
    CssRuleNode* rule = nullptr;
    SelectorList selector;  // split into parts once a nested rule needs them
    bool partsReady = false;
    std::string lead;          // the comments before it
    std::vector<Note> notes;   // comments not yet given to an item
    std::vector<Declaration> decls;  // moved into the rule at its "}"
    bool endsBlock = false;    // the rule is a block's, nested in a rule: its "}" ends the block
};

// What ends the piece of text a scan reads.
enum class Until {
    RulePrelude,  // "{"; a ";" or "}" on the way makes it one browsers drop
    AtPrelude,    // ";" or "{"
    Item,         // ";", "{" or the rule's "}"
    CustomValue,  // ";" or the rule's "}": blocks are part of it
};

struct Scan {
    Token first, last;  // its first and last tokens that are no blank or comment
    Token tail;         // its last token that is no blank (a comment too)
    Token stop;         // what ended it (End at the end of the text)
    size_t valueAt = css::npos;  // a declaration's value: where it begins
    // Its comments in the frame's notes: [notesFrom, notesInside) stand before its last token.
    size_t notesFrom = 0, notesInside = 0;
    bool raw = false;   // a bad string or address, or a "\" before a line end
    bool work = false;  // appendOneLine has something to do
    bool junk = false;  // a ";" or "}" outside brackets that did not end it
};

// What a read had made at a point, to take back to.
struct Mark {
    size_t rules = 0, frame = 0, blocks = 0, blockDepth = 0, atRules = 0, nested = 0, keptNested = 0, all = 0;
    size_t from = 0, open = 0;  // where the rule begins, and its "{"
    size_t crLfs = 0;           // CR LF pairs before `from` (of a nested rule)
    std::string lead;           // the comments before it (of a nested rule)
};

class Reader {
public:
    Reader(std::string_view text, StyleDocument& doc, ProgressSink* sink)
        : s_(text), tok_(text), doc_(doc), progress_(sink, text.size()) {
        frames_.resize(2);
        f_ = &frames_[0];
    }

    void run() {
        if (s_.substr(0, 3) == "\xEF\xBB\xBF") start_ = 3;  // UTF-8 byte-order mark
        tok_.seek(start_);
        size_t report = 0;
        for (;;) {
            if (tok_.position() >= report) {
                progress_.step(tok_.position());
                report = tok_.position() + kReportEvery;
            }
            const Token t = tok_.next();
            if (depth_ == 0) {
                switch (t.kind) {
                    case Tok::End: return finish();
                    case Tok::Whitespace: break;
                    case Tok::Comment: note(t); break;
                    case Tok::Cdo:
                    case Tok::Cdc:
                        // Skipped at the top level; in a block they begin a rule browsers drop.
                        if (!listBlocks_.empty()) {
                            topRule(t);
                            break;
                        }
                        addKept(leadText(frames_[0], frames_[0].notes.size()) + std::string(text(t)));
                        break;
                    case Tok::AtKeyword: topAtRule(t); break;
                    case Tok::CloseCurly:
                        if (!listBlocks_.empty()) {
                            closeListBlock();
                            break;
                        }
                        topRule(t);
                        break;
                    default: topRule(t); break;
                }
                continue;
            }
            switch (t.kind) {
                case Tok::End:
                    while (depth_ > 0) closeRule();
                    return finish();
                case Tok::Whitespace:
                case Tok::Semicolon: break;
                case Tok::Comment: note(t); break;
                case Tok::CloseCurly: closeRule(); break;
                case Tok::OpenCurly: keepRaw(t.begin, t.begin, f_->notes.size()); break;  // no selector
                default: item(t); break;
            }
        }
    }

    std::vector<std::string> atRules;
    size_t nestedRules = 0, keptNestedRules = 0;

private:
    // Progress is reported after this many bytes of text.
    static constexpr size_t kReportEvery = size_t{1} << 18;

    std::string_view text(const Token& t) const { return s_.substr(t.begin, t.end - t.begin); }

    void note(const Token& t) {
        if (text(t).starts_with(GeneratorHead)) return;
        f_->notes.push_back({t.begin, t.end, t.has(css::Unclosed)});
    }

    // The notes [from, to) of frame f, one after the other on lines of their own.
    std::string joined(const Frame& f, size_t from, size_t to) const {
        std::string out;
        for (size_t k = from; k < to; ++k) {
            const Note& n = f.notes[k];
            if (!out.empty()) out += "\r\n";
            css::appendCrLf(out, s_.substr(n.begin, n.end - n.begin));
            if (n.open) out += "*/";  // the end of the text closes it
        }
        return out;
    }

    // The first `count` notes of f, to lead kept text (on lines of their own before it); the
    // others, which the text holds, are dropped.
    std::string leadText(Frame& f, size_t count) {
        std::string t = joined(f, 0, count);
        if (!t.empty()) t += "\r\n";
        f.notes.clear();
        return t;
    }

    void addKept(std::string text) {
        all_ += text.size();
        doc_.addKeptText(std::move(text));
    }

    void noteAtRule(const Token& at) {
        std::string name(text(at));
        if (seenAtRules_.insert(name).second) atRules.push_back(std::move(name));
    }

    // CR LF pairs before `at` (counted on from the last question). A text less its CR LF
    // pairs is as long as it is once every line end is made CR LF.
    size_t crLfBefore(size_t at) {
        auto count = [this](size_t b, size_t e) {
            size_t c = 0;
            const char* p = s_.data();
            for (const void* r = std::memchr(p + b, '\r', e - b); r; r = std::memchr(p + b, '\r', e - b)) {
                b = static_cast<size_t>(static_cast<const char*>(r) - p) + 1;
                if (b < s_.size() && p[b] == '\n' && b < e) ++c;
            }
            return c;
        };
        if (at >= counted_)
            crLfs_ += count(counted_, at);
        else
            crLfs_ -= count(at, counted_);
        counted_ = at;
        return crLfs_;
    }

    // Appends the text [b, last.end) on one line (css::appendOneLine).
    void oneLine(std::string& out, size_t b, const Token& last, bool work) const {
        if (work) {
            css::appendOneLine(out, s_, b, last.end);
        } else {
            out.append(s_, b, css::pieceEnd(s_, last) - b);
        }
    }
    std::string oneLine(size_t b, const Token& last, bool work) const {
        std::string out;
        oneLine(out, b, last, work);
        return out;
    }

    // Reads on from `first` to what ends the piece; its comments are noted in the frame.
    Scan scan(const Token& first, Until until, bool named) {
        Frame& f = *f_;
        Scan r;
        r.first = r.last = r.tail = first;
        r.notesFrom = r.notesInside = f.notes.size();
        brackets_.clear();
        bool pending = false;   // blanks or comments since the last token that need work
        bool colon = !named;    // a declaration's ":" is behind
        size_t run = css::npos;  // the first note of the comments right before the next token
        Token prev = first;
        auto see = [&](const Token& t) {
            if (pending || t.has(css::NotPlain) || (t.kind == Tok::String && t.has(css::LoneBackslash))) r.work = true;
            if (t.kind == Tok::BadString || t.kind == Tok::BadUrl || (t.kind == Tok::Delim && s_[t.begin] == '\\'))
                r.raw = true;
            pending = false;
        };
        see(first);
        if (first.kind == Tok::Semicolon || first.kind == Tok::CloseCurly) r.junk = true;
        brackets_.take(first.kind);
        for (;;) {
            const Token t = tok_.next();
            if (t.kind == Tok::Comment) {
                if (run == css::npos) run = f.notes.size();
                note(t);
                pending = true;
                r.tail = t;
                continue;
            }
            if (run != css::npos) {
                if (css::wouldMerge(s_, prev, t)) f.notes.resize(run);  // they stay in the text
                run = css::npos;
            }
            if (t.kind == Tok::End) {
                r.stop = t;
                return r;
            }
            if (t.kind == Tok::Whitespace) {
                if (t.has(css::NotPlain)) pending = true;
                prev = t;
                continue;
            }
            if (brackets_.empty()) {
                // In a block, its "}" ends a prelude too.
                if ((t.kind == Tok::OpenCurly && until != Until::CustomValue) ||
                    (t.kind == Tok::Semicolon && until != Until::RulePrelude) ||
                    (t.kind == Tok::CloseCurly &&
                     (until == Until::Item || until == Until::CustomValue || !listBlocks_.empty()))) {
                    r.stop = t;
                    return r;
                }
                if (t.kind == Tok::Semicolon || t.kind == Tok::CloseCurly) r.junk = true;
            }
            brackets_.take(t.kind);
            see(t);
            if (!colon)
                colon = t.kind == Tok::Colon;
            else if (r.valueAt == css::npos)
                r.valueAt = t.begin;
            r.last = r.tail = prev = t;
            r.notesInside = f.notes.size();
        }
    }

    // A rule of the top level, or text browsers drop.
    void topRule(const Token& first) {
        Frame& top = frames_[0];
        Scan r;
        if (first.kind == Tok::OpenCurly) {
            r.first = r.last = r.tail = r.stop = first;
            r.notesFrom = r.notesInside = top.notes.size();
        } else {
            r = scan(first, Until::RulePrelude, false);
        }
        // Cut short by the block's "}", or by the end of the text (the "}" written after it
        // would cut it short): the block is kept as written.
        if (r.stop.kind == Tok::CloseCurly || (r.stop.kind == Tok::End && !listBlocks_.empty())) return keepListBlock();
        if (first.kind == Tok::Cdo || first.kind == Tok::Cdc) r.junk = true;
        if (r.stop.kind == Tok::End) {
            // Text the end of the file leaves: kept as written, closed.
            std::string t = leadText(top, r.notesFrom);
            css::appendCrLf(t, s_.substr(first.begin, css::pieceEnd(s_, r.tail) - first.begin));
            css::appendClosers(t, s_, r.tail, brackets_.closers(), "", true, false);
            return addKept(std::move(t));
        }
        if (r.junk || r.raw) {
            // Browsers drop the rule: kept as written from its first character to its "}".
            std::string t = leadText(top, r.notesFrom);
            const css::BlockEnd e = css::findBlockEnd(s_, r.stop.begin);
            css::appendCrLf(t, s_.substr(first.begin, e.End - first.begin));
            if (!e.Closers.empty()) css::appendClosers(t, s_, e.Last, e.Closers, "", true, false);
            addKept(std::move(t));
            tok_.seek(e.End);
            return;
        }
        rule_ = mark(first.begin, r.stop.begin);
        Frame& f = push();
        if (first.kind != Tok::OpenCurly) oneLine(f.selector.Text, first.begin, r.last, r.work);
        f.lead = joined(top, 0, top.notes.size());  // comments outside every rule go to the next one
        top.notes.clear();
        all_ += f.selector.Text.size();
    }

    // An at-rule of the top level or of a block: a block of a conditional group rule is read
    // as such, any other is kept as written.
    void topAtRule(const Token& at) {
        Frame& top = frames_[0];
        const Scan r = scan(at, Until::AtPrelude, false);
        if (r.stop.kind == Tok::CloseCurly) return keepListBlock();
        if (r.stop.kind == Tok::OpenCurly && !r.raw && !r.junk && blockDepth_ < kMaxBlockDepth &&
            isGroupAtKeyword(text(at)))
            return openListBlock(at, r);
        std::string t = leadText(top, r.notesFrom);
        noteAtRule(at);
        if (r.stop.kind == Tok::OpenCurly) {
            const css::BlockEnd e = css::findBlockEnd(s_, r.stop.begin);
            css::appendCrLf(t, s_.substr(at.begin, e.End - at.begin));
            if (!e.Closers.empty()) css::appendClosers(t, s_, e.Last, e.Closers, "", true, false);
            tok_.seek(e.End);
            return addKept(std::move(t));
        }
        if (r.stop.kind == Tok::Semicolon) {
            css::appendCrLf(t, s_.substr(at.begin, r.stop.end - at.begin));
        } else {  // the end of the text: a statement cut short
            css::appendCrLf(t, s_.substr(at.begin, r.tail.end - at.begin));
            css::appendClosers(t, s_, r.tail, brackets_.closers(), ";", true, false);
        }
        if (at.begin == start_ && t.starts_with("@charset") && doc_.charset().empty() && doc_.empty() &&
            doc_.frame().empty())
            doc_.setCharset(std::move(t));
        else
            addKept(std::move(t));
    }

    // A block of a conditional group rule at the top level or in one: its items are read as
    // those of the top level are, up to its "}".
    void openListBlock(const Token& at, const Scan& r) {
        Frame& top = frames_[0];
        ListBlock b{mark(at.begin, r.stop.begin), at};
        b.mark.lead = joined(top, 0, r.notesFrom);  // kept as written, its prelude holds the others
        std::string prelude = oneLine(at.begin, r.last, r.work);
        std::string comment = joined(top, 0, top.notes.size());
        top.notes.clear();
        all_ += prelude.size();
        doc_.beginBlock(std::move(prelude), std::move(comment));
        ++blockDepth_;
        listBlocks_.push_back(std::move(b));
    }

    void closeListBlock() {
        Frame& top = frames_[0];
        doc_.endBlock(joined(top, 0, top.notes.size()));
        top.notes.clear();
        --blockDepth_;
        listBlocks_.pop_back();
    }

    // The block's "}" cut a prelude in it short, which browsers drop there: the block is kept
    // whole as written, and all that it made is taken back.
    void keepListBlock() {
        const ListBlock b = std::move(listBlocks_.back());
        listBlocks_.pop_back();
        takeBack(b.mark);
        frames_[0].notes.clear();  // they are in its text
        noteAtRule(b.at);
        const css::BlockEnd e = css::findBlockEnd(s_, b.mark.open);
        std::string t = b.mark.lead;
        if (!t.empty()) t += "\r\n";
        css::appendCrLf(t, s_.substr(b.mark.from, e.End - b.mark.from));
        if (!e.Closers.empty()) css::appendClosers(t, s_, e.Last, e.Closers, "", true, false);
        addKept(std::move(t));
        tok_.seek(e.End);
    }

    // An item of a rule's body: a declaration, text browsers drop, or what opens a block.
    void item(const Token& first) {
        Frame& f = *f_;
        const size_t before = f.notes.size();
        bool named = false, custom = false;
        if (first.kind == Tok::Ident) {  // a name, blanks and ":"
            const size_t save = tok_.position();
            Token t = tok_.next();
            while (t.kind == Tok::Whitespace || t.kind == Tok::Comment) t = tok_.next();
            named = t.kind == Tok::Colon;
            tok_.seek(save);
            custom = named && css::isCustomPropertyName(text(first));
        }
        const Scan r = scan(first, custom ? Until::CustomValue : Until::Item, named);
        if (r.stop.kind == Tok::OpenCurly) return first.kind == Tok::AtKeyword ? nestedAtRule(r, before) : nestedRule(r, before);
        declaration(r, named, before);
        if (r.stop.kind == Tok::CloseCurly) tok_.seek(r.stop.begin);  // the rule's own "}"
    }

    void declaration(const Scan& r, bool named, size_t before) {
        Frame& f = *f_;
        const bool atEnd = r.stop.kind == Tok::End;
        std::string& name = name_;
        std::string& value = value_;
        name.clear();
        value.clear();
        if (r.raw) {
            // Browsers drop it; kept as written, comments and line ends too.
            css::appendCrLf(value, s_.substr(r.first.begin, css::pieceEnd(s_, r.last) - r.first.begin));
            if (atEnd) css::appendClosers(value, s_, r.last, brackets_.closers(), "", true, false);
            f.notes.erase(f.notes.begin() + static_cast<std::ptrdiff_t>(before),
                          f.notes.begin() + static_cast<std::ptrdiff_t>(r.notesInside));
        } else {
            if (named) {
                oneLine(name, r.first.begin, r.first, r.first.has(css::NotPlain));
                if (r.valueAt != css::npos) oneLine(value, r.valueAt, r.last, r.work);
            } else {
                oneLine(value, r.first.begin, r.last, r.work);
            }
            if (atEnd) css::appendClosers(value, s_, r.last, brackets_.closers(), "", false, true);
        }
        const size_t given = r.raw ? before : r.notesInside;
        Declaration& d = f.decls.emplace_back();
        d.Name = std::string_view(name);
        d.Value = std::string_view(value);
        if (given > 0) {
            d.Comment = joined(f, 0, given);
            f.notes.erase(f.notes.begin(), f.notes.begin() + static_cast<std::ptrdiff_t>(given));
        }
    }

    // The point to take back to when a rule that begins at `from`, whose "{" is at `open`,
    // is kept as written after all.
    Mark mark(size_t from, size_t open) {
        Mark m;
        m.rules = doc_.ruleCount();
        m.frame = doc_.frame().size();
        m.blocks = doc_.blocks().size();
        m.blockDepth = blockDepth_;
        m.atRules = atRules.size();
        m.nested = nestedRules;
        m.keptNested = keptNestedRules;
        m.all = all_;
        m.from = from;
        m.open = open;
        return m;
    }

    void takeBack(const Mark& m) {
        doc_.takeBack(m.rules, m.frame, m.blocks);
        blockDepth_ = m.blockDepth;
        for (size_t k = m.atRules; k < atRules.size(); ++k) seenAtRules_.erase(atRules[k]);
        atRules.resize(m.atRules);
        nestedRules = m.nested;
        keptNestedRules = m.keptNested;
        all_ = m.all;
    }

    // The selector bytes the nested rule being read may still make, by the bound on it.
    size_t rootRoom() {
        const size_t at = tok_.position();
        const size_t own = at - root_.from - (crLfBefore(at) - root_.crLfs);
        const size_t budget = kNestingBase + kNestingPerByte * own;
        return budget > rootCost_ ? budget - rootCost_ : 0;
    }

    // A block browsers drop, or a nested rule not expanded: kept as written from `from` to
    // the "}" that matches the "{" at `open`, as a declaration without a name in the frame;
    // the comments before it lead it, those after `before` are in it.
    void keepRaw(size_t from, size_t open, size_t before) {
        std::string lead = joined(*f_, 0, before);
        f_->notes.clear();
        keepRawText(from, open, std::move(lead));
    }

    void keepRawText(size_t from, size_t open, std::string lead) {
        const css::BlockEnd e = css::findBlockEnd(s_, open);
        std::string value;
        css::appendCrLf(value, s_.substr(from, e.End - from));
        if (!e.Closers.empty()) css::appendClosers(value, s_, e.Last, e.Closers, "", true, false);
        f_->decls.push_back({{}, std::move(value), std::move(lead)});
        tok_.seek(e.End);
    }

    // The nested rule read so far is too deep or too wide: it is kept as written in the rule
    // of the top level, and all that it made is taken back.
    void abortRoot() {
        takeBack(root_);
        rooted_ = false;
        depth_ = 1;
        f_ = &frames_[1];
        keepRawText(root_.from, root_.open, std::move(root_.lead));
        ++keptNestedRules;
    }

    // The selectors made pass the limit of all: the rule of the top level is kept whole as
    // written, and all that it made is taken back.
    void abortRule() {
        takeBack(rule_);
        rooted_ = false;
        depth_ = 0;
        f_ = &frames_[0];
        const css::BlockEnd e = css::findBlockEnd(s_, rule_.open);
        std::string t = frames_[1].lead;
        if (!t.empty()) t += "\r\n";
        css::appendCrLf(t, s_.substr(rule_.from, e.End - rule_.from));
        if (!e.Closers.empty()) css::appendClosers(t, s_, e.Last, e.Closers, "", true, false);
        addKept(std::move(t));
        ++keptNestedRules;
        tok_.seek(e.End);
    }

    // Whether nesting may make `all` more bytes of selectors and kept text, `made` of them
    // selector text it repeats; when not, what was read is taken back.
    bool roomFor(size_t all, size_t made) {
        if (all_ + all > kAllTextLimit) {
            abortRule();
            return false;
        }
        if (rooted_ && made > rootRoom()) {
            abortRoot();
            return false;
        }
        rootCost_ += made;
        return true;
    }

    // A "{" ended the item: a nested rule opens, unless browsers drop it.
    void nestedRule(const Scan& r, size_t before) {
        Frame& parent = *f_;
        if (!parent.partsReady) {
            parent.selector = splitSelectorList(parent.selector.Text);
            parent.partsReady = true;
        }
        SelectorList nested;
        if (!r.raw && r.first.kind != Tok::Cdo && r.first.kind != Tok::Cdc && !parent.selector.EmptyPart)
            nested = splitSelectorList(oneLine(r.first.begin, r.last, r.work));
        if (nested.Parts.empty() || nested.EmptyPart) return keepRaw(r.first.begin, r.stop.begin, before);
        std::string leadBefore = joined(parent, 0, before);  // kept as written, its selector holds the others
        std::string lead = joined(parent, 0, parent.notes.size());  // the comments of its selector lead it
        parent.notes.clear();
        if (depth_ == 1) {
            root_ = mark(r.first.begin, r.stop.begin);
            root_.lead = leadBefore;
            root_.crLfs = crLfBefore(root_.from);
            rooted_ = true;
            rootCost_ = 0;
        }
        if (depth_ > kMaxNestedDepth) return abortRoot();
        const size_t bytes = nestedSelectorBytes(parent.selector, nested);
        if (!roomFor(bytes, bytes)) return;
        SelectorList combined = nestSelector(parent.selector, nested);
        if (css::startsAsNoRule(combined.Text) || !css::staysWithin(combined.Text, false)) {
            // "@&", or brackets the parent's text closes early: browsers drop such a selector.
            if (depth_ == 1) rooted_ = false;
            return keepRawText(r.first.begin, r.stop.begin, std::move(leadBefore));
        }
        all_ += combined.Text.size();
        Frame& f = push();
        f.selector = std::move(combined);
        f.partsReady = true;
        f.lead = std::move(lead);
        ++nestedRules;
    }

    // A nested at-rule block. A conditional group rule's block is made at the place of its
    // "@", holding a rule of the parent's selector whose body is the block's; another is kept
    // there as a block that holds the rule's selector around the at-rule's inner text.
    void nestedAtRule(const Scan& r, size_t before) {
        if (!r.raw && blockDepth_ < kMaxBlockDepth && isGroupAtKeyword(text(r.first))) return nestedBlock(r, before);
        Frame& f = *f_;
        const std::string& sel = f.selector.Text;
        const css::BlockEnd e = css::findBlockEnd(s_, r.stop.begin);
        std::string t = joined(f, 0, before);
        if (!t.empty()) t += "\r\n";
        f.notes.clear();  // the others are in its prelude
        css::appendCrLf(t, s_.substr(r.first.begin, r.tail.end - r.first.begin));
        // A bad string or a "\" at the prelude's end would take in what follows on its line.
        const bool ownLine = r.tail.kind == Tok::BadString || (r.tail.kind == Tok::Delim && s_[r.tail.begin] == '\\');
        t += ownLine ? "\r\n{ " : " { ";
        t += sel;
        t += " { ";
        const size_t inner = r.stop.end;
        const bool closed = e.Closers.empty();
        css::appendCrLf(t, s_.substr(inner, (closed ? e.End - 1 : e.End) - inner));
        if (!closed) css::appendClosers(t, s_, e.Last, std::string_view(e.Closers).substr(1), "", true, false);
        t += " } }";
        if (!roomFor(t.size(), sel.size())) return;
        noteAtRule(r.first);
        addKept(std::move(t));
        tok_.seek(e.End);
    }

    // A conditional group rule's block in a rule: its body is a nested rule's of the parent's
    // selector, within the block.
    void nestedBlock(const Scan& r, size_t before) {
        Frame& parent = *f_;
        std::string prelude = oneLine(r.first.begin, r.last, r.work);
        std::string leadBefore = joined(parent, 0, before);  // kept as written, its prelude holds the others
        std::string lead = joined(parent, 0, parent.notes.size());  // the comments of its prelude lead it
        parent.notes.clear();
        if (depth_ == 1) {
            root_ = mark(r.first.begin, r.stop.begin);
            root_.lead = std::move(leadBefore);
            root_.crLfs = crLfBefore(root_.from);
            rooted_ = true;
            rootCost_ = 0;
        }
        if (depth_ > kMaxNestedDepth) return abortRoot();
        const size_t selector = parent.selector.Text.size();
        if (!roomFor(prelude.size() + selector, selector)) return;
        all_ += prelude.size() + selector;
        doc_.beginBlock(std::move(prelude), std::move(lead));
        ++blockDepth_;
        SelectorList list = parent.selector;
        const bool ready = parent.partsReady;
        Frame& f = push();
        f.selector = std::move(list);
        f.partsReady = ready;
        f.endsBlock = true;
        ++nestedRules;
    }

    // A frame for a rule opened now, which is made in the document after every item.
    Frame& push() {
        if (++depth_ == frames_.size()) frames_.emplace_back();
        f_ = &frames_[depth_];
        f_->rule = doc_.addRule({});
        f_->selector.Text.clear();
        f_->selector.Parts.clear();
        f_->partsReady = false;
        f_->notes.clear();
        f_->decls.clear();
        f_->endsBlock = false;
        return *f_;
    }

    // The rule of the innermost frame gets its record and its declarations.
    void closeRule() {
        Frame& f = *f_;
        CssRuleNode& rule = *f.rule;
        SelectorParts parts = deriveSelectorParts(f.selector.Text);
        rule.Data.Name = std::move(parts.Name);
        rule.Data.CssClass = std::move(parts.CssClass);
        rule.Data.Selector = f.selector.Text;
        rule.Data.Comment = f.lead;
        f.selector.Text.clear();
        f.lead.clear();
        rule.ClosingComment = joined(f, 0, f.notes.size());
        rule.Declarations.reserve(f.decls.size());
        for (Declaration& d : f.decls) rule.Declarations.push_back(std::move(d));
        f.decls.clear();
        f.notes.clear();
        if (f.endsBlock) {
            doc_.endBlock({});
            --blockDepth_;
        }
        f_ = &frames_[--depth_];
        if (depth_ <= 1) rooted_ = false;
    }

    // The end of the text: the blocks still open are closed, innermost first.
    void finish() {
        while (!listBlocks_.empty()) closeListBlock();
        doc_.setTrailingComments(joined(frames_[0], 0, frames_[0].notes.size()));
    }

    std::string_view s_;
    css::Tokenizer tok_;
    StyleDocument& doc_;
    ProgressSteps progress_;
    size_t start_ = 0;  // after the byte-order mark
    std::deque<Frame> frames_;  // [0] the top level, then the open rules; references stay valid
    size_t depth_ = 0;
    Frame* f_;                  // frames_[depth_]
    css::Brackets brackets_;    // of the last scan
    std::string name_, value_;  // of the last declaration
    Mark rule_;                 // the open rule of the top level
    Mark root_;                 // the open nested rule (or block) right inside it, while `rooted_`
    // The blocks open at the top level and in them (not in rules), innermost last, each with
    // the point to take back to when it is kept as written after all.
    struct ListBlock {
        Mark mark;
        Token at;  // its at-keyword
    };
    std::vector<ListBlock> listBlocks_;
    size_t blockDepth_ = 0;     // blocks open, in rules too
    bool rooted_ = false;
    size_t rootCost_ = 0;       // selector bytes made in it so far
    size_t all_ = 0;            // selector bytes of all rules and kept text bytes so far
    size_t counted_ = 0, crLfs_ = 0;
    std::unordered_set<std::string> seenAtRules_;
};

}  // namespace

CssReadResult AnalyzeCSS(std::string_view text, ProgressSink* sink) {
    if (sink) {
        sink->setProgress(0);
        sink->setStatus("スタイルシートの解析中");
    }
    CssReadResult result;
    Reader reader(text, result.Document, sink);
    reader.run();
    result.AtRules = std::move(reader.atRules);
    result.NestedRules = reader.nestedRules;
    result.KeptNestedRules = reader.keptNestedRules;
    if (sink) sink->setProgress(0);
    return result;
}

}  // namespace pavik
