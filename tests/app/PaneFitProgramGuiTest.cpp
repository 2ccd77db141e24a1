// The started program under a window manager, with a document given on its command line: the
// document window opens at 860 x 645 and the program, opened and closed again, writes no GTK
// complaint (Gtk-CRITICAL, Gtk-WARNING) to its standard error; and the window with its flip
// animation's properties and the variable settings dialog with its whole title, as screenshots.
// (Every other way to a window, with and without a window manager: WindowPathsProgramGuiTest.)

#include "PaneFitDocumentKit.h"
#include "support/GuiTestKit.h"
#include "support/QuilloLaunch.h"
#include "support/ScreenFinder.h"
#include "support/WindowManagerDisplay.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>

using quillo_test::CQuilloLaunch;
using quillo_test::CWindowManagerDisplay;
using quillo_test::DocumentWindowTitle;
using quillo_test::GtkComplaints;
using quillo_test::kProgramWaitMilliseconds;
using quillo_test::kQuilloProgram;
using quillo_test::SLaunchFolders;

namespace {

class PaneFitProgram : public quillo_test::CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        ASSERT_TRUE(display.Ready()) << "Xvfb with openbox did not start";
        document = (std::filesystem::path(folders.home) / "fit.qlo").string();
        quillo_test::WritePaneFitDocument(document);
        program = std::make_unique<CQuilloLaunch>(kQuilloProgram, folders);
        program->environment["DISPLAY"] = display.Name();
        // As shipped: the window's opening also makes the preview's web view, which must not
        // complain either.
        program->environment["QUILLO_PREPARE_PLAYER"] = std::nullopt;
        ASSERT_TRUE(program->Start({document}));
        window = program->WaitWindow(DocumentWindowTitle("fit"));
        ASSERT_TRUE(window) << program->Stderr();
    }
    wxRect Client() const
    {
        const auto r = CWindowManagerDisplay::Geometry(window);
        return wxRect(r.x, r.y, r.width, r.height);
    }
    void Quit()
    {
        program->Keys(window, "ctrl+q");
        EXPECT_TRUE(program->WaitExit(kProgramWaitMilliseconds).has_value());
    }

    CWindowManagerDisplay display;
    SLaunchFolders folders;
    std::string document;
    std::unique_ptr<CQuilloLaunch> program;
    unsigned long window = 0;
};

TEST_F(PaneFitProgram, ADocumentFromTheCommandLineOpensAt860By645AndClosesWithoutGtkComplaints)
{
    // The window with the window manager's frame around it (the extents left, right, top,
    // bottom) is the size documents open with.
    const wxRect client = Client();
    std::istringstream extents(quillo_test::CommandOutput("xprop -id " + std::to_string(window) +
                                                          " _NET_FRAME_EXTENTS | tr -dc '0-9 ,' | tr ',' ' '"));
    int left = 0, right = 0, top = 0, bottom = 0;
    extents >> left >> right >> top >> bottom;
    EXPECT_EQ(wxSize(client.width + left + right, client.height + top + bottom), wxSize(860, 645))
        << "a client area of " << client.width << " x " << client.height;
    EXPECT_FALSE(CWindowManagerDisplay::IsMaximised(window));
    EXPECT_TRUE(quillo_test::SaveScreenArea(client, "pane-fit-program-window.png"));
    Quit();
    EXPECT_EQ(GtkComplaints(program->Stderr()), "");
}

TEST_F(PaneFitProgram, TheFlipAnimationsPanelAndTheVariableSettingsDialogAsScreenshots)
{
    const wxImage shot = quillo_test::ShotOfWindow(window, "pane-fit-program-opened.png");
    ASSERT_TRUE(shot.IsOk());
    const auto library = quillo_test::LibraryCorner(shot);
    ASSERT_TRUE(library) << "the library pane on the screen";
    const int bottom = quillo_test::LibraryBottom(shot, *library);

    // The document is shown: "Set variables..." is the property panel's first button, below
    // the heading; the panel starts below the library, its strip and its title.
    program->Click(window, library->x + 40, bottom + 8 + 20 + 24 + 17);
    const unsigned long variables = program->WaitWindow("^Edit Variable Name and Default Value$", 30000);
    ASSERT_TRUE(variables) << "the variable settings dialog";
    const auto box = CWindowManagerDisplay::Geometry(variables);
    // The caption and frame lie around the client area.
    EXPECT_TRUE(quillo_test::SaveScreenArea(wxRect(box.x - 10, box.y - 40, box.width + 20, box.height + 50),
                                            "pane-fit-program-variables.png"));
    program->Keys(variables, "Escape");

    program->Click(window, library->x + 50, library->y + 110);  // the flip animation
    EXPECT_TRUE(quillo_test::SaveScreenArea(Client(), "pane-fit-program-flip.png"));
    Quit();
    EXPECT_EQ(GtkComplaints(program->Stderr()), "");
}

}  // namespace
