#pragma once
// Web addresses the program sends something to (a site it signs in to, the update check),
// read as addresses: scheme, user part, host and port, not matched as text. Only http and
// https, never with a user part ("http://127.0.0.1:@elsewhere/" is a user part followed by
// another host); https goes anywhere, plain http only to this computer.

#include <optional>
#include <string>
#include <wx/string.h>

namespace luwx {

struct SWebAddress {
    std::string scheme;  // "http" or "https", in lower case
    std::string host;    // a name or dotted IPv4 address, or an IPv6 address without brackets
    int port = 0;        // 0 when none is given
    std::string rest;    // from the first "/", "?" or "#" after the host on; may be empty
};

// The parts of an absolute http or https address; none for another scheme, a user part, an
// empty or malformed host, a port outside 1 to 65535, or spaces or control characters.
std::optional<SWebAddress> ParseWebAddress(const wxString& address);

// True for a host that is this computer: "localhost", 127.x.y.z in four decimal parts, ::1.
bool IsLoopbackHost(const std::string& host);

// The bytes of a percent-encoded text ("%2F" for "/"); none when an escape is broken (a "%"
// not followed by two hexadecimal digits).
std::optional<std::string> PercentDecoded(const std::string& encoded);

// https to any host, or http to this computer.
bool IsSafeWebAddress(const wxString& address);
// http or https to this computer.
bool IsLoopbackWebAddress(const wxString& address);

}  // namespace luwx
