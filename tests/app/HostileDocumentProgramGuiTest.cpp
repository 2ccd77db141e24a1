// The Quillo program started on hostile documents from the command line: a group placed a
// thousand times and a flipped version bit are each refused with a message box, a newer
// program's document with its own, the program stays small, and then opens the normal document
// named after it.

#include "document/QuilloDocument.h"
#include "model/items/LuShapeItems.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "support/GuiTestKit.h"
#include "support/QuilloLaunch.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <wx/wfstream.h>

namespace fs = std::filesystem;
using quillo_test::CQuilloLaunch;
using quillo_test::DocumentWindowTitle;
using quillo_test::kMessageTitle;
using quillo_test::kQuilloProgram;
using quillo_test::SLaunchFolders;

namespace {

class HostileDocumentProgram : public quillo_test::CGuiTest {};

}  // namespace

TEST_F(HostileDocumentProgram, AHostileDocumentIsRefusedWithAMessageThenTheNextDocumentOpens)
{
    const struct {
        const char* file;
        const char* screenshot;
    } cases[] = {
        {"doc-shared-group-1024x1024.qlo", "HostileDocumentSharedGroup.png"},
        {"doc-version-bit19-flipped.qlo", "HostileDocumentVersionBit19.png"},
        // The normal document with its version one above the current one.
        {"newer.qlo", "HostileDocumentNewer.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        SLaunchFolders where;
        const std::string hostile = where.home + "/" + c.file;
        const std::string normal = where.home + "/normal.qlo";
        {
            CQuilloDocument doc;
            auto rect = CLuRectItem::New();
            rect->SetPos(luwx::geom::CPointF(100, 80));
            doc.GetDocRoot()->GetPageAt(0)->PushBackItem(rect);
            wxFileOutputStream out(wxString::FromUTF8(normal));
            doc.WriteRoot(out);
        }
        const fs::path fixture = quillo_test::SourceDir() / "tests/document/data" / c.file;
        if (fs::exists(fixture)) {
            fs::copy_file(fixture, hostile);
        } else {
            std::ifstream in(normal, std::ios::binary);
            std::string bytes{std::istreambuf_iterator<char>(in), {}};
            bytes[0] = static_cast<char>(bytes[0] + 1);  // 0x000A5E00 -> 0x000A5E01
            std::ofstream(hostile, std::ios::binary) << bytes;
        }

        CQuilloLaunch program(kQuilloProgram, where);
        ASSERT_TRUE(program.Start({hostile, normal}));
        const unsigned long box = program.WaitWindow(kMessageTitle);
        ASSERT_TRUE(box) << "the refusal is shown";
        quillo_test::SaveScreenArea(wxRect(0, 0, 1000, 700), c.screenshot);
        // The group placed a thousand times once took gigabytes before any window came.
        const long peak = quillo_test::PeakKibibytes(program.Pid());
        EXPECT_LT(peak, 1024L * 1024) << "KiB";
        program.Keys(box, "Return");
        EXPECT_TRUE(program.WaitWindow(DocumentWindowTitle("normal"))) << "the program goes on to the next document";
        quillo_test::SaveScreenArea(wxRect(0, 0, 1000, 700), std::string("Then") + c.screenshot);
        EXPECT_FALSE(program.HasWindow(DocumentWindowTitle(fs::path(c.file).stem().string())));
        EXPECT_TRUE(program.Running());
    }
}
