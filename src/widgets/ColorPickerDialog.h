#pragma once
// The two dialogs a colour button opens: the borderless palette of opaque colours, chosen with
// one click, and the extended sheet for a colour with opacity or a gradient of two. Both keep
// the colours chosen last in the configuration ("/RecentColor", "/RecentColorEx").

#include "toolbox/Seam.h"
#include "widgets/ColorPickerButton.h"

#include <functional>
#include <vector>
#include <wx/colourdata.h>
#include <wx/dialog.h>
#include <wx/propdlg.h>

class wxComboBox;
class wxStaticBitmap;
class wxSizer;

namespace NColorPickerLibrary {

// How many recent colours each list keeps.
constexpr int RECENT_COLOR_NUM = 8;

// Asks the user for any colour with the system colour dialog, starting from the current one.
// The dialog's data (its custom colours among them) is one record shared by every call while
// the program runs. True with the chosen colour in chosen; false when the user cancelled.
bool ChooseOtherColor(wxWindow* parent, const wxColour& current, wxColour& chosen);

// What ChooseOtherColor shows: the system colour dialog, unless a test installs a chooser that
// answers in its place (it gets the prepared data and answers whether it was confirmed, with
// the colour in the data). Answers the chooser it replaced; an empty one restores the dialog.
using TOtherColorChooser = std::function<bool(wxWindow* parent, wxColourData& data)>;
TOtherColorChooser SetOtherColorChooser(TOtherColorChooser chooser);
using CScopedOtherColorChooser = lulib::TScopedSeam<TOtherColorChooser, &SetOtherColorChooser>;

// The palette as swatch buttons of 20 x 20 (16 x 16 swatches) in eight columns, gap pixels
// apart, with the ids firstId onwards.
wxSizer* CreatePaletteGrid(wxWindow* parent, int firstId, int gap);
// The row "Recent Color" with a 16 x 16 swatch button (12 x 12 swatch) for each of the first
// RECENT_COLOR_NUM descriptions, with the ids firstId onwards.
wxSizer* CreateRecentRow(wxWindow* parent, const std::vector<PICKER_COLOR_INFO>& recent, int firstId);

}  // namespace NColorPickerLibrary

class CColorPickerDialog : public wxDialog {
public:
    static constexpr int ID_OTHER_COLOR_BUTTON = 0;
    static constexpr int ID_RECENT_COLOR_BUTTON_START = 1;
    static constexpr int ID_COLOR_BUTTON_START = ID_RECENT_COLOR_BUTTON_START + NColorPickerLibrary::RECENT_COLOR_NUM;

    CColorPickerDialog(const wxColour& colour, wxWindow* parent, wxWindowID id = wxID_ANY,
                       const wxString& title = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize);

    virtual wxColour GetColor() const { return m_colour; }
    virtual void EnableRecentColor(bool enable) { m_recentEnabled = enable; }
    // Makes the colour current and, while recent colours are enabled, puts it first in the
    // recent list and writes the list out.
    virtual void decideColor(const wxColour& colour);

private:
    void ReadRecentColors();
    void WriteRecentColors() const;
    void OnSwatch(wxCommandEvent& event);
    void OnOtherColor(wxCommandEvent& event);
    void OnClose(wxCommandEvent& event);

    wxColour m_colour;
    bool m_recentEnabled = true;
    std::vector<wxColour> m_recent;  // most recent first

    wxDECLARE_CLASS(CColorPickerDialog);
};

// Defined in ColorPickerDialogEx.cpp.
class CColorPickerDialogEx : public wxPropertySheetDialog {
public:
    static constexpr int ID_OTHER_COLOR_BUTTON = 100;
    static constexpr int ID_SOLID_ALPHA_COMBO = 101;
    static constexpr int ID_GRAD_KIND_COMBO = 102;
    static constexpr int ID_GRAD_COLOR1_BUTTON = 103;
    static constexpr int ID_GRAD_ALPHA1_COMBO = 104;
    static constexpr int ID_GRAD_COLOR2_BUTTON = 105;
    static constexpr int ID_GRAD_ALPHA2_COMBO = 106;
    static constexpr int ID_GRAD_ANGLE_COMBO = 107;
    static constexpr int ID_RECENT_SOLID_COLOR_BUTTON_START = 108;
    static constexpr int ID_RECENT_GRAD_COLOR_BUTTON_START =
        ID_RECENT_SOLID_COLOR_BUTTON_START + NColorPickerLibrary::RECENT_COLOR_NUM;
    static constexpr int ID_COLOR_BUTTON_START =
        ID_RECENT_GRAD_COLOR_BUTTON_START + NColorPickerLibrary::RECENT_COLOR_NUM;
    static constexpr int COMBOBOX_DEFAULT_WIDTH = 66;
    static constexpr int COMBOBOX_DEFAULT_HEIGHT = 26;

    CColorPickerDialogEx(const PICKER_COLOR_INFO& info, wxWindow* parent, wxWindowID id = wxID_ANY,
                         const wxString& title = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize);

    // Selects the page of the description's kind and shows it there.
    bool TransferDataToWindow() override;
    // Takes the description of the selected page and puts it first in that page's recent list.
    bool TransferDataFromWindow() override;

    virtual PICKER_COLOR_INFO GetColorInfo() const { return m_info; }

    static int convertAlpha255To100(int alpha);
    static int convertAlpha100To255(int percent);

protected:
    virtual wxWindow* createSolidAlphaPage(wxWindow* parent);
    virtual wxWindow* createGradationPage(wxWindow* parent);
    virtual wxSizer* createGradColorAndGradAlphaBox(wxWindow* parent, int buttonId, int comboId,
                                                    CColorPickerButton*& button, wxComboBox*& combo,
                                                    const wxString& title, const wxString& colourLabel,
                                                    const wxString& alphaLabel);
    virtual wxSizer* createAlphaBox(wxWindow* parent, int id, wxComboBox*& combo, const wxString& label);
    virtual wxSizer* createPreviewBox(wxWindow* parent, const PICKER_COLOR_INFO& info, wxStaticBitmap*& picture);
    virtual wxBitmap createPreviewBitmap(const PICKER_COLOR_INFO& info);
    // While the user types, a number outside min..max is replaced by the nearest bound.
    virtual void correctComboRange(wxCommandEvent& event, wxComboBox* combo, int min, int max);
    virtual void outputColorInfo(PICKER_COLOR_INFO& solid, PICKER_COLOR_INFO& gradient);
    virtual void inputColorInfo(const PICKER_COLOR_INFO& info);
    virtual void updateWindow();

private:
    void ReadRecentColors();
    void WriteRecentColors(bool solid) const;
    wxSizer* PageLayout(wxWindow* page, wxSizer* column, const PICKER_COLOR_INFO& preview, wxStaticBitmap*& picture);
    void OnPaletteSwatch(wxCommandEvent& event);
    void OnRecentSwatch(wxCommandEvent& event);
    void OnOtherColor(wxCommandEvent& event);
    void OnAlphaText(wxCommandEvent& event);

    PICKER_COLOR_INFO m_info;
    wxColour m_solidColour;
    wxComboBox* m_solidAlpha = nullptr;
    wxComboBox* m_gradKind = nullptr;
    CColorPickerButton* m_gradColour1 = nullptr;
    wxComboBox* m_gradAlpha1 = nullptr;
    CColorPickerButton* m_gradColour2 = nullptr;
    wxComboBox* m_gradAlpha2 = nullptr;
    wxComboBox* m_gradAngle = nullptr;
    wxStaticBitmap* m_solidPreview = nullptr;
    wxStaticBitmap* m_gradPreview = nullptr;
    std::vector<PICKER_COLOR_INFO> m_recentSolid;  // most recent first
    std::vector<PICKER_COLOR_INFO> m_recentGrad;

    wxDECLARE_CLASS(CColorPickerDialogEx);
};
