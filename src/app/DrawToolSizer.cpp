#include "app/DrawToolSizer.h"

#include "resources/LocDependString.h"
#include "resources/embedded/PngFileResource.h"
#include "toolbox/StrConv.h"
#include "widgets/vocabulary/DrawingTools.h"
#include "widgets/LuSpinCtrl.h"

#include <algorithm>
#include <initializer_list>
#include <wx/checkbox.h>
#include <wx/dc.h>
#include <wx/settings.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>

namespace S = NLocDependString;

// The width list.

void wxPenStyleComboBox::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const
{
    if (item == wxNOT_FOUND)
        return;
    wxRect r = rect;
    r.Deflate(3);
    r.height -= 2;
    dc.SetPen(wxPen(dc.GetTextForeground(), item + 1, wxPENSTYLE_SOLID));
    // The line width follows the entry's place in the list, not its text.
    const int y = (flags & wxODCB_PAINTING_CONTROL) ? r.y + r.height / 2 : r.y + (r.height / 4) * 3;
    dc.DrawLine(r.x + 5, y, r.x + r.width - 5, y);
}

wxCoord wxPenStyleComboBox::OnMeasureItem(size_t /*item*/) const
{
    return 22;
}

wxCoord wxPenStyleComboBox::OnMeasureItemWidth(size_t /*item*/) const
{
    return 8;
}

void wxPenStyleComboBox::OnDrawBackground(wxDC& dc, const wxRect& rect, int item, int flags) const
{
    const bool inList = !(flags & wxODCB_PAINTING_CONTROL);
    if (inList && (item & 1) && !(flags & wxODCB_PAINTING_SELECTED)) {
        const wxColour shade(240, 240, 250);
        dc.SetBrush(wxBrush(shade));
        dc.SetPen(wxPen(shade, 1));
        dc.DrawRectangle(rect);
        return;
    }
    wxOwnerDrawnComboBox::OnDrawBackground(dc, rect, item, flags);
}

// Row controls.

namespace NDrawToolSizer {

wxWindow* IntTextControl(wxWindow* parent, int id, int initial, int minimum, int maximum, const wxString& tooltip)
{
    auto* spin =
        new luwx::CLuSpinCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(50, -1),
                              wxSP_ARROW_KEYS | wxALIGN_RIGHT, minimum, maximum, initial, luwx::CLuSpinCtrl::Name());
    // GTK's spin button needs room for its two buttons beside the digits: never narrower than
    // its own best width.
    spin->SetInitialSize(wxSize(std::max(50, spin->GetBestSize().x), -1));
    spin->SetValue(initial);
    spin->SetToolTip(tooltip);
    return spin;
}

namespace {

wxWindow* Picture(wxWindow* parent, const wxImage& picture, const wxString& tooltip)
{
    auto* image = new wxStaticBitmap(parent, wxID_ANY, wxBitmap(picture));
    image->SetToolTip(tooltip);
    return image;
}

}  // namespace

wxWindow* StaticImage(wxWindow* parent, int index, const wxString& tooltip)
{
    return Picture(parent, NPngFileResource::DrawTool(index), tooltip);
}

wxWindow* StaticImageOpt(wxWindow* parent, int index, const wxString& tooltip)
{
    return Picture(parent, NPngFileResource::DrawOpt(index), tooltip);
}

wxWindow* LineTickCombo(wxWindow* parent, int id, int initial, const wxString& tooltip)
{
    wxArrayString choices;
    for (int width = 1; width <= 10; ++width)
        choices.Add(wxString::Format("%d", width));
    auto* combo = new wxPenStyleComboBox(parent, id, wxString::Format("%d", initial), wxDefaultPosition, wxSize(50, 22),
                                         choices, wxCB_DROPDOWN);
    const wxSize button = combo->GetButtonSize();
    combo->SetButtonPosition(button.x - 2, button.y - 6, wxRIGHT, 2);
    if (wxTextCtrl* text = combo->GetTextCtrl())
        text->SetWindowStyleFlag(text->GetWindowStyleFlag() | wxTE_RIGHT);
    combo->SetToolTip(tooltip);
    return combo;
}

}  // namespace NDrawToolSizer

// The options column.

namespace {

CColorPickerButton* ColourButton(wxWindow* parent, int id, const wxColour& colour)
{
    return CColorPickerButton::New(parent, id, colour);
}

}  // namespace

CDrawToolSizer::CDrawToolSizer(wxWindow* parent) : wxBoxSizer(wxVERTICAL), m_parent(parent)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    Add(3, 3);
    Add(column, 0, wxEXPAND, 0);
    Add(3, 3);
    for (auto*& row : m_rows)
        row = new wxBoxSizer(wxHORIZONTAL);

    const auto fill = [&](int id, wxWindow* picture, wxWindow* control) {
        wxBoxSizer* row = RowOf(id);
        if (picture)
            row->Add(picture, 0, wxALIGN_CENTER_VERTICAL, 0);
        row->Add(control, 0, wxALIGN_CENTER_VERTICAL, 0);
    };
    using namespace NDrawToolSizer;
    fill(EDGE_WIDTH, StaticImage(parent, 2, S::pvi_ip_Thickness),
         LineTickCombo(parent, EDGE_WIDTH, 1, S::pvi_ip_Thickness));
    {
        wxWindow* picture = StaticImage(parent, 0, S::pvi_ip_InnerColor);
        wxWindow* button = ColourButton(parent, FILL_COLOR, wxColour(125, 158, 192));
        button->SetToolTip(S::pvi_ip_InnerColor);
        fill(FILL_COLOR, picture, button);
    }
    {
        wxWindow* picture = StaticImage(parent, 1, S::pvi_ip_EdgeColor);
        wxWindow* button = ColourButton(parent, EDGE_COLOR, wxColour(0, 0, 139));
        button->SetToolTip(S::pvi_ip_EdgeColor);
        fill(EDGE_COLOR, picture, button);
    }
    {
        wxWindow* picture = StaticImage(parent, 0, S::pvi_ip_InnerColor);
        CColorPickerButton* button = ColourButton(parent, BUCKET_COLOR, wxColour(125, 158, 192));
        button->SetColorType(PICKER_COLOR_INFO::SOLID, true);
        button->SetToolTip(S::pvi_ip_InnerColor);
        fill(BUCKET_COLOR, picture, button);
    }
    fill(LINE_WIDTH, StaticImage(parent, 2, S::pvi_ip_LineWidth),
         LineTickCombo(parent, LINE_WIDTH, 1, S::pvi_ip_LineWidth));
    for (int id : {FILL_EYEDROPPER, EDGE_EYEDROPPER}) {
        auto* check = new wxCheckBox(parent, id, wxEmptyString);
        check->SetValue(true);
        fill(id, nullptr, check);
    }
    fill(VERTEX_COUNT, StaticImageOpt(parent, 0, S::pvi_ip_ApexCount),
         IntTextControl(parent, VERTEX_COUNT, 5, 3, 20, S::pvi_ip_ApexCount));
    fill(STAR_DENT, StaticImageOpt(parent, 2, S::pvi_ip_StarDent),
         IntTextControl(parent, STAR_DENT, 50, 0, 99, S::pvi_ip_StarDent));
    const wxString tolerance = S::pvi_ip_FillRange + S::pvi_ip_RGB;
    fill(BUCKET_TOLERANCE, StaticImageOpt(parent, 1, tolerance),
         IntTextControl(parent, BUCKET_TOLERANCE, 8, 0, 254, tolerance));

    // The column, with a 3 by 3 space after each group.
    for (int id :
         std::initializer_list<int>{FILL_EYEDROPPER, FILL_COLOR, BUCKET_COLOR, 0, EDGE_EYEDROPPER, EDGE_COLOR, 0,
                                    EDGE_WIDTH, 0, LINE_WIDTH, 0, VERTEX_COUNT, 0, STAR_DENT, 0, BUCKET_TOLERANCE, 0}) {
        if (id)
            column->Add(RowOf(id), 0, 0, 0);  // a vertical sizer has no vertical alignment
        else
            column->Add(3, 3);
    }
    Layout();
}

wxBoxSizer* CDrawToolSizer::RowOf(int id) const
{
    for (size_t i = 0; i < kRows.size(); ++i) {
        if (kRows[i] == id)
            return m_rows[i];
    }
    return nullptr;
}

wxWindow* CDrawToolSizer::Find(int id) const
{
    return m_parent ? m_parent->FindWindow(id) : nullptr;
}

PICKER_COLOR_INFO CDrawToolSizer::GetColor(int id) const
{
    if (auto* button = dynamic_cast<CColorPickerButton*>(Find(id)))
        return button->GetColorInfo();
    return PICKER_COLOR_INFO();
}

void CDrawToolSizer::SetColor(int id, const PICKER_COLOR_INFO& colour)
{
    if (auto* button = dynamic_cast<CColorPickerButton*>(Find(id)))
        button->SetColorInfo(colour, true);
}

double CDrawToolSizer::GetValue(int id) const
{
    wxWindow* window = Find(id);
    if (auto* spin = dynamic_cast<luwx::CLuSpinCtrl*>(window))
        return spin->GetValue();
    if (auto* combo = dynamic_cast<wxPenStyleComboBox*>(window)) {
        long width = 0;
        return combo->GetValue().ToLong(&width, 10) ? double(width) : 1.0;
    }
    if (auto* text = dynamic_cast<wxTextCtrl*>(window))
        return luwx::StrToDouble(text->GetValue());
    return 0;
}

bool CDrawToolSizer::IsChecked(int id) const
{
    auto* check = dynamic_cast<wxCheckBox*>(Find(id));
    return check && check->GetValue();
}

std::vector<int> CDrawToolSizer::RowsForTool(long tool)
{
    const NDrawingTools::SDrawingTool* row = NDrawingTools::Find(tool);
    return row ? row->options : std::vector<int>();
}

bool CDrawToolSizer::IsRowShown(int id) const
{
    wxBoxSizer* row = RowOf(id);
    return row && row->GetItemCount() > 0 && row->GetItem(size_t(0))->IsShown();
}

void CDrawToolSizer::SetFormType(long tool)
{
    const std::vector<int> wanted = RowsForTool(tool);
    bool changed = false;
    for (size_t i = 0; i < kRows.size(); ++i) {
        const bool show = std::find(wanted.begin(), wanted.end(), kRows[i]) != wanted.end();
        if (IsRowShown(kRows[i]) != show) {
            m_rows[i]->ShowItems(show);
            changed = true;
        }
    }
    // The column holding the options lays itself out again around the new rows.
    if (changed) {
        if (m_parent && m_parent->GetSizer())
            m_parent->Layout();
        else
            Layout();
    }
}
