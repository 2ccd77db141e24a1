#include "model/units/LuAlphaUnit.h"

#include "model/items/LuGeometryItem.h"
#include "model/store/LuObjFactory.h"
#include "model/store/LuTagSets.h"
#include "model/units/LuUnitSpans.h"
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
    return NLuUnitSpans::BetweenNeighbours(owner->GetAlphaUnitVector(), this, {ownerSpan.first, ownerSpan.second + 1});
}

wxString CLuAlphaUnit::NameForSelected() const
{
    return GetAnimationUnitTypeName();
}

wxString CLuAlphaUnit::GetTitle(int) const
{
    return NameForSelected();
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
