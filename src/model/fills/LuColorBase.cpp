#include "model/fills/LuColorBase.h"

#include "model/archive/LuArchive.h"
#include "model/store/LuObjFactory.h"
#include "model/owners/LuOwnedList.h"
#include "model/store/LuTagSets.h"

LU_REGISTER_OBJ_TYPE(CLuColorSolid);
LU_REGISTER_OBJ_TYPE(CLuColorGradL);
LU_REGISTER_OBJ_TYPE(CLuColorGradC);

std::shared_ptr<CLuColorSolid> CLuColorSolid::New()
{
    return LuNew<CLuColorSolid>();
}

std::shared_ptr<CLuObj> CLuColorSolid::VNew() const
{
    return New();
}

const std::set<int>& CLuColorSolid::Tags() const
{
    return NDeclaredTags::ColorSolid();
}

CLuColorGrad::CLuColorGrad() : m_units(std::make_shared<LuColorUnitVector>()) {}

std::shared_ptr<CLuColorUnit> CLuColorGrad::GetColorUnitAt(int index) const
{
    return NLuOwnedList::At(m_units.get(), index);
}

void CLuColorGrad::RemoveColorUnitAt(int index)
{
    NLuOwnedList::RemoveAt(m_units.get(), index);
}

void CLuColorGrad::InsertColorUnitAt(int index, const std::shared_ptr<CLuColorUnit>& stop)
{
    if (index < GetColorUnitCount())
        NLuOwnedList::InsertAt(m_units.get(), index, stop);
}

void CLuColorGrad::PushBackColorUnit(const std::shared_ptr<CLuColorUnit>& stop)
{
    NLuOwnedList::InsertAt(m_units.get(), GetColorUnitCount(), stop);
}

int CLuColorGrad::GetColorUnitCount() const
{
    return NLuOwnedList::Count(m_units.get());
}

void CLuColorGrad::CreateCopyCore(const std::shared_ptr<CLuObj>& target)
{
    CLuColorBase::CreateCopyCore(target);
    if (auto* grad = dynamic_cast<CLuColorGrad*>(target.get()))
        NLuOwnedList::AppendCopies(m_units.get(), grad->m_units.get());
}

void CLuColorGrad::Serialize(CLuArchive& ar)
{
    CLuColorBase::Serialize(ar);
    ar.Serialize(m_units.get());
}

void CLuColorGrad::SetTwoStops(int first, int last)
{
    // New stops rather than changed ones: a copy or command may still hold the old stops.
    *m_units = {CLuColorUnit::FromRGB(first, 0.0), CLuColorUnit::FromRGB(last, 1.0)};
}

std::shared_ptr<CLuColorGradL> CLuColorGradL::New()
{
    return LuNew<CLuColorGradL>();
}

void CLuColorGradL::SetColor(int first, int last, double angle)
{
    SetTwoStops(first, last);
    Set(NPropId::ip_Rotation, angle);
}

std::shared_ptr<CLuObj> CLuColorGradL::VNew() const
{
    return New();
}

const std::set<int>& CLuColorGradL::Tags() const
{
    return NDeclaredTags::ColorGradL();
}

std::shared_ptr<CLuColorGradC> CLuColorGradC::New()
{
    return LuNew<CLuColorGradC>();
}

void CLuColorGradC::SetColor(int first, int last)
{
    SetTwoStops(first, last);
}

std::shared_ptr<CLuObj> CLuColorGradC::VNew() const
{
    return New();
}

const std::set<int>& CLuColorGradC::Tags() const
{
    return NDeclaredTags::None();
}
