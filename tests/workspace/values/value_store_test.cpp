/*
 * Tests reading and writing CSS values in one chosen rule of a StyleDocument. Rules are named by
 * the address of their record, a TData2, so two rules with the same selector stay apart. Panel
 * inputs become ValueWrite descriptions, which applyValueWrite then puts into the document.
 * Results are checked in two ways: on the rule's declaration list, read through findRuleByRecord,
 * and on the text that writeStyleSheet produces. One case also reads the text back with
 * AnalyzeCSS.
 */
#include <gtest/gtest.h>

#include "platform/cp932.h"
#include "workspace/document/css_reader.h"
#include "workspace/document/css_writer.h"
#include "workspace/values/value_panel.h"
#include "workspace/values/value_store.h"

using namespace pavik;

namespace {

// A document of two rules with the same selector and one other rule.
struct Sheet {
    // Three rules: two with the selector P and one H1. Each test builds its own Sheet, so changes
    // never carry over from one test to another.
    StyleDocument doc = AnalyzeCSS("P { color : red ; }\r\nP { margin : 0 ; }\r\n"
                                   "H1 { border-color : transparent ; }\r\n")
                            .Document;
    // at() throws if the index is out of range. The pointer is the rule's own Data record, which
    // is the key every value-store call takes.
    const TData2* rule(size_t i) const { return &doc.rules().at(i)->Data; }
    const TData2* h1() const {
        // Finds the H1 rule by its selector, so the helpers below don't depend on the rule order;
        // gives null if there is none.
        for (const auto& r : doc.rules())
            if (r->Data.Selector == "H1") return &r->Data;
        return nullptr;
    }
    // Gives the P rule with the lower index whatever position H1 holds. For the order P,P,H1 it is
    // rule 0; for H1,P,P it is rule 1.
    const TData2* firstP() const { return rule(h1() == rule(0) ? 1 : 0); }
    // Gives the P rule with the higher index. For P,P,H1, H1 is rule 2, so this is rule 1; for
    // P,H1,P or H1,P,P it is rule 2.
    const TData2* secondP() const { return rule(h1() == rule(2) ? 1 : 2); }
    // The declarations of the rule with that record, as "name=value;".
    std::string declarations(const TData2* record) const {
        std::string s;
        // The result of findRuleByRecord is dereferenced without a check, so the record must
        // belong to a rule still in the document.
        for (const auto& d : findRuleByRecord(doc, record)->Declarations)
            s += d.Name + "=" + d.Value + ";";
        return s;
    }
    std::string text() const {
        // The same default time point is passed on every call, so the text depends only on the
        // document.
        return writeStyleSheet(doc, std::chrono::system_clock::time_point{});
    }
};

}  // namespace

TEST(ValueStore, CreatesAndUpdatesDeclarationsOfTheClickedRule) {
    Sheet s;
    // ASSERT stops the test if the fixture is not as the later steps assume.
    ASSERT_EQ(s.declarations(s.secondP()), "margin=0;");
    EXPECT_EQ(currentValue(s.doc, s.secondP(), "margin"), "0");
    // A property the rule does not set reads as nullopt, which is distinct from an empty value.
    EXPECT_EQ(currentValue(s.doc, s.firstP(), "margin"), std::nullopt);

    // The second rule of the same selector gets the value, not the first.
    ASSERT_NE(storeValue(s.doc, s.secondP(), "color", "blue"), nullptr);
    // A new declaration goes at the end of the chosen rule. The other P rule keeps its own color.
    EXPECT_EQ(s.declarations(s.secondP()), "margin=0;color=blue;");
    EXPECT_EQ(s.declarations(s.firstP()), "color=red;");

    storeValue(s.doc, s.secondP(), "margin", "1px");
    // An existing declaration is changed in place and keeps its position.
    EXPECT_EQ(s.declarations(s.secondP()), "margin=1px;color=blue;");

    // Names are compared exactly: COLOR is another declaration.
    storeValue(s.doc, s.firstP(), "COLOR", "green");
    // Both spellings now sit in the same rule as separate declarations.
    EXPECT_EQ(s.declarations(s.firstP()), "color=red;COLOR=green;");

    // An empty value keeps the declaration and drops it from the text.
    storeValue(s.doc, s.firstP(), "color", "");
    EXPECT_EQ(s.declarations(s.firstP()), "color=;COLOR=green;");
    // The empty declaration stays in the list, but the writer leaves it out of the text.
    EXPECT_EQ(s.text().find("color : ;"), std::string::npos);
    EXPECT_NE(s.text().find("COLOR : green ;"), std::string::npos);
}

TEST(ValueStore, NothingHappensWithoutALiveRuleOrProperty) {
    Sheet s;
    const TData2* p = s.firstP();
    // Each call here must fail: a null record, an empty property name, a record outside the
    // document, and a removed rule.
    EXPECT_EQ(storeValue(s.doc, nullptr, "color", "x"), nullptr);
    EXPECT_EQ(storeValue(s.doc, p, "", "x"), nullptr);
    EXPECT_FALSE(applyValueWrite(s.doc, p, "", keywordWrite(std::string("left"))));

    // A default-made record belongs to no rule, so findRuleByRecord finds nothing for it.
    TData2 stranger;
    EXPECT_EQ(storeValue(s.doc, &stranger, "color", "x"), nullptr);

    s.doc.removeRule(findRuleByRecord(s.doc, p));
    EXPECT_EQ(findRuleByRecord(s.doc, p), nullptr);
    EXPECT_EQ(currentValue(s.doc, p, "color"), std::nullopt);
    EXPECT_FALSE(applyValueWrite(s.doc, p, "color", colorWrite("red")));
    EXPECT_FALSE(applyValueWrite(s.doc, p, "color", clearWrite()));
    // Three declarations minus the removed rule's one leaves 2, so none of the failed calls added
    // a declaration.
    EXPECT_EQ(s.doc.declarationCount(), 2u);
}

TEST(ValueStore, ClearRemovesOnlyWhatTheRuleSets) {
    Sheet s;
    // The second P sets margin, but this rule does not, so the clear reports false and leaves its
    // declarations alone.
    EXPECT_FALSE(applyValueWrite(s.doc, s.firstP(), "margin", clearWrite()));
    EXPECT_EQ(s.declarations(s.firstP()), "color=red;");
    EXPECT_TRUE(applyValueWrite(s.doc, s.firstP(), "color", clearWrite()));
    EXPECT_EQ(s.declarations(s.firstP()), "");
    const ValueWrite w = clearWrite();
    // A clear write shows the unset image, the text "指定無し" and the default swatch.
    EXPECT_EQ(w.image, ValueImageUnset);
    EXPECT_EQ(w.fontText, "指定無し");
    EXPECT_EQ(w.swatch, SwatchLook{});
}

TEST(ValueWrites, KeywordDropDowns) {
    ValueWrite w = keywordWrite(std::string("center"));
    EXPECT_EQ(w.op, ValueWrite::Op::Store);
    EXPECT_EQ(w.value, "center");
    EXPECT_EQ(w.image, ValueImageSet);
    // For a keyword, the shown current data is the stored value itself.
    EXPECT_EQ(w.nowData, "center");

    // The empty first item, or an emptied text, stores the empty value.
    w = keywordWrite("");
    EXPECT_EQ(w.op, ValueWrite::Op::Store);
    EXPECT_EQ(w.value, "");
    EXPECT_EQ(w.image, ValueImageUnset);

    // The second drop-down does nothing when it is empty or absent, unlike keywordWrite(""), which
    // stores the empty value.
    EXPECT_EQ(secondKeywordWrite(std::string("")).op, ValueWrite::Op::None);
    EXPECT_EQ(secondKeywordWrite(std::nullopt).op, ValueWrite::Op::None);
    Sheet s;
    storeValue(s.doc, s.firstP(), "background-position", "top");
    // The second keyword replaces the whole stored value: "top" becomes "left".
    EXPECT_TRUE(applyValueWrite(s.doc, s.firstP(), "background-position",
                                secondKeywordWrite(std::string("left"))));
    EXPECT_EQ(currentValue(s.doc, s.firstP(), "background-position"), "left");
}

TEST(ValueWrites, EditBox) {
    // The typed number takes the unit chosen: "12" with "px" gives "12px".
    EXPECT_EQ(editWrite("width", "12", "px", false).value, "12px");
    EXPECT_EQ(editWrite("width", "12", "%", true).value, "12%");
    // For background-image, the text is wrapped as url("…") and the unit is ignored.
    EXPECT_EQ(editWrite("background-image", "a.gif", "%", true).value, "url(\"a.gif\")");
    EXPECT_EQ(editWrite("width", "12", "px", true).image, ValueImageSet);
    // A text that is not a number with a unit is refused rather than stored.
    EXPECT_EQ(editWrite("width", "12x3", "px", true).op, ValueWrite::Op::Refused);

    // A click in an empty box keeps "auto"; Enter in it stores the empty value.
    Sheet s;
    storeValue(s.doc, s.firstP(), "width", "auto");
    // The false flag is a click. With an empty box it applies nothing, returns false and keeps
    // "auto".
    EXPECT_FALSE(applyValueWrite(s.doc, s.firstP(), "width", editWrite("width", "", "px", false)));
    EXPECT_EQ(currentValue(s.doc, s.firstP(), "width"), "auto");
    const ValueWrite enter = editWrite("width", "", "px", true);
    EXPECT_EQ(enter.image, ValueImageUnset);
    EXPECT_TRUE(applyValueWrite(s.doc, s.firstP(), "width", enter));
    EXPECT_EQ(currentValue(s.doc, s.firstP(), "width"), "");
}

TEST(ValueWrites, ImageFileTransparentColourAndFont) {
    // The image path is made relative to the page's folder: /site/img/a.gif seen from /site/p.html
    // becomes img/a.gif.
    const ImagePathText path = imagePathText("/site/img/a.gif", std::filesystem::path("/site/p.html"));
    ValueWrite w = imageFileWrite(path.cp932);
    EXPECT_EQ(w.value, "url(\"img/a.gif\")");
    EXPECT_EQ(w.nowData, "url(\"img/a.gif\")");
    EXPECT_TRUE(w.refreshAlways);

    // Unticking "transparent" on a transparent border colour stores the empty value.
    Sheet s;
    ASSERT_EQ(currentValue(s.doc, s.h1(), "border-color"), "transparent");
    // With the box unticked, the empty value is stored over "transparent".
    w = transparentWrite(false);
    EXPECT_TRUE(applyValueWrite(s.doc, s.h1(), "border-color", w));
    EXPECT_EQ(currentValue(s.doc, s.h1(), "border-color"), "");
    EXPECT_EQ(w.nowData, "指定無し");
    EXPECT_EQ(w.image, ValueImageUnset);
    EXPECT_EQ(w.swatch, SwatchLook{});  // no value: plain white
    // The empty border-color is left out of the written text entirely.
    EXPECT_EQ(s.text().find("border-color"), std::string::npos);
    w = transparentWrite(true);
    EXPECT_TRUE(applyValueWrite(s.doc, s.h1(), "border-color", w));
    EXPECT_EQ(w.nowData, "透過");
    // A transparent swatch has no colour (clNone), its flag set, and the text "transparent".
    EXPECT_EQ(w.swatch, (SwatchLook{clNone, true, "transparent"}));
    EXPECT_NE(s.text().find("border-color : transparent ;"), std::string::npos);

    w = colorWrite("rgb(0,128,255)");
    // Red, green and blue go to the low, middle and high bytes. For rgb(0,128,255) that gives
    // 0xFF8000.
    EXPECT_EQ(w.swatch, (SwatchLook{0xFF8000u, false, ""}));
    EXPECT_EQ(w.nowData, "rgb(0,128,255)");
    w = fontWrite(toCp932("ＭＳ 明朝"));
    EXPECT_EQ(w.fontText, "ＭＳ 明朝");
    // The stored value is the CP932 form of the font name, while fontText keeps the name as given.
    // nowData stays empty.
    EXPECT_EQ(w.value, toCp932("ＭＳ 明朝"));
    EXPECT_FALSE(w.nowData);
}

// The number and text boxes of the panels chosen from a syntax: what each stores, and why a
// text is refused.
TEST(ValueWrites, SyntaxPanelBoxes) {
    // Each panel is chosen from a syntax string. The empty syntax gives a panel that takes any
    // text.
    const SyntaxPanel length = panelForSyntax("<length-percentage>", cssData());
    const SyntaxPanel integer = panelForSyntax("auto | <integer>", cssData());
    const SyntaxPanel color = panelForSyntax("auto | <color>", cssData());
    const SyntaxPanel any = panelForSyntax("", cssData());
    // A null stored value means the text is refused, with the exact refusal message expected.
    const struct {
        const char* what;
        const SyntaxPanel& panel;
        bool numberBox;
        const char* typed;
        const char* stored;  // null: refused
        const char* refusal = "";
    } rows[] = {
        {"a number takes the unit chosen", length, true, " 1.5 ", "1.5rem"},
        {"a unit typed is kept", length, true, "2PX", "2PX"},
        {"an empty box stores the empty value", length, true, "", ""},
        {"no number", length, true, "big", nullptr, "[ big ] は数値ではないため、設定できません。"},
        {"a unit the box lacks", length, true, "12pt", nullptr,
         "[ 12pt ] の単位はこのプロパティでは使えないため、設定できません。"},
        {"an integer", integer, true, "-3", "-3"},
        {"no fraction where an integer stands", integer, true, "1.5", nullptr,
         "[ 1.5 ] は整数ではないため、設定できません。"},
        {"a colour", color, false, "oklch(0.7 0.1 200 / 50%)", "oklch(0.7 0.1 200 / 50%)"},
        {"a colour keyword", color, false, "CurrentColor", "CurrentColor"},
        {"a keyword of the syntax", color, false, "auto", "auto"},
        {"a variable", color, false, "var(--bs-primary)", "var(--bs-primary)"},
        {"a typing error", color, false, "oklch(0.6 0.2 20%)", nullptr,
         "[ oklch(0.6 0.2 20%) ] は色として正しく書かれていないため、設定できません。"},
        {"any text elsewhere", any, false, " 1px solid ", "1px solid"},
    };
    for (const auto& r : rows) {
        // Number boxes use "rem" as the chosen unit, so " 1.5 " is trimmed and becomes "1.5rem".
        const ValueWrite w =
            r.numberBox ? syntaxNumberWrite(r.panel, r.typed, "rem") : syntaxTextWrite(r.panel, r.typed, cssData());
        if (!r.stored) {
            EXPECT_EQ(w.op, ValueWrite::Op::Refused) << r.what;
            EXPECT_EQ(w.refusal, r.refusal) << r.what;
            continue;
        }
        EXPECT_EQ(w.op, ValueWrite::Op::Store) << r.what;
        EXPECT_EQ(w.value, r.stored) << r.what;
        // The image is set only when the stored value is not empty.
        EXPECT_EQ(w.image, *r.stored ? ValueImageSet : ValueImageUnset) << r.what;
        EXPECT_EQ(w.nowData, r.stored) << r.what;
    }

    // Accepted names start with "--" and have at least one more character. Spaces, ":", ";" and
    // "{" are refused, and "--" alone is refused too.
    for (const char* name : {"--a", "--bs-primary", "--_x1", "--色", "---"}) EXPECT_TRUE(isNewCustomPropertyName(name)) << name;
    for (const char* name : {"", "--", "-a", "bs-primary", "--a b", "--a:b", "--a;", "--{"})
        EXPECT_FALSE(isNewCustomPropertyName(name)) << name;
}

TEST(ValueWrites, OnlyValuesThatLeaveTheSheetIntactAreWritable) {
    struct Case {
        std::string value;
        bool writable;
    };
    const Case cases[] = {
        {"12px", true},
        {"calc(100% - 10px)", true},
        {"url(\"a(1).gif\")", true},
        {"'a\\'b' \"c\"", true},
        {"url(\"a}b.gif\")", true},
        {"a\\(", true},
        {toCp932("\"ソ\" 1px"), true},  // the second byte of ソ is a backslash
        {"calc(100% - 10px", false},
        {"10px)", false},
        {")(", false},
        {"url(\"a.gif)", false},
        {"'a", false},
        {"red; }", false},
        {"{", false},
        {"\"a\\\"", false},
        {"url(a;b.png) 'c;d'", true},
        {"red; color: blue", false},  // would end the declaration at the ";"
    };
    for (const Case& c : cases) {
        // writableValue must agree with each case. Unbalanced brackets or quotes, and a bare ";"
        // or "}", make a value unwritable.
        EXPECT_EQ(writableValue(c.value), c.writable) << c.value;
        if (!c.writable) continue;
        // Written and read again, the value and the rule after it come back unchanged.
        Sheet s;
        // Only writable values reach here. Each goes into a fresh sheet under the property "x".
        storeValue(s.doc, s.firstP(), "x", c.value);
        const StyleDocument back = AnalyzeCSS(s.text()).Document;
        // Still three rules after the round trip means the value did not break the rule open or
        // close it early.
        ASSERT_EQ(back.ruleCount(), 3) << c.value;
        bool found = false;
        // The value must come back byte for byte under "x" in some rule.
        for (const auto& r : back.rules())
            for (const auto& d : r->Declarations) found = found || (d.Name == "x" && d.Value == c.value);
        EXPECT_TRUE(found) << c.value << "\n" << s.text();
    }
}

TEST(ValueStore, ChangesTheDeclarationInEffectAndKeepsItsImportantMark) {
    const struct {
        // The value read is the !important one if there is one, otherwise the last non-empty one.
        // A store changes that declaration and keeps its mark as written.
        const char *rule, *value, *read, *after;  // P's declarations; stored; read before; afterwards
    } cases[] = {
        {"color: red ! Important; color: blue", "green", "red ! Important", "color=green ! Important;color=blue;"},
        {"color: red; color: ", "green", "red", "color=green;color=;"},  // the empty one is left out
        {"color: red; blue", "green", "red", "color=green;=blue;"},  // a piece without a name stays as it is
        {"margin: 1em !important", "3px !important", "1em !important", "margin=3px !important;"},
        {"margin: 1em !important", "", "1em !important", "margin=;"},
        {"content: \"a\\!important\"", "x", "\"a\\!important\"", "content=x;"},
    };
    for (const auto& c : cases) {
        StyleDocument doc = AnalyzeCSS(std::string("P { ") + c.rule + " }").Document;
        const TData2* rule = &doc.rules().at(0)->Data;
        // The property tested is the name of the rule's first declaration.
        const std::string property(doc.rules().at(0)->Declarations.at(0).Name);
        EXPECT_EQ(currentValue(doc, rule, property), c.read) << c.rule;
        storeValue(doc, rule, property, c.value);
        std::string after;
        for (const auto& d : doc.rules().at(0)->Declarations) after += d.Name + "=" + d.Value + ";";
        EXPECT_EQ(after, c.after) << c.rule;
        // Clearing leaves the rule without the property.
        EXPECT_TRUE(clearValue(doc, rule, property));
        EXPECT_EQ(currentValue(doc, rule, property), std::nullopt) << c.rule;
    }
}

// The mark goes on the declaration in effect if it has none, and comes off if it has one. Both "!
// Important" and "!important" count as a mark.
TEST(ValueStore, ImportantIsPutOnTheDeclarationInEffectOrTakenOff) {
    const struct {
        const char* rule;   // P's declarations
        const char* after;  // once the mark is put on or taken off
    } cases[] = {
        {"color: red", "color=red !important;"},
        {"color: red ! Important", "color=red;"},
        {"color: red !important; color: blue", "color=red;color=blue;"},
        {"color: red; color: blue", "color=red;color=blue !important;"},
        {"color: red; color: ", "color=red !important;color=;"},
        {"color: \"a\\!important\"", "color=\"a\\!important\" !important;"},  // an escaped mark is none
        {"margin: 0", ""},  // no color: nothing changes
        {"color: ", ""},
    };
    for (const auto& c : cases) {
        StyleDocument doc = AnalyzeCSS(std::string("P { ") + c.rule + " }").Document;
        std::string before;
        for (const auto& d : doc.rules().at(0)->Declarations) before += d.Name + "=" + d.Value + ";";
        // Only color is toggled, so the margin case and the case with only an empty color change
        // nothing.
        const bool changed = toggleImportance(doc, &doc.rules().at(0)->Data, "color");
        std::string after;
        for (const auto& d : doc.rules().at(0)->Declarations) after += d.Name + "=" + d.Value + ";";
        // An empty expected text means the call must report no change.
        EXPECT_EQ(changed, *c.after != 0) << c.rule;
        // When nothing changes, the declarations must equal their text from before the call.
        EXPECT_EQ(after, *c.after ? c.after : before) << c.rule;
    }
}
