// The build passes and item builders: mask runs and their end markers, merging and the mask
// sort, the page mask of clip pages, backgrounds, groups, and which kinds build what.

#include "ComposeKit.h"
#include "ComposerTestKit.h"

#include "composer/ObjBuilder.h"
#include "model/items/LuGroupItems.h"
#include "model/items/LuImageItem.h"
#include "model/owners/LuLibrarySymbols.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace NImageBuilder;
using namespace NPropId;
using luwx::geom::CPointF;
using quillo_test::Dump;
using quillo_test::SComposePage;
using testing::ElementsAre;

namespace {

// A plain context for the first frame of the page, with true images. Being no editing context, it
// shows no mask edges, so the dumps below hold no outlines.
CInfo Publishing(const SComposePage& p)
{
    return CInfo(p.root, p.root, p.page, 0, 1, true);
}

// The depth counts the mask itself: 1 covers the mask alone, and 3 covers it and the two items
// after it. A friend joins the mask before it and shares that mask's head and run.
void MakeMask(const std::shared_ptr<CLuItem>& item, int depth, bool friendOfPrevious = false)
{
    item->Set(ip_MaskDepth, depth);
    item->Set(ip_MaskFriendWithFollowing, friendOfPrevious);
}

}  // namespace

TEST(BuildPass, AMaskRunIsClosedAfterItsLastMaskedItem)
{
    SComposePage p;
    for (int i = 0; i < 6; ++i)
        p.Add(p.Rect(i == 2 ? "m2" : "r" + std::to_string(i), 20 + 20 * i, 50, 10, 10));
    MakeMask(p.page->GetItemAt(2), 3);  // reaches items 3 and 4
    auto info = Publishing(p);
    // The run starts at item 2 with depth 3, so it ends at item 2 + 3 - 1 = 4, and the end marker
    // falls between r4 and r5.
    EXPECT_THAT(Dump(p, p.Compose(info)), ElementsAre("Convex r0", "Convex r1", "Convex m2 h head=m2", "Convex r3",
                                                      "Convex r4", "End - closes=Convex:m2", "Convex r5"));
}

TEST(BuildPass, TwoMasksEndingAtOneItemCloseInReverseOrder)
{
    SComposePage p;
    p.Add(p.Rect("m0", 20, 20, 10, 10));
    p.Add(p.Rect("m1", 40, 20, 10, 10));
    p.Add(p.Rect("r2", 60, 20, 10, 10));
    p.Add(p.Rect("r3", 80, 20, 10, 10));
    MakeMask(p.page->GetItemAt(0), 4);
    // On its own, a depth of 1 would close m1 right after itself. As a friend of m0 it takes over
    // the run of four items and stays open until r3.
    MakeMask(p.page->GetItemAt(1), 1, true);
    auto info = Publishing(p);
    // The markers nest like brackets: m1 was opened last and is closed first. Both masks name m0
    // as their head.
    EXPECT_THAT(Dump(p, p.Compose(info)), ElementsAre("Convex m0 h head=m0", "Convex m1 mh head=m0", "Convex r2",
                                                      "Convex r3", "End - closes=Convex:m1", "End - closes=Convex:m0"));
}

TEST(BuildPass, AGroupThatIsAMaskNamesItselfForEveryChild)
{
    SComposePage p;
    auto group = CLuTiedItem::New();
    p.names[group.get()] = "T";
    group->PushBackItem(p.Rect("c0", 0, 0, 10, 10));
    group->PushBackItem(p.Rect("c1", 20, 0, 10, 10));
    p.Add(group);
    p.Add(p.Rect("r1", 50, 50, 10, 10));
    // The group counts as one item however many children it has, so depth 2 reaches r1. Each child
    // gives a primitive named after the group, the second merging with the first, and each
    // primitive needs its own end marker.
    MakeMask(group, 2);
    auto info = Publishing(p);
    EXPECT_THAT(Dump(p, p.Compose(info)), ElementsAre("Convex T h head=T", "Convex T mh head=T", "Convex r1",
                                                      "End - closes=Convex:T", "End - closes=Convex:T"));
}

TEST(BuildPass, AnEmptyClipPageGetsOnlyItsPageMaskWhenItClipsItsContent)
{
    auto clip = CLuMovieClip::New();
    clip->SetSize({100, 50});
    auto page = CLuPage::New();
    clip->PushBackPage(page);
    SComposePage p;
    // The same list serves all three updates. Update empties it first, so the last check cannot be
    // met by leftovers, nor can it fail because of them.
    CPrimitiveList list;
    CInfo(p.root, clip, page, 0, 1, true).Update(&list);
    EXPECT_TRUE(list.empty());
    clip->Set(ip_MaskOutOfRange, true);
    // With clipping on, the page mask and its end marker appear even though there is nothing
    // between them to clip.
    CInfo(p.root, clip, page, 0, 1, true).Update(&list);
    EXPECT_THAT(Dump(p, list), ElementsAre("Convex - n", "End - closes=Convex:-"));
    // The mask is the clip's own 100 x 50 area with its corner at the origin, compared without
    // tolerance.
    EXPECT_TRUE(quillo_test::PointsNear({{0, 0}, {100, 0}, {100, 50}, {0, 50}}, quillo_test::PointsOf(list[0]), 0));
    // An empty document page gives nothing at all.
    CInfo(p.root, p.root, p.page, 0, 1, true).Update(&list);
    EXPECT_TRUE(list.empty());
}

TEST(BuildPass, AKeepAspectBackgroundCoversThePageCentredAndClippedAtTheBottom)
{
    SComposePage p;  // 200 × 200
    p.Add(p.Rect("r0", 50, 50, 10, 10));
    auto background = CLuImageItem::New();
    background->SetImageAndSize(wxImage(400, 100));
    background->Set(ip_KeepAspectRatio, true);
    // Covering the page takes the larger of the two scales, 200 / 400 = 0.5 and 200 / 100 = 2. The
    // image then overhangs the page on both sides, so it is enclosed in a mask, and it stands
    // after the items because it lies behind them.
    p.page->SetBackground(background);
    auto info = Publishing(p);
    const auto list = p.Compose(info);
    // The background is built from a copy that lives only during the build: afterwards its
    // primitive names no item.
    EXPECT_THAT(Dump(p, list), ElementsAre("Convex r0", "Convex - nh", "Image - n", "End - n closes=Convex:-"));
    // 400 × 100 becomes 800 × 200 centred at (100, 100): its corners at (-300, 0) and (500, 200).
    const auto image = std::dynamic_pointer_cast<CImage>(list[2]);
    ASSERT_TRUE(image);
    EXPECT_TRUE(quillo_test::PointsNear(
        {{-300, 0}, {500, 200}}, {image->GetMatrix() * CPointF(0, 0), image->GetMatrix() * CPointF(400, 100)}, 1e-9));
}

TEST(BuildPass, TheMaskSortMovesAMergingShapeAheadOfInterfacePrimitives)
{
    SComposePage p;
    auto head = p.Rect("m", 0, 0, 10, 10);
    // The outline plays no part in the sort, so all three primitives can share one set of points.
    auto square = std::make_shared<CPointVector>(CPointVector{{0, 0}, {1, 0}, {1, 1}});
    auto first = CConvexPolygon::FromRecipe(square), second = CConvexPolygon::FromRecipe(square);
    auto handle = CPolyLine::FromRecipe(square, true, true, true);
    first->SetHeadOfMask(head);
    second->SetHeadOfMask(head);
    // Both polygons belong to the mask headed by m, and the second merges into the first. They
    // have to stand next to each other, but the handle is put between them.
    second->SetMergeMask(true);
    handle->SetAsUI(true);
    CPrimitiveList list{first, handle, second};
    // A default context is enough, as the order follows from the head, merge and interface marks
    // on the primitives themselves.
    CInfo().SortForMask(&list);
    EXPECT_THAT(list, ElementsAre(first, second, handle));
}

TEST(ObjBuilderKinds, PagesAndLettersHaveNoBuilder)
{
    EXPECT_FALSE(NObjBuilder::NewObjBuilder(60911));
    EXPECT_FALSE(NObjBuilder::NewObjBuilder(6158));
    SComposePage p;
    CPrimitiveList list;
    CBuildContext context;
    // A page is an object without a builder; BuildOneObj has to accept that and leave the list as
    // it is.
    Publishing(p).BuildOneObj(&list, p.page, &context);
    EXPECT_TRUE(list.empty());
}

TEST(ObjBuilderKinds, AnOvalIsOneEllipseTwoStripsOrAMaskOutline)
{
    struct SCase {
        const char* what;
        double thickness;
        bool mask;
        std::vector<std::string> dump;
    };
    // Without a line the oval is a single filled ellipse, and with one it becomes two strips. As a
    // mask of depth 1 it is closed at once, and its outline comes first, outside the mask, as it
    // names no head.
    const std::vector<SCase> cases = {
        {"no line", 0, false, {"Oval o"}},
        {"a line of 2", 2, false, {"QStrip o", "QStrip o"}},
        {"a mask with its edge shown", 2, true, {"PolyLine - u", "QStrip o head=o", "End - closes=QStrip:o"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SComposePage p;
        auto oval = CLuOvalItem::New();
        oval->Set(ip_SizeF_X, 40.0);
        oval->Set(ip_SizeF_Y, 20.0);
        oval->Set(ip_Thickness, c.thickness);
        p.names[oval.get()] = "o";
        p.Add(oval);
        if (c.mask)
            MakeMask(oval, 1);
        // The editing context is needed for the last case: it shows mask edges by default, whereas
        // a plain one answers false and would give no outline.
        CInfoForUI info(p.root, p.root, p.page, 0, 1);
        EXPECT_EQ(c.dump, Dump(p, p.Compose(info)));
    }
}
