// The item list of pages and groups: positions, mask runs, folder ranges and new names.

#include "model/items/LuGroupItems.h"
#include "model/owners/LuItemOwner.h"
#include "model/units/LuMoveUnit.h"
#include "model/owners/LuPage.h"
#include "model/items/LuSoundItem.h"
#include "TestGeometryItems.h"
#include "TestObjects.h"

#include <gtest/gtest.h>

namespace lu_item_owner_test {

using namespace NPropId;
using quillo_test::CTestItem;
using quillo_test::CTestShape;

namespace {

// Items are pushed in the order of the braces, so the place of an item in the list is the index
// the tests use for it.
std::shared_ptr<CLuPage> PageOf(std::initializer_list<std::shared_ptr<CLuItem>> items)
{
    auto page = CLuPage::New();
    for (const auto& item : items)
        page->PushBackItem(item);
    return page;
}

// A shape that is a mask of that depth, joined to the mask before it when friend is set.
std::shared_ptr<CTestShape> Mask(int depth, bool joined = false)
{
    auto mask = CTestShape::New(0, true);
    mask->Set(ip_MaskDepth, depth);
    mask->Set(ip_MaskFriendWithFollowing, joined);
    return mask;
}

}  // namespace

// Reads outside the list give null and writes there leave it as it is. Insertion accepts one index
// more than replacement and removal do: the count itself, where it appends.
TEST(LuItemOwner, PositionsOutOfRangeAreIgnoredOrEmpty)
{
    const auto a = CTestItem::New(), b = CTestItem::New(), c = CTestItem::New();
    const auto page = PageOf({a, b});

    EXPECT_EQ(page->GetItemAt(-1), nullptr);
    EXPECT_EQ(page->GetItemAt(2), nullptr);
    // With two items the append position is 2, so 3 is already too far, while for the replacement
    // and removal below 2 is the first index out of range.
    page->InsertItemAt(3, c);
    page->InsertItemAt(-1, c);
    page->ReplaceItemAt(2, c);
    page->RemoveItemAt(2);
    page->RemoveItemAt(-1);
    ASSERT_EQ(page->GetItemCount(), 2);

    page->InsertItemAt(2, c);  // the count appends
    EXPECT_EQ(page->GetItemAt(2), c);
    // The list is now c, a, b, c. RemoveItem takes out only the first c, which leaves a, b, c and
    // moves the remaining one to index 2.
    page->InsertItemAt(0, c);  // the same item twice: the first occurrence counts
    EXPECT_EQ(page->GetItemIndex(c), 0);
    EXPECT_TRUE(page->RemoveItem(c));
    EXPECT_EQ(page->GetItemIndex(c), 2);

    // The new item comes first and the one to be replaced second. This call takes a out of the
    // list, so the same replacement, the removal and the index lookup that follow all fail to find
    // it.
    EXPECT_TRUE(page->ReplaceItem(CTestItem::New(), a));
    EXPECT_FALSE(page->ReplaceItem(CTestItem::New(), a));
    EXPECT_FALSE(page->RemoveItem(a));
    EXPECT_FALSE(page->GetItemIndex(a));

    page->RemoveAllItems();
    EXPECT_EQ(page->GetItemCount(), 0);
}

TEST(LuItemOwner, SoundsAreLeftOutOfTheCountWithoutSoundsButContinuationsAreNot)
{
    const auto page = PageOf({CLuSoundItem::New(), CLuVirtualSoundItem::New(), CTestItem::New()});
    EXPECT_EQ(page->GetItemCount(), 3);
    EXPECT_EQ(page->GetItemCountExcludedSound(), 2);
}

TEST(LuItemOwner, SoundListHoldsWhatIsToBePublished)
{
    const auto published = CLuSoundItem::New(), silent = CLuSoundItem::New();
    published->Set(ip_ToBePublished, true);
    silent->Set(ip_ToBePublished, false);
    // A continuation is judged by the sound it was given: goesOn passes through published, stops
    // fails through silent, and empty, which has no sound, is left out too.
    const auto goesOn = CLuVirtualSoundItem::New(), stops = CLuVirtualSoundItem::New(),
               empty = CLuVirtualSoundItem::New();
    goesOn->SetSound(published, 0);
    stops->SetSound(silent, 0);
    const auto page = PageOf({stops, published, goesOn, silent, empty});

    LuSoundItemVector sounds;
    LuVirtualSoundItemVector continuations;
    page->GetSoundList(&sounds, &continuations);
    EXPECT_EQ(sounds, LuSoundItemVector{published});
    EXPECT_EQ(continuations, LuVirtualSoundItemVector{goesOn});
}

TEST(LuItemOwner, GroupsNeverComeToHoldThemselves)
{
    const auto outer = CLuTiedItem::New(), inner = CLuTiedItem::New();
    // From here on outer holds inner, so pushing outer into inner would close a circle, just as
    // pushing inner into itself would. Both calls are dropped and inner stays empty.
    outer->PushBackItem(inner);
    inner->PushBackItem(outer);
    inner->PushBackItem(inner);
    EXPECT_EQ(inner->GetItemCount(), 0);
    // The replacements need an existing item as their target; without one they would fail for that
    // reason and not because of the circle.
    const auto other = CTestItem::New();
    inner->PushBackItem(other);
    EXPECT_FALSE(inner->ReplaceItem(outer, other));
    inner->ReplaceItemAt(0, outer);
    EXPECT_EQ(inner->GetItemAt(0), other);
    // A page is no item, so it can hold any group.
    const auto page = PageOf({outer});
    EXPECT_EQ(page->GetItemCount(), 1);
}

TEST(LuItemOwner, MaskHeadsAndRuns)
{
    // 0 mask head, 1 joined mask, 2 joined mask, 3 plain, 4 joined mask after a plain item,
    // 5 plain.
    const auto page =
        PageOf({Mask(5), Mask(1, true), Mask(1, true), CTestShape::New(), Mask(2, true), CTestShape::New()});
    // Item 4 has the joined flag, but the item before it is no mask, so it starts a run of its
    // own.
    const bool heads[] = {true, false, false, false, true, false};
    const int headIndex[] = {0, 0, 0, -1, 4, -1};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(page->IsHeadOfMask(i), heads[i]);
        // Index 0 is a valid head, so a missing head is an empty result, turned into -1 here only
        // to compare it with the table.
        EXPECT_EQ(page->GetHeadOfMaskIndex(i).value_or(-1), headIndex[i]);
        EXPECT_EQ(page->GetHeadOfMask(i), headIndex[i] < 0 ? nullptr : page->GetItemAt(headIndex[i]));
    }
    EXPECT_FALSE(page->IsHeadOfMask(6));
    EXPECT_FALSE(page->GetHeadOfMaskIndex(-1));

    // The depth of 5 counts from the head and takes in the masks themselves: indices 0 to 4 less
    // three masks leave 5 - 3 = 2 masked items. Item 4 is among them although it heads another
    // run.
    const CMaskRangeInfo run(page.get(), 0);
    ASSERT_TRUE(run);
    EXPECT_EQ(run.MaskCount(), 3);
    EXPECT_EQ(run.MaskedCount(), 2);  // depth 5 from the head: items 3 and 4
    EXPECT_EQ(run.TailOfMask(), 2);
    EXPECT_EQ(run.HeadOfMasked(), 3);
    EXPECT_EQ(run.TailOfMasked(), 4);

    // A range can only be built from the head of a run. Index 1 is a mask inside one and index 3
    // is plain, so both give an empty range, as do a null owner and the default constructor.
    EXPECT_FALSE(CMaskRangeInfo(page.get(), 1));
    EXPECT_FALSE(CMaskRangeInfo(page.get(), 3));
    EXPECT_FALSE(CMaskRangeInfo(nullptr, 0));
    EXPECT_FALSE(CMaskRangeInfo());
}

TEST(LuItemOwner, MaskDepthsThatCoverNothingOrReachBeyondTheList)
{
    // The masked count is the depth less the two masks, kept between 0 and the two items that
    // follow: 1 - 2 gives 0, 3 - 2 gives 1, and 9 - 2 = 7 is cut to 2.
    struct Case {
        int depth;
        int masked;
    } cases[] = {{1, 0}, {2, 0}, {3, 1}, {9, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        // A run of two masks, then two plain items.
        const auto page = PageOf({Mask(c.depth), Mask(1, true), CTestShape::New(), CTestShape::New()});
        const CMaskRangeInfo run(page.get(), 0);
        // A run that masks nothing is still a valid range; only its masked count is 0.
        ASSERT_TRUE(run);
        EXPECT_EQ(run.MaskCount(), 2);
        EXPECT_EQ(run.MaskedCount(), c.masked);
    }
    // A joined mask at the top of the list still heads its run.
    const auto top = PageOf({Mask(2, true), CTestShape::New()});
    EXPECT_TRUE(top->IsHeadOfMask(0));
    EXPECT_EQ(CMaskRangeInfo(top.get(), 0).MaskedCount(), 1);
    // A joined mask that lies outside the head's folder ends the run.
    const auto nested = Mask(1, true);
    const auto folders = PageOf({CTestShape::New(), Mask(3), nested, CTestShape::New()});
    // The head now has folder depth 1 while nested keeps the default 0, so the joined flag alone
    // does not carry the run on to it.
    folders->GetItemAt(1)->Set(ip_FolderDepth, 1);
    EXPECT_EQ(CMaskRangeInfo(folders.get(), 1).MaskCount(), 1);
}

namespace {

// The number is what children refer to; depth and in give the folder's own place, both 0 for a
// folder at the top level.
std::shared_ptr<CLuFolderItem> Folder(int number, int depth = 0, int in = 0)
{
    auto folder = CLuFolderItem::New();
    folder->SetSelfFolderNumber(number);
    folder->Set(ip_FolderDepth, depth);
    folder->Set(ip_FolderNumber, in);
    return folder;
}

// The number names the folder that directly holds the item, and the depth is one more than that
// folder's.
std::shared_ptr<CTestItem> Child(int number, int depth, bool shown = true)
{
    auto item = CTestItem::New();
    item->Set(ip_FolderNumber, number);
    item->Set(ip_FolderDepth, depth);
    item->Set(ip_ShowInTL, shown);
    return item;
}

}  // namespace

TEST(LuItemOwner, FolderRangesTakeInTheirSubFolders)
{
    // 0 plain, 1 folder 1, 2 its child, 3 folder 2 inside folder 1 (hidden), 4 child of 2,
    // 5 child of 2 (hidden), 6 plain.
    const auto outer = Folder(1);
    outer->Set(ip_FolderSelfOpened, true);
    const auto inner = Folder(2, 1, 1);
    const auto page =
        PageOf({CTestItem::New(), outer, Child(1, 1), inner, Child(2, 2), Child(2, 2, false), CTestItem::New()});
    inner->Set(ip_ShowInTL, false);

    EXPECT_EQ(CFolderRangeInfo::GetFolderEndNumber(page.get(), outer), 5);
    EXPECT_EQ(CFolderRangeInfo::GetFolderEndNumber(page.get(), inner), 5);
    // The shown end of outer is 2 even though item 4 has ip_ShowInTL set, since item 4 lies beyond
    // the hidden inner folder at 3. For inner it is 4, as item 5 is hidden.
    EXPECT_EQ(CFolderRangeInfo::GetFolderEndShowNumber(page.get(), outer), 2);
    EXPECT_EQ(CFolderRangeInfo::GetFolderEndShowNumber(page.get(), inner), 4);

    const CFolderRangeInfo range(page.get(), 1);
    ASSERT_TRUE(range);
    EXPECT_TRUE(range.IsOpened());
    EXPECT_EQ(range.FolderIndex(), 1);
    EXPECT_EQ(range.EndIndex(), 5);
    // The counts leave out the folder itself: 5 - 1 = 4 items in all and 2 - 1 = 1 shown.
    EXPECT_EQ(range.Count(), 4);
    EXPECT_EQ(range.EndShownIndex(), 2);
    EXPECT_EQ(range.ShownCount(), 1);

    // A child answers with the folder that directly holds it; so does the folder looked up
    // by its number.
    const CFolderRangeInfo ofChild(page.get(), 4);
    EXPECT_EQ(ofChild.FolderIndex(), 3);
    EXPECT_EQ(ofChild.EndIndex(), 5);
    EXPECT_EQ(ofChild.ShownCount(), 1);
    EXPECT_EQ(CFolderRangeInfo(page.get(), inner, 0).FolderIndex(), 3);

    // Items 0 and 6 are in no folder, and 7 is one past the last index.
    EXPECT_FALSE(CFolderRangeInfo(page.get(), 0));
    EXPECT_FALSE(CFolderRangeInfo(page.get(), 6));
    EXPECT_FALSE(CFolderRangeInfo(page.get(), 7));
}

TEST(LuItemOwner, EmptyFoldersAndFoldersWithoutNumberHaveNoRange)
{
    const auto empty = Folder(3);
    const auto page = PageOf({CTestItem::New(), empty});
    // The folder stands at index 1 with nothing after it. The end of 0 lies before the folder, so
    // it cannot be taken for the index of a child.
    EXPECT_EQ(CFolderRangeInfo::GetFolderEndNumber(page.get(), empty), 0);
    EXPECT_FALSE(CFolderRangeInfo(page.get(), 1));

    // 0 is also the folder number of an item that lies in no folder, so a folder numbered 0 gets
    // no range even with a matching child behind it.
    const auto unnumbered = Folder(0);
    const auto other = PageOf({unnumbered, Child(0, 1)});
    EXPECT_FALSE(CFolderRangeInfo(other.get(), unnumbered, 0));
}

TEST(LuItemOwner, NewNamesFollowTheHighestNumberAfterThePrefix)
{
    // The new number is the highest one found plus one, and gaps are not filled: 1 and 7 give 8.
    // Titles with another prefix do not count. The largest int cannot be raised, so it is used
    // again and the new name equals the existing title.
    struct Case {
        std::vector<wxString> titles;
        wxString expected;
    } cases[] = {
        {{"Test item1", "Test item7", "Other9"}, "Test item8"},
        {{"Other9", ""}, "Test item1"},
        {{}, "Test item1"},
        {{"Test item", "Test itemx"}, "Test item1"},  // no number reads as 0
        {{"Test item2147483647"}, "Test item2147483647"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        const auto page = CLuPage::New();
        for (const auto& title : c.titles) {
            auto item = CTestItem::New();
            item->Set(ip_Title, title);
            page->PushBackItem(item);
        }
        const auto item = CTestItem::New();
        page->SetNewItemName(item);
        EXPECT_EQ(item->Get(ip_Title), c.expected);
    }
    // A title that does not start with the prefix, compared with case, gives -1, which keeps it
    // apart from the 0 of a bare prefix without a number.
    EXPECT_EQ(AutoNameCount("Page12", "Page"), 12);
    EXPECT_EQ(AutoNameCount("Pag", "Page"), -1);
    EXPECT_EQ(AutoNameCount("page3", "Page"), -1);
}

TEST(LuItemOwner, ItemsOfObjects)
{
    const auto item = CTestItem::New();
    EXPECT_EQ(LuGetItemObjectOf(item), item);
    // An animation unit belongs to the item that owns it.
    const auto shape = CTestShape::New();
    const auto move = shape->AppendNewMoveUnit(10);
    ASSERT_TRUE(move);
    EXPECT_EQ(LuGetItemObjectOf(std::shared_ptr<ILuObj>(move)), shape);
    // A page owns items but is none itself, so the answer is null, as it is for a null object.
    EXPECT_EQ(LuGetItemObjectOf(CLuPage::New(), true), nullptr);
    EXPECT_EQ(LuGetItemObjectOf(nullptr), nullptr);
}

}  // namespace lu_item_owner_test
