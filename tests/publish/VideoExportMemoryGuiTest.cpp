// What the video export holds of pages of many different large letters: each page's letters go
// back to the system once the next page is drawn, and the whole of it once the export ends.

#include "document/QuilloDocument.h"
#include "model/owners/LuDocRoot.h"
#include "publish/video/VideoExport.h"
#include "support/GuiTestKit.h"
#include "support/LetterPages.h"
#include "support/TestPaths.h"

#include <wx/wfstream.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace video_export_memory_gui_test {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMiB = std::size_t(1) << 20;

// A figure of /proc/self/status in bytes ("VmRSS", "VmHWM").
std::size_t StatusBytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string name = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(name, 0) == 0)
            return std::stoull(line.substr(name.size())) * 1024;
    return 0;
}

// The peak resident memory starts again from what the process holds now.
bool ResetPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return bool(clear);
}

class VideoExportMemory : public quillo_test::CGuiTest {};

}  // namespace

// Four pages of 4,000 different letters 1,600 high, each page a frame, exported to .mov through
// the export the menu starts. Each page's letter pictures, display lists and textures are made
// and freed in pieces the allocator kept: sixteen such pages left some 300 MB held after the
// export. What is left once the export has ended is a few MB, and the export's peak stays within
// half a GiB above what the document holds.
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

    const std::size_t before = StatusBytes("VmRSS");
    ASSERT_TRUE(ResetPeak());
    ASSERT_TRUE(ExportVideo(nullptr, doc.GetDocRoot(), wxString::FromUTF8(video.string()), 1'000'000));
    const std::size_t peak = StatusBytes("VmHWM"), after = StatusBytes("VmRSS");
    std::cout << "export of 4 pages of letters: before " << before / kMiB << " MiB, peak +" << (peak - before) / kMiB
              << " MiB, after +" << (after > before ? (after - before) / kMiB : 0) << " MiB\n";
    EXPECT_LE(after, before + 64 * kMiB);
    EXPECT_LE(peak, before + 512 * kMiB);
}

}  // namespace video_export_memory_gui_test
