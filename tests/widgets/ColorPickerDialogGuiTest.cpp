// The palette and the extended colour dialog in real windows on a scratch configuration: what
// a click chooses, what the recent lists read and write, what typed opacities become, and the
// "Other Color" path through a stand-in for the system colour dialog.

#include "widgets/ColorPickerDialog.h"
#include "widgets/ColourTestKit.h"
#include "widgets/MyBitmapButton.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <wx/bookctrl.h>
#include <wx/combobox.h>
#include <wx/statbmp.h>

using quillo_test::ClickOn;
using quillo_test::PumpEvents;

namespace {

// Installs a stand-in for the system colour dialog for one scope: it records the colour it was
// offered and answers with the given colour, or cancels when none is given.
class CStandInColourDialog {
public:
    // The installed callback holds a pointer to this object, so the object must stay where it was
    // built. A false return tells the caller that the user cancelled.
    explicit CStandInColourDialog(std::optional<wxColour> answer)
        : m_chooser([this, answer](wxWindow*, wxColourData& data) {
              // Recorded before the answer is chosen, so a cancelled use can still be asked what
              // it was offered.
              offered = data.GetColour();
              fullChoice = data.GetChooseFull();
              if (!answer)
                  return false;
              data.SetColour(*answer);
              return true;
          })
    {
    }

    std::optional<wxColour> offered;
    bool fullChoice = false;

private:
    // Declared last, so it is destroyed first: the callback is uninstalled before the fields it
    // writes to are gone.
    NColorPickerLibrary::CScopedOtherColorChooser m_chooser;
};

// The helpers here drive a dialog by window id, either inside a modal loop through RunModal or on
// a dialog that is merely shown or just built. The results are then read from the dialog and from
// the scratch configuration.
class ColorPickerDialogs : public quillo_test::CColourGuiTest {
protected:
    // Shows the dialog modally, as its button does, runs the action inside the modal loop and
    // answers how the dialog ended (wxID_ABORT when the action left it open).
    static int RunModal(wxDialog& dialog, std::function<void(wxDialog*)> action)
    {
        // Pumping gives a click that is still queued the time to close the dialog before IsModal
        // is asked. The forced end keeps a dialog that stayed open from blocking the test for
        // good, and its wxID_ABORT cannot be confused with OK or Cancel.
        quillo_test::CWhileModal answer([action](wxDialog* shown) {
            action(shown);
            PumpEvents(50);
            if (shown->IsModal())
                shown->EndModal(wxID_ABORT);
        });
        return dialog.ShowModal();
    }

    static void Press(wxWindow* dialog, int id) { quillo_test::PressButton(dialog, id); }
    // Null when the id is missing or belongs to another kind of window. Most callers dereference
    // the result at once, so they must pass an id that exists.
    static wxComboBox* Combo(wxWindow* dialog, int id) { return dynamic_cast<wxComboBox*>(dialog->FindWindow(id)); }
    static CColorPickerButton* ColourButton(wxWindow* dialog, int id)
    {
        return dynamic_cast<CColorPickerButton*>(dialog->FindWindow(id));
    }

    // The fallback is -99 because 0 is a real entry (black) and -1 is stored by one of the tests.
    long ReadLong(const wxString& key, long missing = -99) const { return Config()->ReadLong(key, missing); }

    // The colour a fresh palette dialog answers for a click on the recent swatch of that id, or
    // none when there is no such swatch.
    std::optional<wxColour> RecentChoice(int id)
    {
        CColorPickerDialog dialog(*wxBLACK, frame);
        // Without this each look would move the chosen colour to the front, and the next call
        // would see another order.
        dialog.EnableRecentColor(false);  // look without writing
        if (!dialog.FindWindow(id))
            return std::nullopt;
        Press(&dialog, id);
        return dialog.GetColor();
    }
};

// Takes opacity as a byte, 0 to 255, and not as the percentage shown in the sheet. The other
// fields keep their defaults, so comparing against the result checks those as well.
PICKER_COLOR_INFO SolidAlpha(const wxColour& colour, std::uint8_t alpha)
{
    PICKER_COLOR_INFO info;
    info.type = PICKER_COLOR_INFO::SOLID_ALPHA;
    info.colour = colour;
    info.alpha = alpha;
    return info;
}

}  // namespace

TEST_F(ColorPickerDialogs, APaletteClickChoosesTheSwatchAndRecordsItFirst)
{
    CColorPickerDialog dialog(*wxWHITE, frame, wxID_ANY, "palette test");
    EXPECT_EQ(dialog.GetName(), "ColorPickerDialog");
    EXPECT_EQ(dialog.FindWindow(CColorPickerDialog::ID_RECENT_COLOR_BUTTON_START), nullptr)
        << "no recent colours stored: no recent row";
    EXPECT_NE(dynamic_cast<CMyBitmapButton*>(dialog.FindWindow(wxID_CANCEL)), nullptr);
    // Row 4, column 1, clicked with the mouse.
    EXPECT_EQ(RunModal(dialog,
                       [](wxDialog* shown) {
                           PumpEvents(100);
                           EXPECT_TRUE(quillo_test::SaveScreenshot(shown, "widgets-colour-palette-first-use.png"));
                           // Swatches are numbered row by row, 8 to a row, from 0: row 4, column 1
                           // is 3 * 8 + 0 = 24.
                           ClickOn(shown->FindWindow(CColorPickerDialog::ID_COLOR_BUTTON_START + 3 * 8));
                       }),
              wxID_OK);
    EXPECT_EQ(dialog.GetColor(), wxColour(255, 0, 0));
    // Entries are stored as 0xRRGGBB, so pure red is 255 * 65536 = 16711680. This is the reverse
    // of the byte order that wxColour::GetRGB uses.
    EXPECT_EQ(ReadLong("/RecentColor/color0"), 16711680);
    EXPECT_FALSE(Config()->Exists("/RecentColor/color1"));
}

TEST_F(ColorPickerDialogs, ChoosingTheThirdRecentColourMovesItToTheFrontAndRewritesTheList)
{
    // Fills all eight places with distinct reds, 0x100000 to 0x800000, so each entry shows where
    // it came from. This is done before the dialog is built, so that it finds them.
    for (long i = 0; i < 8; ++i)
        Config()->Write(wxString::Format("/RecentColor/color%ld", i), 0x100000 * (i + 1));
    CColorPickerDialog dialog(*wxBLACK, frame);
    EXPECT_EQ(
        RunModal(dialog, [](wxDialog* shown) { Press(shown, CColorPickerDialog::ID_RECENT_COLOR_BUTTON_START + 2); }),
        wxID_OK);
    EXPECT_EQ(dialog.GetColor(), wxColour(0x30, 0, 0));
    // The third entry moves to the front, the two before it slip back by one, and those behind it
    // keep their places.
    const long expected[] = {3, 1, 2, 4, 5, 6, 7, 8};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(ReadLong(wxString::Format("/RecentColor/color%d", i)), 0x100000 * expected[i]) << i;

    // A colour not yet in the full list pushes the oldest out.
    CColorPickerDialog again(*wxBLACK, frame);
    // Index 39 is row 5, column 8. The list becomes black, 3, 1, 2, 4, 5, 6, 7: the 8 drops out
    // and the 7 takes the last place.
    Press(&again, CColorPickerDialog::ID_COLOR_BUTTON_START + 39);  // black
    EXPECT_EQ(ReadLong("/RecentColor/color0"), 0);
    EXPECT_EQ(ReadLong("/RecentColor/color7"), 0x100000 * 7);
    EXPECT_FALSE(Config()->Exists("/RecentColor/color8"));
}

TEST_F(ColorPickerDialogs, RecentEntriesSkipMissingOrNonNumericKeysAndTakeAnyIntegerAsAColour)
{
    Config()->Write("/RecentColor/color0", 0x00ff00L);
    Config()->Write("/RecentColor/color2", "blue");
    Config()->Write("/RecentColor/color3", -1L);
    Config()->Write("/RecentColor/color6", 0x7f123456L);
    Config()->Write("/RecentColor/color9", 0x0000ffL);  // beyond the list
    const int first = CColorPickerDialog::ID_RECENT_COLOR_BUTTON_START;
    // Only entries 0, 3 and 6 are usable. Swatch ids are given without gaps, so those three become
    // first, first + 1 and first + 2, and first + 3 does not exist.
    EXPECT_EQ(RecentChoice(first), wxColour(0, 255, 0));
    EXPECT_EQ(RecentChoice(first + 1), wxColour(255, 255, 255)) << "-1: every colour bit set";
    // The low 24 bits of -1 are 0xffffff, which is white.
    EXPECT_EQ(RecentChoice(first + 2), wxColour(0x12, 0x34, 0x56)) << "bits above the colour are ignored";
    EXPECT_EQ(RecentChoice(first + 3), std::nullopt);
}

TEST_F(ColorPickerDialogs, OtherColourTakesAnAnsweredColourAndStaysOpenWhenCancelled)
{
    CColorPickerDialog dialog(wxColour(1, 2, 3), frame);
    const int result = RunModal(dialog, [this](wxDialog* shown) {
        {
            CStandInColourDialog cancelled(std::nullopt);
            Press(shown, CColorPickerDialog::ID_OTHER_COLOR_BUTTON);
            EXPECT_EQ(cancelled.offered, wxColour(1, 2, 3));
            EXPECT_TRUE(cancelled.fullChoice);
        }
        EXPECT_TRUE(shown->IsModal()) << "a cancelled answer keeps the palette open";
        EXPECT_FALSE(Config()->Exists("/RecentColor/color0"));
        CStandInColourDialog answered(wxColour(10, 200, 30));
        Press(shown, CColorPickerDialog::ID_OTHER_COLOR_BUTTON);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.GetColor(), wxColour(10, 200, 30));
    // Red 10, green 200 and blue 30 pack to 655360 + 51200 + 30 = 706590.
    EXPECT_EQ(ReadLong("/RecentColor/color0"), (10 << 16) | (200 << 8) | 30);

    // The system dialog's record is kept between uses: the next one starts from its last answer.
    CColorPickerDialog next(*wxBLACK, frame);
    CStandInColourDialog looking(std::nullopt);
    Press(&next, CColorPickerDialog::ID_OTHER_COLOR_BUTTON);
    EXPECT_EQ(looking.offered, *wxBLACK) << "the current colour is offered, not the last answer";
}

TEST_F(ColorPickerDialogs, ThePalettesCloseBoxEndsItWithCancelAndWritesNothing)
{
    CColorPickerDialog dialog(*wxRED, frame, wxID_ANY, "close box test");
    EXPECT_EQ(RunModal(dialog,
                       [](wxDialog* shown) {
                           PumpEvents(100);
                           ClickOn(shown->FindWindow(wxID_CANCEL));
                       }),
              wxID_CANCEL);
    EXPECT_EQ(dialog.GetColor(), *wxRED);
    // The argument makes the count recursive, so an entry in any group would be noticed.
    EXPECT_EQ(Config()->GetNumberOfEntries(true), 0u);
}

TEST_F(ColorPickerDialogs, TheSheetStoresOpacityAsAByteAndShowsItAsPercent)
{
    CColorPickerDialogEx dialog(SolidAlpha(*wxBLACK, 255), frame, wxID_ANY, "sheet test");
    EXPECT_EQ(dialog.GetName(), "ColorPickerDialogEx");
    const int result = RunModal(dialog, [](wxDialog* shown) {
        auto* sheet = static_cast<CColorPickerDialogEx*>(shown);
        EXPECT_EQ(sheet->GetBookCtrl()->GetSelection(), 0);
        EXPECT_EQ(Combo(sheet, CColorPickerDialogEx::ID_SOLID_ALPHA_COMBO)->GetValue(), "100");
        // 50 percent of 255 is 127.5, which is stored as 128, so the conversion rounds and does
        // not cut.
        Combo(sheet, CColorPickerDialogEx::ID_SOLID_ALPHA_COMBO)->SetValue("50");
        Press(sheet, CColorPickerDialogEx::ID_COLOR_BUTTON_START + 24);  // red
        Press(sheet, wxID_OK);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.GetColorInfo(), SolidAlpha(*wxRED, 128));
    // Here the opacity sits above the colour as 0xAARRGGBB. With 0x80 on top the 32-bit value is
    // negative, and the cast gives the same number whether long has 32 or 64 bits.
    EXPECT_EQ(ReadLong("/RecentColorEx/solidColor0"), static_cast<std::int32_t>(0x80ff0000u));

    CColorPickerDialogEx reopened(dialog.GetColorInfo(), frame);
    reopened.Show();
    PumpEvents(50);
    // 128 * 100 / 255 is about 50.2 and shows as 50, so the typed percentage survives the trip
    // through a byte.
    EXPECT_EQ(Combo(&reopened, CColorPickerDialogEx::ID_SOLID_ALPHA_COMBO)->GetValue(), "50");
    // The stored entry is back as a recent swatch that brings the same description.
    ASSERT_NE(reopened.FindWindow(CColorPickerDialogEx::ID_RECENT_SOLID_COLOR_BUTTON_START), nullptr);
    // One choice was recorded, so exactly one recent swatch may appear.
    EXPECT_EQ(reopened.FindWindow(CColorPickerDialogEx::ID_RECENT_SOLID_COLOR_BUTTON_START + 1), nullptr);
}

TEST_F(ColorPickerDialogs, TypedOpacitiesAreHeldWithinZeroToHundred)
{
    PICKER_COLOR_INFO gradient;
    gradient.type = PICKER_COLOR_INFO::LINEAR;
    gradient.colour = *wxRED;
    gradient.colour2 = *wxBLUE;
    CColorPickerDialogEx dialog(gradient, frame, wxID_ANY, "typing test");
    dialog.Show();
    PumpEvents(100);
    // Simulated keys go to whichever window has the focus, so typing would miss the fields if the
    // dialog were not in front.
    ASSERT_TRUE(quillo_test::FocusTopLevel(&dialog));
    struct SCase {
        const char* typed;
        const char* shown;
    };
    // Values outside the range are pulled to the nearest end. A value within it keeps its text as
    // typed, so "007" is not rewritten as "7".
    const SCase cases[] = {{"150", "100"}, {"-5", "0"}, {"70", "70"}, {"007", "007"}, {"99999", "100"}};
    for (int id : {CColorPickerDialogEx::ID_GRAD_ALPHA1_COMBO, CColorPickerDialogEx::ID_GRAD_ALPHA2_COMBO}) {
        wxComboBox* combo = Combo(&dialog, id);
        for (const SCase& c : cases) {
            combo->SetFocus();
            // With everything selected, the typed text replaces the last case's value and is not
            // added to it.
            combo->SelectAll();
            PumpEvents(30);
            wxUIActionSimulator().Text(c.typed);
            PumpEvents(100);
            EXPECT_EQ(combo->GetValue(), c.shown) << "typed " << c.typed << " into " << id;
        }
    }
    // Letters never get in.
    wxComboBox* angle = Combo(&dialog, CColorPickerDialogEx::ID_GRAD_ANGLE_COMBO);
    angle->SetFocus();
    angle->SelectAll();
    // The x is dropped while the digits around it are kept, which leaves 45.
    wxUIActionSimulator().Text("4x5");
    PumpEvents(100);
    EXPECT_EQ(angle->GetValue(), "45");
}

TEST_F(ColorPickerDialogs, TheKindDecidesWhetherTheAngleCanBeSetAndCancelWritesNothing)
{
    PICKER_COLOR_INFO unset;
    unset.type = PICKER_COLOR_INFO::LINEAR;  // both colours unset
    CColorPickerDialogEx dialog(unset, frame, wxID_ANY, "kind test");
    dialog.Show();
    PumpEvents(50);
    EXPECT_EQ(dialog.GetBookCtrl()->GetSelection(), 1);
    // Colours left unset are shown as white and black, so the sheet starts with a usable gradient.
    EXPECT_EQ(ColourButton(&dialog, CColorPickerDialogEx::ID_GRAD_COLOR1_BUTTON)->GetColor(), *wxWHITE);
    EXPECT_EQ(ColourButton(&dialog, CColorPickerDialogEx::ID_GRAD_COLOR2_BUTTON)->GetColor(), *wxBLACK);
    // The gradient's buttons are of type SOLID, so they open the plain palette. Opacity is set in
    // the combo boxes beside them.
    EXPECT_EQ(ColourButton(&dialog, CColorPickerDialogEx::ID_GRAD_COLOR1_BUTTON)->GetColorType(),
              PICKER_COLOR_INFO::SOLID);

    wxComboBox* kind = Combo(&dialog, CColorPickerDialogEx::ID_GRAD_KIND_COMBO);
    wxComboBox* angle = Combo(&dialog, CColorPickerDialogEx::ID_GRAD_ANGLE_COMBO);
    EXPECT_TRUE(angle->IsEnabled());
    // Goes to the circle, back to linear and to the circle again, so both disabling and enabling
    // the angle are exercised.
    for (int selection : {1, 0, 1}) {
        kind->SetSelection(selection);
        // SetSelection from code sends no event, so the one a user's choice would cause is built
        // and sent by hand.
        wxCommandEvent chosen(wxEVT_COMBOBOX, kind->GetId());
        chosen.SetEventObject(kind);
        chosen.SetInt(selection);
        kind->GetEventHandler()->ProcessEvent(chosen);
        EXPECT_EQ(angle->IsEnabled(), selection == 0) << kind->GetValue().utf8_string();
    }
    EXPECT_EQ(kind->GetValue(), "Concentric Circle");
    // The dialog is on screen without a modal loop, so it is hidden before RunModal shows it
    // again.
    dialog.Hide();
    // Shown again, changed and cancelled: nothing is written.
    EXPECT_EQ(RunModal(dialog,
                       [](wxDialog* shown) {
                           Press(shown, CColorPickerDialogEx::ID_COLOR_BUTTON_START + 3);
                           Combo(shown, CColorPickerDialogEx::ID_GRAD_ALPHA1_COMBO)->SetValue("30");
                           Press(shown, wxID_CANCEL);
                       }),
              wxID_CANCEL);
    EXPECT_EQ(Config()->GetNumberOfEntries(true), 0u);
}

TEST_F(ColorPickerDialogs, RecentGradientsNeedAllFourKeysAndComeBackWhole)
{
    // Writes one stored gradient: type 3 comes back as the circle, the colours are opacity and
    // colour packed as 0xAARRGGBB, and 1.5707963 radians are 90 degrees. The second colour goes
    // through a 32-bit cast because 0xcc0000ff does not fit a positive 32-bit integer.
    const auto writeGradient = [&](int i, bool withRadian) {
        Config()->Write(wxString::Format("/RecentColorEx/gradType%d", i), 3L);
        Config()->Write(wxString::Format("/RecentColorEx/gradColor0-%d", i), static_cast<long>(0x33ff0000));
        Config()->Write(wxString::Format("/RecentColorEx/gradColor1-%d", i),
                        static_cast<long>(static_cast<std::int32_t>(0xcc0000ffu)));
        if (withRadian)
            Config()->Write(wxString::Format("/RecentColorEx/gradRadian%d", i), 1.5707963);
    };
    writeGradient(0, false);  // lacks its angle: not shown
    writeGradient(1, true);
    Config()->Write("/RecentColorEx/solidColor0", "not a number");
    Config()->Write("/RecentColorEx/solidColor4", static_cast<long>(0x4000ff00));

    CColorPickerDialogEx dialog(SolidAlpha(*wxWHITE, 255), frame, wxID_ANY, "recent test");
    dialog.Show();
    PumpEvents(50);
    const int grad = CColorPickerDialogEx::ID_RECENT_GRAD_COLOR_BUTTON_START;
    const int solid = CColorPickerDialogEx::ID_RECENT_SOLID_COLOR_BUTTON_START;
    ASSERT_NE(dialog.FindWindow(grad), nullptr);
    // Entry 1 takes the first swatch because entry 0 is incomplete. The solid list is filled the
    // same way, with entry 4 coming first.
    EXPECT_EQ(dialog.FindWindow(grad + 1), nullptr);
    ASSERT_NE(dialog.FindWindow(solid), nullptr);
    EXPECT_EQ(dialog.FindWindow(solid + 1), nullptr);

    Press(&dialog, grad);
    EXPECT_EQ(Combo(&dialog, CColorPickerDialogEx::ID_GRAD_KIND_COMBO)->GetSelection(), 1);
    // The stored bytes become percentages: 0x33 is 51 and 51 / 255 is 20 percent, while 0xcc is
    // 204, or 80 percent.
    EXPECT_EQ(Combo(&dialog, CColorPickerDialogEx::ID_GRAD_ALPHA1_COMBO)->GetValue(), "20");
    EXPECT_EQ(Combo(&dialog, CColorPickerDialogEx::ID_GRAD_ALPHA2_COMBO)->GetValue(), "80");
    EXPECT_EQ(Combo(&dialog, CColorPickerDialogEx::ID_GRAD_ANGLE_COMBO)->GetValue(), "90");
    // The angle is still filled in at 90, but it is locked because a circle has no direction.
    EXPECT_FALSE(Combo(&dialog, CColorPickerDialogEx::ID_GRAD_ANGLE_COMBO)->IsEnabled());
    EXPECT_EQ(ColourButton(&dialog, CColorPickerDialogEx::ID_GRAD_COLOR1_BUTTON)->GetColor(), *wxRED);
    EXPECT_EQ(ColourButton(&dialog, CColorPickerDialogEx::ID_GRAD_COLOR2_BUTTON)->GetColor(), *wxBLUE);

    // The dialog was opened with a solid colour. The gradient page has to be in front when OK is
    // pressed for the gradient to be the answer.
    dialog.GetBookCtrl()->SetSelection(1);
    Press(&dialog, wxID_OK);
    PICKER_COLOR_INFO expected;
    expected.type = PICKER_COLOR_INFO::CIRCLE;
    expected.colour = *wxRED;
    expected.alpha = 51;
    expected.colour2 = *wxBLUE;
    expected.alpha2 = 204;
    // 90 degrees times pi / 180, worked out in double and then cut to float. The angle is kept in
    // the answer although its field is disabled.
    expected.radian = static_cast<float>(90 * 0.017453292519943295);
    EXPECT_EQ(dialog.GetColorInfo(), expected);
    // Written first, over the entry that lacked its angle.
    EXPECT_EQ(ReadLong("/RecentColorEx/gradType0"), 3);
    EXPECT_EQ(ReadLong("/RecentColorEx/gradColor0-0"), 0x33ff0000);
    // Compared with a tolerance because the angle has been through degrees and a float on its way
    // back to the configuration.
    EXPECT_NEAR(Config()->ReadDouble("/RecentColorEx/gradRadian0", -1), 1.5707963, 1e-6);
    EXPECT_EQ(ReadLong("/RecentColorEx/solidColor4"), 0x4000ff00) << "the solid list is left alone";
}

TEST_F(ColorPickerDialogs, AGradientColourButtonOpensThePaletteOverTheSheetAndUpdatesThePreview)
{
    PICKER_COLOR_INFO gradient;
    gradient.type = PICKER_COLOR_INFO::LINEAR;
    gradient.colour = *wxWHITE;
    gradient.colour2 = *wxWHITE;
    CColorPickerDialogEx dialog(gradient, frame);
    auto previewCentre = [&dialog]() {
        // The gradient page's preview: the second 100 x 100 picture of the sheet.
        wxWindowList pictures;
        // A std::function is used because the lambda has to call itself, and a variable declared
        // with auto cannot be named in its own initialiser.
        std::function<void(wxWindow*)> collect = [&](wxWindow* w) {
            if (wxDynamicCast(w, wxStaticBitmap) && w->GetSize() == wxSize(100, 100))
                pictures.push_back(w);
            for (wxWindow* child : w->GetChildren())
                collect(child);
        };
        collect(&dialog);
        // The walk goes depth first in child order, so the last match is the gradient page's
        // picture. Red alone is enough here, since the colours are black, white and the greys
        // between them.
        return static_cast<wxStaticBitmap*>(pictures.back())->GetBitmap().ConvertToImage().GetRed(50, 50);
    };
    quillo_test::CWhileModal answer([&](wxDialog* shown) {
        // The callback runs once for each dialog, and the calls nest: clicking the colour button
        // in the sheet's call opens the palette, whose call lands here and returns before the
        // sheet's goes on.
        if (wxDynamicCast(shown, CColorPickerDialog)) {
            ClickOn(shown->FindWindow(CColorPickerDialog::ID_COLOR_BUTTON_START + 39));  // black
            return;
        }
        EXPECT_EQ(previewCentre(), 255);
        CColorPickerButton* first = ColourButton(shown, CColorPickerDialogEx::ID_GRAD_COLOR1_BUTTON);
        ClickOn(first);  // opens the palette, answered above
        PumpEvents(50);
        EXPECT_EQ(first->GetColor(), *wxBLACK);
        // Halfway between black and white is about 127, well under the 255 seen when both colours
        // were white.
        EXPECT_LT(previewCentre(), 160) << "the preview follows the button's new colour";
        Press(shown, wxID_OK);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(answer.opened, (std::vector<wxString>{"CColorPickerDialogEx", "CColorPickerDialog"}));
    EXPECT_EQ(dialog.GetColorInfo().colour, *wxBLACK);
    // A missing key would read as -99, so 0 proves that black was really written.
    EXPECT_EQ(ReadLong("/RecentColor/color0"), 0) << "the palette records its choice as ever";
}

TEST_F(ColorPickerDialogs, OtherColourOnTheSheetSetsTheSolidColour)
{
    CColorPickerDialogEx dialog(SolidAlpha(*wxBLACK, 64), frame);
    dialog.Show();
    PumpEvents(50);
    {
        CStandInColourDialog cancelled(std::nullopt);
        Press(&dialog, CColorPickerDialogEx::ID_OTHER_COLOR_BUTTON);
        EXPECT_EQ(cancelled.offered, *wxBLACK);
    }
    {
        CStandInColourDialog answered(wxColour(0, 128, 255));
        Press(&dialog, CColorPickerDialogEx::ID_OTHER_COLOR_BUTTON);
    }
    // An answered system dialog closes the palette with OK, but the sheet stays open and only
    // takes the colour over.
    EXPECT_TRUE(dialog.IsShown());
    Press(&dialog, wxID_OK);
    // The opacity of 64 is kept: choosing another colour replaces the colour alone.
    EXPECT_EQ(dialog.GetColorInfo(), SolidAlpha(wxColour(0, 128, 255), 64));
}

TEST_F(ColorPickerDialogs, BothDialogsAsTheUserSeesThem)
{
    Config()->Write("/RecentColor/color0", 0x0078d8L);
    Config()->Write("/RecentColor/color1", 0xff0000L);
    Config()->Write("/RecentColor/color2", 0x009200L);
    Config()->Write("/RecentColorEx/solidColor0", static_cast<long>(0x80ff0000));
    Config()->Write("/RecentColorEx/solidColor1", static_cast<long>(0x200000ff));
    Config()->Write("/RecentColorEx/gradType0", 2L);
    Config()->Write("/RecentColorEx/gradColor0-0", static_cast<long>(static_cast<std::int32_t>(0xffffedacu)));
    Config()->Write("/RecentColorEx/gradColor1-0", static_cast<long>(static_cast<std::int32_t>(0xffb600bbu)));
    Config()->Write("/RecentColorEx/gradRadian0", 0.7853981);

    CColorPickerDialog palette(*wxRED, frame, wxID_ANY, "palette look");
    palette.Move(20, 20);
    palette.Show();
    PumpEvents(150);
    // Three stored colours must give three swatches, the last of them at offset 2.
    EXPECT_NE(palette.FindWindow(CColorPickerDialog::ID_RECENT_COLOR_BUTTON_START + 2), nullptr);
    EXPECT_TRUE(quillo_test::SaveScreenshot(&palette, "widgets-colour-palette.png"));
    palette.Hide();

    // 191 / 255 is about 74.9 percent, so the field should read 75 in the picture.
    PICKER_COLOR_INFO start = SolidAlpha(wxColour(0, 120, 216), 191);
    CColorPickerDialogEx sheet(start, frame, wxID_ANY, "sheet look");
    sheet.Move(20, 20);
    sheet.Show();
    PumpEvents(150);
    EXPECT_TRUE(quillo_test::SaveScreenshot(&sheet, "widgets-colour-sheet-solid.png"));
    // The recent gradient fills the page's controls. The page is then brought to the front
    // explicitly, so the screenshot does not depend on the swatch turning it.
    Press(&sheet, CColorPickerDialogEx::ID_RECENT_GRAD_COLOR_BUTTON_START);
    sheet.GetBookCtrl()->SetSelection(1);
    PumpEvents(150);
    EXPECT_TRUE(quillo_test::SaveScreenshot(&sheet, "widgets-colour-sheet-gradient.png"));
    sheet.Hide();
}
