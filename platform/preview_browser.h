#pragma once
// The embedded preview browser behind a small interface, so that the main window and the
// dialogs can be tested with a recording fake. The real one is a QWebEngineView.
#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace pavik {

// What the browser shows: a page the program built from the style sheet (the sample page,
// the box editor's page), or a page the user chose. The program's page runs no script and
// reaches no local file beyond those it links; a user's page is shown as a browser that
// opened it from disk shows it (scripts as setScriptsEnabled says): it shows the style
// sheets, images, media and frames it links, but every local file is an origin of its own,
// so its scripts read no local file's contents by any route.
enum class PreviewPage { Sample, User };

// How the style sheet file a page links changed since the browser last read it (or was
// last updated): the rules whose text changed, each as the file now holds it. Nothing else
// in the file changed. No rules: nothing changed.
struct StyleSheetChange {
    struct Rule {
        size_t index;      // among the style sheet's rules, in file order
        QString selector;  // the selector as written
        QString block;     // what the file holds between the rule's "{" and "}"
    };
    QString cssPath;  // the style sheet file
    std::vector<Rule> rules;
    size_t ruleCount = 0;  // the style sheet's rules
    // How the browser tells which of its rules is which: a map, style sheet text whose
    // top-level rules stand one for one with those of the file (after its @import rules), where
    // a style rule setting the custom property `mapProperty` to i is the file's rule i, and the
    // values go up in the map's order. It comes in pieces of whole top-level rules, which the
    // browser reads one at a time beside what else it shows. Asked for at most once a load:
    // ruleMap(use) calls use(pieces), or nothing when it cannot give the map now; it throws
    // nothing. The window may make the map beside itself, as it takes long on a big sheet.
    QString mapProperty;
    using MapUse = std::function<void(const std::vector<QString>& pieces)>;
    std::function<void(const MapUse& use)> ruleMap;
};

// The rules a page is asked about when an element of it is inspected. Each rule: its
// selector list as written, its complex selectors, for each of them that names a
// pseudo-element the selector of the element it belongs to and the pseudo-element's name in
// lower case (else empty), and the key of each (subjectKey: "#id", ".class" or a type name in
// lower case, empty when any element may match; a pseudo-element's is its element's). The page evaluates a media query list with its own media and a
// supports condition with its own reading; any other condition holds. Rules of the same
// `version` are the same rules: the page may keep them.
struct PageRules {
    struct Condition {
        enum class Kind { Media, Supports, Other };
        Kind kind = Kind::Other;
        QString text;
    };
    struct Rule {
        QString list;
        QStringList selectors;
        QStringList originating;
        QStringList pseudoElements;
        QStringList keys;
    };
    std::uint64_t version = 0;
    std::vector<Condition> conditions;
    std::vector<Rule> rules;
};

// What the page says of the element inspected.
struct ElementMatch {
    bool found = false;  // there was an element, and it is still in the page
    QString element;     // its name, id and classes: "h1#top.title"
    struct Rule {
        int rule = 0;                    // of PageRules::rules
        std::vector<int> selectors;      // those of its complex selectors that match the element
        // those whose pseudo-element the element has (one of ::before and ::after with content,
        // ::marker of a list item, ::placeholder and the file button of the inputs that show
        // them, ::first-line, ::first-letter, ::selection)
        std::vector<int> pseudoElement;
    };
    std::vector<Rule> rules;       // in the order of PageRules::rules
    std::vector<bool> conditions;  // of PageRules::conditions: whether each holds
    // The declarations of the element's style attribute, as the page holds them: one per
    // property it sets.
    struct Declaration {
        QString property, value;
        bool important = false;
    };
    std::vector<Declaration> style;
};

// What the page says of declarations: for each, the properties it sets (none: the page drops
// it); and of the element inspected, the computed value of each property asked for (empty
// when it is gone).
struct DeclarationFacts {
    std::vector<QStringList> longhands;
    std::vector<QString> computed;
};

class PreviewBrowser {
public:
    virtual ~PreviewBrowser() = default;
    // The control to place in the window (nullptr for a fake without one).
    virtual QWidget* widget() = 0;
    // Shows the local file `path`, scrolled to the anchor named `anchor` when it is not empty.
    virtual void navigate(const QString& path, const QString& anchor, PreviewPage page) = 0;
    // As navigate, but when the page shown is `path`, loaded from the file as it is now:
    // nothing is loaded, the changed rules are set in place in the page's style sheet (the
    // cascade is the file's), and the page is scrolled to the anchor; with no change, it is
    // only scrolled. Where that cannot be done, as navigate.
    virtual void update(const QString& path, const QString& anchor, PreviewPage page, const StyleSheetChange& change) {
        (void)change;
        navigate(path, anchor, page);
    }
    // As navigate, for a page written anew in place of the page shown that begins as it did:
    // `head` is what the file holds before its body's contents. When the page shown is
    // `path`, loaded from a file that began with `head` as well, nothing is loaded: the body's
    // contents are replaced with the file's (the page keeps the style sheets it has read) and
    // the page is scrolled to the anchor. Where that cannot be done, as navigate.
    virtual void navigateBody(const QString& path, const QString& anchor, PreviewPage page, const QByteArray& head) {
        (void)head;
        navigate(path, anchor, page);
    }
    // The sample page about to be shown links the style sheet `sheet.cssPath` of
    // `sheet.ruleCount` rules: whenever a page shows it read anew, the browser may read the
    // sheet's map, so that a first change to a big sheet is set in place sooner. Holds until
    // the next call (one without a map: none is read).
    virtual void learnRules(const StyleSheetChange& sheet) { (void)sheet; }
    // Shows the local file `path` again where the page shown now is scrolled, rather than at
    // an anchor: for a rebuild the user did not ask to move (a save). A page that is loaded
    // anew is scrolled back there once loaded.
    virtual void navigateKeepingPlace(const QString& path, PreviewPage page) { navigate(path, QString(), page); }
    // Whether a page has been loaded.
    virtual bool hasDocument() const = 0;
    // Whether a user's page may run scripts (on by default). A fake may ignore it.
    virtual void setScriptsEnabled(bool on) { (void)on; }
    // The text size 1 to 4 of the preview menu, 3 being the page's own size; it holds for
    // the page shown and every page shown after it. Another number changes nothing.
    virtual void setTextSize(int level) { (void)level; }

    // Called when a navigation has finished: its page is loaded and scrolled to the anchor
    // (a page that fails to load counts as finished too). Only the real browser calls it.
    std::function<void()> OnPageShown;

    // Inspecting the page shown. Points are in the control's coordinates. Our scripts do the
    // work, in a world of their own: unseen by the page's scripts, also where they are off.
    // A browser that cannot inspect (a fake) never answers.
    // The user Ctrl+clicked the page at `at` (the page does not see that click).
    std::function<void(QPoint at)> OnInspectRequest;
    // The user asked for the page's context menu at `at` (`global` on the screen).
    std::function<void(QPoint at, QPoint global)> OnContextMenu;
    // The user clicked a sample of the sample page: the name of the anchor before it. The
    // sample page sees no click: nothing on it navigates or changes.
    std::function<void(const QString& anchor)> OnSampleClick;
    // Takes the element at `at` as the one inspected and says which of `rules` match it.
    virtual void inspectAt(QPoint at, std::shared_ptr<const PageRules> rules,
                           std::function<void(const ElementMatch&)> done) {
        (void)at, (void)rules, (void)done;
    }
    // The same for the element inspected last.
    virtual void inspectAgain(std::shared_ptr<const PageRules> rules, std::function<void(const ElementMatch&)> done) {
        (void)rules, (void)done;
    }
    struct DeclarationQuery {
        QString property, value;  // the value without its "!important"
        bool important = false;
    };
    virtual void describe(const std::vector<DeclarationQuery>& declarations, const QStringList& computed,
                          std::function<void(const DeclarationFacts&)> done) {
        (void)declarations, (void)computed, (void)done;
    }
    // Outlines over the page every element that matches one of `selectors` (empty: the
    // element inspected), with a frame no style of the page can change; the outline of before
    // goes. clearOutline takes it away.
    virtual void outline(const QStringList& selectors) { (void)selectors; }
    virtual void clearOutline() {}
};

// A QWebEngineView that reads pages without a declared encoding as Shift_JIS. It takes no
// drops (it would show the dropped file): a drag over it goes to the widgets around it. Its
// context menu, Ctrl+click and the clicks on the sample page go to the events above when set
// (page_probe.h); the page sees none of those clicks. The
// text sizes 1 to 4 are the zoom factors 0.75, 0.9, 1.0 and 1.25. A navigation
// loads the file itself (a new fragment alone would not reload a rebuilt page) and then
// scrolls to the anchor; when the file is the page shown and holds what it was loaded
// from, only the page's style sheets are fetched again before the scroll. A new body is
// parsed from the file, in the page's character set and mode, as a load parses it. An update
// sets the changed rules through the page's style sheet objects, after checking each against
// the browser's own reading of its text; where a check fails, the style sheets are fetched
// again. An update that comes while the map is still being read waits for it; scrolls and new
// bodies do not. These are scripts of its own, which run also where the page's scripts are off.
std::unique_ptr<PreviewBrowser> makeWebEnginePreview(QWidget* parent);

// Registers the address schemes through which a user's page is shown. They must be known
// before the embedded browser starts: call this before the QApplication is made (the first
// makeWebEnginePreview calls it too, which serves where no browser ran before).
void registerPreviewSchemes();

}  // namespace pavik
