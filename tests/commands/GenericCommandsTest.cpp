// The shared pieces of new, paste and delete: titles unique in their owner, fresh ids for
// pasted pages with their jumps following, and deletion by index with exact undo.

#include "commands/GenericCommands.h"

#include "PlacedItemKit.h"
#include "resources/CommandIds.h"

#include <gtest/gtest.h>

using namespace NPropId;
using namespace NLuCommand;
using namespace quillo_test;

namespace {

// Deletes pages of an owner by index, as the page commands do.
class CDeletePages : public CCommandBase, public TDeleteSomething<ILuPageOwner, CLuPage> {
public:
    CDeletePages(CQuilloDocument* document, std::shared_ptr<ILuPageOwner> owner, std::set<int> indices)
        : CCommandBase(document, cid_page_delete), TDeleteSomething(std::move(owner), std::move(indices))
    {
        Init();
    }
    std::shared_ptr<CLuPage> GetAt(int index) const override { return GetOwner()->GetPageAt(index); }
    void RemoveAt(int index) override { GetOwner()->RemovePageAt(index); }
    void InsertAt(int index, const std::shared_ptr<CLuPage>& page) override { GetOwner()->InsertPageAt(index, page); }
    bool DoCore() override { return TDeleteSomething::DoCore(); }
    bool UndoCore() override { return TDeleteSomething::UndoCore(); }
    std::shared_ptr<ILuObj> ObjToSelect(bool done) override { return TDeleteSomething::ObjToSelect(done); }
};

std::shared_ptr<CLuPage> TitledPage(const wxString& title)
{
    auto page = CLuPage::New();
    page->Init();
    page->Set(ip_Title, title);
    return page;
}

}  // namespace

// The titles a paste gets among the owner's, for items and for pages alike; objects whose
// title stays are the very objects given, renamed ones are copies.
TEST(GenericCommands, PastedObjectsGetTitlesUniqueInTheirOwner)
{
    const struct {
        std::vector<const char*> present, pasted, expected;
    } cases[] = {
        {{"B", "B(3)"}, {"B"}, {"B(4)"}},
        {{"B"}, {"B", "B"}, {"B(2)", "B(3)"}},
        {{"B", "B(2)"}, {"B (2)"}, {"B(3)"}},
        {{"B"}, {"B (2)"}, {"B (2)"}},
        {{"B(1)"}, {"B"}, {"B(2)"}},
        {{"B(0)"}, {"B(0)"}, {"B(0)(2)"}},
        {{"B()"}, {"B()"}, {"B()(2)"}},
        {{"(5)"}, {""}, {""}},
        {{"(5)", "Untitled"}, {""}, {"Untitled(6)"}},
        {{""}, {""}, {"Untitled(2)"}},
        {{"Untitled(1)", "Untitled(4)"}, {""}, {"Untitled(5)"}},
        {{"b"}, {"B"}, {"B"}},
        {{}, {"C", "C"}, {"C", "C(2)"}},
    };
    for (const auto& c : cases) {
        const std::string row = ::testing::PrintToString(c.pasted) + " among " + ::testing::PrintToString(c.present);

        auto page = CLuPage::New();
        for (const char* title : c.present)
            PlaceRect(*page, wxString::FromUTF8(title));
        std::vector<std::shared_ptr<CLuItem>> items;
        for (const char* title : c.pasted) {
            auto rect = CLuRectItem::New();
            rect->Set(ip_Title, wxString::FromUTF8(title));
            items.push_back(rect);
        }
        const auto given = items;
        RenameObjectToBeUniq<CLuItem>(page, items, &ILuItemOwner::GetItemAt);

        auto root = CLuDocRoot::New();
        for (const char* title : c.present)
            root->PushBackPage(TitledPage(wxString::FromUTF8(title)));
        std::vector<std::shared_ptr<CLuPage>> pages;
        for (const char* title : c.pasted)
            pages.push_back(TitledPage(wxString::FromUTF8(title)));
        RenameObjectToBeUniq<CLuPage>(root, pages, &ILuPageOwner::GetPageAt);

        ASSERT_EQ(items.size(), c.expected.size()) << row;
        for (size_t i = 0; i < items.size(); ++i) {
            const wxString expected = wxString::FromUTF8(c.expected[i]);
            EXPECT_EQ(items[i]->Get(ip_Title), expected) << row;
            EXPECT_EQ(pages[i]->Get(ip_Title), expected) << row;
            EXPECT_EQ(items[i] == given[i], expected == wxString::FromUTF8(c.pasted[i])) << row;
        }
    }
}

// Pasted pages take the root's next ids, one each in paste order; jumps between them (from
// the pages, their items and the members of groups) follow, a jump to any other page keeps
// its id, and objects that are no pages are passed over.
TEST(GenericCommands, PastedPagesGetFreshIdsAndKeepTheirJumpsToEachOther)
{
    CDocumentWithView fixture;
    const auto root = fixture.Root();
    const int outside = fixture.FirstPage()->Get(ip_ObjectId);
    const int next = root->Get(ip_NewObject_Id);

    auto first = TitledPage("First");
    first->Set(ip_ObjectId, 7);
    auto second = TitledPage("Second");
    second->Set(ip_ObjectId, 8);
    AddJump(*first, 8);
    AddJump(*first, outside);
    AddJump(*first, 99);
    AddJump(*PlaceRect(*second, "Button"), 7);
    auto group = CLuTiedItem::New();
    AddJump(*PlaceRect(*group, "Member"), 8);
    second->PushBackItem(group);

    auto objects = std::make_shared<LuObjVector>(LuObjVector{first, PlaceRect(*CLuPage::New(), "Item"), second, first});
    RenumberObjId(root, objects);

    EXPECT_EQ(first->Get(ip_ObjectId), next);
    EXPECT_EQ(second->Get(ip_ObjectId), next + 1);
    EXPECT_EQ(root->Get(ip_NewObject_Id), next + 2);
    EXPECT_EQ(JumpOf(*first, 0), next + 1);
    EXPECT_EQ(JumpOf(*first, 1), outside);
    EXPECT_EQ(JumpOf(*first, 2), 99);
    EXPECT_EQ(JumpOf(*second->GetItemAt(0), 0), next);
    EXPECT_EQ(JumpOf(*group->GetItemAt(0), 0), next + 1);
}

// Deleting pages 1 and 3 of five leaves 0, 2 and 4; undo puts the very same pages back at 1
// and 3, byte for byte, and the document is selected both ways.
TEST(GenericCommands, DeletingByIndexAndUndoingPutsTheSameObjectsBackInPlace)
{
    CDocumentWithView fixture;
    const auto root = fixture.Root();
    for (int i = 1; i < 5; ++i) {
        auto page = TitledPage(wxString::Format("Page%d", i + 1));
        root->SetNewId(page);
        root->PushBackPage(page);
    }
    std::vector<std::shared_ptr<CLuPage>> pages;
    for (int i = 0; i < 5; ++i)
        pages.push_back(root->GetPageAt(i));

    std::string afterDo;
    ASSERT_TRUE(DoUndoRedoUndo(*fixture.Doc(), new CDeletePages(fixture.Doc(), root, {1, 3}), &afterDo));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(root->GetPageAt(i), pages[i]) << i;

    ASSERT_TRUE(fixture.History().Redo());
    ASSERT_EQ(root->GetPageCount(), 3);
    EXPECT_EQ(root->GetPageAt(0), pages[0]);
    EXPECT_EQ(root->GetPageAt(1), pages[2]);
    EXPECT_EQ(root->GetPageAt(2), pages[4]);
    for (const auto& hint : fixture.Hints())
        EXPECT_EQ(hint.objToSelect, std::shared_ptr<ILuObj>(root));
}
