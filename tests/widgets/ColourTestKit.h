#pragma once
// What the colour button and colour dialog window tests share: a fixture with a window and a
// configuration in a scratch file, and a way to answer the modal dialogs a click opens.

#include "support/GuiTestKit.h"
#include "support/TestPaths.h"

#include <functional>
#include <vector>
#include <wx/dialog.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/panel.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

namespace quillo_test {

// Answers every modal dialog shown while it lives, from inside the dialog's modal loop, with
// the test's action; a dialog still open after a few seconds is ended with wxID_ABORT, so a
// missed step fails the test instead of hanging it.
class CAnswerDialogs : public wxModalDialogHook {
public:
    explicit CAnswerDialogs(std::function<void(wxDialog*)> answer) : m_answer(std::move(answer)) { Register(); }
    ~CAnswerDialogs() override { Unregister(); }

    std::vector<wxString> opened;  // class names of the dialogs shown, in order

protected:
    int Enter(wxDialog* dialog) override
    {
        opened.push_back(dialog->GetClassInfo()->GetClassName());
        m_act.Bind(wxEVT_TIMER, [this, dialog](wxTimerEvent&) { m_answer(dialog); });
        m_act.StartOnce(200);
        m_guard.Bind(wxEVT_TIMER, [dialog](wxTimerEvent&) {
            if (dialog->IsModal())
                dialog->EndModal(wxID_ABORT);
        });
        m_guard.StartOnce(5000);
        return wxID_NONE;
    }
    void Exit(wxDialog*) override
    {
        m_act.Stop();
        m_guard.Stop();
    }

private:
    std::function<void(wxDialog*)> m_answer;
    wxTimer m_act, m_guard;
};

// Moves the mouse to the middle of the window and clicks it with the left button.
inline void ClickCentreOf(wxWindow* window)
{
    wxUIActionSimulator sim;
    const wxRect area = window->GetScreenRect();
    sim.MouseMove(area.x + area.width / 2, area.y + area.height / 2);
    wxYield();
    sim.MouseClick();
}

// A shown frame with a panel, and the application configuration in a scratch file.
class CColourGuiTest : public CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        delete wxConfigBase::Set(new wxFileConfig("QuilloTest", "", (scratch / "colours.conf").string(), "",
                                                  wxCONFIG_USE_LOCAL_FILE));
        frame = new wxFrame(nullptr, wxID_ANY, "colour test", wxPoint(0, 0), wxSize(420, 160));
        panel = new wxPanel(frame);
        frame->Show();
        PumpEvents(50);
    }
    void TearDown() override
    {
        frame->Destroy();
        PumpEvents(30);
        delete wxConfigBase::Set(nullptr);
        CGuiTest::TearDown();
    }

    wxConfigBase* Config() const { return wxConfigBase::Get(false); }

    CScratchDir scratch;
    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
};

}  // namespace quillo_test
