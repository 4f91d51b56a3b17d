// The window of a first start on a screen of 1600 x 1000 (its ctest entry gives the
// offscreen platform that screen): the rule tree and the property tree show 25 rows.
#include <QGuiApplication>
#include <QScreen>
#include <QTreeView>
#include <QTreeWidget>

#include "window_support.h"

namespace pavik::test {
namespace {

using FirstStart = WindowTest;

TEST_F(FirstStart, OnAScreenOf1600By1000TheTreesShow25Rows) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(screen.size(), QSize(1600, 1000)) << "run by its ctest entry, with its screen";
    std::string sheet;
    for (int i = 0; i < 40; ++i) sheet += "H" + std::to_string(i) + " { color: red }\r\n";
    auto w = makeWindow({writeFile("many.css", sheet)});
    showAndSettle(*w);
    EXPECT_LE((w->frameGeometry().center() - screen.center()).manhattanLength(), 8);  // centred, frame aside
    for (QTreeView* tree : {static_cast<QTreeView*>(w->TreeViewStruct), static_cast<QTreeView*>(w->TreeViewTarget)}) {
        const int row = tree->sizeHintForRow(0) > 0 ? tree->sizeHintForRow(0) : tree->fontMetrics().height();
        EXPECT_GE(tree->viewport()->height() / row, 25) << tree->objectName().toStdString();
    }
}

}  // namespace
}  // namespace pavik::test
