#pragma once
// What the list panes' window tests share: a document window reduced to the library pane and
// the page pane (the view's frame link answers them as panes 0 and 1 and lays them out through
// their painters), a document with four pages and a movie clip, drawing pad, flip animation and
// library folder, and synthetic mouse events.

#include "view/ViewTestKit.h"

#include "model/owners/LuLibrarySymbols.h"
#include "panes/LibraryPane.h"
#include "panes/PagePane.h"
#include "support/GuiTestKit.h"

#include <string>
#include <wx/event.h>

namespace quillo_test {

class CPanesFrame : public CRecordingFrame {
public:
    explicit CPanesFrame(const wxString& title)
    {
        SetTitle(title);
        SetPosition(wxPoint(0, 0));
        SetClientSize(800, 520);
        library = CLibraryCanvas::New(this, 10050);
        library->SetSize(0, 0, 260, 520);
        pages = CPageCanvas::New(this, 10051);
        pages->SetSize(270, 0, 520, 110);
    }
    wxWindow* GetPaneWindow(int pane) override
    {
        return pane == 0 ? static_cast<wxWindow*>(library) : pane == 1 ? static_cast<wxWindow*>(pages) : nullptr;
    }
    void UpdatePaneLayout(int pane) override
    {
        CRecordingFrame::UpdatePaneLayout(pane);
        if (auto* list = dynamic_cast<CListCanvas*>(GetPaneWindow(pane)))
            list->UpdateLayout();
    }

    CLibraryCanvas* library = nullptr;
    CPageCanvas* pages = nullptr;
};

// The update hints sent since the last call: every hint discards the property controls once.
inline int TakeHints(CCallLog& log)
{
    int hints = 0;
    for (const auto& call : log.Take())
        hints += call == "discard";
    return hints;
}

// A mouse event of the type with the modifiers, as the toolkit would deliver it.
inline wxMouseEvent MouseEvent(wxEventType type, bool control = false, bool shift = false)
{
    wxMouseEvent event(type);
    event.SetControlDown(control);
    event.SetShiftDown(shift);
    event.SetLeftDown(type == wxEVT_LEFT_DOWN || type == wxEVT_MOTION);
    return event;
}

class CPanesTest : public CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        doc = dynamic_cast<CQuilloDocument*>(m.manager.CreateDocument("", wxDOC_NEW));
        ASSERT_TRUE(doc);
        view = dynamic_cast<CMainView*>(doc->GetFirstView());
        ASSERT_TRUE(view);
        root = doc->GetDocRoot();
        root->GetPageAt(0)->Set(NPropId::ip_Title, wxString("Intro"));
        AddPages(*root, {"Stage", "Credits", "Outro"});
        AddClipPadAndFlip(*root);
        for (int i = 0; i < 3; ++i)
            root->GetLibraryItemAt(i)->Set(NPropId::ip_Title, wxString(i == 0   ? "Spinner"
                                                                       : i == 1 ? "Sketch"
                                                                                : "Flipper"));
        auto folder = CLuFolder::New();
        folder->Set(NPropId::ip_Title, wxString("Folder"));
        root->PushBackLibraryItem(folder);
        doc->Modify(false);
        frame = new CPanesFrame(::testing::UnitTest::GetInstance()->current_test_info()->name());
        view->SetFrame(frame);
        frame->Show();
        PumpEvents(200);
        frame->pages->UpdateLayout();
        frame->library->UpdateLayout();
        PumpEvents(100);
        frame->log.Take();
    }
    void TearDown() override
    {
        if (view)
            view->SetFrame(nullptr);
        if (frame)
            frame->Destroy();
        PumpEvents(100);
        CGuiTest::TearDown();
    }

    // One mouse event to the pane at the logical point; its handled flag.
    bool Mouse(CListCanvas* pane, wxEventType type, const wxPoint& at, bool control = false, bool shift = false)
    {
        wxMouseEvent event = MouseEvent(type, control, shift);
        return pane->DoMouseEvent(event, wxRealPoint(at.x, at.y));
    }
    // The centre of page i's rectangle, and of library entry k's.
    static wxPoint PageAt(int i) { return wxPoint(50 + 90 * i, 45); }
    wxPoint EntryAt(int k)
    {
        return CLibraryPainter(view).GetObjectRect(k, frame->library->GetVirtualSize()).GetPosition() + wxPoint(45, 40);
    }
    std::string Selection() const { return Dump(view->GetSelectionMap()); }
    std::string PageOrder() const
    {
        std::string order;
        for (int i = 0; i < root->GetPageCount(); ++i)
            order += (i ? " " : "") + root->GetPageAt(i)->Get(NPropId::ip_Title).utf8_string();
        return order;
    }

    CViewTestManager m;
    CQuilloDocument* doc = nullptr;
    CMainView* view = nullptr;
    std::shared_ptr<CLuDocRoot> root;
    CPanesFrame* frame = nullptr;
};

}  // namespace quillo_test
