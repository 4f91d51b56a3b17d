#include "workspace/document/preview_copy.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <system_error>
#include <vector>

#include "workspace/document/doc_types.h"
#include "workspace/document/page_head.h"

namespace pavik {
namespace {

// The page's text, a block at a time, to `take` until it returns false: a CP932 or UTF-8
// page as its bytes (after its byte order mark), a UTF-16 page in UTF-8, a block never
// ending inside a surrogate pair. Each reading cuts the same blocks.
void forEachBlock(std::string_view page, TextEncoding encoding, const std::function<bool(std::string_view)>& take) {
    bool bigEndian = false;
    switch (encoding) {
        case TextEncoding::Utf16LE: page.remove_prefix(2); break;
        case TextEncoding::Utf16BE: page.remove_prefix(2); bigEndian = true; break;
        case TextEncoding::Utf16LENoBom: break;
        case TextEncoding::Utf16BENoBom: bigEndian = true; break;
        case TextEncoding::Utf8Bom: take(page.substr(3)); return;
        default: take(page); return;
    }
    const std::string_view bom = bigEndian ? "\xFE\xFF" : "\xFF\xFE";  // each block marked for decodeToUtf8
    constexpr size_t Block = size_t{1} << 17;  // bytes, even
    for (size_t at = 0; at < page.size();) {
        size_t n = std::min(Block, page.size() - at);
        if (at + n < page.size()) {
            const unsigned char hi = static_cast<unsigned char>(page[at + n - (bigEndian ? 2 : 1)]);
            if (hi >= 0xD8 && hi <= 0xDB) n -= 2;  // a high surrogate waits for its pair
        }
        if (!take(decodeToUtf8(std::string(bom) + std::string(page.substr(at, n))))) return;
        at += n;
    }
}

// Text put in at `at` of the page's text in place of the `removed` bytes there.
struct Edit {
    size_t at = 0;
    size_t removed = 0;
    std::string inserted;
};

// Whether a style sheet link of the page names the edited sheet.
bool namesEditedSheet(const PageStyleLink& link, const PageHead& head, const PreviewCopyOptions& options) {
    if (options.PagePath.empty() || options.SheetPath.empty() || link.HrefEnd <= link.HrefStart || !link.HrefWhole)
        return false;
    const std::optional<std::filesystem::path> file = linkedFile(link.Href, options.PagePath, head.BaseHref);
    if (!file) return false;
    const std::filesystem::path sheet = options.SheetPath.lexically_normal();
    if (*file == sheet) return true;
    std::error_code ec;  // the same file by another name (a link, "..")
    return std::filesystem::equivalent(*file, sheet, ec) && !ec;
}

// The changes that make the copy of a page with this head (see the header).
std::vector<Edit> copyEdits(const PageHead& head, bool unicode, LineEnd lineEnd, const PreviewCopyOptions& options) {
    const std::string eol = lineEnd == LineEnd::Lf ? "\n" : "\r\n";
    std::vector<Edit> edits;
    if (std::string doctype = docTypeLine(options.DocType); !doctype.empty() && !head.HasDocType) {
        // Its XML declaration names the copy's encoding.
        if (unicode && doctype.starts_with(XmlDeclaration)) doctype.replace(0, XmlDeclaration.size(), XmlDeclarationUtf8);
        edits.push_back({0, 0, doctype + eol});
    }
    // At the start of the head: after its tag, the <html> tag or the document type.
    const std::optional<size_t> afterTag = head.AfterHeadTag ? head.AfterHeadTag : head.AfterHtmlTag;
    const auto atHeadStart = [&](const std::string& text) {
        if (afterTag)
            edits.push_back({*afterTag, 0, eol + text});
        else if (head.HasDocType)
            edits.push_back({head.AfterDocType, 0, eol + text});
        else
            edits.push_back({0, 0, text + eol});
    };
    if (!head.DeclaresCharset) atHeadStart(charsetDeclaration(unicode ? "UTF-8" : "Shift_JIS"));
    const std::filesystem::path pageFolder = options.PagePath.parent_path();
    bool based = head.BaseHref.has_value();
    if (options.CopyElsewhere && !options.PagePath.empty()) {
        std::optional<std::string> base = fileUrl(pageFolder) + "/";
        if (head.BaseHref) {
            const std::optional<std::filesystem::path> local = linkedFile(*head.BaseHref, options.PagePath, std::nullopt);
            base = local ? std::optional(fileUrl(*local)) : std::nullopt;
        }
        if (base) atHeadStart("<base href=\"" + *base + "\">");
        based = true;
    }
    std::string href = htmlEscape(options.CssFileName);
    if (!options.PagePath.empty()) {
        const std::filesystem::path css = options.CssPath.empty() ? pageFolder / options.CssFileName : options.CssPath;
        href = based ? fileUrl(css) : relativeFileUrl(css, pageFolder);
    }
    bool linked = false;
    for (const PageStyleLink& link : head.StyleLinks) {
        if (!namesEditedSheet(link, head, options)) continue;
        linked = true;
        if (!options.ApplyCss) {
            edits.push_back({link.Start, link.End - link.Start, {}});
            continue;
        }
        edits.push_back({link.HrefStart, link.HrefEnd - link.HrefStart, "\"" + href + "\""});
        if (link.IntegrityEnd > link.IntegrityStart)
            edits.push_back({link.IntegrityStart, link.IntegrityEnd - link.IntegrityStart, {}});
    }
    if (!linked && options.ApplyCss)
        edits.push_back({head.HeadEnd, 0, "<link rel=\"stylesheet\" href=\"" + href + "\" type=\"text/css\">" + eol});
    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.at < b.at; });
    return edits;
}

}  // namespace

void makePreviewCopy(std::string_view pageBytes, TextEncoding encoding, const PreviewCopyOptions& options,
                     const TextSink& out) {
    const bool unicode = encoding != TextEncoding::Cp932;
    PageHeadScanner scanner(unicode);
    std::optional<LineEnd> lineEnd;  // the page's first (CR and LF are never trail bytes)
    forEachBlock(pageBytes, encoding, [&](std::string_view block) {
        if (const size_t at = block.find_first_of("\r\n"); !lineEnd && at != std::string_view::npos)
            lineEnd = block[at] == '\n' ? LineEnd::Lf : LineEnd::CrLf;
        const bool headGoesOn = scanner.feed(block);
        return headGoesOn || !lineEnd;
    });
    const std::vector<Edit> edits = copyEdits(scanner.finish(), unicode, lineEnd.value_or(LineEnd::CrLf), options);

    if (unicode) out("\xEF\xBB\xBF");
    size_t next = 0, skipTo = 0, base = 0;
    forEachBlock(pageBytes, encoding, [&](std::string_view block) {
        const size_t end = base + block.size();
        for (size_t at = base; at < end;) {
            if (skipTo > at) {
                at = std::min(skipTo, end);
            } else if (next < edits.size() && edits[next].at <= at) {
                out(edits[next].inserted);
                skipTo = at + edits[next++].removed;
            } else {
                const size_t stop = next < edits.size() ? std::min(end, edits[next].at) : end;
                out(block.substr(at - base, stop - at));
                at = stop;
            }
        }
        base = end;
        return true;
    });
    for (; next < edits.size(); ++next) out(edits[next].inserted);  // at the end of the page
}

std::string buildPreviewCopy(std::string_view pageBytes, const PreviewCopyOptions& options) {
    std::string copy;
    makePreviewCopy(pageBytes, detectEncoding(pageBytes), options, [&copy](std::string_view piece) { copy += piece; });
    return copy;
}

}  // namespace pavik
