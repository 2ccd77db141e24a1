#include "model/units/LuUnitOwners.h"

#include "model/units/LuAlphaUnit.h"
#include "model/archive/LuArchive.h"
#include "model/services/LuEffectLookup.h"
#include "model/items/LuGeometryItem.h"
#include "model/units/LuMoveUnit.h"
#include "model/owners/LuOwnedList.h"
#include "model/units/LuSfxUnit.h"
#include "model/units/LuUnitSpans.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>

using luwx::geom::CPointF;
using luwx::geom::CSizeF;
using NLuOwnedList::At;
using NLuOwnedList::Count;

namespace {

// The item as the class its units link back to; empty when it is not one or not held by a
// shared pointer.
template <class Unit>
std::shared_ptr<typename Unit::owner_type> LinkTarget(ILuSelf& owner)
{
    return LuObjCast<typename Unit::owner_type>(owner.self()->SmartThis());
}

template <class List>
void InsertLinked(ILuSelf& owner, List* list, int index, const typename List::value_type& unit)
{
    const int before = Count(list);
    NLuOwnedList::InsertAt(list, index, unit);
    if (Count(list) != before)
        unit->SetOwner(LinkTarget<typename List::value_type::element_type>(owner));
}

template <class List>
void ReplaceLinked(ILuSelf& owner, List* list, int index, const typename List::value_type& unit)
{
    if (!unit || index < 0 || index >= Count(list))
        return;
    auto& place = (*list)[static_cast<size_t>(index)];
    place->ClearOwner();
    place = unit;
    unit->SetOwner(LinkTarget<typename List::value_type::element_type>(owner));
}

template <class List>
void RemoveAt(List* list, int index, bool unlink)
{
    if (const auto unit = At(list, index); unit && unlink)
        unit->ClearOwner();
    NLuOwnedList::RemoveAt(list, index);
}

// Removes the units one by one from the back, unlinking each.
template <class List>
void RemoveAllUnlinked(List* list)
{
    while (Count(list) > 0) {
        list->back()->ClearOwner();
        list->pop_back();
    }
}

// Fills the copy's list with copies of the units the getter gives, linked to the copy. A
// copy that is not an owner of the same kind gets nothing.
template <class OwnerInterface, class List, class GetList, class Units>
void CopyUnitsTo(const std::shared_ptr<CLuObj>& copy, GetList getList, int count, Units at)
{
    using Unit = typename List::value_type::element_type;
    auto* copyOwner = dynamic_cast<OwnerInterface*>(copy.get());
    auto copyItem = LuObjCast<typename Unit::owner_type>(copy);
    List* target = copyOwner ? (copyOwner->*getList)() : nullptr;
    if (!copyItem || !target)
        return;
    target->clear();
    for (int i = 0; i < count; ++i) {
        auto unit = LuCreateCopy(at(i));
        if (!unit)
            continue;
        unit->SetOwner(copyItem);
        target->push_back(std::move(unit));
    }
}

// The list as an owned list of its unit class; the units read are linked to the item.
template <class List>
void SerializeLinked(CLuArchive& ar, ILuSelf& owner, List* list)
{
    assert(list);
    List none;
    // A unit belongs to the one item that lists it (an item with alpha lists its alpha units
    // twice).
    ar.Serialize(list ? list : &none, CLuArchive::kSoleOwner);
    if (ar.IsSaving() || !list || list->empty())
        return;
    const auto item = LinkTarget<typename List::value_type::element_type>(owner);
    for (const auto& unit : *list)
        unit->SetOwner(item);
}

int Sign(double v)
{
    return (v > 0) - (v < 0);
}

// The frames of the item left before a new unit of that many frames that ends with it. The
// store clamps a start to its range; this only keeps the difference itself within an int
// for lengths (asked for, or read from a damaged file) far from the usual.
int FramesBefore(const ILuFrameCountKeeper& item, int frames)
{
    const std::int64_t room = std::int64_t{item.GetFrameCount()} - frames;
    return static_cast<int>(
        std::clamp<std::int64_t>(room, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// Move units.

int ILuMoveUnitOwner::GetMoveUnitCountToShow() const
{
    return IsToShowMoves() ? GetMoveUnitCount() : 0;
}

int ILuMoveUnitOwner::GetMoveUnitCount() const
{
    return Count(GetMoveUnitVector());
}

std::shared_ptr<CLuMoveUnit> ILuMoveUnitOwner::GetMoveUnitAtToShow(int index) const
{
    return IsToShowMoves() ? GetMoveUnitAt(index) : nullptr;
}

std::shared_ptr<CLuMoveUnit> ILuMoveUnitOwner::GetMoveUnitAt(int index) const
{
    return At(GetMoveUnitVector(), index);
}

void ILuMoveUnitOwner::ReplaceMoveUnitAt(int index, const std::shared_ptr<CLuMoveUnit>& unit)
{
    ReplaceLinked(*this, GetMoveUnitVector(), index, unit);
}

std::shared_ptr<CLuMoveUnit> ILuMoveUnitOwner::AppendNewMoveUnit(int frames)
{
    const auto item = LinkTarget<CLuMoveUnit>(*this);
    if (!item)
        return nullptr;
    auto unit = CLuMoveUnit::New();
    unit->SetFrameCount(frames);
    unit->SetOwner(item);
    // The new motion starts where the item last is: at the end of its last move, or where
    // it stands.
    const ILuGeometry* last = item->GetLastGeometry();
    unit->SetMoveInfoBy(*last);
    if (const auto* lastUnit = dynamic_cast<const CLuMoveUnit*>(last))
        unit->SetStart(lastUnit->GetEnd());
    else if (last == static_cast<const ILuGeometry*>(item.get()))
        unit->SetStart(1);
    InsertMoveUnitAt(GetMoveUnitCount(), unit);
    AdjustFrameCountForMoveUnits();
    return unit;
}

void ILuMoveUnitOwner::InsertMoveUnitAt(int index, const std::shared_ptr<CLuMoveUnit>& unit)
{
    InsertLinked(*this, GetMoveUnitVector(), index, unit);
}

void ILuMoveUnitOwner::AdjustMoveTimeLine()
{
    NLuUnitSpans::MakeConsecutive(
        GetMoveUnitCount(), [this](int i) { return GetMoveUnitAt(i); }, self());
}

void ILuMoveUnitOwner::RemoveAllMoveUnits()
{
    RemoveAllUnlinked(GetMoveUnitVector());
}

void ILuMoveUnitOwner::CCC_MoveUnitOwner(const std::shared_ptr<CLuObj>& copy)
{
    CopyUnitsTo<ILuMoveUnitOwner, LuMoveUnitVector>(copy, &ILuMoveUnitOwner::GetMoveUnitVector, GetMoveUnitCount(),
                                                    [this](int i) { return GetMoveUnitAt(i); });
}

void ILuMoveUnitOwner::SerializeMoveUnitOwner(CLuArchive& ar)
{
    SerializeLinked(ar, *this, GetMoveUnitVector());
}

std::optional<CPointF> ILuMoveUnitOwner::GetMoveDirection() const
{
    const auto first = GetMoveUnitAt(0);
    const auto* item = dynamic_cast<const ILuGeometry*>(self());
    if (!first || !item)
        return std::nullopt;
    const CPointF d = first->GetPos() - item->GetPos();
    if (std::fabs(d.y) > std::fabs(d.x))
        return CPointF(0, Sign(d.y));
    return CPointF(Sign(d.x), 0);
}

void ILuMoveUnitOwner::RemoveMoveUnitAt(int index)
{
    RemoveAt(GetMoveUnitVector(), index, true);
}

void ILuMoveUnitOwner::ResizeAllMoveUnits(int width, int height)
{
    // The ratio is carried from unit to unit as whole numbers; 64 bits keep the products
    // exact.
    std::int64_t w = width, h = height;
    const int count = GetMoveUnitCount();
    for (int i = 0; i < count; ++i) {
        // A ratio without a positive height and width (asked for, or worn down to zero by the
        // truncations) has no shape to give: the remaining units keep theirs.
        if (w <= 0 || h <= 0)
            return;
        const auto unit = GetMoveUnitAt(i);
        const CSizeF size = unit->GetSize();
        const std::int64_t unitWidth = static_cast<std::int64_t>(size.x);
        const std::int64_t unitHeight = static_cast<std::int64_t>(size.y);
        std::int64_t newWidth = w * unitHeight / h;
        std::int64_t newHeight = unitHeight;
        if (unitWidth < newWidth) {
            newHeight = unitHeight * unitWidth / newWidth;
            newWidth = unitWidth;
        }
        unit->SetSize(CSizeF(static_cast<double>(newWidth), static_cast<double>(newHeight)));
        w = newWidth;
        h = newHeight;
    }
}

bool ILuMoveUnitOwner::AdjustFrameCountForMoveUnits()
{
    const int count = GetMoveUnitCount();
    auto* item = dynamic_cast<ILuLifeTimeKeeper*>(self());
    if (count == 0 || !item)
        return false;
    const int lastEnd = GetMoveUnitAt(count - 1)->GetAbsEnd();
    if (item->GetAbsEnd() >= lastEnd)
        return false;
    item->SetFrameCount(lastEnd - item->GetAbsStart());
    return true;
}

// Alpha units.

int ILuAlphaUnitOwner::GetAlphaUnitCount() const
{
    return IsMask() ? 0 : Count(GetAlphaUnitVector());
}

int ILuAlphaUnitOwner::GetAlphaUnitCountToShow() const
{
    return IsToShowAlphas() ? GetAlphaUnitCount() : 0;
}

void ILuAlphaUnitOwner::ReplaceAlphaUnitAt(int index, const std::shared_ptr<CLuAlphaUnit>& unit)
{
    ReplaceLinked(*this, GetAlphaUnitVector(), index, unit);
}

std::shared_ptr<CLuAlphaUnit> ILuAlphaUnitOwner::GetAlphaUnitAt(int index) const
{
    return IsMask() ? nullptr : At(GetAlphaUnitVector(), index);
}

std::shared_ptr<CLuAlphaUnit> ILuAlphaUnitOwner::GetAlphaUnitAtToShow(int index) const
{
    return IsToShowAlphas() ? GetAlphaUnitAt(index) : nullptr;
}

void ILuAlphaUnitOwner::InsertAlphaUnitAt(int index, const std::shared_ptr<CLuAlphaUnit>& unit)
{
    InsertLinked(*this, GetAlphaUnitVector(), index, unit);
}

void ILuAlphaUnitOwner::RemoveAlphaUnitAt(int index)
{
    RemoveAt(GetAlphaUnitVector(), index, false);
}

void ILuAlphaUnitOwner::RemoveAllAlphaUnits()
{
    RemoveAllUnlinked(GetAlphaUnitVector());
}

void ILuAlphaUnitOwner::CCC_AlphaUnitOwner(const std::shared_ptr<CLuObj>& copy)
{
    // Through the getter: a mask passes no fades to its copy.
    CopyUnitsTo<ILuAlphaUnitOwner, LuAlphaUnitVector>(copy, &ILuAlphaUnitOwner::GetAlphaUnitVector, GetAlphaUnitCount(),
                                                      [this](int i) { return GetAlphaUnitAt(i); });
}

void ILuAlphaUnitOwner::SerializeAlphaUnitOwner(CLuArchive& ar)
{
    SerializeLinked(ar, *this, GetAlphaUnitVector());
}

std::shared_ptr<CLuAlphaUnit> ILuAlphaUnitOwner::AppendNewAlphaUnit(int frames, bool fadeIn)
{
    const auto item = LinkTarget<CLuAlphaUnit>(*this);
    if (IsMask() || !item)
        return nullptr;
    auto unit = CLuAlphaUnit::New();
    unit->SetFrameCount(frames > 0 ? frames : 1);
    unit->SetOwner(item);
    if (fadeIn) {
        InsertAlphaUnitAt(0, unit);
    } else {
        InsertAlphaUnitAt(GetAlphaUnitCount(), unit);
        // From the length asked for, so that too short a request (raised to one frame
        // above) begins at the item's end and the item grows by that frame.
        unit->SetStart(FramesBefore(*item, frames));
    }
    unit->Set(NPropId::ip_FadeIn, fadeIn);
    unit->SetAlpha100(0);
    AdjustAlphaTimeLine();
    return unit;
}

void ILuAlphaUnitOwner::AdjustAlphaTimeLine()
{
    NLuUnitSpans::MakeConsecutive(
        GetAlphaUnitCount(), [this](int i) { return GetAlphaUnitAt(i); }, self());
}

bool ILuAlphaUnitOwner::HasFadeIn() const
{
    for (int i = 0; const auto unit = GetAlphaUnitAt(i); ++i) {
        if (unit->IsFadeIn())
            return true;
    }
    return false;
}

bool ILuAlphaUnitOwner::HasFadeOut() const
{
    for (int i = 0; const auto unit = GetAlphaUnitAt(i); ++i) {
        if (unit->IsFadeOut())
            return true;
    }
    return false;
}

// Effect units.

int ILuSfxUnitOwner::GetSfxUnitCount() const
{
    return Count(GetSfxUnitVector());
}

int ILuSfxUnitOwner::GetSfxUnitCountToShow() const
{
    return IsToShowSfx() ? GetSfxUnitCount() : 0;
}

void ILuSfxUnitOwner::ReplaceSfxUnitAt(int index, const std::shared_ptr<CLuSfxUnit>& unit)
{
    ReplaceLinked(*this, GetSfxUnitVector(), index, unit);
}

std::shared_ptr<CLuSfxUnit> ILuSfxUnitOwner::GetSfxUnitAt(int index) const
{
    return At(GetSfxUnitVector(), index);
}

std::shared_ptr<CLuSfxUnit> ILuSfxUnitOwner::GetSfxUnitAtToShow(int index) const
{
    return IsToShowSfx() ? GetSfxUnitAt(index) : nullptr;
}

std::shared_ptr<CLuSfxUnit> ILuSfxUnitOwner::AppendNewSfxUnit(int frames, int effectType)
{
    const auto item = LinkTarget<CLuSfxUnit>(*this);
    if (!item)
        return nullptr;
    auto unit = CLuSfxUnit::New();
    unit->SetFrameCount(frames < 1 ? 1 : frames);
    unit->SetOwner(item);
    // Starts count from the length asked for, not the one given.
    const int room = FramesBefore(*item, frames);
    switch (effectType) {
    case ILuEffectLookup::et_Entering:
        InsertSfxUnitAt(0, unit);
        unit->SetStart(0);
        break;
    case ILuEffectLookup::et_Leaving:
        InsertSfxUnitAt(GetSfxUnitCount(), unit);
        unit->SetStart(room);
        break;
    case ILuEffectLookup::et_Between: {
        int index = 0;
        const int count = GetSfxUnitCount();
        while (index < count && GetSfxUnitAt(index)->GetSfxType() != ILuEffectLookup::et_Leaving)
            ++index;
        InsertSfxUnitAt(index, unit);
        unit->SetStart(room / 2);
        break;
    }
    default:
        break;
    }
    AdjustSfxTimeLine();
    return unit;
}

void ILuSfxUnitOwner::InsertSfxUnitAt(int index, const std::shared_ptr<CLuSfxUnit>& unit)
{
    InsertLinked(*this, GetSfxUnitVector(), index, unit);
}

void ILuSfxUnitOwner::RemoveAllSfxUnits()
{
    NLuOwnedList::Clear(GetSfxUnitVector());
}

void ILuSfxUnitOwner::RemoveSfxUnitAt(int index)
{
    RemoveAt(GetSfxUnitVector(), index, false);
}

void ILuSfxUnitOwner::AdjustSfxTimeLine()
{
    NLuUnitSpans::MakeConsecutive(
        GetSfxUnitCount(), [this](int i) { return GetSfxUnitAt(i); }, self());
}

void ILuSfxUnitOwner::SerializeSfxUnitOwner(CLuArchive& ar)
{
    SerializeLinked(ar, *this, GetSfxUnitVector());
}

void ILuSfxUnitOwner::CCC_SfxUnitOwner(const std::shared_ptr<CLuObj>& copy)
{
    CopyUnitsTo<ILuSfxUnitOwner, LuSfxUnitVector>(copy, &ILuSfxUnitOwner::GetSfxUnitVector, GetSfxUnitCount(),
                                                  [this](int i) { return GetSfxUnitAt(i); });
}
