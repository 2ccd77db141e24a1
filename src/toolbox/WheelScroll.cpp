// The wheel over a scrolled pane and its fields; see WheelScroll.h.

#include "toolbox/WheelScroll.h"

#include <algorithm>
#include <wx/scrolwin.h>

namespace luwx {

namespace {

// The scrolled pane a field lies in: its nearest scrolled ancestor.
wxWindow* PaneOf(wxWindow* field)
{
    // The climb starts at the parent, so a field that scrolls itself is not taken for its own
    // pane. It ends at the first top-level window, so a field in a dialog never scrolls a pane of
    // the window behind it.
    for (wxWindow* window = field ? field->GetParent() : nullptr; window; window = window->GetParent()) {
        if (dynamic_cast<wxScrollHelperBase*>(window))
            return window;
        if (window->IsTopLevel())
            break;
    }
    return nullptr;
}

void OnFieldWheel(wxMouseEvent& event)
{
    auto* field = dynamic_cast<wxWindow*>(event.GetEventObject());
    wxWindow* pane = PaneOf(field);
    // Skipping passes the turn on to the field's own handling, which is wanted while the user
    // works in it and also when no pane encloses it.
    if (!pane || FieldHasFocus(field)) {
        event.Skip();
        return;
    }
    // Taken here, so that the field's platform control never sees the turn.
    ScrollByWheel(pane, event);
}

void OnPaneWheel(wxMouseEvent& event)
{
    // The turn counts as handled even when ScrollByWheel answers false.
    if (auto* pane = dynamic_cast<wxWindow*>(event.GetEventObject()))
        ScrollByWheel(pane, event);
}

void BindDescendants(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel())
            continue;
        // Unbinding a handler that is not bound does nothing, so new and already bound windows
        // take the same two steps.
        child->Unbind(wxEVT_MOUSEWHEEL, &OnFieldWheel);
        child->Bind(wxEVT_MOUSEWHEEL, &OnFieldWheel);
        BindDescendants(child);
    }
}

}  // namespace

bool ScrollByWheel(wxWindow* pane, const wxMouseEvent& event)
{
    auto* scrolled = dynamic_cast<wxScrollHelperBase*>(pane);
    if (!scrolled)
        return false;
    const int orientation = event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL ? wxHORIZONTAL : wxVERTICAL;
    int perUnitX = 0, perUnitY = 0;
    scrolled->GetScrollPixelsPerUnit(&perUnitX, &perUnitY);
    const int perUnit = orientation == wxHORIZONTAL ? perUnitX : perUnitY;
    // Both values are in scroll units; their difference is the furthest position the view can
    // start at.
    const int range = pane->GetScrollRange(orientation) - pane->GetScrollThumb(orientation);
    if (perUnit <= 0 || range <= 0)
        return false;
    const int delta = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : 120;
    const int lines = event.GetLinesPerAction() > 0 ? event.GetLinesPerAction() : 3;
    // A turn away from the user (a positive rotation) goes up; to the right, right.
    const int sign = orientation == wxHORIZONTAL ? 1 : -1;
    // Multiplying first keeps small turns: rotation -30, delta 120, 3 lines of 16 pixels give 12
    // pixels down, where -30 / 120 alone would be 0.
    const int pixels = sign * event.GetWheelRotation() * lines * pane->GetCharHeight() / delta;
    int units = pixels / perUnit;
    // Those 12 pixels at 20 per unit would round to no movement, so they count as one unit.
    if (units == 0 && pixels != 0)
        units = pixels > 0 ? 1 : -1;
    const wxPoint start = scrolled->GetViewStart();
    const int from = orientation == wxHORIZONTAL ? start.x : start.y;
    const int to = std::clamp(from + units, 0, range);
    // A -1 tells Scroll to leave that axis where it is.
    if (to != from)
        scrolled->Scroll(orientation == wxHORIZONTAL ? to : -1, orientation == wxHORIZONTAL ? -1 : to);
    return true;
}

bool FieldHasFocus(const wxWindow* field)
{
    const wxWindow* focus = wxWindow::FindFocus();
    if (!field || !focus)
        return false;
    // The focus may sit in an inner window of a composite field, so the search goes up from the
    // focus.
    for (const wxWindow* window = focus; window; window = window->GetParent()) {
        if (window == field)
            return true;
        if (window->IsTopLevel())
            break;
    }
    return false;
}

void PassWheelToPane(wxWindow* pane)
{
    if (!pane)
        return;
    pane->Unbind(wxEVT_MOUSEWHEEL, &OnPaneWheel);
    pane->Bind(wxEVT_MOUSEWHEEL, &OnPaneWheel);
    BindDescendants(pane);
}

}  // namespace luwx
