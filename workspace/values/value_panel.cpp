/*
 * Plans the value area for the property node selected in the tree. planValuePanel tests the node
 * in a fixed order: category, new custom property, fixed colour property, keyword property, size
 * property, font-family, background-image. Any other property goes to planSyntaxPanel, which
 * builds on the SyntaxPanel from syntax_panel.cpp. Around these functions sit readers and writers
 * of the stored value: colour text to TColor for the swatch, a length split into number and unit,
 * an image address unwrapped, and edited text composed back into a value. Stored values are CP932
 * and pass through display() before anything shows them.
 */
#include "workspace/values/value_panel.h"

#include <algorithm>
#include <cctype>

#include "dialogs/color_tables.h"
#include "platform/cp932.h"
#include "platform/int_text.h"
#include "platform/sjis.h"
#include "vocabulary/css_groups.h"
#include "vocabulary/css_hints.h"
#include "vocabulary/element_tables.h"
#include "vocabulary/shared_routines.h"
#include "workspace/document/declarations.h"
#include "workspace/values/color_syntax.h"

namespace pavik {
namespace {

// Maps a category node's caption, compared after decoding from CP932, to the resource name of its
// hint page.
struct CategoryPage {
    std::string_view nodeText;  // UTF-8
    std::string_view resource;
};
constexpr std::array<CategoryPage, 9> kCategoryPages = {{
    {"テキスト", "TYPETEXT"},
    {"フォント", "TYPEFONT"},
    {"背景", "TYPEBACKGROUND"},
    {"ボックス", "TYPEBOX"},
    {"スクロールバー", "TYPESCROLLBAR"},
    {"位置", "TYPEPOSITION"},
    {"リスト", "TYPELIST"},
    {"テーブル", "TYPETABLE"},
    {"その他", "TYPEOTHER"},
}};

// The order is relied on: kTransparentFirst and kTransparentLast pick out indexes 2 to 6.
constexpr std::array<std::string_view, 15> kColorProperties = {
    "color",
    "background-color",
    "border-color",
    "border-top-color",
    "border-right-color",
    "border-bottom-color",
    "border-left-color",
    "scrollbar-base-color",
    "scrollbar-face-color",
    "scrollbar-arrow-color",
    "scrollbar-highlight-color",
    "scrollbar-3dlight-color",
    "scrollbar-shadow-color",
    "scrollbar-darkshadow-color",
    "scrollbar-track-color",
};
// The colours that offer "transparent": border-color and its four sides.
constexpr size_t kTransparentFirst = 2, kTransparentLast = 6;

// Exact, case-sensitive match; -1 when the name is not a fixed colour property.
int colorPropertyIndex(std::string_view name) {
    for (size_t i = 0; i < kColorProperties.size(); ++i)
        if (kColorProperties[i] == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

bool isColorProperty(std::string_view name) { return colorPropertyIndex(name) >= 0; }

namespace {

// "rgb(r,g,b)": components end at "," or ")"; the third ends the scan.
TColor rgbTextToColor(std::string_view text) {
    // A component that is never read stays -1, whose low byte is 0xFF. For example, "rgb(10,20"
    // gives channels 10, 20 and 255, and text without "(" gives 255 for every channel.
    std::array<int, 3> comp = {-1, -1, -1};
    size_t i = sjis::find(text, '(');
    if (i != sjis::npos) {
        size_t n = 0;
        std::string cur;
        for (++i; i < text.size() && n < comp.size();) {
            const size_t len = sjis::charLength(text, i);
            const char c = text[i];
            // Only a single-byte ',' or ')' ends a component, so a byte inside a double-byte
            // character is never taken for one. A component parseInt32 rejects turns the whole
            // result into clWhite.
            if (len == 1 && (c == ',' || c == ')')) {
                const std::optional<std::int32_t> v = parseInt32(cur);
                if (!v) return clWhite;
                comp[n++] = *v;
                cur.clear();
            } else {
                cur.append(text.substr(i, len));
            }
            i += len;
        }
    }
    // Only the low 8 bits are kept, so 300 becomes 44 rather than being held to 255.
    auto low = [](int v) { return static_cast<std::uint8_t>(v & 0xFF); };
    return RGBToColor(low(comp[0]), low(comp[1]), low(comp[2]));
}

// "#rrggbb" as $02BBGGRR; the first character is skipped whatever it is.
TColor hashTextToColor(std::string_view text) {
    // Only the seven-character form is read; "#abc" and "#11223344" give clWhite.
    if (text.size() != 7) return clWhite;
    std::array<int, 6> d{};
    for (size_t i = 0; i < d.size(); ++i) {
        d[i] = hexDigit(text[i + 1]);
        if (d[i] < 0) return clWhite;
    }
    const auto byte = [&](size_t i) { return static_cast<TColor>(d[i] * 16 + d[i + 1]); };
    // Red goes to the low byte. For example, "#112233" becomes 0x02332211.
    return 0x02000000u | byte(4) << 16 | byte(2) << 8 | byte(0);
}

std::string display(std::string_view cp932) { return decodeCp932(cp932); }

}  // namespace

// Out-of-range indexes, negative ones included, give an empty caption.
std::string_view sizeUnitCaption(int itemIndex) {
    if (itemIndex < 0 || itemIndex >= static_cast<int>(SizeUnits.size())) return {};
    return SizeUnits[static_cast<size_t>(itemIndex)];
}

std::string_view categoryPageName(std::string_view nodeText) {
    const std::string text = decodeCp932(nodeText);
    for (const CategoryPage& p : kCategoryPages)
        if (p.nodeText == text) return p.resource;
    return {};
}

TColor ColorTextToColor(std::string_view text) {
    const std::string lower = sjis::toLowerAscii(text);
    // "rgb" anywhere in the text, in any letter case, selects the rgb reader, so "RGBA(1,2,3,0.5)"
    // is read for its first three components.
    if (sjis::contains(lower, "rgb")) return rgbTextToColor(text);
    if (sjis::contains(text, '#')) return hashTextToColor(text);
    for (const ColorEntry& e : ColorNames)
        if (sjis::equalsIgnoreCase(withoutStarMark(e.Name), text)) return e.Value;
    for (const ColorEntry& e : SystemColors)
        if (sjis::toLowerAscii(e.Name) == text) return e.Value;
    // clWhite doubles as "not read", which is why callers look further when they get it.
    return clWhite;
}

TColor swatchColorOf(std::string_view text) {
    // Each later reader is tried only when the one before gave white. A real white therefore comes
    // back as white in any case.
    const TColor c = ColorTextToColor(text);
    if (c != clWhite) return c;
    if (const std::optional<CssColor> css = readCssColor(text)) return css->color;
    return modernColorOf(text).value_or(clWhite);
}

SwatchLook swatchLookOf(const std::optional<std::string>& value) {
    if (!value || value->empty()) return {};
    // White may be a reading of nothing: it counts only when a colour is read otherwise too.
    const TColor color = swatchColorOf(*value);
    // A text that no reader accepts, such as a typo, gives no colour; the swatch then shows the
    // decoded value as text.
    if (color != clWhite || readCssColor(*value) || modernColorOf(*value)) return {color, false, {}};
    return {clNone, true, display(*value)};
}

std::optional<LengthParts> splitLength(std::string_view value) {
    const std::string lower = sjis::toLowerAscii(value);
    // A unit only where a number ends before it (blanks between allowed) and no letter follows
    // it: "rem", "vmax" and names hold no "em" or "ex".
    const auto isUnitAt = [&](size_t p, size_t size) {
        const std::string_view before = sjis::trim(std::string_view(lower).substr(0, p));
        if (before.empty() || !(std::isdigit(static_cast<unsigned char>(before.back())) || before.back() == '.'))
            return false;
        return p + size >= lower.size() || !std::isalpha(static_cast<unsigned char>(lower[p + size]));
    };
    // Units are tried in SizeUnits order, and the first unit found anywhere in the value wins. Its
    // position in SizeUnits becomes unitIndex.
    for (size_t u = 0; u < SizeUnits.size(); ++u) {
        size_t p = sjis::find(lower, SizeUnits[u]);
        while (p != sjis::npos && !isUnitAt(p, SizeUnits[u].size())) p = sjis::find(lower, SizeUnits[u], p + 1);
        if (p == sjis::npos) continue;
        // The number is cut from the original value, so its letter case is kept. For "10px 5px"
        // the number is "10" and whole is false, because " 5px" follows. For "calc(1px + 2px)" the
        // number "calc(1" is not a full CSS number, so whole is false as well.
        const std::string_view number = sjis::trim(value.substr(0, p));
        const bool whole = cssNumberLength(number) == number.size() &&
                           sjis::trim(value.substr(p + SizeUnits[u].size())).empty();
        return LengthParts{std::string(number), static_cast<int>(u), whole};
    }
    return std::nullopt;
}

std::optional<ImageAddress> imageAddress(std::string_view value) {
    const size_t open = sjis::find(value, ImageWrapOpen);
    // No opening wrapper means the value is no address. An opening without a close gives an empty
    // address that is not whole.
    if (open == sjis::npos) return std::nullopt;
    const std::string_view rest = value.substr(open + ImageWrapOpen.size());
    const size_t close = sjis::find(rest, ImageWrapClose);
    if (close == sjis::npos) return ImageAddress{std::string(), false};
    const bool whole = sjis::trim(value.substr(0, open)).empty() &&
                       sjis::trim(rest.substr(close + ImageWrapClose.size())).empty();
    return ImageAddress{std::string(sjis::trim(rest.substr(0, close))), whole};
}

std::string wrapImageAddress(std::string_view address) {
    std::string v(ImageWrapOpen);
    v += address;
    v += ImageWrapClose;
    return v;
}

namespace {

// A function written out: a name and "(" ("url(", "calc(").
bool isFunctionText(std::string_view text) {
    // Letters, digits and '-' must be followed directly by "(". So "url(" counts, while "(x" and
    // "calc (" do not.
    size_t i = 0;
    while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '-')) ++i;
    return i > 0 && i < text.size() && text[i] == '(';
}

// An image value written out rather than an address: a function ("url(", "linear-gradient(")
// or a keyword.
bool isImageValueText(std::string_view text) {
    text = sjis::trim(text);
    // "none" and the CSS-wide keywords are stored as typed, not wrapped as an address.
    if (sjis::equalsIgnoreCase(text, "none")) return true;
    for (std::string_view keyword : GlobalKeywords)
        if (sjis::equalsIgnoreCase(text, keyword)) return true;
    return isFunctionText(text);
}

}  // namespace

std::optional<std::string> composeEditValue(std::string_view property, std::string_view editText,
                                            std::string_view unitCaption) {
    // An empty box gives an empty value, not a refusal.
    if (editText.empty()) return std::string();
    if (property == AttrNames[AttrBackgroundImage])
        return isImageValueText(editText) ? std::string(editText) : wrapImageAddress(editText);
    return lengthEditValue(property, editText, unitCaption);
}

namespace {

// A wider list than SizeUnits: any of these typed after a number is kept, letter case ignored.
constexpr std::array<std::string_view, 37> kLengthUnits = {
    "em",  "ex",  "px",  "%",    "cm",   "mm",   "in",   "pt",  "pc",  "q",   "rem", "ch",  "vw",
    "vh",  "vmin", "vmax", "lh", "rlh", "svh", "dvh", "lvh", "svw", "dvw", "lvw", "vi",  "vb",
    "svmin", "svmax", "dvmin", "dvmax", "lvmin", "lvmax", "cqw", "cqh", "cqi", "cqb", "fr",
};
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Reads an optional sign, digits, a fraction only when a digit follows the '.', and an exponent
// only when digits follow the 'e'. For example, "1.5e3px" gives 5, "-.5" gives 3, "1." and "1e"
// give 1, and "+" gives 0.
size_t cssNumberLength(std::string_view text) {
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const size_t intStart = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    bool digits = i > intStart;
    // A trailing '.' is left out, so "1.px" leaves the unit ".px", which lengthEditValue refuses.
    if (i + 1 < text.size() && text[i] == '.' && isDigit(text[i + 1])) {
        for (++i; i < text.size() && isDigit(text[i]);) ++i;
        digits = true;
    }
    if (!digits) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t e = i + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
        if (e < text.size() && isDigit(text[e])) {
            while (e < text.size() && isDigit(text[e])) ++e;
            i = e;
        }
    }
    return i;
}

namespace {

// Keywords length properties take besides those of their lists.
struct ExtraKeyword {
    std::string_view property;
    std::string_view keyword;
};
constexpr ExtraKeyword kExtraKeywords[] = {
    {"top", "auto"},           {"bottom", "auto"},       {"left", "auto"},
    {"right", "auto"},         {"z-index", "auto"},      {"letter-spacing", "normal"},
    {"word-spacing", "normal"}, {"line-height", "normal"}, {"zoom", "normal"},
};

bool isKeywordOf(std::string_view text, std::string_view property) {
    for (const ExtraKeyword& k : kExtraKeywords)
        if (k.property == property && sjis::equalsIgnoreCase(k.keyword, text)) return true;
    // Also accepts the items of the size panel's two combo lists, skipping blank items. The data
    // keywords come from cssData(), not from a data object passed in.
    const ValuePanelFill fill = sizeAttrPanelFill(sizeAttrIndex(property));
    for (const auto* list : {&fill.combo1, &fill.combo2})
        for (const std::string& item : *list)
            if (!item.empty() && sjis::equalsIgnoreCase(item, text)) return true;
    for (std::string_view keyword : GlobalKeywords)
        if (sjis::equalsIgnoreCase(keyword, text)) return true;
    for (const std::string& keyword : dataKeywordsOf(property, cssData()))
        if (sjis::equalsIgnoreCase(keyword, text)) return true;
    return false;
}

}  // namespace

std::optional<std::string> lengthEditValue(std::string_view property, std::string_view editText,
                                           std::string_view unitCaption) {
    const std::string_view text = sjis::trim(editText);
    // After a number, an empty unit takes the unit box's caption; for example, "12" with "px"
    // gives "12px". A unit from kLengthUnits is kept as typed, and any other unit, such as
    // "12abc", gives nothing.
    if (const size_t n = cssNumberLength(text); n > 0) {
        const std::string_view unit = text.substr(n);
        if (unit.empty()) return std::string(text) + std::string(unitCaption);
        for (std::string_view u : kLengthUnits)
            if (sjis::equalsIgnoreCase(unit, u)) return std::string(text);
        return std::nullopt;
    }
    if (isKeywordOf(text, property)) return std::string(text);
    // Only a function text closed by ')' passes; its inside is not checked.
    if (isFunctionText(text) && text.back() == ')') return std::string(text);  // calc(...), var(...)
    return std::nullopt;
}

ImagePathText imagePathText(const std::filesystem::path& file,
                            const std::optional<std::filesystem::path>& previewPage) {
    std::filesystem::path chosen = file.lexically_normal();
    if (previewPage) {
        // lexically_relative gives an empty path when no relative path exists (for example,
        // another root), and then the normalized path is kept.
        const std::filesystem::path rel =
            chosen.lexically_relative(previewPage->lexically_normal().parent_path());
        if (!rel.empty()) chosen = rel;
    }
    ImagePathText r;
    // generic_string writes '/' between the parts of the path.
    r.text = chosen.generic_string();
    Cp932Encoded enc = encodeCp932(r.text);
    r.cp932 = std::move(enc.bytes);
    // Characters CP932 cannot hold are handed back for the caller to report.
    r.unencodable = std::move(enc.unencodable);
    return r;
}

namespace {

// The data's keywords after the list's own items, then the global keywords, each once
// (letter case ignored).
void addDataKeywords(std::vector<std::string>& items, std::string_view property, const CssData& data) {
    std::vector<std::string> more = dataKeywordsOf(property, data);
    more.insert(more.end(), GlobalKeywords.begin(), GlobalKeywords.end());
    // The comparison runs against items as it grows, so a keyword repeated between the data and
    // the global list is added once.
    for (const std::string& k : more)
        if (std::none_of(items.begin(), items.end(), [&k](const std::string& i) { return sjis::equalsIgnoreCase(i, k); }))
            items.push_back(k);
}

}  // namespace

SyntaxEditors syntaxEditorsFor(const SyntaxPanel& panel, std::string_view value) {
    SyntaxEditors e;
    // An empty value leaves every editor at its default.
    if (value.empty()) return e;
    e.text = display(value);
    for (size_t k = 0; k < panel.keywords.size(); ++k)
        if (sjis::equalsIgnoreCase(panel.keywords[k], value)) {
            // The +1 skips the blank first item that planSyntaxPanel puts in the combo. The raw
            // CP932 value is compared, letter case ignored.
            e.comboIndex = static_cast<int>(k) + 1;
            break;
        }
    using K = SyntaxPanelKind;
    const bool numeric = panel.kind == K::Length || panel.kind == K::Time || panel.kind == K::Angle ||
                         panel.kind == K::Number || panel.kind == K::Integer;
    if (numeric && !panel.valueAsText) {
        const std::string_view t = sjis::trim(value);
        // A bare number fills the number editor. A number with a unit fills it only when the unit
        // is one the panel offers, and then the unit's position is selected; otherwise the value
        // stays only in the text editor.
        if (const size_t n = cssNumberLength(t); n > 0) {
            const std::string_view unit = t.substr(n);
            if (unit.empty()) e.number = display(t);
            for (size_t u = 0; u < panel.units.size() && !unit.empty(); ++u)
                if (sjis::equalsIgnoreCase(panel.units[u], unit)) {
                    e.number = display(t.substr(0, n));
                    e.unit = static_cast<int>(u);
                    break;
                }
        }
    }
    if (panel.kind == K::Color && !panel.valueAsText) {
        e.swatch = swatchLookOf(std::string(value));
        // The swatch text is always replaced by the decoded value, even when a colour was read.
        e.swatch.text = display(value);
    }
    return e;
}

namespace {

// The entry for a new custom property: its name and value typed, then Enter.
void planNewCustomProperty(ValuePanelPlan& p) {
    p.kind = ValuePanelKind::NewCustomProperty;
    // Clears any syntax panel planValuePanel set earlier, so none is left behind for this entry.
    p.syntax = SyntaxPanel{};
    p.fill.hint = "★カスタムプロパティの追加★\r\n----\r\n"
                  "名前\t-- で始まる名前 (例: --main-color)\r\n"
                  "値\t省略できます (後から設定できます)\r\n"
                  "Enter\tこのルールに追加します\r\n";
    p.showPanel = true;
    p.focusEdit = true;
    p.controls = {ValueControl::PanelCustomName, ValueControl::PanelSyntaxText, ValueControl::MemoHint};
}

// A property without a panel of its own: the panel its syntax asks for (a text box when the
// data lacks it); a custom property: its name and value.
void planSyntaxPanel(ValuePanelPlan& p, const std::string& name, const std::string* whole, const std::string* value,
                     const CssData& data) {
    using K = SyntaxPanelKind;
    const bool custom = isCustomProperty(name);
    SyntaxPanel syntax;
    if (custom) {
        p.kind = ValuePanelKind::CustomProperty;
        p.customName = display(name);
        // Every custom property uses the data's "--*" entry, copied under this name so that the
        // hint names the property.
        if (const CssPropertyInfo* any = data.property("--*")) {
            CssPropertyInfo named = *any;
            named.name = name;
            p.dataHint = propertyHint(named);
            syntax = panelForSyntax(any->syntax, data);
        } else {
            syntax = panelForSyntax("", data);
        }
    } else {
        p.kind = ValuePanelKind::Syntax;
        // p.syntax was set by planValuePanel; it is absent when the data lacks the property, and
        // an empty syntax then yields a text box.
        syntax = p.syntax ? *p.syntax : panelForSyntax("", data);
    }
    // The blank first item keeps combo positions one above keyword positions, matching comboIndex
    // from syntaxEditorsFor.
    p.fill.combo1 = {""};
    p.fill.combo1.insert(p.fill.combo1.end(), syntax.keywords.begin(), syntax.keywords.end());
    p.fill.hint = p.dataHint;
    p.editors = syntaxEditorsFor(syntax, value ? std::string_view(*value) : std::string_view());
    p.comboIndex = p.editors.comboIndex;
    if (whole) p.nowData = display(*whole);
    p.showPanel = true;

    using C = ValueControl;
    // A value holding var() gets the text box controls, whatever its kind.
    const K shown = syntax.valueAsText ? K::Text : syntax.kind;
    // Focus goes to the editor except for a pure keyword list.
    p.focusEdit = custom || shown != K::Keywords;
    if (custom) {
        p.controls = {C::PanelCustomName, C::PanelSyntaxText, C::CmbBoxCommon};
    } else {
        switch (shown) {
        case K::Keywords: p.controls = {C::CmbBoxCommon}; break;
        case K::Length:
        case K::Time:
        case K::Angle:
        case K::Number:
        case K::Integer: p.controls = {C::PanelSyntaxNumber, C::PanelSyntaxText, C::CmbBoxCommon}; break;
        case K::Color:
            p.controls = {C::ShapeColor, C::PanelSyntaxText, C::CmbBoxCommon};
            p.swatch = p.editors.swatch;
            p.color = value ? readCssColor(*value) : std::nullopt;
            break;
        case K::Image:
        case K::Url: p.controls = {C::PanelSyntaxText, C::CmbBoxCommon}; break;
        case K::Text:
            // The syntax's text is shown only when there is a syntax to show.
            if (!syntax.syntax.empty()) p.controls = {C::StaticTxtSyntax};
            p.controls.insert(p.controls.end(), {C::PanelSyntaxText, C::CmbBoxCommon});
            break;
        }
    }
    p.controls.push_back(C::BitBtnClear);
    if (!p.fill.hint.empty()) p.controls.push_back(C::MemoHint);
    // The move comes last because syntax.valueAsText, syntax.kind and syntax.syntax are read
    // above.
    p.syntax = std::move(syntax);
}

}  // namespace

ValuePanelPlan planValuePanel(const PropertyNodeInfo* node, const std::optional<std::string>& currentValue,
                              const CssData& data) {
    ValuePanelPlan p;
    // A missing node gives the default, empty plan.
    if (!node) return p;

    // A group outside CategoryNames falls back to the node's own caption.
    const auto categoryName = [node](int group) {
        return group >= 0 && group < CategoryCount ? std::string(CategoryNames[static_cast<size_t>(group)])
                                                   : node->groupCaption;
    };
    p.childInfo = categoryName(node->group);
    if (node->isCategory) {
        p.kind = ValuePanelKind::Category;
        p.pageName = categoryPageName(node->name);
        // The edit box is enabled only for the box category.
        p.enableEditBox = decodeCp932(node->name) == BoxCategoryName;
        if (!p.pageName.empty()) {
            p.showPanel = true;
            p.controls = {ValueControl::RichEditHint};
        }
        return p;
    }

    p.lamps = {node->ie, node->ns4, node->ns6};
    p.selectsProperty = true;
    if (node->isNewCustomProperty) {
        planNewCustomProperty(p);
        return p;
    }

    const std::string& name = node->name;
    // Set for every property that is not a category or a new custom property; of these branches,
    // only planSyntaxPanel reads it.
    p.syntax = syntaxPanelFor(name, currentValue, data);
    if (const CssPropertyInfo* info = data.property(name)) {
        p.dataHint = propertyHint(*info);
        for (size_t b = 0; b < CurrentBrowserCount; ++b) {
            p.currentLamps[b] = info->support[b].level;
            p.currentLampHints[b] = supportHint(static_cast<int>(b), info->support[b]);
        }
        p.baseline = baselineText(*info);
    }
    // A declaration with an empty value counts as no value: the writer leaves it out.
    const std::string* whole = currentValue && !currentValue->empty() ? &*currentValue : nullptr;
    // What the editors show: the value without "!important".
    const std::string bare = whole ? std::string(splitImportance(*whole).value) : std::string();
    const std::string* value = whole ? &bare : nullptr;
    // The first item equal to the value, letter case ignored; else the value as edit text.
    const auto showInCombo = [&p, value] {
        const auto& items = p.fill.combo1;
        const auto it = std::find_if(items.begin(), items.end(), [&](const std::string& item) {
            return sjis::equalsIgnoreCase(item, *value);
        });
        if (it != items.end())
            p.comboIndex = static_cast<int>(it - items.begin());
        else
            p.comboText = display(*value);
    };

    // The order of the branches matters: the fixed colour, keyword and size tables claim a
    // property before its syntax is consulted.
    if (const int c = colorPropertyIndex(name); c >= 0) {
        p.kind = ValuePanelKind::Color;
        if (value) {
            p.nowData = display(*whole);
            p.swatch = swatchLookOf(*value);
            p.color = readCssColor(*value);
            // An exact, case-sensitive match; it ticks the transparent box and shows NoValueText
            // in place of the value.
            if (*value == TransparentValue) {
                p.transparentTicked = true;
                p.nowData = NoValueText;
            }
        }
        p.showPanel = true;
        p.controls = {ValueControl::ShapeColor, ValueControl::BitBtnClear};
        // Only border-color and its four sides get the transparent check box.
        if (c >= static_cast<int>(kTransparentFirst) && c <= static_cast<int>(kTransparentLast))
            p.controls.push_back(ValueControl::CheckBoxColor);
        return p;
    }

    if (const int k = name.empty() ? -1 : keywordAttrIndex(name); k >= 0) {
        p.kind = ValuePanelKind::Keyword;
        p.fill = keywordAttrPanelFill(k);
        addDataKeywords(p.fill.combo1, name, data);
        p.showPanel = true;
        p.controls = {ValueControl::CmbBoxCommon, ValueControl::MemoHint};
        if (value) {
            showInCombo();
            p.nowData = display(*whole);
        }
        return p;
    }

    if (const int s = sizeAttrIndex(name); s >= 0) {
        p.kind = ValuePanelKind::Length;
        p.fill = sizeAttrPanelFill(s);
        // The data's keywords are added only when the first combo is the only one in use.
        if (p.fill.useCombo1 && !p.fill.useCombo2) addDataKeywords(p.fill.combo1, name, data);
        p.showPanel = true;
        p.controls = {ValueControl::PanelSizeSelect};
        if (p.fill.useCombo1) p.controls.push_back(ValueControl::CmbBoxCommon);
        if (p.fill.useCombo2) p.controls.push_back(ValueControl::CmbBoxCommon2);
        if (p.fill.useMemo) p.controls.push_back(ValueControl::MemoHint);
        p.focusEdit = true;
        if (value) {
            p.nowData = display(*whole);
            if (sjis::contains(sjis::toLowerAscii(*value), "var(")) {
                p.editText = display(*value);  // a variable's name is no number and unit: edited as text
            } else if (const std::optional<LengthParts> len = splitLength(*value)) {
                p.editText = display(len->number);
                p.unitIndex = len->unitIndex;
                // When the length is only part of the value, such as "10px 5px", the whole value
                // is kept in editPartOf beside the edited "10".
                if (!len->whole && !len->number.empty()) p.editPartOf = display(*value);
            } else if (p.fill.useCombo1) {
                showInCombo();
            } else if (cssNumberLength(*value) > 0) {
                p.editText = display(*value);  // a length of another unit ("0.5rem"): edited as typed
            }
        }
        return p;
    }

    if (name == "font-family") {
        p.kind = ValuePanelKind::FontFamily;
        p.nowData = NoValueText;
        if (value) p.fontText = display(*whole);
        p.showPanel = true;
        p.controls = {ValueControl::StaticTxtFont, ValueControl::BitBtnClear};
        return p;
    }

    if (name == AttrNames[AttrBackgroundImage]) {
        p.kind = ValuePanelKind::Image;
        if (value) {
            p.nowData = display(*whole);
            if (const std::optional<ImageAddress> image = imageAddress(*value)) {
                p.editText = display(image->address);
                if (!image->whole && !image->address.empty()) p.editPartOf = display(*value);
            } else {
                p.editText = display(*value);  // stored as it stands unless edited into an address
            }
        }
        p.showPanel = true;
        p.controls = {ValueControl::EditCommon, ValueControl::SBOpenURL};
        return p;
    }

    // Every property no fixed table claims gets the panel its syntax asks for.
    planSyntaxPanel(p, name, whole, value, data);
    return p;
}

}  // namespace pavik
