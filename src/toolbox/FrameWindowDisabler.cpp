#include "toolbox/FrameWindowDisabler.h"

#include <wx/docview.h>

namespace {

wxWeakRef<wxWindow>& HiddenParentFrame()
{
    static wxWeakRef<wxWindow> frame;
    return frame;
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

CFrameWindowDisabler::CFrameWindowDisabler()
{
    wxWindow* parent = GetHiddenParentFrame();
    if (!parent)
        return;
    for (wxWindow* child : parent->GetChildren()) {
        if (wxDynamicCast(child, wxDocChildFrame) && child->IsEnabled()) {
            child->Disable();
            m_disabled.emplace_back(child);
        }
    }
}

CFrameWindowDisabler::~CFrameWindowDisabler()
{
    for (auto& frame : m_disabled) {
        if (wxWindow* window = frame.get()) {
            window->Enable();
            window->Raise();
        }
    }
}
