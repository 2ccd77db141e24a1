#include "model/units/LuUnitSpans.h"

#include <algorithm>

namespace NLuUnitSpans {

namespace {

const ILuLifeTimeKeeper* OwnerKeeper(const std::shared_ptr<ILuObj>& owner)
{
    return dynamic_cast<const ILuLifeTimeKeeper*>(owner.get());
}

}  // namespace

int OwnerStart(const IOwnedBySomebody& unit)
{
    const auto owner = unit.GetOwnerObj();
    const ILuLifeTimeKeeper* keeper = OwnerKeeper(owner);
    return keeper ? keeper->GetStart() : 0;
}

std::optional<LuFramePair> OwnerSpan(const IOwnedBySomebody& unit)
{
    const auto owner = unit.GetOwnerObj();
    const ILuLifeTimeKeeper* keeper = OwnerKeeper(owner);
    if (!keeper)
        return std::nullopt;
    return keeper->GetStartAndEnd();
}

std::optional<LuFramePair> OwnerSpan(const IOwnedBySomebody& unit, int frames)
{
    const auto owner = unit.GetOwnerObj();
    const ILuLifeTimeKeeper* keeper = OwnerKeeper(owner);
    if (!keeper)
        return std::nullopt;
    LuFramePair span = keeper->GetStartAndEnd();
    if (owner->Get(NPropId::ip_DieAtEndOfPage))
        span.second = std::max(span.first + 1, frames);
    return span;
}

}  // namespace NLuUnitSpans
