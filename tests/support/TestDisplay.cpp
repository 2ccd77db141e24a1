// Taking a display for one window-test program: a lock file per display (flock, held while the
// program runs, let go by the system however the program ends) or an Xvfb of its own.

#include "support/TestDisplay.h"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quillo_test {

namespace fs = std::filesystem;

CTestDisplay::CTestDisplay()
{
    const char* listed = std::getenv("QUILLO_TEST_DISPLAYS");
    const char* display = std::getenv("DISPLAY");
    bool taken = false;
    if (listed && *listed) {
        taken = TakeListed(listed);
    } else if (display && *display) {
        std::string name;
        for (const char* c = display; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        const fs::path lock =
            fs::temp_directory_path() / ("quillo-display-" + std::to_string(::getuid()) + "-" + name + ".lock");
        taken = TakeLocked(display, lock.string());
    }
    if (!taken && !StartOwn())
        return;
    Set("DISPLAY", m_name);
    MakeFolders();
}

CTestDisplay::~CTestDisplay()
{
    End();
}

bool CTestDisplay::TakeListed(const std::string& listed)
{
    const char* locks = std::getenv("QUILLO_TEST_DISPLAY_LOCKS");
    if (!locks || !*locks)
        return false;
    std::istringstream names(listed);
    for (std::string name; names >> name;) {
        std::string digits;
        for (char c : name)
            if (std::isdigit(static_cast<unsigned char>(c)))
                digits += c;
        if (TakeLocked(name, std::string(locks) + "/display-" + digits + ".lock"))
            return true;
    }
    return false;
}

bool CTestDisplay::TakeLocked(const std::string& display, const std::string& lockFile)
{
    // Close-on-exec: a program a test starts must not hold the display after the test ends.
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_lock = fd;
    m_name = display;
    return true;
}

bool CTestDisplay::StartOwn()
{
    int fds[2];
    if (::pipe(fds) != 0)
        return false;
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (pid == 0) {
        // The server ends with the test program, however that ends.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(1);
        const int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) {
            ::dup2(null, 0);
            ::dup2(null, 1);
            ::dup2(null, 2);
        }
        ::close(fds[0]);
        if (fds[1] != 3) {
            ::dup2(fds[1], 3);
            ::close(fds[1]);
        }
        // No key auto-repeat, as on the test command's displays (tools/test-env.sh).
        ::execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1600x1200x24", "-nolisten", "tcp", "-noreset",
                 "-r", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    // The server writes its number once it accepts connections; the pipe closes if it fails.
    std::string number;
    char c;
    ssize_t got;
    while ((got = ::read(fds[0], &c, 1)) == 1 || (got < 0 && errno == EINTR))
        if (got == 1 && c != '\n')
            number += c;
        else if (got == 1)
            break;
    ::close(fds[0]);
    m_server = pid;
    if (number.empty()) {
        End();
        return false;
    }
    m_name = ":" + number;
    return true;
}

void CTestDisplay::MakeFolders()
{
    // Under the test command's own home when there is one (removed with it, even after a test
    // was killed), else in the temporary folder.
    const char* base = std::getenv("QUILLO_TEST_HOME_ROOT");
    const fs::path parent = base && *base ? fs::path(base) : fs::temp_directory_path();
    std::string pattern = (parent / "quillo-gui-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        return;
    m_root = pattern;
    const std::string home = m_root + "/home", runtime = m_root + "/run";
    std::error_code ignored;
    for (const std::string& folder : {home, home + "/.config", home + "/.local/share", home + "/.cache", runtime})
        fs::create_directories(folder, ignored);
    ::chmod(runtime.c_str(), 0700);
    Set("HOME", home);
    Set("XDG_CONFIG_HOME", home + "/.config");
    Set("XDG_DATA_HOME", home + "/.local/share");
    Set("XDG_CACHE_HOME", home + "/.cache");
    Set("XDG_RUNTIME_DIR", runtime);
}

void CTestDisplay::Set(const std::string& name, const std::string& value)
{
    const char* old = std::getenv(name.c_str());
    m_saved.push_back({name, old ? old : "", old != nullptr});
    ::setenv(name.c_str(), value.c_str(), 1);
}

void CTestDisplay::End()
{
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
        if (it->set)
            ::setenv(it->name.c_str(), it->value.c_str(), 1);
        else
            ::unsetenv(it->name.c_str());
    }
    m_saved.clear();
    if (!m_root.empty()) {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
        m_root.clear();
    }
    if (m_server > 0) {
        ::kill(m_server, SIGTERM);
        ::waitpid(m_server, nullptr, 0);
        m_server = -1;
    }
    if (m_lock >= 0) {
        ::close(m_lock);
        m_lock = -1;
    }
    m_name.clear();
}

}  // namespace quillo_test
