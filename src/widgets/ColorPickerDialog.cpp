/*
 * Builds the parts both colour dialogs share and the small palette dialog itself. Swatch buttons
 * carry consecutive ids, so a handler turns an id back into a palette or recent-list index by
 * subtraction. A swatch click, or a colour confirmed through ChooseOtherColor, goes to
 * decideColor, which stores the result and updates the recent list before the dialog ends with
 * wxID_OK. The constructor reads the recent list before it lays out the window, because the recent
 * row is built from that list.
 */
#include "widgets/ColorPickerDialog.h"

#include "resources/LocDependString.h"
#include "resources/embedded/PngFileResource.h"
#include "toolbox/ScopedConfig.h"
#include "toolbox/Seam.h"
#include "toolbox/WxFormat.h"
#include "widgets/MyBitmapButton.h"

#include <algorithm>
#include <utility>
#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

namespace NColorPickerLibrary {

namespace {

lulib::TSeam<TOtherColorChooser>& Chooser()
{
    static lulib::TSeam<TOtherColorChooser> seam;
    return seam;
}

// The system colour dialog's record, shared by every "Other Color" while the program runs.
wxColourData& SharedColourData()
{
    static wxColourData data;
    return data;
}

bool ShowSystemColourDialog(wxWindow* parent, wxColourData& data)
{
    wxColourDialog dialog(parent, &data);
    dialog.SetTitle(NLocDependString::dt_other_color_select);
    // The caller's record is replaced only after OK, so cancelling leaves it as it was.
    if (dialog.ShowModal() != wxID_OK)
        return false;
    data = dialog.GetColourData();
    return true;
}

}  // namespace

TOtherColorChooser SetOtherColorChooser(TOtherColorChooser chooser)
{
    return Chooser().Set(std::move(chooser));
}

bool ChooseOtherColor(wxWindow* parent, const wxColour& current, wxColour& chosen)
{
    // Works on a copy, so that a cancelled call changes neither the shared record nor chosen. The
    // copy also brings the custom colours of earlier confirmed calls into the dialog.
    wxColourData data = SharedColourData();
    data.SetColour(current);
    data.SetChooseFull(true);
    const bool confirmed = Chooser().Get() ? Chooser().Get()(parent, data) : ShowSystemColourDialog(parent, data);
    if (!confirmed)
        return false;
    SharedColourData() = data;
    chosen = data.GetColour();
    return true;
}

wxSizer* CreatePaletteGrid(wxWindow* parent, int firstId, int gap)
{
    auto* grid = new wxGridSizer(8, gap, gap);
    for (int i = 0; i < GetSolidColorNum(); ++i) {
        PICKER_COLOR_INFO info;
        info.colour = GetSolidColor(i);
        grid->Add(CreateColorButton(parent, info, firstId + i, 20, 20, 4));
    }
    return grid;
}

wxSizer* CreateRecentRow(wxWindow* parent, const std::vector<PICKER_COLOR_INFO>& recent, int firstId)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(parent, wxID_ANY, NLocDependString::di_colpicdlg_recent), 0,
             wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    // The cap keeps the buttons within the RECENT_COLOR_NUM ids set aside for the row; a ninth one
    // would take the first id of the range that follows.
    const int count = std::min<int>(recent.size(), RECENT_COLOR_NUM);
    for (int i = 0; i < count; ++i)
        row->Add(CreateColorButton(parent, recent[i], firstId + i, 16, 16, 4));
    return row;
}

}  // namespace NColorPickerLibrary

namespace {

constexpr int kRowGap = 5;

// A stored integer as a colour: red in bits 16-23, green 8-15, blue 0-7, fully opaque.
wxColour ColourFromStored(long value)
{
    // For example 16744448 is 0xFF8000 and gives red 255, green 128 and blue 0. Bits above 23 are
    // ignored.
    const auto bits = static_cast<unsigned long>(value);
    return wxColour((bits >> 16) & 0xff, (bits >> 8) & 0xff, bits & 0xff);
}

// The reverse of ColourFromStored. The colour's own alpha is left out, so a recent colour reads
// back opaque.
long StoredFromColour(const wxColour& colour)
{
    return (static_cast<long>(colour.Red()) << 16) | (colour.Green() << 8) | colour.Blue();
}

}  // namespace

wxIMPLEMENT_CLASS(CColorPickerDialog, wxDialog);

CColorPickerDialog::CColorPickerDialog(const wxColour& colour, wxWindow* parent, wxWindowID id, const wxString& title,
                                       const wxPoint& pos, const wxSize& size)
    : wxDialog(parent, id, title, pos, size, wxRAISED_BORDER, "ColorPickerDialog"), m_colour(colour)
{
    if (m_recentEnabled)
        ReadRecentColors();

    auto* column = new wxBoxSizer(wxVERTICAL);

    auto* close = new CMyBitmapButton(nullptr, this, wxID_CANCEL, wxBitmap(NPngFileResource::SmallCloseBox(0)));
    close->SetBitmapDisable(wxBitmap(NPngFileResource::SmallCloseBox(0)));
    close->SetBitmapOver(wxBitmap(NPngFileResource::SmallCloseBox(1)));
    close->SetBitmapPush(wxBitmap(NPngFileResource::SmallCloseBox(2)));
    column->Add(close, 0, wxALIGN_RIGHT | wxTOP | wxLEFT | wxRIGHT, kRowGap);

    if (!m_recent.empty()) {
        // CreateRecentRow takes full descriptions, so each colour is wrapped in one that keeps the
        // default kind SOLID.
        std::vector<PICKER_COLOR_INFO> recent(m_recent.size());
        for (size_t i = 0; i < m_recent.size(); ++i)
            recent[i].colour = m_recent[i];
        column->Add(NColorPickerLibrary::CreateRecentRow(this, recent, ID_RECENT_COLOR_BUTTON_START), 0, wxALL,
                    kRowGap);
        column->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, kRowGap);
    }

    wxSizer* grid = NColorPickerLibrary::CreatePaletteGrid(this, ID_COLOR_BUTTON_START, 2);
    column->Add(grid, 0, wxALL, kRowGap);
    column->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, kRowGap);
    column->Add(new wxButton(this, ID_OTHER_COLOR_BUTTON, NLocDependString::di_colpicdlg_other), 0, wxEXPAND | wxALL,
                kRowGap);
    SetSizerAndFit(column);

    // Recent ids 1 to 8 run straight into the palette ids from 9 on, so one range covers both and
    // OnSwatch tells them apart. ID_OTHER_COLOR_BUTTON is 0 and stays outside it.
    Bind(wxEVT_BUTTON, &CColorPickerDialog::OnSwatch, this, ID_RECENT_COLOR_BUTTON_START,
         ID_COLOR_BUTTON_START + NColorPickerLibrary::GetSolidColorNum() - 1);
    Bind(wxEVT_BUTTON, &CColorPickerDialog::OnOtherColor, this, ID_OTHER_COLOR_BUTTON);
    Bind(wxEVT_BUTTON, &CColorPickerDialog::OnClose, this, wxID_CANCEL);
}

void CColorPickerDialog::ReadRecentColors()
{
    luwx::SScopedConfig config("/");
    for (int i = 0; i < NColorPickerLibrary::RECENT_COLOR_NUM; ++i) {
        long value = 0;
        // A missing key leaves no gap: with only entries 0 and 2 stored, entry 2 becomes
        // m_recent[1].
        if (config->Read(lulib::wx_format(NLocDependString::cf_colorpicker_color, i), &value))
            m_recent.push_back(ColourFromStored(value));
    }
}

void CColorPickerDialog::WriteRecentColors() const
{
    luwx::SScopedConfig config("/");
    // Adding a colour does not trim m_recent, so the limit is applied here: of nine colours the
    // last, the oldest, is not written.
    const int count = std::min<int>(m_recent.size(), NColorPickerLibrary::RECENT_COLOR_NUM);
    for (int i = 0; i < count; ++i)
        config->Write(lulib::wx_format(NLocDependString::cf_colorpicker_color, i), StoredFromColour(m_recent[i]));
}

void CColorPickerDialog::decideColor(const wxColour& colour)
{
    m_colour = colour;
    if (!m_recentEnabled)
        return;
    // Removing the earlier entry moves a repeated colour to the front instead of listing it twice:
    // A, B, C with C chosen becomes C, A, B.
    const auto same = std::find(m_recent.begin(), m_recent.end(), colour);
    if (same != m_recent.end())
        m_recent.erase(same);
    m_recent.insert(m_recent.begin(), colour);
    WriteRecentColors();
}

void CColorPickerDialog::OnSwatch(wxCommandEvent& event)
{
    const int id = event.GetId();
    wxColour colour;
    if (id >= ID_COLOR_BUTTON_START) {
        colour = NColorPickerLibrary::GetSolidColor(id - ID_COLOR_BUTTON_START);
    } else {
        const size_t index = static_cast<size_t>(id - ID_RECENT_COLOR_BUTTON_START);
        if (index >= m_recent.size())
            return;
        // The local copy matters: decideColor takes a reference and erases from m_recent, so
        // passing the element itself would leave it reading a shifted entry.
        colour = m_recent[index];
    }
    decideColor(colour);
    EndDialog(wxID_OK);
}

void CColorPickerDialog::OnOtherColor(wxCommandEvent& /*event*/)
{
    wxColour chosen;
    // Cancelling the colour dialog leaves this one open with its colour unchanged.
    if (!NColorPickerLibrary::ChooseOtherColor(this, m_colour, chosen))
        return;
    decideColor(chosen);
    EndDialog(wxID_OK);
}

void CColorPickerDialog::OnClose(wxCommandEvent& /*event*/)
{
    EndDialog(wxID_CANCEL);
}
