#pragma once
// The document manager and the document template of the one document type, the ".qlo"
// document: new documents get their stage size and player from the new-document dialog, opened
// and new documents get their document window, and every document window's Window menu lists
// the first twenty document windows.

#include "app/QuilloApp.h"
#include "resources/CommandIds.h"

#include <functional>
#include <optional>
#include <vector>
#include <wx/docview.h>
#include <wx/gdicmn.h>

class CQuilloApp::CLuDocManager : public wxDocManager {
public:
    enum {
        id_NewDocument = cid_doc_new,
        id_WindowFirst = cid_window_first,
        id_WindowLast = cid_window_last,  // the last id a listed window gets
        id_WindowRangeEnd = cid_window_range_end,
        kWindowMenuPosition = 6,  // the Window menu in the document window's bar
    };

    CLuDocManager();
    ~CLuDocManager() override;

    // The process's manager, or none.
    static CLuDocManager* Get();

    // Creates, asks for and opens, or silently opens a document (flags wxDOC_NEW, 0,
    // wxDOC_SILENT); gives it the ".qlo" name and its window. Null when nothing was made.
    wxDocument* CreateDocument(const wxString& path, long flags) override;
    // The open dialog (filter from NAppShell::OpenFilterText); null when nothing usable was
    // chosen.
    wxDocTemplate* SelectDocumentPath(wxDocTemplate** templates, int count, wxString& path, long flags,
                                      bool save = false) override;
    // Brings back a minimised window of a document opened again.
    void ActivateView(wxView* view, bool activate = true) override;
    // A CRecentFiles list: recent files sit above Exit.
    wxFileHistory* OnCreateFileHistory() override;

    virtual bool IsShownFrame() const { return m_shownFrame; }
    virtual void ShowFrame(bool shown) { m_shownFrame = shown; }

    // Asks for size and player, then makes the document; false when cancelled or failed.
    bool DoNewDocument(wxWindow* parent);
    // Makes the document window for the document's first view.
    bool NewDocumentWithFrame(wxDocument* doc);

    void AddWindowMenuItem(wxFrame* frame);
    void RemoveWindowMenuItem(wxFrame* frame);
    void UpdateWindowMenus();
    const std::vector<wxFrame*>& GetWindowList() const { return m_windows; }

    // The open dialog's filter text for the manager's visible templates.
    wxString GetOpenFilter() const;

    // The new-document question (default DoNewDocSizeSelector); tests answer it.
    std::function<std::optional<wxSize>(wxWindow* parent, int* playerIndex)> askNewDocSize;
    // The open dialog's file question: empty when cancelled. Default: the toolkit's file
    // selector.
    std::function<wxString(wxWindow* parent, const wxString& message, const wxString& folder, const wxString& filter,
                           int* filterIndex)>
        askOpenPath;

private:
    void OnCommandNewDocument(wxCommandEvent& event);
    void OnUpdateNewDocument(wxUpdateUIEvent& event);
    void OnCommandWindowList(wxCommandEvent& event);

    bool m_creating = false;
    bool m_shownFrame = true;
    std::vector<wxFrame*> m_windows;

    wxDECLARE_EVENT_TABLE();
};

// The template of ".qlo" documents shown by CMainView.
class CLuDocTemplate : public wxDocTemplate {
public:
    explicit CLuDocTemplate(wxDocManager* manager);

    // A new document (empty path) with a size of width and height above 0 gets that page size,
    // the HTML preference and the player; then the template's own initialisation runs.
    bool InitDocument(wxDocument* doc, const wxString& path, long flags = 0) override;

    void SetNewDocumentValues(int width, int height, int playerIndex)
    {
        m_width = width;
        m_height = height;
        m_player = playerIndex;
    }

private:
    int m_width = 0;
    int m_height = 0;
    int m_player = 0;
};

// The parent for dialogs opened from the document manager: the first dialog or frame up from
// the focused window, else the application's top window.
wxWindow* NFindSuitableParent();
