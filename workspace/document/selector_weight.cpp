/*
 * Works out the specificity of CSS selectors and other facts about them by walking css::Tokenizer
 * tokens. specificityOf counts one complex selector: ids in A; classes, attributes and
 * pseudo-classes in B; types and pseudo-elements in C. mostSpecificOf takes the highest count over
 * the parts that complexSelectors splits a list into, and functional pseudo-classes reach it again
 * through functionCount on their arguments. subjectKey reads a selector's last compound and
 * pseudoElementOf reads its first pseudo-element. Each walk passes over a bracket as one unit
 * through skipBracket, which leaves the tokenizer after the closer.
 */
#include "workspace/document/selector_weight.h"

#include <algorithm>

#include "platform/sjis.h"
#include "workspace/document/css_tokens.h"
#include "workspace/document/selector_nesting.h"

namespace pavik {
namespace {

using css::Tok;
using css::Token;

// Matches only a Delim token one byte long that equals c.
bool isDelim(std::string_view text, const Token& t, char c) {
    return t.kind == Tok::Delim && t.end == t.begin + 1 && text[t.begin] == c;
}

// The next token that is not a comment.
Token nextToken(css::Tokenizer& tz) {
    // Only comments are skipped; whitespace still comes back as a token.
    Token t;
    do t = tz.next();
    while (t.kind == Tok::Comment);
    return t;
}

// After a token that opened a bracket (a function's "(" too): skips to the token after its
// closer and gives where the closer begins (the text's end when it is not closed).
size_t skipBracket(css::Tokenizer& tz, Tok opened) {
    // Nesting is counted from the opener, so the inner brackets of "[a=(x)]" do not end the walk.
    css::Brackets brackets;
    brackets.take(opened);
    for (;;) {
        const Token t = tz.next();
        // An unclosed bracket runs to the end token, whose begin is the end of the text.
        if (t.kind == Tok::End) return t.begin;
        brackets.take(t.kind);
        if (brackets.empty()) return t.begin;
    }
}

// A name token's name in lower case (a function's without its "(", a pseudo's without colons).
std::string lowerName(std::string_view text, const Token& t) {
    std::string_view name = text.substr(t.begin, t.end - t.begin);
    if (t.kind == Tok::Function && !name.empty()) name.remove_suffix(1);
    return sjis::toLowerAscii(name);
}

// These four names count as pseudo-elements even after a single colon.
bool isLegacyPseudoElement(std::string_view name) {
    return name == "before" || name == "after" || name == "first-line" || name == "first-letter";
}

// The selector list after "of" in the argument of :nth-child(); empty when it has none.
std::string_view nthOfList(std::string_view args) {
    // "2n+1 of .a, .b" gives " .a, .b"; an "of" inside a nested bracket is passed over.
    css::Tokenizer tz(args);
    for (Token t = tz.next(); t.kind != Tok::End; t = tz.next()) {
        if (t.kind == Tok::Ident && lowerName(args, t) == "of") return args.substr(t.end);
        if (t.kind == Tok::Function || t.kind == Tok::OpenParen || t.kind == Tok::OpenSquare) skipBracket(tz, t.kind);
    }
    return {};
}

// The count of a pseudo-class or pseudo-element function, given its argument.
Specificity functionCount(const std::string& name, std::string_view args, bool element) {
    Specificity s;
    // A function after "::" counts as one type; "::slotted(.a)" adds its argument's (0,1,0),
    // giving (0,1,1).
    if (element) {
        s.C = 1;
        if (name == "slotted") s += mostSpecificOf(args);
        return s;
    }
    // :where counts nothing, and the is/not/has family counts only its most specific argument:
    // ":is(#a, .b)" gives (1,0,0).
    if (name == "where") return s;
    if (name == "is" || name == "not" || name == "has" || name == "matches" || name == "-webkit-any" ||
        name == "-moz-any")
        return mostSpecificOf(args);
    // Any other pseudo-class function counts one class, plus the "of" list of nth-child or the
    // argument of host.
    s.B = 1;
    if (name == "nth-child" || name == "nth-last-child")
        s += mostSpecificOf(nthOfList(args));
    else if (name == "host" || name == "host-context")
        s += mostSpecificOf(args);
    return s;
}

}  // namespace

Specificity specificityOf(std::string_view text) {
    Specificity s;
    css::Tokenizer tz(text);
    // The walk reads one token ahead, because a name before "|" and a "." before a name are read
    // by their neighbour.
    Token t = nextToken(tz);
    while (t.kind != Tok::End) {
        Token next = nextToken(tz);
        switch (t.kind) {
            case Tok::Hash: ++s.A; break;
            // The tokenizer is set back to just after "[", since reading ahead went past it, and
            // the attribute is then skipped whole so that names inside it count nothing.
            case Tok::OpenSquare:
                ++s.B;
                tz.seek(t.end);
                skipBracket(tz, Tok::OpenSquare);
                next = nextToken(tz);
                break;
            case Tok::Ident:
                // "ns|E": the prefix counts nothing, E does.
                if (!isDelim(text, next, '|')) ++s.C;
                break;
            case Tok::Delim:
                // The name after "." is taken here so it is not counted again as a type; "DIV.a
                // P:hover" gives (0,2,2).
                if (isDelim(text, t, '.') && next.kind == Tok::Ident) {
                    ++s.B;
                    next = nextToken(tz);
                }
                break;
            case Tok::Colon: {
                // After "::" the name is read one token further on.
                const bool element = next.kind == Tok::Colon;
                if (element) next = nextToken(tz);
                if (next.kind == Tok::Ident) {
                    if (element || isLegacyPseudoElement(lowerName(text, next)))
                        ++s.C;
                    else
                        ++s.B;
                    next = nextToken(tz);
                } else if (next.kind == Tok::Function) {
                    const std::string name = lowerName(text, next);
                    tz.seek(next.end);
                    const size_t argsEnd = skipBracket(tz, Tok::Function);
                    s += functionCount(name, text.substr(next.end, argsEnd - next.end), element);
                    next = nextToken(tz);
                }
                break;
            }
            // Any other bracket is skipped and counts nothing.
            case Tok::Function:
            case Tok::OpenParen:
                tz.seek(t.end);
                skipBracket(tz, t.kind);
                next = nextToken(tz);
                break;
            default: break;
        }
        t = next;
    }
    return s;
}

// Each part runs from its first token to its last, so "A , B" gives "A" and "B" without their
// blanks.
std::vector<std::string> complexSelectors(std::string_view list) {
    const SelectorList split = splitSelectorList(list);
    std::vector<std::string> out;
    out.reserve(split.Parts.size());
    for (const css::TextSpan& p : split.Parts) out.emplace_back(split.Text.substr(p.begin, p.end - p.begin));
    return out;
}

// Parts are compared with Specificity's own ordering, starting from a default-made value.
Specificity mostSpecificOf(std::string_view list) {
    Specificity best;
    for (const std::string& part : complexSelectors(list)) best = std::max(best, specificityOf(part));
    return best;
}

// An id or class comes before a type, in the order the compound holds them: "DIV P.Red:hover"
// gives ".red", "UL > LI" gives "li" and "ns|E" gives "e". The result is empty when nothing
// matches.
std::string subjectKey(std::string_view text) {
    // The tokens of the last compound (at the top level: a blank or a combinator ends one).
    std::vector<Token> compound;
    css::Tokenizer tz(text);
    for (Token t = tz.next(); t.kind != Tok::End; t = tz.next()) {
        if (t.kind == Tok::Comment) continue;
        if (t.kind == Tok::Whitespace || isDelim(text, t, '>') || isDelim(text, t, '+') || isDelim(text, t, '~')) {
            compound.clear();
            continue;
        }
        compound.push_back(t);
        if (t.kind == Tok::Function || t.kind == Tok::OpenParen || t.kind == Tok::OpenSquare) {
            skipBracket(tz, t.kind);
            // A placeholder keeps the bracket's place, so a "." just before it is not paired with
            // a later name.
            compound.push_back(Token{});  // a bracket stood here
        }
    }
    const auto key = [&](char mark, const Token& t, size_t skip) -> std::string {
        const std::string_view name = text.substr(t.begin + skip, t.end - t.begin - skip);
        // An escaped name or an empty one gives no key.
        if (name.empty() || sjis::contains(name, '\\')) return {};
        return (mark ? std::string(1, mark) : std::string()) + sjis::toLowerAscii(name);
    };
    std::string type;
    for (size_t i = 0; i < compound.size(); ++i) {
        const Token& t = compound[i];
        // Nothing after the first colon is read.
        if (t.kind == Tok::Colon) break;  // pseudo-classes and pseudo-elements tell nothing
        if (t.kind == Tok::Hash) return key('#', t, 1);
        if (isDelim(text, t, '.') && i + 1 < compound.size() && compound[i + 1].kind == Tok::Ident)
            return key('.', compound[i + 1], 0);
        const bool prefix = i + 1 < compound.size() && isDelim(text, compound[i + 1], '|');
        if (t.kind == Tok::Ident && type.empty() && !prefix && (i == 0 || !isDelim(text, compound[i - 1], '.')))
            type = key(0, t, 0);
    }
    return type;
}

std::optional<PseudoElementPart> pseudoElementOf(std::string_view text) {
    css::Tokenizer tz(text);
    for (Token t = tz.next(); t.kind != Tok::End; t = tz.next()) {
        // Colons inside brackets are skipped, so ":not(::before)" is not taken as a
        // pseudo-element.
        if (t.kind == Tok::Function || t.kind == Tok::OpenParen || t.kind == Tok::OpenSquare) {
            skipBracket(tz, t.kind);
            continue;
        }
        if (t.kind != Tok::Colon) continue;
        const size_t at = t.begin;
        // A blank or any other token after the colon makes a pseudo-class, which is passed over.
        Token name = tz.next();
        const bool element = name.kind == Tok::Colon ||
                             (name.kind == Tok::Ident && isLegacyPseudoElement(lowerName(text, name)));
        if (!element) {
            if (name.kind == Tok::Function) skipBracket(tz, Tok::Function);
            continue;
        }
        if (name.kind == Tok::Colon) name = tz.next();
        std::string before(text.substr(0, at));
        const bool endsInBlank = !before.empty() && css::isBlank(before.back());
        while (!before.empty() && css::isBlank(before.back())) before.pop_back();
        // An empty prefix is treated like one ending in a combinator, so a "*" stands for it.
        const char last = before.empty() ? '>' : before.back();
        // "::before" gives "*", "DIV > ::after" gives "DIV > *", "DIV ::before" gives "DIV *" and
        // "P::First-Line" gives "P" with the name "first-line".
        if (last == '>' || last == '+' || last == '~')
            before += before.empty() ? "*" : " *";
        else if (endsInBlank)
            before += " *";
        return PseudoElementPart{std::move(before), lowerName(text, name)};
    }
    return std::nullopt;
}

}  // namespace pavik
