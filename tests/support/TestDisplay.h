#pragma once
// The X display and the user folders of one window-test program. Each program takes a display
// that no other test program uses at the same time (its own clipboard, focus and windows) and
// folders of its own (HOME, the XDG folders, an owner-only XDG_RUNTIME_DIR), which the
// programs it starts inherit: nothing a window test leaves behind meets the next one, and
// window-test programs started side by side (outside the test command) keep apart.
//
// The test command (tools/test-env.sh) starts a few Xvfb displays and names them in
// QUILLO_TEST_DISPLAYS (":N :M ..."); a program takes the first whose lock file in
// QUILLO_TEST_DISPLAY_LOCKS it can lock, and holds the lock until it ends. Without such a list
// it takes the display of DISPLAY the same way (its lock in the temporary folder). When every
// display it may take is taken, or there is none, it starts an Xvfb of its own, which ends with
// the program.

#include <string>
#include <vector>
#include <sys/types.h>

namespace quillo_test {

class CTestDisplay {
public:
    // Takes a display, points DISPLAY at it and the user folders at new ones; Name() is empty
    // when no display could be had.
    CTestDisplay();
    // Same as End().
    ~CTestDisplay();
    CTestDisplay(const CTestDisplay&) = delete;
    CTestDisplay& operator=(const CTestDisplay&) = delete;

    const std::string& Name() const { return m_name; }  // ":N"
    // Whether the display is a server this program started.
    bool OwnServer() const { return m_server > 0; }
    // Gives the display back (ends an own server), removes the folders and puts the variables
    // back as they were.
    void End();

private:
    bool TakeListed(const std::string& listed);
    bool TakeLocked(const std::string& display, const std::string& lockFile);
    bool StartOwn();
    void MakeFolders();

    std::string m_name, m_root;
    int m_lock = -1;
    pid_t m_server = -1;
    // Variables changed here, with the values they had (and whether they were set).
    struct SSaved {
        std::string name, value;
        bool set = false;
    };
    std::vector<SSaved> m_saved;
    void Set(const std::string& name, const std::string& value);
};

}  // namespace quillo_test
