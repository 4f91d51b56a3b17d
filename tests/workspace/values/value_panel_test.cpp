/*
 * Checks planValuePanel, which turns a property tree node and its current value into a
 * ValuePanelPlan: the panel kind, the controls to show in order, what each control holds, the
 * swatch, the support lamps and the text of the nowData line. The helpers below build nodes with
 * chosen lamp levels and groups, and plan() passes a node's address with an optional value. Values
 * go in as CP932 bytes; display text such as nowData and fontText comes back decoded, as the
 * comparisons with decodeCp932 and UTF-8 literals show. The later tests cover ColorTextToColor and
 * the helpers that turn editor contents into stored value text.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/cp932.h"
#include "vocabulary/shared_routines.h"
#include "workspace/values/value_panel.h"

using namespace pavik;
using VC = ValueControl;

namespace {

// Builds an ordinary property node; ie, ns4 and ns6 are its three lamp levels and come back in
// that order as the plan's lamps, as the clip case shows with 1, 0, 2. The name is passed as
// given, so ASCII names need no conversion.
PropertyNodeInfo property(std::string name, int group = 0, int ie = 1, int ns4 = 0, int ns6 = 2) {
    return {false, std::move(name), ie, ns4, ns6, group, {}, false};
}

// Category nodes carry their name in CP932 and lamp levels 3, 3, 3, which the category test
// expects back unchanged.
PropertyNodeInfo category(std::string_view utf8, int group = 0) { return {true, toCp932(utf8), 3, 3, 3, group, {}, false}; }

// The node is only borrowed for the call; std::nullopt means the property has no value, as opposed
// to any value text, even an empty one.
ValuePanelPlan plan(const PropertyNodeInfo& node, std::optional<std::string> value = std::nullopt) {
    return planValuePanel(&node, value);
}

}  // namespace

// Hex digits are read in pairs and packed with red in the lowest byte: "#12AbCd" gives 12, AB, CD
// as red, green, blue, hence 0x02CDAB12, with digit case ignored.
TEST(ColorTextToColor, ReadsEveryForm) {
    struct Case {
        std::string_view text;
        TColor expected;
    };
    const Case cases[] = {
        {"#ff0000", 0x020000FF},
        {"#12AbCd", 0x02CDAB12},
        {"#f00", clWhite},         // only six digits count
        {"x#123456", clWhite},     // the mark must lead
        {"red", clRed},
        {"RED", clRed},
        {"Black", clBlack},        // a starred name, compared without its mark
        {"navajowhite", 0xFFDEAD},
        {"inidianred", 0x5C5CCD},  // the table's spelling
        {"buttonface", clBtnFace},
        {"windowtext", clWindowText},
        {"Buttonface", clWhite},   // system keywords only in lower case
        {"rgb(0, 128, 255)", RGBToColor(0, 128, 255)},
        {"RGB(1,2,3)", RGBToColor(1, 2, 3)},
        {"rgb(10,20)", RGBToColor(10, 20, 255)},  // a missing component counts as 255
        {"rgb(300,-1,0)", RGBToColor(44, 255, 0)},
        {"rgb", clWhite},
        {"transparent", clWhite},
        {"", clWhite},
    };
    // Components out of byte range wrap rather than clamp: in "rgb(300,-1,0)" 300 becomes 300 -
    // 256 = 44 and -1 becomes 255.
    for (const Case& c : cases) EXPECT_EQ(ColorTextToColor(c.text), c.expected) << c.text;
}

// Fractions, bad hex digits, an overflowing number, an empty component, space-separated components
// and a non-ASCII trailing byte all end in clWhite, and EXPECT_NO_THROW shows none of them throws.
TEST(ColorTextToColor, UnreadableTextGivesWhiteWithoutThrowing) {
    for (std::string_view text : {"rgb(10%,20%,30%)", "#gggggg", "rgb(99999999999,0,0)",
                                  "rgb(,1,2)", "rgb(1 2 3)", "#12345\x82"}) {
        EXPECT_NO_THROW(EXPECT_EQ(ColorTextToColor(text), clWhite) << text);
    }
    // A Japanese colour word in CP932 is not a known name either.
    EXPECT_EQ(ColorTextToColor(toCp932("赤")), clWhite);
}

TEST(ValuePanel, ColourPanels) {
    ValuePanelPlan p = plan(property("color"), "#ff0000");
    EXPECT_EQ(p.kind, ValuePanelKind::Color);
    // The same packing ColorTextToColor gives for "#ff0000": red in the low byte.
    EXPECT_EQ(p.swatch.color, 0x020000FFu);
    EXPECT_EQ(p.nowData, "#ff0000");
    EXPECT_FALSE(p.transparentTicked);
    EXPECT_EQ(p.controls, (std::vector{VC::ShapeColor, VC::BitBtnClear}));

    p = plan(property("border-top-color"), "transparent");
    EXPECT_TRUE(p.transparentTicked);
    // With the transparent box ticked, nowData shows the fixed no-value text instead of the value,
    // which is why the loop below checks nowData only for unticked rows.
    EXPECT_EQ(p.nowData, "指定無し");
    // The ticked value adds the colour checkbox as a third control; the no-value case at the end
    // has only two.
    EXPECT_EQ(p.controls, (std::vector{VC::ShapeColor, VC::BitBtnClear, VC::CheckBoxColor}));

    // The swatch paints every colour form the picker reads. A value it cannot paint says so
    // (no colour, crossed out, its text beside), unlike no value at all.
    const SwatchLook none{}, white{clWhite, false, ""};
    // Each pair maps value text to the expected look: colour with red in the low byte, crossed
    // out, caption. The swatch reads "#f00" although ColorTextToColor does not; alpha does not
    // fade it (rgba with .5 paints full 0xFF8000); the caption drops "!important"; and a relative
    // colour using "from" or an unclosed function is crossed out.
    for (const auto& [text, look] : std::vector<std::pair<std::string, SwatchLook>>{
             {"#f00", {0x0000FFu, false, ""}},
             {"rgba(0,128,255,.5)", {0xFF8000u, false, ""}},
             {"hsl(120,100%,50%)", {0x00FF00u, false, ""}},
             {"hwb(240 0% 0%)", {0xFF0000u, false, ""}},
             {"hwb(0 100% 0% / .5)", white},
             {"lab(54.29 80.82 69.9)", {0x0000FFu, false, ""}},
             {"LCH(50% 0 none)", {0x777777u, false, ""}},
             {"oklab(100% 0 0)", white},
             {"oklch(0.628 0.2577 29.23deg)", {0x0000FFu, false, ""}},
             {"oklch(from red l c h)", {clNone, true, "oklch(from red l c h)"}},
             {"white", white},
             {"#fff", white},
             {"buttonface", {clBtnFace, false, ""}},
             {"inherit", {clNone, true, "inherit"}},
             {"currentColor", {clNone, true, "currentColor"}},
             {"var(--bs-body-bg)", {clNone, true, "var(--bs-body-bg)"}},
             {"transparent", {clNone, true, "transparent"}},
             {"inherit !important", {clNone, true, "inherit"}},
             {"rgb(1 2", {clNone, true, "rgb(1 2"}},
             {toCp932("青"), {clNone, true, "青"}}}) {
        // Every row uses background-color, and the panel shows even for values the swatch cannot
        // paint.
        p = plan(property("background-color"), text);
        EXPECT_TRUE(p.showPanel);
        EXPECT_EQ(p.swatch, look) << text;
        // Only the exact text "transparent" ticks the box; its swatch is still crossed out like
        // any keyword.
        EXPECT_EQ(p.transparentTicked, text == "transparent");
        if (!p.transparentTicked) EXPECT_EQ(p.nowData, decodeCp932(text));
    }
    // An empty value gives the blank look, the same as no value, so only non-empty unpaintable
    // text is crossed out.
    EXPECT_EQ(plan(property("color"), "").swatch, none);

    p = plan(property("scrollbar-track-color"));
    EXPECT_TRUE(p.showPanel);
    EXPECT_EQ(p.swatch, none);
    EXPECT_EQ(p.nowData, "");
    // With no value there is no checkbox: just the swatch and the clear button.
    EXPECT_EQ(p.controls.size(), 2u);
}

TEST(ValuePanel, KeywordPanelSelectsTheValueIgnoringCase) {
    ValuePanelPlan p = plan(property("text-align"), "CENTER");
    EXPECT_EQ(p.kind, ValuePanelKind::Keyword);
    // The fixed list, then the keywords today's data adds.
    const ValuePanelFill fixed = keywordAttrPanelFill(keywordAttrIndex("text-align"));
    // This guards the prefix compare below: a plan list shorter than the fixed one would make
    // std::equal read past its end.
    ASSERT_GT(p.fill.combo1.size(), fixed.combo1.size());
    EXPECT_TRUE(std::equal(fixed.combo1.begin(), fixed.combo1.end(), p.fill.combo1.begin()));
    EXPECT_EQ(p.fill.hint, fixed.hint);
    EXPECT_NE(std::find(p.fill.combo1.begin(), p.fill.combo1.end(), "match-parent"), p.fill.combo1.end());
    // For display each keyword appears exactly once, so keywords found both in the fixed list and
    // in the data are not doubled.
    const auto display = plan(property("display")).fill.combo1;
    for (const char* k : {"none", "block", "flex", "grid", "inline-flex", "inline-grid", "flow-root", "contents"})
        EXPECT_EQ(std::count(display.begin(), display.end(), k), 1) << k;
    EXPECT_EQ(p.controls, (std::vector{VC::CmbBoxCommon, VC::MemoHint}));
    // Matching ignores case: "CENTER" selects the "center" item, while nowData keeps the text as
    // typed.
    ASSERT_GE(p.comboIndex, 0);
    EXPECT_EQ(p.fill.combo1[static_cast<size_t>(p.comboIndex)], "center");
    EXPECT_EQ(p.nowData, "CENTER");

    p = plan(property("list-style-type"), "var(--marker)");
    // var() text matches no item, so nothing is selected (-1) and the value survives only in
    // nowData.
    EXPECT_EQ(p.comboIndex, -1);
    EXPECT_EQ(p.nowData, "var(--marker)");
    // The global keywords close the list.
    EXPECT_TRUE(std::equal(GlobalKeywords.rbegin(), GlobalKeywords.rend(), p.fill.combo1.rbegin()));

    p = plan(property("ime-mode"), "desabled");  // the list's own spelling
    // The value, in the list's own spelling, must match an entry past the first.
    EXPECT_GT(p.comboIndex, 0);
}

TEST(ValuePanel, LengthPanelSplitsNumberAndUnit) {
    struct Case {
        std::string value;
        std::string number;
        std::optional<int> unit;
    };
    // Unit indexes follow the font-size unit list: em 0, ex 1, px 2, % 3, agreeing with
    // sizeUnitCaption below. The unit is matched whole and case-blind, with spaces allowed before
    // it; an unlisted unit such as pt, rem or vmax leaves number and unit empty, and function text
    // goes whole into the edit box.
    const Case cases[] = {
        {"12px", "12", 2},      {"1.5em", "1.5", 0}, {"50%", "50", 3},
        {"2EX", "2", 1},        {" 3 px", "3", 2},   {"medium", "", std::nullopt},
        {"12pt", "", std::nullopt},
        {"0.5rem", "", std::nullopt},  // "em" in another unit is none
        {"1vmax", "", std::nullopt},
        {"var(--index)", "var(--index)", std::nullopt},  // "ex" in a name is no unit
        {"calc(VAR(--gap) * 2px)", "calc(VAR(--gap) * 2px)", std::nullopt},
    };
    for (const Case& c : cases) {
        // Group 1 with default lamps; focusEdit is set in every case, parsed or not.
        const ValuePanelPlan p = plan(property("font-size", 1), c.value);
        EXPECT_EQ(p.kind, ValuePanelKind::Length);
        EXPECT_EQ(p.editText, c.number) << c.value;
        EXPECT_EQ(p.unitIndex, c.unit) << c.value;
        EXPECT_EQ(p.nowData, c.value);
        EXPECT_TRUE(p.focusEdit);
    }
    // The controls depend on the property: font-size adds a keyword list and hint, top has only
    // the size box, background-position two lists, text-indent a hint without a list.
    EXPECT_EQ(plan(property("font-size")).controls,
              (std::vector{VC::PanelSizeSelect, VC::CmbBoxCommon, VC::MemoHint}));
    EXPECT_EQ(plan(property("top")).controls, (std::vector{VC::PanelSizeSelect}));
    EXPECT_EQ(plan(property("background-position")).controls,
              (std::vector{VC::PanelSizeSelect, VC::CmbBoxCommon, VC::CmbBoxCommon2, VC::MemoHint}));
    EXPECT_EQ(plan(property("text-indent")).controls,
              (std::vector{VC::PanelSizeSelect, VC::MemoHint}));
    // margin's list opens with a blank item, then its own "auto", then the global keywords.
    EXPECT_EQ(plan(property("margin"), "auto").fill.combo1,
              (std::vector<std::string>{"", "auto", "inherit", "initial", "unset", "revert", "revert-layer"}));
}

TEST(ValuePanel, EditBoxSaysWhenItShowsOnlyPartOfTheValue) {
    struct Case {
        const char* property;
        std::string value;
        std::string editText;
        bool part;
    };
    // editPartOf holds the whole value when the edit box shows only part of it, and is empty
    // otherwise. A second length or the rest of a calc() makes it partial ("calc(100% - 10px)"
    // shows "calc(100% - 10"), while "!important" does not; for images the first quoted url is
    // shown, a second url or a leading keyword makes it partial, and an unclosed quote shows
    // nothing.
    const Case cases[] = {
        {"margin", "10px 20px", "10", true},
        {"font-size", "12px !important", "12", false},  // the store keeps the mark
        {"width", "calc(100% - 10px)", "calc(100% - 10", true},
        {"font-size", " 3 PX ", "3", false},
        {"width", "auto", "", false},
        {"top", "0.5rem", "0.5rem", false},   // no list to show it in: the box shows it whole
        {"margin", "2rem 3px", "2rem 3", true},
        {"background-image", "url(\"a.gif\")", "a.gif", false},
        {"background-image", "url(\"a.gif\"), url(\"b.gif\")", "a.gif", true},
        {"background-image", "none url(\"a.gif\")", "a.gif", true},
        {"background-image", "url(\"a.gif", "", false},
    };
    for (const Case& c : cases) {
        const ValuePanelPlan p = plan(property(c.property), c.value);
        EXPECT_EQ(p.editText, c.editText) << c.value;
        EXPECT_EQ(p.editPartOf, c.part ? c.value : std::string()) << c.value;
    }
}

TEST(ValuePanel, EditorsShowTheValueWithoutImportantAndAsTextWhereNoItemOrNumberFits) {
    const struct {
        const char* property;
        std::string value, shown;  // "[item]" chosen in the drop-down, "<text>" in its edit line, "|box|"
    } cases[] = {
        {"text-align", "Center  !IMPORTANT", "[center]"}, {"margin-top", "auto", "[auto]"},
        {"font-size", "1.2", "<1.2>"},           {"font-size", "1.5em ! important", "|1.5|"},
        {"top", "auto", ""},  // no drop-down, and no number to show
        {"background-image", "url(\"a.gif\") !important", "|a.gif|"}, {"background-image", "none", "|none|"},
    };
    // Each case is folded into one string: [item] for the selected drop-down entry, <text> for the
    // drop-down's edit line, |text| for the edit box. "!important" never reaches them, and "1.2"
    // with no unit goes to the drop-down line.
    for (const auto& c : cases) {
        const ValuePanelPlan p = plan(property(c.property), c.value);
        std::string shown;
        if (p.comboIndex >= 0) shown += "[" + p.fill.combo1[static_cast<size_t>(p.comboIndex)] + "]";
        if (!p.comboText.empty()) shown += "<" + p.comboText + ">";
        if (!p.editText.empty()) shown += "|" + p.editText + "|";
        EXPECT_EQ(shown, c.shown) << c.value;
        // nowData keeps the value as given, mark and case included.
        EXPECT_EQ(p.nowData, c.value) << c.value;
    }
    // The colour reader takes the alpha too, 0.5 here, and ignores the mark.
    EXPECT_EQ(plan(property("color"), "rgba(0,0,0,.5) !important").color, (CssColor{clBlack, 0.5}));
}

TEST(ValuePanel, FontAndImagePanels) {
    const std::string family = toCp932("ＭＳ ゴシック");
    // The family goes in as CP932 and fontText comes back decoded, while nowData shows the fixed
    // no-value text; with no value, fontText itself shows that text.
    ValuePanelPlan p = plan(property("font-family", 1), family);
    EXPECT_EQ(p.kind, ValuePanelKind::FontFamily);
    EXPECT_EQ(p.fontText, "ＭＳ ゴシック");
    EXPECT_EQ(p.nowData, "指定無し");
    EXPECT_EQ(p.controls, (std::vector{VC::StaticTxtFont, VC::BitBtnClear}));
    EXPECT_EQ(plan(property("font-family")).fontText, "指定無し");

    p = plan(property("background-image", 2), "url(\"img/a.gif\")");
    EXPECT_EQ(p.kind, ValuePanelKind::Image);
    // The url() wrapper and quotes are stripped for the edit box, while nowData keeps them.
    EXPECT_EQ(p.editText, "img/a.gif");
    EXPECT_EQ(p.nowData, "url(\"img/a.gif\")");
    EXPECT_EQ(p.controls, (std::vector{VC::EditCommon, VC::SBOpenURL}));
    // Spaces inside the quotes are trimmed and the CP932 name decoded; an unquoted url() stays
    // whole, and an unclosed quote leaves the box empty.
    EXPECT_EQ(plan(property("background-image"), toCp932("url(\" 画像.gif \")")).editText, "画像.gif");
    EXPECT_EQ(plan(property("background-image"), "url(a.gif)").editText, "url(a.gif)");
    EXPECT_EQ(plan(property("background-image"), "url(\"a.gif").editText, "");
    EXPECT_TRUE(plan(property("background-image")).showPanel);
}

TEST(ValuePanel, CategoryAndOtherNodes) {
    ValuePanelPlan p = plan(category("ボックス"));
    EXPECT_EQ(p.kind, ValuePanelKind::Category);
    EXPECT_TRUE(p.enableEditBox);
    EXPECT_EQ(p.pageName, "TYPEBOX");
    EXPECT_EQ(p.controls, (std::vector{VC::RichEditHint}));
    // Category nodes select no property, and their lamps read 3, 3, 3.
    EXPECT_FALSE(p.selectsProperty);
    EXPECT_EQ(p.lamps, (std::array{3, 3, 3}));
    // A category node shows its own category (the scroll-bar sub-group its category's).
    EXPECT_EQ(plan(category("背景", 2)).childInfo, "背景");
    EXPECT_EQ(plan(category("スクロールバー", 3)).childInfo, "ボックス");

    EXPECT_EQ(plan(category("スクロールバー")).pageName, "TYPESCROLLBAR");
    EXPECT_FALSE(plan(category("テキスト")).enableEditBox);
    p = plan(category("フィルタ"));
    EXPECT_EQ(p.pageName, "");
    // A category with an empty page name hides the panel.
    EXPECT_FALSE(p.showPanel);

    // A fixed property without a panel of its own gets the one its syntax asks for.
    p = plan(property("clip", 4, 1, 0, 2), "rect(0 0 0 0)");
    EXPECT_EQ(p.kind, ValuePanelKind::Syntax);
    EXPECT_TRUE(p.showPanel);
    EXPECT_TRUE(p.selectsProperty);
    EXPECT_EQ(p.childInfo, "位置");
    // clip's own lamp levels 1, 0, 2 come back in the same order.
    EXPECT_EQ(p.lamps, (std::array{1, 0, 2}));

    // A null node is accepted: kind None, no child info, lamps 3, 3, 3, nothing selected.
    p = planValuePanel(nullptr, std::nullopt);
    EXPECT_EQ(p.kind, ValuePanelKind::None);
    EXPECT_EQ(p.childInfo, std::nullopt);
    EXPECT_EQ(p.lamps, (std::array{3, 3, 3}));
    EXPECT_FALSE(p.selectsProperty);
}

// Every property without a panel of its own gets the one its syntax asks for; the lamps of
// today's browsers show the data's support, for a fixed property too.
TEST(ValuePanel, PanelsChosenFromTheSyntaxAndTheLampsOfTodaysBrowsers) {
    // The three expected control lists differ only in their first control: number editors, a
    // syntax caption, or the custom-name box.
    const std::vector<VC> numbers = {VC::PanelSyntaxNumber, VC::PanelSyntaxText, VC::CmbBoxCommon, VC::BitBtnClear,
                                     VC::MemoHint};
    const std::vector<VC> text = {VC::StaticTxtSyntax, VC::PanelSyntaxText, VC::CmbBoxCommon, VC::BitBtnClear,
                                  VC::MemoHint};
    const std::vector<VC> custom = {VC::PanelCustomName, VC::PanelSyntaxText, VC::CmbBoxCommon, VC::BitBtnClear,
                                    VC::MemoHint};
    using K = ValuePanelKind;
    const struct {
        const char* property;
        std::string value;
        K kind;
        std::vector<VC> controls;
        std::string shown;  // number and unit, |text box|, [keyword chosen]
        std::string lamps;  // today's browsers, then the Baseline status
    } rows[] = {
        {"gap", "1.5rem", K::Syntax, numbers, "1.5 rem |1.5rem|", "111 広く利用可能 (2020)"},
        {"gap", "12pt", K::Syntax, numbers, "|12pt|", "111 広く利用可能 (2020)"},  // a unit the box lacks
        {"gap", "Normal", K::Syntax, numbers, "|Normal| [normal]", "111 広く利用可能 (2020)"},
        {"gap", "var(--gap)", K::Syntax, text, "|var(--gap)|", "111 広く利用可能 (2020)"},
        {"order", "-2", K::Syntax, numbers, "-2 |-2|", "111 広く利用可能 (2018)"},
        {"transition-duration", "200ms", K::Syntax, numbers, "200 ms |200ms|", "111 広く利用可能 (2018)"},
        {"justify-content", "space-between", K::Syntax, {VC::CmbBoxCommon, VC::BitBtnClear, VC::MemoHint},
         "|space-between| [space-between]", "111 広く利用可能 (2018)"},
        {"accent-color", "oklch(0.628 0.2577 29.23)", K::Syntax,
         {VC::ShapeColor, VC::PanelSyntaxText, VC::CmbBoxCommon, VC::BitBtnClear, VC::MemoHint},
         "|oklch(0.628 0.2577 29.23)|", "111 一部のブラウザーのみ"},
        {"mask-image", "url(m.svg)", K::Syntax, {VC::PanelSyntaxText, VC::CmbBoxCommon, VC::BitBtnClear, VC::MemoHint},
         "|url(m.svg)|", "111 広く利用可能 (2026)"},
        {"grid-template-columns", "repeat(3, 1fr)", K::Syntax, text, "|repeat(3, 1fr)|", "111 広く利用可能 (2020)"},
        {"list-style-image", "none", K::Syntax, {VC::PanelSyntaxText, VC::CmbBoxCommon, VC::BitBtnClear, VC::MemoHint},
         "|none| [none]", "111 広く利用可能 (2018)"},  // a fixed property without a panel
        {"color", "red", K::Color, {VC::ShapeColor, VC::BitBtnClear}, "", "111 広く利用可能 (2018)"},
        {"--brand", "#0d6efd !important", K::CustomProperty, custom, "|#0d6efd|", "333 "},
        {"behaviour", "x", K::Syntax, {VC::PanelSyntaxText, VC::CmbBoxCommon, VC::BitBtnClear}, "|x|", "333 "},
    };
    for (const auto& r : rows) {
        // Every row uses group 20 and lamp levels 3, 3, 3, yet the current lamps read "111" for
        // known properties, so they come from the data and not from the node.
        const ValuePanelPlan p = plan(property(r.property, 20, 3, 3, 3), r.value);
        EXPECT_EQ(p.kind, r.kind) << r.property << " " << r.value;
        EXPECT_EQ(p.controls, r.controls) << r.property << " " << r.value;
        std::string shown;
        if (!p.editors.number.empty()) shown += p.editors.number + " ";
        // editors.unit indexes the unit list of the panel's syntax, not the fixed font-size list.
        if (p.editors.unit >= 0) shown += p.syntax->units[static_cast<size_t>(p.editors.unit)] + " ";
        if (!p.editors.text.empty()) shown += "|" + p.editors.text + "|";
        if (p.comboIndex >= 0) shown += " [" + p.fill.combo1[static_cast<size_t>(p.comboIndex)] + "]";
        // Colour rows are shown by the swatch, so their editor text is not compared.
        if (r.kind != K::Color) EXPECT_EQ(shown, r.shown) << r.property << " " << r.value;
        std::string lamps;
        for (int level : p.currentLamps) lamps += std::to_string(level);
        // A custom property and an unknown name both get three 3s and an empty Baseline text.
        EXPECT_EQ(lamps + " " + p.baseline, r.lamps) << r.property;
        EXPECT_EQ(p.nowData, r.value) << r.property;
        // The global keywords close every keyword list.
        if (r.kind != K::Color)
            EXPECT_TRUE(std::equal(GlobalKeywords.rbegin(), GlobalKeywords.rend(), p.fill.combo1.rbegin())) << r.property;
    }

    // The colour of a newer colour function paints the swatch, its text beside it.
    ValuePanelPlan p = plan(property("accent-color"), "oklch(0.628 0.2577 29.23)");
    EXPECT_EQ(p.swatch, (SwatchLook{clRed, false, "oklch(0.628 0.2577 29.23)"}));
    // The first current-lamp hint names the browsers and the version that support begins with,
    // taken from the data.
    EXPECT_EQ(p.currentLampHints[0], "Chrome/Edge: 対応 (バージョン 93 から)");
    // With no value, every editor is empty, equal to a default SyntaxEditors.
    EXPECT_EQ(plan(property("gap")).editors, SyntaxEditors{});
    p = plan(property("--brand"), "1px");
    EXPECT_EQ(p.customName, "--brand");
    // rfind at position 0 is a prefix test: the hint must open with the name between stars.
    EXPECT_EQ(p.fill.hint.rfind("★--brand★", 0), 0u);

    // The flag and group caption mark this node as the row for adding a new custom property.
    PropertyNodeInfo entry = property(toCp932("（新しいカスタムプロパティ）"), 20, 3, 3, 3);
    entry.isNewCustomProperty = true;
    entry.groupCaption = "カスタムプロパティ";
    p = plan(entry);
    // Such a row gets no keyword list or clear button, takes its child info from the group caption
    // and leaves the name empty for typing.
    EXPECT_EQ(p.kind, K::NewCustomProperty);
    EXPECT_EQ(p.controls, (std::vector{VC::PanelCustomName, VC::PanelSyntaxText, VC::MemoHint}));
    EXPECT_EQ(p.childInfo, "カスタムプロパティ");
    EXPECT_TRUE(p.customName.empty());
}

// composeEditValue joins number and unit; for background-image it wraps the text in url("...") and
// drops the unit, and an empty number gives an empty value. sizeUnitCaption maps an index to its
// unit and -1 to nothing.
TEST(ValueText, EditValueAndUnitCaption) {
    EXPECT_EQ(composeEditValue("font-size", "12", "px"), "12px");
    EXPECT_EQ(composeEditValue("width", "12", "%"), "12%");
    EXPECT_EQ(composeEditValue("background-image", "a.gif", "%"), "url(\"a.gif\")");
    EXPECT_EQ(composeEditValue("width", "", "px"), "");
    EXPECT_EQ(sizeUnitCaption(0), "em");
    EXPECT_EQ(sizeUnitCaption(3), "%");
    EXPECT_EQ(sizeUnitCaption(-1), "");
}

// A length box stores a number with its unit, or what browsers read as a length or a keyword
// of the property; anything else is refused rather than stored as a broken declaration.
TEST(ValueText, LengthBoxTakesNumbersUnitsKeywordsAndFunctionsOnly) {
    // A bare number gets the default unit, so " -1.5 " is trimmed and becomes "-1.5px". Signs, a
    // leading dot and an exponent count as a number; a unit, a percentage, a keyword or a complete
    // function is stored as typed, case kept.
    const std::pair<const char*, const char*> stored[] = {
        {"12", "12px"}, {" -1.5 ", "-1.5px"}, {".5", ".5px"}, {"+2e1", "+2e1px"}, {"12pt", "12pt"},
        {"2REM", "2REM"}, {"50%", "50%"}, {"medium", "medium"} /* its list's */, {"Inherit", "Inherit"},
        {"calc(100% - 2em)", "calc(100% - 2em)"}};
    for (const auto& [text, value] : stored) EXPECT_EQ(lengthEditValue("font-size", text, "px"), value) << text;
    // Refused: two dots, letters inside the number, a trailing dot, a space before the unit
    // (though the panel reads " 3 px"), a bare exponent or sign, an unknown word, another
    // property's keyword and an unclosed calc().
    for (const char* text : {"1.2.3", "12x3", "1.", "12 px", "1e", "-", "big", "auto" /* width's */, "calc(1"})
        EXPECT_EQ(lengthEditValue("font-size", text, "px"), std::nullopt) << text;
    // Keywords are checked per property: auto suits top, and normal suits line-height.
    EXPECT_EQ(lengthEditValue("top", "auto", "px"), "auto");
    EXPECT_EQ(lengthEditValue("line-height", "normal", "px"), "normal");
    // composeEditValue does not check image text; "1.2.3" is wrapped as given.
    EXPECT_EQ(composeEditValue("background-image", "1.2.3", "px"), "url(\"1.2.3\")");
}

TEST(ValueText, ImagePathRelativeToThePreviewPage) {
    const std::filesystem::path page = "/home/u/site/index.html";
    // Paths under the page's folder become relative, paths outside it climb with "../", and
    // without a page they stay absolute.
    EXPECT_EQ(imagePathText("/home/u/site/img/a.gif", page).text, "img/a.gif");
    EXPECT_EQ(imagePathText("/home/u/pics/b.png", page).text, "../pics/b.png");
    EXPECT_EQ(imagePathText("/home/u/site/img/a.gif", std::nullopt).text, "/home/u/site/img/a.gif");

    const ImagePathText jp = imagePathText("/home/u/site/画像.gif", page);
    // A Japanese name that CP932 can hold is accepted, and its CP932 bytes are kept for storing.
    EXPECT_TRUE(jp.ok());
    EXPECT_EQ(jp.cp932, toCp932("画像.gif"));

    const ImagePathText bad = imagePathText("/tmp/\xF0\x9F\x98\x80.gif", std::nullopt);
    // A character CP932 cannot hold fails ok() and is listed in unencodable as its UTF-8 bytes.
    EXPECT_FALSE(bad.ok());
    EXPECT_EQ(bad.unencodable, (std::vector<std::string>{"\xF0\x9F\x98\x80"}));
}
