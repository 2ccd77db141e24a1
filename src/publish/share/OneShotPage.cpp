#include "publish/share/OneShotPage.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

// How often the waiting thread looks at the clock and the stop request.
constexpr int kTickMs = 50;
// How long a connection that has its answer may go on sending before it is closed.
constexpr std::chrono::milliseconds kDrainTime{500};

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

// A file path as a "file://" address: every byte but letters, digits, "/-._~" percent-encoded.
wxString FileUrl(const std::string& path)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const unsigned char c : path) {
        if ((std::isalnum(c) && c < 0x80) || std::strchr("/-._~", c))
            url += static_cast<char>(c);
        else
            url += {'%', kHex[c >> 4], kHex[c & 15]};
    }
    return wxString::FromUTF8(url);
}

const char kNotFound[] =
    "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n";

}  // namespace

struct COneShotPage::SConnection {
    int fd = -1;
    std::string head;
    // When the head must be in, on the page's clock.
    std::chrono::steady_clock::time_point limit;
    // The answer once it is known, and how much of it went out.
    std::string reply;
    size_t sent = 0;
    bool answered = false;
    // Sent and the sending side shut: what the client still sends is read, for a short while,
    // before closing (a connection closed with unread input is reset, and the reset can
    // destroy the reply in flight).
    bool draining = false;
    std::chrono::steady_clock::time_point drainUntil;
};

COneShotPage::COneShotPage(std::string html, std::chrono::steady_clock::duration lifetime, Clock clock)
    : m_html(std::move(html)), m_clock(std::move(clock))
{
    m_path = RandomPath();
    if (m_path.empty())
        return;
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_listener < 0)
        return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, static_cast<int>(kMaxConnections)) != 0 ||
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
    if (!WriteLauncher()) {
        ::close(m_listener);
        m_listener = -1;
        m_url.clear();
        return;
    }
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
    RemoveLauncher();
    std::fill(m_html.begin(), m_html.end(), '\0');
}

bool COneShotPage::WriteLauncher()
{
    const wxString folder = m_launcherFolder.CreateTempDir(true);
    if (folder.empty())
        return false;
    const wxString path = folder + "/sign-in.html";
    const std::string native(path.fn_str());
    const int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    m_launcherPath = path;
    const std::string text =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><meta name=\"referrer\" content=\"no-referrer\">"
        "<meta http-equiv=\"refresh\" content=\"0;url=" +
        m_url +
        "\"></head>\n"
        "<body><script>location.replace(\"" +
        m_url +
        "\");</script>"
        "<a href=\"" +
        m_url + "\">" + m_url + "</a></body></html>\n";
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0)
            break;
        written += static_cast<size_t>(n);
    }
    if (::close(fd) != 0 || written != text.size()) {
        RemoveLauncher();
        return false;
    }
    m_launcherUrl = FileUrl(native);
    return true;
}

void COneShotPage::RemoveLauncher()
{
    if (m_launcherPath.empty())
        return;
    const std::string native(m_launcherPath.fn_str());
    ::unlink(native.c_str());
    ::rmdir(native.substr(0, native.rfind('/')).c_str());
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
    std::vector<SConnection> open;
    bool served = false;
    const auto closeAt = [&open](size_t i) {
        ::close(open[i].fd);
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
    };
    while (!m_stop && m_clock() < m_deadline && !(served && open.empty())) {
        std::vector<pollfd> waiting;
        for (const SConnection& c : open)
            waiting.push_back({c.fd, static_cast<short>(c.answered && !c.draining ? POLLOUT : POLLIN), 0});
        if (m_listener >= 0)
            waiting.push_back({m_listener, POLLIN, 0});
        ::poll(waiting.data(), waiting.size(), kTickMs);

        // Each connection moves on by what it can do now; the list is walked backwards so that
        // closing one leaves the others' places in `waiting` as they were.
        for (size_t i = open.size(); i-- > 0;) {
            SConnection& c = open[i];
            const short events = waiting[i].revents;
            if (!c.answered) {
                if (events & (POLLIN | POLLHUP | POLLERR))
                    served = Read(c, !served) || served;
                if (!c.answered && m_clock() >= c.limit) {
                    c.reply = kNotFound;
                    c.answered = true;
                }
            }
            if (c.answered && !c.draining) {
                const ssize_t n =
                    ::send(c.fd, c.reply.data() + c.sent, c.reply.size() - c.sent, MSG_NOSIGNAL | MSG_DONTWAIT);
                if (n > 0)
                    c.sent += static_cast<size_t>(n);
                if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
                    closeAt(i);
                    continue;
                }
                if (c.sent == c.reply.size()) {
                    std::fill(c.reply.begin(), c.reply.end(), '\0');
                    ::shutdown(c.fd, SHUT_WR);
                    c.draining = true;
                    c.drainUntil = std::chrono::steady_clock::now() + kDrainTime;
                }
            }
            if (c.draining) {
                char buffer[1024];
                ssize_t n;
                while ((n = ::recv(c.fd, buffer, sizeof buffer, MSG_DONTWAIT)) > 0) {
                }
                const bool waitMore = n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
                if (!waitMore || std::chrono::steady_clock::now() >= c.drainUntil)
                    closeAt(i);
            }
        }

        if (served && m_listener >= 0) {
            // The page is on its way: nobody else is let in, and those waiting are sent off.
            ::close(m_listener);
            m_listener = -1;
            for (size_t i = open.size(); i-- > 0;)
                if (!open[i].answered)
                    closeAt(i);
            m_fetched = true;
        }
        if (m_listener >= 0 && (waiting.back().revents & POLLIN)) {
            for (int fd; (fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0;) {
                // A crowd of connections drops its oldest, never the newest: the browser's
                // own request comes in one piece, so it is answered before it could be dropped.
                if (open.size() >= kMaxConnections)
                    closeAt(0);
                SConnection c;
                c.fd = fd;
                c.limit = m_clock() + kHeadTimeout;
                open.push_back(std::move(c));
            }
        }
    }
    for (size_t i = open.size(); i-- > 0;)
        closeAt(i);
    if (m_listener >= 0)
        ::close(m_listener);
    m_listener = -1;
    RemoveLauncher();
    // The page may hold a secret: it is not kept once it can no longer be served.
    std::fill(m_html.begin(), m_html.end(), '\0');
    m_html.clear();
    m_serving = false;
}

bool COneShotPage::Read(SConnection& connection, bool pageLeft)
{
    bool ended = false;
    while (connection.head.size() < kMaxHead) {
        char buffer[1024];
        const ssize_t n =
            ::recv(connection.fd, buffer, std::min(sizeof buffer, kMaxHead - connection.head.size()), MSG_DONTWAIT);
        if (n <= 0) {
            ended = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
            break;
        }
        connection.head.append(buffer, static_cast<size_t>(n));
    }
    const bool complete = connection.head.find("\r\n\r\n") != std::string::npos;
    if (!complete && !ended && connection.head.size() < kMaxHead)
        return false;  // more to come
    connection.answered = true;
    // Only "GET /<path> HTTP/1.x" earns the page.
    const std::string expected = "GET /" + m_path + " HTTP/1.";
    const std::string line = connection.head.substr(0, connection.head.find("\r\n"));
    const bool wanted = complete && line.size() == expected.size() + 1 &&
                        SameSecret(line.substr(0, expected.size()), expected) &&
                        (line.back() == '0' || line.back() == '1');
    if (!wanted || !pageLeft) {
        connection.reply = kNotFound;
        return false;
    }
    connection.reply =
        "HTTP/1.1 200 OK\r\n"
        "Content-Type: text/html; charset=utf-8\r\n"
        "Content-Length: " +
        std::to_string(m_html.size()) +
        "\r\n"
        "Cache-Control: no-store\r\n"
        "Pragma: no-cache\r\n"
        "Referrer-Policy: no-referrer\r\n"
        "X-Content-Type-Options: nosniff\r\n"
        "Connection: close\r\n\r\n" +
        m_html;
    return true;
}
