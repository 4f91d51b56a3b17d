// The record of the files the program made: a name is its own to write again and delete only
// while it holds the very file it made, unchanged.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/file_bytes.h"
#include "platform/file_stamp.h"

using namespace pavik;
namespace fs = std::filesystem;

namespace {

TEST(MadeFiles, ANameIsTheProgramsOnlyWhileItHoldsTheFileItMadeUnchanged) {
    const fs::path folder = fs::temp_directory_path() / ("pavik_stamp_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path name = folder / "Pavik$$Preview$$.HTML", other = folder / "mine.txt";
    const auto write = [](const fs::path& file, const std::string& bytes) { std::ofstream(file) << bytes; };
    struct Case {
        const char* what;
        std::function<void()> before;  // what stands at the name before the program writes
        bool made;                     // the program wrote the name
        std::function<void()> after;   // what another program did then
        bool mayWrite, removed;        // afterwards: the name is the program's; remove() deleted it
    };
    const Case cases[] = {
        {"nothing there", [] {}, false, [] {}, true, false},
        {"a link", [&] { fs::create_symlink(other, name); }, false, [] {}, false, false},
        {"made by the program", [] {}, true, [] {}, true, true},
        {"made, then written over", [] {}, true, [&] { write(name, "their longer text"); }, false, false},
        {"made, then replaced", [] {}, true,
         [&] {
             write(folder / "new", "x");
             fs::rename(folder / "new", name);
         },
         false, false},
        {"made, then replaced by a link", [] {}, true,
         [&] {
             fs::remove(name);
             fs::create_symlink(other, name);
         },
         false, false},
    };
    for (const Case& c : cases) {
        fs::remove(name);
        write(other, "mine");
        MadeFiles files;
        c.before();
        if (c.made) {
            ASSERT_FALSE(writeOwnFile(name, "page")) << c.what;
            files.made(name);
        }
        c.after();
        EXPECT_EQ(files.mayWrite(name), c.mayWrite) << c.what;
        EXPECT_EQ(files.use(name), c.mayWrite ? NameUse::Free : NameUse::Taken) << c.what;
        const bool there = fs::symlink_status(name).type() != fs::file_type::not_found;
        files.remove(name);
        EXPECT_EQ(there && fs::symlink_status(name).type() == fs::file_type::not_found, c.removed) << c.what;
        EXPECT_TRUE(files.files().empty()) << c.what;
        std::string bytes;
        EXPECT_FALSE(readFileBytes(other, bytes)) << c.what;
        EXPECT_EQ(bytes, "mine") << c.what;
    }
    fs::remove_all(folder);
}

}  // namespace
