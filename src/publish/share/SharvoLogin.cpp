/*
 * Signs the user in to the sharing site by way of the browser. UploadToSharvo loads the remembered
 * login, lets the dialog edit it, saves it, builds a page whose form posts ID and password to the
 * site, and has a one-shot local server hand that page to the browser. The ID and the tick live in
 * the configuration, the password in the secret store. The page being served is kept in a static
 * holder, because the browser fetches it after UploadToSharvo has returned.
 */
#include "publish/share/SharvoLogin.h"

#include "publish/html/HtmlPage.h"
#include "publish/share/SecretStore.h"
#include "resources/LocDependString.h"
#include "resources/embedded/PngFileResource.h"
#include "toolbox/ScopedConfig.h"
#include "toolbox/WebAddress.h"
#include "toolbox/WindowUtils.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace S = NLocDependString;

const wxString kSharvoConfigGroup = "/Preferences";

namespace {

const wxString kKeyRemember = "Remember";
const wxString kKeyId = "ID";
// The scrambled password of earlier versions: never written, erased by every save.
const wxString kKeyOldPassword = "PASS";

// The sign-in page of the latest sign-in.
std::unique_ptr<COneShotPage>& PendingPage()
{
    // Owns the server, whose destructor stops it and waits for its thread. The holder is emptied
    // by the next sign-in that gets past the dialog, or at the program's end.
    static std::unique_ptr<COneShotPage> page;
    return page;
}

std::string HtmlEscaped(const wxString& text)
{
    // UTF-8 matches the charset the page declares.
    return EscapeHtml(std::string(text.utf8_str()));
}

// https to anywhere, or http to this computer, with no user part; the base ends in "/" (added
// when missing).
bool AcceptableBase(wxString& base)
{
    // The caller's text is changed only at the very end, so a refused base comes back as it was.
    if (!luwx::IsSafeWebAddress(base))
        return false;
    for (const wxUniChar c : base)
        if (c <= ' ' || c == '"' || c == '<' || c == '>' || c == '\\' || c == '?' || c == '#')
            return false;
    if (!base.EndsWith("/"))
        base += "/";
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

CSharvoUtil::CSharvoUtil(ISecretStore& secrets) : m_secrets(secrets) {}

void CSharvoUtil::LoadConfig(const wxString& groupPath)
{
    luwx::SScopedConfig config(groupPath);
    // With nothing saved yet the answer is 1, so the box starts out ticked. When it is 0, ID and
    // password stay empty and the secret store is not asked.
    m_remember = static_cast<int>(config->ReadLong(kKeyRemember, 1));
    m_id.clear();
    m_password.clear();
    if (m_remember) {
        m_id = config->Read(kKeyId, wxString());
        // A password the store does not have, or cannot give, turns into an empty one: the dialog
        // then opens with the ID filled in and waits for the password.
        if (!m_id.empty())
            m_password = m_secrets.Lookup(m_id).value_or(wxString());
    }
}

void CSharvoUtil::SaveConfig(const wxString& groupPath)
{
    {
        // The block ends the use of the configuration before the secret store is called.
        luwx::SScopedConfig config(groupPath);
        config->Write(kKeyRemember, static_cast<long>(m_remember));
        // Without the tick an empty ID overwrites the one saved earlier.
        config->Write(kKeyId, m_remember ? m_id : wxString());
        // The false keeps the group even if this was its last entry.
        if (config->HasEntry(kKeyOldPassword))
            config->DeleteEntry(kKeyOldPassword, false);
        config->Flush();
    }
    // Unticking the box, or saving with an empty ID or password, also erases the login kept
    // before. A store that fails does not stop the sign-in, as its answer is not used.
    if (m_remember && !m_id.empty() && !m_password.empty())
        m_secrets.Store(m_id, m_password);
    else
        m_secrets.Clear();
}

void CSharvoUtil::SetSharvoUserIdPass(const wxString& id, const wxString& password, int remember)
{
    // Changes only this object; nothing is remembered until SaveConfig runs.
    m_id = id;
    m_password = password;
    m_remember = remember;
}

// ---------------------------------------------------------------------------------------------

bool OpenInDefaultBrowser(const wxString& url)
{
    return wxLaunchDefaultBrowser(url);
}

wxBEGIN_EVENT_TABLE(CSharvoLoginDialog, wxDialog)
    EVT_INIT_DIALOG(CSharvoLoginDialog::OnInitDialogEvent)
    EVT_BUTTON(wxID_OK, CSharvoLoginDialog::OnOK)
    EVT_BUTTON(CSharvoLoginDialog::ID_Register, CSharvoLoginDialog::OnRegist)
    EVT_UPDATE_UI(wxID_OK, CSharvoLoginDialog::OnUpdateOK)
wxEND_EVENT_TABLE()

CSharvoLoginDialog::CSharvoLoginDialog(wxWindow* parent, BrowserOpener openBrowser)
    : wxDialog(parent, wxID_ANY, S::di_sharvo_upload, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      m_openBrowser(std::move(openBrowser))
{
    PrepareControls();
}

void CSharvoLoginDialog::PrepareControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);

    column->AddSpacer(4);
    column->Add(new wxStaticBitmap(this, wxID_ANY, wxBitmap(NPngFileResource::GetPngSharvoLogo())), 0,
                wxALIGN_CENTER_HORIZONTAL);
    column->AddSpacer(5);

    column->Add(new wxStaticText(this, wxID_ANY, S::rs_sharvo_explanation), 0, wxALL, 4);
    column->AddSpacer(8);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* labels = new wxBoxSizer(wxVERTICAL);
    auto* boxes = new wxBoxSizer(wxVERTICAL);
    auto* userId = new wxTextCtrl(this, ID_UserId);
    auto* password = new wxTextCtrl(this, ID_Password, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_PASSWORD);
    // The labels stand level with their boxes: each takes its box's height.
    const int boxHeight = userId->GetBestSize().GetHeight();
    // The border of 4 above and below makes up for the 8 taken off: with a box 30 high the label
    // is 22, and 22 + 4 + 4 is 30 again. The spacer of 5 must be the same in both columns, or the
    // second row no longer lines up.
    labels->Add(new wxStaticText(this, wxID_ANY, S::rs_sharvo_id, wxDefaultPosition, wxSize(-1, boxHeight - 8),
                                 wxALIGN_RIGHT | wxST_NO_AUTORESIZE),
                0, wxALL | wxEXPAND, 4);
    labels->AddSpacer(5);
    labels->Add(new wxStaticText(this, wxID_ANY, S::rs_sharvo_pass, wxDefaultPosition, wxSize(-1, boxHeight - 8),
                                 wxALIGN_RIGHT | wxST_NO_AUTORESIZE),
                0, wxALL | wxEXPAND, 4);
    boxes->Add(userId, 0, wxEXPAND);
    boxes->AddSpacer(5);
    boxes->Add(password, 0, wxEXPAND);
    boxes->AddSpacer(8);
    boxes->Add(new wxCheckBox(this, ID_Remember, S::rs_sharvo_remembrance), 0, wxALL, 4);
    row->Add(labels, 0);
    row->AddSpacer(5);
    row->Add(boxes, 1);
    column->Add(row, 0, wxEXPAND);

    column->AddSpacer(12);
    column->Add(new wxStaticText(this, wxID_ANY, S::rs_sharvo_registration), 0, wxALL, 4);
    column->Add(new wxButton(this, ID_Register, S::rs_sharvo_registration_button), 0, wxALL, 4);

    column->Add(new wxStaticLine(this), 0, wxEXPAND | wxALL, 4);
    if (wxSizer* buttons = CreateButtonSizer(wxOK | wxCANCEL))
        column->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 6);
    // Has to follow CreateButtonSizer, which makes the OK button: SetBtnText looks it up by ID and
    // does nothing when it is not there.
    SetBtnText(wxID_OK, S::rs_sharvo_login);

    SetSizer(column);
    column->SetSizeHints(this);
    Fit();
}

void CSharvoLoginDialog::SetText(int id, const wxString& text)
{
    // ChangeValue, unlike SetValue, sends no text event. An ID that belongs to no text box is
    // ignored.
    if (auto* box = dynamic_cast<wxTextCtrl*>(FindWindow(id)))
        box->ChangeValue(text);
}

wxString CSharvoLoginDialog::GetText(int id) const
{
    const auto* box = dynamic_cast<const wxTextCtrl*>(FindWindow(id));
    return box ? box->GetValue() : wxString();
}

void CSharvoLoginDialog::SetCheck(int id, bool state)
{
    if (auto* check = dynamic_cast<wxCheckBox*>(FindWindow(id)))
        check->SetValue(state);
}

int CSharvoLoginDialog::GetCheck(int id) const
{
    const auto* check = dynamic_cast<const wxCheckBox*>(FindWindow(id));
    // Three answers: 1 ticked, 0 not ticked, -1 when there is no such check box. OnOK compares
    // with 1, so a missing box counts as not ticked.
    return check ? (check->GetValue() ? 1 : 0) : -1;
}

void CSharvoLoginDialog::SetBtnText(int id, const wxString& label)
{
    if (auto* button = dynamic_cast<wxButton*>(FindWindow(id)))
        button->SetLabel(label);
}

void CSharvoLoginDialog::OnInitDialogEvent(wxInitDialogEvent& event)
{
    event.Skip();
    TransferDataToWindow();
    if (wxWindow* box = FindWindow(ID_UserId))
        box->SetFocus();
}

void CSharvoLoginDialog::OnUpdateOK(wxUpdateUIEvent& event)
{
    // wxWidgets sends this event again and again while the dialog is up, so the OK button follows
    // the typing, and the two members are refreshed along the way.
    m_userId = GetText(ID_UserId);
    m_password = GetText(ID_Password);
    event.Enable(!m_userId.empty() && !m_password.empty());
}

void CSharvoLoginDialog::OnOK(wxCommandEvent&)
{
    // A validator that refuses keeps the dialog open.
    if (!Validate() || !TransferDataFromWindow())
        return;
    m_userId = GetText(ID_UserId);
    m_password = GetText(ID_Password);
    // The button may not have been updated since a box was emptied.
    if (m_userId.empty() || m_password.empty())
        return;
    m_remember = GetCheck(ID_Remember) == 1;
    // EndModal is valid only while ShowModal runs. Shown without it, the dialog stores the same
    // return code and hides; it is not destroyed, so its values can still be read.
    if (IsModal()) {
        EndModal(wxID_OK);
    } else {
        SetReturnCode(wxID_OK);
        Hide();
    }
}

void CSharvoLoginDialog::OnRegist(wxCommandEvent&)
{
    // An empty opener makes the button do nothing.
    if (m_openBrowser)
        m_openBrowser(SharvoRegistrationUrl());
}

// ---------------------------------------------------------------------------------------------

wxString SharvoRegistrationUrl()
{
    return "https://" + S::rs_sharvo_registurl;
}

std::string MakeSharvoLoginPage(const wxString& siteBase, const wxString& id, const wxString& password)
{
    // Works on a copy, since AcceptableBase may add the slash. An empty result means the base was
    // refused, which UploadToSharvo reports as a failed sign-in.
    wxString base = siteBase;
    if (!AcceptableBase(base))
        return {};
    // Every text put into the page goes through HtmlEscaped: the address, ID and password stand
    // inside double-quoted attributes, which a raw quote would end early.
    const std::string signIn = HtmlEscaped(S::rs_sharvo_login);
    return "<!DOCTYPE html>\n"
           "<html><head><meta charset=\"utf-8\"><meta name=\"referrer\" content=\"no-referrer\">"
           "<title>" +
           signIn +
           "</title></head>\n"
           "<body>\n"
           "<form method=\"post\" action=\"" +
           HtmlEscaped(base + "loginzvt.php") +
           "\" accept-charset=\"UTF-8\">\n"
           "<input type=\"hidden\" name=\"act\" value=\"process\">\n"
           "<input type=\"hidden\" name=\"login_userid\" value=\"" +
           HtmlEscaped(id) +
           "\">\n"
           "<input type=\"hidden\" name=\"login_pw\" value=\"" +
           HtmlEscaped(password) +
           "\">\n"
           "<noscript><button type=\"submit\">" +
           signIn +
           "</button></noscript>\n"
           "</form>\n"
           "<script>document.forms[0].submit();</script>\n"
           "</body></html>\n";
}

const COneShotPage* PendingSharvoLoginPage()
{
    // Null when no page is held. The holder keeps ownership, so the pointer dies with the next
    // sign-in that replaces the page.
    return PendingPage().get();
}

bool UploadToSharvo(wxWindow* parent, const wxString& text)
{
    // An empty context makes each setting fall back to its default.
    return UploadToSharvo(parent, text, SSharvoSignInContext());
}

bool UploadToSharvo(wxWindow* parent, const wxString&, const SSharvoSignInContext& context)
{
    ISecretStore& secrets = context.secrets ? *context.secrets : DesktopSecretStore();
    const BrowserOpener openBrowser = context.openBrowser ? context.openBrowser : BrowserOpener(&OpenInDefaultBrowser);
    const wxString siteBase = context.siteBase.empty() ? "https://" + S::rs_sharvo_url : context.siteBase;
    const auto showMessage = context.showMessage
                                 ? context.showMessage
                                 : std::function<void(const wxString&)>([](const wxString& m) { luwx::MessageBox(m); });

    CSharvoLoginDialog dialog(parent, openBrowser);
    CSharvoUtil login(secrets);
    login.LoadConfig(kSharvoConfigGroup);
    // The boxes are filled before the dialog is shown, and the ID and password only if the last
    // save had the tick.
    dialog.SetCheck(CSharvoLoginDialog::ID_Remember, login.GetRemember() != 0);
    if (login.GetRemember()) {
        dialog.SetText(CSharvoLoginDialog::ID_UserId, login.GetId());
        dialog.SetText(CSharvoLoginDialog::ID_Password, login.GetPassword());
    }
    luwx::LUModalDialogSetting(&dialog, true);
    // Cancelling returns before anything is saved or reset, so the kept login and a page still
    // being served stay as they are.
    if (dialog.ShowModal() != wxID_OK)
        return false;

    wxBusyCursor busy;
    login.SetSharvoUserIdPass(dialog.GetUserId(), dialog.GetPassword(), dialog.GetRemember() ? 1 : 0);
    // Saved before the site has seen the login: its answer goes to the browser and never comes
    // back here, so a mistyped password is remembered too.
    login.SaveConfig(kSharvoConfigGroup);

    std::string html = MakeSharvoLoginPage(siteBase, login.GetId(), login.GetPassword());
    auto& pending = PendingPage();
    // Stops the previous server and removes its launcher file first, so that after a failure no
    // older page is left pending.
    pending.reset();
    if (!html.empty()) {
        // The page is handed over whole: no copy holding the password stays behind here.
        pending = context.clock
                      ? std::make_unique<COneShotPage>(std::move(html), COneShotPage::kDefaultLifetime, context.clock)
                      : std::make_unique<COneShotPage>(std::move(html));
        // True means only that the browser was started. The page stays in the holder and serves
        // until it is fetched or its default lifetime of 60 seconds runs out.
        if (pending->IsServing() && openBrowser(pending->LauncherUrl()))
            return true;
        // No browser will come for this page, so it is dropped at once. A refused base, a server
        // that did not start and a browser that did not open all end in the same message.
        pending.reset();
    }
    showMessage(S::msg_e_sharvo_signin_failed);
    return false;
}
