/*
 * Builds the replacement copies for commands that give items a straight motion or a fade. For each
 * item, a constructor takes a deep copy, places one new unit in it, and records the old item and
 * the copy in Replacements() and the unit in ObjsToSelect(). Targets and selections refer to units
 * of the old item, so they are looked up there and the index found is applied to the copy. That
 * works only while both unit lists still run parallel, so every lookup comes before the copy's
 * list is changed. An item for which no unit can be made gets no replacement.
 */
#include "commands/AnimationUnitCommands.h"

#include "commands/GenericCommands.h"
#include "model/items/LuLineItems.h"
#include "model/units/LuAlphaUnit.h"
#include "model/units/LuSfxUnit.h"

#include <algorithm>
#include <cassert>
#include <optional>

namespace NLuCommand {

namespace {

// The shortest motion a command makes.
constexpr int kMinMotionFrames = 5;

// The index of the object among count units of at(i), looked for from the last one.
template <class At>
std::optional<int> LastIndexOf(int count, At at, const std::shared_ptr<ILuObj>& object)
{
    for (int i = count - 1; i >= 0; --i) {
        // Compares object identity, not contents. Callers rule out a null object beforehand.
        if (AsLuObj(at(i)) == object)
            return i;
    }
    return std::nullopt;
}

// Counterpart of LastIndexOf that searches from the front; the two differ only if an object occurs
// twice.
template <class At>
std::optional<int> FirstIndexOf(int count, At at, const std::shared_ptr<ILuObj>& object)
{
    for (int i = 0; i < count; ++i) {
        if (AsLuObj(at(i)) == object)
            return i;
    }
    return std::nullopt;
}

// A fresh motion in place of the target motion of the item, with the old one's span and
// geometry; nothing when the target is none of the item's motions.
std::shared_ptr<CLuMoveUnit> ModifyMoveUnitByMotion(const CLuGeometryItem& oldItem,
                                                    const std::shared_ptr<CLuGeometryItem>& copy,
                                                    const IMoveStraightModifier& modifier,
                                                    const std::shared_ptr<ILuObj>& target)
{
    if (!target)
        return nullptr;
    // The target is a unit of the old item, and the copy holds different objects, so only its
    // index carries over.
    const auto found = FirstIndexOf(
        oldItem.GetMoveUnitCount(), [&oldItem](int i) { return oldItem.GetMoveUnitAt(i); }, target);
    if (!found)
        return nullptr;
    const int i = *found;
    // Fetched before the replacement, because afterwards index i yields the new unit.
    const auto former = copy->GetMoveUnitAt(i);
    auto unit = CLuMoveUnit::New();
    // Where the item was at the former motion's end: the special path and the acceleration
    // stay behind.
    unit->SetMoveInfoBy(*former);
    copy->ReplaceMoveUnitAt(i, unit);
    unit->SetStart(former->GetStart());
    unit->SetFrameCount(former->GetFrameCount());
    std::shared_ptr<ILuGeometry> reference;
    if (i > 0)
        reference = copy->GetMoveUnitAt(i - 1);
    else
        reference = copy;
    // Runs last so that the modifier has the final say over the geometry taken from the former
    // motion.
    modifier.Modify(unit, reference);
    return unit;
}

// A motion inserted right after the one motion of the item that is selected; nothing when
// none or several are.
std::shared_ptr<CLuMoveUnit> AppendAndModifyMoveUnitBySelections(const CLuGeometryItem& oldItem,
                                                                 const std::shared_ptr<CLuGeometryItem>& copy,
                                                                 const IMoveStraightModifier& modifier,
                                                                 const std::shared_ptr<LuObjSet>& selection)
{
    if (!selection || selection->empty())
        return nullptr;
    // Becomes the insertion index, one past the selected motion. With motion 1 of 0 to 2 selected,
    // k is 2: the new unit goes in at 2, prev is 1 and next is 3. A second selected motion ends
    // the search without a result.
    std::optional<int> k;
    for (int i = 0; i < oldItem.GetMoveUnitCount(); ++i) {
        if (!selection->count(oldItem.GetMoveUnitAt(i)))
            continue;
        if (k)
            return nullptr;
        k = i + 1;
    }
    if (!k || *k > copy->GetMoveUnitCount())
        return nullptr;

    auto unit = CLuMoveUnit::New();
    copy->InsertMoveUnitAt(*k, unit);
    const auto prev = copy->GetMoveUnitAt(*k - 1);
    const auto next = copy->GetMoveUnitAt(*k + 1);
    const int start = prev->GetEnd();
    // Without a next motion, the room runs to the end of the item.
    const int gap = (next ? next->GetStart() : copy->GetFrameCount()) - start;
    // With 90 frames, prev ending at 40 and next starting at 50, this gives min(30, 10) = 10. With
    // next at 42 the gap is 2, so the minimum of 5 applies and overlaps next by 3 frames.
    int frames = std::min(copy->GetFrameCount() / 3, gap);
    if (frames < kMinMotionFrames)
        frames = kMinMotionFrames;
    unit->SetStart(start);
    unit->SetFrameCount(frames);
    // Needed after the span is set, since the minimum length can reach into the next motion or
    // past the item's end.
    copy->AdjustMoveTimeLine();

    // The motion starts where the selected one leaves the item.
    unit->SetMoveInfoBy(*prev);
    if (std::dynamic_pointer_cast<CLuStraightItem>(copy))
        unit->SetLineFlip(prev->GetLineFlip());
    modifier.Modify(unit, prev);
    return unit;
}

}  // namespace

void CMoveOnlyModifier::Modify(const std::shared_ptr<CLuMoveUnit>& unit,
                               const std::shared_ptr<ILuGeometry>& reference) const
{
    assert(unit && reference);
    // Sets an absolute position: a reference at (10, 20) with offset (5, 0) puts the motion at
    // (15, 20).
    unit->SetPos(reference->GetPos() + m_offset);
}

// Call this before adding units to the copy, because an index found in the old item is used on the
// copy unchanged. The search stops at the first list that holds the target, so at most one unit is
// removed.
void RemoveAnimationUnit(const std::shared_ptr<CLuGeometryItem>& copy, const std::shared_ptr<CLuGeometryItem>& oldItem,
                         const std::shared_ptr<ILuObj>& target)
{
    assert(copy && oldItem);
    if (!target)
        return;
    if (const auto i = LastIndexOf(
            oldItem->GetSfxUnitCount(), [&oldItem](int k) { return oldItem->GetSfxUnitAt(k); }, target)) {
        copy->RemoveSfxUnitAt(*i);
        return;
    }
    const auto oldWithAlpha = std::dynamic_pointer_cast<CLuGeometryItemWithAlpha>(oldItem);
    const auto copyWithAlpha = std::dynamic_pointer_cast<CLuGeometryItemWithAlpha>(copy);
    if (oldWithAlpha && copyWithAlpha) {
        if (const auto i = LastIndexOf(
                oldWithAlpha->GetAlphaUnitCount(), [&oldWithAlpha](int k) { return oldWithAlpha->GetAlphaUnitAt(k); },
                target)) {
            copyWithAlpha->RemoveAlphaUnitAt(*i);
            return;
        }
    }
    if (const auto i = LastIndexOf(
            oldItem->GetMoveUnitCount(), [&oldItem](int k) { return oldItem->GetMoveUnitAt(k); }, target))
        copy->RemoveMoveUnitAt(*i);
}

CAdd_MoveStraight::CAdd_MoveStraight(CQuilloDocument* document, std::shared_ptr<ILuItemOwner> owner,
                                     const std::shared_ptr<LuObjSet>& items, const luwx::geom::CPointF& offset,
                                     const std::shared_ptr<ILuObj>& target)
    : CReplaceItemsOnPage(document, kCmdId, std::move(owner))
{
    // A virtual call made during construction runs this class's version, not an override in a
    // derived class.
    InitMoveStraight(items, offset, target);
}

CAdd_MoveStraight::CAdd_MoveStraight(CQuilloDocument* document, std::shared_ptr<ILuItemOwner> owner,
                                     const std::shared_ptr<LuObjSet>& items, const IMoveStraightModifier* modifier,
                                     const std::shared_ptr<ILuObj>& target, const std::shared_ptr<LuObjSet>& selection)
    : CReplaceItemsOnPage(document, kCmdId, std::move(owner))
{
    InitMoveStraight(items, modifier, target, selection);
}

void CAdd_MoveStraight::InitMoveStraight(const std::shared_ptr<LuObjSet>& items, const luwx::geom::CPointF& offset,
                                         const std::shared_ptr<ILuObj>& target)
{
    // A local modifier is enough, as the nested call uses it only until it returns. The null
    // selection rules out insertion after a selected motion.
    const CMoveOnlyModifier modifier(offset);
    InitMoveStraight(items, &modifier, target, nullptr);
}

void CAdd_MoveStraight::InitMoveStraight(const std::shared_ptr<LuObjSet>& items, const IMoveStraightModifier* modifier,
                                         const std::shared_ptr<ILuObj>& target,
                                         const std::shared_ptr<LuObjSet>& selection)
{
    assert(modifier);
    if (!items || !modifier)
        return;
    for (const auto& object : *items) {
        const auto found = CopyOfItemOn<CLuGeometryItem>(*Owner(), object);
        if (!found)
            continue;
        const auto& item = found->item;
        const auto& copy = found->copy;

        // Used only when a motion is appended: 90 frames give 30, while 12 give 4, raised to 5.
        const int frames = std::max(copy->GetFrameCount() / 3, kMinMotionFrames);
        // Three ways in order of precedence: replace the target, insert after the single selected
        // motion, append at the end. Each is tried only if the one before made nothing.
        auto unit = ModifyMoveUnitByMotion(*item, copy, *modifier, target);
        if (!unit)
            unit = AppendAndModifyMoveUnitBySelections(*item, copy, *modifier, selection);
        if (!unit) {
            unit = copy->AppendNewMoveUnit(frames);
            if (!unit)
                continue;
            if (copy->GetMoveUnitCount() == 1) {
                // A 30-frame motion in a 90-frame item starts at 30. In a 4-frame item, a 5-frame
                // motion gives 0, so the start becomes 1.
                const int start = (copy->GetFrameCount() - unit->GetFrameCount()) / 2;
                unit->SetStart(start > 0 ? start : 1);
            }
            // The reference is a snapshot of the new unit, so it stays fixed while the modifier
            // changes the unit itself.
            modifier->Modify(unit, LuCreateCopy(unit));
        }
        ObjsToSelect().insert(unit);
        Replacements()[found->index] = found->Info();
    }
}

std::shared_ptr<ILuObj> CAdd_MoveStraight::ObjToSelect(bool done)
{
    if (GetReplacements().empty())
        return nullptr;
    // Replacements are keyed by item index.
    const SReplaceInfo& first = GetReplacements().begin()->second;
    if (!done)
        return first.oldItem;
    const auto copy = std::dynamic_pointer_cast<CLuGeometryItem>(first.newItem);
    if (copy && copy->GetMoveUnitCount() > 0)
        return copy->GetMoveUnitAt(copy->GetMoveUnitCount() - 1);
    return first.newItem;
}

CAdd_AlphaChanger::CAdd_AlphaChanger(CQuilloDocument* document, long id, std::shared_ptr<ILuItemOwner> owner,
                                     const std::shared_ptr<LuObjSet>& items, bool fadeIn,
                                     const std::shared_ptr<ILuObj>& target)
    : CReplaceItemsOnPage(document, id, std::move(owner))
{
    if (!items)
        return;
    for (const auto& object : *items) {
        const auto found = CopyOfItemOn<CLuGeometryItemWithAlpha>(*Owner(), object);
        // A mask takes no fade: left as it is, target and all.
        if (!found || found->item->IsMask())
            continue;
        const auto& item = found->item;
        const auto& copy = found->copy;

        // Takes the item as a parameter because it runs on a scratch copy when replacing and on
        // the real copy otherwise.
        const auto append = [fadeIn](CLuGeometryItemWithAlpha& owner, int frames) {
            return owner.AppendNewAlphaUnit(frames, fadeIn);
        };
        std::shared_ptr<CLuAlphaUnit> unit;
        const auto t = target
                           ? FirstIndexOf(
                                 item->GetAlphaUnitCount(), [&item](int i) { return item->GetAlphaUnitAt(i); }, target)
                           : std::nullopt;
        if (t) {
            // Made on a scratch copy so that the real copy's list does not grow and index t still
            // names the target's counterpart.
            unit = FreshUnitLike(copy, *item->GetAlphaUnitAt(*t), append);
            if (unit)
                copy->ReplaceAlphaUnitAt(*t, unit);
        } else if (target) {
            // The target is not a fade of this item: its counterpart, if there is one, leaves the
            // copy and the new fade takes over its span.
            unit = NewUnitOnTargetSpan(copy, item, target, [&](int frames) { return append(*copy, frames); });
        }
        // Reached without a target, or when the target has no span to take over. A failed in-place
        // replacement does not fall back to appending; the item is skipped below.
        if (!t && !unit)
            unit = append(*copy, copy->GetFrameCount() / 3);
        if (!unit)
            continue;
        ObjsToSelect().insert(unit);
        // Follows every route, since a unit's start may have been set after it was appended.
        copy->AdjustAlphaTimeLine();
        Replacements()[found->index] = found->Info();
    }
}

}  // namespace NLuCommand
