#pragma once
// Helpers for tests that drive real windows: a fixture that turns the toolkit's assertion
// failures into test failures (the toolkit would otherwise open a modal report that hangs a
// headless run), a way to let the toolkit process its pending events for a while, acting
// inside modal dialogs, a mouse click, and a screenshot of a window as the screen shows it,
// written under the build folder.

#include <cstdlib>
#include <functional>
#include <list>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/clipbrd.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/stopwatch.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace quillo_test {

// Lets the toolkit handle pending events (input, painting, timers) for about the given time.
inline void PumpEvents(int milliseconds = 50)
{
    wxStopWatch watch;
    do {
        // The test programs run no main loop; yielding makes a temporary one.
        wxYield();
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    } while (watch.Time() < milliseconds);
}

// Lets the toolkit handle pending events until the condition holds, looking every 50 ms; the
// guard time only ends a wait whose event never comes. Answers whether the last look found the
// condition (each look asks once: a condition such as "the playing movie shows red" may not
// hold at a second asking).
inline bool PumpEventsUntil(const std::function<bool()>& condition, int guardMs)
{
    for (wxStopWatch watch;; PumpEvents(50)) {
        if (condition())
            return true;
        if (watch.Time() >= guardMs)
            return false;
    }
}

// Gives the keyboard focus of the display to a shown top-level window, found by its title
// among this process's windows (the test display has no window manager to do it), so that
// simulated keys reach it. Give the window a title of its own. False when that failed.
inline bool FocusTopLevel(wxTopLevelWindow* window)
{
    window->Raise();
    PumpEvents(50);
    const std::string command = "xdotool search --pid " + std::to_string(::getpid()) + " --onlyvisible --name '^" +
                                window->GetTitle().utf8_string() + "$' windowfocus --sync >/dev/null 2>&1";
    const bool focused = std::system(command.c_str()) == 0;
    PumpEvents(50);
    return focused;
}

// The folder that screenshots go to: the one the environment variable QUILLO_SCREENSHOT_DIR
// names, else "screenshots" in the build folder; never the source tree or the folder the test
// runs in. Within it each test has a folder of its own, named after the test, so that tests
// running side by side that take a shot of the same name (one fixture's helper, say) never
// remove or read each other's. Created when missing.
inline std::string ScreenshotDir()
{
    const char* named = std::getenv("QUILLO_SCREENSHOT_DIR");
    std::string dir = named && *named ? named : QUILLO_DEFAULT_SCREENSHOT_DIR;
    if (const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info()) {
        std::string folder = std::string(test->test_suite_name()) + "." + test->name();
        for (char& c : folder)
            if (c == '/')
                c = '_';
        dir = (std::filesystem::path(dir) / folder).string();
    }
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    return dir;
}

// Where the screenshot of that file name goes.
inline std::string ScreenshotPath(const std::string& name)
{
    return (std::filesystem::path(ScreenshotDir()) / name).string();
}

// An area of the screen saved as a PNG file of that name in ScreenshotDir(). Read from the
// display server each time (ImageMagick's import): the toolkit's screen DC keeps showing what
// it read first. False when it could not be written.
inline bool SaveScreenArea(const wxRect& area, const std::string& name)
{
    const std::string path = ScreenshotPath(name);
    std::filesystem::remove(path);
    const std::string command = "import -window root -crop " + std::to_string(area.width) + "x" +
                                std::to_string(area.height) + "+" + std::to_string(area.x) + "+" +
                                std::to_string(area.y) + " +repage 'png:" + path + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0 && std::filesystem::exists(path);
}

// The window's area of the screen saved as a PNG file of that name in ScreenshotDir().
inline bool SaveScreenshot(wxWindow* window, const std::string& name)
{
    return SaveScreenArea(window->GetScreenRect(), name);
}

// Base fixture of window tests: a toolkit assertion fails the running test instead of
// opening the toolkit's report dialog.
class CGuiTest : public ::testing::Test {
protected:
    void SetUp() override { m_previous = wxSetAssertHandler(&CGuiTest::OnAssert); }
    void TearDown() override { wxSetAssertHandler(m_previous); }

private:
    static void OnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                         const wxString& msg)
    {
        ADD_FAILURE_AT(file.utf8_string().c_str(), line)
            << "toolkit assertion in " << func.utf8_string() << ": " << cond.utf8_string() << " " << msg.utf8_string();
    }

    wxAssertHandler_t m_previous = nullptr;
};

// Runs the test's action on every modal dialog shown while it lives, from inside the dialog's
// modal loop once it is on screen; a dialog still open the guard time (5 s unless given) after
// the action ended is ended with wxID_ABORT, so a missed step fails the test instead of hanging
// it. The guard counts from the action's end, so a loaded machine that runs the action slowly
// does not cut it short.
class CWhileModal : public wxModalDialogHook {
public:
    explicit CWhileModal(std::function<void(wxDialog*)> action, int guardMs = 5000)
        : m_action(std::move(action)), m_guardMs(guardMs)
    {
        Register();
    }
    ~CWhileModal() override { Unregister(); }

    std::vector<wxString> opened;  // class names of the dialogs shown, in order

protected:
    // Each dialog gets timers of its own, so that dialogs opened one after the other, or one
    // from inside another, are each answered once.
    int Enter(wxDialog* dialog) override
    {
        opened.push_back(dialog->GetClassInfo()->GetClassName());
        STimers& timers = m_timers.emplace_back();
        timers.act.Bind(wxEVT_TIMER, [this, dialog, &timers](wxTimerEvent&) {
            // The dialog is on screen once the toolkit says so (looked at again every 50 ms,
            // at most for a minute); the timers live until the dialog's modal loop ends.
            if (!dialog->IsShownOnScreen() && timers.shownLooks++ < 1200) {
                timers.act.StartOnce(50);
                return;
            }
            m_action(dialog);
            if (dialog->IsModal())
                timers.guard.StartOnce(m_guardMs);
        });
        timers.act.StartOnce(400);
        timers.guard.Bind(wxEVT_TIMER, [dialog](wxTimerEvent&) {
            if (dialog->IsModal())
                dialog->EndModal(wxID_ABORT);
        });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override
    {
        if (!m_timers.empty())
            m_timers.pop_back();
    }

private:
    struct STimers {
        wxTimer act, guard;
        int shownLooks = 0;
    };
    std::function<void(wxDialog*)> m_action;
    int m_guardMs;
    std::list<STimers> m_timers;  // one per dialog open, innermost last
};

// Answers every message box at once with the given answer (wxID_OK, wxID_YES, wxID_NO,
// wxID_CANCEL), without showing it, and keeps its text; other dialogs go on. The check, when
// given, runs at each box, while the program waits for the answer.
class CMessageBoxAnswerer : public wxModalDialogHook {
public:
    explicit CMessageBoxAnswerer(int answer = wxID_OK, std::function<void()> check = {})
        : m_answer(answer), m_check(std::move(check))
    {
        Register();
    }
    ~CMessageBoxAnswerer() override { Unregister(); }

    std::vector<wxString> messages;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
        if (!box)
            return wxID_NONE;
        messages.push_back(box->GetMessage());
        if (m_check)
            m_check();
        return m_answer;
    }
    void Exit(wxDialog*) override {}

private:
    int m_answer;
    std::function<void()> m_check;
};

// Moves the mouse to that point of the screen and clicks there with the left button.
inline void ClickAtScreen(const wxPoint& point)
{
    wxUIActionSimulator sim;
    sim.MouseMove(point);
    // The click lands wherever the pointer is: on a busy display the move may still be on its
    // way, so wait until the display reports the pointer there (for at most ten seconds).
    wxStopWatch watch;
    while (wxGetMousePosition() != point && watch.Time() < 10000)
        PumpEvents(10);
    wxYield();
    sim.MouseClick();
}

// Moves the mouse to the middle of the window and clicks it with the left button.
inline void ClickOn(wxWindow* window)
{
    const wxRect area = window->GetScreenRect();
    ClickAtScreen(wxPoint(area.x + area.width / 2, area.y + area.height / 2));
}

// Presses a button of the dialog (found by its id) as a click would, without the mouse, and
// lets the toolkit handle what follows.
inline void PressButton(wxWindow* dialog, int id)
{
    wxWindow* button = dialog->FindWindow(id);
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent pressed(wxEVT_BUTTON, id);
    pressed.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(pressed);
    PumpEvents(20);
}

// Fixture of clipboard tests: the clipboard is emptied after each test, so that no test reads
// what another left behind.
class CClipboardGuiTest : public CGuiTest {
protected:
    void TearDown() override
    {
        {
            wxClipboardLocker locker;
            if (!!locker)
                wxTheClipboard->Clear();
        }
        CGuiTest::TearDown();
    }
};

}  // namespace quillo_test
