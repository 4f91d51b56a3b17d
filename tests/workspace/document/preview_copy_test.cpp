// The preview copy of a user's page: the page as written, the edited sheet's link pointing at
// the preview style sheet (or that sheet linked last in the head).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/cp932.h"
#include "workspace/document/doc_types.h"
#include "workspace/document/page_head.h"
#include "workspace/document/preview_copy.h"

using namespace pavik;
namespace fs = std::filesystem;

namespace {

// The Shift_JIS declaration the copy inserts when a non-Unicode page declares no charset, as the
// "no charset" and "./ path" cases expect.
const std::string kMeta = "<META http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">";
// The declaration a Unicode page without one of its own gets, since its copy is written in UTF-8.
const std::string kMeta8 = "<META http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">";
// The link added last in the head when no existing link to the edited sheet can be pointed at the
// preview style sheet.
const std::string kPreview = "<link rel=\"stylesheet\" href=\"Pavik$$Preview$$.CSS\" type=\"text/css\">";
// The href an existing link is given when the preview style sheet lies beside the page, so a path
// relative to the page's folder reaches it.
const std::string kToPreview = "href=\"Pavik$$Preview$$.CSS\"";

// A site: index.html, css/site.css (the sheet edited), css/other.css, and "style", another
// name of the folder css.
class Site : public ::testing::Test {
protected:
    // The process id in the folder name keeps concurrently running test processes apart. The
    // symlink target "css" is relative, so "style" resolves inside the same folder.
    void SetUp() override {
        folder = fs::temp_directory_path() / ("pavik_site_" + std::to_string(::getpid()));
        fs::create_directories(folder / "css");
        std::ofstream(folder / "css" / "site.css") << "p{}";
        std::ofstream(folder / "css" / "スタイル.css") << "p{}";
        fs::create_directory_symlink("css", folder / "style");
    }
    // remove_all removes the symlink itself, not what it points to, together with the rest of the
    // site.
    void TearDown() override { fs::remove_all(folder); }

    // Only the page and the edited sheet are set here; each case sets the document type, ApplyCss,
    // CssPath and CopyElsewhere itself.
    PreviewCopyOptions options(const std::string& sheet = "css/site.css") const {
        PreviewCopyOptions o;
        o.PagePath = folder / "index.html";
        o.SheetPath = folder / sheet;
        return o;
    }
    // The href the preview style sheet gets under a <base>: its whole URL.
    std::string previewUrl() const { return "href=\"" + fileUrl(folder / "Pavik$$Preview$$.CSS") + "\""; }

    fs::path folder;
};

TEST_F(Site, TheCopyIsThePageWithTheEditedSheetsLinkOnThePreviewStyleSheet) {
    // The cross-origin link with integrity must come through untouched; only the edited sheet's
    // own link is rewritten.
    const std::string head = "<!DOCTYPE html>\r\n<html lang=\"ja\">\r\n<head>\r\n<meta charset=\"Shift_JIS\">\r\n"
                             "<title>t</title>\r\n<link rel=\"stylesheet\" href=\"https://cdn.example/b.css\" integrity=\"sha-x\">\r\n";
    // The tail, bytes in the body included, must appear in the copy exactly as written.
    const std::string tail = "<style>p{}</style>\r\n</head>\r\n<body class=\"a\">\r\n<p>\x83\x5C</p>\r\n</body></html>\r\n";
    // The page declares sjis, so the link names the file in CP932 bytes, as such a page would hold
    // it on disk.
    const std::string sjisName = toCp932("スタイル.css");
    struct Case {
        const char* what;
        std::string page;
        std::string expected;
        // The chosen document type is used only where the page has none: the case with 5 and a
        // page already beginning <!DOCTYPE html> keeps the page's own.
        int docType = 0;
        bool applyCss = true;
        std::string sheet = "css/site.css";
        std::string cssAt;       // the preview style sheet, in the site; empty: beside the page
        bool elsewhere = false;  // the copy does not lie beside the page
    };
    // A copy lying elsewhere cannot use a relative href, so the preview style sheet in css is
    // named by its file URL.
    const std::string inCss = "href=\"" + fileUrl(folder / "css" / "Pavik$$Preview$$.CSS") + "\"";
    // The trailing slash makes the folder the base, so the page's relative links resolve inside it
    // rather than beside it.
    const std::string base = "<base href=\"" + fileUrl(folder) + "/\">";
    // In the single-quote case the integrity attribute is removed but its blank stays, giving two
    // blanks before media. In the web-base case the link cannot name a local file, so it stays and
    // the preview link is appended before </head>.
    const Case cases[] = {
        {"the preview style sheet beside the edited one: relative to the page's folder",
         "<meta charset=utf-8><link rel=stylesheet href=css/site.css>",
         "<meta charset=utf-8><link rel=stylesheet href=\"css/Pavik$$Preview$$.CSS\">", 0, true, "css/site.css",
         "css/Pavik$$Preview$$.CSS"},
        {"a copy elsewhere: a base to the page's folder first in its head, the style sheet by its URL",
         "<html><head><meta charset=utf-8><link rel=stylesheet href=css/site.css>",
         "<html><head>\r\n" + base + "<meta charset=utf-8><link rel=stylesheet " + inCss + ">", 0, true, "css/site.css",
         "css/Pavik$$Preview$$.CSS", true},
        {"elsewhere, under the page's own relative base: that base made whole, first",
         "<head><base href=\"css/\"><link rel=stylesheet href=\"site.css\">",
         "<head>\r\n" + kMeta + "\r\n<base href=\"" + fileUrl(folder) + "/css/\"><base href=\"css/\"><link rel=stylesheet " +
             previewUrl() + ">",
         0, true, "css/site.css", "", true},
        {"elsewhere, under a web base: that base holds anywhere",
         "<meta charset=utf-8><base href=\"http://example.com/\"></head>",
         "<meta charset=utf-8><base href=\"http://example.com/\"><link rel=\"stylesheet\" " + previewUrl() +
             " type=\"text/css\">\r\n</head>",
         0, true, "css/site.css", "", true},
        {"linked by a relative path, among other links and styles; the chosen document type is not the page's",
         head + "<link rel=\"stylesheet\" href=\"css/site.css\">\r\n" + tail,
         head + "<link rel=\"stylesheet\" " + kToPreview + ">\r\n" + tail, 5},
        {"by a ./ path in single quotes: its integrity goes, the rest stays",
         "<head><link href='./css/site.css' rel=stylesheet integrity=\"sha384-x\" media=screen>",
         "<head>\r\n" + kMeta + "<link href=" + kToPreview.substr(5) + " rel=stylesheet  media=screen>"},
        {"with a query and a fragment; another sheet's link stays",
         "<meta charset=utf-8><link rel=\"alternate stylesheet\" href=\"css/site.css?v=3#x\"><link rel=stylesheet href=css/other.css>",
         "<meta charset=utf-8><link rel=\"alternate stylesheet\" " + kToPreview + "><link rel=stylesheet href=css/other.css>"},
        {"under a relative <base>: named by its whole URL",
         "<meta charset=utf-8><base href=\"css/\"><link rel=stylesheet href=\"site.css\">",
         "<meta charset=utf-8><base href=\"css/\"><link rel=stylesheet " + previewUrl() + ">"},
        {"under a file: <base>",
         "<meta charset=utf-8><base href=\"" + fileUrl(folder) + "/x.html\"><link rel=stylesheet href=\"css/site.css\">",
         "<meta charset=utf-8><base href=\"" + fileUrl(folder) + "/x.html\"><link rel=stylesheet " + previewUrl() + ">"},
        {"under a web <base> the link is no local file: the preview style sheet last",
         "<meta charset=utf-8><base href=\"http://example.com/\"><link rel=stylesheet href=\"css/site.css\"></head>",
         "<meta charset=utf-8><base href=\"http://example.com/\"><link rel=stylesheet href=\"css/site.css\"><link "
         "rel=\"stylesheet\" " + previewUrl() + " type=\"text/css\">\r\n</head>"},
        {"through another name of its folder", "<meta charset=utf-8><link rel=stylesheet href=style/site.css>",
         "<meta charset=utf-8><link rel=stylesheet " + kToPreview + ">"},
        {"a Japanese name, in CP932 and escaped as a URL",
         "<meta charset=sjis><link rel=stylesheet href=\"css/" + sjisName + "\"><link rel=stylesheet href=\"css/%E3%82%B9%E3%82%BF%E3%82%A4%E3%83%AB.css\">",
         "<meta charset=sjis><link rel=stylesheet " + kToPreview + "><link rel=stylesheet " + kToPreview + ">", 0, true,
         "css/スタイル.css"},
        {"no document type: the chosen one first; no charset: declared after <head>; linked last in the head",
         "<html><head><title>x</title></head><body>b</body></html>",
         docTypeLine(5) + "\r\n<html><head>\r\n" + kMeta + "<title>x</title>" + kPreview + "\r\n</head><body>b</body></html>",
         5},
        {"no <head>: after <html>, and the link where the body's text begins", "<html lang=\"ja\">\n<p>text\n",
         "<html lang=\"ja\">\n" + kMeta + "\n" + kPreview + "\n<p>text\n"},
        {"neither: after the document type", "<!DOCTYPE html>\nHello", "<!DOCTYPE html>\n" + kMeta + "\n" + kPreview + "\nHello"},
        {"an empty page", "", kMeta + "\r\n" + kPreview + "\r\n"},
        {"a <body in the head's script or comment is no body",
         "<head><meta charset=sjis><script>if(a<b)document.write(\"<body>\")</script><!-- <body> --></head><body>",
         "<head><meta charset=sjis><script>if(a<b)document.write(\"<body>\")</script><!-- <body> -->" + kPreview +
             "\r\n</head><body>"},
        {"nor is a tag in a <template>", "<meta charset=sjis><template><div>x</div></template><p>",
         "<meta charset=sjis><template><div>x</div></template>" + kPreview + "\r\n<p>"},
        {"an http-equiv declaration counts",
         "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=euc-jp\"><BODY>",
         "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=euc-jp\">" + kPreview + "\r\n<BODY>"},
        {"not applied: the sheet's link left out, none added",
         "<meta charset=sjis><link rel=stylesheet href=css/site.css><style>p{}</style>",
         "<meta charset=sjis><style>p{}</style>", 0, false},
        {"not applied and not linked: nothing added", "<meta charset=sjis><body>", "<meta charset=sjis><body>", 0, false},
    };
    for (const Case& c : cases) {
        PreviewCopyOptions o = options(c.sheet);
        o.DocType = c.docType;
        o.ApplyCss = c.applyCss;
        // An empty cssAt leaves CssPath at its default, which the Case field comment places beside
        // the page.
        if (!c.cssAt.empty()) o.CssPath = folder / c.cssAt;
        o.CopyElsewhere = c.elsewhere;
        EXPECT_EQ(buildPreviewCopy(c.page, o), c.expected) << c.what;
    }
}

// A Unicode page is copied in UTF-8 after a byte order mark, which names its encoding
// whatever its head says; one without a declaration gets the copy's.
TEST_F(Site, AUnicodePageIsCopiedInUtf8AfterAByteOrderMark) {
    const std::string head = "<head><meta charset=\"utf-16\"><link rel=stylesheet href=\"css/site.css\">";
    const std::string copied = "<head><meta charset=\"utf-16\"><link rel=stylesheet " + kToPreview + ">";
    const std::string body = "<body>\xE3\x80\x9C\xF0\x9F\x98\x80</body>";  // a wave dash and an emoji
    // A UTF-8 page without a byte order mark gets one, and a page that already has one still
    // starts with exactly one. The page's own utf-16 declaration is left as written.
    EXPECT_EQ(buildPreviewCopy(head + body, options()), "\xEF\xBB\xBF" + copied + body);
    EXPECT_EQ(buildPreviewCopy("\xEF\xBB\xBF" + head + body, options()), "\xEF\xBB\xBF" + copied + body);
    // UTF-16LE with its byte order mark and without: "<body>" and U+301C.
    const std::string utf16 = std::string("<\0b\0o\0d\0y\0>\0\x1C\x30", 14);
    // Both forms come out in UTF-8. With no declaration in the page, the UTF-8 meta and the
    // preview link go before the body.
    for (const std::string& page : {"\xFF\xFE" + utf16, utf16})
        EXPECT_EQ(buildPreviewCopy(page, options()), "\xEF\xBB\xBF" + kMeta8 + "\r\n" + kPreview + "\r\n<body>\xE3\x80\x9C");
    // The chosen document type's XML declaration names the copy's encoding.
    for (int item = 1; item < DocTypeCount; ++item) {
        if (!DocTypeItems[static_cast<size_t>(item)].WithXmlDeclaration) continue;
        PreviewCopyOptions o = options();
        o.DocType = item;
        // With non-ASCII text the copy is Unicode, so the byte order mark comes before an XML
        // declaration naming UTF-8.
        EXPECT_TRUE(buildPreviewCopy("<body>\xE3\x80\x9C", o)
                        .starts_with("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE")) << item;
        // An ASCII-only page needs no mark, and the copy starts directly with XmlDeclaration.
        EXPECT_TRUE(buildPreviewCopy("<body>", o).starts_with(XmlDeclaration)) << item;
    }
}

// A UTF-16 page is read a block at a time: what straddles the end of a block (a surrogate
// pair, a tag, an attribute) comes out as it does from the same page in UTF-8.
TEST_F(Site, AUtf16PageCopiesAsTheSamePageInUtf8) {
    // The same text in both encodings, appended side by side so the two pages stay equal in
    // content.
    struct Piece {
        std::string utf8, utf16le;
    };
    // Appends a zero high byte to each byte, which gives correct UTF-16LE only for ASCII text.
    auto ascii = [](const std::string& s) {
        Piece p{s, {}};
        for (char c : s) p.utf16le += std::string{c, '\0'};
        return p;
    };
    // The same character as four UTF-8 bytes and as a UTF-16LE surrogate pair; splitting it puts
    // half the pair in each block.
    const Piece emoji{"\xF0\x9F\x98\x80", std::string("\x3D\xD8\x00\xDE", 4)};
    const size_t boundary = 65536;  // units in a block
    struct Case {
        Piece before;
        Piece straddling;
        size_t unitsBeforeBoundary;
    };
    const Case cases[] = {
        {ascii("<body>"), emoji, 1},
        {ascii("<body>"), ascii("\r\n"), 1},
        {ascii("<head><title>"), ascii("</title><link rel=stylesheet href=css/site.css>"), 20},
        {ascii("<head><script>"), ascii("</script><body>"), 3},
    };
    for (const Case& c : cases) {
        Piece page{"\xEF\xBB\xBF" + c.before.utf8, "\xFF\xFE" + c.before.utf16le};  // marked: an ASCII page would pass for CP932
        // The pad makes before plus pad come to boundary minus unitsBeforeBoundary units. For
        // "<body>" (6 units) and 1 that is 65529 'a's, so the straddling piece starts one unit
        // before unit 65536.
        const Piece pad = ascii(std::string(boundary - c.unitsBeforeBoundary - c.before.utf16le.size() / 2, 'a'));
        // The final "z\nend" ensures the page continues past the straddling piece instead of
        // ending on it.
        for (const Piece& p : {pad, c.straddling, ascii("z\nend")}) {
            page.utf8 += p.utf8;
            page.utf16le += p.utf16le;
        }
        const std::string copy = buildPreviewCopy(page.utf16le, options());
        EXPECT_EQ(copy, buildPreviewCopy(page.utf8, options())) << c.straddling.utf8;
        // The edited sheet's link must be rewritten even where it straddles the block end, so its
        // old href must not survive anywhere in the copy.
        EXPECT_EQ(copy.find("css/site.css"), std::string::npos) << c.straddling.utf8;
    }
}

}  // namespace
