/*
 * Holds the rows of the selector chooser's upper tree and answers lookups by row index. Indices
 * below SelectorRowCount address the fixed SelectorTable, where each element row (Kind 0) is
 * followed by its child rows (Kind 1) such as ":hover"; indices from SelectorRowCount up to
 * selectorRowTotal() address rows built once from the CSS vocabulary's element list for elements
 * the table lacks. Every other function goes through selectorRow, so for an index outside both
 * ranges they give null, -1, false or an empty string. A child row's full text is formed by
 * walking back to its element row.
 */
#include "dialogs/selector_table.h"

#include <algorithm>

#include "vocabulary/css_data.h"

namespace pavik {

// Kind, name, IE, NS4, NS6, group.
const std::array<SelectorRow, SelectorRowCount> SelectorTable = {{
    {0, "A", 1, 1, 1, 6},
    {1, ":link", 1, 1, 1, 6},
    {1, ":visited", 1, 1, 2, 6},
    {1, ":active", 1, 0, 1, 6},
    {1, ":focus", 0, 0, 1, 6},
    {1, ":hover", 1, 0, 1, 6},
    {0, "ABBR", 0, 0, 1, 2},
    {0, "ACRONYM", 1, 0, 1, 2},
    {0, "ADDRESS", 1, 1, 1, 1},
    {0, "APPLET", 1, 1, 1, 5},
    {0, "AREA", 1, 1, 1, 5},
    {0, "B", 1, 1, 1, 4},
    {0, "BLOCKQUOTE", 1, 1, 1, 1},
    {0, "BIG", 1, 1, 1, 4},
    {1, ":after", 0, 0, 1, 4},
    {1, ":before", 0, 0, 1, 4},
    {0, "BODY", 1, 0, 1, 0},
    {1, ":first-letter", 1, 1, 1, 0},
    {1, ":first-line", 1, 0, 1, 0},
    {1, ":after", 0, 0, 1, 0},
    {1, ":before", 0, 0, 1, 0},
    {0, "BUTTON", 1, 0, 1, 9},
    {1, ":active", 0, 0, 1, 9},
    {1, ":focus", 0, 0, 1, 9},
    {1, ":hover", 0, 0, 1, 9},
    {1, ":after", 0, 0, 1, 9},
    {1, ":before", 0, 0, 1, 9},
    {0, "CAPTION", 1, 1, 1, 8},
    {1, ":first-letter", 1, 0, 0, 8},
    {1, ":after", 0, 0, 1, 8},
    {1, ":before", 0, 0, 1, 8},
    {0, "CENTER", 1, 1, 1, 4},
    {0, "CITE", 1, 1, 1, 2},
    {0, "CODE", 1, 1, 1, 2},
    {0, "COL", 1, 0, 2, 8},
    {0, "COLGROUP", 1, 0, 2, 8},
    {0, "DEL", 1, 0, 1, 3},
    {0, "DL", 1, 1, 1, 8},
    {0, "DIV", 1, 1, 1, 1},
    {1, ":hover", 0, 0, 1, 1},
    {1, ":first-letter", 1, 0, 1, 1},
    {1, ":first-line", 1, 0, 1, 1},
    {1, ":after", 0, 0, 1, 1},
    {1, ":before", 0, 0, 1, 1},
    {0, "DD", 1, 1, 1, 8},
    {0, "DT", 1, 1, 1, 8},
    {0, "FIELDSET", 1, 0, 1, 9},
    {0, "FONT", 1, 1, 1, 4},
    {1, ":after", 0, 0, 1, 4},
    {1, ":before", 0, 0, 1, 4},
    {0, "FORM", 1, 1, 1, 9},
    {1, ":hover", 0, 0, 1, 9},
    {1, ":first-line", 1, 0, 0, 9},
    {1, ":after", 0, 0, 1, 9},
    {1, ":before", 0, 0, 1, 9},
    {0, "H1", 1, 1, 1, 1},
    {1, ":hover", 0, 0, 1, 1},
    {1, ":first-letter", 1, 0, 1, 1},
    {1, ":first-line", 1, 0, 1, 1},
    {1, ":after", 0, 0, 1, 1},
    {1, ":before", 0, 0, 1, 1},
    {0, "H2", 1, 1, 1, 1},
    {1, ":hover", 0, 0, 1, 1},
    {1, ":first-letter", 1, 0, 1, 1},
    {1, ":first-line", 1, 0, 1, 1},
    {1, ":after", 0, 0, 1, 1},
    {1, ":before", 0, 0, 1, 1},
    {0, "H3", 1, 1, 1, 1},
    {1, ":hover", 0, 0, 1, 1},
    {1, ":first-letter", 1, 0, 1, 1},
    {1, ":first-line", 1, 0, 1, 1},
    {1, ":after", 0, 0, 1, 1},
    {1, ":before", 0, 0, 1, 1},
    {0, "H4", 1, 1, 1, 1},
    {1, ":hover", 0, 0, 1, 1},
    {1, ":first-letter", 1, 0, 1, 1},
    {1, ":first-line", 1, 0, 1, 1},
    {1, ":after", 0, 0, 1, 1},
    {1, ":before", 0, 0, 1, 1},
    {0, "H5", 1, 1, 1, 1},
    {1, ":hover", 0, 0, 1, 1},
    {1, ":first-letter", 1, 0, 1, 1},
    {1, ":first-line", 1, 0, 1, 1},
    {1, ":after", 0, 0, 1, 1},
    {1, ":before", 0, 0, 1, 1},
    {0, "H6", 1, 1, 1, 1},
    {1, ":hover", 0, 0, 1, 1},
    {1, ":first-letter", 1, 0, 1, 1},
    {1, ":first-line", 1, 0, 1, 1},
    {1, ":after", 0, 0, 1, 1},
    {1, ":before", 0, 0, 1, 1},
    {0, "HR", 1, 1, 1, 4},
    {1, ":hover", 0, 0, 1, 4},
    {1, ":after", 0, 0, 1, 4},
    {1, ":before", 0, 0, 1, 4},
    {0, "I", 1, 1, 1, 4},
    {0, "IMG", 1, 1, 1, 5},
    {1, ":after", 0, 0, 1, 5},
    {1, ":before", 0, 0, 1, 5},
    {0, "INS", 1, 0, 1, 3},
    {0, "INPUT", 1, 1, 1, 9},
    {1, ":active", 0, 0, 1, 9},
    {1, ":focus", 0, 0, 1, 9},
    {1, ":hover", 0, 0, 1, 9},
    {1, ":after", 0, 0, 1, 9},
    {1, ":before", 0, 0, 1, 9},
    {0, "LABEL", 2, 0, 1, 9},
    {0, "LEGEND", 1, 0, 1, 9},
    {1, ":after", 0, 0, 1, 9},
    {1, ":before", 0, 0, 1, 9},
    {0, "LI", 1, 1, 1, 7},
    {1, ":hover", 0, 0, 1, 7},
    {1, ":first-letter", 1, 0, 1, 7},
    {1, ":first-line", 1, 0, 1, 7},
    {1, ":after", 0, 0, 1, 7},
    {1, ":before", 0, 0, 1, 7},
    {0, "OBJECT", 2, 0, 1, 5},
    {0, "OL", 1, 1, 1, 7},
    {1, ":after", 0, 0, 1, 7},
    {1, ":before", 0, 0, 1, 7},
    {0, "OPTION", 1, 1, 1, 9},
    {1, ":hover", 0, 0, 1, 9},
    {1, ":after", 0, 0, 1, 9},
    {1, ":before", 0, 0, 1, 9},
    {0, "P", 1, 1, 1, 1},
    {1, ":hover", 0, 0, 1, 1},
    {1, ":first-letter", 1, 0, 1, 1},
    {1, ":first-line", 1, 0, 1, 1},
    {1, ":after", 0, 0, 1, 1},
    {1, ":before", 0, 0, 1, 1},
    {0, "PRE", 1, 1, 1, 1},
    {1, ":hover", 0, 0, 1, 1},
    {1, ":first-letter", 1, 0, 1, 1},
    {1, ":first-line", 1, 0, 1, 1},
    {1, ":after", 0, 0, 1, 1},
    {1, ":before", 0, 0, 1, 1},
    {0, "Q", 2, 0, 1, 2},
    {0, "S", 1, 1, 1, 4},
    {0, "SAMP", 1, 1, 1, 2},
    {0, "SELECT", 1, 1, 1, 9},
    {1, ":active", 0, 0, 1, 9},
    {1, ":focus", 0, 0, 1, 9},
    {1, ":hover", 0, 0, 1, 9},
    {1, ":after", 0, 0, 1, 9},
    {1, ":before", 0, 0, 1, 9},
    {0, "SMALL", 1, 1, 1, 4},
    {1, ":after", 0, 0, 1, 4},
    {1, ":before", 0, 0, 1, 4},
    {0, "SPAN", 1, 1, 1, 2},
    {1, ":after", 0, 0, 1, 2},
    {1, ":before", 0, 0, 1, 2},
    {0, "STRIKE", 1, 1, 1, 4},
    {0, "STRONG", 1, 1, 1, 2},
    {1, ":after", 0, 0, 1, 2},
    {1, ":before", 0, 0, 1, 2},
    {0, "SUB", 1, 1, 1, 2},
    {1, ":after", 0, 0, 1, 2},
    {1, ":before", 0, 0, 1, 2},
    {0, "SUP", 1, 1, 1, 2},
    {1, ":after", 0, 0, 1, 2},
    {1, ":before", 0, 0, 1, 2},
    {0, "TABLE", 1, 1, 1, 8},
    {1, ":hover", 0, 0, 1, 8},
    {0, "TBODY", 1, 1, 1, 8},
    {1, ":hover", 0, 0, 1, 8},
    {0, "THEAD", 1, 0, 1, 8},
    {1, ":hover", 0, 0, 0, 8},
    {0, "TFOOT", 1, 0, 1, 8},
    {1, ":hover", 0, 0, 0, 8},
    {0, "TD", 1, 1, 1, 8},
    {1, ":hover", 0, 0, 1, 8},
    {1, ":first-letter", 1, 0, 1, 8},
    {1, ":first-line", 0, 0, 1, 8},
    {1, ":after", 0, 0, 1, 8},
    {1, ":before", 0, 0, 1, 8},
    {0, "TEXTAREA", 1, 1, 1, 9},
    {1, ":focus", 0, 0, 1, 9},
    {1, ":hover", 0, 0, 1, 9},
    {1, ":after", 0, 0, 1, 9},
    {1, ":before", 0, 0, 1, 9},
    {0, "TH", 1, 1, 1, 8},
    {1, ":hover", 0, 0, 1, 8},
    {1, ":first-letter", 1, 0, 1, 8},
    {1, ":first-line", 0, 0, 1, 8},
    {1, ":after", 0, 0, 1, 8},
    {1, ":before", 0, 0, 1, 8},
    {0, "TR", 1, 1, 1, 8},
    {1, ":hover", 0, 0, 1, 8},
    {0, "TT", 1, 1, 1, 4},
    {0, "U", 1, 1, 1, 4},
    {1, ":after", 0, 0, 1, 4},
    {1, ":before", 0, 0, 1, 4},
    {0, "UL", 1, 1, 1, 7},
    {1, ":after", 0, 0, 1, 7},
    {1, ":before", 0, 0, 1, 7},
    {0, "VAR", 1, 1, 1, 2},
}};

namespace {

// Elements a page never shows.
constexpr std::array<std::string_view, 9> kUnshown = {"base", "head", "link", "meta", "noscript",
                                                      "script", "style", "template", "title"};
// Names of today's rows that count as empty elements for canBeParentRow; they are upper case
// because they are compared with the upper-cased row names.
constexpr std::array<std::string_view, 5> kEmpty = {"BR", "WBR", "SOURCE", "TRACK", "EMBED"};

// Maps an element name to its group number for today's rows.
struct ElementKind {
    std::string_view name;  // lower case
    int group;              // SelectorGroupNames
};
// Groups of today's elements; any other is "その他" (3).
constexpr ElementKind kKinds[] = {
    {"html", 0}, {"main", 0}, {"article", 1}, {"aside", 1}, {"details", 1}, {"dialog", 1},
    {"figcaption", 1}, {"figure", 1}, {"footer", 1}, {"header", 1}, {"hgroup", 1}, {"menu", 7},
    {"nav", 1}, {"search", 1}, {"section", 1}, {"summary", 1}, {"bdi", 2}, {"bdo", 2},
    {"br", 2}, {"data", 2}, {"dfn", 2}, {"em", 2}, {"kbd", 2}, {"mark", 2}, {"rp", 2},
    {"rt", 2}, {"ruby", 2}, {"slot", 2}, {"time", 2}, {"wbr", 2}, {"audio", 5}, {"canvas", 5},
    {"embed", 5}, {"iframe", 5}, {"map", 5}, {"picture", 5}, {"source", 5}, {"track", 5},
    {"video", 5}, {"datalist", 9}, {"meter", 9}, {"optgroup", 9}, {"output", 9}, {"progress", 9},
    {"selectedcontent", 9},
};

// Compares exactly, so only a lower-case name can match; e.g. "nav" gives 1, and a name missing
// from kKinds falls to the default below.
int groupOf(std::string_view lower) {
    for (const ElementKind& k : kKinds)
        if (k.name == lower) return k.group;
    return 3;
}

// The rows appended after the fixed table; names[i] is the upper-case name of rows[i], and names
// is filled completely before any row is made from it.
struct TodaysRows {
    std::vector<std::string> names;
    std::vector<SelectorRow> rows;
};

// Built on the first call, since the static is initialised only once, and never changed
// afterwards, so pointers that selectorRow hands out into its rows stay valid.
const TodaysRows& todaysRows() {
    static const TodaysRows today = [] {
        TodaysRows t;
        // Lower-case names kept in step with t.names, index for index, so the group lookup below
        // can use the original spelling.
        std::vector<std::string> lower;
        for (const std::string& e : cssData().elements) {
            // Skips elements a page never shows; the comparison is exact, so only lower-case names
            // in the element list are skipped.
            if (std::find(kUnshown.begin(), kUnshown.end(), e) != kUnshown.end()) continue;
            // ASCII-only upper-casing, e.g. "main" becomes "MAIN"; bytes outside a to z are left
            // as they are.
            std::string upper = e;
            for (char& c : upper)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
            // An element already present as an element row of the fixed table, e.g. "div" as
            // "DIV", is not added again; child rows are not looked at here, so a child name never
            // blocks an element.
            const bool inTable = std::any_of(SelectorTable.begin(), SelectorTable.end(), [&](const SelectorRow& r) {
                return r.Kind == 0 && r.Name == upper;
            });
            // Only elements the table lacks reach both lists, so the two stay the same length.
            if (inTable) continue;
            lower.push_back(e);
            t.names.push_back(std::move(upper));
        }
        // Every row of today is an element row with 3 in each of the IE, NS4 and NS6 fields and
        // the group of its lower-case name.
        for (size_t i = 0; i < t.names.size(); ++i)
            t.rows.push_back({0, t.names[i], 3, 3, 3, groupOf(lower[i])});
        return t;
    }();
    return today;
}

}  // namespace

// Fixed rows first, then today's rows; calling it builds today's rows if they are not yet built.
int selectorRowTotal() { return SelectorRowCount + static_cast<int>(todaysRows().rows.size()); }

bool isEmptyElementRow(int row) {
    // Only today's rows are tested, so a fixed-table row such as HR is never reported here;
    // canBeParentRow tests HR by name separately.
    const SelectorRow* r = row >= SelectorRowCount ? selectorRow(row) : nullptr;
    return r && std::find(kEmpty.begin(), kEmpty.end(), r->Name) != kEmpty.end();
}

// Returns a pointer into the fixed table or into today's rows, or null for a negative index or one
// at or past selectorRowTotal().
const SelectorRow* selectorRow(int row) {
    if (row >= 0 && row < SelectorRowCount) return &SelectorTable[static_cast<size_t>(row)];
    const std::vector<SelectorRow>& today = todaysRows().rows;
    // Today's rows are addressed from SelectorRowCount on: index SelectorRowCount is their first
    // row.
    if (row >= SelectorRowCount && row - SelectorRowCount < static_cast<int>(today.size()))
        return &today[static_cast<size_t>(row - SelectorRowCount)];
    return nullptr;
}

// Walks back from a child row to the element row it belongs to, e.g. row 5 (":hover" under "A")
// gives row 0; an element row, including every row of today, gives itself, and an index outside
// the table gives -1.
int selectorElementRow(int row) {
    if (!selectorRow(row)) return -1;
    while (row > 0 && selectorRow(row)->Kind != 0) --row;
    // The row > 0 bound stops the walk at row 0, which is the element row "A".
    return row;
}

// The row's text as the tree shows it: the element name alone for an element row, or the element
// name followed by the child name, e.g. row 5 gives "A:hover".
std::string selectorRowText(int row) {
    const SelectorRow* r = selectorRow(row);
    if (!r) return {};
    std::string text(selectorRow(selectorElementRow(row))->Name);
    // A child row's own name already starts with its colon, so nothing is put between the two
    // names.
    if (r->Kind != 0) text += r->Name;
    return text;
}

}  // namespace pavik
