// Page owners and library symbols: lookups by id and title, page names, the icon, sounds
// carried over pages, symbol names and panel ids, copies and archives.

#include "model/owners/LuLibrarySymbols.h"
#include "model/store/LuObjFactory.h"
#include "model/items/LuSoundItem.h"
#include "ArchiveBytes.h"
#include "PanelIds.h"
#include "TestMediaReaders.h"
#include "TestObjects.h"

#include <gtest/gtest.h>

namespace lu_page_owner_test {

using namespace NPropId;
using quillo_test::Has;
using quillo_test::UITags;

namespace {

// The default id of -1 suits tests that do not look pages up by id. Init runs first, so the values
// given here are set over whatever it stores.
std::shared_ptr<CLuPage> Page(const wxString& title, int id = -1, int frames = 100)
{
    auto page = CLuPage::New();
    page->Init();
    page->Set(ip_Title, title);
    page->Set(ip_ObjectId, id);
    // An automatic page takes its length from its items, and an empty one counts a single frame.
    // Only with this off does the frame count set on the next line apply.
    page->Set(ip_AutomaticLifeTime, false);
    page->SetFrameCount(frames);
    return page;
}

// Writes the object and reads the bytes into a new one of the same class. A failed read is
// reported with EXPECT, so the caller still gets an object to look at.
template <class T>
std::shared_ptr<T> RoundTrip(T& written)
{
    auto read = T::New();
    EXPECT_EQ(quillo_test::ReadFailure(quillo_test::WriteArchive(written), *read), quillo_test::kNoFailure);
    return read;
}

}  // namespace

TEST(LuPageOwner, LookupsByIdTitleAndIndex)
{
    const auto clip = CLuMovieClip::New();
    // Two pages share the title "Intro" on purpose, so the title lookup below has to choose: it
    // returns 5, the id of the first.
    const auto intro = Page("Intro", 5), end = Page("End", 9), again = Page("Intro", 11);
    clip->PushBackPage(intro);
    clip->PushBackPage(end);
    clip->PushBackPage(again);

    EXPECT_EQ(clip->PageIdFromTitle("Intro"), 5);
    // Titles match by exact case, and 0 stands for no such page. A failed index lookup gives -1
    // instead, because 0 is a valid index.
    EXPECT_EQ(clip->PageIdFromTitle("intro"), 0);
    EXPECT_EQ(clip->PageIndexFromPageId(9), 1);
    EXPECT_EQ(clip->PageIndexFromPageId(4), -1);
    EXPECT_EQ(clip->PageIdFromPageIndex(2), 11);
    EXPECT_EQ(clip->PageIdFromPageIndex(3), 0);
    EXPECT_EQ(clip->PageIdFromPageIndex(-1), 0);
    EXPECT_EQ(clip->GetPageTitleAt(1), "2 : End");
    EXPECT_EQ(clip->GetPageTitleAt(3), "");

    EXPECT_EQ(clip->GetPageAt(3), nullptr);
    // With three pages, the insert is past the append position, while removing and replacing need
    // an existing page and so already fail at 3. All three calls leave the count alone.
    clip->InsertPageAt(4, Page("x"));
    clip->RemovePageAt(3);
    clip->ReplacePageAt(3, Page("x"));
    EXPECT_EQ(clip->GetPageCount(), 3);
    EXPECT_EQ(clip->GetPageIndex(again), 2);
    EXPECT_TRUE(clip->RemovePage(end));
    EXPECT_FALSE(clip->RemovePage(end));
    // An absent page gives a result that tests false, unlike the -1 of PageIndexFromPageId, which
    // would test true.
    EXPECT_FALSE(clip->GetPageIndex(end));
    clip->ReplacePageAt(0, end);
    EXPECT_EQ(clip->GetPageAt(0), end);
}

TEST(LuPageOwner, NewPageNamesSizeAndIcon)
{
    const auto clip = CLuMovieClip::New();
    EXPECT_EQ(clip->GetNewPageName(false), "Page1");
    EXPECT_EQ(clip->GetNewPageName(true), "Exposure1");
    clip->PushBackPage(Page("Page1"));
    clip->PushBackPage(Page("Page7"));
    clip->PushBackPage(Page("Exposure2"));
    // The new number is one above the highest in use, not the first gap (2) or the page count plus
    // one (4). Exposures are numbered on their own, hence Exposure3 from Exposure2.
    EXPECT_EQ(clip->GetNewPageName(false), "Page8");
    EXPECT_EQ(clip->GetNewPageName(true), "Exposure3");

    EXPECT_EQ(clip->GetSize(), luwx::geom::CSizeI(640, 480));
    clip->SetSize(luwx::geom::CSizeI(320, 240));
    EXPECT_EQ(clip->GetPure(ip_PageSize_X), 320);
    EXPECT_EQ(clip->Get(ip_PageSize_Y), 240);

    EXPECT_EQ(CLuMovieClip::New()->GetIcon(), nullptr);
    // Having pages is not enough: until the first of them has an icon, the clip has none either.
    EXPECT_EQ(clip->GetIcon(), nullptr);
    clip->GetPageAt(0)->SetIcon(wxImage(3, 3));
    // The clip hands out the page's own icon, not a copy, as the two results must compare equal.
    EXPECT_EQ(clip->GetIcon(), clip->GetPageAt(0)->GetIcon());
}

TEST(LuPageOwner, SoundsOutlastingTheirPageContinueOnTheNextPages)
{
    // Stays in place until the test ends and takes the sound data as text giving the length in
    // seconds, so "3" lasts 36 frames.
    CScopedSoundTimeReader reader(quillo_test::TextSoundReader());
    // Sounds count 12 frames a second until the document's rate reaches them.
    const auto sound = [](const std::string& seconds, int start) {
        auto item = CLuSoundItem::New();
        item->SetData(seconds.data(), static_cast<int>(seconds.size()));
        item->Set(ip_StartFrame, start);
        item->Set(ip_ToBePublished, true);
        return item;
    };
    const auto exact = sound("1", 8);   // frames 8 ... 19: ends with its page
    const auto longer = sound("3", 8);  // 36 frames: over the next two pages
    const auto late = sound("1", 25);   // starts after its page has ended
    // The lengths are fixed at 20 and then 10 frames. The longer sound plays 12 frames on its own
    // page, from 8 to 19, and has 24 left to spread over the next ones.
    const auto first = Page("a", 1, 20), second = Page("b", 2, 10), third = Page("c", 3, 10);
    for (const auto& item : {exact, longer, late})
        first->PushBackItem(item);
    const auto clip = CLuMovieClip::New();
    for (const auto& page : {first, second, third, Page("d", 4, 10), Page("e", 5, 10)})
        clip->PushBackPage(page);

    for (int run = 0; run < 2; ++run) {  // a second run replaces the first one's continuations
        SCOPED_TRACE(run);
        clip->CreateVirtualSound();
        // Only later pages get continuations, so the first page still holds just its three sounds.
        EXPECT_EQ(first->GetItemCount(), 3);
        // The single item belongs to the longer sound: one sound ends exactly with the page and
        // the other starts at frame 25 of a 20-frame page, so neither carries over.
        ASSERT_EQ(second->GetItemCount(), 1);
        const auto onSecond = std::dynamic_pointer_cast<CLuVirtualSoundItem>(second->GetItemAt(0));
        ASSERT_TRUE(onSecond);
        EXPECT_EQ(onSecond->GetSound(), longer);
        // This is the position within the sound, not on the page: 20 - 8 = 12 frames have already
        // been played.
        EXPECT_EQ(onSecond->GetStartFrame(), 12);
        ASSERT_EQ(third->GetItemCount(), 1);
        const auto onThird = std::dynamic_pointer_cast<CLuVirtualSoundItem>(third->GetItemAt(0));
        ASSERT_TRUE(onThird);
        EXPECT_EQ(onThird->GetSound(), longer);
        EXPECT_EQ(onThird->GetStartFrame(), 22);
        // The property gives the position on the page, where a continuation starts at frame 0.
        // GetStartFrame gives the place reached in the sound, 22 here.
        EXPECT_EQ(onThird->Get(ip_StartFrame), 0);
        // 12 + 10 + 10 frames played, 4 left for the fourth page, none for the fifth.
        ASSERT_EQ(clip->GetPageAt(3)->GetItemCount(), 1);
        const auto onFourth = std::dynamic_pointer_cast<CLuVirtualSoundItem>(clip->GetPageAt(3)->GetItemAt(0));
        ASSERT_TRUE(onFourth);
        EXPECT_EQ(onFourth->GetStartFrame(), 32);
        // The length is cut to what remains, 36 - 32 = 4, and does not fill the ten frames of the
        // page.
        EXPECT_EQ(onFourth->GetFrameLength(), 4);
        EXPECT_EQ(clip->GetPageAt(4)->GetItemCount(), 0);
    }

    clip->ClearVirtualSound();
    EXPECT_EQ(second->GetItemCount(), 0);
    EXPECT_EQ(third->GetItemCount(), 0);
}

TEST(LuLibrarySymbol, NamesTitlesAndPanelIds)
{
    const auto clip = CLuMovieClip::New();
    clip->Set(ip_Title, "Ball");
    EXPECT_EQ(clip->NameForSelected(), "Movie Clip");
    // The index is ignored for a symbol, whereas a page puts its number before the title.
    EXPECT_EQ(clip->GetTitle(3), "Ball");

    const auto pad = CLuDrawingPad::New();
    EXPECT_EQ(pad->NameForSelected(), "Flip Animation");
    EXPECT_TRUE(Has(UITags(*pad), ip_SceneLifeTime));
    EXPECT_TRUE(Has(UITags(*pad), ip_ShowScenes));
    pad->SetDrawingPad(true);
    EXPECT_EQ(pad->NameForSelected(), "Drawing Pad");
    // The flag changes the name and also hides these two ids from the panel, while the page size
    // stays.
    EXPECT_FALSE(Has(UITags(*pad), ip_SceneLifeTime));
    EXPECT_FALSE(Has(UITags(*pad), ip_ShowScenes));
    EXPECT_TRUE(Has(UITags(*pad), ip_PageSize_X));

    const auto folder = CLuFolder::New();
    folder->Set(ip_Title, "Props");
    EXPECT_EQ(folder->GetTitle(0), "Props");
    EXPECT_EQ(folder->NameForSelected(), "Folder");
    EXPECT_EQ(RoundTrip(*folder)->GetTitle(0), "Props");
    EXPECT_EQ(LuCreateCopy(folder)->GetTitle(0), "Props");

    // Checks only that the factory can make an object for each of these ids.
    for (int typeId : {57238, 14682, 34516})
        EXPECT_TRUE(CreateNewLuObj(typeId)) << typeId;
}

TEST(LuLibrarySymbol, SymbolsHaveThemselves)
{
    const auto clip = CLuMovieClip::New();
    const auto pad = CLuDrawingPad::New();
    ILuMovieClipHolder::Visited clips;
    ILuDrawingPadHolder::Visited pads;
    // A symbol counts as containing itself, even with no pages in it.
    EXPECT_TRUE(clip->HasMovieClip(clip, clips));
    EXPECT_FALSE(clip->HasMovieClip(CLuMovieClip::New(), clips));
    EXPECT_TRUE(pad->HasDrawingPad(pad, pads));
    EXPECT_FALSE(clip->HasDrawingPad(pad, pads));
}

TEST(LuLibrarySymbol, CopiesTakePagesButNoVariablesNorTheDrawingPadFlag)
{
    const auto pad = CLuDrawingPad::New();
    pad->Set(ip_Title, "Sketch");
    pad->Set(ip_SceneLifeTime, 3);
    pad->SetDrawingPad(true);
    pad->PushBackPage(Page("Exposure1"));
    pad->InsertVariableAt(0, CLuVariable::New());

    const auto copy = LuCreateCopy(pad);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Get(ip_Title), "Sketch");
    EXPECT_EQ(copy->Get(ip_SceneLifeTime), 3);
    ASSERT_EQ(copy->GetPageCount(), 1);
    // Pages are copied as new objects, so editing a page of the copy leaves the original alone.
    EXPECT_NE(copy->GetPageAt(0), pad->GetPageAt(0));
    EXPECT_EQ(copy->GetPageAt(0)->Get(ip_Title), "Exposure1");
    // A variable was put into the source above, so 0 shows that copying leaves variables out. The
    // archive test below expects the opposite: there the variable survives.
    EXPECT_EQ(copy->GetVariableCount(), 0);
    EXPECT_FALSE(copy->IsDrawingPad());
}

TEST(LuLibrarySymbol, ArchiveKeepsPagesAndVariablesButReadsAFlipAnimation)
{
    const auto pad = CLuDrawingPad::New();
    pad->Set(ip_Title, "Sketch");
    pad->SetSize(luwx::geom::CSizeI(100, 50));
    pad->SetDrawingPad(true);
    pad->PushBackPage(Page("Exposure1", 3));
    pad->PushBackPage(Page("Exposure2", 4));
    pad->InsertVariableAt(0, CLuVariable::New());

    const auto read = RoundTrip(*pad);
    EXPECT_EQ(read->Get(ip_Title), "Sketch");
    EXPECT_EQ(read->GetSize(), luwx::geom::CSizeI(100, 50));
    ASSERT_EQ(read->GetPageCount(), 2);
    // The second page still has id 4, so both the order of the pages and their ids survive the
    // archive.
    EXPECT_EQ(read->PageIdFromPageIndex(1), 4);
    EXPECT_EQ(read->GetVariableCount(), 1);
    // The drawing pad flag was set before writing but is not restored on reading, so the name and
    // the panel ids are those of a flip animation again.
    EXPECT_EQ(read->NameForSelected(), "Flip Animation");
    EXPECT_TRUE(Has(UITags(*read), ip_ShowScenes));
}

}  // namespace lu_page_owner_test
