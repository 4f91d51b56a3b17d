#include "workspace/document/css_writer.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "platform/sjis.h"
#include "vocabulary/fixed_texts.h"
#include "workspace/document/css_text.h"

namespace pavik {

namespace {
constexpr std::string_view kEol = "\r\n";

void appendLines(std::string& out, std::string_view comment) {
    if (comment.empty()) return;
    out += comment;
    out += kEol;
}

// "<name> : <value>": the name as it is when it is one name, the value when it stays within
// its place (css::staysWithin), as every text the reader makes does; else with what could
// reach past it escaped.
void appendNamed(std::string& out, std::string_view name, std::string_view value) {
    if (css::isOneName(name))
        out += name;
    else
        css::appendEscaped(out, name, true);
    out += " : ";
    if (css::staysWithin(value, css::isCustomPropertyName(name)))
        out += value;
    else
        css::appendEscaped(out, value, false);
}

void appendDeclaration(std::string& out, const Declaration& d) {
    appendLines(out, d.Comment);
    if (d.Value.empty() && !css::isCustomPropertyName(d.Name)) return;
    if (d.Name.empty()) {
        // Text browsers drop, as the reader took it; a ";" after it on a line of its own
        // where it ends in a bad string or a lone "\".
        out += d.Value;
        out += css::needsLineEndAfter(d.Value) ? "\r\n;" : " ;";
    } else {
        appendNamed(out, d.Name, d.Value);
        out += " ;";
    }
    out += kEol;
}

void appendSelector(std::string& out, const TData2& data) {
    const std::string_view sel = data.Selector;
    std::string escaped;
    if (!css::staysWithin(sel, false)) css::appendEscaped(escaped, sel, false);
    const std::string_view text = escaped.empty() ? sel : std::string_view(escaped);
    // At the top level an at-keyword, "<!--" or "-->" would make it no rule: a backslash keeps
    // a selector typed so one.
    if (css::startsAsNoRule(text)) out += '\\';
    out += text;
}

void appendPrelude(std::string& out, const CssBlock& block) {
    // The reader's preludes stay within their place; one that would not has what could reach
    // past it escaped.
    if (css::staysWithin(block.Prelude, false))
        out += block.Prelude;
    else
        css::appendEscaped(out, block.Prelude, false);
}

// A frame item as the sheet holds it: kept text, or a block's head or its end.
void appendFrameItem(std::string& out, const FrameItem& item) {
    switch (item.Kind) {
        case FrameKind::Kept:
            out += item.Text;
            out += kEol;
            if (item.Text.ends_with('}')) out += kEol;  // a block stands apart
            return;
        case FrameKind::BlockStart:
            out += item.Block->Comment;
            out += kEol;
            appendPrelude(out, *item.Block);
            out += " {";
            out += kEol;
            return;
        case FrameKind::BlockEnd:
            appendLines(out, item.Block->ClosingComment);
            out += "}";
            out += kEol;
            out += kEol;
            return;
    }
}

void appendBlock(std::string& out, const CssRuleNode& rule) {
    out += kEol;
    for (const Declaration& d : rule.Declarations) appendDeclaration(out, d);
    appendLines(out, rule.ClosingComment);
}

void appendRule(std::string& out, const CssRuleNode& rule) {
    out += rule.Data.Comment;
    out += kEol;
    appendSelector(out, rule.Data);
    out += " {";
    appendBlock(out, rule);
    out += "}";
    out += kEol;
    out += kEol;
}

std::uint64_t hashOf(std::string_view text) { return std::hash<std::string_view>{}(text); }

size_t lineEnds(std::string_view text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }
// The lines appendLines writes for stored text (line ends CR LF).
size_t linesOf(std::string_view comment) { return comment.empty() ? 0 : lineEnds(comment) + 1; }

// Pieces go to the sink once they reach this size.
constexpr size_t kPiece = 65536;

}  // namespace

TextExtent styleSheetExtent(const StyleDocument& doc) {
    TextExtent e;
    e.bytes = 64 + doc.charset().size() + doc.trailingComments().size();
    e.lines = linesOf(doc.charset()) + 2 + linesOf(doc.trailingComments());
    for (const FrameItem& k : doc.frame()) {
        switch (k.Kind) {
            case FrameKind::Kept:
                e.bytes += k.Text.size() + 4;
                e.lines += lineEnds(k.Text) + (k.Text.ends_with('}') ? 2 : 1);
                break;
            case FrameKind::BlockStart:
                e.bytes += k.Block->Comment.size() + k.Block->Prelude.size() + 6;
                e.lines += lineEnds(k.Block->Comment) + 2;
                break;
            case FrameKind::BlockEnd:
                e.bytes += k.Block->ClosingComment.size() + 7;
                e.lines += linesOf(k.Block->ClosingComment) + 2;
                break;
        }
    }
    for (const CssRuleNode* r : doc.rules()) {
        e.bytes += r->Data.Comment.size() + r->Data.Selector.size() + r->ClosingComment.size() + 16;
        e.lines += lineEnds(r->Data.Comment) + 4 + linesOf(r->ClosingComment);
        for (const Declaration& d : r->Declarations) {
            e.bytes += d.Comment.size() + d.Name.size() + d.Value.size() + 8;
            e.lines += linesOf(d.Comment) + (d.Value.empty() && !css::isCustomPropertyName(d.Name) ? 0 : 1);
        }
    }
    return e;
}

void writeStyleSheet(const StyleDocument& doc, std::chrono::system_clock::time_point now, const TextSink& sink,
                     ProgressSink* progress, WrittenDigest* digest) {
    std::string out;
    out.reserve(kPiece + 4096);
    const auto flush = [&](size_t atLeast) {
        if (out.size() < atLeast) return;
        sink(out);
        out.clear();
    };
    appendLines(out, doc.charset());
    out += generatorComment(now);
    out += kEol;
    out += kEol;

    if (progress) {
        progress->setProgress(0);
        progress->setStatus("プレビュー用CSS作成中");
    }
    const auto& rules = doc.rules();
    const auto& kept = doc.frame();
    if (digest) {
        *digest = {};
        digest->frame = hashOf(doc.charset());
        digest->selectors.reserve(rules.size());
        digest->rules.reserve(rules.size());
    }
    ProgressSteps steps(progress, rules.size() + kept.size());
    size_t k = 0;
    for (size_t i = 0; i <= rules.size(); ++i) {
        for (; k < kept.size() && kept[k].BeforeRule <= i; ++k) {
            steps.step(i + k);
            const size_t start = out.size();
            appendFrameItem(out, kept[k]);
            if (digest) digest->frame = digest->frame * 31 + hashOf(std::string_view(out).substr(start)) + i;
            flush(kPiece);
        }
        if (i == rules.size()) break;
        steps.step(i + k);
        const size_t start = out.size();
        appendRule(out, *rules[i]);
        if (digest) {
            digest->selectors.push_back(hashOf(rules[i]->Data.Selector));
            digest->rules.push_back(hashOf(std::string_view(out).substr(start)));
        }
        flush(kPiece);
    }
    appendLines(out, doc.trailingComments());
    flush(1);
    if (progress) progress->setProgress(0);
}

std::optional<std::vector<size_t>> changedRules(const WrittenDigest& before, const WrittenDigest& after) {
    if (before.frame != after.frame || before.selectors != after.selectors) return std::nullopt;
    std::vector<size_t> changed;
    for (size_t i = 0; i < after.rules.size(); ++i)
        if (before.rules[i] != after.rules[i]) changed.push_back(i);
    return changed;
}

void appendWrittenSelector(std::string& out, const TData2& rule) { appendSelector(out, rule); }

void appendWrittenFrameItem(std::string& out, const FrameItem& item) { appendFrameItem(out, item); }

WrittenRule writtenRule(const CssRuleNode& rule) {
    WrittenRule w;
    appendSelector(w.selector, rule.Data);
    appendBlock(w.block, rule);
    return w;
}

TextSink previewStyleSheetSink(const StyleDocument& doc, TextSink file) {
    // writeStyleSheet begins with the statement and its line end, when there is one.
    size_t skip = doc.charset().empty() ? 0 : doc.charset().size() + kEol.size();
    return [file = std::move(file), skip, started = false](std::string_view piece) mutable {
        if (!started) {
            started = true;
            file(PreviewCharset);
            file(kEol);
        }
        const size_t dropped = std::min(skip, piece.size());
        skip -= dropped;
        piece.remove_prefix(dropped);
        if (!piece.empty()) file(piece);
    };
}

std::string writeStyleSheet(const StyleDocument& doc, std::chrono::system_clock::time_point now,
                            ProgressSink* progress) {
    std::string out;
    out.reserve(styleSheetExtent(doc).bytes);
    writeStyleSheet(doc, now, [&out](std::string_view piece) { out += piece; }, progress);
    return out;
}

}  // namespace pavik
