/*
 * Drives the preview's user pages. readList and writeList move the page list between the settings
 * and the combo box, where item 0 is the built-in preview and item i is list page i-1. select,
 * choose, drop and openFromDialog go through takeItem, which names the host's page, then loadPage,
 * which reads the file into stream_ and the HTML pane, then writeCopy, which builds the preview
 * copy from stream_. rebuild and the document type and style sheet commands reuse stream_ without
 * reading the file again. takeItem resets the shared flags pageLoaded_ and copyWritten_, and
 * loadPage and writeCopy set them.
 */
#include "workspace/window/preview_pages.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>
#include <algorithm>

#include "dialogs/setting_values.h"
#include "platform/app_paths.h"
#include "platform/browser_launcher.h"
#include "platform/file_bytes.h"
#include "vocabulary/fixed_texts.h"
#include "workspace/document/doc_types.h"
#include "workspace/document/preview_copy.h"
#include "editor/view/af_edit.h"
#include "platform/browser_launcher.h"
#include "platform/ini_file.h"
#include "platform/preview_browser.h"
#include "workspace/window/action_hint.h"
#include "workspace/window/file_commands.h"
#include "workspace/window/image_list_main.h"
#include "workspace/window/main_window_services.h"
#include "workspace/window/pane_commands.h"
#include "workspace/window/reading_notes.h"

namespace pavik {
namespace {

// Settings keys of the four external browser programs, indexed by startBrowser's browser number
// and by updateBrowserActions' loop over the four entries of programs_.
const char* const BrowserKeys[4] = {"Prev1", "Prev2", "Prev3", "Prev4"};

// The list keeps paths as local 8-bit bytes and the UI uses QString; these two helpers convert
// between them with Qt's file name codec.
QString pathText(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
std::string pathBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Only the extension decides, case as hasExtension treats it; dropEnter and drop accept no other
// file.
bool isPageName(const std::string& file) { return hasExtension(file, ".html") || hasExtension(file, ".htm"); }

}  // namespace

// ---- The page list -----------------------------------------------------------------------

void PreviewPages::readList() {
    // Loads the saved list and selects item 0, the built-in page.
    list_ = PreviewPageList::read(host_.settings());
    fillList(0);
}

void PreviewPages::writeList() { list_.write(host_.settings()); }

// Rebuilds the combo box with the fixed built-in entry first, so list page i shows at item i+1 and
// `selected` counts that entry.
void PreviewPages::fillList(int selected) {
    QComboBox* box = c_.pageList;
    box->clear();
    box->addItem(QStringLiteral("デフォルトプレビュー"));
    for (const std::string& page : list_.pages()) box->addItem(pathText(page));
    box->setCurrentIndex(selected);
}

void PreviewPages::showPageOfPane() {
    const QString page = host_.htmlFile();
    // An empty page gives -1 and so item 0; a page at list index 2 selects item 3.
    const int at = page.isEmpty() ? -1 : list_.indexOf(pathBytes(page));
    c_.pageList->setCurrentIndex(at + 1);
}

// ---- Choosing and showing a page ---------------------------------------------------------

bool PreviewPages::select() {
    // When the save question returns false nothing changes: the combo box, which the user has
    // already moved, is put back on the page the host still names.
    if (!host_.askToSaveHtml()) {
        showPageOfPane();
        host_.refreshStatus();
        return false;
    }
    // The previous preview files are deleted before takeItem changes the host's page.
    host_.deletePreviewFiles();
    takeItem(c_.pageList->currentIndex());
    if (!host_.htmlFile().isEmpty()) {
        // A page that fails to read still returns true because the question was answered, but it
        // skips writeCopy and refreshPreview; loadPage has already emptied the pane and reported
        // why.
        if (!loadPage()) {
            host_.refreshStatus();
            return true;
        }
        writeCopy();
        // Focus moves to the pane only when the HTML tab is the one shown.
        if (c_.lowerPages->currentWidget() == c_.htmlPage) c_.htmlPane->setFocus();
    }
    host_.refreshPreview();
    host_.refreshStatus();
    return true;
}

// Takes the current item again without reading the file: if it still names the loaded page,
// pageLoaded_ survives takeItem and the copy is rebuilt from stream_; the pane is not touched.
void PreviewPages::rebuild() {
    host_.deletePreviewFiles();
    takeItem(c_.pageList->currentIndex());
    if (pageLoaded_) writeCopy();
    host_.refreshPreview();
    host_.refreshStatus();
}

void PreviewPages::takeItem(int item) {
    // Item 0 and any index past the list give an empty page, which stands for the built-in page.
    // With three listed pages, item 3 maps to pages()[2] and item 4 to the empty page.
    const bool user = item > 0 && item <= static_cast<int>(list_.pages().size());
    const QString page = user ? pathText(list_.pages()[static_cast<size_t>(item - 1)]) : QString();
    // pageLoaded_ is kept only when the same non-empty page is taken again, which is what lets
    // rebuild reuse stream_; copyWritten_ stays false until writeCopy runs.
    if (page.isEmpty() || page != host_.htmlFile()) pageLoaded_ = false;
    copyWritten_ = false;
    host_.setHtmlFile(page);
}

bool PreviewPages::loadPage() {
    const QString page = host_.htmlFile();
    std::string bytes;
    std::error_code ec;
    // A CP932 page is shown from its bytes; only a Unicode page is converted.
    DecodedText text;
    EditorCore::PreparedLoad rows;
    bool recognised = true;
    EditorCore& pane = c_.htmlPane->core();
    // The file work runs inside runLong; the lambda fills the locals it captures by reference, and
    // they are read after the call.
    host_.runLong([&] {
        ec = readFileBytes(pathBytes(page), bytes);
        if (ec) return;
        text.encoding = detectEncoding(bytes);
        // A page in any other encoding is converted into text.cp932; a CP932 page is used as read,
        // and only its line ends are detected.
        if (text.encoding != TextEncoding::Cp932)
            text = decodeToCp932(bytes, text.encoding);
        else
            text.lineEnd = detectLineEnd(bytes);
        // The pane and the editability check read the raw bytes for CP932 and the converted text
        // otherwise.
        const std::string_view cp932 = text.encoding == TextEncoding::Cp932 ? std::string_view(bytes) : text.cp932;
        recognised = isEditableCp932(cp932);
        rows = pane.PrepareLoad(cp932, lfRewrap);
        // The converted text is dropped once the pane rows are built from it; stream_ keeps the
        // raw bytes instead.
        text.cp932 = std::string();
    });
    pageLoaded_ = !ec;
    if (ec) {
        // On failure stream_ is emptied and the pane gets an empty editable load, so no earlier
        // page stays shown; pageLoaded_ is false, so rebuild writes no copy.
        stream_.clear();
        showInPane(pane.PrepareLoad("", lfRewrap), false);
        // Reasons are checked in order: a name that foreignNameRefusal objects to, then a missing
        // file (a notice, not an error), then any other error with the system's message.
        if (const QString refusal = foreignNameRefusal(page); !refusal.isEmpty())
            host_.messages().error(host_.owner(), refusal);
        else if (ec == std::errc::no_such_file_or_directory)
            host_.showNotice(QStringLiteral("ファイル [ %1 ] が見つかりません。").arg(page));
        else
            host_.messages().error(host_.owner(), QStringLiteral("HTML ファイル [ %1 ] を読み込めませんでした。\n%2")
                                                  .arg(page, QString::fromStdString(ec.message())));
        return false;
    }
    // The raw bytes are kept, not the converted text: writeCopy builds the preview from them with
    // the encoding recorded in form_.
    stream_ = std::move(bytes);
    form_ = text.form();
    // The pane is read-only when any character needed an escape or the bytes are not editable
    // CP932.
    showInPane(std::move(rows), !text.escaped.empty() || !recognised);
    // Only one message is shown, and an unrecognised encoding takes precedence over escaped
    // characters.
    if (!recognised)
        host_.messages().information(
            host_.owner(), QStringLiteral("HTML ファイル [ %1 ] の文字コードを判別できませんでした "
                                "(Shift_JIS, UTF-8, UTF-16 のどれとしても読めません)。\n"
                                "ファイルを書き換えないよう、HTML タブでは読み取り専用で表示します。")
                     .arg(QFileInfo(page).fileName()));
    else if (!text.escaped.empty())
        host_.messages().information(
            host_.owner(), QStringLiteral("HTML ファイル [ %1 ] の次の文字は Shift_JIS で表せません: %2\n"
                                "ファイルを書き換えないよう、HTML タブでは読み取り専用で表示します。"
                                "プレビューにはそのまま表示されます。")
                     .arg(QFileInfo(page).fileName(), describeEscapes(text.escaped, text.madeEscapes)));
    return true;
}

// The page's text as it is: the rows are only wrapped for the pane's width, which changes
// no byte of what a save writes.
void PreviewPages::showInPane(EditorCore::PreparedLoad rows, bool readOnly) {
    TAFEdit* pane = c_.htmlPane;
    PaneCommands& commands = host_.htmlPaneCommands();
    // The whole load is handed to the HTML pane's commands as one step, and savedToFile is called
    // after it.
    commands.load([&] {
        pane->BeginUpdate();
        pane->Clear();
        pane->core().LoadPrepared(std::move(rows));
        pane->EndUpdate();
        pane->SetReadOnly(readOnly);
        pane->SetEdited(false);
        pane->viewport()->update();
    });
    commands.savedToFile();
}

void PreviewPages::writeCopy() {
    host_.showStatus(QStringLiteral("プレビュー用コピー作成"));
    // The copy's content comes from stream_, the page as last loaded, not from the pane, so
    // unsaved pane edits never reach the preview.
    const QString copy = host_.previewPagePath();
    PreviewCopyOptions options;
    options.DocType = docTypeAtRow(c_.docType->currentIndex());
    options.ApplyCss = host_.applyCss();
    options.PagePath = pathBytes(QFileInfo(host_.htmlFile()).absoluteFilePath());
    // SheetPath stays unset when no style sheet is open.
    if (const QString sheet = host_.styleSheetFile(); !sheet.isEmpty()) options.SheetPath = pathBytes(sheet);
    options.CssPath = pathBytes(host_.previewSheetPath());
    options.CopyElsewhere = host_.previewPageMoved();
    const std::string_view page = stream_;
    const TextEncoding encoding = form_.encoding;  // found when the page was read
    const std::string copyPath = pathBytes(copy);
    std::error_code ec;
    host_.runLong([&] {
        // writeOwnFile gives makePreviewCopy a writer callback; its error code goes to
        // previewWritten, whose answer becomes copyWritten_.
        ec = writeOwnFile(copyPath, [&](const auto& write) { makePreviewCopy(page, encoding, options, write); });
    });
    copyWritten_ = host_.previewWritten(copy, ec);
}

void PreviewPages::openFromDialog() {
    host_.beforeOpenDialog();
    // The dialog opens in the folder of the current page, else of the style sheet, else with no
    // folder.
    const QString near = !host_.htmlFile().isEmpty() ? host_.htmlFile() : host_.styleSheetFile();
    const QString file = host_.files().openFile(
        host_.owner(), {QStringLiteral("開く"), near.isEmpty() ? QString() : QFileInfo(near).absolutePath(),
              QStringLiteral("HTML ファイル (*.html *.htm)")});
    // choose returns true only when it took the page. Otherwise the copy is written again from
    // stream_ if a page is loaded, and the preview is rebuilt with the pane left alone.
    if (!file.isEmpty() && choose(file)) return;
    // Cancelled, or the page refused: the preview files back, as they were.
    if (pageLoaded_ && !host_.htmlFile().isEmpty()) writeCopy();
    host_.rebuildPreviewKeepingPane();
}

bool PreviewPages::choose(const QString& page) {
    // The refusal check and the list both get the absolute path, so the list stores full paths.
    const QString path = QFileInfo(page).absoluteFilePath();
    if (host_.refusedAsPage(path)) return false;
    if (!host_.askToSaveHtml()) {
        host_.refreshStatus();
        return false;
    }
    // add returns the page's list index, and +1 skips the built-in item; select then loads and
    // shows that item.
    fillList(list_.add(pathBytes(path)) + 1);
    select();
    return true;
}

void PreviewPages::dropEnter(const std::vector<std::string>& files, TDropEffect& effect) {
    // effect is left as it was when exactly one page file is dragged; any other drag forbids the
    // drop.
    if (files.size() != 1 || !isPageName(files.front())) effect = DropEffectNone;
}

void PreviewPages::drop(const std::vector<std::string>& files) {
    if (files.empty() || !isPageName(files.front())) return;
    const QString page = pathText(files.front());
    // An existing file is taken. A missing one is passed on only when foreignNameRefusal has a
    // message for it, so that the refusal is reported further on; any other missing file is
    // ignored.
    if (QFileInfo(page).isFile() || !foreignNameRefusal(page).isEmpty()) choose(page);
}

// ---- Document type, style sheet switch, HTML save ----------------------------------------

void PreviewPages::docTypeSelected() { rebuild(); }

void PreviewPages::toggleStyleSheet() {
    // The hint follows the new state, and rebuild redoes the copy from the loaded page.
    host_.setApplyCss(!host_.applyCss());
    setActionHint(c_.applyCss, host_.applyCss() ? QStringLiteral("スタイルシート適応中|スタイルシート適応/非適応の切り替え")
                                           : QStringLiteral("スタイルシート未使用|スタイルシート適応/非適応の切り替え"));
    rebuild();
}

bool PreviewPages::saveHtml() {
    if (host_.htmlFile().isEmpty()) return false;
    // A failed save leaves the pane and its edits. A successful save reselects the current item,
    // so the page is read from disk again and its copy rebuilt.
    if (!host_.saveHtmlPage()) {
        host_.refreshStatus();
        return false;
    }
    select();
    return true;
}

// ---- External browsers, layouts, text size -----------------------------------------------

void PreviewPages::startBrowser(int browser) {
    const QString page = host_.previewPagePath();
    // Nothing starts unless the preview page exists on disk and a launcher is available; an unset
    // program key also starts nothing.
    if (page.isEmpty() || !QFileInfo(page).isFile() || !host_.browsers()) return;
    const QString program = QString::fromStdString(host_.settings().ReadString(SectionSystem, BrowserKeys[browser], ""));
    if (program.isEmpty()) return;
    if (!host_.browsers()->start(program, {QDir::toNativeSeparators(QFileInfo(page).absoluteFilePath())}))
        host_.messages().error(host_.owner(), QStringLiteral("ブラウザ [ %1 ] を起動できませんでした。").arg(program));
}

void PreviewPages::updateBrowserActions() {
    // programs_[i] records whether key i names an existing file.
    for (size_t i = 0; i < programs_.size(); ++i) {
        const std::string program = host_.settings().ReadString(SectionSystem, BrowserKeys[i], "");
        programs_[i] = !program.empty() && QFileInfo(QString::fromStdString(program)).isFile();
        // Only the third browser (index 2, key Prev3) gets a new icon, stored image index and
        // hint, chosen by namesMozilla; if its program is missing it keeps its old look.
        if (i == 2 && programs_[i]) {
            const bool mozilla = namesMozilla(program);
            c_.secondBrowser->setIcon(imageListIcon(mozilla ? imgMozilla : imgPrevNS6));
            c_.secondBrowser->setProperty("imageIndex", mozilla ? imgMozilla : imgPrevNS6);
            setActionHint(c_.secondBrowser, mozilla ? QStringLiteral("Mozillaで表示") : QStringLiteral("Netscapeで表示"));
        }
    }
    host_.updateActions();
}

void PreviewPages::showLayout(PreviewLayout layout) {
    // Browser hides the second panel and lifts the width limits. Split fixes the browser panel at
    // half the lower pages' width minus 20, never below 0, so a width of 900 gives 430. Mozilla
    // changes no panel here.
    if (layout == PreviewLayout::Browser) {
        c_.secondPanel->hide();
        c_.browserPanel->setMinimumWidth(0);
        c_.browserPanel->setMaximumWidth(QWIDGETSIZE_MAX);
        c_.browserPanel->show();
    } else if (layout == PreviewLayout::Split) {
        c_.browserPanel->setFixedWidth(std::max(0, c_.lowerPages->width() / 2 - 20));
        c_.browserPanel->show();
        c_.secondPanel->show();
    }
    // With a style sheet open, the host's refresh runs after any layout change.
    if (!host_.styleSheetFile().isEmpty()) host_.refreshExecute();
}

void PreviewPages::setTextSize(int level) {
    // Only levels 1 to 4 are taken, and level n checks textSizes[n-1]. The browser changes only
    // when one exists, but the checked item and the stored level change either way.
    if (level < 1 || level > 4) return;
    if (PreviewBrowser* browser = host_.browser()) browser->setTextSize(level);
    c_.textSizes[static_cast<size_t>(level - 1)]->setChecked(true);
    host_.setTextSizeLevel(level);
}

}  // namespace pavik
