#pragma once
// The toolkit started once for a benchmark program that needs a display (fonts, windows): false
// where there is no DISPLAY or the toolkit would not start, and the benchmark then skips.

#include <cstdlib>
#include <wx/app.h>
#include <wx/init.h>

inline bool HaveDisplay()
{
    static const bool ready = [] {
        if (!std::getenv("DISPLAY"))
            return false;
        int argc = 1;
        char name[] = "quillo_bench";
        char* argv[] = {name, nullptr};
        wxApp::SetInstance(new wxApp);
        return wxEntryStart(argc, argv);
    }();
    return ready;
}
