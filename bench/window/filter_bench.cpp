// The filter box over the rule tree, typed into as the user types, on the 10 MB sheet of
// open_bench (about 222,000 rules on one line) in a shown window with a browser that only
// records. Each keystroke is timed from the key to the window painted again (key, ms), with
// the longest time the event loop did not turn from the key until then and for half a second
// after it (stall: expansion left for later shows there); every step first checks that the
// tree shows exactly the rules a naive search finds.
//
//   filter_bench [--grouped] [--sheet=<file.css>]
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "bench_fakes.h"
#include "bench_sheets.h"
#include "stall_watch.h"
#include "platform/qt_text.h"
#include "platform/sjis.h"
#include "workspace/window/filter_box.h"
#include "workspace/window/frm_main.h"

namespace {

using bench::msSince;
using bench::settle;
using bench::StallWatch;
using bench::oneLine;

// Rules shown by the view under both base nodes, groups included.
size_t rulesShown(const QTreeView& view) {
    const QAbstractItemModel& m = *view.model();
    size_t n = 0;
    for (int b = 0; b < m.rowCount(); ++b) {
        const QModelIndex base = m.index(b, 0);
        for (int i = 0; i < m.rowCount(base); ++i) {
            const QModelIndex node = m.index(i, 0, base);
            const int inside = m.rowCount(node);
            n += inside == 0 && m.flags(node).testFlag(Qt::ItemNeverHasChildren) ? 1 : static_cast<size_t>(inside);
        }
    }
    return n;
}

// What the filter's text asks, searched naively: rules whose selector holds `part` (ASCII
// letters either case), or that declare `property`, or hold `value` in a value.
size_t naiveCount(const pavik::StyleDocument& doc, const std::string& part, const std::string& property,
                  const std::string& value) {
    const auto lower = [](std::string s) {
        for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        return s;
    };
    size_t n = 0;
    for (const pavik::CssRuleNode* r : doc.rules()) {
        bool hit = false;
        if (!part.empty()) hit = lower(std::string(r->Data.Selector)).find(lower(part)) != std::string::npos;
        for (const pavik::Declaration& d : r->Declarations) {
            if (!property.empty() && lower(std::string(d.Name)) == lower(property)) hit = true;
            if (!value.empty() && lower(std::string(d.Value)).find(lower(value)) != std::string::npos) hit = true;
        }
        n += hit;
    }
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    bool grouped = false;
    std::string sheetArg;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--grouped") == 0) grouped = true;
        if (std::strncmp(argv[i], "--sheet=", 8) == 0) sheetArg = argv[i] + 8;
    }
    QTemporaryDir home;
    qputenv("PAVIK_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    QString sheet = QString::fromStdString(sheetArg);
    if (sheet.isEmpty()) {
        sheet = home.filePath(QStringLiteral("line10.css"));
        std::ofstream(sheet.toStdString(), std::ios::binary) << oneLine(size_t{10} << 20);
    }

    pavik::MainWindowServices s;
    s.makeBrowser = [](QWidget*) { return std::make_unique<bench::NullBrowser>(); };
    s.messages = std::make_unique<bench::SilentMessages>();
    s.help = pavik::makeDesktopHelp(QString());
    auto w = std::make_unique<pavik::TfrmMain>(std::move(s));
    w->resize(1400, 900);
    w->show();
    settle(300);
    if (grouped != w->ChangeCSStree->isChecked()) w->ChangeCSStree->trigger();
    w->FileOpenCSSAccept(sheet);
    settle(1500);
    const pavik::StyleDocument& doc = w->document();
    std::printf("sheet %s: %zu rules, %s tree\n", qPrintable(sheet), doc.ruleCount(), grouped ? "grouped" : "flat");
    if (rulesShown(*w->TreeViewStruct) != doc.ruleCount()) {
        std::printf("the tree does not show every rule\n");
        return 1;
    }

    // The model alone, narrowed and widened again (no view): what a keystroke costs before
    // the view lays out what it shows.
    {
        pavik::RuleTreeModel model;
        model.show(pavik::RuleTreeModel::prepare(doc, grouped));
        for (const char* text : {"c", "c123", "prop:color", "value:#ff0", ""}) {
            const pavik::RuleFilter filter(text);
            QElapsedTimer t;
            t.start();
            model.setFilter(&filter);
            std::printf("model alone %-12s shown=%7zu %6.1f ms\n", text, model.matchCount(), msSince(t));
        }
    }

    QLineEdit* box = w->FilterStruct->edit();
    box->setFocus();
    StallWatch watch;
    // One keystroke: the key, then the window painted again; the stall until half a second on.
    const auto key = [&](const char* label, const std::function<void()>& press, const std::string& part,
                         const std::string& property, const std::string& value) {
        watch.start();
        QElapsedTimer t;
        t.start();
        press();
        QCoreApplication::processEvents();  // the repaint the change asked for
        const double ms = msSince(t);
        settle(500);
        const double stall = watch.stop();
        const size_t shown = rulesShown(*w->TreeViewStruct);
        const size_t expected = part.empty() && property.empty() && value.empty() ? doc.ruleCount()
                                                                                   : naiveCount(doc, part, property, value);
        const bool right = shown == expected && w->ruleTreeModel().matchCount() == expected;
        std::printf("%-22s shown=%7zu key=%6.1f ms stall=%6.1f ms%s\n", label, shown, ms, stall,
                    right ? "" : "  (WRONG: not the rules that match)");
        return right;
    };
    bool right = true;
    std::string typed;
    for (const char c : std::string("c12345")) {
        typed += c;
        right &= key(("typed \"" + typed + "\"").c_str(), [&] { QTest::keyClick(box, c); }, typed, {}, {});
    }
    for (int i = 0; i < 3; ++i) {
        typed.pop_back();
        right &= key(("backspace to \"" + typed + "\"").c_str(), [&] { QTest::keyClick(box, Qt::Key_Backspace); }, typed, {}, {});
    }
    right &= key("escape", [&] { QTest::keyClick(box, Qt::Key_Escape); }, {}, {}, {});
    box->setText(QStringLiteral("prop:colo"));
    settle(500);
    right &= key("typed \"prop:color\"", [&] { QTest::keyClick(box, 'r'); }, {}, "color", {});
    box->setText(QStringLiteral("value:#ff"));
    settle(500);
    right &= key("typed \"value:#ff0\"", [&] { QTest::keyClick(box, '0'); }, {}, {}, "#ff0");
    right &= key("escape", [&] { QTest::keyClick(box, Qt::Key_Escape); }, {}, {}, {});
    return right ? 0 : 1;
}
