// The stage's context menus in the Quillo program itself, started through the launch helper: a
// right click on empty page and the Menu key show the stage's own menu, a right click on an
// item the timeline's item menu; entries chosen from them reach the document (checked in the
// file it saves).

#include "document/QuilloDocument.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "ProgramScreenKit.h"
#include "SavedDocumentKit.h"
#include "support/GuiTestKit.h"
#include "support/QuilloLaunch.h"
#include "support/ScreenFinder.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <wx/wfstream.h>

namespace stage_menu_program_gui_test {

using quillo_test::CommandOutput;
using quillo_test::CQuilloLaunch;
using quillo_test::DocumentWindowTitle;
using quillo_test::kProgramWaitMilliseconds;
using quillo_test::kQuilloProgram;
using quillo_test::SLaunchFolders;

namespace {

// Pumps events until the condition holds; the launch helper's allowance guards a wait whose event
// never comes.
bool WaitUntil(const std::function<bool()>& condition)
{
    return quillo_test::PumpEventsUntil(condition, kProgramWaitMilliseconds);
}

bool SamePixels(const wxImage& a, const wxImage& b)
{
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

// The screen's top-left 1200 x 900 (the program's window) under that name once it has settled
// (two pictures in a row alike) and shows what the condition asks; invalid when it did not.
wxImage SettledScreen(const std::string& name, const std::function<bool(const wxImage&)>& condition)
{
    wxImage last, settled;
    WaitUntil([&] {
        if (!quillo_test::SaveScreenArea(wxRect(0, 0, 1200, 900), name))
            return false;
        const wxImage now = quillo_test::LoadShot(name);
        const bool same = SamePixels(now, last);
        last = now;
        if (same && condition(now))
            settled = now;
        return settled.IsOk();
    });
    return settled;
}

class StageMenuProgram : public quillo_test::CGuiTest {
protected:
    // The shown windows of the program: a pop-up menu is one of its own.
    std::set<std::string> ShownWindows()
    {
        std::istringstream out(CommandOutput("xdotool search --all --pid " + std::to_string(program->Pid()) +
                                             " --onlyvisible --name '' 2>/dev/null"));
        std::set<std::string> ids;
        for (std::string id; out >> id;)
            ids.insert(id);
        return ids;
    }
    // Right-clicks the window's point, or presses the Menu key, and waits for the menu that
    // opens to show; answers its window ("" when none came) and keeps the screen's picture
    // under the name.
    std::string OpenMenu(const std::function<void()>& open, const std::string& shot)
    {
        const std::set<std::string> before = ShownWindows();
        const wxImage screen = SettledScreen("stage-menus-before.png", [](const wxImage&) { return true; });
        open();
        std::string menu;
        WaitUntil([&] {
            for (const std::string& id : ShownWindows())
                if (!before.count(id))
                    menu = id;
            return !menu.empty();
        });
        if (!menu.empty())
            SettledScreen(shot, [&](const wxImage& shown) { return !SamePixels(shown, screen); });
        return menu;
    }
    void RightClick(const wxPoint& p)
    {
        CommandOutput("xdotool mousemove --window " + std::to_string(window) + " " + std::to_string(p.x) + " " +
                      std::to_string(p.y) + " click 3");
    }
    // Takes the pointer off the menu (and off the program's window), then walks the menu with
    // the keys one by one; answers whether the menu went away.
    bool ChooseByKeys(const std::string& menu, const std::string& keys)
    {
        CommandOutput("xdotool mousemove 1590 1190");
        program->WaitIdle();
        program->KeysOneByOne(keys);
        return WaitUntil([&] { return !ShownWindows().count(menu); });
    }
    // Saves with Ctrl+S and answers the page of the file once it changed.
    std::shared_ptr<CLuPage> SavedPage(const std::string& previous)
    {
        program->Keys(window, "ctrl+s");
        if (!WaitUntil([&] { return quillo_test::FileBytes(path) != previous; }))
            return nullptr;
        const auto root = quillo_test::ReadDocumentFile(path);
        return root ? root->GetPageAt(0) : nullptr;
    }

    SLaunchFolders folders;
    std::string path;
    std::unique_ptr<CQuilloLaunch> program;
    unsigned long window = 0;
};

}  // namespace

TEST_F(StageMenuProgram, ARightClickAndTheMenuKeyShowTheStagesMenusWhoseEntriesReachTheDocument)
{
    path = folders.home + "/menus.qlo";
    quillo_test::WriteTwoRectangles(path);
    const std::string original = quillo_test::FileBytes(path);
    program = std::make_unique<CQuilloLaunch>(kQuilloProgram, folders);
    ASSERT_TRUE(program->Start({path}));
    window = program->WaitWindow(DocumentWindowTitle("menus"));
    ASSERT_TRUE(window) << program->Stderr();
    CommandOutput("xdotool windowsize " + std::to_string(window) + " 1200 900");
    const wxColour red(255, 0, 0);
    const wxImage start = SettledScreen("stage-menus-start.png", [&](const wxImage& shown) {
        return quillo_test::CentreOfColourIn(shown, red, wxRect(shown.GetSize())) != wxDefaultPosition;
    });
    ASSERT_TRUE(start.IsOk()) << "the red rectangle on the stage";
    const wxRect stage = quillo_test::StageArea(start, start.GetWidth() / 2);
    ASSERT_GT(stage.width, 300);
    const wxPoint redAt = quillo_test::CentreOfColourIn(start, red, stage);
    ASSERT_NE(redAt, wxDefaultPosition);
    const wxRect page =
        quillo_test::WhitePageAround(start, wxPoint(stage.x + stage.width / 2, stage.y + stage.height / 2));
    ASSERT_GT(page.width, 300) << page.x << "," << page.y << " " << page.width << "x" << page.height;
    // Empty page near its top right corner, away from the stage's middle where the keyboard's
    // menu opens.
    const wxPoint empty(page.x + page.width * 9 / 10, page.y + page.height / 10);

    // A right click on empty page: the stage's own menu.
    std::string menu = OpenMenu([&] { RightClick(empty); }, "stage-menu-empty-page.png");
    ASSERT_FALSE(menu.empty()) << "no menu for a right click on empty page";
    ASSERT_TRUE(ChooseByKeys(menu, "Escape"));

    // A right click on the red rectangle selects it and shows the item menu; its first entry
    // cuts the rectangle.
    menu = OpenMenu([&] { RightClick(redAt); }, "stage-menu-item.png");
    ASSERT_FALSE(menu.empty()) << "no menu for a right click on an item";
    ASSERT_TRUE(ChooseByKeys(menu, "Down Return"));
    auto saved = SavedPage(original);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->GetItemCount(), 1);
    EXPECT_EQ(saved->GetItemAt(0)->Get(NPropId::ip_PositionF_X), 400.0) << "the blue rectangle stays";
    const std::string cut = quillo_test::FileBytes(path);

    // The Menu key on the stage, nothing selected: the stage's menu again, whose first entry
    // now undoes the cut.
    program->Click(window, empty.x, empty.y);
    menu = OpenMenu([&] { CommandOutput("xdotool mousemove 1590 1190 key Menu"); }, "stage-menu-key.png");
    ASSERT_FALSE(menu.empty()) << "no menu for the Menu key";
    ASSERT_TRUE(ChooseByKeys(menu, "Down Return"));
    saved = SavedPage(cut);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->GetItemCount(), 2);
    EXPECT_EQ(saved->GetItemAt(0)->Get(NPropId::ip_PositionF_X), 150.0) << "the red rectangle is back";

    program->Keys(window, "ctrl+q");
    EXPECT_TRUE(program->WaitExit(kProgramWaitMilliseconds).has_value());
}

}  // namespace stage_menu_program_gui_test
