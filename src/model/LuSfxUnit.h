#pragma once
// An effect unit: one text or item effect of an effect plug-in on the timeline of a geometry
// item, named by its 32-bit effect id. Its start frame counts from its item's start; an
// effect may begin on the item's first frame.

#include "model/LuAccTypeKeeper.h"
#include "model/LuObjOwned.h"
#include "model/LuSelectableObject.h"
#include "model/LuTimeline.h"
#include "model/LuUnitSpans.h"

#include <memory>
#include <set>

class CLuSfxUnit : public TLuUnitSpan<lulib::inherit<CLuObjOwnedByGeometryItem, ILuLifeTimeKeeper, ILuAccTypeKeeper,
                                                     ILuCreateCopy, ILuSelectableObject, ILuAnimationUnitType>,
                                      1> {
public:
    static constexpr int TypeId = 0x8B62;

    // Nothing stored (effect id 0), no owner.
    static std::shared_ptr<CLuSfxUnit> New();

    int GetTypeId() const override { return TypeId; }
    std::shared_ptr<CLuObj> VNew() const override { return New(); }
    // Start, length and effect id.
    const std::set<int>& Tags() const override;

    // The frames the effect may take, from the owner's start (or the end of the unit before
    // it) to the limit given (or one past the start of the unit after it). The callers pass
    // the owner's span with its end moved one frame on.
    LuFramePair GetOccupiableTimeCore(LuFramePair ownerSpan) const override;

    wxString NameForSelected() const override;
    // The effect's name.
    wxString GetTitle(int index) const override;

    // ip_SfxID.
    virtual void SetSfxID(int id);
    virtual int GetSfxID() const;

    // The effect's name, category and type. The effect behind the id is not looked up here:
    // the unit answers as for an effect that no plug-in supplies ("n/a", 0, 0).
    wxString GetAnimationUnitTypeName() const override;
    int GetAnimationUnitTypeCategory() const override { return 0; }
    int GetAnimationUnitGenre() const override { return ag_Unknown; }

    const ILuObj* self() const override { return this; }
    ILuObj* self() override { return this; }
};
