#pragma once
// The preview copy of a page of the user's: the page as written, with the edited style
// sheet's place taken by the preview style sheet. The copy is written beside the page, so
// that its relative links keep working, or elsewhere with a base that makes them resolve
// from the page's folder all the same. No Qt.
//
// - The page's document type, the attributes of <html> and <body>, and its head (meta,
//   base, title, links, styles, scripts) are kept byte for byte, and so are its line ends
//   (a browser reads CR LF, LF and CR alike, so they change nothing shown).
// - A <link rel="stylesheet"> of the head whose href names the edited sheet (resolved against
//   the page's folder and its <base>, see page_head.h) names the preview style sheet instead,
//   where it stands, so that the cascade is the site's; its integrity attribute goes, as it
//   would refuse the changed sheet. With no such link, the preview style sheet is linked
//   last in the head. With the style sheet not applied, the links to the edited sheet are
//   left out and none is added.
// - The preview style sheet's link is relative to the page's folder, or its whole "file:" URL
//   under a base.
// - A copy that does not lie beside the page gets a <base> first in its head: the page's own
//   base made absolute, or the page's folder. A page whose base is no local file's keeps it.
// - The chosen document type is written first only when the page has none of its own.
// - A page that does not declare its character set gets the copy's declaration at the start
//   of its head.
// - A CP932 page is copied as its bytes. A page in UTF-8 or UTF-16 is copied in UTF-8 after
//   a byte order mark, which tells a browser the encoding whatever the page's head says.
// - Lines put in end as the page's first line does.
// - The copy is made piece by piece: the page is read twice, a block at a time, once for
//   its head and once to write; no more than a block of a UTF-16 page and the head's links
//   are held besides the pieces passed on.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/file_bytes.h"
#include "platform/text_encoding.h"
#include "vocabulary/fixed_texts.h"
#include "workspace/document/sample_page.h"

namespace pavik {

struct PreviewCopyOptions {
    int DocType = 0;          // item of DocTypeItems, for a page without a document type
    bool ApplyCss = true;     // the edited sheet shows, as the preview style sheet
    std::string CssFileName{TempPreviewCSS};  // the preview style sheet's file name, beside the copy
    std::filesystem::path PagePath;   // the page (absolute); empty: not known, no link is replaced
    std::filesystem::path SheetPath;  // the edited style sheet (absolute); empty: none
    std::filesystem::path CssPath;    // the preview style sheet (absolute); empty: CssFileName beside the page
    bool CopyElsewhere = false;       // the copy does not lie beside the page (PagePath needed)
    PreviewCopyOptions() = default;
    // As the sample page has them: no paths, so the preview style sheet is linked last.
    PreviewCopyOptions(const SamplePageOptions& sample)  // NOLINT: implicit on purpose
        : DocType(sample.DocType), ApplyCss(sample.ApplyCss), CssFileName(sample.CssFileName) {}
};

// Calls `out` with the pieces of the copy, in order; `encoding` is the page's
// (detectEncoding of its bytes).
void makePreviewCopy(std::string_view pageBytes, TextEncoding encoding, const PreviewCopyOptions& options,
                     const TextSink& out);

// The whole copy.
std::string buildPreviewCopy(std::string_view pageBytes, const PreviewCopyOptions& options);

}  // namespace pavik
