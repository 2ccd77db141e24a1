#pragma once
// Keeps every document window disabled while a modal window of the program is up, so that no
// document can be edited or closed behind it.

#include <vector>
#include <wx/weakref.h>
#include <wx/window.h>

// Document windows are the document child frames of the application's hidden parent frame.
// The application registers that frame when it has made it; before that (and after it is
// gone) the guard finds no document window.
class CFrameWindowDisabler {
public:
    CFrameWindowDisabler();
    ~CFrameWindowDisabler();

    CFrameWindowDisabler(const CFrameWindowDisabler&) = delete;
    CFrameWindowDisabler& operator=(const CFrameWindowDisabler&) = delete;

    // The hidden parent frame of the document windows, or none. Held weakly: a frame that is
    // destroyed drops out by itself.
    static void SetHiddenParentFrame(wxWindow* frame);
    static wxWindow* GetHiddenParentFrame();

private:
    // The frames this guard disabled; those that went away meanwhile are skipped.
    std::vector<wxWeakRef<wxWindow>> m_disabled;
};
