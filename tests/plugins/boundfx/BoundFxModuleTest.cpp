// The built module boundfx.luefc opened as the application opens it: its entry points, the 28
// effects with their ids, names, types, category and property lists, and what it exports.

#include "plugins/EffectTestKit.h"

namespace {

using effect_test::SRegistered;

const std::vector<std::int32_t> kRadialIds = {0x7000, 0x7001, 0x2120, 0x6001, 0x9000, 0x9001,
                                              0x9010, 0x9016, 0x9020, 0x9021, 0x9030, 0x9040};
const std::vector<std::int32_t> kBoundInIds = {0x7000, 0x7001, 0x2120, 0x6001, 0x9000, 0x9001, 0x9010,
                                               0x9016, 0x9021, 0x9030, 0x9040, 0x9033, 0x9034, 0x9035};
const std::vector<std::int32_t> kBoundOutIds = {0x7000, 0x7001, 0x2120, 0x6001, 0x9000, 0x9001, 0x9010,
                                                0x9016, 0x9021, 0x9030, 0x9040, 0x9033, 0x9034, 0x9036};
const std::vector<std::int32_t> kGapDistance = {0x9090, 0x9095};
const std::vector<std::int32_t> kZoom = {0x9090, 0x9095, 0x9098};
const std::vector<std::int32_t> kSimple = {0x9090, 0x9094};
const std::vector<std::int32_t> kPop = {0x9090, 0x9093, 0x9095};
const std::vector<std::int32_t> kTrain = {0x9090, 0x9096, 0x9095};
const std::vector<std::int32_t> kScrew = {0x9090, 0x9093};

const std::vector<SRegistered> kRegistry = {
    {0, 0x43E9D8A0, L"Slide-in", 1, kRadialIds},
    {1, 0x441E5704, L"Slide-out", 2, kRadialIds},
    {2, 0x4489231D, L"Bound-in", 1, kBoundInIds},
    {3, 0x44892326, L"Bound-out", 2, kBoundOutIds},
    {4, 0x465E7B30, L"Drop down", 1, kGapDistance},
    {5, 0x465E7B31, L"Rise up", 1, kGapDistance},
    {6, 0x465E7B32, L"Fade out upward", 2, kGapDistance},
    {7, 0x465E7B33, L"Fade out downward", 2, kGapDistance},
    {8, 0x46569396, L"Fall in and bounce", 1, kGapDistance},
    {9, 0x465E7B40, L"Drop", 1, kGapDistance},
    {10, 0x465693A6, L"Launch up random", 2, kGapDistance},
    {11, 0x465E7B41, L"Fade up and down", 2, kGapDistance},
    {12, 0x46569390, L"Fade in by character", 1, kSimple},
    {13, 0x46569391, L"Drop in", 1, kPop},
    {14, 0x46569392, L"Scatter in", 1, kGapDistance},
    {15, 0x46569393, L"Slide-in by character", 1, kTrain},
    {16, 0x46569394, L"Twist in", 1, kScrew},
    {17, 0x46569397, L"Zoom in by character", 1, kZoom},
    {18, 0x46569398, L"Train-fade in", 1, kGapDistance},
    {19, 0x46569399, L"Line up top and bottom", 1, kGapDistance},
    {20, 0x465693A0, L"Disappear by character", 2, kSimple},
    {21, 0x465693A1, L"Launch-fade out", 2, kPop},
    {22, 0x465693A2, L"Scatter-fade out", 2, kGapDistance},
    {23, 0x465693A3, L"Slide-out by character", 2, kTrain},
    {24, 0x465693A4, L"Twist out", 2, kScrew},
    {25, 0x465693A7, L"Zoom out by character", 2, kZoom},
    {26, 0x465693A8, L"Train-fade out", 2, kGapDistance},
    {27, 0x465693A9, L"Train-fade out", 2, kGapDistance},
};

class BoundFxModule : public effect_test::CModuleTest {
protected:
    BoundFxModule() : CModuleTest(BOUNDFX_MODULE_PATH) {}
};

}  // namespace

TEST_F(BoundFxModule, OffersTheTwentyEightEffectsInTheirOrderWithIdsNamesTypesAndProperties)
{
    ExpectOffers(kRegistry);
}

TEST_F(BoundFxModule, EndsItsListAtIndexTwentyEightAndKeepsEachEffectAtItsIndex)
{
    ExpectListEndsAt(28);
}

TEST(BoundFxModuleFile, ExportsOnlyItsTwoEntryPoints)
{
    EXPECT_EQ(effect_test::ExportedSymbols(BOUNDFX_MODULE_PATH),
              (std::set<std::string>{"T GetEffect", "T GetEffectInterface"}));
}
