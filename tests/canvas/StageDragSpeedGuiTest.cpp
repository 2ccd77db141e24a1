// How long one step of a move drag takes on a page of 500 items: from the motion event reaching
// the stage to the end of the paint that shows it (drag shapes, flush, paint), under xdotool.
// The figures are printed and recorded for the notes; nothing is asserted about time.

#include "canvas/StageTestKit.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <vector>

using namespace quillo_test;
using Clock = std::chrono::steady_clock;

namespace {

// The stage noting when each paint ends.
class CTimedStage : public CMainCanvas {
public:
    using CMainCanvas::CMainCanvas;
    bool SwapBuffers() override
    {
        const bool swapped = CMainCanvas::SwapBuffers();
        paintedAt = Clock::now();
        ++paints;
        return swapped;
    }
    Clock::time_point paintedAt;
    int paints = 0;
};

class StageDragSpeed : public TStageGuiTest<CTimedStage> {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        OpenStage("stage drag speed", {});
        // 500 rectangles of 20 x 14 in rows of 25 across the 550 x 400 page.
        for (int i = 0; i < 500; ++i)
            root->GetPageAt(0)->PushBackItem(RedRect(12 + (i % 25) * 21.5, 10 + (i / 25) * 19.5, 20, 14));
        doc->Modify(false);
        view->SelectSinglePage(0, false);
        view->RebuildMainCanvas(true);
        stage->SetScreenScale(1.0f, true);
        stage->SetDefaultScrollPosition(true, true, true);
        PumpEvents(300);
    }
};

}  // namespace

TEST_F(StageDragSpeed, EachMoveDragStepOnAFiveHundredItemPageIsMeasuredFromMotionToPaint)
{
    Clock::time_point arrived;
    bool waiting = false;
    stage->Bind(wxEVT_MOTION, [&](wxMouseEvent& event) {
        if (!waiting) {
            arrived = Clock::now();
            waiting = true;
        }
        event.Skip();
    });
    // Select the item in the middle, then drag it in 4-pixel steps.
    const wxPoint start = ScreenOf(12 + 12 * 21.5, 10 + 10 * 19.5);
    Xdotool("mousemove " + At(start) + " click 1");
    PumpEvents(600);
    Xdotool("mousemove " + At(start) + " mousedown 1");
    std::vector<double> steps;
    for (int i = 1; i <= 40; ++i) {
        waiting = false;
        const int paintsBefore = stage->paints;
        ASSERT_EQ(std::system(("xdotool mousemove " + At(start + wxPoint(4 * i, 2 * i))).c_str()), 0);
        const auto limit = Clock::now() + std::chrono::seconds(2);
        while ((!waiting || stage->paints == paintsBefore || stage->paintedAt < arrived) && Clock::now() < limit) {
            wxTheApp->Yield(true);
            wxMilliSleep(1);
        }
        if (waiting && stage->paints > paintsBefore && stage->paintedAt >= arrived)
            steps.push_back(std::chrono::duration<double, std::milli>(stage->paintedAt - arrived).count());
    }
    Xdotool("mouseup 1");
    PumpEvents(600);
    ASSERT_GE(steps.size(), 30u) << "most steps painted";
    EXPECT_EQ(doc->GetCommandProcessor()->GetCommands().size(), 1u) << "the drag is one step";
    std::sort(steps.begin(), steps.end());
    const double median = steps[steps.size() / 2], worst = steps.back();
    std::printf("move drag on 500 items: %zu steps, median %.1f ms, worst %.1f ms\n", steps.size(), median, worst);
    RecordProperty("median_ms", std::to_string(median));
    RecordProperty("worst_ms", std::to_string(worst));
}
