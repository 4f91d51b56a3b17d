// libFuzzer target: any bytes must read without a crash or a hang; what the writer makes of
// the result must hold no stray brace, must read back to the same kept texts, comments and
// rules, and written again must give the same text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/workspace/document/brace_check.h"
#include "tests/workspace/document/document_dump.h"
#include "workspace/document/css_reader.h"
#include "workspace/document/css_writer.h"

namespace {
void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// Kept texts, blocks, the charset and the comments, without the rules' selectors and
// declarations.
std::string keptAndComments(const pavik::StyleDocument& doc) {
    std::string s = doc.charset() + '\0' + doc.trailingComments() + '\0';
    for (const pavik::FrameItem& k : doc.frame()) {
        s += std::to_string(k.BeforeRule) + k.Text + '\0';
        if (k.Block) s += k.Block->Prelude + '\0' + k.Block->Comment + '\0' + k.Block->ClosingComment + '\0';
    }
    for (const auto& r : doc.rules()) {
        std::string inside;  // a comment of a declaration left out goes with the next one
        for (const auto& d : r->Declarations) pavik::appendComment(inside, d.Comment);
        pavik::appendComment(inside, r->ClosingComment);
        s += r->Data.Comment + '\0' + inside + '\0';
    }
    return s;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    pavik::CssReadResult first = pavik::AnalyzeCSS(text);
    const auto now = std::chrono::system_clock::time_point();
    const std::string written = pavik::writeStyleSheet(first.Document, now);
    check(pavik::test::strayBraces(written, first.Document).empty(), "stray brace");
    pavik::CssReadResult second = pavik::AnalyzeCSS(written);
    check(keptAndComments(second.Document) == keptAndComments(first.Document), "kept texts or comments changed");
    check(pavik::writeStyleSheet(second.Document, now) == written, "written text changed");
    check(pavik::test::dumpWritten(first.Document) == pavik::test::dumpWritten(second.Document), "rules changed");
    return 0;
}
