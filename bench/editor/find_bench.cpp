// Find next over a 10 MB source pane: the match sits at the end, so one search reads the
// whole text. Each benchmark first checks that the match found is the one put there.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_text.h"
#include "editor/text_find.h"

namespace {

using pavik::EditorCore;
using pavik::FindOptions;
using pavik::FindResult;
using pavik::TextFind;
using pavik::TextPoint;

// Japanese comments whose trail bytes are "@" (ァ 83 40) and "\" (表 95 5C), the bytes a
// search must not take for characters.
std::string japaneseLines(int megabytes) {
    const std::string line = "/* \x83\x40\x95\x5C\x8E\xA6\x82\xCC\x90\x46 @\x83\x40 */\r\n";
    std::string text;
    while (text.size() < (static_cast<size_t>(megabytes) << 20)) text += line;
    return text;
}

std::string textOf(int kind) {
    switch (kind) {
    case 0: return pavik::bench::manyLines(10);
    case 1: return pavik::bench::oneLine(10);  // one paragraph wrapped over some 170,000 rows
    default: return japaneseLines(10);
    }
}

// The first row holding `marker` at its start.
int rowOf(const EditorCore& e, const std::string& marker) {
    for (int r = 0; r < e.RowCount(); ++r)
        if (e.RowText(r).rfind(marker, 0) == 0) return r;
    return -1;
}

void BM_FindNextAtTheEnd(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    // "@media", or the whole word "Media": a first byte that is a letter is looked for in both
    // cases, byte by byte.
    const bool word = state.range(1) != 0;
    EditorCore e;
    e.SetDefWrapPos(80);
    e.VisibleRows = 40;
    e.VisibleCols = 100;
    std::string text = textOf(kind);
    if (kind == 1) text += "\r\n";
    text += "@MEDIA print{}\r\n";
    e.LoadFromBytes(text, pavik::lfRewrap);
    TextFind find(e);
    find.SetPattern(word ? "Media" : "@media", FindOptions{false, word});
    const TextPoint expected{word ? 1 : 0, rowOf(e, "@MEDIA")};
    auto search = [&] {
        e.Caret = {0, 0};
        e.Sel.CollapseTo(e.Caret);
        return find.FindNext();
    };
    if (search() != FindResult::Found || e.Sel.StartPoint() != expected) {
        state.SkipWithError("the match at the end was not the one found");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(search());
    state.counters["rows"] = e.RowCount();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
// Lines of CSS, one minified line, Japanese comments; "@media", then the word "Media".
BENCHMARK(BM_FindNextAtTheEnd)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// Replace all over 10 MB, one undo operation: lines of CSS, then one minified line.
void BM_ReplaceAll(benchmark::State& state) {
    const std::string text = textOf(static_cast<int>(state.range(0)));
    int replaced = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EditorCore e;
        e.SetDefWrapPos(80);
        e.LoadFromBytes(text, pavik::lfRewrap);
        TextFind find(e);
        find.SetPattern("margin", {});
        state.ResumeTiming();
        replaced = find.ReplaceAll("MARGIN");
        state.PauseTiming();
        if (replaced == 0 || e.Text().find("margin") != std::string::npos) {
            state.SkipWithError("not every match was replaced");
            break;
        }
        e.Undo();
        if (e.Text() != text) state.SkipWithError("undo did not give the text back");
        state.ResumeTiming();
    }
    state.counters["replaced"] = replaced;
}
BENCHMARK(BM_ReplaceAll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
