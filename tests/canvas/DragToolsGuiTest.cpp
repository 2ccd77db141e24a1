// The shape tools driven by real pointer drags on the editing stage: a stage whose mouse hook
// makes the tool at the press, feeds it every motion and inserts its item at the release.

#include "resources/CommandIds.h"
#include "view/ViewTestKit.h"

#include "canvas/DraggingPoint.h"
#include "canvas/MainCanvas.h"
#include "canvas/MainCanvasImpl.h"
#include "canvas/SelectionHitTest.h"
#include "commands/ReplaceItems.h"
#include "commands/ItemCommands.h"
#include "model/items/LuLineItems.h"
#include "model/items/LuShapeItems.h"
#include "StageTestKit.h"
#include "support/GuiTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <wx/sizer.h>

using namespace quillo_test;
using luwx::geom::CPointF;
namespace fs = std::filesystem;

namespace {

// The stage with a mouse hook that does what the stage's own dispatch will do with a shape
// tool: the tool is made at the press, asked for its outline at every motion with the button
// held, and asked for its item at the release, which goes into the page as one new-item
// command.
class CToolStage : public CMainCanvas {
public:
    using CMainCanvas::CMainCanvas;

    bool DoMouseEvent(wxMouseEvent& event, const wxRealPoint& logical) override
    {
        const CPointF p(logical.x, logical.y);
        CMainView* view = GetView();
        if (!view)
            return false;
        if (event.LeftDown() && modify)
            return StartModifying(p);
        if (modifier) {
            if (event.LeftUp())
                FinishModifying(view, p, event.ShiftDown());
            return true;
        }
        if (event.LeftDown()) {
            if (pencil)
                tool = std::make_shared<CDraggingToCreatePencil>(view, p, Impl().m_vPoints, Impl().m_nPointNum);
            else
                tool = std::make_shared<CDraggingToCreateRect>(view, p);
            tool->SetConstrain(event.ShiftDown());
            if (!HasCapture())
                CaptureMouse();
            return true;
        }
        if (!tool)
            return false;
        if (event.Dragging()) {
            tool->SetConstrain(event.ShiftDown());
            outline = tool->GetPoints(p, CMainCanvas::CImpl::m_fDragShapesZ);
            return true;
        }
        if (event.LeftUp()) {
            if (HasCapture())
                ReleaseMouse();
            const std::shared_ptr<CLuItem> item = tool->NewItem(p);
            const int id = tool->EventId();
            tool.reset();
            if (item) {
                item->Set(NPropId::ip_LifeTime, 60);
                auto* doc = dynamic_cast<CQuilloDocument*>(view->GetDocument());
                view->Submit(new NLuCommand::CNewItem(doc, id, view->GetSingleSelectedPage(), item));
            }
            return true;
        }
        return true;
    }

    // A press within 7 pixels of a handle takes that handle's tool, one elsewhere inside the
    // selection's box the move tool; one outside it nothing.
    bool StartModifying(const CPointF& p)
    {
        const auto& handles = Impl().m_handlePoints;
        if (!handles)
            return false;
        const double limit = 7 / wxLU3DScrolledWindowCanvas::GetScreenScale();
        for (int i = 0; i < 8 && !modifier; ++i)
            if (((*handles)[i] - p).GetNorm() < limit)
                modifier = CDraggingFromRectPoint::New(p, i, *handles);
        if (!modifier && IsPointInPolygon(handles->begin(), handles->end(), p))
            modifier = CDraggingToMove::New(p, *handles);
        if (modifier && !HasCapture())
            CaptureMouse();
        return modifier != nullptr;
    }
    // The release: the selected items changed by the tool, as one replace command.
    void FinishModifying(CMainView* view, const CPointF& at, bool shift)
    {
        if (HasCapture())
            ReleaseMouse();
        const std::shared_ptr<CDraggingToModify> tool = std::move(modifier);
        tool->SetConstrain(shift);
        const CPointF p = tool->Snap(at, view);
        if (!tool->ToModify() || !tool->IsMoved(p, wxLU3DScrolledWindowCanvas::GetScreenScale()))
            return;
        tool->SetEndPoint(p);
        auto* doc = dynamic_cast<CQuilloDocument*>(view->GetDocument());
        const auto page = view->GetSingleSelectedPage();
        view->Submit(new NLuCommand::CReplaceItemsOnPageGen(doc, cid_nomenu_modify_by_mouse, page,
                                                            NLuCommand::LuObjSet{page->GetItemAt(0)}, *tool));
    }

    bool pencil = false;
    bool modify = false;
    std::shared_ptr<CDraggingToModify> modifier;
    std::shared_ptr<CDraggingToCreate> tool;
    DragVertices outline;
};

// xdotool with a shorter wait than the kit's, for the many small steps of a drag.
void Send(const std::string& arguments, int pumpMs = 60)
{
    ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
    PumpEvents(pumpMs);
}

class DragToolsGuiTest : public TStageGuiTest<CToolStage> {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        OpenStage("drag tools test", {});
        view->SetBoolStatus(CMainView::id_SnapToGrid, false);
        view->RebuildMainCanvas(true);
        PumpEvents(100);
    }

    void Zoom(float scale)
    {
        stage->SetScreenScale(scale, true);
        stage->SetDefaultScrollPosition(true, true, true);
        stage->Refresh();
        stage->Update();
        PumpEvents(150);
    }

    // The page point under a client pixel, as the stage's own conversion gives it.
    CPointF PagePoint(const wxPoint& client)
    {
        const wxRealPoint p = stage->GetLogicalPosition(client);
        return CPointF(p.x, p.y);
    }

    // The document as saved and opened again.
    std::shared_ptr<CLuDocRoot> SavedAndReopened(const std::string& name)
    {
        const fs::path file = fs::path(::testing::TempDir()) / name;
        EXPECT_TRUE(doc->OnSaveDocument(wxString::FromUTF8(file.string())));
        reopened = std::make_unique<CQuilloDocument>();
        EXPECT_TRUE(reopened->OnOpenDocument(wxString::FromUTF8(file.string())));
        return reopened->GetDocRoot();
    }

    // Presses at the first client point, moves through the others and releases at the last.
    void Drag(const std::vector<wxPoint>& path)
    {
        Send("mousemove --sync " + At(stage->ClientToScreen(path.front())) + " mousedown 1");
        for (std::size_t i = 1; i < path.size(); ++i)
            Send("mousemove --sync " + At(stage->ClientToScreen(path[i])), 30);
        Send("mouseup 1", 200);
    }

    std::unique_ptr<CQuilloDocument> reopened;
};

// A scribble of small and large steps, in client pixels.
std::vector<wxPoint> Scribble()
{
    std::vector<wxPoint> path{wxPoint(300, 250)};
    const int steps[][2] = {{3, 1}, {4, 0},  {2, 5}, {9, 2},  {1, 1},  {12, -4}, {3, 3}, {0, 7},
                            {6, 6}, {-2, 9}, {5, 0}, {14, 3}, {2, -2}, {7, -8},  {1, 0}, {10, 10}};
    for (const auto& s : steps)
        path.push_back(path.back() + wxPoint(s[0], s[1]));
    return path;
}

}  // namespace

TEST_F(DragToolsGuiTest, ARectangleDragGivesTheSameScreenBoxInPageUnitsAtEachZoom)
{
    const wxPoint from(350, 270), to(450, 330);
    for (const float zoom : {1.0f, 2.0f}) {
        Zoom(zoom);
        const CPointF a = PagePoint(from), b = PagePoint(to);
        const CPointF centre = (a + b) / 2.0;
        Drag({from, wxPoint(380, 290), wxPoint(420, 310), to});
        ASSERT_EQ(doc->GetDocRoot()->GetPageAt(0)->GetItemCount(), 1);

        const auto page = SavedAndReopened("drag-rect.qlo")->GetPageAt(0);
        ASSERT_EQ(page->GetItemCount(), 1);
        const auto item = std::dynamic_pointer_cast<CLuRectItem>(page->GetItemAt(0));
        ASSERT_TRUE(item);
        const auto& geometry = dynamic_cast<const ILuGeometry&>(*item);
        EXPECT_NEAR(geometry.GetSize().x, 100 / zoom, 0.01) << zoom;
        EXPECT_NEAR(geometry.GetSize().y, 60 / zoom, 0.01) << zoom;
        EXPECT_NEAR(geometry.GetPos().x, centre.x, 0.01) << zoom;
        EXPECT_NEAR(geometry.GetPos().y, centre.y, 0.01) << zoom;
        EXPECT_EQ(item->Get(NPropId::ip_LifeTime), 60);
        EXPECT_FALSE(stage->Impl().m_pDragging);
        if (zoom == 2.0f) {
            EXPECT_TRUE(SaveScreenshot(frame, "drag-rect-zoom2.png"));
        }
        doc->GetCommandProcessor()->Undo();
        PumpEvents(100);
        ASSERT_EQ(doc->GetDocRoot()->GetPageAt(0)->GetItemCount(), 0);
    }
}

TEST_F(DragToolsGuiTest, APencilScribbleIsThinnedByEightScreenPixelsAtEveryZoom)
{
    stage->pencil = true;
    std::vector<std::size_t> counts;
    std::vector<double> widths;
    for (const float zoom : {1.0f, 4.0f}) {
        Zoom(zoom);
        Drag(Scribble());
        const auto page = SavedAndReopened("drag-pencil.qlo")->GetPageAt(0);
        ASSERT_EQ(page->GetItemCount(), 1);
        const auto item = std::dynamic_pointer_cast<CLuPencilItem>(page->GetItemAt(0));
        ASSERT_TRUE(item);
        const auto* points = item->GetPointFromList();
        ASSERT_TRUE(points);
        ASSERT_GE(points->size(), 3u);
        counts.push_back(points->size());
        widths.push_back(dynamic_cast<const ILuGeometry&>(*item).GetSize().x);
        // Kept neighbours lie more than 8 screen pixels apart, all but the last pair.
        for (std::size_t i = 0; i + 2 < points->size(); ++i) {
            const auto& p = *(*points)[i];
            const auto& q = *(*points)[i + 1];
            EXPECT_GT(std::hypot(q.x - p.x, q.y - p.y) * zoom, 8 - 0.05) << "zoom " << zoom << " point " << i;
        }
        EXPECT_TRUE(stage->Impl().m_vPoints.empty());
        EXPECT_EQ(stage->Impl().m_nPointNum, 0);
        if (zoom == 1.0f) {
            EXPECT_TRUE(SaveScreenshot(frame, "drag-pencil-zoom1.png"));
        }
        doc->GetCommandProcessor()->Undo();
        PumpEvents(100);
    }
    EXPECT_EQ(counts[0], counts[1]);
    EXPECT_NEAR(widths[1], widths[0] / 4, 0.05);
}

TEST_F(DragToolsGuiTest, HandleAndMoveDragsChangeTheSelectedItemAsOneStepEach)
{
    stage->modify = true;
    auto item = CLuRectItem::New();
    auto& geometry = dynamic_cast<ILuGeometry&>(*item);
    geometry.SetSize(luwx::geom::CSizeF(100, 60));
    geometry.SetPos(CPointF(275, 200));
    root->GetPageAt(0)->PushBackItem(item);
    view->SingleSelectObject({{0}, {0}, {0}});
    view->RebuildMainCanvas(false);
    Zoom(1.0f);
    ASSERT_TRUE(stage->Impl().m_handlePoints);

    // Scale by the corner handle 4: the opposite corner stays, the size follows the drag.
    const auto h = *stage->Impl().m_handlePoints;
    const wxPoint grab = PixelOf(h[4].x, h[4].y);
    const CPointF start = PagePoint(grab);
    const CPointF end = PagePoint(grab + wxPoint(50, 30));
    Drag({grab, grab + wxPoint(20, 12), grab + wxPoint(50, 30)});
    const double f = (end - h[0]).GetNorm() / (start - h[0]).GetNorm();
    auto changed = std::dynamic_pointer_cast<ILuGeometry>(root->GetPageAt(0)->GetItemAt(0));
    EXPECT_NEAR(changed->GetSize().x, 100 * f, 0.01);
    EXPECT_NEAR(changed->GetSize().y, 60 * f, 0.01);
    EXPECT_NEAR(changed->GetPos().x - changed->GetSize().x / 2, h[0].x, 0.01);
    EXPECT_NEAR(changed->GetPos().y - changed->GetSize().y / 2, h[0].y, 0.01);
    EXPECT_TRUE(SaveScreenshot(frame, "drag-scale-handle.png"));

    // Move from inside the box.
    const CPointF before = changed->GetPos();
    const wxPoint inside = PixelOf(before.x, before.y);
    const CPointF moveStart = PagePoint(inside);
    const CPointF moveEnd = PagePoint(inside + wxPoint(40, -20));
    Drag({inside, inside + wxPoint(15, -5), inside + wxPoint(40, -20)});
    changed = std::dynamic_pointer_cast<ILuGeometry>(root->GetPageAt(0)->GetItemAt(0));
    EXPECT_NEAR(changed->GetPos().x, before.x + (moveEnd - moveStart).x, 0.01);
    EXPECT_NEAR(changed->GetPos().y, before.y + (moveEnd - moveStart).y, 0.01);

    // Each drag is one step.
    doc->GetCommandProcessor()->Undo();
    doc->GetCommandProcessor()->Undo();
    changed = std::dynamic_pointer_cast<ILuGeometry>(root->GetPageAt(0)->GetItemAt(0));
    EXPECT_NEAR(changed->GetSize().x, 100, 0.01);
    EXPECT_NEAR(changed->GetPos().x, 275, 0.01);
}
