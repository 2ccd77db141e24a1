// The recent files in the File menu of the program's own document manager: above Exit, below
// the entries the menu is built with, and gone again with the separator that came with them.

#include "app/DocShellKit.h"
#include "app/RecentFiles.h"
#include "widgets/vocabulary/MenuCreator.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

namespace {

// The ids of the menu's entries in order; 0 for a separator.
std::vector<int> Ids(const wxMenu* menu)
{
    std::vector<int> ids;
    for (const wxMenuItem* item : menu->GetMenuItems())
        ids.push_back(item->IsSeparator() ? 0 : item->GetId());
    return ids;
}

std::vector<int> Join(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class RecentFiles : public quillo_test::CGuiTest {};

}  // namespace

TEST_F(RecentFiles, SitAboveExitAndLeaveTheMenuAsBuiltWhenTheyGo)
{
    shell_test::CDocShell shell;
    EXPECT_NE(dynamic_cast<CRecentFiles*>(shell.manager->GetFileHistory()), nullptr);
    wxMenu* file = shell.hidden->GetMenuBar()->GetMenu(0);
    const std::vector<int> built = Ids(file);
    ASSERT_GE(built.size(), 2u);
    ASSERT_EQ(built.back(), wxID_EXIT);
    const std::vector<int> aboveExit(built.begin(), built.end() - 1);
    const int first = shell.manager->GetFileHistory()->GetBaseId();

    shell.manager->AddFileToHistory("/tmp/recent/a.qlo");
    EXPECT_EQ(Ids(file), Join(aboveExit, {first, 0, wxID_EXIT}));
    shell.manager->AddFileToHistory("/tmp/recent/b.qlo");
    shell.manager->AddFileToHistory("/tmp/recent/c.qlo");
    EXPECT_EQ(Ids(file), Join(aboveExit, {first, first + 1, first + 2, 0, wxID_EXIT}));
    EXPECT_TRUE(file->GetLabelText(first).EndsWith("c.qlo")) << "the newest first";
    EXPECT_TRUE(file->GetLabelText(first + 2).EndsWith("a.qlo"));

    // A menu registered later gets the list in the same place.
    wxMenuBar* later = new wxMenuBar;
    NMenuCreator::ParentFrame(later);
    wxMenu* laterFile = later->GetMenu(0);
    shell.manager->FileHistoryUseMenu(laterFile);
    shell.manager->FileHistoryAddFilesToMenu(laterFile);
    EXPECT_EQ(Ids(laterFile), Ids(file));
    shell.manager->FileHistoryRemoveMenu(laterFile);
    delete later;

    shell.manager->GetFileHistory()->RemoveFileFromHistory(1);
    EXPECT_EQ(Ids(file), Join(aboveExit, {first, first + 1, 0, wxID_EXIT}));
    EXPECT_TRUE(file->GetLabelText(first + 1).EndsWith("a.qlo"));
    while (shell.manager->GetFileHistory()->GetCount() > 0)
        shell.manager->GetFileHistory()->RemoveFileFromHistory(0);
    EXPECT_EQ(Ids(file), built);
}
