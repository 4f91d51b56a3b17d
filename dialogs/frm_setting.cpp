/*
 * Runs the settings dialog with four tabs: general behaviour, editor font and colours, browser
 * programs, and file association. FormCreate reads every setting from the IniFile (with browsers
 * found on PATH) into chosen_ and shows it in the widgets. values() lays the widget state back
 * over chosen_ for the caller. Font, colour and program pickers go through the SettingChoosers
 * given to the constructor; makeQtSettingChoosers supplies the platform dialogs. A picked font or
 * colour updates chosen_ and repaints the sample. The association tab takes effect at once through
 * FileAssociation when Apply is pressed, whether or not the dialog is accepted, and is disabled
 * when there is no association.
 */
#include "dialogs/frm_setting.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <cstdlib>

#include "dialogs/dialog_help.h"
#include "editor/view/af_edit.h"
#include "platform/file_association.h"
#include "platform/font_rules.h"
#include "platform/help.h"
#include "platform/qt_colors.h"
#include "vocabulary/shared_routines.h"

namespace pavik {
namespace {

// The topic the Help button opens.
constexpr int HelpTopic = 50;

// The length is passed, so a string_view with no terminating null is read correctly.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QFont sampleFont(const EditFont& f) {
    // The family comes from the editor's font rules; the point size is then set from the setting,
    // so the sample and the picker match the saved size.
    QFont font = TAFEdit::editorFont(qs(f.name), -12);
    font.setPointSize(f.size);
    return font;
}

// The platform's font dialog as a page of another dialog. On its own it closes itself on
// Escape, and on Enter in its lists, hiding its lists and boxes inside the dialog around it:
// here those keys and every close go to that dialog instead (Escape cancels, Enter is OK).
class FontPage : public QFontDialog {
public:
    explicit FontPage(QDialog* dialog) : QFontDialog(dialog), dialog_(dialog) {}
    // Every close the embedded font dialog starts, such as a double-click in its lists, closes the
    // outer dialog with the same result.
    void done(int result) override { dialog_->done(result); }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Cancel)) return dialog_->reject();
        // Only plain or keypad Enter accepts; Enter with other modifiers goes to the font dialog
        // as usual.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            (!event->modifiers() || event->modifiers() == Qt::KeypadModifier))
            return dialog_->accept();
        QFontDialog::keyPressEvent(event);
    }

private:
    QDialog* dialog_;
};

// The font dialog with a colour button below it: the platform's font dialog has no colour.
class FontColorDialog : public QDialog {
public:
    // The colour is kept apart in color_, because the font dialog carries no colour.
    FontColorDialog(QWidget* owner, const EditFont& current) : QDialog(owner), color_(current.color) {
        setWindowTitle(QStringLiteral("フォント"));
        fonts_ = new FontPage(this);
        // The outer dialog supplies OK and Cancel, and only the non-native dialog is a widget that
        // can be embedded.
        fonts_->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
        // Qt::Widget makes it a child widget inside this dialog instead of a separate window.
        fonts_->setWindowFlags(Qt::Widget);
        fonts_->setSizeGripEnabled(false);
        // Inside this dialog it needs no margins of its own: they would leave a strip of
        // empty dialog above the colour and OK buttons.
        fonts_->layout()->setContentsMargins(0, 0, 0, 0);
        fonts_->setCurrentFont(sampleFont(current));
        auto* color = new QPushButton(QStringLiteral("色(&C)..."), this);
        connect(color, &QPushButton::clicked, this, [this] {
            const QColor c = QColorDialog::getColor(toQColor(color_), this, QStringLiteral("色の設定"));
            // An invalid colour means the picker was cancelled, and color_ stays as it was.
            if (c.isValid()) color_ = RGBToColor(c.red(), c.green(), c.blue());
        });
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        auto* lower = new QHBoxLayout;
        lower->addWidget(color);
        lower->addStretch(1);
        lower->addWidget(buttons);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(fonts_, 1);
        layout->addLayout(lower);
    }
    EditFont chosen() const {
        const QFont f = fonts_->currentFont();
        // The family and point size come from the font page and the colour from the colour button.
        return {f.family().toStdString(), f.pointSize(), color_};
    }

private:
    QFontDialog* fonts_;
    TColor color_;
};

class QtSettingChoosers : public SettingChoosers {
public:
    std::optional<EditFont> chooseFont(QWidget* owner, const EditFont& current) override {
        FontColorDialog dialog(owner, current);
        // Cancel gives no font, so the caller leaves its setting unchanged.
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.chosen();
    }
    std::optional<TColor> chooseColor(QWidget* owner, TColor current) override {
        const QColor c = QColorDialog::getColor(toQColor(current), owner, QStringLiteral("色の設定"));
        if (!c.isValid()) return std::nullopt;
        return RGBToColor(c.red(), c.green(), c.blue());
    }
    std::optional<QString> chooseProgram(QWidget* owner, const QString& filter, const QString& folder) override {
        const QString file = QFileDialog::getOpenFileName(owner, QStringLiteral("開く"), folder, filter);
        // An empty name means the file dialog was cancelled.
        if (file.isEmpty()) return std::nullopt;
        return file;
    }
};

// "実行ファイル (names)" for a browser kind, and every file.
QString programFilter(int kind) {
    QStringList names;
    for (std::string_view n : browserProgramNames(kind)) names.append(qs(n));
    return QStringLiteral("実行ファイル (%1);;すべてのファイル (*)").arg(names.join(' '));
}

}  // namespace

std::unique_ptr<SettingChoosers> makeQtSettingChoosers() { return std::make_unique<QtSettingChoosers>(); }

TfrmSetting::TfrmSetting(const IniFile& ini, FileAssociation* association, HelpDesk* help, QWidget* owner,
                         std::unique_ptr<SettingChoosers> choosers)
    : QDialog(owner), association_(association), help_(help), choosers_(std::move(choosers)) {
    setObjectName("frmSetting");
    setWindowTitle(QStringLiteral("環境設定"));
    // Association failures go through ReportError; this default shows a critical box.
    ReportError = [this](const QString& text) { QMessageBox::critical(this, QStringLiteral("エラー"), text); };
    createPages();
    // FormCreate fills the widgets createPages made, so it must come second.
    FormCreate(ini);
    installControlHelp(this, help_);
}

TfrmSetting::~TfrmSetting() = default;

void TfrmSetting::createPages() {
    auto action = [this](const char* name, const QString& caption) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    auto button = [](QAction* a, QWidget* parent) {
        auto* b = new QPushButton(a->text(), parent);
        b->setObjectName(QStringLiteral("Btn") + a->objectName());
        // The button only triggers the action, so clicking it and triggering the action run the
        // same handler.
        QObject::connect(b, &QPushButton::clicked, a, &QAction::trigger);
        return b;
    };
    auto checkBox = [](const char* name, const QString& caption, QWidget* parent) {
        auto* c = new QCheckBox(caption, parent);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");

    // General.
    tbsPrefGeneral = new QWidget;
    tbsPrefGeneral->setObjectName("tbsPrefGeneral");
    CBlastopen = checkBox("CBlastopen", QStringLiteral("起動時に前回編集したスタイルシートを読込む"), tbsPrefGeneral);
    CBAutoRefresh = checkBox("CBAutoRefresh", QStringLiteral("プレビューの自動更新"), tbsPrefGeneral);
    EditCSSNewDefFolder = new QLineEdit(tbsPrefGeneral);
    EditCSSNewDefFolder->setObjectName("EditCSSNewDefFolder");
    // An icon-only button; the tooltip names it.
    BitBtnDefFolder = new QPushButton(style()->standardIcon(QStyle::SP_DirOpenIcon), QString(), tbsPrefGeneral);
    BitBtnDefFolder->setObjectName("BitBtnDefFolder");
    BitBtnDefFolder->setToolTip(QStringLiteral("新規作成デフォルトフォルダ"));
    connect(BitBtnDefFolder, &QPushButton::clicked, this, &TfrmSetting::BitBtnDefFolderClick);
    CBNewShiftJIS = checkBox("CBNewShiftJIS", QStringLiteral("新規スタイルシートを Shift_JIS で作成する (既定は UTF-8)"),
                             tbsPrefGeneral);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(EditCSSNewDefFolder, 1);
    folderRow->addWidget(BitBtnDefFolder);
    auto* general = new QVBoxLayout(tbsPrefGeneral);
    general->addWidget(CBlastopen);
    general->addWidget(CBAutoRefresh);
    general->addSpacing(12);
    general->addWidget(new QLabel(QStringLiteral("新規作成デフォルトフォルダ"), tbsPrefGeneral));
    general->addLayout(folderRow);
    general->addWidget(CBNewShiftJIS);
    general->addStretch(1);
    setHelpContext(CBlastopen, 10050);
    setHelpContext(CBAutoRefresh, 10052);

    // Font and colours.
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName("TabSheet1");
    FontEdit = action("FontEdit", QStringLiteral("フォントの選択"));
    ColorSelect = action("ColorSelect", QStringLiteral("背景色"));
    ColorSelectTag = action("ColorSelectTag", QStringLiteral("｛　｝の色"));
    ColorSelectSelect = action("ColorSelectSelect", QStringLiteral("選択範囲"));
    ColorSelectSelBak = action("ColorSelectSelBak", QStringLiteral("選択範囲背景色"));
    RichEditSetting = new QTextEdit(TabSheet1);
    RichEditSetting->setObjectName("RichEditSetting");
    RichEditSetting->setReadOnly(true);
    RichEditSetting->setTextInteractionFlags(Qt::NoTextInteraction);
    auto* buttons = new QVBoxLayout;
    for (QAction* a : {FontEdit, ColorSelect, ColorSelectTag, ColorSelectSelect, ColorSelectSelBak})
        buttons->addWidget(button(a, TabSheet1));
    buttons->addStretch(1);
    auto* sample = new QVBoxLayout;
    sample->addWidget(new QLabel(QStringLiteral("プレビュー"), TabSheet1));
    sample->addWidget(RichEditSetting, 1);
    auto* fonts = new QHBoxLayout(TabSheet1);
    fonts->addLayout(sample, 1);
    fonts->addLayout(buttons);

    connect(FontEdit, &QAction::triggered, this, [this] {
        // The picker starts from the font in chosen_; an accepted font goes through
        // FontEditAccept.
        if (std::optional<EditFont> f = choosers_->chooseFont(this, chosen_.font)) FontEditAccept(*f);
    });
    // Each action is wired to the field its member pointer names, so one helper serves all four
    // colours.
    chooseColor(ColorSelect, &SettingValues::backColor);
    chooseColor(ColorSelectTag, &SettingValues::tagColor);
    chooseColor(ColorSelectSelect, &SettingValues::selColor);
    chooseColor(ColorSelectSelBak, &SettingValues::selBak);

    // Browsers.
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName("TabSheet2");
    auto* browsers = new QGridLayout(TabSheet2);
    // Member pointers let one loop create and store each browser's edit and chooser.
    struct Row {
        QLineEdit* TfrmSetting::*edit;
        QAction* TfrmSetting::*chooser;
        const char* editName;
        const char* chooserName;
        const char* label;
    };
    const Row rows[] = {
        {&TfrmSetting::EditIE, &TfrmSetting::FileOpenIE, "EditIE", "FileOpenIE", "InternetExplorer"},
        {&TfrmSetting::EditNS4, &TfrmSetting::FileOpenNS4, "EditNS4", "FileOpenNS4", "Netscape Navigator"},
        {&TfrmSetting::EditNS6, &TfrmSetting::FileOpenNS6, "EditNS6", "FileOpenNS6", "Netscape 又は Mozilla"},
        {&TfrmSetting::EditOpera, &TfrmSetting::FileOpenOpera, "EditOpera", "FileOpenOpera", "Opera"},
    };
    for (int i = 0; i < 4; ++i) {
        // The new edit is stored in the member and kept in a local in the same statement.
        QLineEdit* edit = this->*rows[i].edit = new QLineEdit(TabSheet2);
        edit->setObjectName(QString::fromLatin1(rows[i].editName));
        QAction* chooser = this->*rows[i].chooser = action(rows[i].chooserName, QStringLiteral("..."));
        // i is captured so the chooser filters on browser kind i; the filter is built at each
        // click.
        connect(chooser, &QAction::triggered, this, [this, edit, i] { chooseProgram(edit, programFilter(i)); });
        QPushButton* b = button(chooser, TabSheet2);
        b->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
        b->setText(QString());
        // Browser i takes two grid rows: its label across both columns on row 2i, and its edit and
        // button on row 2i+1. Rows 0–7 are used, and row 8 takes the spare height.
        browsers->addWidget(new QLabel(QString::fromUtf8(rows[i].label), TabSheet2), 2 * i, 0, 1, 2);
        browsers->addWidget(edit, 2 * i + 1, 0);
        browsers->addWidget(b, 2 * i + 1, 1);
    }
    browsers->setRowStretch(8, 1);

    // Association.
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName("TabSheet3");
    ChkBoxExtIcon = checkBox("ChkBoxExtIcon", QStringLiteral("カスケーディングスタイルシートにアイコンを指定"), TabSheet3);
    ChkBoxExtMenu = checkBox("ChkBoxExtMenu", QStringLiteral("スタイルシート右クリック時「Pavik」で編集コマンド"), TabSheet3);
    ChkBoxExtDefault = checkBox("ChkBoxExtDefault", QStringLiteral("ダブルクリック時「Pavik」で編集"), TabSheet3);
    BitBtnExtApply = new QPushButton(QStringLiteral("適用"), TabSheet3);
    BitBtnExtApply->setObjectName("BitBtnExtApply");
    connect(BitBtnExtApply, &QPushButton::clicked, this, &TfrmSetting::BitBtnExtApplyClick);
    auto* applyRow = new QHBoxLayout;
    applyRow->addStretch(1);
    applyRow->addWidget(BitBtnExtApply);
    auto* assoc = new QVBoxLayout(TabSheet3);
    assoc->addWidget(ChkBoxExtIcon);
    assoc->addWidget(ChkBoxExtMenu);
    assoc->addWidget(ChkBoxExtDefault);
    assoc->addStretch(1);
    assoc->addLayout(applyRow);
    setHelpContext(ChkBoxExtIcon, 10024);
    setHelpContext(ChkBoxExtMenu, 10026);
    setHelpContext(ChkBoxExtDefault, 10028);
    setHelpContext(BitBtnExtApply, 10030);

    PageControl1->addTab(tbsPrefGeneral, QStringLiteral("動作設定"));
    PageControl1->addTab(TabSheet1, QStringLiteral("フォント、色"));
    PageControl1->addTab(TabSheet2, QStringLiteral("ブラウザ"));
    PageControl1->addTab(TabSheet3, QStringLiteral("関連付け"));

    BitBtnOK = new QPushButton(QStringLiteral("OK"), this);
    BitBtnOK->setObjectName("BitBtnOK");
    BitBtnOK->setDefault(true);
    BitBtnCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    BitBtnCancel->setObjectName("BitBtnCancel");
    BitBtnHelp = new QPushButton(QStringLiteral("ヘルプ"), this);
    BitBtnHelp->setObjectName("BitBtnHelp");
    connect(BitBtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // help_ is not checked here; FormCreate enables the button only when help_ is set and
    // available.
    connect(BitBtnHelp, &QPushButton::clicked, this, [this] { help_->CallHTMLHelpContext(HelpTopic); });
    auto* lower = new QHBoxLayout;
    lower->addStretch(1);
    lower->addWidget(BitBtnOK);
    lower->addWidget(BitBtnCancel);
    lower->addWidget(BitBtnHelp);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(lower);
    resize(440, 330);
}

void TfrmSetting::FormCreate(const IniFile& ini) {
    BitBtnHelp->setEnabled(help_ && help_->available());

    // An unset PATH is searched as an empty string.
    const char* path = std::getenv("PATH");
    // chosen_ also holds the settings no widget shows directly, such as font and colours, which
    // values() carries through.
    chosen_ = readSettingValues(ini, findBrowsers(path ? path : ""));
    CBlastopen->setChecked(chosen_.lastOpen);
    CBAutoRefresh->setChecked(chosen_.autoRefresh);
    EditCSSNewDefFolder->setText(qs(chosen_.newDefFolder));
    CBNewShiftJIS->setChecked(chosen_.newSheetsShiftJis);
    QLineEdit* edits[] = {EditIE, EditNS4, EditNS6, EditOpera};
    // The browsers follow the order IE, NS4, NS6, Opera, as in the rows and programFilter.
    for (int i = 0; i < 4; ++i) edits[i]->setText(qs(chosen_.browsers[i]));
    paintSample();
    readAssociation();
}

void TfrmSetting::readAssociation() {
    // Without an association the boxes show a default AssocChoice, and the tab is disabled.
    const AssocChoice registered = association_ ? association_->read() : AssocChoice{};
    ChkBoxExtIcon->setChecked(registered.icon);
    ChkBoxExtMenu->setChecked(registered.menu);
    ChkBoxExtDefault->setChecked(registered.isDefault);
    TabSheet3->setEnabled(association_ != nullptr);
}

void TfrmSetting::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Each show opens on the General tab.
    PageControl1->setCurrentWidget(tbsPrefGeneral);
}

SettingValues TfrmSetting::values() const {
    // Starting from chosen_ keeps the font and colours picked during the dialog; fields backed by
    // widgets are overwritten.
    SettingValues v = chosen_;
    v.lastOpen = CBlastopen->isChecked();
    v.autoRefresh = CBAutoRefresh->isChecked();
    v.newDefFolder = EditCSSNewDefFolder->text().toStdString();
    v.newSheetsShiftJis = CBNewShiftJIS->isChecked();
    const QLineEdit* edits[] = {EditIE, EditNS4, EditNS6, EditOpera};
    for (int i = 0; i < 4; ++i) v.browsers[i] = edits[i]->text().toStdString();
    return v;
}

void TfrmSetting::paintSample() {
    QPalette palette = RichEditSetting->palette();
    // The sample's background is the back colour, set through the palette Base role.
    palette.setColor(QPalette::Base, toQColor(chosen_.backColor));
    RichEditSetting->setPalette(palette);

    QTextCharFormat text;
    text.setFont(sampleFont(chosen_.font));
    text.setForeground(toQColor(chosen_.font.color));
    QTextCharFormat brace = text;
    brace.setForeground(toQColor(chosen_.tagColor));
    brace.setFontWeight(QFont::Bold);
    // The selected word uses the selection text colour on the palette's highlight colour.
    QTextCharFormat word = text;  // shown selected
    word.setForeground(toQColor(chosen_.selColor));
    word.setBackground(RichEditSetting->palette().color(QPalette::Highlight));

    // The whole sample is rebuilt on each repaint, so no old formats remain.
    RichEditSetting->clear();
    QTextCursor c(RichEditSetting->document());
    c.insertText(QStringLiteral("Pavik :) "), text);
    c.insertText(QStringLiteral("{"), brace);
    // The new block takes the text format, so the next line starts in it.
    c.insertBlock(QTextBlockFormat(), text);
    c.insertText(QStringLiteral("Dorvi"), word);
    c.insertText(QStringLiteral(" : Sertane ;"), text);
    c.insertBlock(QTextBlockFormat(), text);
    c.insertText(QStringLiteral("}"), brace);
}

void TfrmSetting::chooseColor(QAction* action, TColor SettingValues::*colour) {
    connect(action, &QAction::triggered, this, [this, colour] {
        // The picker starts from the field's current colour; cancel leaves it unchanged.
        if (std::optional<TColor> c = choosers_->chooseColor(this, chosen_.*colour)) acceptColor(colour, *c);
    });
}

void TfrmSetting::acceptColor(TColor SettingValues::*colour, TColor color) {
    chosen_.*colour = color;
    paintSample();
}

void TfrmSetting::FontEditAccept(const EditFont& font) {
    const EditFont fallback;
    // The name and size pass through fontNameOr and fontSizeOr, with a default EditFont's values
    // as fallback; the colour is kept as picked.
    chosen_.font = {std::string(fontNameOr(font.name, fallback.name)), fontSizeOr(font.size, fallback.size), font.color};
    paintSample();
}

void TfrmSetting::chooseProgram(QLineEdit* edit, const QString& filter) {
    // The file dialog starts in the folder GetWindowsDir returns.
    if (std::optional<QString> file = choosers_->chooseProgram(this, filter, qs(GetWindowsDir())))
        edit->setText(*file);
}

void TfrmSetting::BitBtnDefFolderClick() {
    std::string folder = EditCSSNewDefFolder->text().toStdString();
    // SelectFolder edits folder in place, and the box changes only when it reports a choice.
    if (SelectFolder("新規作成デフォルトフォルダ", folder)) EditCSSNewDefFolder->setText(qs(folder));
}

void TfrmSetting::BitBtnExtApplyClick() {
    // Without an association Apply does nothing; its tab is disabled then as well.
    if (!association_) return;
    const AssocResult result = association_->apply(
        {ChkBoxExtIcon->isChecked(), ChkBoxExtMenu->isChecked(), ChkBoxExtDefault->isChecked()});
    // The boxes show what is registered now, also after a partial failure.
    readAssociation();
    if (result.ok()) return;
    QStringList failures;
    for (const std::string& f : result.failures) failures.append(qs(f));
    // The failures are listed one per line below the message.
    ReportError(QStringLiteral("ファイルの関連付けを書き込めませんでした。\n%1").arg(failures.join('\n')));
}

}  // namespace pavik
