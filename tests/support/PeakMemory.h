#pragma once
// The peak resident memory of this process, for tests bounded by memory: reset it to what the
// process holds now, do the work, read the peak.

#include <cstdint>
#include <fstream>
#include <string>

namespace quillo_test {

// The peak resident memory of this process since it was last reset, in bytes (0 when unknown).
inline uint64_t PeakResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoull(line.substr(6)) * 1024;
    return 0;
}

// Sets the peak to what the process holds now (writing 5 to clear_refs); false when the
// system does not allow it.
inline bool ResetPeakResident()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.close();
    return bool(clear);
}

}  // namespace quillo_test
