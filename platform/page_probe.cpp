/*
 * Connects a QWebEngineView to the preview browser. An event filter on the view and its child
 * widgets takes left presses away from the page: Ctrl+press becomes an inspect request, and a
 * plain press on the sample page becomes a lookup of a sample anchor. The other calls fill the %n
 * slots of a script template with literal text, run it through run_, and parse the JSON string the
 * page returns into ElementMatch or DeclarationFacts. The rules go to the page as text that
 * rulesText caches per version. They are sent only when rulesInPage_ shows that the page lacks
 * that version, or when the page answers "need".
 */
#include "platform/page_probe.h"

#include <QChildEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QWebEngineView>
#include <QWidget>
#include <algorithm>

#include "platform/script_text.h"

namespace pavik {
namespace {

// Takes the element at a point (or the one kept) and matches the rules against it. The rules
// are {c: [[kind, text], ...], r: [[list, parts or 0, originating or 0, pseudo-elements or 0,
// keys], ...]}, kind 0 media, 1 supports, 2 any other. Only the rules with a key the element
// has (or an empty one) are matched; they are indexed by key as they arrive. A pseudo-element
// counts where the element has it (PreviewBrowser::ElementMatch). Result: "need" when the page lacks the rules, else the JSON of
// {found, element, rules: [[rule, [selector, ...], [pseudo-element selector, ...]], ...],
// conditions: [bool, ...], style: [[property, value, important], ...]}.
// %1: [x, y] or null for the element kept, %2: the rules' version, %3: the rules or null.
const char* const MatchScript = R"JS(
(function (at, version, rules) {
  var st = window.pavikInspect || (window.pavikInspect = {});
  if (rules !== null) {
    st.rules = rules;
    st.version = version;
    st.byKey = new Map();
    rules.r.forEach(function (r, i) {
      new Set(r[4]).forEach(function (key) {
        var list = st.byKey.get(key);
        if (list) list.push(i); else st.byKey.set(key, [i]);
      });
    });
  }
  if (st.version !== version) return 'need';
  var el = at ? document.elementFromPoint(at[0], at[1]) : st.element;
  if (!el || !el.isConnected || el.nodeType !== 1) return JSON.stringify({found: false});
  if (at) st.element = el;
  var test = function (s) { try { return el.matches(s); } catch (e) { return false; } };
  var has = function (name) {
    switch (name) {
      case 'before': case 'after':
        var content = getComputedStyle(el, '::' + name).content;
        return content !== 'none' && content !== 'normal';
      case 'marker': return getComputedStyle(el).display.indexOf('list-item') >= 0;
      case 'placeholder': return el.localName === 'input' || el.localName === 'textarea';
      case 'file-selector-button': case '-webkit-file-upload-button': return el.localName === 'input' && el.type === 'file';
      case 'first-line': case 'first-letter': case 'selection': return true;
      default: return false;
    }
  };
  var conditions = st.rules.c.map(function (c) {
    try { return c[0] === 0 ? matchMedia(c[1]).matches : c[0] === 1 ? CSS.supports(c[1]) : true; }
    catch (e) { return false; }
  });
  // The keys are in ASCII lower case, as subjectKey gives them.
  var lower = function (s) { return s.replace(/[A-Z]+/g, function (m) { return m.toLowerCase(); }); };
  var keys = ['', lower(el.localName)];
  if (el.id) keys.push('#' + lower(el.id));
  el.classList.forEach(function (c) { keys.push('.' + lower(c)); });
  var maybe = new Set();
  keys.forEach(function (k) { (st.byKey.get(k) || []).forEach(function (i) { maybe.add(i); }); });
  var found = [];
  Array.from(maybe).sort(function (a, b) { return a - b; }).forEach(function (i) {
    var r = st.rules.r[i], ok;
    try { ok = el.matches(r[0]); } catch (e) { return; }
    var selectors = [], pseudo = [];
    if (ok) {
      if (!r[1]) selectors.push(0);
      else r[1].forEach(function (s, k) { if (test(s)) selectors.push(k); });
    }
    if (r[2]) r[2].forEach(function (s, k) { if (s && has(r[3][k]) && test(s)) pseudo.push(k); });
    if (selectors.length || pseudo.length) found.push([i, selectors, pseudo]);
  });
  var style = [];
  for (var k = 0; k < el.style.length; k++) {
    var p = el.style[k];
    style.push([p, el.style.getPropertyValue(p), el.style.getPropertyPriority(p) === 'important']);
  }
  var name = el.localName + (el.id ? '#' + el.id : '') +
             Array.prototype.map.call(el.classList, function (c) { return '.' + c; }).join('');
  return JSON.stringify({found: true, element: name, rules: found, conditions: conditions, style: style});
})(%1, %2, %3)
)JS";

// For each declaration [property, value, important], the properties the page sets for it;
// the computed values of the properties asked for, of the element kept. Result: the JSON of
// {longhands: [[...], ...], computed: [...]}. %1: the declarations, %2: the properties.
const char* const DescribeScript = R"JS(
(function (declarations, properties) {
  var st = window.pavikInspect || (window.pavikInspect = {});
  var scratch = st.scratch || (st.scratch = document.createElement('div').style);
  var longhands = declarations.map(function (d) {
    scratch.cssText = '';
    scratch.setProperty(d[0], d[1], d[2] ? 'important' : '');
    var out = [];
    for (var i = 0; i < scratch.length; i++) out.push(scratch[i]);
    return out;
  });
  var el = st.element, cs = el && el.isConnected ? getComputedStyle(el) : null;
  var computed = properties.map(function (p) { return cs ? cs.getPropertyValue(p) : ''; });
  return JSON.stringify({longhands: longhands, computed: computed});
})(%1, %2)
)JS";

// Outlines the elements that match one of the selectors (null: the element kept), replacing
// the outline of before; with the selectors empty, only takes that away. Result: how many.
// %1: the selectors or null, %2: OutlineMost.
const char* const OutlineScript = R"JS(
(function (selectors, most) {
  var st = window.pavikInspect || (window.pavikInspect = {});
  if (st.host) { st.host.remove(); st.host = null; }
  var found = new Set();
  if (selectors === null) { if (st.element && st.element.isConnected) found.add(st.element); }
  else selectors.forEach(function (s) {
    try { document.querySelectorAll(s).forEach(function (e) { if (found.size < most) found.add(e); }); } catch (e) {}
  });
  if (!found.size) return 0;
  var set = function (e, style) {
    for (var k in style) e.style.setProperty(k, style[k], 'important');
  };
  var host = document.createElement('pavik-outline');
  set(host, {all: 'initial', display: 'block', position: 'absolute', left: '0', top: '0', width: '0', height: '0',
             overflow: 'visible', 'z-index': '2147483647', 'pointer-events': 'none'});
  var root = host.attachShadow({mode: 'closed'});
  var x = window.scrollX, y = window.scrollY;
  found.forEach(function (e) {
    var r = e.getBoundingClientRect();
    if (!r.width && !r.height) return;
    var box = document.createElement('div');
    set(box, {position: 'absolute', 'box-sizing': 'border-box', left: (r.left + x) + 'px', top: (r.top + y) + 'px',
              width: Math.max(r.width, 2) + 'px', height: Math.max(r.height, 2) + 'px',
              border: '2px solid rgb(220, 40, 140)', background: 'rgba(220, 40, 140, 0.12)'});
    root.appendChild(box);
  });
  document.documentElement.appendChild(host);
  st.host = host;
  return found.size;
})(%1, %2)
)JS";

// The name of the anchor of the sample's place at a point of the sample page ("" for none).
// %1: [x, y].
const char* const SampleScript = R"JS(
(function (at) {
  var e = document.elementFromPoint(at[0], at[1]);
  var place = e && e.closest('pavik-sample');
  var a = place && place.querySelector(':scope > a[name]');
  return a ? a.getAttribute('name') : '';
})(%1)
)JS";

// Builds a JavaScript array literal with each text quoted by jsString; an empty list gives "[]".
QString jsList(const QStringList& texts) {
    QString out = QStringLiteral("[");
    for (const QString& t : texts) {
        // A size above 1 means an item already follows the opening bracket, so the first item gets
        // no comma.
        if (out.size() > 1) out += ',';
        out += jsString(t);
    }
    return out + ']';
}

// A value that is not an array gives an empty vector, and an entry that is not a number gives 0,
// the default of QJsonValue::toInt.
std::vector<int> intsOf(const QJsonValue& value) {
    std::vector<int> out;
    for (const QJsonValue& v : value.toArray()) out.push_back(v.toInt());
    return out;
}

// A reply of {found: false} leaves every list empty and element an empty string. Each rules entry
// [i, selectors, pseudo] names a rule by its index in PageRules::rules, together with the indices
// of its matching selectors and pseudo-element selectors.
ElementMatch matchOf(const QJsonObject& o) {
    ElementMatch m;
    m.found = o.value("found").toBool();
    m.element = o.value("element").toString();
    for (const QJsonValue& r : o.value("rules").toArray()) {
        const QJsonArray a = r.toArray();
        m.rules.push_back({a.at(0).toInt(), intsOf(a.at(1)), intsOf(a.at(2))});
    }
    // The conditions line up by index with PageRules::conditions, because rulesText sends them in
    // that order.
    for (const QJsonValue& c : o.value("conditions").toArray()) m.conditions.push_back(c.toBool());
    for (const QJsonValue& d : o.value("style").toArray()) {
        const QJsonArray a = d.toArray();
        m.style.push_back({a.at(0).toString(), a.at(1).toString(), a.at(2).toBool()});
    }
    return m;
}

}  // namespace

PageInspection::PageInspection(QWebEngineView* view, PreviewBrowser& browser, RunScript run,
                               std::function<bool()> samplePage)
    : QObject(view), view_(view), browser_(browser), run_(std::move(run)), samplePage_(std::move(samplePage)) {
    // With CustomContextMenu, the view emits customContextMenuRequested instead of showing its own
    // menu; OnContextMenu gets the point both in view coordinates and on screen.
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (browser_.OnContextMenu && view_) browser_.OnContextMenu(at, view_->mapToGlobal(at));
    });
    // This covers the children that exist now; children the view adds later are caught by
    // ChildAdded in eventFilter.
    watch(view);
}

// The view and the widgets it makes to show the page (they come and go with the page's
// process) are watched for the clicks the page does not see.
void PageInspection::watch(QObject* widget) {
    widget->installEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>()) child->installEventFilter(this);
}

// Returning true keeps the event from the page. For example, a Ctrl+left press sets held_, calls
// OnInspectRequest and returns true; moves with the left button down are then swallowed, and so is
// the release, which clears held_.
bool PageInspection::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ChildAdded:
            // Only children added directly to the view are watched when they arrive; a ChildAdded
            // on a watched child passes through.
            if (watched == view_)
                if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child())) watch(child);
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton || !view_) return false;
            // The keypad flag is masked off so that it alone does not stop the comparisons with
            // ControlModifier and NoModifier below.
            const Qt::KeyboardModifiers keys = mouse->modifiers() & ~Qt::KeypadModifier;
            // Only where someone listens: the box editor's page takes its clicks as they come.
            const bool inspect = keys == Qt::ControlModifier && browser_.OnInspectRequest;
            // A plain press is taken only when OnSampleClick is set and samplePage_ reports the
            // sample page; any other press reaches the page.
            if (!inspect && !(keys == Qt::NoModifier && browser_.OnSampleClick && samplePage_())) return false;
            // From here on the press is kept from the page, so its moves and its release must be
            // kept from it too.
            held_ = true;
            // The second press of a double click is swallowed but not acted on, because the first
            // press already was.
            if (event->type() == QEvent::MouseButtonDblClick) return true;
            auto* widget = qobject_cast<QWidget*>(watched);
            const QPoint local = mouse->position().toPoint();
            // A child widget reports the press in its own coordinates, which are mapped into the
            // view's before cssPoint divides them. For example, a child placed at (0, 40) that
            // reports (10, 5) gives (10, 45).
            const QPoint at = widget && widget != view_ && view_->isAncestorOf(widget) ? widget->mapTo(view_, local) : local;
            // The view is focused here because the swallowed press never reaches the widget that
            // would take focus from it.
            view_->setFocus(Qt::MouseFocusReason);
            if (inspect) {
                browser_.OnInspectRequest(at);
            } else {
                sampleAt(at);
            }
            return true;
        }
        // A move is swallowed only while a swallowed press is held with the left button down.
        case QEvent::MouseMove: return held_ && (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton);
        case QEvent::MouseButtonRelease:
            // A release is swallowed only when its press was; releases of presses the page saw
            // pass through.
            if (!held_ || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
            held_ = false;
            return true;
        default: return false;
    }
}

QString PageInspection::cssPoint(QPoint at) const {
    // When the view is gone or reports a zoom of zero or less, 1.0 is used. At zoom 1.25 the point
    // (100, 50) becomes "[80,40]"; at 0.75 the point (30, 30) becomes "[40,40]".
    const double zoom = view_ && view_->zoomFactor() > 0 ? view_->zoomFactor() : 1.0;
    return QStringLiteral("[%1,%2]").arg(at.x() / zoom).arg(at.y() / zoom);
}

void PageInspection::sampleAt(QPoint at) {
    // An empty answer calls nothing: no sample place at the point, no named anchor in it, or no
    // value from the page.
    run_(QString::fromUtf8(SampleScript).arg(cssPoint(at)), [this](const QVariant& anchor) {
        const QString name = anchor.toString();
        if (!name.isEmpty() && browser_.OnSampleClick) browser_.OnSampleClick(name);
    });
}

const QString& PageInspection::rulesText(const PageRules& rules) {
    // The cached text serves every call with the same version. rulesText_ is never empty once
    // built, so the isEmpty check only guards the state before the first build, when textVersion_
    // is still 0.
    if (textVersion_ == rules.version && !rulesText_.isEmpty()) return rulesText_;
    QString out = QStringLiteral("{\"c\":[");
    for (size_t i = 0; i < rules.conditions.size(); ++i) {
        const PageRules::Condition& c = rules.conditions[i];
        if (i) out += ',';
        // The kind is sent as its integer: MatchScript reads 0 as a media query, 1 as a supports
        // test, and anything else as always true.
        out += QStringLiteral("[%1,%2]").arg(QString::number(int(c.kind)), jsString(c.text));
    }
    out += QStringLiteral("],\"r\":[");
    for (size_t i = 0; i < rules.rules.size(); ++i) {
        const PageRules::Rule& r = rules.rules[i];
        if (i) out += ',';
        out += '[';
        out += jsString(r.list);
        out += ',';
        // With zero or one selector, 0 is sent; the page then reports a match of the whole list as
        // selector 0 instead of testing each part.
        out += r.selectors.size() > 1 ? jsList(r.selectors) : QStringLiteral("0");
        out += ',';
        // The pseudo-element lists go only when some originating selector is non-empty. The page
        // tests a non-empty one only where the element has that pseudo-element; otherwise 0,0
        // skips the test.
        const bool pseudo = std::any_of(r.originating.begin(), r.originating.end(), [](const QString& o) { return !o.isEmpty(); });
        out += pseudo ? jsList(r.originating) + ',' + jsList(r.pseudoElements) : QStringLiteral("0,0");
        out += ',';
        out += jsList(r.keys);
        out += ']';
    }
    out += QStringLiteral("]}");
    rulesText_ = std::move(out);
    textVersion_ = rules.version;
    return rulesText_;
}

void PageInspection::inspect(const QPoint* at, std::shared_ptr<const PageRules> rules,
                             std::function<void(const ElementMatch&)> done) {
    // Without a view or rules, nothing runs and done is never called. A null `at` matches again
    // the element the page kept from the last point.
    if (!view_ || !rules) return;
    match(at ? cssPoint(*at) : QStringLiteral("null"), std::move(rules), true, std::move(done));
}

// Asks the page; when it lacks the rules, asks again with them.
void PageInspection::match(QString point, std::shared_ptr<const PageRules> rules, bool mayUseKept,
                           std::function<void(const ElementMatch&)> done) {
    // When mayUseKept is true and rulesInPage_ already equals the version, the rules are left out
    // and null is sent. rulesInPage_ is set before the answer comes, so an inspect issued
    // meanwhile does not send them again.
    const bool send = !mayUseKept || rulesInPage_ != rules->version;
    const QString script = QString::fromUtf8(MatchScript)
                               .arg(point, QString::number(rules->version), send ? rulesText(*rules) : QStringLiteral("null"));
    if (send) rulesInPage_ = rules->version;
    run_(script, [this, point, rules, send, done](const QVariant& value) {
        const QString answer = value.toString();
        // "need" means the page's stored version is not the one asked for. The retry passes
        // mayUseKept false, which sends the rules no matter what rulesInPage_ holds.
        if (answer == QLatin1String("need")) {
            if (send) return;  // it cannot keep them: nothing to say
            rulesInPage_ = 0;
            // The element at the point is taken again; the one kept is the page's.
            return match(point, rules, false, done);
        }
        // A reply that is not JSON parses to an empty object, which matchOf turns into found false
        // with empty lists.
        done(matchOf(QJsonDocument::fromJson(answer.toUtf8()).object()));
    });
}

void PageInspection::describe(const std::vector<PreviewBrowser::DeclarationQuery>& declarations,
                              const QStringList& computed, std::function<void(const DeclarationFacts&)> done) {
    // Without a view, done is never called.
    if (!view_) return;
    QString list = QStringLiteral("[");
    for (const PreviewBrowser::DeclarationQuery& d : declarations) {
        if (list.size() > 1) list += ',';
        list += QStringLiteral("[%1,%2,%3]")
                    .arg(jsString(d.property), jsString(d.value), d.important ? QStringLiteral("true") : QStringLiteral("false"));
    }
    list += ']';
    // The longhands and computed values come back in the order of `declarations` and `computed`.
    // When the element kept is missing or no longer in the document, each computed value is an
    // empty string.
    run_(QString::fromUtf8(DescribeScript).arg(list, jsList(computed)), [done](const QVariant& value) {
        const QJsonObject o = QJsonDocument::fromJson(value.toString().toUtf8()).object();
        DeclarationFacts facts;
        for (const QJsonValue& l : o.value("longhands").toArray()) {
            QStringList names;
            for (const QJsonValue& n : l.toArray()) names.append(n.toString());
            facts.longhands.push_back(names);
        }
        for (const QJsonValue& c : o.value("computed").toArray()) facts.computed.push_back(c.toString());
        done(facts);
    });
}

void PageInspection::outline(const QStringList& selectors) {
    if (!view_) return;
    // An empty list is sent as null, which outlines the element the page kept. The count the
    // script returns is ignored.
    const QString which = selectors.isEmpty() ? QStringLiteral("null") : jsList(selectors);
    run_(QString::fromUtf8(OutlineScript).arg(which, QString::number(OutlineMost)), [](const QVariant&) {});
}

void PageInspection::clearOutline() {
    if (!view_) return;
    // "[]" reaches the selectors branch with nothing to query, so the script only removes the
    // previous host and returns 0.
    run_(QString::fromUtf8(OutlineScript).arg(QStringLiteral("[]"), QString::number(OutlineMost)), [](const QVariant&) {});
}

}  // namespace pavik
