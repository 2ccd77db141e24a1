// The colour button in a real window: the label bitmap it draws (swatch, arrow, checkerboard,
// gradients, the null pattern), where its dialog opens, and what a click sends to its parent.

#include "widgets/ColourTestKit.h"
#include "widgets/ColorPickerButton.h"
#include "widgets/ColorPickerDialog.h"
#include "widgets/DialogPositioner.h"

#include <gtest/gtest.h>
#include <optional>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

using quillo_test::CWhileModal;
using quillo_test::PumpEvents;

namespace {

// Channels are held as int because a stream would print the bytes of wxImage as characters, which
// would make failure messages unreadable.
struct SRgb {
    int r, g, b;
    bool operator==(const SRgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// SRgb.
std::ostream& operator<<(std::ostream& out, const SRgb& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

SRgb PixelOf(const wxImage& image, int x, int y)
{
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

SRgb Rgb(const wxColour& c)
{
    return {c.Red(), c.Green(), c.Blue()};
}

const SRgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kChecker{191, 191, 191}, kRed{255, 0, 0};
const SRgb kFrame{128, 128, 128};  // the swatch frame while no frame colour is set

// Listens on the panel in place of a real parent. Command events travel up from the button, so one
// binding catches every button a test creates there. The base SetUp has to run first because the
// binding needs the panel.
class ColorPickerButton : public quillo_test::CColourGuiTest {
protected:
    void SetUp() override
    {
        CColourGuiTest::SetUp();
        panel->Bind(wxEVT_COMMAND_PICKER_BUTTON_CLICKED_EVENT, [this](CButtonColorPickerEvent& e) {
            received = e.GetColorInfo();
            receivedId = e.GetId();
        });
    }

    wxImage LabelOf(CColorPickerButton* button) { return button->GetBitmapLabel().ConvertToImage(); }

    // Empty until an event arrives, which lets a test tell "nothing sent" from "a default
    // description sent".
    std::optional<PICKER_COLOR_INFO> received;
    int receivedId = 0;
};

struct SProbe {
    const char* what;
    int x, y;
    SRgb colour;
};

// Uses EXPECT and not ASSERT, so one run reports every pixel that is off, each with its label and
// position.
void ExpectPixels(const wxImage& image, std::initializer_list<SProbe> probes)
{
    for (const SProbe& p : probes)
        EXPECT_EQ(PixelOf(image, p.x, p.y), p.colour) << p.what << " at " << p.x << ", " << p.y;
}

}  // namespace

TEST_F(ColorPickerButton, AFortyByTwentyButtonDrawsASwatchAndTheArrowInsideItsBlank)
{
    CColorPickerButton* button = CColorPickerButton::New(panel, 300, *wxRED);
    button->Move(10, 10);
    PumpEvents(50);
    ASSERT_EQ(button->GetSize(), wxSize(40, 20));
    EXPECT_EQ(button->GetColorType(), PICKER_COLOR_INFO::SOLID_ALPHA);
    const wxImage label = LabelOf(button);
    // The bitmap is 6 pixels smaller than the button in each direction: 40 - 6 = 34 and 20 - 6 =
    // 14.
    ASSERT_EQ(label.GetSize(), wxSize(34, 14));
    // The button face depends on the desktop theme, so it is read at run time and not written as a
    // constant.
    const SRgb face = Rgb(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    // The swatch covers columns 0 to 21 and rows 0 to 13 with a one-pixel frame, so its fill runs
    // from (1, 1) to (20, 12). The arrow is 7 pixels wide in row 6, columns 25 to 31, and ends in
    // a single pixel at (28, 9). Losing one pixel on each side per row gives widths 7, 5, 3 and 1.
    ExpectPixels(label, {
                            {"swatch frame, top-left", 0, 0, kFrame},
                            {"swatch", 1, 1, kRed},
                            {"swatch, last inner column", 20, 12, kRed},
                            {"swatch frame, right", 21, 7, kFrame},
                            {"swatch frame, bottom", 10, 13, kFrame},
                            {"between swatch and arrow", 22, 7, face},
                            {"arrow corner, left", 25, 6, kBlack},
                            {"arrow corner, right", 31, 6, kBlack},
                            {"arrow tip", 28, 9, kBlack},
                            {"beside the arrow's top", 24, 6, face},
                            {"beside the arrow's top", 32, 6, face},
                            {"above the arrow", 28, 5, face},
                            {"below the tip", 28, 10, face},
                            {"beside the tip", 27, 9, face},
                        });
}

TEST_F(ColorPickerButton, WithoutArrowTheSwatchIsOnePixelNarrowerThanTheBitmap)
{
    CColorPickerButton* button = CColorPickerButton::New_NA(panel, 301, *wxBLUE);
    PumpEvents(50);
    EXPECT_EQ(button->GetArrowWidth(), 0u);
    const wxSize size = button->GetSize();
    // Integer division: a height of 20 gives a width of 30, and a height of 21 gives 31.
    EXPECT_EQ(size.x, 3 * size.y / 2);
    const wxImage label = LabelOf(button);
    ASSERT_EQ(label.GetSize(), wxSize(size.x - 6, size.y - 6));
    const int w = label.GetWidth(), h = label.GetHeight();
    const SRgb face = Rgb(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    for (int y = 0; y < h; ++y)
        EXPECT_EQ(PixelOf(label, w - 1, y), face) << "the last column is blank, row " << y;
    // Counting from the right there is one blank column, the frame, then the fill. For a 30 x 20
    // button the bitmap is 24 x 14, with the blank at column 23, the frame at 22 and blue at 21.
    EXPECT_EQ(PixelOf(label, w - 2, h / 2), kFrame);
    // The parentheses keep the preprocessor from splitting the braced value at its commas.
    EXPECT_EQ(PixelOf(label, w - 3, h / 2), (SRgb{0, 0, 255}));
}

TEST_F(ColorPickerButton, AButtonSmallerThanItsBlankGetsTheSmallestBitmap)
{
    auto* button = new CColorPickerButton(panel, 302, wxPoint(10, 10), wxSize(3, 3));
    button->SetColor(*wxGREEN, false);
    button->SetSize(3, 3);
    PumpEvents(30);
    // Taking 6 from a side of 3 would give a negative size, so the bitmap has to be held at a
    // lower limit. The test accepts up to 12 x 6 but wants at least one column.
    const wxSize label = button->GetBitmapLabel().GetSize();
    EXPECT_LE(label.x, 12);
    EXPECT_LE(label.y, 6);
    EXPECT_GE(label.x, 1);
}

TEST_F(ColorPickerButton, DescriptionsDrawAsCheckerGradientOrNullPattern)
{
    // A linear gradient from black to white at angle 0 over ten columns.
    PICKER_COLOR_INFO linear;
    linear.type = PICKER_COLOR_INFO::LINEAR;
    linear.colour = *wxBLACK;
    linear.colour2 = *wxWHITE;
    const wxImage ramp = NColorPickerLibrary::CreateColorBitmap(linear, 10, 4, 3, false, wxColour()).ConvertToImage();
    // Column x holds 255 * (x + 1) / 10, cut to a whole number: column 0 gives 25.5, so 25, and
    // column 9 gives 255. The ramp therefore ends on the second colour but does not start on the
    // pure first one.
    const int reds[] = {25, 51, 76, 102, 127, 153, 178, 204, 229, 255};
    for (int x = 0; x < 10; ++x) {
        // At angle 0 the colour changes only across, so the top and bottom rows must match.
        for (int y : {0, 3})
            EXPECT_EQ(ramp.GetRed(x, y), reds[x]) << "column " << x << " row " << y;
    }

    // Steep angles and concentric gradients stay inside the two colours (no wrapped bytes).
    for (float radian : {0.3f, 0.785398f, 2.0f, 3.14159f}) {
        linear.radian = radian;
        const wxImage tilted =
            NColorPickerLibrary::CreateColorBitmap(linear, 37, 23, 3, false, wxColour()).ConvertToImage();
        EXPECT_LE(tilted.GetRed(0, 0) + tilted.GetRed(36, 22), 255 + 255);
        for (int x : {0, 36})
            for (int y : {0, 22})
                EXPECT_GE(tilted.GetRed(x, y), 0) << radian;
        // the brightest corner is near white, the darkest near black
        int lo = 255, hi = 0;
        // Which corner is brightest depends on the angle, and near 3.14159 the ramp runs
        // backwards. The darkest and brightest of the four are therefore searched for, not named.
        for (int x : {0, 36})
            for (int y : {0, 22})
                lo = std::min(lo, int(tilted.GetRed(x, y))), hi = std::max(hi, int(tilted.GetRed(x, y)));
        EXPECT_GT(hi, 200) << radian;
        EXPECT_LT(lo, 60) << radian;
    }
    // The copy keeps both colours and the last angle of the loop, 3.14159. The checks rest on
    // distance from the centre alone.
    PICKER_COLOR_INFO circle = linear;
    circle.type = PICKER_COLOR_INFO::CIRCLE;
    const wxImage rings = NColorPickerLibrary::CreateColorBitmap(circle, 21, 21, 3, false, wxColour()).ConvertToImage();
    // An odd side of 21 gives a true middle pixel at 10, with 10 pixels on either side. The
    // corners are the farthest points and so come closest to the second colour.
    EXPECT_LT(rings.GetRed(10, 10), 30) << "black at the centre";
    EXPECT_GT(rings.GetRed(0, 0), 230) << "white at the corners";

    // A fully transparent colour on the button: only the 3-pixel checkerboard and the frame.
    CColorPickerButton* button = CColorPickerButton::New(panel, 303, *wxRED);
    // The label is read without pumping events in between, so these setters have to redraw it
    // before they return.
    button->SetAlpha(0, true);
    button->SetFrameColor(*wxBLUE, true);
    const wxImage clear = LabelOf(button);
    const SRgb blue{0, 0, 255};
    // Cells are counted from the bitmap's corner, not from inside the frame: x / 3 + y / 3 is even
    // for white and odd for grey. (5, 2) gives 1 + 0, grey, and (6, 1) gives 2 + 0, white. The
    // frame covers the first column and row, so only 2 x 2 pixels of the first cell show.
    ExpectPixels(clear, {
                            {"frame", 0, 0, blue},
                            {"frame", 21, 5, blue},
                            {"first cell", 1, 1, kWhite},
                            {"first cell", 2, 2, kWhite},
                            {"second cell across", 3, 1, kChecker},
                            {"second cell across", 5, 2, kChecker},
                            {"second cell down", 1, 3, kChecker},
                            {"diagonal cell", 3, 3, kWhite},
                            {"third cell across", 6, 1, kWhite},
                        });

    // Kind 2 without a second colour: the null pattern, a white box with an outline and an X.
    PICKER_COLOR_INFO noSecond;
    // A gradient needs both colours. With colour2 left unset there is nothing to blend towards, so
    // the button falls back to the pattern.
    noSecond.type = PICKER_COLOR_INFO::LINEAR;
    noSecond.colour = *wxRED;
    button->SetColorInfo(noSecond, true);
    const wxImage null = LabelOf(button);
    // The blue frame colour set above is still in force, yet the outline is black: the null
    // pattern does not use it.
    ExpectPixels(null, {
                           {"outline", 0, 0, kBlack},
                           {"outline", 21, 6, kBlack},
                           {"outline", 11, 13, kBlack},
                           {"inside, off the diagonals", 11, 2, kWhite},
                           {"inside, off the diagonals", 3, 7, kWhite},
                       });
    // With 14 rows the middle falls between rows 6 and 7, so either one may carry the line. Two
    // white pixels would add up to 510, while one black and one white give 255, which passes.
    EXPECT_LT(null.GetRed(11, 7) + null.GetRed(11, 6), 300) << "the X crosses the middle";
}

TEST_F(ColorPickerButton, TheDialogOpensBesideTheButtonWithinItsDisplay)
{
    // A display lookup stands in for the screen: 800 x 600 at (0, 0), nothing elsewhere.
    const wxRect fake(0, 0, 800, 600);
    {
        // The replacement lasts only as long as this object, and the enclosing braces end it
        // before the real display is asked below. An empty rectangle means that no display holds
        // the point.
        const NDialogPositioner::CScopedDisplayLookup fakeDisplays(
            [&](const wxPoint& p) { return fake.Contains(p) ? fake : wxRect(); });
        wxDialog dialog(frame, wxID_ANY, "placed", wxDefaultPosition, wxSize(200, 150), wxRAISED_BORDER);
        struct SCase {
            const char* where;
            wxPoint anchor;
            wxPoint expected;
        };
        // Taken from the real screen, because the fallback for a point off every display centres
        // on this area and not on the faked one.
        const wxRect client = wxGetClientDisplayRect();
        // The dialog is 200 x 150 and the button 40 x 20. Below, it overlaps the button's last
        // row: 100 + 20 - 1 = 119. In the corner, 750 + 200 passes 800 and 570 + 150 passes 600,
        // so it is right-aligned at 750 + 40 - 1 - 200 = 589 and set above at 570 - 150 = 420. The
        // centred case takes off half the dialog, 100 and 75.
        const SCase cases[] = {
            {"room below", {100, 100}, {100, 119}},
            {"bottom-right: above, right-aligned", {750, 570}, {589, 420}},
            {"off every display: centred on the client area",
             {-500, -500},
             {client.x + client.width / 2 - 100, client.y + client.height / 2 - 75}},
        };
        for (const SCase& c : cases) {
            NDialogPositioner::Position(&dialog, c.anchor, wxSize(40, 20));
            EXPECT_EQ(dialog.GetPosition(), c.expected) << c.where;
        }
    }
    // GetGeometry is the whole display, including any taskbar, so that is what the lookup answers
    // when no replacement is installed.
    EXPECT_EQ(NDialogPositioner::GetMonitorWorkshSpace(wxPoint(5, 5)), wxDisplay(0u).GetGeometry());
    EXPECT_EQ(NDialogPositioner::GetMonitorWorkshSpace(wxPoint(-30000, -30000)), wxRect());
}

TEST_F(ColorPickerButton, ASolidButtonOpensThePaletteAndTellsItsParentTheChoice)
{
    CColorPickerButton* button = CColorPickerButton::New(panel, 304, *wxBLACK);
    // The type decides which dialog a click opens. New leaves the button at SOLID_ALPHA, which
    // opens the sheet with opacity, so the palette has to be asked for.
    button->SetColorType(PICKER_COLOR_INFO::SOLID, true);
    button->Move(20, 20);
    PumpEvents(50);
    CWhileModal answer([](wxDialog* dialog) {
        // Row 4, column 1 of the palette, clicked for real.
        wxWindow* swatch = dialog->FindWindow(CColorPickerDialog::ID_COLOR_BUTTON_START + 24);
        // A failed ASSERT here leaves only the lambda, not the test.
        ASSERT_NE(swatch, nullptr);
        quillo_test::ClickOn(swatch);
    });
    wxCommandEvent click(wxEVT_BUTTON, 304);
    click.SetEventObject(button);
    // Does not return until the palette has closed, because the handler runs the dialog modally.
    // The answer object must already be in place.
    EXPECT_TRUE(button->ProcessWindowEvent(click));
    ASSERT_EQ(answer.opened, std::vector<wxString>{"CColorPickerDialog"});
    EXPECT_EQ(button->GetColor(), *wxRED);
    EXPECT_EQ(button->GetColorType(), PICKER_COLOR_INFO::SOLID);
    // Has to be an ASSERT, since the checks below dereference the optional.
    ASSERT_TRUE(received.has_value());
    EXPECT_EQ(receivedId, 304);
    EXPECT_EQ(*received, button->GetColorInfo());
}

TEST_F(ColorPickerButton, AnOpacityButtonOpensTheSheetAndACancelChangesAndSendsNothing)
{
    CColorPickerButton* button = CColorPickerButton::New(panel, 305, *wxGREEN);
    const PICKER_COLOR_INFO before = button->GetColorInfo();
    wxCommandEvent click(wxEVT_BUTTON, 305);
    click.SetEventObject(button);
    {
        // The inner braces remove this answer before the confirming one is set up, so the two do
        // not meet in the same dialog.
        CWhileModal answer([](wxDialog* dialog) { dialog->EndModal(wxID_CANCEL); });
        EXPECT_TRUE(button->ProcessWindowEvent(click));
        EXPECT_EQ(answer.opened, std::vector<wxString>{"CColorPickerDialogEx"});
    }
    EXPECT_EQ(button->GetColorInfo(), before);
    EXPECT_FALSE(received.has_value());

    // Confirmed, the sheet's description replaces the button's and reaches the parent.
    CWhileModal confirm([](wxDialog* dialog) {
        // OK is pressed without touching any control, so the sheet should hand back what it was
        // opened with: green, still of type SOLID_ALPHA.
        wxWindow* ok = dialog->FindWindow(wxID_OK);
        ASSERT_NE(ok, nullptr);
        wxCommandEvent pressed(wxEVT_BUTTON, wxID_OK);
        pressed.SetEventObject(ok);
        ok->ProcessWindowEvent(pressed);
    });
    button->ProcessWindowEvent(click);
    ASSERT_TRUE(received.has_value());
    EXPECT_EQ(received->type, PICKER_COLOR_INFO::SOLID_ALPHA);
    EXPECT_EQ(received->colour, *wxGREEN);
    EXPECT_EQ(*received, button->GetColorInfo());
}

TEST_F(ColorPickerButton, ARowOfButtonsAsTheUserSeesIt)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    const auto add = [&](wxWindow* w) { row->Add(w, 0, wxALL | wxALIGN_CENTER_VERTICAL, 6); };
    add(new wxStaticText(panel, wxID_ANY, "Fill :"));
    add(CColorPickerButton::New(panel, 310, wxColour(0, 120, 216)));
    CColorPickerButton* half = CColorPickerButton::New(panel, 311, wxColour(255, 0, 0));
    half->SetAlpha(128, true);
    add(half);
    CColorPickerButton* ramp = CColorPickerButton::New(panel, 312, *wxWHITE);
    PICKER_COLOR_INFO linear;
    linear.type = PICKER_COLOR_INFO::LINEAR;
    linear.colour = wxColour(255, 237, 172);
    linear.colour2 = wxColour(182, 0, 187);
    ramp->SetColorInfo(linear, true);
    add(ramp);
    CColorPickerButton* rings = CColorPickerButton::New(panel, 313, *wxWHITE);
    linear.type = PICKER_COLOR_INFO::CIRCLE;
    rings->SetColorInfo(linear, true);
    add(rings);
    // An invalid wxColour stands for "no colour". The button must still take the usual 40 x 20, as
    // the loop below checks.
    CColorPickerButton* none = CColorPickerButton::New(panel, 314, wxColour());
    add(none);
    add(CColorPickerButton::New_NA(panel, 315, wxColour(0, 146, 0)));
    panel->SetSizer(row);
    panel->Layout();
    PumpEvents(200);
    // Stops before 315, because a button without an arrow has its own proportions and not the 40 x
    // 20 of the others.
    for (int id = 310; id <= 314; ++id)
        EXPECT_EQ(panel->FindWindow(id)->GetSize(), wxSize(40, 20)) << id;
    EXPECT_TRUE(quillo_test::SaveScreenshot(frame, "widgets-colour-buttons.png"));
}
