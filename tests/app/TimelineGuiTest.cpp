// The timeline pane of a document window in this process, on fixture documents opened from
// their files: rows in order with each title beside its bar, zoom by keys and strip buttons
// keeping the first visible frame, wheel scrolling kept across a rebuild, nothing modified by
// looking, and the paint time per scroll step of a long page.

#include "TimelineFixtures.h"
#include "app/MainFrame.h"
#include "commands/ChangeProperties.h"
#include "DocShellKit.h"
#include "panes/TLItemCanvas.h"
#include "panes/TLItemPainter.h"
#include "resources/CommandIds.h"
#include "view/MainView.h"

#include <cstdio>
#include <filesystem>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>

namespace timeline_gui_test {

namespace fs = std::filesystem;
using quillo_test::PumpEvents;
using timeline_test::Bytes;
using timeline_test::Coloured;
using timeline_test::DarkIn;

namespace {

// Whether some pixel of the column x between y0 and y1 differs clearly from the pixel at the
// same x in the empty area at yEmpty (the grey with the same frame line).
bool DiffersFromBackground(const wxImage& image, int x, int y0, int y1, int yEmpty)
{
    if (x < 0 || x >= image.GetWidth() || yEmpty >= image.GetHeight())
        return false;
    for (int y = std::max(y0, 0); y <= y1 && y < image.GetHeight(); ++y) {
        const int d = std::abs(image.GetRed(x, y) - image.GetRed(x, yEmpty)) +
                      std::abs(image.GetGreen(x, y) - image.GetGreen(x, yEmpty)) +
                      std::abs(image.GetBlue(x, y) - image.GetBlue(x, yEmpty));
        if (d > 24)
            return true;
    }
    return false;
}

class TimelineWindow : public quillo_test::CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        folder = fs::temp_directory_path() / ("quillo-timeline-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        shell = std::make_unique<shell_test::CDocShell>();
    }
    void TearDown() override
    {
        shell.reset();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        CGuiTest::TearDown();
    }

    // Opens the fixture as the command line does and shows its window at a fixed size.
    bool Open(int manyRows = 0)
    {
        path = folder / (manyRows ? "many.qlo" : "five.qlo");
        if (!timeline_test::WriteFixture(path.string(), manyRows))
            return false;
        doc = shell->manager->CreateDocument(wxString::FromUTF8(path.string()), wxDOC_SILENT);
        if (!doc)
            return false;
        view = dynamic_cast<CMainView*>(doc->GetFirstView());
        frame = view ? dynamic_cast<CMainFrame*>(view->GetFrame()) : nullptr;
        if (!frame)
            return false;
        frame->SetSize(wxRect(0, 0, 1280, 1150));  // tall enough for the five rows under the page pane
        frame->Show();
        frame->Raise();
        PumpEvents(300);
        timeline = dynamic_cast<CTLItemCanvas*>(frame->GetPaneWindow(2));
        return timeline != nullptr;
    }

    // The timeline as the screen shows it.
    wxImage Shot(const std::string& name)
    {
        timeline->Refresh();
        timeline->Update();
        PumpEvents(150);
        EXPECT_TRUE(quillo_test::SaveScreenshot(timeline, name));
        wxImage image;
        image.LoadFile(quillo_test::ScreenshotPath(name), wxBITMAP_TYPE_PNG);
        return image;
    }

    void Key(int key, int modifiers)
    {
        quillo_test::FocusTopLevel(frame);
        timeline->SetFocus();
        PumpEvents(50);
        wxUIActionSimulator().Char(key, modifiers);
        PumpEvents(200);
    }

    fs::path folder, path;
    std::unique_ptr<shell_test::CDocShell> shell;
    wxDocument* doc = nullptr;
    CMainView* view = nullptr;
    CMainFrame* frame = nullptr;
    CTLItemCanvas* timeline = nullptr;
};

}  // namespace

TEST_F(TimelineWindow, FiveItemsShowTheirRowsInOrderEachTitleBesideItsBar)
{
    ASSERT_TRUE(Open());
    EXPECT_TRUE(quillo_test::SaveScreenshot(frame, "timeline-five-items-window.png"));
    const wxImage shot = Shot("timeline-five-items.png");
    ASSERT_TRUE(shot.IsOk());
    CTLItemPainter painter(view);
    ASSERT_EQ(painter.GetObjCount(), 5);
    // Every row at the place the layout gives: the bar drawn in its middle and not a little
    // past its end (the ends differ row to row), a dark title left of the frames.
    const int empty = painter.GetObjectRect(4).GetBottom() + 12;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(timeline_test::kFiveRows[i].title);
        const wxRect row = painter.GetObjectRect(i);
        const wxRect bar = painter.GetItemRect(row, painter.GetItemAt(i), timeline_test::kPageFrames);
        const wxRect body = i == 0 ? painter.GetFolderTimeLine(painter.GetItemAt(0), 1, 2) : bar;
        EXPECT_TRUE(DiffersFromBackground(shot, body.x + body.width / 2, body.y + 2, body.GetBottom() - 2, empty));
        EXPECT_FALSE(DiffersFromBackground(shot, body.GetRight() + 16, body.y + 2, body.GetBottom() - 2, empty));
        EXPECT_TRUE(DarkIn(shot, wxRect(40, row.y + 2, 100, 16)));
    }
    // The mask's stripe runs from its row down to one pixel below the masked Sun row, where the
    // end marker sits.
    const int maskEnd = painter.GetMaskObjectLength(3);
    EXPECT_EQ(maskEnd, painter.GetObjectRect(4).GetBottom() + 2);
    EXPECT_TRUE(Coloured(shot, 31, painter.GetObjectRect(4).y + 8));
    EXPECT_TRUE(DarkIn(shot, wxRect(23, maskEnd - 4, 16, 8)));
    EXPECT_FALSE(DarkIn(shot, wxRect(23, maskEnd + 4, 16, 8)));
    // The folder's contents are indented past the folder's icon column.
    EXPECT_FALSE(DarkIn(shot, wxRect(23, painter.GetObjectRect(1).y + 2, 18, 16)));
    EXPECT_TRUE(DarkIn(shot, wxRect(42, painter.GetObjectRect(1).y + 2, 20, 16)));
    // The motion unit's bar lies on the unit row below the Sun's bar.
    const wxRect sun = painter.GetObjectRect(4);
    EXPECT_EQ(sun.height, 34);
    const wxRect unit = painter.GetMoveUnitRect(sun, painter.GetItemAt(4), 0, false);
    EXPECT_TRUE(Coloured(shot, unit.x + unit.width / 2, unit.y + 4));
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(TimelineWindow, ZoomByKeysAndStripButtonsKeepsTheFirstVisibleFrame)
{
    ASSERT_TRUE(Open(40));
    timeline->SetCanvasScrollHPos(400.0f, true);  // frame 50 first, at 8 pixels per frame
    PumpEvents(50);
    ASSERT_FLOAT_EQ(timeline->GetScrollHPos(), 400.0f);
    Key('K', wxMOD_CONTROL);  // zoom out: 4 pixels per frame
    EXPECT_EQ(view->GetTimeLineRatio(), 1);
    EXPECT_FLOAT_EQ(timeline->GetScrollHPos(), 200.0f);
    Key('L', wxMOD_CONTROL);  // zoom in again
    EXPECT_EQ(view->GetTimeLineRatio(), 0);
    EXPECT_FLOAT_EQ(timeline->GetScrollHPos(), 400.0f);

    wxWindow* zoomOut = frame->FindWindow(cid_tl_zoomout);
    ASSERT_NE(zoomOut, nullptr);
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    quillo_test::ClickOn(zoomOut);
    PumpEvents(200);
    EXPECT_EQ(view->GetTimeLineRatio(), 1);
    EXPECT_FLOAT_EQ(timeline->GetScrollHPos(), 200.0f);
    wxWindow* zoomIn = frame->FindWindow(cid_tl_zoomin);
    ASSERT_NE(zoomIn, nullptr);
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    quillo_test::ClickOn(zoomIn);
    PumpEvents(200);
    EXPECT_EQ(view->GetTimeLineRatio(), 0);
    EXPECT_FLOAT_EQ(timeline->GetScrollHPos(), 400.0f);
}

TEST_F(TimelineWindow, AWheelTurnScrollsTheRowsAndARebuildKeepsThePlace)
{
    ASSERT_TRUE(Open(500));
    const float top = timeline->GetScrollVPos();
    const wxRect area = timeline->GetScreenRect();
    const std::string wheel = "xdotool mousemove " + std::to_string(area.x + area.width / 2) + " " +
                              std::to_string(area.y + area.height / 2) + " click 5 >/dev/null 2>&1";
    ASSERT_EQ(std::system(wheel.c_str()), 0);
    PumpEvents(200);
    EXPECT_FLOAT_EQ(timeline->GetScrollVPos(), top + 300.0f);

    // An edit on the stage rebuilds the rows; the rows stay where they were.
    CTLItemPainter painter(view);
    auto targets = std::make_shared<NLuCommand::LuObjSet>();
    targets->insert(painter.GetItemAt(3));
    view->Submit(new NLuCommand::CChangeProperties(static_cast<CQuilloDocument*>(doc), nullptr, targets,
                                                   NPropId::ip_PositionF_X.Id(), "37", true));
    PumpEvents(200);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_FLOAT_EQ(timeline->GetScrollVPos(), top + 300.0f);
    EXPECT_EQ(timeline->GetKeepers().size(), 500u);

    // The paint time of one scroll step, for the note (no limit is checked).
    const int steps = 20;
    wxStopWatch watch;
    for (int i = 1; i <= steps; ++i) {
        timeline->SetCanvasScrollVPos(300.0f + 300.0f * i, true);
        timeline->Update();
    }
    const long total = watch.Time();
    std::printf("[ timeline ] 500 rows: %.1f ms per scroll step (%d steps)\n", static_cast<double>(total) / steps,
                steps);
    RecordProperty("PaintMsPerScrollStep", std::to_string(static_cast<double>(total) / steps));
}

TEST_F(TimelineWindow, LookingAndZoomingLeaveADocumentInStepUnmodifiedAndItsBytesAlone)
{
    ASSERT_TRUE(Open());
    const std::string before = Bytes(path);
    Key('K', wxMOD_CONTROL);
    Key('L', wxMOD_CONTROL);
    timeline->RebuildAll();
    timeline->RebuildRulers();
    PumpEvents(50);
    EXPECT_FALSE(doc->IsModified());
    const fs::path again = folder / "again.qlo";
    {
        wxFileOutputStream out(wxString::FromUTF8(again.string()));
        ASSERT_TRUE(out.IsOk());
        static_cast<CQuilloDocument*>(doc)->WriteRoot(out);
    }
    EXPECT_EQ(Bytes(again), before);
}

}  // namespace timeline_gui_test
