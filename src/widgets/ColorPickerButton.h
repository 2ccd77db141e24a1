#pragma once
// The colour description that every colour choice of the program carries, its drawing into
// bitmaps, and the colour button: a swatch with a small arrow that opens the palette or the
// extended colour dialog and tells its parent what the user chose.

#include <cstdint>
#include <wx/bmpbuttn.h>
#include <wx/colour.h>
#include <wx/event.h>

class wxDC;

// A colour as the user picks it: a solid colour, a solid colour with opacity, or a linear or
// concentric gradient of two colours with their opacities. Opacity is taken from alpha and
// alpha2 only; the colours' own alpha bytes are carried along but never drawn.
struct PICKER_COLOR_INFO {
    enum TYPE : int { SOLID = 0, SOLID_ALPHA = 1, LINEAR = 2, CIRCLE = 3 };

    TYPE type = SOLID;
    wxColour colour;  // unset by default
    std::uint8_t alpha = 255;
    wxColour colour2;  // the end colour of gradients; unset by default
    std::uint8_t alpha2 = 255;
    float radian = 0.0f;  // direction of a linear gradient

    // Every field is compared whatever the kind; angles closer than 0.00001 are equal.
    bool operator==(const PICKER_COLOR_INFO& other) const;
    bool operator!=(const PICKER_COLOR_INFO& other) const { return !(*this == other); }
};

namespace NColorPickerLibrary {

// The palette of opaque colours the dialogs show, row by row in eight columns.
struct SSolidColor {
    unsigned char red, green, blue;
};
extern const SSolidColor SOLID_COLORS[40];
int GetSolidColorNum();
wxColour GetSolidColor(int index);  // unset for an index outside the palette

// Kinds 0 and 1 need the first colour, kinds 2 and 3 both; any other kind is invalid.
bool IsPickerColorInfoOk(const PICKER_COLOR_INFO& info);

// A new 24-bit width x height bitmap showing the description: an invalid one as the null
// pattern, a solid one filled, the others over a checkerboard of cellSize-pixel cells (white
// top-left, grey 191 beside it). With drawFrame a one-pixel outline of frameColour is drawn
// round it (a mid grey while frameColour is unset). An invalid bitmap for a width or height
// below 1.
wxBitmap CreateColorBitmap(const PICKER_COLOR_INFO& info, int width, int height, int cellSize, bool drawFrame,
                           const wxColour& frameColour);

// What an invalid description looks like: a white box with a black outline and a black X.
void DrawNullColorPattern(wxDC& dc, int width, int height);

// A plain bitmap button of width x height showing the description inset by margin pixels,
// as the dialogs use for their palette and recent swatches.
wxBitmapButton* CreateColorButton(wxWindow* parent, const PICKER_COLOR_INFO& info, wxWindowID id, int width, int height,
                                  int margin);

}  // namespace NColorPickerLibrary

// Sent synchronously to the colour button's parent after the user confirmed a colour.
class CButtonColorPickerEvent : public wxCommandEvent {
public:
    CButtonColorPickerEvent(wxEventType type = wxEVT_NULL, int id = 0) : wxCommandEvent(type, id) {}

    virtual PICKER_COLOR_INFO GetColorInfo() const { return m_info; }
    virtual void SetColorInfo(const PICKER_COLOR_INFO& info) { m_info = info; }

    // A full copy, description included, so the event may also be queued safely.
    wxEvent* Clone() const override { return new CButtonColorPickerEvent(*this); }

private:
    PICKER_COLOR_INFO m_info;

    wxDECLARE_DYNAMIC_CLASS_NO_ASSIGN(CButtonColorPickerEvent);
};

wxDECLARE_EVENT(wxEVT_COMMAND_PICKER_BUTTON_CLICKED_EVENT, CButtonColorPickerEvent);

#define EVT_COLOR_PICKER_BUTTON(id, func)                           \
    wx__DECLARE_EVT1(wxEVT_COMMAND_PICKER_BUTTON_CLICKED_EVENT, id, \
                     wxEVENT_HANDLER_CAST(CButtonColorPickerEventFunction, func))
typedef void (wxEvtHandler::*CButtonColorPickerEventFunction)(CButtonColorPickerEvent&);

class CColorPickerButton : public wxBitmapButton {
public:
    CColorPickerButton();
    CColorPickerButton(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, const wxValidator& validator = wxDefaultValidator,
                       const wxString& name = wxButtonNameStr);

    // A 40 x 20 button named "button" showing the colour at full opacity (kind SOLID_ALPHA).
    static CColorPickerButton* New(wxWindow* parent, wxWindowID id, const wxColour& colour);
    // The same without the arrow, one and a half times as wide as it is high.
    static CColorPickerButton* New_NA(wxWindow* parent, wxWindowID id, const wxColour& colour);

    virtual PICKER_COLOR_INFO GetColorInfo() const { return m_info; }
    virtual PICKER_COLOR_INFO::TYPE GetColorType() const { return m_info.type; }
    virtual wxColour GetColor() const { return m_info.colour; }
    virtual std::uint8_t GetAlpha() const { return m_info.alpha; }
    virtual wxColour GetColor2() const { return m_info.colour2; }
    virtual std::uint8_t GetAlpha2() const { return m_info.alpha2; }
    virtual float GetRadian() const { return m_info.radian; }
    virtual wxColour GetFrameColor() const { return m_frameColour; }
    virtual unsigned GetBlankWidth() const { return m_blankWidth; }
    virtual unsigned GetBlankHeight() const { return m_blankHeight; }
    virtual unsigned GetArrowWidth() const { return m_arrowWidth; }

    // Each setter stores its value and redraws the bitmap only when redraw is true.
    virtual void SetColorInfo(const PICKER_COLOR_INFO& info, bool redraw = true);
    virtual void SetColorType(PICKER_COLOR_INFO::TYPE type, bool redraw = true);
    virtual void SetColor(const wxColour& colour, bool redraw = true);
    virtual void SetAlpha(std::uint8_t alpha, bool redraw = true);
    virtual void SetColor2(const wxColour& colour, bool redraw = true);
    virtual void SetAlpha2(std::uint8_t alpha, bool redraw = true);
    virtual void SetRadian(float radian, bool redraw = true);
    virtual void SetFrameColor(const wxColour& colour, bool redraw = true);
    virtual void SetBlankWidth(unsigned width, bool redraw = true);
    virtual void SetBlankHeight(unsigned height, bool redraw = true);
    virtual void SetArrowWidth(unsigned width, bool redraw = true);

    // A click on the button opens the dialog of its kind; every other event is the toolkit's.
    bool ProcessEvent(wxEvent& event) override;

private:
    void SetDefaults();
    void RecreateBitmap();
    void OnSize(wxSizeEvent& event);
    void OnClick();

    PICKER_COLOR_INFO m_info;
    wxColour m_frameColour;
    unsigned m_blankWidth = 6;
    unsigned m_blankHeight = 6;
    unsigned m_arrowWidth = 6;
    wxSize m_drawnSize;  // the button size the bitmap was last drawn for

    wxDECLARE_DYNAMIC_CLASS(CColorPickerButton);
    wxDECLARE_EVENT_TABLE();
};

namespace NColorPickerLibrary {
// The size of the label bitmap a button of the given full size draws with those settings:
// never below twice the arrow width across and the arrow width down, and never below 1 x 1.
wxSize ButtonBitmapSize(const wxSize& buttonSize, unsigned blankWidth, unsigned blankHeight, unsigned arrowWidth);
}  // namespace NColorPickerLibrary
