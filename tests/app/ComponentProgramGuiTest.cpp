// The Quillo program started on a document: File > Load Component with a component file whose
// page list names one page twice is refused with a message and adds nothing, and Ctrl+S then
// leaves a file that opens again with the pages and items the document had.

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

namespace component_program_gui_test {

namespace fs = std::filesystem;
using quillo_test::CQuilloLaunch;
using quillo_test::DocumentWindowTitle;
using quillo_test::kMessageTitle;
using quillo_test::kProgramWaitMilliseconds;
using quillo_test::kQuilloProgram;
using quillo_test::SLaunchFolders;

namespace {

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ComponentProgram : public quillo_test::CGuiTest {};

}  // namespace

TEST_F(ComponentProgram, AComponentNamingAPageTwiceIsRefusedWithAMessageAndTheSavedDocumentOpensAgain)
{
    SLaunchFolders where;
    const std::string document = where.home + "/story.qlo";
    {
        CQuilloDocument doc;
        auto rect = CLuRectItem::New();
        rect->SetPos(luwx::geom::CPointF(100, 80));
        doc.GetDocRoot()->GetPageAt(0)->PushBackItem(rect);
        wxFileOutputStream out(wxString::FromUTF8(document));
        doc.WriteRoot(out);
    }
    const std::string original = FileBytes(document);
    const std::string component = where.home + "/component-page-named-twice.qloc";
    fs::copy_file(quillo_test::SourceDir() / "tests/document/data/component-page-named-twice.qloc", component);

    CQuilloLaunch program(kQuilloProgram, where);
    ASSERT_TRUE(program.Start({document}));
    const unsigned long window = program.WaitWindow(DocumentWindowTitle("story"));
    ASSERT_TRUE(window) << program.Stderr();

    // File > Load Component..., the sixth entry the keys reach (Save is greyed out while the
    // document is unchanged). A key of the walk that reaches the program before its menu is
    // open is lost: the open menus are closed and the walk sent once more.
    unsigned long chooser = 0;
    for (int attempt = 0; attempt < 2 && !chooser; ++attempt) {
        if (attempt > 0)
            program.Keys(window, "Escape Escape Escape");
        program.WalkMenu(window, "Down Down Down Down Down Down Return");
        chooser = program.WaitWindow("^Loading Component$", kProgramWaitMilliseconds / 6);
    }
    ASSERT_TRUE(chooser) << "the component file chooser";
    program.Keys(chooser, "ctrl+l");
    program.Type(chooser, component);
    program.Keys(chooser, "Return");

    const unsigned long box = program.WaitWindow(kMessageTitle);
    ASSERT_TRUE(box) << "the refusal is shown";
    quillo_test::SaveScreenArea(wxRect(0, 0, 1000, 700), "LoadComponentPageNamedTwiceRefused.png");
    program.Keys(box, "Return");
    EXPECT_TRUE(
        quillo_test::PumpEventsUntil([&] { return !program.HasWindow(kMessageTitle); }, kProgramWaitMilliseconds));

    program.Keys(window, "ctrl+s");
    ASSERT_TRUE(program.WaitIdle());
    EXPECT_TRUE(program.HasWindow(DocumentWindowTitle("story")));
    EXPECT_FALSE(program.HasWindow("^Save As$"));
    EXPECT_TRUE(program.Running());

    // The file opens again through the document's own open, with the one page and its item.
    CQuilloDocument reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(wxString::FromUTF8(document)));
    ASSERT_EQ(reopened.GetDocRoot()->GetPageCount(), 1);
    EXPECT_EQ(reopened.GetDocRoot()->GetPageAt(0)->GetItemCount(), 1);
    EXPECT_EQ(FileBytes(document), original) << "nothing was added to save";
    reopened.Modify(false);
}

}  // namespace component_program_gui_test
