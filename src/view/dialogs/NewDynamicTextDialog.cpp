// The dynamic text item dialog.

#include "view/dialogs/NewDynamicTextDialog.h"

#include "model/items/LuDynamicTextItem.h"
#include "model/store/PropId.h"
#include "resources/LocDependString.h"
#include "toolbox/ColourMath.h"
#include "toolbox/WindowUtils.h"
#include "view/dialogs/NewTextDialog.h"
#include "widgets/ColorPickerButton.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace S = NLocDependString;
using namespace NPropId;

namespace {

// Shows the controls for a text field filled from a variable and builds the field from them on OK.
// DoDialog sets up a dialog on its stack, ShowModalToCreateNewItem calls Prepare to make the
// window, and NTakenOnOk::Run gets a callback to NewLuDynamicTextItem. The kind must be set before
// Prepare, because it decides the title and which controls exist. The new and the edit dialog
// differ in their title, in the empty item they start from and in whether an existing item is
// loaded first.
constexpr int kBoxWidth = 200;
constexpr int kBoxHeight = 100;
// The dialog has no size control, so its template letter is given this height.
constexpr int kLetterHeight = 16;

// A horizontal row: windows centred vertically, 10 pixels at both ends, 5 after each window
// except a label and the last one.
wxSizer* NewRow(std::initializer_list<wxWindow*> windows)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(10, 0);
    size_t index = 0;
    for (wxWindow* window : windows) {
        row->Add(window, 0, wxALIGN_CENTER_VERTICAL);
        // In the font row of four windows, gaps follow the list and the italic box: the label is
        // passed over, and at the bold box index has reached 4.
        if (++index < windows.size() && !wxDynamicCast(window, wxStaticText))
            row->Add(5, 0);
    }
    row->Add(10, 0);
    return row;
}

}  // namespace

const CDynamicTextDialogBase::SFontEntry& CDynamicTextDialogBase::FontEntry(int index)
{
    // Filled at the first call and kept from then on. The order is also that of the list's rows,
    // since NewLuDynamicTextItem uses the selected row as the index.
    static const SFontEntry entries[kFontEntryCount] = {
        {S::rs_dynamic_font_gothic, S::rs_dynamic_font_gothic_dev},
        {S::rs_dynamic_font_tohaba, S::rs_dynamic_font_tohaba_dev},
        {S::rs_dynamic_font_mincho, S::rs_dynamic_font_mincho_dev},
    };
    return entries[(index >= 0 && index < kFontEntryCount) ? index : 0];
}

wxString CDynamicTextDialogBase::TitleFor(const wxString& prefix) const
{
    switch (m_kind) {
    case kind_Variable:
        return prefix + S::di_dyntextdlg_default;
    case kind_Address:
        return prefix + S::di_dyntextdlg_atena;
    case kind_Message:
        return prefix + S::di_dyntextdlg_message;
    default:
        return prefix;
    }
}

std::shared_ptr<CLuDynamicTextItem> CDynamicTextDialogBase::ShowModalToCreateNewItem(
    wxWindow* parent, bool geometry, IModalRunner& runner, const NTakenOnOk::Taker<CLuDynamicTextItem>& take)
{
    // Prepare is virtual and the edit dialog loads its item there, so the controls hold the item's
    // values before the run starts.
    Prepare(parent);
    luwx::LUModalDialogSetting(this, true);
    return NTakenOnOk::Run<CLuDynamicTextItem>(
        *this, runner, [this, geometry] { return NewLuDynamicTextItem(geometry); }, take);
}

void CDynamicTextDialogBase::Prepare(wxWindow* parent)
{
    CreateItemDialogWindow(this, parent, GetTitle());
    PrepareCore();
}

void CDynamicTextDialogBase::PrepareCore()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(6, 6);
    // Made in keyboard order: buttons, colour, font, description.
    wxSizer* buttons = CreateStdDialogButtonSizer(wxOK | wxCANCEL);
    wxSizer* colour = NewColourRow();
    wxSizer* font = NewFontRow();
    wxSizer* description = NewDescriptionRow();
    // Creation order gives the tab order and sizer order the place on screen, so the rows are
    // added here in the reverse of the order they were made in.
    CBoxSizerStream(sizer)
        .Add(description, wxEXPAND, 0)
        .Add(font, wxEXPAND, 0)
        .Add(colour, wxEXPAND, 0)
        .Add(buttons, wxEXPAND, 0);
    SetSizer(sizer);
    sizer->Fit(this);
    // The window can be resized, and the fitted size becomes its lower limit so that no row gets
    // cut off.
    SetMinSize(GetSize());
    // Comes last because it writes to the font list and the colour button, which the row methods
    // above create.
    SetDefaultFont();
}

wxSizer* CDynamicTextDialogBase::NewDescriptionRow()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    line->Add(10, 0);
    // The name field exists for this kind only. For the others m_varNameField stays null and
    // m_varName keeps what SetVarName gave it.
    if (m_kind == kind_Variable) {
        line->Add(new wxStaticText(this, wxID_ANY, S::di_dyntext_varname), 0, wxALIGN_CENTER_VERTICAL);
        line->Add(3, 0);
        // The variable's name is shown and may be changed.
        m_varNameField = new wxTextCtrl(this, id_VarName, m_varName);
        line->Add(m_varNameField, 1, wxALIGN_CENTER_VERTICAL);
    } else if (m_kind == kind_Address || m_kind == kind_Message) {
        const wxString& text = m_kind == kind_Address ? S::di_dyntextdlg_atena_desc : S::di_dyntextdlg_message_desc;
        line->Add(new wxStaticText(this, wxID_ANY, text), 0);
    }
    line->Add(10, 0);
    column->Add(line, 0, wxEXPAND);
    // An unknown kind such as 3 gets no text above but does get this line; a negative kind gets
    // neither.
    if (m_kind > kind_Variable) {
        column->Add(5, 5);
        auto* second = new wxBoxSizer(wxHORIZONTAL);
        second->Add(15, 0);
        second->Add(new wxStaticText(this, wxID_ANY, S::di_dyntextdlg_desc), 0);
        second->Add(10, 0);
        column->Add(second, 0, wxEXPAND);
    }
    column->Add(10, 10);
    return column;
}

wxSizer* CDynamicTextDialogBase::NewFontRow()
{
    wxArrayString shown;
    for (int i = 0; i < kFontEntryCount; ++i)
        shown.push_back(FontEntry(i).shown);
    auto* label = new wxStaticText(this, wxID_ANY, S::di_textdlg_font);
    m_fontList =
        new wxComboBox(this, id_FontList, wxEmptyString, wxDefaultPosition, wxDefaultSize, shown, wxCB_READONLY);
    // Without wxCHK_ALLOW_3RD_STATE_FOR_USER a click switches only between checked and clear,
    // although the box has three states.
    m_italic = new wxCheckBox(this, id_Italic, S::di_textdlg_italic, wxDefaultPosition, wxDefaultSize, wxCHK_3STATE);
    m_bold = new wxCheckBox(this, id_Bold, S::di_textdlg_bold, wxDefaultPosition, wxDefaultSize, wxCHK_3STATE);
    return NewRow({label, m_fontList, m_italic, m_bold});
}

wxSizer* CDynamicTextDialogBase::NewColourRow()
{
    auto* label = new wxStaticText(this, wxID_ANY, S::di_textdlg_color);
    m_colour = NewLetterColourButton(this, id_Colour);
    return NewRow({label, m_colour});
}

void CDynamicTextDialogBase::SetDefaultFont()
{
    const int previous = m_fontList->GetSelection();
    // The match is case-sensitive. If the entry is missing, the selection stays as it was, which
    // may be none; NewLuDynamicTextItem then falls back to entry 0.
    const int found = m_fontList->FindString(S::rs_dynamic_font_gothic, true);
    m_fontList->SetSelection(found != wxNOT_FOUND ? found : previous);
    m_colour->SetColor(*wxBLACK);
}

void CDynamicTextDialogBase::InitializeByItem(const std::shared_ptr<CLuDynamicTextItem>& item)
{
    // A missing item or one without a letter leaves the defaults from SetDefaultFont in place.
    const auto letter = item ? item->GetLetter() : nullptr;
    if (!letter)
        return;
    // The row is found by the shown name stored with the field, not by the letter's face. An
    // unknown name keeps the default row.
    const int found = m_fontList->FindString(item->Get(ip_DynFontName), true);
    if (found != wxNOT_FOUND)
        m_fontList->SetSelection(found);
    // Bit 1 is bold and bit 2 italic, so a style of 3 checks both boxes. NewLuDynamicTextItem
    // packs them the same way.
    const int style = letter->Get(ip_LetterFontStyle);
    m_bold->Set3StateValue((style & 1) ? wxCHK_CHECKED : wxCHK_UNCHECKED);
    m_italic->Set3StateValue((style & 2) ? wxCHK_CHECKED : wxCHK_UNCHECKED);
    m_colour->SetColor(luwx::WxColourFromInt(letter->Get(ip_ForeColor)));
}

std::shared_ptr<CLuDynamicTextItem> CDynamicTextDialogBase::NewLuDynamicTextItem(bool geometry)
{
    auto item = NewEmptyDynamicTextItem();
    if (!item)
        return nullptr;
    auto letter = CLuLetter::New();
    // The controls are null until Prepare has run; the field then gets entry 0, no style bits and
    // black.
    const int selection = m_fontList ? m_fontList->GetSelection() : wxNOT_FOUND;
    const SFontEntry& entry = FontEntry(selection == wxNOT_FOUND ? 0 : selection);
    const bool bold = m_bold && m_bold->Get3StateValue() == wxCHK_CHECKED;
    const bool italic = m_italic && m_italic->Get3StateValue() == wxCHK_CHECKED;
    letter->Set(ip_LetterFontName, entry.face);
    // Half the box to the left and up: -100 and -50 for the 200 by 100 box, the exact opposite of
    // the item position set below for a new field.
    letter->Set(ip_PositionF_X, -kBoxWidth / 2.0);
    letter->Set(ip_PositionF_Y, -kBoxHeight / 2.0);
    letter->Set(ip_LetterFontStyle, (bold ? 1 : 0) | (italic ? 2 : 0));
    letter->Set(ip_LetterFontHeight, kLetterHeight);
    letter->Set(ip_ForeColor, luwx::RGBFromColour(m_colour ? m_colour->GetColor() : *wxBLACK));
    letter->Set(ip_Alpha, 255.0);
    item->SetLetter(letter);
    // The trimmed name is written back to the member, so GetVarName also returns it after the run.
    if (m_varNameField)
        m_varName = m_varNameField->GetValue().Strip(wxString::both);
    // Stores the shown name rather than the face, so that InitializeByItem can find the same row
    // again.
    item->Set(ip_DynFontName, entry.shown);
    item->Set(ip_DynVarName, m_varName);
    item->Set(ip_DynVarType, m_kind);
    // Set for new fields only. An edited copy keeps the position and size that
    // NewEmptyDynamicTextItem returned it with, while the original size below is set in both
    // cases.
    if (geometry) {
        item->Set(ip_PositionF_X, kBoxWidth / 2.0);
        item->Set(ip_PositionF_Y, kBoxHeight / 2.0);
        item->Set(ip_SizeF_X, double(kBoxWidth));
        item->Set(ip_SizeF_Y, double(kBoxHeight));
    }
    item->SetOrgSize(luwx::geom::CSizeF(kBoxWidth, kBoxHeight));
    return item;
}

wxString CNewDynamicTextDialog::GetTitle() const
{
    return TitleFor(S::dt_create_dynamic_item);
}

std::shared_ptr<CLuDynamicTextItem> CNewDynamicTextDialog::NewEmptyDynamicTextItem()
{
    return CLuDynamicTextItem::New();
}

wxString CEditDynamicTextDialog::GetTitle() const
{
    return TitleFor(S::dt_edit_dynamic_item);
}

void CEditDynamicTextDialog::Prepare(wxWindow* parent)
{
    // Kind and name go in first because the base class builds the title and the description row
    // from them.
    if (m_item) {
        SetKind(m_item->Get(ip_DynVarType));
        SetVarName(m_item->Get(ip_DynVarName));
    }
    CDynamicTextDialogBase::Prepare(parent);
    // Must follow the base call, which creates the controls and would otherwise overwrite the
    // item's values with the defaults.
    InitializeByItem(m_item);
}

std::shared_ptr<CLuDynamicTextItem> CEditDynamicTextDialog::NewEmptyDynamicTextItem()
{
    // An empty result, from a missing item or a copy of another type, makes NewLuDynamicTextItem
    // return empty as well.
    return m_item ? std::dynamic_pointer_cast<CLuDynamicTextItem>(m_item->CreateCopyExceptLetters()) : nullptr;
}

namespace NNewDynamicTextDialog {

std::shared_ptr<CLuDynamicTextItem> DoDialog(wxWindow* parent, int kind, IModalRunner& runner,
                                             const NTakenOnOk::Taker<CLuDynamicTextItem>& take)
{
    CNewDynamicTextDialog dialog;
    // A plain variable keeps the dialog's initial kind 0 and an empty name. An unknown kind is set
    // too, but gets no name.
    if (kind != CDynamicTextDialogBase::kind_Variable) {
        dialog.SetKind(kind);
        if (kind == CDynamicTextDialogBase::kind_Address)
            dialog.SetVarName(S::rs_varname_atena);
        else if (kind == CDynamicTextDialogBase::kind_Message)
            dialog.SetVarName(S::rs_varname_message);
    }
    return dialog.ShowModalToCreateNewItem(parent, true, runner, take);
}

std::shared_ptr<CLuDynamicTextItem> DoDialog(wxWindow* parent, const std::shared_ptr<CLuDynamicTextItem>& item,
                                             IModalRunner& runner, const NTakenOnOk::Taker<CLuDynamicTextItem>& take)
{
    if (!item)
        return nullptr;
    CEditDynamicTextDialog dialog(item);
    return dialog.ShowModalToCreateNewItem(parent, false, runner, take);
}

}  // namespace NNewDynamicTextDialog
