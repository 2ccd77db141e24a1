// Putting things on a page from the view: shapes, image, sound and video files, backgrounds,
// dropped file lists, the life time of new items, image fitting, and the page commands.

#include "ViewTestKit.h"

#include "model/archive/LuArchive.h"
#include "model/items/LuImageItem.h"
#include "model/items/LuSymbolItems.h"
#include "model/items/LuSoundItem.h"
#include "model/items/LuVideoItem.h"
#include "model/services/LuMediaReaders.h"
#include "model/store/LuPartOfDoc.h"
#include "resources/CommandIds.h"
#include "support/GuiTestKit.h"
#include "support/UserFiles.h"
#include "swfwriters/SwfWriters.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <sstream>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/spinctrl.h>
#include <wx/wfstream.h>

using namespace quillo_test;
namespace fs = std::filesystem;
using luwx::geom::CPointF;
using luwx::geom::CSizeF;

namespace {

// A 4 x 4 PNG, made by the toolkit.
std::string Png()
{
    // The picture goes through a file because its bytes are wanted as a user's file would hold
    // them. The process id in the name keeps test programs running at the same time apart, and a
    // failed removal is ignored since the bytes are already in memory.
    wxImage image(4, 4);
    image.SetRGB(wxRect(0, 0, 4, 4), 200, 10, 10);
    const fs::path path = fs::temp_directory_path() / ("quillo_add_png_" + std::to_string(::getpid()) + ".png");
    image.SaveFile(path.string(), wxBITMAP_TYPE_PNG);
    std::string bytes = FileBytes(path);
    std::error_code ignored;
    fs::remove(path, ignored);
    return bytes;
}

// The rate the stand-in reader gives for the text "rate".
float gRate = 0;

// The videos of these tests are read by a stand-in reader: the file's text "FLV frames w h rate".
bool ReadTextVideo(const unsigned char* bytes, int length, SLuVideoFileInfo* out)
{
    // The length is passed along because the bytes carry no promise of a closing zero.
    std::istringstream in(std::string(reinterpret_cast<const char*>(bytes), length));
    std::string magic;
    SLuVideoFileInfo info;
    std::string rate;
    // All five words must be there, the first being FLV. Otherwise the answer is false and the
    // caller's record stays untouched, since it is written only after the rate is known.
    if (!(in >> magic >> info.frames >> info.width >> info.height >> rate) || magic != "FLV")
        return false;
    // "rate" stands for the rate the test sets.
    info.frameRate = rate == "rate" ? gRate : std::stof(rate);
    *out = info;
    return true;
}

// Each test gets a view on a document, a folder of its own for the files it makes, and the text
// video reader. Prompts are recorded by the base fixture, so a test can check both returned
// messages and shown ones.
class AddItemsTest : public CViewTest {
protected:
    void SetUp() override
    {
        CViewTest::SetUp();
        // A fatal failure inside the base SetUp only leaves that function, so it has to be asked
        // for here before the view is used.
        if (HasFatalFailure())
            return;
        StartSwfWriters();
        m_video.emplace(&ReadTextVideo);
        // Selects page 0 of entry 0, the document itself, with no items. Library symbols follow
        // from entry 1, as the later tests use it.
        d.view->_GetSelectionMap() = {{{0}, {{{0}, {}}}}};
        dir = fs::temp_directory_path() / ("quillo_add_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        CViewTest::TearDown();
        m_video.reset();
        fs::remove_all(dir);
    }
    wxString Write(const std::string& name, const std::string& bytes)
    {
        // The stream is a temporary: it is closed at the end of this statement, so the bytes are
        // on disk before the path is handed out.
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return (dir / name).string();
    }
    // A refusal is put in quotes, so that no message, not even an empty one, can be mistaken for
    // the plain word that means success.
    std::string Result(const CMainView::AddResult& r) const { return r ? "\"" + r->utf8_string() + "\"" : "added"; }
    int Count() const { return page->GetItemCount(); }
    // The first item of the page of that class.
    template <class T>
    std::shared_ptr<T> Find() const
    {
        // Searches from index 0, where the newest item lies, and accepts derived classes too.
        // Without a match the result is null, which callers assert before using it.
        for (int i = 0; i < page->GetItemCount(); ++i)
            if (auto item = std::dynamic_pointer_cast<T>(page->GetItemAt(i)))
                return item;
        return nullptr;
    }

    fs::path dir;

private:
    std::optional<CScopedVideoInfoReader> m_video;
};

TEST_F(AddItemsTest, FilesAreTakenByKindAndRefusedWithTheirMessage)
{
    const wxString wav = Write("TUNE.WAV", WavBytes(2.5));
    const wxString silent = Write("silent.wav", WavBytes(0));
    const wxString cut = Write("cut.mp3", "");
    // Valid sound bytes under a name ending in .txt: only the last extension counts, so this file
    // must be refused in spite of its content.
    const wxString text = Write("x.mp3.txt", WavBytes(2.5));
    const wxString png = Write("p.png", Png());
    const wxString flv = Write("movie.FLV", "FLV 10 64 48 12");

    ASSERT_EQ(Result(d.view->AddFileObjectAsItem(page, {5, 6}, wav, 0)), "added");
    auto sound = Find<CLuSoundItem>();
    ASSERT_TRUE(sound);
    // 2.5 seconds at the document's 12 frames a second make 30 frames.
    EXPECT_EQ(sound->GetFrameCount(), 30);

    EXPECT_EQ(Result(d.view->AddFileObjectAsItem(page, {5, 6}, flv, 0)), "added");
    EXPECT_TRUE(Find<CLuVideoItem>());
    // A second video is refused before its file is read.
    EXPECT_EQ(Result(d.view->AddFileObjectAsItem(page, {5, 6}, dir.string() + "/missing.flv", 0)),
              "\"Cannot place multiple videos on a single page.\"");

    ASSERT_EQ(Result(d.view->AddFileObjectAsItem(page, {5, 6}, png, 0)), "added");
    auto image = Find<CLuImageItem>();
    ASSERT_TRUE(image);
    // The item takes the picture's own 4 x 4 pixels as its size and the given point as its
    // position.
    EXPECT_EQ(image->GetSize(), CSizeF(4, 4));
    EXPECT_EQ(image->GetPos(), CPointF(5, 6));

    EXPECT_EQ(Result(d.view->AddFileObjectAsItem(page, {0, 0}, text, 0)), "\"The file format is not supported.\"");
    // A PNG whose image data claims 1.7 GB more than the file holds: refused at once as damaged
    // (the decoder would inflate made-up data for minutes).
    std::string claims = Png();
    // In a PNG the four bytes before a chunk's type hold its data length, highest byte first.
    // Writing 67 00 00 00 there claims 1,728,053,248 bytes. The string is built with an explicit
    // length because its zero bytes would otherwise end it after one character.
    const size_t idat = claims.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    claims.replace(idat - 4, 4, std::string("\x67\x00\x00\x00", 4));
    EXPECT_EQ(Result(d.view->AddFileObjectAsItem(page, {0, 0}, Write("claims.png", claims), 0)),
              "\"The picture [claims.png] is damaged: its data are cut short or broken, so it cannot be read.\"");
    EXPECT_EQ(Result(d.view->AddFileObjectAsItem(page, {0, 0}, silent, 0)),
              "\"The sound [" + silent.utf8_string() + "] is not added: it holds no samples.\"");
    EXPECT_EQ(Result(d.view->AddFileObjectAsItem(page, {0, 0}, cut, 0)),
              "\"The sound [" + cut.utf8_string() + "] could not be read.\"");

    // Larger than any media file taken: refused before reading (a sparse file).
    const fs::path big = dir / "big.wav";
    std::ofstream(big, std::ios::binary).put('R');
    // Growing the file to 629,145,600 bytes passes the limit of 512 MB, or 536,870,912 bytes,
    // without writing the content.
    fs::resize_file(big, std::uintmax_t(600) << 20);
    EXPECT_EQ(Result(d.view->AddFileObjectAsItem(page, {0, 0}, big.string(), 0)),
              "\"The sound [" + big.string() +
                  "] is not added: the file is larger than 512 MB, the most a sound file may be.\"");

    // One sound, one video and one image: the refused files left nothing behind.
    EXPECT_EQ(Count(), 3);
    // Adding a single file hands its refusal back to the caller and shows nothing. Only the list
    // variant, tested below, shows messages itself.
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(AddItemsTest, SoundLengthsCountWholeFramesPerSecondAndStayInRange)
{
    // The rate is cut to whole frames before multiplying: 12.9 counts as 12, so 2.5 seconds give
    // 30 and not 32. A rate of 0.5 counts as 0, and the length is then raised to 1. Huge and NaN
    // lengths both end at 32767.
    struct Case {
        double fps, seconds;
        int frames;
    } cases[] = {
        {12, 2.5, 30},
        {12.9, 2.5, 30},
        {0.5, 2.5, 1},
        {12, 1e300, 32767},
        {12, std::numeric_limits<double>::quiet_NaN(), 32767},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMainView::SoundFrameLength(c.fps, c.seconds), c.frames) << c.fps << " fps, " << c.seconds << " s";
}

TEST_F(AddItemsTest, TenDroppedFilesAreRefusedAsAWholeAndNineAreAddedOneCommandEach)
{
    const wxString png = Write("p.png", Png());
    wxArrayString nine, ten;
    // The same path nine times over: duplicates are not merged, so nine items are expected.
    for (int i = 0; i < 9; ++i)
        nine.push_back(png);
    ten = nine;
    ten.push_back(png);

    // The list is refused before any file is taken, so the page stays empty instead of receiving
    // the first nine.
    EXPECT_FALSE(d.view->AddFilesObjectAsItem(page, {0, 0}, ten, 0));
    EXPECT_EQ(prompts.messages, std::vector<std::string>{"You cannot add 10 or more files at a time."});
    EXPECT_EQ(Count(), 0);

    EXPECT_TRUE(d.view->AddFilesObjectAsItem(page, {0, 0}, nine, 0));
    EXPECT_EQ(Count(), 9);
    // Every file is a command of its own, so it takes nine undo steps to empty the page again.
    for (int i = 0; i < 9; ++i)
        d.doc->GetCommandProcessor()->Undo();
    EXPECT_EQ(Count(), 0);

    // A failing file is reported with its path; the others are still added.
    wxArrayString mixed;
    mixed.push_back(png);
    mixed.push_back(Write("x.mp3.txt", "?"));
    // The result is true although one of the two files fails; false was the answer to the list
    // refused as a whole.
    EXPECT_TRUE(d.view->AddFilesObjectAsItem(page, {0, 0}, mixed, 0));
    EXPECT_EQ(Count(), 1);
    // The recorded messages add up over the test: the first is still the refusal of the ten files,
    // the second belongs to this call.
    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_EQ(prompts.messages[1],
              "The file format is not supported.\n(Loading file <" + mixed[1].utf8_string() + ">)");
}

TEST_F(AddItemsTest, VideoFrameRateIsOfferedOnlyWhenTheDocumentCanTakeIt)
{
    const wxString flv = Write("v.flv", "FLV 30 64 48 15");

    // Answering no still adds the video but leaves the document at 12 frames a second. The item
    // lasts 30 frames, the count stated in the file, whatever the rate.
    prompts.yes = false;
    ASSERT_EQ(Result(d.view->AddVideoAsItem(page, flv, cid_item_newvideo)), "added");
    EXPECT_EQ(prompts.questions.size(), 1u);
    EXPECT_DOUBLE_EQ(d.Root()->Get(NPropId::ip_FramePerSec), 12);
    auto video = page->GetItemAt(0);
    EXPECT_EQ(video->Get(NPropId::ip_LifeTime), 30);
    // The video has to go before the next attempt, because a page takes only one.
    d.doc->GetCommandProcessor()->Undo();

    prompts.yes = true;
    ASSERT_EQ(Result(d.view->AddVideoAsItem(page, flv, cid_item_newvideo)), "added");
    EXPECT_EQ(prompts.questions.size(), 2u);
    EXPECT_DOUBLE_EQ(d.Root()->Get(NPropId::ip_FramePerSec), 15);
    d.doc->GetCommandProcessor()->Undo();
    EXPECT_EQ(Count(), 0);
    // Undo takes the video away but not the accepted rate: the change from 12 to 15 is not part of
    // that undo step.
    EXPECT_DOUBLE_EQ(d.Root()->Get(NPropId::ip_FramePerSec), 15);

    // Rates the document cannot take are not offered (the model holds what it reads to 1 ... 120).
    for (float rate : {0.0f, std::numeric_limits<float>::quiet_NaN(), 1e9f}) {
        // The reader returns this value when it meets the word "rate", so it must be set before
        // the file is added.
        gRate = rate;
        const wxString odd = Write("odd.flv", "FLV 30 64 48 rate");
        // The yes given above left the document at 15, so each round starts again from 12. Prompts
        // still answer yes here, so a rate wrongly offered would also show up as a changed
        // document rate.
        d.Root()->Set(NPropId::ip_FramePerSec, 12.0);
        prompts.questions.clear();
        EXPECT_EQ(Result(d.view->AddVideoAsItem(page, odd, cid_item_newvideo)), "added") << rate;
        EXPECT_TRUE(prompts.questions.empty()) << rate;
        EXPECT_DOUBLE_EQ(d.Root()->Get(NPropId::ip_FramePerSec), 12) << rate;
        d.doc->GetCommandProcessor()->Undo();
    }
}

TEST_F(AddItemsTest, BackgroundKindsFollowTheFileName)
{
    const std::string png = Png();
    // The part before the extension decides, in either letter case: ".f" gives 1, ".t" gives 3 and
    // all else 2. "t.png" is 2 because no dot stands before its t.
    struct Case {
        const char* name;
        int kind;
    } cases[] = {{"clouds.f.jpg", 1}, {"clouds.t.jpg", 3}, {"clouds.jpg", 2}, {"CLOUDS.T.png", 3}, {"t.png", 2}};
    for (const Case& c : cases)
        EXPECT_EQ(CMainView::GetBackgroundImageType(c.name), c.kind) << c.name;

    // The last argument 1 asks for a background, where the other tests pass 0 for an ordinary
    // item. The three names give in turn an image that keeps its proportions, a tiled image, and
    // an image that does not keep them, each replacing the one before.
    d.view->AddFileObjectAsItem(page, {0, 0}, Write("clouds.f.png", png), 1);
    auto background = std::dynamic_pointer_cast<CLuImageItem>(page->GetBackground());
    ASSERT_TRUE(background);
    EXPECT_TRUE(background->Get(NPropId::ip_KeepAspectRatio));
    EXPECT_EQ(background->GetStart(), 0);
    d.view->AddFileObjectAsItem(page, {0, 0}, Write("clouds.t.png", png), 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<CLuTileImageItem>(page->GetBackground()));
    d.view->AddFileObjectAsItem(page, {0, 0}, Write("clouds.png", png), 1);
    background = std::dynamic_pointer_cast<CLuImageItem>(page->GetBackground());
    ASSERT_TRUE(background);
    EXPECT_FALSE(background->Get(NPropId::ip_KeepAspectRatio));

    EXPECT_TRUE(QueryUpdate(*d.view, cid_page_delete_background).GetEnabled());
    SendMenu(*d.view, cid_page_delete_background);
    EXPECT_FALSE(page->GetBackground());
    EXPECT_FALSE(QueryUpdate(*d.view, cid_page_delete_background).GetEnabled());
    // A background is held apart from the page's items, so none of the steps above changed the
    // count.
    EXPECT_EQ(Count(), 0);
}

// A component file holding the objects, written as the document writes one.
void WriteComponent(const fs::path& path, const LuObjVector& objects)
{
    auto bag = CLuPartOfDoc::New();
    bag->Add(&objects);
    // The archive is declared after the stream it writes to, so it is destroyed first, and the
    // file is complete and closed when the function returns.
    wxFileOutputStream out(path.string());
    CLuArchive ar(out);
    // clang-format off
    ar & *bag;
    // clang-format on
}

TEST_F(AddItemsTest, AComponentsFirstMovieClipBecomesTheBackgroundAndOtherComponentsAddNothing)
{
    auto clip = NewSymbol<CLuMovieClip>({"A"});
    clip->SetSize(luwx::geom::CSizeI(120, 90));
    // The page stands before the clip, so the search has to pass over objects that are not movie
    // clips.
    WriteComponent(dir / "intro.qloc", {NewPage("P"), clip});
    WriteComponent(dir / "pages.QLOC", {NewPage("P")});
    const wxString damaged = Write("damaged.qloc", "not a component");

    // A component without a movie clip counts as success, yet the page gets no background.
    EXPECT_EQ(Result(d.view->AddFileObjectAsItem(page, {0, 0}, (dir / "pages.QLOC").string(), 1)), "added");
    EXPECT_FALSE(page->GetBackground());
    // The same damaged file gets two answers: as a background it is opened and fails to load,
    // while as an ordinary item its kind is not accepted at all.
    EXPECT_EQ(Result(d.view->AddFileObjectAsItem(page, {0, 0}, damaged, 1)), "\"Failed to load file.\"");
    EXPECT_EQ(Result(d.view->AddFileObjectAsItem(page, {0, 0}, damaged, 0)), "\"The file format is not supported.\"");
    EXPECT_FALSE(page->GetBackground());

    EXPECT_EQ(Result(d.view->AddFileObjectAsItem(page, {0, 0}, (dir / "intro.qloc").string(), 1)), "added");
    const auto background = std::dynamic_pointer_cast<CLuMovieClipItem>(page->GetBackground());
    ASSERT_TRUE(background);
    ASSERT_TRUE(background->GetMovieClip());
    EXPECT_EQ(background->GetMovieClip()->GetPageAt(0)->Get(NPropId::ip_Title), "A");
    EXPECT_EQ(background->GetSize(), CSizeF(120, 90));
    EXPECT_EQ(background->GetFrameCount(), 60);
    // The clip is not put in the library; the background goes as one undo step.
    EXPECT_EQ(d.Root()->GetLibraryItemCount(), 0);
    d.doc->GetCommandProcessor()->Undo();
    EXPECT_FALSE(page->GetBackground());
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(AddItemsTest, ImagesFromTheImageDialogLandUnderTheCanvasCentreOrElseAtThePageCentre)
{
    CChoosingPrompts chooser;
    chooser.files.Add(Write("p.png", Png()));
    // No canvas centre is set for the first image, so it lands in the middle of the 300 x 200
    // page, at (150, 100).
    d.view->SetPrompts(&chooser);
    d.Root()->SetSize(luwx::geom::CSizeI(300, 200));
    SendMenu(*d.view, cid_item_newimage);
    d.frame->canvas.centre = wxRealPoint(123.7, -4.2);
    SendMenu(*d.view, cid_item_newimage);
    ASSERT_EQ(Count(), 2);
    // The newest item comes first.
    EXPECT_EQ(std::dynamic_pointer_cast<CLuImageItem>(page->GetItemAt(1))->GetPos(), CPointF(150, 100));
    // Both coordinates are cut towards zero: 123.7 becomes 123 and -4.2 becomes -4, where rounding
    // down would give -5.
    EXPECT_EQ(std::dynamic_pointer_cast<CLuImageItem>(page->GetItemAt(0))->GetPos(), CPointF(123, -4));
    // The chooser is local to this test, so the view must return to the fixture's prompts before
    // the chooser is destroyed.
    d.view->SetPrompts(&prompts);
}

TEST_F(AddItemsTest, NewItemsLastAsTheRuleSays)
{
    auto sound = CLuRectItem::New();
    SendMenu(*d.view, cid_item_newrect);
    ASSERT_EQ(Count(), 1);
    auto rect = page->GetItemAt(0);
    const auto size = d.Root()->GetSize();
    // A new rectangle starts at a fifth of the page's width and height and is a fifth of the page
    // in size, with no side below 10. On an empty page it lasts 60 frames.
    EXPECT_EQ(std::dynamic_pointer_cast<CLuGeometryItem>(rect)->GetPos(),
              CPointF(0.2 * size.width(), 0.2 * size.height()));
    EXPECT_EQ(std::dynamic_pointer_cast<CLuGeometryItem>(rect)->GetSize(),
              CSizeF(std::max(0.2 * size.width(), 10.0), std::max(0.2 * size.height(), 10.0)));
    EXPECT_EQ(rect->GetFrameCount(), 60);
    EXPECT_EQ(rect->GetStart(), 0);

    // With an item on the page, the page's own length.
    rect->SetFrameCount(200);
    auto next = CLuRectItem::New();
    // The 60 passed in is only the fallback for an empty page; here the length comes from the
    // page, whose item was just stretched to 200 frames.
    d.view->SetNewItemLifeTime(page, next, 60);
    EXPECT_EQ(next->GetFrameCount(), page->GetFrameCount());

    // Inside a flip animation of 3 frames a page.
    auto flip = NewSymbol<CLuDrawingPad>({"F"});
    flip->Set(NPropId::ip_SceneLifeTime, 3);
    d.Root()->PushBackLibraryItem(flip);
    // Entry 1 is the first library symbol, so the flip animation's page is now the selected one.
    d.view->_GetSelectionMap() = {{{1}, {{{0}, {}}}}};
    d.view->SetNewItemLifeTime(flip->GetPageAt(0), next, 60);
    EXPECT_EQ(next->GetFrameCount(), 3);
}

TEST_F(AddItemsTest, ResizeToFitKeepsProportionsAndNeverGivesAnEmptySide)
{
    // The tighter side sets the scale: 100 x 50 into 60 x 60 shrinks by 0.6 to 60 x 30. A picture
    // that already fits is not enlarged. At 100000 x 1 the scaled height would be about 0.0005, so
    // it is held at 1 pixel.
    struct Case {
        wxSize image, target, result;
    } cases[] = {
        {{100, 50}, {60, 60}, {60, 30}},
        {{20, 10}, {60, 60}, {20, 10}},
        {{100000, 1}, {48, 48}, {48, 1}},
        {{1, 100000}, {48, 48}, {1, 48}},
    };
    for (const Case& c : cases) {
        const wxImage out = CMainView::ResizeImageToFit(wxImage(c.image), c.target);
        ASSERT_TRUE(out.IsOk());
        EXPECT_EQ(out.GetSize(), c.result) << c.image.x << "x" << c.image.y;
    }
    // An invalid picture or a target with an empty side gives an invalid image back, which callers
    // can test with IsOk.
    EXPECT_FALSE(CMainView::ResizeImageToFit(wxImage(), {48, 48}).IsOk());
    EXPECT_FALSE(CMainView::ResizeImageToFit(wxImage(10, 10), {0, 48}).IsOk());
}

TEST_F(AddItemsTest, PagesAreAddedAndMovedOnlyWhereThereIsRoom)
{
    AddPages(*d.Root(), {"B", "C"});
    const auto title = [&](int i) { return TitleOf(d.Root()->GetPageAt(i)); };
    const std::string first = title(0);
    // With three pages the first cannot move back and the last cannot move on. Two selected pages
    // can move neither way, even though page 1 has room after it.
    struct Case {
        std::vector<int> selected;
        bool next, previous;
    } cases[] = {{{0}, true, false}, {{2}, false, true}, {{1}, true, true}, {{0, 1}, false, false}};
    for (const Case& c : cases) {
        NSelection::PageMap pages;
        // Indexing alone creates the entry, which selects the page without any of its items.
        for (int i : c.selected)
            pages[{i}];
        d.view->_GetSelectionMap() = {{{0}, pages}};
        EXPECT_EQ(QueryUpdate(*d.view, cid_page_move_next).GetEnabled(), c.next) << c.selected.front();
        EXPECT_EQ(QueryUpdate(*d.view, cid_page_move_prior).GetEnabled(), c.previous) << c.selected.front();
    }
    d.view->_GetSelectionMap() = {{{0}, {{{0}, {}}}}};
    SendMenu(*d.view, cid_page_move_next);
    EXPECT_EQ(title(1), first);
    EXPECT_EQ(title(0), "B");
    d.doc->GetCommandProcessor()->Undo();
    EXPECT_EQ(title(0), first);

    EXPECT_TRUE(QueryUpdate(*d.view, cid_page_new).GetEnabled());
    SendMenu(*d.view, cid_page_new);
    EXPECT_EQ(d.Root()->GetPageCount(), 4);
}

}  // namespace

namespace {

// The controls of that class in a dialog, in the order they were made.
template <class T>
std::vector<T*> Controls(wxWindow* window)
{
    std::vector<T*> found;
    // Goes depth first: a match is listed before the matches inside it, and nested panels are
    // searched as well. Tests rely on this order to pick a control by its index.
    for (wxWindow* child : window->GetChildren()) {
        if (auto* control = dynamic_cast<T*>(child))
            found.push_back(control);
        for (T* inner : Controls<T>(child))
            found.push_back(inner);
    }
    return found;
}

// Presses the dialog's OK button as a user would: its values are checked and taken.
void PressOk(wxDialog* dialog)
{
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(dialog->FindWindow(wxID_OK));
    // The event is handled before this call returns, so values set in the controls beforehand are
    // the ones taken.
    dialog->GetEventHandler()->ProcessEvent(ok);
}

TEST_F(AddItemsTest, NewSymbolsRaiseTheirCounterOnlyOnOkAndShowOrHideThePagePane)
{
    const int mc = d.Root()->Get(NPropId::ip_NewMC_Number);
    {
        // The counter that numbers new movie clips must not move when the dialog is cancelled, or
        // numbers would be skipped.
        CWhileModal cancel([](wxDialog* dialog) { dialog->EndModal(wxID_CANCEL); });
        SendMenu(*d.view, cid_movieclip_new);
    }
    EXPECT_EQ(d.Root()->Get(NPropId::ip_NewMC_Number), mc);
    EXPECT_EQ(d.Root()->GetLibraryItemCount(), 0);
    {
        CWhileModal ok(&PressOk);
        SendMenu(*d.view, cid_movieclip_new);
        SendMenu(*d.view, cid_movieclip_new);
    }
    // Two confirmed dialogs raise the counter by two and put two clips in the library, at indexes
    // 0 and 1. The drawing pad made next is therefore at 2 and the flip animation at 3.
    EXPECT_EQ(d.Root()->Get(NPropId::ip_NewMC_Number), mc + 2);
    EXPECT_EQ(d.Root()->GetLibraryItemCount(), 2);
    EXPECT_EQ(d.frame->log.calls.back(), "show 8221 on");

    {
        CWhileModal ok(&PressOk);
        SendMenu(*d.view, cid_drawingpad_new);
    }
    // Of the three kinds of symbol made here, only the drawing pad switches this pane off; making
    // the flip animation switches it on again.
    EXPECT_EQ(d.frame->log.calls.back(), "show 8221 off");
    auto pad = std::dynamic_pointer_cast<CLuDrawingPad>(d.Root()->GetLibraryItemAt(2));
    ASSERT_TRUE(pad);
    EXPECT_TRUE(pad->IsDrawingPad());

    // The flip animation's numbers as typed: 3 frames, 200 x 100.
    {
        CWhileModal ok([](wxDialog* dialog) {
            // The boxes come in the order they were made: frames per page, width, then height.
            const auto boxes = Controls<wxSpinCtrl>(dialog);
            ASSERT_GE(boxes.size(), 4u);
            boxes[0]->SetValue(3);
            boxes[1]->SetValue(200);
            boxes[2]->SetValue(100);
            // Lets waiting events run first, so that the screenshot shows the new numbers.
            wxYield();
            SaveScreenshot(dialog, "new_flip_animation.png");
            PressOk(dialog);
        });
        SendMenu(*d.view, cid_flipbook_new);
    }
    EXPECT_EQ(d.frame->log.calls.back(), "show 8221 on");
    auto flip = std::dynamic_pointer_cast<CLuDrawingPad>(d.Root()->GetLibraryItemAt(3));
    ASSERT_TRUE(flip);
    // Drawing pads and flip animations share one class, and only this flag tells them apart.
    EXPECT_FALSE(flip->IsDrawingPad());
    EXPECT_EQ(flip->Get(NPropId::ip_SceneLifeTime), 3);
    EXPECT_EQ(flip->GetSize(), luwx::geom::CSizeI(200, 100));
}

TEST_F(AddItemsTest, FramesPerPageOfADrawingPadSetEveryItemLengthAndBadTextChangesNothing)
{
    auto pad = NewSymbol<CLuDrawingPad>({"P1", "P2"});
    // One item on each of the two pages, so the test can tell a change to the whole pad from a
    // change to the selected page alone.
    for (int p = 0; p < 2; ++p)
        pad->GetPageAt(p)->PushBackItem(NewItem());
    d.Root()->PushBackLibraryItem(pad);
    d.view->_GetSelectionMap() = {{{1}, {{{0}, {}}}}};
    const NLuCommand::LuObjSet objects{pad};
    const auto lengths = [&] {
        return std::to_string(pad->GetPageAt(0)->GetItemAt(0)->GetFrameCount()) + "," +
               std::to_string(pad->GetPageAt(1)->GetItemAt(0)->GetFrameCount());
    };
    const std::string before = lengths();
    // The whole text must be a number of at least 1: "4x" is refused although it begins with a
    // digit. A refusal returns false and leaves the lengths as they were.
    for (const char* bad : {"abc", "0", "-2", "4x", ""})
        EXPECT_FALSE(d.view->SetAllItems_DrawingPad(NPropId::ip_SceneLifeTime.Id(), objects, bad)) << bad;
    EXPECT_EQ(lengths(), before);
    // Another property is accepted and returns true, but does not touch the lengths, even with a
    // text that would be a valid number of frames.
    EXPECT_TRUE(d.view->SetAllItems_DrawingPad(NPropId::ip_Title.Id(), objects, "4"));
    EXPECT_EQ(lengths(), before);
    EXPECT_TRUE(d.view->SetAllItems_DrawingPad(NPropId::ip_SceneLifeTime.Id(), objects, "4"));
    // Both pages follow, although only the first one is selected.
    EXPECT_EQ(lengths(), "4,4");
}

}  // namespace
