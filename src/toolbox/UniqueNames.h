#pragma once
// Names that must not repeat among siblings: a pasted "Star" next to an existing "Star" becomes
// "Star(2)" (or the next number after the highest one in use).

#include <cstdint>
#include <wx/arrstr.h>
#include <wx/string.h>

namespace luwx {

namespace NModifyNamesToBeUniq {

// A name read as a base text and a positive number: "Rect (3)", "Rect(3)" and "Rect ( 3 )"
// are base "Rect" with number 3; "Rect" and "Rect(1)" are "Rect" with 1; anything that does
// not end in a bracketed number above 0 is the whole name (trailing blanks cut) with 1. An
// empty base reads as the string table's "Untitled".
struct SObjName {
    wxString base;
    std::int64_t number = 1;

    SObjName() = default;
    SObjName(const wxString& base, std::int64_t number);
    explicit SObjName(const wxString& text);

    // The base alone for number 1, else "base(number)" with no blank before the bracket.
    wxString ToString() const;

    // By base (case-sensitive text order), then by number.
    bool operator<(const SObjName& other) const;
    bool operator==(const SObjName& other) const;
};

}  // namespace NModifyNamesToBeUniq

// Renames, in place, each name of namesToPlace that clashes with a name in present or with an
// earlier name of namesToPlace: it becomes its base with the number one above the highest in
// use for that base. Names that clash with nothing stay exactly as given.
void ModifyNamesToBeUniq(wxArrayString& namesToPlace, const wxArrayString& present);

}  // namespace luwx
