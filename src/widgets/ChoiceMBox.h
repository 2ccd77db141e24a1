#pragma once
// A message box whose answers are labelled buttons stacked under the message, one per choice,
// for questions with more than a yes and a no. The pressed button's id is the answer.

#include <optional>
#include <wx/dialog.h>
#include <wx/sizer.h>

namespace luwx {

// What the box keeps beside its window: the sizer its rows go into and the answer given.
class CSingleChoiceMBoxData {
protected:
    wxBoxSizer* m_sizer = nullptr;   // none until the box is created
    std::optional<int> m_selection;  // unset until a button is pressed
};

class CSingleChoiceMBox : public wxDialog, private CSingleChoiceMBoxData {
public:
    // The first id AppendChoice2 hands out, and the one it answers when every id is taken.
    static constexpr int kFirstAutoId = 6000;
    static constexpr int kLastAutoId = 6997;
    static constexpr int kNoAutoId = 6999;

    CSingleChoiceMBox() = default;
    CSingleChoiceMBox(wxWindow* parent, const wxString& message, const wxString& caption,
                      long style = wxDEFAULT_DIALOG_STYLE | wxCENTRE, const wxPoint& pos = wxDefaultPosition);

    bool Create(wxWindow* parent, const wxString& message, const wxString& caption,
                long style = wxDEFAULT_DIALOG_STYLE | wxCENTRE, const wxPoint& pos = wxDefaultPosition);

    // Adds one answer button in a row of its own under the ones already there. With isDefault
    // the button takes the focus and answers the Enter key. Does nothing before Create.
    void AppendChoice(const wxString& label, int id, bool isDefault, int flags);
    // As above, stretched over the row; a Cancel button labelled as the toolkit labels it is
    // kept at its own width on the right instead.
    void AppendChoice(const wxString& label, int id, bool isDefault = false);
    // Appends the choice under the first id from 6000 to 6997 no child of the box uses and
    // answers that id; answers kNoAutoId and adds nothing when all of them are taken (or before Create).
    int AppendChoice2(const wxString& label, bool isDefault = false);

    // The id of the pressed button, or -1 while none was pressed.
    int GetSelection() const;
    // The box has no list of texts to choose from: always empty.
    wxString GetStringSelection() const;

private:
    void OnButton(wxCommandEvent& event);

    wxDECLARE_DYNAMIC_CLASS(CSingleChoiceMBox);
    wxDECLARE_EVENT_TABLE();
};

}  // namespace luwx
