// The started program under a window manager, on a display of the test's own: where the
// start-up dialog sits, which document windows come maximised, and what the close boxes do.

#include "app/PhotoFixtures.h"
#include "document/QuilloDocument.h"
#include "model/items/LuItem.h"
#include "support/GuiTestKit.h"
#include "support/QuilloLaunch.h"
#include "support/ScreenFinder.h"
#include "support/WindowManagerDisplay.h"

#include <algorithm>
#include <cstdlib>
#include <wx/wfstream.h>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>

namespace window_manager_gui_test {

using quillo_test::CQuilloLaunch;
using quillo_test::CWindowManagerDisplay;
using quillo_test::DocumentWindowTitle;
using quillo_test::kDocumentWindowTitle;
using quillo_test::kProgramWaitMilliseconds;
using quillo_test::kQuilloProgram;
using quillo_test::kStartupTitle;
using quillo_test::SLaunchFolders;

namespace {

// The anchors match the whole title, so a longer title that merely contains New is not taken for
// the size dialog.
const char* const kSizeDialog = "^New$";

// Each test gets its own fixture object, and so its own display and folders. The launch is held by
// a local of the test body and is destroyed before both of them.
class UnderWindowManager : public quillo_test::CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        // A fatal failure here makes GoogleTest skip the test body, so no program is launched on a
        // display that is not ready.
        ASSERT_TRUE(display.Ready()) << "Xvfb with openbox did not start";
    }
    // The environment is filled in before Start, which hands it to the program. A failed start is
    // recorded but the object still comes back, so callers may use the pointer and find the
    // failure at their first window wait.
    std::unique_ptr<CQuilloLaunch> Launch(const std::vector<std::string>& args = {})
    {
        auto launch = std::make_unique<CQuilloLaunch>(kQuilloProgram, folders);
        launch->environment["DISPLAY"] = display.Name();
        if (withFixtureModules)
            launch->environment["QUILLO_MODULE_DIR"] = folders.modules;
        EXPECT_TRUE(launch->Start(args));
        return launch;
    }
    // Whether the window of the program is shown.
    static bool IsShown(CQuilloLaunch& program, unsigned long window)
    {
        // With --all a window must match the process, the visibility and the name together;
        // xdotool otherwise accepts any one of them. Error output is dropped, so a search that
        // finds nothing leaves the stream empty and the answer is false.
        std::istringstream found(quillo_test::CommandOutput(
            "xdotool search --all --pid " + std::to_string(program.Pid()) + " --onlyvisible --name '.*' 2>/dev/null"));
        for (unsigned long shown; found >> shown;)
            if (shown == window)
                return true;
        return false;
    }
    // New Document on the start-up dialog, then OK in the size dialog; the document window that
    // came (not the one given).
    static unsigned long NewDocumentFrom(CQuilloLaunch& program, unsigned long startup, unsigned long other = 0)
    {
        program.WaitIdle();
        program.Click(startup, 240, 218);  // New Document, the first button
        const unsigned long size = program.WaitWindow(kSizeDialog);
        if (!size)
            return 0;
        program.Keys(size, "Return");
        // Polls about every 100 ms for at least the program's wait limit. The search lists every
        // visible document window, so with one already open the loop passes over that id and goes
        // on until a different one appears.
        for (int i = 0; i < kProgramWaitMilliseconds / 100; ++i) {
            std::istringstream found(quillo_test::CommandOutput("xdotool search --all --pid " +
                                                                std::to_string(program.Pid()) +
                                                                " --onlyvisible --name ' - Quillo3$' 2>/dev/null"));
            for (unsigned long window; found >> window;)
                if (window != other)
                    return window;
            quillo_test::PumpEvents(100);
        }
        return 0;
    }

    CWindowManagerDisplay display;
    SLaunchFolders folders;
    // Launch reads this once, so a test sets it before launching.
    bool withFixtureModules = false;  // the program reads the fixtures in folders.modules
};

TEST_F(UnderWindowManager, TheDialogIsCentredOnlyTheFirstWindowComesMaximisedAndClosingTheLastBringsTheDialogBack)
{
    auto program = Launch();
    const unsigned long startup = program->WaitWindow(kStartupTitle);
    ASSERT_TRUE(startup) << program->Stderr();
    // The window manager may still be moving the dialog when it first appears, so the geometry is
    // read only after things settle.
    display.WaitQuiet(program->Pid());
    const auto box = CWindowManagerDisplay::Geometry(startup);
    // Compares middles, not edges. On a display 1280 wide, a dialog 480 wide passes with its left
    // edge from 376 to 424, as its middle is then within 24 of 640.
    EXPECT_NEAR(box.x + box.width / 2, display.Width() / 2, 24) << "centred across";
    EXPECT_NEAR(box.y + box.height / 2, display.Height() / 2, 40) << "centred down";

    const unsigned long first = NewDocumentFrom(*program, startup);
    ASSERT_TRUE(first);
    display.WaitQuiet(program->Pid());
    EXPECT_TRUE(CWindowManagerDisplay::IsMaximised(first)) << "the first window at launch";
    quillo_test::SaveScreenArea(wxRect(0, 0, display.Width(), display.Height()), "WindowManagerFirstWindow.png");

    // File > Show Startup Menu...: the menu opened from its title, the item reached from the
    // bottom (Exit, Preferences, upload, tags, preview, convert, publish, then this one).
    program->Click(first, 19, 12);
    // Eight steps fit a menu without recent files, as here where nothing has been saved. Each
    // recent file listed below Exit would need one more.
    program->Keys(first, "Up Up Up Up Up Up Up Up Return");
    const unsigned long again = program->WaitWindow(kStartupTitle);
    ASSERT_TRUE(again) << "the dialog from the menu";
    // The first window is still open and its title matches the search too, so it is passed in to
    // be skipped.
    const unsigned long second = NewDocumentFrom(*program, again, first);
    ASSERT_TRUE(second);
    display.WaitQuiet(program->Pid());
    EXPECT_FALSE(CWindowManagerDisplay::IsMaximised(second)) << "later windows are not maximised";
    quillo_test::SaveScreenArea(wxRect(0, 0, display.Width(), display.Height()), "WindowManagerSecondWindow.png");

    CWindowManagerDisplay::RequestClose(second);
    quillo_test::PumpEventsUntil([&] { return !IsShown(*program, second); }, kProgramWaitMilliseconds);
    // The absence of the dialog is checked only after the program settles, so that one appearing
    // shortly after the close is noticed as well.
    display.WaitQuiet(program->Pid());
    EXPECT_FALSE(program->HasWindow(kStartupTitle)) << "a window is still open";
    EXPECT_TRUE(program->HasWindow(kDocumentWindowTitle));

    CWindowManagerDisplay::RequestClose(first);
    const unsigned long last = program->WaitWindow(kStartupTitle);
    ASSERT_TRUE(last) << "closing the last window by its close box shows the dialog";
    EXPECT_TRUE(program->Running());
    CWindowManagerDisplay::RequestClose(last);
    const auto status = program->WaitExit(kProgramWaitMilliseconds);
    // An empty status means the program was still running when the time ran out; the assertion
    // also guards the dereference below.
    ASSERT_TRUE(status.has_value()) << "closing the dialog with no document open ends the program";
    EXPECT_EQ(*status, 0);
}

TEST_F(UnderWindowManager, ExitFromTheFileMenuEndsTheProgramWithoutTheStartupDialog)
{
    auto program = Launch();
    const unsigned long startup = program->WaitWindow(kStartupTitle);
    ASSERT_TRUE(startup) << program->Stderr();
    const unsigned long window = NewDocumentFrom(*program, startup);
    ASSERT_TRUE(window);
    program->WaitIdle();
    program->Click(window, 19, 12);      // File
    program->Keys(window, "Up Return");  // its last item, Exit
    bool dialogSeen = false;
    std::optional<int> status;
    // Waiting in slices of 100 ms lets the dialog be looked for between them, since one shown
    // briefly before the exit would be gone by the end. Once seen, it stays recorded.
    for (int i = 0; i < kProgramWaitMilliseconds / 100 && !status; ++i) {
        dialogSeen = dialogSeen || program->HasWindow(kStartupTitle);
        status = program->WaitExit(100);
    }
    ASSERT_TRUE(status.has_value()) << "Exit ends the program";
    EXPECT_EQ(*status, 0);
    EXPECT_FALSE(dialogSeen) << "and never shows the start-up dialog";
}

TEST_F(UnderWindowManager, APhotoSlideShowMadeWithTheWizardAndSavedHoldsThePhotosAtTheTemplatesInterval)
{
    // The wizard offers the fixture's slide-show template alone.
    withFixtureModules = true;
    const std::string modules = folders.modules;
    // The template and the photos are written before the launch, so they are in place when the
    // program looks for them.
    photo_test::SlideShowTemplate(std::filesystem::path(modules) / "digicam" / "slideshow", "show");
    std::vector<std::string> photos;
    // The last argument becomes 40, 100 and 160, which gives each photo its own value and stays
    // within an unsigned char.
    for (int k = 0; k < 3; ++k)
        photos.push_back(photo_test::Photo(folders.home, "photo" + std::to_string(k) + ".png",
                                           static_cast<unsigned char>(60 * k + 40)));
    auto program = Launch();
    const unsigned long startup = program->WaitWindow(kStartupTitle);
    ASSERT_TRUE(startup) << program->Stderr();
    // Each new window is placed by the window manager before it is clicked.
    display.WaitQuiet(program->Pid());
    program->Click(startup, 240, 329);  // Photo Wizard, the fourth button
    const unsigned long wizard = program->WaitWindow("Photo");
    ASSERT_TRUE(wizard);
    display.WaitQuiet(program->Pid());
    program->Click(wizard, 55, 74);  // "SlideShow"
    program->Keys(wizard, "alt+n");
    // The wizard's next page fills and draws itself after it is shown (thumbnails, the focus):
    // each is clicked once its picture holds still.
    ASSERT_TRUE(quillo_test::ShotOnceStill(*program, wizard, "PhotoWizardTemplates.png").IsOk());
    program->Click(wizard, 63, 88);  // the template's thumbnail
    program->Keys(wizard, "alt+n");
    ASSERT_TRUE(quillo_test::ShotOnceStill(*program, wizard, "PhotoWizardPhotos.png").IsOk());
    for (const std::string& photo : photos) {
        program->Keys(wizard, "Return");  // Add to List, which holds the focus
        const unsigned long chooser = program->WaitWindow("^Select Image$");
        ASSERT_TRUE(chooser) << "the file chooser";
        display.WaitQuiet(program->Pid());
        // Ctrl+L opens the path entry of the GTK file chooser, so the full path can be typed
        // whatever folder it shows.
        program->Keys(chooser, "ctrl+l");
        program->Type(chooser, photo);
        program->Keys(chooser, "Return");
        // The next round waits for a chooser of the same title, so this one has to be gone first
        // or it would be found again.
        EXPECT_TRUE(quillo_test::PumpEventsUntil([&] { return !program->HasWindow("^Select Image$"); },
                                                 quillo_test::kProgramWaitMilliseconds))
            << "the file chooser closes";
    }
    program->WaitIdle();
    quillo_test::SaveScreenArea(wxRect(0, 0, display.Width(), display.Height()), "PhotoWizardThreePhotos.png");
    program->Click(wizard, 399, 328);  // Done
    unsigned long window = 0;
    for (int i = 0; i < kProgramWaitMilliseconds / 100 && !window; ++i) {
        window = program->WaitWindow(kDocumentWindowTitle, 100);
    }
    ASSERT_TRUE(window) << "the slide show opens in a document window";
    program->WaitIdle();
    program->Keys(window, "ctrl+s");
    const unsigned long saveAs = program->WaitWindow("^Save As$");
    ASSERT_TRUE(saveAs);
    const std::string path = folders.home + "/holiday.qlo";
    // Selects the proposed name so that the typed path replaces it.
    program->Keys(saveAs, "ctrl+a");
    program->Type(saveAs, path);
    program->Keys(saveAs, "Return");
    // The new title is the sign that the save went through, so the file is read only after it.
    ASSERT_TRUE(program->WaitWindow(DocumentWindowTitle("holiday"))) << "saved under the typed name";

    CQuilloDocument doc;
    {
        wxFileInputStream in(wxString::FromUTF8(path));
        ASSERT_TRUE(in.IsOk());
        doc.ReadRoot(in);
    }
    const auto page = doc.GetDocRoot()->GetPageAt(0);
    // Fatal, because the loop below reads items 0 to 2 and needs them to exist.
    ASSERT_EQ(page->GetItemCount(), 3) << "one copy of the placeholder per photo, the marker gone";
    std::vector<int> starts;
    for (int k = 0; k < 3; ++k)
        starts.push_back(page->GetItemAt(k)->GetStart());
    // Sorting leaves the order of the items on the page out of the comparison; only the start
    // times count, with photo k due at 30 * k.
    std::sort(starts.begin(), starts.end());
    EXPECT_EQ(starts, (std::vector<int>{0, 30, 60}));
}

}  // namespace

}  // namespace window_manager_gui_test
