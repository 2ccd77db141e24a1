// The page and library panes of the Quillo program under real input: a four-page document
// opened from the command line, pages dragged, added and undone, a library movie clip and
// another program's picture dragged onto the stage, a drop without a selected page, and a
// library entry dropped on another document's stage. Results are read back from the saved
// file through the model library.
//
// The panes are found on the screen by their background colour, the stage's page by its white.

#include "document/QuilloDocument.h"
#include "model/fills/LuColorBase.h"
#include "model/items/LuImageItem.h"
#include "model/items/LuShapeItems.h"
#include "model/items/LuSymbolItems.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/owners/LuPage.h"
#include "support/GuiTestKit.h"
#include "support/QuilloLaunch.h"
#include "support/UserFiles.h"
#include "support/WindowManagerDisplay.h"

#include <chrono>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>
#include <filesystem>
#include <wx/image.h>
#include <wx/wfstream.h>

namespace panes_process_gui_test {

using quillo_test::CommandOutput;
using quillo_test::CQuilloLaunch;
using quillo_test::SLaunchFolders;

namespace {

using quillo_test::CWindowManagerDisplay;
using quillo_test::DocumentWindowTitle;
using quillo_test::kMessageTitle;
using quillo_test::kProgramWaitMilliseconds;
using quillo_test::kQuilloProgram;

// Four pages P1 ... P4 of 400 x 300 and a movie clip "Spinner" with one page.
void WriteFixture(const std::string& path)
{
    CQuilloDocument doc;
    const auto root = doc.GetDocRoot();
    root->SetSize(luwx::geom::CSizeI(400, 300));
    root->GetPageAt(0)->Set(NPropId::ip_Title, wxString("P1"));
    for (const char* title : {"P2", "P3", "P4"}) {
        auto page = CLuPage::New();
        page->Init();
        page->Set(NPropId::ip_Title, wxString(title));
        root->PushBackPage(page);
    }
    auto clip = CLuMovieClip::New();
    clip->Set(NPropId::ip_Title, wxString("Spinner"));
    clip->SetSize(luwx::geom::CSizeI(80, 60));
    auto page = CLuPage::New();
    page->Init();
    auto square = CLuRectItem::New();
    square->Set(NPropId::ip_SizeF_X, 80.0);
    square->Set(NPropId::ip_SizeF_Y, 60.0);
    square->Set(NPropId::ip_PositionF_X, 40.0);
    square->Set(NPropId::ip_PositionF_Y, 30.0);
    auto fill = CLuColorSolid::New();
    fill->Set(NPropId::ip_ColorValue, int(0xFF0000FFu));
    square->SetColorAt(0, fill);
    page->PushBackItem(square);
    clip->PushBackPage(page);
    root->PushBackLibraryItem(clip);
    wxFileOutputStream out(wxString::FromUTF8(path));
    doc.WriteRoot(out);
}

std::string PageOrder(const std::shared_ptr<CLuDocRoot>& root)
{
    std::string order;
    for (int i = 0; root && i < root->GetPageCount(); ++i)
        order += (i ? " " : "") + root->GetPageAt(i)->Get(NPropId::ip_Title).utf8_string();
    return order;
}

// Runs xdotool; returns once the program has taken the input in.
void Xdotool(CQuilloLaunch& program, const std::string& arguments)
{
    EXPECT_TRUE(program.Xdotool(arguments)) << arguments;
}

std::string At(const wxPoint& p)
{
    return std::to_string(p.x) + " " + std::to_string(p.y);
}

// Press at a, move in steps well past the drag threshold, release at b; each step once the
// program has taken it in. A drag that starts in another program (source) reaches the program
// through the source: each step waits for both.
void Drag(CQuilloLaunch& program, const wxPoint& a, const wxPoint& b, int steps = 8, CQuilloLaunch* source = nullptr)
{
    const auto step = [&](const std::string& arguments) {
        if (!source)
            return Xdotool(program, arguments);
        EXPECT_TRUE(source->Xdotool(arguments)) << arguments;
        quillo_test::WaitQuiet(source->Pid(), program.Pid());
    };
    step("mousemove " + At(a) + " mousedown 1");
    for (int i = 1; i <= steps; ++i)
        step("mousemove " + At(a + wxPoint((b.x - a.x) * i / steps, (b.y - a.y) * i / steps)));
    step("mousemove " + At(b));
    step("mouseup 1");
}

wxRect WindowRect(unsigned long window)
{
    const auto r = CWindowManagerDisplay::Geometry(window);
    return wxRect(r.x, r.y, r.width, r.height);
}

// What the screen shows in the rectangle, read from the display server each time.
wxImage Grab(const wxRect& rect)
{
    const std::string name = "panes-program-grab-" + std::to_string(::getpid()) + ".png";
    if (!quillo_test::SaveScreenArea(rect, name))
        return wxImage();
    wxImage image(wxString::FromUTF8(quillo_test::ScreenshotPath(name)), wxBITMAP_TYPE_PNG);
    std::filesystem::remove(quillo_test::ScreenshotPath(name));
    return image;
}

bool IsColour(const wxImage& image, int x, int y, unsigned char r, unsigned char g, unsigned char b)
{
    return image.GetRed(x, y) == r && image.GetGreen(x, y) == g && image.GetBlue(x, y) == b;
}

// Where the panes and the stage's page are, in screen coordinates.
struct SLayout {
    wxPoint pages;    // the page pane's top-left
    wxPoint library;  // the library pane's top-left
    wxRect page;      // the white page on the stage
    bool found = false;
};

// The top-left pixel of the list background that reaches into the columns [x0, x1): the
// topmost row that has one there, followed left along that row to where the background starts.
std::optional<wxPoint> FirstListPixel(const wxImage& image, int x0, int x1)
{
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = x0; x < x1; ++x)
            if (IsColour(image, x, y, 228, 236, 246)) {
                while (x > 0 && IsColour(image, x - 1, y, 228, 236, 246))
                    --x;
                return wxPoint(x, y);
            }
    return std::nullopt;
}

SLayout FindLayout(unsigned long window)
{
    SLayout layout;
    const wxRect rect = WindowRect(window);
    const wxImage image = Grab(rect);
    if (!image.IsOk())
        return layout;
    const int w = image.GetWidth();
    // The material list on the left shares the background: start right of it.
    const auto pages = FirstListPixel(image, w / 5, w / 2);
    const auto library = FirstListPixel(image, w * 3 / 4, w);
    if (!pages || !library)
        return layout;
    // The white page: the longest white run across the stage's middle row, then the longest
    // white run down its middle column (the tool buttons beside the stage are white too, but
    // narrow).
    const auto longestRun = [&image](int fixed, int from, int to, bool across) {
        int best = 0, bestStart = -1, run = 0;
        for (int i = from; i < to; ++i) {
            const bool white =
                across ? IsColour(image, i, fixed, 255, 255, 255) : IsColour(image, fixed, i, 255, 255, 255);
            run = white ? run + 1 : 0;
            if (run > best) {
                best = run;
                bestStart = i - run + 1;
            }
        }
        return std::make_pair(bestStart, best);
    };
    const int middleRow = (pages->y + 120 + image.GetHeight() * 3 / 4) / 2;
    const auto [left, width] = longestRun(middleRow, pages->x, library->x - 30, true);
    if (width < 50)
        return layout;
    const auto [top, height] = longestRun(left + width / 2, pages->y + 70, image.GetHeight(), false);
    if (height < 50)
        return layout;
    layout.pages = rect.GetTopLeft() + *pages;
    layout.library = rect.GetTopLeft() + *library;
    layout.page = wxRect(rect.x + left, rect.y + top, width, height);
    layout.found = true;
    return layout;
}

// The screen point of page i's centre, of library entry k's (k >= 1, two columns or more), and
// of the stage point (x, y) of a 400 x 300 page.
wxPoint PageCentre(const SLayout& layout, int i)
{
    return layout.pages + wxPoint(50 + 90 * i, 45);
}
wxPoint EntryCentre(const SLayout& layout, int k)
{
    return layout.library + wxPoint(100 * ((k - 1) % 2) + 50, 100 * ((k - 1) / 2) + 110);
}
wxPoint StagePoint(const SLayout& layout, double x, double y)
{
    return layout.page.GetTopLeft() +
           wxPoint(static_cast<int>(x * layout.page.width / 400.0), static_cast<int>(y * layout.page.height / 300.0));
}

class PanesProgram : public quillo_test::CGuiTest {
protected:
    // Starts the program on fixture documents of those names; the window of the first.
    unsigned long Open(const std::vector<std::string>& names)
    {
        std::vector<std::string> paths;
        for (const std::string& name : names) {
            paths.push_back(folders.home + "/" + name + ".qlo");
            WriteFixture(paths.back());
        }
        file = paths.front();
        program = std::make_unique<CQuilloLaunch>(kQuilloProgram, folders);
        EXPECT_TRUE(program->Start(paths));
        // The window is drawn with its panes and page before a test looks at it. While the
        // program starts, the window a title names can still be replaced, so it is looked for
        // again at each look.
        const std::string title = DocumentWindowTitle(names.front());
        unsigned long window = 0;
        quillo_test::PumpEventsUntil(
            [&] {
                window = program->WaitWindow(title, kProgramWaitMilliseconds);
                return window && FindLayout(window).found;
            },
            kProgramWaitMilliseconds);
        return window;
    }
    void Save(unsigned long window) { program->Keys(window, "ctrl+s"); }
    // The window's rectangle on the screen; the whole screen for window 0.
    void Shot(const std::string& name, unsigned long window)
    {
        EXPECT_TRUE(
            quillo_test::SaveScreenArea(window ? WindowRect(window) : wxRect(wxPoint(0, 0), wxGetDisplaySize()), name));
    }

    SLaunchFolders folders;
    std::unique_ptr<CQuilloLaunch> program;
    std::string file;
};

}  // namespace

TEST_F(PanesProgram, DraggingAPageMovesItUndoRestoresItAndTheAddMarkAddsOne)
{
    const unsigned long window = Open({"pages"});
    ASSERT_TRUE(window);
    const SLayout layout = FindLayout(window);
    Shot("program-panes.png", window);
    ASSERT_TRUE(layout.found);

    Drag(*program, PageCentre(layout, 0), PageCentre(layout, 2));
    Save(window);
    EXPECT_EQ(PageOrder(quillo_test::ReadDocumentFile(file)), "P2 P3 P1 P4");
    program->Keys(window, "ctrl+z");
    Save(window);
    EXPECT_EQ(PageOrder(quillo_test::ReadDocumentFile(file)), "P1 P2 P3 P4");

    // Away and back to the start page: nothing moves.
    Xdotool(*program, "mousemove " + At(PageCentre(layout, 2)) + " mousedown 1");
    Xdotool(*program, "mousemove " + At(PageCentre(layout, 3)));
    Xdotool(*program, "mousemove " + At(PageCentre(layout, 2)));
    Xdotool(*program, "mouseup 1");
    Save(window);
    EXPECT_EQ(PageOrder(quillo_test::ReadDocumentFile(file)), "P1 P2 P3 P4");

    // The add mark after the last page.
    Xdotool(*program, "mousemove " + At(PageCentre(layout, 4)) + " click 1");
    Save(window);
    EXPECT_EQ(quillo_test::ReadDocumentFile(file)->GetPageCount(), 5);
}

namespace {

// The symbol items of the page, as "title@x,y".
std::vector<std::string> ClipItems(const std::shared_ptr<CLuPage>& page)
{
    std::vector<std::string> items;
    for (int i = 0; page && i < page->GetItemCount(); ++i)
        if (const auto item = std::dynamic_pointer_cast<CLuMovieClipItem>(page->GetItemAt(i)))
            items.push_back(item->GetMovieClip()->Get(NPropId::ip_Title).utf8_string() + "@" +
                            std::to_string(std::lround(item->GetPos().x)) + "," +
                            std::to_string(std::lround(item->GetPos().y)));
    return items;
}

}  // namespace

TEST_F(PanesProgram, ALibraryClipDraggedOntoTheStageLandsUnderTheDropAsOnePasteStep)
{
    const unsigned long window = Open({"library"});
    ASSERT_TRUE(window);
    const SLayout layout = FindLayout(window);
    ASSERT_TRUE(layout.found);
    // The stage's middle shows the page's middle.
    Drag(*program, EntryCentre(layout, 1), StagePoint(layout, 200, 150));
    Save(window);
    auto root = quillo_test::ReadDocumentFile(file);
    ASSERT_TRUE(root);
    auto items = ClipItems(root->GetPageAt(0));
    ASSERT_EQ(items.size(), 1u);
    const auto item = std::dynamic_pointer_cast<CLuMovieClipItem>(root->GetPageAt(0)->GetItemAt(0));
    EXPECT_NEAR(item->GetPos().x, 200, 3) << items[0];
    EXPECT_NEAR(item->GetPos().y, 150, 3) << items[0];
    EXPECT_EQ(item->GetMovieClip(), root->GetLibraryItemAt(0));
    Xdotool(*program, "mousemove " + At(StagePoint(layout, 350, 280)));
    Shot("program-library-drop.png", window);

    // One undo step takes it away again.
    program->Keys(window, "ctrl+z");
    Save(window);
    EXPECT_TRUE(ClipItems(quillo_test::ReadDocumentFile(file)->GetPageAt(0)).empty());
}

// The thumbnail of the page being edited follows the edit: a red clip dropped onto the stage
// shows in page 1's thumbnail, and goes from it again with the undo.
TEST_F(PanesProgram, ThePageThumbnailFollowsADropOntoItsPageAndTheUndo)
{
    const unsigned long window = Open({"thumbnail"});
    ASSERT_TRUE(window);
    const SLayout layout = FindLayout(window);
    ASSERT_TRUE(layout.found);
    // Page 1's thumbnail cell, and how many of its pixels are red, read again until the count
    // is on the expected side of zero or the time is up.
    const wxRect cell(layout.pages + wxPoint(10, 13), wxSize(80, 64));
    const auto redPixels = [&cell](bool wanted) {
        int red = 0;
        for (int attempt = 0; attempt < 40; ++attempt) {
            const wxImage image = Grab(cell);
            red = 0;
            for (int y = 0; image.IsOk() && y < image.GetHeight(); ++y)
                for (int x = 0; x < image.GetWidth(); ++x)
                    red += image.GetRed(x, y) > 200 && image.GetGreen(x, y) < 60 && image.GetBlue(x, y) < 60;
            if ((red > 0) == wanted)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        return red;
    };
    EXPECT_EQ(redPixels(false), 0) << "an empty page";

    Drag(*program, EntryCentre(layout, 1), StagePoint(layout, 200, 150));
    Xdotool(*program, "mousemove " + At(StagePoint(layout, 350, 280)));
    const int shown = redPixels(true);
    Shot("program-thumbnail-after-drop.png", window);
    // The 80 x 60 clip on the 400 x 300 page is about 11 x 7 pixels of the thumbnail.
    EXPECT_GT(shown, 40);

    program->Keys(window, "ctrl+z");
    EXPECT_EQ(redPixels(false), 0) << "the undo takes it out of the thumbnail again";
}

TEST_F(PanesProgram, ADropWithoutASelectedPageShowsTheMessageAndChangesNothing)
{
    const unsigned long window = Open({"nopage"});
    ASSERT_TRUE(window);
    const SLayout layout = FindLayout(window);
    ASSERT_TRUE(layout.found);
    // Ctrl-click takes page 1 out of the selection: no page is selected.
    Xdotool(*program, "mousemove " + At(PageCentre(layout, 0)) + " keydown ctrl click 1 keyup ctrl");
    const std::string before = CommandOutput("md5sum < '" + file + "'");
    Xdotool(*program, "mousemove " + At(EntryCentre(layout, 1)) + " mousedown 1");
    for (int i = 1; i <= 8; ++i) {
        const wxPoint a = EntryCentre(layout, 1), b = StagePoint(layout, 200, 150);
        Xdotool(*program, "mousemove " + At(a + wxPoint((b.x - a.x) * i / 8, (b.y - a.y) * i / 8)));
    }
    Xdotool(*program, "mouseup 1");
    const unsigned long box = program->WaitWindow(kMessageTitle);
    ASSERT_TRUE(box) << "the message did not come";
    Shot("program-no-page-message.png", 0);
    program->Keys(box, "Return");
    Save(window);
    EXPECT_EQ(CommandOutput("md5sum < '" + file + "'"), before);
    EXPECT_TRUE(program->Running());
}

TEST_F(PanesProgram, APictureDraggedInFromAnotherProgramBecomesAnImageItem)
{
    const std::string png = folders.home + "/dot.png";
    wxImage(24, 16).SaveFile(wxString::FromUTF8(png), wxBITMAP_TYPE_PNG);
    const unsigned long window = Open({"outside"});
    ASSERT_TRUE(window);
    const SLayout layout = FindLayout(window);
    ASSERT_TRUE(layout.found);
    CQuilloLaunch source(QUILLO_FILE_DRAG_SOURCE, folders);
    ASSERT_TRUE(source.Start({png, "1000", "100"}));
    const unsigned long sourceWindow = source.WaitWindow("^file drag source$");
    ASSERT_TRUE(sourceWindow);
    const wxRect from = WindowRect(sourceWindow);
    Drag(*program, from.GetTopLeft() + wxPoint(80, 60), StagePoint(layout, 100, 100), 12, &source);
    Save(window);
    const auto root = quillo_test::ReadDocumentFile(file);
    ASSERT_TRUE(root);
    ASSERT_EQ(root->GetPageAt(0)->GetItemCount(), 1);
    const auto image = std::dynamic_pointer_cast<CLuImageItem>(root->GetPageAt(0)->GetItemAt(0));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetSize().width(), 24);
    EXPECT_NEAR(image->GetPos().x, 100, 3);
    EXPECT_NEAR(image->GetPos().y, 100, 3);
    source.Kill();
}

TEST_F(PanesProgram, ALibraryEntryDroppedOnAnotherDocumentsStageAddsNothing)
{
    const unsigned long one = Open({"one", "two"});
    ASSERT_TRUE(one);
    const unsigned long two = program->WaitWindow(DocumentWindowTitle("two"));
    ASSERT_TRUE(two);
    Xdotool(*program, "windowmove " + std::to_string(two) + " 0 650");
    Xdotool(*program, "windowmove " + std::to_string(one) + " 0 0");
    const SLayout a = FindLayout(one), b = FindLayout(two);
    ASSERT_TRUE(a.found && b.found);
    const std::string twoFile = folders.home + "/two.qlo";
    Drag(*program, EntryCentre(a, 1), StagePoint(b, 200, 150));
    Save(two);
    Save(one);
    EXPECT_EQ(quillo_test::ReadDocumentFile(twoFile)->GetPageAt(0)->GetItemCount(), 0);
    EXPECT_EQ(quillo_test::ReadDocumentFile(file)->GetPageAt(0)->GetItemCount(), 0);
    // The same drag onto its own stage places it.
    Drag(*program, EntryCentre(a, 1), StagePoint(a, 200, 150));
    Save(one);
    EXPECT_EQ(ClipItems(quillo_test::ReadDocumentFile(file)->GetPageAt(0)).size(), 1u);
}

}  // namespace panes_process_gui_test
