#include "model/units/LuDeformUnit.h"

#include "model/store/LuObjFactory.h"
#include "model/owners/LuOwnedList.h"
#include "model/store/LuTagSets.h"

LU_REGISTER_OBJ_TYPE(CLuDeformUnit);

std::shared_ptr<CLuDeformUnit> CLuDeformUnit::New()
{
    return LuNew<CLuDeformUnit>();
}

std::shared_ptr<CLuObj> CLuDeformUnit::VNew() const
{
    return New();
}

const std::set<int>& CLuDeformUnit::Tags() const
{
    return NDeclaredTags::None();
}

int ILuDeformUnitOwner::GetDeformUnitCount() const
{
    return NLuOwnedList::Count(GetDeformUnitVector());
}

std::shared_ptr<CLuDeformUnit> ILuDeformUnitOwner::GetDeformUnitAt(int index) const
{
    return NLuOwnedList::At(GetDeformUnitVector(), index);
}

void ILuDeformUnitOwner::InsertDeformUnitAt(int index, const std::shared_ptr<CLuDeformUnit>& unit)
{
    NLuOwnedList::InsertAt(GetDeformUnitVector(), index, unit);
}

void ILuDeformUnitOwner::RemoveDeformUnitAt(int index)
{
    NLuOwnedList::RemoveAt(GetDeformUnitVector(), index);
}

void ILuDeformUnitOwner::RemoveAllDeformUnits()
{
    NLuOwnedList::Clear(GetDeformUnitVector());
}

void ILuDeformUnitOwner::CopyDeformUnitsTo(const std::shared_ptr<CLuObj>& copy) const
{
    if (auto* target = dynamic_cast<ILuDeformUnitOwner*>(copy.get()))
        NLuOwnedList::AppendCopies(GetDeformUnitVector(), target->GetDeformUnitVector());
}

void ILuDeformUnitOwner::SerializeDeformUnits(CLuArchive& ar)
{
    NLuOwnedList::Serialize(ar, GetDeformUnitVector(), kLastVersionWithout, CLuArchive::kSoleOwner);
}
