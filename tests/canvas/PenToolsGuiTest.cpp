// The pen, direct-selection and convert tools and line-end drags with real input: xdotool on
// the real stage of a document, each result checked in the document saved and reopened.

#include "canvas/StageTestKit.h"

#include "../commands/CommandTestKit.h"
#include "canvas/MainCanvasImpl.h"
#include "canvas/PenPath.h"
#include "canvas/StageController.h"
#include "model/items/LuGeometry.h"
#include "model/items/LuLineItems.h"
#include "resources/CommandIds.h"
#include "view/SelectionPaths.h"

#include "canvas/PenTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <tuple>
#include <unistd.h>

using namespace quillo_test;
using namespace NStageInput;
using luwx::geom::CSizeF;
using NPenPath::Nodes;
using NPenPath::SNode;

namespace {

// A pen item with a black line 3 wide.
std::shared_ptr<CLuPenItem> Pen(CPointF pos, CSizeF size, Nodes nodes)
{
    auto pen = PenItem(pos, size, std::move(nodes));
    pen->Set(NPropId::ip_LineWidth, 3.0);
    auto black = CLuColorSolid::New();
    black->Set(NPropId::ip_ColorValue, int(0xFF000000u));
    pen->SetColorAt(0, black);
    return pen;
}

ILuGeometry& G(const std::shared_ptr<CLuItem>& item)
{
    return Geometry(item);
}

// The pointer's hot spot falls within half a page unit of the point aimed at (zoom 1).
constexpr double kPixel = 0.6;

// The green (0, 255, 0) and light green (128, 255, 128) pixels of the screen within 4 pixels of
// a point (a glyph's reach), as the display shows them (saved under the name).
struct SGreens {
    int green = 0;
    int light = 0;
};
SGreens GreensAround(const wxPoint& screen, const std::string& name)
{
    SGreens counts;
    EXPECT_TRUE(SaveScreenArea(wxRect(screen - wxPoint(4, 4), wxSize(9, 9)), name));
    const wxImage image(ScreenshotPath(name), wxBITMAP_TYPE_PNG);
    if (!image.IsOk())
        return counts;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
            if (g < 250)
                continue;
            if (r <= 8 && b <= 8)
                ++counts.green;
            else if (std::abs(r - 128) <= 8 && std::abs(b - 128) <= 8)
                ++counts.light;
        }
    return counts;
}

class PenToolsGuiTest : public TStageGuiTest<CMainCanvas> {
protected:
    void Open(std::initializer_list<std::shared_ptr<CLuItem>> items)
    {
        OpenStage("pen tools test", items);
        page = root->GetPageAt(0);
        view->SelectSinglePage(0, false);
        view->RebuildMainCanvas(true);
        stage->SetScreenScale(1.0f, true);
        stage->SetDefaultScrollPosition(true, true, true);
        PumpEvents(200);
    }

    void Select(const std::shared_ptr<CLuItem>& item)
    {
        view->SetLastClickPane(2);
        auto paths = view->GetParentSelPath(2);
        ASSERT_TRUE(paths);
        paths->push_back(NSelection::TimelineObjPointer(page, item));
        view->SingleSelectObject(*paths);
        view->RebuildMainCanvas(false);
        PumpEvents(200);
    }

    void Tool(long tool)
    {
        view->SetLongStatus(CMainView::id_DrawTool, tool);
        PumpEvents(100);
    }

    void Click(double x, double y)
    {
        Xdotool("mousemove " + At(ScreenOf(x, y)));
        Xdotool("click 1");
        // Past the double-click time.
        PumpEvents(600);
    }
    void Hover(double x, double y)
    {
        Xdotool("mousemove " + At(ScreenOf(x, y) + wxPoint(1, 0)));
        Xdotool("mousemove " + At(ScreenOf(x, y)));
    }

    std::string Bytes() const { return ArchiveBytes(*doc); }

    // The document saved, reopened, and the first item of the reopened page.
    std::shared_ptr<CLuItem> Reopened()
    {
        const std::string path = "/tmp/pen-tools-" + std::to_string(::getpid()) + ".qlo";
        EXPECT_TRUE(doc->OnSaveDocument(path));
        reopened = std::make_unique<CQuilloDocument>();
        EXPECT_TRUE(reopened->OnOpenDocument(path));
        std::remove(path.c_str());
        const auto p = reopened->GetDocRoot()->GetPageAt(0);
        return p && p->GetItemCount() > 0 ? p->GetItemAt(0) : nullptr;
    }

    void TearDown() override
    {
        if (reopened)
            reopened->Modify(false);
        reopened.reset();
        if (doc)
            doc->Modify(false);
        TStageGuiTest::TearDown();
    }

    wxCommandProcessor& History() { return *doc->GetCommandProcessor(); }

    std::shared_ptr<CLuPage> page;
    std::unique_ptr<CQuilloDocument> reopened;
};

}  // namespace

TEST_F(PenToolsGuiTest, ClickDragClickEscapeMakesOnePathOfThreeAnchorsWithMirroredHandles)
{
    Open({});
    Tool(cid_tool_pen);
    Click(100, 100);
    // The second anchor's handles pulled down and to the right.
    Drag(ScreenOf(200, 100), ScreenOf(240, 140));
    Click(300, 100);
    Xdotool("key Escape");
    PumpEvents(200);
    EXPECT_TRUE(SaveScreenshot(frame, "pen-new-path.png"));
    ASSERT_EQ(page->GetItemCount(), 1);
    EXPECT_EQ(view->GetLongStatus(CMainView::id_DrawTool), cid_tool_select_object);

    // Worked out by hand: the pieces are the quadratics (100,100) (160,60) (200,100) and
    // (200,100) (240,140) (300,100), whose samples at t = 0.5 reach y = 80 and y = 120: the box
    // is 100 … 300 by 80 … 120, centre (200, 100).
    const auto item = Reopened();
    ASSERT_TRUE(std::dynamic_pointer_cast<CLuPenItem>(item));
    EXPECT_NEAR(G(item).GetSize().x, 200, 2 * kPixel);
    EXPECT_NEAR(G(item).GetSize().y, 40, 2 * kPixel);
    EXPECT_POINT(G(item).GetPos(), 200, 100, kPixel);
    const Nodes nodes = NPenPath::ReadNodes(*item);
    ASSERT_EQ(nodes.size(), 3u);
    const CPointF c = G(item).GetPos();
    EXPECT_POINT(nodes[0].anchor + c, 100, 100, kPixel);
    EXPECT_TRUE(nodes[0].anchorFlag);
    EXPECT_FALSE(nodes[0].outPresent);
    EXPECT_EQ(nodes[0].code, NPenPath::code_First);
    EXPECT_POINT(nodes[1].anchor + c, 200, 100, kPixel);
    EXPECT_TRUE(nodes[1].inPresent && nodes[1].outPresent);
    EXPECT_POINT(nodes[1].out + c, 240, 140, kPixel);
    EXPECT_POINT(nodes[1].in + c, 160, 60, kPixel);
    // Mirrored exactly through the anchor.
    EXPECT_NEAR(nodes[1].in.x + nodes[1].out.x, 2 * nodes[1].anchor.x, 0.011);
    EXPECT_NEAR(nodes[1].in.y + nodes[1].out.y, 2 * nodes[1].anchor.y, 0.011);
    EXPECT_EQ(nodes[1].code, NPenPath::code_Middle);
    EXPECT_POINT(nodes[2].anchor + c, 300, 100, kPixel);
    EXPECT_EQ(nodes[2].code, NPenPath::code_Last);

    ASSERT_TRUE(History().Undo());
    EXPECT_EQ(page->GetItemCount(), 0);
    EXPECT_FALSE(History().CanUndo());
}

TEST_F(PenToolsGuiTest, AClickNearTheFirstAnchorClosesAndEndsTheNewPath)
{
    Open({});
    Tool(cid_tool_pen);
    Click(100, 300);
    Click(200, 300);
    Click(150, 360);
    // 3 and 2 pixels off the first anchor: within 7.
    Click(103, 302);
    ASSERT_EQ(page->GetItemCount(), 1);
    EXPECT_EQ(stage->Input().PenState(), 0);
    EXPECT_EQ(view->GetLongStatus(CMainView::id_DrawTool), cid_tool_select_object);
    const auto item = Reopened();
    ASSERT_TRUE(item);
    const auto anchors = PageAnchors(item);
    ASSERT_EQ(anchors.size(), 4u);
    EXPECT_POINT(anchors[3], anchors[0].x, anchors[0].y, 0.011);
    EXPECT_POINT(anchors[0], 100, 300, kPixel);
}

TEST_F(PenToolsGuiTest, ThePenDeletesAHoveredAnchorAndInsertsOnASegmentEachAsOneUndoStep)
{
    // Anchors at (100, 200), (200, 150), (300, 200) on the page.
    auto pen = Pen({200, 175}, {200, 50}, {Node({-100, 25}), Node({0, -25}), Node({100, 25})});
    Open({pen});
    Select(pen);
    Tool(cid_tool_pen);

    Hover(200, 150);
    EXPECT_EQ(stage->Input().PenState(), 3);
    EXPECT_TRUE(stage->GetCursor().IsSameAs(CMainCanvas::GetDrawPenCorsor(3)));
    const std::string beforeDelete = Bytes();
    Click(200, 150);
    ASSERT_EQ(page->GetItemCount(), 1);
    auto item = page->GetItemAt(0);
    EXPECT_EQ(NPenPath::ReadNodes(*item).size(), 2u);
    // Re-centred on the straight rest: (100, 200) … (300, 200); the anchors stay on the page.
    auto anchors = PageAnchors(item);
    EXPECT_POINT(anchors[0], 100, 200, 1e-9);
    EXPECT_POINT(anchors[1], 300, 200, 1e-9);
    EXPECT_POINT(G(item).GetPos(), 200, 200, 1e-9);
    EXPECT_TRUE(doc->IsModified());
    // The changed path stays selected: the pen goes on offering its segment.
    Hover(250, 200);
    EXPECT_EQ(stage->Input().PenState(), 2);
    ASSERT_TRUE(History().Undo());
    EXPECT_EQ(Bytes(), beforeDelete);
    EXPECT_FALSE(History().CanUndo());

    // The path is back (the original item): a click on its first segment inserts there.
    Select(page->GetItemAt(0));
    Hover(150, 175);
    EXPECT_EQ(stage->Input().PenState(), 2);
    EXPECT_TRUE(stage->GetCursor().IsSameAs(CMainCanvas::GetDrawPenCorsor(2)));
    const std::string beforeInsert = Bytes();
    Click(150, 175);
    item = page->GetItemAt(0);
    const auto saved = Reopened();
    ASSERT_TRUE(saved);
    anchors = PageAnchors(saved);
    ASSERT_EQ(anchors.size(), 4u);
    EXPECT_POINT(anchors[1], 150, 175, kPixel);
    EXPECT_POINT(anchors[2], 200, 150, 1e-9);
    ASSERT_TRUE(History().Undo());
    EXPECT_EQ(Bytes(), beforeInsert);
}

TEST_F(PenToolsGuiTest, DirectSelectionDragsTheRightHandAnchorThirtyPixelsAndUndoRestoresTheBytes)
{
    auto pen = Pen({200, 175}, {200, 50},
                   {Node({-100, 25}), Node({0, -25}, CPointF(-40, -25), CPointF(40, -25)), Node({100, 25})});
    Open({pen});
    Select(pen);
    Tool(cid_tool_direct_select_object);
    const std::string before = Bytes();
    Hover(300, 200);
    EXPECT_EQ(stage->Input().PenState(), 4);
    Drag(ScreenOf(300, 200), ScreenOf(330, 200), "", "pen-direct-selection-drag.png");
    // The live item is the one before the command: the copy carries the edit.
    EXPECT_EQ(G(pen).GetPos(), CPointF(200, 175));
    const auto item = Reopened();
    ASSERT_TRUE(item);
    EXPECT_NEAR(G(item).GetSize().x, 230, kPixel);
    EXPECT_NEAR(G(item).GetPos().x, 215, kPixel / 2);
    const auto anchors = PageAnchors(item);
    ASSERT_EQ(anchors.size(), 3u);
    EXPECT_POINT(anchors[0], 100, 200, 0.011);
    EXPECT_POINT(anchors[1], 200, 150, 0.011);
    EXPECT_POINT(anchors[2], 330, 200, kPixel);
    const std::string after = Bytes();
    ASSERT_TRUE(History().Undo());
    EXPECT_EQ(Bytes(), before);
    ASSERT_TRUE(History().Redo());
    EXPECT_EQ(Bytes(), after);
}

TEST_F(PenToolsGuiTest, ConvertMakesASmoothAnchorACornerOnAClickAndPullsSymmetricHandlesOnADrag)
{
    auto pen = Pen({200, 175}, {200, 50},
                   {Node({-100, 25}), Node({0, -25}, CPointF(-40, -25), CPointF(40, -25)), Node({100, 25})});
    Open({pen});
    Select(pen);
    Tool(cid_tool_point_switch_object);
    const std::string before = Bytes();
    Hover(200, 150);
    EXPECT_EQ(stage->Input().PenState(), 4);
    Click(200, 150);
    auto item = page->GetItemAt(0);
    Nodes nodes = NPenPath::ReadNodes(*item);
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_FALSE(nodes[1].inPresent || nodes[1].outPresent);
    ASSERT_TRUE(History().Undo());
    EXPECT_EQ(Bytes(), before);
    EXPECT_FALSE(History().CanUndo());

    Select(page->GetItemAt(0));
    Hover(200, 150);
    Drag(ScreenOf(200, 150), ScreenOf(230, 170));
    item = Reopened();
    ASSERT_TRUE(item);
    const Nodes pulled = NPenPath::ToPage(NPenPath::ReadNodes(*item), G(item).GetMatrix());
    ASSERT_EQ(pulled.size(), 3u);
    EXPECT_TRUE(pulled[1].inPresent && pulled[1].outPresent);
    EXPECT_POINT(pulled[1].in, 230, 170, kPixel);
    EXPECT_POINT(pulled[1].out, 170, 130, kPixel);
    EXPECT_POINT(pulled[1].anchor, 200, 150, 0.011);
    EXPECT_TRUE(History().CanUndo());
    ASSERT_TRUE(History().Undo());
    EXPECT_EQ(Bytes(), before);
}

TEST_F(PenToolsGuiTest, DraggingALinesEndSetsItsBoxFlipAndLengthAndAbandonedDragsChangeNothing)
{
    // A line from (100, 100) to (200, 150): handle 0 at the top left, 4 at the bottom right.
    auto line = CLuStraightItem::New();
    G(line).SetSize(CSizeF(100, 50));
    G(line).SetPos(CPointF(150, 125));
    G(line).SetStrLineLength(std::hypot(100.0, 50.0));
    line->Set(NPropId::ip_LineWidth, 2.0);
    Open({line});
    Select(line);
    Tool(cid_tool_select_object);
    const std::string before = Bytes();

    // Released where it was pressed: nothing.
    Xdotool("mousemove " + At(ScreenOf(100, 100)) + " mousedown 1");
    Xdotool("mouseup 1");
    PumpEvents(600);
    EXPECT_EQ(Bytes(), before);
    // The capture lost halfway: nothing, also after the release.
    Xdotool("mousemove " + At(ScreenOf(100, 100)) + " mousedown 1");
    Xdotool("mousemove " + At(ScreenOf(120, 140)));
    wxMouseCaptureLostEvent lost(stage->GetId());
    lost.SetEventObject(stage);
    stage->GetEventHandler()->ProcessEvent(lost);
    Xdotool("mousemove " + At(ScreenOf(130, 200)));
    Xdotool("mouseup 1");
    PumpEvents(600);
    EXPECT_EQ(Bytes(), before);
    EXPECT_FALSE(History().CanUndo());

    // The end at (100, 100) dropped at (130, 200); the other end stays at (200, 150): the box
    // is 70 × 50 around (165, 175), the line rises to the right (flip set), 86.02 long.
    Select(page->GetItemAt(0));
    Drag(ScreenOf(100, 100), ScreenOf(130, 200));
    const auto item = Reopened();
    ASSERT_TRUE(item);
    EXPECT_NEAR(G(item).GetSize().x, 70, kPixel);
    EXPECT_NEAR(G(item).GetSize().y, 50, kPixel);
    EXPECT_POINT(G(item).GetPos(), 165, 175, kPixel);
    EXPECT_TRUE(G(item).GetLineFlip());
    EXPECT_NEAR(item->Get(NPropId::ip_StrLineLength), std::hypot(70.0, 50.0), 2 * kPixel);
    ASSERT_TRUE(History().Undo());
    EXPECT_EQ(Bytes(), before);

    // A press 4 units beside the middle of the line lies in its band: the drag moves it whole.
    Select(page->GetItemAt(0));
    const CPointF beside = CPointF(150, 125) + CPointF(-50, 100) * (4 / std::hypot(50.0, 100.0));
    Drag(ScreenOf(beside.x, beside.y), ScreenOf(beside.x + 30, beside.y), "", "line-band-move.png");
    EXPECT_POINT(G(page->GetItemAt(0)).GetPos(), 180, 125, kPixel);
    EXPECT_NEAR(G(page->GetItemAt(0)).GetSize().x, 100, 1e-9);
    ASSERT_TRUE(History().Undo());
    EXPECT_EQ(Bytes(), before);
}

TEST_F(PenToolsGuiTest, ACtrlClickADoubleClickAndAToolChangeEachEndThePathWithTheAnchorsSoFar)
{
    enum EEnd { end_CtrlClick, end_DoubleClick, end_ToolChange };
    struct Row {
        const char* name;
        EEnd end;
        // The anchors the path ends with.
        std::vector<CPointF> anchors;
    } rows[] = {
        // Ctrl held: the press adds nothing and the release ends the path.
        {"ctrl click", end_CtrlClick, {{100, 100}, {200, 100}}},
        // The first press of the double click adds its anchor, the second ends the path.
        {"double click", end_DoubleClick, {{100, 100}, {200, 100}, {300, 150}}},
        // Choosing another drawing tool through the view's command.
        {"tool change", end_ToolChange, {{100, 100}, {200, 100}}},
    };
    Open({});
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        while (page->GetItemCount() > 0)
            ASSERT_TRUE(History().Undo());
        Tool(cid_tool_pen);
        Click(100, 100);
        Click(200, 100);
        switch (r.end) {
        case end_CtrlClick:
            Xdotool("mousemove " + At(ScreenOf(300, 300)));
            Xdotool("keydown ctrl click 1 keyup ctrl");
            break;
        case end_DoubleClick:
            Xdotool("mousemove " + At(ScreenOf(300, 150)));
            Xdotool("click --repeat 2 --delay 60 1");
            break;
        case end_ToolChange: {
            wxCommandEvent choose(wxEVT_MENU, cid_tool_rect);
            view->ProcessEvent(choose);
            break;
        }
        }
        PumpEvents(600);
        ASSERT_EQ(page->GetItemCount(), 1);
        EXPECT_EQ(stage->Input().PenState(), 0);
        const auto anchors = PageAnchors(page->GetItemAt(0));
        ASSERT_EQ(anchors.size(), r.anchors.size());
        for (size_t i = 0; i < anchors.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_POINT(anchors[i], r.anchors[i].x, r.anchors[i].y, kPixel);
        }
    }
}

// The double click that ends a path comes as the toolkit delivers it: in place of its second
// press, or after that press (with its time). Either way its first click adds the last anchor
// and the path ends there, with no second anchor on the same spot.
TEST_F(PenToolsGuiTest, ADoubleClickEndsThePathOnItsAnchorHoweverTheToolkitDeliversIt)
{
    struct SEvent {
        wxEventType type;
        double x, y;
        long time;
    };
    const std::vector<SEvent> path = {{wxEVT_LEFT_DOWN, 100, 100, 1000}, {wxEVT_LEFT_UP, 100, 100, 1050},
                                      {wxEVT_LEFT_DOWN, 200, 100, 2000}, {wxEVT_LEFT_UP, 200, 100, 2050},
                                      {wxEVT_LEFT_DOWN, 300, 150, 3000}, {wxEVT_LEFT_UP, 300, 150, 3050}};
    struct SCase {
        const char* how;
        std::vector<SEvent> end;
    } cases[] = {
        {"double click in place of the second press",
         {{wxEVT_LEFT_DCLICK, 300, 150, 3120}, {wxEVT_LEFT_UP, 300, 150, 3170}}},
        {"double click after the second press",
         {{wxEVT_LEFT_DOWN, 300, 150, 3120}, {wxEVT_LEFT_DCLICK, 300, 150, 3120}, {wxEVT_LEFT_UP, 300, 150, 3170}}},
    };
    Open({});
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.how);
        while (page->GetItemCount() > 0)
            ASSERT_TRUE(History().Undo());
        Tool(cid_tool_pen);
        std::vector<SEvent> events = path;
        events.insert(events.end(), c.end.begin(), c.end.end());
        for (const SEvent& e : events) {
            wxMouseEvent event(e.type);
            event.SetPosition(PixelOf(e.x, e.y));
            event.SetLeftDown(e.type != wxEVT_LEFT_UP);
            event.SetTimestamp(e.time);
            event.SetEventObject(stage);
            stage->GetEventHandler()->ProcessEvent(event);
        }
        ASSERT_EQ(page->GetItemCount(), 1);
        EXPECT_EQ(stage->Input().PenState(), 0);
        const auto anchors = PageAnchors(page->GetItemAt(0));
        ASSERT_EQ(anchors.size(), 3u);
        EXPECT_POINT(anchors[0], 100, 100, kPixel);
        EXPECT_POINT(anchors[1], 200, 100, kPixel);
        EXPECT_POINT(anchors[2], 300, 150, kPixel);
    }
}

// A right click ends the path and does nothing else: the stage is asked for no context menu
// (in a document window the new item's menu, Cut, Copy, Paste, Delete…, opened over it) and no
// menu opens. A right click with no path drawn still asks for the stage's menu, which opens
// (and is closed again with Escape).
TEST_F(PenToolsGuiTest, ARightClickThatEndsAPenPathOpensNoMenu)
{
    Open({});
    int asked = 0, opened = 0;
    // Bound last, so called first; the stage's own handling follows.
    stage->Bind(wxEVT_CONTEXT_MENU, [&](wxContextMenuEvent& event) {
        ++asked;
        event.Skip();
    });
    stage->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
        ++opened;
        event.Skip();
        stage->CallAfter([] { std::system("xdotool key Escape"); });
    });
    Tool(cid_tool_pen);
    Click(100, 100);
    Click(200, 100);
    Xdotool("mousemove " + At(ScreenOf(300, 200)) + " click 3");
    ASSERT_TRUE(PumpEventsUntil([&] { return page->GetItemCount() == 1; }, 5000));
    PumpEvents(300);
    EXPECT_TRUE(SaveScreenshot(frame, "pen_right_click_ends_path.png"));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(stage->Input().PenState(), 0);
    const auto anchors = PageAnchors(page->GetItemAt(0));
    ASSERT_EQ(anchors.size(), 2u);
    EXPECT_POINT(anchors[1], 200, 100, kPixel);

    // Without a path in progress the same click on the empty page asks for the menu.
    Xdotool("click 3");
    EXPECT_TRUE(PumpEventsUntil([&] { return opened == 1; }, 5000));
    EXPECT_EQ(asked, 1);
    PumpEvents(300);
    EXPECT_EQ(page->GetItemCount(), 1);
}

TEST_F(PenToolsGuiTest, AClickedAnchorShowsItsHandlesAndDraggingTheInHandleTurnsTheOutHandleKeepingItsLength)
{
    // The middle anchor at (200, 150): in-control 40 to the left, out-control 20 to the right.
    auto pen = Pen({200, 175}, {200, 50},
                   {Node({-100, 25}), Node({0, -25}, CPointF(-40, -25), CPointF(20, -25)), Node({100, 25})});
    Open({pen});
    Select(pen);
    Tool(cid_tool_direct_select_object);
    Hover(200, 150);
    Click(200, 150);
    // Pressed without a drag: nothing changed, the handles stay for the next press.
    EXPECT_FALSE(History().CanUndo());
    Hover(160, 150);
    EXPECT_EQ(stage->Input().PenState(), 4);
    EXPECT_EQ(stage->Input().PenEdit().hoveredSlot, 2);
    Drag(ScreenOf(160, 150), ScreenOf(200, 110), "", "pen-handle-drag.png");
    const auto item = Reopened();
    ASSERT_TRUE(item);
    const Nodes page = NPenPath::ToPage(NPenPath::ReadNodes(*item), G(item).GetMatrix());
    ASSERT_EQ(page.size(), 3u);
    EXPECT_POINT(page[1].anchor, 200, 150, 0.011);
    EXPECT_POINT(page[1].in, 200, 110, kPixel);
    // Straight away from the in-control, still 20 long.
    EXPECT_POINT(page[1].out, 200, 170, kPixel);
    EXPECT_NEAR((page[1].out - page[1].anchor).GetNorm(), 20, 0.02);
    ASSERT_TRUE(History().Undo());
    EXPECT_FALSE(History().CanUndo());
}

TEST_F(PenToolsGuiTest, TheControlPointUnderThePointerShowsLightGreenAndTurnsGreenWhenThePointerLeaves)
{
    // The middle anchor at (200, 150) with its in-control at (160, 150), out-control at (240, 150).
    auto pen = Pen({200, 175}, {200, 50},
                   {Node({-100, 25}), Node({0, -25}, CPointF(-40, -25), CPointF(40, -25)), Node({100, 25})});
    Open({pen});
    Select(pen);
    // Chosen as the tool strip does: the path's anchors show at once.
    wxCommandEvent choose(wxEVT_MENU, cid_tool_direct_select_object);
    view->ProcessEvent(choose);
    PumpEvents(100);
    // An anchor's ring lights under the pointer and turns back when it leaves.
    Hover(100, 200);
    EXPECT_GE(GreensAround(ScreenOf(100, 200), "pen-hover-anchor-lit.png").light, 8);
    Hover(200, 150);
    const SGreens anchorBack = GreensAround(ScreenOf(100, 200), "pen-hover-anchor-after.png");
    EXPECT_EQ(anchorBack.light, 0);
    EXPECT_GE(anchorBack.green, 8);
    // Pressed without a drag: the anchor's controls are shown, green.
    Click(200, 150);
    const SGreens before = GreensAround(ScreenOf(160, 150), "pen-hover-in-before.png");
    EXPECT_GE(before.green, 4);

    Hover(160, 150);
    EXPECT_EQ(stage->Input().PenState(), 4);
    EXPECT_EQ(stage->Input().PenEdit().hoveredSlot, 2);
    EXPECT_TRUE(SaveScreenshot(frame, "pen-hover-highlight.png"));
    const SGreens lit = GreensAround(ScreenOf(160, 150), "pen-hover-in-lit.png");
    EXPECT_EQ(lit.green, 0);
    EXPECT_GE(lit.light, before.light + 4);
    // The other control and the anchors stay green.
    for (const auto& [x, y, least] : {std::tuple{240.0, 150.0, 4}, {100.0, 200.0, 8}, {300.0, 200.0, 8}}) {
        const SGreens other = GreensAround(ScreenOf(x, y), "pen-hover-other.png");
        EXPECT_GE(other.green, least) << x << "," << y;
        EXPECT_EQ(other.light, 0) << x << "," << y;
    }

    Xdotool("mousemove " + At(ScreenOf(160, 230)));
    EXPECT_EQ(stage->Input().PenState(), 0);
    const SGreens after = GreensAround(ScreenOf(160, 150), "pen-hover-in-after.png");
    EXPECT_EQ(after.green, before.green);
    EXPECT_EQ(after.light, before.light);
    // Nothing was edited.
    EXPECT_FALSE(History().CanUndo());
}

TEST_F(PenToolsGuiTest, APenItemSelectedByAPressOfTheDirectSelectionToolShowsItsAnchorsAtOnce)
{
    // Path A: anchors (100, 200), (200, 150), (300, 200); path B the same 200 lower.
    const Nodes nodes = {Node({-100, 25}), Node({0, -25}, CPointF(-40, -25), CPointF(40, -25)), Node({100, 25})};
    auto a = Pen({200, 175}, {200, 50}, nodes);
    auto b = Pen({200, 375}, {200, 50}, nodes);
    auto rect = RedRect(500, 300, 60, 40);
    Open({a, b, rect});
    const std::vector<CPointF> anchorsA = {{100, 200}, {200, 150}, {300, 200}};
    const std::vector<CPointF> anchorsB = {{100, 400}, {200, 350}, {300, 400}};
    // An anchor's square glyph shows at least 16 green pixels; the green path line alone fewer.
    auto glyphs = [&](const std::vector<CPointF>& anchors, const std::string& name) {
        int shown = 0;
        for (const CPointF& anchor : anchors)
            shown += GreensAround(ScreenOf(anchor.x, anchor.y), name).green >= 16 ? 1 : 0;
        return shown;
    };
    const struct {
        const char* name;
        // What is selected before the press, its anchors shown when it is a pen item.
        std::shared_ptr<CLuItem> before;
    } rows[] = {
        {"nothing", nullptr},
        {"a rectangle", rect},
        {"another pen item", b},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        if (r.before) {
            Select(r.before);
        } else {
            view->SelectSinglePage(0, false);
            view->RebuildMainCanvas(false);
        }
        wxCommandEvent choose(wxEVT_MENU, cid_tool_direct_select_object);
        view->ProcessEvent(choose);
        PumpEvents(100);
        ASSERT_EQ(glyphs(anchorsB, "pen-first-press-b-before.png"), r.before == b ? 3 : 0);

        // One press inside A's arc, away from its anchors.
        Click(200, 170);
        std::vector<ObjPtr> selected;
        view->GetActiveObj(2, &selected);
        ASSERT_EQ(selected.size(), 1u);
        EXPECT_EQ(selected.front(), a);
        EXPECT_EQ(glyphs(anchorsA, "pen-first-press-a.png"), 3);
        EXPECT_EQ(glyphs(anchorsB, "pen-first-press-b.png"), 0);
    }
    EXPECT_TRUE(SaveScreenshot(frame, "pen-first-press.png"));
    // The next press grabs the anchor under the pointer.
    Hover(300, 200);
    EXPECT_EQ(stage->Input().PenState(), 4);
    EXPECT_FALSE(History().CanUndo());
}
