// Deleting timeline rows: which paths make entries, what the page holds after do, that undo
// brings the very same objects back at their indices and spans, and exact undo.

#include "commands/DeleteTLItem.h"

#include "PlacedItemKit.h"
#include "commands/GenericCommands.h"
#include "model/units/LuAlphaUnit.h"
#include "model/units/LuSfxUnit.h"

#include <gtest/gtest.h>

using namespace NLuCommand;
using namespace quillo_test;

namespace {

// Items I0 ... I3: I1 has one effect unit, I2 three motions at frames 0, 10 and 20, I3 a
// fade-in and a fade-out.
struct SRows : CDocumentWithView {
    SRows()
    {
        for (const char* title : {"I0", "I1", "I2", "I3"})
            PlaceRect(*FirstPage(), title);
        Item(1).InsertSfxUnitAt(0, CLuSfxUnit::New());
        for (int i = 0; i < 3; ++i)
            AddMove(Item(2), 10.0 * i, 0)->SetStart(10 * i);
        for (const bool fadeIn : {true, false}) {
            auto fade = CLuAlphaUnit::New();
            fade->Set(NPropId::ip_FadeIn, fadeIn);
            Item(3).InsertAlphaUnitAt(Item(3).GetAlphaUnitCount(), fade);
        }
    }
    CLuGeometryItemWithAlpha& Item(int i) const
    {
        return dynamic_cast<CLuGeometryItemWithAlpha&>(*FirstPage()->GetItemAt(i));
    }
};

// Each item as its title followed by its motions (m, with start frames), fades (a) and effects (e).
std::string Describe(const ILuItemOwner& owner)
{
    std::string text;
    for (int i = 0; i < owner.GetItemCount(); ++i) {
        const auto& item = dynamic_cast<const CLuGeometryItemWithAlpha&>(*owner.GetItemAt(i));
        text += (i ? " | " : "") + item.Get(NPropId::ip_Title).ToStdString();
        for (int m = 0; m < item.GetMoveUnitCount(); ++m)
            text += " m" + std::to_string(item.GetMoveUnitAt(m)->GetStart());
        for (int a = 0; a < item.GetAlphaUnitCount(); ++a)
            text += " a";
        for (int e = 0; e < item.GetSfxUnitCount(); ++e)
            text += " e";
    }
    return text;
}

// Every item and unit of the page, by identity, in order.
std::vector<const void*> Objects(const ILuItemOwner& owner)
{
    std::vector<const void*> objects;
    for (int i = 0; i < owner.GetItemCount(); ++i) {
        const auto& item = dynamic_cast<const CLuGeometryItemWithAlpha&>(*owner.GetItemAt(i));
        objects.push_back(&item);
        for (int m = 0; m < item.GetMoveUnitCount(); ++m)
            objects.push_back(item.GetMoveUnitAt(m).get());
        for (int a = 0; a < item.GetAlphaUnitCount(); ++a)
            objects.push_back(item.GetAlphaUnitAt(a).get());
        for (int e = 0; e < item.GetSfxUnitCount(); ++e)
            objects.push_back(item.GetSfxUnitAt(e).get());
    }
    return objects;
}

}  // namespace

TEST(DeleteTLItem, RemovesTheRowsThePathsNameAndUndoBringsTheSameObjectsBack)
{
    struct SCase {
        const char* what;
        CDeleteTLItem::RowPathSet paths;
        size_t entries;
        const char* afterDo;
    };
    const SCase cases[] = {
        {"item 2 with its own motion: one entry", {{2}, {2, 0, 1}}, 1, "I0 | I1 e | I3 a a"},
        {"motions 0 and 2", {{2, 0, 0}, {2, 0, 2}}, 2, "I0 | I1 e | I2 m10 | I3 a a"},
        {"item 1 and an alpha unit of item 3", {{1}, {3, 1, 0}}, 2, "I0 | I2 m0 m10 m20 | I3 a"},
        {"a middle motion leaves a gap", {{2, 0, 1}}, 1, "I0 | I1 e | I2 m0 m20 | I3 a a"},
        {"the only effect unit", {{1, 2, 0}}, 1, "I0 | I1 | I2 m0 m10 m20 | I3 a a"},
        {"items 0 and 3", {{0}, {3}}, 2, "I1 e | I2 m0 m10 m20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SRows f;
        const auto before = Objects(*f.FirstPage());
        auto* command = new CDeleteTLItem(f.Doc(), f.FirstPage(), c.paths);
        EXPECT_EQ(c.entries, command->GetUnits().size());
        ASSERT_TRUE(DoUndoRedoUndo(*f.Doc(), command));
        EXPECT_EQ(before, Objects(*f.FirstPage()));
        EXPECT_EQ(AsLuObj(f.FirstPage()), f.Hints().back().objToSelect);
        ASSERT_TRUE(f.History().Redo());
        EXPECT_EQ(c.afterDo, Describe(*f.FirstPage()));
        EXPECT_EQ(AsLuObj(f.FirstPage()), f.Hints().back().objToSelect);
        EXPECT_TRUE(f.Hints().back().tlItemListCountChanged);
    }
}

TEST(DeleteTLItem, PathsThatNameNothingDeleteNothing)
{
    const std::pair<const char*, CDeleteTLItem::RowPathSet> cases[] = {
        {"a unit kind other than 0, 1 and 2", {{2, 3, 0}}},
        {"no item at the index", {{9}, {9, 0, 0}}},
        {"no unit at the index", {{2, 0, 7}}},
        {"a path of two indices", {{2, 0}}},
    };
    for (const auto& [what, paths] : cases) {
        SCOPED_TRACE(what);
        SRows f;
        const std::string before = ArchiveBytes(*f.Doc());
        ASSERT_TRUE(f.Doc()->SubmitCommand(new CDeleteTLItem(f.Doc(), f.FirstPage(), paths)));
        EXPECT_EQ(before, ArchiveBytes(*f.Doc()));
        EXPECT_EQ(AsLuObj(f.FirstPage()), f.Hints().back().objToSelect);
    }
}

TEST(DeleteTLItem, UndoIsExactOverSmallDocuments)
{
    for (const auto& document : SmallDocuments()) {
        SCOPED_TRACE(document.what);
        CDocumentWithView f;
        document.build(f);
        EXPECT_TRUE(DoUndoRedoUndo(*f.Doc(), new CDeleteTLItem(f.Doc(), f.FirstPage(), {{0}, {1, 0, 0}})));
    }
}
