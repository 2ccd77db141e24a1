#include "model/items/LuAlphaUIOwner.h"

#include "toolbox/Cast.h"

using namespace NPropId;

int IAlphaUIOwner::GetAlpha100() const
{
    return lulib::cast::nearest_cast<int>(self()->Get(ip_Alpha) * 0.39215686274509803);
}

void IAlphaUIOwner::SetAlpha100(int percent)
{
    self()->Set(ip_Alpha, percent * 2.55);
}

void IAlphaUIOwner::ModifyTagsForAlpha(std::set<int>* ids) const
{
    ids->erase(ip_Alpha.Id());
    ids->insert(ip_AlphaUI.Id());
}

bool IAlphaUIOwner::IsMyTag(int id) const
{
    return id == ip_AlphaUI.Id();
}

void IAlphaUIOwner::Set(int, int percent)
{
    SetAlpha100(percent);
}

int IAlphaUIOwner::Get(int) const
{
    return GetAlpha100();
}
