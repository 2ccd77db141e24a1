#pragma once
// Motions and fades for the selected items: a straight motion (CAdd_MoveStraight), a fade-in
// and a fade-out (CAdd_FadeIn, CAdd_FadeOut). Each adds a new unit to a copy of every item,
// or turns an existing animation unit of the item (the target) into one of its own kind on
// the target's place of the timeline; do swaps the copies in, undo the originals back. The
// created units are selected once after the first do.
//
// IMoveStraightModifier shapes a new motion from a reference geometry; RemoveAnimationUnit
// takes the target's counterpart out of a copy, for every command that changes a unit of one
// kind into another.

#include "commands/CommandBase.h"
#include "commands/ReplaceItems.h"
#include "model/items/LuGeometry.h"
#include "model/items/LuGeometryItem.h"
#include "model/units/LuMoveUnit.h"
#include "resources/CommandIds.h"
#include "toolbox/Geometry.h"

#include <memory>
#include <optional>

namespace NLuCommand {

// Shapes a newly made motion from its reference: the item for the item's first motion,
// otherwise the motion before it.
class IMoveStraightModifier {
public:
    virtual void Modify(const std::shared_ptr<CLuMoveUnit>& unit,
                        const std::shared_ptr<ILuGeometry>& reference) const = 0;
    virtual ~IMoveStraightModifier() = default;
};

// Puts the motion at the reference's position plus an offset; changes nothing else.
class CMoveOnlyModifier : public IMoveStraightModifier {
public:
    explicit CMoveOnlyModifier(const luwx::geom::CPointF& offset) : m_offset(offset) {}
    void Modify(const std::shared_ptr<CLuMoveUnit>& unit, const std::shared_ptr<ILuGeometry>& reference) const override;

private:
    luwx::geom::CPointF m_offset;
};

// An item of the owner with the deep copy that an edit of its units changes.
template <class Item>
struct SItemCopy {
    int index;
    std::shared_ptr<Item> item;
    std::shared_ptr<Item> copy;
    CReplaceItemsOnPage::SReplaceInfo Info() const { return {item, copy}; }
};

// The object as an Item of the owner, with its index and a deep copy; nothing for an object
// of another kind or one that is not in the owner's list.
template <class Item>
std::optional<SItemCopy<Item>> CopyOfItemOn(const ILuItemOwner& owner, const std::shared_ptr<ILuObj>& object)
{
    auto item = std::dynamic_pointer_cast<Item>(object);
    if (!item)
        return std::nullopt;
    const auto index = owner.GetItemIndex(item);
    if (!index)
        return std::nullopt;
    auto copy = LuCreateCopy(item);
    if (!copy)
        return std::nullopt;
    return SItemCopy<Item>{*index, std::move(item), std::move(copy)};
}

// Removes from the copy the unit that has the target's place in the old item: looked for
// among its effect units, then its fades (for an item that takes them), then its motions,
// each list from the last unit to the first. A target that is none of the item's units
// removes nothing.
void RemoveAnimationUnit(const std::shared_ptr<CLuGeometryItem>& copy, const std::shared_ptr<CLuGeometryItem>& oldItem,
                         const std::shared_ptr<ILuObj>& target);

// A new unit on the target's span, for a target of another kind: the target's counterpart
// goes from the copy (RemoveAnimationUnit), append(frames) makes the new unit of the target's
// length, which then starts where the target did. Nothing for a target without a span.
template <class Append>
auto NewUnitOnTargetSpan(const std::shared_ptr<CLuGeometryItem>& copy, const std::shared_ptr<CLuGeometryItem>& oldItem,
                         const std::shared_ptr<ILuObj>& target, Append append) -> decltype(append(0))
{
    const auto* span = dynamic_cast<const ILuLifeTimeKeeper*>(target.get());
    if (!span)
        return nullptr;
    const int start = span->GetStart();
    const int frames = span->GetFrameCount();
    RemoveAnimationUnit(copy, oldItem, target);
    auto unit = append(frames);
    if (unit)
        unit->SetStart(start);
    return unit;
}

// A unit with the settings of a freshly added one and the span of former, not placed in the
// copy: append(item, frames) makes it on a scratch copy of the copy, which is then dropped.
template <class Unit, class Item, class Append>
std::shared_ptr<Unit> FreshUnitLike(const std::shared_ptr<Item>& copy, const Unit& former, Append append)
{
    const auto scratch = LuCreateCopy(copy);
    std::shared_ptr<Unit> unit = scratch ? append(*scratch, former.GetFrameCount()) : nullptr;
    if (unit) {
        unit->SetStart(former.GetStart());
        unit->SetFrameCount(former.GetFrameCount());
    }
    return unit;
}

// "Add Animation - Move Linearly" (cid_itemde_straightmove).
//
// Per geometry item of the owner: a target motion of the item is replaced in place by a
// fresh motion of its span; else, with exactly one motion of the item selected, a motion is
// inserted right after it (a third of the item but within the room to the next motion, at
// least 5 frames; later motions pushed, the item lengthened); else a motion of a third of the
// item (at least 5 frames) is appended after the last one, and an item's only motion is
// centred in the item. A new motion starts from the geometry of the motion (or item) before
// it; the modifier then shapes it.
class CAdd_MoveStraight : public CReplaceItemsOnPage, public CCommandWithObjsToSelectJustAfter {
public:
    static constexpr long kCmdId = cid_itemde_straightmove;

    // The motion goes by the offset from where the item is before it.
    CAdd_MoveStraight(CQuilloDocument* document, std::shared_ptr<ILuItemOwner> owner,
                      const std::shared_ptr<LuObjSet>& items, const luwx::geom::CPointF& offset,
                      const std::shared_ptr<ILuObj>& target);
    // The modifier is used here only, not kept. selection: every object selected in the view
    // (only without a target), possibly empty.
    CAdd_MoveStraight(CQuilloDocument* document, std::shared_ptr<ILuItemOwner> owner,
                      const std::shared_ptr<LuObjSet>& items, const IMoveStraightModifier* modifier,
                      const std::shared_ptr<ILuObj>& target, const std::shared_ptr<LuObjSet>& selection);

    virtual void InitMoveStraight(const std::shared_ptr<LuObjSet>& items, const luwx::geom::CPointF& offset,
                                  const std::shared_ptr<ILuObj>& target);
    virtual void InitMoveStraight(const std::shared_ptr<LuObjSet>& items, const IMoveStraightModifier* modifier,
                                  const std::shared_ptr<ILuObj>& target, const std::shared_ptr<LuObjSet>& selection);

    // Of the item of the lowest index: after do the last motion of its copy (or the copy
    // without motions), after undo the old item; nothing without items.
    std::shared_ptr<ILuObj> ObjToSelect(bool done) override;
    std::shared_ptr<LuObjSet> GetObjsToSelectJustAfter() override { return Impl(); }
};

// A fade added to the selected items that take fades, or a target unit changed into one.
// Mask items take no fade: they are left out, units and all.
class CAdd_AlphaChanger : public CReplaceItemsOnPage, public CCommandWithObjsToSelectJustAfter {
public:
    CAdd_AlphaChanger(CQuilloDocument* document, long id, std::shared_ptr<ILuItemOwner> owner,
                      const std::shared_ptr<LuObjSet>& items, bool fadeIn, const std::shared_ptr<ILuObj>& target);

    std::shared_ptr<LuObjSet> GetObjsToSelectJustAfter() override { return Impl(); }
};

// "Add Animation - Fade In" (cid_itemde_fadein): first on the item, a third of it long.
class CAdd_FadeIn : public CAdd_AlphaChanger {
public:
    static constexpr long kCmdId = cid_itemde_fadein;
    CAdd_FadeIn(CQuilloDocument* document, std::shared_ptr<ILuItemOwner> owner, const std::shared_ptr<LuObjSet>& items,
                const std::shared_ptr<ILuObj>& target)
        : CAdd_AlphaChanger(document, kCmdId, std::move(owner), items, true, target)
    {
    }
};

// "Add Animation - Fade Out" (cid_itemde_fadeout): last on the item, ending with it.
class CAdd_FadeOut : public CAdd_AlphaChanger {
public:
    static constexpr long kCmdId = cid_itemde_fadeout;
    CAdd_FadeOut(CQuilloDocument* document, std::shared_ptr<ILuItemOwner> owner, const std::shared_ptr<LuObjSet>& items,
                 const std::shared_ptr<ILuObj>& target)
        : CAdd_AlphaChanger(document, kCmdId, std::move(owner), items, false, target)
    {
    }
};

}  // namespace NLuCommand
