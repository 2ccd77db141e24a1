#pragma once
// The document window: one per view of a document. It owns the menu bar, the tool strip, three
// columns of panes with the strips between them (material on the left; page pane, editing
// window and timeline in the middle; library and property panel on the right) and the status
// bar, shows and hides them from the View > Panel commands, keeps its title as
// "<document name> - Quillo3", and hands the view its panes through IMainFrameLink.
//
// The panes that other folders make (editing canvas, selector panes, property panel, material
// pane) come from the factories of NAppShell::Seams(); until those folders provide them a plain
// panel with the pane's id stands in.

#include "resources/CommandIds.h"
#include "view/ViewSeams.h"

#include <array>
#include <list>
#include <memory>
#include <wx/accel.h>
#include <wx/docview.h>
#include <wx/sizer.h>

class CMainViewPanel;
class CMainViewTitlePanel;
class CPaneTitlePanel;
class CPageListTitlePanel;
class ISizerMovingPanel;
class wxPanel;
class wxStatusBar;

// The frame's windows and sizers; non-owning, null until CreateControls ran.
class CControlsOnMainFrame {
public:
    IDrawTool* GetDrawToolWindow();
    const IDrawTool* GetDrawToolWindow() const;

    wxBoxSizer* m_materialColumn = nullptr;
    wxBoxSizer* m_infoColumn = nullptr;
    CMainViewPanel* m_mainViewPanel = nullptr;
    CMainViewTitlePanel* m_mainViewTitle = nullptr;
    wxWindow* m_mainCanvas = nullptr;
    wxWindow* m_propertyCanvas = nullptr;
    std::array<wxWindow*, 3> m_selectorWnd{};  // library 10050, pages 10051, timeline 10052
    std::array<wxWindow*, 2> m_materialWnd{};  // category tabs 10002, thumbnail list
    CPaneTitlePanel* m_libraryTitle = nullptr;
    CPaneTitlePanel* m_propertyTitle = nullptr;
    CPaneTitlePanel* m_timelineTitle = nullptr;
    CPageListTitlePanel* m_pageListTitle = nullptr;
    CPaneTitlePanel* m_materialTitle = nullptr;
    std::array<wxWindow*, 6> m_splitters{};  // each also an ISizerMovingPanel
    wxPanel* m_topPanel = nullptr;
    wxStatusBar* m_statusBar = nullptr;
};

class CMainFrame : public wxDocChildFrame, public CControlsOnMainFrame, public IMainFrameLink {
public:
    enum {
        id_Frame = 10000,
        id_MaterialTabs = 10002,
        id_MainCanvas = 10003,
        id_PropertyCanvas = 10004,
        id_StatusBar = 10005,
        id_LibraryPane = 10050,
        id_PagePane = 10051,
        id_Timeline = 10052,
        cmd_NewWindow = cid_window_new,
        cmd_CloseWindow = cid_window_close,
        cmd_Material = cid_view_panes_tool,
        cmd_Page = cid_view_panes_pages,
        cmd_Timeline = cid_view_panes_timeline,
        cmd_PropertyLibrary = cid_view_panes_information,
        cmd_Toolbar = cid_view_toolbar,
        cmd_StatusBar = cid_view_statusbar,
        cmd_NextPage = cid_page_goto_next,
        cmd_PreviousPage = cid_page_goto_prior,
    };

    // Built completely, hidden; the caller shows it, with ShowAtOnce unless it is to open
    // maximised.
    CMainFrame(wxDocument* doc, wxView* view, wxFrame* parent);
    ~CMainFrame() override;

    // Shows the new window at its own size and brings it to the front: see the definition.
    void ShowAtOnce();

    // The first showing gives the keys to the stage.
    bool Show(bool show = true) override;
    bool Destroy() override;
    void UpdateWindowUI(long flags = wxUPDATE_UI_NONE) override;
    void OnInternalIdle() override;
    // Plain keys that are also frame accelerators (Backspace, Delete, Page Up, Page Down) are
    // refused here while a text entry has the focus, so that they edit the text.
    bool ProcessEvent(wxEvent& event) override;

    // Shows or hides the windows of a View > Panel command; with relayout the columns and
    // strips follow and the frame is laid out again.
    virtual void CheckCommand(int id, bool show, bool relayout);
    // One entry of a View > Panel command: a window or a sizer.
    struct SPanelPart {
        wxWindow* window = nullptr;
        wxSizer* sizer = nullptr;
        bool IsShown() const;
        void Show(bool show) const;
    };
    // The windows and sizers of a View > Panel command, first entry first; empty for other ids.
    std::list<SPanelPart> WindowFromCommandId(long id) const;
    // Columns and strips follow the panes that are shown.
    void ShowResizer();
    void UpdateFrameTitle();
    wxRect GetMainCanvasRect() const;

    // ---- IMainFrameLink ----
    wxWindow* GetDocumentWindow() override { return this; }
    wxWindow* GetPaneWindow(int pane) override;
    IEditCanvas* GetEditCanvas() override;
    IPropertyPanel* GetPropertyPanel() override;
    ITitleStrip* GetEditTitleStrip() override;
    ITitleStrip* GetPageTitleStrip() override;
    IDrawTool* GetDrawTool() override { return GetDrawToolWindow(); }
    ITimelinePane* GetTimeline() override;
    void RebuildTimelineItems() override;
    void UpdatePaneLayout(int pane) override;
    void EnsurePaneEntryVisible(int pane, int index) override;
    void CheckCommand(int id, bool check) override { CheckCommand(id, check, true); }
    void SetShowHidePanel(int id, bool show) override { CheckCommand(id, show, true); }
    void DetachView() override {}

    // Process-wide: whether the first idle of a document window is still to come.
    static bool& FirstIdlePending();

private:
    void CreateControls();
    void CreateMenu();
    void SetAdditionalAcceleratorTable();
    // The extra accelerators; without the plain keys while a text entry takes them.
    static wxAcceleratorTable FrameAccelerators(bool withPlainKeys);
    void Relayout();
    // Raises the minimum of the pane's native controls to what the platform needs to draw them.
    static void KeepNativeMinSizes(wxWindow* pane);
    // Keeps the window from being made smaller than its columns need.
    void KeepMinSizeForColumns();
    static constexpr int kLeastWidth = 600, kLeastHeight = 450;

    void OnEventWindowClose(wxCommandEvent& event);
    void OnEventWindowNew(wxCommandEvent& event);
    void OnEventShowHidePanel(wxCommandEvent& event);
    void OnUpdateShowHidePanel(wxUpdateUIEvent& event);
    void OnExitCommand(wxCommandEvent& event);
    void OnActivate(wxActivateEvent& event);
    void OnCharHook(wxKeyEvent& event);

    void UnhookMenus();

    class CTitleStripLink;
    std::unique_ptr<CTitleStripLink> m_editStrip;
    std::unique_ptr<CTitleStripLink> m_pageStrip;
    bool m_unhooked = false;
    wxBoxSizer* m_columns = nullptr;  // the row of the three columns
    bool m_keyForTextEntry = false;   // the key being handled belongs to a focused text entry
    bool m_stageFocusPending = true;  // the window has not been shown yet

    wxDECLARE_CLASS(CMainFrame);
    wxDECLARE_EVENT_TABLE();
};
