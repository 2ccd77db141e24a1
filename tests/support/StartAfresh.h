#pragma once
// Starting a test program again from the beginning: the toolkit's start on a busy X server
// fails now and then without a word, and a failed start cannot be retried in one process.
// Programs without a window of their own that still need the toolkit (fonts measured at the
// screen's resolution) start it once with StartToolkitOnce.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include <wx/app.h>
#include <wx/init.h>

namespace quillo_test {

// Runs this program again with the arguments it was started with, at most `limit` times in
// a row (counted in the environment); returns only when the limit is reached or exec fails.
inline void StartAfreshUpTo(int limit)
{
    const char* tries = std::getenv("QUILLO_GUI_START_TRIES");
    const int done = tries ? std::atoi(tries) : 0;
    if (done >= limit)
        return;
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> args;
    for (size_t start = 0; start < all.size();) {
        const size_t end = all.find('\0', start);
        args.push_back(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    setenv("QUILLO_GUI_START_TRIES", std::to_string(done + 1).c_str(), 1);
    usleep(300 * 1000);
    execv("/proc/self/exe", argv.data());
    perror("test program could not start afresh");
}

// Starts the toolkit once for the whole program (a plain application object, no window);
// a start that fails runs the program afresh up to five times. True once it has started.
inline bool StartToolkitOnce()
{
    static const bool started = [] {
        static int argc = 1;
        static char name[] = "quillo_test";
        static char* argv[] = {name, nullptr};
        wxApp::SetInstance(new wxApp);
        if (wxEntryStart(argc, argv))
            return true;
        StartAfreshUpTo(5);
        return false;
    }();
    return started;
}

}  // namespace quillo_test
