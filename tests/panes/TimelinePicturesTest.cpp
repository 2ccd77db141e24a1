// Which picture and hit code every piece of a timeline row takes: bar kinds by item type,
// bar ends for movable and fixed spans, unit ends, and the eye and folder icons.

#include "panes/TimelinePictures.h"

#include <gtest/gtest.h>

using namespace NTLItemImage;
using P = EPictureSet;

TEST(TimelinePictures, EyeAndFolderIconsPickPictureAndCode)
{
    // The lock outranks the shown flag: a locked eye answers 7 whether shown or not, while an
    // unlocked one answers 5 or 6. Selection adds one to the picture and leaves the code alone.
    // EyeClick cycles on these same three codes, so they must change together.
    struct Case {
        bool shown, locked, selected;
        SIcon expected;
    } eyes[] = {
        {true, false, false, {{P::Eye, 2}, 5}},  {true, false, true, {{P::Eye, 3}, 5}},
        {false, false, false, {{P::Eye, 0}, 6}}, {false, false, true, {{P::Eye, 1}, 6}},
        {true, true, true, {{P::Eye, 5}, 7}},    {false, true, false, {{P::Eye, 4}, 7}},
    };
    for (const Case& c : eyes)
        EXPECT_EQ(EyeIcon(c.shown, c.locked, c.selected), c.expected) << c.shown << c.locked << c.selected;
    EXPECT_EQ(FolderIcon(true, false), (SIcon{{P::Folder, 2}, 8}));
    EXPECT_EQ(FolderIcon(false, true), (SIcon{{P::Folder, 1}, 9}));
}

TEST(TimelinePictures, ItemBarsShowGripsOnlyAtMovableEnds)
{
    // Movable ends take pictures 0 and 2 with codes 1 and 2. An item that dies at the end takes
    // picture 3 and code 3 at both ends, the code of the centre, and so do the video and sound
    // rows here although their dies flag is false. The mask flag changes just the centre picture.
    struct Case {
        int type;
        bool mask, selected, dies;
        SPicture left, centre, right;
        int codes[3];
    } cases[] = {
        {63322, false, false, false, {P::ItemN, 0}, {P::ItemN, 1}, {P::ItemN, 2}, {1, 3, 2}},
        {63322, false, true, true, {P::ItemS, 3}, {P::ItemS, 1}, {P::ItemS, 3}, {3, 3, 3}},
        {63322, true, true, false, {P::ItemS, 0}, {P::MaskCentre, 1}, {P::ItemS, 2}, {1, 3, 2}},
        {8374, false, false, false, {P::ItemN, 3}, {P::VideoCentre, 0}, {P::ItemN, 3}, {3, 3, 3}},
        {13493, false, true, false, {P::ItemS, 3}, {P::SoundCentre, 1}, {P::ItemS, 3}, {3, 3, 3}},
        {18567, false, false, false, {P::ItemN, 3}, {P::SoundCentre, 0}, {P::ItemN, 3}, {3, 3, 3}},
    };
    for (const Case& c : cases) {
        const auto bar = ItemBarFor(c.type, c.mask, c.selected, c.dies);
        EXPECT_EQ(bar->Picture(0), c.left) << c.type;
        EXPECT_EQ(bar->Picture(1), c.centre) << c.type;
        EXPECT_EQ(bar->Picture(2), c.right) << c.type;
        for (int piece = 0; piece < 3; ++piece)
            EXPECT_EQ(bar->CustomDataFor(piece), c.codes[piece]) << c.type << " piece " << piece;
        // A bar has pieces 0 to 2; an index outside them gives no picture, or an image that is not
        // ok, rather than a neighbouring piece.
        EXPECT_FALSE(bar->Picture(3));
        EXPECT_FALSE(bar->Get(-1).IsOk());
    }
}

TEST(TimelinePictures, UnitBarsAnswerOneAndTwoAtTheirEndsWhateverTheyShow)
{
    // The fade's direction swaps the end pictures: 2 and 1 for the fade in, 0 and 2 for the fade
    // out. Selection changes the set of the ends from UnitN to UnitS, but the centre's index
    // within its own set.
    const CAlphaUnit fadeIn(false, true);
    EXPECT_EQ(fadeIn.Picture(0), (SPicture{P::UnitN, 2}));
    EXPECT_EQ(fadeIn.Picture(2), (SPicture{P::UnitN, 1}));
    const CAlphaUnit fadeOut(true, false);
    EXPECT_EQ(fadeOut.Picture(0), (SPicture{P::UnitS, 0}));
    EXPECT_EQ(fadeOut.Picture(1), (SPicture{P::AlphaCentre, 1}));
    EXPECT_EQ(fadeOut.Picture(2), (SPicture{P::UnitS, 2}));
    const CSfxUnit appear(false, false, true);
    EXPECT_EQ(appear.Picture(0), (SPicture{P::UnitN, 2}));
    EXPECT_EQ(appear.Picture(2), (SPicture{P::UnitN, 1}));
    EXPECT_EQ(CMoveUnit(false).Picture(1), (SPicture{P::MoveCentre, 0}));
    // Unit ends keep codes 1 and 2 even where the picture differs, unlike item bars, whose fixed
    // ends answer 3. Code that reads a hit must therefore not infer it from the picture.
    for (const CBase* unit : std::initializer_list<const CBase*>{&fadeIn, &fadeOut, &appear}) {
        EXPECT_EQ(unit->CustomDataFor(0), 1);
        EXPECT_EQ(unit->CustomDataFor(1), 3);
        EXPECT_EQ(unit->CustomDataFor(2), 2);
    }
}

TEST(TimelinePictures, EveryPictureOfTheTablesDecodes)
{
    const SPicture pictures[] = {{P::ItemN, 3},       {P::ItemS, 0},       {P::UnitN, 2},       {P::UnitS, 1},
                                 {P::MaskCentre, 1},  {P::VideoCentre, 0}, {P::SoundCentre, 1}, {P::MoveCentre, 0},
                                 {P::AlphaCentre, 1}, {P::SfxCentre, 0},   {P::Eye, 5},         {P::Folder, 3},
                                 {P::MaskColumn, 1},  {P::MaskEnd, 0}};
    for (const SPicture& p : pictures)
        EXPECT_TRUE(Load(p).IsOk()) << static_cast<int>(p.set) << "/" << p.index;
    // The sizes must agree with the layout's metrics: 16 is the item bar's height and 20 the eye
    // icon's width.
    EXPECT_EQ(Load({P::ItemN, 0}).GetSize(), wxSize(11, 16));
    EXPECT_EQ(Load({P::Eye, 0}).GetSize(), wxSize(20, 16));
    // The eye set ends at index 5, the locked and selected eye, so 6 is the first index without a
    // picture.
    EXPECT_FALSE(Load({P::Eye, 6}).IsOk());
}
