#pragma once
// Find, replace and go to line over an editor core's text. No Qt.
//
// - What is searched is the text of each paragraph (its rows joined, without the paragraph
//   end), so a match may run over a soft wrap but never over a paragraph end.
// - Matching steps by whole CP932 characters through the platform helper: a match begins
//   and ends on character boundaries, so "@" never matches the trail byte 0x40 of a
//   double-byte character, and only ASCII letters fold when case does not matter.
// - A whole word has no word character right before or after it. Word characters are those
//   of CSS identifiers and HTML names: ASCII letters, digits, "-" and "_". The character
//   before is taken whole, so the trail byte of a double-byte character is no letter.
// - A match found becomes the stream selection, the caret at its end, in view. The search
//   goes on from the other end of the text when it reaches one, and says so.
// - Replace all is one undo operation; a replacement is never searched again.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor_core.h"

namespace pavik {

struct FindOptions {
    bool matchCase = false;
    bool wholeWord = false;
    friend bool operator==(const FindOptions&, const FindOptions&) = default;
};

// Cells of a match in display coordinates, half-open: `end` is the cell after its last
// character (the start of the next row when it ends a soft-wrapped row).
struct TextSpan {
    TextPoint start;
    TextPoint end;
    friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

enum class FindResult : std::uint8_t {
    Found,
    Wrapped,   // found after going on from the other end of the text
    NotFound,
};

class TextFind {
public:
    explicit TextFind(EditorCore& core) : e_(core) {}

    // The text to look for, as CP932 bytes; control characters other than tab are dropped.
    void SetPattern(std::string_view bytes, FindOptions options);
    const std::string& Pattern() const { return pattern_; }
    FindOptions Options() const { return options_; }
    bool Active() const { return !pattern_.empty(); }

    // The first match from the end of the selection (or the caret) on, going on from the top.
    FindResult FindNext();
    // The last match before the start of the selection (or the caret), going on from the end.
    FindResult FindPrevious();
    // The match found last, while it is still the selection and the text has not changed.
    std::optional<TextSpan> CurrentMatch() const;
    // Every match with a cell on rows first ... last, in text order.
    std::vector<TextSpan> MatchesInRows(int first, int last) const;

    // When the selection is a match it becomes `replacement` (one undo operation); then the
    // next match is found. Under ReadOnly nothing is replaced, the next match is still found.
    FindResult Replace(std::string_view replacement);
    // Every match becomes `replacement`, as one undo operation; returns how many. The caret
    // keeps its place in the text and the selection is cleared. Nothing under ReadOnly.
    int ReplaceAll(std::string_view replacement);

    // Lines of the text: its paragraphs (the last, empty row after a final line end counts).
    int LineCount() const;
    // The caret to the start of line `line` (from 1; clamped to the text), in view; the
    // selection is cleared.
    void GoToLine(int line);

private:
    class Reader;
    struct Match {
        size_t start;
        size_t end;
    };

    // The first match at or after boundary `from` of a paragraph's text.
    std::optional<Match> findIn(std::string_view text, size_t from) const;
    // The last match beginning before `limit`.
    std::optional<Match> findLastIn(std::string_view text, size_t limit) const;
    bool wholeWordAt(std::string_view text, size_t start, size_t end) const;
    // A paragraph's text with every match replaced, and where an offset of it went.
    struct Replaced {
        std::string text;
        int count = 0;
        size_t firstMatch = 0;
        size_t caret = 0;
    };
    Replaced replaceIn(std::string_view text, std::string_view rep, size_t caret) const;
    // Selects a match and brings it into view.
    void select(const TextSpan& span);
    // Puts the caret where `caret` says, in view (a far jump centres it), selection cleared.
    void showCaret(TextPoint caret);
    // The selection, when it is exactly a match.
    bool selectionIsMatch() const;

    EditorCore& e_;
    std::string pattern_;
    FindOptions options_;
    std::optional<TextSpan> found_;
    std::uint64_t foundAt_ = 0;  // the core's change count when found_ was found
};

}  // namespace pavik
