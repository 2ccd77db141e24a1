#include "model/units/LuMoveUnit.h"

#include "model/items/LuGeometryItem.h"
#include "model/store/LuObjFactory.h"
#include "model/store/LuTagSets.h"
#include "model/units/LuUnitSpans.h"
#include "resources/LocDependString.h"

using namespace NPropId;

LU_REGISTER_OBJ_TYPE(CLuMoveUnit);

std::shared_ptr<CLuMoveUnit> CLuMoveUnit::New()
{
    return LuNew<CLuMoveUnit>();
}

const std::set<int>& CLuMoveUnit::Tags() const
{
    return NDeclaredTags::MoveUnit();
}

void CLuMoveUnit::GetUITags(std::set<int>* ids) const
{
    *ids = Tags();
    const CTagBase* const hidden[] = {&ip_Rotation,          &ip_IsLineFlip,  &ip_PencilItemScale_X,
                                      &ip_PencilItemScale_Y, &ip_MovefxCount, &ip_MovefxAmplitude};
    for (const CTagBase* tag : hidden)
        ids->erase(tag->Id());
    // A line moves by its ends: its length stands for size, shear and angle.
    const auto owner = GetOwnerObj();
    if (owner && owner->GetTypeId() == NLuGeometryTypeId::StraightItem) {
        for (const CTagBase* tag : {&ip_SizeF_X, &ip_SizeF_Y, &ip_Shearing, &ip_ItemAngleUI})
            ids->erase(tag->Id());
    } else {
        ids->erase(ip_StrLineLength.Id());
    }
    ModifyTagsForAlpha(ids);
    switch (GetSpecialMoveId()) {
    case sm_Wavy:
    case sm_BigCurve:
        ids->insert(ip_MovefxCount.Id());
        ids->insert(ip_MovefxAmplitude.Id());
        break;
    case sm_PassInFront:
    case sm_PassAroundBack:
        ids->insert(ip_MovefxAmplitude.Id());
        break;
    default:
        break;
    }
}

void CLuMoveUnit::Set(const TTag<double>& tag, double value)
{
    TAlphaUIOwner::Set(StoredTag(tag), value);
}

double CLuMoveUnit::Get(const TTag<double>& tag) const
{
    return TAlphaUIOwner::Get(StoredTag(tag));
}

LuFramePair CLuMoveUnit::GetOccupiableTimeCore(LuFramePair ownerSpan) const
{
    const auto owner = GetOwner();
    if (!owner)
        return NLuUnitSpans::kUnowned;
    return NLuUnitSpans::BetweenNeighbours(owner->GetMoveUnitVector(), this,
                                           {ownerSpan.first + 1, ownerSpan.second + 1});
}

wxString CLuMoveUnit::NameForSelected() const
{
    return NLocDependString::rs_objtype_move;
}

wxString CLuMoveUnit::GetTitle(int) const
{
    return NameForSelected();
}

wxString CLuMoveUnit::GetAnimationUnitTypeName() const
{
    switch (GetSpecialMoveId()) {
    case sm_Wavy:
        return NLocDependString::rs_objtype_move_sin;
    case sm_BigCurve:
        return NLocDependString::rs_objtype_move_cos;
    case sm_PassInFront:
        return NLocDependString::rs_objtype_move_orbit_f;
    case sm_PassAroundBack:
        return NLocDependString::rs_objtype_move_orbit_b;
    default:
        return NLocDependString::rs_objtype_move;
    }
}

void CLuMoveUnit::SetSpecialMoveId(int id)
{
    Set(ip_SpecialMoveId, id);
}

int CLuMoveUnit::GetSpecialMoveId() const
{
    return Get(ip_SpecialMoveId);
}
