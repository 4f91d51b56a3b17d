/*
 * Decides how a style sheet's bytes are read and how its text is written back. sheetEncoding takes
 * detectEncoding's answer. Only for bytes that are all nonzero ASCII and reported as Cp932 does it
 * let a leading @charset rule choose between UTF-8 and Cp932. readStyleSheetFile keeps bytes that
 * need no conversion and hands the others to decodeToCp932. For saving, sheetSaveEncodingIndex
 * picks the default item of SheetSaveEncodings, and sheetInEncoding rewrites a @charset label that
 * disagrees with the chosen encoding; reading and saving both parse the rule with charsetRuleLabel
 * and encodingOfCharsetLabel.
 */
#include "platform/sheet_encoding.h"

#include <algorithm>
#include <utility>

#include "platform/file_bytes.h"

namespace pavik {
namespace {

constexpr std::string_view CharsetStart = "@charset \"";
constexpr std::string_view CharsetEnd = "\";";

// Whether every byte is ASCII and none is zero.
bool plainAscii(std::string_view bytes) {
    // A zero byte fails the test, so ASCII text in UTF-16, which has zero bytes, never counts as
    // plain ASCII here.
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c != 0 && static_cast<unsigned char>(c) < 0x80; });
}

// The encoding a file of `encoding` is in, its byte order mark aside.
TextEncoding family(TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Utf8Bom: return TextEncoding::Utf8;
        case TextEncoding::Utf16LENoBom: return TextEncoding::Utf16LE;
        case TextEncoding::Utf16BENoBom: return TextEncoding::Utf16BE;
        default: return encoding;
    }
}

// The label written into a rewritten @charset; every encoding outside the UTF-8 and UTF-16
// families, Cp932 included, gets Shift_JIS.
std::string_view charsetLabelOf(TextEncoding encoding) {
    switch (family(encoding)) {
        case TextEncoding::Utf8: return "UTF-8";
        case TextEncoding::Utf16LE: return "UTF-16LE";
        case TextEncoding::Utf16BE: return "UTF-16BE";
        default: return "Shift_JIS";
    }
}

}  // namespace

const std::array<SheetSaveEncoding, 5> SheetSaveEncodings = {{
    {TextEncoding::Utf8, "UTF-8"},
    {TextEncoding::Utf8Bom, "UTF-8 (BOM 付き)"},
    {TextEncoding::Cp932, "Shift_JIS"},
    {TextEncoding::Utf16LE, "UTF-16LE"},
    {TextEncoding::Utf16BE, "UTF-16BE"},
}};

std::optional<TextEncoding> encodingOfCharsetLabel(std::string_view label) {
    constexpr std::string_view blanks = " \t\n\f\r";
    const size_t first = label.find_first_not_of(blanks);
    if (first == std::string_view::npos) return std::nullopt;
    // Trims blanks at both ends, so " utf8\t" (first 1, last 4) becomes "utf8"; an empty or
    // all-blank label names nothing.
    label = label.substr(first, label.find_last_not_of(blanks) + 1 - first);
    std::string lower(label);
    // Folds only A–Z; bytes at or above 0x80 stay as they are and so match no table label.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
    static const std::pair<std::string_view, TextEncoding> labels[] = {
        {"unicode-1-1-utf-8", TextEncoding::Utf8}, {"unicode11utf8", TextEncoding::Utf8},
        {"unicode20utf8", TextEncoding::Utf8},     {"utf-8", TextEncoding::Utf8},
        {"utf8", TextEncoding::Utf8},              {"x-unicode20utf8", TextEncoding::Utf8},
        {"csshiftjis", TextEncoding::Cp932},       {"ms932", TextEncoding::Cp932},
        {"ms_kanji", TextEncoding::Cp932},         {"shift-jis", TextEncoding::Cp932},
        {"shift_jis", TextEncoding::Cp932},        {"sjis", TextEncoding::Cp932},
        {"windows-31j", TextEncoding::Cp932},      {"x-sjis", TextEncoding::Cp932},
        {"unicodefffe", TextEncoding::Utf16BE},    {"utf-16be", TextEncoding::Utf16BE},
        {"csunicode", TextEncoding::Utf16LE},      {"iso-10646-ucs-2", TextEncoding::Utf16LE},
        {"ucs-2", TextEncoding::Utf16LE},          {"unicode", TextEncoding::Utf16LE},
        {"unicodefeff", TextEncoding::Utf16LE},    {"utf-16", TextEncoding::Utf16LE},
        {"utf-16le", TextEncoding::Utf16LE},
    };
    for (const auto& [name, encoding] : labels)
        if (lower == name) return encoding;
    return std::nullopt;
}

std::optional<std::string_view> charsetRuleLabel(std::string_view text) {
    if (!text.starts_with(CharsetStart)) return std::nullopt;
    const size_t quote = text.find('"', CharsetStart.size());  // never a trail byte
    // The label ends at the first quote, and `;` must follow it at once: `@charset "sjis";` gives
    // "sjis", while `@charset "sjis" ;` gives nothing.
    if (quote == std::string_view::npos || text.substr(quote, CharsetEnd.size()) != CharsetEnd) return std::nullopt;
    return text.substr(CharsetStart.size(), quote - CharsetStart.size());
}

namespace {

// The encoding of a sheet's bytes, and whether they are the same in CP932.
std::pair<TextEncoding, bool> sheetEncoding(std::string_view bytes) {
    const TextEncoding found = detectEncoding(bytes);
    if (found != TextEncoding::Cp932 || !plainAscii(bytes)) return {found, found == TextEncoding::Cp932};
    const std::optional<std::string_view> label = charsetRuleLabel(bytes);
    // No @charset, or one naming UTF-8, reads as UTF-8; any other label, unknown ones included,
    // keeps Cp932. The flag is true either way, since ASCII bytes are already CP932 text.
    const bool utf8 = !label || encodingOfCharsetLabel(*label) == TextEncoding::Utf8;
    return {utf8 ? TextEncoding::Utf8 : TextEncoding::Cp932, true};
}

}  // namespace

TextEncoding detectSheetEncoding(std::string_view bytes) { return sheetEncoding(bytes).first; }

std::error_code readStyleSheetFile(const std::filesystem::path& file, DecodedText& out) {
    // Reset first so a failed read leaves an empty result, not the caller's old contents.
    out = DecodedText();
    std::string bytes;
    if (std::error_code ec = readFileBytes(file, bytes)) return ec;
    const auto [encoding, asCp932] = sheetEncoding(bytes);
    if (asCp932) {
        out.encoding = encoding;
        out.lineEnd = detectLineEnd(bytes);
        out.cp932 = std::move(bytes);  // ASCII is the same in both
    } else {
        out = decodeToCp932(bytes, encoding);
    }
    return {};
}

size_t sheetSaveEncodingIndex(TextEncoding current) {
    // Utf8Bom has its own item; other encodings are looked up by family, so Utf16LENoBom picks the
    // UTF-16LE item. An encoding with no item falls back to item 0, UTF-8.
    const TextEncoding wanted = current == TextEncoding::Utf8Bom ? current : family(current);
    for (size_t i = 0; i < SheetSaveEncodings.size(); ++i)
        if (SheetSaveEncodings[i].encoding == wanted) return i;
    return 0;
}

SheetForSaving sheetInEncoding(std::string_view cp932, const TextForm& current, TextEncoding encoding) {
    SheetForSaving out{std::string(cp932), {encoding, current.lineEnd, {}}};
    if (encoding != TextEncoding::Cp932) out.form.escapes = current.escapes;
    if (const std::optional<std::string_view> label = charsetRuleLabel(cp932)) {
        const std::optional<TextEncoding> named = encodingOfCharsetLabel(*label);
        // Only an unknown label, or one naming another family, is rewritten, and only its bytes
        // change: `@charset "sjis";` saved as UTF-16LE becomes `@charset "UTF-16LE";`. Utf8Bom
        // compares as Utf8, so a "utf-8" label stays.
        if (!named || *named != family(encoding))
            out.cp932.replace(CharsetStart.size(), label->size(), charsetLabelOf(encoding));
    }
    return out;
}

}  // namespace pavik
