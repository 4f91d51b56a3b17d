#pragma once
// What tells one state of a file on disk from another, and the record of the files the
// program made at names of its own. No Qt.
//
// - A stamp is a file's identity (device and inode), size and modification time. Another
//   program that writes the file changes its size or time; one that replaces it (a new file
//   renamed over the name, as most editors save) changes its inode; one that removes it
//   leaves no file. Two stamps of the same file are equal only when none of that happened.
// - MadeFiles keeps the stamp of each file the program wrote (of the name itself: a link is
//   not followed). A name is the program's to write again only while nothing stands there,
//   or the very file it made, unchanged since; and only such a file is deleted.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace pavik {

struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    std::uintmax_t size = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of what `file` names: the file a link leads to (`followLinks`), or the entry
// itself. Nothing there (or a link that leads nowhere, when followed): exists is false.
FileStamp fileStamp(const std::filesystem::path& file, bool followLinks = true);

// How the program stands to a name it would write: free (nothing there, or a file it made
// and that is unchanged), taken by a file it did not make, or in a folder it cannot write.
enum class NameUse { Free, Taken, ReadOnlyFolder };

class MadeFiles {
public:
    // Whether the program may write `file`: nothing stands at the name, not even a link that
    // leads nowhere, or it is a file made here and unchanged since.
    bool mayWrite(const std::filesystem::path& file) const;
    NameUse use(const std::filesystem::path& file) const;
    // `file` was just written by the program: it is the program's as it now stands.
    void made(const std::filesystem::path& file);
    // Deletes `file` when it is one made here and unchanged since; forgets it either way.
    void remove(const std::filesystem::path& file);
    // The names of the files made here, the one written last at the end.
    std::vector<std::filesystem::path> files() const;

private:
    struct Made {
        std::filesystem::path file;
        FileStamp stamp;
    };
    std::vector<Made>::const_iterator find(const std::filesystem::path& file) const;
    std::vector<Made> made_;
};

}  // namespace pavik
