// The preview pages in the real embedded browser: a sample whose rule makes it fixed, sticky,
// absolute or huge stays in its own place and covers no other sample; a user's page is shown
// as itself, the preview style sheet in the edited sheet's place.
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
#include "workspace/document/preview_copy.h"
#include "workspace/document/sample_page.h"

using namespace pavik;

namespace {

// Loads a local page into the view and waits until it has loaded.
bool load(QWebEngineView& view, const std::filesystem::path& page) {
    view.resize(800, 600);
    view.show();
    bool loaded = false;
    QObject::connect(&view, &QWebEngineView::loadFinished, [&](bool ok) { loaded = ok; });
    view.load(QUrl::fromLocalFile(QString::fromStdString(page.native())));
    QElapsedTimer t;
    t.start();
    while (!loaded && t.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return loaded;
}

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
    QTemporaryDir dir;
    EXPECT_TRUE(dir.isValid());
    const std::filesystem::path folder = dir.path().toStdString();
    const StyleDocument doc = AnalyzeCSS(sheet).Document;
    EXPECT_FALSE(writeOwnFile(folder / "page.html", buildSamplePage(buildRuleTree(doc, false), {})));
    EXPECT_FALSE(writeOwnFile(folder / std::string(TempPreviewCSS), sheet));

    QWebEngineView view;
    EXPECT_TRUE(load(view, folder / "page.html"));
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
    EXPECT_EQ(seen["places"].toInt(), 6);
    EXPECT_EQ(seen["covered"].toArray(), QJsonArray()) << QJsonDocument(seen).toJson().toStdString();
}

TEST(SamplePageInBrowser, EveryBootstrap5SampleIsInView) {
    std::ifstream in("/usr/share/javascript/bootstrap5/css/bootstrap.css", std::ios::binary);
    if (!in) GTEST_SKIP() << "bootstrap5 is not installed";
    const std::string sheet((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const QJsonObject seen = showAndHitEveryPlace(sheet);
    EXPECT_GT(seen["places"].toInt(), 1000);
    EXPECT_EQ(seen["covered"].toArray(), QJsonArray()) << QJsonDocument(seen).toJson().toStdString();
}

// A rule inside a block has its sample as any other; the sample shows the rule where its
// condition holds at the view's width (800 px).
TEST(SamplePageInBrowser, ARuleInsideABlockStylesItsSampleWhereItsConditionHolds) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path folder = dir.path().toStdString();
    const std::string sheet =
        ".w { color: rgb(0, 0, 1); }\r\n@media (min-width: 100px) { .w { color: rgb(0, 0, 7); } "
        "@supports (display: block) { .n { color: rgb(0, 0, 8); } } }\r\n@media (max-width: 100px) { .m { color: rgb(0, 0, 9); } }\r\n";
    const StyleDocument doc = AnalyzeCSS(sheet).Document;
    ASSERT_FALSE(writeOwnFile(folder / "page.html", buildSamplePage(buildRuleTree(doc, false), {})));
    ASSERT_FALSE(writeOwnFile(folder / std::string(TempPreviewCSS), sheet));
    QWebEngineView view;
    ASSERT_TRUE(load(view, folder / "page.html"));
    const QVariant seen = evaluate(view, QStringLiteral(R"((() => ['.w', '.n', '.m'].map(
        c => document.querySelectorAll(c).length + ' ' + getComputedStyle(document.querySelector(c)).color).join('|'))())"));
    EXPECT_EQ(seen.toString(), QStringLiteral("2 rgb(0, 0, 7)|1 rgb(0, 0, 8)|1 rgb(0, 0, 0)"));
}

// The copy of a UTF-8 page with a document type, a language, a style sheet before the edited
// one and a style after it: standards mode, the page's language and characters, and the
// cascade of the site with the preview style sheet where the edited sheet stood.
TEST(PreviewCopyInBrowser, TheUsersPageIsShownAsItselfWithThePreviewStyleSheetInItsPlace) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path site = dir.path().toStdString();
    std::filesystem::create_directories(site / "css");
    const std::string page =
        "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<link rel=\"stylesheet\" href=\"css/base.css\">\n<link rel=\"stylesheet\" href=\"css/site.css\">\n"
        "<style>.late { color: rgb(0, 0, 9); }</style>\n</head>\n<body><p class=\"x late\">日本語</p><p class=\"y\">y</p></body></html>\n";
    EXPECT_FALSE(writeOwnFile(site / "css" / "base.css", ".x { color: rgb(0, 0, 1); } .y { color: rgb(0, 0, 2); }"));
    EXPECT_FALSE(writeOwnFile(site / "css" / "site.css", ".y { color: rgb(0, 0, 3); }"));  // as saved: not shown
    EXPECT_FALSE(writeOwnFile(site / std::string(TempPreviewCSS), ".x { color: rgb(0, 0, 4); } .y { color: rgb(0, 0, 5); }"));
    PreviewCopyOptions options;
    options.DocType = 1;  // the page has its own
    options.PagePath = site / "index.html";
    options.SheetPath = site / "css" / "site.css";
    EXPECT_FALSE(writeOwnFile(site / std::string(TempPreviewHTML), buildPreviewCopy(page, options)));

    QWebEngineView view;
    ASSERT_TRUE(load(view, site / std::string(TempPreviewHTML)));
    const QVariant seen = evaluate(view, QStringLiteral(R"((() => [document.compatMode, document.documentElement.lang,
        document.querySelector('.x').textContent, getComputedStyle(document.querySelector('.x')).color,
        getComputedStyle(document.querySelector('.y')).color].join('|'))())"));
    EXPECT_EQ(seen.toString(), QStringLiteral("CSS1Compat|ja|日本語|rgb(0, 0, 9)|rgb(0, 0, 5)"));
}

}  // namespace
