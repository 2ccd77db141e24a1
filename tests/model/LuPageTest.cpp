// Pages: titles and panel ids, frame counts, copies, archives and sound continuations.

#include "model/owners/LuPage.h"
#include "model/units/LuScriptUnit.h"
#include "model/items/LuShapeItems.h"
#include "model/items/LuSoundItem.h"
#include "ArchiveBytes.h"
#include "PanelIds.h"
#include "TestGeometryItems.h"
#include "TestObjects.h"

#include <gtest/gtest.h>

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

    // A page without a background stores a placeholder and reads back without one.
    page->SetBackground(nullptr);
    EXPECT_EQ(RoundTrip(*page)->GetBackground(), nullptr);

    // Reading into a page that had a thumbnail drops it.
    const auto shown = CLuPage::New();
    shown->SetIcon(wxImage(2, 2));
    EXPECT_EQ(quillo_test::ReadFailure(quillo_test::WriteArchive(*page), *shown), quillo_test::kNoFailure);
    EXPECT_EQ(shown->GetIcon(), nullptr);
}

TEST(LuPage, ArchivesRefuseAnItemListEntryThatIsNoItem)
{
    using quillo_test::CBytes;
    const CBytes bytes = CBytes()
                             .Int(CLuArchive::kCurrentVersion)
                             .EmptyStore()                 // the page's store
                             .Int(1)                       // one item:
                             .Int(0x1000)                  // a new object
                             .Int(CLuScriptUnit::TypeId)   // that is a script unit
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
    for (const std::shared_ptr<CLuItem>& item : std::initializer_list<std::shared_ptr<CLuItem>>{
             continuation, first, sound, CLuVirtualSoundItem::New(), last})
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
