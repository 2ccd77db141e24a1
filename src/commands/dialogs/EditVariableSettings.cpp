/*
 * Lets the user edit the variables of one selected owner as plain name, id and value rows, then
 * hands the result over as a single command. EditVarSettings copies the variables into units,
 * DoDialog runs the dialog on that copy, and new variable objects are built from it only after OK
 * and a real difference. The dialog's handlers change the units by row index and rebuild the list
 * afterwards, so a row number is also the index into the units. Ids for added rows come from a
 * replaceable clock, moved on past ids already taken.
 */
#include "commands/dialogs/EditVariableSettings.h"

#include "commands/ReplaceVariables.h"
#include "model/owners/LuVariable.h"
#include "resources/LocDependString.h"
#include "toolbox/FrameWindowDisabler.h"
#include "toolbox/WindowUtils.h"
#include "toolbox/WxFormat.h"
#include "widgets/GenDialog.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <ctime>
#include <set>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

namespace S = NLocDependString;
using namespace NPropId;

namespace NEditVariableSettings {

namespace {

std::uint32_t SystemClock()
{
    return static_cast<std::uint32_t>(std::time(nullptr));
}

lulib::TSeam<TClock>& Clock()
{
    // A function-local static is built on the first call, so the seam is ready even when another
    // static's initialiser asks for it.
    static lulib::TSeam<TClock> seam(&SystemClock);
    return seam;
}

// Two decimals is what the unit dialog shows: a value it shows unchanged keeps its precision.
double ShownValue(double value)
{
    // Rounds by way of text: 1.234 becomes "1.23" and then the double nearest to it, which can be
    // compared exactly with a number read from the same two decimals.
    return wxAtof(wxString::Format("%.2f", value));
}

}  // namespace

TClock SetClock(TClock clock)
{
    // Calling an empty std::function throws, so an empty clock is swapped for the system one
    // before it is installed.
    return Clock().Set(clock ? std::move(clock) : TClock(&SystemClock));
}

int GetUnusedId(const Units& units)
{
    std::set<int> used;
    for (const SUnit& unit : units)
        used.insert(unit.id);
    const std::uint32_t now = Clock().Get()();
    // The limits are compared unsigned, before the cast: a reading of 3000000000 would turn
    // negative as an int, and starts at 32768 instead. With 1700000000 on the clock and that id
    // taken, the answer is 1700000001.
    int candidate = now < static_cast<std::uint32_t>(kFirstId) || now > static_cast<std::uint32_t>(INT_MAX)
                        ? kFirstId
                        : static_cast<int>(now);
    // There are fewer units than numbers in the range, so the search ends.
    while (used.count(candidate))
        candidate = candidate == INT_MAX ? kFirstId : candidate + 1;
    return candidate;
}

wxString FormatValue(double value)
{
    // The finite and range tests come first because lround has no defined result for NaN or for
    // numbers that do not fit. 3.0 takes the whole-number format, 3.5 the other one.
    const bool whole = std::isfinite(value) && value >= INT_MIN && value <= INT_MAX &&
                       static_cast<double>(std::lround(value)) == value;
    return whole ? lulib::wx_format(S::rs_num, static_cast<int>(std::lround(value)))
                 : lulib::wx_format(S::rs_float, value);
}

wxBEGIN_EVENT_TABLE(CDialog, wxDialog)
    EVT_TOOL(id_Add, CDialog::OnCommandAdd)
    EVT_TOOL(id_Edit, CDialog::OnCommandEdit)
    EVT_TOOL(id_Remove, CDialog::OnCommandRemove)
    EVT_UPDATE_UI(id_Remove, CDialog::OnUpdateRemove)
    EVT_UPDATE_UI(id_Edit, CDialog::OnUpdateEdit)
wxEND_EVENT_TABLE()

CDialog::CDialog(Units& units) : m_units(units) {}

int CDialog::ShowModal(wxWindow* parent)
{
    // The constructor makes no window, so Prepare has to come before anything that needs one. The
    // base call is qualified because this overload hides it.
    Prepare(parent);
    luwx::LUModalDialogSetting(this, true);
    return wxDialog::ShowModal();
}

void CDialog::Prepare(wxWindow* parent)
{
    Create(parent, wxID_ANY, S::dt_edit_variable_settings, wxDefaultPosition, wxDefaultSize,
           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    SetSizer(CreateAndGetSizer());
    // Fits the window to the sizer and makes that its smallest size, which would overwrite an
    // earlier minimum; FitTitle therefore follows it.
    GetSizer()->SetSizeHints(this);
    FitTitle();
    UpdateListControl();
}

int CDialog::TitleWidth() const
{
    return luwx::TitleWidth(*this);
}

void CDialog::FitTitle()
{
    luwx::FitToTitle(*this);
}

wxSizer* CDialog::CreateAndGetSizer()
{
    auto* outer = new wxBoxSizer(wxHORIZONTAL);
    auto* column = new wxBoxSizer(wxVERTICAL);
    outer->Add(8, 8);
    outer->Add(column, 1, wxEXPAND);
    outer->Add(8, 8);

    // Has to run before the next line, which adds the tool bar it creates.
    NewToolBar();
    column->Add(m_toolBar, 0, wxEXPAND);
    column->Add(8, 8);
    m_list = new wxListCtrl(this, id_List, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_SINGLE_SEL);
    m_list->AppendColumn(S::di_var_name, wxLIST_FORMAT_LEFT, wxLIST_AUTOSIZE_USEHEADER);
    m_list->AppendColumn(S::di_var_default_value, wxLIST_FORMAT_LEFT, wxLIST_AUTOSIZE_USEHEADER);
    column->Add(m_list, 1, wxEXPAND);
    column->Add(8, 8);
    if (wxSizer* buttons = CreateStdDialogButtonSizer(wxOK | wxCANCEL))
        column->Add(buttons, 0, wxALIGN_RIGHT);
    column->Add(8, 8);
    return outer;
}

void CDialog::NewToolBar()
{
    // The tools show text without icons, which is why they are added with null bitmaps.
    m_toolBar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTB_HORIZONTAL | wxTB_FLAT | wxTB_TEXT | wxTB_NOICONS | wxTB_NODIVIDER);
    m_toolBar->AddTool(id_Add, S::rs_add + S::rs_leader, wxNullBitmap);
    m_toolBar->AddTool(id_Edit, S::rs_edit + S::rs_leader, wxNullBitmap);
    m_toolBar->AddSeparator();
    m_toolBar->AddTool(id_Remove, S::rs_remove, wxNullBitmap);
    m_toolBar->Realize();
}

void CDialog::UpdateListControl()
{
    // This also drops the selection; a handler that wants to keep it must set it again.
    m_list->DeleteAllItems();
    for (size_t i = 0; i < m_units.size(); ++i) {
        const long row = m_list->InsertItem(static_cast<long>(i), m_units[i].name);
        m_list->SetItem(row, 1, FormatValue(m_units[i].value));
    }
}

long CDialog::SelectedRow() const
{
    // The list is null until the window is made. Starting at -1 includes row 0 in the search.
    return m_list ? m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED) : -1;
}

bool CDialog::AskUnit(SUnit& unit)
{
    // The dialog writes into these locals, so Cancel leaves the unit as it was.
    wxString name = unit.name;
    double value = unit.value;
    luwx::CGenDialog dialog;
    dialog << S::dt_edit_variable_unit << luwx::CGenDialog::StringWithTextCtrl(S::di_var_name, &name)
           << luwx::CGenDialog::DoubleWithTextCtrl(S::di_var_default_value, &value);
    CFrameWindowDisabler disabler(this);
    if (dialog.ShowModal(this) != wxID_OK)
        return false;
    unit.name = name;
    // The field shows two decimals; a value left as shown keeps all of its own.
    if (value != ShownValue(unit.value))
        unit.value = value;
    return true;
}

void CDialog::OnCommandAdd(wxCommandEvent&)
{
    SUnit unit;
    if (!AskUnit(unit))
        return;
    // The id is drawn only after OK and before the unit joins the list, so its provisional 0 does
    // not take part in the search.
    unit.id = GetUnusedId(m_units);
    m_units.push_back(unit);
    UpdateListControl();
}

void CDialog::OnCommandEdit(wxCommandEvent&)
{
    const long row = SelectedRow();
    if (row < 0 || row >= static_cast<long>(m_units.size()))
        return;
    // A copy that keeps its id: only the name and the value can change.
    SUnit unit = m_units[row];
    if (!AskUnit(unit))
        return;
    m_units[row] = unit;
    UpdateListControl();
    m_list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

void CDialog::OnCommandRemove(wxCommandEvent&)
{
    const long row = SelectedRow();
    if (row < 0 || row >= static_cast<long>(m_units.size()))
        return;
    // The rebuild that follows leaves no row selected, so Edit and Remove stay disabled until
    // another is picked.
    m_units.erase(m_units.begin() + row);
    UpdateListControl();
}

void CDialog::OnUpdateRemove(wxUpdateUIEvent& event)
{
    event.Enable(SelectedRow() >= 0);
}

void CDialog::OnUpdateEdit(wxUpdateUIEvent& event)
{
    event.Enable(SelectedRow() >= 0);
}

bool DoDialog(wxWindow* parent, Units& units)
{
    CDialog dialog(units);
    // Declared after the dialog, so it is destroyed first, while the dialog still exists.
    CFrameWindowDisabler disabler(parent);
    return dialog.ShowModal(parent) == wxID_OK;
}

}  // namespace NEditVariableSettings

void EditVarSettings(NLuCommand::IEditView& view)
{
    using namespace NEditVariableSettings;
    NImageBuilder::IViewStatus::ObjSet selected;
    view.GetActiveObj(NImageBuilder::IViewStatus::pane_Library, &selected);
    if (selected.size() != 1)
        return;
    const auto owner = std::dynamic_pointer_cast<ILuVariableOwner>(*selected.begin());
    if (!owner)
        return;
    Units units;
    for (int i = 0; i < owner->GetVariableCount(); ++i) {
        const auto variable = owner->GetVariableAt(i);
        units.push_back(
            {variable->Get(ip_VariableName), variable->Get(ip_VariableId), variable->Get(ip_VariableDefaultValue)});
    }
    const Units before = units;
    // Units is a local copy, so edits made before a Cancel are simply dropped here.
    if (!DoDialog(view.GetDialogParent(), units) || units == before)
        return;
    LuVariableVector variables;
    // The owner's present variables are not touched; new ones carry the ids over. An emptied list
    // is still submitted, with no variables in it.
    for (const SUnit& unit : units) {
        auto variable = CLuVariable::New();
        variable->Set(ip_VariableName, unit.name);
        variable->Set(ip_VariableId, unit.id);
        variable->Set(ip_VariableDefaultValue, unit.value);
        variables.push_back(variable);
    }
    view.Submit(new NLuCommand::CReplaceVariables(view.GetDocument(), owner, variables));
}
