// Previews, video export, page images and the sign-in from the view: which owner, mode and page
// list reach the publisher, what the player is told, that the temporary movie goes afterwards,
// that an export is the export run's alone, and that the program's own services are the defaults.

#include "ViewTestKit.h"

#include "../publish/ExportTestKit.h"
#include "../publish/VideoReadBack.h"
#include "resources/CommandIds.h"
#include "support/GuiTestKit.h"
#include "publish/share/SharvoLogin.h"
#include "publish/video/VideoExport.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using namespace quillo_test;
namespace fs = std::filesystem;

namespace {

struct SPublished {
    std::shared_ptr<CLuPageOwner> owner;
    int mode = 0;
    // Tells a null page list from an empty one, which the pages vector alone could not.
    bool withPages = false;
    std::vector<int> pages;
    wxString path;
    bool existedInPreview = false;
    SMovieParams movie;
    int previews = 0;
};

class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(d.view, nullptr);
        const auto root = d.Root();
        AddPages(*root, {"Page2", "Page3", "Page4"});
        // Rate and colour are set on the document, while size and looping are set on the clip
        // below, so a clip preview shows which of the two each value came from.
        root->Set(NPropId::ip_FramePerSec, 15.0);
        root->Set(NPropId::ip_BackColor, 0x336699);
        clip = NewSymbol<CLuMovieClip>({"A"});
        clip->SetSize({120, 90});
        clip->Set(NPropId::ip_LoopMovie, true);
        root->PushBackLibraryItem(clip);
        // Stands in for the publisher: it records its arguments, leaves a small file at the given
        // path and gives the prepared answer. The file is written even when the answer is a
        // failure, so the clean-up after a failed publish can be tested too.
        ViewServices().publishSwf = [this](wxWindow*, const wxString& path, const std::shared_ptr<CLuDocRoot>&,
                                           const std::shared_ptr<CLuPageOwner>& owner, int, int mode,
                                           const std::vector<int>* pages) {
            published.owner = owner;
            published.mode = mode;
            published.withPages = pages != nullptr;
            // The list is copied because the tests look at it after the caller's vector may be
            // gone.
            published.pages = pages ? *pages : std::vector<int>{};
            published.path = path;
            std::ofstream(path.utf8_string()) << "FWS";
            return publishAnswer;
        };
        ViewServices().previewSwf = [this](wxWindow*, const wxString& path, const SMovieParams& movie) {
            // Existence has to be sampled here, while the preview is running, since the movie is
            // expected to be gone by the time the command returns.
            published.existedInPreview = fs::exists(path.utf8_string());
            published.movie = movie;
            ++published.previews;
        };
    }
    void TearDown() override { ResetViewServices(); }
    // ProcessEvent runs the handler before it returns, so the results can be checked on the next
    // line.
    void Send(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        d.view->ProcessEvent(event);
    }

    // The squares document's pages (5 and 7 frames, a red square on page 1) in place of the
    // view document's pages, on its green background.
    void UseSquaresPages()
    {
        SSquaresDocument squares;
        const auto root = d.Root();
        // Removing index 0 until none are left avoids skipping pages as the later ones move down.
        while (root->GetPageCount() > 0)
            root->RemovePageAt(0);
        for (int i = 0; i < squares.root->GetPageCount(); ++i)
            root->PushBackPage(squares.root->GetPageAt(i));
        // Size, background and rate belong to the document and not to its pages, so they are set
        // here. The export and image tests rely on the 240 by 160 size and the green.
        root->SetSize({240, 160});
        root->Set(NPropId::ip_BackColor, kGreen);
        root->Set(NPropId::ip_FramePerSec, 12.0);
    }

    // The manager must be declared before the document, whose initialiser uses it; destruction
    // then runs in the reverse order.
    CViewTestManager m;
    CViewedDocument d{m.manager};
    std::shared_ptr<CLuMovieClip> clip;
    SPublished published;
    bool publishAnswer = true;
};

// Drives each preview command from a given selection. The outer key picks the owner, 0 for the
// document and 1 for the clip, and the inner keys pick its pages.
TEST_F(PreviewTest, EachPreviewPublishesItsOwnerWithItsModeAndTheTemporaryMovieGoesAfterwards)
{
    struct Case {
        const char* what;
        int id;
        NSelection::OwnerMap selection;
        bool libraryOwner;
        int mode;
        bool withPages;
        std::vector<int> pages;
    };
    // The first case selects the clip and still expects the document, so that command ignores the
    // selection. The second lists page 3 before page 1 and expects 1, 3. The last selects the clip
    // without any page and still expects the clip.
    const Case cases[] = {
        {"the whole document", cid_swf_preview, {{{1}, {{{0}, {}}}}}, false, 1, false, {}},
        {"the selected pages, in order", cid_swf_pagepreview, {{{0}, {{{3}, {}}, {{1}, {}}}}}, false, 1, true, {1, 3}},
        {"the clip alone", cid_swf_clippreview, {{{1}, {{{0}, {}}}}}, true, 3, false, {}},
        {"the drawing-pad command previews the same way", cid_drawingpad_preview, {{{1}, {}}}, true, 3, false, {}},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that a preview count of 1 and the path belong to this command
        // alone.
        published = {};
        d.view->_GetSelectionMap() = c.selection;
        Send(c.id);
        // The clip is converted explicitly because the two shared pointer types have no common
        // type for the conditional otherwise.
        EXPECT_EQ(published.owner, c.libraryOwner ? std::shared_ptr<CLuPageOwner>(clip) : d.Root()) << c.what;
        EXPECT_EQ(published.mode, c.mode) << c.what;
        EXPECT_EQ(published.withPages, c.withPages) << c.what;
        EXPECT_EQ(published.pages, c.pages) << c.what;
        EXPECT_EQ(published.previews, 1) << c.what;
        EXPECT_TRUE(published.existedInPreview) << c.what;
        EXPECT_TRUE(published.path.EndsWith(".swf")) << c.what;
        EXPECT_FALSE(fs::exists(published.path.utf8_string())) << c.what;
    }
}

TEST_F(PreviewTest, AClipPreviewTakesTheClipsSizeAndLoopAndTheDocumentsRateAndColour)
{
    d.view->_GetSelectionMap() = {{{1}, {{{0}, {}}}}};
    Send(cid_swf_clippreview);
    EXPECT_EQ(published.movie.pageSize, wxSize(120, 90));
    EXPECT_TRUE(published.movie.loop);
    EXPECT_EQ(published.movie.frameRate, 15.0f);
    EXPECT_EQ(published.movie.backColour, 0x336699);
}

TEST_F(PreviewTest, NothingIsPreviewedWithoutItsOwnerOrAfterAFailedPublish)
{
    // Selections that give the command no single fitting owner: two owners at once for the page
    // preview, the document for the clip preview, and nothing for the flipbook.
    const std::pair<int, NSelection::OwnerMap> withoutOwner[] = {{cid_swf_pagepreview, {{{0}, {}}, {{1}, {}}}},
                                                                 {cid_swf_clippreview, {{{0}, {{{0}, {}}}}}},
                                                                 {cid_flipbook_preview, {}}};
    for (const auto& [id, selection] : withoutOwner) {
        d.view->_GetSelectionMap() = selection;
        Send(id);
    }
    // One check covers all three commands, because nothing clears the record between them and any
    // publish would have set the owner.
    EXPECT_EQ(published.owner, nullptr);
    publishAnswer = false;
    CMessageBoxAnswerer answerer;
    Send(cid_swf_preview);
    // Shows that the publisher was reached, so the missing preview below comes from its failure
    // and not from an ignored command.
    EXPECT_EQ(published.owner, d.Root());
    EXPECT_EQ(published.previews, 0);
    EXPECT_FALSE(fs::exists(published.path.utf8_string()));
    EXPECT_EQ(answerer.messages, std::vector<wxString>{"Failed to publish."});
}

// A failed publish of the preview says what File > Publish... says: its first line, and why
// when the publisher knows. The real publisher refuses a page showing more items at once than
// a movie can place, and says so.
TEST_F(PreviewTest, AFailedPublishShowsTheMessagePublishShowsAndNoPreview)
{
    const struct {
        const char* what;
        SPublishOutcome outcome;
        wxString message;
    } cases[] = {
        {"no reason", SPublishOutcome(false), "Failed to publish."},
        {"a reason", SPublishOutcome(false, "The movie could not be made: frame 80000 is past the 65535 frames"),
         "Failed to publish.\nThe movie could not be made: frame 80000 is past the 65535 frames"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ViewServices().publishSwf = [&c](wxWindow*, const wxString&, const std::shared_ptr<CLuDocRoot>&,
                                         const std::shared_ptr<CLuPageOwner>&, int, int,
                                         const std::vector<int>*) { return c.outcome; };
        CMessageBoxAnswerer answerer;
        Send(cid_swf_preview);
        EXPECT_EQ(answerer.messages, std::vector<wxString>{c.message});
        EXPECT_EQ(published.previews, 0);
    }

    ResetViewServices();
    ViewServices().previewSwf = [this](wxWindow*, const wxString&, const SMovieParams&) { ++published.previews; };
    const auto page = d.Root()->GetPageAt(0);
    // The page is held to a single frame so that all its items are on show at the same time.
    page->Set(NPropId::ip_AutomaticLifeTime, false);
    page->SetFrameCount(1);
    // The inclusive bound makes 65536 items, one more than the 65535 places. They form a grid of
    // 256 by 256 squares, each 2 wide: item 257 lands at (2, 2).
    for (int i = 0; i <= 65535; ++i)
        page->PushBackItem(SolidRect(i % 256 * 2, i / 256 * 2, 2, 2, int(0xFF0000FFu)));
    CMessageBoxAnswerer answerer;
    Send(cid_swf_preview);
    EXPECT_EQ(answerer.messages, std::vector<wxString>{"Failed to publish.\nPage 1 cannot be published: it shows more "
                                                       "items at one time than the 65535 places a movie has on its "
                                                       "stage."});
    EXPECT_EQ(published.previews, 0);
}

// Counts every kind of prompt in one number and declines each question, so a count of zero proves
// that the view neither spoke, asked nor rang.
class CountingPrompts : public IViewPrompts {
public:
    void ShowMessage(wxWindow*, const wxString&) override { ++shown; }
    // The comma operator raises the count first and then yields the refusal.
    bool AskYesNo(wxWindow*, const wxString&) override { return ++shown, false; }
    void Bell() override { ++shown; }
    wxString SelectFile(wxWindow*, const wxString&, const wxString&, bool) override { return ++shown, wxString(); }
    int shown = 0;
};

TEST_F(PreviewTest, AFailingExportRunLeavesTheViewSilentAndTheFileAsItWas)
{
    // The process id keeps test processes running at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("quillo-view-export-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path target = dir / "clip.wmv";
    // The temporary stream closes at the end of the statement, so the old content is on disk
    // before the export starts.
    std::ofstream(target, std::ios::binary) << "an older video";
    CountingPrompts prompts;
    d.view->SetPrompts(&prompts);
    std::shared_ptr<CLuPageOwner> exported;
    ViewServices().askVideoExport = [&](wxWindow*, CQuilloDocument*, wxString* path, int* bitRate) {
        *path = wxString::FromUTF8(target.string());
        *bitRate = 1'000'000;
        return true;
    };
    ViewServices().exportVideo = [&](wxWindow*, const std::shared_ptr<CLuPageOwner>& owner, const wxString&, int) {
        exported = owner;
        return false;
    };
    Send(cid_swf_convert);
    EXPECT_EQ(exported, d.Root());
    EXPECT_EQ(prompts.shown, 0);
    // A failed export must not leave an undoable command behind.
    EXPECT_FALSE(d.doc->GetCommandProcessor()->CanUndo());
    EXPECT_EQ(FileBytes(target), "an older video");
    // The prompts object is local to this test while the view belongs to the fixture, so the view
    // has to let go of the pointer before the test ends.
    d.view->SetPrompts(nullptr);
    fs::remove_all(dir);
}

// Only the question about path and bit rate is answered here; the export itself is the default
// one. The two pages of 5 and 7 frames must give 12 video frames.
TEST_F(PreviewTest, TheDefaultExportRunGivesOneVideoFramePerDocumentFrame)
{
    UseSquaresPages();
    const fs::path dir = fs::temp_directory_path() / ("quillo-view-export-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path target = dir / "clip.wmv";
    ViewServices().askVideoExport = [&](wxWindow*, CQuilloDocument*, wxString* path, int* bitRate) {
        *path = wxString::FromUTF8(target.string());
        *bitRate = 2'000'000;
        return true;
    };
    Send(cid_swf_convert);
    const SDecodedVideo video = DecodeVideo(target);
    // Stops here if decoding failed, since the frame count and width would then mean nothing.
    ASSERT_EQ(video.error, "");
    EXPECT_EQ(video.frames.size(), 12u);
    EXPECT_EQ(video.width, 240);
    // Only a document is exported.
    EXPECT_FALSE(ViewServices().exportVideo(nullptr, clip, wxString::FromUTF8((dir / "a.wmv").string()), 1'000'000));
    EXPECT_FALSE(fs::exists(dir / "a.wmv"));
    fs::remove_all(dir);
}

TEST_F(PreviewTest, TheDefaultPageImageAndIconAreTheComposedPage)
{
    UseSquaresPages();
    const auto page = d.Root()->GetPageAt(0);
    // The red square centred at (40, 60), 40 wide, on the green background.
    const wxImage image = d.view->GetPageImage(page, wxSize(240, 160), wxPoint(), false);
    ASSERT_TRUE(image.IsOk());
    // Packs a pixel as 0xRRGGBB, so pure red reads as 0xFF0000.
    const auto rgb = [](const wxImage& im, int x, int y) {
        return (im.GetRed(x, y) << 16) | (im.GetGreen(x, y) << 8) | im.GetBlue(x, y);
    };
    // The square spans x from 20 to 60, so its centre must be red and the point (10, 10) must show
    // the background.
    EXPECT_EQ(rgb(image, 40, 60), 0xFF0000);
    EXPECT_EQ(rgb(image, 10, 10), 0x00C000);

    // The icon is emptied first, so a valid one afterwards can only come from the service call.
    page->SetIcon(wxImage());
    ViewServices().updatePageIcon(d.Root(), d.Root(), page, wxSize(240, 160), false);
    ASSERT_TRUE(page->GetIcon() && page->GetIcon()->IsOk());
    EXPECT_EQ(rgb(*page->GetIcon(), 40, 60), 0xFF0000);
}

TEST_F(PreviewTest, TheDefaultUploadOpensTheSignInDialog)
{
    bool signIn = false;
    // Runs while the dialog is modal. It has to end the dialog, or the command below would never
    // return; if no dialog opens, the flag stays false.
    CWhileModal user([&](wxDialog* dialog) {
        signIn = dynamic_cast<CSharvoLoginDialog*>(dialog) != nullptr;
        dialog->EndModal(wxID_CANCEL);
    });
    Send(cid_sharvo);
    EXPECT_TRUE(signIn);
}

}  // namespace
