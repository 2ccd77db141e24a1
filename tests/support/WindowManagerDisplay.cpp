// Xvfb started with -displayfd (the server picks a free number and writes it to a pipe), openbox
// started on it, and the few window-manager queries the tests need.

#include "support/WindowManagerDisplay.h"

#include "support/QuilloLaunch.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <sys/wait.h>

namespace quillo_test {

namespace {

// Returns the child's pid, or -1 when the fork failed, which End ignores. A program that cannot be
// run shows only as exit status 127, so callers notice it by its silence. keepFd reaches the child
// as descriptor 3.
pid_t Spawn(const std::vector<std::string>& argv, int keepFd = -1)
{
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    // Child: quiet, its own process group so that ending it ends what it started.
    ::setpgid(0, 0);
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
    }
    // A descriptor that is already 3 is left alone: closing it here would take it from the
    // program.
    if (keepFd >= 0 && keepFd != 3) {
        ::dup2(keepFd, 3);
        ::close(keepFd);
    }
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
}

// The negative pid signals the whole group; the plain one covers a child that has not yet reached
// setpgid. Afterwards pid is -1, so a second call does nothing.
void End(pid_t& pid)
{
    if (pid <= 0)
        return;
    ::kill(-pid, SIGTERM);
    ::kill(pid, SIGTERM);
    // 50 waits of 40 ms: about two seconds to end by itself before SIGKILL.
    for (int i = 0; i < 50; ++i) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    ::kill(-pid, SIGKILL);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    pid = -1;
}

}  // namespace

CWindowManagerDisplay::CWindowManagerDisplay(int width, int height) : m_width(width), m_height(height)
{
    if (const char* previous = std::getenv("DISPLAY")) {
        // Copied, because the setenv below may invalidate getenv's pointer. The flag tells an
        // empty DISPLAY from an unset one.
        m_previous = previous;
        m_hadPrevious = true;
    }
    int fds[2];
    if (::pipe(fds) != 0)
        return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // No key auto-repeat, as on the test command's displays (tools/test-env.sh): a key whose
    // release a busy machine delays would otherwise be typed again.
    m_server = Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset", "-r"}, fds[1]);
    ::close(fds[1]);
    // The server writes its number once it accepts connections.
    std::string number;
    char c;
    // Blocks until the newline or the end of the pipe. The end can come only because the parent
    // closed its own write end above; a server that dies early then leaves number empty. "99\n"
    // gives ":99".
    while (::read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(fds[0]);
    if (number.empty())
        return;
    m_name = ":" + number;
    ::setenv("DISPLAY", m_name.c_str(), 1);
    m_manager = Spawn({"openbox"});
    // A started process is not yet a working manager, so this asks up to 100 times, 100 ms apart,
    // until it answers by name.
    for (int i = 0; i < 100; ++i) {
        if (CommandOutput("wmctrl -m 2>/dev/null").find("Openbox") != std::string::npos) {
            m_ready = true;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

CWindowManagerDisplay::~CWindowManagerDisplay()
{
    // The manager goes first, while the server it is connected to still runs.
    End(m_manager);
    End(m_server);
    if (m_hadPrevious)
        ::setenv("DISPLAY", m_previous.c_str(), 1);
    else
        ::unsetenv("DISPLAY");
}

void CWindowManagerDisplay::RequestClose(unsigned long window)
{
    std::system(("wmctrl -i -c " + std::to_string(window) + " >/dev/null 2>&1").c_str());
}

bool CWindowManagerDisplay::WaitQuiet(pid_t program, int milliseconds) const
{
    // Qualified because the member's own name hides the free function.
    return quillo_test::WaitQuiet(m_manager, program, milliseconds);
}

bool CWindowManagerDisplay::IsMaximised(unsigned long window)
{
    // A failed xprop gives no match, hence false, as does a window maximised in one direction
    // only.
    const std::string state = CommandOutput("xprop -id " + std::to_string(window) + " _NET_WM_STATE 2>/dev/null");
    return state.find("_NET_WM_STATE_MAXIMIZED_VERT") != std::string::npos &&
           state.find("_NET_WM_STATE_MAXIMIZED_HORZ") != std::string::npos;
}

CWindowManagerDisplay::SRect CWindowManagerDisplay::Geometry(unsigned long window)
{
    // Fields whose lines never come stay 0. For "WIDTH=640", equals is 5 and atoi reads from
    // position 6.
    SRect r;
    std::istringstream geometry(CommandOutput("xdotool getwindowgeometry --shell " + std::to_string(window)));
    for (std::string line; std::getline(geometry, line);) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = line.substr(0, equals);
        const int value = std::atoi(line.c_str() + equals + 1);
        if (key == "X")
            r.x = value;
        else if (key == "Y")
            r.y = value;
        else if (key == "WIDTH")
            r.width = value;
        else if (key == "HEIGHT")
            r.height = value;
    }
    return r;
}

}  // namespace quillo_test
