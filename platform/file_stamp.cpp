/*
 * Tells file states apart by device, inode, size and nanosecond modification time, and keeps a
 * list of the files the program wrote with their stamps. A file may be rewritten or deleted only
 * when its current stamp equals the one recorded.
 */
#include "platform/file_stamp.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace pavik {

FileStamp fileStamp(const std::filesystem::path& file, bool followLinks) {
    struct stat st {};
    // Any failing stat, a missing file included, gives a stamp with exists false.
    if ((followLinks ? ::stat(file.c_str(), &st) : ::lstat(file.c_str(), &st)) != 0) return {};
    // Example: 2 s and 5 ns give 2000000005.
    return {true, st.st_dev, st.st_ino, static_cast<std::uintmax_t>(st.st_size),
            static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

std::vector<MadeFiles::Made>::const_iterator MadeFiles::find(const std::filesystem::path& file) const {
    return std::find_if(made_.begin(), made_.end(), [&](const Made& m) { return m.file == file; });
}

bool MadeFiles::mayWrite(const std::filesystem::path& file) const {
    // The link itself is stamped, so a dangling link counts as a file standing there.
    const FileStamp now = fileStamp(file, false);
    if (!now.exists) return true;
    const auto at = find(file);
    return at != made_.end() && at->stamp == now;
}

NameUse MadeFiles::use(const std::filesystem::path& file) const {
    if (!mayWrite(file)) return NameUse::Taken;
    return ::access(file.parent_path().c_str(), W_OK) == 0 ? NameUse::Free : NameUse::ReadOnlyFolder;
}

void MadeFiles::made(const std::filesystem::path& file) {
    const auto at = find(file);
    // The entry is removed and appended again, so the last one written ends up at the back.
    if (at != made_.end()) made_.erase(at);
    made_.push_back({file, fileStamp(file, false)});
}

void MadeFiles::remove(const std::filesystem::path& file) {
    const auto at = find(file);
    if (at == made_.end()) return;
    const FileStamp now = fileStamp(file, false);
    // A changed file is left on disk, but its entry is forgotten either way.
    if (now.exists && now == at->stamp) ::unlink(file.c_str());
    made_.erase(at);
}

std::vector<std::filesystem::path> MadeFiles::files() const {
    std::vector<std::filesystem::path> files;
    files.reserve(made_.size());
    for (const Made& m : made_) files.push_back(m.file);
    return files;
}

}  // namespace pavik
