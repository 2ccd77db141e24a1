#pragma once
// The small modal dialog that asks for the stage size and the target player of a new empty
// document, with a list of preset sizes read from "PresetSizes.txt" beside the program, and
// the validator of its two number fields.

#include <optional>
#include <set>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/gdicmn.h>
#include <wx/sizer.h>
#include <wx/valgen.h>

// Window ids of the dialog's controls.
enum {
    ID_DOCSIZE_PRESETS = 24576,
    ID_DOCSIZE_PLAYER = 24577,
    ID_DOCSIZE_WIDTH = 24578,
    ID_DOCSIZE_HEIGHT = 24579,
};

// Asks for the size and player of a new document. On OK writes the chosen player's list index
// (0 Flash Player 9 ... 5 Flash Lite 1.1) into *playerIndex and answers the size; on Cancel
// answers nothing and leaves *playerIndex as it was.
std::optional<wxSize> DoNewDocSizeSelector(wxWindow* parent, int* playerIndex);

// An int text field that accepts min to max: typed characters other than digits are refused
// with the bell, and a value out of range keeps the dialog open with a message.
class CMinMaxValidator : public wxGenericValidator {
public:
    CMinMaxValidator(int* value, int min, int max);
    CMinMaxValidator(const CMinMaxValidator& other);

    wxObject* Clone() const override { return new CMinMaxValidator(*this); }
    bool Validate(wxWindow* parent) override;
    bool TransferToWindow() override;
    bool TransferFromWindow() override;

private:
    // The field's value when it is a number within min to max.
    std::optional<int> ReadValue() const;
    void OnChar(wxKeyEvent& event);

    int* m_value;
    int m_min, m_max;

    wxDECLARE_EVENT_TABLE();
};

class CDocSizeSelectorDlg : public wxDialog {
public:
    explicit CDocSizeSelectorDlg(wxWindow* parent);

    static bool AcceptableSize(int size) { return size >= 1 && size <= 2880; }

    int GetDocWidth() const { return m_width; }
    int GetDocHeight() const { return m_height; }
    // The SWF target code of the chosen player (90, 80, 70, 21, 20 or 11).
    int GetVersion() const;

    struct SPresetSizeInfo {
        int order = 0;
        wxString name;
        int width = 0, height = 0;
        int version = 0;
        bool operator<(const SPresetSizeInfo& other) const { return order < other.order; }
    };
    using PresetSet = std::set<SPresetSizeInfo>;  // by order; of equal orders the first read stays

    // The presets of the file, or the built-in ones when the file is missing, unreadable or
    // names no usable size.
    static PresetSet ReadPresetSizes();

private:
    void PrepareControls();
    void AddText(wxBoxSizer* column, long id, const wxString& label, int* value);
    void UpdateFlashVer();
    void UpdateDocSize(wxObject* object);

    void OnPresetSelected(wxCommandEvent& event);
    void OnPresetDoubleClick(wxCommandEvent& event);
    void OnInitDialogEvent(wxInitDialogEvent& event);
    void OnOK(wxCommandEvent& event);

    PresetSet m_presets;
    int m_width = 640, m_height = 480;
    int m_version = 90;
    wxComboBox* m_presetList = nullptr;
    wxComboBox* m_playerList = nullptr;

    wxDECLARE_EVENT_TABLE();
};
