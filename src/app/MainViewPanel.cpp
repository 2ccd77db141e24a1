#include "app/MainViewPanel.h"

#include "app/DrawToolSizer.h"
#include "app/ToolPanelCreator.h"
#include "panes/NativeMinSize.h"
#include "resources/CommandIds.h"
#include "resources/LocDependString.h"
#include "resources/embedded/PngFileResource.h"
#include "toolbox/WheelScroll.h"
#include "widgets/vocabulary/DrawingTools.h"

#include <algorithm>
#include <wx/frame.h>
#include <wx/settings.h>

namespace S = NLocDependString;
namespace P = NPngFileResource;

CMainViewPanel::CMainViewPanel(wxWindow* frame, wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                               long style, const wxString& name)
{
    Create(parent, id, pos, size, style | wxVSCROLL, name);
    m_frame = frame;
    SetScrollRate(0, 8);
    m_sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(m_sizer);
    const auto spacer = [](wxSizer* sizer) { sizer->Add(8, 8); };

    m_sizer->Add(BitmapButtonC(frame, this, cid_drawmode_continuous, &P::SmallInsectPin, S::rs_drawmode_continuous), 0,
                 wxTOP, 0);
    spacer(m_sizer);

    auto* tools = new wxBoxSizer(wxHORIZONTAL);
    m_sizer->Add(tools, 0, wxTOP, 0);
    spacer(tools);
    // The drawing tools in two columns, the left one made first.
    auto* framePtr = wxDynamicCast(frame, wxFrame);
    const auto addColumn = [&](NDrawingTools::SButton::EColumn column, int sizerFlag, int buttonFlag) {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        tools->Add(sizer, 0, sizerFlag, 0);
        NToolPanelCreator::CBitmapButtonAdder adder(sizer, framePtr, this, buttonFlag);
        for (const NDrawingTools::SDrawingTool& tool : NDrawingTools::All())
            if (tool.button.column == column)
                adder.Add(tool.id);
    };
    addColumn(NDrawingTools::SButton::Left, wxLEFT, 0);
    addColumn(NDrawingTools::SButton::Right, wxRIGHT, wxALIGN_RIGHT);
    spacer(tools);
    spacer(m_sizer);

    m_drawToolSizer = new CDrawToolSizer(this);
    m_sizer->Add(m_drawToolSizer, 0, wxTOP, 0);
    spacer(m_sizer);

    // Centred across the column (a vertical sizer has no vertical alignment).
    m_sizer->Add(NToolPanelCreator::AddToolBmpButton(nullptr, frame, this, cid_add_item, 0, P::GetPngAddItemNormal(),
                                                     P::GetPngAddItemPush(), P::GetPngAddItemDisable(),
                                                     P::GetPngAddItemOver(), S::tt_add_item, S::sb_add_item),
                 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 0);
    ShowButtons(false);
    Bind(wxEVT_SIZE, &CMainViewPanel::OnSize, this);
    // The wheel scrolls the column, over the options' fields too until one is clicked into.
    luwx::PassWheelToPane(this);
}

bool CMainViewPanel::LowerThanTools() const
{
    const int height = GetSize().y;
    return m_sizer && height > 0 && height < m_sizer->GetMinSize().y;
}

wxSize CMainViewPanel::DoGetBestSize() const
{
    const wxSize tools = m_sizer ? m_sizer->GetMinSize() : wxSize(0, 0);
    const int bar = m_scrolling ? wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) : 0;
    // As low as its scroll bar can be drawn.
    return wxSize(tools.x + bar,
                  std::max(1, NNativeMinSize::VerticalScrollBarLength(const_cast<CMainViewPanel*>(this))));
}

// The column learns that it scrolls only once it has its new size (OnSize); until the window
// has laid it out again with room for the scroll bar, the bar takes its width from the client
// area. Laid out across that client area, the tools would be squeezed below their least width,
// and the toolkit would be handed spin boxes narrower than it can draw (it complains on the
// standard error). That happens as the window is first shown, whichever way it was made (the
// toolkit gives the controls their places during the show), and whenever a lower window makes
// the bar come. Meanwhile the tools keep their own width and the bar covers their edge. (The
// scrolled window's own layout spans the client area across, since the column does not
// scroll sideways.)
bool CMainViewPanel::Layout()
{
    if (!m_sizer)
        return wxScrolled<CMyPanel>::Layout();
    int x = 0, y = 0;
    CalcScrolledPosition(0, 0, &x, &y);
    const int width = std::max(GetClientSize().x, m_sizer->GetMinSize().x);
    m_sizer->SetDimension(wxPoint(x, y), wxSize(width, GetVirtualSize().y));
    return true;
}

// The toolkit scrolls a window by moving each of its children, the hidden ones too, and
// complains on the standard error about every hidden one it moves: the option rows of the
// other tools and the buttons of the other editing mode are hidden here. The column instead
// places its shown tools again at the new scroll position (Layout reads it) and draws afresh;
// hidden ones stay where they are.
void CMainViewPanel::ScrollWindow(int dx, int dy, const wxRect* rect)
{
    if (!m_sizer) {
        wxScrolled<CMyPanel>::ScrollWindow(dx, dy, rect);
        return;
    }
    if (dx == 0 && dy == 0)
        return;
    Layout();
    Refresh();
}

void CMainViewPanel::OnSize(wxSizeEvent& event)
{
    event.Skip();
    const bool scrolling = LowerThanTools();
    if (scrolling == m_scrolling)
        return;
    // The scroll bar came or went: the column asks for another width, once this size is set.
    m_scrolling = scrolling;
    InvalidateBestSize();
    CallAfter([this] {
        if (wxWindow* top = wxGetTopLevelParent(this))
            top->Layout();
    });
}

IDrawTool* CMainViewPanel::GetDrawToolWindow()
{
    return m_drawToolSizer;
}

const IDrawTool* CMainViewPanel::GetDrawToolWindow() const
{
    return m_drawToolSizer;
}

void CMainViewPanel::ShowButtons(bool otherMode)
{
    if (otherMode == m_otherMode)
        return;
    for (CMyBitmapButton* button : m_documentButtons)
        button->Show(!otherMode);
    for (CMyBitmapButton* button : m_symbolButtons)
        button->Show(otherMode);
    InvalidateBestSize();
    m_sizer->Layout();
    Layout();
    m_otherMode = otherMode;
}

void CMainViewPanel::UpdateWindowUI(long flags)
{
    CMyPanel::UpdateWindowUI(flags);
    wxUpdateUIEvent event(cid_mode_document);
    event.SetEventObject(this);
    if (GetEventHandler()->ProcessEvent(event))
        ShowButtons(!event.GetEnabled());
    else
        ShowButtons(false);
}
