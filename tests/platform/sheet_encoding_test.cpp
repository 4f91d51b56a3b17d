// Style sheets of today are UTF-8: how a sheet's encoding is found, and the forms Save as
// writes it in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/sheet_encoding.h"

using namespace pavik;

namespace {

// kNihongo8 is the UTF-8 text; kNihongoSjis is the same text in the CP932 form the decoded text
// holds.
const std::string kNihongo8 = "日本語";
const std::string kNihongoSjis = "\x93\xFA\x96\x7B\x8C\xEA";

// ASCII text in UTF-16 after its byte order mark.
std::string utf16(std::string_view ascii, bool bigEndian) {
    // The standard byte order mark comes first, then each ASCII character as two bytes, its high
    // zero byte first in big-endian.
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : ascii) out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    return out;
}

// A sheet read, written back unchanged, then with "日本語" added at its end.
TEST(SheetEncoding, AnAsciiSheetIsUtf8AndStaysByteForByteUntilTextOutsideAsciiIsAdded) {
    // The process id keeps the file name apart from other test runs.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("pavik_sheet_" + std::to_string(::getpid()) + ".css");
    struct Case {
        const char* what;
        std::string bytes;
        TextEncoding encoding;
        std::string added;  // the bytes "日本語" is written as
    };
    const std::string rules = "P { color: red }\r\n";
    // A @charset that is not in lower case gives UTF-8, and a @charset naming an unknown encoding
    // or a zero byte falls back to CP932.
    for (const Case& c : {
             Case{"ASCII, no @charset", rules, TextEncoding::Utf8, kNihongo8},
             Case{"ASCII with LF line ends", "P{}\nH1{}\n", TextEncoding::Utf8, kNihongo8},
             Case{"empty", "", TextEncoding::Utf8, kNihongo8},
             Case{"@charset naming UTF-8", "@charset \"utf8\";\r\n" + rules, TextEncoding::Utf8, kNihongo8},
             Case{"@charset naming Shift_JIS", "@charset \"Shift_JIS\";\r\n" + rules, TextEncoding::Cp932, kNihongoSjis},
             Case{"@charset naming another encoding", "@charset \"iso-8859-1\";" + rules, TextEncoding::Cp932,
                  kNihongoSjis},
             Case{"a @charset browsers do not honour", "@CHARSET \"Shift_JIS\";" + rules, TextEncoding::Utf8, kNihongo8},
             Case{"CP932 text, as before", "/* " + kNihongoSjis + " */" + rules, TextEncoding::Cp932, kNihongoSjis},
             Case{"UTF-8 text, as before", "/* " + kNihongo8 + " */" + rules, TextEncoding::Utf8, kNihongo8},
             Case{"UTF-8 with BOM, as before", "\xEF\xBB\xBF" + rules, TextEncoding::Utf8Bom, kNihongo8},
             Case{"a zero byte: as before", std::string("P{}\0x", 5), TextEncoding::Cp932, kNihongoSjis},
         }) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        DecodedText d;
        ASSERT_FALSE(readStyleSheetFile(file, d)) << c.what;
        EXPECT_EQ(d.encoding, c.encoding) << c.what;
        // Detection from the bytes alone must agree with detection on reading the file.
        EXPECT_EQ(detectSheetEncoding(c.bytes), c.encoding) << c.what;
        // Writing the unchanged text back in its own form must reproduce the original bytes
        // exactly.
        EXPECT_EQ(encodeForFile(d.cp932, d.form()), c.bytes) << c.what;
        // The CRLF added in CP932 is written with the sheet's own line end, so an LF sheet expects
        // LF.
        const std::string lineEnd = d.lineEnd == LineEnd::Lf ? "\n" : "\r\n";
        EXPECT_EQ(encodeForFile(d.cp932 + kNihongoSjis + "\r\n", d.form()), c.bytes + c.added + lineEnd) << c.what;
    }
    // Pages and other files keep the rules they had.
    DecodedText page;
    // The file still holds the last case's bytes; readTextFile keeps CP932 both for them and for
    // plain ASCII rules, where the sheet reader chose UTF-8.
    ASSERT_FALSE(readTextFile(file, page));
    EXPECT_EQ(page.encoding, TextEncoding::Cp932);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << rules;
    ASSERT_FALSE(readTextFile(file, page));
    EXPECT_EQ(page.encoding, TextEncoding::Cp932);
    std::filesystem::remove(file);
}

// Save as writes the text in the chosen encoding; a @charset naming another encoding names
// the chosen one, and nothing else changes.
TEST(SheetEncoding, SaveAsWritesTheChosenEncodingAndTheCharsetThatNamesIt) {
    // rules holds CP932 text, and rules8 is the same rules in UTF-8, as a UTF-8 save writes them.
    const std::string rules = "P{content:\"" + kNihongoSjis + "\"}\r\n";
    const std::string rules8 = "P{content:\"" + kNihongo8 + "\"}\r\n";
    // The current form is CP932 with CRLF line ends and no escapes made on reading.
    const TextForm sjis{TextEncoding::Cp932, LineEnd::CrLf, {}};
    struct Case {
        const char* what;
        std::string text;
        TextForm current;
        TextEncoding chosen;
        std::string written;
    };
    const Case cases[] = {
        {"no @charset, UTF-8", rules, sjis, TextEncoding::Utf8, rules8},
        {"Shift_JIS to UTF-8", "@charset \"Shift_JIS\";\r\n" + rules, sjis, TextEncoding::Utf8,
         "@charset \"UTF-8\";\r\n" + rules8},
        {"a label naming the chosen encoding is kept", "@charset \"sjis\";" + rules, sjis, TextEncoding::Cp932,
         "@charset \"sjis\";" + rules},
        {"UTF-8 with BOM keeps a UTF-8 label", "@charset \"utf-8\";" + rules, sjis, TextEncoding::Utf8Bom,
         "\xEF\xBB\xBF@charset \"utf-8\";" + rules8},
        {"UTF-16BE", "@charset \"UTF-8\";", sjis, TextEncoding::Utf16BE,
         utf16("@charset \"UTF-16BE\";", true)},
        {"an unknown label", "@charset \"x-foo\";P{}", sjis, TextEncoding::Utf16LE,
         utf16("@charset \"UTF-16LE\";P{}", false)},
        {"not the form browsers honour", "@charset 'Shift_JIS';" + rules, sjis, TextEncoding::Utf8,
         "@charset 'Shift_JIS';" + rules8},
        {"not at the start", "/**/@charset \"Shift_JIS\";", sjis, TextEncoding::Utf8, "/**/@charset \"Shift_JIS\";"},
        {"line ends stay LF", "P{}\r\nH1{}\r\n", {TextEncoding::Cp932, LineEnd::Lf, {}}, TextEncoding::Utf8, "P{}\nH1{}\n"},
        {"an escape made on reading comes back as its character", "P{content:\"\\1F600 \"}",
         {TextEncoding::Utf8, LineEnd::CrLf, {{"\\1F600 ", "\xF0\x9F\x98\x80"}}}, TextEncoding::Utf8Bom,
         "\xEF\xBB\xBFP{content:\"\xF0\x9F\x98\x80\"}"},
        {"and stays an escape in Shift_JIS", "P{content:\"\\1F600 \"}",
         {TextEncoding::Utf8, LineEnd::CrLf, {{"\\1F600 ", "\xF0\x9F\x98\x80"}}}, TextEncoding::Cp932,
         "P{content:\"\\1F600 \"}"},
    };
    // The result's form always takes the chosen encoding, and its text encoded in that form must
    // give exactly the expected bytes.
    for (const Case& c : cases) {
        const SheetForSaving s = sheetInEncoding(c.text, c.current, c.chosen);
        EXPECT_EQ(s.form.encoding, c.chosen) << c.what;
        EXPECT_EQ(encodeForFile(s.cp932, s.form), c.written) << c.what;
    }
    ASSERT_EQ(SheetSaveEncodings.size(), 5u);
    // Utf16BENoBom finds the entry whose encoding is Utf16BE.
    EXPECT_EQ(SheetSaveEncodings[sheetSaveEncodingIndex(TextEncoding::Utf16BENoBom)].encoding, TextEncoding::Utf16BE);
    EXPECT_EQ(SheetSaveEncodings[sheetSaveEncodingIndex(TextEncoding::Utf8Bom)].encoding, TextEncoding::Utf8Bom);
    EXPECT_EQ(SheetSaveEncodings[sheetSaveEncodingIndex(TextEncoding::Cp932)].encoding, TextEncoding::Cp932);
}

}  // namespace
