#include "composer/ItemMemory.h"

#include "composer/CachedCast.h"
#include "composer/Calculators.h"
#include "composer/Primitive.h"
#include "composer/SfxProperties.h"
#include "composer/TextPrimitives.h"

#include "model/items/LuShapeItems.h"
#include "model/items/LuTextItem.h"
#include "model/owners/LuItemOwner.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeinfo>

namespace NImageBuilder {

namespace {

// The kinds whose build reads nothing but the item and its transition (and the context's
// settings, which a run keeps).
bool IsKeptKind(int typeId)
{
    return typeId == CLuRectItem::TypeId || typeId == CLuOvalItem::TypeId || typeId == CLuStarPolygonItem::TypeId ||
           typeId == CLuRegPolygonItem::TypeId || typeId == CLuTextItem::TypeId;
}

// The kinds whose every shape is placed by the ShapePlacement of the item's transition and whose
// points do not depend on the translation.
bool IsMovableKind(int typeId)
{
    return typeId == CLuRectItem::TypeId || typeId == CLuOvalItem::TypeId || typeId == CLuStarPolygonItem::TypeId ||
           typeId == CLuRegPolygonItem::TypeId;
}

bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameBits(const luwx::geom::CSizeF& a, const luwx::geom::CSizeF& b)
{
    return SameBits(a.x, b.x) && SameBits(a.y, b.y);
}

bool SameBits(const CBlur& a, const CBlur& b)
{
    return a.enabled == b.enabled && a.passes == b.passes && SameBits(a.blurX, b.blurX) && SameBits(a.blurY, b.blurY);
}

bool SameBits(const luwx::geom::C2DMatrix& a, const luwx::geom::C2DMatrix& b)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (!SameBits(a.at(r, c), b.at(r, c)))
                return false;
    return true;
}

}  // namespace

CItemMemory::SPlacing::SPlacing(const CTransition& state)
    : factor(state.GetMFactor()),
      size(state.GetSize()),
      orgSize(state.GetOrgSize()),
      flip(state.GetVarGeomScale()),
      alpha(state.GetAlpha1()),
      alphaM(state.GetAlpha1M()),
      alphaA(state.GetAlpha1A()),
      blur(state.GetBlur()),
      lineFlip(state.GetLineFlip())
{
}

bool CItemMemory::SPlacing::IsSameBesidesTranslation(const SPlacing& other) const
{
    return SameBits(factor.rotation, other.factor.rotation) && SameBits(factor.scaleX, other.factor.scaleX) &&
           SameBits(factor.scaleY, other.factor.scaleY) && SameBits(factor.shear, other.factor.shear) &&
           SameBits(size, other.size) && SameBits(orgSize, other.orgSize) && SameBits(flip, other.flip) &&
           SameBits(alpha, other.alpha) && SameBits(alphaM, other.alphaM) && SameBits(alphaA, other.alphaA) &&
           SameBits(blur, other.blur) && lineFlip == other.lineFlip;
}

bool CItemMemory::Recall(const CInfo& info, int index, const std::shared_ptr<CLuObj>& item, CPrimitiveList& list)
{
    m_asked = nullptr;
    m_askedState.reset();
    m_askedText.reset();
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
    SKept* before = kept != m_kept.end() && kept->second.frame == frame - 1 ? &kept->second : nullptr;
    bool unchanged = true;
    if (!before || !before->state->IsSameStateAs(*m_askedState)) {
        if (item->GetTypeId() == CLuTextItem::TypeId) {
            // What the text builder gives its letters, worked out the same way.
            m_askedText = CBasicShape::ItemStateOf(shape, &info, CBasicShape::mb_All);
            if (!before || !Restate(*before, *m_askedText, unchanged))
                return false;
        } else if (!before || !Move(*before, *m_askedState)) {
            return false;
        }
        before->state = m_askedState;
    }
    before->frame = frame;
    for (const auto& [primitive, fill] : before->primitives) {
        static_cast<CBasicShape&>(*primitive).SetFillStyle(fill);
        primitive->MarkUnchangedSinceFrameBefore(unchanged);
        list.push_back(primitive);
    }
    ++m_recalled;
    return true;
}

bool CItemMemory::Move(SKept& before, const CTransition& now)
{
    // A change of size is the common change that is no move: seen before the rest is asked.
    if (!before.movable || typeid(*before.state) != typeid(now) || !SameBits(before.state->GetSize(), now.GetSize()))
        return false;
    SPlacing placing(now);
    // A translation that is no number leaves the build without shapes.
    if (!std::isfinite(placing.factor.transX) || !std::isfinite(placing.factor.transY))
        return false;
    if (!before.placing) {
        // Worked out the first time the item moves: whether its shapes keep the placement.
        SPlacing built(*before.state);
        if (!placing.IsSameBesidesTranslation(built))
            return false;
        const auto placement = ShapePlacement(built.flip, built.factor);
        before.movable = std::all_of(before.primitives.begin(), before.primitives.end(), [&](const auto& shape) {
            return SameBits(static_cast<const CBasicShape&>(*shape.first).GetMatrix(), placement);
        });
        if (!before.movable)
            return false;
    } else if (!placing.IsSameBesidesTranslation(*before.placing)) {
        return false;
    }
    const auto placement = ShapePlacement(placing.flip, placing.factor);
    for (const auto& shape : before.primitives)
        static_cast<CBasicShape&>(*shape.first).SetMatrix(placement);
    before.placing = placing;
    return true;
}

bool CItemMemory::Restate(SKept& before, const CBasicShape::SItemState& now, bool& unchanged)
{
    if (!before.text)
        return false;
    // The fills come out as before at the same opacity.
    unchanged = SameBits(before.text->alpha, now.alpha);
    for (auto& [letter, fill] : before.primitives) {
        static_cast<CLetter&>(*letter).Restate(now);
        fill = static_cast<CLetter&>(*letter).GetFillStyle();
    }
    before.text = now;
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
    fresh.movable = IsMovableKind(item->GetTypeId());
    // A text whose every primitive is a letter may change its state.
    if (m_askedText && std::all_of(fresh.primitives.begin(), fresh.primitives.end(), [](const auto& letter) {
            return dynamic_cast<const CLetter*>(letter.first.get()) != nullptr;
        }))
        fresh.text = m_askedText;
    if (keepable)
        m_kept[item.get()] = std::move(fresh);
    else
        m_kept.erase(item.get());
}

}  // namespace NImageBuilder
