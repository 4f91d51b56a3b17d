#pragma once
// Support of today's properties in current browsers, and the hint text of a property of the
// data (css_data.h), in Japanese captions with values as written in CSS. No Qt.
#include <string>
#include <string_view>

#include "vocabulary/css_data.h"

namespace pavik {

// Captions of the three current browsers, by CurrentBrowser.
inline constexpr std::string_view CurrentBrowserNames[CurrentBrowserCount] = {"Chrome/Edge", "Firefox", "Safari"};

// "対応 (29)", "一部対応 (9)" (partly, behind a prefix or another name), "未対応", "情報なし".
std::string supportText(const BrowserSupport& support);

// A lamp's hint: the browser, its support and the version it arrived in
// ("Chrome/Edge: 対応 (バージョン 29 から)", "Safari: 未対応").
std::string supportHint(int browser, const BrowserSupport& support);

// "広く利用可能 (2018)", "新しく利用可能 (2024-09-16)", "一部のブラウザーのみ"; empty when the
// data has no Baseline for the property.
std::string baselineText(const CssPropertyInfo& property);

// Whether the property is marked in the property tree: its Baseline is not "widely
// available" (newly available, limited or unknown).
bool notWidelyAvailable(const CssPropertyInfo& property);

// "実験的", "非標準", "廃止"; empty for a standard property.
std::string_view statusText(CssStatus status);

// The hint: "★name★", the separator, then rows caption TAB text CRLF: 構文, 初期値, 継承,
// one row per browser, Baseline, and 状態 for a property that is not standard.
std::string propertyHint(const CssPropertyInfo& property);

}  // namespace pavik
