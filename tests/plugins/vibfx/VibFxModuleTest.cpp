// The built module vibfx.luefc opened as the application opens it: its entry points, the 32
// effects with their ids, names, types, category and property lists, and what it exports.

#include "plugins/EffectTestKit.h"

namespace vib_fx_module_test {

namespace {

using effect_test::SRegistered;

const std::vector<std::int32_t> kPulse = {0x9050, 0x9051, 0x9052};
const std::vector<std::int32_t> kZoomIn = {0x9051, 0x7000, 0x7001, 0x2120, 0x9060};
const std::vector<std::int32_t> kZoomOut = {0x9051, 0x7000, 0x7001, 0x2120, 0x9061};
const std::vector<std::int32_t> kSpinIn = {0x9053, 0x9054, 0x7000, 0x7001, 0x9060};
const std::vector<std::int32_t> kSpinOut = {0x9053, 0x9054, 0x7000, 0x7001, 0x9061};
const std::vector<std::int32_t> kSlide = {0x9068};
const std::vector<std::int32_t> kBlurIn = {0x9051, 0x7000, 0x7001, 0x9052, 0x9060};
const std::vector<std::int32_t> kBlurOut = {0x9051, 0x7000, 0x7001, 0x9052, 0x9061};
const std::vector<std::int32_t> kBlurSlide = {0x9051, 0x9098};
const std::vector<std::int32_t> kShade = {0x9069};
const std::vector<std::int32_t> kSlice = {0x9053, 0x9069};

const std::vector<SRegistered> kRegistry = {
    {0, 0x464D5CE5, L"Pop-out", 3, kPulse},
    {1, 0x464D5CE7, L"Tilt", 3, {0x9050, 0x2120}},
    {2, 0x464D5CE8, L"Sway", 3, {0x9050, 0x2116, 0x9053}},
    {3, 0x464D5CE6, L"Shake", 3, {0x9050, 0x9062, 0x9051}},
    {4, 0x46623CD1, L"Rotate", 3, {0x9054, 0x9099}},
    {5, 0x46623CD0, L"Spin", 3, {0x9054, 0x9063}},
    {6, 0x46623CD2, L"Shiver", 3, {0x909A, 0x909B, 0x909C, 0x909D, 0x909E, 0x909F}},
    {7, 0x464D5CD5, L"Blur", 3, kPulse},
    {8, 0x46517132, L"Fade in back", 1, kZoomIn},
    {9, 0x46517133, L"Fade in front", 1, kZoomIn},
    {10, 0x46517134, L"Fade out back", 2, kZoomOut},
    {11, 0x46517135, L"Fade out front", 2, kZoomOut},
    {12, 0x4653A800, L"Fade in spinning", 1, kSpinIn},
    {13, 0x4653A801, L"Fade out spinning", 2, kSpinOut},
    {14, 0x465420A6, L"Slide-fade in right", 1, kSlide},
    {15, 0x465420A8, L"Slide-fade in left", 1, kSlide},
    {16, 0x465420A7, L"Slide-fade out right", 2, kSlide},
    {17, 0x465420A9, L"Slide-fade out left", 2, kSlide},
    {18, 0x46517136, L"Blur in", 1, kBlurIn},
    {19, 0x46517137, L"Blur out", 2, kBlurOut},
    {20, 0x465420B6, L"Blur-slide in", 1, kBlurSlide},
    {21, 0x465420B9, L"Blur-slide out", 2, kBlurSlide},
    {22, 0x46552F11, L"Shade in downward", 1, kShade},
    {23, 0x46552F12, L"Shade in from the right", 1, kShade},
    {24, 0x46552F13, L"Shade in from the left", 1, kShade},
    {25, 0x46552F14, L"Shade in upward", 1, kShade},
    {26, 0x46552F16, L"Shade out upward", 2, kShade},
    {27, 0x46552F17, L"Shade out to the right", 2, kShade},
    {28, 0x46552F18, L"Shade out to the left", 2, kShade},
    {29, 0x46552F19, L"Shade out downward", 2, kShade},
    {30, 0x46552F10, L"Slice in", 1, kSlice},
    {31, 0x46552F15, L"Slice out", 2, kSlice},
};

class VibFxModule : public effect_test::CModuleTest {
protected:
    VibFxModule() : CModuleTest(VIBFX_MODULE_PATH) {}
};

}  // namespace

TEST_F(VibFxModule, OffersTheThirtyTwoEffectsInTheirOrderWithIdsNamesTypesAndProperties)
{
    ExpectOffers(kRegistry);
    for (const SRegistered& row : kRegistry) {
        NSfxWizInfo::SWizard wizard;
        m_getEffect(row.index)->GetSfxWizInfo(wizard, true);
        EXPECT_TRUE(wizard.pages.empty()) << "no wizard pages for " << row.index;
    }
}

TEST_F(VibFxModule, EndsItsListAtIndexThirtyTwoAndKeepsEachEffectAtItsIndex)
{
    ExpectListEndsAt(32);
    EXPECT_EQ(std::wstring(m_getEffect(31)->GetName()), L"Slice out");
}

TEST(VibFxModuleFile, ExportsOnlyItsTwoEntryPoints)
{
    EXPECT_EQ(effect_test::ExportedSymbols(VIBFX_MODULE_PATH),
              (std::set<std::string>{"T GetEffect", "T GetEffectInterface"}));
}

}  // namespace vib_fx_module_test
