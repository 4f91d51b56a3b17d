// The sample page in the real embedded browser: a sample whose rule makes it fixed, sticky,
// absolute or huge stays in its own place and covers no other sample.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <filesystem>
#include <fstream>

#include "platform/file_bytes.h"
#include "workspace/document/css_reader.h"
#include "workspace/document/sample_page.h"

using namespace pavik;

namespace {

// Runs the script in the page and spins the event loop in 20 ms slices until the result callback
// fires or 60 seconds pass. On a timeout the returned QVariant stays empty, so the caller's JSON
// parse yields an empty object and every check on it fails.
QVariant evaluate(QWebEngineView& view, const QString& script) {
    QVariant value;
    bool answered = false;
    view.page()->runJavaScript(script, [&](const QVariant& v) {
        value = v;
        answered = true;
    });
    QElapsedTimer t;
    t.start();
    while (!answered && t.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return value;
}

// Shows the sample page of `sheet` (CP932) with the sheet beside it, and returns, for every
// place on it, whether the point at its middle hits that place (scrolled into view): the
// places hit by another's sample, and how many there are.
QJsonObject showAndHitEveryPlace(const std::string& sheet) {
    // The page and the sheet go into the same temporary folder, which is removed when the function
    // returns. The sheet is written under TempPreviewCSS beside the page; the "fixed" check in the
    // first test shows the page's style sheet reaches it there.
    QTemporaryDir dir;
    EXPECT_TRUE(dir.isValid());
    const std::filesystem::path folder = dir.path().toStdString();
    const StyleDocument doc = AnalyzeCSS(sheet).Document;
    EXPECT_FALSE(writeOwnFile(folder / "page.html", buildSamplePage(buildRuleTree(doc, false), {})));
    EXPECT_FALSE(writeOwnFile(folder / std::string(TempPreviewCSS), sheet));

    QWebEngineView view;
    // A fixed 800 by 600 viewport makes the vh units in the test sheets and the measured middle
    // points repeatable from run to run.
    view.resize(800, 600);
    view.show();
    bool loaded = false;
    QObject::connect(&view, &QWebEngineView::loadFinished, [&](bool ok) { loaded = ok; });
    view.load(QUrl::fromLocalFile(QString::fromStdString((folder / "page.html").native())));
    QElapsedTimer t;
    t.start();
    while (!loaded && t.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(loaded);
    // For each place, the script scrolls it to the middle of the view and asks which element is
    // topmost at its centre. The place counts as covered when that element lies outside it. For
    // example, the full-view .cover sample, fixed with z-index 9999, would be hit at every other
    // place unless its own place holds it in.
    const QVariant result = evaluate(view, QStringLiteral(R"((() => {
        const places = Array.from(document.querySelectorAll('pavik-sample'));
        const covered = [];
        for (const place of places) {
            place.scrollIntoView({block: 'center'});
            const r = place.getBoundingClientRect();
            const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
            if (!hit || hit.closest('pavik-sample') !== place)
                covered.push(place.textContent.trim() + ' <- ' + (hit ? hit.outerHTML.slice(0, 80) : 'nothing'));
        }
        const fixed = document.querySelector('.cover');
        return JSON.stringify({places: places.length, covered,
                               fixed: fixed ? getComputedStyle(fixed).position : ''});
    })())"));
    // The script returns its findings as a JSON string. An empty or unparsable answer gives an
    // empty object, whose "places" reads as 0.
    return QJsonDocument::fromJson(result.toString().toUtf8()).object();
}

TEST(SamplePageInBrowser, AFixedStickyOrHugeSampleCoversNoOtherSample) {
    const QJsonObject seen = showAndHitEveryPlace(
        ".cover { position: fixed; top: 0; left: 0; width: 100vw; height: 100vh; background: black; z-index: 9999; }\r\n"
        ".stuck { position: sticky; top: 0; bottom: 0; height: 90vh; background: gray; z-index: 10; }\r\n"
        ".huge { width: 5000px; height: 3000px; margin: -200px; background: navy; }\r\n"
        ".over { position: absolute; top: -300px; left: 0; right: 0; bottom: -300px; background: red; }\r\n"
        "H1 { color: red; }\r\n"
        ".after { color: green; }\r\n");
    EXPECT_EQ(seen["fixed"].toString(), QStringLiteral("fixed"));  // the sheet applies
    // One place per rule of the sheet: cover, stuck, huge, over, H1 and after make six.
    EXPECT_EQ(seen["places"].toInt(), 6);
    EXPECT_EQ(seen["covered"].toArray(), QJsonArray()) << QJsonDocument(seen).toJson().toStdString();
}

// The test is skipped when the packaged Bootstrap 5 sheet is not found. More than 1000 places make
// it a test that no real sheet's sample covers another.
TEST(SamplePageInBrowser, EveryBootstrap5SampleIsInView) {
    std::ifstream in("/usr/share/javascript/bootstrap5/css/bootstrap.css", std::ios::binary);
    if (!in) GTEST_SKIP() << "bootstrap5 is not installed";
    const std::string sheet((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const QJsonObject seen = showAndHitEveryPlace(sheet);
    EXPECT_GT(seen["places"].toInt(), 1000);
    EXPECT_EQ(seen["covered"].toArray(), QJsonArray()) << QJsonDocument(seen).toJson().toStdString();
}

}  // namespace
