#include "commands/SfxCommands.h"

#include "commands/AnimationUnitCommands.h"
#include "commands/GenericCommands.h"
#include "model/items/LuGeometryItem.h"
#include "model/services/LuEffectLookup.h"
#include "model/store/PropId.h"
#include "model/units/LuAlphaUnit.h"
#include "model/units/LuMoveUnit.h"
#include "model/units/LuSfxUnit.h"

#include <algorithm>
#include <map>
#include <optional>

namespace NLuCommand {

namespace {

// The shortest emphasis inserted after a selected one.
constexpr int kMinInsertedFrames = 5;

// The target's index among the item's effect units.
std::optional<int> GetReplaceIxToAddSfx(const CLuGeometryItem& item, const std::shared_ptr<ILuObj>& target)
{
    for (int i = 0; i < item.GetSfxUnitCount(); ++i) {
        if (AsLuObj(item.GetSfxUnitAt(i)) == target)
            return i;
    }
    return std::nullopt;
}

// The index of the emphasis after which a new emphasis goes: only when the one object of the
// item in the selection is an emphasis of it.
std::optional<int> GetReplaceIxToAddSfx(const CLuGeometryItem& item, const LuObjSet& selection)
{
    std::shared_ptr<ILuObj> remembered;
    for (const auto& object : selection) {
        const auto* owned = dynamic_cast<const IOwnedBySomebody*>(object.get());
        if (!owned || owned->GetOwnerObj().get() != static_cast<const ILuObj*>(&item))
            continue;
        if (remembered)
            return std::nullopt;
        const auto* unit = dynamic_cast<const CLuSfxUnit*>(object.get());
        if (!unit || unit->GetAnimationUnitGenre() != ILuAnimationUnitType::ag_Between)
            return std::nullopt;
        remembered = object;
    }
    return remembered ? GetReplaceIxToAddSfx(item, remembered) : std::nullopt;
}

// Puts the unit at index k of the item's effect units, from the end of the unit before it,
// a third of the item long within the room to the next unit but at least 5 frames; later
// units are pushed and the item lengthened as needed.
void InsertNewSfx(CLuGeometryItem& item, const std::shared_ptr<CLuSfxUnit>& unit, int k)
{
    item.InsertSfxUnitAt(k, unit);
    const auto before = item.GetSfxUnitAt(k - 1);
    const auto after = item.GetSfxUnitAt(k + 1);
    const int start = before ? before->GetEnd() : 0;
    const int gap = (after ? after->GetStart() : item.GetFrameCount()) - start;
    int frames = std::min(item.GetFrameCount() / 3, gap);
    if (frames < kMinInsertedFrames)
        frames = kMinInsertedFrames;
    unit->SetStart(start);
    unit->SetFrameCount(frames);
    item.AdjustSfxTimeLine();
}

// Stores the effect's initial parameters on the unit through their tags, in ascending id
// order; ids the program has no tag for are passed over.
void StoreInitialProperties(const std::shared_ptr<CLuSfxUnit>& unit, int effectId, const std::vector<int>& answers,
                            const wxSize& pageSize)
{
    std::map<int, double> properties;
    if (!NLuEffectLookup::Get().GetInitialProperties(effectId, answers, pageSize, properties))
        return;
    const std::shared_ptr<ILuObj> object = unit;
    for (const auto& [id, value] : properties) {
        if (const NPropId::CTagBase* tag = NPropId::TagFromId(id))
            tag->Set(object, value);
    }
}

}  // namespace

CAdd_SFX::CAdd_SFX(CQuilloDocument* document, const wxSize& pageSize, std::shared_ptr<ILuItemOwner> owner,
                   const std::shared_ptr<LuObjSet>& items, int effectId, const std::vector<int>& answers,
                   const std::shared_ptr<ILuObj>& target, const std::shared_ptr<LuObjSet>& selection)
    : CReplaceItemsOnPage(document, kCmdId, std::move(owner))
{
    const ILuEffectLookup& effects = NLuEffectLookup::Get();
    if (!items || !effects.IsEffectSupplied(effectId))
        return;
    const int type = effects.GetEffectType(effectId);
    for (const auto& object : *items) {
        const auto found = CopyOfItemOn<CLuGeometryItem>(*Owner(), object);
        if (!found)
            continue;
        const auto& item = found->item;
        const auto& copy = found->copy;
        std::optional<int> r;
        if (target)
            r = GetReplaceIxToAddSfx(*item, target);
        else if (selection && type == ILuEffectLookup::et_Between)
            r = GetReplaceIxToAddSfx(*item, *selection);

        const auto append = [type](CLuGeometryItem& owner, int frames) { return owner.AppendNewSfxUnit(frames, type); };
        std::shared_ptr<CLuSfxUnit> unit;
        if (!r) {
            if (target)
                unit = NewUnitOnTargetSpan(copy, item, target, [&](int frames) { return append(*copy, frames); });
            if (!unit)
                unit = append(*copy, item->GetFrameCount() / 3);
        } else {
            unit = FreshUnitLike(copy, *item->GetSfxUnitAt(*r), append);
            if (unit && target)
                copy->ReplaceSfxUnitAt(*r, unit);
            else if (unit)
                InsertNewSfx(*copy, unit, *r + 1);
        }
        if (!unit)
            continue;
        unit->SetSfxID(effectId);
        ObjsToSelect().insert(unit);
        StoreInitialProperties(unit, effectId, answers, pageSize);
        copy->AdjustSfxTimeLine();
        Replacements()[found->index] = found->Info();
    }
}

CPasteEffect::CPasteEffect(CQuilloDocument* document, std::shared_ptr<ILuItemOwner> owner,
                           const std::shared_ptr<LuObjVector>& items, const std::shared_ptr<LuObjVector>& units)
    : CReplaceItemsOnPage(document, kCmdId, std::move(owner))
{
    if (!items || !units)
        return;
    for (const auto& object : *items) {
        const auto found = CopyOfItemOn<CLuGeometryItem>(*Owner(), object);
        if (!found)
            continue;
        const auto& copy = found->copy;
        const auto withAlpha = std::dynamic_pointer_cast<CLuGeometryItemWithAlpha>(copy);
        bool moves = false, alphas = false, effects = false;
        for (const auto& pasted : *units) {
            if (const auto move = std::dynamic_pointer_cast<CLuMoveUnit>(pasted)) {
                if (!moves)
                    copy->RemoveAllMoveUnits();
                moves = true;
                if (auto unit = LuCreateCopy(move))
                    copy->InsertMoveUnitAt(copy->GetMoveUnitCount(), unit);
            } else if (const auto alpha = std::dynamic_pointer_cast<CLuAlphaUnit>(pasted)) {
                // A mask takes no fades, like an item without alpha.
                if (!withAlpha || withAlpha->IsMask())
                    continue;
                if (!alphas)
                    withAlpha->RemoveAllAlphaUnits();
                alphas = true;
                if (auto unit = LuCreateCopy(alpha))
                    withAlpha->InsertAlphaUnitAt(withAlpha->GetAlphaUnitCount(), unit);
            } else if (const auto sfx = std::dynamic_pointer_cast<CLuSfxUnit>(pasted)) {
                if (!effects)
                    copy->RemoveAllSfxUnits();
                effects = true;
                if (auto unit = LuCreateCopy(sfx))
                    copy->InsertSfxUnitAt(copy->GetSfxUnitCount(), unit);
            }
        }
        if (moves || alphas || effects)
            Replacements()[found->index] = found->Info();
    }
}

}  // namespace NLuCommand
