// The launch helper of tests that start the Quillo program: folders, environment, process
// control and the window look-ups through xdotool.

#include "support/QuilloLaunch.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <sstream>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace quillo_test {

namespace fs = std::filesystem;

namespace {

long long NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// What the process's main thread does now, from /proc/PID/syscall: asleep in the event loop's
// poll, busy, or unknown (the system does not say).
enum class EMainThread { Asleep, Busy, Unknown };

EMainThread MainThreadState(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
    std::string number, first, second, third;
    if (!(in >> number))
        return EMainThread::Unknown;
    if (number == "running")
        return EMainThread::Busy;
    in >> first >> second >> third;
#if defined(__x86_64__)
    // poll(fds, count, time-out): a zero time-out only looks and goes on. ppoll(fds, count,
    // timespec*, ...): a null time-out waits for good; a pointer is taken as a wait.
    if (number == "7")
        return third != "0x0" ? EMainThread::Asleep : EMainThread::Busy;
    if (number == "271")
        return EMainThread::Asleep;
#elif defined(__aarch64__)
    if (number == "73")
        return EMainThread::Asleep;
#else
    return EMainThread::Unknown;
#endif
    return EMainThread::Busy;
}

// Whether a thread of the process other than the main one runs or waits for a processor or a
// disk (state R or D in /proc/PID/task/TID/stat).
bool OtherThreadWorks(pid_t pid)
{
    std::error_code error;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& entry : fs::directory_iterator(tasks, error)) {
        if (entry.path().filename() == std::to_string(pid))
            continue;
        std::ifstream in(entry.path() / "stat");
        std::string text;
        std::getline(in, text);
        // The state follows the command name, which is in parentheses and may hold spaces.
        const size_t close = text.rfind(')');
        if (close != std::string::npos && close + 2 < text.size() && (text[close + 2] == 'R' || text[close + 2] == 'D'))
            return true;
    }
    return false;
}

std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

long long ProcessSwitches(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    long long switches = -1;
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
            switches = std::max<long long>(switches, 0) + std::atoll(line.substr(line.find(':') + 1).c_str());
    }
    return switches;
}

bool WaitProcessIdle(pid_t pid, int milliseconds)
{
    // Three looks in a row, 20 ms apart, all finding the thread asleep: a single look could fall
    // between two events of a burst.
    const long long end = NowMs() + milliseconds;
    for (int asleep = 0;;) {
        const EMainThread state = MainThreadState(pid);
        if (state == EMainThread::Unknown)
            return true;
        asleep = state == EMainThread::Asleep ? asleep + 1 : 0;
        if (asleep >= 3)
            return true;
        if (NowMs() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool WaitQuiet(pid_t helper, pid_t program, int milliseconds)
{
    const long long end = NowMs() + milliseconds;
    const auto left = [end] { return static_cast<int>(std::max<long long>(end - NowMs(), 0)); };
    while (left() > 0) {
        WaitProcessIdle(helper, left());
        const long long switches = ProcessSwitches(helper);
        WaitProcessIdle(program, left());
        WaitProcessIdle(helper, left());
        if (switches < 0 || ProcessSwitches(helper) == switches)
            return true;
    }
    return false;
}

std::string CommandOutput(const std::string& command)
{
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            output.append(buffer, n);
        ::pclose(pipe);
    }
    return output;
}

unsigned long ActiveWindow()
{
    return std::stoul("0" + CommandOutput("xdotool getactivewindow 2>/dev/null"));
}

std::string GtkComplaints(const std::string& stderrText)
{
    std::istringstream lines(stderrText);
    std::string line, found;
    while (std::getline(lines, line))
        if (line.find("Gtk-CRITICAL") != std::string::npos || line.find("Gtk-WARNING") != std::string::npos)
            found += line + "\n";
    return found;
}

SLaunchFolders::SLaunchFolders()
{
    std::string pattern = (fs::temp_directory_path() / "quillo-launch-XXXXXX").string();
    root = ::mkdtemp(pattern.data());
    home = root + "/home";
    config = root + "/config";
    data = root + "/data";
    cache = root + "/cache";
    runtime = root + "/run";
    modules = root + "/modules";
    bin = root + "/bin";
    record = root + "/xdg-open.txt";
    for (const std::string& folder : {home, config, data, cache, runtime, modules, bin})
        fs::create_directories(folder);
    ::chmod(runtime.c_str(), 0700);
    std::ofstream(config + "/Quillo3.conf") << "[Preferences]\nask check updates=0\n";
    const std::string opener = bin + "/xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> " << Quoted(record)
                          << "; done\necho -- >> " << Quoted(record) << "\n";
    ::chmod(opener.c_str(), 0755);
}

SLaunchFolders::~SLaunchFolders()
{
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

std::vector<std::string> SLaunchFolders::Recorded() const
{
    std::vector<std::string> lines;
    std::ifstream in(record);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

CQuilloLaunch::CQuilloLaunch(std::string executable, const SLaunchFolders& folders, int hardLimitSeconds)
    : m_executable(std::move(executable)), m_folders(folders), m_limit(hardLimitSeconds)
{
    const char* path = std::getenv("PATH");
    environment = {
        {"HOME", folders.home},
        {"XDG_CONFIG_HOME", folders.config},
        {"XDG_DATA_HOME", folders.data},
        {"XDG_CACHE_HOME", folders.cache},
        {"XDG_RUNTIME_DIR", folders.runtime},
        // The program finds its effect modules, player and shipped files beside itself, as
        // when started by the start command; a test that wants a folder of fixtures instead
        // names it.
        {"QUILLO_MODULE_DIR", std::nullopt},
        {"GDK_BACKEND", std::string("x11")},
        {"NO_AT_BRIDGE", std::string("1")},
        {"PATH", folders.bin + ":" + (path ? path : "/usr/bin:/bin")},
    };
}

CQuilloLaunch::~CQuilloLaunch()
{
    Kill();
}

bool CQuilloLaunch::Start(const std::vector<std::string>& arguments)
{
    std::map<std::string, std::string> env;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const size_t equals = text.find('=');
        if (equals != std::string::npos)
            env[text.substr(0, equals)] = text.substr(equals + 1);
    }
    for (const auto& [name, value] : environment) {
        if (value)
            env[name] = *value;
        else
            env.erase(name);
    }
    std::vector<std::string> envText;
    for (const auto& [name, value] : env)
        envText.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& text : envText)
        envp.push_back(text.data());
    envp.push_back(nullptr);
    std::vector<std::string> args{m_executable};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    m_stderr = m_folders.root + "/stderr-" + std::to_string(NowMs()) + ".txt";
    m_status.reset();
    const pid_t parent = ::getpid();
    const int errFd = ::open(m_stderr.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    m_pid = ::fork();
    if (m_pid < 0) {
        ::close(errFd);
        return false;
    }
    if (m_pid == 0) {
        // The program dies with the test, and is never left running past the limit.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);
        ::alarm(static_cast<unsigned>(m_limit));
        if (errFd >= 0)
            ::dup2(errFd, 2);
        ::chdir(m_folders.home.c_str());
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(errFd);
    m_started = NowMs();
    return true;
}

std::optional<int> CQuilloLaunch::WaitExit(int milliseconds)
{
    if (m_status || m_pid <= 0)
        return m_status;
    const long long end = NowMs() + milliseconds;
    do {
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return m_status;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (NowMs() < end);
    return std::nullopt;
}

bool CQuilloLaunch::Running()
{
    return m_pid > 0 && !WaitExit(0);
}

void CQuilloLaunch::Kill()
{
    if (Running()) {
        // Killed, the program always ends, but on a busy machine ending a process of its size
        // took over the 5 s once waited here: the next launch in the same folders then found
        // it still running and handed its documents over instead of opening them.
        const long long killedAt = NowMs();
        ::kill(m_pid, SIGKILL);
        WaitExit(kProgramWaitMilliseconds);
        if (NowMs() - killedAt > 5000)
            std::cerr << "the killed program took " << NowMs() - killedAt << " ms to end\n";
    }
}

std::string CQuilloLaunch::Stderr() const
{
    std::ifstream in(m_stderr);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool CQuilloLaunch::HasWindow(const std::string& titlePattern)
{
    if (m_pid <= 0)
        return false;
    const std::string out = CommandOutput("xdotool search --all --pid " + std::to_string(m_pid) +
                                          " --onlyvisible --name " + Quoted(titlePattern) + " 2>/dev/null");
    return !out.empty();
}

unsigned long CQuilloLaunch::WaitWindow(const std::string& titlePattern, int milliseconds)
{
    const long long end = NowMs() + milliseconds;
    do {
        if (m_pid <= 0 || !Running())
            return 0;
        const std::string out = CommandOutput("xdotool search --all --pid " + std::to_string(m_pid) +
                                              " --onlyvisible --name " + Quoted(titlePattern) + " 2>/dev/null");
        if (!out.empty()) {
            WaitIdle(static_cast<int>(std::max<long long>(end - NowMs(), 0)));
            return std::stoul(out);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (NowMs() < end);
    return 0;
}

// After input sent through the X server: xdotool ends only once the server has answered it, so
// the events already wait on the program's connection. The program has taken them in once its
// main thread has been woken since the input began (it is busy, or gave up its processor again);
// the guard only ends the wait for a wake-up that was missed or that input the program ignores
// never causes. Then until it is idle again.
void CQuilloLaunch::SettleAfterInput(long long switchesBefore)
{
    const long long guardEnd = NowMs() + kWakeGuardMilliseconds;
    while (Running() && NowMs() < guardEnd) {
        const EMainThread state = MainThreadState(m_pid);
        const long long switches = ProcessSwitches(m_pid);
        if (state != EMainThread::Asleep || switches < 0 || switches != switchesBefore)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    WaitIdle();
}

long long CQuilloLaunch::InputMark() const
{
    return m_pid > 0 ? ProcessSwitches(m_pid) : -1;
}

bool CQuilloLaunch::Xdotool(const std::string& arguments)
{
    const long long before = InputMark();
    const bool sent = std::system(("xdotool " + arguments + " >/dev/null 2>&1").c_str()) == 0;
    SettleAfterInput(before);
    return sent;
}

void CQuilloLaunch::Settle(long long mark)
{
    SettleAfterInput(mark);
}

bool CQuilloLaunch::WaitIdle(int milliseconds)
{
    // Three looks in a row, 20 ms apart, all finding the thread asleep: a single look could fall
    // between two events of a burst. While the program's other threads work (a file chooser
    // reads a folder, a decoder runs) their result may still come to the main thread: for a
    // while they are waited for too, but a thread that works on and on does not hold the wait
    // longer than that.
    const long long end = NowMs() + milliseconds;
    const long long workersEnd = NowMs() + kWorkerWaitMilliseconds;
    int asleep = 0;
    for (;;) {
        if (m_pid <= 0 || !Running())
            return false;
        const EMainThread state = MainThreadState(m_pid);
        if (state == EMainThread::Unknown)
            return true;
        const bool workersAsleep = NowMs() >= workersEnd || !OtherThreadWorks(m_pid);
        asleep = state == EMainThread::Asleep && workersAsleep ? asleep + 1 : 0;
        if (asleep >= 3)
            return true;
        if (NowMs() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void CQuilloLaunch::Keys(unsigned long window, const std::string& keys)
{
    std::system(("xdotool windowfocus --sync " + std::to_string(window) + " >/dev/null 2>&1").c_str());
    KeysOneByOne(keys);
}

void CQuilloLaunch::Type(unsigned long window, const std::string& text)
{
    const long long before = InputMark();
    std::system(("xdotool windowfocus --sync " + std::to_string(window) + " >/dev/null 2>&1; xdotool type --delay 40 " +
                 Quoted(text) + " >/dev/null 2>&1")
                    .c_str());
    SettleAfterInput(before);
}

void CQuilloLaunch::KeysOneByOne(const std::string& keys)
{
    std::istringstream names(keys);
    for (std::string key; names >> key;) {
        Xdotool("key " + key);
    }
}

void CQuilloLaunch::WalkMenu(unsigned long window, const std::string& keys)
{
    Keys(window, "F10");
    KeysOneByOne(keys);
}

void CQuilloLaunch::Click(unsigned long window, int x, int y, int repeat)
{
    // Moving relative to the window itself places the point in its client area also when a
    // window manager has framed it (the frame's geometry would include the title bar).
    int width = 0;
    if (x < 0) {
        std::istringstream geometry(CommandOutput("xdotool getwindowgeometry --shell " + std::to_string(window)));
        for (std::string line; std::getline(geometry, line);)
            if (line.rfind("WIDTH=", 0) == 0)
                width = std::atoi(line.c_str() + 6);
    }
    const int clientX = x < 0 ? width + x : x;
    const long long before = InputMark();
    std::system(("xdotool mousemove --window " + std::to_string(window) + " " + std::to_string(clientX) + " " +
                 std::to_string(y) + " click --repeat " + std::to_string(repeat) + " 1 >/dev/null 2>&1")
                    .c_str());
    SettleAfterInput(before);
}

void CQuilloLaunch::ReplaceText(unsigned long window, int x, int y, const std::string& text)
{
    Click(window, x, y);
    KeysOneByOne("End shift+Home");
    Type(window, text);
}

}  // namespace quillo_test
