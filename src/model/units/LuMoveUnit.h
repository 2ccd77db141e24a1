#pragma once
// A move unit: a motion key of a geometry item. It holds the complete geometry the item
// reaches at the end of its span (position, size, rotation, shear, flip, opacity and the
// values of lines), the acceleration at the span's start and end, and an optional special
// path: a wavy line, a big curve, or an orbit passing in front or around the back.
//
// Its start frame counts from its item's start, and a move never begins on the item's first
// frame: the item stands where it is placed there.

#include "model/units/LuAccTypeKeeper.h"
#include "model/items/LuAlphaUIOwner.h"
#include "model/units/LuObjOwned.h"
#include "model/items/LuSelectableObject.h"
#include "model/units/LuTimeline.h"
#include "model/units/LuUnitSpans.h"

#include <memory>
#include <set>

class CLuMoveUnit : public TAlphaUIOwner<
                        TLuUnitSpan<lulib::inherit<CLuGeometryOwnedByGeometryItem, ILuLifeTimeKeeper, ILuAccTypeKeeper,
                                                   ILuCreateCopy, ILuSelectableObject, ILuAnimationUnitType>>> {
public:
    static constexpr int TypeId = 0x1796;

    // ip_SpecialMoveId; any other value moves straight.
    enum ESpecialMove { sm_Straight = 0, sm_Wavy = 1, sm_BigCurve = 2, sm_PassInFront = 10, sm_PassAroundBack = 11 };

    // Nothing stored, no owner.
    static std::shared_ptr<CLuMoveUnit> New();

    // The geometry, acceleration and special-path properties that fit the owner's kind and
    // the special path; the opacity as a percentage.
    void GetUITags(std::set<int>* ids) const override;

    using TAlphaUIOwner::Get;
    using TAlphaUIOwner::Set;
    // The panel's rotation is the stored rotation.
    void Set(const TTag<double>& tag, double value) override;
    double Get(const TTag<double>& tag) const override;

    int GetTypeId() const override { return TypeId; }
    std::shared_ptr<CLuObj> VNew() const override { return New(); }
    const std::set<int>& Tags() const override;

    // The frames the unit may take: from one past the owner's start (or the end of the unit
    // before it) to one past the owner's end (or the start of the unit after it).
    LuFramePair GetOccupiableTimeCore(LuFramePair ownerSpan) const override;

    wxString NameForSelected() const override;
    wxString GetTitle(int index) const override;

    wxString GetAnimationUnitTypeName() const override;
    int GetAnimationUnitTypeCategory() const override { return ac_Move; }
    int GetAnimationUnitGenre() const override { return ag_Move; }

    virtual void SetSpecialMoveId(int id);
    virtual int GetSpecialMoveId() const;

    const ILuObj* self() const override { return this; }
    ILuObj* self() override { return this; }
};
