#pragma once
// A control's value as text and back: how the dialog builder's validators and the property
// panel move values between controls and the model's text properties.

#include <optional>
#include <wx/string.h>
#include <wx/window.h>

namespace luwx {

// Sets the control from text, by the first kind that matches:
//   text box: the text (the change is reported to the box's handlers);
//   spin control: the number the text starts with (a CLuSpinCtrl without selecting it; any
//     other spin control gets the number and then the text itself);
//   check box: undetermined for the empty text (unchecked when the box has only two states),
//     else checked when the number is not 0;
//   combo box: no selection for the empty text, else the item of that index;
//   other control with items (choice, list box): the item of that index (empty text: 0).
// An index outside the items (other than -1, no selection) leaves the selection alone. Any
// other window, and no window, is left alone.
void UpdateControlByString(wxWindow* window, const wxString& text);

// The control's value as text, by the first kind that matches:
//   text box: its text without blanks at either end (possibly empty);
//   CLuSpinCtrl: its text, none when that is blank;
//   check box: "1" when checked, else "0";
//   combo box or other control with items: the selected index, "" when nothing is selected.
// None for any other window (a plain spin control included) and for no window.
std::optional<wxString> GetStringFromControl(wxWindow* window);

}  // namespace luwx
