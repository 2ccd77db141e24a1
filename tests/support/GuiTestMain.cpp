// Entry point of the GUI test programs: takes a display and user folders of the program's own
// (tests/support/TestDisplay.h), sets up a wx application (no main loop of its own) so that
// tests can create real windows on that display, then runs GoogleTest.

#include "StartAfresh.h"
#include "TestDisplay.h"

#include <gtest/gtest.h>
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

// Waits a few seconds for the X display to accept a connection and holds that connection
// until ReleaseDisplayWait, once the toolkit has its own (see WaitForDisplay.cpp).
bool WaitForDisplay();
void ReleaseDisplayWait();

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests (as the build does to register them) needs no display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    quillo_test::CTestDisplay display;
    wxApp::SetInstance(new CGuiTestApp);
    const bool started =
        !display.Name().empty() && WaitForDisplay() && wxEntryStart(argc, argv) && wxTheApp->CallOnInit();
    ReleaseDisplayWait();
    if (!started) {
        const std::string name = display.Name();
        display.End();
        quillo_test::StartAfreshUpTo(5);
        fprintf(stderr, "GUI tests need a display (DISPLAY is '%s')\n", name.c_str());
        return 1;
    }
    int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
