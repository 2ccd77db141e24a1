// The HTML source dialog and its tags.

#include "publish/html/BuildHtmlTags.h"

#include "publish/html/HtmlPage.h"

#include "composer/Colour.h"
#include "document/QuilloDocument.h"
#include "model/owners/LuDocRoot.h"
#include "model/store/PropId.h"
#include "publish/html/HtmlPage.h"
#include "publish/movie/PathManager.h"
#include "publish/html/PlayerAddresses.h"
#include "resources/LocDependString.h"
#include "toolbox/FrameWindowDisabler.h"
#include "toolbox/ScopedConfig.h"
#include "toolbox/WindowUtils.h"
#include "toolbox/WxFormat.h"

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/intl.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace S = NLocDependString;

namespace NBuildHtmlTags {

const wxString kHtmlSrcTypeKey = "html src type";

namespace {

const wxString kPreferences = "/Preferences";

wxString Join(std::initializer_list<wxString> lines)
{
    wxString joined;
    for (const wxString& line : lines) {
        if (!joined.empty())
            joined += "\n";
        joined += line;
    }
    return joined;
}

// The format with its first "%s" replaced by the name and its second by the value.
wxString FillPair(const wxString& format, const wxString& name, const wxString& value)
{
    wxString text;
    size_t from = 0;
    int filled = 0;
    for (size_t at = format.find("%s"); at != wxString::npos && filled < 2; at = format.find("%s", from)) {
        text += format.substr(from, at - from) + (filled == 0 ? name : value);
        from = at + 2;
        ++filled;
    }
    return text + format.substr(from);
}

}  // namespace

// ---- parameters

CHtmlParams::CHtmlParams(const wxString& name, const wxString& value)
    : m_paramName(name), m_embedName(name), m_paramValue(value), m_embedValue(value)
{
}

CHtmlParams::CHtmlParams(const wxString& name, const NImageBuilder::CColour& colour)
    : CHtmlParams(name, wxString::Format("#%02x%02x%02x", colour.GetR(), colour.GetG(), colour.GetB()))
{
}

// ---- the tags

CHtmlTagBuilder::CHtmlTagBuilder(CQuilloDocument* document)
    : CHtmlTagBuilder(document,
                      document && document->GetDocRoot() && document->GetDocRoot()->Get(NPropId::ip_HTML_Transparent))
{
}

CHtmlTagBuilder::CHtmlTagBuilder(CQuilloDocument* document, bool transparent) : m_document(document)
{
    m_params.push_back(std::make_shared<CHtmlParams>("allowScriptAccess", "sameDomain"));
    const auto root = m_document ? m_document->GetDocRoot() : nullptr;
    if (!root)
        return;
    m_params.push_back(
        std::make_shared<CHtmlParams>("bgcolor", NImageBuilder::CColour::FromRGB(root->Get(NPropId::ip_BackColor))));
    if (transparent)
        m_params.push_back(std::make_shared<CHtmlParams>("wmode", "transparent"));
}

wxString CHtmlTagBuilder::DefaultUrl() const
{
    if (!m_document || !m_document->GetDocRoot())
        return wxString();
    return SPublishPathManager(m_document).GetName();
}

void CHtmlTagBuilder::GetFormat(int form, wxString* head, wxString* alt, wxString* tail)
{
    const wxString codebase = wxString("codebase=\"") + NPlayerAddress::kInstallerCabinet + "\"";
    const wxString pluginsPage =
        wxString("TYPE=\"application/x-shockwave-flash\" PLUGINSPAGE=\"") + NPlayerAddress::kDownloadPage + "\"";
    switch (form) {
    case kXhtml:
        *head = Join({"<object data=\"%1%\" width=\"%2%\" height=\"%3%\" type=\"application/x-shockwave-flash\">",
                      "<param name=\"movie\" value=\"%1%\" />%6%"});
        *alt = "%4%";
        *tail = "</object>";
        return;
    case kEmbedOnly:
        *head = Join({"<EMBED src=\"%1%\" WIDTH=\"%2%\" HEIGHT=\"%3%\"", pluginsPage, "%5%"}) + "\n";
        *alt = "ALT=\"%4%\"";
        *tail = "></EMBED>";
        return;
    default:
        *head = Join({"<OBJECT classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\"", codebase,
                      " WIDTH=\"%2%\" HEIGHT=\"%3%\">",
                      "<PARAM NAME=\"movie\" VALUE=\"%1%\">%6%<EMBED src=\"%1%\" WIDTH=\"%2%\" HEIGHT=\"%3%\"",
                      pluginsPage, "%5%"}) +
                "\n";
        *alt = "ALT=\"%4%\"\n";
        *tail = "></EMBED></OBJECT>";
        return;
    }
}

wxString CHtmlTagBuilder::Params(const wxString& format, bool paramVariant) const
{
    wxString text;
    for (const auto& param : m_params)
        text += paramVariant ? FillPair(format, param->m_paramName, param->m_paramValue)
                             : FillPair(format, param->m_embedName, param->m_embedValue);
    return text;
}

wxSize CHtmlTagBuilder::GetDocSize() const
{
    const auto root = m_document ? m_document->GetDocRoot() : nullptr;
    if (!root)
        return wxSize();
    const auto size = root->GetSize();
    return wxSize(size.width(), size.height());
}

wxString CHtmlTagBuilder::Escape(const wxString& text)
{
    wxString escaped = text;
    escaped.Replace("&", "&amp;");
    escaped.Replace("<", "&lt;");
    escaped.Replace(">", "&gt;");
    escaped.Replace("\"", "&quot;");
    return escaped;
}

wxString CHtmlTagBuilder::EscapeURL(const wxString& text)
{
    wxString quoted = text;
    quoted.Replace("\"", "%22");
    return wxString::FromUTF8(EscapeHtml(quoted.utf8_string()));
}

wxString CHtmlTagBuilder::HtmlString() const
{
    const int form = OutputType();
    wxString head, alt, tail;
    GetFormat(form, &head, &alt, &tail);
    const wxString pattern = head + (Alt().empty() ? wxString() : alt) + tail;
    const wxString embedAttributes = Params("%s=\"%s\" ", false);
    const wxString paramTags = form == kXhtml ? Params("<param name=\"%s\" value=\"%s\" />\n", true)
                                              : Params("<PARAM NAME=\"%s\" VALUE=\"%s\">\n", true);
    const wxSize size = GetDocSize();
    // The same loading of Ruffle as the page written beside the movie, so that the tags play
    // where that page's "ruffle" folder is served beside them.
    return wxString::FromUTF8(RuffleLoader()) +
           lulib::wx_format(pattern, Url(), size.x, size.y, Escape(Alt()), embedAttributes, paramTags);
}

// ---- the dialog

CDlg::CDlg(wxWindow* parent, CQuilloDocument* document)
    : wxDialog(parent, wxID_ANY, S::rs_dt_build_html, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxRESIZE_BORDER),
      CHtmlTagBuilder(document)
{
    // An 8-pixel margin on every side around the contents.
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* contents = new wxBoxSizer(wxVERTICAL);
    outer->Add(8, 8);
    outer->Add(row, 1, wxEXPAND);
    outer->Add(8, 8);
    row->Add(8, 8);
    row->Add(contents, 1, wxEXPAND);
    row->Add(8, 8);
    SetSizer(outer);
    Contents(contents);
    Footers(contents);
    Bind(wxEVT_RADIOBOX, &CDlg::OnSomething, this, kTypeId);
    Bind(wxEVT_TEXT, &CDlg::OnSomething, this);
    Bind(wxEVT_BUTTON, &CDlg::OnCmdButtonCopy, this, kCopyId);
    outer->Fit(this);
    SetMinSize(GetSize());
    UpdateMainText();
}

void CDlg::Contents(wxSizer* sizer)
{
    const wxString choices[] = {S::rs_di_bt_Default, S::rs_di_bt_Object, S::rs_di_bt_Embed};
    m_type = new wxRadioBox(this, kTypeId, S::rs_di_buildtype, wxDefaultPosition, wxDefaultSize, 3, choices, 1,
                            wxRA_SPECIFY_COLS);
    long chosen = 0;
    {
        luwx::SScopedConfig config(kPreferences);
        chosen = config->ReadLong(kHtmlSrcTypeKey, 0);
    }
    m_type->SetSelection(chosen >= 0 && chosen < 3 ? static_cast<int>(chosen) : 0);
    sizer->Add(m_type, 0, wxEXPAND);
    sizer->Add(8, 8);

    auto* address = new wxBoxSizer(wxHORIZONTAL);
    address->Add(new wxStaticText(this, wxID_ANY, S::rs_di_swfurl), 0, wxALIGN_CENTER_VERTICAL);
    address->Add(new wxTextCtrl(this, kUrlId, DefaultUrl()), 1, wxEXPAND);
    sizer->Add(address, 0, wxEXPAND);
    sizer->Add(8, 8);

    auto* text =
        new wxTextCtrl(this, kTextId, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE | wxTE_READONLY);
    text->SetMinSize(wxSize(480, 180));
    sizer->Add(text, 1, wxEXPAND);
    sizer->Add(8, 8);
}

void CDlg::Footers(wxSizer* sizer)
{
    sizer->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0, wxEXPAND);
    sizer->Add(8, 8);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kCopyId, S::rs_di_bt_copy));
    buttons->Add(8, 8);
    buttons->Add(new wxButton(this, wxID_OK, wxGetTranslation("Close")));
    sizer->Add(buttons, 0, wxALIGN_RIGHT);
}

wxString CDlg::Url() const
{
    return EscapeURL(GetTextCtrlValue(kUrlId));
}

int CDlg::OutputType() const
{
    return m_type ? m_type->GetSelection() : kHtml;
}

wxString CDlg::GetTextCtrlValue(int id) const
{
    const auto* text = dynamic_cast<wxTextCtrl*>(FindWindow(id));
    return text ? text->GetValue() : wxString();
}

void CDlg::UpdateMainText()
{
    auto* text = dynamic_cast<wxTextCtrl*>(FindWindow(kTextId));
    if (!text)
        return;
    text->ChangeValue(HtmlString());
    luwx::SScopedConfig config(kPreferences);
    config->Write(kHtmlSrcTypeKey, static_cast<long>(OutputType()));
}

void CDlg::OnSomething(wxCommandEvent& event)
{
    if (event.GetId() != kTextId)
        UpdateMainText();
}

void CDlg::OnCmdButtonCopy(wxCommandEvent&)
{
    const wxString text = GetTextCtrlValue(kTextId);
    wxClipboardLocker locker;
    if (!locker)
        return;
    wxTheClipboard->SetData(new wxTextDataObject(text));
    // The text stays on the clipboard after the program ends.
    wxTheClipboard->Flush();
}

// ---- the command

void CmdBuildTags(CQuilloDocument& document)
{
    CFrameWindowDisabler disabler(document.GetDocumentWindow());
    CDlg dialog(document.GetDocumentWindow(), &document);
    luwx::LUModalDialogSetting(&dialog, true);
    dialog.ShowModal();
}

void InstallBuildTagsHandler()
{
    CQuilloDocument::SetBuildTagsHandler([](CQuilloDocument& document) { CmdBuildTags(document); });
}

}  // namespace NBuildHtmlTags
