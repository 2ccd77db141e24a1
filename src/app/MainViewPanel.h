#pragma once
// The tool column beside the editing canvas: the draw-repeat switch, the thirteen drawing-tool
// buttons in two columns, the drawing-tool options and the add-item button.

#include "app/PaneTitlePanel.h"
#include "resources/CommandIds.h"
#include "widgets/vocabulary/DrawTool.h"

#include <vector>

class CDrawToolSizer;

class CMainViewPanel : public CMyPanel {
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

private:
    bool m_otherMode = true;
    std::vector<CMyBitmapButton*> m_documentButtons;
    std::vector<CMyBitmapButton*> m_symbolButtons;
    CDrawToolSizer* m_drawToolSizer = nullptr;
};
