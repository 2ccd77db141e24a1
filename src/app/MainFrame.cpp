#include "app/MainFrame.h"

#include "app/AppShell.h"
#include "app/DocManager.h"
#include "app/MainCanvasDropTarget.h"
#include "app/MainViewPanel.h"
#include "app/PaneTitlePanel.h"
#include "app/SizerMovingPanel.h"
#include "app/ToolPanelCreator.h"
#include "canvas/MainCanvas.h"
#include "document/QuilloDocument.h"
#include "model/owners/LuPageOwner.h"
#include "model/store/PropId.h"
#include "panes/ListCanvas.h"
#include "panes/NativeMinSize.h"
#include "panes/TLItemCanvas.h"
#include "render3d/LU3DScrolledWindowCanvas.h"
#include "resources/CommandIds.h"
#include "resources/LocDependString.h"
#include "view/MainView.h"
#include "widgets/vocabulary/MenuCreator.h"

#include <algorithm>
#include <wx/accel.h>
#include <wx/filehistory.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/statusbr.h>
#include <wx/textentry.h>
#include <wx/utils.h>

namespace S = NLocDependString;

// What the view tells a title strip, passed on to the editing window's or the page pane's strip.
class CMainFrame::CTitleStripLink : public ITitleStrip {
public:
    CTitleStripLink(CPaneTitlePanel* strip, CPageListTitlePanel* pageStrip) : m_strip(strip), m_pageStrip(pageStrip) {}
    void SetTitle(const wxString& title) override
    {
        if (m_strip)
            m_strip->SetTitleText(title);
    }
    void SetupPageListPanel(CMainView& view) override
    {
        if (!m_pageStrip)
            return;
        struct SEdited : IEditedPageOwner {
            const CMainView& view;
            explicit SEdited(const CMainView& v) : view(v) {}
            int GetEditDocType() const override { return view.GetEditDocType(); }
            wxString GetEditedOwnerTitle() const override
            {
                const auto owner = view.GetSingleSelectedPageOwner();
                return owner ? owner->CLuObj::Get(NPropId::ip_Title) : wxString();
            }
        } edited(view);
        m_pageStrip->SetupPageListPanel(edited);
    }
    // The editing window's strip holds the flip animation's jump box.
    long GetValue() const override
    {
        const auto* box = dynamic_cast<const IFlipJumpBox*>(m_strip);
        return box ? box->GetValue() : 0;
    }
    void SetValue(long value) override
    {
        if (auto* box = dynamic_cast<IFlipJumpBox*>(m_strip))
            box->SetValue(static_cast<int>(value));
    }

private:
    CPaneTitlePanel* m_strip;
    CPageListTitlePanel* m_pageStrip;
};

wxIMPLEMENT_CLASS(CMainFrame, wxDocChildFrame);

wxBEGIN_EVENT_TABLE(CMainFrame, wxDocChildFrame)
    EVT_MENU(CMainFrame::cmd_CloseWindow, CMainFrame::OnEventWindowClose)
    EVT_MENU(CMainFrame::cmd_NewWindow, CMainFrame::OnEventWindowNew)
    EVT_MENU_RANGE(cid_panel_first, cid_panel_last, CMainFrame::OnEventShowHidePanel)
    EVT_UPDATE_UI_RANGE(cid_panel_first, cid_panel_last, CMainFrame::OnUpdateShowHidePanel)
    EVT_MENU(wxID_EXIT, CMainFrame::OnExitCommand)
    EVT_ACTIVATE(CMainFrame::OnActivate)
    EVT_CHAR_HOOK(CMainFrame::OnCharHook)
wxEND_EVENT_TABLE()

IDrawTool* CControlsOnMainFrame::GetDrawToolWindow()
{
    return m_mainViewPanel ? m_mainViewPanel->GetDrawToolWindow() : nullptr;
}

const IDrawTool* CControlsOnMainFrame::GetDrawToolWindow() const
{
    return m_mainViewPanel ? static_cast<const CMainViewPanel*>(m_mainViewPanel)->GetDrawToolWindow() : nullptr;
}

bool CMainFrame::SPanelPart::IsShown() const
{
    if (window)
        return window->IsShown();
    if (sizer && !sizer->GetChildren().empty())
        return sizer->GetItem(size_t(0))->IsShown();
    return false;
}

void CMainFrame::SPanelPart::Show(bool show) const
{
    if (window)
        window->Show(show);
    else if (sizer)
        sizer->ShowItems(show);
}

CMainFrame::CMainFrame(wxDocument* doc, wxView* view, wxFrame* parent)
    : wxDocChildFrame(doc, view, parent, id_Frame, S::rs_quillo_app, wxDefaultPosition, wxSize(860, 645),
                      wxDEFAULT_FRAME_STYLE, "frame")
{
    CreateControls();
}

CMainFrame::~CMainFrame()
{
    UnhookMenus();
    if (auto* app = dynamic_cast<CQuilloApp*>(wxTheApp))
        app->CloseIfNoDocument();
}

bool& CMainFrame::FirstIdlePending()
{
    static bool pending = true;
    return pending;
}

void CMainFrame::UnhookMenus()
{
    if (m_unhooked)
        return;
    m_unhooked = true;
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    wxMenuBar* bar = GetMenuBar();
    if (manager && manager->GetFileHistory() && bar && bar->GetMenuCount() > 0)
        manager->FileHistoryRemoveMenu(bar->GetMenu(0));
    if (auto* docManager = CQuilloApp::CLuDocManager::Get())
        docManager->RemoveWindowMenuItem(this);
}

bool CMainFrame::Destroy()
{
    UnhookMenus();
    SetView(nullptr);
    const bool result = wxDocChildFrame::Destroy();
    if (auto* app = dynamic_cast<CQuilloApp*>(wxTheApp))
        app->CloseIfNoDocument();
    return result;
}

void CMainFrame::SetAdditionalAcceleratorTable()
{
    SetAcceleratorTable(FrameAccelerators(true));
}

wxAcceleratorTable CMainFrame::FrameAccelerators(bool withPlainKeys)
{
    const wxAcceleratorEntry entries[] = {
        {wxACCEL_NORMAL, WXK_BACK, wxID_DELETE},
        {wxACCEL_NORMAL, WXK_DELETE, wxID_DELETE},
        {wxACCEL_NORMAL, WXK_PAGEUP, cmd_PreviousPage},
        {wxACCEL_NORMAL, WXK_PAGEDOWN, cmd_NextPage},
        {wxACCEL_CTRL | wxACCEL_SHIFT, WXK_UP, cid_item_priority_head},
        {wxACCEL_CTRL, WXK_UP, cid_item_priority_front},
        {wxACCEL_CTRL, WXK_DOWN, cid_item_priority_back},
        {wxACCEL_CTRL | wxACCEL_SHIFT, WXK_DOWN, cid_item_priority_tail},
    };
    const int plainKeys = 4;  // the first four entries
    return withPlainKeys ? wxAcceleratorTable(WXSIZEOF(entries), entries)
                         : wxAcceleratorTable(WXSIZEOF(entries) - plainKeys, entries + plainKeys);
}

void CMainFrame::CreateMenu()
{
    SetAdditionalAcceleratorTable();
    auto* bar = new wxMenuBar;
    NMenuCreator::MainFrame(bar);
    SetMenuBar(bar);
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    if (manager && manager->GetFileHistory() && bar->GetMenuCount() > 0) {
        wxMenu* file = bar->GetMenu(0);
        const wxList& used = manager->GetFileHistory()->GetMenus();
        if (!used.Member(file)) {
            manager->FileHistoryUseMenu(file);
            manager->FileHistoryAddFilesToMenu(file);
        }
    }
    if (auto* docManager = CQuilloApp::CLuDocManager::Get())
        docManager->AddWindowMenuItem(this);
}

void CMainFrame::CreateControls()
{
    CreateMenu();
    const NAppShell::SShellSeams& seams = NAppShell::Seams();
    const int expandAll = wxEXPAND | wxALL;
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    m_topPanel = NToolPanelCreator::CreateTopPanel(this);
    top->Add(m_topPanel, 0, wxEXPAND, 0);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 1, wxEXPAND, 0);
    m_columns = row;

    // Left column: material.
    m_materialColumn = new wxBoxSizer(wxVERTICAL);
    m_materialTitle = new CPaneTitlePanel(this, this, wxID_ANY, S::tp_material, true);
    m_materialColumn->Add(m_materialTitle, 0, wxEXPAND, 0);
    m_materialWnd[1] = seams.makeMaterialPane(this, wxID_ANY, 1);
    m_materialWnd[0] = seams.makeMaterialPane(this, id_MaterialTabs, 0);
    KeepNativeMinSizes(m_materialWnd[0]);
    m_materialColumn->Add(m_materialWnd[0], 260, wxEXPAND, 0);
    auto* materialStrip =
        new CSizerVerticalMovingPanel(m_materialColumn, m_materialWnd[0], m_materialWnd[1], true, this);
    m_splitters[2] = materialStrip;
    m_materialColumn->Add(materialStrip, 0, wxEXPAND, 0);
    m_materialColumn->Add(m_materialWnd[1], 600, wxEXPAND, 0);
    row->Add(m_materialColumn, 200, expandAll, 0);

    auto* middle = new wxBoxSizer(wxVERTICAL);
    auto* leftStrip = new CSizerHorizontalMovingPanel(row, m_materialColumn, middle, true, this);
    m_splitters[0] = leftStrip;
    row->Add(leftStrip, 0, wxEXPAND, 0);

    m_mainCanvas = seams.makeEditCanvas(this, id_MainCanvas);
    if (auto* stage = dynamic_cast<CMainCanvas*>(m_mainCanvas))
        stage->SetDropTarget(new CMainCanvasDropTarget(stage));
    m_selectorWnd[0] = seams.makeSelectorPane(this, id_LibraryPane);
    m_selectorWnd[1] = seams.makeSelectorPane(this, id_PagePane);
    m_selectorWnd[2] = seams.makeSelectorPane(this, id_Timeline);
    m_mainViewPanel = new CMainViewPanel(this, this);

    // Middle column: page pane, editing window, timeline.
    auto* editArea = new wxBoxSizer(wxHORIZONTAL);
    m_pageListTitle = new CPageListTitlePanel(this, this);
    middle->Add(m_pageListTitle, 0, wxEXPAND, 0);
    middle->Add(m_selectorWnd[1], 80, wxEXPAND, 0);
    auto* pageStrip = new CSizerVerticalMovingPanel(middle, editArea, m_selectorWnd[1], false, this);
    m_splitters[3] = pageStrip;
    middle->Add(pageStrip, 0, wxEXPAND, 0);
    m_mainViewTitle = new CMainViewTitlePanel(this, this);
    middle->Add(m_mainViewTitle, 0, wxEXPAND, 0);
    editArea->Add(m_mainViewPanel, 0, wxEXPAND, 0);
    editArea->Add(m_mainCanvas, 400, wxEXPAND, 0);
    middle->Add(editArea, 400, expandAll, 0);
    auto* timelineStrip = new CSizerVerticalMovingPanel(middle, editArea, m_selectorWnd[2], true, this);
    m_splitters[4] = timelineStrip;
    middle->Add(timelineStrip, 0, wxEXPAND, 0);
    m_timelineTitle = new CTimelineTitlePanel(this, this);
    middle->Add(m_timelineTitle, 0, wxEXPAND, 0);
    middle->Add(m_selectorWnd[2], 160, wxEXPAND, 0);
    row->Add(middle, 800, expandAll, 0);

    // Right column: library and property panel.
    m_infoColumn = new wxBoxSizer(wxVERTICAL);
    auto* rightStrip = new CSizerHorizontalMovingPanel(row, m_infoColumn, middle, false, this);
    m_splitters[1] = rightStrip;
    row->Add(rightStrip, 0, wxEXPAND, 0);
    m_propertyCanvas = seams.makePropertyPanel(this, id_PropertyCanvas);
    m_libraryTitle = new CLibraryTitlePanel(this, this);
    m_infoColumn->Add(m_libraryTitle, 0, wxEXPAND, 0);
    m_infoColumn->Add(m_selectorWnd[0], 200, wxEXPAND, 0);
    auto* infoStrip = new CSizerVerticalMovingPanel(m_infoColumn, m_selectorWnd[0], m_propertyCanvas, true, this);
    m_splitters[5] = infoStrip;
    m_infoColumn->Add(infoStrip, 0, wxEXPAND, 0);
    m_propertyTitle = new CPropertyTitlePanel(this, this);
    m_infoColumn->Add(m_propertyTitle, 0, wxEXPAND, 0);
    m_infoColumn->Add(m_propertyCanvas, 560, wxEXPAND, 0);
    row->Add(m_infoColumn, 220, expandAll, 0);

    m_statusBar = new wxStatusBar(this, id_StatusBar, wxSTB_SIZEGRIP);
    m_statusBar->SetFieldsCount(2);
    SetStatusBar(m_statusBar);
    SetMinSize(wxSize(kLeastWidth, kLeastHeight));

    m_editStrip = std::make_unique<CTitleStripLink>(m_mainViewTitle, nullptr);
    m_pageStrip = std::make_unique<CTitleStripLink>(nullptr, m_pageListTitle);
    if (wxView* view = GetView()) {
        CFrameCreationUpdater hint;
        view->OnUpdate(nullptr, &hint);
    }
}

// The category tabs are a notebook, which the toolkit believes can be as narrow as 3 pixels
// however many tabs and arrows it shows.
void CMainFrame::KeepNativeMinSizes(wxWindow* pane)
{
    if (!pane)
        return;
    for (wxWindow* child : pane->GetChildren())
        if (wxDynamicCast(child, wxNotebook))
            NNativeMinSize::Keep(child);
    if (wxDynamicCast(pane, wxNotebook))
        NNativeMinSize::Keep(pane);
    pane->InvalidateBestSize();
}

namespace {

// The least size at which every shown item of the sizer gets its minimum size, the proportions
// of its box sizers bent as they are when room is short. (The toolkit's own minimum of a box
// sizer keeps the proportions, and asks for far more.)
wxSize LeastSize(wxSizer* sizer)
{
    auto* box = dynamic_cast<wxBoxSizer*>(sizer);
    if (!box)
        return sizer ? sizer->GetMinSize() : wxSize(0, 0);
    const bool across = box->GetOrientation() == wxHORIZONTAL;
    int along = 0, beside = 0;
    for (wxSizerItem* item : box->GetChildren()) {
        if (!item->IsShown())
            continue;
        wxSize size = item->IsSizer()    ? LeastSize(item->GetSizer())
                      : item->IsWindow() ? item->GetWindow()->GetEffectiveMinSize()
                                         : item->GetMinSize();
        const int flags = item->GetFlag(), border = item->GetBorder();
        size.x += ((flags & wxLEFT) ? border : 0) + ((flags & wxRIGHT) ? border : 0);
        size.y += ((flags & wxTOP) ? border : 0) + ((flags & wxBOTTOM) ? border : 0);
        along += across ? size.x : size.y;
        beside = std::max(beside, across ? size.y : size.x);
    }
    return across ? wxSize(along, beside) : wxSize(beside, along);
}

}  // namespace

void CMainFrame::KeepMinSizeForColumns()
{
    if (!GetSizer() || !m_columns)
        return;
    // Narrower or lower than this, the sizers would give the panes less than their minimum, and
    // the platform's controls in them (the material tabs, scroll bars, text boxes) could not be
    // drawn. The tool strip alone may be cut at the right.
    const wxSize panes(LeastSize(m_columns).x, LeastSize(GetSizer()).y);
    const wxSize window = ClientToWindowSize(panes);
    const wxSize least(std::max(kLeastWidth, window.x), std::max(kLeastHeight, window.y));
    if (least != GetMinSize())
        SetMinSize(least);
}

// ---- View > Panel ----

std::list<CMainFrame::SPanelPart> CMainFrame::WindowFromCommandId(long id) const
{
    const auto w = [](wxWindow* window) { return SPanelPart{window, nullptr}; };
    switch (id) {
    case cmd_Material:
        return {w(m_materialTitle), w(m_materialWnd[0]), w(m_materialWnd[1])};
    case cmd_Page:
        return {w(m_selectorWnd[1])};
    case cmd_Timeline:
        return {w(m_selectorWnd[2]), w(m_timelineTitle)};
    case cmd_PropertyLibrary:
        return {w(m_selectorWnd[0]), w(m_libraryTitle), w(m_propertyCanvas), w(m_propertyTitle)};
    case cmd_Toolbar:
        return {w(m_topPanel)};
    case cmd_StatusBar:
        return {w(m_statusBar)};
    default:
        return {};
    }
}

void CMainFrame::CheckCommand(int id, bool show, bool relayout)
{
    const auto parts = WindowFromCommandId(id);
    if (parts.empty())
        return;
    for (const SPanelPart& part : parts)
        part.Show(show);
    if (relayout)
        Relayout();
}

void CMainFrame::Relayout()
{
    ShowResizer();
    Layout();
    Refresh(true);
}

void CMainFrame::ShowResizer()
{
    if (m_materialColumn)
        m_materialColumn->ShowItems(m_materialWnd[0]->IsShown() && m_materialWnd[1]->IsShown());
    if (m_infoColumn)
        m_infoColumn->ShowItems(m_selectorWnd[0]->IsShown() || m_propertyCanvas->IsShown());
    // A strip that changes may change what its neighbours' strips see: start again until a
    // whole pass changes nothing.
    for (bool changed = true; changed;) {
        changed = false;
        for (int i = 5; i >= 0 && !changed; --i)
            if (auto* strip = dynamic_cast<ISizerMovingPanel*>(m_splitters[i]))
                changed = strip->UpdateShowHide();
    }
}

void CMainFrame::OnEventShowHidePanel(wxCommandEvent& event)
{
    const auto parts = WindowFromCommandId(event.GetId());
    if (parts.empty())
        return;
    const bool show = !(parts.front().window || parts.front().sizer) || !parts.front().IsShown();
    for (const SPanelPart& part : parts)
        if (part.window || part.sizer)
            part.Show(show);
    Relayout();
}

void CMainFrame::OnUpdateShowHidePanel(wxUpdateUIEvent& event)
{
    const auto parts = WindowFromCommandId(event.GetId());
    const bool exists = !parts.empty() && (parts.front().window || parts.front().sizer);
    event.Enable(exists);
    event.Check(exists && parts.front().IsShown());
}

// ---- windows ----

void CMainFrame::OnEventWindowClose(wxCommandEvent&)
{
    Close(false);
}

void CMainFrame::OnEventWindowNew(wxCommandEvent&)
{
    wxDocument* doc = GetDocument();
    wxDocManager* manager = doc ? doc->GetDocumentManager() : nullptr;
    wxDocTemplate* docTemplate = doc ? doc->GetDocumentTemplate() : nullptr;
    if (!manager || !docTemplate)
        return;
    wxView* view = docTemplate->CreateView(doc, 0);
    if (!view)
        return;
    auto* frame = new CMainFrame(doc, view, wxDynamicCast(GetParent(), wxFrame));
    frame->ShowAtOnce();
}

// GTK chooses the window that gets the keys as it shows the window, the first of its keyboard
// order (the material pane's list): the stage is made its choice once the window is shown, and
// gets the keys when the window comes to the front. Later showings keep what the user chose.
bool CMainFrame::Show(bool show)
{
    const bool changed = wxDocChildFrame::Show(show);
    if (show && m_stageFocusPending && m_mainCanvas) {
        m_stageFocusPending = false;
        m_mainCanvas->SetFocus();
    }
    return changed;
}

// The toolkit takes the size of the window manager's frame around a new window from the last
// window, not maximised, whose frame the window manager stated; knowing none, it holds back the
// first showing of the new window until the window manager states its frame. Openbox states a
// frame of nothing for a window it lets go: once the start-up dialog is hidden (it is kept for
// later, and its document window is maximised), the next document window made without a dialog
// between (Window > New Window, a document chosen in the file chooser) is held back. Openbox
// meanwhile reports the unshown window at 2 x 1 pixels, and the toolkit lays it out at that
// size when it shows it: lower than its menu bar, which the toolkit complains about on the
// standard error. Brought to the front at once, the window is shown at once at its own size,
// and the frame stated later only corrects that size.
void CMainFrame::ShowAtOnce()
{
    Show();
    Raise();
}

void CMainFrame::OnExitCommand(wxCommandEvent&)
{
    if (auto* app = dynamic_cast<CQuilloApp*>(wxTheApp))
        app->RequestExit();
}

void CMainFrame::OnActivate(wxActivateEvent& event)
{
    if (event.GetActive() && wxTheApp)
        wxTheApp->SetTopWindow(this);
    event.Skip();
}

// ---- IMainFrameLink ----

wxWindow* CMainFrame::GetPaneWindow(int pane)
{
    return pane >= 0 && pane < 3 ? m_selectorWnd[pane] : nullptr;
}

IEditCanvas* CMainFrame::GetEditCanvas()
{
    if (auto* stage = dynamic_cast<CMainCanvas*>(m_mainCanvas))
        return &stage->EditCanvas();
    return dynamic_cast<IEditCanvas*>(m_mainCanvas);
}

IPropertyPanel* CMainFrame::GetPropertyPanel()
{
    return dynamic_cast<IPropertyPanel*>(m_propertyCanvas);
}

ITitleStrip* CMainFrame::GetEditTitleStrip()
{
    return m_editStrip.get();
}

ITitleStrip* CMainFrame::GetPageTitleStrip()
{
    return m_pageStrip.get();
}

ITimelinePane* CMainFrame::GetTimeline()
{
    return dynamic_cast<ITimelinePane*>(m_selectorWnd[2]);
}

void CMainFrame::RebuildTimelineItems()
{
    if (auto* timeline = dynamic_cast<CTLItemCanvas*>(m_selectorWnd[2]))
        timeline->RebuildItems();
}

void CMainFrame::UpdatePaneLayout(int pane)
{
    wxWindow* window = GetPaneWindow(pane);
    if (auto* list = dynamic_cast<CListCanvas*>(window))
        list->UpdateLayout();
    else if (window)
        window->Refresh();
}

void CMainFrame::EnsurePaneEntryVisible(int pane, int index)
{
    if (auto* list = dynamic_cast<CListCanvas*>(GetPaneWindow(pane)))
        list->EnsureEntryVisible(index);
}

wxRect CMainFrame::GetMainCanvasRect() const
{
    if (!m_mainCanvas)
        return wxRect();
    return wxRect(ScreenToClient(m_mainCanvas->GetScreenPosition()), m_mainCanvas->GetSize());
}

// ---- idle ----

void CMainFrame::UpdateWindowUI(long flags)
{
    wxUpdateUIEvent toolQuery(cid_drawmode_show_tool);
    toolQuery.SetEventObject(this);
    if (ProcessWindowEvent(toolQuery)) {
        if (IDrawTool* tool = GetDrawToolWindow())
            tool->SetFormType(toolQuery.GetExtraLong());
        // The options shown may make the tool column wider or narrower.
        if (m_mainViewPanel)
            m_mainViewPanel->InvalidateBestSize();
        Layout();
    }
    if (m_mainViewTitle && m_mainCanvas) {
        double scale = 1.0;
        bool fit = false;
        if (auto* canvas = dynamic_cast<wxLU3DScrolledWindowCanvas*>(m_mainCanvas)) {
            scale = canvas->GetScreenScale();
            fit = canvas->IsAutoScale();
        } else if (IEditCanvas* edit = GetEditCanvas()) {
            scale = edit->GetScreenScale();
        }
        m_mainViewTitle->SetMagDisplay(scale, fit);
        const auto* view = dynamic_cast<CMainView*>(GetView());
        const bool flip = view && view->GetEditDocType() == CMainView::ed_FlipAnimation;
        if (m_mainViewTitle->GetFlipSizer() && m_mainViewTitle->GetFlipSizer()->AreAnyItemsShown() != flip)
            m_mainViewTitle->SetFlipbookBtn(flip);
        Layout();
    }
    wxDocChildFrame::UpdateWindowUI(flags);
    KeepMinSizeForColumns();
    UpdateFrameTitle();
}

void CMainFrame::UpdateFrameTitle()
{
    const auto* doc = dynamic_cast<CQuilloDocument*>(GetDocument());
    if (!doc)
        return;
    const wxString title = doc->GetNameForTitleBar() + " - " + wxTheApp->GetAppName();
    if (title == GetTitle())
        return;
    SetTitle(title);
    if (auto* manager = CQuilloApp::CLuDocManager::Get())
        manager->UpdateWindowMenus();
}

void CMainFrame::OnInternalIdle()
{
    wxDocChildFrame::OnInternalIdle();
    // The toolkit updates no window whose parent is hidden, and the parent of every document
    // window is the hidden parent frame: the update is asked for here.
    if (IsShown() && GetParent() && !GetParent()->IsShownOnScreen())
        UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
    if (FirstIdlePending() && IsShown()) {
        FirstIdlePending() = false;
        NAppShell::Seams().releaseCheck(false);
    }
}

// ---- keys ----

namespace {

bool IsTextEntry(wxWindow* window)
{
    for (; window; window = window->GetParent()) {
        if (dynamic_cast<wxTextEntry*>(window) || wxDynamicCast(window, wxSpinCtrl))
            return true;
        if (window->IsTopLevel())
            break;
    }
    return false;
}

bool IsPlainKeyCommand(int id)
{
    return id == wxID_DELETE || id == CMainFrame::cmd_NextPage || id == CMainFrame::cmd_PreviousPage;
}

}  // namespace

void CMainFrame::OnCharHook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (event.GetModifiers() == wxMOD_NONE &&
        (key == WXK_BACK || key == WXK_DELETE || key == WXK_PAGEUP || key == WXK_PAGEDOWN) &&
        IsTextEntry(wxWindow::FindFocus())) {
        // For this key press the frame has no accelerator of the key, and the menu's own
        // shortcut (Page Up, Page Down) is refused: the key reaches the text entry.
        SetAcceleratorTable(FrameAccelerators(false));
        m_keyForTextEntry = true;
        CallAfter([this] {
            m_keyForTextEntry = false;
            SetAcceleratorTable(FrameAccelerators(true));
        });
    }
    event.Skip();
}

bool CMainFrame::ProcessEvent(wxEvent& event)
{
    if (m_keyForTextEntry && event.GetEventType() == wxEVT_MENU && IsPlainKeyCommand(event.GetId()))
        return false;
    return wxDocChildFrame::ProcessEvent(event);
}
