#pragma once
// The base of dialogs built in code: the window is made when the dialog is shown, with a
// horizontal sizer holding an 8-pixel margin, a vertical sizer that the subclass fills and
// another margin, then a line, the OK and Cancel buttons and a last margin. The accessors find
// a child by id; a missing child reads as an empty text (0 for a combo selection) and takes
// nothing.

#include <wx/dialog.h>
#include <wx/string.h>

class wxSizer;

class CDialogCommon : public wxDialog {
public:
    CDialogCommon() = default;

    // The dialog's title; also the window's title once it is made.
    wxString GetTitle() const override = 0;
    // The dialog's outer sizer, installed on the window; answers the inner vertical sizer.
    virtual wxSizer* NewSizer();
    // The value of a text control or combo box, the label of any other window.
    virtual wxString GetControlString(int id) const;
    virtual void SetComboSel(int id, int index);
    // The selection of a combo box: -1 when none, 0 when there is no such combo box.
    virtual int GetComboSel(int id) const;
    virtual void SetControlString(int id, const wxString& text);
    // The leading whole number of GetControlString, 0 when it does not start with one.
    virtual int GetControlInt(int id) const;
    virtual void SetControlInt(int id, int value);
    // Makes the window over the parent and fills it.
    virtual void Prepare(wxWindow* parent);
    virtual void PrepareCore(wxSizer* sizer) = 0;
    // The line, the buttons, and the fitted size as the smallest size.
    virtual void PostPrepare(wxSizer* sizer);
    virtual void OnInitDialog(wxInitDialogEvent& event);

    // Prepares the dialog, then shows it modally over the parent with every document window
    // disabled; answers the closing button's id (wxID_OK for OK).
    int ShowModal(wxWindow* parent);

private:
    wxDECLARE_EVENT_TABLE();
};
