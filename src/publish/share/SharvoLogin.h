#pragma once
// Signing in to the animation-sharing site Sharvo. A dialog asks for the Sharvo ID and the
// password, and the default browser then signs in: it is handed a file of this user's alone that
// leads it to a one-shot page on this computer (COneShotPage), whose form posts the ID and
// password to the site's "/loginzvt.php" and submits itself. The password thus goes to the site
// in the body of a POST and appears in no address, log line or file, and the page's secret
// address in no command line, environment or log.
//
// "Remember me?" keeps the ID in the configuration ("/Preferences", key "ID") and the password
// only in the desktop's secret store; when that store does not answer, the password is not
// kept. The scrambled "PASS" key of earlier versions is erased by every save.

#include "publish/share/OneShotPage.h"

#include <functional>
#include <memory>
#include <wx/dialog.h>

class ISecretStore;

// The configuration group of the sign-in keys.
extern const wxString kSharvoConfigGroup;

// The login as the configuration and the secret store keep it.
class CSharvoUtil {
public:
    explicit CSharvoUtil(ISecretStore& secrets);
    virtual ~CSharvoUtil() = default;

    // Reads "Remember" (default 1) from the group. When it is set, reads "ID" and asks the
    // secret store for that ID's password (empty when the store has none or does not answer);
    // otherwise ID and password are empty.
    virtual void LoadConfig(const wxString& groupPath);
    // Writes "Remember" and erases "PASS". When remember is set, writes "ID" and hands the
    // password to the secret store; otherwise writes an empty "ID" and clears the store.
    virtual void SaveConfig(const wxString& groupPath);

    void SetSharvoUserIdPass(const wxString& id, const wxString& password, int remember);

    const wxString& GetId() const { return m_id; }
    const wxString& GetPassword() const { return m_password; }
    int GetRemember() const { return m_remember; }

private:
    ISecretStore& m_secrets;
    wxString m_id;
    wxString m_password;
    int m_remember = 1;
};

// Opens an address in a browser; false when that failed.
using BrowserOpener = std::function<bool(const wxString& url)>;

// The desktop's default browser.
bool OpenInDefaultBrowser(const wxString& url);

// The login dialog, titled "Upload File": the site's logo, the ID and password boxes, "Remember
// me?", "Create Account" and Sign In / Cancel. Sign In is enabled only while both boxes hold
// text. Controls are looked up among the dialog's own children.
class CSharvoLoginDialog : public wxDialog {
public:
    enum {
        ID_UserId = 1000,
        ID_Password = 1001,
        ID_Remember = 1002,
        ID_Register = 1003,
    };

    // openBrowser opens the registration page.
    explicit CSharvoLoginDialog(wxWindow* parent, BrowserOpener openBrowser = &OpenInDefaultBrowser);

    // Text of a text box; SetText does nothing and GetText answers empty for another id.
    void SetText(int id, const wxString& text);
    wxString GetText(int id) const;
    // State of a check box; GetCheck answers -1 when the dialog has no check box of that id.
    void SetCheck(int id, bool state);
    int GetCheck(int id) const;
    // Label of a button.
    void SetBtnText(int id, const wxString& label);

    // What the user signed in with, taken when Sign In ended the dialog.
    const wxString& GetUserId() const { return m_userId; }
    const wxString& GetPassword() const { return m_password; }
    bool GetRemember() const { return m_remember; }

private:
    void PrepareControls();
    void OnInitDialogEvent(wxInitDialogEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnRegist(wxCommandEvent& event);
    void OnUpdateOK(wxUpdateUIEvent& event);

    BrowserOpener m_openBrowser;
    wxString m_userId;
    wxString m_password;
    bool m_remember = false;

    wxDECLARE_EVENT_TABLE();
};

// What the sign-in reaches outside the program; each empty member takes the program's own.
struct SSharvoSignInContext {
    // Default: the desktop's secret store.
    ISecretStore* secrets = nullptr;
    // Default: the default browser.
    BrowserOpener openBrowser;
    // The site's base address, ending in "/". Default: "https://" and rs_sharvo_url. Only https
    // is accepted, or plain http to this computer itself (see luwx::IsSafeWebAddress).
    wxString siteBase;
    // Default: the steady clock.
    COneShotPage::Clock clock;
    // Default: the application's message box.
    std::function<void(const wxString&)> showMessage;
};

// The whole sign-in: the dialog over the parent with what is remembered, then, on Sign In, the
// login saved and the browser given the one-shot page's launcher file. True when the browser
// was asked to open it; false on Cancel (nothing saved) or when the page could not be served or
// the browser not started (a message says so). The text is not used.
bool UploadToSharvo(wxWindow* parent, const wxString& text);
bool UploadToSharvo(wxWindow* parent, const wxString& text, const SSharvoSignInContext& context);

// The page that signs in: a form posting act=process, login_userid and login_pw to the site's
// "loginzvt.php", which submits itself. Values are escaped for HTML. Empty when the base
// address is not acceptable (see SSharvoSignInContext::siteBase).
std::string MakeSharvoLoginPage(const wxString& siteBase, const wxString& id, const wxString& password);

// The registration page's address: "https://" and rs_sharvo_registurl.
wxString SharvoRegistrationUrl();

// The one-shot page of the latest sign-in while the program keeps it (until the next sign-in
// or the end of the run); none before the first.
const COneShotPage* PendingSharvoLoginPage();
