// The pen and the onion skin in the Quillo program itself, started through the launch helper
// and driven by xdotool on its tool column, stage and panes; checked in the document it saves.

#include "FlipDocumentKit.h"
#include "ProgramScreenKit.h"
#include "canvas/StageTestKit.h"
#include "canvas/PenPath.h"
#include "document/QuilloDocument.h"
#include "model/fills/LuColorBase.h"
#include "model/items/LuGeometry.h"
#include "model/items/LuLineItems.h"
#include "model/items/LuShapeItems.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "support/GuiTestKit.h"
#include "support/QuilloLaunch.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <ostream>
#include <utility>
#include <vector>
#include <wx/wfstream.h>

namespace pen_onion_program_gui_test {

using quillo_test::CQuilloLaunch;
using quillo_test::DocumentWindowTitle;
using quillo_test::FileBytes;
using quillo_test::kProgramWaitMilliseconds;
using quillo_test::kQuilloProgram;
using quillo_test::LoadShot;
using quillo_test::RedCircle;
using quillo_test::SLaunchFolders;
using quillo_test::StageTop;
using quillo_test::ToolColumnLeft;
using quillo_test::WhitePageAround;

namespace {

const wxRect kWindowArea(0, 0, 860, 645);

struct SRgb {
    int r, g, b;
};
std::ostream& operator<<(std::ostream& out, const SRgb& c)
{
    return out << c.r << "," << c.g << "," << c.b;
}

bool Near(const SRgb& a, const SRgb& b, int d = 2)
{
    return std::abs(a.r - b.r) <= d && std::abs(a.g - b.g) <= d && std::abs(a.b - b.b) <= d;
}

void Write(CQuilloDocument& doc, const std::string& path)
{
    wxFileOutputStream out(wxString::FromUTF8(path));
    doc.WriteRoot(out);
}

// The started program on one document: its window, the stage's first row, and the page as the
// stage shows it (fit to the window) with the page-to-screen mapping.
class PenOnionProgram : public quillo_test::CGuiTest {
protected:
    bool Start(const std::string& name)
    {
        program = std::make_unique<CQuilloLaunch>(kQuilloProgram, folders);
        if (!program->Start({path}))
            return false;
        window = program->WaitWindow(DocumentWindowTitle(name));
        return window != 0;
    }

    // Finds the stage and the page (white around the page point (px, py) of a 550-wide page,
    // taken from the stage's middle when no page was found yet).
    bool FindPage(const std::string& shot, double px = -1, double py = -1)
    {
        if (!quillo_test::SaveScreenArea(kWindowArea, shot))
            return false;
        top = StageTop(shot, 400);
        const wxPoint inside = px < 0 ? wxPoint(380, top + 120) : Screen(px, py);
        page = WhitePageAround(shot, inside);
        scale = page.width / 550.0;
        return top > 0 && page.width > 250;
    }
    wxPoint Screen(double x, double y) const
    {
        return wxPoint(page.x + static_cast<int>(x * scale), page.y + static_cast<int>(y * scale));
    }
    // The page point a window pixel shows (its middle).
    luwx::geom::CPointF PageOf(const wxPoint& p) const
    {
        return luwx::geom::CPointF((p.x - page.x + 0.5) / scale, (p.y - page.y + 0.5) / scale);
    }

    // A click, sent past the double-click time after the one before, so that two never count
    // as one double click.
    void Click(const wxPoint& p)
    {
        const long sinceLast = lastClick.Time();
        if (sinceLast < kPastDoubleClickMs)
            wxMilliSleep(kPastDoubleClickMs - sinceLast);
        program->Click(window, p.x, p.y);
        lastClick.Start();
    }
    void Keys(const std::string& keys) { program->Keys(window, keys); }
    void Xdotool(const std::string& arguments) { EXPECT_TRUE(program->Xdotool(arguments)) << arguments; }
    static std::string At(const wxPoint& p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

    // Press at a, move in steps past the drag threshold, release at b (window points).
    void Drag(const wxPoint& a, const wxPoint& b, int steps = 8)
    {
        const std::string move = "mousemove --window " + std::to_string(window) + " ";
        Xdotool(move + At(a) + " mousedown 1");
        for (int i = 1; i <= steps; ++i)
            Xdotool(move + At(a + wxPoint((b.x - a.x) * i / steps, (b.y - a.y) * i / steps)));
        Xdotool("mouseup 1");
        lastClick.Start();
    }

    void Quit()
    {
        Keys("ctrl+q");
        EXPECT_TRUE(program->WaitExit(kProgramWaitMilliseconds).has_value());
    }

    // The toolkit's double-click time is 400 ms.
    static constexpr long kPastDoubleClickMs = 500;
    wxStopWatch lastClick;
    SLaunchFolders folders;
    std::string path;
    std::unique_ptr<CQuilloLaunch> program;
    unsigned long window = 0;
    int top = 0;
    wxRect page;
    double scale = 1;
};

// The window pixels of the tool column (both button columns, all rows).
wxImage ToolColumn(const std::string& shot, int top)
{
    const wxImage image = LoadShot(shot);
    return image.IsOk() ? image.GetSubImage(wxRect(ToolColumnLeft(shot, top) + 4, top + 25, 70, 190)) : wxImage();
}

bool SamePixels(const wxImage& a, const wxImage& b)
{
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
}

}  // namespace

TEST_F(PenOnionProgram, ThePenMakesOnePathOfThreeAnchorsWithMirroredHandlesAsOneUndoStepAndGoesBackToSelect)
{
    path = folders.home + "/pen.qlo";
    {
        CQuilloDocument doc;
        doc.GetDocRoot()->SetSize(luwx::geom::CSizeI(550, 400));
        Write(doc, path);
    }
    ASSERT_TRUE(Start("pen")) << program->Stderr();
    const std::string original = FileBytes(path);
    ASSERT_TRUE(FindPage("program-pen-before.png")) << page.x << "," << page.y << " " << page.width;
    const wxImage selectTools = ToolColumn("program-pen-before.png", top);

    // The pen: the left column's fifth button.
    Click(wxPoint(ToolColumnLeft("program-pen-before.png", top) + 23, top + 146));
    // The pen's options show under the tool buttons, so the stage may grow and the page at
    // the Fit zoom with it: the page is found again as the pen draws on it.
    ASSERT_TRUE(FindPage("program-pen-tool.png")) << page.x << "," << page.y << " " << page.width;
    ASSERT_FALSE(SamePixels(ToolColumn("program-pen-tool.png", top), selectTools)) << "the pen button shows pressed";

    const wxPoint a = Screen(100, 100), b = Screen(200, 100), h = Screen(240, 140), c = Screen(300, 100);
    Click(a);
    // The second anchor's handles pulled down and to the right.
    Drag(b, h);
    Click(c);
    Keys("Escape");
    ASSERT_TRUE(quillo_test::SaveScreenArea(kWindowArea, "program-pen-path.png"));
    // The tool column is again as it was with the selection tool.
    EXPECT_TRUE(SamePixels(ToolColumn("program-pen-path.png", top), selectTools));

    Keys("ctrl+s");
    const std::string drawn = FileBytes(path);
    ASSERT_NE(drawn, original);
    {
        CQuilloDocument opened;
        ASSERT_TRUE(opened.OnOpenDocument(wxString::FromUTF8(path)));
        const auto pageModel = opened.GetDocRoot()->GetPageAt(0);
        ASSERT_EQ(pageModel->GetItemCount(), 1);
        const auto item = std::dynamic_pointer_cast<CLuPenItem>(pageModel->GetItemAt(0));
        ASSERT_TRUE(item);
        const auto& geometry = dynamic_cast<ILuGeometry&>(*item);
        // The nodes are kept relative to the item's centre.
        NPenPath::Nodes nodes = NPenPath::ReadNodes(*item);
        ASSERT_EQ(nodes.size(), 3u);
        const luwx::geom::CPointF centre = geometry.GetPos();
        for (NPenPath::SNode& node : nodes) {
            node.in = node.in + centre;
            node.anchor = node.anchor + centre;
            node.out = node.out + centre;
        }
        // The anchors and the pulled handle lie where they were pressed and released on the
        // page as the screen shows it (within the page units of a pixel or so at this zoom).
        const double near = 1.5 / scale;
        const luwx::geom::CPointF pressed[3] = {PageOf(a), PageOf(b), PageOf(c)};
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(nodes[i].anchor.x, pressed[i].x, near) << "anchor " << i;
            EXPECT_NEAR(nodes[i].anchor.y, pressed[i].y, near) << "anchor " << i;
        }
        EXPECT_NEAR(nodes[1].out.x, PageOf(h).x, near);
        EXPECT_NEAR(nodes[1].out.y, PageOf(h).y, near);
        // The points keep the shape of the pointer's path: three anchors on one row, evenly
        // spaced, the pulled handle 0.4 of a spacing right of and below its anchor, the other
        // handle mirrored through the anchor.
        const double spacing = nodes[1].anchor.x - nodes[0].anchor.x;
        ASSERT_GT(spacing, 50);
        const double tolerance = 0.03 * spacing;
        EXPECT_NEAR(nodes[2].anchor.x - nodes[1].anchor.x, spacing, tolerance);
        EXPECT_NEAR(nodes[1].anchor.y, nodes[0].anchor.y, tolerance);
        EXPECT_NEAR(nodes[2].anchor.y, nodes[0].anchor.y, tolerance);
        EXPECT_FALSE(nodes[0].outPresent);
        EXPECT_EQ(nodes[0].code, NPenPath::code_First);
        ASSERT_TRUE(nodes[1].inPresent && nodes[1].outPresent);
        EXPECT_NEAR(nodes[1].out.x - nodes[1].anchor.x, 0.4 * spacing, tolerance);
        EXPECT_NEAR(nodes[1].out.y - nodes[1].anchor.y, 0.4 * spacing, tolerance);
        EXPECT_NEAR(nodes[1].in.x + nodes[1].out.x, 2 * nodes[1].anchor.x, 0.02);
        EXPECT_NEAR(nodes[1].in.y + nodes[1].out.y, 2 * nodes[1].anchor.y, 0.02);
        EXPECT_EQ(nodes[1].code, NPenPath::code_Middle);
        EXPECT_EQ(nodes[2].code, NPenPath::code_Last);
    }

    // One undo step: the saved file is again the one the program started with.
    Keys("ctrl+z");
    Keys("ctrl+s");
    EXPECT_TRUE(FileBytes(path) == original);
    Quit();
}

namespace {

using quillo_test::WriteFlipDocument;
const double* const kCircleX = quillo_test::kFlipCircleX;

// The flip document started from the command line, its flip animation opened from the library
// pane (a click on its entry shows its pages in the page pane).
class OnionProgram : public PenOnionProgram {
protected:
    void OpenFlip()
    {
        path = folders.home + "/flip.qlo";
        WriteFlipDocument(path);
        ASSERT_TRUE(Start("flip")) << program->Stderr();
        original = FileBytes(path);
        ASSERT_TRUE(FindPage("program-flip-start.png"));
        // The panes' lists start with the background #E4ECF6: the page pane's in the left half
        // right of the material column (which shares the background), the library's in the
        // right quarter.
        const wxImage start = LoadShot("program-flip-start.png");
        ASSERT_TRUE(start.IsOk());
        wxPoint library = wxDefaultPosition;
        for (int y = 0; y < start.GetHeight() && (library == wxDefaultPosition || pages == wxDefaultPosition); ++y)
            for (int x = 0; x < start.GetWidth(); ++x) {
                const bool list =
                    start.GetRed(x, y) == 228 && start.GetGreen(x, y) == 236 && start.GetBlue(x, y) == 246;
                if (list && x >= start.GetWidth() / 5 && x < start.GetWidth() / 2 && pages == wxDefaultPosition) {
                    int left = x;
                    while (left > 0 && start.GetRed(left - 1, y) == 228 && start.GetGreen(left - 1, y) == 236 &&
                           start.GetBlue(left - 1, y) == 246)
                        --left;
                    pages = wxPoint(left, y);
                }
                if (list && x >= start.GetWidth() * 3 / 4 && library == wxDefaultPosition) {
                    int left = x;
                    while (left > 0 && start.GetRed(left - 1, y) == 228 && start.GetGreen(left - 1, y) == 236 &&
                           start.GetBlue(left - 1, y) == 246)
                        --left;
                    library = wxPoint(left, y);
                }
            }
        ASSERT_NE(library, wxDefaultPosition);
        ASSERT_NE(pages, wxDefaultPosition);
        // The library's first entry after the document.
        Click(library + wxPoint(50, 110));
        ASSERT_TRUE(quillo_test::SaveScreenArea(kWindowArea, "program-flip-opened.png"));
    }
    // Page i of the page pane.
    void GoTo(int i) { Click(pages + wxPoint(50 + 90 * i, 45)); }
    // The stage as shown, the page found again through its white top row between the circles,
    // and a probe of it at page point (x, 200).
    wxImage Shown(const std::string& shot)
    {
        // The flip controls may take a second row of the title strip and shrink the stage: the
        // page is found anew at the stage's middle before its own top row is looked up.
        FindPage(shot);
        EXPECT_TRUE(FindPage(shot, 200, 30)) << page.x << "," << page.y << " " << page.width;
        return LoadShot(shot);
    }
    SRgb Probe(const wxImage& image, double x) const
    {
        const wxPoint p = Screen(x, 200);
        return SRgb{image.GetRed(p.x, p.y), image.GetGreen(p.x, p.y), image.GetBlue(p.x, p.y)};
    }

    std::string original;
    wxPoint pages = wxDefaultPosition;
};

}  // namespace

// Over white, red at alpha a gives green and blue (255·(255 − a) + 127) div 255: at 127 → 128,
// at 63 → 192.

TEST_F(OnionProgram, OnePageBackTheEarlierPageShowsAt127AndPagingNeitherEntersTheHistoryNorTheFile)
{
    OpenFlip();
    for (int i : {2, 0, 1, 2, 1})
        GoTo(i);
    const wxImage second = Shown("program-onion-skin-page2.png");
    const double* xs = kCircleX;
    EXPECT_TRUE(Near(Probe(second, xs[0]), {255, 128, 128})) << Probe(second, xs[0]);
    EXPECT_TRUE(Near(Probe(second, xs[1]), {255, 0, 0})) << Probe(second, xs[1]);
    EXPECT_TRUE(Near(Probe(second, xs[2]), {255, 255, 255})) << Probe(second, xs[2]);

    // Nothing to undo; the file written anew holds the bytes it was opened from and no
    // pre-scene image.
    Keys("ctrl+z");
    std::remove(path.c_str());
    Keys("ctrl+s");
    EXPECT_TRUE(FileBytes(path) == original);
    {
        CQuilloDocument opened;
        ASSERT_TRUE(opened.OnOpenDocument(wxString::FromUTF8(path)));
        const auto flip = std::dynamic_pointer_cast<CLuDrawingPad>(opened.GetDocRoot()->GetLibraryItemAt(0));
        ASSERT_TRUE(flip);
        ASSERT_EQ(flip->GetPageCount(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(flip->GetPageAt(i)->GetPrescene()) << i;
    }
    Quit();
}

// Page 3 first right after the flip animation is opened, then again after paging 1, 2, 3: each
// page is shown before the property panel has ever shown it.
TEST_F(OnionProgram, OnTheThirdPageTheSecondShowsAt127AndTheFirstAt63)
{
    OpenFlip();
    const double* xs = kCircleX;
    for (const auto& [visits, shot] : {std::pair<std::vector<int>, const char*>{{2}, "program-onion-first-arrival.png"},
                                       {{0, 1, 2}, "program-onion-skin.png"}}) {
        for (int i : visits)
            GoTo(i);
        const wxImage shown = Shown(shot);
        EXPECT_TRUE(Near(Probe(shown, xs[1]), {255, 128, 128})) << shot << " " << Probe(shown, xs[1]);
        EXPECT_TRUE(Near(Probe(shown, xs[0]), {255, 192, 192})) << shot << " " << Probe(shown, xs[0]);
        EXPECT_TRUE(Near(Probe(shown, xs[2]), {255, 0, 0})) << shot << " " << Probe(shown, xs[2]);
        EXPECT_TRUE(Near(Probe(shown, 200), {255, 255, 255})) << shot << " " << Probe(shown, 200);
    }
    // The pre-scene command marked the document modified: saved, it closes without a question.
    Keys("ctrl+s");
    Quit();
}

}  // namespace pen_onion_program_gui_test
