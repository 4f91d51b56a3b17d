// Today's CSS data: the committed file, and what a missing or damaged file does.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "vocabulary/css_data.h"
#include "vocabulary/css_hints.h"
#include "vocabulary/element_tables.h"

namespace pavik {
namespace {

// Every readable file opens with this line: the format name and 1, tab-separated, then a line end.
const std::string kHeader = "pavik-css-data\t1\n";
// One property line, tab-separated; the second test shows its fields read into group, initial
// value, syntax, a support entry per browser ("y84" gives level 1, version "84") and a Baseline of
// Widely.
const std::string kGap =
    "P\tgap\ts\tCSS Box Alignment\t0\tmultiColumnElementsFlexContainersGridContainers\tnormal\ty84\ty63\ty14.1\t"
    "h2021-04-26\t<'row-gap'> <'column-gap'>?\n";

// Each row is written to a temporary file and loaded; every failure must leave the data empty and
// give one message holding the quoted path, the row's reason and the note that the fixed
// properties still work.
TEST(CssDataFile, AMissingOrDamagedFileSaysWhichAndWhyAndTheFixedTablesStillWork) {
    const struct {
        const char* what;
        std::string text;  // empty: no file at all
        std::string reason;
    } rows[] = {
        {"no file", "", "ファイルがありません"},
        {"empty file", "\n", "先頭行が"},
        {"another format", "css data\n" + kGap, "先頭行が「pavik-css-data 1」ではありません"},
        {"a line cut short", kHeader + "P\tgap\ts\n", "2 行目の形式が正しくありません"},
        {"an unknown status", kHeader + "# note\n" + kGap + "P\tx\tq\tG\t0\ta\ti\t?\t?\t?\t?\tauto\n",
         "4 行目の形式が正しくありません"},
        {"a support level without a version", kHeader + "P\tx\ts\tG\t0\ta\ti\ty\t?\t?\t?\tauto\n", "2 行目"},
        {"a property twice", kHeader + kGap + kGap, "3 行目の形式が正しくありません"},
        {"an unknown line", kHeader + kGap + "X\tsomething\n", "3 行目"},
        {"no property", kHeader + "S\tcolor\t<rgb()>\n", "プロパティが 1 つもありません"},
    };
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "pavik_css_data_test";
    std::filesystem::create_directories(dir);
    for (const auto& r : rows) {
        const std::filesystem::path file = dir / "css_data.txt";
        // Removed before every row, so each row reads only its own file and "no file" finds
        // nothing.
        std::filesystem::remove(file);
        // Empty text writes no file at all; the "empty file" row uses a lone line end so that a
        // file does exist.
        if (!r.text.empty()) {
            FILE* f = std::fopen(file.c_str(), "wb");
            std::fwrite(r.text.data(), 1, r.text.size(), f);
            std::fclose(f);
        }
        const CssDataLoad load = loadCssData(file);
        EXPECT_FALSE(load.ok()) << r.what;
        EXPECT_TRUE(load.data.empty()) << r.what;
        // The whole path must stand inside 「 」.
        EXPECT_NE(load.problem.find("「" + file.string() + "」"), std::string::npos) << r.what << ": " << load.problem;
        EXPECT_NE(load.problem.find(r.reason), std::string::npos) << r.what << ": " << load.problem;
        EXPECT_NE(load.problem.find("従来のプロパティは使えます"), std::string::npos) << r.what;
    }
    std::filesystem::remove_all(dir);
    // The fixed tables do not depend on the file.
    EXPECT_EQ(attrListFor("DIV").size(), 84u);
    // An empty name gives the full attribute list, AttrCount entries.
    EXPECT_EQ(attrListFor("").size(), static_cast<size_t>(AttrCount));
}

TEST(CssDataFile, ALineReadsIntoItsFields) {
    // readCssData parses text under a given name; the S line ends in CR LF, and its syntax comes
    // back without the CR.
    const CssDataLoad load = readCssData(kHeader + kGap + "S\tdisplay-outside\tblock | inline | run-in\r\nE\tsection\n",
                                         "test.txt");
    ASSERT_TRUE(load.ok()) << load.problem;
    const CssPropertyInfo* gap = load.data.property("gap");
    ASSERT_NE(gap, nullptr);
    EXPECT_EQ(gap->group, "CSS Box Alignment");
    EXPECT_EQ(gap->syntax, "<'row-gap'> <'column-gap'>?");
    EXPECT_EQ(gap->support[0], (BrowserSupport{1, "84"}));
    EXPECT_EQ(gap->support[2], (BrowserSupport{1, "14.1"}));
    EXPECT_EQ(gap->baseline, Baseline::Widely);
    EXPECT_EQ(*load.data.syntax("display-outside"), "block | inline | run-in");
    // Element lookup ignores case, since the E line says "section"; a mere prefix does not match.
    EXPECT_TRUE(load.data.isElement("SECTION"));
    EXPECT_FALSE(load.data.isElement("SECT"));
}

// The committed file, as the program finds it.
TEST(CssDataFile, TheCommittedFileHoldsTodaysCss) {
    ASSERT_TRUE(cssDataProblem().empty()) << cssDataProblem();
    const CssData& d = cssData();
    // A floor, not an exact count: any committed file with more than 600 properties passes.
    EXPECT_GT(d.properties.size(), 600u);
    EXPECT_EQ(d.sources.size(), 3u);
    for (const char* name : {"display", "gap", "grid-template-columns", "transition-duration", "color"})
        EXPECT_NE(d.property(name), nullptr) << name;
    EXPECT_NE(d.syntax("display-inside"), nullptr);
    for (const char* e : {"section", "article", "main", "video", "div"}) EXPECT_TRUE(d.isElement(e)) << e;
    EXPECT_FALSE(d.isElement("marquee"));  // deprecated
    EXPECT_FALSE(d.isElement("font"));
}

TEST(CssHints, SyntaxInitialValueInheritanceAndSupportInJapaneseCaptions) {
    CssPropertyInfo p;
    p.name = "gap";
    p.syntax = "<'row-gap'> <'column-gap'>?";
    // A leading "@" makes the hint write a fixed phrase for the longhands' own initial values,
    // with the names after it in parentheses.
    p.initial = "@row-gap column-gap";
    // Levels 1, 2 and 0 show as supported, partly supported and unsupported; the version follows
    // in parentheses except at level 0.
    p.support = {BrowserSupport{1, "84"}, BrowserSupport{2, "63"}, BrowserSupport{0, ""}};
    p.baseline = Baseline::Newly;
    p.baselineDate = "2024-03-19";
    p.status = CssStatus::Experimental;
    // Each hint line is a label, a tab and a value, ending in CR LF; inheritance left unset reads
    // as not inherited.
    EXPECT_EQ(propertyHint(p),
              "★gap★\r\n----\r\n"
              "構文\t<'row-gap'> <'column-gap'>?\r\n"
              "初期値\t各個別プロパティの初期値 (row-gap column-gap)\r\n"
              "継承\tしない\r\n"
              "Chrome/Edge\t対応 (84)\r\n"
              "Firefox\t一部対応 (63)\r\n"
              "Safari\t未対応\r\n"
              "Baseline\t新しく利用可能 (2024-03-19)\r\n"
              "状態\t実験的\r\n");
    p.baseline = Baseline::Widely;
    p.baselineDate = "2021-04-26";
    // Widely available shows only the year of its date.
    EXPECT_EQ(baselineText(p), "広く利用可能 (2021)");
    EXPECT_FALSE(notWidelyAvailable(p));
    // Limited shows no date, and of the two only it counts as not widely available.
    p.baseline = Baseline::Limited;
    EXPECT_EQ(baselineText(p), "一部のブラウザーのみ");
    EXPECT_TRUE(notWidelyAvailable(p));
}

}  // namespace
}  // namespace pavik
