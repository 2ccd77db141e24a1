#pragma once
// A document window reduced to the stage, for the stage's window tests: the view's frame link
// answers the stage and nothing else. The stage class is the test's own subclass of the
// editing canvas.

#include "view/ViewSeams.h"

#include <wx/frame.h>
#include <wx/sizer.h>

template <class Stage>
class TStageFrame : public wxFrame, public IMainFrameLink {
public:
    explicit TStageFrame(const wxString& title) : wxFrame(nullptr, wxID_ANY, title, wxPoint(0, 0), wxDefaultSize)
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        stage = new Stage(this);
        sizer->Add(stage, 1, wxEXPAND);
        SetSizer(sizer);
        // Odd sizes put the window's centre on a pixel centre, so page points fall on pixels.
        SetClientSize(801, 601);
    }
    wxWindow* GetDocumentWindow() override { return this; }
    wxWindow* GetPaneWindow(int) override { return nullptr; }
    IEditCanvas* GetEditCanvas() override { return &stage->EditCanvas(); }
    IPropertyPanel* GetPropertyPanel() override { return nullptr; }
    ITitleStrip* GetEditTitleStrip() override { return nullptr; }
    ITitleStrip* GetPageTitleStrip() override { return nullptr; }
    IDrawTool* GetDrawTool() override { return nullptr; }
    void RebuildTimelineItems() override {}
    void UpdatePaneLayout(int) override {}
    void EnsurePaneEntryVisible(int, int) override {}
    void CheckCommand(int, bool) override {}
    void SetShowHidePanel(int, bool) override {}
    void DetachView() override {}

    Stage* stage;
};
