#include "toolbox/AutoDeleteEventHandler.h"

#include <wx/app.h>

namespace luwx {

wxBEGIN_EVENT_TABLE(CAutoDeleteEventHandler, wxEvtHandler)
    EVT_WINDOW_DESTROY(CAutoDeleteEventHandler::OnWindowDestroy)
wxEND_EVENT_TABLE()

void CAutoDeleteEventHandler::OnDestroy(wxWindow*) {}

namespace {

bool IsOnChainOf(const wxWindow* window, const wxEvtHandler* handler)
{
    for (const wxEvtHandler* h = window->GetEventHandler(); h && h != window; h = h->GetNextHandler()) {
        if (h == handler)
            return true;
    }
    return false;
}

}  // namespace

void CAutoDeleteEventHandler::OnWindowDestroy(wxWindowDestroyEvent& event)
{
    wxWindow* window = wxDynamicCast(event.GetEventObject(), wxWindow);
    if (!window || !IsOnChainOf(window, this)) {
        event.Skip();
        return;
    }
    OnDestroy(window);
    // Taking this handler off the window also cuts the link by which the toolkit would pass
    // the event on, so the rest of the chain (the window's own handlers included) gets it here.
    wxEvtHandler* next = GetNextHandler();
    window->RemoveEventHandler(this);
    if (next)
        next->ProcessEvent(event);
    event.Skip(false);
    if (wxTheApp)
        wxTheApp->ScheduleForDestruction(this);
}

}  // namespace luwx
