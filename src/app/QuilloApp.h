#pragma once
// The application object: the program's identity, one running instance per user, the
// documents named on the command line, the recent-files list, the hidden parent frame of the
// document windows, the application's own menu commands (About, manual, readme, web pages) and
// the orderly ending: documents are closed with their save questions before anything is torn
// down, and Cancel keeps the program running.
//
// The document manager is CQuilloApp::CLuDocManager (DocManager.h); the document window is
// CMainFrame (MainFrame.h).

#include <functional>
#include <memory>
#include <vector>
#include <wx/app.h>
#include <wx/docview.h>

class wxTCPServer;  // the toolkit's local-socket server (wxServer)
class wxSingleInstanceChecker;

class CQuilloApp : public wxApp {
public:
    class CLuDocManager;

    CQuilloApp();
    ~CQuilloApp() override;

    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;

    CLuDocManager* GetDocManager() const { return m_docManager.get(); }
    // The running instance's id (see luwx::GetUniqId).
    static wxString GetUniqId();

    // Forwarded to the document manager.
    void AddWindowMenuItem(wxFrame* frame);
    void RemoveWindowMenuItem(wxFrame* frame);
    void UpdateWindowMenus();

    // Loads (true) or saves the recent-files list under "/MRU" of the configuration.
    void SerializeFileHistory(bool load);
    // Saves the recent-files list and writes the configuration file as the program ends.
    void SaveSettings();

    // Called when a document window or view went away: with no document window left the
    // program ends (an invisible process would hold the single-instance lock).
    virtual bool CloseIfNoDocument();
    // The start-up dialog went away by its close box or a cancelled choice: with no document
    // open the program ends.
    void StartupDialogClosed();

    // Ends the program the way File > Exit does: every changed document is asked about first,
    // then all close; Cancel stops the ending and keeps every window. True when the program
    // ends.
    bool RequestExit();
    // Asks the save question of every changed document, in order, while all are still open,
    // then closes every document. False, with every document still open, when the user cancels
    // one or a save fails; a document answered "No" before then stays changed.
    static bool CloseDocumentsForExit(wxDocManager& manager);

private:
    void OnAbout(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnOpenReadme(wxCommandEvent& event);
    void OnJumpTopPage(wxCommandEvent& event);
    void OnJumpSharvoPage(wxCommandEvent& event);
    void OnCheckLatestRelease(wxCommandEvent& event);
    void OnCommandPreference(wxCommandEvent& event);
    void OnCommandNewDigiCam(wxCommandEvent& event);
    void OnCommandDispStartup(wxCommandEvent& event);
    void OnExitCommand(wxCommandEvent& event);
    void OnUpdateQuitApp(wxUpdateUIEvent& event);
    void OnUpdatePreferences(wxUpdateUIEvent& event);
    void OnQueryEndSession(wxCloseEvent& event);
    void OnEndSession(wxCloseEvent& event);

    // Opens the documents among the arguments, each in a shown window brought to the front;
    // a component file is refused with its message. False when none got a window.
    bool OpenDocuments(const std::vector<wxString>& arguments);

    std::unique_ptr<CLuDocManager> m_docManager;
    std::unique_ptr<wxSingleInstanceChecker> m_checker;
    std::unique_ptr<wxTCPServer> m_channel;  // second launches hand their documents over here
    wxFrame* m_hiddenParent = nullptr;
    bool m_endBeforeLoop = false;
    bool m_ending = false;

    wxDECLARE_EVENT_TABLE();
};

class CStartupDialog;

// The frame that carries the document windows and the File and Help menus while no document
// window is there. It is never shown: showing it shows the start-up dialog (StartupAction).
class CInvisibleDocParentFrame : public wxDocParentFrame {
public:
    explicit CInvisibleDocParentFrame(wxDocManager* manager);
    ~CInvisibleDocParentFrame() override;

    // Showing runs the start-up choice and answers whether it made a document; hiding does
    // nothing. The frame itself never appears.
    bool Show(bool show = true) override;
    bool IsShown() const override { return false; }

    // What showing runs. Default: the start-up dialog, centred on the screen.
    static std::function<bool(CInvisibleDocParentFrame&)>& StartupAction();

    // The start-up dialog, made hidden with the frame and destroyed with it.
    CStartupDialog* GetStartupDialog();

private:
    CStartupDialog* m_startup = nullptr;

    void OnCloseWindow(wxCloseEvent& event);

    wxDECLARE_EVENT_TABLE();
};
