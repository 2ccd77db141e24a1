// The editing canvas in a real window on the test display: the page, its shade and grid, and
// handle glyphs of constant size at two zooms; wheel scrolling, right clicks in and out of the
// rubber-band mode, consumed events; and viewing that never changes the document.

#include "canvas/StageTestKit.h"

#include "canvas/MainCanvas.h"
#include "canvas/MainCanvasImpl.h"
#include "canvas/HandleModelMakers.h"
#include "model/items/LuLineItems.h"
#include "model/units/LuMoveUnit.h"
#include "model/fills/LuColorBase.h"
#include "render3d/LU3DModel.h"
#include "resources/CommandIds.h"
#include "support/GuiTestKit.h"
#include "widgets/LuSpinCtrl.h"
#include "widgets/vocabulary/ToolResourceCache.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <wx/sizer.h>
#include <algorithm>
#include <wx/uiaction.h>
#include <wx/checkbox.h>

namespace main_canvas_gui_test {

using namespace quillo_test;
namespace fs = std::filesystem;

namespace {

// The stage with what its last paint drew (read before the swap), the menus it was asked for,
// and a switch that makes it consume every mouse event it is handed.
class CWatchedStage : public CMainCanvas {
public:
    using CMainCanvas::CMainCanvas;

    bool SwapBuffers() override
    {
        const wxSize size = GetClientSize();
        if (size.x > 0 && size.y > 0) {
            wxImage frame(size);
            std::vector<unsigned char> rows(static_cast<size_t>(size.x) * size.y * 3);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadBuffer(GL_BACK);
            glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
            for (int y = 0; y < size.y; ++y)
                std::copy_n(rows.data() + (size.y - 1 - y) * size.x * 3, size.x * 3, frame.GetData() + y * size.x * 3);
            lastFrame = frame;
        }
        return CMainCanvas::SwapBuffers();
    }
    bool DoContextMenu(wxContextMenuEvent&, const wxPoint& client) override
    {
        menus.push_back(client);
        return true;
    }
    bool DoMouseEvent(wxMouseEvent&, const wxRealPoint&) override { return consume; }

    wxImage lastFrame;
    std::vector<wxPoint> menus;
    bool consume = false;
};

struct SRgb {
    int r, g, b;
    bool operator==(const SRgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
std::ostream& operator<<(std::ostream& os, const SRgb& c)
{
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

class MainCanvasGuiTest : public TStageGuiTest<CWatchedStage> {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        rect = RedRect(275, 200, 100, 60);
        OpenStage("stage test", {rect});
        view->SingleSelectObject({{0}, {0}, {0}});
        view->RebuildMainCanvas(true);
        PumpEvents(100);
    }

    // Zoom without automatic fit, at the default scroll position, and paint.
    void Zoom(float scale)
    {
        stage->SetScreenScale(scale, true);
        stage->SetDefaultScrollPosition(true, true, true);
        Paint();
    }
    void Paint()
    {
        stage->lastFrame = wxImage();
        stage->Refresh();
        stage->Update();
        PumpEvents(100);
        ASSERT_TRUE(stage->lastFrame.IsOk());
    }
    SRgb At(const wxPoint& p) const
    {
        const wxImage& f = stage->lastFrame;
        return {f.GetRed(p.x, p.y), f.GetGreen(p.x, p.y), f.GetBlue(p.x, p.y)};
    }
    // The pixels around handle 0 where the rotate glyph is white or black must show exactly
    // that colour.
    testing::AssertionResult RotateGlyphAt(const wxPoint& centre) const
    {
        const auto& units = NHandleModelMakers::RotateHandleUnitShape();
        for (const auto& unit : units) {
            const int y = centre.y + static_cast<int>(std::lround(unit.points[0].y + 0.5));
            const int x0 = centre.x + static_cast<int>(std::lround(unit.points[0].x + 0.5));
            const int x1 = centre.x + static_cast<int>(std::lround(unit.points[2].x - 0.5));
            const int v = unit.colour.X() > 0.5f ? 255 : 0;
            for (int x = x0; x <= x1; ++x)
                if (!(At({x, y}) == SRgb{v, v, v}))
                    return testing::AssertionFailure() << "pixel " << x << "," << y << " is " << At({x, y});
        }
        return testing::AssertionSuccess();
    }
    // Where the rotate glyph shows in full within a few pixels of the point (the camera's
    // mirroring may move whole rows by a pixel); none when it shows nowhere there.
    std::optional<wxPoint> FindRotateGlyph(const wxPoint& near) const
    {
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                if (RotateGlyphAt(near + wxPoint(dx, dy)))
                    return near + wxPoint(dx, dy);
        return std::nullopt;
    }
    // The width on screen of the rectangle along a row clear of the handles: the run of
    // pixels that are not white through its middle (the selection outline on its edges
    // included).
    int RectWidthOnScreen() const
    {
        const wxPoint c = PixelOf(275, 185);
        const SRgb white{255, 255, 255};
        int first = c.x, last = c.x;
        while (first > 0 && !(At({first - 1, c.y}) == white))
            --first;
        while (last + 1 < stage->lastFrame.GetWidth() && !(At({last + 1, c.y}) == white))
            ++last;
        return last - first + 1;
    }

    std::shared_ptr<CLuRectItem> rect;
};

}  // namespace

TEST_F(MainCanvasGuiTest, PageShowsItsItemUnderAShadeAndAGridOnMultiplesOfTheStep)
{
    Zoom(1.0f);
    EXPECT_EQ(At(PixelOf(275, 200)), (SRgb{255, 0, 0}));
    // Outside the page the white background darkened by black at 51/255.
    EXPECT_EQ(At(PixelOf(30, 50)), (SRgb{255, 255, 255}));
    const SRgb shade = At(PixelOf(-30, 50));
    EXPECT_NEAR(shade.r, 204, 1);
    EXPECT_EQ(shade.r, shade.g);
    EXPECT_EQ(shade.r, shade.b);
    EXPECT_EQ(At(PixelOf(20, 50)).r, 255);

    // Grid columns at multiples of 20 from the page corner (on a row between grid rows).
    view->SetBoolStatus(CMainView::id_ShowGrid, true);
    view->RebuildMainCanvas(false);
    Paint();
    // A line on a multiple lies on a pixel edge: exactly one of the two pixels beside that edge
    // is darkened, the pixels next to them and those halfway between lines are not.
    for (int x = 20; x < 540; x += 20) {
        const wxPoint edge = PixelOf(x, 50);
        const int left = At(edge - wxPoint(1, 0)).r, right = At(edge).r;
        EXPECT_TRUE((std::abs(left - 204) <= 1 && right == 255) || (left == 255 && std::abs(right - 204) <= 1))
            << x << ": " << left << " " << right;
        EXPECT_EQ(At(edge - wxPoint(2, 0)).r, 255) << x;
        EXPECT_EQ(At(edge + wxPoint(1, 0)).r, 255) << x;
        EXPECT_EQ(At(PixelOf(x + 10, 50)).r, 255) << x + 10;
    }
    EXPECT_TRUE(SaveScreenshot(frame, "stage-grid-zoom1.png"));
}

TEST_F(MainCanvasGuiTest, GridSetToFiftyPercentInItsDialogIsDrawnAtHalfStrength)
{
    Zoom(1.0f);
    // The user ticks Show Grid and types 50 into Opacity (the third number), then OK.
    CWhileModal act([](wxDialog* dialog) {
        std::vector<luwx::CLuSpinCtrl*> numbers;
        wxCheckBox* show = nullptr;
        for (wxWindow* child : dialog->GetChildren()) {
            if (auto* number = dynamic_cast<luwx::CLuSpinCtrl*>(child))
                numbers.push_back(number);
            else if (auto* box = dynamic_cast<wxCheckBox*>(child); box && !show)
                show = box;
        }
        if (numbers.size() != 3 || !show) {
            dialog->EndModal(wxID_CANCEL);
            return;
        }
        dialog->SetTitle("stage grid settings");  // a title of its own to be focused by
        FocusTopLevel(dialog);
        ClickOn(show);
        PumpEvents(50);
        numbers[2]->SetFocus();
        numbers[2]->SetSelection(-1, -1);
        wxUIActionSimulator().Text("50");
        PumpEvents(100);
        ClickOn(dialog->FindWindow(wxID_OK));
        PumpEvents(50);
    });
    SendMenu(*view, cid_grid_setting);
    ASSERT_EQ(act.opened.size(), 1u) << "the grid dialog";
    ASSERT_EQ(view->GetGridAlpha(), 128);
    PumpEvents(200);
    Paint();
    // White page under black at 128/255: 127 on the darkened side of each line's edge.
    for (int x = 20; x < 540; x += 100) {
        const wxPoint edge = PixelOf(x, 50);
        const int darker = std::min(At(edge - wxPoint(1, 0)).r, At(edge).r);
        EXPECT_NEAR(darker, 127, 1) << x;
        EXPECT_EQ(At(PixelOf(x + 10, 50)).r, 255) << x + 10;
    }
    EXPECT_TRUE(SaveScreenshot(frame, "stage-grid-half.png"));
}

TEST_F(MainCanvasGuiTest, HandleGlyphsKeepTheirPixelSizeWhileThePageZooms)
{
    Zoom(1.0f);
    const std::optional<wxPoint> at1 = FindRotateGlyph(PixelOf(225, 170));
    ASSERT_TRUE(at1);
    const wxPoint offset = *at1 - PixelOf(225, 170);
    EXPECT_NEAR(RectWidthOnScreen(), 100, 2);
    EXPECT_TRUE(SaveScreenshot(frame, "stage-handles-zoom1.png"));

    Zoom(4.0f);
    const std::optional<wxPoint> at4 = FindRotateGlyph(PixelOf(225, 170));
    ASSERT_TRUE(at4);
    EXPECT_EQ(*at4 - PixelOf(225, 170), offset) << "the glyph sits on its handle alike";
    EXPECT_NEAR(RectWidthOnScreen(), 400, 2);
    EXPECT_TRUE(SaveScreenshot(frame, "stage-handles-zoom4.png"));
}

TEST_F(MainCanvasGuiTest, TurnedRectangleTurnsItsRotateGlyphButNotItsScaleGlyphs)
{
    rect->Set(NPropId::ip_Rotation, 30.0);
    view->RebuildMainCanvas(true);
    Zoom(2.0f);
    auto& impl = stage->Impl();
    ASSERT_TRUE(impl.m_handlePoints);
    auto angleOf = [&](int handle) {
        const auto& models = impl.m_apHandleModels[handle]->GetModels();
        EXPECT_FALSE(models.empty());
        const wxLU3DMatrix& m = (*models.begin())->GetLocalMatrix();
        return std::atan2(m(0, 1), m(0, 0)) * 180 / M_PI;
    };
    EXPECT_NEAR(angleOf(0), 30.0, 1e-3);
    EXPECT_NEAR(angleOf(2), 0.0, 1e-3);
    // The glyphs are drawn at pixel size: model units are screen pixels at zoom 2.
    const wxLU3DMatrix& m = (*impl.m_apHandleModels[2]->GetModels().begin())->GetLocalMatrix();
    EXPECT_NEAR(m(0, 0), 0.5, 1e-5);
    EXPECT_TRUE(SaveScreenshot(frame, "stage-turned.png"));
}

TEST_F(MainCanvasGuiTest, WheelNotchesScrollVerticallyByNotchesOverScaleTimesFive)
{
    struct {
        float scale;
        int button;  // 4 up, 5 down
        float moved;
    } cases[] = {{2.0f, 5, 2.0f}, {2.0f, 4, -2.0f}, {8.0f, 5, 0.0f}};
    for (const auto& c : cases) {
        Zoom(c.scale);
        const float h = stage->GetScrollHPos();
        const float v = stage->GetScrollVPos();
        const wxPoint inside = stage->ClientToScreen(wxPoint(400, 300));
        Xdotool("mousemove --sync " + std::to_string(inside.x) + " " + std::to_string(inside.y) + " click " +
                std::to_string(c.button));
        EXPECT_FLOAT_EQ(stage->GetScrollVPos() - v, c.moved) << c.scale << " button " << c.button;
        EXPECT_FLOAT_EQ(stage->GetScrollHPos(), h);
        EXPECT_FLOAT_EQ(stage->wxLU3DScrolledWindowCanvas::GetScreenScale(), c.scale);
    }
}

TEST_F(MainCanvasGuiTest, RightClickEndsRubberBandModeWithoutAMenuAndTheNextOpensTheMenu)
{
    const wxPoint inside = stage->ClientToScreen(wxPoint(100, 120));
    Xdotool("mousemove --sync " + std::to_string(inside.x) + " " + std::to_string(inside.y));
    stage->SetRectSelectMode(true);
    EXPECT_TRUE(stage->HasCapture());
    Xdotool("click 3");
    EXPECT_FALSE(stage->IsRectSelectMode());
    EXPECT_FALSE(stage->HasCapture());
    EXPECT_TRUE(stage->menus.empty());
    // Past the double-click time, so that the next press is a press of its own.
    PumpEvents(800);
    Xdotool("click 3");
    ASSERT_EQ(stage->menus.size(), 1u);
    EXPECT_EQ(stage->menus[0], wxPoint(100, 120));
}

TEST_F(MainCanvasGuiTest, LostCaptureEndsRubberBandMode)
{
    stage->SetRectSelectMode(true);
    ASSERT_TRUE(stage->HasCapture());
    wxMouseCaptureLostEvent lost(stage->GetId());
    lost.SetEventObject(stage);
    stage->GetEventHandler()->ProcessEvent(lost);
    EXPECT_FALSE(stage->IsRectSelectMode());
}

TEST_F(MainCanvasGuiTest, ConsumedMouseEventsDrawNoRubberBandAndOthersDo)
{
    for (const bool consume : {true, false}) {
        stage->consume = consume;
        const wxPoint a = stage->ClientToScreen(wxPoint(60, 60));
        const wxPoint b = stage->ClientToScreen(wxPoint(160, 140));
        Xdotool("mousemove --sync " + std::to_string(a.x) + " " + std::to_string(a.y) + " mousedown 1");
        Xdotool("mousemove --sync " + std::to_string(a.x + 30) + " " + std::to_string(a.y + 30));
        Xdotool("mousemove --sync " + std::to_string(b.x) + " " + std::to_string(b.y));
        EXPECT_EQ(stage->GetMouseRectModel() != nullptr, !consume) << consume;
        Xdotool("mouseup 1");
    }
}

TEST_F(MainCanvasGuiTest, ViewingNeverChangesTheDocument)
{
    const fs::path file = fs::path(::testing::TempDir()) / "stage-viewing.qlo";
    ASSERT_TRUE(doc->OnSaveDocument(wxString::FromUTF8(file.string())));
    const std::string saved = FileBytes(file);
    ASSERT_FALSE(saved.empty());

    view->SetBoolStatus(CMainView::id_ShowGrid, true);
    for (const bool fit : {true, false, true})
        view->RebuildMainCanvas(fit);
    Zoom(4.0f);
    Zoom(0.5f);
    const wxPoint empty = stage->ClientToScreen(wxPoint(20, 20));
    Xdotool("mousemove --sync " + std::to_string(empty.x) + " " + std::to_string(empty.y) + " click 5 click 4 click 1");
    EXPECT_FALSE(doc->IsModified());
    ASSERT_TRUE(doc->OnSaveDocument(wxString::FromUTF8(file.string())));
    EXPECT_EQ(FileBytes(file), saved);
}

TEST_F(MainCanvasGuiTest, WithoutOwnerOrPageTheStageIsAnEmptyGreyWorld)
{
    stage->EditCanvas().Rebuild(nullptr, nullptr, 0, 32767, true);
    EXPECT_EQ(stage->GetWorldRectF(), luwx::geom::CRectF(0, 0, 1, 1));
    EXPECT_TRUE(stage->Impl().m_primitives.empty());
    Paint();
    EXPECT_EQ(At({400, 300}), (SRgb{128, 128, 128}));
    EXPECT_EQ(CMainCanvas::GetSizeToFit(nullptr), wxSize(100, 100));
    EXPECT_EQ(CMainCanvas::GetSizeToFit(root), wxSize(600, 450));
}

TEST_F(MainCanvasGuiTest, ModifyModeFollowsTheDrawingToolAndTheFlipbookTheEditedOwner)
{
    for (long tool = cid_tool_select_object; tool <= cid_tool_starpolygon; ++tool) {
        view->SetLongStatus(CMainView::id_DrawTool, tool);
        EXPECT_EQ(stage->InModifyMode(), tool == cid_tool_select_object || tool == cid_tool_text ||
                                             tool == cid_tool_direct_select_object ||
                                             tool == cid_tool_point_switch_object)
            << tool;
    }
    EXPECT_FALSE(stage->IsFlipbook());
    AddClipPadAndFlip(*root);
    view->SingleSelectObject({{2}});
    EXPECT_FALSE(stage->IsFlipbook()) << "a drawing pad";
    view->SingleSelectObject({{3}});
    EXPECT_TRUE(stage->IsFlipbook());
    // Outside a document window there is no view: modify mode, no flip animation.
    view->SetFrame(nullptr);
    EXPECT_TRUE(stage->InModifyMode());
    EXPECT_FALSE(stage->IsFlipbook());
    view->SetFrame(frame);
}

TEST_F(MainCanvasGuiTest, StraightLineShowsItsTwoEndGlyphsWhereItsKindPutsThem)
{
    struct {
        double w, h;
        bool flip;
        std::vector<int> handles;
    } cases[] = {{0.5, 80, false, {1, 5}},
                 {1.0, 80, false, {1, 5}},
                 {80, 0.5, false, {3, 7}},
                 {80, 60, false, {0, 4}},
                 {80, 60, true, {2, 6}}};
    auto& impl = stage->Impl();
    for (const auto& c : cases) {
        auto line = CLuStraightItem::New();
        line->Set(NPropId::ip_SizeF_X, c.w);
        line->Set(NPropId::ip_SizeF_Y, c.h);
        line->Set(NPropId::ip_PositionF_X, 100.0);
        line->Set(NPropId::ip_PositionF_Y, 100.0);
        line->Set(NPropId::ip_IsLineFlip, c.flip);
        root->GetPageAt(0)->PushBackItem(line);
        const int index = root->GetPageAt(0)->GetItemCount() - 1;
        view->SingleSelectObject({{0}, {0}, {index}});
        view->RebuildMainCanvas(false);
        for (int n = 0; n < 8; ++n) {
            const bool shown = impl.m_apHandleModels[n] && !impl.m_apHandleModels[n]->GetModels().empty();
            const bool expected = std::find(c.handles.begin(), c.handles.end(), n) != c.handles.end();
            EXPECT_EQ(shown, expected) << c.w << " × " << c.h << (c.flip ? " flipped" : "") << " handle " << n;
            if (shown) {
                EXPECT_EQ(impl.m_apHandleModels[n]->GetModels().size(),
                          NHandleModelMakers::RepointHandleUnitShape().size());
            }
        }
    }

    // A motion unit of a straight line shows end glyphs too, not the frame's eight.
    auto line = CLuStraightItem::New();
    line->Set(NPropId::ip_SizeF_X, 80.0);
    line->Set(NPropId::ip_SizeF_Y, 60.0);
    line->AppendNewMoveUnit(10);
    root->GetPageAt(0)->PushBackItem(line);
    view->SingleSelectObject({{0}, {0}, {root->GetPageAt(0)->GetItemCount() - 1, 0, 0}});
    std::vector<std::shared_ptr<ILuObj>> active;
    view->GetActiveObj(&active);
    ASSERT_EQ(active.size(), 1u);
    ASSERT_TRUE(std::dynamic_pointer_cast<CLuMoveUnit>(active.front()));
    view->RebuildMainCanvas(false);
    int shown = 0;
    for (const auto& keeper : impl.m_apHandleModels)
        if (keeper && !keeper->GetModels().empty()) {
            ++shown;
            EXPECT_EQ(keeper->GetModels().size(), NHandleModelMakers::RepointHandleUnitShape().size());
        }
    EXPECT_EQ(shown, 2);
}

TEST_F(MainCanvasGuiTest, RebuildAfterThePreSceneSwitchWasEditedClearsTheEditedTag)
{
    view->LastEditedPropertyTag() = NPropId::ip_ShowPreScene.Id();
    view->RebuildMainCanvas(false);
    EXPECT_EQ(view->LastEditedPropertyTag(), 0);
    view->LastEditedPropertyTag() = NPropId::ip_Title.Id();
    view->RebuildMainCanvas(false);
    EXPECT_EQ(view->LastEditedPropertyTag(), NPropId::ip_Title.Id());
}

namespace {

// A scrolled pane that records the menus it is asked for.
class CMenuPane : public CScrolledCanvas {
public:
    explicit CMenuPane(wxWindow* parent) : CScrolledCanvas(parent, wxID_ANY, wxSize(300, 201), 0) {}
    void DoDraw(CMainView*, wxDC&) override {}
    bool DoContextMenu(wxContextMenuEvent&, const wxPoint& client) override
    {
        menus.push_back(client);
        return true;
    }
    std::vector<wxPoint> menus;
};

}  // namespace

TEST_F(MainCanvasGuiTest, ScrolledPaneGivesItsScrollOriginInPixelsAndItsKeyboardMenuAtTheCentre)
{
    auto* pane = new CMenuPane(frame);
    frame->GetSizer()->Add(pane, 0, wxFIXED_MINSIZE);
    pane->SetSize(300, 201);
    pane->SetScrollbars(10, 20, 100, 100);
    pane->Scroll(3, 2);
    PumpEvents(50);
    EXPECT_EQ(pane->GetViewStartByPixel(), wxPoint(30, 40));
    EXPECT_EQ(pane->GetView(), view);

    wxContextMenuEvent keyboard(wxEVT_CONTEXT_MENU, pane->GetId(), wxDefaultPosition);
    keyboard.SetEventObject(pane);
    pane->GetEventHandler()->ProcessEvent(keyboard);
    ASSERT_EQ(pane->menus.size(), 1u);
    EXPECT_EQ(pane->menus[0], wxPoint(pane->GetSize().x / 2, pane->GetSize().y / 2));
    EXPECT_EQ(pane->GetSize(), wxSize(300, 201));
    EXPECT_EQ(pane->menus[0], wxPoint(150, 100));
}

TEST_F(MainCanvasGuiTest, WorldRectangleReadsBackAsSet)
{
    stage->SetWorldRectF(luwx::geom::CRectF(-300, -200, 700, 500));
    const luwx::geom::CRectF world = stage->GetWorldRectF();
    EXPECT_NEAR(world.Left(), -300, 1e-3);
    EXPECT_NEAR(world.Top(), -200, 1e-3);
    EXPECT_NEAR(world.Width(), 700, 1e-3);
    EXPECT_NEAR(world.Height(), 500, 1e-3);
}

TEST_F(MainCanvasGuiTest, PenPathReplacesTheFrameGlyphsOnlyForOneSelectedPenItem)
{
    auto pen = CLuPenItem::New();
    pen->Set(NPropId::ip_PositionF_X, 100.0);
    pen->Set(NPropId::ip_PositionF_Y, 100.0);
    pen->Set(NPropId::ip_SizeF_X, 30.0);
    pen->Set(NPropId::ip_SizeF_Y, 10.0);
    pen->SetBezierPoints({0, 0}, true, {-15, -5}, true, {0, 0}, true, 1);
    pen->SetBezierPoints({0, 0}, true, {-5, -5}, true, {0, -10}, false, 0);
    pen->SetBezierPoints({10, 10}, false, {15, 5}, true, {0, 0}, true, 2);
    root->GetPageAt(0)->PushBackItem(pen);
    auto& impl = stage->Impl();
    auto frameGlyphs = [&] { return impl.m_apHandleModels[0] && !impl.m_apHandleModels[0]->GetModels().empty(); };

    // Two objects selected: nothing changes.
    view->SingleSelectObject({{0}, {0}, {0}});
    view->MultiSelectObject({{0}, {0}, {1}});
    view->SetLongStatus(CMainView::id_DrawTool, cid_tool_direct_select_object);
    view->RebuildMainCanvas(false);
    ASSERT_TRUE(frameGlyphs());
    stage->ModifyHandleModels();
    EXPECT_TRUE(frameGlyphs());
    EXPECT_TRUE(impl.m_vpAnchorModels.empty());

    // The pen item alone: the rebuild shows its anchors and the green path line, no frame
    // glyphs.
    view->SingleSelectObject({{0}, {0}, {1}});
    view->RebuildMainCanvas(false);
    EXPECT_FALSE(frameGlyphs());
    EXPECT_EQ(impl.m_vpAnchorModels.size(), 3u);
    ASSERT_EQ(impl.m_pPenShapes->GetModels().size(), 1u);
    wxLU3DModel* line = *impl.m_pPenShapes->GetModels().begin();
    EXPECT_FALSE(line->IsAvailableHitTest());
    ASSERT_TRUE(stage->GetModelColor(line));
    EXPECT_TRUE(*stage->GetModelColor(line) == wxLU3DColor(0, 1, 0, 1));
    Zoom(2.0f);
    EXPECT_TRUE(SaveScreenshot(frame, "stage-pen-path.png"));

    // Rebuilding with the direct-selection tool builds the path glyphs again from the item's
    // points; with the selection tool they go.
    pen->EraseBezierPoint(3);
    view->RebuildMainCanvas(false);
    EXPECT_EQ(impl.m_vpAnchorModels.size(), 2u);
    EXPECT_FALSE(frameGlyphs());
    view->SetLongStatus(CMainView::id_DrawTool, cid_tool_select_object);
    view->RebuildMainCanvas(false);
    EXPECT_TRUE(impl.m_vpAnchorModels.empty());
    EXPECT_TRUE(impl.m_pPenShapes->GetModels().empty());
    EXPECT_TRUE(frameGlyphs());

    // A pen item without points shows no path and no anchors.
    view->SetLongStatus(CMainView::id_DrawTool, cid_tool_direct_select_object);
    pen->ClearBezierPoints();
    stage->ModifyHandleModels();
    EXPECT_TRUE(impl.m_vpAnchorModels.empty());
    EXPECT_TRUE(impl.m_pPenShapes->GetModels().empty());
}

TEST_F(MainCanvasGuiTest, PenCursorsComeFromTheResourceCacheApartFromTheToolCursorOfTheSamePicture)
{
    CToolResourceCache::Get().Clear();
    const wxCursor& pen = CMainCanvas::GetDrawPenCorsor(1);
    EXPECT_EQ(&CMainCanvas::GetDrawPenCorsor(1), &pen);
    // The view's pen tool cursor shows the same picture with another hot spot: a cursor of its
    // own, not the one made first.
    view->SetLongStatus(CMainView::id_DrawTool, cid_tool_pen);
    EXPECT_NE(&CToolResourceCache::Get().PictureCursor(1, 6, 0), &pen);
    EXPECT_EQ(CToolResourceCache::Get().CursorCount(), 2u);
    CToolResourceCache::Get().Clear();
}

}  // namespace main_canvas_gui_test
