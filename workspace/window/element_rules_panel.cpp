/*
 * Builds the inspector panel and runs a two-step asynchronous exchange with the preview browser.
 * ask() sends the cached PageRules. matched() turns the page's match into one cascade entry per
 * matching rule, plus one for a style attribute, and queries each rule's declarations. described()
 * adds the longhands, listCascade() orders the entries and fill() draws the sections. Each request
 * carries an id and the rules version, so answers to older requests or documents are dropped, and
 * the weak copy of alive_ drops answers that arrive after destruction. Rows map to listed_, which
 * choose() and hover() read.
 */
#include "workspace/window/element_rules_panel.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt_text.h"
#include "workspace/document/declarations.h"

namespace pavik {
namespace {

constexpr int ListedRole = Qt::UserRole;        // the index of the entry in listed_
constexpr int PropertyRole = Qt::UserRole + 1;  // a declaration's property, as written

// A specificity with A=0, B=1, C=2 shows as "(0,1,2)".
QString specificityText(const Specificity& s) { return QStringLiteral("(%1,%2,%3)").arg(s.A).arg(s.B).arg(s.C); }

// The property whose computed value a declaration's row shows: custom properties keep their
// case, others are read in lower case.
QString computedKey(const QString& property) { return property.startsWith(QLatin1String("--")) ? property : property.toLower(); }

// The selectors whose elements a rule's outline frames: every element the rule matches, a
// pseudo-element's element for a selector that names one.
QStringList outlineSelectors(const CascadeCandidate& c) {
    // Selectors and PseudoElements are indexed alike, so a selector that names a pseudo-element
    // contributes its originating part instead of itself.
    QStringList out;
    for (size_t i = 0; i < c.Selectors.size(); ++i)
        out.append(fromCp932(c.PseudoElements[i] ? c.PseudoElements[i]->originating : c.Selectors[i]));
    return out;
}

}  // namespace

struct ElementInspector::Asking {
    // Copied from asked_ when the request is made, and compared with asked_ when each answer comes
    // back.
    std::uint64_t id = 0;
    std::uint64_t version = 0;  // of the rules asked about
    bool newElement = false;    // a point was given: another element may be there
    ElementMatch match;
    std::vector<CascadeEntry> entries;
    std::vector<const CascadeCandidate*> candidates;  // per entry; null for the style attribute
    std::vector<QStringList> outlines;                // per entry
    struct Shown {
        QString property, value;
    };
    std::vector<std::vector<Shown>> shown;  // per entry, per declaration
    std::vector<PreviewBrowser::DeclarationQuery> queries;
    // Grows in step with queries, so described() can put the n-th answer into the right
    // declaration of the right entry.
    std::vector<std::pair<size_t, size_t>> queried;  // (entry, declaration) of each query
    QStringList computed;                            // properties whose computed values are asked
};

// The panel is built hidden and only fill() shows it. Mouse tracking makes itemEntered fire on
// plain hover, and the viewport filter catches the mouse leaving the list.
ElementInspector::ElementInspector(QWidget* parent, ElementInspectorHost& host) : QObject(parent), host_(host) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("PanelInspect"));
    frame->setFrameShape(QFrame::StyledPanel);
    panel_ = frame;
    auto* column = new QVBoxLayout(panel_);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);
    auto* title = new QHBoxLayout;
    title->setSpacing(6);
    title->addWidget(new QLabel(QStringLiteral("検証:"), panel_));
    element_ = new QLabel(panel_);
    element_->setObjectName(QStringLiteral("lblInspectElement"));
    element_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    title->addWidget(element_, 1);
    auto* close = new QToolButton(panel_);
    close->setText(QStringLiteral("×"));
    close->setToolTip(QStringLiteral("閉じる"));
    close->setAutoRaise(true);
    title->addWidget(close);
    column->addLayout(title);
    list_ = new QTreeWidget(panel_);
    list_->setObjectName(QStringLiteral("TreeViewInspect"));
    list_->setColumnCount(3);
    list_->setHeaderLabels({QStringLiteral("プロパティ"), QStringLiteral("値"), QStringLiteral("計算値")});
    list_->setIndentation(12);
    list_->setMouseTracking(true);
    list_->setUniformRowHeights(true);
    list_->header()->setStretchLastSection(true);
    list_->viewport()->installEventFilter(this);
    column->addWidget(list_, 1);
    panel_->setMinimumWidth(260);
    panel_->hide();

    // Wraps a member handler so that each item signal runs through the host's guarded(), as the
    // browser's answers do.
    const auto guardedItem = [this](void (ElementInspector::*handler)(QTreeWidgetItem*)) {
        return [this, handler](QTreeWidgetItem* item) { host_.guarded([=, this] { (this->*handler)(item); }); };
    };
    connect(list_, &QTreeWidget::itemClicked, this, guardedItem(&ElementInspector::choose));
    connect(list_, &QTreeWidget::itemActivated, this, guardedItem(&ElementInspector::choose));
    connect(list_, &QTreeWidget::itemEntered, this, guardedItem(&ElementInspector::hover));
    connect(close, &QToolButton::clicked, this, [this] { host_.guarded([this] { closePanel(); }); });
}

ElementInspector::~ElementInspector() = default;

QString ElementInspector::elementName() const { return element_->text(); }

bool ElementInspector::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the list puts back the rule tree's outline, or clears a hover outline; the event
    // still goes on to the default handling.
    if (watched == list_->viewport() && event->type() == QEvent::Leave) host_.guarded([this] { restoreOutline(); });
    return QObject::eventFilter(watched, event);
}

// ---- asking the page ----

std::shared_ptr<const PageRules> ElementInspector::pageRules() {
    // Cached until documentChanged() resets it. candidates_ is built lazily from the host's
    // document and kept, so matched() and fill() index the same rules and conditions the page was
    // given.
    if (pageRules_) return pageRules_;
    if (!candidates_) candidates_.emplace(host_.document());
    auto rules = std::make_shared<PageRules>();
    rules->version = rulesVersion_;
    for (const CascadeCondition& c : candidates_->conditions()) {
        using Kind = PageRules::Condition::Kind;
        // Kinds other than media and supports are sent as Other; matched() reads the page's
        // per-condition answer only for media and supports.
        const Kind kind = c.kind == CascadeCondition::Kind::Media      ? Kind::Media
                          : c.kind == CascadeCondition::Kind::Supports ? Kind::Supports
                                                                       : Kind::Other;
        rules->conditions.push_back({kind, fromCp932(c.text)});
    }
    rules->rules.reserve(candidates_->rules().size());
    for (const CascadeCandidate& c : candidates_->rules()) {
        PageRules::Rule r;
        // For each selector of the list the page gets the selector, its originating part and its
        // pseudo-element name, with empty strings for a selector without a pseudo-element, so all
        // the lists keep the same length and index alike.
        r.list = fromCp932(c.Rule->Data.Selector);
        for (size_t k = 0; k < c.Selectors.size(); ++k) {
            r.selectors.append(fromCp932(c.Selectors[k]));
            const std::optional<PseudoElementPart>& pseudo = c.PseudoElements[k];
            r.originating.append(pseudo ? fromCp932(pseudo->originating) : QString());
            r.pseudoElements.append(pseudo ? fromCp932(pseudo->name) : QString());
            r.keys.append(fromCp932(subjectKey(pseudo ? pseudo->originating : c.Selectors[k])));
        }
        rules->rules.push_back(std::move(r));
    }
    pageRules_ = std::move(rules);
    return pageRules_;
}

void ElementInspector::inspectAt(QPoint at) {
    // Started here so that OnListed reports the time from the request to the filled list.
    since_.start();
    ask(&at);
}

void ElementInspector::ask(const QPoint* at) {
    PreviewBrowser* browser = host_.browser();
    if (!browser) return;
    auto asking = std::make_shared<Asking>();
    // Raising asked_ makes the answers to all earlier requests stale.
    asking->id = ++asked_;
    asking->newElement = at != nullptr;
    std::shared_ptr<const PageRules> rules = pageRules();
    asking->version = rules->version;
    // The callback holds only a weak copy of alive_; once the inspector and its alive_ are
    // destroyed, the callback does nothing.
    auto answer = [this, asking, alive = std::weak_ptr<int>(alive_)](const ElementMatch& match) {
        if (!alive.expired()) host_.guarded([&] { matched(asking, match); });
    };
    // ask(nullptr) comes from documentChanged() and pageShown(), which have no new point to give.
    if (at)
        browser->inspectAt(*at, std::move(rules), answer);
    else
        browser->inspectAgain(std::move(rules), answer);
}

void ElementInspector::matched(const std::shared_ptr<Asking>& asking, const ElementMatch& match) {
    // A newer request is on its way, or the document changed meanwhile (and asks anew).
    if (asking->id != asked_ || asking->version != rulesVersion_ || !candidates_) return;
    if (!match.found) {
        // A miss at a clicked point only shows a notice and keeps the current list. A miss on a
        // repeated request greys the list and stops following the element.
        if (asking->newElement) {
            host_.showNotice(QStringLiteral("その位置に要素がありません"));
        } else {
            inspected_ = false;
            showNothing(QStringLiteral("(ページにありません)"));
        }
        return;
    }
    inspected_ = true;
    asking->match = match;
    Asking& a = *asking;
    // A rule holds when each condition around it holds. Media and supports take the page's answer
    // by condition index, and an index past that answer counts as false. Starting-style blocks
    // never hold here, and any other kind counts as true.
    const auto holds = [&](const CascadeCandidate& c) {
        return std::all_of(c.Conditions.begin(), c.Conditions.end(), [&](size_t k) {
            switch (candidates_->conditions()[k].kind) {
                case CascadeCondition::Kind::Media:
                case CascadeCondition::Kind::Supports: return k < match.conditions.size() && match.conditions[k];
                case CascadeCondition::Kind::StartingStyle: return false;  // only before the first style
                default: return true;
            }
        });
    };
    for (const ElementMatch::Rule& r : match.rules) {
        // Rule indices outside the candidates are skipped. A rule matched through its own
        // selectors goes to Applied, and one matched only through pseudo-element selectors goes to
        // PseudoElement; either goes to ConditionFalse when a surrounding condition fails.
        if (r.rule < 0 || static_cast<size_t>(r.rule) >= candidates_->rules().size()) continue;
        const CascadeCandidate& c = candidates_->rules()[static_cast<size_t>(r.rule)];
        const bool element = !r.selectors.empty();
        const std::vector<int>& selectors = element ? r.selectors : r.pseudoElement;
        CascadeEntry e;
        e.Order = static_cast<size_t>(r.rule);
        // The entry's specificity is the largest among the selectors that matched, as
        // Specificity's ordering ranks them; out-of-range selector indices are ignored.
        for (const int k : selectors)
            if (k >= 0 && static_cast<size_t>(k) < c.Specificities.size())
                e.Specificity = std::max(e.Specificity, c.Specificities[static_cast<size_t>(k)]);
        e.Group = !holds(c) ? CascadeGroup::ConditionFalse : element ? CascadeGroup::Applied : CascadeGroup::PseudoElement;
        std::vector<Asking::Shown> shown;
        for (const Declaration& d : c.Rule->Declarations) {
            if (d.Name.empty()) continue;  // text browsers ignore
            // The mark is split off so that the page is asked about the bare value with a flag;
            // the shown value gets " !important" appended back.
            const ValueImportance v = splitImportance(d.Value);
            const bool important = !v.mark.empty();
            // The pair is recorded before the entry and the declaration are pushed, so it names
            // the slots about to be filled.
            a.queried.emplace_back(a.entries.size(), e.Declarations.size());
            a.queries.push_back({fromCp932(d.Name), fromCp932(v.value), important});
            e.Declarations.push_back({important, {}});
            shown.push_back({fromCp932(d.Name), fromCp932(v.value) + (important ? QStringLiteral(" !important") : QString())});
        }
        a.entries.push_back(std::move(e));
        a.candidates.push_back(&c);
        a.outlines.push_back(outlineSelectors(c));
        a.shown.push_back(std::move(shown));
    }
    // The style attribute's declarations get no page query. Each one's longhands are preset to the
    // property itself, and the entry has no candidate and an empty outline, which hover() treats
    // as the element.
    if (!match.style.empty()) {
        CascadeEntry e;
        e.StyleAttribute = true;
        std::vector<Asking::Shown> shown;
        for (const ElementMatch::Declaration& d : match.style) {
            e.Declarations.push_back({d.important, {toCp932(d.property)}});
            shown.push_back({d.property, d.value + (d.important ? QStringLiteral(" !important") : QString())});
        }
        a.entries.push_back(std::move(e));
        a.candidates.push_back(nullptr);
        a.outlines.emplace_back();
        a.shown.push_back(std::move(shown));
    }
    // Computed values are asked only for properties of applied entries, each key once; "Color" and
    // "color" both become "color" and are asked once.
    for (size_t i = 0; i < a.entries.size(); ++i) {
        if (a.entries[i].Group != CascadeGroup::Applied) continue;
        for (const Asking::Shown& s : a.shown[i])
            if (const QString key = computedKey(s.property); !a.computed.contains(key)) a.computed.append(key);
    }
    PreviewBrowser* browser = host_.browser();
    // The browser may have gone between the two answers, and then the request ends here.
    if (!browser) return;
    browser->describe(a.queries, a.computed, [this, asking, alive = std::weak_ptr<int>(alive_)](const DeclarationFacts& facts) {
        if (!alive.expired()) host_.guarded([&] { described(asking, facts); });
    });
}

void ElementInspector::described(const std::shared_ptr<Asking>& asking, const DeclarationFacts& facts) {
    // documentChanged() raises rulesVersion_ whenever it resets candidates_, so the version check
    // also covers fill()'s use of candidates_.
    if (asking->id != asked_ || asking->version != rulesVersion_) return;
    Asking& a = *asking;
    // The n-th answer belongs to the n-th query. The loop stops at the shorter of the two lists,
    // which leaves any unanswered declaration with no longhands.
    for (size_t q = 0; q < a.queried.size() && q < facts.longhands.size(); ++q) {
        std::vector<std::string>& longhands = a.entries[a.queried[q].first].Declarations[a.queried[q].second].Longhands;
        for (const QString& l : facts.longhands[q]) longhands.push_back(toCp932(l));
    }
    fill(a, listCascade(a.entries), facts);
}

// ---- the list ----

void ElementInspector::fill(const Asking& a, const CascadeListing& listing, const DeclarationFacts& facts) {
    // Values pair with a.computed by position. A key with no value in facts stays out of the hash,
    // and its cell shows an empty string.
    QHash<QString, QString> computed;
    for (qsizetype i = 0; i < a.computed.size() && static_cast<size_t>(i) < facts.computed.size(); ++i)
        computed.insert(a.computed[i], facts.computed[static_cast<size_t>(i)]);
    // Repainting is held off during the rebuild. Enabling the list undoes the greying done by
    // showNothing().
    list_->setUpdatesEnabled(false);
    list_->setEnabled(true);
    list_->clear();
    listed_.clear();
    element_->setText(a.match.element);
    const QColor dim = list_->palette().color(QPalette::Disabled, QPalette::Text);
    const auto addSection = [&](const QString& caption, const std::vector<size_t>& entries) {
        // The caption is followed by the entry count in parentheses: three entries give "(3)".
        auto* section = new QTreeWidgetItem(list_, {QStringLiteral("%1 (%2)").arg(caption).arg(entries.size())});
        section->setFirstColumnSpanned(true);
        // Section rows are enabled but cannot be selected; they carry no ListedRole.
        section->setFlags(Qt::ItemIsEnabled);
        QFont bold = section->font(0);
        bold.setBold(true);
        section->setFont(0, bold);
        for (const size_t i : entries) {
            const CascadeEntry& e = a.entries[i];
            const CascadeCandidate* c = a.candidates[i];
            Listed listed;
            listed.rule = c ? c->Rule : nullptr;
            listed.keptBlock = c && c->KeptBlock;
            listed.styleAttribute = !c;
            listed.outline = a.outlines[i];
            QString text = QStringLiteral("style 属性");
            if (c) {
                text.clear();
                // Each enclosing condition comes first, in the order of c->Conditions, followed by
                // the selector list and its specificity.
                for (const size_t k : c->Conditions)
                    text += fromCp932(conditionText(candidates_->conditions()[k])) + QStringLiteral(" › ");
                text += fromCp932(c->Rule->Data.Selector) + QStringLiteral("  ") + specificityText(e.Specificity);
            }
            auto* rule = new QTreeWidgetItem(section, {text});
            rule->setFirstColumnSpanned(true);
            // The index equals the position this entry gets in listed_ a few lines below.
            rule->setData(0, ListedRole, static_cast<int>(listed_.size()));
            if (listed.keptBlock)
                rule->setToolTip(0, QStringLiteral("テキストのまま保たれたブロックのルールです (ルールツリーにはありません)"));
            else if (c)
                rule->setToolTip(0, QStringLiteral("特異度 %1、ファイルの %2 番目のルール").arg(specificityText(e.Specificity)).arg(e.Order + 1));
            listed_.push_back(std::move(listed));
            for (size_t k = 0; k < e.Declarations.size(); ++k) {
                const Asking::Shown& s = a.shown[i][k];
                // listing.States is indexed like a.entries and their declarations.
                const DeclarationState state = listing.States[i][k];
                const bool applied = e.Group == CascadeGroup::Applied;
                // Only applied entries show a computed value; rows of the other sections leave
                // that column empty.
                auto* decl = new QTreeWidgetItem(rule, {s.property, s.value, applied ? computed.value(computedKey(s.property)) : QString()});
                // Declaration rows carry their rule's index too, so choosing or hovering either
                // row finds the same Listed entry.
                decl->setData(0, ListedRole, rule->data(0, ListedRole));
                decl->setData(0, PropertyRole, s.property);
                QString tip;
                switch (state) {
                    case DeclarationState::InEffect: break;
                    case DeclarationState::Overridden: tip = QStringLiteral("上書きされています"); break;
                    case DeclarationState::PartlyOverridden: tip = QStringLiteral("一部が上書きされています"); break;
                    case DeclarationState::Dropped: tip = QStringLiteral("ブラウザが読めない宣言です"); break;
                    case DeclarationState::NotApplied: break;
                }
                // Overridden and dropped declarations are struck through and partly overridden
                // ones are italic. Anything but in effect or partly overridden is dimmed. All of
                // this covers the property and value columns, while the computed column keeps its
                // plain style.
                const bool struck = state == DeclarationState::Overridden || state == DeclarationState::Dropped;
                for (int col = 0; col < 2; ++col) {
                    QFont f = decl->font(col);
                    f.setStrikeOut(struck);
                    f.setItalic(state == DeclarationState::PartlyOverridden);
                    decl->setFont(col, f);
                    if (state != DeclarationState::InEffect && state != DeclarationState::PartlyOverridden)
                        decl->setForeground(col, dim);
                    if (!tip.isEmpty()) decl->setToolTip(col, tip);
                }
            }
        }
    };
    // The applied section is always added, even with no entries; the other two sections only when
    // they have entries.
    addSection(QStringLiteral("一致するルール"), listing.Applied);
    if (!listing.ConditionFalse.empty()) addSection(QStringLiteral("条件を満たさないブロックのルール"), listing.ConditionFalse);
    if (!listing.PseudoElement.empty()) addSection(QStringLiteral("疑似要素のルール"), listing.PseudoElement);
    list_->expandAll();
    list_->resizeColumnToContents(0);
    list_->setUpdatesEnabled(true);
    panel_->show();
    // nsecsElapsed is in nanoseconds, so dividing by 1e6 gives milliseconds.
    if (OnListed) OnListed(static_cast<double>(since_.nsecsElapsed()) / 1e6);
}

void ElementInspector::showNothing(const QString& why) {
    // Keeps the first space-separated word of the current text: "abc def" becomes "abc " followed
    // by the reason.
    element_->setText(element_->text().section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ') + why);
    // Rows stay on screen greyed, and their rules can no longer be chosen.
    for (Listed& l : listed_) l.rule = nullptr;
    list_->setEnabled(false);
}

void ElementInspector::documentChanged() {
    // The listed rule pointers are nulled because their nodes may be gone; choose() ignores such
    // rows until the list is refilled.
    candidates_.reset();
    pageRules_.reset();
    ++rulesVersion_;
    for (Listed& l : listed_) l.rule = nullptr;  // they may be gone
    if (!inspected_ || panel_->isHidden()) return;
    // The new request is deferred to the event loop, and the condition is checked again then,
    // because the panel may be closed before it runs.
    QTimer::singleShot(0, this, [this] {
        host_.guarded([this] {
            if (inspected_ && !panel_->isHidden()) {
                since_.start();
                ask(nullptr);
            }
        });
    });
}

void ElementInspector::pageShown() {
    if (inspected_ && !panel_->isHidden()) {
        since_.start();
        ask(nullptr);
    }
    // The page was shown anew, so the rule tree's outline is drawn again.
    if (!selectedOutline_.isEmpty()) restoreOutline();
}

void ElementInspector::closePanel() {
    panel_->hide();
    inspected_ = false;
    ++asked_;  // an answer on its way is not shown
    list_->clear();
    listed_.clear();
    restoreOutline();
}

// ---- choosing and hovering ----

void ElementInspector::choose(QTreeWidgetItem* item) {
    // Section rows carry no ListedRole and are ignored. A declaration row passes its property,
    // while a rule row has no PropertyRole and passes an empty one, meaning the rule alone.
    const QVariant at = item ? item->data(0, ListedRole) : QVariant();
    if (!at.isValid() || at.toInt() < 0 || static_cast<size_t>(at.toInt()) >= listed_.size()) return;
    const Listed l = listed_[static_cast<size_t>(at.toInt())];
    if (l.keptBlock) {
        host_.showNotice(QStringLiteral("このルールはテキストのまま保たれたブロックの中にあり、ルールツリーにはありません"));
        return;
    }
    if (!l.rule) return;
    host_.selectRule(l.rule, toCp932(item->data(0, PropertyRole).toString()));
}

void ElementInspector::hover(QTreeWidgetItem* item) {
    const QVariant at = item ? item->data(0, ListedRole) : QVariant();
    PreviewBrowser* browser = host_.browser();
    if (!browser || !at.isValid() || static_cast<size_t>(at.toInt()) >= listed_.size()) return;
    const Listed& l = listed_[static_cast<size_t>(at.toInt())];
    // A rule with no selectors to outline leaves the current outline in place.
    if (!l.styleAttribute && l.outline.isEmpty()) return;
    browser->outline(l.outline);  // the style attribute: the element
    // Tells restoreOutline() that a hover outline may need clearing.
    outlined_ = true;
}

void ElementInspector::outlineSelected(const CssRuleNode* rule, bool on) {
    QStringList selectors;
    if (rule && on) {
        for (const std::string& s : complexSelectors(rule->Data.Selector)) {
            const std::optional<PseudoElementPart> pseudo = pseudoElementOf(s);
            selectors.append(fromCp932(pseudo ? pseudo->originating : s));
        }
    }
    if (selectors == selectedOutline_) return;  // a hovered rule keeps its outline
    selectedOutline_ = std::move(selectors);
    restoreOutline();
}

void ElementInspector::restoreOutline() {
    PreviewBrowser* browser = host_.browser();
    if (!browser) return;
    // The rule tree's outline wins over a hover outline. With none, the page's outline is cleared
    // only when one may be there.
    if (!selectedOutline_.isEmpty()) {
        browser->outline(selectedOutline_);
        outlined_ = true;
    } else if (outlined_) {
        browser->clearOutline();
        outlined_ = false;
    }
}

}  // namespace pavik
