#include "widgets/GenDialog.h"

#include "model/store/PropId.h"
#include "resources/LocDependString.h"
#include "toolbox/Seam.h"
#include "toolbox/StrConv.h"
#include "toolbox/WindowUtils.h"
#include "widgets/ColorPickerButton.h"
#include "widgets/ControlStrings.h"
#include "widgets/LuSpinCtrl.h"
#include "widgets/LuTextCtrl.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/gbsizer.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace luwx {

namespace GenDialogDetail {

namespace {

lulib::TSeam<TMessageBox>& MessageBoxSeam()
{
    static lulib::TSeam<TMessageBox> seam;
    return seam;
}

int ShowMessage(const wxString& text, long style)
{
    return MessageBoxSeam().Get() ? MessageBoxSeam().Get()(text, style) : luwx::MessageBox(text, style);
}

// The extra style word the spin controls of the builder are made with.
constexpr long kSpinExtraStyle = 0x200;

CLuSpinCtrl* MakeSpin(wxWindow* parent, wxWindowID id, int minimum, int maximum)
{
    auto* spin = new CLuSpinCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, minimum,
                                 maximum, minimum, CLuSpinCtrl::Name(), kSpinExtraStyle);
    spin->SetRange(minimum, maximum);
    return spin;
}

// A double truncated towards zero into an int, saturating at int's range (NaN gives 0).
int TruncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    const double clamped = std::clamp(value, double(INT_MIN), double(INT_MAX));
    return static_cast<int>(clamped);
}

void AddLabel(wxGridBagSizer& sizer, wxWindow* dialog, int row, const wxString& label)
{
    sizer.Add(new wxStaticText(dialog, wxID_ANY, label), wxGBPosition(row, 1), wxDefaultSpan,
              wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
}

}  // namespace

TMessageBox SetMessageBox(TMessageBox show)
{
    return MessageBoxSeam().Set(std::move(show));
}

// --- CGdNumericValidator

wxIMPLEMENT_DYNAMIC_CLASS(CGdNumericValidator, wxGenericValidator);

CGdNumericValidator::CGdNumericValidator(int* value) : wxGenericValidator(value), m_value(value) {}

CGdNumericValidator::CGdNumericValidator(const CGdNumericValidator& other)
    : wxGenericValidator(other), m_value(other.m_value)
{
}

bool CGdNumericValidator::Copy(const CGdNumericValidator& other)
{
    wxGenericValidator::Copy(other);
    m_value = other.m_value;
    return true;
}

bool CGdNumericValidator::TransferFromWindow()
{
    if (auto* box = wxDynamicCast(GetWindow(), wxTextCtrl)) {
        if (m_value)
            *m_value = StrToInt(box->GetValue());
        return true;
    }
    return wxGenericValidator::TransferFromWindow();
}

// --- CGdFixedValueValidator

wxIMPLEMENT_DYNAMIC_CLASS(CGdFixedValueValidator, wxValidator);

CGdFixedValueValidator::CGdFixedValueValidator(double* value) : m_value(value) {}

CGdFixedValueValidator::CGdFixedValueValidator(const CGdFixedValueValidator& other)
    : wxValidator(other), m_value(other.m_value)
{
}

bool CGdFixedValueValidator::Copy(const CGdFixedValueValidator& other)
{
    wxValidator::Copy(other);
    m_value = other.m_value;
    return true;
}

bool CGdFixedValueValidator::Validate(wxWindow*)
{
    auto* box = wxDynamicCast(GetWindow(), wxTextCtrl);
    if (!box)
        return false;
    const double value = StrToDouble(box->GetValue());
    // "nan" and "inf" read as numbers too; neither fits the fixed-point range.
    if (std::isfinite(value) && value >= GetMinValue() && value <= GetMaxValue())
        return true;
    ShowMessage(NLocDependString::msg_e_failed_invalid_range, wxOK);
    box->SetFocus();
    box->SelectAll();
    return false;
}

bool CGdFixedValueValidator::TransferToWindow()
{
    auto* box = wxDynamicCast(GetWindow(), wxTextCtrl);
    if (!box || !m_value)
        return false;
    box->SetValue(wxString::Format("%.2f", *m_value));
    return true;
}

bool CGdFixedValueValidator::TransferFromWindow()
{
    auto* box = wxDynamicCast(GetWindow(), wxTextCtrl);
    if (!box || !m_value)
        return false;
    *m_value = StrToDouble(box->GetValue());
    return true;
}

// --- CGdColourValidator

wxIMPLEMENT_DYNAMIC_CLASS(CGdColourValidator, wxValidator);

CGdColourValidator::CGdColourValidator(wxColour* value) : m_value(value) {}

CGdColourValidator::CGdColourValidator(const CGdColourValidator& other) : wxValidator(other), m_value(other.m_value) {}

bool CGdColourValidator::Copy(const CGdColourValidator& other)
{
    wxValidator::Copy(other);
    m_value = other.m_value;
    return true;
}

bool CGdColourValidator::TransferToWindow()
{
    auto* button = wxDynamicCast(GetWindow(), CColorPickerButton);
    if (!button || !m_value)
        return false;
    button->SetColor(*m_value, true);
    return true;
}

bool CGdColourValidator::TransferFromWindow()
{
    auto* button = wxDynamicCast(GetWindow(), CColorPickerButton);
    if (!button || !m_value)
        return false;
    *m_value = button->GetColor();
    return true;
}

// --- CGdMinMaxValidatorI

CGdMinMaxValidatorI::CGdMinMaxValidatorI(int* value, int minimum, int maximum)
    : wxGenericValidator(value), CGdMinMaxValidatorValuesI{minimum, maximum, value}
{
}

CGdMinMaxValidatorI::CGdMinMaxValidatorI(const CGdMinMaxValidatorI& other)
    : wxGenericValidator(other), CGdMinMaxValidatorValuesI(other), CGdSpinValidator()
{
}

bool CGdMinMaxValidatorI::Copy(const CGdMinMaxValidatorI& other)
{
    wxGenericValidator::Copy(other);
    static_cast<CGdMinMaxValidatorValuesI&>(*this) = other;
    return true;
}

wxWindow* CGdMinMaxValidatorI::NewSpinCtrl(wxWindow* parent, wxWindowID id) const
{
    return MakeSpin(parent, id, m_min, m_max);
}

bool CGdMinMaxValidatorI::TransferToWindow()
{
    auto* spin = wxDynamicCast(GetWindow(), wxSpinCtrl);
    if (!spin || !m_value)
        return false;
    spin->SetValue(std::clamp(*m_value, m_min, std::max(m_min, m_max)));
    return true;
}

bool CGdMinMaxValidatorI::TransferFromWindow()
{
    auto* spin = wxDynamicCast(GetWindow(), wxSpinCtrl);
    if (!spin || !m_value)
        return false;
    const int value = spin->GetValue();
    if (value < m_min || value > m_max)
        return false;
    *m_value = value;
    return true;
}

// --- CGdMinMaxValidatorF

CGdMinMaxValidatorF::CGdMinMaxValidatorF(double* value, double minimum, double maximum)
    : wxGenericValidator(static_cast<wxString*>(nullptr)), CGdMinMaxValidatorValuesF{minimum, maximum, value}
{
}

CGdMinMaxValidatorF::CGdMinMaxValidatorF(const CGdMinMaxValidatorF& other)
    : wxGenericValidator(other), CGdMinMaxValidatorValuesF(other), CGdSpinValidator()
{
}

bool CGdMinMaxValidatorF::Copy(const CGdMinMaxValidatorF& other)
{
    wxGenericValidator::Copy(other);
    static_cast<CGdMinMaxValidatorValuesF&>(*this) = other;
    return true;
}

wxWindow* CGdMinMaxValidatorF::NewSpinCtrl(wxWindow* parent, wxWindowID id) const
{
    return MakeSpin(parent, id, TruncateToInt(m_min), TruncateToInt(m_max));
}

bool CGdMinMaxValidatorF::TransferToWindow()
{
    auto* spin = wxDynamicCast(GetWindow(), CLuSpinCtrl);
    if (!spin || !m_value)
        return false;
    const double value = std::isnan(*m_value) ? m_min : std::clamp(*m_value, m_min, std::max(m_min, m_max));
    UpdateControlByString(spin, NPropId::lexcast_double_to_string(value));
    // The native spin control holds whole numbers only: remember what it shows, so that a
    // value the user left alone comes back with its fraction.
    m_shown = value;
    m_shownText = GetStringFromControl(spin);
    return true;
}

bool CGdMinMaxValidatorF::TransferFromWindow()
{
    auto* spin = wxDynamicCast(GetWindow(), CLuSpinCtrl);
    if (!spin || !m_value)
        return false;
    const auto text = GetStringFromControl(spin);
    if (!text)
        return false;
    if (m_shownText && *text == *m_shownText) {
        *m_value = m_shown;
        return true;
    }
    double number = 0;
    if (!text->ToCDouble(&number) || !(number >= m_min && number <= m_max))
        return false;
    *m_value = number;
    return true;
}

// --- items

CDlgItem::CDlgItem(const wxString& label, TValidator validator, bool rightAligned)
    : m_label(label), m_validator(std::move(validator)), m_rightAligned(rightAligned)
{
}

void CDlgItem::Add(wxGridBagSizer& sizer, wxWindow* dialog, int& row, wxWindowID id)
{
    ++row;
    AddLabel(sizer, dialog, row, m_label);
    wxWindow* control = nullptr;
    if (auto* spinMaker = dynamic_cast<const CGdSpinValidator*>(m_validator.get()))
        control = spinMaker->NewSpinCtrl(dialog, id);
    else
        control = new CLuTextCtrl(dialog, id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                  m_rightAligned ? wxTE_RIGHT : 0);
    if (m_validator)
        control->SetValidator(*m_validator);
    sizer.Add(control, wxGBPosition(row, 2), wxDefaultSpan, wxEXPAND);
}

CCheckBox::CCheckBox(const wxString& label, bool* value)
    : m_label(label), m_validator(std::make_unique<wxGenericValidator>(value))
{
}

void CCheckBox::Add(wxGridBagSizer& sizer, wxWindow* dialog, int& row, wxWindowID id)
{
    ++row;
    auto* box = new wxCheckBox(dialog, id, m_label);
    box->SetValidator(*m_validator);
    sizer.Add(box, wxGBPosition(row, 1), wxGBSpan(1, 2), wxALIGN_CENTER_VERTICAL);
}

CDropDownList::CDropDownList(const wxString& label, int* value, const wxArrayString& choices)
    : m_label(label), m_validator(std::make_unique<wxGenericValidator>(value)), m_choices(choices)
{
}

void CDropDownList::Add(wxGridBagSizer& sizer, wxWindow* dialog, int& row, wxWindowID id)
{
    ++row;
    AddLabel(sizer, dialog, row, m_label);
    auto* list = new wxChoice(dialog, id);
    for (const wxString& choice : m_choices)
        list->Append(choice);
    list->SetValidator(*m_validator);
    sizer.Add(list, wxGBPosition(row, 2), wxDefaultSpan, wxEXPAND);
}

CRadioBox::CRadioBox(const wxString& label, const wxArrayString& choices, bool byRows, int majorDimension, int* value)
    : m_label(label),
      m_validator(std::make_unique<CGdNumericValidator>(value)),
      m_choices(choices),
      m_byRows(byRows),
      m_majorDimension(majorDimension)
{
}

void CRadioBox::Add(wxGridBagSizer& sizer, wxWindow* dialog, int& row, wxWindowID id)
{
    ++row;
    auto* box = new wxRadioBox(dialog, id, m_label, wxDefaultPosition, wxDefaultSize, m_choices,
                               std::max(0, m_majorDimension), m_byRows ? wxRA_SPECIFY_ROWS : wxRA_SPECIFY_COLS);
    box->SetValidator(*m_validator);
    sizer.Add(box, wxGBPosition(row, 1), wxGBSpan(1, 2), wxALIGN_CENTER_VERTICAL);
}

CSolidColourItem::CSolidColourItem(const wxString& label, wxColour* value)
    : m_label(label), m_validator(std::make_unique<CGdColourValidator>(value))
{
}

void CSolidColourItem::Add(wxGridBagSizer& sizer, wxWindow* dialog, int& row, wxWindowID id)
{
    ++row;
    AddLabel(sizer, dialog, row, m_label);
    auto* button = new CColorPickerButton(dialog, id, wxDefaultPosition, wxSize(60, 20), *m_validator, "button");
    sizer.Add(button, wxGBPosition(row, 2));
}

void CMultiLineStaticText::Add(wxGridBagSizer& sizer, wxWindow* dialog, int& row, wxWindowID id)
{
    ++row;
    sizer.Add(new wxStaticText(dialog, id, m_text), wxGBPosition(row, 1), wxGBSpan(1, 2), wxALIGN_CENTER_VERTICAL);
}

}  // namespace GenDialogDetail

// --- the dialog

using namespace GenDialogDetail;

CGenDialogTypes::CGenDialogImpl::~CGenDialogImpl()
{
    while (!m_items.empty())
        m_items.pop_back();
}

wxString CGenDialogTypes::CGenDialogImpl::GetTitle() const
{
    return m_hasTitle ? m_title : wxString(NLocDependString::rs_quillo_app);
}

void CGenDialogTypes::CGenDialogImpl::SetTitle(const wxString& title)
{
    m_title = title;
    m_hasTitle = true;
    if (GetHandle())
        wxDialog::SetTitle(title);
}

bool CGenDialogTypes::CGenDialogImpl::Prepare(wxWindow* parent)
{
    long style = wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER;
    if (m_buttonFlags & wxCANCEL)
        style |= wxCLOSE_BOX;
    if (!Create(parent, wxID_ANY, GetTitle(), wxDefaultPosition, wxDefaultSize, style, wxDialogNameStr))
        return false;
    auto* grid = new wxGridBagSizer(7, 2);
    grid->SetEmptyCellSize(wxSize(5, 5));
    int row = 0;
    wxWindowID id = 32766;
    for (const auto& item : m_items)
        item->Add(*grid, this, row, id--);
    grid->Add(new wxStaticLine(this, wxID_ANY), wxGBPosition(row + 1, 0), wxGBSpan(1, 4),
              wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    if (wxSizer* buttons = CreateStdDialogButtonSizer(m_buttonFlags))
        grid->Add(buttons, wxGBPosition(row + 2, 1), wxGBSpan(1, 2), wxEXPAND | wxALIGN_RIGHT);
    grid->Add(1, 1, wxGBPosition(row + 3, 1));
    // The last column is as wide as the first, so the items keep a margin on the right too.
    grid->Add(5, 5, wxGBPosition(row + 3, 3));
    if (grid->GetCols() > 2)
        grid->AddGrowableCol(2);
    SetSizer(grid);
    Fit();
    SetMinSize(GetSize());
    // Enter in a field confirms the dialog as its OK button does (the fields' validators first).
    Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent& event) {
        auto* ok = wxDynamicCast(FindWindow(wxID_OK), wxButton);
        if (!ok || !ok->IsEnabled()) {
            event.Skip();
            return;
        }
        wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
        press.SetEventObject(ok);
        ok->Command(press);
    });
    return true;
}

CGenDialog::CGenDialog() : m_impl(std::make_unique<CGenDialogImpl>()) {}

CGenDialog::~CGenDialog() = default;

CGenDialog& CGenDialog::operator<<(const wxString& title)
{
    m_impl->SetTitle(title);
    return *this;
}

CGenDialog& CGenDialog::operator<<(TItem item)
{
    if (item)
        m_impl->Append(std::move(item));
    return *this;
}

CGenDialog::TItem CGenDialog::StringWithTextCtrl(const wxString& label, wxString* value)
{
    return std::make_unique<CDlgItem>(label, std::make_unique<wxGenericValidator>(value), false);
}

CGenDialog::TItem CGenDialog::StringWithTextCtrl(const wxString& label, TValidator validator)
{
    return std::make_unique<CDlgItem>(label, std::move(validator), false);
}

CGenDialog::TItem CGenDialog::IntWithTextCtrl(const wxString& label, int* value)
{
    return std::make_unique<CDlgItem>(label, std::make_unique<CGdNumericValidator>(value), true);
}

CGenDialog::TItem CGenDialog::IntWithTextCtrl(const wxString& label, TValidator validator)
{
    return std::make_unique<CDlgItem>(label, std::move(validator), true);
}

CGenDialog::TItem CGenDialog::DoubleWithTextCtrl(const wxString& label, double* value)
{
    return std::make_unique<CDlgItem>(label, std::make_unique<CGdFixedValueValidator>(value), true);
}

CGenDialog::TItem CGenDialog::DoubleWithTextCtrl(const wxString& label, TValidator validator)
{
    return std::make_unique<CDlgItem>(label, std::move(validator), true);
}

CGenDialog::TItem CGenDialog::BoolCheckBox(const wxString& label, bool* value)
{
    return std::make_unique<CCheckBox>(label, value);
}

CGenDialog::TItem CGenDialog::IntWithDropDownList(const wxString& label, int* value, const wxArrayString& choices)
{
    return std::make_unique<CDropDownList>(label, value, choices);
}

CGenDialog::TItem CGenDialog::IntWithRadioBox(const wxString& label, const wxArrayString& choices, bool byRows,
                                              int majorDimension, int* value)
{
    return std::make_unique<CRadioBox>(label, choices, byRows, majorDimension, value);
}

CGenDialog::TItem CGenDialog::SolidColourWithColorPicker(const wxString& label, wxColour* value)
{
    return std::make_unique<CSolidColourItem>(label, value);
}

CGenDialog::TItem CGenDialog::MultiLineStaticText(const wxString& text)
{
    return std::make_unique<CMultiLineStaticText>(text);
}

CGenDialog::TItem CGenDialog::Spacer()
{
    return std::make_unique<CSpacer>();
}

CGenDialog::TValidator CGenDialog::MinMaxValidator(int* value, int minimum, int maximum)
{
    return std::make_unique<CGdMinMaxValidatorI>(value, minimum, maximum);
}

CGenDialog::TValidator CGenDialog::MinMaxValidatorF(double* value, double minimum, double maximum)
{
    return std::make_unique<CGdMinMaxValidatorF>(value, minimum, maximum);
}

void CGenDialog::SetStdButtonFlags(long flags)
{
    m_impl->SetStdButtonFlags(flags);
}

int CGenDialog::ShowModal(wxWindow* parent)
{
    if (!m_prepared) {
        if (!m_impl->Prepare(parent))
            return wxID_CANCEL;
        m_prepared = true;
    }
    LUModalDialogSetting(m_impl.get(), true);
    return m_impl->ShowModal();
}

}  // namespace luwx
