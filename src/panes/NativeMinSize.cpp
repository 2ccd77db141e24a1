// The platform control's minimum size; see NativeMinSize.h.

#include "panes/NativeMinSize.h"

#include <algorithm>
#include <wx/window.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace NNativeMinSize {

// Asks GTK how small a control may get and raises the window's minimum size to that. Keep builds
// on Of, while the scroll bar's length is a separate question for callers that size a scrolled
// window. A null window, a missing handle or another platform gives zero sizes.
wxSize Of(wxWindow* window)
{
#ifdef __WXGTK__
    auto* widget = window ? static_cast<GtkWidget*>(window->GetHandle()) : nullptr;
    if (!widget)
        return wxSize(0, 0);
    int width = 0, height = 0;
    gtk_widget_get_preferred_width(widget, &width, nullptr);
    gtk_widget_get_preferred_height(widget, &height, nullptr);
    return wxSize(std::max(0, width), std::max(0, height));
#else
    (void)window;
    return wxSize(0, 0);
#endif
}

int VerticalScrollBarLength(wxWindow* window)
{
#ifdef __WXGTK__
    auto* widget = window ? static_cast<GtkWidget*>(window->GetHandle()) : nullptr;
    // The type check must precede the cast below, as only a GtkScrolledWindow can be asked for
    // this bar.
    if (!widget || !GTK_IS_SCROLLED_WINDOW(widget))
        return 0;
    GtkWidget* bar = gtk_scrolled_window_get_vscrollbar(GTK_SCROLLED_WINDOW(widget));
    if (!bar)
        return 0;
    int height = 0;
    gtk_widget_get_preferred_height(bar, &height, nullptr);
    return std::max(0, height);
#else
    (void)window;
    return 0;
#endif
}

wxSize Keep(wxWindow* window)
{
    if (!window)
        return wxSize(0, 0);
    const wxSize native = Of(window);
    const wxSize current = window->GetEffectiveMinSize();
    // A current minimum of 120 x 20 and a native one of 90 x 34 give 120 x 34.
    const wxSize minimum(std::max(current.x, native.x), std::max(current.y, native.y));
    window->SetMinSize(minimum);
    return minimum;
}

}  // namespace NNativeMinSize
