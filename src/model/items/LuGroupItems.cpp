#include "model/items/LuGroupItems.h"

#include "model/archive/LuArchive.h"
#include "model/store/LuObjFactory.h"
#include "model/store/LuTagSets.h"
#include "resources/LocDependString.h"

LU_REGISTER_OBJ_TYPE(CLuFolderItem);
LU_REGISTER_OBJ_TYPE(CLuTiedItem);

using namespace NPropId;

// Folder items.

CLuFolderItem::CLuFolderItem() : m_binaryData(CLuBinaryData::New()) {}

std::shared_ptr<CLuFolderItem> CLuFolderItem::New()
{
    return LuNew<CLuFolderItem>();
}

std::shared_ptr<CLuObj> CLuFolderItem::VNew() const
{
    return New();
}

void CLuFolderItem::GetUITags(std::set<int>* ids) const
{
    static const std::set<int> shown = [] {
        std::set<int> set = NDeclaredTags::FolderItem();
        for (const CTagBase* hidden : std::initializer_list<const CTagBase*>{
                 &ip_LockedEdit, &ip_DieAtEndOfPage, &ip_FolderSelfOpened, &ip_FolderSelfNumber, &ip_FolderNumber,
                 &ip_FolderDepth, &ip_ShowInTL})
            set.erase(hidden->Id());
        return set;
    }();
    *ids = shown;
}

void CLuFolderItem::Serialize(CLuArchive& ar)
{
    CLuItem::Serialize(ar);
    ILuBinaryDataOwner::Serialize(ar);
}

int CLuFolderItem::TagAccess(int id) const
{
    return id == ip_StartFrame.Id() || id == ip_LifeTime.Id() ? ta_Read : ta_Read | ta_Write;
}

const std::set<int>& CLuFolderItem::Tags() const
{
    return NDeclaredTags::FolderItem();
}

wxString CLuFolderItem::TypeText() const
{
    return NLocDependString::rs_objtype_folder;
}

void CLuFolderItem::CreateCopyCore(const std::shared_ptr<CLuObj>& target)
{
    CLuItem::CreateCopyCore(target);
    if (const auto copy = std::dynamic_pointer_cast<CLuFolderItem>(target))
        copy->m_binaryData = m_binaryData;
}

void CLuFolderItem::SetSelfFolderNumber(int number)
{
    Set(ip_FolderSelfNumber, number);
}

// Tied items.

std::shared_ptr<CLuTiedItem> CLuTiedItem::New()
{
    return LuNew<CLuTiedItem>();
}

std::shared_ptr<CLuObj> CLuTiedItem::VNew() const
{
    return New();
}

void CLuTiedItem::Bury()
{
    CLuItemOwner::Bury();
}

void CLuTiedItem::Revive()
{
    CLuItemOwner::Revive();
}

void CLuTiedItem::Serialize(CLuArchive& ar)
{
    if (ar.GetVersion() > kLastVersionWithoutUnits)
        CLuFixedGeometryItem::Serialize(ar);
    else
        CLuObj::Serialize(ar);
    CLuItemOwner::Serialize(ar);
}

const std::set<int>& CLuTiedItem::Tags() const
{
    return NDeclaredTags::TiedItem();
}

wxString CLuTiedItem::TypeText() const
{
    return NLocDependString::rs_itemtype_tied;
}

bool CLuTiedItem::CanBeMask() const
{
    for (const auto& member : *GetItemDeque()) {
        const auto* geometry = dynamic_cast<const CLuGeometryItem*>(member.get());
        if (!geometry || geometry->IsMask() || !geometry->CanBeMask())
            return false;
    }
    return true;
}

void CLuTiedItem::CreateCopyCore(const std::shared_ptr<CLuObj>& target)
{
    CLuFixedGeometryItem::CreateCopyCore(target);
    const auto copy = std::dynamic_pointer_cast<CLuTiedItem>(target);
    if (!copy)
        return;
    for (const auto& member : *GetItemDeque())
        copy->GetItemDeque()->push_back(LuCreateCopy(member));
}

std::shared_ptr<CLuVideoItem> CLuTiedItem::FindFirstVideoItem(ILuVideoHolder::Visited& visited) const
{
    return CLuItemOwner::FindFirstVideoItem(visited);
}

bool CLuTiedItem::HasMovieClip(const std::shared_ptr<CLuMovieClip>& target, ILuMovieClipHolder::Visited& visited) const
{
    return CLuItemOwner::HasMovieClip(target, visited);
}

bool CLuTiedItem::HasDrawingPad(const std::shared_ptr<CLuDrawingPad>& target,
                                ILuDrawingPadHolder::Visited& visited) const
{
    return CLuItemOwner::HasDrawingPad(target, visited);
}

void CLuTiedItem::CollectMovieClips(const std::shared_ptr<MovieClipSet>& result,
                                    ILuMovieClipHolder::Visited& visited) const
{
    CLuItemOwner::CollectMovieClips(result, visited);
}

void CLuTiedItem::CollectDrawingPads(const std::shared_ptr<DrawingPadSet>& result,
                                     ILuDrawingPadHolder::Visited& visited) const
{
    CLuItemOwner::CollectDrawingPads(result, visited);
}

void CLuTiedItem::_ModifyTagsForMask(std::set<int>* ids) const
{
    ids->erase(ip_MaskDepth.Id());
    ids->erase(ip_MaskFriendWithFollowing.Id());
    // A mask has no opacity of its own: neither the stored id nor the percentage the panel
    // shows in its place.
    if (IsMask()) {
        ids->erase(ip_Alpha.Id());
        ids->erase(ip_AlphaUI.Id());
    }
}

void CLuTiedItem::NotifyDocRoot(const std::shared_ptr<CLuDocRoot>& root)
{
    NotifyDocRootImpl(root);
}
