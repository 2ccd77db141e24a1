#pragma once
// The memory a process holds and the most it has held, from its /proc status (VmRSS, VmHWM), and
// the measure of what one step of work costs it at its peak: the peak is set back to what the
// process holds before the step (5 written to its clear_refs), and the reset is checked, since a
// system may refuse or ignore it and the peak would then still be the earlier one.

#include <cstdint>
#include <string>
#include <sys/types.h>

namespace quillo_test {

// A figure of the process's status in KiB ("VmRSS", "VmHWM"); 0 when the system does not tell.
uint64_t StatusKibibytes(pid_t pid, const std::string& name);

// The most memory a process has held, in KiB (VmHWM); 0 when the system does not tell.
long PeakKibibytes(pid_t pid);

// The peak of a process from the moment it is made: what the process held then, and the most it
// has held since. Made, it sets the process's peak back to what it holds and reads the reset back.
class CPeakSince {
public:
    explicit CPeakSince(pid_t pid);

    // Whether the peak came down to what the process held; when not, the reason, for a skip.
    bool Reset() const { return m_why.empty(); }
    const std::string& Why() const { return m_why; }
    // What the process held when this was made, in KiB.
    uint64_t HeldKibibytes() const { return m_held; }
    // The most the process has held since, in KiB.
    uint64_t PeakKibibytes() const;
    // How far that peak stands above what the process held when this was made, in KiB.
    uint64_t GrowthKibibytes() const;

private:
    pid_t m_pid;
    uint64_t m_held = 0;
    std::string m_why;
};

}  // namespace quillo_test
