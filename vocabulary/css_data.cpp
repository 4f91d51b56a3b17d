/*
 * Parses the tab-separated CSS data file into a CssData and answers name lookups on the result.
 * readCssData walks the text line by line, checks the header, dispatches each line on its first
 * field to the property, syntax, element or source readers, and gives up on the whole file at the
 * first bad line. loadCssData adds the file read and turns read errors into a message, and
 * cssDataPath chooses which file to read. programData reads the chosen file once, on first use,
 * and keeps the result, success or failure, for the rest of the run.
 */
#include "vocabulary/css_data.h"

#include <algorithm>
#include <system_error>

#include "platform/app_paths.h"
#include "platform/file_bytes.h"

#ifndef PAVIK_CSS_DATA_FALLBACK
// Left empty when the build names no source-tree copy, so cssDataPath skips that candidate.
#define PAVIK_CSS_DATA_FALLBACK ""
#endif

namespace pavik {
namespace {

// Compared whole against the first line, after any trailing CR is dropped.
constexpr std::string_view kMagic = "pavik-css-data\t1";
constexpr std::string_view kFileName = "css_data.txt";

// Always yields at least one field: an empty line gives one empty field, "a\t\tb" gives "a", "",
// "b", and a trailing tab gives a trailing empty field.
std::vector<std::string_view> splitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        // On the last field tab is npos, and substr with npos as the length takes the rest of the
        // line.
        fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

// An unknown code returns false and leaves out unchanged.
bool readStatus(std::string_view code, CssStatus& out) {
    if (code == "s") out = CssStatus::Standard;
    else if (code == "e") out = CssStatus::Experimental;
    else if (code == "n") out = CssStatus::Nonstandard;
    else if (code == "o") out = CssStatus::Obsolete;
    else return false;
    return true;
}

// y<version>, p<version>, n, ?
bool readSupport(std::string_view code, BrowserSupport& out) {
    // "?" leaves the level at its default of 3 (no data); "n" sets 0 and keeps the version empty.
    if (code == "?") return true;
    if (code == "n") {
        out.level = 0;
        return true;
    }
    // A version is required after the letter: "y29" gives level 1 with version "29", "p9" gives
    // level 2 with "9", and a bare "y" is rejected.
    if (code.size() < 2 || (code[0] != 'y' && code[0] != 'p')) return false;
    out.level = code[0] == 'y' ? 1 : 2;
    out.version = code.substr(1);
    return true;
}

// h<date>, l<date>, n, ?
bool readBaseline(std::string_view code, CssPropertyInfo& p) {
    // "?" keeps Baseline::Unknown; unlike readSupport, a bare "h" or "l" is accepted with an empty
    // date.
    if (code == "?") return true;
    if (code == "n") {
        p.baseline = Baseline::Limited;
        return true;
    }
    if (code.empty() || (code[0] != 'h' && code[0] != 'l')) return false;
    p.baseline = code[0] == 'h' ? Baseline::Widely : Baseline::Newly;
    p.baselineDate = code.substr(1);
    return true;
}

bool readProperty(const std::vector<std::string_view>& f, CssPropertyInfo& p) {
    // Exactly twelve fields: kind, name, status, group, inherited, applies-to, initial, the three
    // browsers in CurrentBrowser order, baseline, syntax. The inherited field must be "0" or "1".
    if (f.size() != 12 || f[1].empty() || (f[4] != "0" && f[4] != "1")) return false;
    p.name = f[1];
    p.group = f[3];
    p.inherited = f[4] == "1";
    p.appliesTo = f[5];
    p.initial = f[6];
    p.syntax = f[11];
    // The && chain stops at the first bad code, so p may be partly filled on failure; the caller
    // then discards it.
    return readStatus(f[2], p.status) && readSupport(f[7], p.support[0]) &&
           readSupport(f[8], p.support[1]) && readSupport(f[9], p.support[2]) && readBaseline(f[10], p);
}

std::string quoted(const std::filesystem::path& file) { return "「" + file.string() + "」"; }

// The returned data is default-constructed, so a failed load never carries partial data.
CssDataLoad failure(const std::filesystem::path& file, const std::string& reason) {
    CssDataLoad r;
    r.problem = "CSS データファイル" + quoted(file) + "を読めません: " + reason +
                "。新しいプロパティは表示されません（従来のプロパティは使えます）。";
    return r;
}

std::string lineReason(size_t line, std::string_view what) {
    return std::to_string(line) + " 行目" + std::string(what);
}

}  // namespace

const CssPropertyInfo* CssData::property(std::string_view name) const {
    // The map is keyed by std::string, so the view is copied for the lookup; the pointer stays
    // valid only while properties is unchanged.
    const auto it = propertyIndex.find(std::string(name));
    return it == propertyIndex.end() ? nullptr : &properties[static_cast<size_t>(it->second)];
}

const std::string* CssData::syntax(std::string_view name) const {
    const auto it = syntaxes.find(std::string(name));
    return it == syntaxes.end() ? nullptr : &it->second;
}

bool CssData::isElement(std::string_view name) const {
    return std::any_of(elements.begin(), elements.end(), [name](const std::string& e) {
        // Only ASCII A–Z in name is lowered, and stored names are compared as they are, so "DIV"
        // matches a stored "div" but never a stored "Div".
        return e.size() == name.size() && std::equal(e.begin(), e.end(), name.begin(), [](char a, char b) {
                   return a == ((b >= 'A' && b <= 'Z') ? static_cast<char>(b + 32) : b);
               });
    });
}

CssDataLoad readCssData(std::string_view text, const std::filesystem::path& fileName) {
    CssDataLoad r;
    CssData& d = r.data;
    // Counts every physical line, comments and blanks included, so error messages name the file's
    // own line.
    size_t lineNo = 0;
    size_t pos = 0;
    // When text ends with '\n', pos reaches text.size() and no empty final line is processed.
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The header is checked before comments are skipped, so the first line can never be a
        // comment.
        if (lineNo == 1) {
            if (line != kMagic) return failure(fileName, "先頭行が「pavik-css-data 1」ではありません");
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        // f[0] is safe because splitTabs never returns an empty vector.
        const std::vector<std::string_view> f = splitTabs(line);
        bool good = false;
        if (f[0] == "P") {
            CssPropertyInfo p;
            // A repeated property name counts as a bad line and fails the whole load.
            good = readProperty(f, p) && !d.propertyIndex.count(p.name);
            if (good) {
                d.propertyIndex.emplace(p.name, static_cast<int>(d.properties.size()));
                d.properties.push_back(std::move(p));
            }
        } else if (f[0] == "S") {
            // emplace reports false for a name already present, so duplicate syntax names fail
            // too.
            good = f.size() == 3 && !f[1].empty() && d.syntaxes.emplace(f[1], f[2]).second;
        } else if (f[0] == "E") {
            good = f.size() == 2 && !f[1].empty();
            if (good) d.elements.emplace_back(f[1]);
        } else if (f[0] == "V") {
            good = f.size() == 4;
            if (good) d.sources.push_back({std::string(f[1]), std::string(f[2]), std::string(f[3])});
        }
        // A kind letter that matches no branch leaves good false and fails the load as well.
        if (!good) return failure(fileName, lineReason(lineNo, "の形式が正しくありません"));
    }
    // lineNo stays 0 only for empty text.
    if (lineNo == 0) return failure(fileName, "ファイルが空です");
    // A file holding only a header, or only S, E and V lines, is still a failure.
    if (d.properties.empty()) return failure(fileName, "プロパティが 1 つもありません");
    return r;
}

CssDataLoad loadCssData(const std::filesystem::path& file) {
    std::string bytes;
    if (const std::error_code ec = readFileBytes(file, bytes)) {
        if (ec == std::errc::no_such_file_or_directory) return failure(file, "ファイルがありません");
        // Messages of this category are shown unwrapped; every other error gets a generic wrapper
        // around its message.
        if (ec.category() == fileRefusalCategory()) return failure(file, ec.message());
        return failure(file, "開けません（" + ec.message() + "）");
    }
    return readCssData(bytes, file);
}

std::filesystem::path cssDataPath() {
    const std::filesystem::path exe = executablePath();
    // An empty executable path falls back to a path relative to the current directory.
    const std::filesystem::path beside = exe.empty() ? std::filesystem::path(kFileName)
                                                     : exe.parent_path() / kFileName;
    std::error_code ec;
    // The error_code overload never throws; an error counts as the file being absent.
    if (std::filesystem::exists(beside, ec)) return beside;
    const std::filesystem::path source(PAVIK_CSS_DATA_FALLBACK);
    if (!source.empty() && std::filesystem::exists(source, ec)) return source;
    // Returned even when absent, so the failure message names the expected location.
    return beside;
}

namespace {
const CssDataLoad& programData() {
    // A function-local static is initialised once, thread-safely, on first call; a failed read is
    // cached too and never retried.
    static const CssDataLoad load = loadCssData(cssDataPath());
    return load;
}
}  // namespace

const CssData& cssData() { return programData().data; }
const std::string& cssDataProblem() { return programData().problem; }

}  // namespace pavik
