// The started program's video export of the largest page, 2880 x 2880: stopped with the progress
// window's Cancel button it leaves nothing under the chosen name or beside it, and a whole export
// ends with the video in place before its progress window goes and keeps the process within
// 1 GB, read off the process's peak memory through the tests' peak kit.

#include "document/QuilloDocument.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "SavedDocumentKit.h"
#include "support/GuiTestKit.h"
#include "support/PeakMemory.h"
#include "support/QuilloLaunch.h"
#include "support/ScreenFinder.h"
#include "support/TestPaths.h"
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
    const std::string document = folders.home + "/large.qlo", video = folders.home + "/large.mov";
    WriteLargePage(document);
    program = std::make_unique<CQuilloLaunch>(kQuilloProgram, folders);
    program->environment["DISPLAY"] = display.Name();
    ASSERT_TRUE(program->Start({document}));
    const unsigned long window = program->WaitWindow(quillo_test::DocumentWindowTitle("large"));
    ASSERT_TRUE(window) << program->Stderr();
    const auto before = quillo_test::FolderNames(folders.home);
    const uint64_t opened = quillo_test::StatusKibibytes(program->Pid(), "VmHWM");

    // Stopped once the encoder holds its frames (a few hundred MB more than the open page).
    const quillo_test::CPeakSince stopping(program->Pid());
    const SWindow progress = StartExport(window);
    ASSERT_TRUE(progress.id) << program->Stderr();
    ASSERT_TRUE(quillo_test::PumpEventsUntil(
        [&] { return quillo_test::StatusKibibytes(program->Pid(), "VmRSS") > opened + 200 * 1024; },
        kProgramWaitMilliseconds));
    quillo_test::ShotOfWindow(progress.id, "video-export-large-page-cancel.png");
    // The Cancel button: the window's bottom right corner, inside its border of 12 pixels.
    quillo_test::CommandOutput("xdotool mousemove --sync --window " + std::to_string(progress.id) + " " +
                               std::to_string(progress.size.x - 50) + " " + std::to_string(progress.size.y - 26) +
                               " click 1");
    ASSERT_TRUE(quillo_test::PumpEventsUntil([&] { return !program->HasWindow("^Exporting to video$"); },
                                             kProgramWaitMilliseconds));
    ASSERT_TRUE(program->WaitIdle());
    const uint64_t cancelled = stopping.PeakKibibytes();
    EXPECT_EQ(before, quillo_test::FolderNames(folders.home)) << "no video and nothing beside it";
    EXPECT_FALSE(program->HasWindow(quillo_test::kMessageTitle)) << "no message";

    // The whole export ends with the video in place, and its progress window goes only then.
    const quillo_test::CPeakSince exporting(program->Pid());
    ASSERT_TRUE(StartExport(window).id) << program->Stderr();
    ASSERT_TRUE(quillo_test::PumpEventsUntil([&] { return fs::exists(video); }, kProgramWaitMilliseconds))
        << program->Stderr();
    EXPECT_TRUE(quillo_test::PumpEventsUntil([&] { return !program->HasWindow("^Exporting to video$"); },
                                             kProgramWaitMilliseconds));
    const uint64_t exported = exporting.PeakKibibytes();
    // The screen once the program has drawn its window again where the progress window was.
    EXPECT_TRUE(program->WaitIdle());
    quillo_test::SaveScreenArea(wxRect(0, 0, display.Width(), display.Height()), "video-export-large-page-done.png");
    EXPECT_GT(fs::file_size(video), 1000u);
    EXPECT_EQ((std::vector<std::string>{"large.mov", "large.qlo"}), quillo_test::FolderNames(folders.home))
        << "nothing left beside the video";
    std::cout << "peak resident memory: " << opened / 1024 << " MiB with the page open, " << cancelled / 1024
              << " MiB over the export stopped with Cancel, " << exported / 1024 << " MiB over the whole export of "
              << kFrames << " frames" << std::endl;
    program->Kill();
    if (!stopping.Reset())
        GTEST_SKIP() << "the 1 GB bound of the stopped export is not checked: " << stopping.Why();
    EXPECT_LT(cancelled, 1024u * 1024);
    if (!exporting.Reset())
        GTEST_SKIP() << "the 1 GB bound of the whole export is not checked: " << exporting.Why();
    EXPECT_LT(exported, 1024u * 1024);
}

}  // namespace video_export_program
