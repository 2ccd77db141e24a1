// Entry point of the GUI test programs: sets up a wx application (no main loop of its own)
// so that tests can create real windows on the test display, then runs GoogleTest.

#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

namespace {

class CGuiTestApp : public wxApp {
public:
    bool OnInit() override
    {
        wxInitAllImageHandlers();
        // Logged errors go to the test's output; the toolkit's own target would show them in
        // a modal box at the next idle time, which hangs a headless run.
        delete wxLog::SetActiveTarget(new wxLogStderr);
        return true;
    }
};

}  // namespace

// Waits a few seconds for the X display to accept a connection (see WaitForDisplay.cpp).
bool WaitForDisplay();

// The toolkit's start on a busy X server fails now and then without a word, and a failed
// start cannot be retried in the same process: start the program afresh a few times instead.
[[noreturn]] void StartAfresh(const std::vector<std::string>& args, int tries)
{
    setenv("QUILLO_GUI_START_TRIES", std::to_string(tries + 1).c_str(), 1);
    std::vector<char*> argv;
    for (const auto& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    usleep(300 * 1000);
    execv("/proc/self/exe", argv.data());
    perror("GUI tests could not start afresh");
    _exit(1);
}

int main(int argc, char** argv)
{
    const std::vector<std::string> originalArgs(argv, argv + argc);
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests (as the build does to register them) needs no display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    wxApp::SetInstance(new CGuiTestApp);
    if (!WaitForDisplay() || !wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        const char* tries = getenv("QUILLO_GUI_START_TRIES");
        const int done = tries ? atoi(tries) : 0;
        if (done < 5)
            StartAfresh(originalArgs, done);
        fprintf(stderr, "GUI tests need a display (DISPLAY is '%s')\n", getenv("DISPLAY") ? getenv("DISPLAY") : "");
        return 1;
    }
    int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
