#include "composer/ItemMemory.h"

#include "composer/CachedCast.h"
#include "composer/Primitive.h"
#include "composer/SfxProperties.h"

#include "model/items/LuShapeItems.h"
#include "model/items/LuTextItem.h"
#include "model/owners/LuItemOwner.h"

namespace NImageBuilder {

namespace {

// The kinds whose build reads nothing but the item and its transition (and the context's
// settings, which a run keeps).
bool IsKeptKind(int typeId)
{
    return typeId == CLuRectItem::TypeId || typeId == CLuOvalItem::TypeId || typeId == CLuStarPolygonItem::TypeId ||
           typeId == CLuRegPolygonItem::TypeId || typeId == CLuTextItem::TypeId;
}

}  // namespace

bool CItemMemory::Recall(const CInfo& info, int index, const std::shared_ptr<CLuObj>& item, CPrimitiveList& list)
{
    m_asked = nullptr;
    m_askedState.reset();
    if (!item || !IsKeptKind(item->GetTypeId()))
        return false;
    const auto shape = std::static_pointer_cast<CLuGeometryItem>(item);
    const auto owner = info.GetItemOwner();
    if (!owner || shape->IsMask() || owner->GetHeadOfMaskIndex(index) || info.IsInsideMask())
        return false;
    const int frame = info.GetFirstFrame();
    if (info.GetFrameCount() != 1 || GetSfxUnitAtFrame(shape, frame))
        return false;
    m_asked = item.get();
    m_askedFrame = frame;
    m_askedState = info.GetTransition(shape, frame);

    const auto kept = m_kept.find(item.get());
    if (kept == m_kept.end() || kept->second.frame != frame - 1 || !kept->second.state->IsSameStateAs(*m_askedState))
        return false;
    kept->second.frame = frame;
    for (const auto& [primitive, fill] : kept->second.primitives) {
        static_cast<CBasicShape&>(*primitive).SetFillStyle(fill);
        list.push_back(primitive);
    }
    ++m_recalled;
    return true;
}

void CItemMemory::Keep(const std::shared_ptr<CLuObj>& item, const CPrimitiveList& list)
{
    if (!item || item.get() != m_asked || !m_askedState)
        return;
    m_asked = nullptr;
    SKept fresh;
    fresh.item = item;
    fresh.frame = m_askedFrame;
    fresh.state = std::move(m_askedState);
    // The marker first (nothing went before it), then basic shapes only: their fills are what a
    // caller may replace.
    bool keepable = !list.empty() && CachedCast<CNullPrimitive>(list.front().get());
    for (auto it = list.begin() + (keepable ? 1 : 0); keepable && it != list.end(); ++it) {
        const auto* shape = CachedCast<CBasicShape>(it->get());
        keepable = shape != nullptr;
        if (keepable)
            fresh.primitives.emplace_back(*it, shape->GetFillStyle());
    }
    if (keepable)
        m_kept[item.get()] = std::move(fresh);
    else
        m_kept.erase(item.get());
}

}  // namespace NImageBuilder
