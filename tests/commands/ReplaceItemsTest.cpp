// Item replacement by changed copies, masks and copy-drags: which items a modifier reaches,
// mask depths, where copies go, the originals back alive on undo, and exact undo over a table
// of small documents.

#include "commands/ReplaceItems.h"

#include "PlacedItemKit.h"
#include "model/items/LuLineItems.h"
#include "resources/CommandIds.h"

#include <functional>
#include <gtest/gtest.h>

using namespace NPropId;
using namespace NLuCommand;
using namespace quillo_test;
using luwx::geom::CPointF;
using luwx::geom::CSizeF;

namespace {

class CModifier : public IItemModifier {
public:
    explicit CModifier(std::function<bool(const std::shared_ptr<CLuObj>&)> modify) : m_modify(std::move(modify)) {}
    bool Modify(const std::shared_ptr<CLuObj>& object) const override { return m_modify(object); }

private:
    std::function<bool(const std::shared_ptr<CLuObj>&)> m_modify;
};

// Moves whatever geometry it is given by (dx, 0); changes nothing for dx 0.
CModifier MoveBy(double dx)
{
    return CModifier([dx](const std::shared_ptr<CLuObj>& object) {
        auto* geometry = dynamic_cast<ILuGeometry*>(object.get());
        if (!geometry || dx == 0)
            return false;
        geometry->SetPos(geometry->GetPos() + CPointF(dx, 0));
        return true;
    });
}

// A rectangle that remembers whether it is buried.
class CWatchedRect : public CLuRectItem {
public:
    static std::shared_ptr<CWatchedRect> New() { return LuNew<CWatchedRect>(); }
    void Bury() override
    {
        CLuRectItem::Bury();
        buried = true;
    }
    void Revive() override
    {
        CLuRectItem::Revive();
        buried = false;
    }
    bool buried = false;
};

// Swaps the items at two indices: each new item is the other index's old one.
class CSwapItems : public CReplaceItemsOnPage {
public:
    CSwapItems(CQuilloDocument* document, const std::shared_ptr<ILuItemOwner>& owner, int a, int b)
        : CReplaceItemsOnPage(document, cid_nomenu_modify_by_mouse, owner)
    {
        Replacements()[a] = SReplaceInfo(owner->GetItemAt(a), owner->GetItemAt(b));
        Replacements()[b] = SReplaceInfo(owner->GetItemAt(b), owner->GetItemAt(a));
    }
};

LuObjSet Selection(std::initializer_list<std::shared_ptr<ILuObj>> objects)
{
    return LuObjSet(objects);
}

LuObjSet AllItems(const ILuItemOwner& owner, const std::function<bool(const CLuItem&)>& take = nullptr)
{
    LuObjSet objects;
    for (int i = 0; i < owner.GetItemCount(); ++i) {
        if (!take || take(*owner.GetItemAt(i)))
            objects.insert(owner.GetItemAt(i));
    }
    return objects;
}

}  // namespace

// A modifier reaches the item when it is selected and each selected move unit of it; a
// selected unit alone brings its item in without touching the item's own geometry; an item
// with several selected parts gives one entry; a modifier that changes nothing gives no
// command.
TEST(ReplaceItems, AModifierChangesCopiesOfTheSelectedItemsAndMoveUnits)
{
    const struct {
        bool item, unit0, unit1;
        double dx;
    } cases[] = {
        {false, false, true, 5}, {true, true, true, 5}, {true, false, false, 5},
        {false, true, false, 5}, {true, true, true, 0},
    };
    for (const auto& c : cases) {
        const std::string row =
            ::testing::PrintToString(std::vector<bool>{c.item, c.unit0, c.unit1}) + " by " + std::to_string(c.dx);
        CDocumentWithView fixture;
        const auto page = fixture.FirstPage();
        PlaceRect(*page, "Other");
        const auto rect = PlaceRect(*page, "Moving", 0, 0, 40, 20);
        const auto units = std::vector{AddMove(*rect, 100, 0), AddMove(*rect, 200, 0)};
        LuObjSet selection;
        if (c.item)
            selection.insert(rect);
        if (c.unit0)
            selection.insert(units[0]);
        if (c.unit1)
            selection.insert(units[1]);

        auto* command =
            new CReplaceItemsOnPageGen(fixture.Doc(), cid_nomenu_modify_by_mouse, page, selection, MoveBy(c.dx));
        const auto replacements = command->GetReplacements();
        if (c.dx == 0) {
            EXPECT_TRUE(replacements.empty()) << row;
            EXPECT_FALSE(fixture.Doc()->SubmitCommand(command)) << row;
            EXPECT_FALSE(fixture.History().CanUndo()) << row;
            EXPECT_TRUE(fixture.Hints().empty()) << row;
            continue;
        }
        ASSERT_EQ(replacements.size(), 1u) << row;
        ASSERT_EQ(replacements.begin()->first, 1) << row;
        EXPECT_TRUE(DoUndoRedoUndo(*fixture.Doc(), command)) << row;
        EXPECT_EQ(page->GetItemAt(1), rect) << row;
        ASSERT_TRUE(fixture.History().Redo());

        const auto copy = std::dynamic_pointer_cast<CLuRectItem>(page->GetItemAt(1));
        ASSERT_NE(copy, rect) << row;
        EXPECT_EQ(copy->GetPos().x, c.item ? 25 : 20) << row;
        EXPECT_EQ(copy->GetMoveUnitAt(0)->GetPos().x, c.unit0 ? 105 : 100) << row;
        EXPECT_EQ(copy->GetMoveUnitAt(1)->GetPos().x, c.unit1 ? 205 : 200) << row;
        EXPECT_EQ(rect->GetPos().x, 20) << row;
        EXPECT_EQ(units[1]->GetPos().x, 200) << row;
        const SHint& hint = fixture.Hints().back();
        EXPECT_TRUE(hint.valueOnTLItemListChanged && hint.changeLastClickPane) << row;
        EXPECT_EQ(hint.objToSelect, nullptr) << row;
    }
}

// A mask covers itself and the following items of its folder or deeper: 1 at the end of the
// list, 4 for an item in a folder followed by three items of that folder (one of them
// deeper) and an item of the outer level. Items that cannot be masks give no command.
TEST(ReplaceItems, MakingAMaskCountsTheItemsItCovers)
{
    const struct {
        std::vector<int> depths;
        int mask;
        int expected;  // 0: no command
    } cases[] = {
        {{0, 0, 0}, 2, 1},
        {{0, 0, 0}, 0, 3},
        {{0, 1, 1, 2, 1, 0}, 1, 4},
        {{0, 1, 0, 1}, 1, 1},
    };
    for (const auto& c : cases) {
        const std::string row = ::testing::PrintToString(c.depths) + " at " + std::to_string(c.mask);
        CDocumentWithView fixture;
        const auto page = fixture.FirstPage();
        for (const int depth : c.depths)
            PlaceRect(*page, "R")->Set(ip_FolderDepth, depth);
        const auto item = page->GetItemAt(c.mask);

        ASSERT_TRUE(DoUndoRedoUndo(*fixture.Doc(), new CMakeMaskItems(fixture.Doc(), page, Selection({item})))) << row;
        ASSERT_TRUE(fixture.History().Redo());
        EXPECT_NE(page->GetItemAt(c.mask), item) << row;
        EXPECT_EQ(page->GetItemAt(c.mask)->GetMaskDepth(), c.expected) << row;
        EXPECT_FALSE(item->IsMask()) << row;
    }

    CDocumentWithView fixture;
    auto pencil = CLuPencilItem::New();
    fixture.FirstPage()->PushBackItem(pencil);
    EXPECT_FALSE(fixture.Doc()->SubmitCommand(new CMakeMaskItems(fixture.Doc(), fixture.FirstPage(), {pencil})));
}

// Copy-dragging A (index 0) and B (index 1) puts the moved copies A(2) and B(2) at 0 and 1,
// the originals at 2 and 3.
TEST(ReplaceItems, CopyDraggedItemsGoToTheHeadMovedAndRetitled)
{
    CDocumentWithView fixture;
    const auto page = fixture.FirstPage();
    const auto a = PlaceRect(*page, "A", 0, 0, 10, 10);
    const auto b = PlaceRect(*page, "B", 20, 0, 30, 10);

    ASSERT_TRUE(DoUndoRedoUndo(
        *fixture.Doc(), new CCopyItemsOnPage(fixture.Doc(), CCopyItemsOnPage::kCmdId, page, {a, b}, CPointF(100, 50))));
    ASSERT_TRUE(fixture.History().Redo());
    EXPECT_EQ(Titles(*page), (std::vector<wxString>{"A(2)", "B(2)", "A", "B"}));
    EXPECT_EQ(page->GetItemAt(2), a);
    EXPECT_EQ(page->GetItemAt(3), b);
    const auto copyOfB = std::dynamic_pointer_cast<CLuGeometryItem>(page->GetItemAt(1));
    EXPECT_EQ(copyOfB->GetPos(), CPointF(125, 55));
    EXPECT_TRUE(fixture.Hints().back().tlItemListCountChanged);
}

// An item that is the new item of one index and the old item of another stays alive on do
// and on undo; an item that leaves the list is buried.
TEST(ReplaceItems, AnItemThatMovesToAnotherIndexIsNotBuried)
{
    CDocumentWithView fixture;
    const auto page = fixture.FirstPage();
    const auto a = CWatchedRect::New();
    const auto b = CWatchedRect::New();
    page->PushBackItem(a);
    page->PushBackItem(b);

    ASSERT_TRUE(fixture.Doc()->SubmitCommand(new CSwapItems(fixture.Doc(), page, 0, 1)));
    EXPECT_EQ(page->GetItemAt(0), b);
    EXPECT_FALSE(a->buried || b->buried);
    ASSERT_TRUE(fixture.History().Undo());
    EXPECT_EQ(page->GetItemAt(0), a);
    EXPECT_FALSE(a->buried || b->buried);

    const auto gone = CWatchedRect::New();
    page->PushBackItem(gone);
    const CModifier grow([](const std::shared_ptr<CLuObj>& object) {
        std::dynamic_pointer_cast<CLuGeometryItem>(object)->SetSize(CSizeF(300, 300));
        return true;
    });
    ASSERT_TRUE(fixture.Doc()->SubmitCommand(
        new CReplaceItemsOnPageGen(fixture.Doc(), cid_nomenu_fine_tune_item, page, {gone}, grow)));
    EXPECT_TRUE(gone->buried);
    ASSERT_TRUE(fixture.History().Undo());
    EXPECT_FALSE(gone->buried);
    EXPECT_EQ(page->GetItemAt(2), gone);
}

// Undoing a transform of a pencil, pen or Bézier line puts back the original item with its
// stored points and its pending scale, even after the composer has folded the copy's scale
// into the copy's points.
TEST(ReplaceItems, UndoingATransformOfADrawnLineRestoresItsPointsAndScale)
{
    const std::function<std::shared_ptr<CLuGeometryItem>()> kinds[] = {
        [] {
            auto pencil = CLuPencilItem::New();
            pencil->SetPointInList(0, 0, true);
            pencil->SetPointInList(10, 20, true);
            return pencil;
        },
        [] { return CLuPenItem::New(); },
        [] { return CLuBezierItem::New(); },
    };
    for (const auto& make : kinds) {
        CDocumentWithView fixture;
        const auto page = fixture.FirstPage();
        const auto line = make();
        line->SetBezierPoints(CPointF(0, 0), true, CPointF(5, 5), true, CPointF(10, 20), true, 0);
        line->SetSize(CSizeF(10, 20));
        line->SetPencilItemScale(CPointF(1, 1));
        page->PushBackItem(line);
        const std::string before = ArchiveBytes(*fixture.Doc());

        const CModifier twiceAsLarge([](const std::shared_ptr<CLuObj>& object) {
            auto geometry = std::dynamic_pointer_cast<CLuGeometryItem>(object);
            geometry->SetSize(CSizeF(20, 40));
            geometry->SetPencilItemScale(CPointF(2, 2));
            return true;
        });
        ASSERT_TRUE(fixture.Doc()->SubmitCommand(
            new CReplaceItemsOnPageGen(fixture.Doc(), cid_nomenu_modify_by_mouse, page, {line}, twiceAsLarge)));
        // What the composer does when it builds the copy: the scale goes into the points.
        const auto copy = page->GetItemAt(0);
        ASSERT_NE(copy, line);
        if (auto* points = copy->GetPointFromList()) {
            for (auto& point : *points)
                point->x *= 2, point->y *= 2;
        }
        for (auto& node : *copy->GetBezierPoints())
            node->p3.x *= 2, node->p3.y *= 2;
        copy->Set(ip_PencilItemScale_X, 1.0);
        copy->Set(ip_PencilItemScale_Y, 1.0);

        ASSERT_TRUE(fixture.History().Undo());
        EXPECT_EQ(page->GetItemAt(0), line) << line->TypeText();
        EXPECT_EQ(line->Get(ip_PencilItemScale_X), 1.0);
        // The list keeps hundredths.
        EXPECT_EQ(line->GetOneBezierPoint(1)->p3.x, 1000.0) << line->TypeText();
        EXPECT_TRUE(ArchiveBytes(*fixture.Doc()) == before) << line->TypeText();
    }
}

// Exact undo of a modifier pass, a mask conversion and a copy-drag over small documents.
TEST(ReplaceItems, ReplaceMaskAndCopyUndoByteForByte)
{
    for (const auto& document : SmallDocuments()) {
        const std::function<wxCommand*(const CDocumentWithView&)> commands[] = {
            [](const CDocumentWithView& f) {
                return new CReplaceItemsOnPageGen(f.Doc(), cid_nomenu_modify_by_mouse, f.FirstPage(),
                                                  AllItems(*f.FirstPage()), MoveBy(7));
            },
            [](const CDocumentWithView& f) {
                return new CMakeMaskItems(f.Doc(), f.FirstPage(), AllItems(*f.FirstPage(), [](const CLuItem& item) {
                                              return item.CanBeMask();
                                          }));
            },
            [](const CDocumentWithView& f) {
                const auto all = AllItems(*f.FirstPage());
                return new CCopyItemsOnPage(f.Doc(), CCopyItemsOnPage::kCmdId, f.FirstPage(),
                                            LuObjVector(all.begin(), all.end()), CPointF(3, 4));
            },
        };
        for (const auto& make : commands) {
            CDocumentWithView fixture;
            document.build(fixture);
            EXPECT_TRUE(DoUndoRedoUndo(*fixture.Doc(), make(fixture))) << document.what;
        }
    }
}
