#pragma once
// The timeline rules that move, alpha and effect units share.
//
// A unit's start frame counts from the start of the item that owns it, and its length is its
// frame count. The units of one list follow each other: each starts no earlier than the one
// before it ends, and the item lasts at least until the last one ends. Units are only ever
// pushed later and items only ever grown; nothing here shortens anything.

#include "model/store/LuObj.h"
#include "model/units/LuObjOwned.h"
#include "model/units/LuTimeline.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace NLuUnitSpans {

// The occupiable span of a unit that has no owner.
constexpr LuFramePair kUnowned{0, kLuFrameLimit};

// The owner's start frame as a timeline keeper; 0 without owner.
int OwnerStart(const IOwnedBySomebody& unit);

// The owner's (start, end) as the occupiable operations begin from. With frames (the page's
// frame count), an owner that lives to the end of the page ends at frames, and never before
// start + 1. Without a timeline owner, nothing.
std::optional<LuFramePair> OwnerSpan(const IOwnedBySomebody& unit);
std::optional<LuFramePair> OwnerSpan(const IOwnedBySomebody& unit, int frames);

// Narrows the start values (lowest frame, limit) of the unit to the room between its
// neighbours in its owner's list: from the end of the one before it to one past the start of
// the one after it. A unit alone, or not in the list, keeps the start values.
template <class List, class Unit>
LuFramePair BetweenNeighbours(const List* list, const Unit* unit, LuFramePair span)
{
    if (!list || list->size() <= 1)
        return span;
    const auto it = std::find_if(list->begin(), list->end(), [unit](const auto& u) { return u.get() == unit; });
    if (it == list->end())
        return span;
    if (it != list->begin())
        span.first = (*(it - 1))->GetAbsEnd();
    if (it + 1 != list->end())
        span.second = (*(it + 1))->GetAbsStart() + 1;
    return span;
}

// Pushes each unit that starts before its predecessor ends to that end, then grows the owner
// (when it keeps a frame count) to cover the last unit. The units are count and at(index),
// the owner's own getters, so a list the owner does not show as such (a mask's fades) stays
// as it is.
template <class At>
void MakeConsecutive(int count, At at, ILuObj* owner)
{
    for (int i = 1; i < count; ++i) {
        const auto before = at(i - 1);
        const auto unit = at(i);
        if (!before || !unit)
            break;
        if (unit->GetStart() < before->GetEnd())
            unit->SetStart(before->GetEnd());
    }
    const auto last = at(count - 1);
    auto* frames = dynamic_cast<ILuFrameCountKeeper*>(owner);
    if (last && frames && frames->GetFrameCount() < last->GetEnd())
        frames->SetFrameCount(last->GetEnd());
}

}  // namespace NLuUnitSpans

// The span operations of an animation unit over its bases B, which hold its timeline keeper
// and its link to its owner. The unit class answers GetOccupiableTimeCore; both occupiable
// operations hand it the owner's span with the end moved on by ExtraEnd frames.
template <class B, int ExtraEnd = 0>
class TLuUnitSpan : public B {
public:
    // The frames the unit may take, as (lowest frame, limit) on the page.
    virtual LuFramePair GetOccupiableTimeCore(LuFramePair ownerSpan) const = 0;

    LuFramePair GetOccupiableTime() const override { return Occupiable(NLuUnitSpans::OwnerSpan(*this)); }
    LuFramePair GetOccupiableTime2(int frames) const override
    {
        return Occupiable(NLuUnitSpans::OwnerSpan(*this, frames));
    }

    // The unit's own frames moved by its owner's start.
    void SetAbsStart(int start) override { this->SetStart(start - NLuUnitSpans::OwnerStart(*this)); }
    int GetAbsStart() const override { return NLuUnitSpans::OwnerStart(*this) + this->GetStart(); }
    int GetAbsEnd() const override { return NLuUnitSpans::OwnerStart(*this) + this->GetEnd(); }

private:
    LuFramePair Occupiable(std::optional<LuFramePair> ownerSpan) const
    {
        if (!ownerSpan)
            return NLuUnitSpans::kUnowned;
        ownerSpan->second += ExtraEnd;
        return GetOccupiableTimeCore(*ownerSpan);
    }
};
