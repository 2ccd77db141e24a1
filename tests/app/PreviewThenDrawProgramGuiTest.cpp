// The started program draws off screen after previews: the preview's web view shares the process
// with the off-screen drawing (whose display the web engine terminates once, when its first view
// is made), so after one preview and after two, a video export must still draw every frame and
// a document opened afterwards must get page thumbnails with its items on them. As shipped, the
// player is made ready as the document window opens, and an F5 at once shows the movie.

#include "document/QuilloDocument.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "SavedDocumentKit.h"
#include "publish/VideoReadBack.h"
#include "support/GuiTestKit.h"
#include "support/QuilloLaunch.h"
#include "support/ScreenFinder.h"
#include "support/WindowManagerDisplay.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/wfstream.h>

namespace fs = std::filesystem;
using quillo_test::CQuilloLaunch;
using quillo_test::CWindowManagerDisplay;
using quillo_test::DocumentWindowTitle;
using quillo_test::kDocumentWindowTitle;
using quillo_test::kProgramWaitMilliseconds;
using quillo_test::kQuilloProgram;
using quillo_test::kStartupTitle;
using quillo_test::SLaunchFolders;

namespace {

// A 320 x 240 document of two pages: a rectangle of the first colour living 6 frames, then one
// of the second living 4. Answers the pages' frames.
int WriteDocument(const std::string& path, unsigned first, unsigned second)
{
    CQuilloDocument doc;
    const auto root = doc.GetDocRoot();
    root->SetSize(luwx::geom::CSizeI(320, 240));
    auto one = quillo_test::NewRect(160, 120, first);
    one->Set(NPropId::ip_LifeTime, 6);
    root->GetPageAt(0)->PushBackItem(one);
    auto page = CLuPage::New();
    page->Init();
    page->Set(NPropId::ip_Title, wxString("Two"));
    root->PushBackPage(page);
    auto two = quillo_test::NewRect(160, 120, second);
    two->Set(NPropId::ip_LifeTime, 4);
    root->GetPageAt(1)->PushBackItem(two);
    wxFileOutputStream out(wxString::FromUTF8(path));
    doc.WriteRoot(out);
    int frames = 0;
    for (int p = 0; p < root->GetPageCount(); ++p)
        frames += root->GetPageAt(p)->GetFrameCount();
    return frames;
}

// How many pixels of the picture lie within 12 of the colour in each channel.
int PixelsNear(const wxImage& image, const wxColour& colour)
{
    int count = 0;
    if (!image.IsOk())
        return 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            count += std::abs(image.GetRed(x, y) - colour.Red()) <= 12 &&
                     std::abs(image.GetGreen(x, y) - colour.Green()) <= 12 &&
                     std::abs(image.GetBlue(x, y) - colour.Blue()) <= 12;
    return count;
}

class PreviewThenDraw : public quillo_test::CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        ASSERT_TRUE(display.Ready()) << "Xvfb with openbox did not start";
    }

    // shipped: the environment the program ships with, where the player is made ready as the
    // first document window opens, and not left to the first preview as the tests' one does.
    std::unique_ptr<CQuilloLaunch> Launch(const std::vector<std::string>& args, bool shipped = false)
    {
        auto launch = std::make_unique<CQuilloLaunch>(kQuilloProgram, folders);
        launch->environment["DISPLAY"] = display.Name();
        if (shipped)
            launch->environment["QUILLO_PREPARE_PLAYER"] = std::nullopt;
        EXPECT_TRUE(launch->Start(args));
        return launch;
    }

    // F5, the preview window, the movie's first page in it (the first colour on its picture),
    // then the window manager's close request and the window gone. False when a step did not
    // come.
    bool PreviewAndClose(unsigned long window, const wxColour& shown, const std::string& shot)
    {
        return SecondsToShow(window, shown, shot) >= 0;
    }

    // The same, answering the seconds from F5 to the first page's colour in the window (as the
    // screen is read every few tenths of a second); negative when a step did not come.
    double SecondsToShow(unsigned long window, const wxColour& shown, const std::string& shot)
    {
        const auto asked = std::chrono::steady_clock::now();
        program->Keys(window, "F5");
        const unsigned long preview = program->WaitWindow("^Preview window");
        if (!preview)
            return -1;
        // A player that drew nothing twice is named in the program's log: the wait ends there.
        bool failed = false;
        const bool played = quillo_test::PumpEventsUntil(
                                [&] {
                                    failed =
                                        program->Stderr().find("preview: the movie was not shown") != std::string::npos;
                                    return failed || PixelsNear(quillo_test::ShotOfWindow(preview, shot), shown) > 100;
                                },
                                kProgramWaitMilliseconds) &&
                            !failed;
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - asked;
        return Close(preview) && played ? took.count() : -1;
    }

    // The window manager's close request, and the window gone.
    bool Close(unsigned long preview)
    {
        CWindowManagerDisplay::RequestClose(preview);
        return quillo_test::PumpEventsUntil([&] { return !program->HasWindow("^Preview window"); },
                                            kProgramWaitMilliseconds);
    }

    // File > Export to video... (the ninth entry the keys reach: Save is off in a saved
    // document), OK on the path the dialog proposes; waits for that video (written whole under
    // another name and then renamed) and for the progress dialog to go. The walk starts once the
    // window manager has given the window the keyboard back after the preview; a walk whose keys
    // a busy machine let fall before the menu was up is closed with Esc and walked once more.
    bool ExportVideo(unsigned long window, const std::string& video)
    {
        quillo_test::PumpEventsUntil([&] { return quillo_test::ActiveWindow() == window; }, 20000);
        program->WaitIdle();
        unsigned long dialog = 0;
        for (int walk = 0; walk < 2 && !dialog; ++walk) {
            if (walk) {
                quillo_test::SaveScreenArea(wxRect(0, 0, display.Width(), display.Height()),
                                            "preview-then-draw-missed.png");
                std::cerr << "the menu walk did not reach the export; walking it again\n";
                program->KeysOneByOne("Escape Escape Escape");
            }
            program->WalkMenu(window, "Down Down Down Down Down Down Down Down Down");
            quillo_test::SaveScreenArea(wxRect(0, 0, display.Width(), display.Height()), "preview-then-draw-menu.png");
            program->KeysOneByOne("Return");
            dialog = program->WaitWindow("^Export Video$", 30000);
        }
        if (!dialog)
            return false;
        quillo_test::SaveScreenArea(wxRect(0, 0, display.Width(), display.Height()), "preview-then-draw-export.png");
        program->Keys(dialog, "Return");
        return quillo_test::PumpEventsUntil([&] { return fs::exists(video); }, kProgramWaitMilliseconds) &&
               quillo_test::PumpEventsUntil([&] { return !program->HasWindow("^Exporting to video$"); },
                                            kProgramWaitMilliseconds);
    }

    // Hands the document to the running program as a second start does, and answers its window
    // once its page pane shows the second page's colour on a thumbnail (the stage shows the
    // first page, which lacks that colour); 0 when it did not.
    unsigned long OpenAndFindThumbnail(const std::string& path, const std::string& title, const wxColour& second,
                                       const std::string& shot)
    {
        auto hand = Launch({path});
        EXPECT_TRUE(hand->WaitExit(kProgramWaitMilliseconds)) << "the second start hands the document over and ends";
        EXPECT_NE(hand->Stderr().find("the documents were handed to it"), std::string::npos) << hand->Stderr();
        const unsigned long window = program->WaitWindow(title);
        if (!window)
            return 0;
        return quillo_test::PumpEventsUntil(
                   [&] { return PixelsNear(quillo_test::ShotOfWindow(window, shot), second) > 20; },
                   kProgramWaitMilliseconds)
                   ? window
                   : 0;
    }

    // The seconds the first and the second F5 of a program started as shipped take to show the
    // movie (written to the standard error), after the window has stood the while, and when
    // closeFirst is set after a first preview closed while it still said "Loading…" and the window
    // has stood standAfterClose again; the player's web process goes on through that close.
    std::pair<double, double> FirstAndSecondF5(int standMilliseconds, bool closeFirst, const std::string& shot,
                                               int standAfterClose = 0)
    {
        const wxColour red(255, 0, 0);
        const std::string show = folders.home + "/show.qlo";
        WriteDocument(show, 0xFF0000FF, 0xFFFF0000);  // red, then blue
        program = Launch({show}, true);
        const unsigned long window = program->WaitWindow(DocumentWindowTitle("show"));
        EXPECT_TRUE(window) << program->Stderr();
        if (!window)
            return {-1, -1};
        quillo_test::PumpEvents(standMilliseconds);
        if (closeFirst) {
            program->Keys(window, "F5");
            const unsigned long preview = program->WaitWindow("^Preview window");
            EXPECT_TRUE(preview) << program->Stderr();
            quillo_test::SaveScreenArea(wxRect(0, 0, display.Width(), display.Height()), shot + "-loading.png");
            const std::string webProcess = WebProcesses();
            EXPECT_TRUE(preview && Close(preview));
            // The window stands again as long after the close.
            quillo_test::PumpEvents(standAfterClose);
            EXPECT_EQ(WebProcesses(), webProcess) << "the player's web process was ended and another started";
            quillo_test::PumpEventsUntil([&] { return quillo_test::ActiveWindow() == window; }, 20000);
        }
        const double first = SecondsToShow(window, red, shot + "-1.png");
        quillo_test::PumpEventsUntil([&] { return quillo_test::ActiveWindow() == window; }, 20000);
        const double second = SecondsToShow(window, red, shot + "-2.png");
        std::cerr << shot << ": the first F5 showed the movie in " << first << " s, the second in " << second << " s\n";
        EXPECT_GE(first, 0) << program->Stderr();
        EXPECT_GE(second, 0) << program->Stderr();
        EXPECT_EQ(program->Stderr().find("player error:"), std::string::npos) << program->Stderr();
        program->Keys(window, "ctrl+q");
        EXPECT_EQ(program->WaitExit(kProgramWaitMilliseconds), 0) << program->Stderr();
        return {first, second};
    }

    // The process ids of the program's web engine content processes: the player's.
    std::string WebProcesses()
    {
        return quillo_test::CommandOutput("pgrep -P " + std::to_string(program->Pid()) + " -f WebKitWebProcess");
    }

    CWindowManagerDisplay display;
    SLaunchFolders folders;
    std::unique_ptr<CQuilloLaunch> program;
};

TEST_F(PreviewThenDraw, AfterOneAndAfterTwoPreviewsVideosAndThumbnailsStillDraw)
{
    const wxColour red(255, 0, 0), blue(0, 0, 255), green(0, 192, 0), yellow(255, 255, 0);
    const std::string show = folders.home + "/show.qlo";
    const int frames = WriteDocument(show, 0xFF0000FF, 0xFFFF0000);  // red, then blue
    ASSERT_EQ(frames, 6 + 4);
    program = Launch({show});
    const unsigned long window = program->WaitWindow(DocumentWindowTitle("show"));
    ASSERT_TRUE(window) << program->Stderr();

    // The export proposes the saved document's folder and name.
    const std::string proposed = folders.home + "/show.mov";
    const struct {
        int previews;          // in this run so far, after this step's
        std::string other;     // a document opened afterwards
        wxColour otherColour;  // its second page's colour
    } steps[] = {
        {1, folders.home + "/green.qlo", green},
        {2, folders.home + "/yellow.qlo", yellow},
    };
    int previews = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(std::to_string(step.previews) + " previews");
        for (; previews < step.previews; ++previews)
            ASSERT_TRUE(PreviewAndClose(window, red, "preview-then-draw-preview-" + std::to_string(previews) + ".png"))
                << program->Stderr();

        ASSERT_TRUE(ExportVideo(window, proposed)) << program->Stderr();
        EXPECT_FALSE(program->HasWindow(kStartupTitle)) << "no message box";
        const quillo_test::SDecodedVideo video = quillo_test::DecodeVideo(proposed);
        fs::remove(proposed);  // the next export asks no question about replacing it
        ASSERT_TRUE(video.error.empty()) << video.error;
        ASSERT_EQ(static_cast<int>(video.frames.size()), frames);
        // The first page's rectangle in the middle of its frames, the second's in its own.
        const auto* first = video.Pixel(0, 160, 120);
        const auto* last = video.Pixel(frames - 1, 160, 120);
        EXPECT_GT(first[0], 200);
        EXPECT_LT(first[2], 60);
        EXPECT_LT(last[0], 60);
        EXPECT_GT(last[2], 200);

        WriteDocument(
            step.other, 0xFFFFFFFF,
            0xFF000000 | step.otherColour.Blue() << 16 | step.otherColour.Green() << 8 | step.otherColour.Red());
        const std::string shot = "preview-then-draw-thumbnails-" + std::to_string(step.previews) + ".png";
        EXPECT_TRUE(OpenAndFindThumbnail(step.other, "^" + fs::path(step.other).stem().string() + kDocumentWindowTitle,
                                         step.otherColour, shot))
            << "no thumbnail of the second page in " << quillo_test::ScreenshotPath(shot);
    }
    EXPECT_TRUE(program->Running());
    // The program keeps the previews' player between them and still ends at once when asked.
    program->Keys(window, "ctrl+q");
    EXPECT_EQ(program->WaitExit(kProgramWaitMilliseconds), 0) << program->Stderr();
}

// As shipped the player is made ready as the window opens. A preview asked for at once, or as the
// player's WebAssembly has been compiled (while its player page still builds its own player), takes
// the player as it becomes ready and shows the movie's first page; the next preview does too, and
// the player writes no error on the way. The player page's own player, ended while the preview
// window showed its view, left callbacks that failed as the movie began to load; ended once the
// preview had closed, it left one that failed as the next preview showed the view again.
TEST_F(PreviewThenDraw, AsShippedAnF5AsTheWindowOpensShowsTheMovie)
{
    const wxColour red(255, 0, 0);
    const std::string show = folders.home + "/show.qlo";
    WriteDocument(show, 0xFF0000FF, 0xFFFF0000);  // red, then blue
    const struct {
        const char* when;
        const char* after;  // the player's log line the first F5 waits for, if any
        const char* shot;   // the screenshots' names begin so
    } cases[] = {
        {"as the window opens", nullptr, "preview-as-shipped-at-once"},
        {"as the player has compiled", "WASM module has been initialized", "preview-as-shipped-compiled"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        program = Launch({show}, true);
        const unsigned long window = program->WaitWindow(DocumentWindowTitle("show"));
        ASSERT_TRUE(window) << program->Stderr();
        if (c.after) {
            ASSERT_TRUE(quillo_test::PumpEventsUntil(
                [&] { return program->Stderr().find(c.after) != std::string::npos; }, kProgramWaitMilliseconds))
                << program->Stderr();
        }
        EXPECT_TRUE(PreviewAndClose(window, red, std::string(c.shot) + ".png")) << program->Stderr();
        quillo_test::PumpEventsUntil([&] { return quillo_test::ActiveWindow() == window; }, 20000);
        EXPECT_TRUE(PreviewAndClose(window, red, std::string(c.shot) + "-again.png")) << program->Stderr();
        EXPECT_EQ(program->Stderr().find("player error:"), std::string::npos) << program->Stderr();
        EXPECT_TRUE(program->Running());
        program->Keys(window, "ctrl+q");
        EXPECT_EQ(program->WaitExit(kProgramWaitMilliseconds), 0) << program->Stderr();
    }
}

// As shipped, once the window has stood ten seconds, the first F5 shows the movie within half a
// second of the second: the player has been compiled and has rehearsed a preview by then, on the
// screen, so that the graphics driver had built what the first preview's drawing needs (on the
// test's software-rendered display, where each program starts with no driver cache of its own,
// the first took 0.9 to 1.5 s against 0.45 to 0.7 s for the second without the rehearsal). It runs
// alone (tests/app/SerialTests.cmake): a test beside it on a machine of two processors stretches
// either preview by a second now and then. QUILLO_FIRST_PREVIEW_STAND (seconds) sets another
// while.
TEST_F(PreviewThenDraw, AsShippedTheFirstF5AfterTheWindowHasStoodIsAsQuickAsTheSecond)
{
    const char* stand = std::getenv("QUILLO_FIRST_PREVIEW_STAND");
    const auto [first, second] =
        FirstAndSecondF5(stand ? std::atoi(stand) * 1000 : 10000, false, "first-preview-stood");
    EXPECT_LE(first, second + 0.5);
}

// As shipped, a first preview closed while it still says "Loading…" leaves the player being made
// (its web process, its page and the movie it was reading) rather than starting it over, and the
// player rehearses once it is ready, since that preview drew nothing: ten seconds later the next
// F5 shows the movie within half a second of the one after it (without the rehearsal, 1.36 to
// 1.48 s against 0.74 to 0.98 s). Run alone, as the test above.
TEST_F(PreviewThenDraw, AsShippedAFirstPreviewClosedWhileLoadingLeavesThePlayerBeingMade)
{
    const auto [first, second] = FirstAndSecondF5(0, true, "first-preview-closed", 10000);
    EXPECT_GE(first, 0);
    EXPECT_GE(second, 0);
    EXPECT_LE(first, second + 0.5);
}

}  // namespace
