// The HTML page beside a published movie.

#include "publish/html/HtmlPage.h"

#include "composer/Colour.h"
#include "model/owners/LuDocRoot.h"
#include "model/store/PropId.h"
#include "publish/html/PlayerAddresses.h"
#include "publish/preview/PreviewScheme.h"
#include "resources/LocDependString.h"
#include "toolbox/SafeFileOutput.h"
#include "toolbox/WxFormat.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace S = NLocDependString;

namespace {

std::string Utf8(const wxString& text)
{
    const wxScopedCharBuffer bytes = text.utf8_str();
    return std::string(bytes.data(), bytes.length());
}

std::string Format(const char* format, int a, int b, int c = 0)
{
    char text[64];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

}  // namespace

std::string EscapeHtml(const std::string& utf8)
{
    std::string escaped;
    for (char c : utf8) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string PercentEncode(const std::string& utf8)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (unsigned char c : utf8) {
        if (std::isalnum(c) && c < 0x80)
            encoded += static_cast<char>(c);
        else if (c == '-' || c == '.' || c == '_' || c == '~')
            encoded += static_cast<char>(c);
        else
            encoded += {'%', kHex[c >> 4], kHex[c & 15]};
    }
    return encoded;
}

std::string RuffleLoader()
{
    // A configuration the site set before the page keeps its say; the movie plays at once.
    // Nothing of the player's own lies over the movie, so that a visitor's first click reaches
    // it: no "Click to unmute" notice (the click that acts also lets the movie's sound start,
    // as browsers allow), and Ruffle's own WebGL renderer, whose player offers no advice box on
    // a display without graphics acceleration as its other renderers do at the first pointer.
    return "<script>window.RufflePlayer = window.RufflePlayer || {}; window.RufflePlayer.config = "
           "Object.assign({autoplay: 'on', unmuteOverlay: 'hidden', preferredRenderer: 'webgl'}, "
           "window.RufflePlayer.config);</script>\n"
           "<script src='ruffle/ruffle.js'></script>\n";
}

namespace {

// Copies the file at from to target through the program's file writer; the reason when it
// could not.
wxString CopyThroughLinks(const std::filesystem::path& from, const wxString& target)
{
    CSafeFileOutput file(target);
    std::ifstream in(from, std::ios::binary);
    if (!in)
        return wxSysErrorMsgStr(errno ? errno : EIO);
    std::vector<char> chunk(size_t(1) << 20);
    while (file.IsOk() && in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        if (in.gcount() > 0 && !file.Write(chunk.data(), static_cast<size_t>(in.gcount())))
            break;
    }
    if (file.IsOk() && in.bad())
        return wxSysErrorMsgStr(EIO);
    file.Commit();
    return file.Error();
}

}  // namespace

bool WriteRuffleBeside(const wxString& folder, wxString* why)
{
    namespace fs = std::filesystem;
    const fs::path from(NPreviewScheme::RuffleFolder().utf8_string());
    const fs::path to = fs::path(folder.utf8_string()) / "ruffle";
    if (!NPreviewScheme::RuffleFilesPresent(NPreviewScheme::RuffleFolder()))
        return false;
    const auto fail = [&](const fs::path& path, const wxString& reason) {
        if (why)
            *why = lulib::wx_format(S::msg_e_file_not_written, wxString::FromUTF8(path.u8string()), reason);
        return false;
    };
    // A link at the folder's name that leads nowhere would only say that the name exists.
    if (const wxString broken = CSafeFileOutput::BrokenLinkReason(wxString::FromUTF8(to.u8string())); !broken.empty())
        return fail(to, broken);
    std::error_code error;
    fs::create_directories(to, error);
    if (error)
        return fail(to, wxSysErrorMsgStr(error.value()));
    for (const fs::directory_entry& entry : fs::directory_iterator(from, error)) {
        const fs::path name = entry.path().filename();
        if (!entry.is_regular_file() || (name.extension() != ".js" && name.extension() != ".wasm"))
            continue;
        const fs::path target = to / name;
        const auto written = fs::last_write_time(target, error);
        if (!error && written >= entry.last_write_time())
            continue;
        // Written as every file of the program is: a page never meets half a file, and a link
        // in the folder keeps pointing at the file it names, which is replaced.
        const wxString reason = CopyThroughLinks(entry.path(), wxString::FromUTF8(target.u8string()));
        if (!reason.empty())
            return fail(target, reason);
        error.clear();
    }
    if (error)
        return fail(from, wxSysErrorMsgStr(error.value()));
    return true;
}

SHtmlPageLook SHtmlPageLook::FromRoot(const CLuDocRoot& root)
{
    const NImageBuilder::CColour colour = NImageBuilder::CColour::FromRGB(root.Get(NPropId::ip_BackColor));
    const auto size = root.GetSize();
    return {colour.GetR(), colour.GetG(), colour.GetB(),
            size.width(),  size.height(), root.Get(NPropId::ip_HTML_Transparent)};
}

std::string BuildHtmlPage(const SHtmlPageLook& look, const wxString& movieName)
{
    const std::string hex = Format("%02X%02X%02X", look.red, look.green, look.blue);
    const std::string widthHeight = Format(" WIDTH='%d' HEIGHT='%d' ", look.width, look.height);
    const bool transparent = look.transparent;
    const std::string name = EscapeHtml(Utf8(movieName));
    const std::string address = EscapeHtml(PercentEncode(Utf8(movieName))) + ".swf";

    std::string page;
    page += "<HTML>\n";
    page += "<HEAD>\n";
    page += "<meta http-equiv=Content-Type content='text/html; charset=";
    page += EscapeHtml(Utf8(S::rs_encode));
    page += "'>\n";
    page += "<TITLE>" + name + "</TITLE>\n";
    page += RuffleLoader();
    page += "</HEAD>\n";
    page += "<BODY bgcolor='#" + hex + "'>\n";
    page += "<OBJECT classid='clsid:D27CDB6E-AE6D-11cf-96B8-444553540000'\n";
    page += std::string("codebase='") + NPlayerAddress::kInstallerCabinet + "'\n";
    page += widthHeight + "id='" + name + "'> \n";
    page += "<PARAM NAME='movie' VALUE='./" + address + "'>\n";
    page += "<PARAM NAME='allowScriptAccess' VALUE='sameDomain'>\n";
    page += "<PARAM NAME='bgcolor' VALUE='#" + hex + "' >\n";
    if (transparent)
        page += "<PARAM NAME='wmode' VALUE='transparent'>\n";
    page += "<EMBED src='./" + address + "'";
    page += " bgcolor='#" + hex + "'";
    page += " allowScriptAccess='sameDomain' ";
    if (transparent)
        page += " wmode='transparent'";
    page += widthHeight + " NAME='" + name + "'\n";
    page += std::string(" TYPE='application/x-shockwave-flash' PLUGINSPAGE='") + NPlayerAddress::kDownloadPage +
            "'></EMBED>\n";
    page += "</OBJECT>\n";
    page += "</BODY>\n";
    page += "</HTML>\n";
    return page;
}

wxString CreateHTML(const CLuDocRoot& root, const wxString& moviePath, const std::function<void(const wxString&)>& warn)
{
    const wxFileName movie(moviePath);
    const wxString pagePath = movie.GetPath() + wxFileName::GetPathSeparator() + movie.GetName() + ".html";
    CSafeFileOutput file(pagePath);
    const std::string page = BuildHtmlPage(SHtmlPageLook::FromRoot(root), movie.GetName());
    if (!file.IsOk() || !file.Write(page.data(), page.size()) || !file.Commit()) {
        if (warn)
            warn(lulib::wx_format(S::msg_e_failed_to_write_html, pagePath) + "\n" + file.Error());
        return pagePath;
    }
    wxString why;
    if (!WriteRuffleBeside(movie.GetPath(), &why) && warn)
        warn(why.empty() ? lulib::wx_format(S::msg_e_file_cant_write, movie.GetPath() + "/ruffle") : why);
    return pagePath;
}
