/*
 * Finds the selected rule by the identity of the record its rule-tree node carries, reads and
 * writes the declaration of a property in effect there, and builds the ValueWrite each value
 * control's handler asks for. The write builders only decide what to store and what to show;
 * applyValueWrite then passes a Store to storeValue and a Remove to clearValue, while None and
 * Refused change nothing. Document text stays CP932 throughout, and nowData and fontText are
 * decoded to UTF-8 for display. writableValue and isNewCustomPropertyName judge typed text on
 * their own, touching no document.
 */
#include "workspace/values/value_store.h"

#include <algorithm>
#include <cctype>

#include "platform/cp932.h"
#include "platform/sjis.h"
#include "workspace/document/declarations.h"
#include "workspace/values/color_syntax.h"
#include "workspace/values/value_panel.h"

namespace pavik {

// Compares record addresses, not selector text, so two rules with equal selectors stay apart; a
// null record, or one no longer among doc.rules(), gives null.
const CssRuleNode* findRuleByRecord(const StyleDocument& doc, const TData2* ruleRecord) {
    if (!ruleRecord) return nullptr;
    for (const CssRuleNode* rule : doc.rules())
        if (&rule->Data == ruleRecord) return rule;
    return nullptr;
}

std::optional<std::string> currentValue(const StyleDocument& doc, const TData2* ruleRecord,
                                        std::string_view property) {
    const Declaration* decl = declarationInEffect(findRuleByRecord(doc, ruleRecord), property);
    if (!decl) return std::nullopt;
    // The stored text is returned as it stands, "!important" included.
    return std::string(decl->Value);
}

const Declaration* storeValue(StyleDocument& doc, const TData2* ruleRecord, std::string_view property,
                   std::string_view value) {
    const CssRuleNode* rule = findRuleByRecord(doc, ruleRecord);
    if (!rule || property.empty()) return nullptr;
    // An existing declaration is rewritten in place through keepImportance, so its "!important"
    // survives the new value; only when none is in effect is one added.
    if (const Declaration* decl = declarationInEffect(rule, property)) {
        doc.setValue(rule, decl, keepImportance(value, decl->Value));
        return decl;
    }
    return doc.addDeclaration(rule, std::string(property), std::string(value));
}

bool toggleImportance(StyleDocument& doc, const TData2* ruleRecord, std::string_view property) {
    const CssRuleNode* rule = findRuleByRecord(doc, ruleRecord);
    const Declaration* decl = declarationInEffect(rule, property);
    // A declaration with an empty value has nothing to mark, so it is left alone.
    if (!decl || decl->Value.empty()) return false;
    const ValueImportance parts = splitImportance(decl->Value);
    std::string value(parts.value);
    // Without a mark the trimmed tag is appended: "red" becomes "red !important"; with one,
    // parts.value alone is stored, which drops it.
    if (parts.mark.empty()) value += sjis::trimRight(ImportantTag);
    return doc.setValue(rule, decl, value);
}

bool clearValue(StyleDocument& doc, const TData2* ruleRecord, std::string_view property) {
    const CssRuleNode* rule = findRuleByRecord(doc, ruleRecord);
    const Declaration* decl = declarationInEffect(rule, property);
    if (!decl) return false;
    // Asks again after each removal because another declaration of the property may then be the
    // one in effect; the loop ends only when none is left.
    for (; decl; decl = declarationInEffect(rule, property)) doc.removeDeclaration(rule, decl);
    return true;
}

namespace {

// nowData, fontText and swatch stay unset here; each caller fills only what its control shows.
ValueWrite store(std::string value, int image) {
    ValueWrite w;
    w.op = ValueWrite::Op::Store;
    w.value = std::move(value);
    w.image = image;
    return w;
}

// An empty value gets the unset image, matching a declaration the writer leaves out.
int imageFor(std::string_view text) { return text.empty() ? ValueImageUnset : ValueImageSet; }

}  // namespace

ValueWrite keywordWrite(std::string_view text) {
    ValueWrite w = store(std::string(text), imageFor(text));
    w.nowData = decodeCp932(text);
    return w;
}

ValueWrite secondKeywordWrite(const std::optional<std::string>& chosenItem) {
    if (!chosenItem || chosenItem->empty()) return {};
    ValueWrite w = store(*chosenItem, ValueImageSet);
    w.nowData = decodeCp932(*chosenItem);
    return w;
}

ValueWrite editWrite(std::string_view property, std::string_view editText,
                     std::string_view unitCaption, bool byEnter) {
    // A click into an empty box must not wipe a keyword or an unquoted url(...) value.
    if (editText.empty() && !byEnter) return {};
    // composeEditValue gives nothing for text that is no length; the refusal carries no message,
    // unlike the syntax writers.
    std::optional<std::string> value = composeEditValue(property, editText, unitCaption);
    if (!value) {
        ValueWrite refused;
        refused.op = ValueWrite::Op::Refused;
        return refused;
    }
    return store(std::move(*value), imageFor(editText));
}

ValueWrite imageFileWrite(std::string_view addressCp932) {
    // An empty address stores the empty value rather than url(""); refreshAlways rebuilds the
    // preview even with automatic refresh off.
    const std::string value = addressCp932.empty() ? std::string() : wrapImageAddress(addressCp932);
    ValueWrite w = store(value, imageFor(addressCp932));
    w.nowData = decodeCp932(value);
    w.refreshAlways = true;
    return w;
}

ValueWrite transparentWrite(bool ticked) {
    // Unticked stores the empty value, so that the style sheet agrees with "指定無し".
    ValueWrite w = ticked ? store(std::string(TransparentValue), ValueImageSet)
                          : store(std::string(), ValueImageUnset);
    w.nowData = std::string(ticked ? TransparentCaption : NoValueText);
    // Ticked gives the crossed swatch labelled "transparent"; unticked the plain white one of no
    // value.
    w.swatch = swatchLookOf(w.value);
    return w;
}

ValueWrite colorWrite(std::string_view colorText) {
    ValueWrite w = store(std::string(colorText), ValueImageSet);
    w.nowData = decodeCp932(colorText);
    w.swatch = swatchLookOf(std::string(colorText));
    return w;
}

ValueWrite fontWrite(std::string_view family) {
    ValueWrite w = store(std::string(family), ValueImageSet);
    w.fontText = decodeCp932(family);
    return w;
}

ValueWrite clearWrite() {
    ValueWrite w;
    w.op = ValueWrite::Op::Remove;
    w.image = ValueImageUnset;
    w.fontText = std::string(NoValueText);
    // A default SwatchLook is plain white with no text, as for a property with no value.
    w.swatch = SwatchLook{};
    return w;
}

ValueWrite syntaxNumberWrite(const SyntaxPanel& panel, std::string_view numberText, std::string_view unit) {
    const std::string_view t = sjis::trim(numberText);
    if (t.empty()) return keywordWrite({});
    ValueWrite refused;
    refused.op = ValueWrite::Op::Refused;
    // Example with units {"px","em"} and unit "px": "12" has n=2 and no suffix, so "12px" is
    // stored; "1.5em" keeps its own unit; "12pt" is refused. A panel with no units refuses any
    // suffix, since none_of over an empty list is true.
    const size_t n = cssNumberLength(t);
    if (n == 0) {
        refused.refusal = "[ " + decodeCp932(t) + " ] は数値ではないため、設定できません。";
        return refused;
    }
    // Only the number part is checked, so "1.5" and "1e3" are refused for an integer panel.
    if (panel.kind == SyntaxPanelKind::Integer && t.substr(0, n).find_first_of(".eE") != std::string_view::npos) {
        refused.refusal = "[ " + decodeCp932(t) + " ] は整数ではないため、設定できません。";
        return refused;
    }
    const std::string_view own = t.substr(n);
    std::string value(t);
    if (own.empty()) {
        if (!panel.units.empty()) value += unit;
    } else if (std::none_of(panel.units.begin(), panel.units.end(),
                            [own](const std::string& u) { return sjis::equalsIgnoreCase(u, own); })) {
        refused.refusal = "[ " + decodeCp932(t) + " ] の単位はこのプロパティでは使えないため、設定できません。";
        return refused;
    }
    return keywordWrite(value);
}

ValueWrite syntaxTextWrite(const SyntaxPanel& panel, std::string_view text, const CssData& data) {
    const std::string_view t = sjis::trim(text);
    // Only colour panels check the text; "inherit" passes when the panel's keywords list it
    // (letter case ignored), and any other panel stores the trimmed text unchecked.
    if (panel.kind == SyntaxPanelKind::Color && !t.empty() && !isWellFormedColor(t, data) &&
        std::none_of(panel.keywords.begin(), panel.keywords.end(),
                     [t](const std::string& k) { return sjis::equalsIgnoreCase(k, t); })) {
        ValueWrite refused;
        refused.op = ValueWrite::Op::Refused;
        refused.refusal = "[ " + decodeCp932(t) + " ] は色として正しく書かれていないため、設定できません。";
        return refused;
    }
    return keywordWrite(t);
}

bool isNewCustomPropertyName(std::string_view utf8) {
    // The size test makes sure at least one character follows "--".
    if (utf8.size() < 3 || utf8.substr(0, 2) != "--") return false;
    for (const char c : utf8.substr(2)) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes of 0x80 and up pass one by one, so any multi-byte character is accepted; isalnum
        // gets an unsigned char, as it requires.
        if (!(u >= 0x80 || std::isalnum(u) || c == '-' || c == '_')) return false;
    }
    return true;
}

bool writableValue(std::string_view value) {
    int depth = 0;
    char quote = 0;  // the open string's quote
    // Stepping by sjis::charLength keeps the second byte of a double-byte character from being
    // read as one of the marks tested below.
    for (size_t i = 0; i < value.size(); i += sjis::charLength(value, i)) {
        const char c = value[i];
        if (c == '\\') {
            // The extra step plus charLength skips the escaped character whole, inside a string or
            // not, so \" never opens or closes one.
            if (i + 1 < value.size()) i += 1;  // the escaped character, stepped over whole below
            continue;
        }
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == ';' && depth == 0) {
            return false;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            // A ")" with no "(" open fails at once.
            if (--depth < 0) return false;
        } else if (c == '{' || c == '}') {
            return false;
        }
    }
    // Unclosed brackets or strings, as in "calc(1px" or "'abc", fail here.
    return depth == 0 && quote == 0;
}

bool applyValueWrite(StyleDocument& doc, const TData2* ruleRecord, std::string_view property,
                     const ValueWrite& write) {
    // Store succeeds when storeValue returns a declaration; None and Refused fall through to
    // false, leaving the document untouched.
    switch (write.op) {
        case ValueWrite::Op::Store:
            return storeValue(doc, ruleRecord, property, write.value) != nullptr;
        case ValueWrite::Op::Remove:
            return clearValue(doc, ruleRecord, property);
        case ValueWrite::Op::None:
        case ValueWrite::Op::Refused:
            break;
    }
    return false;
}

}  // namespace pavik
