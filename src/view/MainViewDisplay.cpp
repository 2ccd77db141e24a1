// The view's display commands: magnification, the large editing window, the grid and its
// dialog, the mask views, the drawing tools, the timeline zoom, page navigation and the
// playback of flip animations. None of them changes the document.

#include "resources/CommandIds.h"
#include "view/MainView.h"

#include "model/owners/LuDocRoot.h"
#include "model/owners/LuLibrarySymbols.h"
#include "resources/LocDependString.h"
#include "view/ViewArithmetic.h"
#include "widgets/vocabulary/DrawingTools.h"
#include "widgets/GenDialog.h"

namespace S = NLocDependString;

// ---------------------------------------------------------------------------------------------
// Magnification

namespace NZoomInOutAdjust {

// One step in or out; nothing without canvas or title strip.
void Zoom(bool in, IEditCanvas* canvas, ITitleStrip* strip)
{
    // Both are required so that the canvas scale and the magnification shown in the strip change
    // together.
    if (!canvas || !strip)
        return;
    // The current scale passes through WidenedScale here as in the update handlers, so stepping
    // and comparing start from the same value.
    const double target = ZoomTarget(in, WidenedScale(canvas->GetScreenScale()));
    canvas->SetScreenScale(target, true);
    strip->SetMagDisplay(target, false);
    canvas->ModifyWorld();
}

}  // namespace NZoomInOutAdjust

void CMainView::OnCommandMagnifyFixed(wxCommandEvent& event)
{
    IEditCanvas* canvas = GetMainCanvas();
    IMainFrameLink* frame = GetMainFrame();
    ITitleStrip* strip = frame ? frame->GetEditTitleStrip() : nullptr;
    if (!canvas || !strip)
        return;
    // Automatic scaling must end before a fixed scale is set, because OnUpdateMagnifyFixed leaves
    // the fixed entries unchecked for as long as it is on.
    if (canvas->IsAutoScale())
        canvas->AutoScaleOff(true);
    // The command id selects the scale, so one handler serves the whole range of fixed
    // magnifications.
    const double scale = GetMagnifyScale(event.GetId());
    canvas->SetScreenScale(scale, true);
    strip->SetMagDisplay(scale, false);
    canvas->ModifyWorld();
}

void CMainView::OnUpdateMagnifyFixed(wxUpdateUIEvent& event)
{
    const IEditCanvas* canvas = GetMainCanvas();
    // With automatic scaling no fixed entry is checked, even if the fitted scale happens to equal
    // one of them.
    if (!canvas || canvas->IsAutoScale()) {
        event.Check(false);
        return;
    }
    event.Check(RegardSameScale(WidenedScale(canvas->GetScreenScale()), GetMagnifyScale(event.GetId())));
}

void CMainView::OnCommandViewZoomIn(wxCommandEvent&)
{
    IMainFrameLink* frame = GetMainFrame();
    NZoomInOutAdjust::Zoom(true, GetMainCanvas(), frame ? frame->GetEditTitleStrip() : nullptr);
}

void CMainView::OnCommandViewZoomOut(wxCommandEvent&)
{
    IMainFrameLink* frame = GetMainFrame();
    NZoomInOutAdjust::Zoom(false, GetMainCanvas(), frame ? frame->GetEditTitleStrip() : nullptr);
}

void CMainView::OnUpdateViewZoomIn(wxUpdateUIEvent& event)
{
    // The entry is disabled once the scale reaches that of the 800 command, the upper end. Without
    // a canvas Enable is not called, so the event asks for no change of state.
    if (const IEditCanvas* canvas = GetMainCanvas())
        event.Enable(!RegardSameScale(WidenedScale(canvas->GetScreenScale()), GetMagnifyScale(cid_view_magnify800)));
}

void CMainView::OnUpdateViewZoomOut(wxUpdateUIEvent& event)
{
    // The lower end is the scale of the 12 command; the comparison is by RegardSameScale, not by
    // exact equality of floating-point values.
    if (const IEditCanvas* canvas = GetMainCanvas())
        event.Enable(!RegardSameScale(WidenedScale(canvas->GetScreenScale()), GetMagnifyScale(cid_view_magnify12)));
}

void CMainView::OnCommandViewMagnifyFit(wxCommandEvent&)
{
    IEditCanvas* canvas = GetMainCanvas();
    IMainFrameLink* frame = GetMainFrame();
    ITitleStrip* strip = frame ? frame->GetEditTitleStrip() : nullptr;
    if (!canvas || !strip)
        return;
    // The fit is computed for the single selected page owner. The strip then gets 0 with true,
    // where the fixed scales pass their value with false.
    canvas->AutoScaleOn(canvas->GetSizeToFit(GetSingleSelectedPageOwner()), true);
    strip->SetMagDisplay(0, true);
}

void CMainView::OnUpdateViewMaginifyFit(wxUpdateUIEvent& event)
{
    const IEditCanvas* canvas = GetMainCanvas();
    event.Check(canvas && canvas->IsAutoScale());
}

// ---------------------------------------------------------------------------------------------
// Editing window size

void CMainView::OnCommandViewMainPanelLarge(wxCommandEvent&)
{
    IMainFrameLink* frame = GetMainFrame();
    if (!frame)
        return;
    frame->SetShowHidePanel(IMainFrameLink::cmd_MaterialPane, false);
    // The timeline is the one pane that may stay visible in the large layout, as the frame's own
    // setting decides; the other three are hidden.
    frame->SetShowHidePanel(IMainFrameLink::cmd_TimelinePane, frame->IsTimelineOnLarge());
    frame->SetShowHidePanel(IMainFrameLink::cmd_PagePane, false);
    frame->SetShowHidePanel(IMainFrameLink::cmd_PropertyColumn, false);
}

void CMainView::OnUpdateViewMainPanelLarge(wxUpdateUIEvent& event)
{
    event.Enable(true);
}

void CMainView::OnCommandViewMainPanelNormal(wxCommandEvent&)
{
    IMainFrameLink* frame = GetMainFrame();
    if (!frame)
        return;
    // All four panes are shown, whatever their state was before the large layout; no earlier
    // arrangement is remembered here.
    for (const int id : {IMainFrameLink::cmd_MaterialPane, IMainFrameLink::cmd_TimelinePane,
                         IMainFrameLink::cmd_PagePane, IMainFrameLink::cmd_PropertyColumn})
        frame->SetShowHidePanel(id, true);
}

void CMainView::OnUpdateViewMainPanelNormal(wxUpdateUIEvent& event)
{
    event.Enable(true);
}

// ---------------------------------------------------------------------------------------------
// Grid and mask views

void CMainView::OnCommandGridLine(wxCommandEvent&)
{
    // The grid is part of what the canvas shows, so the canvas is rebuilt after the toggle.
    // Snapping, toggled below, goes without a rebuild.
    m_status->ToggleBool(id_ShowGrid);
    RebuildMainCanvas(false);
}

void CMainView::OnUpdateCommandGridLine(wxUpdateUIEvent& event)
{
    event.Check(GetBoolStatus(id_ShowGrid));
}

void CMainView::OnCommandGridSnap(wxCommandEvent&)
{
    m_status->ToggleBool(id_SnapToGrid);
}

void CMainView::OnUpdateCommandGridSnap(wxUpdateUIEvent& event)
{
    event.Check(GetBoolStatus(id_SnapToGrid));
}

void CMainView::OnCommandGridSetting(wxCommandEvent&)
{
    // The dialog edits these copies through pointers, so cancelling leaves the view's grid
    // untouched. The copies have to outlive ShowModal.
    int width = m_gridWidth;
    int height = m_gridHeight;
    wxColour colour = m_gridColour;
    // The view stores an alpha value but the user edits a percentage from 0 to 100;
    // GridPercentToAlpha converts it back on OK.
    int percent = GridAlphaToPercent(m_gridAlpha);
    bool show = GetBoolStatus(id_ShowGrid);
    bool snap = GetBoolStatus(id_SnapToGrid);
    using G = luwx::CGenDialog;
    G dialog;
    dialog << S::dt_grid_setting << G::IntWithTextCtrl(S::di_width, G::MinMaxValidator(&width, 1, 100))
           << G::IntWithTextCtrl(S::di_height, G::MinMaxValidator(&height, 1, 100))
           << G::SolidColourWithColorPicker(S::di_grid_color, &colour)
           << G::IntWithTextCtrl(S::di_textdlg_alpha, G::MinMaxValidator(&percent, 0, 100))
           << G::BoolCheckBox(S::di_grid_disp, &show) << G::BoolCheckBox(S::di_grid_snap, &snap);
    if (dialog.ShowModal(DocumentWindow()) != wxID_OK)
        return;
    // All values are taken over before the single rebuild, so the canvas never shows a
    // half-changed grid.
    m_gridWidth = width;
    m_gridHeight = height;
    m_gridColour = colour;
    m_gridAlpha = GridPercentToAlpha(percent);
    SetBoolStatus(id_ShowGrid, show);
    SetBoolStatus(id_SnapToGrid, snap);
    RebuildMainCanvas(false);
}

void CMainView::OnUpdateCommandGridSetting(wxUpdateUIEvent& event)
{
    event.Enable(true);
}

void CMainView::OnCommandViewMV_Masked(wxCommandEvent& event)
{
    // The command id is itself the key of the status flag. One handler can serve several mask
    // views, but an id routed here must also be a valid status id.
    m_status->ToggleBool(event.GetId());
    RebuildMainCanvas(false);
}

void CMainView::OnUpdateViewMV_Masked(wxUpdateUIEvent& event)
{
    event.Check(GetBoolStatus(event.GetId()));
}

// The edge view toggles its own status (the event's id) the same way.
void CMainView::OnCommandViewMV_MaskedEdge(wxCommandEvent& event)
{
    OnCommandViewMV_Masked(event);
}

void CMainView::OnUpdateViewMV_MaskedEdge(wxUpdateUIEvent& event)
{
    OnUpdateViewMV_Masked(event);
}

// ---------------------------------------------------------------------------------------------
// Drawing tools

long CMainView::CurrentTool() const
{
    // Without a single selected page the select tool is reported, yet the stored tool stays as it
    // was and counts again once a page is selected.
    return GetSingleSelectedPage() ? GetLongStatus(id_DrawTool) : long(cid_tool_select_object);
}

void CMainView::OnCommandDraw(wxCommandEvent& event)
{
    // Pen drawing in progress is ended first, while the status still holds the old tool. This
    // applies to the text tool too, which returns before the status is written.
    IEditCanvas* canvas = GetMainCanvas();
    if (canvas)
        canvas->EndPenDrawing();
    const int id = event.GetId();
    if (id == cid_tool_text) {
        // The text tool adds a text item at once instead of becoming the tool.
        OnCommandItemNewText(event);
        return;
    }
    // The command id is stored as the tool, which lets OnUpdateDraw check an entry by comparing
    // ids.
    SetLongStatus(id_DrawTool, id);
    if (NDrawingTools::ShowsPenPoints(id) && canvas)
        canvas->ModifyHandleModels();
}

void CMainView::OnUpdateDraw(wxUpdateUIEvent& event)
{
    const long tool = CurrentTool();
    // The current tool travels back in the event's extra long, so whoever sent the update can read
    // it whichever entry was asked about.
    event.SetExtraLong(tool);
    event.Check(tool == event.GetId());
    event.Enable(GetSingleSelectedPage() != nullptr);
}

void CMainView::OnCommandDrawModeContinuous(wxCommandEvent&)
{
    m_status->ToggleBool(id_DrawRepeat);
}

void CMainView::OnUpdateDrawModeContinuous(wxUpdateUIEvent& event)
{
    event.Enable(CurrentTool() != cid_tool_select_object && GetSingleSelectedPage() != nullptr);
    // The stored setting stays visible as a check mark even while the entry is disabled.
    event.Check(GetBoolStatus(id_DrawRepeat));
}

void CMainView::OnUpdateDrawModeShowTool(wxUpdateUIEvent& event)
{
    const long tool = CurrentTool();
    event.SetExtraLong(tool);
    const NDrawingTools::SDrawingTool* row = NDrawingTools::Find(tool);
    // A tool without a row in the table leaves the entry unchecked, as does a row without options
    // of its own.
    event.Check(row && row->ownOptions);
}

// ---------------------------------------------------------------------------------------------
// Timeline zoom

void CMainView::SetTimeLineRatio(int level)
{
    // The level goes through CTimeLineRatio, so what is stored is the level that class reports,
    // which need not be the argument.
    m_timelineZoom = CTimeLineRatio(level).GetLevel();
}

double CMainView::GetPPFOnTL() const
{
    return CTimeLineRatio(m_timelineZoom).GetPPF();
}

double CMainView::GetPPFOnTL(int step) const
{
    return CTimeLineRatio(m_timelineZoom).GetPPF(step);
}

void CMainView::OnCommandTLZoom(wxCommandEvent& event)
{
    CTimeLineRatio ratio(m_timelineZoom);
    switch (event.GetId()) {
    // Zooming out raises the level and zooming in lowers it; OnUpdateTLZoom must test the same
    // directions.
    case cid_tl_zoomout:
        ratio.MoveRel(1);
        break;
    case cid_tl_zoomin:
        ratio.MoveRel(-1);
        break;
    default:
        return;
    }
    IMainFrameLink* frame = GetMainFrame();
    ITimelinePane* timeline = frame ? frame->GetTimeline() : nullptr;
    // The handler does not write m_timelineZoom itself but passes the new level to the timeline
    // pane. If the step leaves the pixels per frame as they were, the pane is not called.
    if (timeline && ratio.GetPPF() != GetPPFOnTL())
        timeline->ChangeTLRatio(ratio.GetLevel());
}

void CMainView::OnUpdateTLZoom(wxUpdateUIEvent& event)
{
    IMainFrameLink* frame = GetMainFrame();
    const ITimelinePane* timeline = frame ? frame->GetTimeline() : nullptr;
    const CTimeLineRatio ratio(m_timelineZoom);
    bool possible = false;
    // Zooming out depends only on the range of levels, while zooming in also needs the pane's
    // consent. Either way the timeline must be shown.
    if (event.GetId() == cid_tl_zoomout)
        possible = ratio.CanMoveRel(1);
    else if (event.GetId() == cid_tl_zoomin)
        possible = ratio.CanMoveRel(-1) && timeline && timeline->CanTLZoomIn();
    event.Enable(timeline && timeline->IsTimelineShown() && possible);
}

// ---------------------------------------------------------------------------------------------
// Page navigation

void CMainView::OnCommandPageGoto(wxCommandEvent& event)
{
    // With true the first argument of SelectSinglePage is a step from the current page; with
    // false, as in the head and tail commands, it is a zero-based index.
    SelectSinglePage(event.GetId() == cid_page_goto_prior ? -1 : 1, true);
}

void CMainView::OnUpdatePageGoto(wxUpdateUIEvent& event)
{
    const int current = GetSelectedPageIndex();
    const int target = current + (event.GetId() == cid_page_goto_prior ? -1 : 1);
    // With three pages and page 2 current, "next" gives target 3, which is not below 3, so the
    // entry is disabled. At page 0 "prior" gives -1 and is disabled as well. The test of current
    // is needed because from -1 "next" would reach 0 and look valid.
    event.Enable(current >= 0 && GetSingleSelectedPageOwner() && target >= 0 && target < GetPageCount());
}

void CMainView::OnCommandChangeCurrentPage(wxCommandEvent& event)
{
    SelectSinglePage(static_cast<int>(event.GetExtraLong()), false);
}

void CMainView::OnUpdateChangeCurrentPage(wxUpdateUIEvent& event)
{
    // The page index arrives in the event's extra long, zero-based, in the form
    // OnCommandChangeCurrentPage reads it; valid values run from 0 to the page count less one.
    const long index = event.GetExtraLong();
    event.Check(index == GetSelectedPageIndex());
    event.Enable(index >= 0 && index < GetPageCount());
}

void CMainView::OnCommandFlipbookHead(wxCommandEvent&)
{
    SelectSinglePage(0, false);
}

void CMainView::OnCommandFlipbookPrev(wxCommandEvent&)
{
    SelectSinglePage(-1, true);
}

void CMainView::OnCommandFlipbookNext(wxCommandEvent&)
{
    SelectSinglePage(1, true);
}

void CMainView::OnCommandFlipbookTail(wxCommandEvent&)
{
    if (GetSingleSelectedPageOwner())
        SelectSinglePage(GetPageCount() - 1, false);
}

void CMainView::OnCommandFlipbookJump(wxCommandEvent&)
{
    IMainFrameLink* frame = GetMainFrame();
    ITitleStrip* strip = frame ? frame->GetEditTitleStrip() : nullptr;
    // Without a strip there is no page number to read, so the jump goes to the first page.
    if (!strip) {
        SelectSinglePage(0, false);
        return;
    }
    if (!GetSingleSelectedPageOwner())
        return;
    // PageJumpTarget returns both the page to select and the text the field should show. The field
    // is rewritten only if that text differs from what was typed.
    const SPageJump jump = PageJumpTarget(strip->GetValue(), GetPageCount());
    if (jump.field != strip->GetValue())
        strip->SetValue(jump.field);
    SelectSinglePage(jump.page, false);
}

// ---------------------------------------------------------------------------------------------
// Flip-animation playback

void CMainView::OnCommandFlipbookPlay(wxCommandEvent&)
{
    const auto root = Data();
    if (!root)
        return;
    // One frame per page is assumed unless the selected owner is a drawing pad or flip animation,
    // which brings its own frames per page.
    double lifeTime = 1;
    if (const auto pad = std::dynamic_pointer_cast<CLuDrawingPad>(GetSingleSelectedPageOwner()))
        lifeTime = pad->Get(NPropId::ip_SceneLifeTime);
    // No interval means the two values give no usable speed; playback then does not start and the
    // earlier state is kept.
    const auto interval = FlipIntervalMs(lifeTime, root->Get(NPropId::ip_FramePerSec));
    if (!interval)
        return;
    // Timer events arrive through the event loop, so the first tick comes after the two lines
    // below and finds the counter at 0. Playback therefore begins at the first page, whichever is
    // selected. Starting again while playing restarts the timer and the counter.
    m_timer.Start(*interval, wxTIMER_CONTINUOUS);
    m_flipPageCounter = 0;
    m_playing = true;
}

void CMainView::OnCommandFlipbookStop(wxCommandEvent&)
{
    // The flag is cleared as well as the timer stopped, so a tick already waiting in the queue is
    // ignored by OnTimer.
    m_playing = false;
    m_timer.Stop();
}

void CMainView::OnTimer(wxTimerEvent&)
{
    const auto owner = GetSingleSelectedPageOwner();
    // A tick without a single selected owner shows nothing and leaves the counter alone; the timer
    // keeps running, so playback can go on when an owner is selected again.
    if (!owner || !m_playing)
        return;
    // With three pages the ticks show pages 0, 1 and 2. After the third the counter is 3, playback
    // ends, and the last page stays selected.
    SelectSinglePage(m_flipPageCounter, false);
    ++m_flipPageCounter;
    // At or beyond the end: the owner may have changed to one with fewer pages.
    if (m_flipPageCounter >= owner->GetPageCount()) {
        m_playing = false;
        m_timer.Stop();
    }
}
