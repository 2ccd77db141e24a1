#include "model/items/LuDynamicTextItem.h"

#include "model/archive/LuArchive.h"
#include "model/store/LuObjFactory.h"
#include "model/store/LuTagSets.h"
#include "resources/LocDependString.h"

using namespace NPropId;

LU_REGISTER_OBJ_TYPE(CLuDynamicTextItem);

CLuDynamicTextItem::CLuDynamicTextItem() : m_letter(CLuLetter::New()) {}

std::shared_ptr<CLuDynamicTextItem> CLuDynamicTextItem::New()
{
    return LuNew<CLuDynamicTextItem>();
}

std::shared_ptr<CLuObj> CLuDynamicTextItem::VNew() const
{
    return New();
}

void CLuDynamicTextItem::Serialize(CLuArchive& ar)
{
    CLuFixedGeometryItem::Serialize(ar);
    ar.SerializeSharedPtr(&m_letter);
}

const std::set<int>& CLuDynamicTextItem::Tags() const
{
    return NDeclaredTags::DynamicTextItem();
}

void CLuDynamicTextItem::GetUITags(std::set<int>* ids) const
{
    *ids = Tags();
    ids->erase(ip_Rotation.Id());
    ids->erase(ip_OrgSizeF_X.Id());
    ids->erase(ip_OrgSizeF_Y.Id());
    _ModifyTagsForMask(ids);
    ModifyTagsForDieAtEndOfPage(ids);
}

wxString CLuDynamicTextItem::TypeText() const
{
    switch (Get(ip_DynVarType)) {
    case 1:
        return NLocDependString::di_dyntextdlg_atena;
    case 2:
        return NLocDependString::di_dyntextdlg_message;
    default:
        return NLocDependString::rs_itemtype_dynamictext;
    }
}

bool CLuDynamicTextItem::CanBeMask() const
{
    return false;
}

void CLuDynamicTextItem::CreateCopyCore(const std::shared_ptr<CLuObj>& target)
{
    CLuFixedGeometryItem::CreateCopyCore(target);
    if (auto* field = dynamic_cast<CLuDynamicTextItem*>(target.get()))
        field->m_letter = LuCreateCopy(m_letter);
}

std::shared_ptr<CLuLetter> CLuDynamicTextItem::GetLetter() const
{
    return m_letter;
}

void CLuDynamicTextItem::SetLetter(const std::shared_ptr<CLuLetter>& letter)
{
    m_letter = letter;
}

std::shared_ptr<CLuObj> CLuDynamicTextItem::CreateCopyExceptLetters()
{
    std::shared_ptr<CLuObj> copy = VNew();
    CLuFixedGeometryItem::CreateCopyCore(copy);
    return copy;
}
