#pragma once
// Inspecting the page a QWebEngineView shows, for the preview browser (preview_browser.h
// says what each call does): the clicks the page does not see (Ctrl+click; any plain click on
// the sample page), the context menu, and our scripts, which run in the application's world.
//
// - The element inspected is kept by our scripts in their world; the rules asked about are
//   sent to the page once per version and kept there until it is loaded anew.
// - Matching is the page's own: Element.matches with each rule's selectors, matchMedia and
//   CSS.supports for the conditions. A rule whose selector list the page cannot read is
//   dropped, as the page drops it from its style sheet.
// - The outline is a host element of our own, a child of the root element with "all:
//   initial" and every property it needs set "!important" in its style attribute, holding a
//   closed shadow tree with a frame over each element. At most OutlineMost elements.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

#include "platform/preview_browser.h"

class QWebEngineView;

namespace pavik {

inline constexpr int OutlineMost = 1000;

class PageInspection : public QObject {
public:
    // `run` runs a script in the application's world, calling `done` with its value (if the
    // page answers); `samplePage` says whether the sample page is shown.
    using RunScript = std::function<void(const QString& script, std::function<void(const QVariant&)> done)>;
    PageInspection(QWebEngineView* view, PreviewBrowser& browser, RunScript run, std::function<bool()> samplePage);

    // A document was loaded: it holds none of our state.
    void pageLoaded() { rulesInPage_ = 0; }

    void inspect(const QPoint* at, std::shared_ptr<const PageRules> rules, std::function<void(const ElementMatch&)> done);
    void describe(const std::vector<PreviewBrowser::DeclarationQuery>& declarations, const QStringList& computed,
                  std::function<void(const DeclarationFacts&)> done);
    void outline(const QStringList& selectors);
    void clearOutline();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QObject* widget);
    // The point in CSS pixels of the page.
    QString cssPoint(QPoint at) const;
    void sampleAt(QPoint at);
    // `mayUseKept`: the page may hold the rules already.
    void match(QString point, std::shared_ptr<const PageRules> rules, bool mayUseKept,
               std::function<void(const ElementMatch&)> done);
    const QString& rulesText(const PageRules& rules);

    QPointer<QWebEngineView> view_;
    PreviewBrowser& browser_;
    RunScript run_;
    std::function<bool()> samplePage_;
    bool held_ = false;             // a press the page did not see; its release is not seen either
    std::uint64_t rulesInPage_ = 0;  // the version of the rules the page keeps (0: none)
    std::uint64_t textVersion_ = 0;  // of rulesText_
    QString rulesText_;
};

}  // namespace pavik
