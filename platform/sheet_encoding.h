#pragma once
// The encoding of a style sheet file: how one is read, and the forms Save as offers. Pages
// and other text files keep the rules of text_encoding.h. No Qt.
//
// - A sheet of ASCII bytes only (no byte order mark, no zero byte) is UTF-8, unless its
//   @charset names an encoding other than UTF-8 (then it is Shift_JIS, as before): its bytes
//   stay as they are until text outside ASCII is added, which is then written in UTF-8.
// - Every other sheet is read as text_encoding.h reads any file.
// - A @charset is the one browsers honour: `@charset "` at the very start of the text, a
//   label, and `";`. Labels name encodings as browsers take them ("sjis", "utf8", ...), in
//   any letter case.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/text_encoding.h"

namespace pavik {

// The encoding of a style sheet's bytes (see above).
TextEncoding detectSheetEncoding(std::string_view fileBytes);

// Reads a style sheet as readTextFile reads a file, its encoding found by detectSheetEncoding.
std::error_code readStyleSheetFile(const std::filesystem::path& file, DecodedText& out);

// The encoding a @charset label names: UTF-8, Shift_JIS (Cp932), UTF-16LE or UTF-16BE;
// nothing for any other label.
std::optional<TextEncoding> encodingOfCharsetLabel(std::string_view label);

// The label of the @charset at the start of `text`, when it has one.
std::optional<std::string_view> charsetRuleLabel(std::string_view text);

// The forms Save as offers, in the order shown, with their captions (UTF-8).
struct SheetSaveEncoding {
    TextEncoding encoding;
    std::string_view caption;
};
extern const std::array<SheetSaveEncoding, 5> SheetSaveEncodings;

// The item of SheetSaveEncodings that a file of `current` is saved in unless another is
// chosen (UTF-16 without its byte order mark: the same byte order, with it).
size_t sheetSaveEncodingIndex(TextEncoding current);

// A sheet's text (CP932) and the form to write it in, for a save in `encoding`: the line ends
// of `current` stay; the escapes reading made stay listed for a Unicode encoding (so they
// come back as their characters), and stay escapes in Shift_JIS. A @charset that names
// another encoding names the chosen one ("UTF-8", "Shift_JIS", "UTF-16LE", "UTF-16BE");
// every other byte of the text is kept.
struct SheetForSaving {
    std::string cp932;
    TextForm form;
};
SheetForSaving sheetInEncoding(std::string_view cp932, const TextForm& current, TextEncoding encoding);

}  // namespace pavik
