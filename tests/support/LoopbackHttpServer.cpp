// The loopback HTTP server of the tests: one connection at a time, POSIX sockets.

#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quillo_test {

namespace {

int BindLoopback(int& port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (fd >= 0)
            close(fd);
        return -1;
    }
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

void SendAll(int fd, const std::string& text)
{
    size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += static_cast<size_t>(n);
    }
}

}  // namespace

CLoopbackHttpServer::CLoopbackHttpServer()
{
    m_listen = BindLoopback(m_port);
    if (m_listen >= 0 && listen(m_listen, 8) == 0)
        m_thread = std::thread([this] { Run(); });
}

CLoopbackHttpServer::~CLoopbackHttpServer()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listen >= 0)
        close(m_listen);
}

void CLoopbackHttpServer::SetBody(const std::string& body)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_body = body;
}

std::string CLoopbackHttpServer::Address(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

void CLoopbackHttpServer::Run()
{
    while (!m_stop) {
        pollfd waiting{m_listen, POLLIN, 0};
        if (poll(&waiting, 1, 50) <= 0)
            continue;
        const int client = accept(m_listen, nullptr, nullptr);
        if (client < 0)
            continue;
        // Reads the request head.
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos && !m_stop) {
            pollfd readable{client, POLLIN, 0};
            if (poll(&readable, 1, 50) <= 0)
                continue;
            const ssize_t n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            request.append(buffer, static_cast<size_t>(n));
        }
        ++m_hits;
        const EMode mode = m_mode;
        if (mode == EMode::NeverAnswer) {
            while (!m_stop) {
                pollfd readable{client, POLLIN, 0};
                if (poll(&readable, 1, 50) > 0 && recv(client, buffer, sizeof buffer, 0) <= 0)
                    break;  // the client gave up
            }
        } else if (mode == EMode::NotFound) {
            SendAll(client, "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found");
        } else {
            std::string body;
            if (mode == EMode::Oversize) {
                body = "[linux]\nus=9.9.9\n" + std::string(200 * 1024, '#');
            } else {
                std::lock_guard<std::mutex> lock(m_mutex);
                body = m_body;
            }
            // Oversize sends no length, so only the reader's own limit stops it.
            std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n";
            if (mode != EMode::Oversize)
                head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
            SendAll(client, head + "\r\n" + body);
        }
        close(client);
    }
}

int ClosedLoopbackPort()
{
    int port = 0;
    const int fd = BindLoopback(port);
    if (fd >= 0)
        close(fd);
    return port;
}

}  // namespace quillo_test
