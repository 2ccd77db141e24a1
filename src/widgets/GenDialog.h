#pragma once
// The generic dialog builder: a caller streams a title and a list of items (a label with one
// control bound to a variable through a validator) into a CGenDialog and shows it modally. The
// items are laid out in a two-column grid above a line and the standard buttons; the variables
// go into the controls when the dialog opens and come back when the user confirms, with OK or
// with Enter in a text field (the program's text box, CLuTextCtrl).

#include "toolbox/Seam.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/dialog.h>
#include <wx/valgen.h>
#include <wx/validate.h>

class wxGridBagSizer;

namespace luwx {

class CGenDialogTypes {
public:
    class CGenDialogImpl;

    // One row kind of the dialog. Its controls are made only when the dialog is prepared.
    class CDlgItemBase {
    public:
        CDlgItemBase() = default;
        virtual ~CDlgItemBase() = default;
        CDlgItemBase(const CDlgItemBase&) = delete;
        CDlgItemBase& operator=(const CDlgItemBase&) = delete;

        // Adds 1 to row and places the item's controls on that row of the dialog's grid, the
        // control with the given id.
        virtual void Add(wxGridBagSizer& sizer, wxWindow* dialog, int& row, wxWindowID id) = 0;
    };
};

namespace GenDialogDetail {

// What shows the builder's messages: luwx::MessageBox unless a test installs its own, which
// gets the text and style and answers as the message box would. Answers the one it replaced;
// an empty one restores the message box.
using TMessageBox = std::function<int(const wxString& text, long style)>;
TMessageBox SetMessageBox(TMessageBox show);
using CScopedMessageBox = lulib::TScopedSeam<TMessageBox, &SetMessageBox>;

// A validator that makes its own control (a spin control) in place of a text box.
class CGdSpinValidator {
public:
    virtual ~CGdSpinValidator() = default;
    virtual wxWindow* NewSpinCtrl(wxWindow* parent, wxWindowID id) const = 0;
};

// An int: a text box reads the leading number of its text (hexadecimal after "0x"; no digits
// read as 0), always accepted; a radio box its selection.
class CGdNumericValidator : public wxGenericValidator {
public:
    explicit CGdNumericValidator(int* value = nullptr);
    CGdNumericValidator(const CGdNumericValidator& other);

    wxObject* Clone() const override { return new CGdNumericValidator(*this); }
    bool Copy(const CGdNumericValidator& other);
    bool TransferFromWindow() override;

private:
    int* m_value;

    wxDECLARE_DYNAMIC_CLASS(CGdNumericValidator);
};

// A double in a text box, shown with two decimals. Values a 16.16 fixed-point number cannot
// hold (and text that reads as no finite number) are refused with a message, and the text is
// selected for correction.
class CGdFixedValueValidator : public wxValidator {
public:
    explicit CGdFixedValueValidator(double* value = nullptr);
    CGdFixedValueValidator(const CGdFixedValueValidator& other);

    static double GetMaxValue() { return 2147483647.0 / 65536.0; }
    static double GetMinValue() { return -32768.0; }

    wxObject* Clone() const override { return new CGdFixedValueValidator(*this); }
    bool Copy(const CGdFixedValueValidator& other);
    bool Validate(wxWindow* parent) override;
    bool TransferToWindow() override;
    bool TransferFromWindow() override;

private:
    double* m_value;

    wxDECLARE_DYNAMIC_CLASS(CGdFixedValueValidator);
};

// A colour shown on a colour button.
class CGdColourValidator : public wxValidator {
public:
    explicit CGdColourValidator(wxColour* value = nullptr);
    CGdColourValidator(const CGdColourValidator& other);

    wxObject* Clone() const override { return new CGdColourValidator(*this); }
    bool Copy(const CGdColourValidator& other);
    bool Validate(wxWindow*) override { return true; }
    bool TransferToWindow() override;
    bool TransferFromWindow() override;

private:
    wxColour* m_value;

    wxDECLARE_DYNAMIC_CLASS(CGdColourValidator);
};

struct CGdMinMaxValidatorValuesI {
    int m_min = 0;
    int m_max = 0;
    int* m_value = nullptr;
};

// An int within minimum..maximum in a spin control; a value outside is refused silently.
class CGdMinMaxValidatorI : public wxGenericValidator, public CGdMinMaxValidatorValuesI, public CGdSpinValidator {
public:
    CGdMinMaxValidatorI(int* value, int minimum, int maximum);
    CGdMinMaxValidatorI(const CGdMinMaxValidatorI& other);

    wxObject* Clone() const override { return new CGdMinMaxValidatorI(*this); }
    bool Copy(const CGdMinMaxValidatorI& other);
    wxWindow* NewSpinCtrl(wxWindow* parent, wxWindowID id) const override;
    bool TransferToWindow() override;
    bool TransferFromWindow() override;
};

struct CGdMinMaxValidatorValuesF {
    double m_min = 0;
    double m_max = 0;
    double* m_value = nullptr;
};

// A double within minimum..maximum in a spin control (the arrows step through the integers
// between); a value outside, or no text, is refused silently. The native spin control shows
// whole numbers: a value the user leaves alone is handed back whole, fraction included.
class CGdMinMaxValidatorF : public wxGenericValidator, public CGdMinMaxValidatorValuesF, public CGdSpinValidator {
public:
    CGdMinMaxValidatorF(double* value, double minimum, double maximum);
    CGdMinMaxValidatorF(const CGdMinMaxValidatorF& other);

    wxObject* Clone() const override { return new CGdMinMaxValidatorF(*this); }
    bool Copy(const CGdMinMaxValidatorF& other);
    wxWindow* NewSpinCtrl(wxWindow* parent, wxWindowID id) const override;
    bool TransferToWindow() override;
    bool TransferFromWindow() override;

private:
    double m_shown = 0;                   // the value last put into the control
    std::optional<wxString> m_shownText;  // and the text it showed for it
};

using TItem = std::unique_ptr<CGenDialogTypes::CDlgItemBase>;
using TValidator = std::unique_ptr<wxValidator>;

// A label and a text box, or the validator's spin control.
class CDlgItem : public CGenDialogTypes::CDlgItemBase {
public:
    CDlgItem(const wxString& label, TValidator validator, bool rightAligned);
    void Add(wxGridBagSizer& sizer, wxWindow* dialog, int& row, wxWindowID id) override;

private:
    wxString m_label;
    TValidator m_validator;
    bool m_rightAligned;
};

// A check box across both columns.
class CCheckBox : public CGenDialogTypes::CDlgItemBase {
public:
    CCheckBox(const wxString& label, bool* value);
    void Add(wxGridBagSizer& sizer, wxWindow* dialog, int& row, wxWindowID id) override;

private:
    wxString m_label;
    TValidator m_validator;
};

// A label and a read-only drop-down list; the int is the selected index.
class CDropDownList : public CGenDialogTypes::CDlgItemBase {
public:
    CDropDownList(const wxString& label, int* value, const wxArrayString& choices);
    void Add(wxGridBagSizer& sizer, wxWindow* dialog, int& row, wxWindowID id) override;

private:
    wxString m_label;
    TValidator m_validator;
    wxArrayString m_choices;
};

// A radio box titled with the label across both columns; the int is the selected index.
class CRadioBox : public CGenDialogTypes::CDlgItemBase {
public:
    CRadioBox(const wxString& label, const wxArrayString& choices, bool byRows, int majorDimension, int* value);
    void Add(wxGridBagSizer& sizer, wxWindow* dialog, int& row, wxWindowID id) override;

private:
    wxString m_label;
    TValidator m_validator;
    wxArrayString m_choices;
    bool m_byRows;
    int m_majorDimension;
};

// A label and a 60 x 20 colour button.
class CSolidColourItem : public CGenDialogTypes::CDlgItemBase {
public:
    CSolidColourItem(const wxString& label, wxColour* value);
    void Add(wxGridBagSizer& sizer, wxWindow* dialog, int& row, wxWindowID id) override;

private:
    wxString m_label;
    TValidator m_validator;
};

// Text across both columns, possibly of several lines.
class CMultiLineStaticText : public CGenDialogTypes::CDlgItemBase {
public:
    explicit CMultiLineStaticText(const wxString& text) : m_text(text) {}
    void Add(wxGridBagSizer& sizer, wxWindow* dialog, int& row, wxWindowID id) override;

private:
    wxString m_text;
};

// An empty row.
class CSpacer : public CGenDialogTypes::CDlgItemBase {
public:
    void Add(wxGridBagSizer&, wxWindow*, int& row, wxWindowID) override { ++row; }
};

}  // namespace GenDialogDetail

// The dialog window with its items.
class CGenDialogTypes::CGenDialogImpl : public wxDialog, public CGenDialogTypes {
public:
    CGenDialogImpl() = default;
    // The items go last to first.
    ~CGenDialogImpl() override;

    void Append(GenDialogDetail::TItem item) { m_items.push_back(std::move(item)); }
    void SetStdButtonFlags(long flags) { m_buttonFlags = flags; }
    long GetStdButtonFlags() const { return m_buttonFlags; }
    // The title when one was set, else the application's name.
    wxString GetTitle() const override;
    void SetTitle(const wxString& title) override;

    // Creates the window on the parent and lays the items out.
    bool Prepare(wxWindow* parent);

private:
    std::vector<GenDialogDetail::TItem> m_items;
    long m_buttonFlags = wxOK | wxCANCEL;
    bool m_hasTitle = false;
    wxString m_title;
};

class CGenDialog : public CGenDialogTypes {
public:
    CGenDialog();
    ~CGenDialog();
    CGenDialog(const CGenDialog&) = delete;
    CGenDialog& operator=(const CGenDialog&) = delete;

    // Sets the title.
    CGenDialog& operator<<(const wxString& title);
    CGenDialog& operator<<(const char* title) { return *this << wxString(title); }
    // Appends the item; the dialog owns it from then on.
    CGenDialog& operator<<(GenDialogDetail::TItem item);

    using TItem = GenDialogDetail::TItem;
    using TValidator = GenDialogDetail::TValidator;

    static TItem StringWithTextCtrl(const wxString& label, wxString* value);
    static TItem StringWithTextCtrl(const wxString& label, TValidator validator);
    static TItem IntWithTextCtrl(const wxString& label, int* value);
    static TItem IntWithTextCtrl(const wxString& label, TValidator validator);
    static TItem DoubleWithTextCtrl(const wxString& label, double* value);
    static TItem DoubleWithTextCtrl(const wxString& label, TValidator validator);
    static TItem BoolCheckBox(const wxString& label, bool* value);
    static TItem IntWithDropDownList(const wxString& label, int* value, const wxArrayString& choices);
    // The major dimension counts rows when byRows is true, else columns.
    static TItem IntWithRadioBox(const wxString& label, const wxArrayString& choices, bool byRows, int majorDimension,
                                 int* value);
    static TItem SolidColourWithColorPicker(const wxString& label, wxColour* value);
    static TItem MultiLineStaticText(const wxString& text);
    static TItem Spacer();

    static TValidator MinMaxValidator(int* value, int minimum, int maximum);
    static TValidator MinMaxValidatorF(double* value, double minimum, double maximum);

    // The standard buttons below the items (wxOK, wxCANCEL, wxYES, wxNO, ...).
    void SetStdButtonFlags(long flags);

    // Prepares the dialog on the parent, centres it and shows it modally; answers the modal
    // result. The window is made by the first call.
    int ShowModal(wxWindow* parent);

private:
    std::unique_ptr<CGenDialogImpl> m_impl;
    bool m_prepared = false;
};

}  // namespace luwx
