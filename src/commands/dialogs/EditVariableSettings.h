#pragma once
// The variable editor ("Edit Variable Name and Default Value"): the variables of the page
// owner selected in the library as a list of name and default value, with Add, Edit and
// Delete, edited in place; EditVarSettings submits the edited list as one "Set Variables"
// command when it differs from the list the dialog started with.
//
// A new variable's id is the clock's seconds, or the next free number after them, always
// within 32768 ... INT_MAX, so that it fits the id property. Names and values are kept as typed.

#include "commands/EditView.h"
#include "toolbox/Seam.h"

#include <cstdint>
#include <functional>
#include <vector>
#include <wx/dialog.h>
#include <wx/string.h>

class wxListCtrl;
class wxToolBar;

namespace NEditVariableSettings {

// One row: a variable's name, id and default value.
struct SUnit {
    wxString name;
    int id = 0;
    double value = 0;

    bool operator==(const SUnit& other) const { return name == other.name && id == other.id && value == other.value; }
    bool operator!=(const SUnit& other) const { return !(*this == other); }
};
using Units = std::vector<SUnit>;

// Control ids.
enum {
    id_Add = 0x7100,
    id_Edit = 0x7101,
    id_Remove = 0x7102,
    id_List = 0x7103,
};

// The lowest id a new variable gets.
constexpr int kFirstId = 0x8000;

// Seconds since the epoch, as the system clock tells them.
using TClock = std::function<std::uint32_t()>;
// Installs the clock that GetUnusedId reads (tests); an empty one goes back to the system
// clock. Answers the one it replaced.
TClock SetClock(TClock clock);
using CScopedClock = lulib::TScopedSeam<TClock, &SetClock>;

// The clock's reading, or the first number after it that no unit has; a reading outside
// 32768 ... INT_MAX starts the search at 32768, and the search wraps from INT_MAX to 32768.
int GetUnusedId(const Units& units);

// How the list shows a default value: a whole number as such, any other with three decimals.
wxString FormatValue(double value);

class CDialog : public wxDialog {
public:
    // The dialog edits the units in place.
    explicit CDialog(Units& units);

    // Makes the window over the parent and shows it modally; answers the closing button's id.
    int ShowModal(wxWindow* parent);

    wxListCtrl* GetListCtrl() const { return m_list; }
    wxToolBar* GetToolBar() const { return m_toolBar; }
    // The width at which the caption shows the whole title; the dialog is never narrower.
    int TitleWidth() const;

private:
    void Prepare(wxWindow* parent);
    void FitTitle();
    wxSizer* CreateAndGetSizer();
    void NewToolBar();
    void UpdateListControl();
    // The first selected row, or -1.
    long SelectedRow() const;
    // Asks for a name and value in the unit's dialog; false on Cancel.
    bool AskUnit(SUnit& unit);

    void OnCommandAdd(wxCommandEvent& event);
    void OnCommandEdit(wxCommandEvent& event);
    void OnCommandRemove(wxCommandEvent& event);
    void OnUpdateRemove(wxUpdateUIEvent& event);
    void OnUpdateEdit(wxUpdateUIEvent& event);

    Units& m_units;
    wxListCtrl* m_list = nullptr;
    wxToolBar* m_toolBar = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// Shows the dialog over the parent with every document window disabled; true when it was
// closed with OK. The units are edited in place whichever button closes it.
bool DoDialog(wxWindow* parent, Units& units);

}  // namespace NEditVariableSettings

// Edits the variables of the one page owner selected in the view's library pane and submits
// the change; nothing happens unless exactly one variable owner is selected.
void EditVarSettings(NLuCommand::IEditView& view);
