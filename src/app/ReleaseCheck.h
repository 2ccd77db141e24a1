#pragma once
// The update check: asks the product's web site for the newest released version on a worker
// thread, compares it with the running version and offers the fixed download page when a newer
// release exists. The request is https (or http for a loopback address given by tests), follows
// no redirect, verifies the certificate and host, gives up after 10 seconds and reads at most
// 64 KiB; the reply is only read as text. The answer comes back to the GUI thread, which keeps
// running meanwhile.

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <wx/string.h>

namespace NReleaseCheck {

// The most a reply may hold, and the connect and whole-request time limits in seconds.
constexpr size_t kMaxReplyBytes = 64 * 1024;
constexpr long kTimeoutSeconds = 10;

struct SFetchResult {
    bool ok = false;  // status 200 within the limits
    std::string body;
};

// One GET with the limits above; `cancel` (when given) aborts it early. Only https, or http to
// this computer (luwx::IsSafeWebAddress); nothing is asked otherwise.
SFetchResult Fetch(const wxString& address, const std::atomic<bool>* cancel = nullptr);

// The version under [group] key `lang` of an INI text (encoding found automatically); empty
// when the group or key is missing.
wxString ReadVersion(const std::string& reply, const wxString& group, const wxString& lang);

// The address asked: the environment's QUILLO_VERSION_CHECK_URL when it is an address on this
// computer (luwx::IsLoopbackWebAddress), else the string table's rs_version_check_url.
wxString CheckAddress();

}  // namespace NReleaseCheck

// Runs at most one check at a time for the process.
class CReleaseChecker {
public:
    static CReleaseChecker& Instance();

    // manual: asked from the Help menu, reports every outcome. The automatic check runs only
    // when allowed and not yet done today. A check while one runs starts nothing.
    void Start(bool manual);
    bool IsRunning() const { return m_running; }
    // Stops a running request (it ends within moments) and drops its result; waits for the
    // worker. Called when the program ends.
    void Shutdown();

private:
    CReleaseChecker() = default;
    void Finish(bool manual, const NReleaseCheck::SFetchResult& result);

    std::thread m_worker;
    std::shared_ptr<std::atomic<bool>> m_cancel;
    bool m_running = false;
};
