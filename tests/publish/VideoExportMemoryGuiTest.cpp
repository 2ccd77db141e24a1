// What the video export holds of pages of many different large letters: the memory their letter
// pictures, display lists and textures leave with the allocator goes back to the system once,
// when the export's renderer goes at the export's end.

#include "document/QuilloDocument.h"
#include "model/owners/LuDocRoot.h"
#include "publish/video/VideoExport.h"
#include "support/GuiTestKit.h"
#include "support/LetterPages.h"
#include "support/PeakMemory.h"
#include "support/TestPaths.h"

#include <wx/wfstream.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>

namespace video_export_memory_gui_test {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMiB = std::size_t(1) << 20;

class VideoExportMemory : public quillo_test::CGuiTest {};

}  // namespace

// Four pages of 4,000 different letters 1,600 high, each page a frame, exported to .mov through
// the export the menu starts. Each page's letter pictures, display lists and textures are made
// and freed in pieces the allocator kept: sixteen such pages left some 300 MB held after the
// export, and these four about 250 MB. What is left once the export has ended is what the
// renderer's and the encoder's threads keep (40 to 100 MB, more on a busy machine, where more of
// them allocate at once), and the export's peak stays within half a GiB above what the document
// holds.
TEST_F(VideoExportMemory, AnExportOfPagesOfManyDifferentLettersGivesItsMemoryBackWhenItEnds)
{
    const quillo_test::CScratchDir dir;
    const fs::path document = dir / "letters.qlo", video = dir / "letters.mov";
    ASSERT_TRUE(quillo_test::WriteLetterPages(
        (quillo_test::SourceDir() / "tests/document/data" / quillo_test::kLettersAtTheBound).string(),
        document.string(), 4));
    CQuilloDocument doc;
    {
        wxFileInputStream in(wxString::FromUTF8(document.string()));
        ASSERT_TRUE(in.IsOk());
        doc.ReadRoot(in);
    }
    ASSERT_EQ(doc.GetDocRoot()->GetPageCount(), 4);

    const quillo_test::CPeakSince exporting(::getpid());
    if (!exporting.Reset())
        GTEST_SKIP() << exporting.Why();
    const std::size_t before = exporting.HeldKibibytes() * 1024;
    ASSERT_TRUE(ExportVideo(nullptr, doc.GetDocRoot(), wxString::FromUTF8(video.string()), 1'000'000));
    const std::size_t peak = exporting.PeakKibibytes() * 1024;
    const std::size_t after = quillo_test::StatusKibibytes(::getpid(), "VmRSS") * 1024;
    std::cout << "export of 4 pages of letters: before " << before / kMiB << " MiB, peak +" << (peak - before) / kMiB
              << " MiB, after +" << (after > before ? (after - before) / kMiB : 0) << " MiB\n";
    EXPECT_LE(after, before + 160 * kMiB);
    EXPECT_LE(peak, before + 512 * kMiB);
}

}  // namespace video_export_memory_gui_test
