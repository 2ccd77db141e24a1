#include "model/units/LuScriptUnit.h"

#include "model/store/LuObjFactory.h"
#include "model/owners/LuOwnedList.h"
#include "model/store/LuTagSets.h"

LU_REGISTER_OBJ_TYPE(CLuScriptUnit);

std::shared_ptr<CLuScriptUnit> CLuScriptUnit::New()
{
    return LuNew<CLuScriptUnit>();
}

std::shared_ptr<CLuObj> CLuScriptUnit::VNew() const
{
    return New();
}

const std::set<int>& CLuScriptUnit::Tags() const
{
    return NDeclaredTags::ScriptUnit();
}

int ILuScriptUnitOwner::GetScriptUnitCount() const
{
    return NLuOwnedList::Count(GetScriptUnitVector());
}

std::shared_ptr<CLuScriptUnit> ILuScriptUnitOwner::GetScriptUnitAt(int index) const
{
    return NLuOwnedList::At(GetScriptUnitVector(), index);
}

void ILuScriptUnitOwner::InsertScriptUnitAt(int index, const std::shared_ptr<CLuScriptUnit>& unit)
{
    NLuOwnedList::InsertAt(GetScriptUnitVector(), index, unit);
}

void ILuScriptUnitOwner::RemoveScriptUnitAt(int index)
{
    NLuOwnedList::RemoveAt(GetScriptUnitVector(), index);
}

void ILuScriptUnitOwner::RemoveAllScriptUnits()
{
    NLuOwnedList::Clear(GetScriptUnitVector());
}

void ILuScriptUnitOwner::CopyScriptUnitsTo(const std::shared_ptr<CLuObj>& copy) const
{
    if (auto* target = dynamic_cast<ILuScriptUnitOwner*>(copy.get()))
        NLuOwnedList::AppendCopies(GetScriptUnitVector(), target->GetScriptUnitVector());
}

void ILuScriptUnitOwner::SerializeScriptUnits(CLuArchive& ar)
{
    NLuOwnedList::Serialize(ar, GetScriptUnitVector(), kLastVersionWithout, CLuArchive::kSoleOwner);
}
