#include "model/units/LuAccTypeKeeper.h"

#include "model/store/LuTagSets.h"

#include <algorithm>

namespace {

const NPropId::TTag<int>& AccTag(bool start)
{
    return start ? NPropId::ip_StartAccType : NPropId::ip_EndAccType;
}

}  // namespace

int ILuAccTypeKeeper::GetAccType(bool start) const
{
    return NormalizeAccType(self()->Get(AccTag(start)));
}

void ILuAccTypeKeeper::SetAccType(bool start, int type)
{
    self()->Set(AccTag(start), NormalizeAccType(type));
}

const std::set<int>& ILuAccTypeKeeper::Tags()
{
    return NDeclaredTags::AccType();
}

int ILuAccTypeKeeper::NormalizeAccType(int type)
{
    return std::clamp(type, 0, 2);
}
