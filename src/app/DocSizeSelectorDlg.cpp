// The new-document size dialog: presets from "PresetSizes.txt" (or the built-in ones), the
// nearest preset to the starting size, the two range-checked number fields and the player list.

#include "app/DocSizeSelectorDlg.h"

#include "model/services/FlashVersion.h"
#include "resources/LocDependString.h"
#include "toolbox/StrConv.h"
#include "toolbox/WindowUtils.h"
#include "toolbox/WxFormat.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

namespace L = NLocDependString;

namespace {

constexpr int kMaxSize = 2880;
// A presets file larger than this is not a presets file.
constexpr wxFileOffset kMaxPresetFileBytes = 1024 * 1024;

const std::array<wxString, 6>& PlayerNames()
{
    static const std::array<wxString, 6> names = {L::rs_flash_version9,       L::rs_flash_version8,
                                                  L::rs_flash_version7,       L::rs_flash_version_lite21,
                                                  L::rs_flash_version_lite20, L::rs_flash_version_lite11};
    return names;
}

CDocSizeSelectorDlg::PresetSet BuiltInPresets()
{
    return {{10, "Standard", 640, 480, 90}, {20, "Large", 800, 600, 90},  {30, "Banner", 468, 60, 90},
            {40, "Small", 320, 240, 90},    {50, "Mobile", 240, 320, 21}, {60, "Mobile small", 176, 208, 11}};
}

}  // namespace

// ---------------------------------------------------------------------------------------------

wxBEGIN_EVENT_TABLE(CMinMaxValidator, wxGenericValidator)
    EVT_CHAR(CMinMaxValidator::OnChar)
wxEND_EVENT_TABLE()

CMinMaxValidator::CMinMaxValidator(int* value, int min, int max)
    : wxGenericValidator(value), m_value(value), m_min(min), m_max(max)
{
}

CMinMaxValidator::CMinMaxValidator(const CMinMaxValidator& other)
    : wxGenericValidator(other), m_value(other.m_value), m_min(other.m_min), m_max(other.m_max)
{
}

std::optional<int> CMinMaxValidator::ReadValue() const
{
    auto* text = wxDynamicCast(GetWindow(), wxTextCtrl);
    if (!text)
        return std::nullopt;
    const int value = luwx::Atoi(text->GetValue());
    if (value < m_min || value > m_max)
        return std::nullopt;
    return value;
}

bool CMinMaxValidator::Validate(wxWindow*)
{
    if (ReadValue())
        return true;
    wxBell();
    luwx::MessageBox(lulib::wx_format(L::msg_e_minmax_validator, m_min, m_max), wxOK | wxICON_EXCLAMATION);
    if (auto* text = wxDynamicCast(GetWindow(), wxTextCtrl)) {
        text->SetFocus();
        text->SelectAll();
    }
    return false;
}

bool CMinMaxValidator::TransferFromWindow()
{
    const std::optional<int> value = ReadValue();
    if (!value)
        return false;
    *m_value = *value;
    return true;
}

bool CMinMaxValidator::TransferToWindow()
{
    auto* text = wxDynamicCast(GetWindow(), wxTextCtrl);
    if (!text)
        return false;
    text->SetValue(wxString::Format("%d", std::clamp(*m_value, m_min, m_max)));
    return true;
}

void CMinMaxValidator::OnChar(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    if (GetWindow() && code >= 32 && code <= 300 && code != WXK_DELETE && !(code >= '0' && code <= '9')) {
        if (!wxValidator::IsSilent())
            wxBell();
        return;  // swallowed
    }
    event.Skip();
}

// ---------------------------------------------------------------------------------------------

wxBEGIN_EVENT_TABLE(CDocSizeSelectorDlg, wxDialog)
    EVT_COMBOBOX(ID_DOCSIZE_PRESETS, CDocSizeSelectorDlg::OnPresetSelected)
    EVT_LISTBOX(ID_DOCSIZE_PRESETS, CDocSizeSelectorDlg::OnPresetSelected)
    EVT_LISTBOX_DCLICK(ID_DOCSIZE_PRESETS, CDocSizeSelectorDlg::OnPresetDoubleClick)
    EVT_INIT_DIALOG(CDocSizeSelectorDlg::OnInitDialogEvent)
    EVT_BUTTON(wxID_OK, CDocSizeSelectorDlg::OnOK)
wxEND_EVENT_TABLE()

CDocSizeSelectorDlg::CDocSizeSelectorDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, L::rs_dt_docsizeselector, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE)
{
    m_presets = ReadPresetSizes();
    PrepareControls();
}

CDocSizeSelectorDlg::PresetSet CDocSizeSelectorDlg::ReadPresetSizes()
{
    const wxString path = wxFileName(luwx::GetModuleDir(), "PresetSizes.txt").GetFullPath();
    PresetSet presets;
    {
        // A missing or damaged file is not worth a report: the built-in sizes take its place.
        wxLogNull quiet;
        if (!wxFileName::FileExists(path))
            return BuiltInPresets();
        wxFileInputStream stream(path);
        if (!stream.IsOk() || stream.GetLength() > kMaxPresetFileBytes)
            return BuiltInPresets();
        wxFileConfig config(stream, wxConvAuto());
        wxString group;
        long cookie = 0;
        for (bool more = config.GetFirstGroup(group, cookie); more; more = config.GetNextGroup(group, cookie)) {
            if (group.empty())
                continue;
            SPresetSizeInfo preset;
            preset.name = group;
            config.SetPath("/" + group);
            preset.width = config.ReadLong("width", 0);
            preset.height = config.ReadLong("height", 0);
            preset.order = config.ReadLong("order", 0);
            preset.version = config.ReadLong("version", 0);
            config.SetPath("/");
            if (AcceptableSize(preset.width) && AcceptableSize(preset.height))
                presets.insert(preset);
        }
    }
    return presets.empty() ? BuiltInPresets() : presets;
}

void CDocSizeSelectorDlg::PrepareControls()
{
    auto* outer = new wxBoxSizer(wxHORIZONTAL);
    auto* middle = new wxBoxSizer(wxVERTICAL);
    auto* column = new wxBoxSizer(wxVERTICAL);
    outer->Add(8, 8);
    outer->Add(middle);
    outer->Add(8, 8);
    middle->Add(8, 8);
    middle->Add(column);
    middle->Add(8, 8);

    column->Add(new wxStaticText(this, wxID_ANY, L::di_newdoc_size));
    column->Add(8, 8);

    m_presetList = new wxComboBox(this, ID_DOCSIZE_PRESETS, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                  wxCB_READONLY);
    column->Add(m_presetList, 1, wxEXPAND);
    double best = 1e100;
    int bestIndex = -1, index = 0;
    for (const SPresetSizeInfo& preset : m_presets) {
        m_presetList->Append(lulib::wx_format(L::rs_newdocsize_listbox, preset.name, preset.width, preset.height));
        const double dx = preset.width - m_width, dy = preset.height - m_height;
        const double distance = dx * dx + dy * dy;
        if (distance < best) {
            best = distance;
            bestIndex = index;
        }
        ++index;
    }
    if (bestIndex >= 0) {
        m_presetList->SetSelection(bestIndex);
        const SPresetSizeInfo& chosen = *std::next(m_presets.begin(), bestIndex);
        m_width = chosen.width;
        m_height = chosen.height;
        m_version = chosen.version;
    }

    column->Add(8, 8);
    AddText(column, ID_DOCSIZE_WIDTH, L::di_width, &m_width);
    column->Add(8, 8);
    AddText(column, ID_DOCSIZE_HEIGHT, L::di_height, &m_height);

    column->Add(new wxStaticText(this, wxID_ANY, L::pvi_ip_FlashVersion));
    column->Add(8, 8);
    m_playerList = new wxComboBox(this, ID_DOCSIZE_PLAYER, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                  wxCB_READONLY);
    column->Add(m_playerList, 1, wxEXPAND);
    column->Add(8, 8);
    for (const wxString& name : PlayerNames())
        m_playerList->Append(name);
    UpdateFlashVer();

    column->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0, wxEXPAND, 0);
    column->Add(8, 8);
    column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT);

    SetSizerAndFit(outer);
}

void CDocSizeSelectorDlg::AddText(wxBoxSizer* column, long id, const wxString& label, int* value)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    column->Add(row, 0, wxALIGN_RIGHT);
    row->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* field = new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_RIGHT);
    row->Add(field);
    field->SetValidator(CMinMaxValidator(value, 1, kMaxSize));
}

int CDocSizeSelectorDlg::GetVersion() const
{
    const int index = m_playerList ? m_playerList->GetSelection() : wxNOT_FOUND;
    return index == wxNOT_FOUND ? m_version : IndexToFlashVer(index);
}

void CDocSizeSelectorDlg::UpdateFlashVer()
{
    m_playerList->SetSelection(FlashVerToIndex(m_version));
}

void CDocSizeSelectorDlg::UpdateDocSize(wxObject* object)
{
    auto* list = wxDynamicCast(object, wxComboBox);
    if (!list)
        return;
    const int index = list->GetSelection();
    if (index == wxNOT_FOUND || index >= static_cast<int>(m_presets.size()))
        return;
    const SPresetSizeInfo& chosen = *std::next(m_presets.begin(), index);
    m_width = chosen.width;
    m_height = chosen.height;
    m_version = chosen.version;
    TransferDataToWindow();
    UpdateFlashVer();
}

void CDocSizeSelectorDlg::OnPresetSelected(wxCommandEvent& event)
{
    UpdateDocSize(event.GetEventObject());
}

void CDocSizeSelectorDlg::OnPresetDoubleClick(wxCommandEvent& event)
{
    auto* list = wxDynamicCast(event.GetEventObject(), wxComboBox);
    if (!list || list->GetSelection() != event.GetSelection())
        return;
    UpdateDocSize(list);
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    OnOK(ok);
}

void CDocSizeSelectorDlg::OnInitDialogEvent(wxInitDialogEvent&)
{
    TransferDataToWindow();
    m_presetList->SetFocus();
}

void CDocSizeSelectorDlg::OnOK(wxCommandEvent&)
{
    if (!Validate() || !TransferDataFromWindow())
        return;
    m_version = GetVersion();
    if (IsModal()) {
        EndModal(wxID_OK);
    } else {
        SetReturnCode(wxID_OK);
        Hide();
    }
}

std::optional<wxSize> DoNewDocSizeSelector(wxWindow* parent, int* playerIndex)
{
    CDocSizeSelectorDlg dialog(parent);
    luwx::LUModalDialogSetting(&dialog, true);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    if (playerIndex)
        *playerIndex = FlashVerToIndex(dialog.GetVersion());
    return wxSize(dialog.GetDocWidth(), dialog.GetDocHeight());
}
