// Items drawn through their text effect: when an effect applies, what it is asked in which
// order, how its answers land in the item's list, and that failures on either side stay local.

#include "composer/ObjBuilder.h"

#include "ComposerItems.h"
#include "ComposerTestKit.h"
#include "composer/PointShapes.h"
#include "composer/SfxProperties.h"
#include "effects/EffectLookup.h"
#include "effects/LUEffectManager.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/units/LuSfxUnit.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>

using namespace NImageBuilder;
using namespace NObjBuilder;
using luwx::geom::C2DMatrix;
using luwx::geom::CPointF;

namespace {

// Runs real and scripted builders against an effect that lives in the test itself. SetUp registers
// the effect with a manager and places an effect unit on the item; a build at a frame inside that
// unit then calls GetRecipe, which records the call and lets the test's script answer with
// recipes. Tests compare the recorded calls, the returned primitives and the page's contents
// afterwards. BuildItem takes the rectangle's own builder, whereas BuildScripted takes a
// CScriptedBuilder whose primitives, call pattern and failures the test decides.
constexpr int kEffectId = 500;

// What one call was told.
struct SCall {
    // -1 is the call before the item, 0 the item itself or one of its letters, 1 the call after
    // it.
    int phase;
    // Counts from 0 within the letters; -1 when the call is not about a single letter.
    int letterIndex;
    int letterCount;
    // Counted from the unit's first frame, not the page's: page frame 9 in a unit starting at 5 is
    // frame 4 here.
    int frame;
    int length;
    // Frame divided by length, so frame 4 of 10 gives 0.4.
    double time;
    C2DMatrix matrix;
    wxLUEffectTypes::Properties_t properties;
};

// An effect of this process that records its calls and answers as the test scripts it: by
// default the call's sources copied in place.
class CScriptedEffect : public wxLUEffect {
public:
    using Script = std::function<bool(const Properties_t&, Recipes_t&)>;

    // A copy is placed by undoing the call's frame and then applying the recipe's matrix. Handing
    // the frame back as that matrix cancels the two, so the copy lands exactly where its source
    // was.
    static bool CopyInPlace(const Properties_t& properties, Recipes_t& recipes)
    {
        Recipe_t recipe;
        recipe.kind = rk_Copy;
        recipe.matrix = std::make_shared<C2DMatrix>(properties.matrix);
        recipes.items.push_back(recipe);
        return true;
    }

    Script script = &CopyInPlace;
    // Mutable because GetRecipe is const in the interface yet has to record here.
    mutable std::vector<SCall> calls;

    const wchar_t* GetName() const override { return L"Scripted"; }
    std::int32_t GetID() const override { return kEffectId; }
    const std::int32_t* GetPropertyIDs() const override
    {
        // The list ends with 0. It is static so that the returned pointer stays valid after the
        // call.
        static const std::int32_t ids[] = {NPropId::ip_SfxDistance.Id(), 0};
        return ids;
    }
    bool GetRecipe(const Properties_t& p, Recipes_t& recipes) const override
    {
        // Recorded before the script runs, so a call whose script throws is still counted.
        calls.push_back({p.phase, p.letterIndex, p.letterCount, p.frame, p.length, p.time, p.matrix, p});
        return script(p, recipes);
    }
    int GetEffectType() const override { return et_Emphasis; }
    int GetEffectCategory() const override { return 3; }
    bool GetInitialProperties(const std::vector<int>&, const wxSize&, std::map<int, double>&) const override
    {
        return false;
    }
    void GetSfxWizInfo(NSfxWizInfo::SWizard&, bool) const override {}
};

// A builder drawing the item as it is told: the letters (or members) the test lays out, and the
// item's box. It checks that the owner holds the copy while the copy is built, and may throw.
class CScriptedBuilder : public CBuilderBase {
public:
    using CBuilderBase::ESfxCalls;

    // WholeItem and PerMember make one call of phase 0, PerPrimitive makes one for each primitive
    // of list A. PerMember also tells the effect how many members there are.
    ESfxCalls calls = ESfxCalls::WholeItem;
    // The items the primitives of list A name, one box each.
    std::vector<std::shared_ptr<CLuObj>> members;
    bool throwInPrebuild = false;
    std::shared_ptr<CLuItem> heldDuringPrebuild;

    void BuildCore(CBuildContext*, CPrimitiveList* out) override { out->push_back(Box(0, object)); }

    // The base is handed the pattern the test picked, so one builder class can stand for single
    // items, texts and groups.
    bool BuildWithSfx(CBuildContext* context, CPrimitiveList* out, wxLUEffect* effect,
                      const std::shared_ptr<CLuGeometryItem>& item) override
    {
        return BuildWithSfxAs(calls, context, out, effect, item);
    }

    // List a is what phase 0 copies from; list b is the source for the calls before and after it.
    bool PreBuildForSfx(CBuildContext*, CPrimitiveList* a, CPrimitiveList* b,
                        const std::shared_ptr<CLuGeometryItem>& copy) override
    {
        // Noted before the throw below, so the test can see what the page held even when the build
        // fails. Index 0 works because the fixture's page has a single item.
        heldDuringPrebuild = info->GetItemOwner()->GetItemAt(0);
        if (throwInPrebuild)
            throw std::runtime_error("builder failed");
        // A null member stands for the copy itself, as a letter of the item would; a non-null one
        // names a tied member.
        for (std::size_t i = 0; i < members.size(); ++i)
            a->push_back(Box(static_cast<double>(i), members[i] ? members[i] : copy));
        b->push_back(Box(0, copy));
        return true;
    }

    // A 10 x 10 box at (10 (index + 1), 0).
    static std::shared_ptr<CPrimitive> Box(double index, const std::shared_ptr<CLuObj>& item)
    {
        auto box = CConvexPolygon::FromRecipe(
            std::make_shared<std::vector<CPointF>>(std::vector<CPointF>{{-5, -5}, {5, -5}, {5, 5}, {-5, 5}}));
        C2DMatrix at;
        at.Translate(10 * (index + 1), 0);
        // The cast is used unchecked: the four fixed points above form a proper polygon, so a
        // basic shape comes back.
        std::dynamic_pointer_cast<CBasicShape>(box)->SetMatrix(at);
        box->SetItem(item);
        return box;
    }
};

// A 640 x 480 document with one 40 x 20 rectangle at (100, 60), alive for 30 frames, with an
// effect unit of frames 5 to 14; the scripted effect registered in the process-wide host.
class SfxBuild : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto manager = std::make_shared<wxLUEffectManager>();
        // The manager gets a plain pointer and the fixture stays the owner, so the effect has to
        // outlive the manager.
        manager->AddInProcessEffect(&effect);
        installedManager.emplace(manager);
        NEffectHost::InstallEffectLookup();

        root->SetSize(luwx::geom::CSizeI(640, 480));
        root->PushBackPage(page);
        item->SetPos(CPointF(100, 60));
        item->SetFrameCount(30);
        item->Set(NPropId::ip_Thickness, 2.0);
        page->PushBackItem(item);
        unit->SetSfxID(kEffectId);
        unit->SetFrameCount(10);
        item->InsertSfxUnitAt(0, unit);
        unit->SetStart(5);
        // An arbitrary number that the effect should later find among the unit's properties.
        unit->Set(NPropId::ip_SfxDistance, 42.0);
    }

    // The rectangle built by its own builder in the context.
    CPrimitiveList BuildItem(CInfo& info)
    {
        // A new builder, context and list for every call, so nothing from one build can leak into
        // the next comparison.
        auto builder = NewObjBuilder(item->GetTypeId());
        builder->Init(item, &info);
        CBuildContext context;
        CPrimitiveList out;
        builder->Build(&context, &out);
        return out;
    }

    // Frame 5 is the unit's first, so by default the effect applies. The builder is the caller's,
    // which lets a test read its fields afterwards; the info it was initialised with ends with
    // this call.
    CPrimitiveList BuildScripted(CScriptedBuilder& builder, int frame = 5)
    {
        CInfo info(root, root, page, frame, 1, true);
        builder.Init(item, &info);
        CBuildContext context;
        CPrimitiveList out;
        builder.Build(&context, &out);
        return out;
    }

    std::vector<int> Phases() const
    {
        std::vector<int> phases;
        for (const auto& call : effect.calls)
            phases.push_back(call.phase);
        return phases;
    }

    // Members are destroyed in reverse order, so standing first makes the effect the last to go.
    CScriptedEffect effect;
    std::shared_ptr<CLuDocRoot> root = CLuDocRoot::New();
    std::shared_ptr<CLuPage> page = CLuPage::New();
    std::shared_ptr<CLuRectItem> item = quillo_test::ShapeItem<CLuRectItem>(40, 20);
    std::shared_ptr<CLuSfxUnit> unit = CLuSfxUnit::New();
    // Released before the effect the manager hands out.
    const NLuEffectLookup::CScopedEffectLookup restoreLookup{nullptr};
    // Optional because the guard needs a manager, which exists only once SetUp has run.
    std::optional<NEffectHost::CScopedEffectManager> installedManager;
};

// Matrices and points of two lists, primitive by primitive.
void ExpectSameShapes(const CPrimitiveList& expected, const CPrimitiveList& actual)
{
    // Equal sizes are required before the loop, which indexes both lists with one counter.
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const auto e = std::dynamic_pointer_cast<CManyPointsShape>(expected[i]);
        const auto a = std::dynamic_pointer_cast<CManyPointsShape>(actual[i]);
        ASSERT_TRUE(e && a);
        EXPECT_EQ(typeid(*e), typeid(*a));
        // The matrices are compared by where they send (0, 0) and (1, 1), the points in the
        // shape's own coordinates. Items are not compared here, so tests check those separately.
        EXPECT_TRUE(quillo_test::PointsNear({e->GetMatrix() * CPointF(0, 0), e->GetMatrix() * CPointF(1, 1)},
                                            {a->GetMatrix() * CPointF(0, 0), a->GetMatrix() * CPointF(1, 1)}, 1e-9));
        EXPECT_TRUE(quillo_test::PointsNear(e->GetMainPoints(), a->GetMainPoints(), 1e-9));
    }
}

}  // namespace

TEST_F(SfxBuild, AppliesOnlyWhereAUnitWithAnEffectRunsInAPublishingContext)
{
    // Frame 5 lies inside the unit, so it is the kind of info and not the time that keeps the
    // effect out.
    CInfoForUI view(root, root, page, 5, 1);
    // One frame before the unit starts; this build is the plain reference for all the comparisons
    // below.
    CInfo before(root, root, page, 4, 1, true);
    const CPrimitiveList plain = BuildItem(before);
    ASSERT_EQ(plain.size(), 2u) << "the rectangle's interior and edge band";

    ExpectSameShapes(plain, BuildItem(view));
    EXPECT_TRUE(effect.calls.empty()) << "the editing view draws plainly";

    // Answers phase 0 alone. Copies made in the calls before and after would add primitives that
    // the plain build does not have.
    effect.script = [](const wxLUEffectTypes::Properties_t& p, wxLUEffectTypes::Recipes_t& recipes) {
        return p.phase == 0 && CScriptedEffect::CopyInPlace(p, recipes);
    };
    CInfo inUnit(root, root, page, 5, 1, true);
    const CPrimitiveList copied = BuildItem(inUnit);
    // All three calls are made even though two of them draw nothing.
    EXPECT_EQ(Phases(), (std::vector<int>{-1, 0, 1}));
    ExpectSameShapes(plain, copied);
    for (const auto& primitive : copied)
        EXPECT_EQ(primitive->GetItem(), item) << "the copies name the source item, not its copy";
    EXPECT_EQ(item->GetSfxUnitCount(), 1) << "the source keeps its unit";
    // The build put a copy in the item's place on the page for a while; the original has to be
    // back by now.
    EXPECT_EQ(page->GetItemAt(0), item);

    unit->SetSfxID(0);
    effect.calls.clear();
    ExpectSameShapes(plain, BuildItem(inUnit));
    EXPECT_TRUE(effect.calls.empty()) << "id 0 draws plainly";

    // Unlike id 0, an id that is set but cannot be found does not fall back to the plain drawing.
    unit->SetSfxID(777);
    EXPECT_TRUE(BuildItem(inUnit).empty()) << "an id no module offers draws nothing";
}

TEST_F(SfxBuild, TellsTheEffectTheUnitsTimeThePageAndTheNumbers)
{
    // Both edges of the unit and the frames just outside them. With start 5 and length 10 the last
    // frame is 14, whose time is 9 / 10, so time stays below 1.
    const struct {
        int frame;
        bool called;
        int frameInUnit;
        double time;
    } frames[] = {{4, false, 0, 0}, {5, true, 0, 0.0}, {9, true, 4, 0.4}, {14, true, 9, 0.9}, {15, false, 0, 0}};
    for (const auto& f : frames) {
        SCOPED_TRACE(f.frame);
        effect.calls.clear();
        CInfo info(root, root, page, f.frame, 1, true);
        BuildItem(info);
        ASSERT_EQ(effect.calls.empty(), !f.called);
        for (const SCall& call : effect.calls) {
            EXPECT_EQ(call.frame, f.frameInUnit);
            EXPECT_EQ(call.length, 10);
            EXPECT_DOUBLE_EQ(call.time, f.time);
        }
    }

    CInfo info(root, root, page, 5, 1, true);
    effect.calls.clear();
    BuildItem(info);
    ASSERT_EQ(effect.calls.size(), 3u);
    // Call 1 is phase 0, between the call before and the call after.
    const auto& told = effect.calls[1].properties;
    EXPECT_EQ(told.pageSize, luwx::geom::CSizeI(640, 480));
    EXPECT_EQ(told.itemProps.at(NPropId::ip_PositionF_X.Id()), 100);
    EXPECT_EQ(told.itemProps.at(NPropId::ip_Thickness.Id()), 2);
    EXPECT_EQ(told.itemProps.count(NPropId::ip_Title.Id()), 0u) << "texts are left out";
    EXPECT_EQ(told.sfxProps.at(NPropId::ip_SfxDistance.Id()), 42) << "the effect's own parameter";
    EXPECT_EQ(told.sfxProps.at(NPropId::ip_SfxID.Id()), kEffectId);
    // The whole item's frame is its 40 x 20 box centred on the item, upright as a letter's: the
    // unit square's corner at -x, -y on the box's top left, the one at +x, -y on its top right.
    EXPECT_TRUE(quillo_test::PointsNear(
        {{80, 50}, {120, 50}, {120, 70}},
        {told.matrix * CPointF(-0.5, -0.5), told.matrix * CPointF(0.5, -0.5), told.matrix * CPointF(0.5, 0.5)}, 1e-9));
}

TEST_F(SfxBuild, AsksOncePerLetterBetweenTheCallsBeforeAndAfter)
{
    CScriptedBuilder builder;
    builder.calls = CScriptedBuilder::ESfxCalls::PerPrimitive;
    // All three null entries become the same copy, so the three calls must come from counting
    // primitives and not items.
    builder.members = {nullptr, nullptr, nullptr};  // the letters a, b and c
    const CPrimitiveList out = BuildScripted(builder);
    // Phase, letter index, letter count. The outer calls concern no letter and are told index -1
    // and count 0.
    const std::vector<std::tuple<int, int, int>> expected = {{-1, -1, 0}, {0, 0, 3}, {0, 1, 3}, {0, 2, 3}, {1, -1, 0}};
    std::vector<std::tuple<int, int, int>> told;
    for (const SCall& call : effect.calls)
        told.emplace_back(call.phase, call.letterIndex, call.letterCount);
    EXPECT_EQ(told, expected);
    // Each letter is told its own frame: 10 x 10 boxes at x = 10, 20, 30.
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(quillo_test::PointsNear({{10.0 * i, 0}}, {effect.calls[i].matrix * CPointF(0, 0)}, 1e-9));
    EXPECT_EQ(out.size(), 5u) << "the box before, three letters, the box after";
}

TEST_F(SfxBuild, CountsTiedMembersThatDrewSomething)
{
    const auto first = quillo_test::ShapeItem<CLuRectItem>(5, 5);
    const auto second = quillo_test::ShapeItem<CLuRectItem>(5, 5);
    // What is counted is runs of neighbouring primitives naming the same member. First, second,
    // first makes three runs although there are two distinct members, and an empty list still gets
    // its three calls with count 0.
    const struct {
        const char* what;
        std::vector<std::shared_ptr<CLuObj>> members;
        int count;
    } cases[] = {
        {"two members drawing two primitives each", {first, first, second, second}, 2},
        {"a member drawn again after another", {first, second, first}, 3},
        {"none", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        effect.calls.clear();
        CScriptedBuilder builder;
        builder.calls = CScriptedBuilder::ESfxCalls::PerMember;
        builder.members = c.members;
        BuildScripted(builder);
        ASSERT_EQ(effect.calls.size(), 3u);
        for (const SCall& call : effect.calls) {
            // The outer calls are told the count too, in contrast to the per-letter pattern, where
            // they get 0.
            EXPECT_EQ(call.letterCount, c.count);
            EXPECT_EQ(call.letterIndex, -1);
        }
    }
}

TEST_F(SfxBuild, ClosesMasksTheEffectLeftOpenAfterTheItem)
{
    // The mask is opened in the call before the item and no recipe ends it, so it must stay open
    // across calls until the build closes it.
    effect.script = [](const wxLUEffectTypes::Properties_t& p, wxLUEffectTypes::Recipes_t& recipes) {
        if (p.phase == -1) {
            wxLUEffectTypes::Recipe_t mask;
            mask.kind = wxLUEffectTypes::rk_Copy;
            mask.matrix = std::make_shared<C2DMatrix>(p.matrix);
            mask.maskBegin = true;
            recipes.items.push_back(mask);
            return true;
        }
        return p.phase == 0 && CScriptedEffect::CopyInPlace(p, recipes);
    };
    CScriptedBuilder builder;
    builder.members = {nullptr, nullptr};
    const CPrimitiveList out = BuildScripted(builder);
    // The mask, two copied members and the closing marker; the call after the item draws nothing.
    ASSERT_EQ(out.size(), 4u);
    const auto end = std::dynamic_pointer_cast<CEndOfMask>(out.back());
    ASSERT_TRUE(end);
    // The marker refers to the very primitive that opened the mask, here the first in the list.
    EXPECT_EQ(end->GetShape(), out.front());
    // Stops short of the last entry, which is the marker.
    for (std::size_t i = 0; i + 1 < out.size(); ++i)
        EXPECT_EQ(out[i]->GetItem(), item) << "what the effect drew names the source item";
}

TEST_F(SfxBuild, PutsTheOriginalBackWhenTheBuilderThrows)
{
    CScriptedBuilder builder;
    builder.throwInPrebuild = true;
    // A builder's exception reaches the caller, but not before the page has been restored.
    EXPECT_THROW(BuildScripted(builder), std::runtime_error);
    ASSERT_TRUE(builder.heldDuringPrebuild);
    EXPECT_NE(builder.heldDuringPrebuild, item) << "the copy stood in the item's place";
    EXPECT_EQ(builder.heldDuringPrebuild->GetTypeId(), item->GetTypeId());
    EXPECT_EQ(page->GetItemAt(0), item);
    // The copy replaced the item in its slot; it was not added beside it.
    EXPECT_EQ(page->GetItemCount(), 1);
}

TEST_F(SfxBuild, DrawsNothingForACallWhoseEffectThrows)
{
    effect.script = [](const wxLUEffectTypes::Properties_t& p, wxLUEffectTypes::Recipes_t& recipes) {
        // A recipe is already in the list when the exception comes, so this also shows that a
        // failed call's partial answer is discarded.
        CScriptedEffect::CopyInPlace(p, recipes);
        if (p.phase == 0)
            throw std::runtime_error("effect failed");
        return true;
    };
    CScriptedBuilder builder;
    builder.members = {nullptr, nullptr, nullptr};
    const CPrimitiveList out = BuildScripted(builder);
    // The failure stays within its call: the effect is still asked for the phase after it.
    EXPECT_EQ(Phases(), (std::vector<int>{-1, 0, 1}));
    EXPECT_EQ(out.size(), 2u) << "the boxes before and after";
}

TEST(TempItemChanger, SwapsOnlyAnItemItsOwnerHolds)
{
    auto page = CLuPage::New();
    auto held = quillo_test::ShapeItem<CLuRectItem>(5, 5);
    auto other = quillo_test::ShapeItem<CLuRectItem>(5, 5);
    auto copy = quillo_test::ShapeItem<CLuRectItem>(5, 5);
    page->PushBackItem(other);
    // Second on the page, so the swap has to look for the item and not simply take slot 0.
    page->PushBackItem(held);
    {
        CTempItemChanger changer(page, held, copy);
        EXPECT_EQ(page->GetItemAt(1), copy);
        // This item is not on the page, so neither making nor destroying the changer may touch a
        // slot.
        CTempItemChanger stranger(page, quillo_test::ShapeItem<CLuRectItem>(5, 5), copy);
        // A null owner is accepted and does nothing.
        CTempItemChanger ownerless(nullptr, held, copy);
    }
    EXPECT_EQ(page->GetItemAt(0), other);
    // The end of the block destroyed the changers, and the first of them put the original back in
    // its own slot.
    EXPECT_EQ(page->GetItemAt(1), held);
}
