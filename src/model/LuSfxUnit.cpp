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

wxString CLuSfxUnit::GetAnimationUnitTypeName() const
{
    return wxS("n/a");
}
