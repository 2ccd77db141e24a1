// Items that show a library symbol: names and size from the symbol, shared symbols in copies
// and archives, and searches that end in symbols that show themselves.

#include "model/items/LuGroupItems.h"
#include "model/items/LuSymbolItems.h"
#include "model/owners/LuVariable.h"
#include "ArchiveBytes.h"

#include <gtest/gtest.h>

namespace lu_symbol_items_test {

using namespace NPropId;

namespace {

std::shared_ptr<CLuMovieClip> Clip(const wxString& title)
{
    auto clip = CLuMovieClip::New();
    clip->Set(ip_Title, title);
    auto page = CLuPage::New();
    page->Init();
    clip->PushBackPage(page);
    return clip;
}

std::shared_ptr<CLuMovieClipItem> Showing(const std::shared_ptr<CLuMovieClip>& clip)
{
    auto item = CLuMovieClipItem::New();
    item->SetMovieClip(clip);
    return item;
}

// A holder of two items as the top of an archive.
class CTwoItems : public lulib::inherit<CLuObj> {
public:
    int GetTypeId() const override { return 0; }
    std::shared_ptr<CLuObj> VNew() const override { return LuNew<CTwoItems>(); }
    const std::set<int>& Tags() const override
    {
        static const std::set<int> none;
        return none;
    }
    void Serialize(CLuArchive& ar) override { ar.Serialize(&items); }
    std::vector<std::shared_ptr<CLuItem>> items;
};

}  // namespace

TEST(LuSymbolItem, NamesAndSizeComeFromTheSymbol)
{
    const auto clip = Clip("Ball");
    clip->SetSize(luwx::geom::CSizeI(320, 240));
    const auto item = Showing(clip);
    item->Set(ip_OrgSizeF_X, 10.0);
    EXPECT_EQ(item->TypeText(), "Ball item");
    EXPECT_EQ(item->NewNamePrefix(), "Ball-");
    EXPECT_EQ(item->GetOrgSize(), luwx::geom::CSizeF(320, 240));
    EXPECT_FALSE(item->CanBeMask());

    const auto pad = CLuDrawingPad::New();
    pad->Set(ip_Title, "Ball");
    const auto padItem = CLuDrawingPadItem::New();
    padItem->SetDrawingPad(pad);
    EXPECT_EQ(padItem->TypeText(), "Ball item");
    EXPECT_EQ(padItem->NewNamePrefix(), "Ball-");
    EXPECT_EQ(padItem->GetOrgSize(), luwx::geom::CSizeF(640, 480));

    // New items get a fresh symbol; only an explicit empty one leaves them with none.
    EXPECT_TRUE(CLuMovieClipItem::New()->GetMovieClip());
    item->SetMovieClip(nullptr);
    EXPECT_EQ(item->GetOrgSize(), luwx::geom::CSizeF(1, 1));
    EXPECT_EQ(item->TypeText(), " item");

    // The page names new items after the symbol.
    const auto page = CLuPage::New();
    for (int i = 0; i < 2; ++i) {
        auto placed = Showing(clip);
        page->SetNewItemName(placed);
        page->PushBackItem(placed);
    }
    EXPECT_EQ(page->GetItemAt(1)->Get(ip_Title), "Ball-2");
}

TEST(LuSymbolItem, CopiesShowTheSameSymbol)
{
    const auto clip = Clip("Ball");
    const auto item = Showing(clip);
    const auto copy = LuCreateCopy(item);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetMovieClip(), clip);

    const auto pad = CLuDrawingPad::New();
    const auto padItem = CLuDrawingPadItem::New();
    padItem->SetDrawingPad(pad);
    EXPECT_EQ(LuCreateCopy(padItem)->GetDrawingPad(), pad);

    // A copied page or group copies its items, never their symbols.
    const auto group = CLuTiedItem::New();
    group->PushBackItem(item);
    const auto groupCopy = LuCreateCopy(group);
    EXPECT_EQ(std::dynamic_pointer_cast<CLuMovieClipItem>(groupCopy->GetItemAt(0))->GetMovieClip(), clip);
}

TEST(LuSymbolItem, ArchiveWritesASymbolShownTwiceOnceAndReadsItShared)
{
    const auto clip = Clip("Ball");
    clip->SetSize(luwx::geom::CSizeI(320, 240));
    clip->InsertVariableAt(0, CLuVariable::New());
    CTwoItems written;
    written.items = {Showing(clip), Showing(clip)};
    written.items[1]->Set(ip_Title, "Second");

    const std::string bytes = quillo_test::WriteArchive(written);
    CTwoItems read;
    ASSERT_EQ(quillo_test::ReadFailure(bytes, read), quillo_test::kNoFailure);
    ASSERT_EQ(read.items.size(), 2u);
    const auto first = std::dynamic_pointer_cast<CLuMovieClipItem>(read.items[0]);
    const auto second = std::dynamic_pointer_cast<CLuMovieClipItem>(read.items[1]);
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(first->GetMovieClip());
    EXPECT_EQ(first->GetMovieClip(), second->GetMovieClip());
    EXPECT_EQ(first->GetMovieClip()->Get(ip_Title), "Ball");
    EXPECT_EQ(first->GetMovieClip()->GetPageCount(), 1);
    EXPECT_EQ(first->GetMovieClip()->GetVariableCount(), 1);
    EXPECT_EQ(second->GetOrgSize(), luwx::geom::CSizeF(320, 240));
    EXPECT_EQ(second->Get(ip_Title), "Second");
    // Written again, the same bytes.
    EXPECT_EQ(quillo_test::WriteArchive(read), bytes);
}

TEST(LuSymbolItem, SymbolShowingItselfIsStoredAndSearchedWithoutEnd)
{
    const auto clip = Clip("Loop");
    const auto inside = Showing(clip);
    clip->GetPageAt(0)->PushBackItem(inside);

    CTwoItems written;
    written.items = {Showing(clip)};
    CTwoItems read;
    ASSERT_EQ(quillo_test::ReadFailure(quillo_test::WriteArchive(written), read), quillo_test::kNoFailure);
    const auto readClip = std::dynamic_pointer_cast<CLuMovieClipItem>(read.items.at(0))->GetMovieClip();
    const auto readInside = std::dynamic_pointer_cast<CLuMovieClipItem>(readClip->GetPageAt(0)->GetItemAt(0));
    ASSERT_TRUE(readInside);
    EXPECT_EQ(readInside->GetMovieClip(), readClip);

    auto clips = std::make_shared<ILuMovieClipHolder::MovieClipSet>();
    ILuMovieClipHolder::Visited visited;
    inside->CollectMovieClips(clips, visited);
    EXPECT_EQ(*clips, ILuMovieClipHolder::MovieClipSet{clip});
    visited.clear();
    EXPECT_FALSE(inside->HasMovieClip(CLuMovieClip::New(), visited));
    // The item's own symbol is found even once the item has been visited.
    EXPECT_TRUE(inside->HasMovieClip(clip, visited));
    // The clip has itself, so placing it inside its own pages is detectable.
    visited.clear();
    EXPECT_TRUE(clip->HasMovieClip(clip, visited));
}

TEST(LuSymbolItem, SearchesCrossSymbolsOfBothKinds)
{
    // A page shows a pad whose page shows a clip whose page shows a video.
    const auto clip = Clip("Inner");
    const auto pad = CLuDrawingPad::New();
    auto padPage = CLuPage::New();
    padPage->PushBackItem(Showing(clip));
    pad->PushBackPage(padPage);
    const auto padItem = CLuDrawingPadItem::New();
    padItem->SetDrawingPad(pad);
    const auto page = CLuPage::New();
    page->PushBackItem(padItem);

    ILuMovieClipHolder::Visited clipsVisited;
    EXPECT_TRUE(page->HasMovieClip(clip, clipsVisited));
    ILuDrawingPadHolder::Visited padsVisited;
    EXPECT_TRUE(page->HasDrawingPad(pad, padsVisited));

    auto clips = std::make_shared<ILuMovieClipHolder::MovieClipSet>();
    clipsVisited.clear();
    page->CollectMovieClips(clips, clipsVisited);
    EXPECT_EQ(*clips, ILuMovieClipHolder::MovieClipSet{clip});
    auto pads = std::make_shared<ILuDrawingPadHolder::DrawingPadSet>();
    padsVisited.clear();
    page->CollectDrawingPads(pads, padsVisited);
    EXPECT_EQ(*pads, ILuDrawingPadHolder::DrawingPadSet{pad});

    // An item without a symbol finds nothing.
    const auto empty = CLuMovieClipItem::New();
    empty->SetMovieClip(nullptr);
    clipsVisited.clear();
    EXPECT_FALSE(empty->HasMovieClip(nullptr, clipsVisited));
}

TEST(LuSymbolItem, AnItemWithoutSymbolStoresANewEmptySymbolOfItsKind)
{
    // The item's body ends with the symbol reference: no object came before it, so it is
    // number 0x1000, then the type id of the item's own kind of symbol and that symbol's
    // body (as an empty symbol of the kind writes it on its own, less the version).
    const auto clipItem = CLuMovieClipItem::New();
    clipItem->SetMovieClip(nullptr);
    const auto padItem = CLuDrawingPadItem::New();
    padItem->SetDrawingPad(nullptr);
    const struct {
        const char* name;
        CLuObj& item;
        int symbolType;
        std::string emptySymbolBody;
    } cases[] = {
        {"movie clip", *clipItem, CLuMovieClip::TypeId, quillo_test::WriteArchive(*CLuMovieClip::New()).substr(4)},
        {"drawing pad", *padItem, CLuDrawingPad::TypeId, quillo_test::WriteArchive(*CLuDrawingPad::New()).substr(4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = quillo_test::WriteArchive(c.item);
        const std::string tail = quillo_test::CBytes().Int(0x1000).Int(c.symbolType).Raw(c.emptySymbolBody).Str();
        ASSERT_GT(bytes.size(), tail.size());
        EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);
    }
    const auto read = CLuMovieClipItem::New();
    ASSERT_EQ(quillo_test::ReadFailure(quillo_test::WriteArchive(*clipItem), *read), quillo_test::kNoFailure);
    ASSERT_TRUE(read->GetMovieClip());
    EXPECT_EQ(read->GetMovieClip()->GetPageCount(), 0);
}

TEST(LuSymbolItem, ReadingSomethingElseThanASymbolGivesAnEmptyOne)
{
    // A drawing pad where a movie clip belongs reads as a new empty movie clip.
    const auto padItem = CLuDrawingPadItem::New();
    const auto asClipItem = CLuMovieClipItem::New();
    ASSERT_EQ(quillo_test::ReadFailure(quillo_test::WriteArchive(*padItem), *asClipItem), quillo_test::kNoFailure);
    ASSERT_TRUE(asClipItem->GetMovieClip());
    EXPECT_EQ(asClipItem->GetMovieClip()->GetPageCount(), 0);
}

}  // namespace lu_symbol_items_test
