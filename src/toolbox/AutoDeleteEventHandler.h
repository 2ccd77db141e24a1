#pragma once
// An event handler that its owner pushes onto a window and then forgets: when the window is
// destroyed the handler takes itself off the window and is deleted at the next idle time.

#include <wx/event.h>
#include <wx/window.h>

namespace luwx {

class CAutoDeleteEventHandler : public wxEvtHandler {
public:
    CAutoDeleteEventHandler() = default;

protected:
    // Called once, when the window this handler is pushed onto is being destroyed.
    virtual void OnDestroy(wxWindow* window);

private:
    void OnWindowDestroy(wxWindowDestroyEvent& event);

    wxDECLARE_EVENT_TABLE();
};

}  // namespace luwx
