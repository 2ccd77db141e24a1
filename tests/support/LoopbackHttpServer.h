#pragma once
// A small HTTP server on 127.0.0.1 for tests of code that asks a web site: it counts the
// requests and answers each as its mode says (serve the body, 404, never answer, or a body far
// larger than any reply should be). Runs on a thread of its own until it is destroyed.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace quillo_test {

class CLoopbackHttpServer {
public:
    enum class EMode { Serve, NotFound, NeverAnswer, Oversize };

    CLoopbackHttpServer();
    ~CLoopbackHttpServer();
    CLoopbackHttpServer(const CLoopbackHttpServer&) = delete;
    CLoopbackHttpServer& operator=(const CLoopbackHttpServer&) = delete;

    void SetMode(EMode mode) { m_mode = mode; }
    void SetBody(const std::string& body);
    int Hits() const { return m_hits; }
    int Port() const { return m_port; }
    // "http://127.0.0.1:<port><path>"
    std::string Address(const std::string& path = "/versions.txt") const;

private:
    void Run();

    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_hits{0};
    std::atomic<EMode> m_mode{EMode::Serve};
    std::mutex m_mutex;
    std::string m_body;
    std::thread m_thread;
};

// A port on 127.0.0.1 that nothing listens on (bound once, then closed).
int ClosedLoopbackPort();

}  // namespace quillo_test
