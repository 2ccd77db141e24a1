#pragma once
// The dynamic text item dialog: a text field filled from a variable when the movie plays. The
// user picks one of three fixed font entries, bold, italic and colour (and, for a plain
// variable field, the variable's name); on OK they become a field with one template letter,
// new or a fresh copy of the edited one.
//
// Entered through NNewDynamicTextDialog::DoDialog. The dialogs live on that function's stack.

#include "view/ViewSeams.h"
#include "view/dialogs/TakenOnOk.h"

#include <memory>
#include <wx/dialog.h>

class CColorPickerButton;
class CLuDynamicTextItem;
class wxCheckBox;
class wxComboBox;
class wxSizer;
class wxTextCtrl;

class CDynamicTextDialogBase : public wxDialog {
public:
    enum { id_FontList = 102, id_Italic = 103, id_Bold = 104, id_Colour = 105, id_VarName = 106 };
    // Kinds of field (ip_DynVarType).
    enum { kind_Variable = 0, kind_Address = 1, kind_Message = 2 };

    // One of the fixed font entries: the name the list shows (stored with the field) and the
    // face its letter gets.
    struct SFontEntry {
        wxString shown;
        wxString face;
    };
    static const SFontEntry& FontEntry(int index);  // index 0..2; others give entry 0
    static constexpr int kFontEntryCount = 3;

    wxString GetTitle() const override = 0;
    // Builds the dialog over the parent, centres and runs it; after OK the built field, else
    // empty. With a taker, OK offers it the field before the dialog closes and the dialog
    // stays open as the user set it while it refuses (see NTakenOnOk::Run).
    virtual std::shared_ptr<CLuDynamicTextItem> ShowModalToCreateNewItem(
        wxWindow* parent, bool geometry, IModalRunner& runner = DefaultModalRunner(),
        const NTakenOnOk::Taker<CLuDynamicTextItem>& take = {});
    virtual void Prepare(wxWindow* parent);
    // "gothic", clear boxes, black.
    virtual void SetDefaultFont();
    virtual void InitializeByItem(const std::shared_ptr<CLuDynamicTextItem>& item);
    virtual std::shared_ptr<CLuDynamicTextItem> NewEmptyDynamicTextItem() = 0;
    virtual std::shared_ptr<CLuDynamicTextItem> NewLuDynamicTextItem(bool geometry);

    void SetKind(int kind) { m_kind = kind; }
    int GetKind() const { return m_kind; }
    void SetVarName(const wxString& name) { m_varName = name; }
    const wxString& GetVarName() const { return m_varName; }

    wxComboBox* GetFontList() const { return m_fontList; }
    wxCheckBox* GetBoldBox() const { return m_bold; }
    wxCheckBox* GetItalicBox() const { return m_italic; }
    CColorPickerButton* GetColourButton() const { return m_colour; }
    // The variable-name field of a plain variable field; none for the other kinds.
    wxTextCtrl* GetVarNameField() const { return m_varNameField; }

protected:
    CDynamicTextDialogBase() = default;
    // "New - " or "Edit - " followed by the kind's name (none for an unknown kind).
    wxString TitleFor(const wxString& prefix) const;
    void PrepareCore();

private:
    wxSizer* NewDescriptionRow();
    wxSizer* NewFontRow();
    wxSizer* NewColourRow();

    wxComboBox* m_fontList = nullptr;
    wxCheckBox* m_italic = nullptr;
    wxCheckBox* m_bold = nullptr;
    CColorPickerButton* m_colour = nullptr;
    wxTextCtrl* m_varNameField = nullptr;
    wxString m_varName;
    int m_kind = kind_Variable;
};

class CNewDynamicTextDialog : public CDynamicTextDialogBase {
public:
    wxString GetTitle() const override;
    std::shared_ptr<CLuDynamicTextItem> NewEmptyDynamicTextItem() override;
};

class CEditDynamicTextDialog : public CDynamicTextDialogBase {
public:
    explicit CEditDynamicTextDialog(std::shared_ptr<CLuDynamicTextItem> item) : m_item(std::move(item)) {}
    wxString GetTitle() const override;
    // Takes kind and variable name from the item, builds the window, then shows the item.
    void Prepare(wxWindow* parent) override;
    std::shared_ptr<CLuDynamicTextItem> NewEmptyDynamicTextItem() override;

private:
    std::shared_ptr<CLuDynamicTextItem> m_item;
};

namespace NNewDynamicTextDialog {
// A new field of the kind (1 address, 2 message, 0 plain variable), or empty when cancelled.
// With a taker, the field it took on OK.
std::shared_ptr<CLuDynamicTextItem> DoDialog(wxWindow* parent, int kind, IModalRunner& runner = DefaultModalRunner(),
                                             const NTakenOnOk::Taker<CLuDynamicTextItem>& take = {});
// A copy of the field as the user changed it, or empty. The field is not changed. With a
// taker, the copy it took on OK.
std::shared_ptr<CLuDynamicTextItem> DoDialog(wxWindow* parent, const std::shared_ptr<CLuDynamicTextItem>& item,
                                             IModalRunner& runner = DefaultModalRunner(),
                                             const NTakenOnOk::Taker<CLuDynamicTextItem>& take = {});
}  // namespace NNewDynamicTextDialog
