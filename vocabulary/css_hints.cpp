/*
 * Builds the Japanese display text for one property of the data: per-browser support lines, the
 * Baseline and status wording, and the multi-row hint assembled from these with one row per fact.
 */
#include "vocabulary/css_hints.h"

#include "vocabulary/css_groups.h"
#include "vocabulary/value_keywords.h"

namespace pavik {

// Level 0 ignores any version; levels other than 0, 1 and 2, the default 3 among them, read as no
// data.
std::string supportText(const BrowserSupport& s) {
    const std::string since = s.version.empty() ? std::string() : " (" + s.version + ")";
    switch (s.level) {
    case 0: return "未対応";
    case 1: return "対応" + since;
    case 2: return "一部対応" + since;
    default: return "情報なし";
    }
}

std::string supportHint(int browser, const BrowserSupport& s) {
    // A browser index outside 0..2 gives an empty name, and the ": " is still added.
    std::string hint(browser >= 0 && browser < CurrentBrowserCount ? CurrentBrowserNames[browser] : "");
    hint += ": ";
    switch (s.level) {
    case 1: hint += "対応"; break;
    case 2: hint += "一部対応"; break;
    // Levels other than 1 and 2 fall back to supportText, so no version phrase follows them.
    default: return hint + supportText(s);
    }
    if (!s.version.empty()) hint += " (バージョン " + s.version + " から)";
    return hint;
}

std::string baselineText(const CssPropertyInfo& p) {
    switch (p.baseline) {
    case Baseline::Widely: {
        // Only the year is shown: "2018-01-29" gives "2018"; with no '-', find yields npos and the
        // whole date is kept.
        const std::string year = p.baselineDate.substr(0, p.baselineDate.find('-'));
        return "広く利用可能" + (year.empty() ? std::string() : " (" + year + ")");
    }
    case Baseline::Newly:
        return "新しく利用可能" + (p.baselineDate.empty() ? std::string() : " (" + p.baselineDate + ")");
    case Baseline::Limited: return "一部のブラウザーのみ";
    case Baseline::Unknown: break;
    }
    return {};
}

// Unknown counts as not widely available, so properties with no Baseline data are marked too.
bool notWidelyAvailable(const CssPropertyInfo& p) { return p.baseline != Baseline::Widely; }

std::string_view statusText(CssStatus status) {
    switch (status) {
    case CssStatus::Experimental: return "実験的";
    case CssStatus::Nonstandard: return "非標準";
    case CssStatus::Obsolete: return "廃止";
    case CssStatus::Standard: break;
    }
    return {};
}

std::string propertyHint(const CssPropertyInfo& p) {
    std::string hint = "★" + p.name + "★";
    hint += HintSeparator;
    const auto row = [&hint](std::string_view caption, std::string_view text) {
        hint += caption;
        hint += TAB;
        hint += text;
        hint += CRLF;
    };
    row("構文", p.syntax);
    // A leading '@' marks a shorthand; the rest of the field, after the '@', is shown in place of
    // an initial value.
    if (!p.initial.empty() && p.initial[0] == '@')
        row("初期値", "各個別プロパティの初期値 (" + p.initial.substr(1) + ")");
    else
        row("初期値", initialValueText(p.initial));
    row("継承", p.inherited ? "する" : "しない");
    for (int b = 0; b < CurrentBrowserCount; ++b)
        row(CurrentBrowserNames[b], supportText(p.support[static_cast<size_t>(b)]));
    // The Baseline and status rows are left out when their text is empty, i.e. for Unknown and
    // Standard.
    if (const std::string baseline = baselineText(p); !baseline.empty()) row("Baseline", baseline);
    if (const std::string_view status = statusText(p.status); !status.empty()) row("状態", status);
    return hint;
}

}  // namespace pavik
