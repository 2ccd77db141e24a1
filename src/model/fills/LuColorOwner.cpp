#include "model/fills/LuColorOwner.h"

#include "model/archive/LuArchive.h"
#include "model/owners/LuOwnedList.h"

CLuColorOwner::CLuColorOwner() {}

void CLuColorOwner::Serialize(CLuArchive& ar)
{
    ar.Serialize(&m_colors);
}

int CLuColorOwner::GetColorCount() const
{
    return NLuOwnedList::Count(&m_colors);
}

std::shared_ptr<CLuColorBase> CLuColorOwner::GetColorAt(int index) const
{
    return NLuOwnedList::At(&m_colors, index);
}

bool CLuColorOwner::SetColorAt(int index, const std::shared_ptr<CLuColorBase>& colour)
{
    // An empty colour would leave a hole that neither drawing nor saving can handle.
    if (!colour || index < 0 || index >= GetColorCount())
        return false;
    (m_colors)[static_cast<size_t>(index)] = colour;
    return true;
}

void CLuColorOwner::InitColor(unsigned first, unsigned second)
{
    AppendSolid(first);
    AppendSolid(second);
}

void CLuColorOwner::InitColor(unsigned colour)
{
    AppendSolid(colour);
}

// The new solid itself takes the colour, so colours already in the list keep theirs.
void CLuColorOwner::AppendSolid(unsigned colour)
{
    auto solid = CLuColorSolid::New();
    solid->Set(NPropId::ip_ColorValue, static_cast<int>(colour));
    m_colors.push_back(std::move(solid));
}

void CLuColorOwner::CopyColorsTo(const std::shared_ptr<CLuObj>& target) const
{
    auto* owner = dynamic_cast<CLuColorOwner*>(target.get());
    if (!owner)
        return;
    // Copied from a snapshot, so that copying onto this owner itself keeps its colours.
    const LuColorVector originals(m_colors);
    owner->m_colors.clear();
    NLuOwnedList::AppendCopies(&originals, &owner->m_colors);
}
