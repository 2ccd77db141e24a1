#include "publish/OneShotPage.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// How often the waiting thread looks at the clock and the stop request.
constexpr int kTickMs = 50;

// 128 random bits from the system's source, as 32 hexadecimal digits; empty when it fails.
std::string RandomPath()
{
    unsigned char bytes[16];
    size_t got = 0;
    while (got < sizeof bytes) {
        const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n <= 0)
            return {};
        got += static_cast<size_t>(n);
    }
    static const char digits[] = "0123456789abcdef";
    std::string path;
    for (unsigned char b : bytes) {
        path += digits[b >> 4];
        path += digits[b & 15];
    }
    return path;
}

void SendAll(int connection, const std::string& text)
{
    size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = ::send(connection, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += static_cast<size_t>(n);
    }
}

// Equal texts, compared in a time that does not depend on where they first differ.
bool SameSecret(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (size_t i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

// Ends the reply and reads what the client still sends, for a short while, before closing: a
// connection closed with unread input is reset, and the reset can destroy the reply in flight.
void CloseGently(int connection)
{
    ::shutdown(connection, SHUT_WR);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    size_t drained = 0;
    while (drained < 65536 && std::chrono::steady_clock::now() < giveUp) {
        pollfd waiting{connection, POLLIN, 0};
        if (::poll(&waiting, 1, kTickMs) <= 0)
            continue;
        char buffer[1024];
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        drained += static_cast<size_t>(n);
    }
    ::close(connection);
}

const char kNotFound[] =
    "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n";

}  // namespace

COneShotPage::COneShotPage(std::string html, std::chrono::steady_clock::duration lifetime, Clock clock)
    : m_html(std::move(html)), m_clock(std::move(clock))
{
    m_path = RandomPath();
    if (m_path.empty())
        return;
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listener < 0)
        return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 8) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(m_listener);
        m_listener = -1;
        return;
    }
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    m_boundAddress = text;
    m_port = ntohs(address.sin_port);
    m_url = "http://127.0.0.1:" + std::to_string(m_port) + "/" + m_path;
    m_deadline = m_clock() + lifetime;
    m_serving = true;
    m_thread = std::thread(&COneShotPage::Run, this);
}

COneShotPage::~COneShotPage()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        ::close(m_listener);
    std::fill(m_html.begin(), m_html.end(), '\0');
}

bool COneShotPage::WaitUntilStopped(std::chrono::milliseconds timeout) const
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (m_serving) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void COneShotPage::Run()
{
    while (!m_stop && m_clock() < m_deadline) {
        pollfd waiting{m_listener, POLLIN, 0};
        if (::poll(&waiting, 1, kTickMs) <= 0)
            continue;
        const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        const bool served = Answer(connection);
        CloseGently(connection);
        if (served) {
            m_fetched = true;
            break;
        }
    }
    ::close(m_listener);
    m_listener = -1;
    // The page may hold a secret: it is not kept once it can no longer be served.
    std::fill(m_html.begin(), m_html.end(), '\0');
    m_html.clear();
    m_serving = false;
}

bool COneShotPage::Answer(int connection)
{
    // The head, up to its blank line, read within the time allowed and the size allowed.
    std::string head;
    const auto giveUp = std::chrono::steady_clock::now() + kHeadTimeout;
    bool complete = false;
    while (!complete && head.size() < kMaxHead && !m_stop) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd waiting{connection, POLLIN, 0};
        if (::poll(&waiting, 1, static_cast<int>(std::min<long long>(left.count(), kTickMs))) <= 0)
            continue;
        char buffer[1024];
        const ssize_t n = ::recv(connection, buffer, std::min(sizeof buffer, kMaxHead - head.size()), 0);
        if (n <= 0)
            break;
        head.append(buffer, static_cast<size_t>(n));
        complete = head.find("\r\n\r\n") != std::string::npos;
    }
    // Only "GET /<path> HTTP/1.x" earns the page.
    const std::string expected = "GET /" + m_path + " HTTP/1.";
    const std::string line = head.substr(0, head.find("\r\n"));
    const bool wanted = complete && line.size() == expected.size() + 1 &&
                        SameSecret(line.substr(0, expected.size()), expected) &&
                        (line.back() == '0' || line.back() == '1');
    if (!wanted) {
        SendAll(connection, kNotFound);
        return false;
    }
    SendAll(connection,
            "HTTP/1.1 200 OK\r\n"
            "Content-Type: text/html; charset=utf-8\r\n"
            "Content-Length: " + std::to_string(m_html.size()) + "\r\n"
            "Cache-Control: no-store\r\n"
            "Pragma: no-cache\r\n"
            "Referrer-Policy: no-referrer\r\n"
            "X-Content-Type-Options: nosniff\r\n"
            "Connection: close\r\n\r\n" + m_html);
    return true;
}
