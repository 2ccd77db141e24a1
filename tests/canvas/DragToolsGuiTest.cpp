// The shape tools driven by real pointer drags on the editing stage: a stage whose mouse hook
// makes the tool at the press, feeds it every motion and inserts its item at the release.

#include "view/ViewTestKit.h"

#include "canvas/DraggingPoint.h"
#include "canvas/MainCanvas.h"
#include "canvas/MainCanvasImpl.h"
#include "commands/ItemCommands.h"
#include "model/items/LuLineItems.h"
#include "model/items/LuShapeItems.h"
#include "StageFrame.h"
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

    bool pencil = false;
    std::shared_ptr<CDraggingToCreate> tool;
    DragVertices outline;
};

class CToolFrame : public TStageFrame<CToolStage> {
public:
    CToolFrame() : TStageFrame("drag tools test") {}
};

void Xdotool(const std::string& arguments, int pumpMs = 60)
{
    ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
    PumpEvents(pumpMs);
}

std::string At(const wxPoint& screen)
{
    return std::to_string(screen.x) + " " + std::to_string(screen.y);
}

class DragToolsGuiTest : public TStageGuiTest<CToolFrame> {
protected:
    void PrepareDocument() override { view->SetBoolStatus(CMainView::id_SnapToGrid, false); }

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
        Xdotool("mousemove --sync " + At(stage->ClientToScreen(path.front())) + " mousedown 1");
        for (std::size_t i = 1; i < path.size(); ++i)
            Xdotool("mousemove --sync " + At(stage->ClientToScreen(path[i])), 30);
        Xdotool("mouseup 1", 200);
    }

    std::unique_ptr<CQuilloDocument> reopened;
};

// A scribble of small and large steps, in client pixels.
std::vector<wxPoint> Scribble()
{
    std::vector<wxPoint> path{wxPoint(300, 250)};
    const int steps[][2] = {{3, 1}, {4, 0},  {2, 5}, {9, 2},  {1, 1}, {12, -4}, {3, 3}, {0, 7},
                            {6, 6}, {-2, 9}, {5, 0}, {14, 3}, {2, -2}, {7, -8}, {1, 0}, {10, 10}};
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
        if (zoom == 2.0f)
            EXPECT_TRUE(SaveScreenshot(frame, "drag-rect-zoom2.png"));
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
        if (zoom == 1.0f)
            EXPECT_TRUE(SaveScreenshot(frame, "drag-pencil-zoom1.png"));
        doc->GetCommandProcessor()->Undo();
        PumpEvents(100);
    }
    EXPECT_EQ(counts[0], counts[1]);
    EXPECT_NEAR(widths[1], widths[0] / 4, 0.05);
}
