// Aligning, centring, spacing and restoring sizes: tables over bounding rectangles, motion
// units aligned like items, sizes restored without touching shear and rotation, exact undo.

#include "commands/ItemPosition.h"

#include "PlacedItemKit.h"
#include "model/items/LuImageItem.h"
#include "resources/CommandIds.h"

#include <gtest/gtest.h>
#include <wx/image.h>

using namespace NLuCommand;
using namespace quillo_test;
using luwx::geom::CPointF;
using luwx::geom::CRectF;
using luwx::geom::CSizeF;

namespace {

// A horizontal extent [left, right] (rectangles 10 high, at y 0 ... 10), or, for the vertical
// aligners, a vertical extent [top, bottom] (rectangles 10 wide).
struct SExtent {
    double from;
    double to;
};

// One table row. The objects in after stand in the same order as in before, which is also the
// order in which the command receives them. The flag vertical only decides how extents are placed
// and read back; the command learns its direction from id alone.
struct SAlignCase {
    const char* what;
    long id;
    bool vertical;
    std::vector<SExtent> before;
    std::vector<SExtent> after;
};

// Places one rectangle per extent and returns them in table order, so index i of the result
// belongs to before[i] and after[i]. The other axis always runs from 0 to 10.
std::shared_ptr<LuObjVector> PlaceExtents(const CDocumentWithView& f, const SAlignCase& c)
{
    auto objects = std::make_shared<LuObjVector>();
    for (const auto& e : c.before) {
        objects->push_back(c.vertical ? PlaceRect(*f.FirstPage(), "R", 0, e.from, 10, e.to)
                                      : PlaceRect(*f.FirstPage(), "R", e.from, 0, e.to, 10));
    }
    return objects;
}

SExtent ExtentOf(const ILuObj& object, bool vertical)
{
    // The cast to a reference throws for an object without geometry, so a wrong object ends the
    // test instead of giving a false extent.
    const CRectF r = dynamic_cast<const ILuGeometry&>(object).GetBoundingRect();
    return vertical ? SExtent{r.Top(), r.Bottom()} : SExtent{r.Left(), r.Right()};
}

}  // namespace

// Centring uses the mean of the positions: 0, 10 and 50 give 20, not the middle of the outer
// edges. Equal spacing shares out what the sizes leave: [0,10] [12,20] [40,50] span 50 and fill
// 28, so each gap is 11 and the middle one starts at 21. For [0,100] and [40,60] the gap is 100 -
// 120 = -20, and the expected centres 30 and 70 lie evenly about the shared centre 50.
TEST(ItemPosition, AlignersMoveBoundingRectanglesAsTheTableSays)
{
    // Horizontal rectangles of (from, to); centre-line cases give widths that differ so that
    // the positions, not the edges, decide.
    const std::vector<SAlignCase> cases = {
        {"left edges 10, 30, 50 aligned left",
         cid_item_position_left,
         false,
         {{10, 20}, {30, 40}, {50, 70}},
         {{10, 20}, {10, 20}, {10, 30}}},
        {"right edges 20, 60, 90 aligned right",
         cid_item_position_right,
         false,
         {{10, 20}, {40, 60}, {80, 90}},
         {{80, 90}, {70, 90}, {80, 90}}},
        {"positions 0, 10, 50 centred horizontally all get x 20",
         cid_item_position_hcenter,
         false,
         {{-5, 5}, {0, 20}, {48, 52}},
         {{15, 25}, {10, 30}, {18, 22}}},
        {"tops 30, 10 aligned top", cid_item_position_top, true, {{30, 40}, {10, 15}}, {{10, 20}, {10, 15}}},
        {"bottoms 40, 70 aligned bottom", cid_item_position_bottom, true, {{30, 40}, {60, 70}}, {{60, 70}, {60, 70}}},
        {"positions y 5, 25 centred vertically",
         cid_item_position_vcenter,
         true,
         {{0, 10}, {20, 30}},
         {{10, 20}, {10, 20}}},
        {"a single object aligned left stays", cid_item_position_left, false, {{30, 45}}, {{30, 45}}},
        {"a single object centred on its centre line stays", cid_item_position_hcenter, false, {{30, 45}}, {{30, 45}}},
        {"a single object centred on a 550 x 400 page gets x 275",
         cid_item_position_hcenter_page,
         false,
         {{0, 10}},
         {{270, 280}}},
        {"centred vertically on the page gets y 200", cid_item_position_vcenter_page, true, {{0, 10}}, {{195, 205}}},
        {"an unknown id centres horizontally on the page", 9999, false, {{0, 10}}, {{270, 280}}},
        {"equal spacing [0,10] [12,20] [40,50]",
         cid_item_position_heqspace,
         false,
         {{0, 10}, {12, 20}, {40, 50}},
         {{0, 10}, {21, 29}, {40, 50}}},
        {"equal spacing given out of order",
         cid_item_position_heqspace,
         false,
         {{40, 50}, {0, 10}, {12, 20}},
         {{40, 50}, {0, 10}, {21, 29}}},
        {"equal spacing of deep overlap is clamped around the middle",
         cid_item_position_heqspace,
         false,
         {{0, 100}, {40, 60}},
         {{-20, 80}, {60, 80}}},
        {"vertical equal spacing",
         cid_item_position_veqspace,
         true,
         {{0, 10}, {12, 20}, {40, 50}},
         {{0, 10}, {21, 29}, {40, 50}}},
        {"equal spacing of one object leaves it", cid_item_position_heqspace, false, {{3, 9}}, {{3, 9}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDocumentWithView f;
        // The page-centring rows depend on this size: its middle is x 275, y 200, so a rectangle
        // 10 wide ends up at 270 to 280.
        f.Root()->SetSize(luwx::geom::CSizeI(550, 400));
        const auto objects = PlaceExtents(f, c);
        auto* command = new CChangeItemPosition(f.Doc(), f.Root(), f.FirstPage(), c.id, objects);
        ASSERT_TRUE(f.Doc()->SubmitCommand(command));
        // Results are matched by the order given, so in the out-of-order row the command may sort
        // for its calculation but has to move the right objects.
        for (size_t i = 0; i < c.after.size(); ++i) {
            const SExtent got = ExtentOf(*(*objects)[i], c.vertical);
            EXPECT_DOUBLE_EQ(c.after[i].from, got.from) << "object " << i;
            EXPECT_DOUBLE_EQ(c.after[i].to, got.to) << "object " << i;
        }
        // Holds for the rows in which nothing moves as well: submitting the command is what marks
        // the document modified.
        EXPECT_TRUE(f.Doc()->IsModified());
        ASSERT_TRUE(f.History().Undo());
        for (size_t i = 0; i < c.before.size(); ++i)
            EXPECT_DOUBLE_EQ(c.before[i].from, ExtentOf(*(*objects)[i], c.vertical).from) << "undo, object " << i;
    }
}

namespace {

// A horizontal line: its bounding rectangle has no height (a rectangle keeps a size of 1).
class CFlatRect : public CLuRectItem {
public:
    // Hides the base class's New, which would build a plain rectangle without the override below.
    static std::shared_ptr<CFlatRect> New() { return LuNew<CFlatRect>(); }
    // Ten wide and centred on the position's x, with its top and bottom both at the position's y.
    CRectF GetBoundingRect() const override { return CRectF(GetPos().x - 5, GetPos().y, 10, 0); }
};

}  // namespace

TEST(ItemPosition, EqualSpacingOfLinesWithoutHeightLeavesThem)
{
    CDocumentWithView f;
    auto objects = std::make_shared<LuObjVector>();
    // The distances 5 and 20 are deliberately uneven. Spacing these lines by their positions would
    // move the middle one from 10 to 17.5, so unchanged positions show that they were left alone.
    for (const double y : {5.0, 10.0, 30.0}) {
        auto line = CFlatRect::New();
        line->SetPos(CPointF(0, y));
        f.FirstPage()->PushBackItem(line);
        objects->push_back(line);
    }
    // The constructor already works out the old and new positions, so they can be read without
    // submitting the command. It lives on the stack and is never handed to the document.
    const CChangeItemPosition command(f.Doc(), f.Root(), f.FirstPage(), cid_item_position_veqspace, objects);
    for (const auto& [geometry, position] : command.GetPositions())
        EXPECT_EQ(position.oldPos, position.newPos);
}

TEST(ItemPosition, UnknownIdHasAnEmptyUndoNameAndKnownIdsTheirOwn)
{
    CDocumentWithView f;
    const auto objects = std::make_shared<LuObjVector>();
    // The name follows from the id alone, so an empty selection is enough here, and the
    // constructor has to accept one. The id 9999 still centres on the page, as the table shows,
    // but brings no name.
    EXPECT_TRUE(CChangeItemPosition(f.Doc(), f.Root(), f.FirstPage(), 9999, objects).GetName().empty());
    EXPECT_FALSE(
        CChangeItemPosition(f.Doc(), f.Root(), f.FirstPage(), cid_item_position_left, objects).GetName().empty());
}

TEST(ItemPosition, MotionUnitsAlignLikeItemsAndDoNotFollowTheirItem)
{
    CDocumentWithView f;
    auto anchor = PlaceRect(*f.FirstPage(), "Anchor", 10, 0, 20, 10);
    auto moving = PlaceRect(*f.FirstPage(), "Moving", 50, 0, 60, 10);
    // The unit starts far to the right of the anchor, so in the second alignment the anchor's left
    // edge of 10 decides and the unit is what has to move.
    auto motion = AddMove(*moving, 200, 5);
    motion->SetSize(CSizeF(10, 10));
    // Taken after SetSize, so that only the alignment could make a difference.
    const CPointF motionBefore = motion->GetPos();

    // The item with the anchor: its motion stays.
    auto items = std::make_shared<LuObjVector>(LuObjVector{anchor, moving});
    ASSERT_TRUE(f.Doc()->SubmitCommand(
        new CChangeItemPosition(f.Doc(), f.Root(), f.FirstPage(), cid_item_position_left, items)));
    // The smaller of the left edges 10 and 50 wins, so the item moves while the anchor stays.
    EXPECT_DOUBLE_EQ(10, moving->GetBoundingRect().Left());
    EXPECT_EQ(motionBefore, motion->GetPos());

    // The motion itself with the anchor: it moves, its item stays.
    const CPointF itemBefore = moving->GetPos();
    auto withUnit = std::make_shared<LuObjVector>(LuObjVector{anchor, motion});
    ASSERT_TRUE(f.Doc()->SubmitCommand(
        new CChangeItemPosition(f.Doc(), f.Root(), f.FirstPage(), cid_item_position_left, withUnit)));
    EXPECT_DOUBLE_EQ(10, motion->GetBoundingRect().Left());
    EXPECT_EQ(itemBefore, moving->GetPos());
}

TEST(ItemSize, RestoreGivesOriginalSizesAndKeepsShearAndRotation)
{
    CDocumentWithView f;
    auto picture = CLuImageItem::New();
    picture->SetImageAndSize(wxImage(20, 10));
    // Stretches the 20 x 10 image by 3 across and 4.5 down, so restoring has to change both
    // directions, each by its own factor.
    picture->SetSize(CSizeF(60, 45));
    picture->SetShearing(0.25);
    picture->SetRotation(0.5);
    f.FirstPage()->PushBackItem(picture);
    // Read back after all the setters, since the checks below compare exactly and want the values
    // as the item holds them.
    const double shear = picture->GetShearing();
    const double rotation = picture->GetRotation();
    auto rect = PlaceRect(*f.FirstPage(), "Plain", 0, 0, 30, 40);
    const auto objects = std::make_shared<LuObjVector>(LuObjVector{picture, rect});

    std::string afterDo;
    auto* command = new CChangeItemSize(f.Doc(), f.FirstPage(), cid_item_resize_restore, objects);
    // Ends with an undo, so the sizes checked next are the stretched ones; the Redo further down
    // brings the restored ones.
    ASSERT_TRUE(DoUndoRedoUndo(*f.Doc(), command, &afterDo));
    EXPECT_EQ(CSizeF(60, 45), picture->GetSize());
    EXPECT_EQ(CSizeF(30, 40), rect->GetSize());
    ASSERT_TRUE(f.History().Redo());
    // Checked against the item's own original size and, on the next line, against the image's 20 x
    // 10, so the two can't be wrong together unnoticed.
    EXPECT_EQ(picture->GetOrgSize(), picture->GetSize());
    EXPECT_EQ(CSizeF(20, 10), picture->GetSize());
    EXPECT_EQ(shear, picture->GetShearing());
    EXPECT_EQ(rotation, picture->GetRotation());
    ASSERT_TRUE(f.History().Undo());
    EXPECT_EQ(shear, picture->GetShearing());
    EXPECT_EQ(rotation, picture->GetRotation());
}

TEST(ItemPosition, AligningAndRestoringUndoExactlyOverSmallDocuments)
{
    for (const auto& document : SmallDocuments()) {
        // The casts give all elements the one type that a braced list in a range for needs.
        for (const long id : {long(cid_item_position_left), long(cid_item_position_veqspace),
                              long(cid_item_position_hcenter_page), 8315L}) {
            SCOPED_TRACE(std::string(document.what) + ", id " + std::to_string(id));
            // A new document for each id, so no run sees the items or the history of the one
            // before.
            CDocumentWithView f;
            document.build(f);
            // Gives every document, even one without items, an object to work on, placed well away
            // from the page's corner.
            PlaceRect(*f.FirstPage(), "Far", 300, 250, 320, 300);
            auto objects = std::make_shared<LuObjVector>();
            for (int i = 0; i < f.FirstPage()->GetItemCount(); ++i)
                objects->push_back(f.FirstPage()->GetItemAt(i));
            wxCommand* command = nullptr;
            // Restoring sizes is a different command class, and it gets a picture whose size
            // differs from its original: 8 x 8 stretched to 16 x 24.
            if (id == cid_item_resize_restore) {
                auto picture = CLuImageItem::New();
                picture->SetImageAndSize(wxImage(8, 8));
                picture->SetSize(CSizeF(16, 24));
                f.FirstPage()->PushBackItem(picture);
                // The loop that gathers the page's items has already run, so the picture must be
                // added to the selection by hand.
                objects->push_back(picture);
                command = new CChangeItemSize(f.Doc(), f.FirstPage(), id, objects);
            } else {
                command = new CChangeItemPosition(f.Doc(), f.Root(), f.FirstPage(), id, objects);
            }
            EXPECT_TRUE(DoUndoRedoUndo(*f.Doc(), command));
        }
    }
}
