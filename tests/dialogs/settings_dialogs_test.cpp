// The settings dialog as the user sees and uses it.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFontDialog>
#include <QListView>
#include <QTest>
#include <QTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

#include "dialogs/frm_setting.h"
#include "platform/file_association.h"
#include "platform/help.h"
#include "platform/ini_file.h"
#include "platform/qt_colors.h"
#include "vocabulary/shared_routines.h"

#include "fake_help.h"

using namespace pavik;

namespace {

// Drives the settings dialog through its widgets and checks what it shows and returns: the
// defaults on opening, the styled sample text, values picked through choosers, keyboard handling
// of the font dialog, writing the file association, and help. FakeChoosers stands in for the font,
// colour and program pickers: each returns the canned optional the test set, where an empty one
// acts as a cancel, and it records the font it was offered and each program request as
// filter|folder. SettingDialog builds the dialog over an in-memory settings file with PATH emptied
// and collects reported errors.
class FakeChoosers : public SettingChoosers {
public:
    std::optional<EditFont> chooseFont(QWidget*, const EditFont& current) override {
        fontAskedWith = current;
        return font;
    }
    std::optional<TColor> chooseColor(QWidget*, TColor) override { return color; }
    std::optional<QString> chooseProgram(QWidget*, const QString& filter, const QString& folder) override {
        requests.append(filter + "|" + folder);
        return program;
    }
    std::optional<EditFont> font;
    std::optional<TColor> color;
    std::optional<QString> program;
    EditFont fontAskedWith;
    QStringList requests;
};

using test::FakeHelp;

// A dialog on an empty settings file with fake choosers, and no browsers on the PATH.
struct SettingDialog {
    // PATH is emptied only while the dialog is built, so it finds no browsers, and is then put
    // back; the old value is copied first because setenv may overwrite the string getenv returned.
    explicit SettingDialog(const std::string& ini = "", FileAssociation* assoc = nullptr, HelpDesk* desk = nullptr)
        : settings(IniFile::fromBytes(ini)) {
        const char* old = std::getenv("PATH");
        const std::string saved = old ? old : "";
        ::setenv("PATH", "", 1);
        auto c = std::make_unique<FakeChoosers>();
        // The dialog takes ownership of the choosers; this raw pointer lets tests set answers and
        // stays valid for as long as dialog lives.
        choosers = c.get();
        dialog = std::make_unique<TfrmSetting>(settings, assoc, desk, nullptr, std::move(c));
        ::setenv("PATH", saved.c_str(), 1);
        // Errors are collected here so a test can count and read them.
        dialog->ReportError = [this](const QString& text) { errors.append(text); };
    }
    IniFile settings;
    FakeChoosers* choosers = nullptr;
    std::unique_ptr<TfrmSetting> dialog;
    QStringList errors;
};

QTextCharFormat formatAt(QTextEdit* edit, int position) {
    QTextCursor c(edit->document());
    c.setPosition(position + 1);  // the format of the character before the cursor
    return c.charFormat();
}

TEST(SettingDialog, OpensWithTheDefaultsOnItsFirstPage) {
    SettingDialog d;
    TfrmSetting& s = *d.dialog;
    EXPECT_FALSE(s.CBlastopen->isChecked());
    EXPECT_TRUE(s.CBAutoRefresh->isChecked());
    EXPECT_FALSE(s.CBNewShiftJIS->isChecked());
    for (QLineEdit* e : {s.EditIE, s.EditNS4, s.EditNS6, s.EditOpera, s.EditCSSNewDefFolder}) EXPECT_TRUE(e->text().isEmpty());
    const SettingValues v = s.values();
    EXPECT_EQ(v.font, (EditFont{"MS UI Gothic", 9, clWindowText}));
    EXPECT_EQ(std::vector<TColor>({v.backColor, v.tagColor, v.selColor, v.selBak}),
              std::vector<TColor>({clWhite, clBlue, clWhite, clBlack}));
    EXPECT_FALSE(s.BitBtnHelp->isEnabled());
    EXPECT_FALSE(s.TabSheet3->isEnabled());  // no association to change
    // Page 2 is picked before showing, yet the dialog opens on the general page, so showing it
    // resets the page.
    s.PageControl1->setCurrentIndex(2);
    s.show();
    EXPECT_EQ(s.PageControl1->currentWidget(), s.tbsPrefGeneral);

    // The sample: text colour, bold blue braces, the sample word in the selection colour.
    EXPECT_EQ(s.RichEditSetting->toPlainText(), QStringLiteral("Pavik :) {\nDorvi : Sertane ;\n}"));
    EXPECT_EQ(formatAt(s.RichEditSetting, 0).foreground().color(), toQColor(clWindowText));
    EXPECT_EQ(formatAt(s.RichEditSetting, 0).font().pointSize(), 9);
    // In the sample, the opening brace is at 9 and, after the 11 characters of the first line and
    // the 18 of the second, the closing one is at 29; position 11 is the first letter of the
    // second line.
    for (int brace : {9, 29}) {
        EXPECT_EQ(formatAt(s.RichEditSetting, brace).foreground().color(), toQColor(clBlue));
        EXPECT_EQ(formatAt(s.RichEditSetting, brace).fontWeight(), QFont::Bold);
    }
    // The word at 11 takes the selection colour, which is white by default.
    EXPECT_EQ(formatAt(s.RichEditSetting, 11).foreground().color(), toQColor(clWhite));
}

TEST(SettingDialog, ChosenFontsColoursAndPathsAreItsResult) {
    // The file preloads a selection background of clRed under selbak, a third browser path and
    // both check boxes; the chooser cancelled later leaves that clRed in place.
    SettingDialog d("[SYSTEM]\nTagCol=clblue\nselbak=clRed\nPrev3=/opt/moz/mozilla\nLastopen=1\nCSSNewShiftJIS=1\n");
    TfrmSetting& s = *d.dialog;
    EXPECT_TRUE(s.CBlastopen->isChecked());
    EXPECT_TRUE(s.CBNewShiftJIS->isChecked());
    EXPECT_EQ(s.EditNS6->text(), QStringLiteral("/opt/moz/mozilla"));

    d.choosers->color = clRed;
    s.ColorSelectTag->trigger();
    d.choosers->color = clLime;
    s.ColorSelectSelect->trigger();
    d.choosers->font = EditFont{"IPAGothic", 14, clNavy};
    s.FontEdit->trigger();
    // The font chooser is offered the current font, here still the default.
    EXPECT_EQ(d.choosers->fontAskedWith, (EditFont{"MS UI Gothic", 9, clWindowText}));
    // The braces keep the brace colour chosen before the font.
    EXPECT_EQ(formatAt(s.RichEditSetting, 9).foreground().color(), toQColor(clRed));
    EXPECT_EQ(formatAt(s.RichEditSetting, 9).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatAt(s.RichEditSetting, 11).foreground().color(), toQColor(clLime));
    EXPECT_EQ(formatAt(s.RichEditSetting, 0).foreground().color(), toQColor(clNavy));
    EXPECT_EQ(formatAt(s.RichEditSetting, 0).font().pointSize(), 14);
    d.choosers->color = clYellow;
    s.ColorSelect->trigger();
    // The background colour goes to the sample's Base palette role.
    EXPECT_EQ(s.RichEditSetting->palette().color(QPalette::Base), toQColor(clYellow));
    d.choosers->color.reset();
    s.ColorSelectSelBak->trigger();  // cancelled

    // A font the panes could not use is not taken.
    s.FontEditAccept({"", 0, clNavy});
    // Worked: an empty name and size 0 are replaced by MS UI Gothic and 9 while the colour clNavy
    // is kept; the next call restores the chosen font for the final comparison.
    EXPECT_EQ(s.values().font, (EditFont{"MS UI Gothic", 9, clNavy}));
    s.FontEditAccept({"IPAGothic", 14, clNavy});

    d.choosers->program = QStringLiteral("/opt/opera dir/opera");
    s.FileOpenOpera->trigger();
    // The recorded request joins the filter, which names the opera program and then all files, to
    // the starting folder /usr/bin.
    EXPECT_EQ(d.choosers->requests.value(0), QStringLiteral("実行ファイル (opera);;すべてのファイル (*)|/usr/bin"));
    d.choosers->program.reset();
    s.FileOpenIE->trigger();  // cancelled: the edit keeps its text

    RecordingFolderBrowser folders;
    // The folder browser is set process-wide, so the previous one is put back right after the
    // click for later tests.
    FolderBrowser* previous = setFolderBrowser(&folders);
    folders.answer = "/home/u/新規";
    s.BitBtnDefFolder->click();
    setFolderBrowser(previous);
    EXPECT_EQ(folders.requests.at(0).first, "新規作成デフォルトフォルダ");

    SettingValues expected;
    expected.lastOpen = true;
    expected.font = {"IPAGothic", 14, clNavy};
    expected.tagColor = clRed;
    expected.selColor = clLime;
    expected.selBak = clRed;
    expected.backColor = clYellow;
    // The cancelled pick for EditIE leaves the first path empty, and the second was never set.
    expected.browsers = {"", "", "/opt/moz/mozilla", "/opt/opera dir/opera"};
    expected.newDefFolder = "/home/u/新規";
    expected.newSheetsShiftJis = true;
    EXPECT_EQ(s.values(), expected);
    // values() reads the check box as it stands now.
    s.CBNewShiftJIS->setChecked(false);
    EXPECT_FALSE(s.values().newSheetsShiftJis);
}

// The font dialog of the font page, with real keys: Escape cancels it and Enter takes the font,
// from its lists and from its boxes alike; its page never closes on its own (it would leave the
// dialog empty).
TEST(SettingDialog, FontDialogTakesEscapeAsCancelAndEnterAsOk) {
    struct Case {
        const char* what;
        int box;        // 0: the family list, 1: the size box
        Qt::Key key;
        bool taken;     // the font changes
    };
    const Case cases[] = {
        {"Escape in the family list", 0, Qt::Key_Escape, false},
        {"Enter in the family list", 0, Qt::Key_Return, true},
        {"Escape in the size box", 1, Qt::Key_Escape, false},
        {"Enter (keypad) in the size box", 1, Qt::Key_Enter, true},
    };
    for (const Case& c : cases) {
        IniFile ini = IniFile::fromBytes("[SYSTEM]\nEditFontSize=9\n");
        // Built without choosers, the dialog's FontEdit opens a modal widget holding a
        // QFontDialog, and trigger() blocks until that widget closes.
        TfrmSetting s(ini, nullptr, nullptr);
        const EditFont before = s.values().font;
        bool pageHidden = true, dialogClosed = false;
        // The zero-delay timer fires inside that modal loop, after trigger() has opened the
        // dialog, so the keys reach it; an ASSERT in here only leaves the lambda.
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            // The QFontDialog is a child page of the modal widget, so the page and the widget can
            // be hidden separately.
            auto* page = dialog->findChild<QFontDialog*>();
            ASSERT_NE(page, nullptr);
            QWidget* box = nullptr;
            if (c.box == 0) {
                auto* families = page->findChildren<QListView*>().value(0);
                ASSERT_NE(families, nullptr);
                families->setFocus();
                // Moving off the current family, up unless it is the first, makes Enter produce a
                // different font.
                QTest::keyClick(families, families->currentIndex().row() > 0 ? Qt::Key_Up : Qt::Key_Down);
                box = families;
            } else {
                for (QLineEdit* edit : page->findChildren<QLineEdit*>())
                    if (edit->validator()) box = edit;  // the size box takes numbers only
                ASSERT_NE(box, nullptr);
                box->setFocus();
                // Selecting all first makes the typed 20 replace the size rather than add to it.
                static_cast<QLineEdit*>(box)->selectAll();
                QTest::keyClicks(box, "20");
            }
            // Keypad Enter is sent with KeypadModifier, as a keypad press carries it.
            QTest::keyClick(box, c.key, c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            pageHidden = page->isHidden();
            dialogClosed = dialog->isHidden();
            // A dialog still open after the key is rejected, so trigger() returns and the next
            // case can run.
            if (!dialogClosed) static_cast<QDialog*>(dialog)->reject();
        });
        s.FontEdit->trigger();
        EXPECT_FALSE(pageHidden) << c.what;
        EXPECT_TRUE(dialogClosed) << c.what;
        EXPECT_EQ(s.values().font != before, c.taken) << c.what;
        if (c.taken && c.box == 1) EXPECT_EQ(s.values().font.size, 20) << c.what;
    }
}

TEST(SettingDialog, ApplyWritesTheAssociationAtOnceAndReportsAFailure) {
    KeyValueAssociation assoc("/opt/pavik/pavik");
    // This preset key makes the dialog open with the default box ticked and the icon and menu
    // boxes clear.
    assoc.keys["\\CSSfile\\shell"] = "Pavik";
    SettingDialog d("", &assoc);
    TfrmSetting& s = *d.dialog;
    EXPECT_FALSE(s.ChkBoxExtIcon->isChecked());
    EXPECT_FALSE(s.ChkBoxExtMenu->isChecked());
    EXPECT_TRUE(s.ChkBoxExtDefault->isChecked());

    s.ChkBoxExtIcon->setChecked(true);
    s.BitBtnExtApply->click();
    EXPECT_EQ(assoc.read(), (AssocChoice{true, true, true}));  // the default brought its verb
    EXPECT_TRUE(s.ChkBoxExtMenu->isChecked());                 // and the box shows it
    EXPECT_TRUE(d.errors.isEmpty());

    // With writes failing, exactly one error is reported, naming the DefaultIcon write, and the
    // boxes return to the stored state, icon and default both ticked again.
    assoc.failWrites = true;
    s.ChkBoxExtIcon->setChecked(false);
    s.ChkBoxExtDefault->setChecked(false);
    s.BitBtnExtApply->click();
    ASSERT_EQ(d.errors.size(), 1);
    EXPECT_TRUE(d.errors[0].startsWith(QStringLiteral("ファイルの関連付けを書き込めませんでした。"))) << d.errors[0].toStdString();
    EXPECT_TRUE(d.errors[0].contains(QStringLiteral("DefaultIcon")));
    // Nothing changed, and the boxes say so.
    EXPECT_TRUE(s.ChkBoxExtIcon->isChecked());
    EXPECT_TRUE(s.ChkBoxExtDefault->isChecked());
}

TEST(SettingDialog, HelpButtonAndF1GoThroughTheHelpDesk) {
    FakeHelp help;
    HelpDesk desk(&help, QStringLiteral("Sans"));
    SettingDialog d("", nullptr, &desk);
    TfrmSetting& s = *d.dialog;
    s.show();
    ASSERT_TRUE(s.BitBtnHelp->isEnabled());
    s.BitBtnHelp->click();
    s.CBAutoRefresh->setFocus();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(s.CBAutoRefresh, &f1);
    // The button asks for a topic and F1 on the focused check box asks for a popup, recorded in
    // that order.
    EXPECT_EQ(help.calls, (QStringList{"topic 50", "popup 10052"}));
}

}  // namespace
