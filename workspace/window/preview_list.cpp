/*
 * Recognises the program's own preview and settings files, picks the folders for a preview page's
 * copy and style sheet, and reads, keeps and writes the list of recent preview pages in the
 * settings file. ownFileBehind checks names, resolved paths and device-and-inode identity against
 * programOwnFiles. PreviewPageList::read drops missing, own and duplicate paths and clears their
 * keys. previewPlaces tries the page's or sheet's folder first and falls back to the program's
 * folder.
 */
#include "workspace/window/preview_list.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "platform/app_paths.h"
#include "vocabulary/fixed_texts.h"

namespace pavik {
namespace {

bool isFile(const std::string& path) {
    std::error_code ec;
    // Empty paths and filesystem errors both count as not a file.
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

bool isPreviewTemporary(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    // Only '/' separates names. A path with none is compared whole.
    const std::string_view name = path.substr(slash == std::string_view::npos ? 0 : slash + 1);
    for (std::string_view temporary : {TempPreviewHTML, TempPreviewCSS, TempRefreshHTML, TempBoxEditHTML})
        if (name == temporary) return true;
    return false;
}

std::vector<std::filesystem::path> programOwnFiles() {
    const std::filesystem::path folder = programFolder();
    std::vector<std::filesystem::path> files{settingsFilePath()};
    for (std::string_view temporary : {TempPreviewHTML, TempPreviewCSS, TempRefreshHTML, TempBoxEditHTML})
        files.push_back(folder / std::string(temporary));
    return files;
}

std::optional<std::filesystem::path> ownFileBehind(const std::filesystem::path& path,
                                                   const std::vector<std::filesystem::path>& ownFiles) {
    namespace fs = std::filesystem;
    // The raw name is checked first, so a link named like a temporary is caught even when it
    // cannot be resolved.
    if (isPreviewTemporary(path.native())) return path;
    std::error_code ec;
    const fs::path resolved = fs::weakly_canonical(path, ec);
    // A path that cannot be resolved cannot lead to any own file, so no further test is made.
    if (ec) return std::nullopt;  // nothing there that the program could have written
    if (isPreviewTemporary(resolved.native())) return resolved;
    struct stat target {};
    // The device-and-inode test is made only when the path itself exists.
    const bool exists = ::stat(path.c_str(), &target) == 0;
    for (const fs::path& own : ownFiles) {
        struct stat st {};
        if (exists && ::stat(own.c_str(), &st) == 0 && st.st_dev == target.st_dev && st.st_ino == target.st_ino)
            return own;
        std::error_code ownError;
        // An own file that cannot be resolved still has its device-and-inode test, but no path
        // comparison.
        if (const fs::path ownResolved = fs::weakly_canonical(own, ownError); !ownError && ownResolved == resolved)
            return own;
    }
    return std::nullopt;
}

PreviewPlaces previewPlaces(const std::filesystem::path& programFolder, const std::filesystem::path& page,
                            const std::filesystem::path& sheet,
                            const std::function<NameUse(const std::filesystem::path&)>& use) {
    const std::string pageName(TempPreviewHTML), sheetName(TempPreviewCSS);
    // Both files default to the program's folder, which is also the whole answer for the built-in
    // page.
    PreviewPlaces places{programFolder / pageName, programFolder / sheetName, false, {}};
    if (page.empty()) return places;
    // The first of the folders whose name is free; the program's folder at the last.
    const auto first = [&](std::vector<std::filesystem::path> folders, const std::string& name) {
        // The program's folder is returned without asking `use`. Names reported taken are
        // recorded, and any other non-free answer is passed over without being recorded.
        for (const std::filesystem::path& folder : folders) {
            const std::filesystem::path file = folder / name;
            if (folder == programFolder) return file;
            const NameUse found = use(file);
            if (found == NameUse::Free) return file;
            if (found == NameUse::Taken) places.taken.push_back(file);
        }
        return programFolder / name;
    };
    places.page = first({page.parent_path()}, pageName);
    // The copy has moved only when its folder's name was not free.
    places.pageMoved = places.page.parent_path() != page.parent_path();
    std::vector<std::filesystem::path> sheetFolders;
    if (!sheet.empty()) sheetFolders.push_back(sheet.parent_path());
    // The sheet tries its own folder, then the copy's folder unless that is the same one, then the
    // program's folder. For a page /site/a.html and a sheet /site/css/s.css, the sheet goes to
    // /site/css when its name is free there, otherwise to /site.
    if (sheetFolders.empty() || sheetFolders.front() != places.page.parent_path())
        sheetFolders.push_back(places.page.parent_path());
    places.sheet = first(sheetFolders, sheetName);
    return places;
}

PreviewPageList PreviewPageList::read(IniFile& ini) {
    PreviewPageList list;
    // Kept pages close up in key order. A rejected or repeated key is written back empty, so the
    // next write leaves nothing stale under it.
    for (int i = 1; i <= Capacity; ++i) {
        const std::string key = std::to_string(i);
        const std::string page = ini.ReadString(SectionPreview, key, "");
        if (isFile(page) && !ownFileBehind(page, programOwnFiles()) && list.indexOf(page) < 0)
            list.pages_.push_back(page);
        else
            ini.WriteString(SectionPreview, key, "");
    }
    return list;
}

void PreviewPageList::write(IniFile& ini) const {
    // Each page goes to key i+1. Keys past the list's end are left as they are, and a page whose
    // file has vanished keeps its key's old value.
    for (size_t i = 0; i < pages_.size(); ++i)
        if (isFile(pages_[i])) ini.WriteString(SectionPreview, std::to_string(i + 1), pages_[i]);
}

int PreviewPageList::add(const std::string& page) {
    // A page already listed keeps its place and is not moved to the newest end.
    if (const int at = indexOf(page); at >= 0) return at;
    // With five pages listed, adding a new one drops the oldest at index 0 and puts the new page
    // at index 4.
    if (static_cast<int>(pages_.size()) == Capacity) pages_.erase(pages_.begin());
    pages_.push_back(page);
    return static_cast<int>(pages_.size()) - 1;
}

int PreviewPageList::indexOf(std::string_view page) const {
    // The comparison is exact string equality.
    const auto found = std::find(pages_.begin(), pages_.end(), page);
    return found == pages_.end() ? -1 : static_cast<int>(found - pages_.begin());
}

}  // namespace pavik
