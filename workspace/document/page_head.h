#pragma once
// What the head of a user's HTML page holds, for its preview copy: its document type, where
// its <html> and <head> tags end, where the head ends, whether it declares its character
// set, its <base>, and its style sheet links. No Qt.
//
// The page is read as a browser's tokenizer reads it, a block at a time, keeping no more of
// it than the attributes of the tags that matter:
// - comments, processing instructions and the contents of title, style, script, noscript
//   and noframes hold no tags; quoted attribute values hold no ">";
// - the document type counts only before any tag or text, as in a browser;
// - the head ends at "</head>", at a <body> or <frameset> tag, at any other tag that a head
//   cannot hold (outside a <template>), or at text other than blanks; with none of these,
//   at the end of the page.
// Offsets count bytes of the text fed, from its first block on.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pavik {

// A <link> of the head whose rel holds "stylesheet".
struct PageStyleLink {
    size_t Start = 0, End = 0;  // the tag, from "<" to after ">"
    std::string Href;           // its href, character references decoded; empty without one
    bool HrefWhole = true;      // false when the href was too long to keep
    size_t HrefStart = 0, HrefEnd = 0;            // the href's value as written, quotes included
    size_t IntegrityStart = 0, IntegrityEnd = 0;  // the integrity attribute, name to value; 0, 0: none
};

struct PageHead {
    bool HasDocType = false;
    size_t AfterDocType = 0;              // after the document type's ">"
    std::optional<size_t> AfterHtmlTag;   // after the ">" of the first <html> tag
    std::optional<size_t> AfterHeadTag;   // after the ">" of the first <head> tag
    size_t HeadEnd = 0;                   // where the head ends (see above)
    bool DeclaresCharset = false;         // a <meta charset> or <meta http-equiv="Content-Type"> with a charset
    std::optional<std::string> BaseHref;  // the href of the first <base> that has one, decoded
    std::vector<PageStyleLink> StyleLinks;
};

// Reads a page's text (CP932 or UTF-8: `utf8` says which) a block at a time.
class PageHeadScanner {
public:
    explicit PageHeadScanner(bool utf8) : utf8_(utf8) {}
    // The next block; false once the head has ended (later blocks are not needed).
    bool feed(std::string_view block);
    // What was found; the head ends at the end of the page when it has not ended before.
    PageHead finish();

private:
    enum class State { Data, TagOpen, MarkupDeclaration, Comment, Bogus, DocType, EndTagOpen, TagName,
                       BeforeAttribute, AttributeName, AfterAttributeName, BeforeValue, ValueQuoted,
                       ValueUnquoted, RawText };
    struct Attribute {
        std::string name, value;
        size_t nameStart = 0, valueStart = 0, valueEnd = 0;
        bool whole = true;
    };

    void step(char c, size_t at);
    void tagDone(size_t end);
    void endHead(size_t at);
    void startAttribute(char c, size_t at);
    void endValue(size_t at);
    const Attribute* attribute(std::string_view name) const;

    bool utf8_;
    PageHead head_;
    bool ended_ = false;
    bool initial_ = true;  // nothing but blanks, comments and processing instructions yet
    int templates_ = 0;    // open <template> elements
    size_t offset_ = 0;    // of the block fed next
    State state_ = State::Data;
    std::string markup_;   // after "<!": its first characters
    int dashes_ = 0;       // in a comment: the "-" just read
    size_t tagStart_ = 0;
    bool endTag_ = false;
    std::string tagName_;
    std::vector<Attribute> attributes_;
    char quote_ = 0;
    std::string rawEnd_;   // in raw text: the element whose end tag ends it
    size_t rawMatched_ = 0;  // of "</" + rawEnd_, read so far
};

// The local file that a style sheet link's href (UTF-8, as in the head) names, resolved as a
// browser resolves it for the page `page`, against the page's <base> when it has one: a
// relative reference, a path or a "file:" URL of this machine; the query and fragment left
// out. Nothing for a reference to anything else (http:, another host, data:, ...).
std::optional<std::filesystem::path> linkedFile(std::string_view href, const std::filesystem::path& page,
                                                const std::optional<std::string>& baseHref);

// The "file:" URL of an absolute path, every byte but letters, digits and "-._~/$" escaped.
std::string fileUrl(const std::filesystem::path& file);
// The URL of `file` relative to the folder `folder` (both absolute), escaped as fileUrl
// escapes.
std::string relativeFileUrl(const std::filesystem::path& file, const std::filesystem::path& folder);

}  // namespace pavik
