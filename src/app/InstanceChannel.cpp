/*
 * Carries document paths from one process to another over the toolkit's local-socket IPC. Send
 * opens a connection on a fixed topic, issues one Execute per path and disconnects. In the
 * listening process CServer accepts that topic with a new CConnection, whose OnExec checks each
 * text and queues the open callback on the application object. The sending and receiving sides
 * apply the same length and count limits.
 */
#include "app/InstanceChannel.h"

#include <wx/app.h>
#include <wx/ipc.h>

namespace NInstanceChannel {

namespace {

const wxString kTopic = "open";

class CConnection : public wxConnection {
public:
    explicit CConnection(std::function<void(const wxString&)> open) : m_open(std::move(open)) {}

    bool OnExec(const wxString& /*topic*/, const wxString& data) override
    {
        // The count belongs to this connection and rises only for accepted texts: with a limit of
        // 64, the 65th is refused.
        if (data.empty() || data.length() > kMaxPathLength || m_count >= kMaxDocuments)
            return false;
        ++m_count;
        // Opening may ask the user; the sender is answered first.
        if (wxTheApp)
            wxTheApp->CallAfter([open = m_open, data] { open(data); });
        return true;
    }

private:
    std::function<void(const wxString&)> m_open;
    size_t m_count = 0;
};

class CServer : public wxServer {
public:
    explicit CServer(std::function<void(const wxString&)> open) : m_open(std::move(open)) {}
    wxConnectionBase* OnAcceptConnection(const wxString& topic) override
    {
        return topic == kTopic ? new CConnection(m_open) : nullptr;
    }

private:
    std::function<void(const wxString&)> m_open;
};

}  // namespace

wxString SocketPath(const wxString& lockFolder)
{
    return lockFolder.empty() ? wxString() : lockFolder + "/open.socket";
}

std::unique_ptr<wxTCPServer> Listen(const wxString& socketPath, std::function<void(const wxString&)> open)
{
    if (socketPath.empty())
        return nullptr;
    auto server = std::make_unique<CServer>(std::move(open));
    if (!server->Create(socketPath))
        return nullptr;
    return server;
}

bool Send(const wxString& socketPath, const std::vector<wxString>& paths)
{
    if (socketPath.empty())
        return false;
    wxClient client;
    std::unique_ptr<wxConnectionBase> connection(client.MakeConnection("localhost", socketPath, kTopic));
    if (!connection)
        return false;
    size_t sent = 0;
    for (const wxString& path : paths) {
        if (sent == kMaxDocuments)
            break;
        // An overlong or refused path is skipped without using up the allowance, and does not
        // change the result.
        if (path.length() <= kMaxPathLength && connection->Execute(path))
            ++sent;
    }
    connection->Disconnect();
    return true;
}

}  // namespace NInstanceChannel
