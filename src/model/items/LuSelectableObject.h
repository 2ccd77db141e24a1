#pragma once
// The names under which the interface shows a selected object: items, pages, units and
// library symbols.

#include "model/store/LuObj.h"

#include <wx/string.h>

class ILuSelectableObject : public lulib::inherit<ILuSelf> {
public:
    // The name shown for the object while it is selected.
    virtual wxString NameForSelected() const = 0;
    // The object's title; the index is its place in its list, for objects whose shown title
    // depends on it.
    virtual wxString GetTitle(int index) const = 0;
};
