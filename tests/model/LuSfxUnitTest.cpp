// Effect units: what a unit learns from its effect (parameters, name, type, category) with no
// effect host and with a test lookup installed, the panel's rotation, appending a unit by the
// type of its effect, and the unit's archive body.

#include "model/units/LuSfxUnit.h"

#include "ArchiveBytes.h"
#include "TestGeometryItems.h"
#include "TestUnitOwners.h"
#include "model/services/LuEffectLookup.h"
#include "resources/LocDependString.h"

#include <climits>
#include <gtest/gtest.h>
#include <map>

namespace lu_sfx_unit_test {

using namespace NPropId;
using quillo_test::CBytes;
using quillo_test::CTestShape;
using quillo_test::kNoFailure;
using quillo_test::ReadFailure;
using quillo_test::WriteArchive;

namespace {

// An id that no tag of the program has.
constexpr int kUnknownId = 0x7FFF0001;

struct SEffect {
    wxString name;
    std::vector<int> ids;
    int type = 0;
    int category = 0;
};

// Effects by id; any other id is one that no plug-in supplies.
class CTestEffects : public ILuEffectLookup {
public:
    explicit CTestEffects(std::map<int, SEffect> effects) : m_effects(std::move(effects)) {}

    wxString GetEffectName(int id) const override { return Find(id) ? Find(id)->name : wxString("n/a"); }
    std::vector<int> GetEffectPropertyIDs(int id) const override
    {
        return Find(id) ? Find(id)->ids : std::vector<int>();
    }
    int GetEffectType(int id) const override { return Find(id) ? Find(id)->type : 0; }
    int GetEffectCategory(int id) const override { return Find(id) ? Find(id)->category : 0; }

private:
    const SEffect* Find(int id) const
    {
        const auto it = m_effects.find(id);
        return it == m_effects.end() ? nullptr : &it->second;
    }
    std::map<int, SEffect> m_effects;
};

// Installs the effects for the test's lifetime, then puts back the lookup that was installed.
class CInstalledEffects : public NLuEffectLookup::CScopedEffectLookup {
public:
    explicit CInstalledEffects(std::map<int, SEffect> effects)
        : NLuEffectLookup::CScopedEffectLookup(std::make_shared<CTestEffects>(std::move(effects)))
    {
    }
};

// Ids of the test effects: entering, leaving, in between.
constexpr int kEnter = 101, kLeave = 102, kBetween = 103, kSpin = 104;

std::map<int, SEffect> TestEffects()
{
    return {
        {kEnter, {"Drop in", {ip_SfxAngleFirst.Id()}, 1, 5}},
        {kLeave, {"Fly out", {}, 2, 5}},
        {kBetween, {"Wobble", {}, 3, 6}},
        {kSpin, {"Spin", {ip_Rotation.Id(), kUnknownId, ip_SfxChangePosY.Id(), ip_SfxAngleFirst.Id()}, 3, 7}},
    };
}

std::set<int> BaseTags()
{
    return {ip_StartFrame.Id(), ip_LifeTime.Id(), ip_SfxID.Id()};
}

std::set<int> UITags(const ILuObj& obj)
{
    std::set<int> ids;
    obj.GetUITags(&ids);
    return ids;
}

// What the unit tells of its effect; the selection always calls it special effects.
void ExpectEffect(const CLuSfxUnit& unit, const wxString& name, int type, int category)
{
    EXPECT_EQ(name, unit.GetAnimationUnitTypeName());
    EXPECT_EQ(name, unit.GetTitle(3));
    EXPECT_EQ(NLocDependString::rs_objtype_sfx, unit.NameForSelected());
    EXPECT_EQ(type, unit.GetSfxType());
    EXPECT_EQ(type, unit.GetAnimationUnitGenre());
    EXPECT_EQ(category, unit.GetAnimationUnitTypeCategory());
}

std::shared_ptr<CLuSfxUnit> Effect(int effectId, int start, int frames)
{
    auto unit = CLuSfxUnit::New();
    unit->SetSfxID(effectId);
    unit->SetStart(start);
    unit->SetFrameCount(frames);
    return unit;
}

}  // namespace

// Without an effect host every id is an effect that no plug-in supplies.
TEST(LuSfxUnit, WithoutEffectHost)
{
    for (const int effectId : {0, kSpin, -1}) {
        SCOPED_TRACE(effectId);
        auto unit = CLuSfxUnit::New();
        unit->SetSfxID(effectId);
        EXPECT_EQ(BaseTags(), unit->Tags());
        EXPECT_EQ((std::set<int>{ip_StartFrame.Id(), ip_LifeTime.Id()}), UITags(*unit));
        ExpectEffect(*unit, "n/a", 0, 0);
        EXPECT_FALSE(unit->IsWithTargetPosition());
        // A parameter the unit does not have is not kept.
        unit->Set(ip_SfxAngleFirst, 30.0);
        EXPECT_FALSE(unit->IsStored(ip_SfxAngleFirst));
    }
}

// The unit keeps the parameters its effect names and the program knows, and answers with the
// effect's name, type and category.
TEST(LuSfxUnit, ParametersAndNamesFromTheEffect)
{
    CInstalledEffects installed(TestEffects());
    auto unit = CLuSfxUnit::New();
    EXPECT_EQ(BaseTags(), unit->Tags());  // no effect yet
    unit->SetSfxID(kSpin);
    EXPECT_EQ(kSpin, unit->GetSfxID());
    std::set<int> expected = BaseTags();
    expected.insert({ip_Rotation.Id(), ip_SfxChangePosY.Id(), ip_SfxAngleFirst.Id()});
    EXPECT_EQ(expected, unit->Tags());
    EXPECT_EQ(&unit->Tags(), &Effect(kSpin, 0, 1)->Tags());  // built once per effect id
    ExpectEffect(*unit, "Spin", 3, 7);

    unit->Set(ip_SfxAngleFirst, 30.0);
    unit->Set(ip_SfxChangePosY, 4);
    EXPECT_DOUBLE_EQ(30, unit->Get(ip_SfxAngleFirst));
    EXPECT_EQ(4, unit->Get(ip_SfxChangePosY));
    unit->Set(ip_SfxChangePosX, 4);  // not one of the effect's
    EXPECT_FALSE(unit->IsStored(ip_SfxChangePosX));

    // An effect of another type and category.
    unit->SetSfxID(kLeave);
    ExpectEffect(*unit, "Fly out", 2, 5);
    EXPECT_EQ(BaseTags(), unit->Tags());
}

// The panel never offers the effect id, and offers the effect's rotation as ip_SfxRotationUI,
// which is stored as ip_Rotation.
TEST(LuSfxUnit, PanelRotation)
{
    CInstalledEffects installed(TestEffects());
    auto spin = Effect(kSpin, 0, 1);
    EXPECT_EQ((std::set<int>{ip_StartFrame.Id(), ip_LifeTime.Id(), ip_SfxRotationUI.Id(), ip_SfxChangePosY.Id(),
                             ip_SfxAngleFirst.Id()}),
              UITags(*spin));
    spin->Set(ip_SfxRotationUI, 1.0);
    EXPECT_DOUBLE_EQ(1.0, spin->Get(ip_Rotation));
    EXPECT_DOUBLE_EQ(1.0, spin->Get(ip_SfxRotationUI));
    EXPECT_EQ(0u, spin->GetIntMap().count(ip_SfxRotationUI.Id()));
    spin->Set(ip_Rotation, -45.5);
    EXPECT_DOUBLE_EQ(-45.5, spin->Get(ip_SfxRotationUI));
    spin->Set(ip_SfxAngleFirst, 12.0);  // other doubles reach the store
    EXPECT_DOUBLE_EQ(12, spin->Get(ip_SfxAngleFirst));

    // Without ip_Rotation among its parameters the panel shows no rotation at all, and the
    // panel's rotation writes nothing.
    auto drop = Effect(kEnter, 0, 1);
    EXPECT_EQ((std::set<int>{ip_StartFrame.Id(), ip_LifeTime.Id(), ip_SfxAngleFirst.Id()}), UITags(*drop));
    drop->Set(ip_SfxRotationUI, 1.0);
    EXPECT_FALSE(drop->IsStored(ip_Rotation));
}

// Parameter sets learnt before an effect host arrives are not kept past its arrival; sets
// handed out earlier stay readable.
TEST(LuSfxUnit, ParametersFollowTheInstalledLookup)
{
    auto unit = Effect(kSpin, 0, 1);
    const std::set<int>& before = unit->Tags();
    EXPECT_EQ(BaseTags(), before);
    {
        CInstalledEffects installed(TestEffects());
        EXPECT_EQ(1u, unit->Tags().count(ip_Rotation.Id()));
        EXPECT_EQ(BaseTags(), before);
        unit->Set(ip_Rotation, 20.0);
        EXPECT_DOUBLE_EQ(20, unit->Get(ip_Rotation));
    }
    EXPECT_EQ(BaseTags(), unit->Tags());
    EXPECT_DOUBLE_EQ(0, unit->Get(ip_Rotation));  // kept, but no longer the unit's to show
    EXPECT_EQ(1u, unit->GetIntMap().count(ip_Rotation.Id()));
}

// A new unit is placed by the type of the effect it is made for; starts count from the item's
// start and from the length asked for.
TEST(LuSfxUnit, AppendNewSfxUnitPlacesTheUnit)
{
    CInstalledEffects installed(TestEffects());
    struct Case {
        const char* name;
        int itemFrames;
        std::vector<std::tuple<int, int, int>> before;  // effect id, start, frames
        int frames;
        int type;
        int index, start, length;  // index -1: in no list
        std::vector<int> startsAfter;
        int itemFramesAfter;
    };
    const Case cases[] = {
        {"leaving ends with the item", 50, {}, 10, 2, 0, 40, 10, {}, 50},
        {"in between is centred", 50, {}, 10, 3, 0, 20, 10, {}, 50},
        {"centred on a short item", 15, {}, 10, 3, 0, 2, 10, {}, 15},
        {"longer than the item", 10, {}, 13, 3, 0, 0, 13, {}, 13},
        {"entering of no length", 50, {}, 0, 1, 0, 0, 1, {}, 50},
        {"leaving of no length grows the item", 50, {}, 0, 2, 0, 50, 1, {}, 51},
        {"entering pushes the others", 20, {{kLeave, 10, 10}}, 30, 1, 0, 0, 30, {30}, 40},
        {"in between before the leaving one",
         60,
         {{kEnter, 0, 10}, {kBetween, 10, 10}, {kLeave, 50, 10}},
         10,
         3,
         2,
         25,
         10,
         {0, 10, 50},
         60},
        {"in between with no leaving one", 60, {{kEnter, 0, 10}, {kBetween, 10, 10}}, 4, 3, 2, 28, 4, {0, 10}, 60},
        {"in between pushed behind the one before", 60, {{kEnter, 0, 40}}, 10, 3, 1, 40, 10, {0}, 60},
        {"leaving after every other", 30, {{kLeave, 20, 10}, {kBetween, 0, 5}}, 10, 2, 2, 35, 10, {20, 30}, 45},
        {"of no known type", 50, {{kEnter, 0, 10}}, 10, 7, -1, 0, 10, {0}, 50},
        {"of no type", 50, {}, 10, 0, -1, 0, 10, {}, 50},
        {"length far below zero", 50, {}, INT_MIN, 2, 0, 16000, 1, {}, 16000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto item = CTestShape::New();
        item->Set(ip_StartFrame, 6);
        item->Set(ip_LifeTime, c.itemFrames);
        std::vector<std::shared_ptr<CLuSfxUnit>> before;
        for (const auto& [effectId, start, frames] : c.before) {
            before.push_back(Effect(effectId, start, frames));
            item->InsertSfxUnitAt(item->GetSfxUnitCount(), before.back());
        }
        const auto unit = item->AppendNewSfxUnit(c.frames, c.type);
        ASSERT_NE(nullptr, unit);
        EXPECT_EQ(item, unit->GetOwner());
        EXPECT_EQ(0, unit->GetSfxID());
        if (c.index >= 0) {
            EXPECT_EQ(unit, item->GetSfxUnitAt(c.index));
            EXPECT_EQ(static_cast<int>(before.size()) + 1, item->GetSfxUnitCount());
        } else {
            EXPECT_EQ(static_cast<int>(before.size()), item->GetSfxUnitCount());
        }
        EXPECT_EQ(c.start, unit->GetStart());
        EXPECT_EQ(6 + c.start, unit->GetAbsStart());
        EXPECT_EQ(c.length, unit->GetFrameCount());
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(c.startsAfter[i], before[i]->GetStart()) << i;
        EXPECT_EQ(c.itemFramesAfter, item->GetFrameCount());
    }
}

// Only a geometry item makes effect units, even when another class keeps a list of them.
TEST(LuSfxUnit, AppendNewSfxUnitNeedsAGeometryItem)
{
    auto owner = quillo_test::CNotAnItem::New();
    EXPECT_EQ(nullptr, owner->AppendNewSfxUnit(5, 1));
    EXPECT_EQ(0, owner->GetSfxUnitCount());
}

// A unit's body is its property store alone, its effect's parameters included. The spin of 8
// frames from frame 3, rotated by 1.5 degrees and with a first angle of -90, stores in id
// order: ip_Rotation (0x2120) 1.5 as 16.16 fixed point 0x00018000, ip_StartFrame (0x3000) 3,
// ip_LifeTime (0x3001) 8, ip_SfxID (0x7010) 104, ip_SfxAngleFirst (0x9000) -90 as 0xFFA60000.
// After the archive's version: no texts, five numbers as id and value, no points, no Bézier
// nodes.
TEST(LuSfxUnit, ArchiveBodyKeepsTheEffectsParameters)
{
    CInstalledEffects installed(TestEffects());
    auto unit = Effect(kSpin, 3, 8);
    unit->Set(ip_SfxRotationUI, 1.5);
    unit->Set(ip_SfxAngleFirst, -90.0);
    CBytes expected;
    expected.Int(CLuArchive::kCurrentVersion).Int(0).Int(5);
    expected.Int(0x2120).Int(0x00018000).Int(0x3000).Int(3).Int(0x3001).Int(8).Int(0x7010).Int(104);
    expected.Int(0x9000).Int(static_cast<int32_t>(0xFFA60000u));
    expected.Int(0).Int(0);
    EXPECT_EQ(expected.Str(), WriteArchive(*unit));

    // Read into a new unit: the effect id read with the rest makes the parameters its own.
    auto read = CLuSfxUnit::New();
    size_t rest = 99;
    ASSERT_EQ(kNoFailure, ReadFailure(expected, *read, &rest));
    EXPECT_EQ(0u, rest);
    EXPECT_EQ(kSpin, read->GetSfxID());
    EXPECT_DOUBLE_EQ(1.5, read->Get(ip_SfxRotationUI));
    EXPECT_DOUBLE_EQ(-90, read->Get(ip_SfxAngleFirst));
    EXPECT_EQ(expected.Str(), WriteArchive(*read));

    // Within an item: the list comes back linked to the item that read it.
    auto item = CTestShape::New();
    item->Set(ip_LifeTime, 20);
    item->InsertSfxUnitAt(0, unit);
    const auto again = CTestShape::New();
    ASSERT_EQ(kNoFailure, ReadFailure(WriteArchive(*item), *again));
    ASSERT_EQ(1, again->GetSfxUnitCount());
    EXPECT_EQ(unit->GetIntMap(), again->GetSfxUnitAt(0)->GetIntMap());
    EXPECT_EQ(again, again->GetSfxUnitAt(0)->GetOwner());
    EXPECT_EQ("Spin", again->GetSfxUnitAt(0)->GetTitle(0));
}

}  // namespace lu_sfx_unit_test
