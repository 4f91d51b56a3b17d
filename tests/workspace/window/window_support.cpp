/*
 * Implements the main window's test fixture and tree helpers. SetUp gives each test a fresh
 * temporary folder as PAVIK_HOME and installs the recording association notifier, and TearDown
 * undoes both in reverse order. makeWindow builds the window's services from fakes and keeps raw
 * pointers to them, so tests can inspect what the window asked for while the window, which owns
 * the fakes, lives. showAndSettle and settle pump the event loop so queued work runs before a test
 * checks results. The free helpers find tree nodes by text path, print trees as outlines, pick
 * click points and edit a window's document without refreshing its preview.
 */
#include "window_support.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>
#include <cstdlib>

#include "platform/app_paths.h"
#include "workspace/window/long_work.h"

namespace pavik::test {
void WindowTest::SetUp() {
    home_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(home_->isValid());
    ::setenv("PAVIK_HOME", home_->path().toLocal8Bit().constData(), 1);
    setAssocChangeNotifier(&assocNotices);
}

void WindowTest::TearDown() {
    setAssocChangeNotifier(nullptr);
    ::unsetenv("PAVIK_HOME");
    home_.reset();
}

std::string WindowTest::settingsPath() const { return settingsFilePath().native(); }

void WindowTest::writeSettings(const std::string& iniText) const {
    QFile f(QString::fromStdString(settingsPath()));
    // ASSERT in a void helper returns from this helper only; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(iniText.data(), static_cast<qint64>(iniText.size()));
}

QString WindowTest::writeFile(const QString& name, const std::string& bytes) const {
    const QString path = QDir(home()).filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // EXPECT rather than ASSERT because the function returns a value; on a failed open the path is
    // still returned.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
}

std::unique_ptr<TfrmMain> WindowTest::makeWindow(QStringList arguments, bool helpPresent) {
    MainWindowServices s;
    // The window's own browser is the first made; dialogs make theirs later.
    browser = nullptr;
    s.makeBrowser = [this](QWidget*) {
        auto b = std::make_unique<FakeBrowser>();
        // Only the first browser made is kept: the window's own comes first, and those made later
        // by dialogs leave the pointer unchanged.
        if (!browser) browser = b.get();
        return b;
    };
    auto m = std::make_unique<FakeMessages>();
    // Copied when the window is made, so changing whileErrorShown afterwards affects only the next
    // window.
    m->whileShown = whileErrorShown;
    messages = m.get();
    s.messages = std::move(m);
    auto f = std::make_unique<FakeFileChooser>();
    files = f.get();
    s.files = std::move(f);
    s.help = std::make_unique<FakeHelp>(helpPresent, &helpCalls);
    auto a = std::make_unique<KeyValueAssociation>("/opt/pavik/bin/pavik");
    association = a.get();
    s.association = std::move(a);
    s.runDialog = [this](QDialog& dialog) {
        // The callback's return value becomes the dialog's result; with no callback the dialog
        // counts as rejected.
        if (answerDialog) return answerDialog(dialog);
        ADD_FAILURE() << "unexpected dialog " << dialog.objectName().toStdString();
        return int(QDialog::Rejected);
    };
    s.shell = std::make_unique<FakeShell>(&shellCalls);
    auto l = std::make_unique<FakeLauncher>();
    launcher = l.get();
    s.browsers = std::move(l);
    s.addresses = addresses;
    s.arguments = std::move(arguments);
    s.typingPauseMs = typingPauseMs;
    s.terminationSignals = terminationSignals;
    return std::make_unique<TfrmMain>(std::move(s));
}

void WindowTest::settle() {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 20) QCoreApplication::processEvents();
}

void WindowTest::showAndSettle(TfrmMain& w) {
    w.show();
    // The style sheet given at start is read once the window shows, as long work.
    QElapsedTimer t;
    t.start();
    while ((w.startFilePending() || w.longWork().busy()) && t.elapsed() < 30000) QCoreApplication::processEvents();
    settle();
}

QTreeWidgetItem* findItem(QTreeWidget* tree, const QString& textPath) {
    const QStringList parts = textPath.split('/');
    QTreeWidgetItem* found = nullptr;
    for (int i = 0; i < tree->topLevelItemCount() && !found; ++i)
        if (tree->topLevelItem(i)->text(0) == parts[0]) found = tree->topLevelItem(i);
    // A part with no matching child sets found to null, which ends the loop and returns nullptr;
    // for example "a/b" with no child "b" under "a".
    for (qsizetype p = 1; p < parts.size() && found; ++p) {
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < found->childCount() && !next; ++i)
            if (found->child(i)->text(0) == parts[p]) next = found->child(i);
        found = next;
    }
    return found;
}

QModelIndex findItem(const QTreeView* tree, const QString& textPath) {
    const QAbstractItemModel* model = tree->model();
    QModelIndex found;
    // Starts from the invalid index, which stands for the model's root.
    for (const QString& part : textPath.split('/')) {
        QModelIndex next;
        for (int i = 0; i < model->rowCount(found) && !next.isValid(); ++i)
            if (model->index(i, 0, found).data().toString() == part) next = model->index(i, 0, found);
        if (!next.isValid()) return {};
        found = next;
    }
    return found;
}

QPoint clickPointOf(const QAbstractItemView* tree, const QRect& nodeRect) {
    // 40 pixels into the node, clamped inside the viewport: for left 900 and width 500, x is 498.
    return {std::clamp(nodeRect.left() + 40, 1, tree->viewport()->width() - 2), nodeRect.center().y()};
}

std::string outline(const QAbstractItemView* tree) {
    const QAbstractItemModel* model = tree->model();
    QString out;
    std::function<void(const QModelIndex&, int)> walk = [&](const QModelIndex& parent, int depth) {
        for (int i = 0; i < model->rowCount(parent); ++i) {
            const QModelIndex node = model->index(i, 0, parent);
            // Two spaces of indent per level of depth.
            out += QString(depth * 2, ' ') + node.data().toString() + '\n';
            walk(node, depth + 1);
        }
    };
    walk(QModelIndex(), 0);
    return out.toStdString();
}

std::unique_ptr<TfrmMain> WindowTest::openSheet(const std::string& sheet) {
    file = writeFile("style.css", sheet);
    auto w = makeWindow({file});
    showAndSettle(*w);
    return w;
}

void changeDocument(TfrmMain& w, const std::function<void(StyleDocument&)>& edit) {
    // Auto refresh is off during the change and restored to its earlier value afterwards.
    const bool autoRefresh = std::exchange(w.bAutoRefresh, false);
    ChangeRequest request;
    request.label = "test";
    w.session().change(std::move(request), edit);
    w.bAutoRefresh = autoRefresh;
}

}  // namespace pavik::test
