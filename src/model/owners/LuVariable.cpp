#include "model/owners/LuVariable.h"

#include "model/store/LuObjFactory.h"
#include "model/owners/LuOwnedList.h"
#include "model/store/LuTagSets.h"

LU_REGISTER_OBJ_TYPE(CLuVariable);

std::shared_ptr<CLuVariable> CLuVariable::New()
{
    return LuNew<CLuVariable>();
}

std::shared_ptr<CLuObj> CLuVariable::VNew() const
{
    return New();
}

const std::set<int>& CLuVariable::Tags() const
{
    return NDeclaredTags::Variable();
}

int ILuVariableOwner::GetVariableCount() const
{
    return NLuOwnedList::Count(GetVariableVector());
}

std::shared_ptr<CLuVariable> ILuVariableOwner::GetVariableAt(int index) const
{
    return NLuOwnedList::At(GetVariableVector(), index);
}

void ILuVariableOwner::InsertVariableAt(int index, const std::shared_ptr<CLuVariable>& variable)
{
    NLuOwnedList::InsertAt(GetVariableVector(), index, variable);
}

void ILuVariableOwner::RemoveVariableAt(int index)
{
    NLuOwnedList::RemoveAt(GetVariableVector(), index);
}

void ILuVariableOwner::RemoveAllVariables()
{
    NLuOwnedList::Clear(GetVariableVector());
}

void ILuVariableOwner::CopyVariablesTo(const std::shared_ptr<CLuObj>& copy) const
{
    if (auto* target = dynamic_cast<ILuVariableOwner*>(copy.get()))
        NLuOwnedList::AppendCopies(GetVariableVector(), target->GetVariableVector());
}

void ILuVariableOwner::SerializeVariables(CLuArchive& ar)
{
    NLuOwnedList::Serialize(ar, GetVariableVector(), kLastVersionWithout);
}
