/*
 * Builds and drives the value-editing column: a tag box with browser support lamps, a line showing
 * the current value, and a scrolling PanelCommon that is refilled for each property. Editors live
 * hidden under PanelHide until showControls() moves the ones a plan lists into PanelCommon, and
 * reset() parks them all again. showPanel() fills editors from a ValuePanelPlan. User input
 * reaches the host through On* callbacks, each run inside host_.guarded. Commits go through
 * store(), which asks host_.commitValue and, if it accepts, updates the shown value, swatch and
 * syntax editors. A "typedByUser" property on each line marks pending typing, and committing_
 * keeps the commit paths from re-entering one another.
 */
#include "workspace/window/value_area.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "components/a_led.h"
#include "platform/cp932.h"
#include "platform/page_resources.h"
#include "platform/qt_colors.h"
#include "platform/qt_text.h"
#include "vocabulary/css_hints.h"
#include "workspace/window/box_undo_keys.h"
#include "workspace/window/main_window_services.h"
#include "workspace/window/window_layout.h"

namespace pavik {
namespace {

// The view's length is passed explicitly, since a string_view need not be terminated.
QString utf8(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// A small titled lamp cell: the lamp beside its browser name.
QWidget* lampCell(QWidget* parent, TALed*& lamp, const char* name, const QString& label) {
    // The lamp is handed back through the reference, so the caller's member points at it once the
    // cell is built.
    auto* cell = new QWidget(parent);
    auto* l = new QHBoxLayout(cell);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    lamp = named(new TALed(cell), name);
    lamp->setLEDStyle(LEDSqSmall);
    lamp->setBlink(false);
    l->addWidget(lamp);
    l->addWidget(new QLabel(label, cell));
    return cell;
}

// The longest value put into a one-line box. A line lays out its whole text at every
// keystroke and repaint, which takes seconds from about a million characters on: a longer
// value is not shown there, and so cannot be edited or cut there either.
constexpr qsizetype LongestEditedValue = 100000;

// Only the unit radios are direct children of the group. A button's place in this list is the unit
// index that unitIndex() and setUnitIndex() use.
QList<QRadioButton*> sizeButtons(const QGroupBox* group) {
    return group->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

// A box never marked reads as false, because a missing property converts to false.
bool ValueArea::typedInto(const QLineEdit* line) { return line->property("typedByUser").toBool(); }
void ValueArea::markTyped(QLineEdit* line, bool typed) {
    // Typing stored or dropped is no longer the box's to undo: its history starts anew.
    if (!typed && line->isUndoAvailable()) {
        // Setting the same text clears the line's undo history without changing what it shows.
        // Signals are blocked, so no edit or change handler sees this.
        const QSignalBlocker quiet(line);
        line->setText(line->text());
    }
    // textEdited sets this flag on the user's edits. Storing, refusing or undoing clears it.
    line->setProperty("typedByUser", typed);
}

ValueArea::ValueArea(QWidget* column, QAction* fileOpenURL, ValueAreaHost& host) : QObject(column), host_(host) {
    // Building must come before connecting, since connectEditors() reaches the widgets through the
    // members build() sets. showSwatch({}) starts the swatch plain.
    build(column, fileOpenURL);
    connectEditors();
    showSwatch({});
}

void ValueArea::build(QWidget* parent, QAction* fileOpenURL) {
    QVBoxLayout* column = tightColumn(parent);
    column->setContentsMargins(4, 2, 4, 4);
    column->setSpacing(4);

    // The selector becomes this box's title in showRule(), elided when the column is narrow.
    GroupBoxTagInfo = named(new ElidedTitleBox(parent), "GroupBoxTagInfo");
    auto* info = new QGridLayout(GroupBoxTagInfo);
    info->setContentsMargins(6, 4, 6, 4);
    info->setHorizontalSpacing(10);
    info->setVerticalSpacing(3);
    auto* tagCaption = new QLabel(QStringLiteral("タグ情報:"), GroupBoxTagInfo);
    lblTagInfo = named(new QLabel(GroupBoxTagInfo), "lblTagInfo");
    lblTagInfo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);  // a long block condition widens nothing
    auto* childCaption = new QLabel(QStringLiteral("分類:"), GroupBoxTagInfo);
    lblChildInfo = named(new QLabel(GroupBoxTagInfo), "lblChildInfo");
    info->addWidget(tagCaption, 0, 0);
    info->addWidget(lblTagInfo, 0, 1);
    info->addWidget(childCaption, 1, 0);
    info->addWidget(lblChildInfo, 1, 1);
    auto* lamps = new QWidget(GroupBoxTagInfo);
    auto* lampRow = new QHBoxLayout(lamps);
    lampRow->setContentsMargins(0, 0, 0, 0);
    lampRow->setSpacing(12);
    // Each lampCell call stores its lamp into the member passed by reference.
    lampRow->addWidget(lampCell(lamps, ALedIe5, "ALedIe5", QStringLiteral("IE5.5")));
    lampRow->addWidget(lampCell(lamps, ALedNS4, "ALedNS4", QStringLiteral("NS4")));
    lampRow->addWidget(lampCell(lamps, ALedNS6, "ALedNS6", QStringLiteral("NS6")));
    lampRow->addStretch(1);
    info->addWidget(lamps, 2, 0, 1, 2);
    // Today's browsers, and the Baseline status below them. Neither widens the column: in a
    // narrow one the row is cut at its right and the status elided.
    auto* current = new QWidget(GroupBoxTagInfo);
    current->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* currentRow = new QHBoxLayout(current);
    currentRow->setContentsMargins(0, 0, 0, 0);
    currentRow->setSpacing(12);
    // The three name indices match the lamp order that setCurrentSupport() uses for the plan's
    // lamp and hint arrays.
    currentRow->addWidget(lampCell(current, ALedChrome, "ALedChrome", utf8(CurrentBrowserNames[0])));
    currentRow->addWidget(lampCell(current, ALedFirefox, "ALedFirefox", utf8(CurrentBrowserNames[1])));
    currentRow->addWidget(lampCell(current, ALedSafari, "ALedSafari", utf8(CurrentBrowserNames[2])));
    currentRow->addStretch(1);
    info->addWidget(current, 3, 0, 1, 2);
    lblBaseline = named(new ElidedLabel(GroupBoxTagInfo), "lblBaseline");
    lblBaseline->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    info->addWidget(lblBaseline, 4, 0, 1, 2);
    info->setColumnStretch(1, 1);
    column->addWidget(GroupBoxTagInfo);

    GroupBoxNowData = named(new QGroupBox(QStringLiteral("現在の設定"), parent), "GroupBoxNowData");
    StaticTxtNowData = named(new ElidedLabel(GroupBoxNowData), "StaticTxtNowData");
    StaticTxtNowData->setSelectable(true);
    tightColumn(GroupBoxNowData)->addWidget(StaticTxtNowData);
    // The current-value box starts hidden; the panel is empty until a value is shown.
    GroupBoxNowData->hide();
    column->addWidget(GroupBoxNowData);

    ScrollBoxSet = named(new QScrollArea(parent), "ScrollBoxSet");
    ScrollBoxSet->setWidgetResizable(true);
    ScrollBoxSet->setFrameShape(QFrame::StyledPanel);
    // A click on a control that takes no focus (a unit) leaves it where it is, in the box
    // being typed into, rather than giving it to the panel around.
    ScrollBoxSet->setFocusPolicy(Qt::NoFocus);
    auto* scrollContents = new QWidget;
    QVBoxLayout* scrollColumn = tightColumn(scrollContents);
    PanelCommon = named(new QWidget(scrollContents), "PanelCommon");
    auto* common = new QVBoxLayout(PanelCommon);
    common->setContentsMargins(3, 3, 3, 3);
    common->setSpacing(3);
    // Stretch factor 1 lets the panel take the scroll area's spare height.
    scrollColumn->addWidget(PanelCommon, 1);
    PanelCommon->hide();
    ScrollBoxSet->setWidget(scrollContents);
    column->addWidget(ScrollBoxSet, 1);

    // Holder of the value editors not in use.
    PanelHide = named(new QWidget(parent), "PanelHide");
    // PanelHide is never shown. Parenting an editor to it is how this class marks it as not in use
    // (see inUse()).
    PanelHide->hide();

    // Length editor: unit choice, number, unit text.
    PanelSizeSelect = named(new QWidget(PanelHide), "PanelSizeSelect");
    RadioGroupSize = named(new QGroupBox(QStringLiteral("サイズ"), PanelSizeSelect), "RadioGroupSize");
    // Two columns, so that the number and the keyword list stay in sight in a low pane.
    auto* units = new QGridLayout(RadioGroupSize);
    units->setContentsMargins(6, 2, 6, 2);
    units->setHorizontalSpacing(12);
    units->setVerticalSpacing(1);
    const char* unitCaptions[] = {"大文字を基準", "小文字を基準", "ピクセル", "パーセント"};
    // The four units fill a 2×2 grid, with row i/2 and column i%2. For example, unit 3 goes to row
    // 1, column 1.
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(unitCaptions[i]), RadioGroupSize);
        r->setObjectName(QStringLiteral("RadioGroupSizeItem%1").arg(i));
        r->setChecked(i == DefaultSizeUnit);
        units->addWidget(r, i / 2, i % 2);
    }
    // EditCommon normally sits at row 1 of the size grid. showControls() may move it into
    // PanelURL, and reset() brings it back.
    EditCommon = named(new QLineEdit(PanelSizeSelect), "EditCommon");
    holdAnyLength(EditCommon);
    TxtCommon = named(new QLabel(QStringLiteral("%"), PanelSizeSelect), "TxtCommon");
    TxtCommon->setMinimumWidth(24);
    auto* sizeGrid = new QGridLayout(PanelSizeSelect);
    sizeGrid->setContentsMargins(0, 0, 0, 0);
    sizeGrid->setHorizontalSpacing(4);
    sizeGrid->addWidget(RadioGroupSize, 0, 0, 1, 2);
    sizeGrid->addWidget(EditCommon, 1, 0);
    sizeGrid->addWidget(TxtCommon, 1, 1);

    CmbBoxCommon = named(new QComboBox(PanelHide), "CmbBoxCommon");
    CmbBoxCommon2 = named(new QComboBox(PanelHide), "CmbBoxCommon2");
    for (QComboBox* c : {CmbBoxCommon, CmbBoxCommon2}) {
        c->setEditable(true);
        holdAnyLength(c->lineEdit());
        // A typed text is never added as a list item; it is committed as a value instead.
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMaxVisibleItems(20);
    }
    MemoHint = named(new QPlainTextEdit(PanelHide), "MemoHint");
    MemoHint->setReadOnly(true);
    MemoHint->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoHint->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab stops fall every sixteen widths of 'x' in the hint's font.
    MemoHint->setTabStopDistance(MemoHint->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 16);
    RichEditHint = named(new QTextEdit(PanelHide), "RichEditHint");
    RichEditHint->setReadOnly(true);
    PanelSwatch = named(new QWidget(PanelHide), "PanelSwatch");
    auto* swatchRow = new QHBoxLayout(PanelSwatch);
    swatchRow->setContentsMargins(0, 0, 0, 0);
    swatchRow->setSpacing(6);
    ShapeColor = named(new QLabel(PanelSwatch), "ShapeColor");
    ShapeColor->setCursor(Qt::PointingHandCursor);
    // The fixed size also fixes the crossed-out pixmap that showSwatch() draws at this size.
    ShapeColor->setFixedSize(72, 36);
    StaticTxtSwatch = named(new ElidedLabel(PanelSwatch), "StaticTxtSwatch");
    StaticTxtSwatch->setSelectable(true);
    swatchRow->addWidget(ShapeColor);
    swatchRow->addWidget(StaticTxtSwatch, 1);
    BitBtnClear = named(new QPushButton(QStringLiteral("クリア"), PanelHide), "BitBtnClear");
    BitBtnClear->setToolTip(QStringLiteral("値のクリア"));
    BitBtnClear->setStatusTip(QStringLiteral("値を無指定にします"));
    CheckBoxColor = named(new QCheckBox(QStringLiteral("透過"), PanelHide), "CheckBoxColor");
    StaticTxtFont = named(new ElidedLabel(PanelHide), "StaticTxtFont");
    // Until a font is shown, the box reads the no-value text. reset() restores that text.
    StaticTxtFont->setFullText(utf8(NoValueText));
    StaticTxtFont->setCursor(Qt::PointingHandCursor);
    StaticTxtFont->setAutoFillBackground(true);
    StaticTxtFont->setStyleSheet(
        QStringLiteral("QLabel { background: white; color: black; border: 1px solid #a0a0a0; padding: 3px; }"));
    PanelURL = named(new QWidget(PanelHide), "PanelURL");
    auto* urlRow = new QHBoxLayout(PanelURL);
    urlRow->setContentsMargins(0, 0, 0, 0);
    urlRow->setSpacing(3);
    SBOpenURL = named(new QToolButton(PanelHide), "SBOpenURL");
    SBOpenURL->setDefaultAction(fileOpenURL);
    // Every editor starts hidden. reset() hides this same list, plus the syntax panels, before
    // each new panel.
    for (QWidget* w : std::initializer_list<QWidget*>{PanelSizeSelect, CmbBoxCommon, CmbBoxCommon2, MemoHint,
                                                      RichEditHint, PanelSwatch, BitBtnClear, CheckBoxColor,
                                                      StaticTxtFont, SBOpenURL, PanelURL})
        w->hide();
    for (QLineEdit* line : {EditCommon, CmbBoxCommon->lineEdit(), CmbBoxCommon2->lineEdit()}) showWholeTextInTooltip(line);
    // The syntax editors are built last. reset(), showControls() and the commit paths rely on them
    // existing.
    buildSyntaxEditors();
}

void ValueArea::connectEditors() {
    // Each handler is wrapped to run through host_.guarded. The lambda keeps its own copy of the
    // handler, so the temporary passed in may go.
    auto run = [this](std::function<void()> handler) { return [this, handler] { host_.guarded(handler); }; };
    for (QRadioButton* r : sizeButtons(RadioGroupSize)) {
        // A click leaves the focus in the number box: number and unit are stored together.
        r->setFocusPolicy(Qt::TabFocus);
        connect(r, &QRadioButton::clicked, this, run([this] {
                    if (OnSizeClick) OnSizeClick();
                    // A unit click can make unitChanged() true, so the host recounts the pending
                    // typing.
                    host_.typedTextChanged();
                }));
    }
    for (QLineEdit* line : {EditCommon, CmbBoxCommon->lineEdit(), CmbBoxCommon2->lineEdit()})
        connect(line, &QLineEdit::textEdited, this, run([this, line] {
                    markTyped(line, true);
                    host_.typedTextChanged();
                }));
    // A drop-down's own handler of editingFinished, connected before these, turns a typed
    // text that names an item into a choice of that item (activated).
    const auto fire = [](const std::function<void(bool)>& event, bool on) {
        // An unset callback is skipped. The flag tells the callback whether the change came from
        // the line's editingFinished (true) or from choosing an item (false).
        if (event) event(on);
    };
    connect(CmbBoxCommon, &QComboBox::activated, this, run([this, fire] { fire(OnCommonChange, false); }));
    connect(CmbBoxCommon->lineEdit(), &QLineEdit::editingFinished, this,
            run([this, fire] { fire(OnCommonChange, true); }));
    connect(CmbBoxCommon2, &QComboBox::activated, this, run([this, fire] { fire(OnCommon2Change, false); }));
    connect(CmbBoxCommon2->lineEdit(), &QLineEdit::editingFinished, this,
            run([this, fire] { fire(OnCommon2Change, true); }));
    connect(EditCommon, &QLineEdit::returnPressed, this, run([this] {
                // Return also ends editing, which fires OnEditCommit(true) through the
                // editingFinished connection below.
                if (OnEditKeyDown) OnEditKeyDown(Qt::Key_Return);
            }));
    connect(EditCommon, &QLineEdit::editingFinished, this, run([this, fire] { fire(OnEditCommit, true); }));
    connect(CheckBoxColor, &QCheckBox::clicked, this, run([this] {
                if (OnColorCheckClick) OnColorCheckClick();
            }));
    connect(BitBtnClear, &QPushButton::clicked, this, run([this] {
                if (OnClearClick) OnClearClick();
            }));
    // Clicks on these three widgets are handled in eventFilter().
    for (QWidget* w : std::initializer_list<QWidget*>{EditCommon, ShapeColor, StaticTxtFont}) w->installEventFilter(this);
    connectSyntaxEditors();
    // The undo keys undo a box's typing while it holds some, else the document's changes.
    auto* undoKeys = new BoxUndoKeys(this, [](const QLineEdit* line) { return typedInto(line); },
                                     [this](QLineEdit* line) {
                                         // Dropping a box's typing clears its mark and its undo
                                         // history, and the host recounts what is pending.
                                         markTyped(line, false);
                                         host_.typedTextChanged();
                                     });
    // Both each drop-down and its line are watched, so the keys are caught whichever of them holds
    // the focus.
    for (QWidget* box : std::initializer_list<QWidget*>{EditCommon, CmbBoxCommon, CmbBoxCommon->lineEdit(), CmbBoxCommon2,
                                                        CmbBoxCommon2->lineEdit()})
        undoKeys->watch(box);
}

bool ValueArea::eventFilter(QObject* watched, QEvent* event) {
    const auto leftButton = [event](QEvent::Type type) {
        // The type is tested before the cast, so the cast is reached only for mouse events.
        return event->type() == type && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    };
    if (watched == EditCommon && leftButton(QEvent::MouseButtonRelease)) {
        host_.guarded([this] {
            // A left release in the number box commits as a click, not as Enter. The event still
            // goes on, so the box handles the release as usual.
            if (OnEditCommit) OnEditCommit(false);
        });
    } else if (watched == ShapeColor && leftButton(QEvent::MouseButtonPress)) {
        host_.guarded([this] {
            if (OnSwatchMouseDown) OnSwatchMouseDown();
        });
        // A press on the swatch or the font box is consumed, so the label itself never sees it.
        return true;
    } else if (watched == StaticTxtFont && leftButton(QEvent::MouseButtonPress)) {
        host_.guarded([this] {
            if (OnFontMouseDown) OnFontMouseDown();
        });
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// ---- Shown by the window -------------------------------------------------------------------

void ValueArea::reset() {
    // Hiding a focused drop-down ends its editing: what the user typed there was already
    // stored when the focus left it, and nothing is stored from here.
    for (QLineEdit* line : {EditCommon, CmbBoxCommon->lineEdit(), CmbBoxCommon2->lineEdit(), EditSyntaxNumber,
                            EditSyntaxText, EditCustomName})
        markTyped(line, false);
    // Marks are cleared before the panel goes, so nothing hidden is later counted as typed.
    kind_ = ValuePanelKind::None;
    syntax_.reset();
    auto* common = static_cast<QVBoxLayout*>(PanelCommon->layout());
    while (QLayoutItem* item = common->takeAt(0)) delete item;
    for (QWidget* w : std::initializer_list<QWidget*>{PanelSizeSelect, CmbBoxCommon, CmbBoxCommon2, MemoHint,
                                                      RichEditHint, PanelSwatch, BitBtnClear, CheckBoxColor,
                                                      StaticTxtFont, SBOpenURL, PanelURL, StaticTxtSyntax,
                                                      PanelSyntaxNumber, PanelSyntaxText, PanelCustomName}) {
        w->hide();
        // Reparenting takes each editor out of PanelCommon or PanelURL, and it makes inUse() false
        // for the editor until it is shown again.
        w->setParent(PanelHide);
    }
    // EditCommon goes back into the size grid, undoing the move into PanelURL made for an image
    // address.
    static_cast<QGridLayout*>(PanelSizeSelect->layout())->addWidget(EditCommon, 1, 0);
    EditCommon->show();
    PanelCommon->hide();

    EditCommon->setText(QString());  // with no history of its own to undo
    // Re-enables a box that showPanel() disabled for an over-long value, and drops its
    // placeholder.
    EditCommon->setEnabled(true);
    EditCommon->setPlaceholderText(QString());
    for (QComboBox* box : {CmbBoxCommon, CmbBoxCommon2}) {
        box->clear();
        box->setEditText(QString());
    }
    color_.reset();
    MemoHint->clear();
    RichEditHint->clear();
    StaticTxtFont->setFullText(utf8(NoValueText));
    showSwatch({});
    StaticTxtNowData->setFullText(QString());
    const QSignalBlocker block(CheckBoxColor);
    CheckBoxColor->setChecked(false);
    // The syntax editors reset last, after being parked with the others above.
    resetSyntaxEditors();
}

void ValueArea::showRule(const QString& tagInfo, const QString& selector) {
    lblTagInfo->setText(tagInfo);
    lblTagInfo->setToolTip(tagInfo);
    GroupBoxTagInfo->setFullTitle(selector);
}

void ValueArea::clearTagInfo() {
    lblChildInfo->clear();
    lblTagInfo->clear();
}

void ValueArea::setChildInfo(const QString& category) { lblChildInfo->setText(category); }

// Each lamp is switched on and stopped from blinking before its level is shown. The current
// browsers are then cleared with an empty plan.
void ValueArea::setLamps(int ie, int ns4, int ns6) {
    for (TALed* lamp : {ALedIe5, ALedNS4, ALedNS6}) {
        lamp->setValue(true);
        lamp->setBlink(false);
    }
    ShowSupportLevel(*ALedIe5, ie);
    ShowSupportLevel(*ALedNS4, ns4);
    ShowSupportLevel(*ALedNS6, ns6);
    setCurrentSupport({});
}

void ValueArea::setCurrentSupport(const ValuePanelPlan& plan) {
    const std::array<TALed*, CurrentBrowserCount> lamps = {ALedChrome, ALedFirefox, ALedSafari};
    // The plan's arrays are indexed in the same order as `lamps`: first, second and third current
    // browser.
    for (size_t b = 0; b < lamps.size(); ++b) {
        ShowSupportLevel(*lamps[b], plan.currentLamps[b]);
        lamps[b]->setToolTip(utf8(plan.currentLampHints[b]));
    }
    // An empty Baseline status leaves the label blank rather than showing a bare prefix.
    lblBaseline->setFullText(plan.baseline.empty() ? QString() : QStringLiteral("Baseline: ") + utf8(plan.baseline));
}

void ValueArea::showControls(const std::vector<ValueControl>& controls) {
    auto* common = static_cast<QVBoxLayout*>(PanelCommon->layout());
    bool fills = false;  // a control that takes the rest of the height
    for (ValueControl c : controls) {
        QWidget* w = nullptr;
        // A default-constructed alignment lets a control fill the row. Only the clear button and
        // the checkbox sit at the left.
        Qt::Alignment align;
        switch (c) {
        case ValueControl::PanelSizeSelect: w = PanelSizeSelect; break;
        case ValueControl::CmbBoxCommon: w = CmbBoxCommon; break;
        case ValueControl::CmbBoxCommon2: w = CmbBoxCommon2; break;
        case ValueControl::MemoHint: w = MemoHint; break;
        case ValueControl::RichEditHint: w = RichEditHint; break;
        case ValueControl::ShapeColor: w = PanelSwatch; break;
        case ValueControl::BitBtnClear: w = BitBtnClear; align = Qt::AlignLeft; break;
        case ValueControl::CheckBoxColor: w = CheckBoxColor; align = Qt::AlignLeft; break;
        case ValueControl::StaticTxtFont: w = StaticTxtFont; break;
        case ValueControl::EditCommon:
            // The image address: the edit box with the file chooser to its right.
            PanelURL->layout()->addWidget(EditCommon);
            PanelURL->layout()->addWidget(SBOpenURL);
            EditCommon->show();
            SBOpenURL->show();
            w = PanelURL;
            break;
        case ValueControl::SBOpenURL: continue;  // placed with EditCommon
        // Any other control belongs to the syntax editors, which syntaxControl() maps to a widget.
        default: w = syntaxControl(c); break;
        }
        // Only the two hint boxes grow. For example, a list of a drop-down plus the clear button
        // gets a trailing stretch that keeps them at the top.
        const bool fill = w == MemoHint || w == RichEditHint;
        common->addWidget(w, fill ? 1 : 0, align);
        w->show();
        fills = fills || fill;
    }
    if (!fills) common->addStretch(1);
    PanelCommon->show();
}

void ValueArea::showCategoryPage(std::string_view resource) {
    const PageText page = loadPageResource(resource);
    // If the page cannot be loaded, an error is shown and the panel stays as it was.
    if (!page.ok()) {
        host_.messages().error(PanelCommon->window(), page.error);
        return;
    }
    RichEditHint->clear();
    RichEditHint->setHtml(page.text);
    showControls({ValueControl::RichEditHint});
}

void ValueArea::showPanel(const ValuePanelPlan& plan, bool focusEditor) {
    kind_ = plan.kind;
    const bool syntaxKind = plan.kind == ValuePanelKind::Syntax || plan.kind == ValuePanelKind::CustomProperty ||
                            plan.kind == ValuePanelKind::NewCustomProperty;
    // Only the syntax and custom-property kinds keep a syntax. With none, store() and
    // keywordChosen() skip their syntax handling.
    syntax_ = syntaxKind ? plan.syntax : std::nullopt;
    // A category plan fills no editors, but the current value, unit, swatch and font text below
    // are still set from it.
    if (plan.showPanel && plan.kind != ValuePanelKind::Category) {
        for (const std::string& item : plan.fill.combo1) CmbBoxCommon->addItem(fromCp932(item));
        for (const std::string& item : plan.fill.combo2) CmbBoxCommon2->addItem(fromCp932(item));
        if (!plan.fill.hint.empty())
            MemoHint->setPlainText(utf8(plan.fill.hint).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        {
            // Setting the initial choice and text emits none of the drop-down's signals. An empty
            // or over-long text leaves whatever the index chose.
            const QSignalBlocker block(CmbBoxCommon);
            CmbBoxCommon->setCurrentIndex(plan.comboIndex);
            if (const QString text = utf8(plan.comboText); !text.isEmpty() && text.size() <= LongestEditedValue)
                CmbBoxCommon->setEditText(text);
        }
        {
            const QSignalBlocker block(CmbBoxCommon2);
            // Index -1 leaves the second list with no choice.
            CmbBoxCommon2->setCurrentIndex(-1);
        }
        showControls(plan.controls);
    }
    StaticTxtNowData->setFullText(utf8(plan.nowData));
    // A value over the limit disables the box and leaves it empty, with a placeholder giving the
    // character count. For example, 150000 characters show the placeholder; reset() enables the
    // box again.
    if (const QString text = utf8(plan.editText); text.size() > LongestEditedValue) {
        EditCommon->setEnabled(false);
        EditCommon->setPlaceholderText(
            QStringLiteral("値が長すぎるため (%1 文字)、ここでは編集できません。").arg(QLocale::c().toString(text.size())));
    } else if (!text.isEmpty()) {
        EditCommon->setText(text);
    }
    if (plan.unitIndex) {
        setUnitIndex(*plan.unitIndex);
        // The unit caption beside the number follows the unit just set.
        unitClicked();
    }
    // Only a length panel remembers its unit. -1 keeps unitChanged() false for any other kind.
    shownUnit_ = plan.kind == ValuePanelKind::Length ? unitIndex() : -1;
    // Kept until the next commit stores a value; editCommitted() then names it in a notice and
    // clears it.
    editPartOf_ = QString::fromStdString(plan.editPartOf);
    // The focus moves only when the plan asks, the caller allows it, and the panel is a length.
    if (plan.focusEdit && focusEditor && plan.kind == ValuePanelKind::Length) EditCommon->setFocus();
    showSwatch(plan.swatch);
    color_ = plan.color;
    {
        const QSignalBlocker block(CheckBoxColor);
        CheckBoxColor->setChecked(plan.transparentTicked);
    }
    StaticTxtFont->setFullText(utf8(plan.fontText));
    showSyntaxPanel(plan, focusEditor);
}

// ---- State -------------------------------------------------------------------------------------

void ValueArea::showSwatch(const SwatchLook& look) {
    swatch_ = look.color;
    // clNone shows a white swatch.
    const QString fill = look.color == clNone ? QStringLiteral("white") : toQColor(look.color).name();
    ShapeColor->setStyleSheet(
        QStringLiteral("QLabel { background: %1; border: 1px solid #606060; border-radius: 6px; }").arg(fill));
    // A value with no colour of its own: the swatch is crossed out, the value beside it.
    if (look.crossed) {
        // The pixmap is sized in device pixels so the line stays sharp. For example, 72×36 at a
        // ratio of 2 makes a 144×72 pixmap.
        QPixmap cross(ShapeColor->size() * ShapeColor->devicePixelRatio());
        cross.setDevicePixelRatio(ShapeColor->devicePixelRatio());
        cross.fill(Qt::transparent);
        QPainter painter(&cross);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0xC0, 0x20, 0x20), 2));
        // A 4-pixel inset on the 72×36 swatch draws the line from (4, 32) to (68, 4).
        const QRectF r = QRectF(QPointF(0, 0), QSizeF(ShapeColor->size())).adjusted(4, 4, -4, -4);
        painter.drawLine(r.bottomLeft(), r.topRight());
        ShapeColor->setPixmap(cross);
    } else {
        // Without a cross, clearing takes away any cross left from an earlier value.
        ShapeColor->clear();
    }
    ShapeColor->setToolTip(look.crossed ? QStringLiteral("色として表示できない値です") : QString());
    StaticTxtSwatch->setFullText(utf8(look.text));
}

int ValueArea::unitIndex() const {
    const QList<QRadioButton*> buttons = sizeButtons(RadioGroupSize);
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked()) return i;
    // -1 means no unit is checked.
    return -1;
}

void ValueArea::setUnitIndex(int index) {
    const QList<QRadioButton*> buttons = sizeButtons(RadioGroupSize);
    // An index out of range leaves the checked unit as it was.
    if (index >= 0 && index < buttons.size()) buttons[index]->setChecked(true);
}

// ---- Editors -----------------------------------------------------------------------------------

bool ValueArea::store(const ValueWrite& write) {
    // If the host refuses, nothing shown here changes and false goes back. The callers treat that
    // as nothing stored.
    if (!host_.commitValue(write)) return false;
    if (write.nowData) StaticTxtNowData->setFullText(utf8(*write.nowData));
    if (write.fontText) StaticTxtFont->setFullText(utf8(*write.fontText));
    if (write.swatch) {
        showSwatch(*write.swatch);
        // The colour is read from the value just written, so a later transparency click works on
        // it.
        color_ = readCssColor(write.value);
    }
    if (syntax_) {
        // Only a stored value fills the syntax editors. Any other operation shows them empty.
        const std::string shown = write.op == ValueWrite::Op::Store ? write.value : std::string();
        showSyntaxEditors(syntaxEditorsFor(*syntax_, shown));
        if (showsColorPanel()) color_ = readCssColor(shown);
    }
    return true;
}

bool ValueArea::inUse(const QWidget* editor) const {
    // An editor counts as in use unless PanelHide is among its parents, which is where reset()
    // parks it.
    for (const QWidget* w = editor; w; w = w->parentWidget())
        if (w == PanelHide) return false;
    return true;
}

bool ValueArea::unitChanged() const {
    // For example, a length shown in pixels (2) with percent (3) now checked and the text "10"
    // counts as changed. The same switch with an empty box does not.
    return shownUnit_ >= 0 && unitIndex() != shownUnit_ && !EditCommon->text().isEmpty();
}

bool ValueArea::hasTypedText() const {
    // With no target property, nothing typed can be stored, so nothing counts as pending.
    if (!host_.targetProperty()) return false;
    return (inUse(EditCommon) && (typedInto(EditCommon) || unitChanged())) ||
           (inUse(CmbBoxCommon) && typedInto(CmbBoxCommon->lineEdit())) ||
           (inUse(CmbBoxCommon2) && typedInto(CmbBoxCommon2->lineEdit())) ||
           (inUse(EditSyntaxNumber) && typedInto(EditSyntaxNumber)) ||
           (inUse(EditSyntaxText) && typedInto(EditSyntaxText));
}

void ValueArea::commitTyped() {
    // Each editor in use is committed in turn. Each commit returns early when its box holds no
    // typing.
    if (inUse(EditCommon)) editCommitted(true);
    if (inUse(CmbBoxCommon)) keywordChosen(true);
    if (inUse(CmbBoxCommon2)) secondKeywordChosen(true);
    if (inUse(EditSyntaxNumber)) syntaxNumberCommitted();
    if (inUse(EditSyntaxText)) syntaxTextCommitted();
}

void ValueArea::refuseUnencodable(const QString& text, const std::vector<std::string>& characters) {
    QStringList chars;
    for (const std::string& c : characters) chars.append(QString::fromStdString(c));
    host_.messages().error(PanelCommon->window(),
                           QStringLiteral("[ %1 ] には Shift_JIS で表せない文字 (%2) が含まれているため、設定できません。")
                               .arg(text, chars.join(QStringLiteral(" "))));
}

void ValueArea::unitClicked() {
    const std::string_view unit = sizeUnitCaption(unitIndex());
    if (!unit.empty()) TxtCommon->setText(utf8(unit));
}

void ValueArea::refuseUnwritable(const std::string& value) {
    host_.messages().error(PanelCommon->window(),
                           QStringLiteral("[ %1 ] は括弧または引用符が閉じていないため、設定できません。")
                               .arg(fromCp932(value)));
}

std::optional<std::string> ValueArea::typedValue(const QString& text) {
    // A text is refused when it has characters CP932 cannot hold, or when it is not writable.
    // Either way the user is told and nothing comes back.
    const Cp932Encoded bytes = encodeCp932(text.toStdString());
    if (!bytes.ok()) {
        refuseUnencodable(text, bytes.unencodable);
        return std::nullopt;
    }
    if (!writableValue(bytes.bytes)) {
        refuseUnwritable(bytes.bytes);
        return std::nullopt;
    }
    return bytes.bytes;
}

void ValueArea::keywordChosen(bool typed) {
    if (committing_) return;
    // The rollback restores committing_ on every return, so a commit set off by store() cannot
    // come back in.
    const QScopedValueRollback busy(committing_, true);
    QLineEdit* line = CmbBoxCommon->lineEdit();
    if (typed && !typedInto(line)) return;  // nothing typed since the text was set or stored
    // The mark is cleared before any check, so a refused text stays shown but is not offered
    // again.
    markTyped(line, false);
    if (!host_.targetProperty()) return;
    if (!typed) {
        // A choice commits the chosen item's text, or an empty value when no item is selected.
        store(keywordWrite(CmbBoxCommon->currentIndex() >= 0 ? toCp932(CmbBoxCommon->currentText()) : std::string()));
    } else if (const std::optional<std::string> value = typedValue(line->text())) {
        // Typed into the list of a panel chosen from a syntax: checked as the text box checks it.
        const ValueWrite write = syntax_ ? syntaxTextWrite(*syntax_, *value, cssData()) : keywordWrite(*value);
        // An accepted write is stored. Its result is ignored, since the mark is already cleared.
        if (write.op != ValueWrite::Op::Refused) return void(store(write));
        host_.messages().error(PanelCommon->window(), utf8(write.refusal));
        host_.typedTextChanged();  // refused: nothing typed is waiting any more
    } else {
        // typedValue() has already shown why the text was refused; the host only recounts.
        host_.typedTextChanged();
    }
}

void ValueArea::secondKeywordChosen(bool typed) {
    if (committing_) return;
    const QScopedValueRollback busy(committing_, true);
    QLineEdit* line = CmbBoxCommon2->lineEdit();
    if (typed && !typedInto(line)) return;
    markTyped(line, false);
    if (!host_.targetProperty()) return;
    std::optional<std::string> chosen;
    // Typed text goes through the same encoding checks as the other boxes. A chosen item is taken
    // as it stands, and with neither the value stays empty.
    if (typed)
        chosen = typedValue(line->text());
    else if (CmbBoxCommon2->currentIndex() >= 0)
        chosen = toCp932(CmbBoxCommon2->currentText());
    // When the store fails, the host recounts, since the cleared mark leaves nothing pending.
    if (!store(secondKeywordWrite(chosen))) host_.typedTextChanged();  // refused, or nothing to store
}

void ValueArea::editCommitted(bool byEnter) {
    const std::optional<std::string> property = host_.targetProperty();
    // Without a target property, or while another commit runs, nothing is stored.
    if (!property || committing_) return;
    const QScopedValueRollback busy(committing_, true);
    const QString text = EditCommon->text();
    if (!typedInto(EditCommon) && !unitChanged()) return;  // the user changed nothing
    const Cp932Encoded bytes = encodeCp932(text.toStdString());
    // A refused text stays in the box, not to be offered again until the user edits it.
    if (!bytes.ok()) {
        markTyped(EditCommon, false);
        host_.typedTextChanged();  // the status line no longer counts the refused text
        refuseUnencodable(text, bytes.unencodable);
        return;
    }
    // The number, the unit caption beside it and whether Enter ended the edit together decide the
    // write.
    const ValueWrite write = editWrite(*property, bytes.bytes, toCp932(TxtCommon->text()), byEnter);
    if (write.op == ValueWrite::Op::Refused) {
        markTyped(EditCommon, false);
        host_.typedTextChanged();
        host_.messages().error(PanelCommon->window(),
                               QStringLiteral("[ %1 ] は数値 (と単位) でも、このプロパティのキーワードでもないため、設定できません。")
                                   .arg(text));
        return;
    }
    // Only a value to be stored is checked for unclosed brackets or quotes.
    if (write.op == ValueWrite::Op::Store && !writableValue(write.value)) {
        markTyped(EditCommon, false);
        host_.typedTextChanged();
        refuseUnwritable(write.value);
        return;
    }
    // The partial value is copied before the store, because editPartOf_ is cleared once the store
    // succeeds.
    const QString partOf = editPartOf_;
    if (!store(write)) return;
    markTyped(EditCommon, false);
    // The stored unit becomes the shown one, so unitChanged() is false until the user picks
    // another.
    if (shownUnit_ >= 0) shownUnit_ = unitIndex();
    editPartOf_.clear();
    // When the box showed only part of a value, the notice tells the user the hidden part was
    // replaced too, naming old and new text.
    if (!partOf.isEmpty())
        host_.showNotice(QStringLiteral("表示されていなかった部分も置き換えました:「%1」→「%2」")
                             .arg(partOf, fromCp932(write.value)));
}

void ValueArea::chooseImageFile() {
    if (!host_.targetProperty()) return;
    const QString page = host_.previewPageFile();
    // The dialog opens in the preview page's folder, or in its default place when no page is
    // known.
    const QString file = host_.files().openFile(
        PanelCommon->window(), {SBOpenURL->defaultAction()->statusTip(),
                                page.isEmpty() ? QString() : QFileInfo(page).absolutePath(),
                                QStringLiteral("背景画像 (*.gif *.jpg *.jpeg *.png)")});
    if (!file.isEmpty()) imageFileChosen(file);
}

void ValueArea::imageFileChosen(const QString& file) {
    if (!host_.targetProperty()) return;
    std::optional<std::filesystem::path> page;
    // With no preview page, no page path is passed to imagePathText().
    if (const QString p = host_.previewPageFile(); !p.isEmpty()) page = std::filesystem::path(p.toStdString());
    const ImagePathText address = imagePathText(std::filesystem::path(file.toStdString()), page);
    if (!address.ok()) {
        refuseUnencodable(utf8(address.text), address.unencodable);
        return;
    }
    const ValueWrite write = imageFileWrite(address.cp932);
    if (syntax_) {  // the text box of an image or address syntax shows the whole value
        EditSyntaxText->setText(utf8(write.nowData.value_or(std::string())));
        // The text was set here, not typed, so it is not counted as pending.
        markTyped(EditSyntaxText, false);
    } else {
        EditCommon->setText(utf8(address.text));
        // The mark is cleared after setText, dropping any earlier typing in the box.
        markTyped(EditCommon, false);
    }
    // The text shown above stays even when the store is refused.
    store(write);
}

void ValueArea::transparentClicked() {
    if (!host_.targetProperty()) return;
    // The checkbox's new state is what gets stored; the checkbox is read after the click has
    // toggled it.
    store(transparentWrite(CheckBoxColor->isChecked()));
}

void ValueArea::clearClicked() {
    if (!host_.targetProperty()) return;
    // Clearing stores the write that clearWrite() builds, through the same path as any other
    // value.
    store(clearWrite());
}

}  // namespace pavik
