#include "model/owners/LuPage.h"

#include "model/archive/LuArchive.h"
#include "model/items/LuGeometryItem.h"
#include "model/store/LuObjFactory.h"
#include "model/items/LuSoundItem.h"
#include "model/store/LuTagSets.h"
#include "resources/LocDependString.h"
#include "toolbox/WxFormat.h"

#include <algorithm>

LU_REGISTER_OBJ_TYPE(CLuPage);

using namespace NPropId;

CLuPage::CLuPage() : m_scriptUnits(std::make_shared<LuScriptUnitVector>()) {}

std::shared_ptr<CLuPage> CLuPage::New()
{
    return LuNew<CLuPage>();
}

std::shared_ptr<CLuObj> CLuPage::VNew() const
{
    return New();
}

void CLuPage::GetUITags(std::set<int>* ids) const
{
    static const auto without = [](std::initializer_list<const CTagBase*> hidden) {
        std::set<int> set = NDeclaredTags::Page();
        for (const CTagBase* tag : hidden)
            set.erase(tag->Id());
        return set;
    };
    static const std::set<int> symbolFirst = without({&ip_LifeTime});
    static const std::set<int> automatic = without({&ip_LifeTime, &ip_ShowPreScene});
    static const std::set<int> fixed = without({&ip_ShowPreScene});
    if (m_kind == pk_DrawingPad || m_kind == pk_FlipAnimation)
        *ids = symbolFirst;
    else
        *ids = IsPageLengthAutomatic() ? automatic : fixed;
}

void CLuPage::Init()
{
    Set(ip_LifeTime, 100);
}

void CLuPage::Bury()
{
    CLuItemOwner::Bury();
}

void CLuPage::Revive()
{
    CLuItemOwner::Revive();
}

void CLuPage::Serialize(CLuArchive& ar)
{
    CLuObj::Serialize(ar);
    CLuItemOwner::Serialize(ar);
    SerializeScriptUnits(ar);
    // The background is an owned object that may be absent: a count of 0 or 1, then the item
    // (by number when it is also one of the page's items, as it usually is).
    if (ar.GetVersion() > kLastVersionWithoutBackground)
        ar.SerializeSharedPtr(&m_background);
    if (!ar.IsSaving())
        InvalidateIcon();
}

const std::set<int>& CLuPage::Tags() const
{
    return NDeclaredTags::Page();
}

wxString CLuPage::NameForSelected() const
{
    return m_kind == pk_DrawingPad || m_kind == pk_FlipAnimation ? NLocDependString::rs_objtype_scene
                                                                 : NLocDependString::rs_objtype_page;
}

wxString CLuPage::GetTitle(int index) const
{
    wxString title = Get(ip_Title);
    if (title.empty())
        title = NLocDependString::rs_unnamed_obj;
    return lulib::wx_format(NLocDependString::rs_pagetitle_format, index + 1, title);
}

void CLuPage::CreateCopyCore(const std::shared_ptr<CLuObj>& target)
{
    ILuCreateCopy::CreateCopyCore(target);
    const auto copy = std::dynamic_pointer_cast<CLuPage>(target);
    if (!copy)
        return;
    for (const auto& item : *GetItemDeque()) {
        if (auto itemCopy = LuCreateCopy(item))
            copy->GetItemDeque()->push_back(itemCopy);
    }
    CopyScriptUnitsTo(target);
    copy->m_icon = m_icon;
    copy->m_background = m_background;
}

const wxImage* CLuPage::GetIcon() const
{
    return m_icon.IsOk() ? &m_icon : nullptr;
}

void CLuPage::SetIcon(const wxImage& image)
{
    m_icon = image;
}

void CLuPage::InvalidateIcon()
{
    m_icon = wxImage();
}

bool CLuPage::IsPageLengthAutomatic() const
{
    return Get(ip_AutomaticLifeTime);
}

int CLuPage::GetFrameCount() const
{
    if (!IsPageLengthAutomatic())
        return Get(ip_LifeTime);
    int frames = 1;
    for (const auto& item : *GetItemDeque()) {
        if (item->Get(ip_DieAtEndOfPage) || std::dynamic_pointer_cast<CLuSoundItem>(item))
            continue;
        frames = std::max(frames, item->GetEnd());
    }
    return std::min(frames, kLuFrameLimit);
}

void CLuPage::SetFrameCount(int count)
{
    ILuFrameCountKeeper::SetFrameCount(count);
}

void CLuPage::NotifyDocRoot(const std::shared_ptr<CLuDocRoot>& root)
{
    NotifyDocRootImpl(root);
}

void CLuPage::ClearVirtualSound()
{
    auto kept = std::make_shared<LuItemDeque>();
    for (const auto& item : *GetItemDeque()) {
        if (std::dynamic_pointer_cast<CLuVirtualSoundItem>(item))
            continue;
        if (const auto sound = std::dynamic_pointer_cast<CLuSoundItem>(item))
            sound->SetAdded(false);
        kept->push_back(item);
    }
    SetItemDeque(kept);
}
