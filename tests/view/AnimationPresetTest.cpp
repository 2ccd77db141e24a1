// The animation preset table, the button grid's filter and layout, the dialog's size clamps,
// the modifiers the presets make (offsets, turns, effects and special moves on a page), and
// the pictures the thumbnail generator draws.

#include "view/animation/AnimationDialog.h"
#include "view/animation/AnimationModifier.h"
#include "view/animation/AnimationSettingInfo.h"

#include "AnimationHostKit.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <set>
#include <unistd.h>

using namespace quillo_test;
using S = SAnimationSettingInfo;

// The tests from here on call lookups, layout functions and modifiers directly and open no dialog.
// They lean on one property checked first: the table can be walked by index from zero until the
// lookup returns null. Later tests walk it that way to reach every preset's modifier and to work
// out which pictures must exist. Only the last test leaves the process, running the generator
// program on a temporary folder.
TEST(AnimationPresets, TheTableHoldsSeventyPresetsWithDistinctIdsAtTheirOwnIndexes)
{
    std::set<int> ids;
    for (int i = 0; i < S::kCount; ++i) {
        const S* info = S::FromIndex(i);
        ASSERT_NE(info, nullptr) << i;
        EXPECT_EQ(info->GetIndex(), i);
        // Compares pointers, so the lookup by id must return the very table entry and not an equal
        // one. Two presets sharing an id would fail here for at least one of them.
        EXPECT_EQ(S::FromId(info->GetId()), info);
        ids.insert(info->GetId());
    }
    // Written as a number rather than kCount, so adding or removing a preset fails here until the
    // count is changed on purpose.
    EXPECT_EQ(ids.size(), 70u);

    // "Blur in" is (6100, 0x1014, 12, ..., 0x20005, 3, 80): parameter type 5, default 2.
    const S* blurIn = S::FromIndex(12);
    EXPECT_EQ(blurIn->GetName(), "Blur in");
    EXPECT_EQ(blurIn->GetId(), 0x1014);
    EXPECT_EQ(blurIn->GetTypeNum(), 6100);
    EXPECT_EQ(blurIn->GetParamType(), 5u);
    // The default counts variants from zero: type 5 has the labels "Horizontally", "Vertically"
    // and "Both", so 2 means "Both".
    EXPECT_EQ(blurIn->GetDefaultParamValue(), 2);
    EXPECT_EQ(blurIn->GetAniType(), S::ani_Effect);
    EXPECT_EQ(blurIn->GetMinSwfVer(), 80);
}

TEST(AnimationPresets, LookupsOutsideTheTableAnswerNone)
{
    // One past the last index. Loops that run until the lookup returns null depend on this answer
    // to stop.
    EXPECT_EQ(S::FromIndex(70), nullptr);
    EXPECT_EQ(S::FromIndex(-1), nullptr);
    EXPECT_EQ(S::FromId(0), nullptr);
    ASSERT_NE(S::FromId(0x8011), nullptr);
    EXPECT_EQ(S::FromId(0x8011)->GetName(), "Wavy upward");
}

TEST(AnimationPresets, AVariantListBelongsToEachParameterTypeFromOneToFive)
{
    // The order of the labels matters, because a label's position is the variant number handed to
    // the modifier. "To the left" is 1, and preset 0x8012 with variant 1 moves by -96.
    const struct {
        int type;
        std::vector<wxString> labels;
    } cases[] = {
        {0, {}},
        {1, {"To the right", "To the left"}},
        {2, {"Clockwise", "Counterclockwise"}},
        {3, {"Do not rotate", "Clockwise", "Counterclockwise"}},
        {4, {"Horizontally", "Vertically"}},
        {5, {"Horizontally", "Vertically", "Both"}},
        {6, {}},
        {-1, {}},
    };
    for (const auto& c : cases) {
        const wxArrayString labels = GetLabels(c.type);
        EXPECT_EQ(std::vector<wxString>(labels.begin(), labels.end()), c.labels) << c.type;
    }
}

TEST(AnimationPresets, PicturePathsFollowTheFileNamePatternsInTheThumbnailFolder)
{
    {
        // The folder is replaced only while this object lives. The check after the block therefore
        // also shows that the default folder comes back.
        const CScopedThumbnailFolder pictures("/pictures");
        EXPECT_EQ(ThumbnailPath(0x1001), "/pictures/1001.gif");
        EXPECT_EQ(S::FromId(0x1005)->GetPreviewPath(1), "/pictures/1005_01.gif");
        EXPECT_EQ(ThumbnailPath(0x9013, 2), "/pictures/9013_02.gif");
        EXPECT_EQ(ThumbnailPath(wxString(kIdlePreviewFile)), "/pictures/0.gif");
    }
    EXPECT_TRUE(GetThumbnailFolder().EndsWith("/effectThumbnails"));
}

TEST(AnimationPresets, EachKindOffersItsButtonsAndTheBlurPresetsOnlyFromFlashPlayerEight)
{
    const int kinds[] = {S::type_Appear, S::type_Disappear, S::type_Move, S::type_Emphasis};
    const struct {
        int target;
        size_t counts[4];
    } cases[] = {
        {90, {22, 22, 18, 8}}, {80, {22, 22, 18, 8}}, {70, {20, 20, 18, 7}},
        {21, {20, 20, 18, 7}}, {11, {20, 20, 18, 7}},
    };
    // A filter of 0 lets every animation type through. Version 90 offers 22 + 22 + 18 + 8 = 70,
    // the whole table; version 70 offers 65, losing two appear, two disappear and one emphasis
    // preset.
    for (const auto& c : cases)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(PresetsFor(kinds[k], 0, c.target).size(), c.counts[k]) << c.target << " " << kinds[k];
    // The filter keeps one animation type: the appear kind has one fade.
    EXPECT_EQ(PresetsFor(S::type_Appear, S::ani_Fade, 90).size(), 1u);
}

TEST(AnimationPresets, ButtonsFlowInRowsAndWrapAtTheWidth)
{
    const std::vector<wxSize> sizes(4, wxSize(100, 80));
    int bottom = 0;
    // Room for two per row: 5 + 100 + 5 + 100 = 210 <= 220.
    EXPECT_EQ(LayoutAnimationButtons(sizes, 220, wxPoint(5, 5), &bottom),
              (std::vector<wxPoint>{{5, 5}, {110, 5}, {5, 90}, {110, 90}}));
    // The height is measured from the starting y, not from zero: the second row starts at 5 + 80 +
    // 5 = 90 and ends at 170, and 170 - 5 = 165.
    EXPECT_EQ(bottom, 165);
    // Scrolled down by 40 pixels: everything moves up, the content height stays.
    EXPECT_EQ(LayoutAnimationButtons(sizes, 220, wxPoint(5, -35), &bottom)[2], wxPoint(5, 50));
    // The second row now ends at 50 + 80 = 130, and 130 - (-35) is again 165, so scrolling cannot
    // change the scroll range.
    EXPECT_EQ(bottom, 165);
    // Narrower than one button: one per row, every one at x = 5.
    for (const wxPoint& at : LayoutAnimationButtons(sizes, 60, wxPoint(5, 5), &bottom))
        EXPECT_EQ(at.x, 5);
}

TEST(AnimationPresets, TheStoredDialogSizeIsClampedBetweenTheMinimumAndTheScreen)
{
    const wxSize screen(1280, 1024);
    EXPECT_EQ(CAnimationDialog::ClampSize(5000, 5000, screen), screen);
    EXPECT_EQ(CAnimationDialog::ClampSize(100, 100, screen), wxSize(570, 430));
    EXPECT_EQ(CAnimationDialog::ClampSize(839, 600, screen), wxSize(839, 600));
    // Each side is clamped by itself: a negative width rises to the minimum while the largest
    // 32-bit height drops to the screen's.
    EXPECT_EQ(CAnimationDialog::ClampSize(-7, 0x7fffffffL, screen), wxSize(570, 1024));
}

TEST(AnimationPresets, GifDelaysBelowTwentyMillisecondsPlayAtAHundred)
{
    EXPECT_EQ(CMyAnimeCtrl::EffectiveDelay(0), 100);
    EXPECT_EQ(CMyAnimeCtrl::EffectiveDelay(19), 100);
    EXPECT_EQ(CMyAnimeCtrl::EffectiveDelay(20), 20);
    EXPECT_EQ(CMyAnimeCtrl::EffectiveDelay(90), 90);
    // A negative delay must stay negative and not be raised to 100, since wxWidgets uses -1 for a
    // frame that is shown forever.
    EXPECT_LT(CMyAnimeCtrl::EffectiveDelay(-1), 0);
}

namespace {

// Offsets are in pixels with y growing downwards, turns are whole and signed, and a special id of
// 0 means a motion without a shape.
struct SMoveExpect {
    int id;
    int param;
    double x, y;
    int turns;
    int special;
};

}  // namespace

// On a 480 x 270 page a fifth is 96 x 54.
TEST(AnimationModifiers, EveryMotionPresetMovesByAFifthOfThePage)
{
    // What variant 1 reverses depends on the preset: the x offset for 0x8003, the turn alone for
    // 0x8004, and both for 0x8006.
    const SMoveExpect cases[] = {
        {0x8001, 0, 0, -54, 0, 0},  {0x8002, 0, 0, 54, 0, 0},   {0x8003, 0, 96, 0, 0, 0},   {0x8003, 1, -96, 0, 0, 0},
        {0x8004, 0, 0, -54, 1, 0},  {0x8004, 1, 0, -54, -1, 0}, {0x8005, 1, 0, 54, -1, 0},  {0x8006, 0, 96, 0, 1, 0},
        {0x8006, 1, -96, 0, -1, 0}, {0x8011, 0, 0, -54, 0, 1},  {0x8012, 1, -96, 0, 0, 1},  {0x8013, 0, 0, 54, 0, 1},
        {0x8021, 0, 0, -54, 0, 2},  {0x8022, 0, 96, 0, 0, 2},   {0x8023, 0, 0, 54, 0, 2},   {0x8031, 0, 0, -54, 0, 10},
        {0x8032, 1, -96, 0, 0, 10}, {0x8033, 0, 0, 54, 0, 10},  {0x8035, 0, 0, -54, 0, 11}, {0x8036, 0, 96, 0, 0, 11},
        {0x8037, 0, 0, 54, 0, 11},
    };
    for (const auto& c : cases) {
        // The cast asks for the general move class, so presets with a special move must be
        // reachable through it as well.
        const auto modifier = std::dynamic_pointer_cast<CMoveAnimationModifier>(
            CAnimationModifier::FromId(wxSize(480, 270), c.id, c.param));
        ASSERT_NE(modifier, nullptr) << std::hex << c.id;
        EXPECT_EQ(modifier->GetOffset(), luwx::geom::CPointF(c.x, c.y)) << std::hex << c.id;
        EXPECT_EQ(modifier->GetTurns(), c.turns) << std::hex << c.id;
        EXPECT_EQ(modifier->GetSpecialMoveId(), c.special) << std::hex << c.id;
    }
    // Fifths are whole pixels, truncated: 483 / 5 = 96, 274 / 5 = 54.
    const auto odd =
        std::dynamic_pointer_cast<CMoveAnimationModifier>(CAnimationModifier::FromId(wxSize(483, 274), 0x8003, 1));
    // Truncation goes towards zero: -96.6 becomes -96, where rounding down would give -97.
    EXPECT_EQ(odd->GetOffset(), luwx::geom::CPointF(-96, 0));
}

TEST(AnimationModifiers, EffectPresetsPickTheirEffectAndPassTheVariantOrZero)
{
    // A variant is used in one of two ways. For 0x1005 it selects between two effects and 0 is
    // passed on; for 0x1014 the effect stays the same and the variant itself is passed.
    const struct {
        int id;
        int param;
        int effect;
        int passed;
    } cases[] = {
        {0x1005, 0, 0x465420A8, 0}, {0x1005, 1, 0x465420A6, 0}, {0x1014, 1, 0x46517136, 1}, {0x1002, 2, 0x46517133, 2},
        {0x1011, 1, 0x46552F12, 0}, {0x1010, 1, 0x46552F11, 0}, {0x2005, 1, 0x465420A9, 0}, {0x2011, 0, 0x46552F18, 0},
        {0x2034, 0, 0x465693A9, 0}, {0x9001, 2, 0x464D5CE5, 2}, {0x9013, 1, 0x464D5CD5, 1},
    };
    for (const auto& c : cases) {
        const auto modifier = std::dynamic_pointer_cast<CSfxAnimationModifier>(
            CAnimationModifier::FromId(wxSize(480, 270), c.id, c.param));
        ASSERT_NE(modifier, nullptr) << std::hex << c.id;
        EXPECT_EQ(modifier->GetEffectId(), c.effect) << std::hex << c.id;
        EXPECT_EQ(modifier->GetParam(), c.passed) << std::hex << c.id;
    }
    EXPECT_NE(std::dynamic_pointer_cast<CFadeInAnimationModifier>(CAnimationModifier::FromId(wxSize(1, 1), 0x1001, 0)),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<CFadeOutAnimationModifier>(CAnimationModifier::FromId(wxSize(1, 1), 0x2001, 0)),
              nullptr);
    // 0x8034 lies between the valid ids 0x8033 and 0x8035, so a range check on ids would not be
    // enough.
    for (const int unknown : {0, 0x1000, 0x8034, 0x9005, -1})
        EXPECT_EQ(CAnimationModifier::FromId(wxSize(480, 270), unknown, 0), nullptr) << unknown;
    // Every preset of the table has a modifier.
    for (int i = 0; const S* info = S::FromIndex(i); ++i)
        EXPECT_NE(CAnimationModifier::FromId(wxSize(480, 270), info->GetId(), 0), nullptr) << info->GetName();
}

TEST(AnimationModifiers, AShapedMotionTakesTheItemsPlaceAndTurnPlusTheOffsetAndWholeTurns)
{
    auto item = CLuRectItem::New();
    item->SetPos(luwx::geom::CPointF(100, 50));
    item->SetRotation(0.5);
    auto unit = CLuMoveUnit::New();
    CMoveSpecialAnimationModifier(-96, 0, 1).Modify(unit, item);
    EXPECT_EQ(unit->GetPos(), luwx::geom::CPointF(4, 50));
    EXPECT_NEAR(unit->GetRotation(), 0.5, 1e-6);  // the model keeps rotations as floats
    EXPECT_EQ(unit->GetSpecialMoveId(), 1);
    // The same unit is modified again to show that nothing accumulates: x is 100 + 96 = 196,
    // counted from the item and not from the unit's earlier 4, and the special move id returns to
    // 0.
    CMoveAnimationModifier(96, 0, -1).Modify(unit, item);
    EXPECT_EQ(unit->GetPos(), luwx::geom::CPointF(196, 50));
    // Rotations are in radians, so one turn backwards subtracts two pi.
    EXPECT_NEAR(unit->GetRotation(), 0.5 - 6.283185307179586, 1e-6);
    EXPECT_EQ(unit->GetSpecialMoveId(), 0);
}

namespace {

// The generator's output folder read back: file name → bytes.
std::map<std::string, std::string> Generate(const std::filesystem::path& folder)
{
    // Clears leftovers so that only this run's files are counted. The folder is then absent, and
    // the generator has to create it along with its parents.
    std::filesystem::remove_all(folder);
    const std::string command = std::string(QUILLO_THUMBNAIL_GENERATOR) + " '" + folder.string() + "'";
    // A fatal ASSERT cannot be used in a function that returns a value, so a failed run is
    // recorded and the function goes on.
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::remove_all(folder);
    return files;
}

}  // namespace

// The generator makes "0.gif", a thumbnail per preset and a preview per variant (one for a
// preset without variants), all GIF files, and the same bytes on every run.
TEST(AnimationThumbnails, TheGeneratorDrawsEveryPictureTheDialogLoadsAndTheSameBytesEachTime)
{
    // The process id keeps test runs going on at the same time out of each other's folders.
    const auto base = std::filesystem::temp_directory_path() / ("quillo-thumbs-" + std::to_string(::getpid()));
    const auto first = Generate(base / "first");
    std::set<std::string> expected{"0.gif"};
    for (int i = 0; const S* info = S::FromIndex(i); ++i) {
        expected.insert(wxString::Format("%04x.gif", info->GetId()).utf8_string());
        // A preset without labels still gets one preview, numbered 00. For 0x1014, with three
        // labels, the names are 1014.gif and 1014_00.gif to 1014_02.gif.
        const size_t variants = std::max<size_t>(1, GetLabels(static_cast<int>(info->GetParamType())).size());
        for (size_t v = 0; v < variants; ++v)
            expected.insert(wxString::Format("%04x_%02x.gif", info->GetId(), static_cast<int>(v)).utf8_string());
    }
    std::set<std::string> names;
    for (const auto& [name, bytes] : first) {
        names.insert(name);
        EXPECT_EQ(bytes.substr(0, 6), "GIF89a") << name;
    }
    // Comparing whole sets catches a missing picture as well as one that belongs to no preset.
    EXPECT_EQ(names, expected);
    // Comparing inside EXPECT_TRUE keeps a failure from printing the raw bytes of every picture.
    EXPECT_TRUE(first == Generate(base / "second"));
    std::filesystem::remove_all(base);
}
