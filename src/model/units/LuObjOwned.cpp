#include "model/units/LuObjOwned.h"

#include "model/items/LuGeometryItem.h"

using luwx::geom::CPointF;
using luwx::geom::CSizeF;

template <class Owner>
std::shared_ptr<ILuObj> TLuObjOwned<Owner>::GetOwnerObj() const
{
    return m_owner.lock();
}

template class TLuObjOwned<CLuGeometryItem>;
template class TLuObjOwned<CLuGeometryItemWithAlpha>;

bool CLuObjOwnedByGeometryItem::IsFixedSize() const
{
    const auto owner = GetOwner();
    return !owner || owner->IsFixedSize();
}

bool CLuGeometryOwnedByGeometryItem::IsFixedSize() const
{
    return CLuObjOwnedByGeometryItem::IsFixedSize();
}

CSizeF CLuGeometryOwnedByGeometryItem::GetOrgSize() const
{
    const auto owner = GetOwner();
    if (!owner)
        return CSizeF(1, 1);
    return owner->IsFixedSize() ? owner->GetOrgSize() : GetSize();
}

CPointF CLuGeometryOwnedByGeometryItem::GetScale() const
{
    const auto owner = GetOwner();
    if (!owner)
        return CPointF(1, 1);
    if (owner->IsFixedSize())
        return CalcScaleForFixedGeometry(GetSize(), owner->GetOrgSize(), GetFlip());
    return CPointF(1, GetFlip() ? -1 : 1);
}
