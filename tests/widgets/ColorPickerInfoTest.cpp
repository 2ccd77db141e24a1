// The colour description's equality and validity, the size of a colour button's label bitmap,
// the placing of a dialog beside its button, and the dialogs' opacity conversions.

#include "widgets/ColorPickerButton.h"
#include "widgets/ColorPickerDialog.h"
#include "widgets/DialogPositioner.h"

#include <gtest/gtest.h>

namespace {

PICKER_COLOR_INFO Gradient()
{
    PICKER_COLOR_INFO info;
    info.type = PICKER_COLOR_INFO::LINEAR;
    info.colour = wxColour(10, 20, 30);
    info.colour2 = wxColour(200, 100, 0);
    info.alpha = 40;
    info.alpha2 = 250;
    info.radian = 1.0f;
    return info;
}

}  // namespace

TEST(ColorPickerInfo, EqualityComparesEveryFieldWhateverTheKindAndAnglesWithinATolerance)
{
    const PICKER_COLOR_INFO base = Gradient();
    EXPECT_EQ(base, Gradient());

    PICKER_COLOR_INFO close = base;
    close.radian += 0.000001f;
    EXPECT_EQ(base, close) << "a radian difference of 0.000001 is no difference";

    struct SChange {
        const char* what;
        void (*apply)(PICKER_COLOR_INFO&);
    };
    const SChange changes[] = {
        {"kind", [](PICKER_COLOR_INFO& i) { i.type = PICKER_COLOR_INFO::CIRCLE; }},
        {"colour", [](PICKER_COLOR_INFO& i) { i.colour = wxColour(10, 20, 31); }},
        {"colour's own alpha byte", [](PICKER_COLOR_INFO& i) { i.colour = wxColour(10, 20, 30, 254); }},
        {"alpha", [](PICKER_COLOR_INFO& i) { i.alpha = 41; }},
        {"colour2", [](PICKER_COLOR_INFO& i) { i.colour2 = wxColour(); }},
        {"alpha2", [](PICKER_COLOR_INFO& i) { i.alpha2 = 0; }},
        {"radian", [](PICKER_COLOR_INFO& i) { i.radian += 0.0001f; }},
    };
    for (const SChange& change : changes) {
        PICKER_COLOR_INFO other = base;
        change.apply(other);
        EXPECT_NE(base, other) << change.what;
    }
    // A solid description still compares its unused second colour.
    PICKER_COLOR_INFO solidA, solidB;
    solidA.colour = solidB.colour = *wxRED;
    solidB.colour2 = *wxBLUE;
    EXPECT_NE(solidA, solidB);
}

TEST(ColorPickerInfo, SolidKindsNeedTheFirstColourGradientsBothAndOtherKindsAreInvalid)
{
    struct SCase {
        int type;
        bool colour, colour2, ok;
    };
    const SCase cases[] = {
        {0, true, false, true},  {0, false, true, false}, {1, true, false, true},  {1, false, false, false},
        {2, true, true, true},   {2, true, false, false}, {2, false, true, false}, {3, true, true, true},
        {3, true, false, false}, {-1, true, true, false}, {4, true, true, false},
    };
    for (const SCase& c : cases) {
        PICKER_COLOR_INFO info;
        info.type = static_cast<PICKER_COLOR_INFO::TYPE>(c.type);
        if (c.colour)
            info.colour = *wxGREEN;
        if (c.colour2)
            info.colour2 = *wxBLUE;
        EXPECT_EQ(NColorPickerLibrary::IsPickerColorInfoOk(info), c.ok)
            << "kind " << c.type << " colour " << c.colour << " colour2 " << c.colour2;
    }
}

TEST(ColorPickerInfo, TheButtonBitmapIsTheButtonLessItsBlankNeverBelowTheArrowNorWrapped)
{
    struct SCase {
        wxSize button;
        unsigned blankW, blankH, arrow;
        wxSize bitmap;
    };
    const SCase cases[] = {
        {{40, 20}, 6, 6, 6, {34, 14}},
        {{60, 20}, 6, 6, 0, {54, 14}},
        {{3, 3}, 6, 6, 6, {12, 6}},  // narrower than the blank: the minimum, not a wrapped width
        {{3, 3}, 6, 6, 0, {1, 1}},   // never an empty bitmap
        {{0, 0}, 4000000000u, 4000000000u, 2, {4, 2}},
        {{10, 10}, 0, 0, 8, {16, 10}},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(NColorPickerLibrary::ButtonBitmapSize(c.button, c.blankW, c.blankH, c.arrow), c.bitmap)
            << c.button.x << "x" << c.button.y << " arrow " << c.arrow;
    }
}

TEST(DialogPositioner, TakesTheFirstCornerThatFitsTheDisplayElseCentres)
{
    const wxRect display(0, 0, 1000, 800);
    const wxSize dialog(200, 300);
    struct SCase {
        const char* where;
        wxRect anchor;
        wxSize size;
        wxPoint corner;
    };
    const SCase cases[] = {
        {"room below: under the button, sharing its last row", {100, 100, 40, 20}, dialog, {100, 119}},
        {"bottom edge: above", {100, 700, 40, 20}, dialog, {100, 400}},
        {"right edge: right-aligned below", {900, 100, 40, 20}, dialog, {739, 119}},
        {"bottom-right corner: above, right-aligned", {950, 770, 40, 20}, dialog, {789, 470}},
        {"a tall button at the right edge: to its left", {960, 10, 40, 780}, dialog, {760, 10}},
        {"no corner fits a big dialog beside a mid button: centred", {480, 390, 40, 20}, {600, 500}, {200, 150}},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(NDialogPositioner::PlaceBeside(c.anchor, c.size, display), c.corner) << c.where;
    // A display that does not start at the origin: corners are tested against it.
    EXPECT_EQ(NDialogPositioner::PlaceBeside(wxRect(1010, 5, 40, 20), dialog, wxRect(1000, 0, 800, 600)),
              wxPoint(1010, 24));
}

TEST(ColorPickerDialogEx, OpacityConvertsBetweenBytesAndPercentRoundingHalvesUp)
{
    const std::pair<int, int> bytesToPercent[] = {{0, 0}, {1, 0}, {2, 1}, {128, 50}, {127, 50}, {254, 100}, {255, 100}};
    for (auto [byte, percent] : bytesToPercent)
        EXPECT_EQ(CColorPickerDialogEx::convertAlpha255To100(byte), percent) << byte;
    const std::pair<int, int> percentToBytes[] = {{0, 0}, {1, 3}, {10, 26}, {50, 128}, {99, 252}, {100, 255}};
    for (auto [percent, byte] : percentToBytes)
        EXPECT_EQ(CColorPickerDialogEx::convertAlpha100To255(percent), byte) << percent;
}
