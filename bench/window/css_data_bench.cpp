// Today's CSS data: reading the data file (what it adds to start-up, and the memory it
// holds), building the property tree of a rule that offers every standard property, and
// the coverage of Bootstrap 5 (libjs-bootstrap5): how many of the properties it uses the
// tree of a class rule offers, and how many of the data's standard properties.
//
//   css_data_bench [benchmark flags]
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <set>
#include <string>

#include "platform/file_bytes.h"
#include "platform/text_encoding.h"
#include "vocabulary/css_data.h"
#include "workspace/document/css_reader.h"
#include "workspace/window/property_tree.h"

using namespace pavik;

namespace {

// Times one read of the data file per iteration. The read before the loop must succeed; otherwise
// the benchmark is skipped with the load's own problem text instead of timing a failure.
void LoadDataFile(benchmark::State& state) {
    const std::filesystem::path path = cssDataPath();
    if (const CssDataLoad first = loadCssData(path); !first.ok()) {
        state.SkipWithError(first.problem.c_str());
        return;
    }
    // DoNotOptimize keeps the returned load from being discarded, so each iteration pays for the
    // whole read and its destruction.
    for (auto _ : state) benchmark::DoNotOptimize(loadCssData(path));
}
BENCHMARK(LoadDataFile)->Unit(benchmark::kMillisecond);

// The tree of a class rule (no element): every standard property is offered.
void TreeOfEveryStandardProperty(benchmark::State& state) {
    const CssData& data = cssData();
    CssRuleNode rule;
    rule.Data.Selector = ".card";
    for (const char* name : {"display", "gap", "--bs-card-spacer-y", "-webkit-appearance", "color", "padding"})
        rule.Declarations.push_back({name, "1px", {}});
    // The node count is taken once, before timing. Fewer than 400 nodes is taken to mean the tree
    // was built without the data's properties.
    const size_t nodes = buildRulePropertyTree("", &rule, data).size();
    if (nodes < 400) {
        state.SkipWithError("the tree offers too few properties: is the data file read?");
        return;
    }
    // Each iteration rebuilds the whole tree from the same rule.
    for (auto _ : state) benchmark::DoNotOptimize(buildRulePropertyTree("", &rule, data));
    state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(TreeOfEveryStandardProperty)->Unit(benchmark::kMicrosecond);

// The same measurement for a rule named and selected "DIV", which is also passed as the element,
// to compare with the class rule's tree.
void TreeOfADiv(benchmark::State& state) {
    const CssData& data = cssData();
    CssRuleNode rule;
    rule.Data.Name = "DIV";
    rule.Data.Selector = "DIV";
    for (const char* name : {"display", "gap", "margin-top", "color"}) rule.Declarations.push_back({name, "1px", {}});
    for (auto _ : state) benchmark::DoNotOptimize(buildRulePropertyTree("DIV", &rule, data));
}
BENCHMARK(TreeOfADiv)->Unit(benchmark::kMicrosecond);

// Memory the read data holds: allocated bytes before and after one read.
void reportMemory() {
    // uordblks from glibc's mallinfo2 is the bytes currently allocated through malloc. Its growth
    // across one read is what the loaded data keeps.
    const size_t before = mallinfo2().uordblks;
    // Kept on the heap past the second reading, so the difference includes everything the load
    // holds.
    const CssDataLoad* load = new CssDataLoad(loadCssData(cssDataPath()));
    const size_t after = mallinfo2().uordblks;
    std::printf("data file %s: %s, %zu properties, %zu syntaxes, %zu elements, %.2f MB held\n",
                cssDataPath().c_str(), load->ok() ? "read" : load->problem.c_str(), load->data.properties.size(),
                load->data.syntaxes.size(), load->data.elements.size(), (after - before) / 1048576.0);
    delete load;
}

void reportCoverage() {
    std::string bytes;
    if (readFileBytes("/usr/share/javascript/bootstrap5/css/bootstrap.css", bytes)) {
        std::printf("coverage: bootstrap5 is not installed, skipped\n");
        return;
    }
    // The bytes are decoded to CP932 before AnalyzeCSS reads them.
    const CssReadResult read = AnalyzeCSS(decodeToCp932(bytes).cp932);
    std::set<std::string> used;
    // The set keeps each declared name once, so the counts below are of distinct names, not of
    // declarations.
    for (const CssRuleNode* rule : read.Document.rules())
        for (const Declaration& d : rule->Declarations) used.insert(std::string(std::string_view(d.Name)));
    const CssData& data = cssData();
    std::set<std::string> offered;
    // With no rule and no element this is the tree of a class rule. Nodes of Kind 1 are counted as
    // offered property names.
    for (const PropertyTreeNode& n : buildRulePropertyTree("", nullptr, data))
        if (n.Data.Kind == 1) offered.insert(n.Data.Name);
    size_t usedOffered = 0, custom = 0, vendor = 0;
    // Each name counts in at most one bucket, checked in order: offered, then custom ("--"
    // prefix), then vendor (a leading "-"). A name such as "--x" that is offered counts only as
    // offered.
    for (const std::string& u : used) {
        if (offered.count(u)) ++usedOffered;
        else if (u.rfind("--", 0) == 0) ++custom;
        else if (u[0] == '-') ++vendor;
    }
    size_t standard = 0, standardOffered = 0;
    for (const CssPropertyInfo& p : data.properties) {
        // Custom properties stay out of the standard count even when their status is Standard.
        if (p.status != CssStatus::Standard || p.name.rfind("--", 0) == 0) continue;
        ++standard;
        if (offered.count(p.name)) ++standardOffered;
    }
    std::printf("coverage: Bootstrap 5 uses %zu property names (%zu custom, %zu vendor-prefixed); the tree "
                "of a class rule offers %zu of them\n", used.size(), custom, vendor, usedOffered);
    std::printf("coverage: the tree of a class rule offers %zu of the data's %zu standard properties\n",
                standardOffered, standard);
    std::printf("coverage: used by Bootstrap 5 and not offered:");
    for (const std::string& u : used)
        if (!offered.count(u) && u.rfind("--", 0) != 0) std::printf(" %s", u.c_str());
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    // Both reports print before the benchmark flags are read, so they run whatever filter is
    // given.
    reportMemory();
    reportCoverage();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
