// The modifier table of the presets, the unit to replace, and the submit helpers behind them.

#include "view/animation/AnimationModifier.h"

#include "commands/SfxCommands.h"
#include "model/items/LuGeometryItem.h"
#include "model/services/LuEffectLookup.h"
#include "model/units/LuObjOwned.h"
#include "model/units/LuTimeline.h"
#include "view/animation/AnimationSettingInfo.h"

#include <map>

namespace NAddMotionCommand {
namespace {

// The selected geometry items as the commands take them; none when there are none.
std::shared_ptr<NLuCommand::LuObjSet> SelectedItems(IAnimationHost& host)
{
    auto items = std::make_shared<NLuCommand::LuObjSet>();
    for (const auto& item : host.GetSelectedGeoItems())
        items->insert(item);
    // Null instead of an empty set lets each helper below reject "nothing selected" and "no page"
    // in the same test, before a command is allocated.
    return items->empty() ? nullptr : items;
}

}  // namespace

// The command gets the modifier by address, without ownership. AddOrChangeAnimation drops its
// modifier soon after Submit returns, so the pointer must not be used later than that.
bool AddMove(IAnimationHost& host, const NLuCommand::IMoveStraightModifier& modifier,
             const std::shared_ptr<ILuObj>& target)
{
    auto items = SelectedItems(host);
    auto owner = host.GetItemOwner();
    if (!items || !owner)
        return false;
    // A replacement gets an empty set in place of the timeline selection; only a plain addition
    // hands over what is selected there.
    const auto selection = target ? std::make_shared<NLuCommand::LuObjSet>() : host.GetTimelineSelection();
    return host.Submit(
        new NLuCommand::CAdd_MoveStraight(host.GetDocument(), owner, items, &modifier, target, selection));
}

// Unlike AddMove, this gives the command a fixed offset, so there is no modifier to call back and
// no timeline selection to pass.
bool AddMotionCommand2(IAnimationHost& host, const luwx::geom::CPointF& offset, const std::shared_ptr<ILuObj>& target)
{
    auto items = SelectedItems(host);
    auto owner = host.GetItemOwner();
    if (!items || !owner)
        return false;
    return host.Submit(new NLuCommand::CAdd_MoveStraight(host.GetDocument(), owner, items, offset, target));
}

bool AddFade(IAnimationHost& host, bool fadeIn, const std::shared_ptr<ILuObj>& target)
{
    auto items = SelectedItems(host);
    auto owner = host.GetItemOwner();
    if (!items || !owner)
        return false;
    if (fadeIn)
        return host.Submit(new NLuCommand::CAdd_FadeIn(host.GetDocument(), owner, items, target));
    return host.Submit(new NLuCommand::CAdd_FadeOut(host.GetDocument(), owner, items, target));
}

bool AddSFX(IAnimationHost& host, int effectId, const std::vector<int>& answers, const std::shared_ptr<ILuObj>& target)
{
    auto items = SelectedItems(host);
    auto owner = host.GetItemOwner();
    const auto pageSize = host.GetPageSize();
    // The page size must be tested before it is dereferenced below. The effect lookup comes last,
    // so it is asked only when items, page and size are all there.
    if (!items || !owner || !pageSize || !NLuEffectLookup::Get().IsEffectSupplied(effectId))
        return false;
    const auto selection = target ? std::make_shared<NLuCommand::LuObjSet>() : host.GetTimelineSelection();
    return host.Submit(
        new NLuCommand::CAdd_SFX(host.GetDocument(), *pageSize, owner, items, effectId, answers, target, selection));
}

}  // namespace NAddMotionCommand

bool CFadeXXXAnimationModifier::Add(IAnimationHost& host, const std::shared_ptr<ILuObj>& target) const
{
    return NAddMotionCommand::AddFade(host, IsFadeIn(), target);
}

bool CSfxAnimationModifier::Add(IAnimationHost& host, const std::shared_ptr<ILuObj>& target) const
{
    // The variant goes in as a one-entry answer list, also when it is 0.
    return NAddMotionCommand::AddSFX(host, m_effectId, {m_param}, target);
}

bool CMoveAnimationModifier::Add(IAnimationHost& host, const std::shared_ptr<ILuObj>& target) const
{
    // The object passes itself as the straight-move modifier, so its Modify shapes the unit. The
    // special motions inherit this and differ only in the id that GetSpecialMoveId answers.
    return NAddMotionCommand::AddMove(host, *this, target);
}

void CMoveAnimationModifier::Modify(const std::shared_ptr<CLuMoveUnit>& unit,
                                    const std::shared_ptr<ILuGeometry>& reference) const
{
    if (!unit || !reference)
        return;
    // Position and rotation are both set from the reference, not added to the unit's own values,
    // so calling this again with the same reference gives the same result.
    unit->SetPos(reference->GetPos() + luwx::geom::CPointF(m_x, m_y));
    // The factor is one full turn in radians. With m_turns 1 or -1 the unit ends at the
    // reference's orientation, but a whole turn away in one direction or the other; 0 keeps the
    // rotation as it is.
    unit->SetRotation(reference->GetRotation() + m_turns * 6.283185307179586);
    unit->SetSpecialMoveId(GetSpecialMoveId());
}

// Tries the two fades, then the effect table, then the motion table. An id found in none of them
// gives null, which AddOrChangeAnimation turns into false.
std::shared_ptr<CAnimationModifier> CAnimationModifier::FromId(const wxSize& pageSize, int id, int param)
{
    // Effects: the id for variant 0, the id for any other variant, and whether the variant is
    // passed on (or 0 is).
    struct SEffect {
        int id0;
        int id1;
        // False where the variant is already spent on choosing between id0 and id1, or where both
        // ids are equal and the variant changes nothing.
        bool passParam;
    };
    static const std::map<int, SEffect> effects = {
        {0x1002, {0x46517133, 0x46517133, true}},  {0x1003, {0x46517132, 0x46517132, true}},
        {0x1004, {0x465E7B30, 0x465E7B30, true}},  {0x1005, {0x465420A8, 0x465420A6, false}},
        {0x1006, {0x465E7B31, 0x465E7B31, true}},  {0x1007, {0x4653A800, 0x4653A800, true}},
        {0x1008, {0x46552F10, 0x46552F10, true}},  {0x1010, {0x46552F11, 0x46552F11, false}},
        {0x1011, {0x46552F13, 0x46552F12, false}}, {0x1012, {0x46552F14, 0x46552F14, false}},
        {0x1013, {0x465420B6, 0x465420B6, true}},  {0x1014, {0x46517136, 0x46517136, true}},
        {0x1020, {0x46569390, 0x46569390, true}},  {0x1021, {0x46569391, 0x46569391, true}},
        {0x1022, {0x46569392, 0x46569392, true}},  {0x1023, {0x46569393, 0x46569393, true}},
        {0x1024, {0x46569394, 0x46569394, true}},  {0x1031, {0x46569396, 0x46569396, true}},
        {0x1032, {0x46569397, 0x46569397, true}},  {0x1033, {0x46569398, 0x46569398, true}},
        {0x1034, {0x46569399, 0x46569399, true}},  {0x2002, {0x46517135, 0x46517135, true}},
        {0x2003, {0x46517134, 0x46517134, true}},  {0x2004, {0x465E7B33, 0x465E7B33, true}},
        {0x2005, {0x465420A7, 0x465420A9, false}}, {0x2006, {0x465E7B32, 0x465E7B32, true}},
        {0x2007, {0x4653A801, 0x4653A801, true}},  {0x2008, {0x46552F15, 0x46552F15, true}},
        {0x2010, {0x46552F16, 0x46552F16, false}}, {0x2011, {0x46552F18, 0x46552F17, false}},
        {0x2012, {0x46552F19, 0x46552F19, false}}, {0x2013, {0x465420B9, 0x465420B9, true}},
        {0x2014, {0x46517137, 0x46517137, true}},  {0x2020, {0x465693A0, 0x465693A0, true}},
        {0x2021, {0x465693A1, 0x465693A1, true}},  {0x2022, {0x465693A2, 0x465693A2, true}},
        {0x2023, {0x465693A3, 0x465693A3, true}},  {0x2024, {0x465693A4, 0x465693A4, true}},
        {0x2031, {0x465693A6, 0x465693A6, true}},  {0x2032, {0x465693A7, 0x465693A7, true}},
        {0x2033, {0x465693A8, 0x465693A8, true}},  {0x2034, {0x465693A9, 0x465693A9, true}},
        {0x9001, {0x464D5CE5, 0x464D5CE5, true}},  {0x9002, {0x464D5CE6, 0x464D5CE6, true}},
        {0x9003, {0x464D5CE7, 0x464D5CE7, true}},  {0x9004, {0x464D5CE8, 0x464D5CE8, true}},
        {0x9010, {0x46623CD0, 0x46623CD0, true}},  {0x9011, {0x46623CD1, 0x46623CD1, true}},
        {0x9012, {0x46623CD2, 0x46623CD2, true}},  {0x9013, {0x464D5CD5, 0x464D5CD5, true}},
    };
    if (id == 0x1001)
        return std::make_shared<CFadeInAnimationModifier>();
    if (id == 0x2001)
        return std::make_shared<CFadeOutAnimationModifier>();
    if (const auto found = effects.find(id); found != effects.end()) {
        const SEffect& effect = found->second;
        // For 0x1005, param 0 gives effect 0x465420A8 and any other param 0x465420A6, both with
        // answer 0. For 0x1002 the effect stays the same and param itself is the answer.
        return std::make_shared<CSfxAnimationModifier>(param == 0 ? effect.id0 : effect.id1,
                                                       effect.passParam ? param : 0);
    }

    // Motions: the direction by the low digit of the group (1 up, 2 side, 3 down; 4, 5, 6
    // the rotating straight ones), the special move by the group.
    const int w5 = pageSize.x / 5;
    const int h5 = pageSize.y / 5;
    // Any param but 0 counts as the opposite direction. It flips sideways offsets and the sense of
    // rotation; up and down offsets ignore it.
    const int sign = param == 0 ? 1 : -1;
    enum EDir { up, side, down };
    struct SMove {
        EDir dir;
        bool turns;
        int special;  // -1: a straight motion
    };
    static const std::map<int, SMove> moves = {
        {0x8001, {up, false, -1}}, {0x8002, {down, false, -1}}, {0x8003, {side, false, -1}},
        {0x8004, {up, true, -1}},  {0x8005, {down, true, -1}},  {0x8006, {side, true, -1}},
        {0x8011, {up, false, 1}},  {0x8012, {side, false, 1}},  {0x8013, {down, false, 1}},
        {0x8021, {up, false, 2}},  {0x8022, {side, false, 2}},  {0x8023, {down, false, 2}},
        {0x8031, {up, false, 10}}, {0x8032, {side, false, 10}}, {0x8033, {down, false, 10}},
        {0x8035, {up, false, 11}}, {0x8036, {side, false, 11}}, {0x8037, {down, false, 11}},
    };
    const auto found = moves.find(id);
    if (found == moves.end())
        return nullptr;
    const SMove& move = found->second;
    // On a 720 x 540 page, 0x8003 with param 1 gives (-144, 0), and 0x8004 with param 1 gives (0,
    // -108) with one negative turn.
    const double x = move.dir == side ? sign * w5 : 0;
    const double y = move.dir == up ? -h5 : move.dir == down ? h5 : 0;
    // Special motions are built without turns, so a table row with both a special move and turns
    // would lose the turns.
    if (move.special >= 0)
        return std::make_shared<CMoveSpecialAnimationModifier>(x, y, move.special);
    return std::make_shared<CMoveAnimationModifier>(x, y, move.turns ? sign : 0);
}

namespace {

// The genre of units that a kind replaces; 0 for no kind.
int GenreOfKind(int typeNum)
{
    switch (typeNum) {
    case SAnimationSettingInfo::type_Appear:
        return ILuAnimationUnitType::ag_Entering;
    case SAnimationSettingInfo::type_Disappear:
        return ILuAnimationUnitType::ag_Leaving;
    case SAnimationSettingInfo::type_Move:
        return ILuAnimationUnitType::ag_Move;
    case SAnimationSettingInfo::type_Emphasis:
        return ILuAnimationUnitType::ag_Between;
    default:
        return 0;
    }
}

}  // namespace

std::shared_ptr<ILuObj> GetAnimationUnitToReplace(IAnimationHost& host, int typeNum)
{
    const int genre = GenreOfKind(typeNum);
    const auto items = host.GetSelectedGeoItems();
    // Genre 0 has to stop here, since it stands for an unknown kind and must not be compared with
    // the units' genres.
    if (genre == 0 || items.empty() || !items.front())
        return nullptr;
    const auto units = items.front()->GetAnimationUnits(false);
    if (!units)
        return nullptr;
    // Sorted by key, so the wanted unit is the first entry once the loop is done.
    std::map<int, std::shared_ptr<ILuAnimationUnitType>> byKey;
    for (const auto& unit : *units) {
        // The cast of a null unit gives null, so it is harmless before the test below. Units
        // without a life time are skipped because they have no start or end to sort by.
        const auto* span = dynamic_cast<const ILuLifeTimeKeeper*>(unit.get());
        if (!unit || !span || unit->GetAnimationUnitGenre() != genre)
            continue;
        // Ends are negated so that the latest sorts first: ends 30 and 50 become -30 and -50, and
        // -50 leads. Assigning through the index overwrites an equal key, which is why the later
        // unit wins a tie.
        byKey[typeNum == SAnimationSettingInfo::type_Appear ? span->GetStart() : -span->GetEnd()] = unit;
    }
    if (byKey.empty())
        return nullptr;
    return std::dynamic_pointer_cast<ILuObj>(byKey.begin()->second);
}

bool AddOrChangeAnimation(IAnimationHost& host, int presetId, int param, int targetMode, int typeNum)
{
    // Required for every preset, even the fades, whose modifiers make no use of the size.
    const auto pageSize = host.GetPageSize();
    if (!pageSize)
        return false;
    const auto modifier = CAnimationModifier::FromId(*pageSize, presetId, param);
    if (!modifier)
        return false;
    // Stays null for tm_Add, and also when a replace mode finds no fitting unit; the modifier then
    // adds instead of replacing.
    std::shared_ptr<ILuObj> target;
    if (targetMode == tm_ReplaceSelected) {
        const auto active = host.GetActiveObjects();
        // Exactly one active object is needed, as several would leave it open which one to
        // replace.
        if (active.size() == 1 && std::dynamic_pointer_cast<ILuAnimationUnitType>(active.front()))
            target = active.front();
    } else if (targetMode == tm_ReplaceOfKind) {
        target = GetAnimationUnitToReplace(host, typeNum);
    }
    return modifier->Add(host, target);
}
