#pragma once
// An effect unit: one text or item effect of an effect plug-in on the timeline of a geometry
// item, named by its 32-bit effect id. Its start frame counts from its item's start; an
// effect may begin on the item's first frame.
//
// Which properties the unit keeps is not fixed: beside its span and effect id it keeps the
// parameters its effect asks for (NLuEffectLookup), which the effect reads from it when it
// draws. The unit's name, type and category are its effect's.

#include "model/units/LuAccTypeKeeper.h"
#include "model/units/LuObjOwned.h"
#include "model/items/LuSelectableObject.h"
#include "model/units/LuTimeline.h"
#include "model/units/LuUnitSpans.h"

#include <memory>
#include <set>

class CLuSfxUnit : public TLuUnitSpan<lulib::inherit<CLuObjOwnedByGeometryItem, ILuLifeTimeKeeper, ILuAccTypeKeeper,
                                                     ILuCreateCopy, ILuSelectableObject, ILuAnimationUnitType>,
                                      1> {
public:
    static constexpr int TypeId = 0x8B62;

    // Nothing stored (effect id 0), no owner.
    static std::shared_ptr<CLuSfxUnit> New();

    // The declared ids less the effect id, with the panel's rotation for the stored one.
    void GetUITags(std::set<int>* ids) const override;

    using TLuUnitSpan::Get;
    using TLuUnitSpan::Set;
    // The panel's rotation ip_SfxRotationUI is stored as ip_Rotation.
    void Set(const TTag<double>& tag, double value) override;
    double Get(const TTag<double>& tag) const override;

    int GetTypeId() const override { return TypeId; }
    std::shared_ptr<CLuObj> VNew() const override { return New(); }
    // Start, length and effect id, and with an effect id other than 0 the parameters its
    // effect names that the tag table knows. Built once per effect id and kept.
    const std::set<int>& Tags() const override;

    // The frames the effect may take, from the owner's start (or the end of the unit before
    // it) to the limit given (or one past the start of the unit after it). The callers pass
    // the owner's span with its end moved one frame on.
    LuFramePair GetOccupiableTimeCore(LuFramePair ownerSpan) const override;

    // An effect is drawn where its item is; it has no target of its own.
    virtual bool IsWithTargetPosition() const { return false; }

    wxString NameForSelected() const override;
    // The effect's name.
    wxString GetTitle(int index) const override;

    // ip_SfxID.
    virtual void SetSfxID(int id);
    // The effect's type (ILuEffectLookup::et_...); 0 for an effect that no plug-in supplies.
    virtual int GetSfxType() const;
    virtual int GetSfxID() const;

    // The effect's name ("n/a" for an id that no plug-in supplies) and category; the genre
    // is the effect's type.
    wxString GetAnimationUnitTypeName() const override;
    int GetAnimationUnitTypeCategory() const override;
    int GetAnimationUnitGenre() const override { return GetSfxType(); }

    const ILuObj* self() const override { return this; }
    ILuObj* self() override { return this; }
};
