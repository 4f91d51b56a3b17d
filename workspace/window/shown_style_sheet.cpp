/*
 * Remembers which preview sheet the browser last received (its path and digest) so a later rebuild
 * can send only the changed rules. written() records a new pair and forget() drops it. changeTo()
 * only reads that pair and compares it with a new digest.
 */
#include "workspace/window/shown_style_sheet.h"

#include <string>
#include <utility>

#include "platform/qt_text.h"

namespace pavik {

std::optional<WrittenDigest> ShownStyleSheet::written(const QString& cssPath, WrittenDigest digest) {
    cssPath_ = cssPath;
    // The old digest goes back to the caller to free, and it is empty the first time. The path is
    // set first, so both fields describe the same sheet afterwards.
    return std::exchange(digest_, std::move(digest));
}

void ShownStyleSheet::forget() {
    cssPath_.clear();
    digest_.reset();
}

std::optional<StyleSheetChange> ShownStyleSheet::changeTo(const QString& cssPath, const WrittenDigest& now,
                                                          const StyleDocument& doc) const {
    // The new digest must describe `doc` rule for rule, since its indices pick rules out of `doc`.
    // A mismatch sends the whole sheet instead.
    if (!digest_ || cssPath != cssPath_ || now.rules.size() != doc.ruleCount()) return std::nullopt;
    const std::optional<std::vector<size_t>> changed = changedRules(*digest_, now);
    if (!changed || changed->size() > MaxRulesInPlace) return std::nullopt;
    StyleSheetChange change;
    change.cssPath = cssPath;
    change.ruleCount = doc.ruleCount();
    for (size_t i : *changed) {
        const WrittenRule rule = writtenRule(*doc.rules()[i]);
        change.rules.push_back({i, fromCp932(rule.selector), fromCp932(rule.block)});
    }
    return change;
}
}  // namespace pavik
