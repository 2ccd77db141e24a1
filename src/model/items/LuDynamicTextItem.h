#pragma once
// A text field filled at play time with the value of the variable named by ip_DynVarName,
// drawn in the look of one template letter (font, style, height, colour, opacity, place).
// ip_DynVarType makes it a plain field (0), an address field (1) or a message field (2).
// The field has no opacity of its own: it refuses ip_Alpha, its letter carries it, and the
// property panel offers no item opacity.
//
// Archive body: the item with alpha's, then the letter as an owned list of at most one
// letter (none when the item has no letter).

#include "model/items/LuGeometryItem.h"
#include "model/items/LuLetter.h"

#include <memory>
#include <set>

class CLuDynamicTextItem : public CLuFixedGeometryItem {
public:
    static constexpr int TypeId = 0xE04C;

    // With a letter of default properties.
    CLuDynamicTextItem();
    static std::shared_ptr<CLuDynamicTextItem> New();

    int GetTypeId() const override { return TypeId; }
    std::shared_ptr<CLuObj> VNew() const override;
    // Reading a body without a letter leaves the item without one.
    void Serialize(CLuArchive& ar) override;
    // Those of a fixed-size item without ip_Alpha, and the variable's kind and name, a
    // second font name and the direction, line gap and alignment of the text.
    const std::set<int>& Tags() const override;
    // The declared ids without the stored rotation and the original size, less the mask ids
    // and those no item shows; no opacity percentage.
    void GetUITags(std::set<int>* ids) const override;
    // "Address Item", "Message Item" or "Dynamic Text", by ip_DynVarType.
    wxString TypeText() const override;
    bool CanBeMask() const override;
    // The item's copy with its units, and a copy of the letter.
    void CreateCopyCore(const std::shared_ptr<CLuObj>& target) override;

    // The template letter; empty only after SetLetter with an empty pointer or after reading
    // a body without a letter.
    virtual std::shared_ptr<CLuLetter> GetLetter() const;
    // The item shares the letter it is given.
    virtual void SetLetter(const std::shared_ptr<CLuLetter>& letter);
    // A new field with copies of the properties and units and a letter of default
    // properties.
    virtual std::shared_ptr<CLuObj> CreateCopyExceptLetters();

    const ILuObj* self() const override { return this; }
    ILuObj* self() override { return this; }

private:
    std::shared_ptr<CLuLetter> m_letter;
};
