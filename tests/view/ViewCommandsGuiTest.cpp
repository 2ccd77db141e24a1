// The view's display commands through its command table, against a frame whose canvas, title
// strip and timeline log what they are asked: magnification, timeline zoom, drawing tools,
// page navigation, flip playback on a real timer, and the grid dialog in a real window.

#include "ViewTestKit.h"

#include "resources/CommandIds.h"
#include "support/GuiTestKit.h"
#include "widgets/LuSpinCtrl.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>

using namespace quillo_test;
using Calls = std::vector<std::string>;

namespace {

// Each test sets the state of the fake canvas, strip or timeline directly, sends a command or an
// update query through the view's ProcessEvent, and compares the calls in the frame's log or the
// view's own state.
class ViewCommandsTest : public CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        ASSERT_NE(d.view, nullptr);
        d.view->SetPrompts(&prompts);
        // Drops whatever was logged while the frame was being attached, so that a test's first
        // Take returns only what its own commands caused.
        d.frame->log.Take();
    }
    void TearDown() override
    {
        // The view holds a bare pointer to prompts, which is destroyed before d and m because it
        // is declared last, so the view has to let go of it here.
        d.view->SetPrompts(nullptr);
        CGuiTest::TearDown();
    }
    // A flip animation of pages F0 ... F<count-1>, each lasting two frames, selected on its
    // first page; the document plays at 12 frames per second.
    std::shared_ptr<CLuDrawingPad> SelectFlipAnimation(int count)
    {
        auto flip = CLuDrawingPad::New();
        for (int i = 0; i < count; ++i)
            flip->PushBackPage(NewPage(wxString::Format("F%d", i)));
        // Two frames at 12 per second make a page last about 167 ms, and five pages about 833 ms.
        // The time limits in the playback tests rest on this.
        flip->Set(NPropId::ip_SceneLifeTime, 2);
        d.Root()->PushBackLibraryItem(flip);
        d.Root()->Set(NPropId::ip_FramePerSec, 12.0);
        // Owner 0 is the document, so owner 1 is the first library item. That is the flip only
        // while the library was empty before this call.
        d.view->_GetSelectionMap() = {{{1}, {{{0}, {}}}}};
        return flip;
    }
    size_t HistoryLength() const { return d.doc->GetCommandProcessor()->GetCommands().GetCount(); }

    // The order matters: d is built from m.manager, and on destruction d detaches its frame from
    // the view before m closes the documents.
    CViewTestManager m;
    CViewedDocument d{m.manager};
    CAnsweringPrompts prompts;
};

TEST_F(ViewCommandsTest, FixedMagnificationsAreCheckedByTheSameScaleRuleAndNeverInFitMode)
{
    struct Case {
        double scale;
        bool fit;
        int checked;  // the one id of cid_magnify_first ... cid_magnify_last checked, 0 for none
    };
    // A scale near a fixed one counts as that one: 1.05 checks 100 % and 8.5 checks 800 %, but
    // 1.12 is too far from 100 %. In fit mode even an exact 1 checks nothing.
    const Case cases[] = {{1.05, false, cid_view_magnify100},
                          {1.12, false, 0},
                          {1, true, 0},
                          {0.5, false, cid_view_magnify50},
                          {8.5, false, cid_view_magnify800}};
    for (const Case& c : cases) {
        d.frame->canvas.scale = c.scale;
        d.frame->canvas.autoScale = c.fit;
        // Asks every id in the range, so a case also fails when a second entry is checked beside
        // the expected one.
        for (int id = cid_view_magnify12; id <= cid_view_magnify800; ++id)
            EXPECT_EQ(QueryUpdate(*d.view, id).GetChecked(), id == c.checked) << c.scale << " " << id;
    }
}

TEST_F(ViewCommandsTest, ChoosingAFixedScaleEndsFitModeFirstAndZoomStepsDoNot)
{
    d.frame->canvas.autoScale = true;
    SendMenu(*d.view, cid_view_magnify200);
    // The fake canvas clears autoScale in SetScreenScale too, so the flag alone could not show
    // that the view ended fit mode itself. Only the logged "fit off", ahead of the scale, does.
    EXPECT_EQ(d.frame->log.Take(), (Calls{"fit off", "scale 2.000000", "mag 2.000000", "flush"}));

    struct Case {
        int id;
        double from, to;
    };
    // 0.3 lies between the steps 0.25 and 0.5 and moves to the neighbour on either side. 8 is the
    // top step, and 0.1, already below the lowest step of 0.125, is not pulled up to it.
    for (const Case& c : {Case{cid_zoomin, 0.3, 0.5}, Case{cid_zoomout, 0.3, 0.25}, Case{cid_zoomin, 8, 8},
                          Case{cid_zoomout, 0.1, 0.1}}) {
        d.frame->canvas.scale = c.from;
        d.frame->canvas.autoScale = true;
        SendMenu(*d.view, c.id);
        // The canvas keeps the scale as a float, so the expected value is narrowed the same way.
        // The 0.1 case passes only if the view sets the scale again, because the field starts as
        // the double 0.1.
        EXPECT_DOUBLE_EQ(d.frame->canvas.scale, static_cast<float>(c.to)) << c.id << " from " << c.from;
        const Calls calls = d.frame->log.Take();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "fit off"), 0);
    }
    d.frame->canvas.scale = 8;
    EXPECT_FALSE(QueryUpdate(*d.view, cid_zoomin).GetEnabled());
    EXPECT_TRUE(QueryUpdate(*d.view, cid_zoomout).GetEnabled());
    d.frame->canvas.scale = 0.125;
    EXPECT_TRUE(QueryUpdate(*d.view, cid_zoomin).GetEnabled());
    EXPECT_FALSE(QueryUpdate(*d.view, cid_zoomout).GetEnabled());

    d.frame->canvas.autoScale = false;
    SendMenu(*d.view, cid_view_magnify_fit);  // fit: the default 640 x 480 page and 50 on every side
    EXPECT_EQ(d.frame->log.Take(), (Calls{"fit 740x580", "mag fit"}));
    EXPECT_TRUE(QueryUpdate(*d.view, cid_view_magnify_fit).GetChecked());
}

TEST_F(ViewCommandsTest, TheTimelineZoomStopsAtItsEndsAndNeedsAShownTimeline)
{
    SendMenu(*d.view, cid_tl_zoomout);
    EXPECT_EQ(d.frame->log.Take(), (Calls{"tl ratio 1"}));
    // The fake timeline logs the level asked for but does not hand it back to the view, so the
    // view is still at level 0 after the zoom out above.
    EXPECT_FALSE(QueryUpdate(*d.view, cid_tl_zoomin).GetEnabled()) << "level 0 is the closest";
    // Level 7 is the far end: zooming out from it asks nothing of the timeline, and the command is
    // disabled.
    d.view->SetTimeLineRatio(7);
    SendMenu(*d.view, cid_tl_zoomout);
    EXPECT_EQ(d.frame->log.Take(), Calls{});
    EXPECT_FALSE(QueryUpdate(*d.view, cid_tl_zoomout).GetEnabled());
    EXPECT_TRUE(QueryUpdate(*d.view, cid_tl_zoomin).GetEnabled());
    d.frame->timeline.canZoomIn = false;
    EXPECT_FALSE(QueryUpdate(*d.view, cid_tl_zoomin).GetEnabled()) << "the timeline would grow too wide";
    d.frame->timeline.canZoomIn = true;
    // canZoomIn is true again by now, so only the hidden timeline can disable the command.
    d.frame->timeline.shown = false;
    EXPECT_FALSE(QueryUpdate(*d.view, cid_tl_zoomin).GetEnabled());
    EXPECT_DOUBLE_EQ(d.view->GetPPFOnTL(), 0.04);
}

TEST_F(ViewCommandsTest, ToolsNeedASinglePageAndTheFrameLearnsTheToolFromTheQuery)
{
    // Stored before the page is taken away, so that the queries below must report the selection
    // tool in spite of it. Once a page is selected again, the star polygon is back, which shows
    // that the status was kept.
    d.view->SetLongStatus(CMainView::id_DrawTool, cid_tool_starpolygon);
    d.view->_GetSelectionMap() = {{{0}, {}}};  // no page
    for (int id = cid_draw_tool; id <= cid_draw_last; ++id) {
        const wxUpdateUIEvent event = QueryUpdate(*d.view, id);
        EXPECT_FALSE(event.GetEnabled()) << id;
        EXPECT_EQ(event.GetChecked(), id == cid_tool_select_object) << id;
        EXPECT_EQ(event.GetExtraLong(), cid_tool_select_object) << id;
    }
    EXPECT_FALSE(QueryUpdate(*d.view, cid_drawmode_continuous).GetEnabled());

    d.view->_GetSelectionMap() = {{{0}, {{{0}, {}}}}};
    EXPECT_TRUE(QueryUpdate(*d.view, cid_tool_starpolygon).GetChecked());
    const wxUpdateUIEvent showTool = QueryUpdate(*d.view, cid_drawmode_show_tool);
    EXPECT_TRUE(showTool.GetChecked());
    EXPECT_EQ(showTool.GetExtraLong(), cid_tool_starpolygon);
    SendMenu(*d.view, cid_tool_rect);
    EXPECT_EQ(d.view->GetLongStatus(CMainView::id_DrawTool), cid_tool_rect);
    // This entry is checked for the star polygon but not for the rectangle, so it follows the kind
    // of tool and not merely that one is chosen.
    EXPECT_FALSE(QueryUpdate(*d.view, cid_drawmode_show_tool).GetChecked());
    EXPECT_TRUE(QueryUpdate(*d.view, cid_drawmode_continuous).GetEnabled());
    SendMenu(*d.view, cid_drawmode_continuous);
    EXPECT_TRUE(QueryUpdate(*d.view, cid_drawmode_continuous).GetChecked());
    SendMenu(*d.view, cid_tool_select_object);
    EXPECT_FALSE(QueryUpdate(*d.view, cid_drawmode_continuous).GetEnabled());
}

TEST_F(ViewCommandsTest, TheStatusTogglesRebuildTheStageWhereItShowsThem)
{
    for (const int id : {cid_grid_disp, cid_view_mv_masked, cid_view_mv_mask_edge}) {
        // Read first, so that the test holds whatever the default of each status is.
        const bool before = d.view->GetBoolStatus(id);
        SendMenu(*d.view, id);
        EXPECT_NE(d.view->GetBoolStatus(id), before) << id;
        EXPECT_EQ(QueryUpdate(*d.view, id).GetChecked(), !before) << id;
        const Calls calls = d.frame->log.Take();
        // Looks for a call that begins with "canvas ", which the fake logs on Rebuild. The page
        // title after it and any other calls do not matter.
        EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const std::string& c) {
            return c.rfind("canvas ", 0) == 0;
        })) << id;
    }
    SendMenu(*d.view, cid_grid_snap);
    EXPECT_TRUE(d.view->GetBoolStatus(cid_grid_snap));
    EXPECT_EQ(d.frame->log.Take(), Calls{}) << "snapping shows nothing";
}

TEST_F(ViewCommandsTest, TheLargeWindowHidesTheSidePanesAndKeepsTheTimelineByPreference)
{
    SendMenu(*d.view, cid_main_panel_large);
    EXPECT_EQ(d.frame->log.Take(), (Calls{"show 8217 off", "show 8222 off", "show 8221 off", "show 8223 off"}));
    d.frame->timelineOnLarge = true;
    // Sent again while the window is already large: the command is no toggle, but applies the
    // preference anew. Only 8222, the timeline, changes from off to on.
    SendMenu(*d.view, cid_main_panel_large);
    EXPECT_EQ(d.frame->log.Take(), (Calls{"show 8217 off", "show 8222 on", "show 8221 off", "show 8223 off"}));
    SendMenu(*d.view, cid_main_panel_normal);
    EXPECT_EQ(d.frame->log.Take(), (Calls{"show 8217 on", "show 8222 on", "show 8221 on", "show 8223 on"}));
}

TEST_F(ViewCommandsTest, ThePageFieldClampsWhatIsTypedAndThePageCommandsStayInTheList)
{
    SelectFlipAnimation(5);
    struct Case {
        long typed;
        long field;
        int page;
    };
    // The field counts from 1 and the page index from 0: 99 is cut to 5, the number of pages,
    // which is index 4.
    for (const Case& c : {Case{0, 1, 0}, Case{99, 5, 4}, Case{3, 3, 2}}) {
        d.frame->editStrip.value = c.typed;
        // The event carries no number. The view has to read the field through the strip's GetValue
        // and write the clamped value back.
        wxCommandEvent enter(wxEVT_TEXT_ENTER, cid_flipbook_jump);
        d.view->ProcessEvent(enter);
        EXPECT_EQ(d.frame->editStrip.value, c.field) << c.typed;
        EXPECT_EQ(d.view->GetSelectedPageIndex(), c.page) << c.typed;
    }
    SendMenu(*d.view, cid_flipbook_head);
    EXPECT_EQ(d.view->GetSelectedPageIndex(), 0);
    EXPECT_FALSE(QueryUpdate(*d.view, cid_page_goto_prior).GetEnabled());
    EXPECT_TRUE(QueryUpdate(*d.view, cid_page_goto_next).GetEnabled());
    SendMenu(*d.view, cid_flipbook_tail);
    EXPECT_EQ(d.view->GetSelectedPageIndex(), 4);
    EXPECT_FALSE(QueryUpdate(*d.view, cid_page_goto_next).GetEnabled());
    // From index 4 the two commands step back one page each, to 3 and then 2.
    SendMenu(*d.view, cid_page_goto_prior);
    SendMenu(*d.view, cid_flipbook_prev);
    EXPECT_EQ(d.view->GetSelectedPageIndex(), 2);
    SendMenu(*d.view, cid_change_current_page, 1);
    EXPECT_EQ(d.view->GetSelectedPageIndex(), 1);
    EXPECT_TRUE(QueryUpdate(*d.view, cid_change_current_page, 1).GetChecked());
    EXPECT_FALSE(QueryUpdate(*d.view, cid_change_current_page, 5).GetEnabled());
    SendMenu(*d.view, cid_change_current_page, 7);
    EXPECT_EQ(d.view->GetSelectedPageIndex(), 1) << "an index outside the pages is ignored";
}

TEST_F(ViewCommandsTest, PlaybackShowsEveryPageOnceOnItsTimerAndStops)
{
    SelectFlipAnimation(5);
    SendMenu(*d.view, cid_change_current_page, 2);  // so that the first tick shows as a change
    const size_t history = HistoryLength();
    SendMenu(*d.view, cid_flipbook_play);
    ASSERT_TRUE(d.view->IsFlipPlaying());
    // The timer ticks about ten times during a page, so a tick does not mean a page change.
    EXPECT_EQ(d.view->PlaybackTimer().GetInterval(), 16);

    std::vector<int> shown;
    std::vector<long> times;
    wxStopWatch watch;
    int last = d.view->GetSelectedPageIndex();
    // The whole run takes about 833 ms. The limit only keeps a playback that fails to stop from
    // hanging the test.
    while (d.view->IsFlipPlaying() && watch.Time() < 3000) {
        // Timer events are handled in here, and the page is read after each round, so every change
        // is seen as long as no round turns two pages.
        wxYield();
        const int now = d.view->GetSelectedPageIndex();
        if (now != last) {
            shown.push_back(now);
            times.push_back(watch.Time());
            last = now;
        }
        wxMilliSleep(1);
    }
    // Gives a late tick the chance to move the page or restart playback before the final state is
    // checked.
    PumpEvents(100);
    EXPECT_FALSE(d.view->IsFlipPlaying());
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(d.view->GetSelectedPageIndex(), 4);
    EXPECT_EQ(HistoryLength(), history) << "playback submits nothing";
    std::string gaps;
    for (size_t i = 1; i < times.size(); ++i)
        gaps += std::to_string(times[i] - times[i - 1]) + " ";
    // The gaps are reported and not checked, because they depend on the load of the machine. About
    // 167 ms is the nominal value.
    RecordProperty("page_gaps_ms", gaps);
    std::cout << "flip playback: page gaps (ms) " << gaps << "\n";
}

TEST_F(ViewCommandsTest, StopInTheMiddleLeavesThePageWhereItWas)
{
    SelectFlipAnimation(5);
    SendMenu(*d.view, cid_flipbook_play);
    wxStopWatch watch;
    while (d.view->GetSelectedPageIndex() < 1 && watch.Time() < 2000)
        PumpEvents(1);
    SendMenu(*d.view, cid_flipbook_pause);
    const int stoppedAt = d.view->GetSelectedPageIndex();
    // Longer than the 167 ms of a page, so a playback that was still running would turn at least
    // one.
    PumpEvents(200);
    EXPECT_FALSE(d.view->IsFlipPlaying());
    EXPECT_EQ(d.view->GetSelectedPageIndex(), stoppedAt);
    // Shows that the pause ended the playback, and not the last page.
    EXPECT_LT(stoppedAt, 4);

    EXPECT_FALSE(d.view->PlaybackTimer().IsRunning());
}

TEST_F(ViewCommandsTest, PlaybackStopsWhenTheOwnerChangesToOneWithFewerPages)
{
    SelectFlipAnimation(5);
    SendMenu(*d.view, cid_flipbook_play);
    // Swapped while the timer is running. The pages the playback was stepping through are gone
    // from the selection, and it has to end by itself.
    d.view->_GetSelectionMap() = {{{0}, {{{0}, {}}}}};  // the document: one page
    wxStopWatch watch;
    while (d.view->IsFlipPlaying() && watch.Time() < 2000)
        PumpEvents(5);
    EXPECT_FALSE(d.view->IsFlipPlaying());
    EXPECT_EQ(d.view->GetSelectedPageIndex(), 0);
}

// The text boxes and check boxes of a dialog, in the order it made them.
template <class T>
std::vector<T*> ControlsOf(wxWindow* dialog)
{
    std::vector<T*> found;
    // Only direct children are searched, in creation order. The dialog tests index the result by
    // position, so reordering the dialog's controls breaks them.
    for (wxWindow* child : dialog->GetChildren())
        if (auto* control = dynamic_cast<T*>(child))
            found.push_back(control);
    return found;
}

TEST_F(ViewCommandsTest, TheGridDialogShowsTheSettingsAndOkStoresThem)
{
    d.frame->SetTitle("grid owner");
    d.frame->Show();
    std::vector<std::string> shownValues;
    bool showGridShown = true;
    // Set up before the command is sent, since SendMenu does not return until the modal dialog
    // closes. The results go into locals that are checked afterwards.
    CWhileModal act([&](wxDialog* dialog) {
        const auto texts = ControlsOf<luwx::CLuSpinCtrl>(dialog);
        const auto boxes = ControlsOf<wxCheckBox>(dialog);
        if (texts.size() != 3 || boxes.size() != 2) {
            // Without this the dialog would stay open and block the test. The empty shownValues
            // then makes the comparison below fail.
            dialog->EndModal(wxID_ABORT);
            return;
        }
        for (auto* text : texts)
            shownValues.push_back(text->GetStringValue().utf8_string());
        showGridShown = boxes[0]->GetValue();
        dialog->SetTitle("grid settings under test");
        FocusTopLevel(dialog);
        ClickOn(boxes[0]);
        PumpEvents(50);
        texts[2]->SetFocus();
        // Selects the whole text, so that typing replaces the 20 instead of adding to it.
        texts[2]->SetSelection(-1, -1);
        wxUIActionSimulator sim;
        sim.Text("50");
        PumpEvents(100);
        SaveScreenshot(dialog, "grid_dialog.png");
        ClickOn(dialog->FindWindow(wxID_OK));
        PumpEvents(50);
    });
    SendMenu(*d.view, cid_grid_setting);
    EXPECT_EQ(shownValues, (std::vector<std::string>{"20", "20", "20"}));
    EXPECT_FALSE(showGridShown);
    // The third field is a percentage, while the view keeps 0 to 255: 50 % is 127.5, kept as 128,
    // and the 20 shown at first stands for 51.
    EXPECT_EQ(d.view->GetGridAlpha(), 128);
    EXPECT_TRUE(d.view->GetBoolStatus(cid_grid_disp));
    EXPECT_FALSE(d.view->GetBoolStatus(cid_grid_snap));
    EXPECT_EQ(d.view->GetGridSize(), wxSize(20, 20));
    d.frame->Hide();
}

TEST_F(ViewCommandsTest, CancellingTheGridDialogChangesNothing)
{
    CWhileModal act([](wxDialog* dialog) {
        // Changes both sizes and the opacity, so that any value stored in spite of the cancel
        // would show.
        for (auto* spin : ControlsOf<luwx::CLuSpinCtrl>(dialog))
            spin->SetValue(7);
        dialog->EndModal(wxID_CANCEL);
    });
    SendMenu(*d.view, cid_grid_setting);
    // Without this the test would also pass if no dialog had opened at all.
    EXPECT_EQ(act.opened.size(), 1u);
    EXPECT_EQ(d.view->GetGridAlpha(), 51);
    EXPECT_EQ(d.view->GetGridSize(), wxSize(20, 20));
    EXPECT_FALSE(d.view->GetBoolStatus(cid_grid_disp));
}

}  // namespace
