/*
 * A search bar attached to a TAFEdit that drives a TextFind working on the editor's core. It has a
 * find row, a replace row and a go-to-line row, and showRows picks which of them a mode shows.
 * Text from the edits is converted to CP932 before the finder sees it. applyPattern pushes each
 * change of text or option and then refreshes the editor's highlights. The bar lends its finder to
 * the editor through SetFinder while searching, and takes it back on close, on go-to-line and in
 * its destructor. Shortcuts sit on both the bar and the editor, and an event filter turns Return
 * and Escape into bar actions.
 */
#include "editor/view/find_bar.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QToolButton>

#include "editor/view/af_edit.h"
#include "platform/qt_text.h"

namespace pavik {

namespace {

// A row of the bar in `column`: its caption and its line edit (named), the edit stretching when
// `stretch`. The caller adds the rest to the layout it gives back.
QHBoxLayout* captionedRow(QWidget* row, QVBoxLayout* column, const QString& caption, QLineEdit*& edit,
                          const QString& name, int stretch) {
    auto* l = new QHBoxLayout(row);
    // Zero margins keep each row lined up with the margins of the column layout.
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    l->addWidget(new QLabel(caption, row));
    edit = new QLineEdit(row);
    edit->setObjectName(name);
    l->addWidget(edit, stretch);
    column->addWidget(row);
    return l;
}

}  // namespace

FindBar::FindBar(TAFEdit& editor, QWidget* parent)
    : QWidget(parent), editor_(&editor), finder_(std::make_unique<TextFind>(editor.core())) {
    setObjectName(QStringLiteral("findBar"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 2, 4, 2);
    column->setSpacing(2);

    findRow_ = new QWidget(this);
    QHBoxLayout* f = captionedRow(findRow_, column, QStringLiteral("検索:"), findEdit_, QStringLiteral("findEdit"), 1);
    // At least sixteen average characters wide.
    findEdit_->setMinimumWidth(findEdit_->fontMetrics().averageCharWidth() * 16);  // in a narrow pane too
    // Short captions, the whole words in their tips: the row fits the source pane as it is.
    matchCase_ = new QCheckBox(QStringLiteral("Aa"), findRow_);
    matchCase_->setToolTip(QStringLiteral("大文字と小文字を区別"));
    wholeWord_ = new QCheckBox(QStringLiteral("単語"), findRow_);
    wholeWord_->setToolTip(QStringLiteral("単語単位"));
    const auto toolButton = [this](Qt::ArrowType arrow, const QString& tip) {
        auto* b = new QToolButton(findRow_);
        // Qt::NoArrow marks the close button, which gets a text instead of an arrow.
        if (arrow == Qt::NoArrow)
            b->setText(QStringLiteral("×"));
        else
            b->setArrowType(arrow);
        b->setToolTip(tip);
        return b;
    };
    QToolButton* previous = toolButton(Qt::UpArrow, QStringLiteral("前を検索 (Shift+F3)"));
    QToolButton* next = toolButton(Qt::DownArrow, QStringLiteral("次を検索 (F3)"));
    QToolButton* close = toolButton(Qt::NoArrow, QStringLiteral("閉じる (Esc)"));
    for (QWidget* w : std::initializer_list<QWidget*>{matchCase_, wholeWord_, previous, next, close})
        f->addWidget(w);

    replaceRow_ = new QWidget(this);
    QHBoxLayout* r = captionedRow(replaceRow_, column, QStringLiteral("置換:"), replaceEdit_, QStringLiteral("replaceEdit"), 1);
    replaceButton_ = new QPushButton(QStringLiteral("置換"), replaceRow_);
    replaceAllButton_ = new QPushButton(QStringLiteral("すべて置換"), replaceRow_);
    r->addWidget(replaceButton_);
    r->addWidget(replaceAllButton_);

    lineRow_ = new QWidget(this);
    QHBoxLayout* g = captionedRow(lineRow_, column, QStringLiteral("行番号:"), lineEdit_, QStringLiteral("lineEdit"), 0);
    // At most nine digits, so the number always fits in an int. An empty field is allowed, and
    // GoToLine then does nothing.
    const QRegularExpression digits(QStringLiteral("[0-9]{0,9}"));
    lineEdit_->setValidator(new QRegularExpressionValidator(digits, lineEdit_));
    lineRange_ = new QLabel(lineRow_);
    g->addWidget(lineRange_);
    auto* go = new QPushButton(QStringLiteral("移動"), lineRow_);
    g->addWidget(go);
    g->addStretch(1);

    // Filtering the edits catches Return, and filtering the editor catches Escape.
    for (QLineEdit* e : {findEdit_, replaceEdit_, lineEdit_}) e->installEventFilter(this);
    editor.installEventFilter(this);
    connect(findEdit_, &QLineEdit::textChanged, this, [this] { applyPattern(); });
    connect(matchCase_, &QCheckBox::toggled, this, [this] { applyPattern(); });
    connect(wholeWord_, &QCheckBox::toggled, this, [this] { applyPattern(); });
    connect(previous, &QToolButton::clicked, this, &FindBar::FindPrevious);
    connect(next, &QToolButton::clicked, this, &FindBar::FindNext);
    connect(close, &QToolButton::clicked, this, &FindBar::CloseBar);
    connect(replaceButton_, &QPushButton::clicked, this, &FindBar::Replace);
    connect(replaceAllButton_, &QPushButton::clicked, this, &FindBar::ReplaceAll);
    connect(go, &QPushButton::clicked, this, &FindBar::GoToLine);

    addKeys(&editor);
    addKeys(this);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // With this context, Escape fires only while the focus is inside the bar.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &FindBar::CloseBar);
    // The editor may go first: nothing is left to search then.
    connect(&editor, &QObject::destroyed, this, [this] {
        finder_.reset();
        hide();
    });
    // The bar starts hidden, and Open shows it.
    hide();
}

FindBar::~FindBar() {
    // The editor is unhooked only if it still holds this bar's finder.
    if (editor_ && editor_->Finder() == finder_.get()) editor_->SetFinder(nullptr);
}

void FindBar::addKeys(QWidget* owner) {
    // The same five keys go on each owner. With WidgetWithChildrenShortcut, the editor's copies
    // fire only while the focus is in the editor.
    const std::pair<QKeySequence, std::function<void()>> keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_F), [this] { Open(Mode::Find); }},
        {QKeySequence(Qt::CTRL | Qt::Key_H), [this] { Open(Mode::Replace); }},
        {QKeySequence(Qt::CTRL | Qt::Key_G), [this] { Open(Mode::GoToLine); }},
        {QKeySequence(Qt::Key_F3), [this] { FindNext(); }},
        {QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { FindPrevious(); }},
    };
    for (const auto& [sequence, action] : keys) {
        auto* key = new QShortcut(sequence, owner);
        key->setContext(Qt::WidgetWithChildrenShortcut);
        // The bar receives them: when it goes, its keys on the editor stop, and go too.
        connect(key, &QShortcut::activated, this, action);
        if (owner != this) connect(this, &QObject::destroyed, key, &QObject::deleteLater);
    }
}

// ---- showing ----

void FindBar::showRows(Mode mode) {
    mode_ = mode;
    // The find row shows for Find and Replace, the replace row only for Replace, and the line row
    // only for GoToLine.
    findRow_->setVisible(mode != Mode::GoToLine);
    replaceRow_->setVisible(mode == Mode::Replace);
    lineRow_->setVisible(mode == Mode::GoToLine);
    // The replace controls are disabled when the editor is read-only or gone.
    const bool writable = editor_ && !editor_->ReadOnly();
    for (QWidget* w : std::initializer_list<QWidget*>{replaceEdit_, replaceButton_, replaceAllButton_})
        w->setEnabled(writable);
    show();
}

void FindBar::Open(Mode mode) {
    if (!editor_ || !finder_) return;
    showRows(mode);
    if (mode == Mode::GoToLine) {
        // Go-to-line shows no matches, so the finder is detached. The label gives the valid range
        // as 1 to LineCount.
        editor_->SetFinder(nullptr);
        lineRange_->setText(QStringLiteral("(1 - %1)").arg(finder_->LineCount()));
        lineEdit_->selectAll();
        lineEdit_->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    // A selection within a line is what to look for.
    const std::string selected = editor_->core().SelText();
    // The selection becomes the pattern only if it is non-empty, at most 200 bytes long, and free
    // of CR and LF. Otherwise the previous pattern stays.
    if (!selected.empty() && selected.size() <= 200 && selected.find_first_of("\r\n") == std::string::npos)
        findEdit_->setText(fromCp932(selected));
    // The pattern is applied before the finder is attached, so the first highlight already uses
    // it.
    applyPattern();
    editor_->SetFinder(finder_.get());
    findEdit_->selectAll();
    findEdit_->setFocus(Qt::ShortcutFocusReason);
}

void FindBar::CloseBar() {
    hide();
    if (!editor_) return;
    // The finder is detached only if it is this bar's. The focus always goes back to the editor.
    if (editor_->Finder() == finder_.get()) editor_->SetFinder(nullptr);
    editor_->setFocus(Qt::OtherFocusReason);
}

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == editor_) {
            // Escape in the editor closes the bar too (the editor still clears its selection).
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && isVisible())
                CloseBar();
            return false;
        }
        // Return and Enter are consumed in all three edits. Shift in the find edit searches
        // backward.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == findEdit_)
                key->modifiers() & Qt::ShiftModifier ? FindPrevious() : FindNext();
            else if (watched == replaceEdit_)
                Replace();
            else if (watched == lineEdit_)
                GoToLine();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- searching ----

bool FindBar::applyPattern() {
    if (!finder_) return false;
    bool ok = true;
    const std::string bytes = toCp932(findEdit_->text(), &ok);
    // Text that cannot be converted to CP932 sets an empty pattern instead. The current case and
    // word options go with every call.
    finder_->SetPattern(ok ? bytes : std::string(), {matchCase_->isChecked(), wholeWord_->isChecked()});
    if (editor_) editor_->RefreshHighlights();
    // Callers treat an inactive finder as NotFound without searching.
    return finder_->Active();
}

void FindBar::say(const QString& word) {
    if (OnStatusWord) OnStatusWord(word);
}

void FindBar::report(FindResult result, bool backward) {
    switch (result) {
    // Found clears the status word.
    case FindResult::Found: say(QString()); break;
    case FindResult::Wrapped:
        say(backward ? QStringLiteral("末尾から検索しました")
                     : QStringLiteral("先頭から検索しました"));
        break;
    case FindResult::NotFound: say(QStringLiteral("見つかりません")); break;
    }
}

bool FindBar::readyToSearch() {
    if (!editor_ || !finder_) return false;
    // An empty find field opens the bar in Find mode instead of searching.
    if (findEdit_->text().isEmpty()) {
        Open(Mode::Find);
        return false;
    }
    // F3 from the editor shows the bar and its matches again; the focus stays.
    if (isHidden() || mode_ == Mode::GoToLine) showRows(Mode::Find);
    editor_->SetFinder(finder_.get());
    return true;
}

void FindBar::FindNext() {
    // The pattern is applied again before each search, so the current options always count.
    if (readyToSearch()) report(applyPattern() ? finder_->FindNext() : FindResult::NotFound, false);
}

void FindBar::FindPrevious() {
    if (readyToSearch()) report(applyPattern() ? finder_->FindPrevious() : FindResult::NotFound, true);
}

std::optional<std::string> FindBar::replacement() {
    // Gives nullopt when the editor is read-only or gone, or when the replacement cannot be
    // converted. Only the conversion failure shows a message.
    if (!editor_ || !finder_ || editor_->ReadOnly()) return std::nullopt;
    bool ok = true;
    std::string text = toCp932(replaceEdit_->text(), &ok);
    if (ok) return text;
    say(QStringLiteral("Shift_JIS で表せない文字は置換に使えません"));
    return std::nullopt;
}

void FindBar::Replace() {
    const std::optional<std::string> replacement = this->replacement();
    if (!replacement) return;
    // Comparing the change count makes OnReplaced fire only when the text actually changed, not
    // when the call only found a match.
    const std::uint64_t before = editor_->core().ChangeCount();
    const FindResult result = applyPattern() ? finder_->Replace(*replacement) : FindResult::NotFound;
    if (OnReplaced && editor_ && editor_->core().ChangeCount() != before) OnReplaced();
    report(result, false);
}

void FindBar::ReplaceAll() {
    const std::optional<std::string> replacement = this->replacement();
    if (!replacement) return;
    const int count = applyPattern() ? finder_->ReplaceAll(*replacement) : 0;
    // Replace-all with no replacements reports the same not-found word as a search.
    if (OnReplaced && count > 0) OnReplaced();
    say(count > 0 ? QStringLiteral("%1 件置換しました").arg(count)
                  : QStringLiteral("見つかりません"));
}

void FindBar::GoToLine() {
    if (!editor_ || !finder_) return;
    bool ok = false;
    const int line = lineEdit_->text().toInt(&ok);
    // An empty or invalid number leaves the bar open.
    if (!ok) return;
    finder_->GoToLine(line);
    // Closing the bar after the jump also hands the focus back to the editor.
    CloseBar();
}

FindBar* AttachFindBar(TAFEdit& editor) {
    // The bar is created under the editor's parent. It is placed right after the editor only when
    // that parent uses a box layout that holds the editor.
    QWidget* parent = editor.parentWidget();
    auto* bar = new FindBar(editor, parent);
    if (auto* box = qobject_cast<QBoxLayout*>(parent ? parent->layout() : nullptr)) {
        const int at = box->indexOf(&editor);
        if (at >= 0) box->insertWidget(at + 1, bar);
    }
    return bar;
}

}  // namespace pavik
