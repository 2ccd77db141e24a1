#include "model/LuAlphaUnit.h"

#include "model/LuGeometryItem.h"
#include "model/LuObjFactory.h"
#include "model/LuTagSets.h"
#include "model/LuUnitSpans.h"
#include "resources/LocDependString.h"

using namespace NPropId;

LU_REGISTER_OBJ_TYPE(CLuAlphaUnit);

std::shared_ptr<CLuAlphaUnit> CLuAlphaUnit::New()
{
    return LuNew<CLuAlphaUnit>();
}

const std::set<int>& CLuAlphaUnit::Tags() const
{
    return NDeclaredTags::AlphaUnit();
}

void CLuAlphaUnit::GetUITags(std::set<int>* ids) const
{
    *ids = Tags();
    ModifyTagsForAlpha(ids);
}

LuFramePair CLuAlphaUnit::GetOccupiableTimeCore(LuFramePair ownerSpan) const
{
    const auto owner = GetOwner();
    if (!owner)
        return NLuUnitSpans::kUnowned;
    return NLuUnitSpans::BetweenNeighbours(owner->GetAlphaUnitVector(), this,
                                           {ownerSpan.first, ownerSpan.second + 1});
}

LuFramePair CLuAlphaUnit::GetOccupiableTime() const
{
    return NLuUnitSpans::Occupiable(*this, NLuUnitSpans::OwnerSpan(*this));
}

LuFramePair CLuAlphaUnit::GetOccupiableTime2(int frames) const
{
    return NLuUnitSpans::Occupiable(*this, NLuUnitSpans::OwnerSpan(*this, frames));
}

wxString CLuAlphaUnit::NameForSelected() const
{
    return GetAnimationUnitTypeName();
}

wxString CLuAlphaUnit::GetTitle(int) const
{
    return NameForSelected();
}

void CLuAlphaUnit::SetAbsStart(int start)
{
    NLuUnitSpans::SetAbsStart(*this, *this, start);
}

int CLuAlphaUnit::GetAbsStart() const
{
    return NLuUnitSpans::AbsStart(*this, *this);
}

int CLuAlphaUnit::GetAbsEnd() const
{
    return NLuUnitSpans::AbsEnd(*this, *this);
}

bool CLuAlphaUnit::IsFadeIn() const
{
    return Get(ip_FadeIn);
}

bool CLuAlphaUnit::IsFadeOut() const
{
    return !IsFadeIn();
}

wxString CLuAlphaUnit::GetAnimationUnitTypeName() const
{
    return IsFadeIn() ? NLocDependString::rs_objtype_fadein : NLocDependString::rs_objtype_fadeout;
}
