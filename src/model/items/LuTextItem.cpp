#include "model/items/LuTextItem.h"

#include "model/archive/LuArchive.h"
#include "model/store/LuObjFactory.h"
#include "model/owners/LuOwnedList.h"
#include "model/store/LuTagSets.h"
#include "resources/LocDependString.h"

LU_REGISTER_OBJ_TYPE(CLuTextItem);

CLuTextItem::CLuTextItem() : m_letters(std::make_shared<LuLetterVector>()) {}

std::shared_ptr<CLuTextItem> CLuTextItem::New()
{
    return LuNew<CLuTextItem>();
}

std::shared_ptr<CLuObj> CLuTextItem::VNew() const
{
    return New();
}

void CLuTextItem::Serialize(CLuArchive& ar)
{
    CLuFixedGeometryItem::Serialize(ar);
    ar.Serialize(m_letters.get());
}

const std::set<int>& CLuTextItem::Tags() const
{
    return NDeclaredTags::TextItem();
}

wxString CLuTextItem::TypeText() const
{
    return NLocDependString::rs_itemtype_text;
}

bool CLuTextItem::CanBeMask() const
{
    return false;
}

void CLuTextItem::CreateCopyCore(const std::shared_ptr<CLuObj>& target)
{
    CLuFixedGeometryItem::CreateCopyCore(target);
    // Straight into the target's list, not through PushBackLetter: a derived text may give
    // insertion other work, which a copy must not repeat.
    if (auto* text = dynamic_cast<CLuTextItem*>(target.get()))
        NLuOwnedList::AppendCopies(m_letters.get(), text->m_letters.get());
}

std::shared_ptr<CLuObj> CLuTextItem::CreateCopyExceptLetters()
{
    std::shared_ptr<CLuObj> copy = VNew();
    CLuFixedGeometryItem::CreateCopyCore(copy);
    return copy;
}

int CLuTextItem::GetLetterCount() const
{
    return NLuOwnedList::Count(m_letters.get());
}

std::shared_ptr<CLuLetter> CLuTextItem::GetLetterAt(int index) const
{
    return NLuOwnedList::At(m_letters.get(), index);
}

void CLuTextItem::InsertLetterAt(int index, const std::shared_ptr<CLuLetter>& letter)
{
    NLuOwnedList::InsertAt(m_letters.get(), index, letter);
}

void CLuTextItem::PushBackLetter(const std::shared_ptr<CLuLetter>& letter)
{
    InsertLetterAt(GetLetterCount(), letter);
}
