// Arranging items in the Quillo program itself, started through the launch helper: two rectangles
// brought in front of a third, recoloured, aligned and grouped by mouse and keys, then checked in the
// saved file, through undo, and in the published movie played by Ruffle.

#include "SavedDocumentKit.h"
#include "model/fills/LuColorBase.h"
#include "model/items/LuGroupItems.h"
#include "model/items/LuShapeItems.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "resources/CommandIds.h"
#include "support/GuiTestKit.h"
#include "support/QuilloLaunch.h"
#include "swfplayer/RuffleBatch.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <cstdlib>
#include <set>
#include <sstream>
#include <wx/image.h>

namespace arrange_program_gui_test {

namespace fs = std::filesystem;
using namespace quillo_test;

namespace {

// From the sheet's gradient page to its angle box; from the File menu to the Items menu; and
// there Align Positions > Left End, by keys.
const char* const kToAngle = "Tab Tab Tab Tab Tab Tab Tab Tab";
const char* const kItemsMenu = "Right Right Right Right";
const char* const kAlignLeft = "Down Down Down Down Right Return";

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A 550 x 400 page: C, green, 200 x 100 centred at (300, 200), in front; behind it A and B, blue,
// 80 x 50 centred at (180, 150) and (220, 260). A's corner (200..220, 150..175) and B's strip
// (200..260, 235..250) lie under C.
void WriteThreeRectangles(const std::string& path)
{
    CQuilloDocument doc;
    doc.GetDocRoot()->SetSize(luwx::geom::CSizeI(550, 400));
    const auto page = doc.GetDocRoot()->GetPageAt(0);
    auto c = NewRect(300, 200, 0xFF00FF00u);
    c->Set(NPropId::ip_SizeF_X, 200.0);
    c->Set(NPropId::ip_SizeF_Y, 100.0);
    page->PushBackItem(c);
    page->PushBackItem(NewRect(180, 150, 0xFFFF0000u));
    page->PushBackItem(NewRect(220, 260, 0xFFFF0000u));
    wxFileOutputStream out(wxString::FromUTF8(path));
    doc.WriteRoot(out);
}

wxImage WindowPicture(unsigned long window, const std::string& name)
{
    const std::string path = ScreenshotPath(name);
    CommandOutput("import -window " + std::to_string(window) + " '" + path + "' 2>/dev/null");
    wxImage image;
    image.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
    return image;
}

// The box of the pixels of exactly that colour in columns from minX on; empty when there are none.
wxRect BoxOfColour(const wxImage& image, const wxColour& colour, int minX = 0, int maxX = 1 << 20)
{
    wxRect box;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = std::max(minX, 0); x < std::min(maxX, image.GetWidth()); ++x)
            if (image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
                image.GetBlue(x, y) == colour.Blue())
                box = box.IsEmpty() ? wxRect(x, y, 1, 1) : box.Union(wxRect(x, y, 1, 1));
    return box;
}

// The box of the green rows wider than 100 pixels: C on the stage, not its small picture among
// the page thumbnails.
wxRect StageBoxOfGreen(const wxImage& image)
{
    wxRect box;
    for (int y = 0; y < image.GetHeight(); ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) == 0 && image.GetGreen(x, y) == 255 && image.GetBlue(x, y) == 0) {
                if (first < 0)
                    first = x;
                last = x;
            }
        if (last - first > 100) {
            const wxRect row(first, y, last - first + 1, 1);
            box = box.IsEmpty() ? row : box.Union(row);
        }
    }
    return box;
}

// The shown windows of the process.
std::set<unsigned long> ShownWindows(pid_t pid)
{
    std::istringstream ids(
        CommandOutput("xdotool search --all --onlyvisible --pid " + std::to_string(pid) + " --name '.*'"));
    std::set<unsigned long> shown;
    for (unsigned long id = 0; ids >> id;)
        shown.insert(id);
    return shown;
}

// A window of the process shown since `before`; 0 when none came within the time.
unsigned long NewWindow(pid_t pid, const std::set<unsigned long>& before, int milliseconds)
{
    for (int waited = 0; waited < milliseconds; waited += 100) {
        for (unsigned long id : ShownWindows(pid))
            if (!before.count(id))
                return id;
        PumpEvents(100);
    }
    return 0;
}

// The middles of the items' bars in the timeline, top to bottom: the column of the lowest pixel
// of an unselected bar's blue, split into its runs of bluish pixels (the bars are shaded).
std::vector<wxPoint> TimelineBars(const wxImage& image)
{
    int column = -1;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) == 148 && image.GetGreen(x, y) == 177 && image.GetBlue(x, y) == 223)
                column = x;
    std::vector<wxPoint> bars;
    if (column < 0)
        return bars;
    const auto bluish = [&](int y) {
        return y < image.GetHeight() && image.GetBlue(column, y) > 150 &&
               image.GetBlue(column, y) - image.GetRed(column, y) >= 40;
    };
    for (int y = 0, top = -1; y <= image.GetHeight(); ++y) {
        if (bluish(y) && top < 0)
            top = y;
        else if (!bluish(y) && top >= 0) {
            if (y - top >= 6)
                bars.emplace_back(column, (top + y) / 2);
            top = -1;
        }
    }
    return bars;
}

class ArrangeProgram : public CGuiTest {
protected:
    SLaunchFolders folders;
};

}  // namespace

TEST_F(ArrangeProgram, TwoRectanglesBroughtToFrontRecolouredAlignedAndGroupedAreSavedUndoneAndPublishedAboveTheThird)
{
    const std::string path = folders.home + "/three rectangles.qlo";
    WriteThreeRectangles(path);
    const std::string original = Bytes(path);
    CQuilloLaunch program(kQuilloProgram, folders);
    ASSERT_TRUE(program.Start({path}));
    const unsigned long window = program.WaitWindow(DocumentWindowTitle("three rectangles"));
    ASSERT_TRUE(window) << program.Stderr();
    program.Xdotool("windowsize " + std::to_string(window) + " 1200 900");

    // The page's right edge on screen from C, the green rectangle (page 200..400 x 150..250).
    const wxImage start = WindowPicture(window, "arrange-program-start.png");
    const wxRect green = StageBoxOfGreen(start);
    ASSERT_GT(green.width, 100) << "C on the stage";
    const int pageRight = green.x + green.width * 350 / 200;

    // 1. A and B by a click and a shift-click on their bars in the timeline (rows in the page's
    // order: C, A, B); Bring to Front by its keys.
    const std::vector<wxPoint> bars = TimelineBars(start);
    ASSERT_EQ(bars.size(), 3u) << "the three items' bars";
    program.Click(window, bars[1].x, bars[1].y);
    program.Xdotool("keydown shift");
    program.Click(window, bars[2].x, bars[2].y);
    program.Xdotool("keyup shift");
    WindowPicture(window, "arrange-program-picked.png");
    program.Keys(window, "shift+ctrl+Up");

    // 2. The panel's fill button (it shows the blue the two share, right of the page), then the
    // gradient sheet: a linear gradient at 90 degrees.
    const wxImage selected = WindowPicture(window, "arrange-program-selected.png");
    const wxRect fillButton = BoxOfColour(selected, wxColour(0, 0, 255), pageRight + 5);
    ASSERT_FALSE(fillButton.IsEmpty()) << "the panel's fill button";
    const auto before = ShownWindows(program.Pid());
    program.Click(window, fillButton.x + fillButton.width / 2, fillButton.y + fillButton.height / 2);
    const unsigned long sheet = NewWindow(program.Pid(), before, kProgramWaitMilliseconds);
    ASSERT_TRUE(sheet) << "the colour sheet";
    program.WaitIdle();
    WindowPicture(sheet, "arrange-program-sheet-solid.png");
    program.Keys(sheet, "ctrl+Next");
    WindowPicture(sheet, "arrange-program-sheet-page2.png");
    program.Keys(sheet, kToAngle);
    program.Type(sheet, "90");
    WindowPicture(sheet, "arrange-program-sheet-gradient.png");
    program.Keys(sheet, "Return");
    ASSERT_TRUE(PumpEventsUntil([&] { return !ShownWindows(program.Pid()).count(sheet); }, kProgramWaitMilliseconds))
        << "the sheet closed with OK";

    // 3. Align Positions > Left End from the Items menu by keys; 4. Group by its keys; save.
    program.WalkMenu(window, kItemsMenu);
    SaveScreenArea(wxRect(0, 0, 1200, 900), "arrange-program-items-menu.png");
    program.KeysOneByOne(kAlignLeft);
    program.Keys(window, "ctrl+g");
    WindowPicture(window, "arrange-program-grouped.png");
    program.Keys(window, "ctrl+s");
    {
        const auto root = quillo_test::ReadDocumentFile(path);
        ASSERT_TRUE(root);
        const auto page = root->GetPageAt(0);
        ASSERT_EQ(page->GetItemCount(), 2);
        const auto group = std::dynamic_pointer_cast<CLuTiedItem>(page->GetItemAt(0));
        ASSERT_TRUE(group) << "the group in front";
        ASSERT_EQ(group->GetItemCount(), 2);
        std::vector<double> lefts;
        for (int i = 0; i < 2; ++i) {
            const auto member = std::dynamic_pointer_cast<CLuRectItem>(group->GetItemAt(i));
            ASSERT_TRUE(member);
            const auto fill = std::dynamic_pointer_cast<CLuColorGradL>(member->GetColorAt(0));
            ASSERT_TRUE(fill) << i;
            EXPECT_NEAR(fill->Get(NPropId::ip_Rotation), 90.0, 1e-3);
            lefts.push_back(member->GetBoundingRect().Left());
        }
        EXPECT_NEAR(lefts[0], lefts[1], 1e-6);
        EXPECT_TRUE(std::dynamic_pointer_cast<CLuRectItem>(page->GetItemAt(1))) << "C behind";
    }

    // 5. Four undos give the first bytes back; four redos the group again.
    program.Keys(window, "ctrl+z ctrl+z ctrl+z ctrl+z");
    program.Keys(window, "ctrl+s");
    EXPECT_TRUE(Bytes(path) == original) << "the undone archive differs from the first";
    program.Keys(window, "shift+ctrl+z shift+ctrl+z shift+ctrl+z shift+ctrl+z");
    WindowPicture(window, "arrange-program-redone.png");

    // 6. Publish (the toolbar's Publish button), then the first frame in Ruffle: where A and B
    // overlap C the gradient's grey shows, C's own part stays green.
    program.Click(window, 513, 44);
    const unsigned long publish = program.WaitWindow("^Create SWF File$");
    ASSERT_TRUE(publish);
    const std::string movie = folders.home + "/three rectangles.swf";
    program.Keys(publish, "ctrl+a");
    program.Type(publish, movie);
    program.Keys(publish, "Return");
    ASSERT_TRUE(PumpEventsUntil([&] { return fs::exists(movie); }, kProgramWaitMilliseconds));
    program.WaitIdle();
    std::ifstream in(movie, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    CRuffleBatch batch;
    batch.Add({"three rectangles", bytes, 0});
    const auto results = batch.Run();
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0].Ok()) << results[0].Report();
    results[0].frame.SavePng(ScreenshotPath("arrange-program-ruffle.png"));
    EXPECT_TRUE(PixelNear(results[0].frame, 350, 200, {0, 255, 0}, 8)) << "C alone";
    for (const wxPoint& p : {wxPoint(210, 165), wxPoint(210, 242)}) {
        const SRgb c = results[0].frame.At(p.x, p.y);
        EXPECT_TRUE(std::abs(c.r - c.g) <= 8 && std::abs(c.g - c.b) <= 8) << p.x << "," << p.y << " " << c;
    }
    // The redone group is a change: Ctrl+Q asks first (No, Cancel, Yes, the focus on Yes), and No
    // ends the program.
    program.Keys(window, "ctrl+q");
    if (const unsigned long question = program.WaitWindow(kMessageTitle, 30000))
        program.Keys(question, "shift+Tab shift+Tab Return");
    program.WaitExit(kProgramWaitMilliseconds);
}

}  // namespace arrange_program_gui_test
