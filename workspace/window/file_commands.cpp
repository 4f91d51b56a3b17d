/*
 * Implements the style sheet file commands: opening from a dialog, the recent lists or at start,
 * saving in place or under a new name, making a new sheet, and the checks for changes made on disk
 * by other programs. A file is read through host_.runLong into a DecodedText. It is handed to
 * host_.showStyleSheet, and onDisk then records its stamp in disk_. checkDisk and save compare
 * later stamps with disk_, and with answered_ and overwrite_, to decide when to ask. paneBaseline_
 * and baselineChanges_ record what the program last put into the pane, so hand edits can be told
 * apart from regenerated text. The file name, form and ahead mark live in session_.
 */
#include "workspace/window/file_commands.h"

#include <QCryptographicHash>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <algorithm>

#include "components/file_name_keep.h"
#include "dialogs/dlg_new_css.h"
#include "dialogs/setting_values.h"
#include "platform/app_paths.h"
#include "platform/file_bytes.h"
#include "platform/ini_file.h"
#include "platform/sheet_encoding.h"
#include "workspace/window/main_window_services.h"
#include "workspace/window/preview_list.h"
#include "workspace/window/style_sheet_session.h"

namespace pavik {
namespace {

// Uses the view's size rather than a terminating null, so a view into a longer buffer converts
// only its own bytes.
QString utf8(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Converts through QFile::encodeName, so the path holds the bytes the file system is given for
// this name.
std::filesystem::path pathOf(const QString& file) { return QFile::encodeName(file).toStdString(); }

const QString StyleSheetFilter = QStringLiteral("スタイルシート (*.css)");

// The order matters: askToSave treats index 0 as Yes, 1 as No and anything else as Cancel.
QStringList yesNoCancel() {
    return {QStringLiteral("はい(&Y)"), QStringLiteral("いいえ(&N)"), QStringLiteral("キャンセル")};
}

}  // namespace

// Examples: "a/b.txt" gives "a/b.css", "notes" gives "notes.css", and ".profile" (dot at 0, so no
// stem cut) gives ".profile.css".
QString styleSheetTarget(const QString& file) {
    if (hasExtension(file.toStdString(), ".css")) return file;
    const QString name = QFileInfo(file).fileName();
    const qsizetype dot = name.lastIndexOf('.');
    const QString stem = dot > 0 ? name.left(dot) : name;
    // The folder part is taken by cutting the name's length off the end, so it stays exactly as
    // given, relative or absolute.
    return file.left(file.size() - name.size()) + stem + QStringLiteral(".css");
}

// Passing `path` as its own target makes ownFileRefusal choose the wording for a file that is
// itself a preview file.
QString ownTemporaryRefusal(const QString& path, bool asPage) {
    return ownFileRefusal(path, path, asPage ? OwnFileUse::Page : OwnFileUse::StyleSheet);
}

QString ownFileRefusal(const QString& path, const QString& own, OwnFileUse use) {
    const QString refused = use == OwnFileUse::Page       ? QStringLiteral("プレビューするページにはできません。")
                            : use == OwnFileUse::SaveTarget ? QStringLiteral("保存先にはできません。")
                                                            : QStringLiteral("スタイルシートとして開くことはできません。");
    // Equal names mean the path is the own file itself; otherwise the message names both the given
    // path and the own file it leads to.
    if (own == path)
        return QStringLiteral("[ %1 ] は Pavik がプレビューのために書き込み、削除するファイルと同じ名前のため、%2")
            .arg(path, refused);
    return QStringLiteral("[ %1 ] は Pavik 自身のファイル [ %2 ] を指しているため、%3").arg(path, own, refused);
}

QString foreignNameRefusal(const QString& path) {
    // Only a name that holds U+FFFD and does not exist is refused, so an existing file whose name
    // really contains that character still opens.
    if (!path.contains(QChar::ReplacementCharacter) || QFileInfo::exists(path)) return {};
    return QStringLiteral("[ %1 ] は開けません。ファイル名かフォルダ名に UTF-8 ではない文字 (Shift_JIS など) が"
                          "含まれています。Pavik はファイル名を UTF-8 として読むため、この名前のファイルを見つけられません"
                          " (読めない文字は � と表示されています)。名前を UTF-8 に変えてから開いてください。")
        .arg(path);
}

FileCommands::FileCommands(FileCommandsHost& host, StyleSheetSession& session)
    : host_(host), session_(session), keep_(std::make_unique<TFileNameKeep>([this]() -> IniFile& { return host_.settings(); })) {}

FileCommands::~FileCommands() = default;

// ---- Recent-file list ------------------------------------------------------------------

void FileCommands::setRecentMenu(QMenu* menu) { keep_->SetParentMenu(menu); }

QStringList FileCommands::recentDropDownEntries() const {
    QStringList entries;
    const IniFile& ini = host_.settings();
    // Reads keys FileName1 to FileName<Count>. Empty entries and missing files are skipped, so the
    // result may be shorter than Count but keeps slot order.
    for (int slot = 1; slot <= TFileNameKeep::Count; ++slot) {
        const QString name = QString::fromStdString(
            ini.ReadString(SectionKeepFileNames, "FileName" + std::to_string(slot), ""));
        if (!name.isEmpty() && QFileInfo::exists(name)) entries.append(name);
    }
    return entries;
}

void FileCommands::writeRecentOnExit() { keep_->WriteOnExit(); }

// ---- Opening -----------------------------------------------------------------------------

void FileCommands::openFromDialog() {
    const QString current = session_.fileName();
    // The dialog starts in the open sheet's folder, or in its own default when no sheet is open.
    const QString file = host_.files().openFile(
        host_.owner(), {QStringLiteral("開く"), current.isEmpty() ? QString() : QFileInfo(current).absolutePath(),
                        StyleSheetFilter});
    if (!file.isEmpty()) openChosen(file);
}

void FileCommands::openChosen(const QString& file) { open(file, OpenFrom::Dialog); }

void FileCommands::openRecent(const QString& file) { open(file, OpenFrom::RecentMenu); }

void FileCommands::openRecentDropDown(const QString& file) { open(file, OpenFrom::RecentDropDown); }

bool FileCommands::refuseOwnFile(const QString& file, OwnFileUse use) {
    // A save target skips the foreign-name check. For the other uses, a refusal is shown and
    // counts as refused.
    if (const QString refusal = use == OwnFileUse::SaveTarget ? QString() : foreignNameRefusal(file); !refusal.isEmpty()) {
        host_.messages().error(host_.owner(), refusal);
        return true;
    }
    // The absolute path is compared against the host's own files. When one is reported, the
    // message names both the path and that file.
    const QString absolute = QFileInfo(file).absoluteFilePath();
    const std::optional<std::filesystem::path> own =
        ownFileBehind(QFile::encodeName(absolute).toStdString(), host_.ownFiles());
    if (!own) return false;
    host_.messages().error(host_.owner(), ownFileRefusal(absolute, QFile::decodeName(own->c_str()), use));
    return true;
}

// The order of steps matters. Refusals and the existence check come before the save question, so
// nothing is saved for an open that cannot happen, and the current sheet is replaced only after a
// successful read.
void FileCommands::open(const QString& file, OpenFrom from) {
    if (refuseOwnFile(file, OwnFileUse::StyleSheet)) {
        host_.refreshStatus();
        return;
    }
    // A file just picked in the dialog is not checked, while recent entries may have been removed
    // since they were listed.
    if (from != OpenFrom::Dialog && !QFileInfo::exists(file)) {
        host_.refreshStatus();
        host_.showStatus(QStringLiteral("ファイル [ %1 ] が見つかりません。").arg(file));
        return;
    }
    // A drop-down entry is added to the recent list before the save question, so this happens even
    // when the user then cancels.
    if (from == OpenFrom::RecentDropDown) keep_->AddFileName(file);
    if (!askToSave(SaveKind::StyleSheet)) {
        host_.refreshStatus();
        return;
    }
    DecodedText text;
    std::error_code ec;
    // The stamp is taken before reading, so a change made during the read differs from disk_ and
    // is asked about at the next check.
    const FileStamp stamp = fileStamp(pathOf(file));
    host_.runLong([&] { ec = readStyleSheetFile(pathOf(file), text); });
    // On a failed read nothing has been shown yet, so the open sheet stays (it may already have
    // been saved by the question above).
    if (ec) {
        reportReadError(file, ec);
        host_.refreshStatus();
        return;
    }
    const QString absolute = QFileInfo(file).absoluteFilePath();
    TextForm form = text.form();
    // The absolute path serves as both the file name and the caption.
    host_.showStyleSheet(absolute, absolute, std::move(text), std::move(form), std::nullopt, SheetShown::Opened);
    onDisk(stamp);
    // Only dialog opens join the recent list here and flush the settings. Recent-menu opens add
    // nothing, and drop-down opens were added above.
    if (from == OpenFrom::Dialog) {
        keep_->AddFileName(absolute);
        host_.flushSettings();
    }
}

// Unlike open, this asks no save question and does no existence check; a missing file surfaces as
// a read error.
void FileCommands::openAtStart(const QString& file, const QString& typed, bool fromArgument) {
    if (refuseOwnFile(file, OwnFileUse::StyleSheet)) return;
    DecodedText text;
    std::error_code ec;
    const FileStamp stamp = fileStamp(pathOf(file));
    host_.runLong([&] { ec = readStyleSheetFile(pathOf(file), text); });
    if (ec) return reportReadError(file, ec);
    const QString absolute = QFileInfo(file).absoluteFilePath();
    TextForm form = text.form();
    host_.showStyleSheet(absolute, typed, std::move(text), std::move(form), std::nullopt, SheetShown::Opened);
    onDisk(stamp);
    // Only a command-line file joins the list, and the settings are not flushed here.
    if (fromArgument) keep_->AddFileName(absolute);
}

// ---- Saving ------------------------------------------------------------------------------

bool FileCommands::askToSave(SaveKind kind) {
    // Answer mapping: 0 (Yes) returns whether the save succeeded, 1 (No) returns true, and Cancel
    // or a closed box returns false.
    if (kind == SaveKind::StyleSheet) {
        const QString file = session_.fileName();
        if (file.isEmpty() || !needsSaving()) return true;
        const int answer = host_.messages().choose(
            host_.owner(), utf8(savePrompt(SaveKind::StyleSheet, file.toStdString())), yesNoCancel());
        if (answer == 0) return save();
        return answer == 1;
    }
    // Any kind other than StyleSheet asks about the host's preview page instead.
    const QString page = host_.htmlFile();
    if (page.isEmpty() || host_.htmlSaved()) return true;
    const int answer =
        host_.messages().choose(host_.owner(), utf8(savePrompt(SaveKind::HtmlPage, page.toStdString())), yesNoCancel());
    if (answer != 0) return answer == 1;
    return saveHtmlPage();
}

bool FileCommands::saveHtmlPage() {
    const QString page = host_.htmlFile();
    if (page.isEmpty()) return false;
    // A nonzero error code from writing the pane is reported and counts as not saved.
    if (std::error_code ec = host_.writeHtmlPane()) {
        reportWriteError(page, ec);
        return false;
    }
    return true;
}

bool FileCommands::save(std::optional<TextEncoding> encoding) {
    const QString file = session_.fileName();
    if (file.isEmpty()) return false;
    // A current file "x.txt" is written as "x.css", which then becomes current; a ".css" name is
    // saved in place.
    const QString target = styleSheetTarget(file);
    const bool renamed = target != file;
    if (!renamed) {
        // Another program's change is not overwritten unasked.
        const FileStamp now = fileStamp(pathOf(target));
        // This check applies only to an in-place save. It is skipped when the file is unchanged
        // since the last read or write, or when it is in the state the user already agreed to save
        // over. Reload and save as return false because this call saved nothing.
        if (now != disk_ && now != overwrite_) {
            switch (askAboutDisk(now)) {
            case DiskAnswer::Overwrite: break;
            case DiskAnswer::Reload: reload(); return false;
            case DiskAnswer::SaveAs: saveAsFromDialog(); return false;
            case DiskAnswer::Cancel: return false;
            }
        }
    }
    const std::optional<std::string> text = textToSave();
    if (!text) return false;
    // Taken after textToSave, so it describes the pane as it will actually be written.
    const bool handEdit = paneEdited();
    // Only a renamed target needs confirmation; an in-place save overwrites the current file by
    // design.
    if (renamed && QFileInfo::exists(target) && !confirmReplace(target)) return false;
    SheetForSaving out{*text, session_.form()};
    // The text is re-encoded only when a different encoding is asked for; otherwise the session's
    // form is used unchanged.
    if (encoding && *encoding != out.form.encoding) out = sheetInEncoding(*text, session_.form(), *encoding);
    if (!writeStyleSheet(target, out.cp932, out.form)) return false;
    // The stamp is taken after writing, so this program's own write is not later taken for another
    // program's change.
    const FileStamp written = fileStamp(pathOf(target));
    host_.setAutoRefresh();

    // The trees are read back from what was saved, and the pane shows it. The file keeps its
    // encoding and line ends; the escapes are those made reading it back.
    TextForm form = std::move(out.form);
    DecodedText read;
    std::error_code readError;
    host_.runLong([&] { readError = readStyleSheetFile(pathOf(target), read); });
    // If reading back fails, the written bytes are shown with the form as written. On success, the
    // escapes made by the read-back replace those in the form.
    if (std::error_code ec = readError) {
        reportReadError(target, ec);
        read.cp932 = std::move(out.cp932);
    } else {
        form.escapes = std::move(read.madeEscapes);
    }
    // Copied before `read` is moved into showStyleSheet, so the pane shows exactly the text read
    // back.
    const std::string shown = read.cp932;
    // A caption is given only when the file was renamed; otherwise an empty string is passed.
    host_.showStyleSheet(target, renamed ? target : QString(), std::move(read), std::move(form), shown, SheetShown::Saved,
                         handEdit);
    onDisk(written);
    if (renamed) {
        keep_->AddFileName(target);
        host_.flushSettings();
    }
    return true;
}

void FileCommands::saveAsFromDialog() {
    const QString current = session_.fileName();
    if (current.isEmpty()) return;
    FileChooser::Encodings encodings;
    for (const SheetSaveEncoding& e : SheetSaveEncodings) encodings.items.append(utf8(e.caption));
    // Preselects the table row of the sheet's current encoding.
    encodings.chosen = static_cast<int>(sheetSaveEncodingIndex(session_.form().encoding));
    const FileChooser::Saved chosen = host_.files().saveFile(
        host_.owner(), {QStringLiteral("名前を付けて保存"), QFileInfo(current).absolutePath(), StyleSheetFilter}, encodings);
    if (chosen.file.isEmpty()) return;
    // The item chosen at first keeps the sheet's own form as it is (UTF-16 without its mark too).
    if (chosen.encoding == encodings.chosen) return saveAs(chosen.file);
    // Clamps the returned row into the table, e.g. -1 becomes 0 and a row past the end becomes the
    // last.
    const size_t item = static_cast<size_t>(std::clamp(chosen.encoding, 0, int(SheetSaveEncodings.size()) - 1));
    saveAs(chosen.file, SheetSaveEncodings[item].encoding);
}

void FileCommands::saveAs(const QString& name, std::optional<TextEncoding> encoding) {
    const QString current = session_.fileName();
    if (current.isEmpty() || name.isEmpty()) return;
    // The target is made absolute and given ".css" first, so choosing the current file under
    // another spelling becomes a plain save in the chosen encoding.
    const QString target = QFileInfo(styleSheetTarget(name)).absoluteFilePath();
    if (target == QFileInfo(current).absoluteFilePath()) {
        save(encoding);
        return;
    }
    if (refuseOwnFile(target, OwnFileUse::SaveTarget)) {
        host_.refreshStatus();
        return;
    }
    if (QFileInfo::exists(target) && !confirmReplace(target)) return;
    // Writes only the target. The session's name, form, saved state and disk_ are left as they
    // were, and a write failure is reported inside writeStyleSheet.
    if (const std::optional<std::string> text = textToSave()) {
        SheetForSaving out{*text, session_.form()};
        // With an explicit encoding the text always goes through sheetInEncoding, even when that
        // encoding matches the sheet's own.
        if (encoding) out = sheetInEncoding(*text, session_.form(), *encoding);
        writeStyleSheet(target, out.cp932, out.form);
    }
    host_.refreshStatus();
}

std::optional<std::string> FileCommands::textToSave() {
    // When both the rules and the pane changed, the user picks which to keep, with Cancel (index
    // 2) as the default. Answer 0 regenerates, 1 keeps the pane, and any other answer cancels.
    // When only the rules changed, the pane is regenerated without asking.
    if (session_.rulesAhead() && paneEdited()) {
        const int answer = host_.messages().choose(
            host_.owner(),
            QStringLiteral("スタイルシート [ %1 ] のルールへの変更が、まだソースに反映されていません。"
                           "ソースも手で編集されています。\n"
                           "・ルールから作り直す: ソースへの手での変更は失われます。\n"
                           "・ソースのまま保存: ソースにないルールへの変更は失われます。")
                .arg(QFileInfo(session_.fileName()).fileName()),
            {QStringLiteral("ルールから作り直す(&R)"), QStringLiteral("ソースのまま保存(&K)"), QStringLiteral("キャンセル")},
            2);  // either of the others loses a change
        if (answer == 0) host_.regeneratePane();
        if (answer != 0 && answer != 1) return std::nullopt;
    } else if (session_.rulesAhead()) {
        host_.regeneratePane();
    }
    return host_.paneText();
}

bool FileCommands::writeStyleSheet(const QString& target, const std::string& text, const TextForm& form) {
    std::error_code written;
    // The write runs as long work through the host.
    host_.runLong([&] { written = writeTextFile(pathOf(target), text, form); });
    if (std::error_code ec = written) {
        reportWriteError(target, ec);
        return false;
    }
    return true;
}

bool FileCommands::confirmReplace(const QString& target) {
    return host_.messages().confirm(host_.owner(),
                                    QStringLiteral("[ %1 ] はすでにあります。置き換えますか?").arg(target));
}

// ---- New style sheet -----------------------------------------------------------------------

void FileCommands::newStyleSheet() {
    // Asks about the current sheet before the dialog opens, so a cancel leaves everything
    // untouched.
    if (!askToSave(SaveKind::StyleSheet)) {
        host_.refreshStatus();
        return;
    }
    TdlgNewCSS dialog([this] { return host_.chooseFolder(); }, host_.helpDesk(), host_.owner());
    // The folder field starts from the CSSNewDefFolder setting.
    dialog.EditPath->setText(QString::fromStdString(host_.settings().ReadString(SectionSystem, "CSSNewDefFolder", "")));
    // A cancelled dialog and an empty name both stop the command.
    if (host_.runDialog(dialog) != QDialog::Accepted || dialog.EditNew->text().isEmpty()) {
        host_.refreshStatus();
        return;
    }
    const QString file = QFileInfo(dialog.EditNew->text()).absoluteFilePath();
    // Made here and now: a file that appeared meanwhile is not taken over.
    QFile made(file);
    // NewOnly makes the open fail when the file already exists, so an existing file is never
    // truncated.
    if (!made.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        host_.messages().error(host_.owner(), QStringLiteral("ファイル [ %1 ] を作成できませんでした。\n%2")
                                                  .arg(file, made.errorString()));
        host_.refreshStatus();
        return;
    }
    // The file is left empty on disk; the shown sheet gets the encoding named by the settings.
    made.close();
    DecodedText empty;
    empty.encoding = newSheetEncoding(host_.settings());
    TextForm form = empty.form();
    host_.showStyleSheet(file, file, std::move(empty), std::move(form), std::nullopt, SheetShown::Created);
    onDisk(fileStamp(pathOf(file)));
    keep_->AddFileName(file);
    host_.flushSettings();
}

// ---- The file on disk ---------------------------------------------------------------------

void FileCommands::onDisk(const FileStamp& stamp) {
    // Clearing both answers means that any later state of the file brings the question again.
    disk_ = stamp;
    answered_.reset();
    overwrite_.reset();
}

// Asks only when the file differs from the last read or write and from the state last asked about.
void FileCommands::checkDisk() {
    const QString file = session_.fileName();
    if (file.isEmpty()) return;
    const FileStamp now = fileStamp(pathOf(file));
    if (now == disk_ || now == answered_) return;
    switch (askAboutDisk(now)) {
    case DiskAnswer::Reload: reload(); break;
    // save() then passes its own stamp check, because askAboutDisk has set overwrite_ to this
    // state.
    case DiskAnswer::Overwrite: save(); break;
    case DiskAnswer::SaveAs: saveAsFromDialog(); break;
    case DiskAnswer::Cancel: break;
    }
    host_.refreshStatus();
}

FileCommands::DiskAnswer FileCommands::askAboutDisk(const FileStamp& now) {
    // Recorded before the box opens, so the activation that follows closing the box does not ask
    // again.
    answered_ = now;  // asked once on activation, the activation after the box included
    const QString name = QFileInfo(session_.fileName()).fileName();
    // For a removed file: 0 saves and makes it again, 1 saves as, and anything else cancels.
    if (!now.exists) {
        const int answer = host_.messages().choose(
            host_.owner(),
            QStringLiteral("スタイルシート [ %1 ] は、ほかのプログラムによって削除されたか、名前を変えられました。\n"
                           "・保存: 編集中の内容でファイルを作り直します。\n"
                           "・名前を付けて保存: 編集中の内容を別の名前で保存します。")
                .arg(name),
            {QStringLiteral("保存(&S)"), QStringLiteral("名前を付けて保存(&A)"), QStringLiteral("キャンセル")});
        // Recording this state lets the save that follows pass its stamp check.
        if (answer == 0) overwrite_ = now;
        return answer == 0 ? DiskAnswer::Overwrite : answer == 1 ? DiskAnswer::SaveAs : DiskAnswer::Cancel;
    }
    const int answer = host_.messages().choose(
        host_.owner(),
        QStringLiteral("スタイルシート [ %1 ] は、Pavik が読み込むか保存した後で、ほかのプログラムによって変更されました。\n"
                       "・読み直す: ファイルの内容を読み込みます (「元に戻す」で今の内容に戻せます)。\n"
                       "・上書き保存: 編集中の内容でファイルを上書きします。ほかのプログラムによる変更は失われます。\n"
                       "・名前を付けて保存: 編集中の内容を別の名前で保存します。ファイルはそのままです。")
            .arg(name),
        {QStringLiteral("読み直す(&R)"), QStringLiteral("上書き保存(&O)"), QStringLiteral("名前を付けて保存(&A)"),
         QStringLiteral("キャンセル")});
    // For a changed file: 0 reloads, 1 overwrites (recorded as for a removed file), 2 saves as,
    // and anything else cancels.
    if (answer == 1) overwrite_ = now;
    return answer == 0 ? DiskAnswer::Reload
           : answer == 1 ? DiskAnswer::Overwrite
           : answer == 2 ? DiskAnswer::SaveAs
                         : DiskAnswer::Cancel;
}

// The stamp is taken before reading, as in open. The file's own text is passed to the pane, with
// an empty caption.
void FileCommands::reload() {
    const QString file = session_.fileName();
    const FileStamp stamp = fileStamp(pathOf(file));
    DecodedText text;
    std::error_code ec;
    host_.runLong([&] { ec = readStyleSheetFile(pathOf(file), text); });
    if (ec) return reportReadError(file, ec);
    TextForm form = text.form();
    const std::string shown = text.cp932;
    host_.showStyleSheet(file, QString(), std::move(text), std::move(form), shown, SheetShown::Reloaded);
    onDisk(stamp);
}

// ---- The pane and the rules ---------------------------------------------------------------

bool FileCommands::needsSaving() const { return !host_.styleSheetSaved() || session_.rulesAhead() || paneEdited(); }

// The cheap counter is checked first, so a digest is compared only once the pane has changed.
// Typing a character and deleting it moves the counter, but the digest matches again, so this
// counts as not edited.
bool FileCommands::paneEdited() const { return paneChangedSinceShown() && !paneShowsText(host_.paneDigest()); }

bool FileCommands::paneChangedSinceShown() const { return host_.paneChanges() != baselineChanges_; }

// Resets the baseline and clears the ahead mark, since the pane now shows what the program put
// there.
void FileCommands::paneShows(QByteArray digest) {
    paneBaseline_ = std::move(digest);
    baselineChanges_ = host_.paneChanges();
    session_.setRulesAhead(false);
}

// Pieces are hashed in the order produced, so the same text split differently gives the same
// digest.
QByteArray textDigest(const FileProducer& produce) {
    QCryptographicHash hash(QCryptographicHash::Blake2b_256);
    produce([&hash](std::string_view piece) { hash.addData(QByteArrayView(piece.data(), static_cast<qsizetype>(piece.size()))); });
    return hash.result();
}

// The confirm defaults to No. Declining keeps the pane and sets the ahead mark, so a later save
// asks which to keep.
bool FileCommands::mayRegeneratePane() {
    if (!paneEdited()) return true;
    if (host_.messages().confirm(host_.owner(),
                                 QStringLiteral("ソースへの手での変更を捨てて、ルールから作り直しますか?\n"
                                                "「いいえ」を選ぶと、ソースはそのまま残ります。"),
                                 false))
        return true;
    session_.setRulesAhead(true);
    return false;
}

void FileCommands::reportReadError(const QString& file, std::error_code ec) {
    host_.messages().error(host_.owner(), QStringLiteral("スタイルシート [ %1 ] を読み込めませんでした。\n%2")
                                              .arg(file, QString::fromStdString(ec.message())));
}

void FileCommands::reportWriteError(const QString& file, std::error_code ec) {
    // Every failed save but one leaves the file as it was.
    const QString state = ec == SaveFailure::NotRestored ? QString() : QStringLiteral("ファイルは元のままです。");
    // The message holds the file name, the note that the file is unchanged (empty for
    // NotRestored), and the system's error text.
    host_.messages().error(host_.owner(), QStringLiteral("ファイル [ %1 ] に書き込めませんでした。%2\n%3")
                                              .arg(file, state, QString::fromStdString(ec.message())));
}

}  // namespace pavik
