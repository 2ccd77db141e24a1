// The list panes as a user sees them: screenshots of both panes and of a page drag under
// xdotool with its insertion marker, and the page pane's paint time with 200 pages (written to
// the test's output for the notes, not checked).

#include "PanesKit.h"

#include <cstdio>
#include <wx/stopwatch.h>

using namespace quillo_test;

namespace {

void Xdotool(const std::string& arguments)
{
    ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
    PumpEvents(150);
}

std::string At(const wxPoint& p)
{
    return std::to_string(p.x) + " " + std::to_string(p.y);
}

}  // namespace

TEST_F(CPanesTest, BothPanesShowTheirEntriesAndADragShowsTheInsertionMarker)
{
    frame->Raise();
    PumpEvents(200);
    EXPECT_TRUE(SaveScreenshot(frame, "panes-library-and-pages.png"));

    // A real drag of page 0 over page 2: the marker stands after page 2 while the button is down.
    const wxPoint from = frame->pages->ClientToScreen(PageAt(0)), to = frame->pages->ClientToScreen(PageAt(2));
    Xdotool("mousemove " + At(from) + " mousedown 1");
    for (int i = 1; i <= 4; ++i)
        Xdotool("mousemove " + At(from + wxPoint((to.x - from.x) * i / 4, 0)));
    EXPECT_EQ(frame->pages->GetInsertionPoint(), std::optional<int>(3));
    EXPECT_TRUE(SaveScreenshot(frame, "panes-page-drag-marker.png"));
    Xdotool("mouseup 1");
    PumpEvents(300);
    EXPECT_EQ(PageOrder(), "Stage Credits Intro Outro");
    // The selection follows the moved page.
    EXPECT_EQ(Selection(), "o[0] p[2]");
    EXPECT_FALSE(frame->pages->GetInsertionPoint());
}

TEST_F(CPanesTest, ThePagePanePaintsTwoHundredPages)
{
    for (int i = root->GetPageCount(); i < 200; ++i)
        root->PushBackPage(NewPage(wxString::Format("Page %d", i + 1)));
    frame->pages->SetSize(270, 0, 520, 110);
    frame->pages->UpdateLayout();
    frame->Raise();
    PumpEvents(200);
    // Scrolled to the middle of the row, then painted whole ten times.
    frame->pages->Scroll(180, 0);
    wxStopWatch watch;
    for (int i = 0; i < 10; ++i) {
        frame->pages->Refresh();
        frame->pages->Update();
    }
    const long each = watch.Time() / 10;
    std::printf("page pane, 200 pages: %ld ms per full repaint\n", each);
    RecordProperty("paint_ms_200_pages", static_cast<int>(each));
    EXPECT_EQ(CPagePainter(view).GetObjCount(), 200);
    EXPECT_TRUE(SaveScreenshot(frame, "panes-200-pages.png"));
}
