#include "commands/TieItems.h"

#include "model/items/LuGeometryItem.h"
#include "model/owners/LuPage.h"
#include "model/units/LuUnitOwners.h"

#include <algorithm>
#include <cassert>

using namespace NPropId;

namespace NLuCommand {

namespace {

void CopyFolderPlace(const CLuItem& from, CLuItem& to)
{
    to.Set(ip_FolderDepth, from.Get(ip_FolderDepth));
    to.Set(ip_FolderNumber, from.Get(ip_FolderNumber));
}

}  // namespace

std::pair<int, int> GetLifeTimeStartEnd(const CLuItem& item)
{
    const int start = item.Get(ip_StartFrame);
    return {start, start + item.Get(ip_LifeTime)};
}

void AdjustTiedItem(const std::shared_ptr<CLuTiedItem>& tied)
{
    assert(tied);
    const auto first = std::dynamic_pointer_cast<CLuGeometryItem>(tied->GetItemAt(0));
    if (!first)
        return;
    luwx::geom::CRectF box = first->GetBoundingRect();
    auto [start, end] = GetLifeTimeStartEnd(*first);
    for (int i = 1; i < tied->GetItemCount(); ++i) {
        const auto member = std::dynamic_pointer_cast<CLuGeometryItem>(tied->GetItemAt(i));
        if (!member)
            continue;
        box |= member->GetBoundingRect();
        const auto [memberStart, memberEnd] = GetLifeTimeStartEnd(*member);
        start = std::min(start, memberStart);
        end = std::max(end, memberEnd);
    }
    box.Normalize();
    const luwx::geom::CPointF centre = box.Center();
    tied->SetPos(centre);
    tied->SetSize(box.size);
    tied->SetOrgSize(box.size);
    tied->SetStart(start);
    tied->SetFrameCount(end - start);
    CopyFolderPlace(*first, *tied);

    for (int i = 0; i < tied->GetItemCount(); ++i) {
        const auto member = std::dynamic_pointer_cast<CLuGeometryItem>(tied->GetItemAt(i));
        if (!member)
            continue;
        const luwx::geom::CPointF pos = member->GetPos();
        member->SetPos(luwx::geom::CPointF(pos.x - centre.x, pos.y - centre.y));
        if (auto* alphas = dynamic_cast<ILuAlphaUnitOwner*>(member.get()))
            alphas->RemoveAllAlphaUnits();
        member->RemoveAllMoveUnits();
        member->RemoveAllSfxUnits();
        member->SetStart(0);
        member->SetFrameCount(end - start);
    }
}

CTieItems::CTieItems(CQuilloDocument* document, std::shared_ptr<ILuItemOwner> owner, std::shared_ptr<CLuTiedItem> tied,
                     const LuObjVector& objects)
    : CCommandBase(document, kCmdId), TNewSomething(std::move(owner), tied), m_objects(objects)
{
    m_before.SaveItemList(*GetOwner());
    tied->RemoveAllItems();
    for (const auto& object : m_objects) {
        const auto item = std::dynamic_pointer_cast<CLuItem>(object);
        if (!item)
            continue;
        if (auto copy = LuCreateCopy(item))
            tied->PushBackItem(copy);
        if (const auto index = GetOwner()->GetItemIndex(item))
            m_insertionIndex = std::min(m_insertionIndex, *index);
    }
    AdjustTiedItem(tied);
    if (m_insertionIndex < 0 || m_insertionIndex > GetOwner()->GetItemCount())
        m_insertionIndex = 0;
    GetOwner()->SetNewItemName(tied);
}

bool CTieItems::DoCore()
{
    GetOwner()->InsertItemAt(m_insertionIndex, GetTarget());
    GetTarget()->Revive();
    for (const auto& object : m_objects) {
        const auto item = std::dynamic_pointer_cast<CLuItem>(object);
        if (item && GetOwner()->RemoveItem(item))
            item->Bury();
    }
    InvalidateImageIcon(GetOwner());
    return true;
}

bool CTieItems::UndoCore()
{
    m_before.RestoreItemList(*GetOwner());
    InvalidateImageIcon(GetOwner());
    return true;
}

CUntieItems::CUntieItems(CQuilloDocument* document, std::shared_ptr<ILuItemOwner> owner, const LuObjVector& objects)
    : CCommandBase(document, kCmdId), m_owner(std::move(owner))
{
    assert(m_owner);
    m_before.SaveItemList(*m_owner);
    const auto selected = [&objects](const std::shared_ptr<CLuItem>& item) {
        return std::any_of(objects.begin(), objects.end(),
                           [&item](const std::shared_ptr<ILuObj>& object) { return object == AsLuObj(item); });
    };
    const auto scratch = CLuPage::New();
    for (int i = 0; i < m_owner->GetItemCount(); ++i) {
        const auto item = m_owner->GetItemAt(i);
        const auto tied = std::dynamic_pointer_cast<CLuTiedItem>(item);
        if (!tied || !selected(item)) {
            scratch->PushBackItem(item);
            continue;
        }
        m_ungrouped.push_back(tied);
        const auto matrix = tied->GetMatrix();
        for (int m = 0; m < tied->GetItemCount(); ++m) {
            const auto copy = LuCreateCopy(tied->GetItemAt(m));
            if (!copy)
                continue;
            if (auto geometry = std::dynamic_pointer_cast<CLuGeometryItem>(copy))
                geometry->SetMatrix(matrix * geometry->GetMatrix());
            copy->SetStart(tied->GetStart());
            copy->SetFrameCount(tied->GetFrameCount());
            CopyFolderPlace(*tied, *copy);
            scratch->PushBackItem(copy);
        }
    }
    m_after.SaveItemList(*scratch);
}

bool CUntieItems::DoCore()
{
    m_after.RestoreItemList(*m_owner);
    InvalidateImageIcon(m_owner);
    return true;
}

bool CUntieItems::UndoCore()
{
    m_before.RestoreItemList(*m_owner);
    InvalidateImageIcon(m_owner);
    return true;
}

std::shared_ptr<ILuObj> CUntieItems::ObjToSelect(bool done)
{
    if (!done && !m_ungrouped.empty())
        return m_ungrouped.front();
    return AsLuObj(m_owner);
}

}  // namespace NLuCommand
