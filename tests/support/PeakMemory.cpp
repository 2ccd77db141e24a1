// The process memory figures of the tests: /proc/PID/status read, the peak reset through
// /proc/PID/clear_refs and checked.

#include "support/PeakMemory.h"

#include <fstream>

namespace quillo_test {

namespace {

// VmRSS and VmHWM read from one reading of the status, so that they belong to one moment.
struct SHeldAndPeak {
    uint64_t held = 0, peak = 0;
};

SHeldAndPeak ReadHeldAndPeak(pid_t pid)
{
    SHeldAndPeak figures;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            figures.held = std::stoull(line.substr(6));
        else if (line.rfind("VmHWM:", 0) == 0)
            figures.peak = std::stoull(line.substr(6));
    }
    return figures;
}

// How far the peak may stand above what the process holds right after the reset: the process
// may run on between the write and the reading, and let go of a little of what it held.
constexpr uint64_t kResetToleranceKibibytes = 8 * 1024;

}  // namespace

uint64_t StatusKibibytes(pid_t pid, const std::string& name)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(name + ":", 0) == 0)
            return std::stoull(line.substr(name.size() + 1));
    return 0;
}

long PeakKibibytes(pid_t pid)
{
    return static_cast<long>(StatusKibibytes(pid, "VmHWM"));
}

CPeakSince::CPeakSince(pid_t pid) : m_pid(pid)
{
    const SHeldAndPeak before = ReadHeldAndPeak(pid);
    {
        std::ofstream clear("/proc/" + std::to_string(pid) + "/clear_refs");
        clear << "5";
        clear.close();
        if (!clear)
            m_why = "the system does not let the peak memory of process " + std::to_string(pid) + " be reset";
    }
    const SHeldAndPeak after = ReadHeldAndPeak(pid);
    m_held = after.held;
    if (!m_why.empty())
        return;
    if (after.held == 0 || after.peak == 0)
        m_why = "the system does not tell the memory of process " + std::to_string(pid);
    else if (after.peak > after.held + kResetToleranceKibibytes)
        m_why = "the peak memory of process " + std::to_string(pid) + " stayed at " + std::to_string(after.peak) +
                " KiB after its reset (it holds " + std::to_string(after.held) + " KiB; " +
                std::to_string(before.peak) + " KiB before)";
}

uint64_t CPeakSince::PeakKibibytes() const
{
    return StatusKibibytes(m_pid, "VmHWM");
}

uint64_t CPeakSince::GrowthKibibytes() const
{
    const uint64_t peak = PeakKibibytes();
    return peak > m_held ? peak - m_held : 0;
}

}  // namespace quillo_test
