// The started program under a window manager, its document window at 860 x 645: editing a
// movie clip named with 120 characters and making a flip animation (its controls in the editing
// window's strip) change neither the window's size nor its three columns' widths; the
// library's entries show their names inside the pane. Screenshots of each step.

#include "PaneFitDocumentKit.h"
#include "support/GuiTestKit.h"
#include "support/QuilloLaunch.h"
#include "support/ScreenFinder.h"
#include "support/WindowManagerDisplay.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <cstdio>
#include <ostream>
#include <optional>
#include <sstream>

namespace steady_width_program_gui_test {

using quillo_test::CQuilloLaunch;
using quillo_test::CWindowManagerDisplay;
using quillo_test::DocumentWindowTitle;
using quillo_test::kProgramWaitMilliseconds;
using quillo_test::kQuilloProgram;
using quillo_test::SLaunchFolders;

namespace {

const wxString kClipName = "Clip" + wxString('n', 112) + "-end";  // 120 characters

// The window's client size and its columns, read off the display: the timeline (a window of
// its own on the display, as every OpenGL canvas) spans the middle column, so what lies left of
// it is the material column with its splitter strip and what lies right of it the library and
// property column with its strip.
struct SColumns {
    int width = 0, height = 0, left = 0, middle = 0, right = 0;
    bool operator==(const SColumns& o) const
    {
        return width == o.width && height == o.height && left == o.left && middle == o.middle && right == o.right;
    }
};

std::ostream& operator<<(std::ostream& out, const SColumns& c)
{
    return out << "window " << c.width << " x " << c.height << ": " << c.left << " | " << c.middle << " | " << c.right;
}

std::optional<SColumns> ColumnsOf(unsigned long window)
{
    const auto client = CWindowManagerDisplay::Geometry(window);
    // Lines such as "     0x400110 (has no name): ()  466x110+124+488  +334+685".
    std::istringstream lines(quillo_test::CommandOutput("xwininfo -children -id " + std::to_string(window)));
    std::optional<wxRect> lowest;
    for (std::string line; std::getline(lines, line);) {
        const size_t at = line.find("()  ");
        int w = 0, h = 0, x = 0, y = 0;
        if (at == std::string::npos || std::sscanf(line.c_str() + at + 4, "%dx%d+%d+%d", &w, &h, &x, &y) != 4)
            continue;
        if (w > 1 && h > 1 && (!lowest || y > lowest->y))
            lowest = wxRect(x, y, w, h);
    }
    if (!lowest)
        return std::nullopt;
    return SColumns{client.width, client.height, lowest->x, lowest->width, client.width - lowest->GetRight() - 1};
}

class SteadyWidthProgram : public quillo_test::CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        ASSERT_TRUE(display.Ready()) << "Xvfb with openbox did not start";
        ASSERT_EQ(kClipName.length(), 120u);
        document = (std::filesystem::path(folders.home) / "steady.qlo").string();
        quillo_test::WritePaneFitDocument(document, kClipName);
        program = std::make_unique<CQuilloLaunch>(kQuilloProgram, folders);
        program->environment["DISPLAY"] = display.Name();
        ASSERT_TRUE(program->Start({document}));
        window = program->WaitWindow(DocumentWindowTitle("steady"));
        ASSERT_TRUE(window) << program->Stderr();
        program->WaitIdle();
    }
    void TearDown() override
    {
        // The document was changed: the program is ended rather than asked to save.
        if (program)
            program->Kill();
        CGuiTest::TearDown();
    }

    CWindowManagerDisplay display;
    SLaunchFolders folders;
    std::string document;
    std::unique_ptr<CQuilloLaunch> program;
    unsigned long window = 0;
};

TEST_F(SteadyWidthProgram, ALongClipNameAndAFlipAnimationLeaveTheWindowAndItsColumnsAsWide)
{
    const auto opened = ColumnsOf(window);
    ASSERT_TRUE(opened) << "the timeline's window among the document window's";
    const wxImage shot = quillo_test::ShotOfWindow(window, "steady-program-opened.png");
    const auto library = quillo_test::LibraryCorner(shot);
    ASSERT_TRUE(library) << "the library pane on the screen";
    // The document's banner (60 high), then a row of entries 84 high with their names in their
    // last 14 pixels and more: the pane holds the whole row.
    EXPECT_GE(quillo_test::LibraryBottom(shot, *library) - library->y + 1, 60 + 100)
        << "the names under the library's entries lie below the pane's edge";

    // The clip is the library's second entry, beside the flip animation.
    program->Click(window, library->x + 150, library->y + 100);
    program->WaitIdle();
    const auto clip = ColumnsOf(window);
    EXPECT_TRUE(quillo_test::ShotOfWindow(window, "steady-program-clip.png").IsOk());
    ASSERT_TRUE(clip);
    EXPECT_EQ(*clip, *opened) << "editing the clip named with 120 characters";

    // Library > Flip Animation > New Flip Animation..., as the dialog proposes it; the new flip
    // animation is edited, its controls in the editing window's strip.
    program->WalkMenu(window, "Right Right Down Down Down Right Return");
    const unsigned long dialog = program->WaitWindow("^New Flip Animation$");
    ASSERT_TRUE(dialog);
    program->Keys(dialog, "Return");
    program->WaitIdle();
    ASSERT_FALSE(program->HasWindow("^New Flip Animation$"));
    const auto flip = ColumnsOf(window);
    EXPECT_TRUE(quillo_test::ShotOfWindow(window, "steady-program-flip.png").IsOk());
    ASSERT_TRUE(flip);
    EXPECT_EQ(*flip, *opened) << "editing the new flip animation";
}

}  // namespace

}  // namespace steady_width_program_gui_test
