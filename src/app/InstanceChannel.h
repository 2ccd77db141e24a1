#pragma once
// How a second launch of the program hands the documents named on its command line to the
// instance already running for the same user: a local socket in the owner-only lock folder
// (only that user can reach it). The running instance takes each text as a command-line
// argument again, so only existing ".qlo" files open.

#include <functional>
#include <memory>
#include <vector>
#include <wx/string.h>

class wxTCPServer;  // the toolkit's local-socket server (wxServer)

namespace NInstanceChannel {

// Longest path and most documents one launch may hand over; more is dropped.
constexpr size_t kMaxPathLength = 4096;
constexpr size_t kMaxDocuments = 64;

// The socket's path in the lock folder; empty for an empty folder.
wxString SocketPath(const wxString& lockFolder);

// Listens at the path (a stale socket there is replaced); every path received is handed to
// open on the GUI thread, after the message that carried it was answered. Null when the socket
// could not be made.
std::unique_ptr<wxTCPServer> Listen(const wxString& socketPath, std::function<void(const wxString&)> open);

// Hands the paths to the instance listening at the socket; false when none answered.
bool Send(const wxString& socketPath, const std::vector<wxString>& paths);

}  // namespace NInstanceChannel
