#pragma once
// The strips between the document window's panes that the user drags to share the space of
// two neighbours. Dragging rewrites the two neighbours' sizer proportions in pixels, so the
// division keeps its ratio when the window is resized later. A strip hides itself while one
// of its neighbours is hidden.

#include <wx/panel.h>
#include <wx/sizer.h>

// What a strip keeps of its neighbours and of the drag in progress.
struct SSizerDrag {
    wxBoxSizer* parentSizer = nullptr;
    wxObject* first = nullptr;  // the side whose proportion takes the dragged size
    wxObject* second = nullptr;
    bool firstBefore = true;  // the first side lies above (left of) the strip
    wxPoint start;            // screen position of the press
    int startSize = 0;        // the first side's height (width) at the press
};

class ISizerMovingPanel {
public:
    virtual ~ISizerMovingPanel() = default;
    // Shows or hides the strip by its neighbours; true when that changed its visibility.
    virtual bool UpdateShowHide() = 0;
};

// The strip between two panes of one column, moved up and down. A side is a window or a sizer.
class CSizerVerticalMovingPanel : public wxPanel, public ISizerMovingPanel {
public:
    CSizerVerticalMovingPanel() = default;
    CSizerVerticalMovingPanel(wxBoxSizer* parentSizer, wxObject* first, wxObject* second, bool firstBefore,
                              wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                              const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                              const wxString& name = "panel");

    bool ProcessEvent(wxEvent& event) override;
    bool UpdateShowHide() override;

private:
    SSizerDrag m_drag;

    wxDECLARE_DYNAMIC_CLASS(CSizerVerticalMovingPanel);
};

// The strip between two columns, moved left and right. The sides are the columns' sizers.
class CSizerHorizontalMovingPanel : public wxPanel, public ISizerMovingPanel {
public:
    CSizerHorizontalMovingPanel() = default;
    CSizerHorizontalMovingPanel(wxBoxSizer* parentSizer, wxSizer* first, wxSizer* second, bool firstBefore,
                                wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                                const wxString& name = "panel");

    bool ProcessEvent(wxEvent& event) override;
    bool UpdateShowHide() override;

private:
    SSizerDrag m_drag;

    wxDECLARE_DYNAMIC_CLASS(CSizerHorizontalMovingPanel);
};

namespace NSizerOperator {
// Every item of the sizer that is a sizer with a proportion gets its current width as its
// proportion; then the sizer is laid out.
void HeightToPropotionOnlyProportionalSizer(wxSizer* sizer);
// Depth first: every item with a proportion gets its current height as its proportion; then
// the sizer is laid out.
void WidthToPropotionOnlyProportionalWindow(wxSizer* sizer);
// Lays out the first frame up the window's parent chain.
void LayoutParentFrame(wxWindow* window);
// The two proportions of a dragged pair: the near side's new size (at least 1) and the rest of
// the pair's total, never below 1.
std::pair<int, int> ShareOfPair(int newSize, int total);
}  // namespace NSizerOperator
