// The update check: a bounded libcurl request on a worker thread, its answer on the GUI thread.

#include "app/ReleaseCheck.h"

#include <curl/curl.h>
#include <wx/app.h>
#include <wx/convauto.h>
#include <wx/fileconf.h>
#include <wx/mstream.h>
#include <wx/utils.h>

#include "app/AppShell.h"
#include "app/DocManager.h"
#include "resources/LocDependString.h"
#include "toolbox/PrefMan.h"
#include "toolbox/WebAddress.h"
#include "toolbox/WindowUtils.h"

namespace S = NLocDependString;

namespace NReleaseCheck {

namespace {

struct SSink {
    std::string* body;
    bool overflow = false;
};

// Answering with fewer bytes than were delivered makes libcurl fail the transfer. With 60000 bytes
// held, a block of 6000 would make 66000, over the limit of 65536, so none of it is kept; a total
// of exactly 65536 still passes.
size_t Write(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<SSink*>(user);
    const size_t bytes = size * count;
    if (sink->body->size() + bytes > kMaxReplyBytes) {
        sink->overflow = true;
        return 0;  // aborts the transfer
    }
    sink->body->append(data, bytes);
    return bytes;
}

// A non-zero answer makes libcurl abort the transfer. It also calls this while no data arrives, so
// a cancel works on a stalled connection too.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* cancel = static_cast<const std::atomic<bool>*>(user);
    return cancel && cancel->load() ? 1 : 0;
}

}  // namespace

SFetchResult Fetch(const wxString& address, const std::atomic<bool>* cancel)
{
    SFetchResult result;
    if (!luwx::IsSafeWebAddress(address))
        return result;
    // The static runs the global set-up once, before the first handle is made, even if two threads
    // arrive together. A failure is remembered, and later calls return at once.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised)
        return result;
    CURL* curl = curl_easy_init();
    if (!curl)
        return result;
    const std::string url(address.utf8_str());
    SSink sink{&result.body};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    // A redirect is not followed, so its 3xx status reaches the test for 200 below and counts as a
    // failure.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTimeoutSeconds);
    // Keeps libcurl from using signals for its timeouts, which would be unsound on a worker
    // thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // This refuses a reply whose announced length is too large; Write stops one that gives no
    // length and grows past the limit.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxReplyBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // Progress is called only when this option is off, and without it `cancel` would have no
    // effect.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(cancel));
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    // The status stays 0 when no reply came. A partial or refused body is cleared, so a caller
    // cannot mistake it for an answer.
    result.ok = code == CURLE_OK && status == 200 && !sink.overflow;
    if (!result.ok)
        result.body.clear();
    return result;
}

wxString ReadVersion(const std::string& reply, const wxString& group, const wxString& lang)
{
    wxMemoryInputStream stream(reply.data(), reply.size());
    wxFileConfig ini(stream, wxConvAuto());
    ini.SetPath("/" + group);
    return ini.Read(lang, wxString());
}

wxString CheckAddress()
{
    wxString address;
    // Tests point the check at a server of their own; nothing else may move it.
    if (wxGetEnv("QUILLO_VERSION_CHECK_URL", &address) && luwx::IsLoopbackWebAddress(address))
        return address;
    return S::rs_version_check_url;
}

}  // namespace NReleaseCheck

CReleaseChecker& CReleaseChecker::Instance()
{
    static CReleaseChecker checker;
    return checker;
}

void CReleaseChecker::Start(bool manual)
{
    // The worker itself does not touch m_running; it is reset in the callback on the GUI thread,
    // so a plain bool is enough.
    if (m_running)
        return;
    if (!manual && (!CPrefMan::GetPreference(CPrefMan::prefCheckUpdates) ||
                    CPrefMan::GetPreference(CPrefMan::prefWhenUpdatesChecked) == CPrefMan::GetIntDate()))
        return;
    // A finished thread stays joinable until joined, and assigning over a joinable std::thread
    // ends the program.
    if (m_worker.joinable())
        m_worker.join();  // the last one has ended (m_running is false)
    m_running = true;
    // Each check gets a flag of its own, shared with its callbacks. An answer still queued from a
    // cancelled check finds its own flag set, even if another check has started since.
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    const auto cancel = m_cancel;
    const wxString address = NReleaseCheck::CheckAddress();
    m_worker = std::thread([this, manual, cancel, address] {
        auto result = NReleaseCheck::Fetch(address, cancel.get());
        if (cancel->load() || !wxTheApp)
            return;
        // The flag is tested again on the GUI thread, because Shutdown may come after the answer
        // was queued and before it is handled.
        wxTheApp->CallAfter([this, manual, cancel, result] {
            if (cancel->load())
                return;
            // Cleared before the return below and before Finish opens its message boxes; otherwise
            // a dropped answer would block later checks.
            m_running = false;
            // Asked from a document window that has gone since: nobody is left to answer.
            if (auto* manager = CQuilloApp::CLuDocManager::Get(); manager && manager->GetWindowList().empty())
                return;
            Finish(manual, result);
        });
    });
}

// The flag must be set before the join, or the join could wait for the whole request to time out.
// An answer already queued is dropped by its flag, so m_running is reset here instead.
void CReleaseChecker::Shutdown()
{
    if (m_cancel)
        m_cancel->store(true);
    if (m_worker.joinable())
        m_worker.join();
    m_running = false;
}

void CReleaseChecker::Finish(bool manual, const NReleaseCheck::SFetchResult& result)
{
    // A failed fetch leaves the stored date alone, so the next automatic check tries again. Only a
    // manual check reports the failure.
    if (!result.ok) {
        if (manual)
            luwx::MessageBox(S::msg_e_failed_to_get_latestversion, wxOK | wxICON_INFORMATION | wxCENTRE);
        return;
    }
    // The site was reached: today's check is done, whatever the reply holds.
    CPrefMan::SetPreference(CPrefMan::prefWhenUpdatesChecked, CPrefMan::GetIntDate());
    const wxString latest = NReleaseCheck::ReadVersion(result.body, S::rs_version_platform, S::rs_version_lang);
    if (CCompareVersion(S::rs_quillo_app_version) < CCompareVersion(latest)) {
        const int answer =
            luwx::MessageBox(S::msg_ask_access_latest_version_page, wxYES_NO | wxICON_QUESTION | wxCENTRE);
        // The page opened comes from the string table; the reply only decides whether the question
        // is asked.
        if (answer == wxYES)
            NAppShell::Seams().launch(NAppShell::WithScheme(S::rs_new_release_url), true);
    } else if (manual) {
        luwx::MessageBox(S::msg_no_newer_version, wxOK | wxICON_INFORMATION | wxCENTRE);
    }
}
