#include "model/items/LuItem.h"

#include "model/archive/LuArchive.h"
#include "model/store/LuTagSets.h"

#include <algorithm>
#include <cstdint>

using namespace NPropId;

CLuItem::CLuItem() {}

void CLuItem::GetUITags(std::set<int>* ids) const
{
    *ids = Tags();
    ModifyTagsForDieAtEndOfPage(ids);
}

void CLuItem::Serialize(CLuArchive& ar)
{
    CLuObj::Serialize(ar);
    SerializeScriptUnits(ar);
    SerializeDeformUnits(ar);
}

const std::set<int>& CLuItem::Tags() const
{
    return NDeclaredTags::Item();
}

LuFramePair CLuItem::GetOccupiableTime2(int frames) const
{
    if (!Get(ip_DieAtEndOfPage))
        return GetOccupiableTime();
    return {0, static_cast<int>(std::min<int64_t>(2 * int64_t(frames) - GetAbsStart(), kLuFrameLimit))};
}

wxString CLuItem::NewNamePrefix() const
{
    return TypeText();
}

wxString CLuItem::NameForSelected() const
{
    return TypeText();
}

wxString CLuItem::GetTitle(int) const
{
    return Get(ip_Title);
}

std::shared_ptr<CLuVideoItem> CLuItem::FindFirstVideoItem(ILuVideoHolder::Visited&) const
{
    return nullptr;
}

bool CLuItem::IsLivingWhen(int first, int count) const
{
    // In 64 bits: values read from a file are not held to their ranges.
    const int64_t start = Get(ip_StartFrame);
    const bool startsByTheLastFrame = start <= int64_t(first) + count - 1;
    if (Get(ip_DieAtEndOfPage))
        return startsByTheLastFrame;
    // With a life time of at least one frame, exactly one of the two holds when the item's
    // frames meet the window: it starts by the window's last frame, or it ended before the
    // window's first.
    const bool endedBeforeTheFirstFrame = start + Get(ip_LifeTime) - 1 < first;
    return startsByTheLastFrame != endedBeforeTheFirstFrame;
}

int CLuItem::GetAnimationCountToShow(int) const
{
    return 0;
}

bool CLuItem::CanBeMask() const
{
    return false;
}

bool CLuItem::IsMask() const
{
    return false;
}

bool CLuItem::IsMaskFriendWithFollowing() const
{
    return IsMask() && Get(ip_MaskFriendWithFollowing);
}

int CLuItem::GetMaskDepth() const
{
    return 0;
}

void CLuItem::CreateCopyCore(const std::shared_ptr<CLuObj>& target)
{
    ILuCreateCopy::CreateCopyCore(target);
    CopyScriptUnitsTo(target);
}

bool CLuItem::HasMovieClip(const std::shared_ptr<CLuMovieClip>&, ILuMovieClipHolder::Visited&) const
{
    return false;
}

bool CLuItem::HasDrawingPad(const std::shared_ptr<CLuDrawingPad>&, ILuDrawingPadHolder::Visited&) const
{
    return false;
}

void CLuItem::CollectMovieClips(const std::shared_ptr<MovieClipSet>&, ILuMovieClipHolder::Visited&) const {}

void CLuItem::CollectDrawingPads(const std::shared_ptr<DrawingPadSet>&, ILuDrawingPadHolder::Visited&) const {}

bool CLuItem::IsLocked() const
{
    return Get(ip_Locked);
}

void CLuItem::ModifyTagsForDieAtEndOfPage(std::set<int>* ids) const
{
    for (const int hidden : {ip_ShowInTL.Id(), ip_FolderDepth.Id(), ip_FolderNumber.Id(), ip_LockedEdit.Id()})
        ids->erase(hidden);
    if (Get(ip_DieAtEndOfPage))
        ids->erase(ip_LifeTime.Id());
}

void CLuItem::NotifyDocRoot(const std::shared_ptr<CLuDocRoot>&) {}

int CLuItem::GetFolderDepth() const
{
    // Ranges hold for what is set, not for what a file brings.
    return std::max(Get(ip_FolderDepth), 0);
}

int CLuItem::GetFolderNumber() const
{
    return std::max(Get(ip_FolderNumber), 0);
}
