// The publish command in a real window: the save question and its refusals, what is remembered,
// what the publisher is given, the page after a success, and the progress dialog over a frame.

#include "document/QuilloDocument.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "publish/preview/PreviewScheme.h"
#include "publish/movie/ProgressControler.h"
#include "publish/movie/SwfPublish.h"
#include "publish/movie/SwfPublishCommand.h"
#include "resources/CommandIds.h"
#include "resources/LocDependString.h"
#include "DocumentWindowKit.h"
#include "support/GuiTestKit.h"
#include "support/ItemKit.h"
#include "support/LinkedNames.h"
#include "support/TestPaths.h"
#include "swfwriters/SwfMovie.h"
#include "swfwriters/SwfShape.h"
#include "toolbox/FrameWindowDisabler.h"
#include "toolbox/ScopedConfig.h"

#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/progdlg.h>

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace quillo_test;
namespace S = NLocDependString;

namespace {

struct SPublishCall {
    wxString path;
    int target;
    int modeFlags;
    bool frameEnabled;  // the document's frame while the publisher ran
};

// A test fills `answers`, hands `Seams()` to `DoSwfPublish`, and then reads what the command did
// from `proposals`, `warnings` and `calls`. The document and its frame are real; the save
// question, the warnings and the publishing are replaced, so no dialog blocks the run and `out`
// holds just what the command itself writes.
class SwfPublishCommand : public CGuiTest, protected CDocumentWindowKit {
protected:
    CScratchDir out;

    std::deque<wxString> answers;                          // the save dialog's answers, in turn
    std::vector<std::pair<wxString, wxString>> proposals;  // (folder, name) it was given
    std::vector<wxString> warnings;
    std::vector<SPublishCall> calls;
    // Read when the publisher runs, not when the seams are made, so a test may set it before or
    // after calling `Seams()`.
    bool publishSucceeds = true;
    // Ruffle's files, which the page gets beside it, as the build has them for the program.
    const NPreviewScheme::CScopedRuffleFolder ruffle{(SourceDir() / "node_modules" / "@ruffle-rs" / "ruffle").string()};

    void SetUp() override
    {
        CGuiTest::SetUp();
        Open();
    }
    void TearDown() override
    {
        // The handler is static and would outlive the test, while the seams a test installs hold
        // this fixture's `this`. It is cleared before the window closes and the fixture goes.
        CQuilloDocument::SetSwfPublishHandler(nullptr);
        Close();
        CGuiTest::TearDown();
    }

    // The lambdas capture `this`, so the result may be used only while the fixture lives. Each
    // call builds a new set, which lets a test swap one seam, usually `publish`, and keep the
    // recording ones.
    SSwfPublishSeams Seams()
    {
        SSwfPublishSeams seams;
        seams.askPath = [this](wxWindow*, const wxString& folder, const wxString& name) {
            proposals.emplace_back(folder, name);
            // With no answer left the question returns an empty path, which the command takes as
            // Cancel. That also ends the asking after a refusal, so a test need not queue a
            // closing answer.
            if (answers.empty())
                return wxString();
            const wxString answer = answers.front();
            answers.pop_front();
            return answer;
        };
        seams.warn = [this](const wxString& text) { warnings.push_back(text); };
        seams.publish = [this](const wxString& path, const std::shared_ptr<CLuDocRoot>& root, int target, int modeFlags,
                               wxWindow*) {
            // Compares pointers: the publisher must get the document's own root, not an equal
            // copy.
            EXPECT_EQ(root, document->GetDocRoot());
            calls.push_back({path, target, modeFlags, frame->IsEnabled()});
            return publishSucceeds;
        };
        return seams;
    }
    wxString RememberedFolder()
    {
        // "(none)" is the default for a missing key, so a folder that was never stored can be told
        // from one stored as an empty string.
        luwx::SScopedConfig config("/Preferences");
        return config->Read("PublishPath", "(none)");
    }
    wxString Out(const std::string& name) { return (out / name).string(); }
};

TEST_F(SwfPublishCommand, CancelDoesNothing)
{
    // `answers` is empty here, so the first question is already cancelled.
    DoSwfPublish(*document, 0, Seams());
    EXPECT_EQ(proposals.size(), 1u);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(document->GetDocRoot()->Get(NPropId::ip_SwfFile), "");
    EXPECT_EQ(RememberedFolder(), "(none)");
}

TEST_F(SwfPublishCommand, AProhibitedNameIsRefusedWithAllSixCharactersAndAskedAgain)
{
    document->GetDocRoot()->Set(NPropId::ip_SwfFile, "old");
    // One answer for two questions: "a&b.swf" is refused with a warning, and the second question
    // finds the queue empty and is cancelled. Hence one warning, two proposals and no publish.
    answers = {Out("a&b.swf")};
    DoSwfPublish(*document, 0, Seams());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Character \\'\"#%& cannot be used for a publish file name.");
    ASSERT_EQ(proposals.size(), 2u);
    // The second question starts from the same proposal as the first; the refused name is not
    // carried into it. The property holds "old" without an extension, and the proposal adds
    // ".swf".
    EXPECT_EQ(proposals[1], proposals[0]);
    EXPECT_EQ(proposals[0].second, "old.swf");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(document->GetDocRoot()->Get(NPropId::ip_SwfFile), "old");
}

TEST_F(SwfPublishCommand, ANameInAFolderWithAnAmpersandIsPublishedAndThePageFollows)
{
    // The ampersand stands in the folder, not in the file name. The prohibited characters apply to
    // the name alone, so this path must pass without a warning.
    std::filesystem::create_directory(out / "x&y");
    const wxString movie = Out("x&y/ok.swf");
    answers = {movie};
    DoSwfPublish(*document, 0, Seams());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].path, movie);
    EXPECT_EQ(calls[0].modeFlags, 0);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(document->GetDocRoot()->Get(NPropId::ip_SwfFile), "ok");
    EXPECT_EQ(RememberedFolder(), Out("x&y"));
    EXPECT_TRUE(std::filesystem::exists(out / "x&y" / "ok.html"));
    EXPECT_TRUE(std::filesystem::exists(out / "x&y" / "ruffle" / "ruffle.js"));
}

// With no remembered folder the save question proposes the saved document's own folder, or the
// user's home folder for a document never saved (with the made-up name a new document carries):
// never the root or the current folder.
TEST_F(SwfPublishCommand, WithoutARememberedFolderTheDocumentsFolderOrTheHomeIsProposed)
{
    std::filesystem::create_directories(out / "home");
    std::filesystem::create_directories(out / "work");
    // Points the home folder at a scratch folder, so the expected proposals do not depend on who
    // runs the test.
    const CScopedEnvironment userHome("HOME", Out("home").utf8_string());
    // All three questions in this test are cancelled, since no answer is queued. No folder is
    // remembered in between, so each run still takes the path for a missing preference.
    DoSwfPublish(*document, 0, Seams());
    document->SetFilename("unnamed1.qlo");
    DoSwfPublish(*document, 0, Seams());
    document->SetFilename(Out("work/show.qlo"));
    // A file name alone does not make the document count as saved: "unnamed1.qlo" above had one
    // and still got the home folder. Here the name has a folder and the document is marked saved,
    // so "work" is proposed.
    document->SetDocumentSaved(true);
    DoSwfPublish(*document, 0, Seams());
    ASSERT_EQ(proposals.size(), 3u);
    EXPECT_EQ(proposals[0], std::make_pair(Out("home"), wxString()));
    EXPECT_EQ(proposals[1], std::make_pair(Out("home"), wxString("unnamed1.swf")));
    EXPECT_EQ(proposals[2], std::make_pair(Out("work"), wxString("show.swf")));
}

TEST_F(SwfPublishCommand, AFailedPublishKeepsThePathShowsTheMessageAndWritesNoPage)
{
    publishSucceeds = false;
    answers = {Out("movie.swf")};
    DoSwfPublish(*document, 0, Seams());
    EXPECT_EQ(warnings, std::vector<wxString>{S::msg_e_failed_to_publish});
    // Name and folder are kept although the publish failed, so the next question can start from
    // the place the user chose.
    EXPECT_EQ(document->GetDocRoot()->Get(NPropId::ip_SwfFile), "movie");
    EXPECT_EQ(RememberedFolder(), out.Path().string());
    EXPECT_FALSE(std::filesystem::exists(out / "movie.html"));
}

// One page of one frame holding more objects than a movie has depths: the tracks refuse it, so
// the publisher writes no file and the command reports the failure.
TEST_F(SwfPublishCommand, AMovieWithMoreObjectsThanDepthsFailsToPublishAndWritesNothing)
{
    answers = {Out("crowd.swf")};
    SSwfPublishSeams seams = Seams();
    seams.publish = [](const wxString& path, const std::shared_ptr<CLuDocRoot>&, int target, int, wxWindow*) {
        luSwfMovie movie(false, false, 0, target);
        movie.nextHolderDepth = 1;
        CSwfPublish publisher(-1, -1, nullptr);
        auto frame = std::make_shared<TFramePlacements>();
        // All placements share one shape. It is the number of placements that exceeds the depths,
        // not the number of definitions.
        const auto shape = std::make_shared<luSwfRectangle>(0, 0, 20, 20);
        // The bound is inclusive, so the frame gets kMaxDepth + 1 placements, one more than there
        // are depths.
        for (int i = 0; i <= CSwfPublish::kMaxDepth; ++i)
            frame->push_back(std::make_shared<CShapeModify>(shape));
        publisher.FramePlacements().push_back(frame);
        TShapeItems tracks;
        TAddObjItems events;
        // Returning false here comes before `WriteMovie`, so nothing has reached the disk when the
        // command reports the failure.
        if (!publisher.CreatePageItems(movie, tracks, 0, events, 0))
            return false;
        publisher.WhiteDefines(movie, events, -1);
        if (!publisher.PurgeMovie(movie, events))
            return false;
        movie.WriteMovie(path);
        return true;
    };
    DoSwfPublish(*document, 0, seams);
    EXPECT_EQ(warnings, std::vector<wxString>{S::msg_e_failed_to_publish});
    EXPECT_FALSE(std::filesystem::exists(out / "crowd.swf"));
    EXPECT_FALSE(std::filesystem::exists(out / "crowd.html"));
}

// The real publisher behind the command: a place it cannot write, or a movie the SWF kit
// refuses, is reported under the usual first line with the file and the reason.
TEST_F(SwfPublishCommand, AFailedPublishSaysWhichFileAndWhy)
{
    std::ofstream(out / "plain") << "not a folder";
    // The link's target is relative and its folder "gone" is never made, so the link exists but
    // leads nowhere.
    std::filesystem::create_symlink("gone/show.swf", out / "show.swf");
    const auto failedWith = [](const std::string& second) {
        return S::msg_e_failed_to_publish + "\n" + wxString::FromUTF8(second);
    };
    // The rows share one document and one folder. The row that adds pages stands last, because its
    // pages stay in the document.
    const struct {
        const char* what;
        std::string movie;
        int pages;  // of 16000 frames each; 0 leaves the document as it is
        wxString message;
    } cases[] = {
        {"the folder is a regular file", "plain/show.swf", 0,
         failedWith("Could not write [" + (out / "plain/show.swf").string() + "]: " + std::strerror(ENOTDIR))},
        {"a link to nothing", "show.swf", 0,
         failedWith("Could not write [" + (out / "show.swf").string() +
                    "]: It is a symbolic link to \"gone/show.swf\", which does not exist.")},
        {"more frames than the format counts", "long.swf", 5,
         failedWith("The movie could not be made: frame 80000 is past the 65535 frames a movie can hold")},
    };
    const auto root = document->GetDocRoot();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        warnings.clear();
        // Starts at 1 because the document already has a page: for 5 pages it adds 4. With 0
        // neither loop runs.
        for (int i = 1; i < c.pages; ++i)
            root->PushBackPage(CLuPage::New());
        for (int i = 0; i < c.pages; ++i) {
            // The automatic life time is switched off so that the 16000 frames set next count.
            // Five such pages make 80000 frames, past the 65535 limit; four would make 64000 and
            // still fit.
            root->GetPageAt(i)->Set(NPropId::ip_AutomaticLifeTime, false);
            root->GetPageAt(i)->Set(NPropId::ip_LifeTime, 16000);
        }
        answers = {Out(c.movie)};
        SSwfPublishSeams seams = Seams();
        // Only the publisher is the real one; the question and the warnings still go through the
        // recording seams.
        seams.publish = SSwfPublishSeams::Defaults().publish;
        DoSwfPublish(*document, 0, seams);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0].utf8_string(), c.message.utf8_string());
    }
    // The whole folder is compared, so a partly written movie, a page or a leftover temporary file
    // from any row would show, as would a link replaced by a file.
    EXPECT_EQ(Listing(out.Path()),
              (std::map<std::string, std::string>{{"plain", "file"}, {"show.swf", "link to gone/show.swf"}}));
}

// One page of one frame showing 65,536 squares at once, one more than a movie can place: the
// real publisher refuses it and the command says so, naming the page.
TEST_F(SwfPublishCommand, APageShowingMoreItemsAtOnceThanAMovieCanPlaceIsRefusedWithItsReason)
{
    const auto page = document->GetDocRoot()->GetPageAt(0);
    page->Set(NPropId::ip_AutomaticLifeTime, false);
    page->SetFrameCount(1);
    // Lays the squares out in a grid of 256 columns with a step of 2, so they do not overlap:
    // number 257 goes to (2, 2) and the last, 65535, to (510, 510).
    for (int i = 0; i <= CSwfPublish::kMaxDepth; ++i)
        page->PushBackItem(SolidRect(i % 256 * 2, i / 256 * 2, 2, 2, int(0xFF0000FFu)));
    answers = {Out("crowd.swf")};
    SSwfPublishSeams seams = Seams();
    seams.publish = SSwfPublishSeams::Defaults().publish;
    DoSwfPublish(*document, 0, seams);
    // The message counts pages from 1, so the page at index 0 is "Page 1".
    EXPECT_EQ(warnings, std::vector<wxString>{"Failed to publish.\nPage 1 cannot be published: it shows more items at "
                                              "one time than the 65535 places a movie has on its stage."});
    EXPECT_FALSE(std::filesystem::exists(out / "crowd.swf"));
    EXPECT_FALSE(std::filesystem::exists(out / "crowd.html"));
}

// A movie and its page published where links stand: written to the files the links name, the
// links kept; a link that leads nowhere refused with its reason, and no page then.
TEST_F(SwfPublishCommand, AMovieAndItsPagePublishedThroughLinksReachTheFilesTheLinksName)
{
    document->GetDocRoot()->Set(NPropId::ip_CreateHTML, true);
    for (const SLinkedName& c : LinkedNames()) {
        SCOPED_TRACE(c.what);
        CScratchDir dir;
        c.make(dir.Path(), "show.swf");
        c.make(dir.Path(), "show.html");
        // Taken after both links are made and before publishing, so the comparison below covers
        // the links themselves and whatever stands beside them.
        const auto before = Listing(dir.Path());
        warnings.clear();
        answers = {wxString::FromUTF8((dir / "show.swf").string())};
        SSwfPublishSeams seams = Seams();
        seams.publish = SSwfPublishSeams::Defaults().publish;
        DoSwfPublish(*document, 0, seams);

        auto after = Listing(dir.Path());
        // Ruffle's files are an expected addition, so entries whose names begin with "ruffle" are
        // dropped before comparing. `erase` returns the next entry, which keeps the iterator
        // valid.
        for (auto entry = after.begin(); entry != after.end();)
            entry = entry->first.rfind("ruffle", 0) == 0 ? after.erase(entry) : std::next(entry);
        EXPECT_EQ(after, before) << "links kept, nothing left beside them";
        // An empty result marks a link that leads nowhere; otherwise it is the file the link
        // names, where the bytes must arrive.
        const std::string landsIn = c.landsIn("show.swf");
        if (!landsIn.empty()) {
            EXPECT_TRUE(warnings.empty()) << warnings[0];
            // The first byte is skipped because it tells whether the movie is compressed ("FWS" or
            // "CWS"), which does not matter here.
            EXPECT_EQ(FileBytes(dir / landsIn).substr(1, 2), "WS");
            EXPECT_EQ(FileBytes(dir / c.landsIn("show.html")).substr(0, 7), "<HTML>\n");
            EXPECT_TRUE(std::filesystem::exists(dir / "ruffle" / "ruffle.js"));
        } else {
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_TRUE(warnings[0].StartsWith(S::msg_e_failed_to_publish + "\nCould not write [" +
                                               wxString::FromUTF8((dir / "show.swf").string()) + "]: "))
                << warnings[0];
            EXPECT_NE(warnings[0].utf8_string().find(c.reason("show.swf")), std::string::npos) << warnings[0];
        }
    }
}

TEST_F(SwfPublishCommand, TheTargetIsTheDocumentsOwnUnlessGiven)
{
    const struct {
        int index;
        int given;
        int passed;
    } cases[] = {{2, 0, 70}, {0, 0, 90}, {5, 0, 11}, {2, 80, 80}};
    // A given target of 0 means the document's own: index 2 passes 70. Any other value wins over
    // the document, so the same index 2 with 80 given passes 80.
    for (const auto& c : cases) {
        calls.clear();
        document->GetDocRoot()->Set(NPropId::ip_FlashVersion, c.index);
        answers = {Out("t.swf")};
        DoSwfPublish(*document, c.given, Seams());
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].target, c.passed) << c.index << " " << c.given;
    }
}

// The document's own publish settings decide the page beside the movie: none without
// "Output HTML File", and a transparent player with "Transparent Background".
TEST_F(SwfPublishCommand, TheDocumentsHtmlSettingsDecideThePageBesideTheMovie)
{
    const struct {
        bool createHtml;
        bool transparent;
    } cases[] = {{true, false}, {true, true}, {false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.createHtml << " " << c.transparent);
        // The rounds publish to one name, so a page left by the round before would make the row
        // without a page fail.
        std::filesystem::remove(out / "settings.html");
        document->GetDocRoot()->Set(NPropId::ip_CreateHTML, c.createHtml);
        document->GetDocRoot()->Set(NPropId::ip_HTML_Transparent, c.transparent);
        answers = {Out("settings.swf")};
        DoSwfPublish(*document, 0, Seams());
        EXPECT_TRUE(warnings.empty());
        ASSERT_EQ(std::filesystem::exists(out / "settings.html"), c.createHtml);
        if (!c.createHtml)
            continue;
        std::ifstream in(out / "settings.html");
        const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The page states the mode twice, as a PARAM and as an attribute, and both must follow the
        // setting. Comparing with `c.transparent` also checks that neither appears for an opaque
        // page.
        EXPECT_EQ(page.find("<PARAM NAME='wmode' VALUE='transparent'>") != std::string::npos, c.transparent);
        EXPECT_EQ(page.find("wmode='transparent'") != std::string::npos, c.transparent);
    }
}

TEST_F(SwfPublishCommand, TheMenuCommandRunsThePublishWithTheDocumentWindowsDisabled)
{
    InstallSwfPublishHandler(Seams());
    answers = {Out("menu.swf")};
    wxCommandEvent event(wxEVT_MENU, cid_swf_publish);
    document->ProcessEvent(event);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].path, Out("menu.swf"));
    // The first check is the state recorded while the publisher ran, the second the state now: the
    // frame must be disabled for the publish and usable again afterwards.
    EXPECT_FALSE(calls[0].frameEnabled);
    EXPECT_TRUE(frame->IsEnabled());
}

TEST_F(SwfPublishCommand, TheProgressDialogIsApplicationModalOverTheFrameAndGoesWithTheController)
{
    FocusTopLevel(frame);
    wxWindow* dialog = nullptr;
    {
        CProgressControler controler(S::rs_quillo_app, S::rs_pub_progress_msg0, frame);
        // The stepper takes a shared pointer, but the controller lives on the stack and must end
        // with this block. The empty deleter keeps the shared pointer from destroying it a second
        // time.
        auto shared = std::shared_ptr<CProgressControler>(&controler, [](CProgressControler*) {});
        CProgressStepper pages(shared, 4);
        pages.Progress(1);
        PumpEvents(300);
        // The dialog is found by its class among the open top-level windows.
        for (wxWindow* window : wxTopLevelWindows)
            if (wxDynamicCast(window, wxProgressDialog))
                dialog = window;
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->IsShown());
        EXPECT_FALSE(frame->IsEnabled());  // application-modal: every other window is off
        EXPECT_TRUE(SaveScreenshot(dialog, "publish_progress.png"));
    }
    // wxWidgets may put off deleting a top-level window until idle time, so events are run before
    // the list is read again.
    PumpEvents(100);
    bool stillThere = false;
    // `dialog` may point to a destroyed window by now. Only its address is compared; it must not
    // be dereferenced.
    for (wxWindow* window : wxTopLevelWindows)
        stillThere |= window == dialog;
    EXPECT_FALSE(stillThere);
    EXPECT_TRUE(frame->IsEnabled());
}

}  // namespace
