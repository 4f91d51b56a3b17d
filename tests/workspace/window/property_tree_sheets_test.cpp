// Real style sheets: every declaration of every rule is in that rule's property tree, with
// the value in effect.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/file_bytes.h"
#include "platform/sjis.h"
#include "platform/text_encoding.h"
#include "vocabulary/css_data.h"
#include "workspace/document/css_reader.h"
#include "workspace/document/declarations.h"
#include "workspace/window/property_tree.h"

namespace pavik {
namespace {

// From Debian packages (libjs-bootstrap, libjs-bootstrap5, node-normalize.css,
// libjs-jquery-ui-theme-base, fonts-font-awesome).
const char* const kSheets[] = {
    "/usr/share/javascript/bootstrap/css/bootstrap.css",
    "/usr/share/javascript/bootstrap5/css/bootstrap.css",
    "/usr/share/javascript/normalize.css/normalize.css",
    "/usr/share/javascript/jquery-ui-themes/base/jquery-ui.css",
    "/usr/share/fonts-font-awesome/css/font-awesome.css",
};

// Each instance gets one sheet path from kSheets.
class SheetTree : public testing::TestWithParam<const char*> {};

TEST_P(SheetTree, EveryDeclarationOfEveryRuleIsInItsTreeWithItsValue) {
    std::string bytes;
    if (readFileBytes(GetParam(), bytes)) GTEST_SKIP() << GetParam() << " is not installed";
    // The bytes are decoded to cp932 first, the text AnalyzeCSS is given here.
    const CssReadResult read = AnalyzeCSS(decodeToCp932(bytes).cp932);
    size_t declarations = 0;
    for (const CssRuleNode* rule : read.Document.rules()) {
        // The tree is built from the rule's name upper-cased in ASCII.
        const auto nodes = buildRulePropertyTree(sjis::toUpperAscii(rule->Data.Name), rule, cssData());
        for (const Declaration& d : rule->Declarations) {
            ++declarations;
            const std::string_view name = d.Name;
            // A declaration must have a tree node of kind 1 with exactly its name.
            const auto node = std::find_if(nodes.begin(), nodes.end(), [name](const PropertyTreeNode& n) {
                return n.Data.Kind == 1 && n.Data.Name == name;
            });
            ASSERT_NE(node, nodes.end()) << rule->Data.Selector << " { " << name << " }";
            ASSERT_TRUE(node->Value) << rule->Data.Selector << " { " << name << " }";
            // Compared with declarationInEffect, so when a rule repeats a property every
            // repetition is checked against that one value.
            EXPECT_EQ(*node->Value, std::string_view(declarationInEffect(rule, name)->Value))
                << rule->Data.Selector << " { " << name << " }";
            EXPECT_EQ(node->ImageIndex, ImagePropertySet) << rule->Data.Selector << " { " << name << " }";
        }
    }
    // Across all rules, more than 50 declarations must have been read, so a parse that finds
    // nothing does not pass.
    EXPECT_GT(declarations, 50u);
}

// One test per sheet path.
INSTANTIATE_TEST_SUITE_P(Debian, SheetTree, testing::ValuesIn(kSheets));

}  // namespace
}  // namespace pavik
