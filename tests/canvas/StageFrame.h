#pragma once
// The stage's window tests: a document window reduced to the stage (the view's frame link
// answers the stage and nothing else), and a fixture that shows a new document of a 550 × 400
// page on it. The stage class is the test's own subclass of the editing canvas.

#include "view/ViewTestKit.h"

#include "render3d/LU3DCanvas.h"
#include "support/GuiTestKit.h"

#include <cmath>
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

// Shows a new document on the stage of a new Frame (a TStageFrame made without arguments).
// PrepareDocument runs before the window exists, PrepareView after it is shown and before the
// stage's first rebuild.
template <class Frame>
class TStageGuiTest : public quillo_test::CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        doc = dynamic_cast<CQuilloDocument*>(m.manager.CreateDocument("", wxDOC_NEW));
        ASSERT_TRUE(doc);
        view = dynamic_cast<CMainView*>(doc->GetFirstView());
        ASSERT_TRUE(view);
        root = doc->GetDocRoot();
        root->Set(NPropId::ip_PageSize_X, 550);
        root->Set(NPropId::ip_PageSize_Y, 400);
        PrepareDocument();
        doc->Modify(false);
        frame = new Frame;
        stage = frame->stage;
        view->SetFrame(frame);
        frame->Show();
        frame->Raise();
        quillo_test::PumpEvents(300);
        PrepareView();
        view->RebuildMainCanvas(true);
        quillo_test::PumpEvents(100);
    }

    void TearDown() override
    {
        if (view)
            view->SetFrame(nullptr);
        if (frame)
            frame->Destroy();
        quillo_test::PumpEvents(200);
        wxLU3DCanvas::ClearGlobalCache();
        CGuiTest::TearDown();
    }

    // The pixel whose top-left corner shows a page point: the camera's position lies at the
    // whole pixel at half the client size. (Whole page units fall on pixel edges.)
    wxPoint PixelOf(double x, double y) const
    {
        const wxSize client = stage->GetClientSize();
        const double s = stage->wxLU3DScrolledWindowCanvas::GetScreenScale();
        const wxLU3DVector camera = stage->GetCameraPosition();
        const double cx = camera.X();
        const double cy = camera.Y();
        return wxPoint(static_cast<int>(std::floor(client.x / 2 + (x - cx) * s)),
                       static_cast<int>(std::floor(client.y / 2 + (y - cy) * s)));
    }

    virtual void PrepareDocument() {}
    virtual void PrepareView() {}

    quillo_test::CViewTestManager m;
    CQuilloDocument* doc = nullptr;
    CMainView* view = nullptr;
    std::shared_ptr<CLuDocRoot> root;
    Frame* frame = nullptr;
    decltype(Frame::stage) stage = nullptr;
};
