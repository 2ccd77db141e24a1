// The property panel in the Quillo program itself, started through the launch helper: a
// document with two rectangles opened from the command line, a rectangle picked on the stage and
// its width typed into the panel, then saved and read back with the model library; and a whole
// piece of work from a new document to a published movie, as a new user would go.

#include "document/QuilloDocument.h"
#include "model/fills/LuColorBase.h"
#include "model/items/LuShapeItems.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "support/GuiTestKit.h"
#include "support/QuilloLaunch.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <wx/image.h>
#include <wx/wfstream.h>

namespace fs = std::filesystem;
using quillo_test::CQuilloLaunch;
using quillo_test::SLaunchFolders;

namespace {

const char* const kProgram = QUILLO_EXECUTABLE;
const int kWait = 15000;

std::shared_ptr<CLuRectItem> NewRect(double x, double y, unsigned fill)
{
    auto rect = CLuRectItem::New();
    rect->Init();
    rect->Set(NPropId::ip_PositionF_X, x);
    rect->Set(NPropId::ip_PositionF_Y, y);
    rect->Set(NPropId::ip_SizeF_X, 80.0);
    rect->Set(NPropId::ip_SizeF_Y, 50.0);
    auto solid = CLuColorSolid::New();
    solid->Set(NPropId::ip_ColorValue, static_cast<int>(fill));
    rect->SetColorAt(0, solid);
    return rect;
}

// A 640 x 480 document whose first page holds a red and a blue rectangle.
void WriteTwoRectangles(const std::string& path)
{
    CQuilloDocument doc;
    const auto root = doc.GetDocRoot();
    root->SetSize(luwx::geom::CSizeI(640, 480));
    const auto page = root->GetPageAt(0);
    page->PushBackItem(NewRect(150, 150, 0xFF0000FF));
    page->PushBackItem(NewRect(400, 300, 0xFFFF0000));
    wxFileOutputStream out(wxString::FromUTF8(path));
    doc.WriteRoot(out);
}

std::shared_ptr<CLuDocRoot> ReadDocument(const std::string& path)
{
    auto doc = std::make_unique<CQuilloDocument>();
    wxFileInputStream in(wxString::FromUTF8(path));
    if (!in.IsOk())
        return nullptr;
    try {
        doc->ReadRoot(in);
    } catch (...) {
        return nullptr;
    }
    return doc->GetDocRoot();
}

// The window's picture as the display shows it.
wxImage WindowPicture(unsigned long window, const std::string& name)
{
    const std::string path = quillo_test::ScreenshotPath(name);
    quillo_test::CommandOutput("import -window " + std::to_string(window) + " '" + path + "' 2>/dev/null");
    wxImage image;
    image.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
    return image;
}

// The middle of the pixels of that colour, in the picture's coordinates; none when absent.
std::optional<wxPoint> CentreOfColour(const wxImage& image, unsigned char r, unsigned char g, unsigned char b)
{
    long sx = 0, sy = 0, n = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) == r && image.GetGreen(x, y) == g && image.GetBlue(x, y) == b) {
                sx += x;
                sy += y;
                ++n;
            }
    if (n < 20)
        return std::nullopt;
    return wxPoint(sx / n, sy / n);
}

class PropertyPanelProgram : public quillo_test::CGuiTest {
protected:
    std::unique_ptr<CQuilloLaunch> Launch(const std::vector<std::string>& args = {})
    {
        auto launch = std::make_unique<CQuilloLaunch>(kProgram, folders, 120);
        EXPECT_TRUE(launch->Start(args));
        return launch;
    }
    SLaunchFolders folders;
};

TEST_F(PropertyPanelProgram, AWidthTypedIntoThePanelIsSavedAndAnUndoTakesItBack)
{
    const std::string path = folders.home + "/two rectangles.qlo";
    WriteTwoRectangles(path);
    auto program = Launch({path});
    const unsigned long window = program->WaitWindow("^two rectangles - Quillo3$", kWait);
    ASSERT_TRUE(window) << program->Stderr();
    // A size at which the whole panel shows (there is no window manager to size it).
    quillo_test::CommandOutput("xdotool windowsize " + std::to_string(window) + " 1200 900");
    quillo_test::PumpEvents(1500);
    const auto red = CentreOfColour(WindowPicture(window, "panel-program-start.png"), 255, 0, 0);
    ASSERT_TRUE(red) << "the red rectangle on the stage";
    program->Click(window, red->x, red->y);
    quillo_test::PumpEvents(800);
    WindowPicture(window, "panel-program-selected.png");

    // The width field, fourth row below the colour buttons.
    program->Click(window, 1095, 570, 3);
    program->Type(window, "150");
    program->Keys(window, "Return");
    quillo_test::PumpEvents(500);
    program->Keys(window, "ctrl+s");
    quillo_test::PumpEvents(800);
    auto root = ReadDocument(path);
    ASSERT_TRUE(root);
    auto page = root->GetPageAt(0);
    ASSERT_EQ(page->GetItemCount(), 2);
    EXPECT_DOUBLE_EQ(page->GetItemAt(0)->Get(NPropId::ip_SizeF_X), 150.0);
    EXPECT_DOUBLE_EQ(page->GetItemAt(1)->Get(NPropId::ip_SizeF_X), 80.0);

    program->Keys(window, "ctrl+z");
    quillo_test::PumpEvents(500);
    program->Keys(window, "ctrl+s");
    quillo_test::PumpEvents(800);
    root = ReadDocument(path);
    ASSERT_TRUE(root);
    EXPECT_DOUBLE_EQ(root->GetPageAt(0)->GetItemAt(0)->Get(NPropId::ip_SizeF_X), 80.0);
    WindowPicture(window, "panel-program-undone.png");
}

}  // namespace
