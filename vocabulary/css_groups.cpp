/*
 * Maps data group names to Japanese captions and tree positions, narrows a property's applies-to
 * key to particular HTML elements, rewords data keys that stand in for initial values, and
 * classifies property names as vendor-prefixed or custom. Every lookup is a linear scan of a small
 * constexpr table with exact, case-sensitive key comparison. The position of an entry in kGroups
 * is its order in the tree, and within kElementKeys the first matching entry decides.
 */
#include "vocabulary/css_groups.h"

#include <array>
#include <cstddef>

namespace pavik {
namespace {

struct GroupCaption {
    std::string_view group;
    std::string_view caption;
};

// Layout first, then boxes and their decoration, motion, text, and the specialised rest.
constexpr std::array<GroupCaption, 55> kGroups = {{
    {"CSS Flexible Box Layout", "フレックスボックス"},
    {"CSS Grid Layout", "グリッド"},
    {"CSS Box Alignment", "ボックスの配置"},
    {"CSS Display", "表示形式"},
    {"CSS Positioned Layout", "位置指定"},
    {"CSS Anchor Positioning", "アンカー配置"},
    {"CSS Box Sizing", "ボックスのサイズ"},
    {"CSS Box Model", "マージンとパディング"},
    {"CSS Logical Properties and Values", "論理プロパティ"},
    {"CSS Backgrounds and Borders", "背景と枠線（角丸と影）"},
    {"CSS Overflow", "はみ出し"},
    {"CSS Transforms", "変形"},
    {"CSS Transitions", "トランジション"},
    {"CSS Animations", "アニメーション"},
    {"Scroll-driven Animations", "スクロール連動アニメーション"},
    {"CSS View Transitions", "ビュー遷移"},
    {"Motion Path", "モーションパス"},
    {"CSS Will Change", "変化の予告"},
    {"CSS Color", "色と不透明度"},
    {"Filter Effects", "フィルター効果"},
    {"Compositing and Blending", "合成とブレンド"},
    {"CSS Masking", "マスクとクリップ"},
    {"CSS Shapes", "シェイプ"},
    {"CSS Images", "画像"},
    {"CSS Fonts", "フォントの詳細"},
    {"CSS Text", "テキストの詳細"},
    {"CSS Text Decoration", "文字飾りと影"},
    {"CSS Inline", "行内の配置"},
    {"CSS Writing Modes", "書字方向"},
    {"CSS Ruby", "ルビ"},
    {"CSS Lists and Counters", "リストとカウンター"},
    {"CSS Generated Content", "生成コンテンツ"},
    {"CSS Table", "テーブルの詳細"},
    {"CSS Multi-column Layout", "段組み"},
    {"CSS Fragmentation", "改ページと分割"},
    {"CSS Paged Media", "印刷ページ"},
    {"CSS Basic User Interface", "ユーザーインターフェース"},
    {"Pointer Events", "タッチ操作"},
    {"CSS Scroll Snap", "スクロールスナップ"},
    {"CSS Scroll Anchoring", "スクロールアンカー"},
    {"CSS Overscroll Behavior", "スクロールの端"},
    {"CSS Scrollbars Styling", "スクロールバーの装飾"},
    {"CSS Containment", "封じ込め"},
    {"CSS Conditional Rules", "コンテナークエリー"},
    {"CSS Cascading and Inheritance", "カスケードと継承"},
    {"CSS Values and Units", "値と単位"},
    {"CSS Rhythmic Sizing", "行のリズム"},
    {"CSS Mobile Text Size Adjustment", "文字サイズの自動調整"},
    {"CSS Viewport", "ビューポート"},
    {"CSS Speech", "音声"},
    {"Scalable Vector Graphics", "SVG"},
    {"MathML", "MathML"},
    {"WebKit Extensions", "WebKit 拡張"},
    {"Mozilla Extensions", "Mozilla 拡張"},
    {"Microsoft Extensions", "Microsoft 拡張"},
}};

// substr clamps the length, so a string shorter than the prefix simply compares unequal without
// throwing.
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Only a is folded, and only ASCII A–Z; the second argument must already be lower case, and bytes
// outside A–Z, UTF-8 included, compare unchanged.
bool equalsFolded(std::string_view a, std::string_view lower) {
    if (a.size() != lower.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const char c = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] + 32) : a[i];
        if (c != lower[i]) return false;
    }
    return true;
}

// The keys naming particular elements, and the HTML elements they are (none: SVG only).
struct ElementKey {
    std::string_view key;
    // When true, any applies-to key beginning with key matches this entry.
    bool prefix;  // the key starts the data's key ("limitedSVGElements...")
    // Unused slots stay empty and are skipped; an entry with no elements applies to no HTML
    // element.
    std::array<std::string_view, 8> elements;
};
// Scanned in order and the first match wins, so a later entry never overrides an earlier one for
// the same key.
constexpr std::array<ElementKey, 10> kElementKeys = {{
    {"limitedSVGElements", true, {}},
    {"pathCircleEllipseLinePolygonPolylineRect", false, {}},
    {"maskElements", false, {}},
    {"images", false, {"img"}},
    {"replacedElements", false, {"img", "video", "canvas", "iframe", "embed", "object", "input", "audio"}},
    {"textFields", false, {"input", "textarea"}},
    {"iframeElements", false, {"iframe"}},
    {"tableCellElements", false, {"td", "th"}},
    {"tableCaptionElements", false, {"caption"}},
    {"listItems", false, {"li", "ul", "ol", "menu"}},
}};

struct InitialKey {
    std::string_view key;
    std::string_view text;
};
constexpr std::array<InitialKey, 7> kInitialKeys = {{
    {"dependsOnUserAgent", "ブラウザーによる"},
    {"noneButOverriddenInUserAgentCSS", "none（ブラウザーの標準スタイルが上書き）"},
    {"seeProse", "仕様の説明による"},
    {"noPracticalInitialValue", "実質的な初期値なし"},
    {"startOrNamelessValueIfLTRRightIfRTL", "start（方向により left または right）"},
    {"autoForSmartphoneBrowsersSupportingInflation", "auto（文字を拡大するスマートフォンのブラウザー）"},
    {"zoomForTheTopLevelNoneForTheRest", "最上位は zoom、ほかは none"},
}};

}  // namespace

// An unlisted group yields an empty view; the header supplies OtherGroupCaption for that case.
std::string_view cssGroupCaption(std::string_view group) {
    for (const GroupCaption& g : kGroups)
        if (g.group == group) return g.caption;
    return {};
}

// Returns the index in kGroups; every unlisted group gets kGroups.size(), i.e. 55, so unlisted
// groups tie with one another and sort after all listed ones.
int cssGroupOrder(std::string_view group) {
    for (size_t i = 0; i < kGroups.size(); ++i)
        if (kGroups[i].group == group) return static_cast<int>(i);
    return static_cast<int>(kGroups.size());
}

// Trace: "tableCellElements" with "TD" folds to "td", finds it and returns true, while "div"
// returns false; "maskElements" is false for every element; "allElements" matches no entry and
// falls through to true.
bool appliesToElement(std::string_view appliesTo, std::string_view element) {
    for (const ElementKey& k : kElementKeys) {
        if (k.prefix ? !startsWith(appliesTo, k.key) : appliesTo != k.key) continue;
        for (std::string_view e : k.elements)
            if (!e.empty() && equalsFolded(element, e)) return true;
        // Once a key matches, an element missing from its list is rejected and no later entry is
        // tried.
        return false;
    }
    return true;
}

// Exact comparison; anything not listed is treated as a real CSS value and returned as it is.
std::string_view initialValueText(std::string_view initial) {
    for (const InitialKey& k : kInitialKeys)
        if (k.key == initial) return k.text;
    return initial;
}

// "-webkit-box-flex" is true; "--x" and a lone "-" are false.
bool isVendorPrefixed(std::string_view name) { return name.size() > 1 && name[0] == '-' && name[1] != '-'; }

// A bare "--" is false because a name must follow the two dashes.
bool isCustomProperty(std::string_view name) { return name.size() > 2 && startsWith(name, "--"); }

}  // namespace pavik
