// The add-item and new-library choosers.

#include "view/dialogs/AddItemDialog.h"

#include "resources/LocDependString.h"
#include "toolbox/FrameWindowDisabler.h"
#include "toolbox/WindowUtils.h"
#include "widgets/LuWindow.h"

#include <wx/radiobox.h>
#include <wx/sizer.h>

namespace S = NLocDependString;

// Runs a small modal chooser: a titled window with one radio box, whose rows the derived class
// supplies, over OK and Cancel. The constructor only stores the strings. ShowModal calls Prepare
// to create the window and controls before it hands the dialog to the runner. OnOK copies the
// chosen row into m_itemSelection, which the caller reads after the run.
CKindChooserDialog::CKindChooserDialog(const wxString& title, const wxArrayString& choices)
    : m_title(title), m_choices(choices)
{
}

int CKindChooserDialog::ShowModal(wxWindow* parent, IModalRunner& runner)
{
    Prepare(parent);
    luwx::LUModalDialogSetting(this, true);
    // Must be a named local: it then lives until Run has returned, where an unnamed temporary
    // would be gone before the dialog starts.
    CFrameWindowDisabler disabler(parent);
    return runner.Run(*this);
}

wxBoxSizer* CKindChooserDialog::NewSizer()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    return sizer;
}

void CKindChooserDialog::Prepare(wxWindow* parent)
{
    Create(parent, wxID_ANY, m_title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
    luwx::SetCompositedWindow(this, true);
    wxBoxSizer* sizer = NewSizer();
    m_radioBox = new wxRadioBox(this, wxID_ANY, S::rs_di_buildtype, wxDefaultPosition, wxDefaultSize, m_choices, 1,
                                wxRA_SPECIFY_COLS);
    m_radioBox->SetSelection(0);
    sizer->Add(m_radioBox, 0, wxEXPAND, 0);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxALIGN_RIGHT, 6);
    sizer->SetSizeHints(this);
    Bind(wxEVT_BUTTON, &CKindChooserDialog::OnOK, this, wxID_OK);
}

void CKindChooserDialog::OnOK(wxCommandEvent&)
{
    if (!Validate() || !TransferDataFromWindow())
        return;
    // Kept also when the dialog is not modal, so that the chosen row is never lost.
    m_itemSelection = m_radioBox->GetSelection();
    // EndModal is valid only inside a modal loop. A runner that shows the dialog another way gets
    // the return code and a hidden window instead.
    if (IsModal()) {
        EndModal(wxID_OK);
    } else {
        SetReturnCode(wxID_OK);
        Hide();
    }
}

CAddItemDialog::CAddItemDialog()
    : CKindChooserDialog(S::tt_add_item,
                         luwx::ArrayStringMaker(S::rs_itemtype_image, S::rs_itemtype_sound, S::rs_itemtype_video))
{
}

CAddLibraryDialog::CAddLibraryDialog()
    : CKindChooserDialog(S::tt_add_library, luwx::ArrayStringMaker(S::rs_objtype_movieclip, S::rs_objtype_drawingpad,
                                                                   S::rs_objtype_flipbook))
{
}
