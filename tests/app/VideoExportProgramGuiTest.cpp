// The started program's video export of the largest page, 2880 x 2880: stopped with the progress
// window's Cancel button it leaves nothing under the chosen name or beside it, and a whole export
// keeps the process within 1 GB, read off the process's peak memory.

#include "document/QuilloDocument.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "SavedDocumentKit.h"
#include "support/GuiTestKit.h"
#include "support/QuilloLaunch.h"
#include "support/ScreenFinder.h"
#include "support/WindowManagerDisplay.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <sstream>
#include <wx/wfstream.h>

namespace video_export_program {

namespace fs = std::filesystem;
using quillo_test::CQuilloLaunch;
using quillo_test::CWindowManagerDisplay;
using quillo_test::kProgramWaitMilliseconds;
using quillo_test::kQuilloProgram;
using quillo_test::SLaunchFolders;

constexpr int kPageSize = 2880;
constexpr int kFrames = 600;

// A page of 2880 x 2880 with two rectangles living kFrames frames, written to the path.
void WriteLargePage(const std::string& path)
{
    CQuilloDocument doc;
    const auto root = doc.GetDocRoot();
    root->SetSize(luwx::geom::CSizeI(kPageSize, kPageSize));
    for (auto rect : {quillo_test::NewRect(400, 400, 0xFF0000FF), quillo_test::NewRect(2400, 2000, 0xFFFF0000)}) {
        rect->Set(NPropId::ip_LifeTime, kFrames);
        root->GetPageAt(0)->PushBackItem(rect);
    }
    wxFileOutputStream out(wxString::FromUTF8(path));
    doc.WriteRoot(out);
}

// Sets the process's peak to what it holds now; false when the system does not allow it.
bool ResetPeak(pid_t pid)
{
    std::ofstream clear("/proc/" + std::to_string(pid) + "/clear_refs");
    clear << "5";
    clear.close();
    return bool(clear);
}

// The names in the folder, sorted.
std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// What the process holds now (VmRSS), in KiB; 0 when the system does not tell.
long ResidentKibibytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

class VideoExportProgram : public quillo_test::CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        ASSERT_TRUE(display.Ready()) << "Xvfb with openbox did not start";
    }

    struct SWindow {
        unsigned long id = 0;
        wxSize size;
    };

    // File > Export to video... (the ninth entry the keys reach: Save is off in a saved
    // document) and OK on the path the dialog proposes; answers the progress window (id 0 when
    // it did not come). A walk whose keys a busy machine let fall before the menu was up is closed
    // with Esc and walked once more.
    SWindow StartExport(unsigned long window)
    {
        unsigned long dialog = 0;
        for (int walk = 0; walk < 2 && !dialog; ++walk) {
            if (walk)
                program->KeysOneByOne("Escape Escape Escape");
            program->WalkMenu(window, "Down Down Down Down Down Down Down Down Down");
            program->KeysOneByOne("Return");
            dialog = program->WaitWindow("^Export Video$", 30000);
        }
        if (!dialog)
            return {};
        // The program is busy from here until the export ends: keys, clicks and looks go
        // straight to the display, without waiting for it to be idle.
        quillo_test::CommandOutput("xdotool windowfocus --sync " + std::to_string(dialog) + " key Return");
        quillo_test::PumpEventsUntil([&] { return program->HasWindow("^Exporting to video$"); },
                                     kProgramWaitMilliseconds);
        return ProgressWindow();
    }

    // The progress window and its size; id 0 while there is none. Of the windows the title
    // names (the toolkit's own among them), the smallest.
    SWindow ProgressWindow()
    {
        std::istringstream found(
            quillo_test::CommandOutput("xdotool search --all --pid " + std::to_string(program->Pid()) +
                                       " --onlyvisible --name '^Exporting to video$' 2>/dev/null"));
        SWindow smallest;
        for (std::string id; found >> id;) {
            std::istringstream shell(quillo_test::CommandOutput("xdotool getwindowgeometry --shell " + id));
            std::map<std::string, int> values;
            for (std::string line; std::getline(shell, line);)
                if (const auto equals = line.find('='); equals != std::string::npos && line.rfind("WINDOW=", 0) != 0)
                    values[line.substr(0, equals)] = std::stoi(line.substr(equals + 1));
            const SWindow window{std::stoul(id), wxSize(values["WIDTH"], values["HEIGHT"])};
            if (window.size.x > 0 && window.size.y > 0 &&
                (!smallest.id || window.size.x * window.size.y < smallest.size.x * smallest.size.y))
                smallest = window;
        }
        return smallest;
    }

    CWindowManagerDisplay display;
    SLaunchFolders folders;
    std::unique_ptr<CQuilloLaunch> program;
};

TEST_F(VideoExportProgram, TheLargestPageStoppedWithCancelLeavesNoFileAndAWholeExportStaysWithin1GB)
{
    const std::string document = folders.home + "/large.qlo";
    WriteLargePage(document);
    program = std::make_unique<CQuilloLaunch>(kQuilloProgram, folders);
    program->environment["DISPLAY"] = display.Name();
    ASSERT_TRUE(program->Start({document}));
    const unsigned long window = program->WaitWindow(quillo_test::DocumentWindowTitle("large"));
    ASSERT_TRUE(window) << program->Stderr();
    const auto before = Names(folders.home);
    const long opened = quillo_test::PeakKibibytes(program->Pid());

    // Stopped once the encoder holds its frames (a few hundred MB more than the open page).
    const bool peakKnown = ResetPeak(program->Pid());
    const SWindow progress = StartExport(window);
    ASSERT_TRUE(progress.id) << program->Stderr();
    ASSERT_TRUE(quillo_test::PumpEventsUntil([&] { return ResidentKibibytes(program->Pid()) > opened + 200 * 1024; },
                                             kProgramWaitMilliseconds));
    quillo_test::ShotOfWindow(progress.id, "video-export-large-page-cancel.png");
    // The Cancel button: the window's bottom right corner, inside its border of 12 pixels.
    quillo_test::CommandOutput("xdotool mousemove --sync --window " + std::to_string(progress.id) + " " +
                               std::to_string(progress.size.x - 50) + " " + std::to_string(progress.size.y - 26) +
                               " click 1");
    ASSERT_TRUE(quillo_test::PumpEventsUntil([&] { return !program->HasWindow("^Exporting to video$"); },
                                             kProgramWaitMilliseconds));
    ASSERT_TRUE(program->WaitIdle());
    const long cancelled = quillo_test::PeakKibibytes(program->Pid());
    EXPECT_EQ(before, Names(folders.home)) << "no video and nothing beside it";
    EXPECT_FALSE(program->HasWindow(quillo_test::kMessageTitle)) << "no message";

    ASSERT_TRUE(ResetPeak(program->Pid()) || !peakKnown);
    ASSERT_TRUE(StartExport(window).id) << program->Stderr();
    ASSERT_TRUE(quillo_test::PumpEventsUntil([&] { return !program->HasWindow("^Exporting to video$"); },
                                             kProgramWaitMilliseconds));
    const long exported = quillo_test::PeakKibibytes(program->Pid());
    quillo_test::SaveScreenArea(wxRect(0, 0, display.Width(), display.Height()), "video-export-large-page-done.png");
    ASSERT_TRUE(fs::exists(folders.home + "/large.mov")) << program->Stderr();
    EXPECT_GT(fs::file_size(folders.home + "/large.mov"), 1000u);
    std::cout << "peak resident memory: " << opened / 1024 << " MiB with the page open, " << cancelled / 1024
              << " MiB over the export stopped with Cancel, " << exported / 1024 << " MiB over the whole export of "
              << kFrames << " frames" << std::endl;
    if (peakKnown) {
        EXPECT_LT(cancelled, 1024L * 1024);
        EXPECT_LT(exported, 1024L * 1024);
    }
    program->Kill();
}

}  // namespace video_export_program
