// Straight motions and fades added to items or changed from other units: where the new unit
// lands on the timeline, what it starts from, mask items left alone, and exact undo.

#include "commands/AnimationUnitCommands.h"

#include "UnitKit.h"

#include <gtest/gtest.h>

using namespace NPropId;
using namespace NLuCommand;
using namespace quillo_test;
using luwx::geom::CPointF;
using luwx::geom::CSizeF;

namespace {

const CPointF kOffset(30, 5);

}  // namespace

// A motion of a third of the item (at least 5 frames) after the last motion; an only motion
// centred in the item; with one motion of the item selected, inserted right after it within
// the room to the next, later motions pushed and the item lengthened; two selected motions
// append. The new motion goes by the offset from where the item is before it, and is
// selected once after the first do; later the last motion of the copy, or the item on undo.
TEST(AnimationUnitCommands, AMotionLandsWhereTheItemsMotionsLeaveRoom)
{
    const struct {
        const char* what;
        int frames;
        Spans motions;
        std::vector<int> selected;
        int newIndex;
        Spans expected;
        int expectedFrames;
    } cases[] = {
        {"30 frames, no motion", 30, {}, {}, 0, {{10, 10}}, 30},
        {"9 frames, no motion", 9, {}, {}, 0, {{2, 5}}, 9},
        {"3 frames, no motion: lengthened", 3, {}, {}, 0, {{1, 5}}, 6},
        {"one motion: appended, not centred", 30, {{1, 5}}, {}, 1, {{1, 5}, {6, 10}}, 30},
        {"two motions: appended", 30, {{1, 10}, {11, 10}}, {}, 2, {{1, 10}, {11, 10}, {21, 10}}, 31},
        {"after the selected motion, a third", 30, {{1, 5}, {20, 5}}, {0}, 1, {{1, 5}, {6, 10}, {20, 5}}, 30},
        {"after the selected motion, pushing",
         30,
         {{1, 5}, {6, 5}, {20, 5}},
         {0},
         1,
         {{1, 5}, {6, 5}, {11, 5}, {20, 5}},
         30},
        {"after the selected motion, lengthening", 30, {{1, 10}, {11, 19}}, {0}, 1, {{1, 10}, {11, 5}, {16, 19}}, 35},
        {"two selected motions: appended", 30, {{1, 5}, {6, 5}}, {0, 1}, 2, {{1, 5}, {6, 5}, {11, 10}}, 30},
    };
    for (const auto& c : cases) {
        CDocumentWithView fixture;
        const auto page = fixture.FirstPage();
        PlaceRect(*page, "Other");
        const auto item = PlaceItem(*page, "A", c.frames);
        std::vector<std::shared_ptr<CLuMoveUnit>> motions;
        for (size_t i = 0; i < c.motions.size(); ++i)
            motions.push_back(AddMotion(*item, c.motions[i], 100.0 * (i + 1), 0));
        auto selection = Objects({item});
        for (const int i : c.selected)
            selection->insert(motions[static_cast<size_t>(i)]);

        const CMoveOnlyModifier modifier(kOffset);
        auto* command = new CAdd_MoveStraight(fixture.Doc(), page, Objects({item}), &modifier, nullptr, selection);
        ASSERT_TRUE(DoUndoRedoUndo(*fixture.Doc(), command)) << c.what;
        EXPECT_EQ(MotionSpans(*item), c.motions) << c.what;
        ASSERT_TRUE(fixture.History().Redo());

        const auto copy = ItemAt(*page, 1);
        ASSERT_NE(copy, item) << c.what;
        EXPECT_EQ(MotionSpans(*copy), c.expected) << c.what;
        EXPECT_EQ(copy->GetFrameCount(), c.expectedFrames) << c.what;
        const auto added = copy->GetMoveUnitAt(c.newIndex);
        const CPointF from = c.newIndex == 0 ? item->GetPos() : motions[static_cast<size_t>(c.newIndex - 1)]->GetPos();
        EXPECT_EQ(added->GetPos(), from + kOffset) << c.what;
        EXPECT_EQ(added->GetSize(), CSizeF(40, 30)) << c.what;

        const auto& hints = fixture.Hints();
        ASSERT_EQ(hints.size(), 5u);
        ASSERT_TRUE(hints[0].objsToSelectJustAfter) << c.what;
        EXPECT_EQ(*hints[0].objsToSelectJustAfter, *Objects({added})) << c.what;
        EXPECT_EQ(hints[1].objToSelect, std::shared_ptr<ILuObj>(item)) << c.what;
        EXPECT_EQ(hints[2].objToSelect, std::shared_ptr<ILuObj>(copy->GetMoveUnitAt(copy->GetMoveUnitCount() - 1)))
            << c.what;
    }
}

// A target motion gives way to a fresh motion of its span and shape whose position counts
// from the motion before it (the item for the first motion); its special path is dropped,
// the other motion is untouched.
TEST(AnimationUnitCommands, ATargetMotionIsReplacedInPlaceByAFreshOne)
{
    for (const int target : {0, 1}) {
        CDocumentWithView fixture;
        const auto page = fixture.FirstPage();
        const auto item = PlaceItem(*page, "A", 30);
        const std::vector<std::shared_ptr<CLuMoveUnit>> motions = {AddMotion(*item, {1, 10}, 100, 0),
                                                                   AddMotion(*item, {11, 10}, 200, 0)};
        motions[0]->SetSize(CSizeF(80, 60));
        motions[0]->SetSpecialMoveId(CLuMoveUnit::sm_Wavy);
        motions[1]->SetSize(CSizeF(20, 10));
        motions[1]->SetSpecialMoveId(CLuMoveUnit::sm_BigCurve);

        auto* command = new CAdd_MoveStraight(fixture.Doc(), page, Objects({item}), kOffset, motions[target]);
        ASSERT_TRUE(DoUndoRedoUndo(*fixture.Doc(), command)) << target;
        ASSERT_TRUE(fixture.History().Redo());

        const auto copy = ItemAt(*page, 0);
        EXPECT_EQ(MotionSpans(*copy), (Spans{{1, 10}, {11, 10}})) << target;
        const auto fresh = copy->GetMoveUnitAt(target);
        EXPECT_NE(fresh, motions[target]) << target;
        const CPointF from = target == 0 ? item->GetPos() : motions[0]->GetPos();
        EXPECT_EQ(fresh->GetPos(), from + kOffset) << target;
        EXPECT_EQ(fresh->GetSize(), motions[target]->GetSize()) << target;
        EXPECT_EQ(fresh->GetSpecialMoveId(), CLuMoveUnit::sm_Straight) << target;
        const auto other = copy->GetMoveUnitAt(1 - target);
        EXPECT_EQ(other->GetPos(), motions[1 - target]->GetPos()) << target;
        EXPECT_EQ(other->GetSpecialMoveId(), motions[1 - target]->GetSpecialMoveId()) << target;
    }
}

// A fade-out is a third of the item and ends with it, a fade-in comes first; a target unit
// of any kind gives way to the fade, which takes its span.
TEST(AnimationUnitCommands, AFadeLandsAtTheItemsEndsOrOnTheTargetsSpan)
{
    enum ETarget { kNone, kMotion, kEffect, kFade };
    const struct {
        const char* what;
        int frames;
        bool fadeIn;
        ETarget target;
        Spans expected;
        int expectedFrames;
    } cases[] = {
        {"fade-out on 30 frames", 30, false, kNone, {{20, 10}}, 30},
        {"fade-in on 2 frames", 2, true, kNone, {{0, 1}}, 2},
        {"a motion into a fade-in", 30, true, kMotion, {{5, 8}}, 30},
        {"an effect into a fade-out", 30, false, kEffect, {{3, 4}}, 30},
        {"a fade-in into a fade-out", 30, false, kFade, {{0, 6}}, 30},
    };
    for (const auto& c : cases) {
        CDocumentWithView fixture;
        const auto page = fixture.FirstPage();
        const auto item = PlaceItem(*page, "A", c.frames);
        std::shared_ptr<ILuObj> target;
        if (c.target == kMotion)
            target = AddMotion(*item, {5, 8}, 100, 0);
        else if (c.target == kEffect)
            target = AddEffect(*item, {3, 4}, 0);
        else if (c.target == kFade)
            target = AddFade(*item, {0, 6}, true);

        const std::shared_ptr<LuObjSet> items = Objects({item});
        auto* command = c.fadeIn ? static_cast<CAdd_AlphaChanger*>(new CAdd_FadeIn(fixture.Doc(), page, items, target))
                                 : new CAdd_FadeOut(fixture.Doc(), page, items, target);
        ASSERT_TRUE(DoUndoRedoUndo(*fixture.Doc(), command)) << c.what;
        ASSERT_TRUE(fixture.History().Redo());

        const auto copy = ItemAt(*page, 0);
        EXPECT_EQ(FadeSpans(*copy), c.expected) << c.what;
        EXPECT_EQ(copy->GetFrameCount(), c.expectedFrames) << c.what;
        EXPECT_EQ(copy->GetMoveUnitCount() + copy->GetSfxUnitCount(), 0) << c.what;
        const auto fade = copy->GetAlphaUnitAt(0);
        EXPECT_EQ(fade->IsFadeIn(), c.fadeIn) << c.what;
        EXPECT_EQ(fade->GetAlpha100(), 0) << c.what;
        EXPECT_NE(std::shared_ptr<ILuObj>(fade), target) << c.what;
        ASSERT_TRUE(fixture.Hints()[0].objsToSelectJustAfter) << c.what;
        EXPECT_EQ(*fixture.Hints()[0].objsToSelectJustAfter, *Objects({fade})) << c.what;
    }
}

// A mask takes no fade: with or without a target unit it keeps its units and is left out of
// the command, which is empty for masks alone.
TEST(AnimationUnitCommands, AMaskItemIsLeftOutOfAFadeAndKeepsItsUnits)
{
    for (const bool withTarget : {false, true}) {
        for (const bool withOther : {false, true}) {
            const std::string row = std::string(withTarget ? "target" : "no target") + (withOther ? ", other" : "");
            CDocumentWithView fixture;
            const auto page = fixture.FirstPage();
            const auto mask = PlaceItem(*page, "Mask", 30);
            mask->SetMaskDepth(1);
            ASSERT_TRUE(mask->IsMask());
            const auto motion = AddMotion(*mask, {5, 8}, 100, 0);
            const auto other = PlaceItem(*page, "Other", 30);
            auto items = Objects({mask});
            if (withOther)
                items->insert(other);

            auto* command = new CAdd_FadeOut(fixture.Doc(), page, items, withTarget ? motion : nullptr);
            if (!withOther) {
                EXPECT_FALSE(command->HasSomeEffect()) << row;
                EXPECT_FALSE(fixture.Doc()->SubmitCommand(command)) << row;
                EXPECT_FALSE(fixture.History().CanUndo()) << row;
            } else {
                ASSERT_EQ(command->GetReplacements().size(), 1u) << row;
                EXPECT_EQ(command->GetReplacements().begin()->first, 1) << row;
                EXPECT_TRUE(DoUndoRedoUndo(*fixture.Doc(), command)) << row;
                ASSERT_TRUE(fixture.History().Redo());
            }
            EXPECT_EQ(page->GetItemAt(0), mask) << row;
            EXPECT_EQ(mask->GetMoveUnitAt(0), motion) << row;
            EXPECT_EQ(MotionSpans(*mask), (Spans{{5, 8}})) << row;
        }
    }
}

// Exact undo of motions and fades over the small documents, every geometry item at once.
TEST(AnimationUnitCommands, MotionsAndFadesUndoByteForByte)
{
    for (const auto& document : SmallDocuments()) {
        for (const int kind : {0, 1, 2}) {
            CDocumentWithView fixture;
            document.build(fixture);
            const auto page = fixture.FirstPage();
            auto items = std::make_shared<LuObjSet>();
            for (int i = 0; i < page->GetItemCount(); ++i)
                items->insert(page->GetItemAt(i));
            wxCommand* command = nullptr;
            if (kind == 0)
                command = new CAdd_MoveStraight(fixture.Doc(), page, items, kOffset, nullptr);
            else if (kind == 1)
                command = new CAdd_FadeIn(fixture.Doc(), page, items, nullptr);
            else
                command = new CAdd_FadeOut(fixture.Doc(), page, items, nullptr);
            EXPECT_TRUE(DoUndoRedoUndo(*fixture.Doc(), command)) << document.what << " " << kind;
        }
    }
}
