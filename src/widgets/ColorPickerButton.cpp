/*
 * Paints colour swatches and runs a button that shows one beside a drop arrow and lets the user
 * change it. A colour description passes through a validity check, then per-pixel sampling for
 * translucent and gradient kinds, and comes out as an opaque bitmap. The button keeps such a
 * description together with its blank and arrow sizes, and repaints from these fields whenever a
 * setter asks for it or its size changes. A click is caught before normal dispatch, opens a modal
 * dialog, and on OK stores the choice, repaints and only then notifies the parent.
 */
#include "widgets/ColorPickerButton.h"

#include "toolbox/WindowUtils.h"
#include "widgets/ColorPickerDialog.h"
#include "widgets/DialogPositioner.h"

#include <algorithm>
#include <cmath>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/settings.h>

// ---------------------------------------------------------------------------------------------
// The description

bool PICKER_COLOR_INFO::operator==(const PICKER_COLOR_INFO& other) const
{
    // Every field counts, even those the type ignores: two SOLID descriptions that differ only in
    // alpha are unequal. Angles are compared as plain numbers with a small tolerance, so 0 and a
    // full turn count as different.
    return type == other.type && colour == other.colour && alpha == other.alpha && colour2 == other.colour2 &&
           alpha2 == other.alpha2 && std::fabs(radian - other.radian) < 0.00001f;
}

// ---------------------------------------------------------------------------------------------
// Drawing

namespace NColorPickerLibrary {

// Laid out as five runs of eight, light to dark: entries eight apart belong together, as indexes
// 7, 15, 23, 31 and 39 lead from white through greys to black. Reordering breaks that pattern for
// anyone who shows the table as a grid.
const SSolidColor SOLID_COLORS[40] = {
    {255, 237, 172}, {255, 255, 0},   {0, 255, 0},     {0, 255, 255},   {132, 240, 255}, {241, 194, 255},
    {255, 199, 255}, {255, 255, 255}, {255, 190, 138}, {219, 223, 0},   {0, 235, 0},     {0, 221, 222},
    {90, 202, 255},  {198, 157, 255}, {255, 151, 255}, {212, 212, 212}, {255, 138, 101}, {165, 172, 0},
    {0, 192, 0},     {0, 181, 182},   {0, 153, 255},   {151, 117, 255}, {255, 95, 255},  {165, 165, 165},
    {255, 0, 0},     {120, 130, 0},   {0, 146, 0},     {0, 137, 139},   {0, 120, 216},   {98, 73, 255},
    {255, 0, 255},   {109, 109, 109}, {213, 0, 0},     {75, 84, 0},     {0, 95, 0},      {0, 89, 92},
    {0, 75, 161},    {0, 0, 255},     {182, 0, 187},   {0, 0, 0},
};

int GetSolidColorNum()
{
    return static_cast<int>(sizeof(SOLID_COLORS) / sizeof(SOLID_COLORS[0]));
}

wxColour GetSolidColor(int index)
{
    // An index outside the table yields an invalid colour instead of reading past the array;
    // callers can test it with IsOk.
    if (index < 0 || index >= GetSolidColorNum())
        return wxColour();
    const SSolidColor& c = SOLID_COLORS[index];
    return wxColour(c.red, c.green, c.blue);
}

// The second colour matters only for gradients, so a solid kind passes with colour2 unset.
// CreateColorBitmap draws the crossed box for whatever is refused here.
bool IsPickerColorInfoOk(const PICKER_COLOR_INFO& info)
{
    switch (info.type) {
    case PICKER_COLOR_INFO::SOLID:
    case PICKER_COLOR_INFO::SOLID_ALPHA:
        return info.colour.IsOk();
    case PICKER_COLOR_INFO::LINEAR:
    case PICKER_COLOR_INFO::CIRCLE:
        return info.colour.IsOk() && info.colour2.IsOk();
    }
    // Reached only when type holds a value outside the four kinds.
    return false;
}

void DrawNullColorPattern(wxDC& dc, int width, int height)
{
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawRectangle(0, 0, width, height);
    // DrawLine leaves out its end point, so both diagonals aim at x = width to reach the last
    // column.
    dc.DrawLine(0, 0, width, height - 1);
    dc.DrawLine(0, height - 1, width, 0);
}

namespace {

// A channel of a gradient: start + (end - start) * fraction in single precision, truncated
// towards zero and kept inside a byte (pixels past the last column would otherwise wrap).
unsigned char Mix(unsigned char start, unsigned char end, float fraction)
{
    // Fractions slightly above 1 do occur: from 0 to 255 at 1.02 the value is 260.1, which the
    // clamp turns into 255.
    const float value = static_cast<float>(start) + (static_cast<float>(end) - static_cast<float>(start)) * fraction;
    return static_cast<unsigned char>(std::clamp(static_cast<int>(value), 0, 255));
}

unsigned char Over(unsigned char top, unsigned char below, unsigned char alpha)
{
    // Adding 127 before dividing rounds to the nearest value: 200 over 191 at alpha 128 gives
    // 49857 / 255 = 195.5, stored as 196 where plain division would give 195.
    return static_cast<unsigned char>((top * alpha + below * (255 - alpha) + 127) / 255);
}

void SetPixel(wxImage& image, int x, int y, const wxColour& colour)
{
    image.SetRGB(x, y, colour.Red(), colour.Green(), colour.Blue());
}

// Needs an image of at least 1 by 1, which CreateColorBitmap ensures by returning early for
// smaller sizes.
void DrawOutline(wxImage& image, const wxColour& colour)
{
    const int w = image.GetWidth(), h = image.GetHeight();
    for (int x = 0; x < w; ++x) {
        SetPixel(image, x, 0, colour);
        SetPixel(image, x, h - 1, colour);
    }
    for (int y = 0; y < h; ++y) {
        SetPixel(image, 0, y, colour);
        SetPixel(image, w - 1, y, colour);
    }
}

// The colour and opacity of pixel (x, y) of a kind other than SOLID.
void SampleAt(const PICKER_COLOR_INFO& info, int w, int h, int x, int y, unsigned char rgba[4])
{
    const wxColour& a = info.colour;
    if (info.type == PICKER_COLOR_INFO::SOLID_ALPHA) {
        rgba[0] = a.Red(), rgba[1] = a.Green(), rgba[2] = a.Blue(), rgba[3] = info.alpha;
        return;
    }
    const wxColour& b = info.colour2;
    const float cx = static_cast<float>(w) / 2.0f, cy = static_cast<float>(h) / 2.0f;
    float fraction = 0.0f;
    if (info.type == PICKER_COLOR_INFO::LINEAR) {
        const float k = std::cos(info.radian), s = std::sin(-info.radian);
        // The four corners projected onto the gradient's direction, relative to the centre. Their
        // spread is the length the gradient must cover for both end colours to fall at the
        // outermost corners, whatever the angle.
        const float corners[] = {-cx * k + cy * s, cx * k + cy * s, cx * k - cy * s, -cx * k - cy * s};
        const float spread = *std::max_element(std::begin(corners), std::end(corners)) -
                             *std::min_element(std::begin(corners), std::end(corners));
        const float p = (static_cast<float>(x) - cx) * k - (static_cast<float>(y) - cy) * s;
        // Rescales the projection from the spread to the width and shifts it to start near 0. At
        // angle 0 and width 100 this is x + 1, so the fraction runs from 0.01 to 1.0 at x = 99. At
        // half a turn, x = 0 gives 101 / 100, which Mix has to clamp.
        const float t = spread > 0.0f ? p * static_cast<float>(w) / spread + cx + 1.0f : cx + 1.0f;
        fraction = t / static_cast<float>(w);
    } else {
        const float dx = static_cast<float>(x) - cx, dy = static_cast<float>(y) - cy;
        const float reach = cx * cx + cy * cy;
        // Distance from the centre as a share of the half diagonal, so the corners get the end
        // colour. For 80 by 60, reach is 2500 and pixel (70, 30) gives the root of 900 / 2500,
        // which is 0.6.
        fraction = reach > 0.0f ? std::sqrt((dx * dx + dy * dy) / reach) : 0.0f;
    }
    rgba[0] = Mix(a.Red(), b.Red(), fraction);
    rgba[1] = Mix(a.Green(), b.Green(), fraction);
    rgba[2] = Mix(a.Blue(), b.Blue(), fraction);
    rgba[3] = Mix(info.alpha, info.alpha2, fraction);
}

// SetDefaults leaves the button's frame colour invalid, so a button draws this grey frame until
// SetFrameColor supplies another.
wxColour FrameColourOr(const wxColour& frameColour)
{
    return frameColour.IsOk() ? frameColour : wxColour(128, 128, 128);
}

}  // namespace

// Returns an invalid bitmap for a size below 1, so callers must test IsOk before using it. An
// unusable description still gives a picture, the crossed box.
wxBitmap CreateColorBitmap(const PICKER_COLOR_INFO& info, int width, int height, int cellSize, bool drawFrame,
                           const wxColour& frameColour)
{
    if (width < 1 || height < 1)
        return wxBitmap();
    if (!IsPickerColorInfoOk(info)) {
        wxBitmap bitmap(width, height, 24);
        wxMemoryDC dc(bitmap);
        // Crisp one-pixel lines, as on every other swatch.
        if (wxGraphicsContext* gc = dc.GetGraphicsContext())
            gc->SetAntialiasMode(wxANTIALIAS_NONE);
        DrawNullColorPattern(dc, width, height);
        // The bitmap must leave the device context before it is handed out.
        dc.SelectObject(wxNullBitmap);
        return bitmap;
    }
    // The pixels start uninitialised; both branches below write each of them.
    wxImage image(width, height, false);
    if (info.type == PICKER_COLOR_INFO::SOLID) {
        const wxColour& c = info.colour;
        image.SetRGB(wxRect(0, 0, width, height), c.Red(), c.Green(), c.Blue());
        // Without a frame the outline takes the fill colour and so does not show. Alpha plays no
        // part for SOLID.
        DrawOutline(image, drawFrame ? FrameColourOr(frameColour) : c);
        return wxBitmap(image, 24);
    }
    // A cell size of 0 would divide by zero in the checkerboard below.
    const int cell = std::max(cellSize, 1);
    unsigned char* rgb = image.GetData();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x, rgb += 3) {
            // White where the cell's column and row are both even or both odd, grey otherwise.
            // With cells of 3, pixel (4, 1) lies in cell (1, 0) and is grey, while (4, 4) lies in
            // cell (1, 1) and is white.
            const unsigned char grey = ((x / cell) % 2 == (y / cell) % 2) ? 255 : 191;
            unsigned char rgba[4];
            SampleAt(info, width, height, x, y, rgba);
            // Transparency is blended into the checkerboard here, so the result needs no alpha
            // channel.
            for (int i = 0; i < 3; ++i)
                rgb[i] = Over(rgba[i], grey, rgba[3]);
        }
    }
    if (drawFrame)
        DrawOutline(image, FrameColourOr(frameColour));
    return wxBitmap(image, 24);
}

namespace {

// The themes of this platform pad a button by several pixels a side, which would hide most of
// a small swatch: colour buttons take away the padding and keep only the frame.
[[maybe_unused]] constexpr const char* kNoThemePadding = "* { padding: 0; min-width: 0; min-height: 0; }";

// A plain bitmap button without the theme's padding.
class CSwatchButton : public wxBitmapButton {
public:
    CSwatchButton(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap, const wxSize& size)
        : wxBitmapButton(parent, id, bitmap, wxDefaultPosition, size, wxBU_AUTODRAW)
    {
#ifdef __WXGTK3__
        // Applied in the body because the native widget exists only once the base constructor has
        // run.
        GTKApplyCssStyle(kNoThemePadding);
#endif
    }
};

}  // namespace

// The margin is taken off the bitmap, not the button: width 40 and margin 6 give a 34 pixel wide
// swatch. The parent window owns the returned button.
wxBitmapButton* CreateColorButton(wxWindow* parent, const PICKER_COLOR_INFO& info, wxWindowID id, int width, int height,
                                  int margin)
{
    return new CSwatchButton(parent, id, CreateColorBitmap(info, width - margin, height - margin, 3, false, wxColour()),
                             wxSize(width, height));
}

wxSize ButtonBitmapSize(const wxSize& buttonSize, unsigned blankWidth, unsigned blankHeight, unsigned arrowWidth)
{
    // Signed, so that a button narrower than its blank gets the smallest bitmap, not a wrapped
    // huge one.
    const long long arrow = std::min<long long>(arrowWidth, 1 << 16);
    // The width never falls below two arrow widths. With blank and arrow at 6, a 40 by 20 button
    // gets 34 by 14, and one only 10 wide gets 12 instead of 4. The arrow's cap keeps its doubled
    // width within an int.
    const long long width = std::max({static_cast<long long>(buttonSize.x) - blankWidth, 2 * arrow, 1LL});
    const long long height = std::max({static_cast<long long>(buttonSize.y) - blankHeight, arrow, 1LL});
    return wxSize(static_cast<int>(width), static_cast<int>(height));
}

}  // namespace NColorPickerLibrary

// ---------------------------------------------------------------------------------------------
// The event

wxIMPLEMENT_DYNAMIC_CLASS(CButtonColorPickerEvent, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_COMMAND_PICKER_BUTTON_CLICKED_EVENT, CButtonColorPickerEvent);

// ---------------------------------------------------------------------------------------------
// The button

wxIMPLEMENT_DYNAMIC_CLASS(CColorPickerButton, wxBitmapButton);

wxBEGIN_EVENT_TABLE(CColorPickerButton, wxBitmapButton)
    EVT_SIZE(CColorPickerButton::OnSize)
wxEND_EVENT_TABLE()

CColorPickerButton::CColorPickerButton() = default;

CColorPickerButton::CColorPickerButton(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                       const wxValidator& validator, const wxString& name)
{
    // Created without a picture; RecreateBitmap supplies it at the end, once the native widget and
    // the default sizes it reads are in place.
    Create(parent, id, wxNullBitmap, pos, size, wxBU_AUTODRAW, validator, name);
#ifdef __WXGTK3__
    GTKApplyCssStyle(NColorPickerLibrary::kNoThemePadding);
#endif
    SetDefaults();
    RecreateBitmap();
}

CColorPickerButton* CColorPickerButton::New(wxWindow* parent, wxWindowID id, const wxColour& colour)
{
    auto* button = new CColorPickerButton(parent, id, wxDefaultPosition, wxSize(40, 20), wxDefaultValidator, "button");
    PICKER_COLOR_INFO info;
    // This type also decides that a click opens the extended dialog, which can change the kind and
    // opacity, not just the colour.
    info.type = PICKER_COLOR_INFO::SOLID_ALPHA;
    info.colour = colour;
    info.alpha = 255;
    button->SetColorInfo(info, true);
    return button;
}

// The variant without an arrow, narrowed to three halves of its height: 20 high becomes 30 wide.
CColorPickerButton* CColorPickerButton::New_NA(wxWindow* parent, wxWindowID id, const wxColour& colour)
{
    CColorPickerButton* button = New(parent, id, colour);
    button->SetArrowWidth(0, true);
    const int height = button->GetSize().y;
    button->SetSize(wxSize(3 * height / 2, height));
    button->RecreateBitmap();
    return button;
}

// Resets the fields only; the caller has to redraw.
void CColorPickerButton::SetDefaults()
{
    m_info = PICKER_COLOR_INFO();
    m_frameColour = wxColour();
    m_blankWidth = m_blankHeight = m_arrowWidth = 6;
}

// Passing false for redraw lets several changes be made with a single repaint at the end. No event
// is sent for changes made in code.
void CColorPickerButton::SetColorInfo(const PICKER_COLOR_INFO& info, bool redraw)
{
    m_info = info;
    if (redraw)
        RecreateBitmap();
}

// Each use defines one setter that stores its value unchecked; an invalid colour shows up as the
// crossed box at the next redraw.
#define QUILLO_PICKER_SETTER(Name, Type, field)            \
    void CColorPickerButton::Name(Type value, bool redraw) \
    {                                                      \
        field = value;                                     \
        if (redraw)                                        \
            RecreateBitmap();                              \
    }
QUILLO_PICKER_SETTER(SetColorType, PICKER_COLOR_INFO::TYPE, m_info.type)
QUILLO_PICKER_SETTER(SetColor, const wxColour&, m_info.colour)
QUILLO_PICKER_SETTER(SetAlpha, std::uint8_t, m_info.alpha)
QUILLO_PICKER_SETTER(SetColor2, const wxColour&, m_info.colour2)
QUILLO_PICKER_SETTER(SetAlpha2, std::uint8_t, m_info.alpha2)
QUILLO_PICKER_SETTER(SetRadian, float, m_info.radian)
QUILLO_PICKER_SETTER(SetFrameColor, const wxColour&, m_frameColour)
QUILLO_PICKER_SETTER(SetBlankWidth, unsigned, m_blankWidth)
QUILLO_PICKER_SETTER(SetBlankHeight, unsigned, m_blankHeight)
QUILLO_PICKER_SETTER(SetArrowWidth, unsigned, m_arrowWidth)
#undef QUILLO_PICKER_SETTER

void CColorPickerButton::RecreateBitmap()
{
    // A button built by the default constructor has no native widget until it is created; setters
    // then just store their values.
    if (!GetHandle())
        return;
    // Recorded before the label is set, so that a size event caused by the label finds the size
    // unchanged and OnSize does not draw again.
    m_drawnSize = GetSize();
    const wxSize size = NColorPickerLibrary::ButtonBitmapSize(m_drawnSize, m_blankWidth, m_blankHeight, m_arrowWidth);
    // Must use the same cap as ButtonBitmapSize, which guarantees that the bitmap is at least 2 *
    // a wide.
    const int a = static_cast<int>(std::min(m_arrowWidth, 1u << 16));
    const int bw = size.x, bh = size.y;

    wxImage image(bw, bh, false);
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    image.SetRGB(wxRect(0, 0, bw, bh), face.Red(), face.Green(), face.Blue());

    // The arrow takes the right-hand 2 * a columns: a 34 wide bitmap with arrow 6 leaves 22 for
    // the swatch. On a very narrow button nothing is left, the swatch is invalid and the paste is
    // skipped.
    const int swatchWidth = a == 0 ? bw - 1 : bw - 2 * a;
    const wxBitmap swatch = NColorPickerLibrary::CreateColorBitmap(m_info, swatchWidth, bh, 3, true, m_frameColour);
    if (swatch.IsOk())
        image.Paste(swatch.ConvertToImage(), 0, 0);

    if (a > 0) {
        // The arrow: a filled triangle pointing down, its corners included.
        const double x0 = bw - a - a / 2, x1 = bw - a + a / 2, top = bh / 2 - a / 4;
        // With a 34 by 14 bitmap and arrow 6, the top edge runs from 25 to 31 in row 6 and the tip
        // is at (28, 9); the rows between cover 26 to 30 and 27 to 29.
        const double tipX = bw - a, tipY = bh / 2 + a / 3;
        for (int y = static_cast<int>(top); y <= static_cast<int>(tipY); ++y) {
            // Share of the way from the top edge to the tip. For an arrow width of 1 both fall in
            // the same row, and the test avoids dividing by zero.
            const double f = tipY > top ? (y - top) / (tipY - top) : 0.0;
            // The tiny offsets absorb rounding errors: an edge meant to be 26 but computed a hair
            // above it would otherwise round up to 27 and lose a pixel.
            const int left = static_cast<int>(std::ceil(x0 + (tipX - x0) * f - 1e-9));
            const int right = static_cast<int>(std::floor(x1 + (tipX - x1) * f + 1e-9));
            for (int x = std::max(left, 0); x <= std::min(right, bw - 1); ++x) {
                if (y >= 0 && y < bh)
                    image.SetRGB(x, y, 0, 0, 0);
            }
        }
    }
    SetBitmapLabel(wxBitmap(image, 24));
    Refresh();
}

void CColorPickerButton::OnSize(wxSizeEvent& /*event*/)
{
    // Setting the label can make the toolkit send the same size again: draw only for a change.
    if (GetSize() != m_drawnSize)
        RecreateBitmap();
}

// The button's own click ends here, so the parent gets no ordinary button event, only the picker
// event that OnClick sends after a choice.
bool CColorPickerButton::ProcessEvent(wxEvent& event)
{
    if (event.GetEventType() == wxEVT_BUTTON && event.GetId() == GetId()) {
        OnClick();
        return true;
    }
    return wxBitmapButton::ProcessEvent(event);
}

void CColorPickerButton::OnClick()
{
    const wxSize clientSize = GetClientSize();
    const wxPoint screenPos = ClientToScreen(wxPoint(0, 0));
    bool chosen = false;
    // The plain dialog returns just a colour, so the type stays SOLID; the extended one replaces
    // the whole description. Leaving either without OK changes nothing.
    if (m_info.type == PICKER_COLOR_INFO::SOLID) {
        CColorPickerDialog dialog(m_info.colour, this, wxID_ANY, wxEmptyString);
        luwx::LUModalDialogSetting(&dialog, false);
        NDialogPositioner::Position(&dialog, screenPos, clientSize);
        if (dialog.ShowModal() == wxID_OK) {
            SetColor(dialog.GetColor(), true);
            chosen = true;
        }
    } else {
        CColorPickerDialogEx dialog(m_info, this, wxID_ANY, wxEmptyString);
        luwx::LUModalDialogSetting(&dialog, false);
        NDialogPositioner::Position(&dialog, screenPos, clientSize);
        if (dialog.ShowModal() == wxID_OK) {
            SetColorInfo(dialog.GetColorInfo(), true);
            chosen = true;
        }
    }
    // Sent after the new value is stored and drawn, so a handler that queries the button sees the
    // choice. Confirming the same colour again also counts as a choice.
    if (chosen && GetParent()) {
        CButtonColorPickerEvent picked(wxEVT_COMMAND_PICKER_BUTTON_CLICKED_EVENT, GetId());
        picked.SetEventObject(this);
        picked.SetColorInfo(m_info);
        // Runs the parent's handlers before returning; no member is touched afterwards.
        GetParent()->GetEventHandler()->ProcessEvent(picked);
    }
}
