/*
 * Holds the table of document types and maps items to combo-box rows, rows to items, and items to
 * a page's first line. docTypeLine joins doctypeLineStart, given the item's WithXmlDeclaration, to
 * the item's Rest. The row functions go through DocTypeRows, so the index kept in the settings and
 * the order shown stay independent.
 */
#include "workspace/document/doc_types.h"

#include "vocabulary/fixed_texts.h"

namespace pavik {

// Public and system identifiers exactly as the W3C publishes them.
const std::array<DocTypeItem, DocTypeCount> DocTypeItems = {{
    {"!DOCTYPE 指定無し", 0, "", false},
    {"HTML 4.0 Strict", 1, "HTML 4.0//EN\">", false},
    {"HTML 4.0 Strict", 2, "HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">", false},
    {"HTML 4.0 Transitional", 1, "HTML 4.0 Transitional//EN\">", false},
    {"HTML 4.0 Transitional", 2,
     "HTML 4.0 Transitional//EN\" \"http://www.w3.org/TR/REC-html40/loose.dtd\">", false},
    {"HTML 4.1 Strict", 1, "HTML 4.01//EN\">", false},
    {"HTML 4.1 Strict", 2, "HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">", false},
    {"HTML 4.1 Transitional", 1, "HTML 4.01 Transitional//EN\">", false},
    {"HTML 4.1 Transitional", 2,
     "HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">", false},
    {"XHTML 1.0 Strict", 1,
     "XHTML 1.0 Strict//EN\" \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">", false},
    {"XHTML 1.0 Strict", 2,
     "XHTML 1.0 Strict//EN\" \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">", true},
    {"XHTML 1.0 Transitional", 1,
     "XHTML 1.0 Transitional//EN\" \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">",
     false},
    {"XHTML 1.0 Transitional", 2,
     "XHTML 1.0 Transitional//EN\" \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">",
     true},
    {"XHTML 1.1", 1, "XHTML 1.1//EN\" \"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">", false},
    {"XHTML 1.1", 2, "XHTML 1.1//EN\" \"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">", true},
    {"HTML (標準モード)", 1, "<!DOCTYPE html>", false, true},
}};

std::string docTypeLine(int index) {
    // Item 0 stands for no document type, so it gives an empty line, just as an index outside the
    // table does.
    if (index <= 0 || index >= DocTypeCount) return {};
    const DocTypeItem& item = DocTypeItems[index];
    // Only the last item, "<!DOCTYPE html>", sets OwnLine; its Rest is the whole line already.
    if (item.OwnLine) return std::string(item.Rest);
    // WithXmlDeclaration is true only for the three XHTML items with image 2; every other item
    // passes false.
    return doctypeLineStart(item.WithXmlDeclaration) + std::string(item.Rest);
}

// For example, row 1 gives item 15 (DocTypeHtml), and row 2 gives item 1.
int docTypeAtRow(int row) { return row >= 0 && row < DocTypeCount ? DocTypeRows[static_cast<size_t>(row)] : 0; }

// This is a linear search over the 16 rows, so item 15 gives row 1 and item 1 gives row 2. An item
// not found gives row 0.
int rowOfDocType(int item) {
    for (int row = 0; row < DocTypeCount; ++row)
        if (DocTypeRows[static_cast<size_t>(row)] == item) return row;
    return 0;
}

}  // namespace pavik
