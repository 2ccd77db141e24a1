// Time drags on the timeline: the worked example of an item with a motion and a fade-out
// dragged at either end or whole, which trailing units follow, clamped frame counts, entries of
// a dragged unit, what is selected, and exact undo. Effect types come from a fake lookup.

#include "commands/ModifyTimeLine.h"

#include "PlacedItemKit.h"
#include "UnitKit.h"
#include "commands/GenericCommands.h"
#include "model/services/LuEffectLookup.h"
#include "model/units/LuAlphaUnit.h"
#include "model/units/LuSfxUnit.h"

#include <gtest/gtest.h>

using namespace NLuCommand;
using namespace quillo_test;

namespace {

// Works for items and for their units alike, since both offer the same two setters. An item's
// start counts from the page, a unit's from the start of its item.
template <class Unit>
void SetSpan(Unit& unit, int start, int frames)
{
    unit.SetStart(start);
    unit.SetFrameCount(frames);
}

// Holds one document whose first page carries the worked example. Members are destroyed in reverse
// order, so the document goes before the fake effect lookup declared above it.
class ModifyTimeLine : public ::testing::Test {
protected:
    void SetUp() override { PlaceWorkedExample(); }

    const CFakeEffectsInstalled effects;

    // An item at frame 10 with 40 frames, a motion at 5 for 10 and a fade-out at 30 for 10,
    // alone on the page.
    void PlaceWorkedExample()
    {
        // The first test calls this again for each row, after the previous row has left its drag
        // applied. Clearing the page and pointing the three members at new objects gives every row
        // the same start.
        f.FirstPage()->RemoveAllItems();
        item = PlaceRect(*f.FirstPage(), "Item");
        SetSpan(*item, 10, 40);
        motion = AddMove(*item, 100, 100);
        // On the page the motion starts at 10 + 5 = 15 and the fade-out at 10 + 30 = 40.
        SetSpan(*motion, 5, 10);
        fadeOut = AddFade(*item, {30, 10}, false);
    }

    std::shared_ptr<LuObjVector> Objects(std::initializer_list<std::shared_ptr<ILuObj>> objects) const
    {
        return std::make_shared<LuObjVector>(objects);
    }
    // The objects of the command's entries, in order.
    static std::vector<const void*> Entries(const CModifyTimeLine2& command)
    {
        // Addresses are compared, so a test checks which objects were taken and in what order, not
        // whether they look equal.
        std::vector<const void*> objects;
        for (const auto& unit : command.GetUnits())
            objects.push_back(AsLuObj(unit.object).get());
        return objects;
    }

    CDocumentWithView f;
    std::shared_ptr<CLuRectItem> item;
    std::shared_ptr<CLuMoveUnit> motion;
    std::shared_ptr<CLuAlphaUnit> fadeOut;
};

}  // namespace

TEST_F(ModifyTimeLine, TheWorkedExampleMovesEveryUnitToItsPageFrames)
{
    // Starts of the motion and the fade-out count from the item; the two page frames are the
    // item's start plus those.
    struct SCase {
        const char* what;
        int dStart, dEnd;
        int itemStart, itemFrames;
        int motionStart, fadeStart;
        int motionPageFrame, fadePageFrame;
    };
    // The item's frame count changes by dEnd - dStart. With the left end 4 later that is 40 - 4 =
    // 36, and both units lose 4 from their starts (5 to 1, 30 to 26), which keeps them at page
    // frames 15 and 40. With the right end 5 later only the fade-out moves, from 30 to 35.
    const SCase cases[] = {
        {"right end 5 later", 0, 5, 10, 45, 5, 35, 15, 45},
        {"left end 4 later", 4, 0, 14, 36, 1, 26, 15, 40},
        {"whole bar 6 later", 6, 6, 16, 40, 5, 30, 21, 46},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlaceWorkedExample();
        std::string afterDo;
        auto* command = new CModifyTimeLine2(f.Doc(), f.FirstPage(), Objects({item}), c.dStart, c.dEnd);
        ASSERT_TRUE(DoUndoRedoUndo(*f.Doc(), command, &afterDo));
        // The helper ends on an undo, so this hint is the undo's; the redo below applies the drag
        // again before the values are read.
        EXPECT_EQ(AsLuObj(item), f.Hints().back().objToSelect);
        ASSERT_TRUE(f.History().Redo());
        EXPECT_EQ(AsLuObj(item), f.Hints().back().objToSelect);
        EXPECT_TRUE(f.Hints().back().pageListCountChanged);
        EXPECT_EQ(c.itemStart, item->GetStart());
        EXPECT_EQ(c.itemFrames, item->GetFrameCount());
        EXPECT_EQ(c.motionStart, motion->GetStart());
        EXPECT_EQ(c.fadeStart, fadeOut->GetStart());
        EXPECT_EQ(c.motionPageFrame, motion->GetAbsStart());
        EXPECT_EQ(c.fadePageFrame, fadeOut->GetAbsStart());
        // A drag of the item shifts its units but leaves their lengths alone.
        EXPECT_EQ(10, motion->GetFrameCount());
        EXPECT_EQ(10, fadeOut->GetFrameCount());
    }
}

TEST_F(ModifyTimeLine, TrailingUnitsFollowTheEndUpToTheFirstOtherKind)
{
    struct SCase {
        const char* what;
        std::function<std::vector<const void*>(CLuRectItem&)> build;  // answers the units that follow
    };
    const SCase cases[] = {
        {"fade-in, fade-out, fade-out: both fade-outs",
         [](CLuRectItem& i) {
             AddFade(i, {0, 5}, true);
             const auto a = AddFade(i, {20, 5}, false);
             const auto b = AddFade(i, {30, 5}, false);
             // The pass runs from the last unit backwards, so the later fade-out comes first.
             return std::vector<const void*>{b.get(), a.get()};
         }},
        {"the last fade is a fade-in: none",
         [](CLuRectItem& i) {
             AddFade(i, {0, 5}, false);
             AddFade(i, {20, 5}, true);
             return std::vector<const void*>{};
         }},
        {"exit, emphasis, exit: only the last",
         [](CLuRectItem& i) {
             // In the fake lookup type 2 is an exit and type 3 an emphasis. The emphasis ends the
             // backward pass before it reaches the first exit.
             AddEffect(i, {0, 5}, 2);
             AddEffect(i, {10, 5}, 3);
             const auto last = AddEffect(i, {30, 5}, 2);
             return std::vector<const void*>{last.get()};
         }},
        {"an effect no plug-in supplies stops the pass",
         [](CLuRectItem& i) {
             AddEffect(i, {0, 5}, 2);
             AddEffect(i, {30, 5}, 77);
             return std::vector<const void*>{};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto plain = PlaceRect(*f.FirstPage(), "Plain");
        SetSpan(*plain, 0, 40);
        // The units must be in place before the command is built, because its entries are read
        // without running it.
        auto expected = c.build(*plain);
        // The dragged item's own entry comes ahead of the units that follow it.
        expected.insert(expected.begin(), AsLuObj(plain).get());
        const CModifyTimeLine2 command(f.Doc(), f.FirstPage(), Objects({plain}), 0, 3);
        EXPECT_EQ(expected, Entries(command));
    }
}

TEST_F(ModifyTimeLine, EntriesAsTheDragDecides)
{
    // Two zero offsets leave nothing to change, and the document refuses such a command.
    const CModifyTimeLine2 still(f.Doc(), f.FirstPage(), Objects({item}), 0, 0);
    EXPECT_FALSE(still.HasSomeEffect());
    EXPECT_FALSE(f.Doc()->SubmitCommand(new CModifyTimeLine2(f.Doc(), f.FirstPage(), Objects({item}), 0, 0)));

    // Equal offsets need no unit entries: starts relative to the item move along with it.
    const CModifyTimeLine2 whole(f.Doc(), f.FirstPage(), Objects({item}), 6, 6);
    EXPECT_EQ(std::vector<const void*>{AsLuObj(item).get()}, Entries(whole));

    // Dragging a unit itself takes in neither its item nor the fade-out behind it.
    const CModifyTimeLine2 unit(f.Doc(), f.FirstPage(), Objects({motion}), 0, 5);
    EXPECT_EQ(std::vector<const void*>{AsLuObj(motion).get()}, Entries(unit));

    // Several items dragged by one: the same offsets, each with its own passes.
    auto other = PlaceRect(*f.FirstPage(), "Other");
    SetSpan(*other, 0, 40);
    const auto otherFade = AddFade(*other, {30, 10}, false);
    const CModifyTimeLine2 both(f.Doc(), f.FirstPage(), Objects({item, other}), 0, 3);
    EXPECT_EQ((std::vector<const void*>{AsLuObj(item).get(), fadeOut.get(), AsLuObj(other).get(), otherFade.get()}),
              Entries(both));

    // Start moved 30 frames later while the end moves 20 earlier: 40 - 50 frames.
    const CModifyTimeLine2 shrunk(f.Doc(), f.FirstPage(), Objects({item}), 30, -20);
    // The start is 10 + 30 = 40, although the end has moved back to 50 - 20 = 30. The count would
    // be -10 and is held at 0.
    EXPECT_EQ(40, shrunk.GetUnits().front().after.start);
    EXPECT_EQ(0, shrunk.GetUnits().front().after.frameCount);
}

TEST_F(ModifyTimeLine, UndoIsExactOverSmallDocuments)
{
    for (const auto& document : SmallDocuments()) {
        SCOPED_TRACE(document.what);
        CDocumentWithView g;
        document.build(g);
        auto objects = std::make_shared<LuObjVector>();
        // All items of the page are dragged together. Offsets 2 and 7 differ, so both start and
        // length change, by 2 and by 5 frames.
        for (int i = 0; i < g.FirstPage()->GetItemCount(); ++i)
            objects->push_back(g.FirstPage()->GetItemAt(i));
        EXPECT_TRUE(DoUndoRedoUndo(*g.Doc(), new CModifyTimeLine2(g.Doc(), g.FirstPage(), objects, 2, 7)));
    }
}
