// The list of the user's preview pages without a window: what is read from section "Preview"
// (how pages join the list and are written back: the window's tests).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "platform/ini_file.h"
#include "workspace/window/preview_list.h"

namespace pavik {
namespace {

class PreviewList : public ::testing::Test {
protected:
    // Creates an empty file of the given name in the temporary folder and returns its full path; a
    // failed open is only reported, so the test goes on with the path.
    std::string page(const QString& name) {
        const QString path = dir_.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return path.toStdString();
    }

private:
    // QTemporaryDir removes the folder and every page made in it when the fixture is destroyed.
    QTemporaryDir dir_;
};

TEST_F(PreviewList, ReadsTheExistingPagesOnceAndEmptiesTheOtherKeys) {
    // Three real files: two pages, and a third named like the program's preview copy.
    const std::string a = page("a.html"), b = page("B.htm"), copy = page("Pavik$$Preview$$.HTML");
    // Key 1 names a file that does not exist, key 3 the preview copy, key 4 repeats key 2 and key
    // 6 repeats key 5; the list keeps each existing page once, in key order.
    IniFile ini = IniFile::fromBytes("[Preview]\r\n1=/nowhere/gone.html\r\n2=" + a + "\r\n3=" + copy +
                                     "\r\n4=" + a + "\r\n5=" + b + "\r\n6=" + b + "\r\n");
    const PreviewPageList list = PreviewPageList::read(ini);
    EXPECT_EQ(list.pages(), (std::vector<std::string>{a, b}));
    for (const char* emptied : {"1", "3", "4"}) EXPECT_EQ(ini.ReadString("Preview", emptied, "x"), "") << emptied;
    EXPECT_EQ(ini.ReadString("Preview", "2", ""), a);
    EXPECT_EQ(ini.ReadString("Preview", "6", ""), b);  // not a key of the list
}

// Every way to one of the program's own files leads to it: a symbolic link, a hard link, a
// "dir/../" path, a folder reached through a link (as through a second mount); other files
// lead to none.
TEST(PreviewTemporary, EveryPathToAnOwnFileLeadsToIt) {
    namespace fs = std::filesystem;
    QTemporaryDir tmp;
    const fs::path home = tmp.path().toStdString();
    for (const char* folder : {"prog", "site/sub", "links"}) fs::create_directories(home / folder);
    for (const char* folder : {"prog", "site"}) fs::create_directory_symlink(home / folder, home / "links" / folder);
    const std::vector<fs::path> own = {home / "prog/pavik.INI", home / "prog/Pavik$$Preview$$.CSS",
                                       home / "prog/Pavik$$Refresh$$.HTML", home / "prog/Pavik$$BoxEdit$$.HTML",
                                       home / "site/Pavik$$Preview$$.HTML"};
    // Inode numbers tell whether two paths reach one file whatever their spelling; a path that
    // stat cannot reach gives 0.
    const auto inode = [](const fs::path& p) { struct stat st {}; return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0; };
    for (size_t i = 0; i < own.size(); ++i) {
        // Opening for writing creates the empty file; the temporary QFile closes it at the end of
        // the statement.
        QFile(QString::fromStdString(own[i].native())).open(QIODevice::WriteOnly);
        const fs::path symlink = home / "links" / ("s" + std::to_string(i)), hardlink = home / "links" / ("h" + std::to_string(i));
        fs::create_symlink(own[i], symlink);
        fs::create_hard_link(own[i], hardlink);
        const fs::path folder = own[i].parent_path().filename();
        for (const fs::path& way : {symlink, hardlink, home / folder / "../site/sub/../.." / folder / own[i].filename(),
                                    home / "links" / folder / own[i].filename()}) {
            const std::optional<fs::path> found = ownFileBehind(way, own);
            EXPECT_TRUE(found && inode(*found) == inode(own[i])) << way;
        }
    }
    QFile(QString::fromStdString((home / "site/style.css").native())).open(QIODevice::WriteOnly);
    fs::create_symlink(home / "site/style.css", home / "links/style.css");
    // Neither an existing foreign file, a link or detour to it, a missing file, nor a name
    // differing from an own file only in case is expected to count as the program's.
    for (const char* way : {"site/style.css", "links/style.css", "site/sub/../style.css", "site/gone.css", "prog/pavik.ini"})
        EXPECT_FALSE(ownFileBehind(home / way, own)) << way;
}

// Where the preview's files go, by what stands at their names (the use of each name given);
// the window's tests have the rest.
TEST(PreviewPlacesTest, BesideThePageAndTheSheetUnlessTheNameIsTakenThenTheProgramFolder) {
    using P = std::filesystem::path;
    // None of these paths exist; previewPlaces learns about names only through the use callback,
    // so each case is decided by the lists below.
    const P prog = "/prog", page = "/site/index.html", sheet = "/site/css/a.css";
    const std::string html = "Pavik$$Preview$$.HTML", css = "Pavik$$Preview$$.CSS";
    // taken and readOnly feed the callback; told is the list of taken names the result is expected
    // to report.
    struct Case {
        const char* what;
        P page, sheet;
        std::vector<P> taken, readOnly;
        P expectPage, expectSheet;
        bool moved;
        std::vector<P> told;
    };
    // For example, with /site/Pavik$$Preview$$.HTML taken, the copy moves to /prog and is reported
    // as moved, while the sheet still goes beside /site/css/a.css; a name in a read-only folder
    // sends the sheet beside the copy without reporting it.
    const Case cases[] = {
        {"no sheet open: beside the copy", page, {}, {}, {}, "/site/" + html, "/site/" + css, false, {}},
        {"the copy's name taken: the program folder", page, sheet, {"/site/" + html}, {}, prog / html, "/site/css/" + css,
         true, {"/site/" + html}},
        {"both sheet names taken: the program folder", page, sheet, {"/site/css/" + css, "/site/" + css}, {},
         "/site/" + html, prog / css, false, {"/site/css/" + css, "/site/" + css}},
        {"a sheet folder that cannot be written: beside the copy, untold", page, sheet, {}, {"/site/css/" + css},
         "/site/" + html, "/site/" + css, false, {}},
        {"a page in the program folder: its names are the program's", "/prog/p.html", sheet, {prog / html}, {}, prog / html,
         "/site/css/" + css, false, {}},
    };
    for (const Case& c : cases) {
        // A name in both lists counts as Taken, since that list is searched first; any other name
        // is Free.
        const auto use = [&](const P& file) {
            if (std::find(c.taken.begin(), c.taken.end(), file) != c.taken.end()) return NameUse::Taken;
            if (std::find(c.readOnly.begin(), c.readOnly.end(), file) != c.readOnly.end()) return NameUse::ReadOnlyFolder;
            return NameUse::Free;
        };
        const PreviewPlaces places = previewPlaces(prog, c.page, c.sheet, use);
        EXPECT_EQ(places.page, c.expectPage) << c.what;
        EXPECT_EQ(places.sheet, c.expectSheet) << c.what;
        EXPECT_EQ(places.pageMoved, c.moved) << c.what;
        EXPECT_EQ(places.taken, c.told) << c.what;
    }
}

TEST(PreviewTemporary, TheProgramsOwnFilesAreNoPages) {
    // A bare file name is enough to be recognised.
    EXPECT_TRUE(isPreviewTemporary("Pavik$$Preview$$.CSS"));
    EXPECT_TRUE(isPreviewTemporary("/opt/pavik/Pavik$$BoxEdit$$.HTML"));
    // The name must match in case; a lowercase spelling is an ordinary page.
    EXPECT_FALSE(isPreviewTemporary("/site/pavik$$preview$$.html"));
    // Only the last component counts: the name as a folder on the way does not make its pages
    // temporary.
    EXPECT_FALSE(isPreviewTemporary("/site/Pavik$$Preview$$.HTML/index.html"));
}

}  // namespace
}  // namespace pavik
