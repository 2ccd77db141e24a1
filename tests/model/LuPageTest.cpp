// Pages: titles and panel ids, frame counts, copies, archives and sound continuations.

#include "model/owners/LuPage.h"
#include "model/units/LuScriptUnit.h"
#include "model/items/LuGroupItems.h"
#include "model/items/LuShapeItems.h"
#include "model/items/LuSoundItem.h"
#include "ArchiveBytes.h"
#include "PanelIds.h"
#include "TestGeometryItems.h"
#include "TestObjects.h"

#include <gtest/gtest.h>

namespace lu_page_test {

using namespace NPropId;
using quillo_test::CTestItem;
using quillo_test::CTestShape;
using quillo_test::Has;
using quillo_test::UITags;

namespace {

std::shared_ptr<CTestItem> Spanning(int start, int length)
{
    auto item = CTestItem::New();
    item->Set(ip_StartFrame, start);
    item->Set(ip_LifeTime, length);
    return item;
}

// The page as read back from its own archive.
std::shared_ptr<CLuPage> RoundTrip(CLuPage& page)
{
    const std::string bytes = quillo_test::WriteArchive(page);
    auto read = CLuPage::New();
    EXPECT_EQ(quillo_test::ReadFailure(bytes, *read), quillo_test::kNoFailure);
    return read;
}

}  // namespace

TEST(LuPage, TitlesAndNames)
{
    const auto page = CLuPage::New();
    EXPECT_EQ(page->GetTitle(0), "1 : Untitled");
    page->Set(ip_Title, "Page1");
    EXPECT_EQ(page->GetTitle(0), "1 : Page1");
    EXPECT_EQ(page->GetTitle(4), "5 : Page1");
    EXPECT_EQ(page->NameForSelected(), "Page");
    page->SetPageKind(CLuPage::pk_FlipAnimation);
    EXPECT_EQ(page->NameForSelected(), "Exposure");
}

TEST(LuPage, PanelIdsByKindAndLength)
{
    const auto page = CLuPage::New();
    auto ids = UITags(*page);  // automatic by default
    EXPECT_FALSE(Has(ids, ip_LifeTime));
    EXPECT_FALSE(Has(ids, ip_ShowPreScene));
    EXPECT_TRUE(Has(ids, ip_AutomaticLifeTime));

    page->Set(ip_AutomaticLifeTime, false);
    ids = UITags(*page);
    EXPECT_TRUE(Has(ids, ip_LifeTime));
    EXPECT_FALSE(Has(ids, ip_ShowPreScene));

    page->SetPageKind(CLuPage::pk_DrawingPad);
    ids = UITags(*page);
    EXPECT_FALSE(Has(ids, ip_LifeTime));
    EXPECT_TRUE(Has(ids, ip_ShowPreScene));
}

TEST(LuPage, FrameCountFollowsTheItemsOrIsFixed)
{
    const auto page = CLuPage::New();
    page->Init();
    EXPECT_EQ(page->Get(ip_LifeTime), 100);
    EXPECT_EQ(page->GetFrameCount(), 1);  // automatic and empty

    page->PushBackItem(Spanning(10, 30));
    const auto toTheEnd = Spanning(0, 500);
    toTheEnd->Set(ip_DieAtEndOfPage, true);
    page->PushBackItem(toTheEnd);
    const auto sound = CLuSoundItem::New();
    sound->Set(ip_StartFrame, 900);
    page->PushBackItem(sound);
    EXPECT_EQ(page->GetFrameCount(), 40);

    page->PushBackItem(Spanning(15000, 16000));
    EXPECT_EQ(page->GetFrameCount(), kLuFrameLimit);

    page->SetFrameCount(77);  // stored while automatic, used once fixed
    EXPECT_EQ(page->GetFrameCount(), kLuFrameLimit);
    page->Set(ip_AutomaticLifeTime, false);
    EXPECT_EQ(page->GetFrameCount(), 77);
}

TEST(LuPage, IconIsKeptUntilInvalidated)
{
    const auto page = CLuPage::New();
    EXPECT_EQ(page->GetIcon(), nullptr);
    page->SetIcon(wxImage(4, 3));
    ASSERT_NE(page->GetIcon(), nullptr);
    EXPECT_EQ(page->GetIcon()->GetWidth(), 4);
    page->InvalidateIcon();
    EXPECT_EQ(page->GetIcon(), nullptr);
}

TEST(LuPage, CopyOwnsItsItemsAndScriptsButSharesBackgroundAndIcon)
{
    const auto page = CLuPage::New();
    page->Set(ip_Title, "Intro");
    const auto item = Spanning(0, 5);
    page->PushBackItem(item);
    page->InsertScriptUnitAt(0, CLuScriptUnit::New());
    const auto background = CTestShape::New();
    page->SetBackground(background);
    page->SetPrescene(CTestShape::New());
    page->SetIcon(wxImage(2, 2));
    page->SetPageKind(CLuPage::pk_DrawingPad);

    const auto copy = LuCreateCopy(page);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Get(ip_Title), "Intro");
    ASSERT_EQ(copy->GetItemCount(), 1);
    EXPECT_NE(copy->GetItemAt(0), item);
    EXPECT_EQ(copy->GetItemAt(0)->Get(ip_LifeTime), 5);
    ASSERT_EQ(copy->GetScriptUnitCount(), 1);
    EXPECT_NE(copy->GetScriptUnitAt(0), page->GetScriptUnitAt(0));
    EXPECT_EQ(copy->GetBackground(), background);
    ASSERT_NE(copy->GetIcon(), nullptr);
    EXPECT_TRUE(copy->GetIcon()->IsSameAs(*page->GetIcon()));
    EXPECT_EQ(copy->GetPrescene(), nullptr);
    EXPECT_EQ(copy->GetPageKind(), CLuPage::pk_Ordinary);

    copy->GetItemAt(0)->Set(ip_LifeTime, 9);
    EXPECT_EQ(item->Get(ip_LifeTime), 5);
}

TEST(LuPage, ArchiveKeepsItemsScriptsAndTheSharedBackgroundButNoIcon)
{
    const auto page = CLuPage::New();
    page->Set(ip_Title, "Intro");
    page->Set(ip_ObjectId, 7);
    const auto shape = CLuOvalItem::New();
    shape->Set(ip_StartFrame, 3);
    page->PushBackItem(shape);
    page->InsertScriptUnitAt(0, CLuScriptUnit::New());
    page->SetBackground(shape);  // the background is also one of the page's items
    page->SetIcon(wxImage(2, 2));
    page->SetPrescene(CTestShape::New());

    const auto read = RoundTrip(*page);
    EXPECT_EQ(read->Get(ip_Title), "Intro");
    EXPECT_EQ(read->Get(ip_ObjectId), 7);
    ASSERT_EQ(read->GetItemCount(), 1);
    EXPECT_EQ(read->GetItemAt(0)->Get(ip_StartFrame), 3);
    EXPECT_EQ(read->GetScriptUnitCount(), 1);
    EXPECT_EQ(read->GetBackground(), read->GetItemAt(0));
    EXPECT_EQ(read->GetPrescene(), nullptr);
    EXPECT_EQ(read->GetIcon(), nullptr);

    // A page without a background reads back without one.
    page->SetBackground(nullptr);
    EXPECT_EQ(RoundTrip(*page)->GetBackground(), nullptr);

    // Reading into a page that had a thumbnail drops it.
    const auto shown = CLuPage::New();
    shown->SetIcon(wxImage(2, 2));
    EXPECT_EQ(quillo_test::ReadFailure(quillo_test::WriteArchive(*page), *shown), quillo_test::kNoFailure);
    EXPECT_EQ(shown->GetIcon(), nullptr);
}

namespace {

// The body of a page with no values and one empty group item, in the current version, up to
// its background (the page is made with New() alone, so both stores are empty):
//   00 5E 0A 00                version 0xA5E00
//   0 0 0 0                    the page's store: byte map, integer map, points, Béziers
//   01 00 00 00                one item:
//   00 10 00 00 08 02 00 00      new object 0x1000 of type 0x208 (a group)
//   0 0 0 0                      its store
//   0 0                          its script units and deform units
//   0 0                          its move units and effect units
//   0 0                          its alpha block and alpha units
//   0                            its members
//   00 00 00 00                the page's script units
quillo_test::CBytes PageWithOneGroupUpToItsBackground()
{
    quillo_test::CBytes b;
    b.Int(0x000A5E00).EmptyStore();
    b.Int(1).Int(0x1000).Int(0x208).EmptyStore();
    b.Int(0).Int(0).Int(0).Int(0).Int(0).Int(0).Int(0);
    return b.Int(0);
}

}  // namespace

TEST(LuPage, BackgroundIsStoredAsAnOptionalItem)
{
    const auto page = CLuPage::New();
    const auto group = CLuTiedItem::New();
    page->PushBackItem(group);

    // No background: a count of 0. The page's own item as background: a count of 1 and the
    // group's number alone, since its body came with the item list.
    const std::string none = PageWithOneGroupUpToItsBackground().Int(0).Str();
    const std::string own = PageWithOneGroupUpToItsBackground().Int(1).Int(0x1000).Str();
    EXPECT_EQ(quillo_test::WriteArchive(*page), none);
    page->SetBackground(group);
    EXPECT_EQ(quillo_test::WriteArchive(*page), own);

    const auto readNone = CLuPage::New();
    size_t rest = 1;
    ASSERT_EQ(quillo_test::ReadFailure(none, *readNone, &rest), quillo_test::kNoFailure);
    EXPECT_EQ(rest, 0u);
    EXPECT_EQ(readNone->GetBackground(), nullptr);
    const auto readOwn = CLuPage::New();
    ASSERT_EQ(quillo_test::ReadFailure(own, *readOwn, &rest), quillo_test::kNoFailure);
    EXPECT_EQ(rest, 0u);
    ASSERT_EQ(readOwn->GetItemCount(), 1);
    EXPECT_EQ(readOwn->GetBackground(), readOwn->GetItemAt(0));

    // Something other than a geometry item as the background: a new script unit.
    const std::string script =
        PageWithOneGroupUpToItsBackground().Int(1).Int(0x1001).Int(CLuScriptUnit::TypeId).EmptyStore().Str();
    EXPECT_EQ(quillo_test::ReadFailure(script, *CLuPage::New()), CLuArchive::fa_WrongClass);
}

TEST(LuPage, FilesBeforeTheBackgroundHoldNoBackgroundField)
{
    // A page inside a holder, followed by a number. Version 0x6527F: stores have no point or
    // Bézier lists, the page's script units are present, its background is not.
    //   7F 52 06 00                version 0x6527F
    //   01 00 00 00                the holder's list: one object
    //   00 10 00 00 EF ED 00 00      new object 0x1000 of type 60911 (a page)
    //   00 00 00 00 00 00 00 00      its store: byte map, integer map
    //   00 00 00 00                  its items
    //   00 00 00 00                  its script units
    //   2A 00 00 00                the number the holder reads next
    std::vector<std::shared_ptr<CLuObj>> objects;
    int after = 0;
    quillo_test::CTopObj holder([&](CLuArchive& ar) {
        ar.Serialize(&objects);
        // clang-format off
        ar & after;
        // clang-format on
    });
    const quillo_test::CBytes bytes =
        quillo_test::CBytes().Int(0x6527F).Int(1).Int(0x1000).Int(60911).Int(0).Int(0).Int(0).Int(0).Int(42);
    size_t rest = 1;
    ASSERT_EQ(quillo_test::ReadFailure(bytes, holder, &rest), quillo_test::kNoFailure);
    EXPECT_EQ(rest, 0u);
    ASSERT_EQ(objects.size(), 1u);
    const auto page = std::dynamic_pointer_cast<CLuPage>(objects[0]);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetBackground(), nullptr);
    EXPECT_EQ(after, 42);
}

TEST(LuPage, ArchivesRefuseAnItemListEntryThatIsNoItem)
{
    using quillo_test::CBytes;
    const CBytes bytes = CBytes()
                             .Int(CLuArchive::kCurrentVersion)
                             .EmptyStore()                // the page's store
                             .Int(1)                      // one item:
                             .Int(0x1000)                 // a new object
                             .Int(CLuScriptUnit::TypeId)  // that is a script unit
                             .EmptyStore();
    const auto page = CLuPage::New();
    EXPECT_EQ(quillo_test::ReadFailure(bytes, *page), CLuArchive::fa_WrongClass);
    EXPECT_EQ(page->GetItemCount(), 0);
}

TEST(LuPage, ClearingContinuationsKeepsTheRestInOrder)
{
    const auto sound = CLuSoundItem::New();
    sound->SetAdded(true);
    const auto first = CTestItem::New(), last = CTestItem::New();
    const auto continuation = CLuVirtualSoundItem::New();
    continuation->SetSound(sound, 3);
    const auto page = CLuPage::New();
    for (const std::shared_ptr<CLuItem>& item :
         std::initializer_list<std::shared_ptr<CLuItem>>{continuation, first, sound, CLuVirtualSoundItem::New(), last})
        page->PushBackItem(item);

    page->ClearVirtualSound();
    ASSERT_EQ(page->GetItemCount(), 3);
    EXPECT_EQ(page->GetItemAt(0), first);
    EXPECT_EQ(page->GetItemAt(1), sound);
    EXPECT_EQ(page->GetItemAt(2), last);
    EXPECT_FALSE(sound->IsAdded());
}

TEST(LuPage, BuryingAPageBuriesItsItems)
{
    class CCountingItem : public CTestItem {
    public:
        void Bury() override { ++buried; }
        void Revive() override { --buried; }
        int buried = 0;
    };
    const auto a = LuNew<CCountingItem>(), b = LuNew<CCountingItem>();
    const auto page = CLuPage::New();
    page->PushBackItem(a);
    page->PushBackItem(b);
    page->Bury();
    EXPECT_EQ(a->buried + b->buried, 2);
    page->Revive();
    EXPECT_EQ(a->buried + b->buried, 0);
    page->RemoveAllItemsAndBury();
    EXPECT_EQ(page->GetItemCount(), 0);
    EXPECT_EQ(a->buried + b->buried, 2);
}

}  // namespace lu_page_test
