// The started program under a window manager, on a display of the test's own: where the
// start-up dialog sits, which document windows come maximised, and what the close boxes do.

#include "support/GuiTestKit.h"
#include "support/QuilloLaunch.h"
#include "support/WindowManagerDisplay.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>

using quillo_test::CQuilloLaunch;
using quillo_test::CWindowManagerDisplay;
using quillo_test::SLaunchFolders;

namespace {

const char* const kProgram = QUILLO_EXECUTABLE;
const int kWait = 15000;
const char* const kDocumentWindow = " - Quillo3$";
const char* const kSizeDialog = "^New$";
const char* const kStartup = "^Quillo3$";

class UnderWindowManager : public quillo_test::CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        ASSERT_TRUE(display.Ready()) << "Xvfb with openbox did not start";
    }
    std::unique_ptr<CQuilloLaunch> Launch(const std::vector<std::string>& args = {})
    {
        auto launch = std::make_unique<CQuilloLaunch>(kProgram, folders);
        launch->environment["DISPLAY"] = display.Name();
        EXPECT_TRUE(launch->Start(args));
        return launch;
    }
    // New Document on the start-up dialog, then OK in the size dialog; the document window that
    // came (not the one given).
    static unsigned long NewDocumentFrom(CQuilloLaunch& program, unsigned long startup, unsigned long other = 0)
    {
        quillo_test::PumpEvents(300);
        program.Click(startup, 240, 218);  // New Document, the first button
        const unsigned long size = program.WaitWindow(kSizeDialog, kWait);
        if (!size)
            return 0;
        program.Keys(size, "Return");
        for (int i = 0; i < kWait / 100; ++i) {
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
};

TEST_F(UnderWindowManager, TheDialogIsCentredOnlyTheFirstWindowComesMaximisedAndClosingTheLastBringsTheDialogBack)
{
    auto program = Launch();
    const unsigned long startup = program->WaitWindow(kStartup, kWait);
    ASSERT_TRUE(startup) << program->Stderr();
    quillo_test::PumpEvents(500);
    const auto box = CWindowManagerDisplay::Geometry(startup);
    EXPECT_NEAR(box.x + box.width / 2, display.Width() / 2, 24) << "centred across";
    EXPECT_NEAR(box.y + box.height / 2, display.Height() / 2, 40) << "centred down";

    const unsigned long first = NewDocumentFrom(*program, startup);
    ASSERT_TRUE(first);
    quillo_test::PumpEvents(800);
    EXPECT_TRUE(CWindowManagerDisplay::IsMaximised(first)) << "the first window at launch";
    quillo_test::SaveScreenArea(wxRect(0, 0, display.Width(), display.Height()), "WindowManagerFirstWindow.png");

    // File > Show Startup Menu...: the menu opened from its title, the item reached from the
    // bottom (Exit, Preferences, upload, tags, preview, convert, publish, then this one).
    program->Click(first, 19, 12);
    program->Keys(first, "Up Up Up Up Up Up Up Up Return");
    const unsigned long again = program->WaitWindow(kStartup, kWait);
    ASSERT_TRUE(again) << "the dialog from the menu";
    const unsigned long second = NewDocumentFrom(*program, again, first);
    ASSERT_TRUE(second);
    quillo_test::PumpEvents(800);
    EXPECT_FALSE(CWindowManagerDisplay::IsMaximised(second)) << "later windows are not maximised";
    quillo_test::SaveScreenArea(wxRect(0, 0, display.Width(), display.Height()), "WindowManagerSecondWindow.png");

    CWindowManagerDisplay::RequestClose(second);
    quillo_test::PumpEvents(800);
    EXPECT_FALSE(program->HasWindow(kStartup)) << "a window is still open";
    EXPECT_TRUE(program->HasWindow(kDocumentWindow));

    CWindowManagerDisplay::RequestClose(first);
    const unsigned long last = program->WaitWindow(kStartup, kWait);
    ASSERT_TRUE(last) << "closing the last window by its close box shows the dialog";
    EXPECT_TRUE(program->Running());
    CWindowManagerDisplay::RequestClose(last);
    const auto status = program->WaitExit(kWait);
    ASSERT_TRUE(status.has_value()) << "closing the dialog with no document open ends the program";
    EXPECT_EQ(*status, 0);
}

TEST_F(UnderWindowManager, ExitFromTheFileMenuEndsTheProgramWithoutTheStartupDialog)
{
    auto program = Launch();
    const unsigned long startup = program->WaitWindow(kStartup, kWait);
    ASSERT_TRUE(startup) << program->Stderr();
    const unsigned long window = NewDocumentFrom(*program, startup);
    ASSERT_TRUE(window);
    quillo_test::PumpEvents(500);
    program->Click(window, 19, 12);  // File
    program->Keys(window, "Up Return");  // its last item, Exit
    bool dialogSeen = false;
    std::optional<int> status;
    for (int i = 0; i < kWait / 100 && !status; ++i) {
        dialogSeen = dialogSeen || program->HasWindow(kStartup);
        status = program->WaitExit(100);
    }
    ASSERT_TRUE(status.has_value()) << "Exit ends the program";
    EXPECT_EQ(*status, 0);
    EXPECT_FALSE(dialogSeen) << "and never shows the start-up dialog";
}

}  // namespace
