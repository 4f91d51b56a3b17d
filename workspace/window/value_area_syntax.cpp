// The editors of the panels chosen from a property's syntax in today's data, and of custom
// properties: a number box with the syntax's units, the value as text with the functions to
// put into it, the syntax itself, and a custom property's name. What they show is decided by
// syntaxEditorsFor (value_panel.h) and what they store by syntaxNumberWrite and
// syntaxTextWrite (value_store.h); they store through store(), as every editor does, and only
// what the user typed (or a unit chosen for the number shown).
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QScopedValueRollback>
#include <QToolButton>

#include "platform/cp932.h"
#include "platform/qt_text.h"
#include "workspace/window/main_window_services.h"
#include "workspace/window/value_area.h"
#include "workspace/window/window_layout.h"

namespace pavik {
namespace {

// Converts by the view's explicit length, so the view need not end in a null and nothing past its
// size is read.
QString utf8(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// A row of controls, side by side.
QWidget* controlRow(QWidget* parent, const char* name) {
    auto* row = named(new QWidget(parent), name);
    auto* l = new QHBoxLayout(row);
    // The row has no margins of its own and keeps its controls 3 pixels apart.
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(3);
    return row;
}

// The longest value the text box shows (as the other boxes of the value area).
constexpr qsizetype LongestEditedValue = 100000;

// The list or menu of `owner` is open: the box it took the focus from is not left for good
// (the unit or function chosen goes with what was typed there).
bool choosingFrom(const QWidget* owner) {
    // The function menu is created as a child of its button, so its parent is compared with
    // `owner`.
    const QWidget* popup = QApplication::activePopupWidget();
    return popup && popup->parentWidget() == owner;
}

}  // namespace

void ValueArea::buildSyntaxEditors() {
    // Every editor is created under PanelHide and hidden at the end of this method; syntaxControl
    // hands out the ones a plan asks for.
    StaticTxtSyntax = named(new QLabel(PanelHide), "StaticTxtSyntax");
    StaticTxtSyntax->setTextFormat(Qt::PlainText);
    StaticTxtSyntax->setWordWrap(true);
    StaticTxtSyntax->setTextInteractionFlags(Qt::TextSelectableByMouse);

    PanelSyntaxNumber = controlRow(PanelHide, "PanelSyntaxNumber");
    EditSyntaxNumber = named(new QLineEdit(PanelSyntaxNumber), "EditSyntaxNumber");
    EditSyntaxNumber->setPlaceholderText(QStringLiteral("数値"));
    CmbBoxSyntaxUnit = named(new QComboBox(PanelSyntaxNumber), "CmbBoxSyntaxUnit");
    CmbBoxSyntaxUnit->setMaxVisibleItems(20);
    CmbBoxSyntaxUnit->setFocusPolicy(Qt::TabFocus);  // a click leaves the focus in the number box
    PanelSyntaxNumber->layout()->addWidget(EditSyntaxNumber);
    PanelSyntaxNumber->layout()->addWidget(CmbBoxSyntaxUnit);

    PanelSyntaxText = controlRow(PanelHide, "PanelSyntaxText");
    EditSyntaxText = named(new QLineEdit(PanelSyntaxText), "EditSyntaxText");
    holdAnyLength(EditSyntaxText);
    TBSyntaxFunction = named(new QToolButton(PanelSyntaxText), "TBSyntaxFunction");
    TBSyntaxFunction->setText(QStringLiteral("関数"));
    TBSyntaxFunction->setToolTip(QStringLiteral("関数を値の入力欄に挿入します"));
    TBSyntaxFunction->setPopupMode(QToolButton::InstantPopup);
    // The menu belongs to the button; showSyntaxPanel fills it for each property and
    // resetSyntaxEditors empties it.
    TBSyntaxFunction->setMenu(new QMenu(TBSyntaxFunction));
    PanelSyntaxText->layout()->addWidget(EditSyntaxText);
    PanelSyntaxText->layout()->addWidget(TBSyntaxFunction);

    PanelCustomName = controlRow(PanelHide, "PanelCustomName");
    EditCustomName = named(new QLineEdit(PanelCustomName), "EditCustomName");
    EditCustomName->setPlaceholderText(QStringLiteral("--名前"));
    PanelCustomName->layout()->addWidget(new QLabel(QStringLiteral("名前"), PanelCustomName));
    PanelCustomName->layout()->addWidget(EditCustomName);

    // Tab goes down the panel: name, number, unit, text, functions.
    QWidget::setTabOrder(EditCustomName, EditSyntaxNumber);
    QWidget::setTabOrder(EditSyntaxNumber, CmbBoxSyntaxUnit);
    QWidget::setTabOrder(CmbBoxSyntaxUnit, EditSyntaxText);
    QWidget::setTabOrder(EditSyntaxText, TBSyntaxFunction);
    for (QLineEdit* line : {EditSyntaxText, EditCustomName}) showWholeTextInTooltip(line);
    // The list's type is spelled out because a QLabel* and QWidget*s would not deduce one element
    // type.
    for (QWidget* w : std::initializer_list<QWidget*>{StaticTxtSyntax, PanelSyntaxNumber, PanelSyntaxText, PanelCustomName})
        w->hide();
}

void ValueArea::connectSyntaxEditors() {
    // Each handler is copied into a slot that runs it through host_.guarded.
    const auto run = [this](std::function<void()> handler) { return [this, handler] { host_.guarded(handler); }; };
    for (QLineEdit* line : {EditSyntaxNumber, EditSyntaxText, EditCustomName})
        connect(line, &QLineEdit::textEdited, this, run([this, line] {
                    // A commit checks typedInto, so only a box marked here stores anything when it
                    // is left.
                    markTyped(line, true);
                    host_.typedTextChanged();
                }));
    connect(EditSyntaxNumber, &QLineEdit::editingFinished, this, run([this] {
                // Opening the unit list takes the focus and finishes the edit; the commit is left
                // to syntaxUnitChosen. If the list closes without a choice, the box stays marked
                // and its next editingFinished stores the number.
                if (!choosingFrom(CmbBoxSyntaxUnit)) syntaxNumberCommitted();
            }));
    // activated comes only from the user's choice, so setting the unit in showSyntaxEditors stores
    // nothing.
    connect(CmbBoxSyntaxUnit, &QComboBox::activated, this, run([this] { syntaxUnitChosen(); }));
    connect(EditSyntaxText, &QLineEdit::editingFinished, this, run([this] {
                if (!choosingFrom(TBSyntaxFunction)) syntaxTextCommitted();
            }));
    // A new custom property is added by Enter only, never by the focus leaving its boxes.
    connect(EditSyntaxText, &QLineEdit::returnPressed, this, run([this] {
                // Enter also finishes the edit, but syntaxTextCommitted skips a new custom
                // property, so only this path adds one.
                if (kind_ == ValuePanelKind::NewCustomProperty) customPropertyEntered();
            }));
    connect(EditCustomName, &QLineEdit::returnPressed, this, run([this] { customPropertyEntered(); }));
    // The slot takes the chosen action, so it is not wrapped by run; the action's text is copied
    // out and captured by value.
    connect(TBSyntaxFunction->menu(), &QMenu::triggered, this, [this](QAction* action) {
        const QString function = action->text();
        host_.guarded([this, function] { insertFunction(function); });
    });
}

// Undoes what showSyntaxPanel and showSyntaxEditors change: units, functions, shown controls, and
// a text box disabled with its placeholder.
void ValueArea::resetSyntaxEditors() {
    StaticTxtSyntax->clear();
    EditSyntaxNumber->clear();
    CmbBoxSyntaxUnit->clear();
    CmbBoxSyntaxUnit->show();
    EditSyntaxText->clear();
    EditSyntaxText->setEnabled(true);
    EditSyntaxText->setPlaceholderText(QStringLiteral("値"));
    TBSyntaxFunction->menu()->clear();
    TBSyntaxFunction->show();
    EditCustomName->clear();
}

QWidget* ValueArea::syntaxControl(ValueControl control) {
    switch (control) {
    case ValueControl::StaticTxtSyntax: return StaticTxtSyntax;
    case ValueControl::PanelSyntaxNumber: return PanelSyntaxNumber;
    case ValueControl::PanelSyntaxText:
        // An image or an address: the file chooser to the right of the text.
        if (syntax_ && !syntax_->valueAsText &&
            (syntax_->kind == SyntaxPanelKind::Image || syntax_->kind == SyntaxPanelKind::Url)) {
            // addWidget makes SBOpenURL a child of PanelSyntaxText, so it sits to the right of the
            // text and function button.
            PanelSyntaxText->layout()->addWidget(SBOpenURL);
            SBOpenURL->show();
        }
        return PanelSyntaxText;
    case ValueControl::PanelCustomName: return PanelCustomName;
    // Controls that are not syntax editors get nullptr.
    default: return nullptr;
    }
}

bool ValueArea::showsColorPanel() const {
    if (kind_ == ValuePanelKind::Color) return true;
    // A colour syntax gets the colour panel only when its value is not edited as text.
    return syntax_ && kind_ == ValuePanelKind::Syntax && syntax_->kind == SyntaxPanelKind::Color &&
           !syntax_->valueAsText;
}

void ValueArea::showSyntaxPanel(const ValuePanelPlan& plan, bool focusEditor) {
    if (!syntax_) return;
    const SyntaxPanel& s = *syntax_;
    StaticTxtSyntax->setText(QStringLiteral("構文: ") + utf8(s.syntax));
    // Units and functions are appended to what the list and menu already hold, so
    // resetSyntaxEditors must empty them first. The list and button are hidden when there is
    // nothing to offer.
    for (const std::string& unit : s.units) CmbBoxSyntaxUnit->addItem(utf8(unit));
    CmbBoxSyntaxUnit->setVisible(!s.units.empty());
    for (const std::string& function : s.functions) TBSyntaxFunction->menu()->addAction(utf8(function));
    TBSyntaxFunction->setVisible(!s.functions.empty());
    const bool newName = kind_ == ValuePanelKind::NewCustomProperty;
    EditCustomName->setText(utf8(plan.customName));
    showSyntaxEditors(plan.editors);
    // Focus moves only when both the plan and the caller ask for it.
    if (!plan.focusEdit || !focusEditor) return;
    // A new custom property starts in its name box; otherwise the first box in use, number before
    // text.
    if (newName)
        EditCustomName->setFocus();
    else if (inUse(EditSyntaxNumber))
        EditSyntaxNumber->setFocus();
    else if (inUse(EditSyntaxText))
        EditSyntaxText->setFocus();
}

void ValueArea::showSyntaxEditors(const SyntaxEditors& e) {
    // The length is counted in UTF-16 units. For example, a value of 150000 units leaves the box
    // empty and disabled, with a placeholder giving "150000" (the C locale adds no group
    // separators).
    if (const QString text = utf8(e.text); text.size() > LongestEditedValue) {
        EditSyntaxText->clear();
        EditSyntaxText->setEnabled(false);
        EditSyntaxText->setPlaceholderText(
            QStringLiteral("値が長すぎるため (%1 文字)、ここでは編集できません。").arg(QLocale::c().toString(text.size())));
    } else {
        EditSyntaxText->setText(text);
    }
    EditSyntaxNumber->setText(utf8(e.number));
    // With a unit below 0 the current index stays unchanged: after reset and addItem that is the
    // first unit.
    if (e.unit >= 0) CmbBoxSyntaxUnit->setCurrentIndex(e.unit);
    // Text set by the program is not typed, so leaving the box stores nothing until the user edits
    // it.
    for (QLineEdit* line : {EditSyntaxNumber, EditSyntaxText}) markTyped(line, false);
    if (kind_ != ValuePanelKind::NewCustomProperty) {
        // The common combo box's signals are blocked while its index is set for the shown value.
        const QSignalBlocker block(CmbBoxCommon);
        CmbBoxCommon->setCurrentIndex(e.comboIndex);
        markTyped(CmbBoxCommon->lineEdit(), false);
    }
    if (showsColorPanel()) showSwatch(e.swatch);
}

void ValueArea::syntaxNumberCommitted() {
    if (committing_ || !syntax_ || !typedInto(EditSyntaxNumber)) return;
    // committing_ blocks a second commit while this one runs (for example, when an error box takes
    // the focus and finishes the edit again). The rollback clears it on every return.
    const QScopedValueRollback busy(committing_, true);
    markTyped(EditSyntaxNumber, false);  // a refused text is not offered again until edited
    // With no target property, nothing is stored; the mark is already cleared.
    if (!host_.targetProperty()) return;
    const QString text = EditSyntaxNumber->text();
    // The number must encode in CP932; a text with any unencodable character is refused and
    // reported.
    const Cp932Encoded bytes = encodeCp932(text.toStdString());
    if (!bytes.ok()) {
        host_.typedTextChanged();
        refuseUnencodable(text, bytes.unencodable);
        return;
    }
    // The unit is the list's current text in CP932; it is empty when the syntax has no units.
    const ValueWrite write = syntaxNumberWrite(*syntax_, bytes.bytes, toCp932(CmbBoxSyntaxUnit->currentText()));
    if (write.op == ValueWrite::Op::Refused) {
        host_.typedTextChanged();
        host_.messages().error(PanelCommon->window(), utf8(write.refusal));
        return;
    }
    store(write);
}

void ValueArea::syntaxUnitChosen() {
    // A unit chosen with no number stores nothing. Otherwise the number is stored again with the
    // new unit: for example, "12" shown with px and em chosen stores 12 with em, even though the
    // number was not edited.
    if (EditSyntaxNumber->text().trimmed().isEmpty()) return;
    markTyped(EditSyntaxNumber, true);  // the number shown, with the unit chosen
    syntaxNumberCommitted();
}

void ValueArea::syntaxTextCommitted() {
    // A new custom property's value is not stored when its box is left; customPropertyEntered
    // reads it.
    if (committing_ || !syntax_ || kind_ == ValuePanelKind::NewCustomProperty || !typedInto(EditSyntaxText)) return;
    const QScopedValueRollback busy(committing_, true);
    markTyped(EditSyntaxText, false);
    if (!host_.targetProperty()) return;
    const std::optional<std::string> value = typedValue(EditSyntaxText->text());
    // When typedValue gives no value, nothing is stored.
    if (!value) {
        host_.typedTextChanged();
        return;
    }
    const ValueWrite write = syntaxTextWrite(*syntax_, *value, cssData());
    if (write.op == ValueWrite::Op::Refused) {
        host_.typedTextChanged();
        host_.messages().error(PanelCommon->window(), utf8(write.refusal));
        return;
    }
    store(write);
}

void ValueArea::insertFunction(const QString& function) {
    // A box not in use, or one disabled for a value that is too long, takes no function.
    if (!inUse(EditSyntaxText) || !EditSyntaxText->isEnabled()) return;
    EditSyntaxText->insert(function);
    // The text goes in at the cursor. For a function ending in ")", such as "calc()", the cursor
    // is then put before the ")", so the arguments are typed next.
    if (function.endsWith(QLatin1Char(')'))) EditSyntaxText->cursorBackward(false);
    markTyped(EditSyntaxText, true);
    host_.typedTextChanged();
    // Focus goes back to the box so typing continues; the editingFinished of opening the menu was
    // skipped by choosingFrom.
    EditSyntaxText->setFocus();
}

void ValueArea::customPropertyEntered() {
    const bool adding = kind_ == ValuePanelKind::NewCustomProperty;
    // Works only on the two custom property panels; committing_ blocks a second run while an error
    // box is open.
    if ((!adding && kind_ != ValuePanelKind::CustomProperty) || committing_) return;
    const QScopedValueRollback busy(committing_, true);
    const QString name = EditCustomName->text().trimmed();
    const std::optional<std::string> current = host_.targetProperty();
    // A rename with no current property, or with an unchanged name, does nothing. The comparison
    // is made on the decoded name.
    if (!adding && (!current || fromCp932(*current) == name)) return;
    if (!isNewCustomPropertyName(name.toStdString())) {
        host_.messages().error(
            PanelCommon->window(),
            name.isEmpty() ? QStringLiteral("カスタムプロパティの名前を入力してください (「--」で始めます)。")
                           : QStringLiteral("[ %1 ] はカスタムプロパティの名前として使えません。名前は「--」で始め、"
                                            "英数字、「-」、「_」などで書きます。")
                                 .arg(name));
        // The focus goes back to the name box so the name can be corrected.
        EditCustomName->setFocus();
        return;
    }
    const Cp932Encoded nameBytes = encodeCp932(name.toStdString());
    if (!nameBytes.ok()) {
        refuseUnencodable(name, nameBytes.unencodable);
        return;
    }
    if (!adding) {
        // A rename that fails is reported as the name already being in this rule.
        if (!host_.renameCustomProperty(*current, nameBytes.bytes))
            host_.messages().error(PanelCommon->window(),
                                   QStringLiteral("[ %1 ] はこのルールに既にあるため、名前を変えられません。").arg(name));
        return;
    }
    // The value is the trimmed text of the value box; if typedValue gives none, or the add fails,
    // the focus stays where it is.
    const std::optional<std::string> value = typedValue(EditSyntaxText->text().trimmed());
    if (!value || !host_.addCustomProperty(nameBytes.bytes, *value)) return;
    // Taken up: its value is typed next.
    if (kind_ == ValuePanelKind::CustomProperty) EditSyntaxText->setFocus();
}

}  // namespace pavik
