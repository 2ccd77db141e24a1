// Build contexts: what the plain and the editing contexts answer about items, pages and the
// view's statuses, and that the item-state questions follow the right transition.

#include "composer/BuildContext.h"

#include "model/items/LuGroupItems.h"
#include "model/items/LuShapeItems.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "model/units/LuAlphaUnit.h"
#include "model/units/LuMoveUnit.h"
#include "support/ItemKit.h"
#include "resources/CommandIds.h"

#include <gtest/gtest.h>

using namespace NImageBuilder;
using namespace NPropId;

namespace {

// A main view whose statuses and timeline selection the test sets.
class CFakeView : public IViewStatus {
public:
    // Every id other than cid_view_mv_masked is answered with maskEdge, so a context that asked
    // for a third status would silently get the edge flag.
    bool GetBoolStatus(int id) const override { return id == cid_view_mv_masked ? masked : maskEdge; }
    std::shared_ptr<ILuObj> GetActiveObj(int pane, ObjSet* out) const override
    {
        askedPane = pane;
        // The selection is added to whatever the set already holds. A context that passed its old
        // set without emptying it would keep the old objects, which is what the replacing check
        // further down relies on.
        out->insert(selection.begin(), selection.end());
        return nullptr;
    }

    bool masked = true;
    bool maskEdge = true;
    ObjSet selection;
    // Holds the pane of the latest call, with -1 meaning that nobody has asked yet. It is mutable
    // because GetActiveObj is const.
    mutable int askedPane = -1;
};

// A 640 x 480 document with one page, from which the tests make fresh contexts. The struct holds
// the strong references to root and page, so a test decides how long each lives by resetting or
// keeping them.
struct CDocument {
    std::shared_ptr<CLuDocRoot> root = CLuDocRoot::New();
    std::shared_ptr<CLuPage> page = CLuPage::New();

    CDocument()
    {
        root->SetSize(luwx::geom::CSizeI(640, 480));
        root->PushBackPage(page);
    }

    // The root goes in twice, once as the document and once as the owner of the page; for a page
    // of a movie clip the second argument is the clip instead. The closing true asks for true
    // images.
    CInfo Plain(int first = 0, int count = 1) const { return CInfo(root, root, page, first, count, true); }
    CInfoForUI ForUI(int first = 0, int count = 1) const { return CInfoForUI(root, root, page, first, count); }
};

}  // namespace

TEST(CInfo, DefaultContextComposesNothingAndUpdateEmptiesTheList)
{
    CInfo info;
    EXPECT_EQ(-1, info.GetFrameCount());
    EXPECT_EQ(-1, info.GetFirstFrame());
    EXPECT_TRUE(info.IsToUseAlphaUnit());
    EXPECT_TRUE(info.IsToUseTrueImage());
    EXPECT_EQ(luwx::geom::CSizeI(0, 0), info.GetPageSize());

    // One entry is put in beforehand to tell the two calls apart: with no page to compose, Build
    // leaves the entry in place, while Update clears the list before it builds.
    CPrimitiveList list(1);
    info.Build(&list);
    EXPECT_EQ(1u, list.size());
    info.Update(&list);
    EXPECT_TRUE(list.empty());
}

TEST(CInfo, ThePlainAndTheEditingContextDifferWhereTheyShould)
{
    const CDocument doc;
    const CInfo plain = doc.Plain();
    const CInfoForUI ui = doc.ForUI();

    EXPECT_TRUE(plain.IsToUseAlphaUnit());
    EXPECT_FALSE(ui.IsToUseAlphaUnit());
    EXPECT_TRUE(CInfo(doc.root, doc.root, doc.page, 0, 1, true).IsToUseTrueImage());
    EXPECT_FALSE(CInfo(doc.root, doc.root, doc.page, 0, 1, false).IsToUseTrueImage());
    EXPECT_FALSE(ui.IsToUseTrueImage());  // its plain part was made with true
    EXPECT_FALSE(CInfoForUI().IsToUseAlphaUnit());

    EXPECT_FALSE(plain.GetShowTiedBack());
    EXPECT_FALSE(plain.GetShowMaskEdge());
    EXPECT_FALSE(plain.GetShowMasked());
    EXPECT_TRUE(ui.GetShowTiedBack());
    EXPECT_TRUE(ui.GetShowMaskEdge());
    EXPECT_TRUE(ui.GetShowMasked());

    // Clones and child contexts keep their kind.
    EXPECT_TRUE(std::dynamic_pointer_cast<CInfoForUI>(ui.Clone()));
    // CInfoForUI derives from CInfo, so the cast yields an empty pointer exactly when the clone is
    // a plain context.
    EXPECT_FALSE(std::dynamic_pointer_cast<CInfoForUI>(plain.Clone()));
    // The child takes the frame range it is given, 7 and 3, and not the 0 and 1 of its parent.
    const auto child = ui.ChildInfo(doc.root, doc.root, doc.page, 7, 3);
    EXPECT_TRUE(std::dynamic_pointer_cast<CInfoForUI>(child));
    EXPECT_EQ(7, child->GetFirstFrame());
    EXPECT_EQ(3, child->GetFrameCount());
    EXPECT_TRUE(plain.ChildInfo(doc.root, doc.root, doc.page, 0, 1)->IsToUseTrueImage());
}

TEST(CInfo, ItemsAreBuiltByTheirPublishOrViewSwitch)
{
    const CDocument doc;
    struct Case {
        bool published, shown;
    };
    // The two mixed cases matter most: with {true, false} the plain context builds the item and
    // the editing one skips it, which shows that neither looks at the other's switch.
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        auto item = CLuRectItem::New();
        item->Set(ip_ToBePublished, c.published);
        item->Set(ip_ShowInView, c.shown);
        EXPECT_EQ(c.published, doc.Plain().IsItemToBeBuilt(item));
        EXPECT_EQ(c.shown, doc.ForUI().IsItemToBeBuilt(item));
    }
    // A null item is answered with false, so callers may pass on an empty pointer.
    EXPECT_FALSE(doc.Plain().IsItemToBeBuilt(nullptr));
    EXPECT_FALSE(doc.ForUI().IsItemToBeBuilt(nullptr));
}

TEST(CInfo, BackgroundIsTheDocumentColourBehindAPageAndBlackBehindAGroup)
{
    CDocument doc;
    doc.root->Set(ip_BackColor, 0x336699);
    // The stored number keeps red in its lowest byte: 0x336699 splits into red 0x99, green 0x66
    // and blue 0x33.
    EXPECT_EQ(CColour(0x99, 0x66, 0x33), doc.Plain().GetBackgroundColour());
    EXPECT_EQ(luwx::geom::CSizeI(640, 480), doc.Plain().GetPageSize());

    const auto group = CLuTiedItem::New();
    // The document still has its colour here, so the black comes from the group being the owner
    // that is composed.
    EXPECT_EQ(CColour(0, 0, 0), CInfo(doc.root, doc.root, group, 0, 1, true).GetBackgroundColour());

    // The page outlives its document: white, and no page size.
    const CInfo orphan = doc.Plain();
    // This drops the last strong reference to the root. It works only while the context holds the
    // document weakly; a context that kept it alive would still answer 640 x 480.
    doc.root.reset();
    EXPECT_EQ(CColour(255, 255, 255), orphan.GetBackgroundColour());
    EXPECT_EQ(luwx::geom::CSizeI(0, 0), orphan.GetPageSize());

    EXPECT_EQ(CColour(0, 0, 0), CInfo().GetBackgroundColour());
}

TEST(CInfoForUI, TakesTheMaskStatusesAndTheTimelineSelectionFromTheView)
{
    const CDocument doc;
    CInfoForUI ui = doc.ForUI();
    CFakeView view;
    // Only one of the two statuses is switched off, so that a mix-up between them would show. The
    // second round below turns both around.
    view.maskEdge = false;
    // The flag is moved away from its default of true, so a SetStatusByView that reset it would be
    // noticed.
    ui.showTiedBack = false;
    ui.SetStatusByView(&view);
    EXPECT_FALSE(ui.GetShowMaskEdge());
    EXPECT_TRUE(ui.GetShowMasked());
    EXPECT_FALSE(ui.showTiedBack);  // unchanged

    view.masked = false;
    view.maskEdge = true;
    ui.showTiedBack = true;
    ui.SetStatusByView(&view);
    EXPECT_FALSE(ui.GetShowMasked());
    EXPECT_TRUE(ui.GetShowMaskEdge());
    EXPECT_TRUE(ui.showTiedBack);

    const std::shared_ptr<ILuObj> a = CLuRectItem::New();
    const std::shared_ptr<ILuObj> b = CLuRectItem::New();
    view.selection = {a};
    ui.SetSelectionByView(&view);
    EXPECT_EQ(IViewStatus::pane_Timeline, view.askedPane);
    view.selection = {b};
    ui.SetSelectionByView(&view);  // replaces, never adds
    EXPECT_EQ(IViewStatus::ObjSet{b}, ui.GetSelection());
    // Without a view the selection stays as it was and is not emptied.
    ui.SetSelectionByView(nullptr);
    EXPECT_EQ(IViewStatus::ObjSet{b}, ui.GetSelection());

    // A copy takes the statuses and the selection along.
    const auto copy = std::dynamic_pointer_cast<CInfoForUI>(ui.Clone());
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->GetShowMasked());
    EXPECT_EQ(IViewStatus::ObjSet{b}, copy->GetSelection());
    EXPECT_FALSE(copy->GetHandles());
}

TEST(CInfoForUI, BackingBoxesAreForItemsThatAreNoMasks)
{
    const CDocument doc;
    CInfoForUI ui = doc.ForUI();
    auto shape = CLuRectItem::New();
    auto mask = CLuRectItem::New();
    // A mask depth above zero is what makes an item a mask; the assertion below makes sure the
    // test really compares a mask with a plain shape.
    mask->SetMaskDepth(1);
    ASSERT_TRUE(mask->IsMask());

    EXPECT_TRUE(ui.GetShowTiedBack(shape));
    EXPECT_FALSE(ui.GetShowTiedBack(mask));
    // A move unit is no mask either, yet it gets no backing box because it is not an item.
    EXPECT_FALSE(ui.GetShowTiedBack(std::shared_ptr<CLuObj>(CLuMoveUnit::New())));
    EXPECT_FALSE(doc.Plain().GetShowTiedBack(shape));
    // The switch overrules the question about the single item: once it is off, even the plain
    // shape is refused.
    ui.showTiedBack = false;
    EXPECT_FALSE(ui.GetShowTiedBack(shape));
}

TEST(CInfo, ItemStateIsTakenAtTheFirstFrameWithFadesOnlyWhenAlphaUnitsCount)
{
    const CDocument doc;
    auto item = CLuRectItem::New();
    item->Set(ip_LifeTime, 20);
    item->Set(ip_SizeF_X, 100.0);
    item->Set(ip_SizeF_Y, 40.0);
    auto unit = quillo_test::InsertMove(*item, 0, 1, 2, 200.0, 40.0);
    // The item moves from x = 0 to 10 and its width grows from 100 to 200, so half way the
    // expected values are 5 and 150. The height is 40 at both ends and stays there.
    unit->Set(ip_PositionF_X, 10.0);
    unit->SetFlip(true);
    unit->SetLineFlip(true);
    auto fade = CLuAlphaUnit::New();
    item->InsertAlphaUnitAt(0, fade);
    // The item shares the unit it was given, so values set after the insertion still count. Alpha
    // 0 is the far end of the fade.
    fade->Set(ip_LifeTime, 4);
    fade->Set(ip_Alpha, 0.0);

    // Frame 1: half way to the move key and half way through the fade-out.
    const CInfo plain = doc.Plain(1);
    const CInfoForUI ui = doc.ForUI(1);
    // Both contexts are asked through their common base and must agree on the geometry; only the
    // alpha after the loop tells them apart.
    for (const CInfo* info : {static_cast<const CInfo*>(&plain), static_cast<const CInfo*>(&ui)}) {
        EXPECT_DOUBLE_EQ(5, info->GetMFactor(item).transX);
        EXPECT_DOUBLE_EQ(5, info->GetMatrix(item).at(0, 2));
        EXPECT_EQ(luwx::geom::CSizeF(150, 40), info->GetSize(item));
        EXPECT_EQ(luwx::geom::CSizeF(150, 40), info->GetOrgSize(item));
        EXPECT_EQ(luwx::geom::CSizeF(1, 0), info->GetVarGeomScale(item));
        EXPECT_TRUE(info->GetLineFlip(item));
        // No blur was set on the item, so the answer equals a default CBlur.
        EXPECT_EQ(CBlur(), info->GetBlur(item));
        // A move unit answers for itself.
        EXPECT_DOUBLE_EQ(10, info->GetMatrix(unit).at(0, 2));
        EXPECT_EQ(luwx::geom::CSizeF(200, 40), info->GetSize(unit));
        EXPECT_EQ(luwx::geom::CSizeF(1, 1), info->GetVarGeomScale(unit));
        EXPECT_TRUE(info->GetLineFlip(unit));
    }
    // Half of the fade leaves 0.5 in the plain context. The editing context does not use alpha
    // units and so reports the item as fully opaque.
    EXPECT_DOUBLE_EQ(0.5, plain.GetAlpha1(item));
    EXPECT_DOUBLE_EQ(1.0, ui.GetAlpha1(item));
    // A missing item counts as opaque, which leaves a product of alphas unchanged.
    EXPECT_DOUBLE_EQ(1.0, doc.Plain(0).GetAlpha1(nullptr));
}
