#pragma once
// A web page served once to the local browser: a tiny HTTP server on 127.0.0.1 (never any
// other address) at a port the system picks, under a random path of 128 bits that only the
// holder of Url() knows. It runs on a thread of its own from construction.
//
// The address is a secret and goes on no command line: the browser is handed LauncherUrl(), a
// file readable by this user alone (mode 0600 in a folder of mode 0700) that sends the browser
// on to Url(). The file goes as soon as the server stops.
//
// The first GET of that path gets the page, with Cache-Control: no-store, and the server stops
// listening at once. Every other request (another path, another method, a head that is too
// long, damaged or too slow to arrive) gets 404 and leaves the page in place. Connections are
// served side by side, each with its own short time limit, so that idle ones hold up nobody;
// beyond kMaxConnections open at once the oldest is dropped. When the page has not been
// fetched within the lifetime, the server stops all the same. The clock (of the lifetime and
// of each connection's limit) is a parameter so that tests can move time on.

#include "toolbox/TempFileCreator.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <wx/string.h>

class COneShotPage {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // The longest request head read; a longer one gets 404.
    static constexpr size_t kMaxHead = 8192;
    // How long one connection may take to send its head.
    static constexpr std::chrono::milliseconds kHeadTimeout{2000};
    // Connections kept open at once.
    static constexpr size_t kMaxConnections = 16;
    // How long the page waits for its fetch by default.
    static constexpr std::chrono::seconds kDefaultLifetime{60};

    // Starts serving the HTML text (UTF-8). IsServing() is false when no socket could be
    // opened or the launcher file not written; nothing runs then.
    explicit COneShotPage(std::string html, std::chrono::steady_clock::duration lifetime = kDefaultLifetime,
                          Clock clock = &std::chrono::steady_clock::now);
    // Stops serving, if it still does, waits for the thread and removes the launcher file.
    ~COneShotPage();

    COneShotPage(const COneShotPage&) = delete;
    COneShotPage& operator=(const COneShotPage&) = delete;

    // "http://127.0.0.1:<port>/<random path>"; empty when nothing is served.
    const std::string& Url() const { return m_url; }
    // The "file://" address of the launcher file, and its path; empty when nothing is served.
    const wxString& LauncherUrl() const { return m_launcherUrl; }
    const wxString& LauncherPath() const { return m_launcherPath; }
    int Port() const { return m_port; }
    // The address the socket is bound to, as the system reports it ("127.0.0.1").
    const std::string& BoundAddress() const { return m_boundAddress; }
    // True until the page has been fetched or its lifetime has run out.
    bool IsServing() const { return m_serving; }
    // True once the page went out.
    bool WasFetched() const { return m_fetched; }
    // Waits up to the timeout for the server to stop; answers whether it stopped.
    bool WaitUntilStopped(std::chrono::milliseconds timeout) const;

private:
    struct SConnection;

    bool WriteLauncher();
    void RemoveLauncher();
    void Run();
    // Reads what the connection has sent; once its head is complete (or can no longer be),
    // queues the answer: the page when it is asked for and still left. True when it is the page.
    bool Read(SConnection& connection, bool pageLeft);

    std::string m_html;
    std::string m_path;
    std::string m_url;
    std::string m_boundAddress;
    luwx::luTempDirCreator m_launcherFolder;
    wxString m_launcherPath;
    wxString m_launcherUrl;
    int m_port = 0;
    int m_listener = -1;
    std::chrono::steady_clock::time_point m_deadline;
    Clock m_clock;
    std::atomic<bool> m_serving{false};
    std::atomic<bool> m_fetched{false};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
