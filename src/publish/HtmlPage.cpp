// The HTML page beside a published movie.

#include "publish/HtmlPage.h"

#include "composer/Colour.h"
#include "document/SafeFileOutput.h"
#include "model/owners/LuDocRoot.h"
#include "model/store/PropId.h"
#include "publish/PlayerAddresses.h"
#include "resources/LocDependString.h"
#include "toolbox/WxFormat.h"

#include <wx/filename.h>

#include <cctype>
#include <cstdio>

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
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&#39;"; break;
        default: escaped += c;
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

SHtmlPageLook SHtmlPageLook::FromRoot(const CLuDocRoot& root)
{
    const NImageBuilder::CColour colour = NImageBuilder::CColour::FromRGB(root.Get(NPropId::ip_BackColor));
    const auto size = root.GetSize();
    return {colour.GetR(), colour.GetG(), colour.GetB(), size.width(), size.height(),
            root.Get(NPropId::ip_HTML_Transparent)};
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

wxString CreateHTML(const CLuDocRoot& root, const wxString& moviePath,
                    const std::function<void(const wxString&)>& warn)
{
    const wxFileName movie(moviePath);
    const wxString pagePath = movie.GetPath() + wxFileName::GetPathSeparator() + movie.GetName() + ".html";
    CSafeFileOutput file(pagePath);
    bool written = false;
    if (file.IsOk()) {
        const std::string page = BuildHtmlPage(SHtmlPageLook::FromRoot(root), movie.GetName());
        file.Stream().Write(page.data(), page.size());
        written = file.Stream().LastWrite() == page.size() && file.Commit();
    }
    if (!written && warn)
        warn(lulib::wx_format(S::msg_e_failed_to_write_html, pagePath));
    return pagePath;
}
