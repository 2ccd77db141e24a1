#include "toolbox/FrameWindowDisabler.h"

#include <algorithm>
#include <wx/docview.h>
#include <wx/toplevel.h>

namespace {

wxWeakRef<wxWindow>& HiddenParentFrame()
{
    static wxWeakRef<wxWindow> frame;
    return frame;
}

bool IsDocumentFrame(const wxWindow* window)
{
    return window && window->GetParent() && window->GetParent() == HiddenParentFrame().get() &&
           wxDynamicCast(window, wxDocChildFrame);
}

// The document window the window lies in, or none.
wxWindow* DocumentFrameOf(wxWindow* window)
{
    wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr;
    return IsDocumentFrame(top) ? top : nullptr;
}

// The document window a modal window over the opener comes from.
wxWindow* OpeningFrame(wxWindow* opener, wxWindow* focus)
{
    if (wxWindow* frame = DocumentFrameOf(opener))
        return frame;
    if (wxWindow* frame = DocumentFrameOf(focus))
        return frame;
    if (wxDocManager* manager = wxDocManager::GetDocumentManager())
        if (wxView* view = manager->GetCurrentView())
            return DocumentFrameOf(view->GetFrame());
    return nullptr;
}

}  // namespace

void CFrameWindowDisabler::SetHiddenParentFrame(wxWindow* frame)
{
    HiddenParentFrame() = frame;
}

wxWindow* CFrameWindowDisabler::GetHiddenParentFrame()
{
    return HiddenParentFrame().get();
}

CFrameWindowDisabler::CFrameWindowDisabler(wxWindow* opener)
{
    wxWindow* parent = GetHiddenParentFrame();
    if (!parent)
        return;
    // Read before anything is disabled: a control of a disabled window loses the keyboard.
    wxWindow* focus = wxWindow::FindFocus();
    wxWindow* from = OpeningFrame(opener, focus);
    for (wxWindow* child : parent->GetChildren()) {
        if (wxDynamicCast(child, wxDocChildFrame) && child->IsEnabled()) {
            child->Disable();
            m_disabled.emplace_back(child);
            if (child == from) {
                m_return = child;
                if (focus && focus != child && wxGetTopLevelParent(focus) == child)
                    m_focus = focus;
            }
        }
    }
}

CFrameWindowDisabler::~CFrameWindowDisabler()
{
    wxWindow* from = m_return.get();
    for (auto& frame : m_disabled) {
        if (wxWindow* window = frame.get()) {
            window->Enable();
            if (window != from)
                window->Raise();
        }
    }
    if (!from)
        return;
    from->Raise();
    wxWindow* focus = m_focus.get();
    if (focus && focus->IsShownOnScreen() && focus->IsEnabled() && focus->AcceptsFocus())
        focus->SetFocus();
    else
        from->SetFocus();
}
