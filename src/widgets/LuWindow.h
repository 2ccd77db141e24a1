#pragma once
// Per-platform window settings that dialogs and panes apply to their windows.

#include <wx/window.h>

namespace luwx {

// Whether the window draws composited. Windows on this platform always are, so there is
// nothing to switch.
inline void SetCompositedWindow(wxWindow* /*window*/, bool /*composited*/) {}

}  // namespace luwx
