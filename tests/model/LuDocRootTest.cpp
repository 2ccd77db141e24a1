// The document root: a new document, the frame-rate and target-version accessors with the
// panel's access rule, page ids, the values it hands down to pages, items and library
// symbols, the library, generated symbol names and the archive.

#include "model/owners/LuDocRoot.h"

#include "ArchiveBytes.h"
#include "TestGeometryItems.h"
#include "TestMediaReaders.h"
#include "model/services/FlashVersion.h"
#include "model/archive/LuArchive.h"
#include "model/items/LuGroupItems.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/items/LuSoundItem.h"
#include "model/items/LuSymbolItems.h"
#include "model/store/LuTagSets.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>

namespace lu_doc_root_test {

using namespace NPropId;
using quillo_test::CBytes;
using quillo_test::kNoFailure;
using quillo_test::ReadFailure;
using quillo_test::TextSoundReader;
using quillo_test::WriteArchive;

namespace {

std::shared_ptr<CLuDocRoot> NewDocument()
{
    auto root = CLuDocRoot::New();
    root->Init();
    return root;
}

std::shared_ptr<CLuPage> PageWithId(int id)
{
    auto page = CLuPage::New();
    page->Set(ip_ObjectId, id);
    return page;
}

std::shared_ptr<CLuMovieClip> Clip(const wxString& title)
{
    auto clip = CLuMovieClip::New();
    clip->Set(ip_Title, title);
    return clip;
}

std::shared_ptr<CLuDrawingPad> Pad(const wxString& title)
{
    auto pad = CLuDrawingPad::New();
    pad->Set(ip_Title, title);
    return pad;
}

std::shared_ptr<CLuSoundItem> Sound(const std::string& seconds)
{
    auto sound = CLuSoundItem::New();
    sound->SetData(seconds.data(), static_cast<int>(seconds.size()));
    return sound;
}

std::shared_ptr<CLuMovieClipItem> Shows(const std::shared_ptr<CLuMovieClip>& clip)
{
    auto item = CLuMovieClipItem::New();
    item->SetMovieClip(clip);
    return item;
}

// The root read back from its own archive, into a new document as opening a file does.
std::shared_ptr<CLuDocRoot> RoundTrip(CLuDocRoot& root)
{
    const std::string bytes = WriteArchive(root);
    auto read = NewDocument();
    EXPECT_EQ(ReadFailure(bytes, *read), kNoFailure);
    return read;
}

}  // namespace

TEST(LuDocRoot, NewDocumentHoldsOnePageAndStoresOnlyTheIdCounter)
{
    const auto root = NewDocument();
    ASSERT_EQ(root->GetPageCount(), 1);
    const auto page = root->GetPageAt(0);
    EXPECT_EQ(page->Get(ip_Title), "Page1");
    EXPECT_EQ(page->Get(ip_ObjectId), 1);
    EXPECT_EQ(page->Get(ip_LifeTime), 100);
    EXPECT_TRUE(page->IsPageLengthAutomatic());

    EXPECT_EQ(root->Get(ip_NewObject_Id), 2);
    ASSERT_EQ(root->GetIntMap().size(), 1u);
    EXPECT_EQ(root->GetIntMap().begin()->first, ip_NewObject_Id.Id());
    EXPECT_TRUE(root->GetByteMap().empty());

    // Everything else reads as the tag defaults.
    EXPECT_EQ(root->Get(ip_PageSize_X), 640);
    EXPECT_EQ(root->Get(ip_PageSize_Y), 480);
    EXPECT_EQ(root->Get(ip_FramePerSec), 12.0);
    EXPECT_EQ(root->Get(ip_FramePerSecOld), 12);
    EXPECT_EQ(root->Get(ip_BackColor), 0xFFFFFF);
    EXPECT_EQ(root->Get(ip_JpegQuality), 95);
    EXPECT_TRUE(root->Get(ip_Compress));
    EXPECT_TRUE(root->Get(ip_LoopMovie));
    EXPECT_EQ(root->Get(ip_FlashVersion), 0);
    EXPECT_EQ(root->GetLibraryItemCount(), 0);
    EXPECT_EQ(root->GetVariableCount(), 0);
    EXPECT_FALSE(root->IsLoaded());

    EXPECT_EQ(root->NameForSelected(), "Document");
    EXPECT_EQ(root->GetTitle(3), "Document");
    EXPECT_EQ(root->GetTypeId(), 50370);
    EXPECT_TRUE(std::dynamic_pointer_cast<CLuDocRoot>(root->VNew()));
    EXPECT_EQ(std::dynamic_pointer_cast<CLuDocRoot>(root->VNew())->GetPageCount(), 0);
}

TEST(LuDocRoot, TargetCodesAndTheirPlaces)
{
    struct Case {
        int index;
        int code;
    };
    const Case cases[] = {{0, 90}, {1, 80}, {2, 70},  {3, 21},       {4, 20},
                          {5, 11}, {6, 90}, {-1, 90}, {INT_MIN, 90}, {INT_MAX, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(IndexToFlashVer(c.index), c.code);
    }
    for (int index = 0; index < 6; ++index)
        EXPECT_EQ(FlashVerToIndex(IndexToFlashVer(index)), index);
    for (const int unknown : {0, 9, 60, 91, -90, INT_MIN})
        EXPECT_EQ(FlashVerToIndex(unknown), 0) << unknown;
}

TEST(LuDocRoot, TargetVersionIsWrittenAsAPlaceAndDecidesWhatThePanelMayChange)
{
    struct Case {
        int index;
        int stored;
        int reads;
        bool liteTarget;
    };
    const Case cases[] = {{0, 90, 0, false}, {2, 70, 2, false},  {3, 21, 3, true},  {5, 11, 5, true},
                          {6, 90, 0, false}, {-1, 90, 0, false}, {-3, 90, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const auto root = NewDocument();
        root->Set(ip_FlashVersion, c.index);
        EXPECT_EQ(root->CLuObj::Get(ip_FlashVersion), c.stored);
        EXPECT_EQ(root->Get(ip_FlashVersion), c.reads);
        const int limited = c.liteTarget ? ILuObj::ta_Read : ILuObj::ta_Read | ILuObj::ta_Write;
        for (const auto* tag : {&ip_Protect, &ip_Compress, &ip_Synchronize})
            EXPECT_EQ(root->TagAccess(tag->Id()), limited);
        EXPECT_EQ(root->TagAccess(ip_PageSize_X.Id()), ILuObj::ta_Read);
        EXPECT_EQ(root->TagAccess(ip_PageSize_Y.Id()), ILuObj::ta_Read);
        EXPECT_EQ(root->TagAccess(ip_JpegQuality.Id()), ILuObj::ta_Read | ILuObj::ta_Write);
        EXPECT_EQ(root->TagAccess(ip_FlashVersion.Id()), ILuObj::ta_Read | ILuObj::ta_Write);
    }

    // A code that is not in the list (from a file) reads as the first place.
    const auto root = NewDocument();
    root->CLuObj::Set(ip_FlashVersion, 21);
    EXPECT_EQ(root->Get(ip_FlashVersion), 3);
    root->CLuObj::Set(ip_FlashVersion, 60);
    EXPECT_EQ(root->Get(ip_FlashVersion), 0);
    EXPECT_EQ(root->TagAccess(ip_Compress.Id()), ILuObj::ta_Read | ILuObj::ta_Write);
}

TEST(LuDocRoot, FrameRateReadsAndWritesThroughBothTags)
{
    // The old int tag writes the double one and leaves nothing of its own.
    auto root = NewDocument();
    root->Set(ip_FramePerSecOld, 15);
    EXPECT_EQ(root->Get(ip_FramePerSec), 15.0);
    EXPECT_EQ(root->Get(ip_FramePerSecOld), 15);
    EXPECT_FALSE(root->IsStored(ip_FramePerSecOld));
    EXPECT_TRUE(root->IsStored(ip_FramePerSec));

    // The int reads the double cut toward zero.
    root->Set(ip_FramePerSec, 29.97);
    EXPECT_EQ(root->Get(ip_FramePerSecOld), 29);

    // An old file holds only the int: both tags read it until the double is written, which
    // then replaces it.
    root = NewDocument();
    root->CLuObj::Set(ip_FramePerSecOld, 24);
    EXPECT_EQ(root->Get(ip_FramePerSec), 24.0);
    EXPECT_EQ(root->Get(ip_FramePerSecOld), 24);
    root->Set(ip_FramePerSec, 30.0);
    EXPECT_FALSE(root->IsStored(ip_FramePerSecOld));
    EXPECT_EQ(root->Get(ip_FramePerSecOld), 30);
    EXPECT_EQ(root->GetPure(ip_FramePerSecOld), 30);

    // Rates stay within 1 ... 120 frames per second, whichever tag writes them.
    root->Set(ip_FramePerSecOld, 0);
    EXPECT_EQ(root->Get(ip_FramePerSec), 1.0);
    root->Set(ip_FramePerSec, 500.0);
    EXPECT_EQ(root->Get(ip_FramePerSecOld), 120);

    // A root that no shared pointer holds has nobody to hand itself to, and takes the rate.
    CLuDocRoot loose;
    loose.Set(ip_FramePerSec, 25.0);
    EXPECT_EQ(loose.Get(ip_FramePerSecOld), 25);
}

TEST(LuDocRoot, FrameRateReachesEverySoundOfPagesGroupsAndSymbols)
{
    CScopedSoundTimeReader reader(TextSoundReader());
    const auto root = NewDocument();
    const auto onPage = Sound("2.5");
    root->GetPageAt(0)->PushBackItem(onPage);
    const auto inGroup = Sound("2.5");
    const auto group = CLuTiedItem::New();
    group->PushBackItem(inGroup);
    root->GetPageAt(0)->PushBackItem(group);
    const auto inClip = Sound("2.5");
    const auto clip = Clip("Movie Clip1");
    clip->PushBackPage(CLuPage::New());
    clip->GetPageAt(0)->PushBackItem(inClip);
    root->PushBackLibraryItem(clip);
    root->PushBackLibraryItem(CLuFolder::New());
    const auto inPad = Sound("2.5");
    const auto pad = Pad("Drawing Pad1");
    pad->PushBackPage(CLuPage::New());
    pad->GetPageAt(0)->PushBackItem(inPad);
    root->PushBackLibraryItem(pad);
    const auto sounds = {onPage, inGroup, inClip, inPad};

    // Before the root has handed anything down a sound counts at 12 frames per second.
    for (const auto& sound : sounds)
        EXPECT_EQ(sound->Get(ip_LifeTime), 30);

    root->Set(ip_FramePerSec, 24.0);
    for (const auto& sound : sounds) {
        EXPECT_EQ(sound->GetFrameRate(), 24.0);
        EXPECT_EQ(sound->Get(ip_LifeTime), 60);
    }
    root->Set(ip_FramePerSecOld, 10);
    for (const auto& sound : sounds)
        EXPECT_EQ(sound->Get(ip_LifeTime), 25);

    // An empty root hands nothing down.
    onPage->NotifyDocRoot(nullptr);
    EXPECT_EQ(onPage->GetFrameRate(), 10.0);
}

// An item that counts how often a root is handed to it.
class CCountingItem : public quillo_test::CTestShape {
public:
    static std::shared_ptr<CCountingItem> New(int* count)
    {
        auto item = LuNew<CCountingItem>();
        item->m_count = count;
        return item;
    }
    void NotifyDocRoot(const std::shared_ptr<CLuDocRoot>&) override { ++*m_count; }

private:
    int* m_count = nullptr;
};

TEST(LuDocRoot, ASymbolTheLibraryNamesManyTimesIsHandedTheRootAndSearchedOnce)
{
    const auto root = NewDocument();
    int handed = 0;
    root->GetPageAt(0)->PushBackItem(CCountingItem::New(&handed));
    const auto clip = Clip("Movie Clip1");
    clip->PushBackPage(PageWithId(7));
    for (int i = 0; i < 3; ++i)
        clip->GetPageAt(0)->PushBackItem(CCountingItem::New(&handed));
    for (int i = 0; i < 1000; ++i)
        root->PushBackLibraryItem(clip);
    const auto pad = Pad("Drawing Pad1");
    pad->PushBackPage(PageWithId(9));
    pad->GetPageAt(0)->PushBackItem(CCountingItem::New(&handed));
    root->PushBackLibraryItem(pad);

    root->NotifyDocRoot();
    EXPECT_EQ(handed, 5);  // the page's item, the clip's three and the pad's one

    // The searches still reach the symbols after the repeats.
    ILuDrawingPadHolder::Visited padsVisited;
    EXPECT_TRUE(root->HasDrawingPad(pad, padsVisited));
    ILuMovieClipHolder::Visited clipsVisited;
    EXPECT_TRUE(root->HasMovieClip(clip, clipsVisited));
    root->UpdateObjId();
    EXPECT_EQ(root->Get(ip_NewObject_Id), 10);
}

TEST(LuDocRoot, PageIdsOnlyGrow)
{
    const auto root = NewDocument();
    const auto page = CLuPage::New();
    root->SetNewId(page);
    EXPECT_EQ(page->Get(ip_ObjectId), 2);
    EXPECT_EQ(root->Get(ip_NewObject_Id), 3);

    // Pages 1 and 5 of the movie and page 9 of a library symbol, with the counter at 3.
    root->GetPageAt(0)->Set(ip_ObjectId, 1);
    root->PushBackPage(PageWithId(5));
    const auto clip = Clip("Movie Clip1");
    clip->PushBackPage(PageWithId(9));
    root->PushBackLibraryItem(CLuFolder::New());
    root->PushBackLibraryItem(clip);
    root->UpdateObjId();
    EXPECT_EQ(root->Get(ip_NewObject_Id), 10);

    // Drawing pads count too; a counter that is already higher stays.
    const auto pad = Pad("Drawing Pad1");
    pad->PushBackPage(PageWithId(14));
    root->PushBackLibraryItem(pad);
    root->UpdateObjId();
    EXPECT_EQ(root->Get(ip_NewObject_Id), 15);
    root->Set(ip_NewObject_Id, 40);
    root->UpdateObjId();
    EXPECT_EQ(root->Get(ip_NewObject_Id), 40);

    // At the top of the range the counter stays rather than wrap to ids in use.
    root->PushBackPage(PageWithId(INT_MAX));
    root->UpdateObjId();
    EXPECT_EQ(root->Get(ip_NewObject_Id), INT_MAX);
    root->SetNewId(page);
    EXPECT_EQ(root->Get(ip_NewObject_Id), INT_MAX);
}

TEST(LuDocRoot, LibraryIgnoresIndicesOutOfRangeAndObjectsThatAreNoSymbols)
{
    const auto root = NewDocument();
    std::vector<std::shared_ptr<ILuObj>> entries;
    for (int i = 0; i < 5; ++i) {
        entries.push_back(i % 2 ? std::shared_ptr<ILuObj>(Clip("c")) : std::shared_ptr<ILuObj>(CLuFolder::New()));
        root->PushBackLibraryItem(entries.back());
    }
    root->InsertLibraryItemAt(6, Clip("late"));
    root->InsertLibraryItemAt(-1, Clip("early"));
    root->InsertLibraryItemAt(0, CLuPage::New());
    root->InsertLibraryItemAt(0, Sound("1"));
    root->InsertLibraryItemAt(0, nullptr);
    ASSERT_EQ(root->GetLibraryItemCount(), 5);
    EXPECT_FALSE(root->GetLibraryItemAt(5));
    EXPECT_FALSE(root->GetLibraryItemAt(-1));
    root->RemoveLibraryItemAt(5);
    root->RemoveLibraryItemAt(-1);
    EXPECT_EQ(root->GetLibraryItemCount(), 5);

    // The indices keep the meaning they had before the removal.
    root->RemoveLibraryItems({1, 3, 7, -2});
    ASSERT_EQ(root->GetLibraryItemCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(root->GetLibraryItemAt(i), entries[2 * i]);

    EXPECT_FALSE(root->RemoveLibraryItem(entries[1]));
    EXPECT_FALSE(root->RemoveLibraryItem(nullptr));
    root->InsertLibraryItemAt(3, entries[0]);
    EXPECT_TRUE(root->RemoveLibraryItem(entries[0]));
    ASSERT_EQ(root->GetLibraryItemCount(), 3);
    EXPECT_EQ(root->GetLibraryItemAt(0), entries[2]);
    EXPECT_EQ(root->GetLibraryItemAt(2), entries[0]);
}

TEST(LuDocRoot, NewSymbolNamesFollowTheHighestNumberOfTheirKind)
{
    const auto root = NewDocument();
    EXPECT_EQ(root->GetNewMovieClipName(), "Movie Clip1");
    EXPECT_EQ(root->GetNewDrawingPadName(), "Drawing Pad1");
    EXPECT_EQ(root->GetNewFlipbookName(), "Flip Animation1");

    root->PushBackLibraryItem(Pad("Flip Animation2"));
    root->PushBackLibraryItem(Clip("Movie Clip4"));
    root->PushBackLibraryItem(Clip("Intro"));
    // Only symbols of the kind count: a folder or pad with a clip's name does not.
    auto folder = CLuFolder::New();
    folder->Set(ip_Title, "Movie Clip7");
    root->PushBackLibraryItem(folder);
    root->PushBackLibraryItem(Pad("Movie Clip9"));
    EXPECT_EQ(root->GetNewFlipbookName(), "Flip Animation3");
    EXPECT_EQ(root->GetNewDrawingPadName(), "Drawing Pad1");
    EXPECT_EQ(root->GetNewMovieClipName(), "Movie Clip5");

    // The stored counters play no part.
    root->Set(ip_NewMC_Number, 30);
    EXPECT_EQ(root->GetNewMovieClipName(), "Movie Clip5");
}

TEST(LuDocRoot, PanelHidesTheCountersAndTheMaskSwitch)
{
    const auto root = NewDocument();
    std::set<int> shown;
    root->GetUITags(&shown);
    for (const auto* hidden : {&ip_NewMC_Number, &ip_NewDP_Number, &ip_NewFB_Number, &ip_NewObject_Id})
        EXPECT_EQ(shown.count(hidden->Id()), 0u) << hidden->Id();
    EXPECT_EQ(shown.count(ip_MaskOutOfRange.Id()), 0u);
    EXPECT_EQ(shown.size(), NDeclaredTags::DocRoot().size() - 5);
    EXPECT_EQ(shown.count(ip_FlashVersion.Id()), 1u);
}

TEST(LuDocRoot, LibrarySymbolsArePresentWhetherShownOrNot)
{
    const auto root = NewDocument();
    const auto shown = Clip("Movie Clip1");
    const auto kept = Clip("Movie Clip2");
    const auto elsewhere = Clip("Movie Clip3");
    const auto inner = Clip("Movie Clip4");
    const auto pad = Pad("Drawing Pad1");
    root->GetPageAt(0)->PushBackItem(Shows(shown));
    kept->PushBackPage(CLuPage::New());
    kept->GetPageAt(0)->PushBackItem(Shows(inner));
    root->PushBackLibraryItem(shown);
    root->PushBackLibraryItem(CLuFolder::New());
    root->PushBackLibraryItem(kept);
    root->PushBackLibraryItem(pad);

    auto* holder = ILuMovieClipHolder::GetPtr(root);
    ASSERT_TRUE(holder);
    for (const auto& clip : {shown, kept, inner}) {
        ILuMovieClipHolder::Visited visited;
        EXPECT_TRUE(holder->HasMovieClip(clip, visited)) << clip->Get(ip_Title);
    }
    ILuMovieClipHolder::Visited visited;
    EXPECT_FALSE(holder->HasMovieClip(elsewhere, visited));

    auto* padHolder = ILuDrawingPadHolder::GetPtr(root);
    ASSERT_TRUE(padHolder);
    ILuDrawingPadHolder::Visited padVisited;
    EXPECT_TRUE(padHolder->HasDrawingPad(pad, padVisited));
    EXPECT_FALSE(ILuVideoHolder::GetPtr(root));

    // Collecting asks the pages and then each symbol for what they show.
    const auto clips = std::make_shared<ILuMovieClipHolder::MovieClipSet>();
    visited.clear();
    holder->CollectMovieClips(clips, visited);
    EXPECT_EQ(*clips, (ILuMovieClipHolder::MovieClipSet{shown, inner}));
}

TEST(LuDocRoot, ArchiveKeepsPagesLibraryVariablesAndSettings)
{
    CScopedSoundTimeReader reader(TextSoundReader());
    const auto root = NewDocument();
    root->GetPageAt(0)->Set(ip_ObjectId, 4);
    auto second = CLuPage::New();
    second->Set(ip_Title, "Ending");
    root->SetNewId(second);
    root->PushBackPage(second);
    const auto clip = Clip("Movie Clip1");
    clip->PushBackPage(PageWithId(12));
    clip->GetPageAt(0)->PushBackItem(Sound("1"));
    // The clip is shown on both pages; the library keeps it once.
    root->GetPageAt(0)->PushBackItem(Shows(clip));
    second->PushBackItem(Shows(clip));
    second->PushBackItem(Sound("2.5"));
    auto folder = CLuFolder::New();
    folder->Set(ip_Title, "Scenery");
    root->PushBackLibraryItem(folder);
    root->PushBackLibraryItem(clip);
    for (const char* name : {"score", "lives"}) {
        auto variable = CLuVariable::New();
        variable->Set(ip_VariableName, name);
        root->InsertVariableAt(root->GetVariableCount(), variable);
    }
    root->Set(ip_FramePerSec, 24.0);
    root->Set(ip_FlashVersion, 3);
    root->Set(ip_BackColor, 0x336699);

    const auto read = RoundTrip(*root);
    EXPECT_TRUE(read->IsLoaded());
    ASSERT_EQ(read->GetPageCount(), 2);
    EXPECT_EQ(read->GetPageAt(0)->Get(ip_Title), "Page1");
    EXPECT_EQ(read->GetPageAt(1)->Get(ip_Title), "Ending");
    EXPECT_EQ(read->Get(ip_FramePerSec), 24.0);
    EXPECT_EQ(read->Get(ip_FlashVersion), 3);
    EXPECT_EQ(read->Get(ip_BackColor), 0x336699);
    EXPECT_EQ(read->Get(ip_NewObject_Id), 3);

    ASSERT_EQ(read->GetLibraryItemCount(), 2);
    EXPECT_EQ(read->GetLibraryItemAt(0)->Get(ip_Title), "Scenery");
    EXPECT_TRUE(std::dynamic_pointer_cast<CLuFolder>(read->GetLibraryItemAt(0)));
    const auto readClip = std::dynamic_pointer_cast<CLuMovieClip>(read->GetLibraryItemAt(1));
    ASSERT_TRUE(readClip);
    const auto shownFirst = std::dynamic_pointer_cast<CLuMovieClipItem>(read->GetPageAt(0)->GetItemAt(0));
    const auto shownSecond = std::dynamic_pointer_cast<CLuMovieClipItem>(read->GetPageAt(1)->GetItemAt(0));
    ASSERT_TRUE(shownFirst && shownSecond);
    EXPECT_EQ(shownFirst->GetMovieClip(), readClip);
    EXPECT_EQ(shownSecond->GetMovieClip(), readClip);

    ASSERT_EQ(read->GetVariableCount(), 2);
    EXPECT_EQ(read->GetVariableAt(0)->Get(ip_VariableName), "score");
    EXPECT_EQ(read->GetVariableAt(1)->Get(ip_VariableName), "lives");

    // Reading hands the frame rate to the sounds of the pages and of the library.
    const auto sound = std::dynamic_pointer_cast<CLuSoundItem>(read->GetPageAt(1)->GetItemAt(1));
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->Get(ip_LifeTime), 60);
    const auto clipSound = std::dynamic_pointer_cast<CLuSoundItem>(readClip->GetPageAt(0)->GetItemAt(0));
    ASSERT_TRUE(clipSound);
    EXPECT_EQ(clipSound->Get(ip_LifeTime), 24);

    // The id counter then rises above the library page.
    read->UpdateObjId();
    EXPECT_EQ(read->Get(ip_NewObject_Id), 13);
}

TEST(LuDocRoot, OlderFilesKeepOnlyMovieClipsInTheLibrary)
{
    // Version 0xA16FF, whose stores have no Bézier list (byte map, int map, point list: three
    // counts of 0): the root's store, no pages, the library as a list of movie clips (one, a
    // clip with an empty store, no pages and no variables), then no document variables.
    const auto store = [](CBytes& bytes) -> CBytes& { return bytes.Int(0).Int(0).Int(0); };
    CBytes bytes;
    store(bytes.Int(0xA16FF)).Int(0);
    store(bytes.Int(1).Int(0x1000).Int(CLuMovieClip::TypeId)).Int(0).Int(0);
    bytes.Int(0);
    const auto root = CLuDocRoot::New();
    size_t rest = 1;
    EXPECT_EQ(ReadFailure(bytes, *root, &rest), kNoFailure);
    EXPECT_EQ(rest, 0u);
    ASSERT_EQ(root->GetLibraryItemCount(), 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<CLuMovieClip>(root->GetLibraryItemAt(0)));
    EXPECT_TRUE(root->IsLoaded());

    // There a folder is refused like any other object that is no movie clip.
    CBytes folder;
    store(folder.Int(0xA16FF)).Int(0);
    store(folder.Int(1).Int(0x1000).Int(CLuFolder::TypeId));
    folder.Int(0);
    EXPECT_EQ(ReadFailure(folder, *CLuDocRoot::New()), CLuArchive::fa_WrongClass);
}

TEST(LuDocRoot, FileWithAnObjectInTheLibraryThatIsNoSymbolIsRefused)
{
    const auto root = NewDocument();
    root->GetLibraryVector()->push_back(CLuPage::New());
    const std::string bytes = WriteArchive(*root);
    EXPECT_EQ(ReadFailure(bytes, *NewDocument()), CLuArchive::fa_WrongClass);
}

}  // namespace lu_doc_root_test
