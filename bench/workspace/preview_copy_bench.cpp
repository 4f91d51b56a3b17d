// The preview copy of a 16 MB page of Japanese paragraphs whose head links the edited sheet:
// in CP932 (copied as its bytes) and in UTF-16 (converted a block at a time, read twice).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/cp932.h"
#include "platform/text_encoding.h"
#include "workspace/document/preview_copy.h"

using namespace pavik;

namespace {

const std::string& pageUtf8() {
    static const std::string text = [] {
        const std::string para = "のテキストです。日本語の段落が続きます。 Some English words too.</p>\n";
        std::string s = "<!DOCTYPE html>\n<html lang=\"ja\"><head><title>t</title>\n"
                        "<link rel=\"stylesheet\" href=\"css/site.css\"></head>\n<body>\n";
        for (size_t i = 0; s.size() < (size_t{16} << 20); ++i)
            s += "<p class=\"c" + std::to_string(i % 100) + "\">段落 " + std::to_string(i) + para;
        return s + "</body></html>\n";
    }();
    return text;
}

void copyPage(benchmark::State& state, TextEncoding encoding) {
    const std::string page = encodeFromCp932(toCp932(pageUtf8()), encoding);
    PreviewCopyOptions options;
    options.PagePath = "/site/index.html";
    options.SheetPath = "/site/css/site.css";
    size_t written = 0;
    const TextSink count = [&written](std::string_view piece) { written += piece.size(); };
    // The action happens: the edited sheet's link names the preview style sheet.
    const std::string copy = buildPreviewCopy(page, options);
    if (copy.find("href=\"Pavik$$Preview$$.CSS\"") == std::string::npos || copy.find("css/site.css") != std::string::npos) {
        state.SkipWithError("the copy does not link the preview style sheet");
        return;
    }
    for (auto _ : state) {
        written = 0;
        makePreviewCopy(page, encoding, options, count);
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}

BENCHMARK_CAPTURE(copyPage, cp932, TextEncoding::Cp932)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(copyPage, utf16le, TextEncoding::Utf16LE)->Unit(benchmark::kMillisecond);

}  // namespace
