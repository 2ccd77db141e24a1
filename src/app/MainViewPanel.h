#pragma once
// The tool column beside the editing canvas: the draw-repeat switch, the thirteen drawing-tool
// buttons in two columns, the drawing-tool options and the add-item button.
//
// The column scrolls vertically when the editing area is lower than its tools, so that it asks
// the window for no height of its own: what lies below the editing area (the timeline) keeps
// its room in a small window. Its width is that of its tools, and that of its scroll bar
// besides while it scrolls.

#include "app/PaneTitlePanel.h"
#include "resources/CommandIds.h"
#include "widgets/vocabulary/DrawTool.h"

#include <vector>
#include <wx/scrolwin.h>

class CDrawToolSizer;

class CMainViewPanel : public wxScrolled<CMyPanel> {
public:
    CMainViewPanel(wxWindow* frame, wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL, const wxString& name = "panel");

    // The drawing-tool options, or none.
    IDrawTool* GetDrawToolWindow();
    const IDrawTool* GetDrawToolWindow() const;

    // Asks the handlers (through the frame, the view) whether the document itself is edited
    // (id cid_mode_document) and shows the buttons of that mode.
    void UpdateWindowUI(long flags = wxUPDATE_UI_NONE) override;
    // Shows the buttons for editing a library symbol (true) or the document (false).
    virtual void ShowButtons(bool otherMode);

    bool IsOtherMode() const { return m_otherMode; }
    // Whether the column is lower than its tools (and shows its scroll bar).
    bool IsScrolling() const { return m_scrolling; }

    // Lays the tools out across the client area, and never narrower than they need: see the
    // definition.
    bool Layout() override;
    // Scrolls by laying the shown tools out again at the new position: see the definition.
    void ScrollWindow(int dx, int dy, const wxRect* rect = nullptr) override;

protected:
    wxSize DoGetBestSize() const override;

private:
    bool LowerThanTools() const;
    void OnSize(wxSizeEvent& event);

    bool m_scrolling = false;
    bool m_otherMode = true;
    std::vector<CMyBitmapButton*> m_documentButtons;
    std::vector<CMyBitmapButton*> m_symbolButtons;
    CDrawToolSizer* m_drawToolSizer = nullptr;
};
