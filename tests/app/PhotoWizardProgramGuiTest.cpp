// The started program's Photo Wizard with an animated GIF of 500 frames of 2000 x 2000: Add to
// List and Done each cost the process its first frame, read off the process's peak memory.

#include "support/GifFrames.h"
#include "support/GuiTestKit.h"
#include "support/QuilloLaunch.h"
#include "support/ScreenFinder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <string>

using quillo_test::CQuilloLaunch;
using quillo_test::kProgramWaitMilliseconds;
using quillo_test::kQuilloProgram;
using quillo_test::kStartupTitle;
using quillo_test::SLaunchFolders;

namespace {

// A line of the process's status ("VmHWM", "VmRSS"), in kB; 0 when it cannot be read.
uint64_t ProcessStatusKilobytes(pid_t pid, const std::string& name)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(name + ":", 0) == 0)
            return std::stoull(line.substr(name.size() + 1));
    return 0;
}

// Sets the process's peak to what it holds now; false when the system does not allow it.
bool ResetProcessPeak(pid_t pid)
{
    std::ofstream clear("/proc/" + std::to_string(pid) + "/clear_refs");
    clear << "5";
    clear.close();
    return bool(clear);
}

// The start-up dialog's Photo Wizard button.
constexpr int kWizardButtonX = 240, kWizardButtonY = 329;

// Every frame decoded would take the process past 2 GB (a byte a pixel each, as the decoder holds
// them); its first frame takes 4 MB there and 12 MB as a picture. The album's document window
// takes its own 150 MB or so; a bound of 500 MB above what the process held before each step
// leaves room for it and none for the frames. Done comes only with a photo in the list.
TEST(PhotoWizardProgram, AnAnimatedGifInTheListAndTheAlbumCostsItsFirstFrame)
{
    SLaunchFolders folders;
    wxImage frame(2000, 2000);
    frame.SetRGB(wxRect(0, 0, 2000, 2000), 40, 120, 220);
    const std::string gif = quillo_test::GifFrames({frame}, 500);
    ASSERT_FALSE(gif.empty());
    const std::string path = folders.home + "/photo-gif-2000x2000-500-frames.gif";
    std::ofstream(path, std::ios::binary) << gif;

    CQuilloLaunch program(kQuilloProgram, folders);
    program.environment["QUILLO_PREPARE_PLAYER"] = std::nullopt;
    ASSERT_TRUE(program.Start());
    const unsigned long startup = program.WaitWindow(kStartupTitle);
    ASSERT_NE(startup, 0u);
    program.Click(startup, kWizardButtonX, kWizardButtonY);
    const unsigned long wizard = program.WaitWindow("^Photo Wizard$");
    ASSERT_NE(wizard, 0u);
    // The wizard's next page fills itself after it is shown (thumbnails, the focus): time for it.
    program.Keys(wizard, "alt+n");  // the first type, chosen
    quillo_test::PumpEvents(500);
    program.Click(wizard, 63, 88);  // its first template
    program.Keys(wizard, "alt+n");
    quillo_test::PumpEvents(500);
    program.Keys(wizard, "Return");  // Add to List, which holds the focus
    const unsigned long chooser = program.WaitWindow("^Select Image$");
    ASSERT_NE(chooser, 0u);
    program.Keys(chooser, "ctrl+l");
    program.Type(chooser, path);
    const bool peakKnown = ResetProcessPeak(program.Pid());
    const uint64_t idle = ProcessStatusKilobytes(program.Pid(), "VmHWM");
    program.Keys(chooser, "Return");
    ASSERT_TRUE(
        quillo_test::PumpEventsUntil([&] { return !program.HasWindow("^Select Image$"); }, kProgramWaitMilliseconds));
    ASSERT_TRUE(program.WaitIdle());
    const uint64_t list = ProcessStatusKilobytes(program.Pid(), "VmHWM");
    const wxImage shot = quillo_test::ShotOfWindow(wizard, "photo-wizard-animated-gif-in-list.png");
    // The list shows the first frame's colour in the photo's thumbnail.
    EXPECT_TRUE(quillo_test::PixelIs(shot, 125, 130, wxColour(40, 120, 220)));

    ASSERT_TRUE(ResetProcessPeak(program.Pid()) || !peakKnown);
    const uint64_t beforeDone = ProcessStatusKilobytes(program.Pid(), "VmHWM");
    program.Click(wizard, 399, 328);  // Done
    ASSERT_NE(program.WaitWindow(quillo_test::kDocumentWindowTitle), 0u);
    const uint64_t album = ProcessStatusKilobytes(program.Pid(), "VmHWM");
    std::cout << "peak resident memory: " << idle << " kB before Add to List, " << list << " kB after it; "
              << beforeDone << " kB before Done, " << album << " kB after it" << std::endl;
    if (peakKnown) {
        EXPECT_LT(list - idle, uint64_t(500) * 1024);
        EXPECT_LT(album - beforeDone, uint64_t(500) * 1024);
    }
    program.Kill();
}

}  // namespace
