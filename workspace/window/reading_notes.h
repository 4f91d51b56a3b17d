#pragma once
// What the window tells the user about a style sheet or page it read: the at-rules kept as
// written, the nested rules expanded or kept, and the characters that became escapes.
#include <QString>
#include <string>
#include <vector>

#include "platform/text_encoding.h"

namespace pavik {

// What the last read kept and expanded.
struct ReadingNote {
    std::vector<std::string> AtRules;  // at-keywords (CP932) of the kept at-rules
    size_t NestedRules = 0;      // rules made from nested rules
    size_t KeptNestedRules = 0;  // nested rules kept as written: too deep or too wide to expand
    bool empty() const { return AtRules.empty() && NestedRules == 0 && KeptNestedRules == 0; }
};

// The message about the style sheet `fileName` for `note`; empty when there is nothing to tell.
QString readingNotice(const QString& fileName, const ReadingNote& note);

// The characters (UTF-8) as a list for a message: each once, with its code point.
// "😀 (\1F600 )" per character, with the escape `made` lists for it, or "😀 (&#x1F600;)"
// with `references`.
QString describeEscapes(const std::vector<std::string>& characters, const std::vector<MadeEscape>& made = {},
                        bool references = false);

}  // namespace pavik
