#pragma once
// One character of a text: its code, font face, style bits (1 bold, 2 italic), height in
// pixels, colour, opacity and its place inside the text item, measured from the item's
// centre in the item's unscaled units. Everything lives in the property store. Letters are
// held by shared pointer, so one letter may sit in more than one text.

#include "model/store/LuObj.h"

#include <memory>
#include <set>
#include <vector>

class CLuLetter : public lulib::inherit<CLuObj, ILuCreateCopy> {
public:
    static constexpr int TypeId = 0x180E;

    // A space in the default font, 36 pixels high, black and opaque, at the item's centre.
    static std::shared_ptr<CLuLetter> New();

    int GetTypeId() const override { return TypeId; }
    std::shared_ptr<CLuObj> VNew() const override;
    // Place, character code, font name, style and height (1 ... 1600), ip_ForeColor and
    // ip_Alpha. The spacing between letters is the layout's business, not a letter's.
    const std::set<int>& Tags() const override;

    const ILuObj* self() const override { return this; }
    ILuObj* self() override { return this; }
};

using LuLetterVector = std::vector<std::shared_ptr<CLuLetter>>;
