#pragma once
// An alpha unit: over its span the item it belongs to fades in (from transparent to the
// unit's opacity) or fades out. Its start frame counts from its item's start; a fade may
// begin on the item's first frame.

#include "model/units/LuAccTypeKeeper.h"
#include "model/items/LuAlphaUIOwner.h"
#include "model/units/LuObjOwned.h"
#include "model/items/LuSelectableObject.h"
#include "model/units/LuTimeline.h"
#include "model/units/LuUnitSpans.h"

#include <memory>
#include <set>

class CLuAlphaUnit
    : public TAlphaUIOwner<
          TLuUnitSpan<lulib::inherit<CLuObjOwnedByGeometryItemWithAlpha, ILuLifeTimeKeeper, ILuAccTypeKeeper,
                                     ILuCreateCopy, ILuSelectableObject, ILuAnimationUnitType>>> {
public:
    static constexpr int TypeId = 0x2517;

    // Nothing stored (a fade-in), no owner.
    static std::shared_ptr<CLuAlphaUnit> New();

    // The declared ids with the opacity as a percentage.
    void GetUITags(std::set<int>* ids) const override;
    int GetTypeId() const override { return TypeId; }
    std::shared_ptr<CLuObj> VNew() const override { return New(); }
    const std::set<int>& Tags() const override;

    // The frames the fade may take: from the owner's start (or the end of the unit before
    // it) to one past the owner's end (or the start of the unit after it).
    LuFramePair GetOccupiableTimeCore(LuFramePair ownerSpan) const override;

    // The kind of fade.
    wxString NameForSelected() const override;
    wxString GetTitle(int index) const override;

    // ip_FadeIn, and its negation.
    virtual bool IsFadeIn() const;
    virtual bool IsFadeOut() const;

    wxString GetAnimationUnitTypeName() const override;
    int GetAnimationUnitTypeCategory() const override { return ac_Alpha; }
    int GetAnimationUnitGenre() const override { return IsFadeIn() ? ag_Entering : ag_Leaving; }

    const ILuObj* self() const override { return this; }
    ILuObj* self() override { return this; }
};
