#include "app/DocManager.h"

#include "app/AppShell.h"
#include "app/DocSizeSelectorDlg.h"
#include "app/MainFrame.h"
#include "app/RecentFiles.h"
#include "document/QuilloDocument.h"
#include "model/owners/LuDocRoot.h"
#include "model/store/PropId.h"
#include "publish/preview/PlayerView.h"
#include "resources/LocDependString.h"
#include "toolbox/FrameWindowDisabler.h"
#include "toolbox/PrefMan.h"
#include "view/MainView.h"

#include <algorithm>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

using namespace NLocDependString;

wxBEGIN_EVENT_TABLE(CQuilloApp::CLuDocManager, wxDocManager)
    EVT_MENU(CQuilloApp::CLuDocManager::id_NewDocument, CQuilloApp::CLuDocManager::OnCommandNewDocument)
    EVT_UPDATE_UI(CQuilloApp::CLuDocManager::id_NewDocument, CQuilloApp::CLuDocManager::OnUpdateNewDocument)
    EVT_MENU_RANGE(CQuilloApp::CLuDocManager::id_WindowFirst, CQuilloApp::CLuDocManager::id_WindowRangeEnd,
                   CQuilloApp::CLuDocManager::OnCommandWindowList)
wxEND_EVENT_TABLE()

CQuilloApp::CLuDocManager::CLuDocManager() : wxDocManager(0, true)
{
    askNewDocSize = [](wxWindow* parent, int* player) { return DoNewDocSizeSelector(parent, player); };
    askOpenPath = [](wxWindow* parent, const wxString& message, const wxString& folder, const wxString& filter,
                     int* filterIndex) {
        return wxFileSelectorEx(message, folder, wxEmptyString, filterIndex, filter, 0, parent);
    };
    new CLuDocTemplate(this);
    // The toolkit's list was made by the base's construction; this one keeps the entries above
    // Exit.
    delete m_fileHistory;
    m_fileHistory = OnCreateFileHistory();
}

wxFileHistory* CQuilloApp::CLuDocManager::OnCreateFileHistory()
{
    return new CRecentFiles;
}

CQuilloApp::CLuDocManager::~CLuDocManager() = default;

CQuilloApp::CLuDocManager* CQuilloApp::CLuDocManager::Get()
{
    return dynamic_cast<CLuDocManager*>(wxDocManager::GetDocumentManager());
}

wxDocument* CQuilloApp::CLuDocManager::CreateDocument(const wxString& path, long flags)
{
    wxBusyCursor busy;
    const bool wasCreating = m_creating;
    m_creating = true;
    wxDocument* doc = wxDocManager::CreateDocument(path, flags);
    if (doc) {
        wxFileName name(doc->GetFilename().empty() ? doc->GetUserReadableName() : doc->GetFilename());
        name.SetExt(rs_quillo_ext2);
        doc->SetFilename(name.GetFullPath(), false);
    }
    m_creating = wasCreating;
    if (doc) {
        wxView* view = doc->GetFirstView();
        if (view && !view->GetFrame())
            NewDocumentWithFrame(doc);
        if (wxWindow* hidden = CFrameWindowDisabler::GetHiddenParentFrame())
            hidden->Hide();
        m_shownFrame = true;
    }
    return doc;
}

wxString CQuilloApp::CLuDocManager::GetOpenFilter() const
{
    std::vector<std::pair<wxString, wxString>> entries;
    for (wxList::const_iterator it = m_templates.begin(); it != m_templates.end(); ++it) {
        const auto* docTemplate = static_cast<const wxDocTemplate*>(*it);
        if (docTemplate->IsVisible())
            entries.emplace_back(docTemplate->GetDescription(), docTemplate->GetFileFilter());
    }
    return NAppShell::OpenFilterText(entries);
}

wxDocTemplate* CQuilloApp::CLuDocManager::SelectDocumentPath(wxDocTemplate** templates, int count, wxString& path,
                                                             long /*flags*/, bool /*save*/)
{
    wxWindow* parent = NFindSuitableParent();
    int filterIndex = -1;
    const wxString chosen = askOpenPath(parent, _("Select a file"), GetLastDirectory(), GetOpenFilter(), &filterIndex);
    path.clear();
    if (chosen.empty())
        return nullptr;
    const wxString caption = wxTheApp && !wxTheApp->GetAppName().empty() ? wxTheApp->GetAppName() : _("File error");
    if (!wxFileName::FileExists(chosen)) {
        wxMessageBox(_("Sorry, could not open this file."), caption, wxOK | wxICON_EXCLAMATION, parent);
        return nullptr;
    }
    SetLastDirectory(wxFileName(chosen).GetPath());
    path = chosen;
    wxDocTemplate* found = nullptr;
    if (filterIndex >= 0 && filterIndex < count)
        found = templates[filterIndex];
    if (!found)
        found = FindTemplateForPath(chosen);
    if (!found)
        wxMessageBox(_("Sorry, the format for this file is unknown."), _("Open File"), wxOK | wxICON_EXCLAMATION,
                     NFindSuitableParent());
    return found;
}

void CQuilloApp::CLuDocManager::ActivateView(wxView* view, bool activate)
{
    wxDocManager::ActivateView(view, activate);
    if (m_creating && view && activate)
        if (auto* frame = wxDynamicCast(view->GetFrame(), wxFrame); frame && frame->IsIconized())
            frame->Iconize(false);
}

bool CQuilloApp::CLuDocManager::DoNewDocument(wxWindow* parent)
{
    int player = 0;
    const std::optional<wxSize> size = askNewDocSize(parent, &player);
    if (!size)
        return false;
    for (wxList::iterator it = m_templates.begin(); it != m_templates.end(); ++it)
        if (auto* docTemplate = dynamic_cast<CLuDocTemplate*>(static_cast<wxDocTemplate*>(*it)))
            docTemplate->SetNewDocumentValues(size->x, size->y, player);
    return CreateDocument(wxEmptyString, wxDOC_NEW) != nullptr;
}

bool CQuilloApp::CLuDocManager::NewDocumentWithFrame(wxDocument* doc)
{
    if (!doc || !doc->GetFirstView())
        return false;
    auto* parent = wxDynamicCast(CFrameWindowDisabler::GetHiddenParentFrame(), wxFrame);
    auto* frame = new CMainFrame(doc, doc->GetFirstView(), parent);
    // Made hidden while the start-up dialog is to show it maximised.
    if (m_shownFrame)
        frame->ShowAtOnce();
    // The preview's player is made ready once the window is up, for the first preview (unless
    // the environment leaves it to that preview).
    if (NPlayerView::PrepareWhenAWindowOpens())
        wxTheApp->CallAfter([] { NPlayerView::Prepare(); });
    return true;
}

void CQuilloApp::CLuDocManager::AddWindowMenuItem(wxFrame* frame)
{
    if (frame && std::find(m_windows.begin(), m_windows.end(), frame) == m_windows.end())
        m_windows.push_back(frame);
    UpdateWindowMenus();
}

void CQuilloApp::CLuDocManager::RemoveWindowMenuItem(wxFrame* frame)
{
    m_windows.erase(std::remove(m_windows.begin(), m_windows.end(), frame), m_windows.end());
    UpdateWindowMenus();
}

void CQuilloApp::CLuDocManager::UpdateWindowMenus()
{
    for (wxFrame* owner : m_windows) {
        wxMenuBar* bar = owner ? owner->GetMenuBar() : nullptr;
        wxMenu* menu = bar && bar->GetMenuCount() > kWindowMenuPosition ? bar->GetMenu(kWindowMenuPosition) : nullptr;
        if (!menu)
            continue;
        int id = id_WindowFirst;
        for (wxFrame* listed : m_windows) {
            if (id > id_WindowLast)
                break;
            if (!listed)
                continue;
            wxMenuItem* item = menu->FindItem(id);
            if (!item)
                item = menu->Append(id, "---");
            if (!item)
                continue;
            item->SetItemLabel(listed->GetTitle());
            ++id;
        }
        for (; id <= id_WindowLast; ++id)
            if (menu->FindItem(id))
                menu->Destroy(id);
    }
}

void CQuilloApp::CLuDocManager::OnCommandNewDocument(wxCommandEvent&)
{
    DoNewDocument(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
}

void CQuilloApp::CLuDocManager::OnUpdateNewDocument(wxUpdateUIEvent&) {}

void CQuilloApp::CLuDocManager::OnCommandWindowList(wxCommandEvent& event)
{
    const size_t index = static_cast<size_t>(event.GetId() - id_WindowFirst);
    if (index >= m_windows.size() || !m_windows[index])
        return;
    wxFrame* frame = m_windows[index];
    if (frame->IsIconized())
        frame->Iconize(false);
    frame->Show();
    frame->Raise();
}

// ---- template ----

CLuDocTemplate::CLuDocTemplate(wxDocManager* manager)
    : wxDocTemplate(manager, rs_quillo_doc, rs_quillo_ext, wxEmptyString, rs_quillo_ext2, rs_quillo_doc2,
                    rs_quillo_view, wxCLASSINFO(CQuilloDocument), wxCLASSINFO(CMainView), wxTEMPLATE_VISIBLE)
{
}

bool CLuDocTemplate::InitDocument(wxDocument* doc, const wxString& path, long flags)
{
    auto* quillo = dynamic_cast<CQuilloDocument*>(doc);
    if (path.empty() && m_width > 0 && m_height > 0 && quillo) {
        const auto& root = quillo->GetDocRoot();
        root->SetSize(luwx::geom::CSizeI(m_width, m_height));
        root->Set(NPropId::ip_CreateHTML, CPrefMan::GetPreference(CPrefMan::prefPublishWithHtml));
        root->Set(NPropId::ip_FlashVersion, m_player);
    }
    return wxDocTemplate::InitDocument(doc, path, flags);
}

wxWindow* NFindSuitableParent()
{
    for (wxWindow* window = wxWindow::FindFocus(); window; window = window->GetParent())
        if (wxDynamicCast(window, wxDialog) || wxDynamicCast(window, wxFrame))
            return window;
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}
