#include "model/LuSfxUnit.h"

#include "model/LuGeometryItem.h"
#include "model/LuObjFactory.h"
#include "model/LuTagSets.h"
#include "model/LuUnitSpans.h"
#include "resources/LocDependString.h"

using namespace NPropId;

LU_REGISTER_OBJ_TYPE(CLuSfxUnit);

std::shared_ptr<CLuSfxUnit> CLuSfxUnit::New()
{
    return LuNew<CLuSfxUnit>();
}

const std::set<int>& CLuSfxUnit::Tags() const
{
    return NDeclaredTags::SfxUnit();
}

LuFramePair CLuSfxUnit::GetOccupiableTimeCore(LuFramePair ownerSpan) const
{
    const auto owner = GetOwner();
    if (!owner)
        return NLuUnitSpans::kUnowned;
    return NLuUnitSpans::BetweenNeighbours(owner->GetSfxUnitVector(), this, ownerSpan);
}

LuFramePair CLuSfxUnit::GetOccupiableTime() const
{
    return NLuUnitSpans::Occupiable(*this, NLuUnitSpans::OwnerSpan(*this), 1);
}

LuFramePair CLuSfxUnit::GetOccupiableTime2(int frames) const
{
    return NLuUnitSpans::Occupiable(*this, NLuUnitSpans::OwnerSpan(*this, frames), 1);
}

wxString CLuSfxUnit::NameForSelected() const
{
    return NLocDependString::rs_objtype_sfx;
}

wxString CLuSfxUnit::GetTitle(int) const
{
    return GetAnimationUnitTypeName();
}

void CLuSfxUnit::SetSfxID(int id)
{
    Set(ip_SfxID, id);
}

int CLuSfxUnit::GetSfxID() const
{
    return Get(ip_SfxID);
}

void CLuSfxUnit::SetAbsStart(int start)
{
    NLuUnitSpans::SetAbsStart(*this, *this, start);
}

int CLuSfxUnit::GetAbsStart() const
{
    return NLuUnitSpans::AbsStart(*this, *this);
}

int CLuSfxUnit::GetAbsEnd() const
{
    return NLuUnitSpans::AbsEnd(*this, *this);
}

wxString CLuSfxUnit::GetAnimationUnitTypeName() const
{
    return wxS("n/a");
}
