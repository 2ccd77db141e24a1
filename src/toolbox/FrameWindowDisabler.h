#pragma once
// Keeps every document window disabled while a modal window of the program is up, so that no
// document can be edited or closed behind it, and gives the front and the keyboard back to the
// document window it came from when it ends.

#include <vector>
#include <wx/weakref.h>
#include <wx/window.h>

// Document windows are the document child frames of the application's hidden parent frame.
// The application registers that frame when it has made it; before that (and after it is
// gone) the guard finds no document window.
class CFrameWindowDisabler {
public:
    // The opener is the window the modal window is opened over (its parent), or none. The
    // document window it lies in is the one the guard gives back to; without one, the document
    // window that holds the keyboard focus, else the document manager's current view's window.
    explicit CFrameWindowDisabler(wxWindow* opener = nullptr);
    // Enables every frame it disabled and raises it; the frame it came from is raised last and
    // gets the keyboard back, on the control that had it when it can still take it.
    ~CFrameWindowDisabler();

    CFrameWindowDisabler(const CFrameWindowDisabler&) = delete;
    CFrameWindowDisabler& operator=(const CFrameWindowDisabler&) = delete;

    // The hidden parent frame of the document windows, or none. Held weakly: a frame that is
    // destroyed drops out by itself.
    static void SetHiddenParentFrame(wxWindow* frame);
    static wxWindow* GetHiddenParentFrame();

    // The document window this guard gives back to, or none (it was not one this guard
    // disabled, or it went away).
    wxWindow* GetReturnFrame() const { return m_return.get(); }

private:
    // The frames this guard disabled; those that went away meanwhile are skipped.
    std::vector<wxWeakRef<wxWindow>> m_disabled;
    // The frame it came from and the control inside it that had the keyboard.
    wxWeakRef<wxWindow> m_return;
    wxWeakRef<wxWindow> m_focus;
};
