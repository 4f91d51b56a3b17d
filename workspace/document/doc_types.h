#pragma once
// The document types offered for preview pages: the items of the document-type combo box
// and the first line each one gives a page.
//
// An item's index is what the settings file keeps ("Doctype"): item 0 to 14 are the types
// of every earlier version, in their old numbering, and a later type is added after them,
// so that a saved setting always means the type it meant when it was saved. The order in
// which the combo box shows the items is DocTypeRows.
#include <array>
#include <string>
#include <string_view>

namespace pavik {

struct DocTypeItem {
    std::string_view Caption;  // UTF-8
    int ImageIndex;            // image beside the caption in the combo box
    std::string_view Rest;     // what follows DoctypeHead: public identifier end, system identifier
    bool WithXmlDeclaration;
    bool OwnLine = false;      // Rest is the whole line, without DoctypeHead
};

inline constexpr int DocTypeCount = 16;
extern const std::array<DocTypeItem, DocTypeCount> DocTypeItems;
// The item of today's HTML, "<!DOCTYPE html>" (standards mode).
inline constexpr int DocTypeHtml = 15;

// The items in the order the combo box shows them: no document type, then today's HTML
// first among the HTML types, then the others in their numbering.
inline constexpr std::array<int, DocTypeCount> DocTypeRows = {0, DocTypeHtml, 1, 2, 3, 4, 5, 6, 7, 8,
                                                              9, 10, 11, 12, 13, 14};
// The item shown in a row of the combo box, and the row showing an item; an index outside
// the table gives item / row 0 (no document type), as an unknown saved setting does.
int docTypeAtRow(int row);
int rowOfDocType(int item);

// The document-type line of an item (no line end); empty for item 0 and for an index
// outside the table.
std::string docTypeLine(int index);

}  // namespace pavik
