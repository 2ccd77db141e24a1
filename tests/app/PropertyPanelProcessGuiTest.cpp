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
#include "SavedDocumentKit.h"
#include "support/GuiTestKit.h"
#include "support/QuilloLaunch.h"
#include "swfplayer/RuffleBatch.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <wx/image.h>
#include <wx/wfstream.h>

namespace fs = std::filesystem;
using quillo_test::CQuilloLaunch;
using quillo_test::SLaunchFolders;
using namespace quillo_test;

namespace {

const char* const kProgram = QUILLO_EXECUTABLE;
const int kWait = 15000;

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

// A left-button drag in the window's coordinates, in small steps as a hand moves.
void Drag(unsigned long window, wxPoint from, wxPoint to)
{
    const std::string w = std::to_string(window);
    const auto at = [&w](const wxPoint& p) {
        return "xdotool mousemove --window " + w + " " + std::to_string(p.x) + " " + std::to_string(p.y);
    };
    quillo_test::CommandOutput(at(from));
    quillo_test::PumpEvents(150);
    quillo_test::CommandOutput("xdotool mousedown 1");
    quillo_test::PumpEvents(100);
    for (int i = 1; i <= 10; ++i) {
        quillo_test::CommandOutput(at(from + wxPoint((to.x - from.x) * i / 10, (to.y - from.y) * i / 10)));
        quillo_test::PumpEvents(40);
    }
    quillo_test::CommandOutput("xdotool mouseup 1");
    quillo_test::PumpEvents(400);
}

// The box of the pixels of that colour; empty when there are none.
wxRect BoxOfColour(const wxImage& image, unsigned char r, unsigned char g, unsigned char b)
{
    wxRect box;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) == r && image.GetGreen(x, y) == g && image.GetBlue(x, y) == b)
                box = box.IsEmpty() ? wxRect(x, y, 1, 1) : box.Union(wxRect(x, y, 1, 1));
    return box;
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

// The steps a new user takes, each by mouse and keys on the program's own windows; the
// animation step waits for the view's Add Animation command (its handler is still a stub).
TEST_F(PropertyPanelProgram, AWholePieceOfWorkFromANewDocumentToThePreview)
{
    // 1. Start, New Document at 640 x 480 from the start-up dialog.
    auto program = Launch();
    const unsigned long startup = program->WaitWindow("^Quillo3$", kWait);
    ASSERT_TRUE(startup);
    quillo_test::PumpEvents(300);
    program->Click(startup, 240, 218);  // New Document
    const unsigned long sizes = program->WaitWindow("^New$", kWait);
    ASSERT_TRUE(sizes);
    program->Click(sizes, -58, 88, 3);
    program->Type(sizes, "640");
    program->Click(sizes, -58, 123, 3);
    program->Type(sizes, "480");
    program->Keys(sizes, "Return");
    const unsigned long window = program->WaitWindow(" - Quillo3$", kWait);
    ASSERT_TRUE(window);
    quillo_test::CommandOutput("xdotool windowsize " + std::to_string(window) + " 1200 900");
    quillo_test::PumpEvents(1500);
    const wxRect stage(270, 226, 655, 438);  // the editing window at this frame size
    wxRect page = BoxOfColour(WindowPicture(window, "piece-1-new.png").GetSubImage(stage), 255, 255, 255);
    ASSERT_FALSE(page.IsEmpty());
    page.Offset(stage.GetPosition());
    const double scale = page.width / 640.0;
    const auto toScreen = [&](double x, double y) {
        return wxPoint(page.x + static_cast<int>(x * scale + 0.5), page.y + static_cast<int>(y * scale + 0.5));
    };

    // 2. The rectangle tool, a drag of 100 x 60 page pixels; 3. the rectangle 40 px right.
    program->Click(window, 214, 292);
    Drag(window, toScreen(100, 100), toScreen(200, 160));
    Drag(window, toScreen(150, 130), toScreen(190, 130));

    // 4. A new fill from the panel's Fill button: red in the colour sheet, then OK.
    program->Click(window, 1000, 388);
    quillo_test::PumpEvents(1500);
    const auto clickScreen = [](int x, int y) {
        quillo_test::CommandOutput("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1");
        quillo_test::PumpEvents(400);
    };
    clickScreen(999, 519);   // red, fourth row of the palette
    clickScreen(1319, 732);  // OK
    quillo_test::PumpEvents(500);

    // 6. Two undos (the window halfway through), two redos.
    program->Keys(window, "ctrl+z ctrl+z");
    quillo_test::PumpEvents(500);
    const wxImage halfway = WindowPicture(window, "piece-2-halfway.png");
    EXPECT_FALSE(CentreOfColour(halfway.GetSubImage(stage), 255, 0, 0)) << "the fill is undone";
    program->Keys(window, "shift+ctrl+z shift+ctrl+z");
    quillo_test::PumpEvents(500);
    const auto redFill = CentreOfColour(WindowPicture(window, "piece-3-redone.png").GetSubImage(stage), 255, 0, 0);
    ASSERT_TRUE(redFill) << "the fill is back";

    // 7. Save As to a typed path, close, reopen from the command line.
    program->Keys(window, "ctrl+s");
    const unsigned long saveAs = program->WaitWindow("^Save As$", kWait);
    ASSERT_TRUE(saveAs);
    const std::string path = folders.home + "/first piece.qlo";
    program->Keys(saveAs, "ctrl+a");
    program->Type(saveAs, path);
    program->Keys(saveAs, "Return");
    const unsigned long saved = program->WaitWindow("^first piece - Quillo3$", kWait);
    ASSERT_TRUE(saved);
    program->Keys(saved, "ctrl+w");
    const unsigned long reshown = program->WaitWindow("^Quillo3$", kWait);
    ASSERT_TRUE(reshown);
    program->Keys(reshown, "Escape");
    ASSERT_TRUE(program->WaitExit(kWait).has_value());

    const auto root = ReadDocument(path);
    ASSERT_TRUE(root);
    const auto first = root->GetPageAt(0);
    ASSERT_EQ(first->GetItemCount(), 1);
    const auto rect = std::dynamic_pointer_cast<CLuRectItem>(first->GetItemAt(0));
    ASSERT_TRUE(rect);
    EXPECT_NEAR(rect->Get(NPropId::ip_SizeF_X), 100, 3);
    EXPECT_NEAR(rect->Get(NPropId::ip_SizeF_Y), 60, 3);
    const double x = rect->Get(NPropId::ip_PositionF_X), y = rect->Get(NPropId::ip_PositionF_Y);
    EXPECT_NEAR(x, 190, 4) << "drawn round 150, moved 40 right";
    EXPECT_NEAR(y, 130, 4);
    const auto fill = std::dynamic_pointer_cast<CLuColorSolid>(rect->GetColorAt(0));
    ASSERT_TRUE(fill);
    EXPECT_EQ(static_cast<unsigned>(fill->Get(NPropId::ip_ColorValue)) & 0xFFFFFFu, 0x0000FFu) << "red";

    // 8. Publish, then the preview.
    auto again = Launch({path});
    const unsigned long reopened = again->WaitWindow("^first piece - Quillo3$", kWait);
    ASSERT_TRUE(reopened);
    quillo_test::CommandOutput("xdotool windowsize " + std::to_string(reopened) + " 1200 900");
    quillo_test::PumpEvents(1000);
    again->Click(reopened, 513, 44);  // Publish
    const unsigned long publish = again->WaitWindow("^Create SWF File$", kWait);
    ASSERT_TRUE(publish);
    const std::string movie = folders.home + "/first piece.swf";
    again->Keys(publish, "ctrl+a");
    again->Type(publish, movie);
    again->Keys(publish, "Return");
    for (int i = 0; i < 100 && !fs::exists(movie); ++i)
        quillo_test::PumpEvents(100);
    quillo_test::PumpEvents(1000);
    ASSERT_TRUE(fs::exists(movie));
    // The published movie in Ruffle: the new colour at the rectangle's saved place in the first
    // frame, the page's white beside it.
    {
        std::ifstream in(movie, std::ios::binary);
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        CRuffleBatch batch;
        batch.Add({"first piece", bytes, 0});
        const auto results = batch.Run();
        ASSERT_EQ(results.size(), 1u);
        EXPECT_TRUE(results[0].Ok()) << results[0].Report();
        EXPECT_TRUE(PixelNear(results[0].frame, static_cast<int>(x), static_cast<int>(y), {255, 0, 0}, 8));
        EXPECT_TRUE(PixelNear(results[0].frame, static_cast<int>(x) + 70, static_cast<int>(y), {255, 255, 255}, 8));
    }

    // The preview, from its tool button: the program's view has no publishing hook for it yet,
    // so it shows nothing; no error either, and the program goes on.
    again->Click(reopened, 459, 44);
    quillo_test::PumpEvents(3000);
    quillo_test::SaveScreenArea(wxRect(0, 0, 1600, 1200), "piece-4-preview.png");
    const std::string shown =
        quillo_test::CommandOutput("xdotool search --all --onlyvisible --pid " + std::to_string(again->Pid()) +
                                   " --name '.*' getwindowname %@");
    EXPECT_EQ(shown.find("Error"), std::string::npos) << shown;
    EXPECT_TRUE(again->Running());
}

}  // namespace
