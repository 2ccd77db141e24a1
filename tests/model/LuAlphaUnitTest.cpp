// Alpha units: the opacity as a percentage, appending fades to an item, asking whether an item
// fades in or out, and the unit's archive body.

#include "model/units/LuAlphaUnit.h"

#include "ArchiveBytes.h"
#include "TestGeometryItems.h"
#include "TestUnitOwners.h"
#include "model/units/LuMoveUnit.h"

#include <climits>
#include <gtest/gtest.h>

using namespace NPropId;
using quillo_test::CBytes;
using quillo_test::CTestShape;
using quillo_test::kNoFailure;
using quillo_test::ReadFailure;
using quillo_test::WriteArchive;

namespace {

std::shared_ptr<CTestShape> ItemOf(int frames, int start = 0)
{
    auto item = CTestShape::New(0, true);
    item->Set(ip_StartFrame, start);
    item->Set(ip_LifeTime, frames);
    return item;
}

std::shared_ptr<CLuAlphaUnit> Fade(bool fadeIn, int start, int frames)
{
    auto unit = CLuAlphaUnit::New();
    unit->Set(ip_FadeIn, fadeIn);
    unit->SetStart(start);
    unit->SetFrameCount(frames);
    return unit;
}

}  // namespace

// Stored 0..255 against the panel's 0..100, rounded to the nearest whole percent and kept to
// the stored range.
TEST(LuAlphaUnit, OpacityAsPercentage)
{
    auto unit = CLuAlphaUnit::New();
    EXPECT_EQ(100, unit->GetAlpha100());  // nothing stored: opaque
    const std::pair<double, int> readings[] = {{255, 100}, {127.5, 50}, {0, 0}, {1, 0}, {2, 1}, {254, 100}};
    for (const auto& [stored, percent] : readings) {
        unit->Set(ip_Alpha, stored);
        EXPECT_EQ(percent, unit->GetAlpha100()) << stored;
        EXPECT_EQ(percent, unit->Get(ip_AlphaUI)) << stored;
    }
    const std::pair<int, double> writings[] = {{50, 127.5}, {40, 102}, {100, 255}, {0, 0}, {150, 255}, {-3, 0}};
    for (const auto& [percent, stored] : writings) {
        unit->SetAlpha100(percent);
        EXPECT_DOUBLE_EQ(stored, unit->Get(ip_Alpha)) << percent;
    }
}

// The percentage is served by every object that shares the layer; it is never stored, and
// other int ids reach the store as they are.
TEST(LuAlphaUnit, PercentageIdOnEveryOwnerOfOpacity)
{
    const std::shared_ptr<CLuObj> owners[] = {CTestShape::New(), CLuMoveUnit::New(), CLuAlphaUnit::New()};
    for (const auto& obj : owners) {
        SCOPED_TRACE(obj->GetTypeId());
        obj->Set(ip_AlphaUI, 40);
        EXPECT_DOUBLE_EQ(102, obj->Get(ip_Alpha));
        EXPECT_EQ(40, obj->Get(ip_AlphaUI));
        EXPECT_EQ(0u, obj->GetIntMap().count(ip_AlphaUI.Id()));
        obj->Set(ip_LifeTime, 7);
        EXPECT_EQ(7, obj->Get(ip_LifeTime));
        EXPECT_FALSE(dynamic_cast<IAlphaUIOwner&>(*obj).IsMyTag(ip_Alpha.Id()));
    }
}

TEST(LuAlphaUnit, DeclaredAndPanelIds)
{
    auto unit = CLuAlphaUnit::New();
    EXPECT_EQ((std::set<int>{ip_Alpha.Id(), ip_StartFrame.Id(), ip_LifeTime.Id(), ip_StartAccType.Id(),
                             ip_EndAccType.Id(), ip_FadeIn.Id()}),
              unit->Tags());
    EXPECT_EQ(&unit->Tags(), &CLuAlphaUnit::New()->Tags());  // built once
    std::set<int> ids;
    unit->GetUITags(&ids);
    EXPECT_EQ((std::set<int>{ip_AlphaUI.Id(), ip_StartFrame.Id(), ip_LifeTime.Id(), ip_StartAccType.Id(),
                             ip_EndAccType.Id(), ip_FadeIn.Id()}),
              ids);
    EXPECT_EQ(CLuAlphaUnit::TypeId, unit->GetTypeId());
    EXPECT_NE(nullptr, std::dynamic_pointer_cast<CLuAlphaUnit>(unit->VNew()));
}

// A fade-in goes first from the item's start, a fade-out last so that it ends with the item;
// both fade to or from transparent. Fades behind the new one are pushed on and the item
// grows to cover them.
TEST(LuAlphaUnit, AppendNewAlphaUnitPlacesTheFade)
{
    struct Case {
        const char* name;
        int itemFrames;
        std::vector<std::tuple<bool, int, int>> before;  // fade in, start, frames
        int frames;
        bool fadeIn;
        int index, start, length;
        std::vector<int> startsAfter;  // of the fades that were there
        int itemFramesAfter;
    };
    const Case cases[] = {
        {"fade-out ends with the item", 50, {}, 10, false, 0, 40, 10, {}, 50},
        {"fade-in of no length", 50, {}, 0, true, 0, 0, 1, {}, 50},
        {"fade-out of no length grows the item", 50, {}, 0, false, 0, 50, 1, {}, 51},
        {"fade-in pushes the fade-out", 20, {{false, 10, 10}}, 30, true, 0, 0, 30, {30}, 40},
        {"fade-out after a fade-in", 50, {{true, 0, 10}}, 5, false, 1, 45, 5, {0}, 50},
        {"fade-out pushed behind a long fade-in", 20, {{true, 0, 18}}, 5, false, 1, 18, 5, {0}, 23},
        {"fade-out longer than the item", 50, {}, 60, false, 0, 0, 60, {}, 60},
        {"fade-in before another fade-in", 50, {{true, 0, 10}}, 4, true, 0, 0, 4, {4}, 50},
        {"length far below zero", 50, {}, INT_MIN, false, 0, 16000, 1, {}, 16000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto item = ItemOf(c.itemFrames, 9);
        std::vector<std::shared_ptr<CLuAlphaUnit>> before;
        for (const auto& [fadeIn, start, frames] : c.before) {
            before.push_back(Fade(fadeIn, start, frames));
            item->InsertAlphaUnitAt(item->GetAlphaUnitCount(), before.back());
        }
        const auto unit = item->AppendNewAlphaUnit(c.frames, c.fadeIn);
        ASSERT_NE(nullptr, unit);
        EXPECT_EQ(unit, item->GetAlphaUnitAt(c.index));
        EXPECT_EQ(item, unit->GetOwner());
        EXPECT_EQ(c.fadeIn, unit->IsFadeIn());
        EXPECT_TRUE(unit->IsStored(ip_Alpha));
        EXPECT_DOUBLE_EQ(0, unit->Get(ip_Alpha));
        EXPECT_EQ(c.start, unit->GetStart());
        EXPECT_EQ(9 + c.start, unit->GetAbsStart());
        EXPECT_EQ(c.length, unit->GetFrameCount());
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(c.startsAfter[i], before[i]->GetStart()) << i;
        EXPECT_EQ(c.itemFramesAfter, item->GetFrameCount());
        EXPECT_EQ(9, item->GetStart());
    }
}

TEST(LuAlphaUnit, HasFadeInAndOut)
{
    struct Case {
        std::vector<bool> fades;
        bool in, out;
    };
    const Case cases[] = {
        {{}, false, false},          {{true}, true, false}, {{false}, false, true}, {{false, false}, false, true},
        {{true, false}, true, true},
    };
    for (const Case& c : cases) {
        auto item = ItemOf(50);
        for (const bool fadeIn : c.fades)
            item->InsertAlphaUnitAt(item->GetAlphaUnitCount(), Fade(fadeIn, 0, 1));
        EXPECT_EQ(c.in, item->HasFadeIn()) << c.fades.size();
        EXPECT_EQ(c.out, item->HasFadeOut()) << c.fades.size();
    }
}

// A mask has no fades: none are made, and those its list still holds do not count.
TEST(LuAlphaUnit, MaskHasNoFades)
{
    auto item = ItemOf(50);
    item->AppendNewAlphaUnit(10, true);
    item->AppendNewAlphaUnit(10, false);
    item->SetMaskDepth(1);
    ASSERT_TRUE(item->IsMask());
    EXPECT_EQ(nullptr, item->AppendNewAlphaUnit(10, true));
    EXPECT_EQ(nullptr, item->AppendNewAlphaUnit(10, false));
    EXPECT_FALSE(item->HasFadeIn());
    EXPECT_FALSE(item->HasFadeOut());
    EXPECT_EQ(0, item->GetAlphaUnitCount());
    EXPECT_EQ(2u, item->GetAlphaUnitVector()->size());

    item->SetMaskDepth(0);
    EXPECT_TRUE(item->HasFadeIn());
    EXPECT_TRUE(item->HasFadeOut());
}

// Only an item with alpha makes fades, even when another class keeps a list of them.
TEST(LuAlphaUnit, AppendNewAlphaUnitNeedsAnItemWithAlpha)
{
    auto owner = quillo_test::CNotAnItem::New();
    EXPECT_EQ(nullptr, owner->AppendNewAlphaUnit(5, true));
    EXPECT_EQ(0, owner->GetAlphaUnitCount());
}

// A fade's body is its property store alone. A fade-out of 10 frames appended to an item of
// 50 stores, in id order: ip_StartFrame (0x3000) 40, ip_LifeTime (0x3001) 10, ip_Alpha
// (0x6000) 0 in 16.16 fixed point, ip_FadeIn (0x7021) 0. After the archive's version: no
// texts, four numbers as id and value, no points, no Bézier nodes.
TEST(LuAlphaUnit, ArchiveBodyIsTheStore)
{
    auto item = ItemOf(50);
    const auto unit = item->AppendNewAlphaUnit(10, false);
    ASSERT_NE(nullptr, unit);
    CBytes expected;
    expected.Int(CLuArchive::kCurrentVersion).Int(0).Int(4);
    expected.Int(0x3000).Int(40).Int(0x3001).Int(10).Int(0x6000).Int(0).Int(0x7021).Int(0);
    expected.Int(0).Int(0);
    EXPECT_EQ(expected.Str(), WriteArchive(*unit));

    // Read back unowned, the fade keeps what it was, and writes the same bytes again.
    auto read = CLuAlphaUnit::New();
    size_t rest = 99;
    ASSERT_EQ(kNoFailure, ReadFailure(expected, *read, &rest));
    EXPECT_EQ(0u, rest);
    EXPECT_TRUE(read->IsFadeOut());
    EXPECT_EQ(0, read->Get(ip_AlphaUI));
    EXPECT_EQ(40, read->GetAbsStart());
    EXPECT_EQ(expected.Str(), WriteArchive(*read));
}
