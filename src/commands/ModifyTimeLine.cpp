#include "commands/ModifyTimeLine.h"

#include "commands/GenericCommands.h"

#include <algorithm>
#include "model/items/LuGeometryItem.h"
#include "model/services/LuEffectLookup.h"
#include "model/store/PropId.h"
#include "model/units/LuAlphaUnit.h"
#include "model/units/LuMoveUnit.h"
#include "model/units/LuSfxUnit.h"

namespace NLuCommand {

CModifyTimeLine2::SUnit::SState CModifyTimeLine2::SUnit::SState::ReadFromObj(const ILuLifeTimeKeeper& object, int a,
                                                                             int b)
{
    SState state;
    state.start = object.GetStart() + a;
    state.frameCount = std::max(0, object.GetEnd() + b - state.start);
    return state;
}

void CModifyTimeLine2::SUnit::SState::WriteToObj(ILuLifeTimeKeeper& object) const
{
    object.SetStart(start);
    object.SetFrameCount(frameCount);
}

CModifyTimeLine2::SUnit CModifyTimeLine2::SUnit::ReadFromObj(const std::shared_ptr<ILuLifeTimeKeeper>& object, int a,
                                                             int b)
{
    SUnit unit;
    unit.object = object;
    unit.before = SState::ReadFromObj(*object, 0, 0);
    unit.after = SState::ReadFromObj(*object, a, b);
    unit.stored = CStoredValues(*object, {NPropId::ip_StartFrame.Id(), NPropId::ip_LifeTime.Id()});
    return unit;
}

CModifyTimeLine2::CModifyTimeLine2(CQuilloDocument* document, const std::shared_ptr<ILuItemOwner>& /*owner*/,
                                   const std::shared_ptr<LuObjVector>& objects, int dStart, int dEnd)
    : CCommandBase(document, kCmdId)
{
    if ((dStart == 0 && dEnd == 0) || !objects)
        return;
    for (const auto& object : *objects) {
        auto keeper = std::dynamic_pointer_cast<ILuLifeTimeKeeper>(object);
        if (!keeper)
            continue;
        m_units.push_back(SUnit::New(keeper, dStart, dEnd));
        if (dStart != dEnd && std::dynamic_pointer_cast<CLuItem>(object))
            AddFollowers(object, dStart, dEnd - dStart);
    }
}

void CModifyTimeLine2::AddFollowers(const std::shared_ptr<ILuObj>& object, int dStart, int delta)
{
    const auto follow = [this, delta](const auto& unit) { m_units.push_back(SUnit::New(unit, delta, delta)); };
    // Trailing fade-outs, back to the last fade-in.
    if (const auto* item = dynamic_cast<const CLuGeometryItemWithAlpha*>(object.get())) {
        for (int i = item->GetAlphaUnitCount() - 1; i >= 0; --i) {
            const auto unit = item->GetAlphaUnitAt(i);
            if (!unit || unit->IsFadeIn())
                break;
            follow(unit);
        }
    }
    const auto* item = dynamic_cast<const CLuGeometryItem*>(object.get());
    if (!item)
        return;
    // Trailing exit effects; an effect of any other type (none known included) stops them.
    for (int i = item->GetSfxUnitCount() - 1; i >= 0; --i) {
        const auto unit = item->GetSfxUnitAt(i);
        if (!unit || unit->GetSfxType() != ILuEffectLookup::et_Leaving)
            break;
        follow(unit);
    }
    // Motions keep their page frames only while the start moves.
    if (dStart != 0) {
        for (int i = item->GetMoveUnitCount() - 1; i >= 0; --i) {
            if (const auto unit = item->GetMoveUnitAt(i))
                follow(unit);
        }
    }
}

bool CModifyTimeLine2::DoOrUndoCore(bool done)
{
    for (const auto& unit : m_units) {
        (done ? unit.after : unit.before).WriteToObj(*unit.object);
        if (!done)
            unit.stored.ForgetUnstored(*unit.object);
    }
    return true;
}

std::shared_ptr<ILuObj> CModifyTimeLine2::ObjToSelect(bool)
{
    return m_units.empty() ? nullptr : AsLuObj(m_units.front().object);
}

}  // namespace NLuCommand
