#pragma once
// Reads style sheet text (CP932 bytes) into a document.
#include <string>
#include <string_view>
#include <vector>

#include "workspace/document/progress_sink.h"
#include "workspace/document/style_document.h"

namespace pavik {

struct CssReadResult {
    StyleDocument Document;  // the file's items in file order
    // The at-keywords of the at-rules kept ("@font-face", "@import", ...), each once, in order.
    std::vector<std::string> AtRules;
    size_t NestedRules = 0;      // rules made from nested rules
    size_t KeptNestedRules = 0;  // nested rules too deep or too wide to expand, kept as written
};

// Reads a whole style sheet into a document that keeps the file's order, reading it as
// browsers read it:
// - The text is cut into tokens as browsers cut it (css_tokens.h: strings, bad strings ended
//   by a line end, addresses, escapes, comments; double-byte characters whole), and "(", "["
//   and "{" each wait for their own closer; other closers are plain text.
// - At the top level an at-rule runs from its at-keyword to its ";" or to the end of its
//   block. The block of a conditional group rule (isGroupAtKeyword) is a block of the
//   document, its prelude kept on one line as a selector is; what it holds is read as the top
//   level is, up to its "}", and each rule in it carries it. Any other at-rule is kept as
//   written (line ends CR LF) where it stood, and so is such a block whose prelude browsers
//   drop (as a selector below), one deeper than 63 blocks, and one in which its "}" or the
//   end of the text cuts a prelude short (browsers drop that prelude there). A "@charset"
//   statement that begins the text is the document's charset(). "<!--" and "-->", which
//   browsers skip at the top level, are kept as written too; in a block they begin a rule
//   browsers drop.
// - Anything else up to a "{" outside brackets is the selector of the rule that block holds.
//   One that browsers drop for its tokens (a ";" or "}" outside brackets, a bad string or
//   address, a "\" before a line end) is kept as written with its block, and so is text that
//   the end of the file leaves without a "{".
// - Selectors, names and values are kept on one line, meaning the same (appendOneLine): blanks
//   become spaces, comments are cut out unless the tokens beside them would then run together.
//   A comment cut out of a rule's selector, or outside every rule, goes with the next rule
//   (its Comment), kept text (in front of it) or block (its Comment), else to the block's
//   ClosingComment or to the trailing comments; one in a body with the declaration it stands
//   in or before, else to the ClosingComment; one before or in a nested rule's selector with
//   that rule. The generator comment is dropped.
// - A body is split at ";" outside brackets into items. A name, blanks and ":" begin a
//   declaration (Name, Value); any other item is kept as the Value of a declaration without
//   a name, which browsers ignore. An item holding a bad string or address, or a "\" before a
//   line end, is kept so as written (line ends CR LF): browsers drop it.
// - A "{" outside brackets ends an item as the selector of a nested rule (in a custom
//   property's value it is part of the value). The nested rule is made an ordinary rule with
//   its selector combined with its parent's (nestSelector), after its parent, in the order of
//   their "{"; the parent keeps the text around it. A nested block of a conditional group
//   rule is a block of the document at the place of its "@", led by the comments before and
//   in its prelude, holding a rule of the parent's selector whose body is the block's (so
//   its nested rules are in it too); another nested at-rule block is kept at the place of its
//   "@" as "<prelude> { <rule's selector> { <inner text> } }". Kept as written in
//   the body instead: a block without a selector, a nested rule whose selector browsers drop
//   (an empty part in it or its parent's, a bad token, "<!--", or one that, combined, would
//   start an at-rule or close its brackets early), and one too deep or too wide
//   to expand (KeptNestedRules): more than 63 levels below a rule of the top level, or, with
//   what nests in it, more selector text than 64 KB and 16 bytes per byte of its own text.
//   When the selectors of all rules and the kept texts pass 32 MB, a rule of the top level
//   that would nest more is kept whole as written (KeptNestedRules). Each of these is decided
//   by the text it keeps and what stands before it, so that a written sheet reads back to
//   itself.
// - The end of the text closes what is open, as browsers do: a string, address or comment,
//   then the brackets, then the rules and blocks, innermost first; kept text gets its closers
//   on a line of its own.
// One pass over the tokens: a rule is made at its "{" and given its declarations at its "}".
// Progress: status "スタイルシートの解析中", then the part of the text read, 0 at the end.
CssReadResult AnalyzeCSS(std::string_view text, ProgressSink* sink = nullptr);

}  // namespace pavik
