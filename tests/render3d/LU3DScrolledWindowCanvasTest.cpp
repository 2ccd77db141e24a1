// The scrolled canvas's view logic against a small fake window: clamped scrolling and its
// scroll bars, zoom and fitting, followers, zoom-independent models, panning and the rubber
// band.

#include "CanvasScene.h"
#include "GLScene.h"
#include "Render3DAsserts.h"

#include "render3d/LU3DCamera.h"
#include "render3d/LU3DGLRasterOperator.h"
#include "render3d/LU3DModel.h"
#include "render3d/LU3DScrolledWindowCanvas.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The window services as a test sees them.
class CFakeWindowCanvas : public wxLU3DScrolledWindowCanvas {
public:
    // The -1 defaults stand for a bar that was not set, since 0 is a valid position. Reading a
    // missing entry through bars[] creates one with these values, so the expectations fail instead
    // of passing by chance.
    struct SBar {
        int position = -1, thumb = -1, range = -1;
    };

    // The view size is independent of the 16 x 16 raster operator: the tests check positions and
    // matrices, not pixels, so the drawing surface can stay tiny.
    explicit CFakeWindowCanvas(const wxSize& view = wxSize(1000, 800))
        : wxLU3DScrolledWindowCanvas(new wxLU3DGLRasterOperator(wxSize(16, 16)), nullptr)
    {
        // The current position is submitted again once the view size is known, because both the
        // clamping limits and the bar's thumb depend on that size. A test may therefore read the
        // position or the bars straight after construction.
        ChangeViewSize(view);
        SetCanvasScrollPos(GetScrollHPos(), GetScrollVPos(), false);
    }

    void CaptureMouseCanvas() override { captured = true; }
    void ReleaseMouseCanvas() override { captured = false; }
    bool HasCaptureCanvas() const override { return captured; }
    void SetScrollbarCanvas(int orientation, int position, int thumb, int range, bool) override
    {
        // Keeps just the latest values per orientation; the redraw flag is dropped.
        bars[orientation] = SBar{position, thumb, range};
    }
    bool IsPanKeyDown() const override { return spaceHeld; }

    bool captured = false;
    bool spaceHeld = false;
    std::map<int, SBar> bars;
};

// Builds an event to hand directly to a handler, without a window or event loop. The flags give
// the buttons held at that moment, separately from the event type, so a move during a drag must
// set its button and a release leaves it clear.
wxMouseEvent Mouse(wxEventType type, int x, int y, bool left = false, bool middle = false, bool right = false)
{
    wxMouseEvent event(type);
    event.m_x = x;
    event.m_y = y;
    event.m_leftDown = left;
    event.m_middleDown = middle;
    event.m_rightDown = right;
    return event;
}

// The first diagonal element equals the x scale as long as the model is not rotated, which holds
// for the models here.
float ScaleX(const wxLU3DModel* model)
{
    return model->GetLocalMatrix()(0, 0);
}

// The first index, 3, selects the translation and the second its axis: 0 for x here, 1 for y in
// TranslationY.
float TranslationX(const wxLU3DModel* model)
{
    return model->GetLocalMatrix()(3, 0);
}

float TranslationY(const wxLU3DModel* model)
{
    return model->GetLocalMatrix()(3, 1);
}

}  // namespace

// Scroll positions name the view's centre in world units, so half a view must fit on either side:
// with a world 4096 wide and a view of 1000 the range is 500 to 3596.
TEST(LU3DScrolledWindowCanvas, ScrollPositionsAreClampedAndSetTheBars)
{
    struct SCase {
        float requested;
        float clamped;
    };
    const SCase cases[] = {{0.0f, 500.0f},     {499.0f, 500.0f},   {2048.0f, 2048.0f},
                           {3596.0f, 3596.0f}, {5000.0f, 3596.0f}, {-100.0f, 500.0f}};
    CFakeWindowCanvas canvas;
    for (const SCase& c : cases) {
        canvas.SetCanvasScrollHPos(c.requested, false);
        EXPECT_FLOAT_EQ(canvas.GetScrollHPos(), c.clamped) << c.requested;
        const auto& bar = canvas.bars[wxLU3DWindowCanvas::HorizontalBar];
        // The bar counts from the view's left edge, not its centre. At the far end that gives 3596
        // - 500 = 3096, and 3096 plus the thumb of 1000 is exactly the range of 4096.
        EXPECT_EQ(bar.position, int(c.clamped - 500.0f));
        EXPECT_EQ(bar.thumb, 1000);
        EXPECT_EQ(bar.range, 4096);
        // The camera looks at the view's centre.
        EXPECT_FLOAT_EQ(canvas.GetCameraPosition().X(), std::floor(c.clamped));
    }
    // The vertical limit comes from the view's height: 800 / 2 = 400.
    canvas.SetCanvasScrollVPos(0.0f, false);
    EXPECT_FLOAT_EQ(canvas.GetScrollVPos(), 400.0f);
    EXPECT_EQ(canvas.bars[wxLU3DWindowCanvas::VerticalBar].thumb, 800);
    EXPECT_EQ(canvas.bars[wxLU3DWindowCanvas::VerticalBar].range, 2048);
}

// When the world is narrower than the view, there is no valid scroll range and the requested 123
// is ignored. The alignment alone picks the position: 600 / 2 = 300 for the centre, 0 for the left
// edge, 600 for the right.
TEST(LU3DScrolledWindowCanvas, WorldNarrowerThanTheViewIsPlacedByAlignment)
{
    struct SCase {
        wxLU3DScrolledWindowCanvas::HSCROLL_THUMB_ALIGN align;
        float position;
    };
    const SCase cases[] = {{wxLU3DScrolledWindowCanvas::HSCROLL_ALIGN_CENTER, 300.0f},
                           {wxLU3DScrolledWindowCanvas::HSCROLL_ALIGN_LEFT, 0.0f},
                           {wxLU3DScrolledWindowCanvas::HSCROLL_ALIGN_RIGHT, 600.0f}};
    for (const SCase& c : cases) {
        CFakeWindowCanvas canvas;
        canvas.SetHScrollThumbAlign(c.align);
        canvas.SetWorldRect(wxRealPoint(0, 0), wxRealPoint(600, 400), false);
        canvas.SetCanvasScrollHPos(123.0f, false);
        EXPECT_FLOAT_EQ(canvas.GetScrollHPos(), c.position) << c.align;
        // The thumb is held to the world's width, 600, although the view is 1000 wide, so it fills
        // the bar.
        EXPECT_EQ(canvas.bars[wxLU3DWindowCanvas::HorizontalBar].thumb, 600);
        EXPECT_EQ(canvas.bars[wxLU3DWindowCanvas::HorizontalBar].range, 600);
    }
}

TEST(LU3DScrolledWindowCanvas, ScrollEventsStepByATwentiethOrAHalfOfTheView)
{
    struct SCase {
        const char* name;
        wxEventType type;
        int position;
        float expected;
    };
    // For a view 1000 wide a line is 1000 / 20 = 50 and a page 1000 / 2 = 500. Thumb positions are
    // left edges, as the bar reports them, so 100 becomes the centre 100 + 500 = 600.
    const SCase cases[] = {
        {"line down", wxEVT_SCROLLWIN_LINEDOWN, 0, 2048.0f + 50.0f},
        {"line up", wxEVT_SCROLLWIN_LINEUP, 0, 2048.0f - 50.0f},
        {"page down", wxEVT_SCROLLWIN_PAGEDOWN, 0, 2048.0f + 500.0f},
        {"page up", wxEVT_SCROLLWIN_PAGEUP, 0, 2048.0f - 500.0f},
        {"top", wxEVT_SCROLLWIN_TOP, 0, 500.0f},
        {"bottom", wxEVT_SCROLLWIN_BOTTOM, 0, 3596.0f},
        {"thumb track", wxEVT_SCROLLWIN_THUMBTRACK, 100, 600.0f},
        {"thumb release", wxEVT_SCROLLWIN_THUMBRELEASE, 100, 600.0f},
    };
    for (const SCase& c : cases) {
        CFakeWindowCanvas canvas;
        // Starting mid-world keeps every line and page step clear of the limits, so a wrong step
        // size cannot be hidden by clamping.
        canvas.SetCanvasScrollPos(2048.0f, 1024.0f, false);
        wxScrollWinEvent event(c.type, c.position, wxHORIZONTAL);
        canvas.HandleCanvasScroll(event);
        EXPECT_FLOAT_EQ(canvas.GetScrollHPos(), c.expected) << c.name;
        EXPECT_FLOAT_EQ(canvas.GetScrollVPos(), 1024.0f) << c.name;
        // The handler skips the event, so other handlers still get it.
        EXPECT_TRUE(event.GetSkipped());
    }
    // The vertical bar steps by the view's height.
    CFakeWindowCanvas canvas;
    // No position is set first: a new canvas stands at the vertical middle, 1024, and a line is
    // 800 / 20 = 40.
    wxScrollWinEvent down(wxEVT_SCROLLWIN_LINEDOWN, 0, wxVERTICAL);
    canvas.HandleCanvasScroll(down);
    EXPECT_FLOAT_EQ(canvas.GetScrollVPos(), 1024.0f + 40.0f);
}

TEST(LU3DScrolledWindowCanvas, ZoomIndependentModelsKeepTheirSizeOnScreen)
{
    CFakeWindowCanvas canvas;
    wxLU3DModel* handle = AddSquare(canvas, 0, 0, 10);
    wxLU3DModel* plain = AddSquare(canvas, 20, 0, 10);
    canvas.ModifyWorld();
    // Registering at zoom 1 leaves the matrix as it is; from then on each zoom sets the model's
    // scale to the inverse, 1 / 2 = 0.5 at zoom 2, so its size on screen stays the same.
    canvas.IndependOnScreenScale(handle);
    EXPECT_FLOAT_EQ(ScaleX(handle), 1.0f);

    canvas.SetScreenScale(2.0f, false);
    EXPECT_FLOAT_EQ(canvas.GetScreenScale(), 2.0f);
    EXPECT_FLOAT_EQ(ScaleX(handle), 0.5f);
    EXPECT_FLOAT_EQ(ScaleX(plain), 1.0f);
    EXPECT_FLOAT_EQ(canvas.GetCamera()->GetScreenXScaleRate(), 2.0f);
    canvas.SetScreenScale(1.0f, false);
    EXPECT_FLOAT_EQ(ScaleX(handle), 1.0f);

    // Unregistered, it keeps its matrix through later zooms.
    canvas.IndependOffScreenScale(handle);
    // A model still registered would get 1 / 4 = 0.25 here.
    canvas.SetScreenScale(4.0f, false);
    EXPECT_FLOAT_EQ(ScaleX(handle), 1.0f);
}

TEST(LU3DScrolledWindowCanvas, FitScaleFitsTheSizeAndIgnoresAnEmptyOne)
{
    struct SCase {
        wxSize size;
        float scale;
    };
    // The smaller of the two ratios wins, so the whole size stays visible: 2000 x 800 gives
    // min(1000 / 2000, 800 / 800) = 0.5. A zero side would mean dividing by zero, so such a size
    // leaves zoom and scroll position alone.
    const SCase cases[] = {
        {{0, 400}, 1.0f}, {{400, 0}, 1.0f}, {{2000, 800}, 0.5f}, {{500, 1600}, 0.5f}, {{250, 200}, 4.0f}};
    for (const SCase& c : cases) {
        CFakeWindowCanvas canvas;
        canvas.SetCanvasScrollPos(1000.0f, 700.0f, false);
        canvas.FitScale(c.size, false);
        EXPECT_FLOAT_EQ(canvas.GetScreenScale(), c.scale) << c.size.x << " x " << c.size.y;
        if (c.size.x < 1 || c.size.y < 1) {
            EXPECT_FLOAT_EQ(canvas.GetScrollHPos(), 1000.0f);
            EXPECT_FLOAT_EQ(canvas.GetScrollVPos(), 700.0f);
        }
    }

    // Auto scaling refits on every resize and ends with a zoom set by hand.
    CFakeWindowCanvas canvas;
    canvas.AutoScaleOn(wxSize(500, 400), false);
    EXPECT_TRUE(canvas.IsAutoScale());
    EXPECT_FLOAT_EQ(canvas.GetScreenScale(), 2.0f);
    // The view size changes before the event is handled, so that the refit sees the new view: 250
    // / 500 = 0.5.
    canvas.ChangeViewSize(wxSize(250, 200));
    wxSizeEvent resize(wxSize(250, 200));
    canvas.HandleCanvasSize(resize);
    EXPECT_FLOAT_EQ(canvas.GetScreenScale(), 0.5f);
    canvas.SetScreenScale(1.0f, false);
    EXPECT_FALSE(canvas.IsAutoScale());
}

TEST(LU3DScrolledWindowCanvas, FollowersStayOnScreenInTheirOwnDirectionOnly)
{
    CFakeWindowCanvas canvas;
    wxLU3DModel* ruler = AddSquare(canvas, 0, 0, 10);
    // For a follower this x is a distance from the view's left edge. It must be in place before
    // the scrolls below, which are expected to start from it.
    canvas.SetModelPosition(ruler, wxLU3DVector(30, 40, 0));
    canvas.ModifyWorld();
    canvas.FollowOnHScroll(ruler);
    canvas.FollowOnVScroll(ruler);
    // Each direction is registered separately: dropping the vertical one must leave the horizontal
    // one working.
    canvas.FollowOffVScroll(ruler);

    canvas.SetCanvasScrollPos(1000.0f, 600.0f, false);
    // 30 pixels from the left edge of the view, whose centre is at 1000.
    EXPECT_FLOAT_EQ(TranslationX(ruler), 30.0f + 1000.0f - 500.0f);
    EXPECT_FLOAT_EQ(TranslationY(ruler), 40.0f);
    canvas.SetCanvasScrollPos(2000.0f, 900.0f, false);
    // Worked out from the original 30, giving 1530, and not added to the 530 of the previous
    // scroll, so repeated scrolling does not drift.
    EXPECT_FLOAT_EQ(TranslationX(ruler), 30.0f + 2000.0f - 500.0f);
    EXPECT_FLOAT_EQ(TranslationY(ruler), 40.0f);

    // Removing the model forgets it as follower.
    canvas.RemoveModel(ruler);
    // Nothing is asserted: the scroll just has to complete with the follower gone. The pointer is
    // not used again after the removal.
    canvas.SetCanvasScrollPos(1500.0f, 900.0f, false);
}

TEST(LU3DScrolledWindowCanvas, PressesCaptureOnlyForRubberBandsAndPanning)
{
    struct SCase {
        const char* name;
        bool leftBand;
        bool space;
        wxEventType press;
        bool captured;
    };
    // A band switched on for the left button does not make the right one capture, while the middle
    // button pans without the space key.
    const SCase cases[] = {
        {"left without band or space", false, false, wxEVT_LEFT_DOWN, false},
        {"left with the band", true, false, wxEVT_LEFT_DOWN, true},
        {"left with space", false, true, wxEVT_LEFT_DOWN, true},
        {"right without its band", true, false, wxEVT_RIGHT_DOWN, false},
        {"middle", false, false, wxEVT_MIDDLE_DOWN, true},
    };
    for (const SCase& c : cases) {
        CFakeWindowCanvas canvas;
        if (c.leftBand)
            canvas.DrawOnMouseRect(true, false, wxLU3DColor(), wxLU3DColor(), 1.0f, 1, 0xFFFF);
        // The key state is set before the press because the press decides whether a pan starts.
        canvas.spaceHeld = c.space;
        wxMouseEvent press = Mouse(c.press, 10, 10);
        if (c.press == wxEVT_LEFT_DOWN)
            canvas.HandleCanvasLButtonDown(press);
        else if (c.press == wxEVT_RIGHT_DOWN)
            canvas.HandleCanvasRButtonDown(press);
        else
            canvas.HandleCanvasMButtonDown(press);
        EXPECT_EQ(canvas.captured, c.captured) << c.name;
        EXPECT_TRUE(press.GetSkipped());
    }
}

TEST(LU3DScrolledWindowCanvas, MiddleDragPansByTheMouseTravelOverTheZoom)
{
    CFakeWindowCanvas canvas;
    canvas.SetScreenScale(2.0f, false);
    canvas.SetCanvasScrollPos(2000.0f, 1000.0f, false);
    wxMouseEvent down = Mouse(wxEVT_MIDDLE_DOWN, 100, 100, false, true);
    canvas.HandleCanvasMButtonDown(down);
    wxMouseEvent move = Mouse(wxEVT_MOTION, 60, 70, false, true);
    canvas.HandleCanvasMouseMove(move);
    // The view moves against the mouse, as if the scene were dragged: x travels 60 - 100 = -40
    // pixels, which at zoom 2 is -20 world units, so the centre moves by +20. For y, -30 becomes
    // +15.
    EXPECT_FLOAT_EQ(canvas.GetScrollHPos(), 2000.0f + 20.0f);
    EXPECT_FLOAT_EQ(canvas.GetScrollVPos(), 1000.0f + 15.0f);
    wxMouseEvent up = Mouse(wxEVT_MIDDLE_UP, 60, 70);
    canvas.HandleCanvasMButtonUp(up);
    EXPECT_FALSE(canvas.captured);
}

TEST(LU3DScrolledWindowCanvas, RubberBandFollowsALeftDragAndGoesOnRelease)
{
    CFakeWindowCanvas canvas;
    canvas.SetCanvasScrollPos(2048.0f, 1024.0f, false);
    canvas.DrawOnMouseRect(true, false, wxLU3DColor(0, 0, 1, 0.25f), wxLU3DColor(0, 0, 1, 1), 1.0f, 1, 0xF0F0);
    wxMouseEvent down = Mouse(wxEVT_LEFT_DOWN, 500, 400, true);
    canvas.HandleCanvasLButtonDown(down);
    // A press alone makes no band; the model appears with the first move.
    EXPECT_EQ(canvas.GetMouseRectModel(), nullptr);
    wxMouseEvent move = Mouse(wxEVT_MOTION, 520, 430, true);
    canvas.HandleCanvasMouseMove(move);

    wxLU3DModel* band = canvas.GetMouseRectModel();
    ASSERT_TRUE(band);
    // The band lies over the scene, so it must not be what a hit test finds.
    EXPECT_FALSE(band->IsAvailableHitTest());
    // From the press (the view's centre: the camera's x and y) to the mouse.
    wxLU3DMatrix translate;
    translate.LoadTranslate(wxLU3DVector(2048.0f, 1024.0f, canvas.GetCameraPosition().Z() + 1.0f));
    wxLU3DMatrix scale;
    // The band's own shape is one unit in size, so the scale is the drag itself at zoom 1: 520 -
    // 500 = 20 and 430 - 400 = 30.
    scale.LoadScale(wxLU3DVector(20.0f, 30.0f, 1.0f));
    // The scale applies first, then the translation; the other order would multiply the start
    // point by 20 and 30.
    EXPECT_TRUE(MatrixNear(band->GetLocalMatrix(), translate * scale));
    // A left drag with the band must not pan as well.
    EXPECT_FLOAT_EQ(canvas.GetScrollHPos(), 2048.0f);

    wxMouseEvent up = Mouse(wxEVT_LEFT_UP, 520, 430);
    canvas.HandleCanvasLButtonUp(up);
    EXPECT_EQ(canvas.GetMouseRectModel(), nullptr);
    // The canvas had no other models, so an empty root shows that the band was taken out of the
    // scene and not merely forgotten by the getter.
    EXPECT_TRUE(canvas.GetRootModel()->GetChildModelArray().empty());
    EXPECT_FALSE(canvas.captured);
}
