#pragma once
// Today's CSS and HTML: every property with its value syntax, initial value, inheritance,
// what it applies to, its status and its support in three current browsers; the named parts
// of the value syntaxes; the elements of the HTML standard. Read at run time from one
// generated text file (vocabulary/css_data.txt, written by tools/update_css_data.sh); the
// fixed tables of element_tables.h do not depend on it and work without it. No Qt.
//
// The file: UTF-8 lines of tab-separated fields. The first line is "pavik-css-data" TAB
// "1"; lines starting with "#" and empty lines are skipped; every other line starts with
// its kind:
//   V package version licence
//   P name status group inherited applies-to initial chrome firefox safari baseline syntax
//   S name syntax
//   E element
// (field meanings: the file's own header comment).
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pavik {

enum class CssStatus : std::uint8_t { Standard, Experimental, Nonstandard, Obsolete };

// Support in one browser; the levels match the lamps' (0 not, 1 supported, 2 partly, 3 no data).
struct BrowserSupport {
    int level = 3;
    std::string version;  // the version it arrived in; empty without one
    friend bool operator==(const BrowserSupport&, const BrowserSupport&) = default;
};
enum class CurrentBrowser : int { ChromeEdge = 0, Firefox = 1, Safari = 2 };
inline constexpr int CurrentBrowserCount = 3;

enum class Baseline : std::uint8_t { Unknown, Limited, Newly, Widely };

struct CssPropertyInfo {
    std::string name;
    CssStatus status = CssStatus::Standard;
    std::string group;      // the data's first group ("CSS Flexible Box Layout")
    bool inherited = false;
    std::string appliesTo;  // the data's key ("allElements", "flexContainers" ...)
    std::string initial;    // as written; "@" + longhands for a shorthand
    std::string syntax;
    std::array<BrowserSupport, CurrentBrowserCount> support;  // by CurrentBrowser
    Baseline baseline = Baseline::Unknown;
    std::string baselineDate;  // "2018-01-29" (widely: since, newly: since); may be empty
};

struct CssDataSource {
    std::string package, version, licence;
};

struct CssData {
    std::vector<CssDataSource> sources;
    std::vector<CssPropertyInfo> properties;  // in the file's order (by name)
    std::unordered_map<std::string, int> propertyIndex;
    std::unordered_map<std::string, std::string> syntaxes;  // name (without <>) -> syntax
    std::vector<std::string> elements;  // lower case, in the file's order

    bool empty() const { return properties.empty(); }
    // The property named exactly `name` (lower case), or null.
    const CssPropertyInfo* property(std::string_view name) const;
    // The syntax of a named part ("display-outside"), or null.
    const std::string* syntax(std::string_view name) const;
    // Whether `name` (any letter case) is an element of the HTML standard.
    bool isElement(std::string_view name) const;
};

// A read: the data, or an empty data and why (UTF-8, Japanese, naming the file).
struct CssDataLoad {
    CssData data;
    std::string problem;
    bool ok() const { return problem.empty(); }
};

// Reads the file's text; `fileName` is only for the message.
CssDataLoad readCssData(std::string_view text, const std::filesystem::path& fileName);
// Reads the file. A missing, unreadable or damaged file gives an empty data and the reason.
CssDataLoad loadCssData(const std::filesystem::path& file);

// Where the program reads the file: "css_data.txt" beside the executable (CMake copies it
// there), else the source tree's copy named when building (tests and development builds);
// the first when neither exists.
std::filesystem::path cssDataPath();

// The program's data, read from cssDataPath() on first use and kept to the end. Empty when
// the file could not be read; cssDataProblem() then says why (empty when it was read).
const CssData& cssData();
const std::string& cssDataProblem();

}  // namespace pavik
