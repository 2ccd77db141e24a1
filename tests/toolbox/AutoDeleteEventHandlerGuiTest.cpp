// Event handlers that remove themselves when their window is destroyed: each leaves once, is
// deleted when idle, and ignores destroy events from no window.

#include "support/GuiTestKit.h"
#include "toolbox/AutoDeleteEventHandler.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

namespace {

// What happened to one handler, kept outside it because the handler deletes itself.
struct SHandlerLog {
    int hookCalls = 0;
    wxWindow* hookWindow = nullptr;
    bool deleted = false;
};

class CLoggingHandler : public luwx::CAutoDeleteEventHandler {
public:
    explicit CLoggingHandler(SHandlerLog& log) : m_log(log) {}
    ~CLoggingHandler() override { m_log.deleted = true; }

protected:
    void OnDestroy(wxWindow* window) override
    {
        ++m_log.hookCalls;
        m_log.hookWindow = window;
    }

private:
    SHandlerLog& m_log;
};

class AutoDeleteEventHandler : public quillo_test::CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "handlers", wxPoint(0, 0), wxSize(300, 200));
        panel = new wxPanel(frame);
        frame->Show();
        quillo_test::PumpEvents(50);
    }
    void TearDown() override
    {
        frame->Destroy();
        quillo_test::PumpEvents(20);
        CGuiTest::TearDown();
    }

    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
};

}  // namespace

TEST_F(AutoDeleteEventHandler, LeavesTheDestroyedWindowAndIsDeletedWhenIdle)
{
    auto* box = new wxTextCtrl(panel, wxID_ANY, "value");
    int ownHandlerCalls = 0;
    box->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& event) {
        ++ownHandlerCalls;
        event.Skip();
    });
    SHandlerLog log;
    box->PushEventHandler(new CLoggingHandler(log));

    box->Destroy();
    EXPECT_EQ(log.hookCalls, 1);
    EXPECT_EQ(log.hookWindow, box);
    EXPECT_EQ(ownHandlerCalls, 1);  // the window's own handlers still see the event
    EXPECT_FALSE(log.deleted);      // not before the next idle time

    wxTheApp->ProcessIdle();
    EXPECT_TRUE(log.deleted);
    EXPECT_EQ(log.hookCalls, 1);
}

TEST_F(AutoDeleteEventHandler, SeveralHandlersOnOneWindowEachLeaveOnce)
{
    auto* box = new wxTextCtrl(panel, wxID_ANY);
    int ownHandlerCalls = 0;
    box->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& event) {
        ++ownHandlerCalls;
        event.Skip();
    });
    SHandlerLog first, second;
    box->PushEventHandler(new CLoggingHandler(first));
    box->PushEventHandler(new CLoggingHandler(second));

    // Destroyed together with its parent.
    panel->DestroyChildren();
    EXPECT_EQ(first.hookCalls, 1);
    EXPECT_EQ(second.hookCalls, 1);
    EXPECT_EQ(ownHandlerCalls, 1);
    wxTheApp->ProcessIdle();
    EXPECT_TRUE(first.deleted);
    EXPECT_TRUE(second.deleted);
}

TEST_F(AutoDeleteEventHandler, LeavesAWindowDeletedDirectly)
{
    // Deleting instead of destroying sends the event from the window's destructor.
    auto* box = new wxTextCtrl(panel, wxID_ANY);
    SHandlerLog log;
    box->PushEventHandler(new CLoggingHandler(log));
    delete box;
    EXPECT_EQ(log.hookCalls, 1);
    wxTheApp->ProcessIdle();
    EXPECT_TRUE(log.deleted);
}

TEST_F(AutoDeleteEventHandler, IgnoresDestroyEventsFromNoWindow)
{
    SHandlerLog log;
    auto* handler = new CLoggingHandler(log);
    wxWindowDestroyEvent event(nullptr);
    handler->ProcessEvent(event);
    EXPECT_EQ(log.hookCalls, 0);

    // Nor does it act on a window it was not pushed onto.
    auto* stranger = new wxTextCtrl(panel, wxID_ANY);
    wxWindowDestroyEvent fromStranger(stranger);
    handler->ProcessEvent(fromStranger);
    EXPECT_EQ(log.hookCalls, 0);
    wxTheApp->ProcessIdle();
    EXPECT_FALSE(log.deleted);
    delete handler;
}
