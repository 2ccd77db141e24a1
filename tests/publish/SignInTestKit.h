#pragma once
// Stand-ins for what the sharing-site sign-in reaches outside the program: a secret store in
// memory, a loopback HTTP server in the site's place, a plain HTTP client, a browser that
// fetches the sign-in page and posts its form, a clock that tests move on, and a folder scan
// for a secret left in files.

#include "publish/share/SecretStore.h"
#include "publish/share/OneShotPage.h"
#include "support/TestPaths.h"

#include <arpa/inet.h>
#include <atomic>
#include <cctype>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <regex>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <wx/config.h>
#include <wx/fileconf.h>

namespace quillo_test {

// A secret store in memory; with answers false it behaves as a desktop without one.
class CMemorySecretStore : public ISecretStore {
public:
    bool answers = true;
    std::map<wxString, wxString> kept;

    bool Store(const wxString& id, const wxString& password) override
    {
        if (!answers)
            return false;
        kept.clear();
        kept[id] = password;
        return true;
    }
    std::optional<wxString> Lookup(const wxString& id) override
    {
        if (!answers || !kept.count(id))
            return std::nullopt;
        return kept[id];
    }
    bool Clear() override
    {
        if (!answers)
            return false;
        kept.clear();
        return true;
    }
};

// A clock that stands still until a test moves it on.
class CFakeClock {
public:
    COneShotPage::Clock Fn()
    {
        return [this] { return m_start + std::chrono::milliseconds(m_elapsedMs.load()); };
    }
    void Advance(std::chrono::milliseconds by) { m_elapsedMs += by.count(); }

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    std::atomic<long long> m_elapsedMs{0};
};

struct SHttpReply {
    bool connected = false;
    int status = 0;
    std::string head;
    std::string body;
};

// Sends the raw request to address:port and reads the whole reply (the server closes the
// connection). Not connected when nobody listens there.
inline SHttpReply HttpExchange(int port, const std::string& request, const char* address = "127.0.0.1")
{
    SHttpReply reply;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, address, &to.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        ::close(fd);
        return reply;
    }
    reply.connected = true;
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    ::shutdown(fd, SHUT_WR);
    std::string all;
    for (;;) {
        pollfd waiting{fd, POLLIN, 0};
        if (::poll(&waiting, 1, 10000) <= 0)
            break;
        char buffer[4096];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        all.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    const size_t end = all.find("\r\n\r\n");
    reply.head = all.substr(0, end);
    reply.body = end == std::string::npos ? std::string() : all.substr(end + 4);
    if (reply.head.rfind("HTTP/1.", 0) == 0 && reply.head.size() > 12)
        reply.status = std::stoi(reply.head.substr(9, 3));
    return reply;
}

struct SUrl {
    int port = 0;
    std::string path;
};

// "http://127.0.0.1:<port>/<path>" taken apart; port 0 for anything else.
inline SUrl ParseLoopbackUrl(const std::string& url)
{
    static const std::regex form(R"(http://127\.0\.0\.1:(\d+)(/.*))");
    std::smatch parts;
    if (!std::regex_match(url, parts, form))
        return {};
    return {std::stoi(parts[1]), parts[2]};
}

inline SHttpReply HttpGet(const std::string& url)
{
    const SUrl at = ParseLoopbackUrl(url);
    return HttpExchange(at.port, "GET " + at.path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
}

// The file path of a "file://" address, its %XX escapes decoded.
inline std::string FilePathOf(const std::string& url)
{
    if (url.rfind("file://", 0) != 0)
        return {};
    std::string path;
    for (size_t i = 7; i < url.size(); ++i) {
        if (url[i] == '%' && i + 2 < url.size()) {
            path += static_cast<char>(std::stoi(url.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            path += url[i];
        }
    }
    return path;
}

// Where a launcher file (a page that sends the browser on at once) sends the browser: the
// address of its refresh; empty when the file is missing or says nothing of the kind.
inline std::string LauncherTarget(const std::string& fileUrl)
{
    std::ifstream in(FilePathOf(fileUrl), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::smatch found;
    static const std::regex refresh(R"re(<meta http-equiv="refresh" content="0;url=([^"]*)">)re");
    const std::string page = text.str();
    return std::regex_search(page, found, refresh) ? std::string(found[1]) : std::string();
}

// The value of a header of the reply ("" when absent), name matched exactly.
inline std::string HeaderOf(const SHttpReply& reply, const std::string& name)
{
    std::istringstream lines(reply.head);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind(name + ": ", 0) == 0)
            return line.substr(name.size() + 2);
    }
    return {};
}

inline std::string HtmlUnescaped(std::string text)
{
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [from, to] : entities)
        for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += std::strlen(to))
            text.replace(at, std::strlen(from), to);
    return text;
}

// application/x-www-form-urlencoded, as a browser writes it.
inline std::string FormEncoded(const std::string& text)
{
    std::string encoded;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '*') {
            encoded += static_cast<char>(c);
        } else if (c == ' ') {
            encoded += '+';
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            encoded += hex;
        }
    }
    return encoded;
}

// The fields of an application/x-www-form-urlencoded body, in order.
inline std::vector<std::pair<std::string, std::string>> FormFields(const std::string& body)
{
    auto decode = [](const std::string& text) {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '+')
                out += ' ';
            else if (text[i] == '%' && i + 2 < text.size())
                out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)), i += 2;
            else
                out += text[i];
        }
        return out;
    };
    std::vector<std::pair<std::string, std::string>> fields;
    std::istringstream parts(body);
    for (std::string part; std::getline(parts, part, '&');) {
        const size_t eq = part.find('=');
        fields.emplace_back(decode(part.substr(0, eq)), eq == std::string::npos ? "" : decode(part.substr(eq + 1)));
    }
    return fields;
}

// A web site on 127.0.0.1: records every request and answers 200 with a short page.
class CLoopbackSite {
public:
    struct SRequest {
        std::string line;
        std::string head;
        std::string body;
    };

    CLoopbackSite()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 8);
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Run(); });
    }
    ~CLoopbackSite()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_listener);
    }

    // The base address to hand to the sign-in.
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }

    std::vector<SRequest> Requests()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }
    // Waits until at least count requests arrived; false on time-out.
    bool WaitForRequests(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(20))
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (Requests().size() < count)
            if (std::chrono::steady_clock::now() > end)
                return false;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return true;
    }

private:
    void Run()
    {
        while (!m_stop) {
            pollfd waiting{m_listener, POLLIN, 0};
            if (::poll(&waiting, 1, 20) <= 0)
                continue;
            const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                Serve(fd);
                ::close(fd);
            }
        }
    }
    void Serve(int fd)
    {
        std::string all;
        size_t headEnd = std::string::npos;
        size_t wanted = 0;
        for (;;) {
            if (headEnd != std::string::npos && all.size() >= headEnd + 4 + wanted)
                break;
            pollfd waiting{fd, POLLIN, 0};
            if (::poll(&waiting, 1, 3000) <= 0)
                return;
            char buffer[4096];
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                return;
            all.append(buffer, static_cast<size_t>(n));
            if (headEnd == std::string::npos && (headEnd = all.find("\r\n\r\n")) != std::string::npos) {
                static const std::regex length(R"(\r\ncontent-length:\s*(\d+))", std::regex::icase);
                std::smatch found;
                const std::string head = all.substr(0, headEnd);
                if (std::regex_search(head, found, length))
                    wanted = std::stoul(found[1]);
            }
        }
        SRequest request{all.substr(0, all.find("\r\n")), all.substr(0, headEnd), all.substr(headEnd + 4, wanted)};
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_requests.push_back(request);
        }
        const std::string page = "<html><body>Welcome</body></html>";
        const std::string reply =
            "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(page.size()) +
            "\r\nConnection: close\r\n\r\n" + page;
        ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
    }

    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::vector<SRequest> m_requests;
    std::thread m_thread;
};

// A browser without script: fetches the page at the address it is handed (following a local
// file that sends it on), reads its form and posts the form's fields to the form's address, as
// the page's own script would.
class CFormPostingBrowser {
public:
    std::vector<std::string> openedUrls;
    // Request lines this browser sent.
    std::vector<std::string> requestLines;
    SHttpReply page;

    bool Open(const wxString& url)
    {
        openedUrls.push_back(url.utf8_string());
        return true;
    }

    // Fetches the latest address and posts its form; false when there was no form to post.
    bool FollowLatest()
    {
        if (openedUrls.empty())
            return false;
        const std::string address =
            openedUrls.back().rfind("file://", 0) == 0 ? LauncherTarget(openedUrls.back()) : openedUrls.back();
        const SUrl at = ParseLoopbackUrl(address);
        requestLines.push_back("GET " + at.path + " HTTP/1.1");
        page = HttpGet(address);
        std::smatch found;
        static const std::regex action(R"re(<form method="post" action="([^"]*)")re");
        if (page.status != 200 || !std::regex_search(page.body, found, action))
            return false;
        const SUrl target = ParseLoopbackUrl(HtmlUnescaped(found[1]));
        std::string body;
        static const std::regex input(R"re(<input type="hidden" name="([^"]*)" value="([^"]*)">)re");
        for (auto it = std::sregex_iterator(page.body.begin(), page.body.end(), input); it != std::sregex_iterator();
             ++it)
            body += (body.empty() ? "" : "&") + FormEncoded(HtmlUnescaped((*it)[1])) + "=" +
                    FormEncoded(HtmlUnescaped((*it)[2]));
        requestLines.push_back("POST " + target.path + " HTTP/1.1");
        HttpExchange(target.port, requestLines.back() +
                                      "\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                                      "Content-Length: " +
                                      std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        return true;
    }
};

// A configuration kept in a scratch file for the life of the object, in place of the user's.
class CScratchConfig {
public:
    CScratchConfig() : m_file((m_dir / "quillo.conf").string())
    {
        delete wxConfigBase::Set(new wxFileConfig("QuilloTest", "", m_file, "", wxCONFIG_USE_LOCAL_FILE));
    }
    ~CScratchConfig() { delete wxConfigBase::Set(nullptr); }
    CScratchConfig(const CScratchConfig&) = delete;
    CScratchConfig& operator=(const CScratchConfig&) = delete;

    const std::filesystem::path& Dir() const { return m_dir.Path(); }
    // The file as written so far.
    std::string Text() const
    {
        std::ifstream in(m_file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    CScratchDir m_dir;
    std::string m_file;
};

// The files below the folder whose bytes contain the text (unreadable ones are skipped).
inline std::vector<std::string> FilesHolding(const std::filesystem::path& folder, const std::string& text)
{
    std::vector<std::string> holding;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(
             folder, std::filesystem::directory_options::skip_permission_denied, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file(error) || it->file_size(error) > (16u << 20))
            continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        if (bytes.str().find(text) != std::string::npos)
            holding.push_back(it->path().string());
    }
    return holding;
}

}  // namespace quillo_test
