// The Quillo program started on small documents whose many items share one part (a gradient of
// many stops, a sound, a letter): each opens to an idle window, and the process stays small.

#include "support/GuiTestKit.h"
#include "support/QuilloLaunch.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;
using quillo_test::CQuilloLaunch;
using quillo_test::kDocumentWindowTitle;
using quillo_test::kQuilloProgram;
using quillo_test::SLaunchFolders;

namespace {

class SharedPartsProgram : public quillo_test::CGuiTest {};

}  // namespace

// Each document once took gigabytes or minutes: a copy of the gradient's stops for every shape,
// the whole sound resampled for every item's length, a texture for every letter on the stage.
TEST_F(SharedPartsProgram, ADocumentWhoseItemsShareOnePartOpensToAnIdleWindowInLittleMemory)
{
    const struct {
        const char* file;
        const char* screenshot;
    } cases[] = {
        {"doc-stops-1000-rects-shared-gradient-16384.qlo", "SharedPartsGradient.png"},
        {"doc-sounds-1000-shared-wav.qlo", "SharedPartsSounds.png"},
        {"doc-letters-16384-shared.qlo", "SharedPartsLetters.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        SLaunchFolders where;
        const std::string path = where.home + "/" + c.file;
        fs::copy_file(quillo_test::SourceDir() / "tests/document/data" / c.file, path);

        CQuilloLaunch program(kQuilloProgram, where);
        ASSERT_TRUE(program.Start({path}));
        // The window counts once the program is idle with it (titled after the document's
        // title and file).
        EXPECT_TRUE(program.WaitWindow(kDocumentWindowTitle));
        quillo_test::SaveScreenArea(wxRect(0, 0, 1000, 700), c.screenshot);
        const long peak = quillo_test::PeakKibibytes(program.Pid());
        EXPECT_GT(peak, 0);
        EXPECT_LT(peak, 500L * 1024) << "KiB";
        std::cout << c.file << ": peak " << peak / 1024 << " MiB\n";
        EXPECT_TRUE(program.Running());
    }
}
