/*
 * Splits http and https addresses into scheme, host, port and rest, and answers questions about
 * them from those parts. ParseWebAddress refuses the whole address at the first part that does not
 * fit, and the two address predicates go through it, so what it refuses is false for both.
 * IsLoopbackHost takes a host as the parser leaves it, an IPv6 one without its brackets.
 * PercentDecoded stands apart and works on plain bytes.
 */
#include "toolbox/WebAddress.h"

#include <arpa/inet.h>
#include <cctype>
#include <cstring>
#include <netinet/in.h>

namespace luwx {

namespace {

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool NameCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
}

}  // namespace

std::optional<SWebAddress> ParseWebAddress(const wxString& address)
{
    const std::string text = address.utf8_string();
    // Compared as unsigned, so that the bytes of non-ASCII characters, negative where char is
    // signed, are not taken for control characters.
    for (const char c : text)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f)
            return std::nullopt;
    const size_t colon = text.find("://");
    if (colon == std::string::npos)
        return std::nullopt;
    SWebAddress parts;
    parts.scheme = Lower(text.substr(0, colon));
    if (parts.scheme != "http" && parts.scheme != "https")
        return std::nullopt;
    const size_t start = colon + 3;
    const size_t end = text.find_first_of("/?#", start);
    const std::string authority = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    parts.rest = end == std::string::npos ? std::string() : text.substr(end);
    // A user part (and with it any "@" or "\" a browser might read as one) is refused.
    if (authority.find_first_of("@\\") != std::string::npos)
        return std::nullopt;
    std::string port;
    if (!authority.empty() && authority[0] == '[') {
        const size_t close = authority.find(']');
        if (close == std::string::npos)
            return std::nullopt;
        // The host is kept without its brackets, the form inet_pton reads here and again in
        // IsLoopbackHost.
        parts.host = authority.substr(1, close - 1);
        in6_addr ignored;
        if (::inet_pton(AF_INET6, parts.host.c_str(), &ignored) != 1)
            return std::nullopt;
        const std::string after = authority.substr(close + 1);
        if (!after.empty() && after[0] != ':')
            return std::nullopt;
        port = after.empty() ? std::string() : after.substr(1);
        if (after.size() == 1)
            return std::nullopt;
    } else {
        const size_t portColon = authority.find(':');
        parts.host = Lower(authority.substr(0, portColon));
        if (portColon != std::string::npos) {
            port = authority.substr(portColon + 1);
            if (port.empty())
                return std::nullopt;
        }
        if (parts.host.empty())
            return std::nullopt;
        for (const char c : parts.host)
            if (!NameCharacter(c))
                return std::nullopt;
    }
    if (!port.empty()) {
        // At most five digits keeps stoi within int, since 99999 is the largest it can meet; the
        // range check then refuses 0 and 65536.
        if (port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        parts.port = std::stoi(port);
        if (parts.port < 1 || parts.port > 65535)
            return std::nullopt;
    }
    return parts;
}

bool IsLoopbackHost(const std::string& host)
{
    if (Lower(host) == "localhost")
        return true;
    in_addr v4;
    // inet_pton takes four decimal parts only: no "127.1", no octal or hexadecimal forms.
    if (::inet_pton(AF_INET, host.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6;
    return ::inet_pton(AF_INET6, host.c_str(), &v6) == 1 && std::memcmp(&v6, &in6addr_loopback, sizeof v6) == 0;
}

bool IsSafeWebAddress(const wxString& address)
{
    const auto parts = ParseWebAddress(address);
    // Plain http passes only for a loopback host; https passes for any host the parser accepts.
    return parts && (parts->scheme == "https" || IsLoopbackHost(parts->host));
}

bool IsLoopbackWebAddress(const wxString& address)
{
    const auto parts = ParseWebAddress(address);
    return parts && IsLoopbackHost(parts->host);
}

std::optional<std::string> PercentDecoded(const std::string& encoded)
{
    const auto digit = [](char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    std::string decoded;
    for (size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            decoded += encoded[i];
            continue;
        }
        // Both digits must lie inside the text, so "%4" at the end is refused. The low digit is
        // read only if the high one was valid.
        const int high = i + 2 < encoded.size() ? digit(encoded[i + 1]) : -1;
        const int low = high >= 0 ? digit(encoded[i + 2]) : -1;
        if (low < 0)
            return std::nullopt;
        // "%2F" gives 2 * 16 + 15 = 47, a slash. Decoded bytes are not scanned again, so "%2541"
        // yields "%41".
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return decoded;
}

}  // namespace luwx
