#pragma once
// The two small choosers shown before the view adds something: what kind of item to add
// (image, sound, video) and what kind of library symbol to make (movie clip, drawing pad,
// flip animation). Each is a "Type" radio box of three rows over OK and Cancel.

#include "view/ViewSeams.h"

#include <wx/arrstr.h>
#include <wx/dialog.h>

class wxBoxSizer;
class wxRadioBox;

// What both choosers share: the window, the radio box, the chosen row after OK, and the
// modal run with every document window disabled.
class CKindChooserDialog : public wxDialog {
public:
    using wxDialog::ShowModal;

    // Builds the dialog over the parent, centres it on the screen and runs it modally (through
    // the runner) while the document windows are disabled. Answers wxID_OK (5100) or
    // wxID_CANCEL (5101).
    virtual int ShowModal(wxWindow* parent, IModalRunner& runner = DefaultModalRunner());
    // The row chosen when OK ended the dialog; 0 otherwise.
    int GetItemSelection() const { return m_itemSelection; }

protected:
    CKindChooserDialog(const wxString& title, const wxArrayString& choices);

    virtual wxBoxSizer* NewSizer();
    virtual void Prepare(wxWindow* parent);

private:
    void OnOK(wxCommandEvent& event);

    wxString m_title;
    wxArrayString m_choices;
    wxRadioBox* m_radioBox = nullptr;
    int m_itemSelection = 0;
};

// "Add Item": 0 image, 1 sound, 2 video.
class CAddItemDialog : public CKindChooserDialog {
public:
    CAddItemDialog();
};

// "New Library": 0 movie clip, 1 drawing pad, 2 flip animation.
class CAddLibraryDialog : public CKindChooserDialog {
public:
    CAddLibraryDialog();
};
