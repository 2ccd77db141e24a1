// The OpenGL scrolled window canvas in a real window: painting and stencil bits, scroll bars,
// resizing (the picture on the screen and the pointer agreeing after it), canvases sharing a
// scene, mouse drags through the display, an off-screen canvas destroyed while it paints, and
// a stretched letter drawing the same smooth edges on the screen as off it.

#include "CanvasScene.h"

#include "render3d/LU3DBillBoardShape.h"
#include "render3d/LU3DCamera.h"
#include "render3d/LU3DGLOperator.h"
#include "render3d/LU3DGLScrolledWindowCanvas.h"
#include "render3d/LU3DModel.h"
#include "render3d/LU3DPrimitive.h"
#include "render3d/LU3DRasterCanvas.h"
#include "render3d/LU3DTexture.h"
#include "support/GuiTestKit.h"
#include "support/ScreenFinder.h"

#include <wx/frame.h>
#include <wx/sizer.h>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

namespace lu3_dgl_scrolled_window_canvas_gui_test {

namespace {

const wxLU3DColor kRed(1.0f, 0.0f, 0.0f, 1.0f);
const wxLU3DColor kBackground(0.2f, 0.4f, 0.6f, 1.0f);

// A canvas that keeps what each paint drew, read back before the buffers are swapped, and
// that can destroy an off-screen canvas in the middle of a paint.
class CWatchedCanvas : public wxLU3DGLScrolledWindowCanvas {
public:
    using wxLU3DGLScrolledWindowCanvas::wxLU3DGLScrolledWindowCanvas;

    bool SwapBuffers() override
    {
        const wxSize size = GetDrawableSize();
        if (size.x <= 0 || size.y <= 0)
            return wxLU3DGLScrolledWindowCanvas::SwapBuffers();
        wxImage frame(size);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        std::unique_ptr<unsigned char[]> rows(new unsigned char[size.x * size.y * 3]);
        glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, rows.get());
        for (int y = 0; y < size.y; ++y)
            std::copy_n(rows.get() + (size.y - 1 - y) * size.x * 3, size.x * 3, frame.GetData() + y * size.x * 3);
        lastFrame = frame;
        glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
        return wxLU3DGLScrolledWindowCanvas::SwapBuffers();
    }

    void Draw(bool onScreen) override
    {
        ++draws;
        if (doomed) {
            GetOperator()->SetCurrent();
            doomed.reset();
        }
        wxLU3DGLScrolledWindowCanvas::Draw(onScreen);
    }

    wxImage lastFrame;
    GLint stencilBits = 0;
    int draws = 0;  // drawings of the world
    std::unique_ptr<wxLU3DGLRasterCanvas> doomed;
};

unsigned long Rgb(const wxImage& image, int x, int y)
{
    return (unsigned long)image.GetRed(x, y) << 16 | image.GetGreen(x, y) << 8 | image.GetBlue(x, y);
}

std::string Text(const wxRect& r)
{
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

// Sends an xdotool command line (the display's pointer and buttons).
void Xdotool(const std::string& arguments)
{
    ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
    quillo_test::PumpEvents(150);
}

std::string At(wxWindow* window, int x, int y)
{
    const wxPoint p = window->ClientToScreen(wxPoint(x, y));
    return "mousemove --sync " + std::to_string(p.x) + " " + std::to_string(p.y);
}

class LU3DGLScrolledWindowCanvas : public quillo_test::CGuiTest {
protected:
    // A shown frame with one canvas (or two sharing one scene) filling it.
    CWatchedCanvas* Open(bool two = false, bool show = true)
    {
        frame = new wxFrame(nullptr, wxID_ANY, "LU3DGLScrolledWindowCanvas test", wxPoint(0, 0), wxSize(640, 400));
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        canvas = new CWatchedCanvas(frame);
        sizer->Add(canvas, 1, wxEXPAND);
        if (two) {
            sharing = new CWatchedCanvas(frame, canvas);
            sizer->Add(sharing, 1, wxEXPAND);
        }
        frame->SetSizer(sizer);
        if (show)
            Show();
        return canvas;
    }

    void Show()
    {
        frame->Show();
        frame->Raise();
        quillo_test::PumpEvents(300);
    }

    void Paint(CWatchedCanvas* which)
    {
        which->lastFrame = wxImage();
        which->Refresh();
        which->Update();
        quillo_test::PumpEvents(100);
    }

    void TearDown() override
    {
        if (frame)
            frame->Destroy();
        quillo_test::PumpEvents(200);
        wxLU3DCanvas::ClearGlobalCache();
        CGuiTest::TearDown();
    }

    wxFrame* frame = nullptr;
    CWatchedCanvas* canvas = nullptr;
    CWatchedCanvas* sharing = nullptr;
};

}  // namespace

TEST_F(LU3DGLScrolledWindowCanvas, PaintsTheSceneOverTheBackgroundWithEightStencilBits)
{
    Open();
    canvas->SetBackColor(kBackground);
    canvas->SetCanvasScrollPos(0.0f, 0.0f, false);
    // The view's top-left corner shows the world's: a square 20 pixels in.
    AddSquare(*canvas, 20, 20, 40, kRed);
    canvas->ModifyWorld();
    Paint(canvas);

    const wxImage& shown = canvas->lastFrame;
    ASSERT_TRUE(shown.IsOk());
    EXPECT_EQ(shown.GetSize(), canvas->GetDrawableSize());
    EXPECT_EQ(Rgb(shown, 5, 5), 0x336699ul);
    EXPECT_EQ(Rgb(shown, 40, 40), 0xFF0000ul);
    EXPECT_EQ(Rgb(shown, 65, 40), 0x336699ul);
    EXPECT_GE(canvas->stencilBits, 8);
    EXPECT_TRUE(quillo_test::SaveScreenshot(frame, "render3d-canvas-paint.png"));

    // The scroll bars tell the world and the view.
    EXPECT_EQ(canvas->GetScrollRange(wxHORIZONTAL), 4096);
    EXPECT_EQ(canvas->GetScrollThumb(wxHORIZONTAL), canvas->GetDrawableSize().x);
    EXPECT_EQ(canvas->GetScrollPos(wxHORIZONTAL), 0);
    canvas->SetCanvasScrollHPos(1000.0f, true);
    EXPECT_EQ(canvas->GetScrollPos(wxHORIZONTAL), int(1000.0f - canvas->GetDrawableSize().x / 2.0f));
    // A click on the bar's trough to the right of the thumb scrolls right.
    const wxRect area = canvas->GetScreenRect();
    Xdotool("mousemove --sync " + std::to_string(area.x + area.width - 140) + " " +
            std::to_string(area.y + area.height - 3) + " click 1");
    EXPECT_GT(canvas->GetScrollHPos(), 1000.0f);
}

// The toolkit paints the canvas again whenever it redraws the window around it (each step of a
// style transition): such a paint shows the frame drawn last; a changed scene or a paint asked
// of the canvas draws the world.
TEST_F(LU3DGLScrolledWindowCanvas, APaintNobodyAskedForShowsTheLastFrameUntilTheSceneChanges)
{
    Open();
    canvas->SetBackColor(kBackground);
    canvas->SetCanvasScrollPos(0.0f, 0.0f, false);
    wxLU3DModel* square = AddSquare(*canvas, 20, 20, 40, kRed);
    canvas->ModifyWorld();
    Paint(canvas);
    ASSERT_TRUE(canvas->lastFrame.IsOk());
    const int drawn = canvas->draws;

    const auto repaintAround = [&] {
        canvas->lastFrame = wxImage();
        frame->Refresh();
        frame->Update();
        quillo_test::PumpEvents(100);
    };
    const wxLU3DColor green(0.0f, 1.0f, 0.0f, 1.0f);
    const struct {
        const char* step;
        std::function<void()> change;
        bool asked;            // the canvas itself asked for the paint
        int draws;             // drawings of the world since the first
        unsigned long square;  // the square's colour on the frame shown
    } steps[] = {
        {"the window around redrawn", [] {}, false, 0, 0xFF0000ul},
        {"and again", [] {}, false, 0, 0xFF0000ul},
        {"a model recoloured",
         [&] {
             canvas->SetModelColor(square, green);
             canvas->ModifyWorld();
         },
         false, 1, 0x00FF00ul},
        {"the background changed", [&] { canvas->SetBackColor(wxLU3DColor(1.0f, 1.0f, 1.0f, 1.0f)); }, false, 2,
         0x00FF00ul},
        {"a paint asked for", [] {}, true, 3, 0x00FF00ul},
        {"the window around redrawn after it", [] {}, false, 3, 0x00FF00ul},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        step.change();
        if (step.asked)
            Paint(canvas);
        else
            repaintAround();
        ASSERT_TRUE(canvas->lastFrame.IsOk()) << "the canvas was not painted";
        EXPECT_EQ(canvas->draws - drawn, step.draws);
        EXPECT_EQ(Rgb(canvas->lastFrame, 40, 40), step.square);
        EXPECT_EQ(canvas->lastFrame.GetSize(), canvas->GetDrawableSize());
    }
    EXPECT_EQ(Rgb(canvas->lastFrame, 5, 5), 0xFFFFFFul);
    // The screen shows the kept frame.
    ASSERT_TRUE(quillo_test::SaveScreenshot(canvas, "render3d-canvas-kept-frame.png"));
    const wxImage screen(wxString::FromUTF8(quillo_test::ScreenshotPath("render3d-canvas-kept-frame.png")));
    ASSERT_TRUE(screen.IsOk());
    EXPECT_EQ(Rgb(screen, 40, 40), 0x00FF00ul);
    EXPECT_EQ(Rgb(screen, 5, 5), 0xFFFFFFul);
}

TEST_F(LU3DGLScrolledWindowCanvas, SceneBuiltBeforeTheWindowIsShownAppearsAtTheFirstPaint)
{
    Open(false, false);
    canvas->SetBackColor(kBackground);
    canvas->SetCanvasScrollPos(0.0f, 0.0f, false);
    AddSquare(*canvas, 20, 20, 40, kRed);
    canvas->AddBillboardModel(Solid(30, 30, 0, 200, 0), 0, 0, false);
    canvas->ModifyWorld();
    EXPECT_TRUE(canvas->HasPendingChanges());
    Show();
    canvas->SetCanvasScrollPos(0.0f, 0.0f, false);
    Paint(canvas);
    EXPECT_FALSE(canvas->HasPendingChanges());
    ASSERT_TRUE(canvas->lastFrame.IsOk());
    EXPECT_EQ(Rgb(canvas->lastFrame, 5, 5), 0x00C800ul);
    EXPECT_EQ(Rgb(canvas->lastFrame, 40, 40), 0xFF0000ul);
    EXPECT_EQ(Rgb(canvas->lastFrame, 100, 100), 0x336699ul);
}

TEST_F(LU3DGLScrolledWindowCanvas, ResizeToZeroWidthChangesNothing)
{
    Open();
    canvas->SetCanvasScrollPos(1500.0f, 700.0f, false);
    const auto camera = canvas->GetCamera();
    const std::uint32_t width = camera->GetScreenWidth();
    const std::uint32_t height = camera->GetScreenHeight();
    EXPECT_EQ(int(width), canvas->GetDrawableSize().x);

    frame->SetSizer(nullptr, false);
    canvas->SetSize(wxSize(0, 200));
    quillo_test::PumpEvents(150);
    ASSERT_EQ(canvas->GetClientSize().x, 0);
    EXPECT_EQ(camera->GetScreenWidth(), width);
    EXPECT_EQ(camera->GetScreenHeight(), height);
    EXPECT_FLOAT_EQ(canvas->GetScrollHPos(), 1500.0f);
    EXPECT_FLOAT_EQ(canvas->GetScrollVPos(), 700.0f);

    // A real resize reaches the camera: the window's size, which the scroll bars lie over.
    canvas->SetSize(wxSize(300, 200));
    quillo_test::PumpEvents(150);
    EXPECT_EQ(canvas->GetDrawableSize(), wxSize(300, 200));
    EXPECT_EQ(int(camera->GetScreenWidth()), 300);
    EXPECT_EQ(int(camera->GetScreenHeight()), 200);
}

TEST_F(LU3DGLScrolledWindowCanvas, SharingCanvasesShowAModelAddedThroughOne)
{
    Open(true);
    for (CWatchedCanvas* each : {canvas, sharing}) {
        each->SetBackColor(kBackground);
        each->SetCanvasScrollPos(0.0f, 0.0f, false);
    }
    AddSquare(*canvas, 20, 20, 40, kRed);
    canvas->AddBillboardModel(Solid(30, 30, 0, 200, 0), 0, 0, false);
    wxLU3DModel* picture = canvas->GetRootModel()->GetChildModelArray().back().get();
    canvas->SetModelPosition(picture, wxLU3DVector(100, 20, 0));
    canvas->ModifyWorld();
    Paint(sharing);

    const wxImage& shown = sharing->lastFrame;
    ASSERT_TRUE(shown.IsOk());
    EXPECT_EQ(Rgb(shown, 40, 40), 0xFF0000ul);
    // The texture loaded through the first canvas's context serves the second.
    EXPECT_EQ(Rgb(shown, 115, 35), 0x00C800ul);
    EXPECT_EQ(Rgb(shown, 5, 5), 0x336699ul);
    EXPECT_TRUE(quillo_test::SaveScreenshot(frame, "render3d-canvas-sharing.png"));
}

TEST_F(LU3DGLScrolledWindowCanvas, LeftDragShowsTheRubberBandAndMiddleDragPans)
{
    Open();
    canvas->SetBackColor(kBackground);
    canvas->SetCanvasScrollPos(1000.0f, 500.0f, false);
    canvas->DrawOnMouseRect(true, false, wxLU3DColor(1.0f, 1.0f, 0.0f, 1.0f), wxLU3DColor(0.0f, 0.0f, 0.0f, 1.0f), 1.0f,
                            1, 0xFFFF);
    canvas->ModifyWorld();
    Paint(canvas);

    Xdotool(At(canvas, 50, 60) + " mousedown 1");
    Xdotool(At(canvas, 120, 140));
    Xdotool(At(canvas, 150, 160));
    ASSERT_TRUE(canvas->GetMouseRectModel());
    EXPECT_TRUE(canvas->HasCapture());
    Paint(canvas);
    ASSERT_TRUE(canvas->lastFrame.IsOk());
    EXPECT_EQ(Rgb(canvas->lastFrame, 100, 110), 0xFFFF00ul);
    EXPECT_EQ(Rgb(canvas->lastFrame, 160, 110), 0x336699ul);
    EXPECT_TRUE(quillo_test::SaveScreenshot(frame, "render3d-canvas-rubber-band.png"));
    Xdotool("mouseup 1");
    EXPECT_FALSE(canvas->GetMouseRectModel());
    EXPECT_FALSE(canvas->HasCapture());

    Xdotool(At(canvas, 200, 200) + " mousedown 2");
    Xdotool(At(canvas, 170, 180));
    Xdotool(At(canvas, 150, 160));
    Xdotool("mouseup 2");
    EXPECT_FLOAT_EQ(canvas->GetScrollHPos(), 1050.0f);
    EXPECT_FLOAT_EQ(canvas->GetScrollVPos(), 540.0f);
    EXPECT_FALSE(canvas->HasCapture());
}

TEST_F(LU3DGLScrolledWindowCanvas, OffScreenCanvasDestroyedDuringAPaintLeavesTheWindowsNames)
{
    Open();
    canvas->SetBackColor(kBackground);
    canvas->SetCanvasScrollPos(0.0f, 0.0f, false);
    wxLU3DModel* shown = canvas->AddBillboardModel(Solid(40, 40, 0, 0, 200), 0, 0, false);
    canvas->ModifyWorld();

    canvas->doomed = std::make_unique<wxLU3DGLRasterCanvas>(wxSize(16, 16));
    canvas->doomed->SetCompilesLists(true);  // a list of its own too, named like the window's
    wxLU3DModel* other = canvas->doomed->AddBillboardModel(Solid(16, 16, 0, 200, 0), 0, 0, false);
    canvas->doomed->ModifyWorld();
    // Both contexts numbered their first texture and list alike.
    ASSERT_EQ(FirstTexture(shown)->GetGLName(), FirstTexture(other)->GetGLName());
    ASSERT_EQ(shown->GetShapeArray().front()->GetDisplayList(), other->GetShapeArray().front()->GetDisplayList());

    Paint(canvas);
    EXPECT_FALSE(canvas->doomed);
    ASSERT_TRUE(canvas->lastFrame.IsOk());
    EXPECT_EQ(Rgb(canvas->lastFrame, 20, 20), 0x0000C8ul);
    Paint(canvas);
    EXPECT_EQ(Rgb(canvas->lastFrame, 20, 20), 0x0000C8ul);
}

TEST_F(LU3DGLScrolledWindowCanvas, AfterTheShownWindowIsResizedAndLaidOutTheScreenAndThePointerAgreeToThePixel)
{
    Open();
    canvas->SetBackColor(kBackground);
    // Resized while shown; the scroll bars go (a world smaller than the view) and come back;
    // the frame lays itself out again at the same size, as the program's frame does at idle.
    frame->SetSize(wxSize(720, 460));
    quillo_test::PumpEvents(300);
    canvas->SetWorldRect(wxRealPoint(0, 0), wxRealPoint(100, 100), true);
    quillo_test::PumpEvents(200);
    canvas->SetWorldRect(wxRealPoint(0, 0), wxRealPoint(4096, 2048), true);
    quillo_test::PumpEvents(200);
    frame->Layout();
    quillo_test::PumpEvents(200);
    canvas->SetCanvasScrollPos(0.0f, 0.0f, false);
    AddSquare(*canvas, 20, 20, 40, kRed);
    canvas->ModifyWorld();
    Paint(canvas);
    quillo_test::PumpEvents(200);

    // On the screen, not as read back from the canvas's own buffer: the square's pixels lie
    // 20 to 59 pixels from the canvas's top-left corner.
    const wxRect area = canvas->GetScreenRect();
    ASSERT_TRUE(quillo_test::SaveScreenArea(area, "render3d-canvas-resized.png"));
    const wxImage shot = quillo_test::LoadShot("render3d-canvas-resized.png");
    ASSERT_TRUE(shot.IsOk());
    const wxRect square = quillo_test::BoxOfColourIn(shot, wxColour(255, 0, 0), wxRect(shot.GetSize()));
    const auto camera = canvas->GetCamera();
    EXPECT_EQ(Text(square), "20,20 40x40")
        << "window " << canvas->GetSize().x << " x " << canvas->GetSize().y << ", view " << camera->GetScreenWidth()
        << " x " << camera->GetScreenHeight();

    // A press on the square's centre as the screen shows it maps to the square's centre in
    // the world, as the stage maps its presses (from the view's centre).
    wxPoint pressed(-1, -1);
    canvas->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent& event) {
        pressed = event.GetPosition();
        event.Skip();
    });
    const wxPoint centre = area.GetTopLeft() + square.GetTopLeft() + wxPoint(20, 20);
    Xdotool("mousemove --sync " + std::to_string(centre.x) + " " + std::to_string(centre.y) + " click 1");
    ASSERT_NE(pressed, wxPoint(-1, -1));
    const wxRealPoint world = canvas->GetWorldPositionFromScreenPosition(pressed.x - 0.5f * camera->GetScreenWidth(),
                                                                         pressed.y - 0.5f * camera->GetScreenHeight());
    EXPECT_NEAR(world.x, 40.0, 1.0);
    EXPECT_NEAR(world.y, 40.0, 1.0);
}

// A letter larger than its largest picture is stretched over its extent: on the screen it
// shows the smooth edges the off-screen canvas draws, grey between the ink and the paper,
// not steps a picture's pixel wide; its ink lies where the off-screen canvas puts it.
TEST_F(LU3DGLScrolledWindowCanvas, AStretchedLetterShowsSmoothEdgesLikeTheOffScreenCanvas)
{
    Open();
    const wxLU3DColor white(1.0f, 1.0f, 1.0f, 1.0f), black(0.0f, 0.0f, 0.0f, 1.0f);
    const wxFont font(wxFontInfo(wxSize(0, 1600)).FaceName("DejaVu Sans"));
    canvas->SetBackColor(white);
    canvas->SetScreenScale(0.5f, false);
    canvas->SetCanvasScrollPos(0.0f, 0.0f, false);
    ASSERT_TRUE(canvas->AddTextBitmapModel(font, black, "A"));
    canvas->ModifyWorld();
    Paint(canvas);
    const wxImage shown = canvas->lastFrame;
    ASSERT_TRUE(shown.IsOk());
    EXPECT_TRUE(quillo_test::SaveScreenshot(frame, "render3d-canvas-stretched-letter.png"));

    wxLU3DGLRasterCanvas raster(shown.GetSize());
    raster.SetBackColor(white);
    ASSERT_TRUE(raster.AddTextBitmapModel(font, black, "A"));
    raster.ModifyWorld();
    const wxImage off = raster.GetImage(wxRealPoint(0, 0), wxRealPoint(shown.GetWidth() * 2.0, shown.GetHeight() * 2.0),
                                        shown.GetSize(), false);
    ASSERT_TRUE(off.IsOk());

    // Pixels between ink and paper, those of them the same grey as the next pixel to the right
    // (a picture's pixel shown four wide repeats its grey), and the box of the ink, on each.
    struct SEdges {
        int grey = 0, repeated = 0, ink = 0;
        wxRect box;
    };
    const auto edges = [](const wxImage& image) {
        SEdges e;
        int left = image.GetWidth(), top = image.GetHeight(), right = -1, bottom = -1;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x) {
                const int red = image.GetRed(x, y);
                const bool grey = red > 24 && red < 232;
                e.grey += grey;
                e.repeated += grey && x + 1 < image.GetWidth() && image.GetRed(x + 1, y) == red;
                if (red < 128) {
                    ++e.ink;
                    left = std::min(left, x), top = std::min(top, y);
                    right = std::max(right, x), bottom = std::max(bottom, y);
                }
            }
        e.box = wxRect(wxPoint(left, top), wxPoint(right, bottom));
        return e;
    };
    const SEdges onScreen = edges(shown), offScreen = edges(off);
    ASSERT_GT(offScreen.ink, 1000);
    // The letter's outline is some two thousand pixels long: a grey pixel or more along most of it.
    EXPECT_GT(offScreen.grey, 1000);
    EXPECT_GT(onScreen.grey, offScreen.grey / 2) << "grey pixels on the screen, of " << offScreen.grey << " off it";
    EXPECT_LT(onScreen.repeated, onScreen.grey / 4) << "of " << onScreen.grey << " grey pixels on the screen";
    EXPECT_LT(offScreen.repeated, offScreen.grey / 4) << "of " << offScreen.grey << " grey pixels off the screen";
    EXPECT_NEAR(onScreen.ink, offScreen.ink, offScreen.ink / 20);
    EXPECT_NEAR(onScreen.box.x, offScreen.box.x, 2);
    EXPECT_NEAR(onScreen.box.y, offScreen.box.y, 2);
    EXPECT_NEAR(onScreen.box.GetRight(), offScreen.box.GetRight(), 2);
    EXPECT_NEAR(onScreen.box.GetBottom(), offScreen.box.GetBottom(), 2);
    std::cout << "grey on screen " << onScreen.grey << " (" << onScreen.repeated << " repeated), off screen "
              << offScreen.grey << " (" << offScreen.repeated << " repeated); ink " << onScreen.ink << ", "
              << offScreen.ink << "\n";
}

}  // namespace lu3_dgl_scrolled_window_canvas_gui_test
