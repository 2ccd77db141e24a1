/*
 * Moves the boundary between two neighbouring panes by rewriting their sizer proportions while the
 * mouse is dragged. Both strip classes pass their events to StripEvent, which runs mouse events
 * through Drag before the panel may see them. The press stores the start position and size in
 * SSizerDrag and turns the proportions into pixels; the motions are worked out from that record,
 * and the release lays out the frame. The classes differ in the axis they pass, their grip
 * pictures and cursor, and the kinds of side they accept.
 */
#include "app/SizerMovingPanel.h"

#include "app/ToolPanelCreator.h"
#include "resources/embedded/PngFileResource.h"

#include <utility>
#include <wx/frame.h>

namespace NSizerOperator {

// Columns of proportions 1 and 3 that are 200 and 600 wide get 200 and 600: the ratio stays, but a
// unit of proportion now equals a pixel. Items of proportion 0 keep their fixed size.
void HeightToPropotionOnlyProportionalSizer(wxSizer* sizer)
{
    for (wxSizerItem* item : sizer->GetChildren()) {
        if (item->IsSizer() && item->GetProportion() > 0)
            item->SetProportion(item->GetSize().x);
    }
    sizer->Layout();
}

void WidthToPropotionOnlyProportionalWindow(wxSizer* sizer)
{
    // An inner sizer is converted and laid out before its own item takes its height as proportion.
    for (wxSizerItem* item : sizer->GetChildren()) {
        if (item->IsSizer())
            WidthToPropotionOnlyProportionalWindow(item->GetSizer());
        if (item->GetProportion() > 0)
            item->SetProportion(item->GetSize().y);
    }
    sizer->Layout();
}

void LayoutParentFrame(wxWindow* window)
{
    for (wxWindow* w = window; w; w = w->GetParent()) {
        if (wxDynamicCast(w, wxFrame)) {
            w->Layout();
            return;
        }
        // Ends the walk at a window that is its own parent, which would otherwise loop for ever.
        if (w->GetParent() == w)
            return;
    }
}

// For a total of 600, a new size of 250 gives 250 and 350, -20 gives 1 and 599, and 700 gives 599
// and 1. Neither neighbour can be dragged away to nothing.
std::pair<int, int> ShareOfPair(int newSize, int total)
{
    if (newSize < 1)
        newSize = 1;
    if (total - newSize > 0)
        return {newSize, total - newSize};
    return {total - 1, 1};
}

}  // namespace NSizerOperator

namespace {

// The search does not go into nested sizers: a side has to be a direct item of the sizer, or the
// answer is null.
wxSizerItem* ItemOf(wxSizer* sizer, wxObject* side)
{
    if (!sizer || !side)
        return nullptr;
    if (auto* window = wxDynamicCast(side, wxWindow))
        return sizer->GetItem(window, false);
    if (auto* inner = wxDynamicCast(side, wxSizer))
        return sizer->GetItem(inner, false);
    return nullptr;
}

// A sizer is no window that could be asked, so its first item speaks for the whole column. A null
// or empty sizer counts as hidden.
bool FirstItemShown(wxSizer* sizer)
{
    return sizer && sizer->GetItemCount() > 0 && sizer->GetItem(size_t(0))->IsShown();
}

// A side that is null, or neither a window nor a box sizer, counts as hidden.
bool SideShown(wxObject* side)
{
    if (auto* window = wxDynamicCast(side, wxWindow))
        return window->IsShown();
    return FirstItemShown(wxDynamicCast(side, wxBoxSizer));
}

// The mouse position of the event on the screen (the grip pictures hand their events on to
// the strip).
wxPoint ScreenPosition(wxMouseEvent& event, wxWindow* strip)
{
    // The event's position is relative to the window that sent it, a grip picture or the strip.
    // Screen coordinates make the two comparable and stay valid while the strip moves under the
    // mouse.
    auto* from = wxDynamicCast(event.GetEventObject(), wxWindow);
    return (from ? from : strip)->ClientToScreen(event.GetPosition());
}

// The drag of either strip, along y for the vertical one and x for the horizontal one. Answers
// whether the event was dropped (false: stop with false) or goes on to the panel (true).
bool Drag(wxPanel* strip, SSizerDrag& drag, wxMouseEvent& event, bool vertical)
{
    const auto along = [vertical](const wxSize& size) { return vertical ? size.y : size.x; };
    const auto at = [&] {
        const wxPoint p = ScreenPosition(event, strip);
        return vertical ? p.y : p.x;
    };
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN) {
        wxSizerItem* first = ItemOf(drag.parentSizer, drag.first);
        // The horizontal strip needs only its first side at the press.
        if (!drag.first || !drag.parentSizer || (vertical && !first))
            return false;
        // The capture keeps the motion coming when the pointer leaves the thin strip. It also
        // marks a drag in progress: motion and release do nothing to the sizers without it.
        if (!strip->HasCapture())
            strip->CaptureMouse();
        drag.start = ScreenPosition(event, strip);
        if (vertical) {
            drag.startSize = first->GetSize().y;
            // All proportions go to pixels before the pair is changed. Otherwise a third pane of
            // proportion 1 beside a pair set to 300 and 200 would shrink to 1/501 of the space.
            NSizerOperator::WidthToPropotionOnlyProportionalWindow(drag.parentSizer);
        } else {
            drag.startSize = static_cast<wxSizer*>(drag.first)->GetSize().x;
            NSizerOperator::HeightToPropotionOnlyProportionalSizer(drag.parentSizer);
        }
    } else if (type == wxEVT_MOTION && strip->HasCapture()) {
        // Both items are looked up anew at each motion, so a side that has left the sizer stops
        // the resizing instead of leaving a stale pointer in use.
        wxSizerItem* first = ItemOf(drag.parentSizer, drag.first);
        wxSizerItem* second = ItemOf(drag.parentSizer, drag.second);
        if (!first || !second)
            return false;
        const int startAt = vertical ? drag.start.y : drag.start.x;
        // With a start size of 200, a press at 500 and the mouse at 530, a first side before the
        // strip becomes 230 and one after it 170. Counting from the press, not from the last
        // motion, keeps rounding from adding up.
        const int newSize = drag.firstBefore ? drag.startSize + (at() - startAt) : drag.startSize + (startAt - at());
        const auto [nearSize, farSize] =
            NSizerOperator::ShareOfPair(newSize, along(second->GetSize()) + along(first->GetSize()));
        first->SetProportion(nearSize);
        second->SetProportion(farSize);
        drag.parentSizer->Layout();
    } else if (type == wxEVT_LEFT_UP && strip->HasCapture()) {
        strip->ReleaseMouse();
        NSizerOperator::LayoutParentFrame(strip);
    }
    return true;
}

// Mouse events drive the drag; a lost capture ends it where it was (the proportions written so
// far stay). The answer: consumed, dropped, or to be passed on to the panel.
enum class EStripEvent { CONSUMED, DROPPED, PASS_ON };
// The lost capture is consumed here because the toolkit expects a window that captures the mouse
// to handle that event. Events that are not mouse events skip Drag, and those Drag accepts still
// go on to the panel.
EStripEvent StripEvent(wxPanel* strip, SSizerDrag& drag, wxEvent& event, bool vertical)
{
    if (event.GetEventType() == wxEVT_MOUSE_CAPTURE_LOST)
        return EStripEvent::CONSUMED;
    if (event.IsKindOf(wxCLASSINFO(wxMouseEvent)) && !Drag(strip, drag, static_cast<wxMouseEvent&>(event), vertical))
        return EStripEvent::DROPPED;
    return EStripEvent::PASS_ON;
}

// Shows or hides the strip; true when that changed it.
bool ShowStrip(wxWindow* strip, bool show)
{
    if (show == strip->IsShown())
        return false;
    strip->Show(show);
    return true;
}

// The same side picture stands at both ends of the centre one. The children get the cursor as
// well, since the pointer is over them when it is on a picture.
void FillGrip(wxPanel* strip, int orientation, const wxImage& side, const wxImage& centre, wxStockCursor cursor)
{
    strip->SetCursor(wxCursor(cursor));
    auto* sizer = new wxBoxSizer(orientation);
    strip->SetSizer(sizer);
    sizer->SetSizeHints(strip);
    const bool horizontal = orientation == wxHORIZONTAL;
    NToolPanelCreator::AddToolExpandImage(sizer, strip, side, horizontal, -1, !horizontal, -1);
    NToolPanelCreator::AddToolExpandImage(sizer, strip, centre, false, -1, false, -1);
    NToolPanelCreator::AddToolExpandImage(sizer, strip, side, horizontal, -1, !horizontal, -1);
    for (wxWindow* child : strip->GetChildren())
        child->SetCursor(wxCursor(cursor));
    // The first call saw an empty sizer; this one takes the pictures into the strip's least size.
    sizer->SetSizeHints(strip);
}

}  // namespace

// The vertical strip.

wxIMPLEMENT_DYNAMIC_CLASS(CSizerVerticalMovingPanel, wxPanel);

// A strip that moves up and down lies across its column, so its grip is laid out horizontally.
CSizerVerticalMovingPanel::CSizerVerticalMovingPanel(wxBoxSizer* parentSizer, wxObject* first, wxObject* second,
                                                     bool firstBefore, wxWindow* parent, wxWindowID id,
                                                     const wxPoint& pos, const wxSize& size, long style,
                                                     const wxString& name)
    : wxPanel(parent, id, pos, size, style, name), m_drag{parentSizer, first, second, firstBefore, wxPoint(), 0}
{
    FillGrip(this, wxHORIZONTAL, NPngFileResource::GetPngGripSide(), NPngFileResource::GetPngGripCenter(),
             wxCURSOR_SIZENS);
    // A strip is moved with the mouse and shows no keys: Tab passes it by.
    m_container.DisableSelfFocus();
}

// A strip made by the default constructor has no sides, so this hides it.
bool CSizerVerticalMovingPanel::UpdateShowHide()
{
    return ShowStrip(this, SideShown(m_drag.first) && SideShown(m_drag.second));
}

bool CSizerVerticalMovingPanel::ProcessEvent(wxEvent& event)
{
    const EStripEvent answer = StripEvent(this, m_drag, event, true);
    // A dropped event answers false without reaching the panel.
    return answer == EStripEvent::PASS_ON ? wxPanel::ProcessEvent(event) : answer == EStripEvent::CONSUMED;
}

// The horizontal strip.

wxIMPLEMENT_DYNAMIC_CLASS(CSizerHorizontalMovingPanel, wxPanel);

CSizerHorizontalMovingPanel::CSizerHorizontalMovingPanel(wxBoxSizer* parentSizer, wxSizer* first, wxSizer* second,
                                                         bool firstBefore, wxWindow* parent, wxWindowID id,
                                                         const wxPoint& pos, const wxSize& size, long style,
                                                         const wxString& name)
    : wxPanel(parent, id, pos, size, style, name), m_drag{parentSizer, first, second, firstBefore, wxPoint(), 0}
{
    FillGrip(this, wxVERTICAL, NPngFileResource::GetPngGripSide90(), NPngFileResource::GetPngGripCenter90(),
             wxCURSOR_SIZEWE);
    // A strip is moved with the mouse and shows no keys: Tab passes it by.
    m_container.DisableSelfFocus();
}

// The casts hold because the constructor takes both sides as wxSizer.
bool CSizerHorizontalMovingPanel::UpdateShowHide()
{
    return ShowStrip(this, FirstItemShown(static_cast<wxSizer*>(m_drag.first)) &&
                               FirstItemShown(static_cast<wxSizer*>(m_drag.second)));
}

bool CSizerHorizontalMovingPanel::ProcessEvent(wxEvent& event)
{
    const EStripEvent answer = StripEvent(this, m_drag, event, false);
    return answer == EStripEvent::PASS_ON ? wxPanel::ProcessEvent(event) : answer == EStripEvent::CONSUMED;
}
