/*
 * Runs a two-page sheet, one page for a solid colour with opacity and one for a gradient, and
 * converts between its controls and a colour description. TransferDataToWindow fills both pages
 * with defaults and then shows m_info on the page of its kind. Each later change leads to
 * updateWindow, which reads both pages through outputColorInfo and redraws the previews without
 * touching m_info. Only TransferDataFromWindow stores the selected page's description in m_info
 * and in that page's recent list. The recent lists must be read before the pages are built, since
 * their swatch rows are made from them.
 */
#include "widgets/ColorPickerDialog.h"

#include "resources/LocDependString.h"
#include "toolbox/ScopedConfig.h"
#include "toolbox/WxFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/valtext.h>

namespace {

constexpr int kGap = 5;
// Room for the numbers typed into the number combos.
const wxString kWidestNumber = "-888";
// Suggestions in degrees; the angle combo is editable, so other whole numbers can be typed as
// well.
constexpr int kAngleChoices[] = {0, 30, 45, 60, 90, 120, 135, 150, 180, 210, 225, 240, 270, 300, 315, 330};

// A colour with its opacity in the top byte, as the recent lists store it.
long StoredFromColour(const wxColour& colour, std::uint8_t alpha)
{
    // The shifts are done unsigned because an opacity of 128 or more sets the top bit. The signed
    // 32-bit result is the same number whether long has 32 or 64 bits: red 255 at opacity 128 is
    // 0x80FF0000 and is stored as -2130771968.
    const std::uint32_t bits = (std::uint32_t(alpha) << 24) | (std::uint32_t(colour.Red()) << 16) |
                               (std::uint32_t(colour.Green()) << 8) | std::uint32_t(colour.Blue());
    return static_cast<std::int32_t>(bits);
}

void ColourFromStored(long value, wxColour& colour, std::uint8_t& alpha)
{
    // Narrowing to 32 bits drops the sign extension of a wider long, so -2130771968 becomes
    // 0x80FF0000 again, which is red 255 with opacity 128.
    const auto bits = static_cast<std::uint32_t>(value);
    colour = wxColour((bits >> 16) & 0xff, (bits >> 8) & 0xff, bits & 0xff);
    alpha = static_cast<std::uint8_t>(bits >> 24);
}

// The text's leading decimal number (sign allowed), or 0 when it has none.
long LeadingNumber(const wxString& text)
{
    // Parsing stops at the first character that does not fit, so "12x" gives 12 and a lone "-"
    // gives 0. A number too large for long becomes the largest long, so callers that clamp still
    // end at their upper bound.
    return std::strtol(text.utf8_str().data(), nullptr, 10);
}

wxString Number(long value)
{
    return lulib::wx_format(NLocDependString::rs_num, value);
}

// Makes the combo at least the given width, and wide enough to show the widest of the texts
// beside this platform's drop button (which alone takes half of a 66-pixel combo).
void FitComboWidth(wxComboBox* combo, int minWidth, const wxArrayString& texts)
{
    int widest = 0;
    for (const wxString& text : texts)
        widest = std::max(widest, combo->GetTextExtent(text).x);
    const int width = std::max(minWidth, combo->GetSizeFromTextSize(widest).x);
    // The minimum size is what a sizer goes by, while SetSize changes the combo at once. The -1
    // leaves the height to the toolkit.
    combo->SetMinSize(wxSize(width, -1));
    combo->SetSize(wxSize(width, -1));
}

wxString Key(const wxString& pattern, int index)
{
    return lulib::wx_format(pattern, index);
}

}  // namespace

wxIMPLEMENT_CLASS(CColorPickerDialogEx, wxPropertySheetDialog);

// The base class is built in two steps: Create makes the window, and only then is there a book
// control to add pages to. LayoutDialog comes after both pages, so that the sheet is sized to fit
// them. The virtual page builders called here run as this class defines them, because an override
// in a derived class is not yet active during construction.
CColorPickerDialogEx::CColorPickerDialogEx(const PICKER_COLOR_INFO& info, wxWindow* parent, wxWindowID id,
                                           const wxString& title, const wxPoint& pos, const wxSize& size)
    : m_info(info)
{
    Create(parent, id, title, pos, size, wxRAISED_BORDER, "ColorPickerDialogEx");
    ReadRecentColors();
    CreateButtons(wxOK | wxCANCEL);
    wxBookCtrlBase* book = GetBookCtrl();
    book->AddPage(createSolidAlphaPage(book), NLocDependString::di_colpicdlg_solid, false);
    book->AddPage(createGradationPage(book), NLocDependString::di_colpicdlg_grad, false);
    LayoutDialog();

    const int lastPalette = ID_COLOR_BUTTON_START + NColorPickerLibrary::GetSolidColorNum() - 1;
    // The ids form three adjoining ranges: 108 to 115 for recent solid colours, 116 to 123 for
    // recent gradients, and the palette from 124. Handlers are bound only now that both pages
    // exist, because updateWindow uses controls of both.
    Bind(wxEVT_BUTTON, &CColorPickerDialogEx::OnPaletteSwatch, this, ID_COLOR_BUTTON_START, lastPalette);
    Bind(wxEVT_BUTTON, &CColorPickerDialogEx::OnRecentSwatch, this, ID_RECENT_SOLID_COLOR_BUTTON_START,
         ID_COLOR_BUTTON_START - 1);
    Bind(wxEVT_BUTTON, &CColorPickerDialogEx::OnOtherColor, this, ID_OTHER_COLOR_BUTTON);
    for (int combo : {ID_SOLID_ALPHA_COMBO, ID_GRAD_ALPHA1_COMBO, ID_GRAD_ALPHA2_COMBO})
        Bind(wxEVT_TEXT, &CColorPickerDialogEx::OnAlphaText, this, combo);
    // The angle is not corrected while it is typed, unlike the opacities; any whole number,
    // negative ones included, goes to the preview.
    Bind(
        wxEVT_TEXT, [this](wxCommandEvent&) { updateWindow(); }, ID_GRAD_ANGLE_COMBO);
    Bind(
        wxEVT_COMBOBOX, [this](wxCommandEvent&) { updateWindow(); }, ID_GRAD_KIND_COMBO);
    // The colour buttons sit inside static boxes, not directly in the dialog. The event reaches
    // this handler because command events travel up through the parent windows.
    Bind(
        wxEVT_COMMAND_PICKER_BUTTON_CLICKED_EVENT, [this](CButtonColorPickerEvent&) { updateWindow(); },
        ID_GRAD_COLOR1_BUTTON);
    Bind(
        wxEVT_COMMAND_PICKER_BUTTON_CLICKED_EVENT, [this](CButtonColorPickerEvent&) { updateWindow(); },
        ID_GRAD_COLOR2_BUTTON);
}

// Multiplies by 100/255 and rounds to the nearest whole percent, so 128 gives 50 and 255 gives
// 100. The argument is not clamped.
int CColorPickerDialogEx::convertAlpha255To100(int alpha)
{
    return static_cast<int>(std::floor(static_cast<float>(alpha) * 0.39215687f + 0.5f));
}

// The reverse, also rounded and not clamped: 25 gives 63.75 and so 64. A percentage survives the
// way to a byte and back, but a byte need not: 129 shows as 51 percent, which reads back as 130.
int CColorPickerDialogEx::convertAlpha100To255(int percent)
{
    return static_cast<int>(std::floor(static_cast<float>(percent) * 2.55f + 0.5f));
}

// ---------------------------------------------------------------------------------------------
// Recent lists

void CColorPickerDialogEx::ReadRecentColors()
{
    luwx::SScopedConfig config("/");
    for (int i = 0; i < NColorPickerLibrary::RECENT_COLOR_NUM; ++i) {
        long solid = 0;
        // Solid and gradient entries are read independently under the same index, so either list
        // may be shorter than the other. A missing entry is skipped and later ones move up.
        if (config->Read(Key(NLocDependString::cf_colorpicker_solid_color, i), &solid)) {
            PICKER_COLOR_INFO entry;
            entry.type = PICKER_COLOR_INFO::SOLID_ALPHA;
            ColourFromStored(solid, entry.colour, entry.alpha);
            m_recentSolid.push_back(entry);
        }
        long type = 0, colour0 = 0, colour1 = 0;
        double radian = 0.0;
        // A gradient counts only when all four of its values can be read; a partly stored one is
        // left out of the list.
        if (config->Read(Key(NLocDependString::cf_colorpicker_grad_type, i), &type) &&
            config->Read(Key(NLocDependString::cf_colorpicker_grad_color0, i), &colour0) &&
            config->Read(Key(NLocDependString::cf_colorpicker_grad_color1, i), &colour1) &&
            config->Read(Key(NLocDependString::cf_colorpicker_grad_radian, i), &radian)) {
            PICKER_COLOR_INFO entry;
            // Only the two gradient kinds are gradients; anything else stored reads as linear.
            entry.type = type == PICKER_COLOR_INFO::CIRCLE ? PICKER_COLOR_INFO::CIRCLE : PICKER_COLOR_INFO::LINEAR;
            ColourFromStored(colour0, entry.colour, entry.alpha);
            ColourFromStored(colour1, entry.colour2, entry.alpha2);
            // inputColorInfo later converts the angle to whole degrees in a long, which has no
            // value for a NaN or an infinity, so those become 0 here.
            entry.radian = std::isfinite(radian) ? static_cast<float>(radian) : 0.0f;
            m_recentGrad.push_back(entry);
        }
    }
}

void CColorPickerDialogEx::WriteRecentColors(bool solid) const
{
    luwx::SScopedConfig config("/");
    // Only the list of the given kind is written, and the stored entries of the other kind stay as
    // they are.
    const auto& list = solid ? m_recentSolid : m_recentGrad;
    // The lists in memory are not cut when an entry is added at the front, so the limit of eight
    // is applied on writing and the oldest entries drop out.
    const int count = std::min<int>(list.size(), NColorPickerLibrary::RECENT_COLOR_NUM);
    for (int i = 0; i < count; ++i) {
        const PICKER_COLOR_INFO& entry = list[i];
        if (solid) {
            config->Write(Key(NLocDependString::cf_colorpicker_solid_color, i),
                          StoredFromColour(entry.colour, entry.alpha));
            continue;
        }
        config->Write(Key(NLocDependString::cf_colorpicker_grad_type, i), static_cast<long>(entry.type));
        config->Write(Key(NLocDependString::cf_colorpicker_grad_color0, i),
                      StoredFromColour(entry.colour, entry.alpha));
        config->Write(Key(NLocDependString::cf_colorpicker_grad_color1, i),
                      StoredFromColour(entry.colour2, entry.alpha2));
        // Written with every digit a float holds: the configuration's own number format keeps
        // only six, and the entry would read back as a different angle.
        config->Write(Key(NLocDependString::cf_colorpicker_grad_radian, i),
                      wxString::FromCDouble(static_cast<double>(entry.radian), 9));
    }
}

// ---------------------------------------------------------------------------------------------
// Pages

wxSizer* CColorPickerDialogEx::PageLayout(wxWindow* page, wxSizer* column, const PICKER_COLOR_INFO& preview,
                                          wxStaticBitmap*& picture)
{
    // Both pages share this layout: the controls on the left, a vertical line, and the preview on
    // the right. The picture reference hands the preview control back, so that each page can keep
    // it in its own member for later redrawing.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(column, 0, wxALL, kGap);
    row->Add(new wxStaticLine(page, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
             wxEXPAND | wxTOP | wxBOTTOM, kGap);
    row->Add(createPreviewBox(page, preview, picture), 0, wxALL, kGap);
    return row;
}

wxWindow* CColorPickerDialogEx::createSolidAlphaPage(wxWindow* parent)
{
    auto* page = new wxPanel(parent);
    auto* column = new wxBoxSizer(wxVERTICAL);
    // Without recent colours both the row and its separator line are left out. The row is not
    // rebuilt while the dialog is open.
    if (!m_recentSolid.empty()) {
        column->Add(NColorPickerLibrary::CreateRecentRow(page, m_recentSolid, ID_RECENT_SOLID_COLOR_BUTTON_START), 0,
                    wxBOTTOM, kGap);
        column->Add(new wxStaticLine(page), 0, wxEXPAND | wxBOTTOM, kGap);
    }
    column->Add(NColorPickerLibrary::CreatePaletteGrid(page, ID_COLOR_BUTTON_START, 1), 0, wxBOTTOM, kGap);
    column->Add(new wxButton(page, ID_OTHER_COLOR_BUTTON, NLocDependString::di_colpicdlg_other), 0, wxEXPAND | wxBOTTOM,
                kGap);
    column->Add(createAlphaBox(page, ID_SOLID_ALPHA_COMBO, m_solidAlpha, NLocDependString::di_colpicdlg_alpha));

    // Only a first picture that gives the preview its size; TransferDataToWindow replaces it with
    // the real description.
    PICKER_COLOR_INFO preview;
    preview.type = PICKER_COLOR_INFO::SOLID_ALPHA;
    preview.colour = *wxBLACK;
    page->SetSizerAndFit(PageLayout(page, column, preview, m_solidPreview));
    return page;
}

wxWindow* CColorPickerDialogEx::createGradationPage(wxWindow* parent)
{
    auto* page = new wxPanel(parent);
    auto* column = new wxBoxSizer(wxVERTICAL);
    if (!m_recentGrad.empty()) {
        column->Add(NColorPickerLibrary::CreateRecentRow(page, m_recentGrad, ID_RECENT_GRAD_COLOR_BUTTON_START), 0,
                    wxBOTTOM, kGap);
        column->Add(new wxStaticLine(page), 0, wxEXPAND | wxBOTTOM, kGap);
    }
    auto* kindRow = new wxBoxSizer(wxHORIZONTAL);
    kindRow->Add(new wxStaticText(page, wxID_ANY, NLocDependString::di_colpicdlg_grad_kind), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, kGap);
    // The order is a rule: inputColorInfo and outputColorInfo take selection 0 as linear and 1 as
    // concentric.
    const wxString kinds[] = {NLocDependString::di_colpicdlg_grad_liner, NLocDependString::di_colpicdlg_grad_circle};
    m_gradKind =
        new wxComboBox(page, ID_GRAD_KIND_COMBO, kinds[0], wxDefaultPosition, wxSize(110, -1), 2, kinds, wxCB_READONLY);
    FitComboWidth(m_gradKind, 110, wxArrayString(2, kinds));
    kindRow->Add(m_gradKind, 0, wxALIGN_CENTER_VERTICAL);
    column->Add(kindRow, 0, wxBOTTOM, kGap);

    column->Add(
        createGradColorAndGradAlphaBox(page, ID_GRAD_COLOR1_BUTTON, ID_GRAD_ALPHA1_COMBO, m_gradColour1, m_gradAlpha1,
                                       lulib::wx_format(NLocDependString::di_colpicdlg_grad_color, 1),
                                       NLocDependString::di_colpicdlg_color, NLocDependString::di_colpicdlg_alpha),
        0, wxEXPAND | wxBOTTOM, kGap);
    column->Add(
        createGradColorAndGradAlphaBox(page, ID_GRAD_COLOR2_BUTTON, ID_GRAD_ALPHA2_COMBO, m_gradColour2, m_gradAlpha2,
                                       lulib::wx_format(NLocDependString::di_colpicdlg_grad_color, 2),
                                       NLocDependString::di_colpicdlg_color2, NLocDependString::di_colpicdlg_alpha2),
        0, wxEXPAND | wxBOTTOM, kGap);

    auto* angleRow = new wxBoxSizer(wxHORIZONTAL);
    angleRow->Add(new wxStaticText(page, wxID_ANY, NLocDependString::di_colpicdlg_grad_degree), 0,
                  wxALIGN_CENTER_VERTICAL | wxRIGHT, kGap);
    wxArrayString angles;
    for (int angle : kAngleChoices)
        angles.Add(Number(angle));
    // The filter lets through digits and the minus sign but checks no order or range, so a text
    // such as "-" can occur and then counts as 0. The control keeps its own clone of the
    // validator, so a local object is enough.
    wxTextValidator digits(wxFILTER_INCLUDE_CHAR_LIST);
    digits.SetCharIncludes("0123456789-");
    m_gradAngle = new wxComboBox(page, ID_GRAD_ANGLE_COMBO, angles[0], wxDefaultPosition,
                                 wxSize(COMBOBOX_DEFAULT_WIDTH, -1), angles, 0, digits);
    FitComboWidth(m_gradAngle, COMBOBOX_DEFAULT_WIDTH, wxArrayString(1, &kWidestNumber));
    angleRow->Add(m_gradAngle, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kGap);
    angleRow->Add(new wxStaticText(page, wxID_ANY, NLocDependString::di_colpicdlg_degree), 0, wxALIGN_CENTER_VERTICAL);
    column->Add(angleRow);

    // White to black matches the defaults TransferDataToWindow gives this page when the
    // description is a solid colour.
    PICKER_COLOR_INFO preview;
    preview.type = PICKER_COLOR_INFO::LINEAR;
    preview.colour = *wxWHITE;
    preview.colour2 = *wxBLACK;
    page->SetSizerAndFit(PageLayout(page, column, preview, m_gradPreview));
    return page;
}

wxSizer* CColorPickerDialogEx::createGradColorAndGradAlphaBox(wxWindow* parent, int buttonId, int comboId,
                                                              CColorPickerButton*& button, wxComboBox*& combo,
                                                              const wxString& title, const wxString& colourLabel,
                                                              const wxString& alphaLabel)
{
    // The controls are made children of the static box rather than of the page, as
    // wxStaticBoxSizer expects for what it surrounds. The button and combo references fill the
    // members of whichever of the two colours is being built.
    auto* box = new wxStaticBoxSizer(wxVERTICAL, parent, title);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, colourLabel), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kGap);
    button = new CColorPickerButton(box->GetStaticBox(), buttonId, wxDefaultPosition, wxSize(60, 20),
                                    wxDefaultValidator, "button");
    row->Add(button, 0, wxALIGN_CENTER_VERTICAL);
    box->Add(row, 0, wxALL, kGap);
    box->Add(createAlphaBox(box->GetStaticBox(), comboId, combo, alphaLabel), 0, wxLEFT | wxRIGHT | wxBOTTOM, kGap);
    return box;
}

wxSizer* CColorPickerDialogEx::createAlphaBox(wxWindow* parent, int id, wxComboBox*& combo, const wxString& label)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kGap);
    wxArrayString choices;
    // Offers 0, 10 and so on up to 100, eleven choices in all. The last one is the initial text,
    // so a new combo starts fully opaque.
    for (int percent = 0; percent <= 100; percent += 10)
        choices.Add(Number(percent));
    wxTextValidator digits(wxFILTER_INCLUDE_CHAR_LIST);
    digits.SetCharIncludes("0123456789-");
    combo = new wxComboBox(parent, id, choices.Last(), wxDefaultPosition, wxSize(COMBOBOX_DEFAULT_WIDTH, -1), choices,
                           0, digits);
    FitComboWidth(combo, COMBOBOX_DEFAULT_WIDTH, wxArrayString(1, &kWidestNumber));
    row->Add(combo, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kGap);
    row->Add(new wxStaticText(parent, wxID_ANY, NLocDependString::di_colpicdlg_percent), 0, wxALIGN_CENTER_VERTICAL);
    return row;
}

wxSizer* CColorPickerDialogEx::createPreviewBox(wxWindow* parent, const PICKER_COLOR_INFO& info,
                                                wxStaticBitmap*& picture)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(parent, wxID_ANY, NLocDependString::di_colpicdlg_preview), 0, wxALIGN_TOP | wxRIGHT,
             kGap);
    picture = new wxStaticBitmap(parent, wxID_ANY, createPreviewBitmap(info));
    row->Add(picture);
    return row;
}

wxBitmap CColorPickerDialogEx::createPreviewBitmap(const PICKER_COLOR_INFO& info)
{
    // Both previews are drawn here, at 100 x 100 with cells of 10 pixels, so the checkerboard
    // behind a translucent colour is ten cells wide and ten high.
    return NColorPickerLibrary::CreateColorBitmap(info, 100, 100, 10, true, *wxBLACK);
}

// ---------------------------------------------------------------------------------------------
// Controls and descriptions

void CColorPickerDialogEx::correctComboRange(wxCommandEvent& event, wxComboBox* combo, int min, int max)
{
    if (!combo)
        return;
    // An emptied field counts as 0 and is in range, so its text is left alone and the user can
    // clear it before typing a new number.
    const long value = LeadingNumber(event.GetString());
    if (value < min || value > max) {
        // With bounds 0 and 100, "150" becomes 100 and "-5" becomes 0. ChangeValue sends no text
        // event, where SetValue would call the handler again from within itself. The cursor goes
        // to the end so that typing can continue there.
        combo->ChangeValue(Number(value < min ? min : max));
        combo->SetInsertionPointEnd();
    }
}

void CColorPickerDialogEx::inputColorInfo(const PICKER_COLOR_INFO& info)
{
    // The kind decides which page is filled, and the controls of the other page are not touched.
    // ChangeValue sends no events, so nothing reads a half-filled page; callers run updateWindow
    // once everything is set.
    if (info.type == PICKER_COLOR_INFO::LINEAR || info.type == PICKER_COLOR_INFO::CIRCLE) {
        m_gradKind->SetSelection(info.type == PICKER_COLOR_INFO::LINEAR ? 0 : 1);
        m_gradColour1->SetColor(info.colour, true);
        m_gradColour2->SetColor(info.colour2, true);
        m_gradAlpha1->ChangeValue(Number(convertAlpha255To100(info.alpha)));
        m_gradAlpha2->ChangeValue(Number(convertAlpha255To100(info.alpha2)));
        // Radians times 180/pi, rounded to whole degrees: 0.7853982 shows as 45 and -0.7853982 as
        // -45. A fraction of a degree is therefore lost once the dialog is confirmed.
        m_gradAngle->ChangeValue(Number(static_cast<long>(std::floor(info.radian * 57.29577951308232 + 0.5))));
        m_gradPreview->SetBitmap(createPreviewBitmap(info));
    } else {
        // No control on the solid page holds the colour itself, so this member is its only record
        // between a click and outputColorInfo.
        m_solidColour = info.colour;
        m_solidAlpha->ChangeValue(Number(static_cast<long>(std::floor(info.alpha * 100.0 / 255.0 + 0.5))));
        m_solidPreview->SetBitmap(createPreviewBitmap(info));
    }
}

void CColorPickerDialogEx::outputColorInfo(PICKER_COLOR_INFO& solid, PICKER_COLOR_INFO& gradient)
{
    // The combos never hold more than a few digits once corrected; clamp all the same, so that
    // text set from outside cannot wrap the byte.
    const auto alphaOf = [](wxComboBox* combo) {
        const long percent = std::clamp(LeadingNumber(combo->GetValue()), 0L, 100L);
        return static_cast<std::uint8_t>(convertAlpha100To255(static_cast<int>(percent)));
    };
    // Starting from a fresh description resets the fields a solid colour does not use. The
    // comparison in TransferDataFromWindow covers every field, so leftovers there would make equal
    // colours look different.
    solid = PICKER_COLOR_INFO();
    solid.type = PICKER_COLOR_INFO::SOLID_ALPHA;
    solid.colour = m_solidColour;
    solid.alpha = alphaOf(m_solidAlpha);

    gradient = PICKER_COLOR_INFO();
    gradient.type = m_gradKind->GetSelection() != 0 ? PICKER_COLOR_INFO::CIRCLE : PICKER_COLOR_INFO::LINEAR;
    gradient.colour = m_gradColour1->GetColor();
    gradient.colour2 = m_gradColour2->GetColor();
    gradient.alpha = alphaOf(m_gradAlpha1);
    gradient.alpha2 = alphaOf(m_gradAlpha2);
    // Degrees times pi/180, so 45 gives about 0.7853982. The number is neither limited nor reduced
    // to one turn, and a concentric gradient carries its angle along too.
    gradient.radian = static_cast<float>(LeadingNumber(m_gradAngle->GetValue()) * 0.017453292519943295);
}

void CColorPickerDialogEx::updateWindow()
{
    // Both pages are read and redrawn whichever is in front, so a page is already up to date when
    // the user switches to it.
    PICKER_COLOR_INFO solid, gradient;
    outputColorInfo(solid, gradient);
    m_solidPreview->SetBitmap(createPreviewBitmap(solid));
    m_gradPreview->SetBitmap(createPreviewBitmap(gradient));
    // The angle is a direction, which only a linear gradient has.
    m_gradAngle->Enable(gradient.type == PICKER_COLOR_INFO::LINEAR);
}

bool CColorPickerDialogEx::TransferDataToWindow()
{
    wxBookCtrlBase* book = GetBookCtrl();
    if (!book)
        return false;
    // Both pages get usable colours first, because m_info fills only one of them. Without this the
    // solid page would start with an unset colour, and its preview would show the null pattern,
    // when the dialog opens on a gradient.
    PICKER_COLOR_INFO solid;
    solid.type = PICKER_COLOR_INFO::SOLID_ALPHA;
    solid.colour = *wxBLACK;
    inputColorInfo(solid);
    PICKER_COLOR_INFO gradient;
    gradient.type = PICKER_COLOR_INFO::LINEAR;
    gradient.colour = *wxWHITE;
    gradient.colour2 = *wxBLACK;
    inputColorInfo(gradient);

    if (m_info.type == PICKER_COLOR_INFO::SOLID || m_info.type == PICKER_COLOR_INFO::SOLID_ALPHA) {
        book->SetSelection(0);
        // The replacement goes into m_info itself, so after a cancelled dialog GetColorInfo
        // answers black here rather than the unset colour passed in.
        if (!m_info.colour.IsOk())
            m_info.colour = *wxBLACK;
    } else {
        book->SetSelection(1);
        if (!m_info.colour.IsOk())
            m_info.colour = *wxWHITE;
        if (!m_info.colour2.IsOk())
            m_info.colour2 = *wxBLACK;
    }
    inputColorInfo(m_info);
    // Needed after inputColorInfo, which does not enable or disable the angle combo. It also
    // redraws the previews from the rounded percentages and degrees that confirming would return.
    updateWindow();
    return wxPropertySheetDialog::TransferDataToWindow();
}

bool CColorPickerDialogEx::TransferDataFromWindow()
{
    wxBookCtrlBase* book = GetBookCtrl();
    if (!book)
        return false;
    PICKER_COLOR_INFO solid, gradient;
    outputColorInfo(solid, gradient);
    // The page in front decides, and settings made on the other page are dropped. The solid page
    // yields SOLID_ALPHA even when the dialog was opened with SOLID, which is why the test for a
    // solid colour below needs just one kind.
    m_info = book->GetSelection() == 1 ? gradient : solid;

    const bool isSolid = m_info.type == PICKER_COLOR_INFO::SOLID_ALPHA;
    auto& list = isSolid ? m_recentSolid : m_recentGrad;
    // Equal entries are taken out before the insertion, so confirming a known colour moves it to
    // the front. Both steps come before WriteRecentColors, which stores the list in its present
    // order.
    list.erase(std::remove(list.begin(), list.end(), m_info), list.end());
    list.insert(list.begin(), m_info);
    WriteRecentColors(isSolid);
    return wxPropertySheetDialog::TransferDataFromWindow();
}

// ---------------------------------------------------------------------------------------------
// Events

void CColorPickerDialogEx::OnPaletteSwatch(wxCommandEvent& event)
{
    // Changes the colour alone; the opacity stays as the combo shows it.
    m_solidColour = NColorPickerLibrary::GetSolidColor(event.GetId() - ID_COLOR_BUTTON_START);
    updateWindow();
}

void CColorPickerDialogEx::OnRecentSwatch(wxCommandEvent& event)
{
    const int id = event.GetId();
    // Gradient ids begin at 116, so id 110 is entry 2 of the solid list and id 118 is entry 2 of
    // the gradient list.
    const bool solid = id < ID_RECENT_GRAD_COLOR_BUTTON_START;
    const auto& list = solid ? m_recentSolid : m_recentGrad;
    const size_t index =
        static_cast<size_t>(id - (solid ? ID_RECENT_SOLID_COLOR_BUTTON_START : ID_RECENT_GRAD_COLOR_BUTTON_START));
    // The bound range covers eight ids for each list however many entries it has, so an id without
    // an entry is ignored.
    if (index >= list.size())
        return;
    // Unlike a palette click, this restores the whole entry: the opacity, and for a gradient also
    // its kind, both colours and the angle.
    inputColorInfo(list[index]);
    updateWindow();
}

void CColorPickerDialogEx::OnOtherColor(wxCommandEvent& /*event*/)
{
    wxColour chosen;
    // Cancelling keeps the present solid colour and leaves the previews alone.
    if (!NColorPickerLibrary::ChooseOtherColor(this, m_solidColour, chosen))
        return;
    m_solidColour = chosen;
    updateWindow();
}

void CColorPickerDialogEx::OnAlphaText(wxCommandEvent& event)
{
    wxComboBox* combo = event.GetId() == ID_SOLID_ALPHA_COMBO   ? m_solidAlpha
                        : event.GetId() == ID_GRAD_ALPHA1_COMBO ? m_gradAlpha1
                                                                : m_gradAlpha2;
    // The correction comes first, so that updateWindow reads the number now in the combo and not
    // the one out of range.
    correctComboRange(event, combo, 0, 100);
    updateWindow();
}
