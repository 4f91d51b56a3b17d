/*
 * Provides the real implementations behind the main window's service interfaces. Questions, errors
 * and information go either to Qt message boxes or, when no one is watching, to standard error.
 * The file dialogs can add an encoding chooser to the save dialog. It also builds the Help menu's
 * addresses, sets the application title and installs Qt's Japanese texts. standard() puts these
 * factories' objects and the program's arguments together into one MainWindowServices.
 */
#include "workspace/window/main_window_services.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <cstdio>

#include "platform/app_paths.h"
#include "vocabulary/fixed_texts.h"
#include "vocabulary/shared_routines.h"
#include "web_addresses_built.h"
#include "workspace/window/image_list_main.h"

namespace pavik {
namespace {

class MessageBoxes : public UserMessages {
public:
    // The buttons get the program's own Japanese labels instead of standard buttons. The result is
    // true only when "yes" was clicked; closing the box leaves no clicked button, which counts as
    // no.
    bool confirm(QWidget* owner, const QString& text, bool yesByDefault) override {
        QMessageBox box(QMessageBox::Question, QStringLiteral("確認"), text, QMessageBox::NoButton,
                        owner);
        QPushButton* yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
        box.setDefaultButton(yesByDefault ? yes : no);
        box.exec();
        return box.clickedButton() == yes;
    }
    void error(QWidget* owner, const QString& text) override {
        QMessageBox::critical(owner, QStringLiteral("エラー"), text);
    }
    void information(QWidget* owner, const QString& text) override {
        QMessageBox::information(owner, QStringLiteral("情報"), text);
    }
    // The last button gets RejectRole so Escape and the close button map to it. An out-of-range
    // defaultButton falls back to the first button. For example, with three buttons and default 5,
    // Enter picks index 0 and closing gives 2. With no buttons the result is -1.
    int choose(QWidget* owner, const QString& text, const QStringList& buttons, int defaultButton) override {
        QMessageBox box(QMessageBox::Question, QStringLiteral("確認"), text, QMessageBox::NoButton, owner);
        QList<QAbstractButton*> added;
        for (qsizetype i = 0; i < buttons.size(); ++i)
            added.append(box.addButton(buttons[i], i + 1 == buttons.size() ? QMessageBox::RejectRole
                                                                          : QMessageBox::AcceptRole));
        if (!added.isEmpty()) {
            box.setDefaultButton(static_cast<QPushButton*>(added.value(defaultButton, added.first())));
            // Escape presses the last button, the one that cancels.
            box.setEscapeButton(added.last());
        }
        box.exec();
        const qsizetype chosen = added.indexOf(box.clickedButton());
        // A close without a recognised button reports the last, cancelling index.
        return chosen < 0 ? int(buttons.size()) - 1 : int(chosen);
    }
};

// Never waits for input: confirm always answers no, and choose always answers with the last
// button's index.
class StandardErrorMessages : public UserMessages {
public:
    bool confirm(QWidget*, const QString&, bool) override { return false; }
    void error(QWidget*, const QString& text) override { write(text); }
    void information(QWidget*, const QString& text) override { write(text); }
    int choose(QWidget*, const QString&, const QStringList& buttons, int) override { return int(buttons.size()) - 1; }

private:
    // Each message becomes one line prefixed with the program title. It is converted to the
    // locale's 8-bit encoding and flushed at once, so it appears even if the program ends right
    // after.
    static void write(const QString& text) {
        const QByteArray line = QStringLiteral("%1: %2\n").arg(QString::fromUtf8(AppTitle.data(), qsizetype(AppTitle.size())), text).toLocal8Bit();
        std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
        std::fflush(stderr);
    }
};

class FileDialogs : public FileChooser {
public:
    QString openFile(QWidget* owner, const Request& r) override {
        return QFileDialog::getOpenFileName(owner, r.title, r.folder, r.filter);
    }
    // Without encoding items, the static dialog is used and the encoding stays 0. Overwrite
    // confirmation is left to the caller in both branches.
    Saved saveFile(QWidget* owner, const Request& r, const Encodings& e) override {
        if (e.items.isEmpty())
            return {QFileDialog::getSaveFileName(owner, r.title, r.folder, r.filter, nullptr,
                                                 QFileDialog::DontConfirmOverwrite),
                    0};
        // Qt's own dialog, which takes a row of our own: the encoding, below the file type.
        QFileDialog dialog(owner, r.title, r.folder, r.filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // A non-native dialog is required because only Qt's widget dialog has a layout that extra
        // rows can be added to.
        dialog.setOptions(QFileDialog::DontConfirmOverwrite | QFileDialog::DontUseNativeDialog);
        auto* encodings = new QComboBox(&dialog);
        encodings->setObjectName(QStringLiteral("encodings"));
        encodings->addItems(e.items);
        encodings->setCurrentIndex(e.chosen);
        auto* label = new QLabel(QStringLiteral("文字コード(&E):"), &dialog);
        label->setBuddy(encodings);
        // If the layout is not a grid, the chooser is never shown, and the result carries the
        // initial e.chosen.
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
            const int row = grid->rowCount();
            grid->addWidget(label, row, 0);
            grid->addWidget(encodings, row, 1);
        }
        // Cancelling yields an empty Saved: an empty file and encoding 0.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
        return {dialog.selectedFiles().constFirst(), encodings->currentIndex()};
    }
};

}  // namespace

std::unique_ptr<UserMessages> makeMessageBoxes() { return std::make_unique<MessageBoxes>(); }

std::unique_ptr<UserMessages> makeStandardErrorMessages() { return std::make_unique<StandardErrorMessages>(); }

std::unique_ptr<FileChooser> makeFileDialogs() { return std::make_unique<FileDialogs>(); }

WebAddresses WebAddresses::built() {
    return {QString::fromUtf8(build_settings::HomePageUrl), QString::fromUtf8(build_settings::SupportBoardUrl),
            mailLink(QString::fromUtf8(build_settings::AuthorMail))};
}

// QUrl::toPercentEncoding encodes the subject's UTF-8 bytes. Its output is ASCII, which makes the
// Latin-1 conversion lossless.
QString WebAddresses::mailLink(const QString& address) {
    if (address.isEmpty()) return {};
    return QStringLiteral("mailto:") + address + QStringLiteral("?subject=") +
           QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("「Pavik」について")));
}

void setApplicationTitle() {
    QApplication::setApplicationName(QString::fromUtf8(AppTitle.data(), qsizetype(AppTitle.size())));
    QApplication::setWindowIcon(programIcon());
}

// Looks in Qt's translations folder for "qtbase" + "_" + the ja_JP locale name. The translator is
// parented to qApp, so it lives as long as the application. A failed load deletes it and reports
// false.
bool installJapaneseQtTexts() {
    auto* translator = new QTranslator(qApp);
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

// Default for runDialog; tests replace the function to answer dialogs themselves.
int MainWindowServices::execDialog(QDialog& dialog) { return dialog.exec(); }

// The icon bytes for the file association are read from the program's resources. The arguments
// drop their first element, the program name.
MainWindowServices MainWindowServices::standard() {
    MainWindowServices s;
    s.makeBrowser = [](QWidget* parent) { return makeWebEnginePreview(parent); };
    s.messages = makeMessageBoxes();
    s.files = makeFileDialogs();
    s.help = makeDesktopHelp(QString::fromStdString(helpFilePath().native()));
    QFile icon(QStringLiteral(":/icons/pavik.svg"));
    icon.open(QIODevice::ReadOnly);
    s.association = std::make_unique<XdgFileAssociation>(XdgPlaces::fromEnvironment(), executablePath(),
                                                         icon.readAll().toStdString(), [] { NotifyAssocChanged(); });
    s.shell = makeDesktopShellOpen();
    s.browsers = makeProcessLauncher();
    s.arguments = QApplication::arguments().mid(1);
    return s;
}

}  // namespace pavik
