// The started program's Photo Wizard with an animated GIF of 500 frames of 2000 x 2000: Add to
// List and Done each cost the process its first frame, read off the process's peak memory.

#include "support/GifFrames.h"
#include "support/GuiTestKit.h"
#include "support/PeakMemory.h"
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

// The start-up dialog's Photo Wizard button.
constexpr int kWizardButtonX = 240, kWizardButtonY = 329;

// Every frame decoded would take the process past 2 GB (a byte a pixel each, as the decoder holds
// them); its first frame takes 4 MB there and 12 MB as a picture. The album's document window
// takes its own 150 MB or so; a bound of 500 MB above what the process held before each step
// leaves room for it and none for the frames. Done comes only with a photo in the list. The
// peak is set back to what the process holds before each step; where the system does not allow
// that, the test is skipped, saying why.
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
    // The wizard's next page fills and draws itself after it is shown (thumbnails, the focus):
    // each is clicked once its picture holds still.
    program.Keys(wizard, "alt+n");  // the first type, chosen
    ASSERT_TRUE(quillo_test::ShotOnceStill(program, wizard, "photo-wizard-gif-templates.png").IsOk());
    program.Click(wizard, 63, 88);  // its first template
    program.Keys(wizard, "alt+n");
    ASSERT_TRUE(quillo_test::ShotOnceStill(program, wizard, "photo-wizard-gif-photos.png").IsOk());
    program.Keys(wizard, "Return");  // Add to List, which holds the focus
    const unsigned long chooser = program.WaitWindow("^Select Image$");
    ASSERT_NE(chooser, 0u);
    program.Keys(chooser, "ctrl+l");
    program.Type(chooser, path);
    const quillo_test::CPeakSince addToList(program.Pid());
    if (!addToList.Reset())
        GTEST_SKIP() << addToList.Why();
    program.Keys(chooser, "Return");
    ASSERT_TRUE(
        quillo_test::PumpEventsUntil([&] { return !program.HasWindow("^Select Image$"); }, kProgramWaitMilliseconds));
    ASSERT_TRUE(program.WaitIdle());
    const uint64_t list = addToList.GrowthKibibytes();
    const wxImage shot = quillo_test::ShotOfWindow(wizard, "photo-wizard-animated-gif-in-list.png");
    // The list shows the first frame's colour in the photo's thumbnail.
    EXPECT_TRUE(quillo_test::PixelIs(shot, 125, 130, wxColour(40, 120, 220)));

    const quillo_test::CPeakSince done(program.Pid());
    if (!done.Reset())
        GTEST_SKIP() << done.Why();
    program.Click(wizard, 399, 328);  // Done
    ASSERT_NE(program.WaitWindow(quillo_test::kDocumentWindowTitle), 0u);
    const uint64_t album = done.GrowthKibibytes();
    std::cout << "peak resident memory above what the program held before: " << list << " kB at Add to List ("
              << addToList.HeldKibibytes() << " kB held), " << album << " kB at Done (" << done.HeldKibibytes()
              << " kB held)" << std::endl;
    EXPECT_LT(list, uint64_t(500) * 1024);
    EXPECT_LT(album, uint64_t(500) * 1024);
    program.Kill();
}

}  // namespace
