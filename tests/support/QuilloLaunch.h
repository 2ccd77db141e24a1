#pragma once
// The launch helper of tests that start the Quillo program itself: each launch gets folders of
// its own (HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME and an owner-only
// XDG_RUNTIME_DIR under one temporary root), a configuration that asks no update question, a
// recording "xdg-open" first on PATH, the X11 backend and a hard time limit. The program runs
// as shipped, with its effect modules, player and shipped files beside it; a test that wants a
// folder of fixtures in their place sets QUILLO_MODULE_DIR to the folders' "modules" (empty
// until the test fills it). Only the process started here is ever killed, by its id.
//
// Waits end on the program's own signs: a window is there once it is shown and the program's
// event loop has gone to sleep with nothing left to do (its first idle has passed), and every
// key, text or click step returns once the program is idle again. The allowances are minutes,
// so a loaded machine is waited for; a program that ends or never shows the window fails at once
// or after the allowance.

#include "support/PeakMemory.h"  // PeakKibibytes, which the program tests read

#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace quillo_test {

// How long a test waits for the program to show a window, take in a step or end: generous, since
// the wait ends as soon as the program is there.
constexpr int kProgramWaitMilliseconds = 180000;

#ifdef QUILLO_EXECUTABLE
// The program the launches start: the executable of this build (a test target defines the macro).
inline const char* const kQuilloProgram = QUILLO_EXECUTABLE;
#endif

// The titles of the program's windows, as WaitWindow's patterns: a document window is titled
// "<document> - Quillo3"; the start-up dialog and the message boxes "Quillo3" (errors "Quillo3
// Error").
inline const char* const kDocumentWindowTitle = " - Quillo3$";
inline const char* const kStartupTitle = "^Quillo3$";
inline const char* const kMessageTitle = "^Quillo3( Error)?$";
// The pattern of the document window of the named document.
inline std::string DocumentWindowTitle(const std::string& document)
{
    return "^" + document + " - Quillo3$";
}

// The folders one or more launches share; removed with the object.
struct SLaunchFolders {
    SLaunchFolders();
    ~SLaunchFolders();
    SLaunchFolders(const SLaunchFolders&) = delete;
    SLaunchFolders& operator=(const SLaunchFolders&) = delete;

    // modules: a folder for fixtures, used only where a test points QUILLO_MODULE_DIR at it.
    std::string root, home, config, data, cache, runtime, modules, bin;
    std::string record;  // what the recording xdg-open got: one argument a line, "--" after each call
    // The lines the recording xdg-open wrote so far.
    std::vector<std::string> Recorded() const;
};

class CQuilloLaunch {
public:
    // The program (its path), its folders, and the hard limit after which it is killed.
    CQuilloLaunch(std::string executable, const SLaunchFolders& folders, int hardLimitSeconds = 900);
    // Kills the process when it still runs.
    ~CQuilloLaunch();
    CQuilloLaunch(const CQuilloLaunch&) = delete;
    CQuilloLaunch& operator=(const CQuilloLaunch&) = delete;

    // Variables set (or, with no value, removed) over the launch's own.
    std::map<std::string, std::optional<std::string>> environment;

    // Starts the program with the arguments; false when it could not be started.
    bool Start(const std::vector<std::string>& arguments = {});
    bool Running();
    // The exit status once the process ended within the time; none while it still runs
    // (killed by a signal: 128 + the signal).
    std::optional<int> WaitExit(int milliseconds);
    // Ends the process (SIGKILL) and reaps it.
    void Kill();
    pid_t Pid() const { return m_pid; }
    // What the process wrote to its standard error so far.
    std::string Stderr() const;

    // A shown window of the process whose title matches the extended regular expression, once
    // the program is idle (WaitIdle); 0 when none appeared within the time.
    unsigned long WaitWindow(const std::string& titlePattern, int milliseconds = kProgramWaitMilliseconds);
    // Waits until the program's main thread sleeps in its event loop (blocked in poll with a
    // time-out): every event it had was handled and its idle handlers ran; its other threads are
    // waited for too, for at most a few seconds. False when the time
    // ran out or the program ended. Where the system does not tell (no /proc/PID/syscall), true.
    bool WaitIdle(int milliseconds = kProgramWaitMilliseconds);
    // Whether such a window is shown now.
    bool HasWindow(const std::string& titlePattern);
    // Focuses the window and sends xdotool key names ("ctrl+q"), one at a time as KeysOneByOne
    // does, or types text.
    void Keys(unsigned long window, const std::string& keys);
    void Type(unsigned long window, const std::string& text);
    // Sends the xdotool key names one at a time to whatever has the keyboard now (an open menu
    // holds it), each once the program is idle again after the one before: a key sent sooner can
    // reach the program before the menu it is meant for has opened, and be lost.
    void KeysOneByOne(const std::string& keys);
    // Opens the window's menu bar on its first menu (F10) and walks it with the keys one by one:
    // Right and Left go to the next menus, Down and Up to the entries, Return chooses.
    void WalkMenu(unsigned long window, const std::string& keys);
    // Clicks (repeat times) at a point given in the window's own coordinates; a negative x
    // counts from the right edge.
    void Click(unsigned long window, int x, int y, int repeat = 1);
    // Clicks into the text field at the point (as Click places it), selects the whole of its text
    // with End and Shift+Home, and types the text in its place. A triple click selects it only
    // while the display server stamps its clicks within the desktop's double-click time, which a
    // busy machine does not keep: the typed text then went in beside the old one.
    void ReplaceText(unsigned long window, int x, int y, const std::string& text);
    // Runs xdotool with the arguments (shell words: quote what needs it) and returns once the
    // program has taken in the input and is idle again. False when xdotool failed.
    bool Xdotool(const std::string& arguments);
    // For input sent some other way: the mark to take just before sending it, and the wait, after
    // it was sent, until the program has taken it in and is idle again.
    long long InputMark() const;
    void Settle(long long mark);

private:
    // How long the wait after input looks for the program's main thread to wake before it waits
    // for the program to be idle anyway.
    static constexpr int kWakeGuardMilliseconds = 100;
    // How long a wait for the program to be idle also waits for its other threads to rest.
    static constexpr int kWorkerWaitMilliseconds = 2000;

    void SettleAfterInput(long long switchesBefore);

    std::string m_executable;
    const SLaunchFolders& m_folders;
    int m_limit;
    pid_t m_pid = -1;
    std::optional<int> m_status;
    std::string m_stderr;
    long long m_started = 0;
};

// How often the process's main thread has given up its processor so far (each sleep in its event
// loop counts one, so a change tells that it woke); -1 when the system does not say.
long long ProcessSwitches(pid_t pid);

// Waits until the process's main thread sleeps in its event loop, as CQuilloLaunch::WaitIdle
// does for a started program; true also when the system does not tell or the process is gone.
bool WaitProcessIdle(pid_t pid, int milliseconds = kProgramWaitMilliseconds);

// Waits until a helper process (a window manager, a drag's source) and the program have handled
// what was sent: the helper idle, then the program, and again until the helper stayed asleep all
// through a round (what the helper passes on wakes the program, and the program's answer the
// helper). False when that did not come within the time.
bool WaitQuiet(pid_t helper, pid_t program, int milliseconds = 60000);

// Runs a shell command and answers its standard output.
std::string CommandOutput(const std::string& command);

// The window that has the keyboard on the display, as the window manager says; 0 for none.
unsigned long ActiveWindow();

// The lines of a program's standard error in which GTK complains (Gtk-CRITICAL, Gtk-WARNING);
// empty when there are none.
std::string GtkComplaints(const std::string& stderrText);

}  // namespace quillo_test
