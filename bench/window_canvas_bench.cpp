// A window's stage canvas on Mesa's software renderer, 1000 × 700 with 4000 flat quads: a paint
// the canvas asked for (the world drawn, the frame kept by reading it back, the swap) against a
// paint the toolkit sends while it redraws the window around the canvas with nothing changed
// (the kept frame put back and swapped), and the read-back alone that every drawn frame pays.
// Wall times follow the toolkit's frame clock (a paint at most every 16.7 ms); the processor
// time is the work.
//
// Needs a display (run under Xvfb, as tools/test-env.sh starts one).

#include "BenchDisplay.h"
#include "render3d/LU3DGLOperator.h"
#include "render3d/LU3DGLScrolledWindowCanvas.h"
#include "render3d/LU3DModel.h"

#include <GL/gl.h>
#include <gtk/gtk.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/sizer.h>
#include <wx/time.h>

namespace {

constexpr int ModelCount = 4000;
const wxSize WindowSize(1000, 700);

// Lets the toolkit deliver what is pending (the paints among it).
void Settle()
{
    while (gtk_events_pending())
        gtk_main_iteration_do(FALSE);
    wxTheApp->ProcessPendingEvents();
}

// The stage's canvas, counting the frames it puts on the window (drawn or kept).
class CCountingCanvas : public wxLU3DGLScrolledWindowCanvas {
public:
    using wxLU3DGLScrolledWindowCanvas::wxLU3DGLScrolledWindowCanvas;
    bool SwapBuffers() override
    {
        ++swaps;
        return wxLU3DGLScrolledWindowCanvas::SwapBuffers();
    }
    int swaps = 0;
};

// Runs the toolkit until the canvas has put one more frame on the window (at most two seconds).
bool WaitForFrame(const CCountingCanvas& canvas, int before)
{
    const wxLongLong end = wxGetLocalTimeMillis() + 2000;
    while (canvas.swaps == before && wxGetLocalTimeMillis() < end)
        gtk_main_iteration_do(TRUE);
    return canvas.swaps != before;
}

// A shown frame whose one canvas holds the quads, drawn once.
struct SWindow {
    SWindow()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "window canvas bench", wxPoint(0, 0), WindowSize);
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        canvas = new CCountingCanvas(frame);
        sizer->Add(canvas, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Show();
        Settle();
        canvas->SetCanvasScrollPos(0.0f, 0.0f, false);
        for (int i = 0; i < ModelCount; ++i) {
            const float x = float(i % 80 * 12), y = float(i / 80 * 13);
            wxLU3DModel* model = canvas->AddPolygonModel(wxLU3DVector(x, y, 0), wxLU3DVector(x + 10, y, 0),
                                                         wxLU3DVector(x + 10, y + 10, 0), wxLU3DVector(x, y + 10, 0));
            canvas->SetModelColor(model, wxLU3DColor((i % 7) / 7.0f, (i % 5) / 5.0f, (i % 3) / 3.0f, 1.0f));
        }
        canvas->ModifyWorld();
        const int before = canvas->swaps;
        canvas->Refresh();
        WaitForFrame(*canvas, before);
        Settle();
    }
    ~SWindow()
    {
        frame->Destroy();
        Settle();
    }

    wxFrame* frame = nullptr;
    CCountingCanvas* canvas = nullptr;
};

void BM_WindowCanvasPaint(benchmark::State& state, bool asked)
{
    if (!HaveDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    SWindow window;
    for (auto _ : state) {
        const int before = window.canvas->swaps;
        (asked ? static_cast<wxWindow*>(window.canvas) : window.frame)->Refresh();
        if (!WaitForFrame(*window.canvas, before)) {
            state.SkipWithError("the canvas was not painted");
            return;
        }
        glFinish();
    }
}

void BM_ReadBackOfAWindowFrame(benchmark::State& state)
{
    if (!HaveDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    SWindow window;
    const wxSize size = window.canvas->GetDrawableSize();
    std::vector<unsigned char> pixels(std::size_t(size.x) * std::size_t(size.y) * 4);
    window.canvas->GetOperator()->SetCurrent();
    for (auto _ : state) {
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        benchmark::DoNotOptimize(pixels.data());
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_WindowCanvasPaint, asked_for, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowCanvasPaint, window_around_redrawn, false)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBackOfAWindowFrame)->Unit(benchmark::kMillisecond);
