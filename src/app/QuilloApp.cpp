#include "app/QuilloApp.h"

#include "app/AppShell.h"
#include "app/DocManager.h"
#include "app/InstanceChannel.h"
#include "app/PhotoWizard.h"
#include "app/Preferences.h"
#include "app/ReleaseCheck.h"
#include "app/StartupDialog.h"
#include "commands/KeyTable.h"
#include "effects/EffectLookup.h"
#include "model/clipboard/LuDataObjects.h"
#include "publish/html/BuildHtmlTags.h"
#include "publish/preview/PlayerView.h"
#include "publish/movie/SwfPublishCommand.h"
#include "render3d/LU3DCanvas.h"
#include "resources/CommandIds.h"
#include "resources/LocDependString.h"
#include "resources/embedded/OtherFileResource.h"
#include "swfwriters/SwfWriters.h"
#include "toolbox/FrameWindowDisabler.h"
#include "toolbox/ScopedConfig.h"
#include "toolbox/TempFileCreator.h"
#include "toolbox/UniqId.h"
#include "widgets/vocabulary/MenuCreator.h"
#include "widgets/vocabulary/ToolResourceCache.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <vector>
#include <wx/ffile.h>
#include <wx/ipc.h>
#include <wx/filehistory.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/snglinst.h>
#include <wx/translation.h>
#include <wx/utils.h>

using namespace NLocDependString;

wxBEGIN_EVENT_TABLE(CQuilloApp, wxApp)
    EVT_MENU(cid_disp_startup, CQuilloApp::OnCommandDispStartup)
    EVT_MENU(wxID_ABOUT, CQuilloApp::OnAbout)
    EVT_MENU(wxID_HELP, CQuilloApp::OnHelp)
    EVT_MENU(cid_jump_top_page, CQuilloApp::OnJumpTopPage)
    EVT_MENU(cid_jump_sharvo_page, CQuilloApp::OnJumpSharvoPage)
    EVT_MENU(cid_check_latest_release, CQuilloApp::OnCheckLatestRelease)
    EVT_MENU(wxID_PREFERENCES, CQuilloApp::OnCommandPreference)
    EVT_MENU(cid_digicam_album, CQuilloApp::OnCommandNewDigiCam)
    EVT_MENU(cid_open_readme, CQuilloApp::OnOpenReadme)
    EVT_MENU(wxID_EXIT, CQuilloApp::OnExitCommand)
    EVT_UPDATE_UI(wxID_EXIT, CQuilloApp::OnUpdateQuitApp)
    EVT_UPDATE_UI(wxID_PREFERENCES, CQuilloApp::OnUpdatePreferences)
    EVT_QUERY_END_SESSION(CQuilloApp::OnQueryEndSession)
    EVT_END_SESSION(CQuilloApp::OnEndSession)
wxEND_EVENT_TABLE()

CQuilloApp::CQuilloApp()
{
    SetAppName(rs_quillo_app);
    SetVendorName(rs_quillo_vender);
}

CQuilloApp::~CQuilloApp() = default;

wxString CQuilloApp::GetUniqId()
{
    return luwx::GetUniqId();
}

bool CQuilloApp::OnInit()
{
    // Under a file-size limit a write past it fails (EFBIG) like one on a full disk, and the
    // save, publish or export reports it, instead of the kernel ending the program.
    ::signal(SIGXFSZ, SIG_IGN);
    // The program ends when its last document window closes or on File > Exit, never because
    // the toolkit saw its last shown window go.
    SetExitOnFrameDelete(false);
    // Made here, not in the constructor: the toolkit's print data it holds needs the toolkit.
    m_docManager = std::make_unique<CLuDocManager>();
    InitDataObjectFormatIds();
    {
        wxLogNull quiet;
        auto* translations = new wxTranslations;
        wxTranslations::Set(translations);
        translations->AddStdCatalog();
    }

    std::vector<wxString> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(argv[i]);
    wxString lockFolder;
    {
        wxLogNull quiet;
        lockFolder = NAppShell::LockFolder(std::getenv("XDG_RUNTIME_DIR"));
        m_checker = std::make_unique<wxSingleInstanceChecker>();
        const bool made = m_checker->Create(NAppShell::LockName(GetAppName(), wxGetUserId()), lockFolder);
        if (made && m_checker->IsAnotherRunning()) {
            m_checker.reset();
            // Names of documents that are not there go too: the running program reports them.
            const NAppShell::SArgumentScan scan = NAppShell::ScanArguments(arguments);
            std::vector<wxString> documents = scan.documents;
            documents.insert(documents.end(), scan.missing.begin(), scan.missing.end());
            const bool handed =
                !documents.empty() && NInstanceChannel::Send(NInstanceChannel::SocketPath(lockFolder), documents);
            std::fprintf(stderr, "%s is already running for this user%s\n", GetAppName().utf8_str().data(),
                         handed ? "; the documents were handed to it." : ".");
            if (!handed)
                return false;
            // The running program opens them: this launch did what it was asked and ends with
            // success, before its loop and with nothing of its own to save.
            m_docManager.reset();
            m_endBeforeLoop = true;
            return true;
        }
        m_channel = NInstanceChannel::Listen(NInstanceChannel::SocketPath(lockFolder), [this](const wxString& path) {
            if (!m_ending && m_docManager)
                OpenDocuments({path});
        });
    }

    SerializeFileHistory(true);
    wxInitAllImageHandlers();
    StartSwfWriters();
    // Effect units learn their effects' names and parameters from the effect host; the first
    // question scans the modules beside the executable.
    NEffectHost::InstallEffectLookup();
    // The documents' publish and HTML source commands.
    InstallSwfPublishHandler();
    NBuildHtmlTags::InstallBuildTagsHandler();
    // Key events of interactions are named by the key table.
    NKeyTable::InstallKeyNames();
    NAppShell::SShellSeams shell = NAppShell::Seams();
    shell.releaseCheck = [](bool manual) { CReleaseChecker::Instance().Start(manual); };
    NAppShell::SetSeams(std::move(shell));

    auto* hidden = new CInvisibleDocParentFrame(m_docManager.get());
    m_hiddenParent = hidden;
    CFrameWindowDisabler::SetHiddenParentFrame(hidden);
    SetTopWindow(hidden);

    if (!OpenDocuments(arguments)) {
        // No document window: the start-up dialog. The first window it makes opens maximised.
        m_docManager->ShowFrame(false);
        if (!hidden->Show())
            m_endBeforeLoop = true;
    }
    if (!m_endBeforeLoop)
        CallAfter([] { NPreferences::AskAutomaticReleaseCheck(); });
    return true;
}

bool CQuilloApp::OpenDocuments(const std::vector<wxString>& arguments)
{
    const NAppShell::SArgumentScan scan = NAppShell::ScanArguments(arguments);
    if (scan.componentFile)
        wxMessageBox(msg_e_wrong_open_part_file, GetAppName(), wxOK | wxICON_EXCLAMATION);
    m_docManager->ShowFrame(true);
    bool opened = false;
    for (const wxString& path : scan.documents) {
        if (wxDocument* doc = m_docManager->CreateDocument(path, wxDOC_SILENT)) {
            opened = true;
            if (wxView* view = doc->GetFirstView(); view && view->GetFrame())
                view->GetFrame()->Raise();
        }
        // A file that will not open reports through the log; show it now, before anything
        // else asks the user.
        wxLog::FlushActive();
    }
    // A document named where no file is fails its open with the framework's message, without a
    // window made for it first (nor a pipe of that name opened).
    for (const wxString& path : scan.missing) {
        wxLogError(_("File \"%s\" could not be opened for reading."), path);
        wxLog::FlushActive();
    }
    return opened;
}

int CQuilloApp::OnRun()
{
    if (m_endBeforeLoop)
        return 0;
    return wxApp::OnRun();
}

int CQuilloApp::OnExit()
{
    m_ending = true;
    // A running update check is stopped and its answer dropped.
    CReleaseChecker::Instance().Shutdown();
    if (m_docManager) {
        SerializeFileHistory(false);
        // Documents are closed with their questions before the loop ends (RequestExit); what is
        // still open here is closed without them.
        m_docManager->CloseDocuments(true);
    }
    NPlayerView::Release();
    if (m_hiddenParent) {
        m_hiddenParent->Destroy();
        m_hiddenParent = nullptr;
    }
    DeletePendingObjects();
    CFrameWindowDisabler::SetHiddenParentFrame(nullptr);
    m_docManager.reset();
    m_channel.reset();
    m_checker.reset();
    // The toolkit resources and the 3D engine's shared textures go while the toolkit is up.
    CToolResourceCache::Get().Clear();
    wxLU3DCanvas::ClearGlobalCache();
    if (wxConfigBase* config = wxConfigBase::Get(false))
        config->Flush();
    return wxApp::OnExit();
}

void CQuilloApp::AddWindowMenuItem(wxFrame* frame)
{
    if (m_docManager)
        m_docManager->AddWindowMenuItem(frame);
}

void CQuilloApp::RemoveWindowMenuItem(wxFrame* frame)
{
    if (m_docManager)
        m_docManager->RemoveWindowMenuItem(frame);
}

void CQuilloApp::UpdateWindowMenus()
{
    if (m_docManager)
        m_docManager->UpdateWindowMenus();
}

void CQuilloApp::SerializeFileHistory(bool load)
{
    if (!m_docManager || !m_docManager->GetFileHistory())
        return;
    luwx::SScopedConfig config("/MRU");
    if (load)
        m_docManager->FileHistoryLoad(*config);
    else
        m_docManager->FileHistorySave(*config);
}

void CQuilloApp::SaveSettings()
{
    // Written while the loop still runs, so that a notice that they could not be saved is shown
    // as any other message; the exit writes again only what changed after.
    SerializeFileHistory(false);
    if (wxConfigBase* config = wxConfigBase::Get(false))
        config->Flush();
}

bool CQuilloApp::CloseIfNoDocument()
{
    CallAfter([this] {
        if (m_ending || !m_docManager || m_endBeforeLoop)
            return;
        if (!m_docManager->GetDocuments().empty() || !m_docManager->GetWindowList().empty())
            return;
        // With no menu bar left, the start-up dialog is the way on; it ends the program when
        // it is closed in turn.
        auto* hidden = dynamic_cast<CInvisibleDocParentFrame*>(m_hiddenParent);
        if (hidden && !hidden->GetStartupDialog()->IsShown()) {
            m_docManager->ShowFrame(true);
            hidden->Show();
            return;
        }
    });
    return false;
}

void CQuilloApp::StartupDialogClosed()
{
    CallAfter([this] {
        if (m_ending || !m_docManager || m_endBeforeLoop)
            return;
        if (m_docManager->GetDocuments().empty() && m_docManager->GetWindowList().empty()) {
            m_ending = true;
            SaveSettings();
            ExitMainLoop();
        }
    });
}

namespace {

// What a save of the document changes: its file's name, and the file itself (a save puts a new
// file in place).
struct SSavedFile {
    wxString name;
    bool saved = false;
    dev_t device = 0;
    ino_t inode = 0;
    long long modified = 0;

    bool operator==(const SSavedFile& other) const
    {
        return name == other.name && saved == other.saved && device == other.device && inode == other.inode &&
               modified == other.modified;
    }
};

SSavedFile SavedFileOf(const wxDocument& doc)
{
    SSavedFile file;
    file.name = doc.GetFilename();
    file.saved = doc.GetDocumentSaved();
    struct stat status {};
    if (!file.name.empty() && ::stat(file.name.fn_str(), &status) == 0) {
        file.device = status.st_dev;
        file.inode = status.st_ino;
        file.modified = static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL + status.st_mtim.tv_nsec;
    }
    return file;
}

}  // namespace

bool CQuilloApp::CloseDocumentsForExit(wxDocManager& manager)
{
    // Every changed document is asked about while all of them are still open; only when none
    // was cancelled (nor failed to save) does any close.
    std::vector<wxDocument*> discarded;
    for (wxDocument* doc : manager.GetDocumentsVector()) {
        if (!doc->IsModified())
            continue;
        const SSavedFile before = SavedFileOf(*doc);
        if (!doc->OnSaveModified()) {
            // The changes of those answered "No" are still held: they stay changed.
            for (wxDocument* kept : discarded)
                kept->Modify(true);
            return false;
        }
        if (SavedFileOf(*doc) == before)
            discarded.push_back(doc);
    }
    return manager.CloseDocuments(false);
}

bool CQuilloApp::RequestExit()
{
    if (m_ending)
        return true;
    if (m_docManager && !CloseDocumentsForExit(*m_docManager))
        return false;
    m_ending = true;
    SaveSettings();
    ExitMainLoop();
    return true;
}

void CQuilloApp::OnExitCommand(wxCommandEvent&)
{
    RequestExit();
}

namespace {

// Whether every document window is enabled (also with none): a modal dialog run under
// CFrameWindowDisabler disables them all, and Exit and Preferences are greyed meanwhile.
bool AreDocumentWindowsEnabled()
{
    if (wxWindow* hidden = CFrameWindowDisabler::GetHiddenParentFrame())
        for (wxWindow* child : hidden->GetChildren())
            if (wxDynamicCast(child, wxDocChildFrame) && !child->IsEnabled())
                return false;
    return true;
}

}  // namespace

void CQuilloApp::OnUpdateQuitApp(wxUpdateUIEvent& event)
{
    event.Enable(AreDocumentWindowsEnabled());
}

void CQuilloApp::OnUpdatePreferences(wxUpdateUIEvent& event)
{
    event.Enable(AreDocumentWindowsEnabled());
}

void CQuilloApp::OnQueryEndSession(wxCloseEvent& event)
{
    if (m_docManager && !CloseDocumentsForExit(*m_docManager) && event.CanVeto())
        event.Veto();
}

void CQuilloApp::OnEndSession(wxCloseEvent&)
{
    if (m_docManager)
        CloseDocumentsForExit(*m_docManager);
    m_ending = true;
    ExitMainLoop();
}

void CQuilloApp::OnAbout(wxCommandEvent&)
{
    const NOtherFileResource::SFileBytes movie = NOtherFileResource::GetAboutSwf();
    luwx::luTempFileCreator temp;
    const wxString path = temp.CreateTempFile(rs_filetype_swf, true);
    if (path.empty())
        return;
    {
        wxFFile file(path, "wb");
        if (!file.IsOpened() || file.Write(movie.bytes, movie.length) != size_t(movie.length))
            return;
    }
    NAppShell::Seams().showAboutBox(GetTopWindow(), path, NOtherFileResource::GetAboutSwfSize(), di_aboutcaption);
}

void CQuilloApp::OnHelp(wxCommandEvent&)
{
    NAppShell::OpenShippedFile(rs_help_file_name);
}

void CQuilloApp::OnOpenReadme(wxCommandEvent&)
{
    NAppShell::OpenShippedFile(rs_readme_file_name);
}

void CQuilloApp::OnJumpTopPage(wxCommandEvent&)
{
    NAppShell::Seams().launch(NAppShell::WithScheme(rs_top_url), true);
}

void CQuilloApp::OnJumpSharvoPage(wxCommandEvent&)
{
    NAppShell::Seams().launch(NAppShell::WithScheme(rs_sharvo_url), true);
}

void CQuilloApp::OnCheckLatestRelease(wxCommandEvent&)
{
    NAppShell::Seams().releaseCheck(true);
}

void CQuilloApp::OnCommandPreference(wxCommandEvent&)
{
    NPreferences::ShowPreferencesDialog(nullptr);
}

void CQuilloApp::OnCommandNewDigiCam(wxCommandEvent&)
{
    NPhotoWizard::CreateDigiCamAlbum(nullptr);
}

void CQuilloApp::OnCommandDispStartup(wxCommandEvent&)
{
    if (!m_hiddenParent || !m_docManager)
        return;
    m_docManager->ShowFrame(true);
    m_hiddenParent->Show();
}

// ---- hidden parent frame ----

wxBEGIN_EVENT_TABLE(CInvisibleDocParentFrame, wxDocParentFrame)
    EVT_CLOSE(CInvisibleDocParentFrame::OnCloseWindow)
wxEND_EVENT_TABLE()

CInvisibleDocParentFrame::CInvisibleDocParentFrame(wxDocManager* manager)
    : wxDocParentFrame(manager, nullptr, wxID_ANY, rs_quillo_app, wxDefaultPosition, wxDefaultSize,
                       wxDEFAULT_FRAME_STYLE | wxFRAME_NO_TASKBAR)
{
    auto* bar = new wxMenuBar;
    NMenuCreator::ParentFrame(bar);
    SetMenuBar(bar);
    if (manager && manager->GetFileHistory() && bar->GetMenuCount() > 0) {
        wxMenu* file = bar->GetMenu(0);
        if (!manager->GetFileHistory()->GetMenus().Member(file)) {
            manager->FileHistoryUseMenu(file);
            manager->FileHistoryAddFilesToMenu(file);
        }
    }
}

CInvisibleDocParentFrame::~CInvisibleDocParentFrame()
{
    if (m_startup)
        m_startup->Destroy();
    if (wxDocManager* manager = wxDocManager::GetDocumentManager())
        if (manager->GetFileHistory() && GetMenuBar() && GetMenuBar()->GetMenuCount() > 0)
            manager->FileHistoryRemoveMenu(GetMenuBar()->GetMenu(0));
}

std::function<bool(CInvisibleDocParentFrame&)>& CInvisibleDocParentFrame::StartupAction()
{
    static std::function<bool(CInvisibleDocParentFrame&)> action = [](CInvisibleDocParentFrame& frame) {
        CStartupDialog* dialog = frame.GetStartupDialog();
        if (!dialog->IsShown())
            dialog->CentreOnScreen();
        dialog->Show();
        dialog->Raise();
        return true;
    };
    return action;
}

CStartupDialog* CInvisibleDocParentFrame::GetStartupDialog()
{
    if (!m_startup)
        m_startup = new CStartupDialog(nullptr);
    return m_startup;
}

bool CInvisibleDocParentFrame::Show(bool show)
{
    return show && StartupAction() && StartupAction()(*this);
}

void CInvisibleDocParentFrame::OnCloseWindow(wxCloseEvent& event)
{
    auto* app = dynamic_cast<CQuilloApp*>(wxTheApp);
    if (app && !app->RequestExit() && event.CanVeto()) {
        event.Veto();
        return;
    }
    Destroy();
}
