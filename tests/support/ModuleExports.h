#pragma once
// The symbols a built module exports, as "nm -D --defined-only" lists them.

#include <cstdio>
#include <set>
#include <string>

namespace quillo_test {

// Each exported symbol as "<kind> <name>" ("T GetEffect"); ok is false when nm failed.
inline std::set<std::string> ExportedSymbols(const std::string& path, bool* ok = nullptr)
{
    std::set<std::string> exported;
    const std::string command = "nm -D --defined-only '" + path + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        if (ok)
            *ok = false;
        return exported;
    }
    char line[1024];
    while (fgets(line, sizeof line, pipe)) {
        char kind = 0;
        char name[1000] = {};
        if (sscanf(line, "%*s %c %999s", &kind, name) == 2)
            exported.insert(std::string(1, kind) + " " + name);
    }
    const int status = pclose(pipe);
    if (ok)
        *ok = status == 0;
    return exported;
}

}  // namespace quillo_test
