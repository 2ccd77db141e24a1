// Grouping and ungrouping: where the group goes, how it is fitted around its members, what
// the members keep, ungrouped members looking as the group showed them, what the view
// selects, and exact undo over a table of small documents.

#include "commands/TieItems.h"

#include "PlacedItemKit.h"
#include "model/units/LuAlphaUnit.h"
#include "model/units/LuSfxUnit.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace NPropId;
using namespace NLuCommand;
using namespace quillo_test;
using luwx::geom::CPointF;
using luwx::geom::CSizeF;

namespace {

CTieItems* Tie(const CDocumentWithView& fixture, const LuObjVector& objects)
{
    return new CTieItems(fixture.Doc(), fixture.FirstPage(), CLuTiedItem::New(), objects);
}

// A group of two rectangles, turned by the angle (radians) and living frames 5 ... 35,
// appended to the page.
std::shared_ptr<CLuTiedItem> PlaceGroup(CLuPage& page, double angle)
{
    auto group = CLuTiedItem::New();
    group->Set(ip_Title, "Group");
    PlaceRect(*group, "Left", -50, -10, -10, 10)->SetRotation(0.3);
    PlaceRect(*group, "Right", 10, -20, 50, 20);
    group->SetPos(CPointF(200, 100));
    group->SetSize(CSizeF(100, 40));
    group->SetOrgSize(CSizeF(100, 40));
    group->SetRotation(angle);
    group->SetStart(5);
    group->SetFrameCount(30);
    group->Set(ip_FolderDepth, 1);
    page.PushBackItem(group);
    return group;
}

}  // namespace

// The group takes the place of the topmost member (2 of 2 and 5), the other items keep their
// order around it; the view selects the group after do and the page after undo.
TEST(TieItems, AGroupTakesThePlaceOfItsTopmostMember)
{
    CDocumentWithView fixture;
    const auto page = fixture.FirstPage();
    for (const char* title : {"I0", "I1", "I2", "I3", "I4", "I5", "I6"})
        PlaceRect(*page, title);
    auto* tie = Tie(fixture, {page->GetItemAt(5), page->GetItemAt(2)});
    const auto tied = tie->GetTiedItem();

    ASSERT_TRUE(DoUndoRedoUndo(*fixture.Doc(), tie));
    ASSERT_TRUE(fixture.History().Redo());
    EXPECT_EQ(page->GetItemAt(2), tied);
    EXPECT_EQ(Titles(*page), (std::vector<wxString>{"I0", "I1", tied->Get(ip_Title), "I3", "I4", "I6"}));
    EXPECT_EQ(Titles(*tied), (std::vector<wxString>{"I5", "I2"}));
    EXPECT_FALSE(tied->Get(ip_Title).empty());
    for (const SHint& hint : fixture.Hints()) {
        EXPECT_EQ(hint.objToSelect, hint.done ? std::shared_ptr<ILuObj>(tied) : std::shared_ptr<ILuObj>(page));
        EXPECT_EQ(hint.changeLastClickPane, hint.done);
        EXPECT_TRUE(hint.tlItemListCountChanged);
    }
}

// The rectangles (0, 0)-(100, 50) and (200, 100)-(300, 150), living frames 10-30 and 20-50,
// give a group at (150, 75) of 300 x 150 starting at 10 for 40 frames, in the first member's
// folder; the members sit relative to that centre, live 0 ... 40 and lose their motion, fade
// and effect units, while the originals keep theirs.
TEST(TieItems, AGroupIsFittedAroundItsMembers)
{
    CDocumentWithView fixture;
    const auto page = fixture.FirstPage();
    const auto a = PlaceRect(*page, "A", 0, 0, 100, 50);
    const auto b = PlaceRect(*page, "B", 200, 100, 300, 150);
    a->SetStart(10);
    a->SetFrameCount(20);
    a->Set(ip_FolderDepth, 2);
    a->Set(ip_FolderNumber, 3);
    b->SetStart(20);
    b->SetFrameCount(30);
    AddMove(*a, 10, 10);
    a->InsertAlphaUnitAt(0, CLuAlphaUnit::New());
    b->InsertSfxUnitAt(0, CLuSfxUnit::New());

    auto* tie = Tie(fixture, {a, b});
    const auto tied = tie->GetTiedItem();
    ASSERT_TRUE(fixture.Doc()->SubmitCommand(tie));

    EXPECT_EQ(tied->GetPos(), CPointF(150, 75));
    EXPECT_EQ(tied->GetSize(), CSizeF(300, 150));
    EXPECT_EQ(tied->GetOrgSize(), CSizeF(300, 150));
    EXPECT_EQ(tied->GetStart(), 10);
    EXPECT_EQ(tied->GetFrameCount(), 40);
    EXPECT_EQ(tied->GetFolderDepth(), 2);
    EXPECT_EQ(tied->GetFolderNumber(), 3);
    const CPointF expected[] = {CPointF(-100, -50), CPointF(100, 50)};
    for (int i = 0; i < 2; ++i) {
        const auto member = std::dynamic_pointer_cast<CLuGeometryItemWithAlpha>(tied->GetItemAt(i));
        EXPECT_EQ(member->GetPos(), expected[i]) << i;
        EXPECT_EQ(member->GetStart(), 0) << i;
        EXPECT_EQ(member->GetFrameCount(), 40) << i;
        EXPECT_EQ(member->GetMoveUnitCount() + member->GetAlphaUnitCount() + member->GetSfxUnitCount(), 0) << i;
    }
    EXPECT_EQ(a->GetMoveUnitCount(), 1);
    EXPECT_EQ(a->GetPos(), CPointF(50, 25));
}

// Ungrouping a group turned by 90 degrees gives copies of its members whose matrices are the
// group's times their own (they look unchanged), in the group's place and span; undo brings
// back the very same group and selects it. A selection without a group gives no command.
TEST(TieItems, UngroupedMembersLookAsTheGroupShowedThem)
{
    CDocumentWithView fixture;
    const auto page = fixture.FirstPage();
    PlaceRect(*page, "Above");
    const auto group = PlaceGroup(*page, M_PI / 2);
    PlaceRect(*page, "Below");
    const auto groupMatrix = group->GetMatrix();
    std::vector<luwx::geom::C2DMatrix> expected;
    for (int i = 0; i < 2; ++i)
        expected.push_back(groupMatrix * std::dynamic_pointer_cast<CLuGeometryItem>(group->GetItemAt(i))->GetMatrix());

    ASSERT_TRUE(DoUndoRedoUndo(*fixture.Doc(), new CUntieItems(fixture.Doc(), page, {group, page->GetItemAt(0)})));
    EXPECT_EQ(page->GetItemAt(1), group);
    ASSERT_TRUE(fixture.History().Redo());

    EXPECT_EQ(Titles(*page), (std::vector<wxString>{"Above", "Left", "Right", "Below"}));
    for (int i = 0; i < 2; ++i) {
        const auto member = std::dynamic_pointer_cast<CLuGeometryItem>(page->GetItemAt(1 + i));
        const auto matrix = member->GetMatrix();
        for (int r = 0; r < 2; ++r) {
            for (int col = 0; col < 3; ++col)
                EXPECT_NEAR(matrix.at(r, col), expected[i].at(r, col), 1e-3) << i << " " << r << col;
        }
        EXPECT_EQ(member->GetStart(), 5) << i;
        EXPECT_EQ(member->GetFrameCount(), 30) << i;
        EXPECT_EQ(member->GetFolderDepth(), 1) << i;
    }
    ASSERT_TRUE(fixture.History().Undo());
    EXPECT_EQ(fixture.Hints().back().objToSelect, std::shared_ptr<ILuObj>(group));
    EXPECT_EQ(fixture.Hints()[fixture.Hints().size() - 2].objToSelect, std::shared_ptr<ILuObj>(page));

    EXPECT_FALSE(fixture.Doc()->SubmitCommand(new CUntieItems(fixture.Doc(), page, {page->GetItemAt(0)})));
}

// Exact undo of grouping every item and of ungrouping a group, over small documents.
TEST(TieItems, GroupAndUngroupUndoByteForByte)
{
    for (const auto& document : SmallDocuments()) {
        {
            CDocumentWithView fixture;
            document.build(fixture);
            LuObjVector all;
            for (int i = 0; i < fixture.FirstPage()->GetItemCount(); ++i)
                all.push_back(fixture.FirstPage()->GetItemAt(i));
            EXPECT_TRUE(DoUndoRedoUndo(*fixture.Doc(), Tie(fixture, all))) << document.what;
        }
        {
            CDocumentWithView fixture;
            document.build(fixture);
            const auto group = PlaceGroup(*fixture.FirstPage(), 0.5);
            EXPECT_TRUE(DoUndoRedoUndo(*fixture.Doc(), new CUntieItems(fixture.Doc(), fixture.FirstPage(), {group})))
                << document.what;
        }
    }
}
