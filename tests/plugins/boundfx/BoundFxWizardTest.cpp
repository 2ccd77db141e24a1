// The set-up wizards of the adjustable effects, and the initial properties that wizard
// answers and the page size give, for the adjustable effects and every preset.

#include "BoundFxTestKit.h"

#include <sstream>

namespace bound_fx_wizard_test {

using namespace boundfx_test;

namespace {

enum { kSlideIn = 0, kSlideOut = 1, kBoundIn = 2, kBoundOut = 3 };

// One line per page: "id title: text>answer>next | ...".
std::string Describe(const NSfxWizInfo::SWizard& wizard)
{
    std::wostringstream out;
    for (const auto& [id, page] : wizard.pages) {
        out << id << L" " << page.title << L":";
        for (const auto& unit : page.units)
            out << L" " << unit.text << L">" << unit.answer << L">" << unit.next << L" |";
        out << L"\n";
    }
    const std::wstring text = out.str();
    return std::string(text.begin(), text.end());
}

std::string WizardOf(int effect, bool withOrder)
{
    NSfxWizInfo::SWizard wizard;
    EffectAt(effect).GetSfxWizInfo(wizard, withOrder);
    return Describe(wizard);
}

const char* const kOrderPage =
    "264 Order: Normal Order>30>0 | Reverse Order>31>0 | Random>32>0 | All Together>33>0 |\n";

std::map<int, double> InitialProperties(int effect, std::vector<int> answers, wxSize size)
{
    std::map<int, double> properties;
    EXPECT_TRUE(EffectAt(effect).GetInitialProperties(answers, size, properties));
    return properties;
}

}  // namespace

TEST(BoundFxWizard, TheBoundGraphAsksStyleDirectionDistanceOrSizeBoundAndOrder)
{
    const std::string appear =
        "256 Style: Custom>0>257 | Drop>1>0 | Fall>2>0 | Zoom>3>0 | Train>4>0 | Chaos>5>0 |\n"
        "257 Direction: from Up>9>263 | from Down>10>263 | from Left>12>263 | from Right>11>263 | "
        "No Position Change>13>259 |\n"
        "259 Size: Small>18>262 | Large>19>262 | Huge>20>262 |\n"
        "262 Bound: None>21>264 | Weak>22>264 | Middle>23>264 | Strong>24>264 |\n"
        "263 Distance: Far>27>262 | Middle>28>262 | Near>29>262 |\n";
    EXPECT_EQ(WizardOf(kBoundIn, true), appear + kOrderPage);

    const std::string disappear =
        "256 Style: Custom>0>257 | Rise>1>0 | Jump>2>0 | Zoom>3>0 | Train>4>0 | Chaos>5>0 |\n"
        "257 Direction: to Up>9>263 | to Down>10>263 | to Left>12>263 | to Right>11>263 | "
        "No Position Change>13>259 |\n"
        "259 Size: Small>18>262 | Large>19>262 | Huge>20>262 |\n"
        "262 Bound: None>21>0 | Weak>22>0 | Middle>23>0 | Strong>24>0 |\n"
        "263 Distance: Far>27>262 | Middle>28>262 | Near>29>262 |\n";
    EXPECT_EQ(WizardOf(kBoundOut, false), disappear);
}

TEST(BoundFxWizard, TheRadialGraphAsksStyleDirectionItsChangeDistanceMotionSizeAndOrder)
{
    const std::string appear =
        "256 Style: Custom>0>257 | Simple>7>0 | Pop>6>0 | Chaos>5>0 | Train>4>0 | Screw>8>0 |\n"
        "257 Direction: from Up>9>258 | from Down>10>258 | from Left>12>258 | from Right>11>258 | "
        "No Position Change>13>259 |\n"
        "258 Direction Change: None>14>263 | Small>15>263 | Large>16>263 |\n"
        "259 Size: Small>18>264 | Large>19>264 | Huge>20>264 |\n"
        "260 Size: Small>18>264 | No Change>17>264 | Large>19>264 | Huge>20>264 |\n"
        "261 Motion: Linear>25>260 | Bend>26>260 |\n"
        "263 Distance: Far>27>261 | Middle>28>261 | Near>29>261 |\n";
    EXPECT_EQ(WizardOf(kSlideIn, true), appear + kOrderPage);

    const std::string disappear =
        "256 Style: Custom>0>257 | Simple>7>0 | Pop>6>0 | Chaos>5>0 | Train>4>0 | Screw>8>0 |\n"
        "257 Direction: to Up>9>258 | to Down>10>258 | to Left>12>258 | to Right>11>258 | "
        "No Position Change>13>259 |\n"
        "258 Direction Change: None>14>263 | Small>15>263 | Large>16>263 |\n"
        "259 Size: Small>18>0 | Large>19>0 | Huge>20>0 |\n"
        "260 Size: Small>18>0 | No Change>17>0 | Large>19>0 | Huge>20>0 |\n"
        "261 Motion: Linear>25>260 | Bend>26>260 |\n"
        "263 Distance: Far>27>261 | Middle>28>261 | Near>29>261 |\n";
    EXPECT_EQ(WizardOf(kSlideOut, false), disappear);
}

TEST(BoundFxWizard, PresetsHaveNoWizard)
{
    for (std::size_t index = 4; index < NBoundFx::kEffectCount; ++index)
        EXPECT_EQ(WizardOf(int(index), true), "") << index;
}

TEST(BoundFxWizard, CustomAnswersBecomeTheAdjustableEffectsProperties)
{
    // Right, far, strong bounce, normal order on a 200 x 50 page.
    EXPECT_EQ(InitialProperties(kBoundIn, {0, 11, 27, 24, 30}, wxSize(200, 50)), (std::map<int, double>{{0x9000, 0},
                                                                                                        {0x9001, 0},
                                                                                                        {0x9010, 200},
                                                                                                        {0x9034, 10},
                                                                                                        {0x9021, 0},
                                                                                                        {0x9030, 10},
                                                                                                        {0x9033, 50},
                                                                                                        {0x9016, 100},
                                                                                                        {0x6001, 0}}));
    // No position change: no distance, so no crush; large; no bounce.
    const auto still = InitialProperties(kBoundIn, {0, 13, 19, 21}, wxSize(200, 50));
    EXPECT_EQ(still.at(0x9010), 0);
    EXPECT_EQ(still.at(0x9034), 0);
    EXPECT_EQ(still.at(0x9016), 250);
    EXPECT_EQ(still.at(0x9033), 0);
    // Up, large fan, middle distance, bend, no size change, random order on 120 x 60.
    EXPECT_EQ(InitialProperties(kSlideIn, {0, 9, 16, 28, 26, 17, 32}, wxSize(120, 60)),
              (std::map<int, double>{{0x9000, -135},
                                     {0x9001, -45},
                                     {0x9010, 20},
                                     {0x9020, 0},
                                     {0x9016, 100},
                                     {0x9021, 2},
                                     {0x9030, 50},
                                     {0x2120, 0},
                                     {0x6001, 0},
                                     {0x7001, 0}}));
    // The rest side of a disappear effect is its start.
    EXPECT_EQ(InitialProperties(kSlideOut, {0, 9}, wxSize(120, 60)).count(0x7000), 1u);
}

TEST(BoundFxWizard, NoAnswersMoveUpByAThirdOfThePageHeight)
{
    for (int effect : {kSlideIn, kBoundIn}) {
        const auto properties = InitialProperties(effect, {}, wxSize(120, 90));
        EXPECT_EQ(properties.at(0x9000), -90) << effect;
        EXPECT_EQ(properties.at(0x9001), -90) << effect;
        EXPECT_DOUBLE_EQ(properties.at(0x9010), 30) << effect;
    }
}

TEST(BoundFxWizard, StyleAnswersWriteTheStylesValues)
{
    // Integer division of the page: 101 / 4 is 25, 40 / 3 is 13.
    EXPECT_EQ(InitialProperties(kSlideIn, {4}, wxSize(101, 40)).at(0x9010), 25);
    EXPECT_EQ(InitialProperties(kSlideIn, {6}, wxSize(101, 40)).at(0x9010), 13);
    EXPECT_EQ(InitialProperties(kBoundIn, {1}, wxSize(101, 40)).at(0x9010), 13);
    EXPECT_EQ(InitialProperties(kBoundOut, {3}, wxSize(101, 40)), (std::map<int, double>{{0x6001, 0},
                                                                                         {0x9000, 180},
                                                                                         {0x9001, 180},
                                                                                         {0x9010, 25},
                                                                                         {0x9016, 5},
                                                                                         {0x9030, 5},
                                                                                         {0x9033, 0},
                                                                                         {0x9034, 0},
                                                                                         {0x7000, 2}}));
    EXPECT_EQ(InitialProperties(kBoundOut, {5}, wxSize(30, 40)), (std::map<int, double>{{0x2120, 360},
                                                                                        {0x6001, 0},
                                                                                        {0x9000, 1138},
                                                                                        {0x9001, -1138},
                                                                                        {0x9010, 12.5},
                                                                                        {0x9016, 200},
                                                                                        {0x9030, 5},
                                                                                        {0x9033, 0},
                                                                                        {0x9034, 0},
                                                                                        {0x9021, 2},
                                                                                        {0x9036, 2}}));
    EXPECT_EQ(InitialProperties(kSlideOut, {8}, wxSize(30, 40)), (std::map<int, double>{{0x2120, -180},
                                                                                        {0x6001, 0},
                                                                                        {0x7001, 1},
                                                                                        {0x7000, 0},
                                                                                        {0x9000, 0},
                                                                                        {0x9001, 0},
                                                                                        {0x9010, 0},
                                                                                        {0x9016, 1000},
                                                                                        {0x9020, 1},
                                                                                        {0x9021, 0},
                                                                                        {0x9030, 40}}));
}

TEST(BoundFxWizard, PresetsWriteTheirFixedStepsWhateverTheAnswers)
{
    const struct {
        int effect;
        std::map<int, double> properties;
    } cases[] = {
        {4, {{0x9090, 2}, {0x9095, 2}}},                // Drop down
        {7, {{0x9090, 2}, {0x9095, 2}}},                // Fade out downward
        {8, {{0x9090, 1}, {0x9095, 3}}},                // Fall in and bounce
        {12, {{0x9090, 3}, {0x9094, 1}}},               // Fade in by character
        {20, {{0x9090, 3}, {0x9094, 4}}},               // Disappear by character
        {13, {{0x9090, 3}, {0x9093, 3}, {0x9095, 2}}},  // Drop in
        {14, {{0x9090, 1}, {0x9095, 3}}},               // Scatter in
        {15, {{0x9090, 3}, {0x9096, 2}, {0x9095, 2}}},  // Slide-in by character
        {16, {{0x9090, 3}, {0x9093, 5}}},               // Twist in
        {17, {{0x9090, 1}, {0x9095, 2}, {0x9098, 0}}},  // Zoom in by character
        {25, {{0x9090, 1}, {0x9095, 2}, {0x9098, 1}}},  // Zoom out by character
        {18, {{0x9090, 1}, {0x9095, 2}}},               // Train-fade in
        {19, {{0x9090, 2}, {0x9095, 2}}},               // Line up top and bottom
    };
    for (const auto& c : cases)
        EXPECT_EQ(InitialProperties(c.effect, {0, 11, 27}, wxSize(640, 480)), c.properties) << c.effect;
}

}  // namespace bound_fx_wizard_test
