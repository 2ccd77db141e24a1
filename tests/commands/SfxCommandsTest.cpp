// Effect units added to items, changed from other units and pasted from the clipboard, with
// fake effects standing in for the plug-ins: placement by effect type, the initial
// parameters, unsupplied effects, and exact undo.

#include "commands/SfxCommands.h"

#include "UnitKit.h"
#include "model/clipboard/LuDataObjects.h"

#include <gtest/gtest.h>

namespace sfx_commands_test {

using namespace NPropId;
using namespace NLuCommand;
using namespace quillo_test;

namespace {

using Fx = CFakeEffects;

const wxSize kPageSize(200, 100);

class SfxCommands : public ::testing::Test {
    CFakeEffectsInstalled m_effects;
};

std::vector<int> EffectIds(const CLuGeometryItem& item)
{
    std::vector<int> ids;
    for (int i = 0; i < item.GetSfxUnitCount(); ++i)
        ids.push_back(item.GetSfxUnitAt(i)->GetSfxID());
    return ids;
}

}  // namespace

// Without a target: an entrance first from 0, an exit last ending with the item, an emphasis
// before the first exit, centred, each a third of the item, later units pushed. With the one
// selected object of the item an emphasis, a new emphasis follows it: a third within the room
// to the next unit, at least 5 frames, later units pushed, the item lengthened. An emphasis
// with a motion beside it, or an entrance, selected places the new one as without selection.
TEST_F(SfxCommands, AnEffectUnitLandsByItsType)
{
    struct SUnit {
        int effect;
        Span span;
    };
    const struct {
        const char* what;
        int effect;
        std::vector<SUnit> units;
        std::vector<int> selected;
        // Another of the item's motions; an emphasis of another item.
        bool motionSelected, otherSelected;
        int newIndex;
        Spans expected;
        int expectedFrames;
    } cases[] = {
        {"entrance, pushing", Fx::kEntering, {{Fx::kBetween, {5, 10}}}, {}, false, false, 0, {{0, 10}, {10, 10}}, 30},
        {"exit", Fx::kLeaving, {}, {}, false, false, 0, {{20, 10}}, 30},
        {"emphasis between entrance and exit",
         Fx::kBetween,
         {{Fx::kEntering, {0, 10}}, {Fx::kLeaving, {20, 10}}},
         {},
         false,
         false,
         1,
         {{0, 10}, {10, 10}, {20, 10}},
         30},
        {"after the selected emphasis, a third",
         Fx::kBetween,
         {{Fx::kBetween, {2, 5}}, {Fx::kLeaving, {25, 5}}},
         {0},
         false,
         false,
         1,
         {{2, 5}, {7, 10}, {25, 5}},
         30},
        {"the selected emphasis and one of another item",
         Fx::kBetween,
         {{Fx::kBetween, {2, 5}}, {Fx::kLeaving, {25, 5}}},
         {0},
         false,
         true,
         1,
         {{2, 5}, {7, 10}, {25, 5}},
         30},
        {"after the selected emphasis, 5 frames, pushing",
         Fx::kBetween,
         {{Fx::kBetween, {5, 10}}, {Fx::kLeaving, {17, 10}}},
         {0},
         false,
         false,
         1,
         {{5, 10}, {15, 5}, {20, 10}},
         30},
        {"after the selected emphasis, lengthening",
         Fx::kBetween,
         {{Fx::kBetween, {5, 10}}, {Fx::kLeaving, {18, 12}}},
         {0},
         false,
         false,
         1,
         {{5, 10}, {15, 5}, {20, 12}},
         32},
        {"emphasis and motion selected",
         Fx::kBetween,
         {{Fx::kBetween, {5, 10}}, {Fx::kLeaving, {20, 10}}},
         {0},
         true,
         false,
         1,
         {{5, 10}, {15, 10}, {25, 10}},
         35},
        {"entrance selected",
         Fx::kBetween,
         {{Fx::kEntering, {0, 5}}, {Fx::kLeaving, {20, 10}}},
         {0},
         false,
         false,
         1,
         {{0, 5}, {10, 10}, {20, 10}},
         30},
    };
    for (const auto& c : cases) {
        CDocumentWithView fixture;
        const auto page = fixture.FirstPage();
        const auto item = PlaceItem(*page, "A", 30);
        auto selection = Objects({item});
        for (size_t i = 0; i < c.units.size(); ++i) {
            const auto unit = AddEffect(*item, c.units[i].span, c.units[i].effect);
            if (std::find(c.selected.begin(), c.selected.end(), static_cast<int>(i)) != c.selected.end())
                selection->insert(unit);
        }
        const auto motion = AddMotion(*item, {1, 3});
        if (c.motionSelected)
            selection->insert(motion);
        if (c.otherSelected)
            selection->insert(AddEffect(*PlaceItem(*page, "Other", 30), {2, 5}, Fx::kBetween));
        const Spans before = EffectSpans(*item);

        auto* command =
            new CAdd_SFX(fixture.Doc(), kPageSize, page, Objects({item}), c.effect, {1}, nullptr, selection);
        ASSERT_TRUE(DoUndoRedoUndo(*fixture.Doc(), command)) << c.what;
        EXPECT_EQ(EffectSpans(*item), before) << c.what;
        ASSERT_TRUE(fixture.History().Redo());

        const auto copy = ItemAt(*page, 0);
        EXPECT_EQ(EffectSpans(*copy), c.expected) << c.what;
        EXPECT_EQ(copy->GetFrameCount(), c.expectedFrames) << c.what;
        const auto added = copy->GetSfxUnitAt(c.newIndex);
        EXPECT_EQ(added->GetSfxID(), c.effect) << c.what;
        ASSERT_TRUE(fixture.Hints()[0].objsToSelectJustAfter) << c.what;
        EXPECT_EQ(*fixture.Hints()[0].objsToSelectJustAfter, *Objects({added})) << c.what;
        EXPECT_EQ(fixture.Hints()[1].objToSelect, nullptr) << c.what;
    }
}

// A target effect unit is replaced at its index with its span; a target fade or motion of an
// item without effects gives way to the effect unit, which takes its span.
TEST_F(SfxCommands, ATargetUnitIsChangedIntoTheEffectOnItsSpan)
{
    enum ETarget { kEffect, kFade, kMotion };
    const struct {
        const char* what;
        ETarget target;
        int effect;
        Spans expected;
        std::vector<int> expectedIds;
    } cases[] = {
        {"an emphasis into an exit", kEffect, Fx::kLeaving, {{0, 5}, {10, 6}}, {Fx::kEntering, Fx::kLeaving}},
        {"a fade into an emphasis", kFade, Fx::kBetween, {{3, 4}}, {Fx::kBetween}},
        {"a motion into an entrance", kMotion, Fx::kEntering, {{5, 8}}, {Fx::kEntering}},
    };
    for (const auto& c : cases) {
        CDocumentWithView fixture;
        const auto page = fixture.FirstPage();
        const auto item = PlaceItem(*page, "A", 30);
        std::shared_ptr<CLuSfxUnit> emphasis;
        if (c.target == kEffect) {
            AddEffect(*item, {0, 5}, Fx::kEntering);
            emphasis = AddEffect(*item, {10, 6}, Fx::kBetween);
        }
        const auto fade = AddFade(*item, {3, 4}, true);
        const auto motion = AddMotion(*item, {5, 8});
        const std::shared_ptr<ILuObj> target = c.target == kEffect ? std::shared_ptr<ILuObj>(emphasis)
                                               : c.target == kFade ? std::shared_ptr<ILuObj>(fade)
                                                                   : std::shared_ptr<ILuObj>(motion);

        auto* command = new CAdd_SFX(fixture.Doc(), kPageSize, page, Objects({item}), c.effect, {1}, target, nullptr);
        ASSERT_TRUE(DoUndoRedoUndo(*fixture.Doc(), command)) << c.what;
        ASSERT_TRUE(fixture.History().Redo());

        const auto copy = ItemAt(*page, 0);
        EXPECT_EQ(EffectSpans(*copy), c.expected) << c.what;
        EXPECT_EQ(EffectIds(*copy), c.expectedIds) << c.what;
        EXPECT_EQ(FadeSpans(*copy).size(), c.target == kFade ? 0u : 1u) << c.what;
        EXPECT_EQ(copy->GetMoveUnitCount(), c.target == kMotion ? 0 : 1) << c.what;
        EXPECT_EQ(copy->GetFrameCount(), 30) << c.what;
    }
}

// The effect's initial parameters arrive on the new unit converted to their tags' types (the
// int rounded, the bool from 0), from the wizard's answers and the page size; an id without
// a tag is passed over; an effect that fills none leaves the defaults.
TEST_F(SfxCommands, TheEffectsInitialParametersAreStoredThroughTheirTags)
{
    for (const bool withAnswers : {true, false}) {
        CDocumentWithView fixture;
        const auto page = fixture.FirstPage();
        const auto item = PlaceItem(*page, "A", 30);
        const std::vector<int> answers = withAnswers ? std::vector<int>{4} : std::vector<int>{};

        auto* command =
            new CAdd_SFX(fixture.Doc(), kPageSize, page, Objects({item}), Fx::kEntering, answers, nullptr, nullptr);
        ASSERT_TRUE(DoUndoRedoUndo(*fixture.Doc(), command)) << withAnswers;
        ASSERT_TRUE(fixture.History().Redo());

        const auto unit = ItemAt(*page, 0)->GetSfxUnitAt(0);
        EXPECT_EQ(unit->Get(ip_SfxVibCount), withAnswers ? 5 : 1);
        EXPECT_EQ(unit->Get(ip_SfxSyncHorzVertSize), !withAnswers);
        EXPECT_EQ(unit->Get(ip_SfxScale), withAnswers ? 50.0 : 100.0);
        EXPECT_EQ(unit->HasStoredValue(ip_SfxVibCount.Id()), withAnswers);
        EXPECT_FALSE(unit->HasStoredValue(Fx::kTaglessId));
    }
}

// An effect that no plug-in supplies makes an empty command: the document refuses it and
// nothing changes.
TEST_F(SfxCommands, AnUnsuppliedEffectSubmitsNothing)
{
    CDocumentWithView fixture;
    const auto page = fixture.FirstPage();
    const auto item = PlaceItem(*page, "A", 30);
    const std::string before = ArchiveBytes(*fixture.Doc());

    auto* command =
        new CAdd_SFX(fixture.Doc(), kPageSize, page, Objects({item}), Fx::kUnsupplied, {1}, nullptr, nullptr);
    EXPECT_FALSE(command->HasSomeEffect());
    EXPECT_FALSE(fixture.Doc()->SubmitCommand(command));
    EXPECT_FALSE(fixture.History().CanUndo());
    EXPECT_TRUE(fixture.Hints().empty());
    EXPECT_EQ(ArchiveBytes(*fixture.Doc()), before);
    EXPECT_EQ(page->GetItemAt(0), item);
}

// Pasted motions replace the item's motions and pasted effect units its effect units; its
// fades stay. Each item gets copies of its own; objects that are no units are passed over.
TEST_F(SfxCommands, PastedUnitsReplaceTheUnitsOfTheirKindOnEachItem)
{
    CDocumentWithView fixture;
    const auto page = fixture.FirstPage();
    const auto first = PlaceItem(*page, "A", 30);
    for (const Span& span : {Span{1, 3}, Span{4, 3}, Span{7, 3}})
        AddMotion(*first, span);
    AddFade(*first, {0, 2}, true);
    AddFade(*first, {26, 4}, false);
    AddEffect(*first, {0, 5}, Fx::kEntering);
    const auto second = PlaceItem(*page, "B", 30);

    auto source = PlaceItem(*CLuPage::New(), "Source", 40);
    AddMotion(*source, {2, 10}, 50, 0);
    AddMotion(*source, {12, 20}, 90, 0);
    AddEffect(*source, {5, 6}, Fx::kBetween);
    const auto clipboard =
        CLuDataObject_Effect(std::make_shared<LuObjVector>(LuObjVector{
                                 source->GetMoveUnitAt(0), source->GetMoveUnitAt(1), source->GetSfxUnitAt(0)}))
            .Objects();
    auto pasted = std::make_shared<LuObjVector>(*clipboard);
    pasted->insert(pasted->begin() + 1, PlaceRect(*CLuPage::New(), "Not a unit"));

    auto* command =
        new CPasteEffect(fixture.Doc(), page, std::make_shared<LuObjVector>(LuObjVector{first, second}), pasted);
    ASSERT_TRUE(DoUndoRedoUndo(*fixture.Doc(), command));
    ASSERT_TRUE(fixture.History().Redo());

    const auto a = ItemAt(*page, 0);
    const auto b = ItemAt(*page, 1);
    for (const auto& copy : {a, b}) {
        EXPECT_EQ(MotionSpans(*copy), (Spans{{2, 10}, {12, 20}}));
        EXPECT_EQ(copy->GetMoveUnitAt(1)->GetPos().x, 90);
        EXPECT_EQ(EffectSpans(*copy), (Spans{{5, 6}}));
        EXPECT_EQ(EffectIds(*copy), (std::vector<int>{Fx::kBetween}));
        EXPECT_EQ(copy->GetFrameCount(), 30);
        EXPECT_NE(std::shared_ptr<ILuObj>(copy->GetMoveUnitAt(0)), (*clipboard)[0]);
    }
    EXPECT_EQ(FadeSpans(*a), (Spans{{0, 2}, {26, 4}}));
    EXPECT_TRUE(FadeSpans(*b).empty());
    EXPECT_NE(a->GetMoveUnitAt(0), b->GetMoveUnitAt(0));
    EXPECT_NE(a->GetSfxUnitAt(0), b->GetSfxUnitAt(0));
    EXPECT_EQ(a->GetMoveUnitAt(0)->GetOwner(), a);
    const SHint& hint = fixture.Hints().back();
    EXPECT_TRUE(hint.tlItemListCountChanged && hint.changeLastClickPane && hint.valueOnTLItemListChanged);
}

// Exact undo of an added entrance and of a paste of units over the small documents.
TEST_F(SfxCommands, AddedAndPastedEffectsUndoByteForByte)
{
    for (const auto& document : SmallDocuments()) {
        for (const bool paste : {false, true}) {
            CDocumentWithView fixture;
            document.build(fixture);
            const auto page = fixture.FirstPage();
            auto items = std::make_shared<LuObjVector>();
            for (int i = 0; i < page->GetItemCount(); ++i)
                items->push_back(page->GetItemAt(i));
            wxCommand* command = nullptr;
            if (paste) {
                auto source = PlaceItem(*CLuPage::New(), "Source", 40);
                AddFade(*source, {0, 3}, true);
                AddEffect(*source, {5, 6}, Fx::kBetween);
                auto units =
                    std::make_shared<LuObjVector>(LuObjVector{source->GetAlphaUnitAt(0), source->GetSfxUnitAt(0)});
                command = new CPasteEffect(fixture.Doc(), page, items, units);
            } else {
                auto set = std::make_shared<LuObjSet>(items->begin(), items->end());
                command = new CAdd_SFX(fixture.Doc(), kPageSize, page, set, Fx::kEntering, {2}, nullptr, nullptr);
            }
            EXPECT_TRUE(DoUndoRedoUndo(*fixture.Doc(), command)) << document.what << (paste ? " paste" : " add");
        }
    }
}

}  // namespace sfx_commands_test
