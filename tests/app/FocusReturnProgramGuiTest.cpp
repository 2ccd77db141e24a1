// The started program under a window manager with two documents: a dialog opened from the first
// (HTML source, new text, preview), closed in any way, gives the front and the keyboard back to it.

#include "SavedDocumentKit.h"
#include "support/GuiTestKit.h"
#include "support/QuilloLaunch.h"
#include "support/ScreenFinder.h"
#include "support/WindowManagerDisplay.h"

#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using quillo_test::ActiveWindow;
using quillo_test::CommandOutput;
using quillo_test::CQuilloLaunch;
using quillo_test::CWindowManagerDisplay;
using quillo_test::DocumentWindowTitle;
using quillo_test::kProgramWaitMilliseconds;
using quillo_test::kQuilloProgram;
using quillo_test::SLaunchFolders;

namespace {

// How long the window manager may take to act on the program's raise and focus requests once
// the program is idle again.
constexpr int kManagerWaitMilliseconds = 20000;

// The managed windows from the bottom of the stack to the top.
std::vector<unsigned long> Stacking()
{
    std::string list = CommandOutput("xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null");
    const auto hash = list.find('#');
    std::vector<unsigned long> windows;
    if (hash == std::string::npos)
        return windows;
    for (char& c : list)
        if (c == ',')
            c = ' ';
    std::istringstream ids(list.substr(hash + 1));
    for (std::string id; ids >> id;)
        windows.push_back(std::stoul(id, nullptr, 16));
    return windows;
}

bool IsAbove(unsigned long upper, unsigned long lower)
{
    const auto stack = Stacking();
    const auto up = std::find(stack.begin(), stack.end(), upper);
    const auto low = std::find(stack.begin(), stack.end(), lower);
    return up != stack.end() && low != stack.end() && up > low;
}

// One way a dialog of the first document is opened and closed.
struct SDialogCase {
    const char* name;
    const char* title;  // the dialog's title, as a pattern
    std::function<void(CQuilloLaunch&, unsigned long document)> open;
    std::function<void(CQuilloLaunch&, unsigned long dialog)> close;
};

void OpenHtmlSource(CQuilloLaunch& program, unsigned long document)
{
    // File > HTML Source..., the eleventh entry the keys reach (Save is off in a saved document).
    program.WalkMenu(document, "Down Down Down Down Down Down Down Down Down Down Down Return");
}

void OpenTextDialog(CQuilloLaunch& program, unsigned long document)
{
    // Items > Add items > Text..., the eighth entry of the submenu.
    program.WalkMenu(document, "Right Right Right Right Down Right Down Down Down Down Down Down Down Return");
}

void OpenPreview(CQuilloLaunch& program, unsigned long document)
{
    program.Keys(document, "F5");
}

// Clicks the HTML source dialog's Close button, the last button of its bottom right corner.
void ClickCloseButton(CQuilloLaunch& program, unsigned long dialog)
{
    const auto box = CWindowManagerDisplay::Geometry(dialog);
    program.Click(dialog, box.width - 50, box.height - 24);
}

// Whether the window shows the documents' red rectangle (some hundreds of its pixels).
bool ShowsTheRedRectangle(unsigned long window)
{
    const wxImage shot = quillo_test::ShotOfWindow(window, "focus-return-preview-page.png");
    int red = 0;
    for (int y = 0; shot.IsOk() && y < shot.GetHeight(); ++y)
        for (int x = 0; x < shot.GetWidth(); ++x)
            red += shot.GetRed(x, y) > 230 && shot.GetGreen(x, y) < 30 && shot.GetBlue(x, y) < 30;
    return red > 1000;
}

// Once the preview plays the document, clicks into its page, which then has the keyboard, and
// presses the key.
void KeyOnThePage(CQuilloLaunch& program, unsigned long dialog, const std::string& key)
{
    // A player that drew nothing twice is named in the program's log: the wait ends there.
    const auto failed = [&] { return program.Stderr().find("preview: the movie was not shown") != std::string::npos; };
    EXPECT_TRUE(quillo_test::PumpEventsUntil([&] { return failed() || ShowsTheRedRectangle(dialog); },
                                             kProgramWaitMilliseconds) &&
                !failed())
        << "the preview played the document; " << program.Stderr();
    program.Click(dialog, 60, 60);
    program.Keys(dialog, key);
}

class FocusReturn : public quillo_test::CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        ASSERT_TRUE(display.Ready()) << "Xvfb with openbox did not start";
    }

    // Starts the program on two saved documents and answers their windows, the first one
    // activated by the window manager (in front, with the keyboard).
    bool StartWithTwoDocuments(unsigned long& first, unsigned long& second)
    {
        const std::string one = folders.home + "/first.qlo", two = folders.home + "/second.qlo";
        quillo_test::WriteTwoRectangles(one);
        quillo_test::WriteTwoRectangles(two);
        program = std::make_unique<CQuilloLaunch>(kQuilloProgram, folders);
        program->environment["DISPLAY"] = display.Name();
        if (!program->Start({one, two}))
            return false;
        first = program->WaitWindow(DocumentWindowTitle("first"));
        second = program->WaitWindow(DocumentWindowTitle("second"));
        if (!first || !second)
            return false;
        CommandOutput("xdotool windowactivate --sync " + std::to_string(first) + " 2>/dev/null");
        program->WaitIdle();
        return quillo_test::PumpEventsUntil([&] { return ActiveWindow() == first && IsAbove(first, second); },
                                            kManagerWaitMilliseconds);
    }

    CWindowManagerDisplay display;
    SLaunchFolders folders;
    std::unique_ptr<CQuilloLaunch> program;
};

}  // namespace

TEST_F(FocusReturn, ADialogClosedInTheFirstOfTwoDocumentsLeavesTheNextKeyToTheFirst)
{
    const SDialogCase cases[] = {
        {"html-source-close-button", "^Create the HTML/XHTML source$", OpenHtmlSource, ClickCloseButton},
        {"html-source-escape", "^Create the HTML/XHTML source$", OpenHtmlSource,
         [](CQuilloLaunch& p, unsigned long dialog) { p.Keys(dialog, "Escape"); }},
        {"text-escape", "^New - Texts$", OpenTextDialog,
         [](CQuilloLaunch& p, unsigned long dialog) { p.Keys(dialog, "Escape"); }},
        {"preview-close-box", "^Preview window$", OpenPreview,
         [](CQuilloLaunch&, unsigned long dialog) { CWindowManagerDisplay::RequestClose(dialog); }},
        {"preview-escape", "^Preview window$", OpenPreview,
         [](CQuilloLaunch& p, unsigned long dialog) { KeyOnThePage(p, dialog, "Escape"); }},
        {"preview-ctrl-w", "^Preview window$", OpenPreview,
         [](CQuilloLaunch& p, unsigned long dialog) { KeyOnThePage(p, dialog, "ctrl+w"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        unsigned long first = 0, second = 0;
        ASSERT_TRUE(StartWithTwoDocuments(first, second)) << (program ? program->Stderr() : std::string());

        c.open(*program, first);
        const unsigned long dialog = program->WaitWindow(c.title);
        ASSERT_TRUE(dialog) << program->Stderr();
        quillo_test::SaveScreenArea(wxRect(0, 0, display.Width(), display.Height()),
                                    std::string("focus-return-") + c.name + "-open.png");
        c.close(*program, dialog);
        ASSERT_TRUE(
            quillo_test::PumpEventsUntil([&] { return !program->HasWindow(c.title); }, kProgramWaitMilliseconds))
            << "the dialog closed";
        program->WaitIdle();
        EXPECT_TRUE(quillo_test::PumpEventsUntil([&] { return ActiveWindow() == first && IsAbove(first, second); },
                                                 kManagerWaitMilliseconds))
            << "the first document in front with the keyboard; active now: " << ActiveWindow();
        quillo_test::SaveScreenArea(wxRect(0, 0, display.Width(), display.Height()),
                                    std::string("focus-return-") + c.name + ".png");

        // The next key, sent to whatever has the keyboard: Ctrl+W closes the first document.
        program->KeysOneByOne("ctrl+w");
        EXPECT_TRUE(quillo_test::PumpEventsUntil([&] { return !program->HasWindow(DocumentWindowTitle("first")); },
                                                 kManagerWaitMilliseconds))
            << "the key closed the first document";
        EXPECT_TRUE(program->HasWindow(DocumentWindowTitle("second"))) << "and left the second open";
        program.reset();
    }
}
