/*
 * Scans the head of an HTML page one byte at a time with a tokenizer state machine, recording the
 * offsets and attributes the preview copy needs, and resolves link and base references to local
 * files. feed passes each byte, with its offset from the first block, to step. step moves between
 * tokenizer states and, when a tag's ">" is read, calls tagDone to act on the tag's name and the
 * attributes gathered for it. The first event that ends the head calls endHead, after which feed
 * reads nothing more. All tokenizer state (the current tag, its attributes, the quote, the
 * raw-text end being matched) lives in the scanner, so a tag may be split across blocks.
 */
#include "workspace/document/page_head.h"

#include <algorithm>

#include "platform/cp932.h"

namespace pavik {
namespace {

// Longest attribute value kept (an href beyond it is a data: URL, never a file's name).
constexpr size_t MaxValue = 4096;
// Tag and attribute names are kept to their first 32 characters; every name compared against is
// shorter.
constexpr size_t MaxName = 32;

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// Folds ASCII letters only (adding 32 turns 'A' into 'a'); every other byte passes unchanged.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Only `text` is folded, so `lowerWord` must already be lower case: equalsLower("LocalHost",
// "localhost") holds, but equalsLower("localhost", "LocalHost") does not.
bool equalsLower(std::string_view text, std::string_view lowerWord) {
    return text.size() == lowerWord.size() &&
           std::equal(text.begin(), text.end(), lowerWord.begin(), [](char a, char b) { return lower(a) == b; });
}

bool isOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Whether a blank-separated list holds `word`, in any letter case.
bool holdsWord(std::string_view list, std::string_view word) {
    // Each pass skips blanks, then measures one word. For "alternate StyleSheet" and "stylesheet",
    // the second word matches.
    for (size_t at = 0; at < list.size();) {
        while (at < list.size() && blank(list[at])) ++at;
        size_t end = at;
        while (end < list.size() && !blank(list[end])) ++end;
        if (end > at && equalsLower(list.substr(at, end - at), word)) return true;
        at = end;
    }
    return false;
}

void appendUtf8(std::string& out, char32_t cp) {
    // A zero, a surrogate or a value past U+10FFFF is written as U+FFFD, so each call writes a
    // valid UTF-8 sequence.
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    // One to four bytes, chosen by range: U+00E9, below 0x800, becomes 0xC0|(0xE9>>6) = 0xC3, then
    // 0x80|(0xE9&0x3F) = 0xA9.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | cp >> 6);
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | cp >> 12);
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | cp >> 18);
        out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// An attribute value (UTF-8) with its character references decoded: the numeric ones and
// those of "&", "<", ">", '"' and "'".
std::string decodeReferences(std::string_view s) {
    // Each name with its semicolon is listed before the same name without it, so find_if consumes
    // "&amp;" whole rather than stopping after "&amp".
    static constexpr std::pair<std::string_view, char> named[] = {
        {"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"apos;", '\''},
        {"amp", '&'},  {"lt", '<'},  {"gt", '>'},  {"quot", '"'}};
    std::string out;
    for (size_t i = 0; i < s.size();) {
        if (s[i] != '&') {
            out += s[i++];
            continue;
        }
        const std::string_view rest = s.substr(i + 1);
        if (rest.starts_with('#')) {
            // After "&#", an "x" or "X" selects hex digits. k indexes `rest`, which begins just
            // after the "&".
            const bool hex = rest.size() > 1 && lower(rest[1]) == 'x';
            size_t k = hex ? 2 : 1;
            char32_t cp = 0;
            const size_t first = k;
            for (; k < rest.size(); ++k) {
                const char c = lower(rest[k]);
                const int digit = c >= '0' && c <= '9' ? c - '0' : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
                if (digit < 0) break;
                // The value stops growing at 0x110000, however many digits follow, so it cannot
                // overflow; appendUtf8 turns it into U+FFFD.
                cp = std::min<char32_t>(cp * (hex ? 16 : 10) + static_cast<char32_t>(digit), 0x110000);
            }
            // Consumes the "&", the k characters of `rest` and a ";" if one follows: "&#x41;"
            // gives k = 4 and cp = 0x41, and i advances 6. A "&#" with no digits falls through and
            // is copied as text.
            if (k > first) {
                appendUtf8(out, cp);
                i += 1 + k + (k < rest.size() && rest[k] == ';');
                continue;
            }
        } else {
            const auto match = std::find_if(std::begin(named), std::end(named),
                                            [&](const auto& n) { return rest.starts_with(n.first); });
            if (match != std::end(named)) {
                out += match->second;
                i += 1 + match->first.size();
                continue;
            }
        }
        out += s[i++];
    }
    return out;
}

int hexValue(char c) {
    c = lower(c);
    return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

std::string percentDecoded(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // Only a "%" followed by two hex digits is decoded ("%20" becomes a blank); any other "%"
        // stays as it is.
        if (s[i] == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// A URL's path, as a browser makes it of `ref` against a "file:" URL whose folder is `folder`
// (an absolute path): nothing when `ref` leads off this machine's files.
std::optional<std::filesystem::path> resolveFileRef(std::string_view ref, const std::filesystem::path& folder) {
    // The URL parser drops leading and trailing controls and blanks, and tabs and line ends
    // anywhere; in a "file:" URL a backslash is a slash.
    std::string s;
    // Tabs and line ends are dropped anywhere and backslashes become slashes. Then both ends are
    // trimmed of bytes up to 0x20.
    for (char c : ref)
        if (c != '\t' && c != '\n' && c != '\r') s += c == '\\' ? '/' : c;
    const auto control = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    while (!s.empty() && control(s.back())) s.pop_back();
    s.erase(0, static_cast<size_t>(std::find_if_not(s.begin(), s.end(), control) - s.begin()));

    std::string_view rest = s;
    size_t schemeEnd = 0;
    // A letter followed by letters, digits, "+", "-" or "." and then ":" is a scheme, and any
    // scheme but "file" gives nothing. Without the ":" (as in "css/a.css"), the whole text is a
    // relative reference. One letter suffices, so "C:/a.css" is read as scheme "c".
    if (!rest.empty() && letter(rest[0])) {
        schemeEnd = 1;
        while (schemeEnd < rest.size() && (letter(rest[schemeEnd]) || (rest[schemeEnd] >= '0' && rest[schemeEnd] <= '9') ||
                                           rest[schemeEnd] == '+' || rest[schemeEnd] == '-' || rest[schemeEnd] == '.'))
            ++schemeEnd;
        if (schemeEnd < rest.size() && rest[schemeEnd] == ':') {
            if (!equalsLower(rest.substr(0, schemeEnd), "file")) return std::nullopt;
            rest.remove_prefix(schemeEnd + 1);
        }
    }
    if (rest.starts_with("//")) {  // a host: this machine's only
        rest.remove_prefix(2);
        const size_t slash = rest.find('/');
        const std::string_view host = rest.substr(0, slash);
        if (!host.empty() && !equalsLower(host, "localhost")) return std::nullopt;
        rest = slash == std::string_view::npos ? std::string_view("/") : rest.substr(slash);
    }
    // The query and fragment are cut before percent-decoding, so an encoded "%3F" stays part of
    // the path.
    rest = rest.substr(0, rest.find_first_of("?#"));
    const std::string path = percentDecoded(rest);
    // A rooted path stands alone; any other is joined to the folder. For example, "../css/a.css"
    // against "/site/pages" normalizes to "/site/css/a.css".
    if (path.starts_with('/')) return std::filesystem::path(path).lexically_normal();
    return (folder / path).lexically_normal();
}

}  // namespace

bool PageHeadScanner::feed(std::string_view block) {
    // Bytes after the head has ended are skipped, but offset_ still grows by the whole block, so
    // later offsets stay counted from the first block.
    for (size_t i = 0; i < block.size() && !ended_; ++i) step(block[i], offset_ + i);
    offset_ += block.size();
    return !ended_;
}

PageHead PageHeadScanner::finish() {
    // If the head has not ended earlier, it ends at the total of bytes fed. endHead keeps only the
    // first end it is given.
    endHead(offset_);
    return head_;
}

void PageHeadScanner::endHead(size_t at) {
    if (ended_) return;
    ended_ = true;
    head_.HeadEnd = at;
}

void PageHeadScanner::startAttribute(char c, size_t at) {
    // nameStart is the name's first byte. valueStart 0 means no value, since a value can never sit
    // at offset 0 behind a tag's "<". valueEnd grows with the name as it is read, so a bare
    // attribute spans just its name.
    attributes_.push_back({std::string(1, lower(c)), {}, at, 0, at + 1, true});
    state_ = State::AttributeName;
}

void PageHeadScanner::endValue(size_t at) {
    if (!attributes_.empty()) attributes_.back().valueEnd = at;
}

const PageHeadScanner::Attribute* PageHeadScanner::attribute(std::string_view name) const {
    for (const Attribute& a : attributes_)
        if (a.name == name) return &a;  // the first of a name counts
    return nullptr;
}

void PageHeadScanner::step(char c, size_t at) {
    // Attribute values are kept only where they matter.
    const auto keep = [this](char ch) {
        // Values are kept only for link, meta and base, the only tags whose values tagDone reads.
        // A longer value is cut at MaxValue bytes and marked not whole.
        Attribute& a = attributes_.back();
        if (!isOneOf(tagName_, {"link", "meta", "base"})) return;
        if (a.value.size() < MaxValue)
            a.value += ch;
        else
            a.whole = false;
    };
    switch (state_) {
        case State::Data:
            if (c == '<') {
                tagStart_ = at;
                state_ = State::TagOpen;
            } else if (!blank(c) && templates_ == 0) {
                endHead(at);
            }
            return;
        case State::TagOpen:
            if (c == '!') {
                markup_.clear();
                state_ = State::MarkupDeclaration;
            } else if (c == '/') {
                state_ = State::EndTagOpen;
            } else if (c == '?') {
                state_ = State::Bogus;
            } else if (letter(c)) {
                endTag_ = false;
                tagName_.assign(1, lower(c));
                attributes_.clear();
                state_ = State::TagName;
            } else {
                // A "<" not followed by "!", "/", "?" or a letter is text, so the head ends at
                // that "<".
                endHead(tagStart_);  // a "<" of the text
            }
            return;
        case State::EndTagOpen:
            if (letter(c)) {
                endTag_ = true;
                tagName_.assign(1, lower(c));
                attributes_.clear();
                state_ = State::TagName;
            } else {
                // "</>" is skipped. "</" followed by anything other than a letter is read as a
                // bogus comment up to the next ">".
                state_ = c == '>' ? State::Data : State::Bogus;
            }
            return;
        case State::MarkupDeclaration:
            if (c == '>') {
                state_ = State::Data;
                return;
            }
            // Characters after "<!" are gathered until they spell "--" or "doctype" in any case.
            // Once they stop being a prefix of either, as with "<![CDATA[", the rest up to ">" is
            // skipped.
            markup_ += lower(c);
            if (markup_ == "--") {
                dashes_ = 2;  // "<!-->" and "<!--->" close at once
                state_ = State::Comment;
            } else if (markup_ == "doctype") {
                state_ = State::DocType;
            } else if (!std::string_view("--").starts_with(markup_) && !std::string_view("doctype").starts_with(markup_)) {
                state_ = State::Bogus;
            }
            return;
        case State::Comment:
            if (c == '>' && dashes_ >= 2) state_ = State::Data;
            // Counts the dashes just read, so a ">" closes the comment only right after "--",
            // including the dashes of the opener itself.
            dashes_ = c == '-' ? dashes_ + 1 : 0;
            return;
        case State::Bogus:
            if (c == '>') state_ = State::Data;
            return;
        case State::DocType:
            if (c != '>') return;
            // Only a doctype read before any tag sets these fields. initial_ is cleared here and
            // by every finished tag.
            if (initial_) {
                head_.HasDocType = true;
                head_.AfterDocType = at + 1;
            }
            initial_ = false;
            state_ = State::Data;
            return;
        case State::TagName:
            if (c == '>') return tagDone(at + 1);
            if (blank(c) || c == '/')
                state_ = State::BeforeAttribute;
            else if (tagName_.size() < MaxName)
                tagName_ += lower(c);
            return;
        case State::BeforeAttribute:
            if (c == '>') return tagDone(at + 1);
            // A "/" is skipped here, so "<link ... />" ends like "<link ...>".
            if (!blank(c) && c != '/') startAttribute(c, at);
            return;
        case State::AttributeName:
            if (c == '>') return tagDone(at + 1);
            if (blank(c) || c == '/') {
                state_ = State::AfterAttributeName;
            } else if (c == '=') {
                state_ = State::BeforeValue;
            } else {
                Attribute& a = attributes_.back();
                if (a.name.size() < MaxName) a.name += lower(c);
                a.valueEnd = at + 1;
            }
            return;
        case State::AfterAttributeName:
            if (c == '>') return tagDone(at + 1);
            if (c == '=')
                state_ = State::BeforeValue;
            else if (!blank(c) && c != '/')
                startAttribute(c, at);
            return;
        case State::BeforeValue:
            if (blank(c)) return;
            if (c == '>') return tagDone(at + 1);
            // The start includes an opening quote, and a quoted value's end includes the closing
            // one, so the span is the value as written.
            attributes_.back().valueStart = at;
            if (c == '"' || c == '\'') {
                quote_ = c;
                state_ = State::ValueQuoted;
            } else {
                keep(c);
                state_ = State::ValueUnquoted;
            }
            return;
        case State::ValueQuoted:
            if (c == quote_) {
                endValue(at + 1);
                state_ = State::BeforeAttribute;
            } else {
                keep(c);
            }
            return;
        case State::ValueUnquoted:
            if (blank(c)) {
                endValue(at);
                state_ = State::BeforeAttribute;
            } else if (c == '>') {
                endValue(at);
                tagDone(at + 1);
            } else {
                keep(c);
            }
            return;
        case State::RawText: {
            // "</" + the element's name, then a blank, "/" or ">".
            const size_t whole = 2 + rawEnd_.size();
            // Once "</" and the whole name have matched, a blank, "/" or ">" makes this an end
            // tag. For "</style>", whole is 7, so the "<" lies 7 bytes before the ">".
            if (rawMatched_ == whole) {
                if (blank(c) || c == '/' || c == '>') {
                    tagStart_ = at - whole;
                    endTag_ = true;
                    tagName_ = rawEnd_;
                    attributes_.clear();
                    rawMatched_ = 0;
                    if (c == '>') return tagDone(at + 1);
                    state_ = State::BeforeAttribute;
                    return;
                }
                rawMatched_ = 0;
            }
            // The match is case-insensitive against the lowercase name. After a mismatch, a "<"
            // restarts the match at 1 rather than 0.
            const char expected = rawMatched_ == 0 ? '<' : rawMatched_ == 1 ? '/' : rawEnd_[rawMatched_ - 2];
            if (lower(c) == expected)
                ++rawMatched_;
            else
                rawMatched_ = c == '<' ? 1 : 0;
            return;
        }
    }
}

void PageHeadScanner::tagDone(size_t end) {
    state_ = State::Data;
    initial_ = false;
    const std::string& name = tagName_;
    if (endTag_) {
        // These end tags end the head at their "<". "</template>" closes one template level, never
        // going below zero; any other end tag is passed over.
        if (isOneOf(name, {"head", "html", "body", "br"})) return endHead(tagStart_);
        if (name == "template" && templates_ > 0) --templates_;
        return;
    }
    // A CP932 value is brought to UTF-8 before references are decoded, since decodeReferences
    // works on UTF-8.
    const auto decoded = [this](const Attribute& a) { return decodeReferences(utf8_ ? a.value : decodeCp932(a.value)); };
    if (name == "html") {
        if (!head_.AfterHtmlTag) head_.AfterHtmlTag = end;
    } else if (name == "head") {
        if (!head_.AfterHeadTag) head_.AfterHeadTag = end;
    } else if (name == "base") {
        if (const Attribute* href = attribute("href"); href && !head_.BaseHref) head_.BaseHref = decoded(*href);
    } else if (name == "link") {
        const Attribute* rel = attribute("rel");
        // A link whose rel lacks the word "stylesheet" is passed over and does not end the head.
        if (!rel || !holdsWord(rel->value, "stylesheet")) return;
        PageStyleLink link;
        link.Start = tagStart_;
        link.End = end;
        // valueStart > 0 means the href has a value. A bare "href" leaves the link's href fields
        // at their defaults.
        if (const Attribute* href = attribute("href"); href && href->valueStart > 0) {
            link.Href = decoded(*href);
            link.HrefWhole = href->whole;
            link.HrefStart = href->valueStart;
            link.HrefEnd = href->valueEnd;
        }
        if (const Attribute* integrity = attribute("integrity")) {
            // The span runs from the attribute's name to the end of its value, so erasing it
            // removes "integrity=..." whole.
            link.IntegrityStart = integrity->nameStart;
            link.IntegrityEnd = integrity->valueEnd;
        }
        head_.StyleLinks.push_back(std::move(link));
    } else if (name == "meta") {
        const Attribute* equiv = attribute("http-equiv");
        const Attribute* content = attribute("content");
        std::string lowered = content ? content->value : std::string();
        std::transform(lowered.begin(), lowered.end(), lowered.begin(), lower);
        // Any charset attribute counts, whatever its value. Otherwise, http-equiv must be
        // "content-type" and content must hold "charset=", both compared in any case.
        if (attribute("charset") ||
            (equiv && equalsLower(equiv->value, "content-type") && lowered.find("charset=") != std::string::npos))
            head_.DeclaresCharset = true;
    } else if (name == "template") {
        // Inside a template, text and other tags do not end the head until the matching end tag.
        ++templates_;
    } else if (isOneOf(name, {"title", "style", "script", "noscript", "noframes"})) {
        // No tag is recognized until "</" plus this name; that end tag is then handled like any
        // other.
        rawEnd_ = name;
        rawMatched_ = 0;
        state_ = State::RawText;
    } else if (!isOneOf(name, {"basefont", "bgsound"}) && templates_ == 0) {
        // Any other start tag, <body> included, ends the head at its "<"; basefont and bgsound do
        // not.
        endHead(tagStart_);  // the body begins
    }
}

std::optional<std::filesystem::path> linkedFile(std::string_view href, const std::filesystem::path& page,
                                                const std::optional<std::string>& baseHref) {
    std::filesystem::path folder = page.parent_path();
    if (baseHref) {
        // The base is a URL of its own; links resolve against its folder: up to its last "/".
        const std::optional<std::filesystem::path> base = resolveFileRef(*baseHref, folder);
        if (!base) return std::nullopt;
        folder = base->parent_path();
    }
    return resolveFileRef(href, folder);
}

namespace {

std::string escapedPath(const std::string& path) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string url;
    for (char c : path) {
        const auto u = static_cast<unsigned char>(c);
        // Letters, digits and "-._~/$" pass through. Every other byte, including each byte of a
        // multibyte character, becomes "%" and two uppercase hex digits, so a blank becomes "%20".
        if (letter(c) || (c >= '0' && c <= '9') || std::string_view("-._~/$").find(c) != std::string_view::npos) {
            url += c;
        } else {
            url += '%';
            url += digits[u >> 4];
            url += digits[u & 15];
        }
    }
    return url;
}

}  // namespace

std::string fileUrl(const std::filesystem::path& file) { return "file://" + escapedPath(file.native()); }

// Both paths are normalized before lexically_relative, so "/site/css/a.css" against "/site/pages"
// gives "../css/a.css".
std::string relativeFileUrl(const std::filesystem::path& file, const std::filesystem::path& folder) {
    return escapedPath(file.lexically_normal().lexically_relative(folder.lexically_normal()).native());
}

}  // namespace pavik
