#pragma once
// What the stage's window tests share: a document window reduced to the stage (the view's
// frame link answers the stage and nothing else), a red rectangle item, and xdotool.

#include "view/ViewTestKit.h"

#include "canvas/MainCanvas.h"
#include "model/fills/LuColorBase.h"
#include "support/GuiTestKit.h"
#include "support/ItemKit.h"

#include <cmath>
#include <functional>
#include <string>
#include <wx/sizer.h>

namespace quillo_test {

template <class Stage>
class TStageFrame : public wxFrame, public CNullFrameLink {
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
    IEditCanvas* GetEditCanvas() override { return &stage->EditCanvas(); }

    Stage* stage;
};

// A red rectangle without edge, centred at (x, y).
inline std::shared_ptr<CLuRectItem> RedRect(double x, double y, double w, double h)
{
    return SolidRect(x, y, w, h, int(0xFF0000FFu));
}

// The client pixel of the stage whose top-left corner shows a page point: the camera's
// position lies at the whole pixel at half the client size. (Whole page units fall on pixel
// edges.)
inline wxPoint StagePixelOf(const CMainCanvas& stage, double x, double y)
{
    const wxSize client = stage.GetClientSize();
    const double s = stage.wxLU3DScrolledWindowCanvas::GetScreenScale();
    const wxLU3DVector camera = stage.GetCameraPosition();
    return wxPoint(static_cast<int>(std::floor(client.x / 2 + (x - camera.X()) * s)),
                   static_cast<int>(std::floor(client.y / 2 + (y - camera.Y()) * s)));
}

// A red circle of diameter 60 without edge, centred at (x, y).
inline std::shared_ptr<CLuOvalItem> RedCircle(double x, double y)
{
    return SolidShape(CLuOvalItem::New(), x, y, 60, 60, int(0xFF0000FFu));
}

// Runs xdotool with the arguments and lets the toolkit handle what it sent.
inline void Xdotool(const std::string& arguments)
{
    ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
    PumpEvents(150);
}

// Press at screen point a (holding the modifier keys, if any), move in four steps to b,
// release; midway is called before the release. Waits past the double-click time.
inline void XdoDrag(const wxPoint& a, const wxPoint& b, const std::string& modifier = "",
                    const std::function<void()>& midway = {})
{
    auto at = [](const wxPoint& p) { return std::to_string(p.x) + " " + std::to_string(p.y); };
    if (!modifier.empty())
        Xdotool("keydown " + modifier);
    Xdotool("mousemove " + at(a) + " mousedown 1");
    for (int i = 1; i <= 4; ++i)
        Xdotool("mousemove " + at(a + wxPoint((b.x - a.x) * i / 4, (b.y - a.y) * i / 4)));
    if (midway)
        midway();
    Xdotool("mouseup 1");
    if (!modifier.empty())
        Xdotool("keyup " + modifier);
    PumpEvents(600);
}

// A document with a 550 x 400 page shown on the stage of a frame of its own; the stage and the
// frame go at the end of the test.
template <class Stage>
class TStageGuiTest : public CGuiTest {
protected:
    // The page holds the items (first at index 0); the document starts unmodified.
    void OpenStage(const wxString& title, std::initializer_list<std::shared_ptr<CLuItem>> items)
    {
        doc = dynamic_cast<CQuilloDocument*>(m.manager.CreateDocument("", wxDOC_NEW));
        ASSERT_TRUE(doc);
        view = dynamic_cast<CMainView*>(doc->GetFirstView());
        ASSERT_TRUE(view);
        root = doc->GetDocRoot();
        root->Set(NPropId::ip_PageSize_X, 550);
        root->Set(NPropId::ip_PageSize_Y, 400);
        for (const auto& item : items)
            root->GetPageAt(0)->PushBackItem(item);
        doc->Modify(false);
        frame = NewFrame(title);
        stage = frame->stage;
        view->SetFrame(frame);
        frame->Show();
        frame->Raise();
        PumpEvents(300);
    }

    // The frame the stage is shown in.
    virtual TStageFrame<Stage>* NewFrame(const wxString& title) { return new TStageFrame<Stage>(title); }

    // The client pixel whose top-left corner shows a page point.
    wxPoint PixelOf(double x, double y) const { return StagePixelOf(*stage, x, y); }
    // The screen position of a page point at the current zoom and scroll.
    wxPoint ScreenOf(double x, double y) const { return stage->ClientToScreen(PixelOf(x, y)); }
    static std::string At(const wxPoint& p) { return std::to_string(p.x) + " " + std::to_string(p.y); }
    // Press at a, move through the steps to b, release.
    void Drag(const wxPoint& a, const wxPoint& b, const std::string& modifier = "", const char* shot = nullptr)
    {
        XdoDrag(a, b, modifier, [&] {
            if (shot) {
                EXPECT_TRUE(SaveScreenshot(frame, shot));
            }
        });
    }

    void TearDown() override
    {
        if (view)
            view->SetFrame(nullptr);
        if (frame)
            frame->Destroy();
        PumpEvents(200);
        wxLU3DCanvas::ClearGlobalCache();
        CGuiTest::TearDown();
    }

    CViewTestManager m;
    CQuilloDocument* doc = nullptr;
    CMainView* view = nullptr;
    std::shared_ptr<CLuDocRoot> root;
    TStageFrame<Stage>* frame = nullptr;
    Stage* stage = nullptr;
};

}  // namespace quillo_test
