#pragma once
// Helpers for tests that drive real windows: a fixture that turns the toolkit's assertion
// failures into test failures (the toolkit would otherwise open a modal report that hangs a
// headless run), a way to let the toolkit process its pending events for a while, and a
// screenshot of a window as the screen shows it, written under the build folder; a hook that
// acts on a modal dialog once it is up, and a simulated click.

#include <cstdlib>
#include <functional>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/clipbrd.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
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
// runs in. Created when missing.
inline std::string ScreenshotDir()
{
    const char* named = std::getenv("QUILLO_SCREENSHOT_DIR");
    const std::string dir = named && *named ? named : QUILLO_DEFAULT_SCREENSHOT_DIR;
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

// Runs an action once a modal dialog is on screen, and ends any modal loop still running after
// the guard time so that a missed click fails the test instead of hanging it.
class CWhileModal : public wxModalDialogHook {
public:
    explicit CWhileModal(std::function<void(wxDialog*)> action, int guardMs = 5000)
        : m_action(std::move(action)), m_guardMs(guardMs)
    {
        Register();
    }
    ~CWhileModal() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override
    {
        m_act.Bind(wxEVT_TIMER, [this, dialog](wxTimerEvent&) { m_action(dialog); });
        m_act.StartOnce(400);
        m_guard.Bind(wxEVT_TIMER, [dialog](wxTimerEvent&) {
            if (dialog->IsModal())
                dialog->EndModal(wxID_ABORT);
        });
        m_guard.StartOnce(m_guardMs);
        return wxID_NONE;
    }
    void Exit(wxDialog*) override
    {
        m_act.Stop();
        m_guard.Stop();
    }

private:
    std::function<void(wxDialog*)> m_action;
    int m_guardMs;
    wxTimer m_act;
    wxTimer m_guard;
};

// A simulated left click at the middle of the window.
inline void ClickOn(wxWindow* window)
{
    wxUIActionSimulator sim;
    const wxRect area = window->GetScreenRect();
    sim.MouseMove(area.x + area.width / 2, area.y + area.height / 2);
    wxYield();
    sim.MouseClick();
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
            << "toolkit assertion in " << func.utf8_string() << ": " << cond.utf8_string() << " "
            << msg.utf8_string();
    }

    wxAssertHandler_t m_previous = nullptr;
};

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
