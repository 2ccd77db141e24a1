// The move, alpha and effect unit lists of geometry items: index rules and links back to the
// item, the frames a unit may occupy between its neighbours, the rule that keeps a list
// consecutive and grows the item, and copies. Each rule is checked on all three lists, which
// differ only where noted.

#include "model/units/LuAlphaUnit.h"
#include "model/units/LuMoveUnit.h"
#include "model/units/LuSfxUnit.h"

#include "TestGeometryItems.h"
#include "resources/LocDependString.h"

#include <functional>
#include <gtest/gtest.h>

namespace lu_unit_owners_test {

using namespace NPropId;
using quillo_test::CTestShape;

namespace {

using UnitPtr = std::shared_ptr<CLuObj>;

// One of the three lists, driven through its owner interface.
struct SUnitKind {
    const char* name;
    std::function<UnitPtr()> make;
    std::function<void(CTestShape&, int, const UnitPtr&)> insert;
    std::function<void(CTestShape&, int, const UnitPtr&)> replace;
    std::function<void(CTestShape&, int)> remove;
    std::function<void(CTestShape&)> removeAll;
    std::function<void(CTestShape&)> adjust;
    std::function<int(const CTestShape&)> count;
    std::function<UnitPtr(const CTestShape&, int)> at;
    // The container as the item holds it.
    std::function<std::vector<UnitPtr>(const CTestShape&)> held;
    // What sets the kinds apart.
    int lowestAfterItemStart;  // a move never begins on the item's first frame
    bool removeUnlinks;
    bool removeAllUnlinks;
};

template <class Unit>
std::shared_ptr<Unit> As(const UnitPtr& unit)
{
    return std::dynamic_pointer_cast<Unit>(unit);
}

template <class List>
std::vector<UnitPtr> Held(const List* list)
{
    return std::vector<UnitPtr>(list->begin(), list->end());
}

const std::vector<SUnitKind>& Kinds()
{
    static const std::vector<SUnitKind> kinds = {
        {"move", [] { return CLuMoveUnit::New(); },
         [](CTestShape& item, int i, const UnitPtr& u) { item.InsertMoveUnitAt(i, As<CLuMoveUnit>(u)); },
         [](CTestShape& item, int i, const UnitPtr& u) { item.ReplaceMoveUnitAt(i, As<CLuMoveUnit>(u)); },
         [](CTestShape& item, int i) { item.RemoveMoveUnitAt(i); }, [](CTestShape& item) { item.RemoveAllMoveUnits(); },
         [](CTestShape& item) { item.AdjustMoveTimeLine(); },
         [](const CTestShape& item) { return item.GetMoveUnitCount(); },
         [](const CTestShape& item, int i) -> UnitPtr { return item.GetMoveUnitAt(i); },
         [](const CTestShape& item) { return Held(item.GetMoveUnitVector()); }, 1, true, true},
        {"alpha", [] { return CLuAlphaUnit::New(); },
         [](CTestShape& item, int i, const UnitPtr& u) { item.InsertAlphaUnitAt(i, As<CLuAlphaUnit>(u)); },
         [](CTestShape& item, int i, const UnitPtr& u) { item.ReplaceAlphaUnitAt(i, As<CLuAlphaUnit>(u)); },
         [](CTestShape& item, int i) { item.RemoveAlphaUnitAt(i); },
         [](CTestShape& item) { item.RemoveAllAlphaUnits(); }, [](CTestShape& item) { item.AdjustAlphaTimeLine(); },
         [](const CTestShape& item) { return item.GetAlphaUnitCount(); },
         [](const CTestShape& item, int i) -> UnitPtr { return item.GetAlphaUnitAt(i); },
         [](const CTestShape& item) { return Held(item.GetAlphaUnitVector()); }, 0, false, true},
        {"effect", [] { return CLuSfxUnit::New(); },
         [](CTestShape& item, int i, const UnitPtr& u) { item.InsertSfxUnitAt(i, As<CLuSfxUnit>(u)); },
         [](CTestShape& item, int i, const UnitPtr& u) { item.ReplaceSfxUnitAt(i, As<CLuSfxUnit>(u)); },
         [](CTestShape& item, int i) { item.RemoveSfxUnitAt(i); }, [](CTestShape& item) { item.RemoveAllSfxUnits(); },
         [](CTestShape& item) { item.AdjustSfxTimeLine(); },
         [](const CTestShape& item) { return item.GetSfxUnitCount(); },
         [](const CTestShape& item, int i) -> UnitPtr { return item.GetSfxUnitAt(i); },
         [](const CTestShape& item) { return Held(item.GetSfxUnitVector()); }, 0, false, false},
    };
    return kinds;
}

ILuLifeTimeKeeper& Span(const UnitPtr& unit)
{
    return *dynamic_cast<ILuLifeTimeKeeper*>(unit.get());
}

std::shared_ptr<ILuObj> Owner(const UnitPtr& unit)
{
    return dynamic_cast<IOwnedBySomebody&>(*unit).GetOwnerObj();
}

// A new unit at relative frames [start, start + length].
UnitPtr MakeUnit(const SUnitKind& kind, int start, int length)
{
    UnitPtr unit = kind.make();
    Span(unit).SetStart(start);
    Span(unit).SetFrameCount(length);
    return unit;
}

std::shared_ptr<CTestShape> Item(int start, int lifeTime)
{
    auto item = CTestShape::New();
    item->Set(ip_StartFrame, start);
    item->Set(ip_LifeTime, lifeTime);
    return item;
}

using Frames = LuFramePair;

}  // namespace

// A unit's frames count from its item's start; alone on its item it may take from the item's
// start (a move: one frame later) to one past the item's end.
TEST(LuUnitOwners, LoneUnitSpanFollowsItsItem)
{
    for (const SUnitKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        auto item = Item(10, 5);
        const UnitPtr unit = MakeUnit(kind, 2, 3);
        kind.insert(*item, 0, unit);
        EXPECT_EQ(12, Span(unit).GetAbsStart());
        EXPECT_EQ(15, Span(unit).GetAbsEnd());
        EXPECT_EQ(Frames(10 + kind.lowestAfterItemStart, 16), Span(unit).GetOccupiableTime());
        Span(unit).SetAbsStart(14);
        EXPECT_EQ(4, Span(unit).GetStart());

        // An item that lives to the end of a page of 30 frames reaches to frame 30.
        item->Set(ip_DieAtEndOfPage, true);
        EXPECT_EQ(Frames(10 + kind.lowestAfterItemStart, 31), Span(unit).GetOccupiableTime2(30));
        // Never less than one frame after the item's start.
        EXPECT_EQ(Frames(10 + kind.lowestAfterItemStart, 12), Span(unit).GetOccupiableTime2(4));
    }
}

// Three units at relative [1, 5], [5, 9], [9, 12] on an item from frame 10 for 12 frames:
// each may reach from the end of the one before to one past the start of the one after.
TEST(LuUnitOwners, UnitsBetweenNeighbours)
{
    for (const SUnitKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        auto item = Item(10, 12);
        const UnitPtr units[] = {MakeUnit(kind, 1, 4), MakeUnit(kind, 5, 4), MakeUnit(kind, 9, 3)};
        for (int i = 0; i < 3; ++i)
            kind.insert(*item, i, units[i]);
        EXPECT_EQ(Frames(10 + kind.lowestAfterItemStart, 16), Span(units[0]).GetOccupiableTime());
        EXPECT_EQ(Frames(15, 20), Span(units[1]).GetOccupiableTime());
        EXPECT_EQ(Frames(19, 23), Span(units[2]).GetOccupiableTime());
        EXPECT_EQ(Frames(15, 20), Span(units[1]).GetOccupiableTime2(100));

        // A unit linked to the item but not in its list has no neighbours.
        const UnitPtr stray = MakeUnit(kind, 3, 1);
        kind.insert(*item, 3, stray);
        kind.remove(*item, 3);
        if (!kind.removeUnlinks) {
            EXPECT_EQ(Frames(10 + kind.lowestAfterItemStart, 23), Span(stray).GetOccupiableTime());
        }
    }
}

// Without an owner, or once the item is gone, a unit answers on its own frames.
TEST(LuUnitOwners, UnitWithoutItem)
{
    for (const SUnitKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const UnitPtr unit = MakeUnit(kind, 4, 2);
        EXPECT_EQ(nullptr, Owner(unit));
        EXPECT_EQ(4, Span(unit).GetAbsStart());
        EXPECT_EQ(Frames(0, 16000), Span(unit).GetOccupiableTime());
        EXPECT_EQ(Frames(0, 16000), Span(unit).GetOccupiableTime2(50));

        auto item = Item(10, 20);
        kind.insert(*item, 0, unit);
        EXPECT_EQ(item, Owner(unit));
        item.reset();  // the weak link does not keep the item alive
        EXPECT_EQ(nullptr, Owner(unit));
        EXPECT_EQ(4, Span(unit).GetAbsStart());
        EXPECT_EQ(6, Span(unit).GetAbsEnd());
        EXPECT_EQ(Frames(0, 16000), Span(unit).GetOccupiableTime());
    }
}

// [0, 10] then [4, 8]: the second is pushed to [10, 14] and keeps its length; the item grows
// to cover it and never shrinks; a gap after a unit stays.
TEST(LuUnitOwners, ConsecutiveSpansGrowTheItem)
{
    struct Case {
        int itemFrames;
        std::vector<std::pair<int, int>> spans;  // start, length
        std::vector<int> startsAfter;
        int itemFramesAfter;
    };
    const Case cases[] = {
        {12, {{0, 10}, {4, 4}}, {0, 10}, 14},
        {20, {{0, 10}, {4, 4}}, {0, 10}, 20},
        {5, {{0, 10}, {15, 3}}, {0, 15}, 18},            // a gap is kept
        {30, {{6, 2}, {0, 3}, {1, 1}}, {6, 8, 11}, 30},  // pushed one after the other
        {1, {}, {}, 1},
    };
    for (const SUnitKind& kind : Kinds()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << kind.name << " item frames " << c.itemFrames);
            auto item = Item(7, c.itemFrames);
            std::vector<UnitPtr> units;
            for (const auto& [start, length] : c.spans) {
                units.push_back(MakeUnit(kind, start, length));
                kind.insert(*item, kind.count(*item), units.back());
            }
            kind.adjust(*item);
            for (size_t i = 0; i < units.size(); ++i) {
                EXPECT_EQ(c.startsAfter[i], Span(units[i]).GetStart()) << i;
                EXPECT_EQ(c.spans[i].second, Span(units[i]).GetFrameCount()) << i;
            }
            EXPECT_EQ(c.itemFramesAfter, item->GetFrameCount());
            EXPECT_EQ(7, item->GetStart());
        }
    }
}

// A mask has no fades: its alpha list answers empty, so adjusting leaves it and the item as
// they are.
TEST(LuUnitOwners, MaskShowsNoAlphaUnits)
{
    auto item = CTestShape::New(0, true);
    item->SetMaskDepth(1);
    ASSERT_TRUE(item->IsMask());
    item->Set(ip_LifeTime, 5);
    const auto first = CLuAlphaUnit::New();
    const auto second = CLuAlphaUnit::New();
    first->SetFrameCount(10);
    second->SetFrameCount(10);
    item->InsertAlphaUnitAt(0, first);
    item->InsertAlphaUnitAt(1, second);
    EXPECT_EQ(2u, item->GetAlphaUnitVector()->size());
    EXPECT_EQ(0, item->GetAlphaUnitCount());
    EXPECT_EQ(nullptr, item->GetAlphaUnitAt(0));
    item->AdjustAlphaTimeLine();
    EXPECT_EQ(0, second->GetStart());
    EXPECT_EQ(5, item->GetFrameCount());

    item->SetMaskDepth(0);
    EXPECT_EQ(2, item->GetAlphaUnitCount());
    item->Set(ip_ShowMoves, false);
    EXPECT_EQ(0, item->GetAlphaUnitCountToShow());
    EXPECT_EQ(nullptr, item->GetAlphaUnitAtToShow(0));
    EXPECT_EQ(first, item->GetAlphaUnitAt(0));
}

// Insertion before an index, the count appending; indices out of range change nothing.
TEST(LuUnitOwners, InsertReplaceAndRemoveKeepTheLinks)
{
    for (const SUnitKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        auto item = Item(0, 50);
        const UnitPtr a = MakeUnit(kind, 0, 1), b = MakeUnit(kind, 0, 1), c = MakeUnit(kind, 0, 1);
        kind.insert(*item, 0, a);
        kind.insert(*item, 0, b);  // before a
        kind.insert(*item, 2, c);  // the count appends
        const UnitPtr stray = MakeUnit(kind, 0, 1);
        kind.insert(*item, 4, stray);
        kind.insert(*item, -1, stray);
        kind.insert(*item, 0, nullptr);
        ASSERT_EQ(3, kind.count(*item));
        EXPECT_EQ(b, kind.at(*item, 0));
        EXPECT_EQ(a, kind.at(*item, 1));
        EXPECT_EQ(c, kind.at(*item, 2));
        EXPECT_EQ(nullptr, kind.at(*item, 3));
        EXPECT_EQ(nullptr, kind.at(*item, -1));
        EXPECT_EQ(nullptr, Owner(stray));
        for (const UnitPtr& unit : {a, b, c})
            EXPECT_EQ(item, Owner(unit));

        // Replacing unlinks the unit that leaves.
        const UnitPtr d = MakeUnit(kind, 0, 1);
        kind.replace(*item, 1, d);
        kind.replace(*item, 3, stray);
        EXPECT_EQ(d, kind.at(*item, 1));
        EXPECT_EQ(item, Owner(d));
        EXPECT_EQ(nullptr, Owner(a));
        EXPECT_EQ(nullptr, Owner(stray));

        kind.remove(*item, 3);
        kind.remove(*item, -1);
        EXPECT_EQ(3, kind.count(*item));
        kind.remove(*item, 0);
        EXPECT_EQ(d, kind.at(*item, 0));
        EXPECT_EQ(kind.removeUnlinks ? nullptr : item, Owner(b));

        kind.removeAll(*item);
        EXPECT_EQ(0, kind.count(*item));
        EXPECT_EQ(kind.removeAllUnlinks ? nullptr : item, Owner(c));
        EXPECT_EQ(kind.removeAllUnlinks ? nullptr : item, Owner(d));
    }
}

// The counts and getters for showing answer nothing while the item's units are switched off.
TEST(LuUnitOwners, UnitsSwitchedOff)
{
    auto item = Item(0, 50);
    item->InsertMoveUnitAt(0, CLuMoveUnit::New());
    item->InsertSfxUnitAt(0, CLuSfxUnit::New());
    item->InsertAlphaUnitAt(0, CLuAlphaUnit::New());
    EXPECT_EQ(1, item->GetMoveUnitCountToShow());
    EXPECT_EQ(1, item->GetSfxUnitCountToShow());
    EXPECT_EQ(1, item->GetAlphaUnitCountToShow());
    item->Set(ip_ShowMoves, false);
    EXPECT_EQ(0, item->GetMoveUnitCountToShow());
    EXPECT_EQ(0, item->GetSfxUnitCountToShow());
    EXPECT_EQ(0, item->GetAlphaUnitCountToShow());
    EXPECT_EQ(nullptr, item->GetMoveUnitAtToShow(0));
    EXPECT_EQ(nullptr, item->GetSfxUnitAtToShow(0));
    EXPECT_EQ(1, item->GetMoveUnitCount());
}

// A copy of the item holds copies of its units, equal but distinct and linked to the copy; a
// mask passes no fades on.
TEST(LuUnitOwners, CopiesOfTheItemCopyItsUnits)
{
    for (const bool mask : {false, true}) {
        SCOPED_TRACE(mask);
        auto item = CTestShape::New(0, true);
        item->SetMaskDepth(mask ? 2 : 0);
        for (const SUnitKind& kind : Kinds()) {
            kind.insert(*item, 0, MakeUnit(kind, 3, 4));
            kind.insert(*item, 1, MakeUnit(kind, 7, 2));
        }
        const auto copy = std::dynamic_pointer_cast<CTestShape>(LuCreateCopy(item));
        ASSERT_NE(nullptr, copy);
        for (const SUnitKind& kind : Kinds()) {
            SCOPED_TRACE(kind.name);
            const auto originals = kind.held(*item);
            const auto copies = kind.held(*copy);
            const bool passed = !(mask && std::string(kind.name) == "alpha");
            ASSERT_EQ(passed ? 2u : 0u, copies.size());
            for (size_t i = 0; i < copies.size(); ++i) {
                EXPECT_NE(originals[i], copies[i]);
                EXPECT_EQ(originals[i]->GetIntMap(), copies[i]->GetIntMap());
                EXPECT_EQ(copy, Owner(copies[i]));
                EXPECT_EQ(item, Owner(originals[i]));
            }
        }
    }
}

TEST(LuUnitOwners, FadeAndEffectUnitsNameThemselves)
{
    auto fade = CLuAlphaUnit::New();
    EXPECT_TRUE(fade->IsFadeIn());
    EXPECT_EQ(NLocDependString::rs_objtype_fadein, fade->GetAnimationUnitTypeName());
    EXPECT_EQ(NLocDependString::rs_objtype_fadein, fade->NameForSelected());
    EXPECT_EQ(1, fade->GetAnimationUnitGenre());
    EXPECT_EQ(1, fade->GetAnimationUnitTypeCategory());
    fade->Set(ip_FadeIn, false);
    EXPECT_TRUE(fade->IsFadeOut());
    EXPECT_EQ(NLocDependString::rs_objtype_fadeout, fade->GetTitle(2));
    EXPECT_EQ(2, fade->GetAnimationUnitGenre());
    std::set<int> ids;
    fade->GetUITags(&ids);
    EXPECT_EQ(1u, ids.count(ip_AlphaUI.Id()));
    EXPECT_EQ(0u, ids.count(ip_Alpha.Id()));
    fade->Set(ip_AlphaUI, 50);
    EXPECT_DOUBLE_EQ(127.5, fade->Get(ip_Alpha));
    fade->SetAccType(true, 0);
    EXPECT_EQ(0, fade->GetAccType(true));

    auto effect = CLuSfxUnit::New();
    EXPECT_EQ(NLocDependString::rs_objtype_sfx, effect->NameForSelected());
    effect->SetSfxID(0x7F000001);
    EXPECT_EQ(0x7F000001, effect->GetSfxID());
    EXPECT_EQ((std::set<int>{ip_StartFrame.Id(), ip_LifeTime.Id(), ip_SfxID.Id()}), effect->Tags());
}

}  // namespace lu_unit_owners_test
