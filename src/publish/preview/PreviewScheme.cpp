// The preview's own scheme: what it serves, where navigation goes, and the web engine's
// once-per-process set-up.

#include "publish/preview/PreviewScheme.h"

#include "publish/html/HtmlPage.h"
#include "toolbox/StrConv.h"
#include "toolbox/WebAddress.h"

#include <wx/filename.h>
#include <wx/webview.h>

#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace NPreviewScheme {

namespace {

constexpr const char kRufflePrefix[] = "ruffle";
// What a served file is read from the disk at a time.
constexpr gsize kReadBytes = gsize(1) << 20;

SServing& CurrentServing()
{
    static SServing serving;
    return serving;
}

SServing& RehearsalServing()
{
    static SServing serving;
    return serving;
}

lulib::TSeam<std::string>& PlayerPage()
{
    static lulib::TSeam<std::string> seam;
    return seam;
}

lulib::TSeam<wxString>& RuffleFolderOverride()
{
    static lulib::TSeam<wxString> seam;
    return seam;
}

// Percent-decoding of a UTF-8 path; false for a broken escape.
bool Decode(const std::string& encoded, std::string* decoded)
{
    const std::optional<std::string> bytes = luwx::PercentDecoded(encoded);
    if (!bytes)
        return false;
    *decoded = *bytes;
    return true;
}

// The path's segments, or false when any is empty, "." or "..", or holds a backslash or NUL.
bool SafeSegments(const std::string& path, std::vector<std::string>* segments)
{
    segments->clear();
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == ".." ||
            segment.find_first_of(std::string("\\\0", 2)) != std::string::npos)
            return false;
        segments->push_back(segment);
        start = end + 1;
    }
    return !segments->empty();
}

// The real path of an existing file, links resolved; empty when there is none.
std::string RealPath(const std::string& path)
{
    char resolved[PATH_MAX];
    if (!::realpath(path.c_str(), resolved))
        return std::string();
    return resolved;
}

bool Inside(const std::string& path, const std::string& folder)
{
    return !folder.empty() && path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

wxString MimeTypeOf(const wxString& extension)
{
    static const std::map<wxString, wxString> kTypes = {
        {"html", "text/html; charset=utf-8"},
        {"js", "text/javascript; charset=utf-8"},
        {"wasm", "application/wasm"},
        {"swf", "application/x-shockwave-flash"},
        {"txt", "text/plain; charset=utf-8"},
        {"jpg", "image/jpeg"},
        {"png", "image/png"},
    };
    const auto found = kTypes.find(extension.Lower());
    return found == kTypes.end() ? wxString() : found->second;
}

// Owns one GLib object reference.
template <class T>
struct SUnref {
    void operator()(T* object) const { g_object_unref(object); }
};
template <class T>
using TGObject = std::unique_ptr<T, SUnref<T>>;

// A stream over what the address names, its length and its type: the player page from memory,
// a file of the preview being shown read where it lies, so that a movie of any size is never
// held whole by the program; a null stream when nothing is served there.
struct SAnswer {
    TGObject<GInputStream> stream;
    gint64 length = -1;
    wxString type;
};

SAnswer OpenRequested(const wxString& address)
{
    SAnswer answer;
    if (address == kPlayerPageAddress) {
        auto* page = new std::string(PlayerPage().Get());
        answer.length = static_cast<gint64>(page->size());
        GBytes* data = g_bytes_new_with_free_func(
            page->data(), page->size(), [](gpointer owned) { delete static_cast<std::string*>(owned); }, page);
        answer.stream.reset(g_memory_input_stream_new_from_bytes(data));
        g_bytes_unref(data);
        answer.type = "text/html; charset=utf-8";
        return answer;
    }
    SServing serving = CurrentServing();
    if (serving.ruffleFolder.empty())
        serving.ruffleFolder = RuffleFolder();
    SServedFile file = ResolveRequest(serving, address);
    if (!file.Ok() && !RehearsalServing().root.empty())
        file = ResolveRequest(RehearsalServing(), address);
    if (!file.Ok())
        return answer;
    const TGObject<GFile> where(g_file_new_for_path(file.path.utf8_string().c_str()));
    TGObject<GFileInputStream> in(g_file_read(where.get(), nullptr, nullptr));
    if (!in)
        return answer;
    const TGObject<GFileInfo> info(
        g_file_input_stream_query_info(in.get(), G_FILE_ATTRIBUTE_STANDARD_SIZE, nullptr, nullptr));
    if (!info)
        return answer;
    answer.length = g_file_info_get_size(info.get());
    // The engine asks for a few KiB at a time, and each read of the file is a trip to a worker
    // thread and back through the main loop: the file is read a MiB at a time instead.
    answer.stream.reset(g_buffered_input_stream_new_sized(G_INPUT_STREAM(in.get()), kReadBytes));
    answer.type = file.mimeType;
    return answer;
}

// Answers one request of the scheme. The type goes into the answer's Content-Type header too,
// where the page's scripts read it: the player compiles its WebAssembly while it is still being
// fetched only when that header says application/wasm.
void AnswerRequest(WebKitURISchemeRequest* request, gpointer)
{
    const wxString address = wxString::FromUTF8(webkit_uri_scheme_request_get_uri(request));
    const SAnswer answer = OpenRequested(address);
    if (!answer.stream) {
        GError* error =
            g_error_new_literal(WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_FILE_DOES_NOT_EXIST, "Not served");
        webkit_uri_scheme_request_finish_error(request, error);
        g_error_free(error);
        return;
    }
    const TGObject<WebKitURISchemeResponse> response(
        webkit_uri_scheme_response_new(answer.stream.get(), answer.length));
    const std::string contentType = answer.type.utf8_string();
    webkit_uri_scheme_response_set_content_type(response.get(), contentType.c_str());
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Type", contentType.c_str());
    webkit_uri_scheme_response_set_http_headers(response.get(), headers);
    webkit_uri_scheme_request_finish_with_response(request, response.get());
}

// The first language of the locale settings, in the order the C library reads them.
wxString LocaleSetting()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value)
            return wxString::FromUTF8(value);
    return wxString();
}

// The file when it is a regular file of one of the served types.
SServedFile FileOfType(const std::string& real, const std::string& requested)
{
    if (!wxFileName::FileExists(wxString::FromUTF8(real)))
        return {};
    const wxString type = MimeTypeOf(wxFileName(wxString::FromUTF8(requested)).GetExt());
    if (type.empty())
        return {};
    return {wxString::FromUTF8(real), type};
}

}  // namespace

wxString AddressOf(const wxString& relativePath)
{
    wxString address = wxString(kScheme) + "://" + kHost;
    for (const wxString& segment : wxSplit(relativePath, '/', '\0')) {
        if (segment.empty())
            continue;
        const std::string encoded = PercentEncode(segment.utf8_string());
        address += "/" + wxString::FromUTF8(encoded.data(), encoded.size());
    }
    return address;
}

SServedFile ResolveRequest(const SServing& serving, const wxString& address)
{
    const std::string text = address.utf8_string();
    const std::string prefix = std::string(kScheme) + "://" + kHost + "/";
    if (text.compare(0, prefix.size(), prefix) != 0)
        return {};
    std::string path = text.substr(prefix.size());
    // Neither the query nor the fragment names a file.
    path = path.substr(0, path.find_first_of("?#"));
    std::string decoded;
    std::vector<std::string> segments;
    if (!Decode(path, &decoded) || !SafeSegments(decoded, &segments))
        return {};

    // Each kind of file must lie, links resolved, where the request said: a link leading out
    // is refused like a path leading out.
    if (segments.size() >= 2 && segments[0] == kRufflePrefix) {
        const std::string ruffle = RealPath(serving.ruffleFolder.utf8_string());
        const std::string file = RealPath(serving.ruffleFolder.utf8_string() + decoded.substr(segments[0].size()));
        return !file.empty() && Inside(file, ruffle) ? FileOfType(file, decoded) : SServedFile{};
    }
    const std::string root = RealPath(serving.root.utf8_string());
    if (root.empty())
        return {};
    const std::string real = RealPath(serving.root.utf8_string() + "/" + decoded);
    bool allowed = false;
    if (segments.size() >= 2 && !serving.previewFolder.empty() && segments[0] == serving.previewFolder.utf8_string()) {
        const std::string folder = RealPath(serving.root.utf8_string() + "/" + segments[0]);
        allowed = !real.empty() && Inside(folder, root) && Inside(real, folder);
    } else if (segments.size() == 1 && !serving.movieName.empty() && segments[0] == serving.movieName.utf8_string()) {
        allowed = !real.empty() && real == root + "/" + segments[0];
    }
    if (!allowed)
        return {};
    return FileOfType(real, decoded);
}

wxString RuffleFolder()
{
    if (!RuffleFolderOverride().Get().empty())
        return RuffleFolderOverride().Get();
    return luwx::GetModuleDir() + "/ruffle";
}

wxString SetRuffleFolder(wxString folder)
{
    return RuffleFolderOverride().Set(std::move(folder));
}

bool RuffleFilesPresent(const wxString& folder)
{
    return wxFileName::FileExists(folder + "/ruffle.js");
}

ENavigation ClassifyNavigation(const wxString& address)
{
    if (address == "about:blank")
        return ENavigation::Load;
    // A scheme is a letter followed by letters, digits, "+", "-" or ".", then ":".
    const size_t colon = address.find(':');
    if (colon == wxString::npos || colon == 0)
        return ENavigation::Block;
    wxString scheme;
    for (size_t i = 0; i < colon; ++i) {
        const wxUniChar c = address[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!letter && !(i > 0 && other))
            return ENavigation::Block;
        scheme += wxString(c).Lower();
    }
    if (scheme == kScheme)
        return ENavigation::Load;
    if (scheme == "http" || scheme == "https" || scheme == "mailto")
        return ENavigation::Browser;
    return ENavigation::Block;
}

void Serve(const SServing& serving)
{
    CurrentServing() = serving;
}

void ServeRehearsal(const SServing& serving)
{
    RehearsalServing() = serving;
}

std::string SetPlayerPage(std::string html)
{
    return PlayerPage().Set(std::move(html));
}

wxString LanguageTagOf(const wxString& locale)
{
    wxString language = locale.BeforeFirst('.').BeforeFirst('@');
    if (language.empty() || language == "C" || language == "POSIX")
        return "en-US";
    language.Replace("_", "-");
    for (const wxUniChar c : language)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'))
            return "en-US";
    return language;
}

void PrepareWebView(wxWebView* view)
{
    if (!view)
        return;
    const wxString language = LanguageTagOf(LocaleSetting());
    static bool prepared = false;
    if (!prepared) {
        prepared = true;
        auto* native = static_cast<WebKitWebView*>(view->GetNativeBackend());
        if (native) {
            WebKitWebContext* context = webkit_web_view_get_context(native);
            // The scheme is answered as long as the process lives, for every view of the shared
            // context, whichever preview is shown.
            webkit_web_context_register_uri_scheme(context, kScheme, &AnswerRequest, nullptr, nullptr);
            WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
            webkit_security_manager_register_uri_scheme_as_secure(security, kScheme);
            webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kScheme);
            const std::string tag = language.utf8_string();
            const gchar* const languages[] = {tag.c_str(), nullptr};
            webkit_web_context_set_preferred_languages(context, languages);
        }
    }
    // The engine may have started its content process before the languages were set.
    view->AddUserScript(
        wxString::Format("Object.defineProperty(navigator, 'language', {get: () => '%s'});"
                         "Object.defineProperty(navigator, 'languages', {get: () => ['%s']});",
                         language, language));
    // A page never opens a window of its own: the engine aborts the whole program when a new
    // window is refused. Addresses meant for one are opened in place instead, where the
    // window's navigation rule sends them to the browser or blocks them.
    view->AddUserScript(
        "window.open = function (address) {"
        "  if (address !== undefined && address !== null && String(address) !== '')"
        "    window.location.assign(String(address));"
        "  return null;"
        "};");
}

}  // namespace NPreviewScheme
