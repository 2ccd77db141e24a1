// Composer colours and fill styles: clamping and rounding of components, the packed and
// foreign forms, gradient stops, model gradients taken over, alpha scaling and deep copies.

#include "composer/Colour.h"
#include "composer/FillStyle.h"

#include "ComposerTestKit.h"

#include "model/fills/LuColorBase.h"
#include "model/store/PropId.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace NImageBuilder;

namespace {

void ExpectRGBA(const CColour& c, int r, int g, int b, int a)
{
    EXPECT_EQ(r, c.GetR());
    EXPECT_EQ(g, c.GetG());
    EXPECT_EQ(b, c.GetB());
    EXPECT_EQ(a, c.GetA());
}

std::vector<double> Positions(const CFillStyleGrad& grad)
{
    std::vector<double> out;
    for (const auto& stop : grad.GetStops())
        out.push_back(stop.first);
    return out;
}

}  // namespace

TEST(CColour, EveryWayOfMakingAColourClampsAndRounds)
{
    struct Case {
        const char* what;
        CColour colour;
        int r, g, b, a;
    };
    const Case cases[] = {
        {"default", CColour(), 255, 255, 255, 255},
        {"ints out of range", CColour(300, -5, 128), 255, 0, 128, 255},
        {"alpha out of range", CColour(1, 2, 3, 999), 1, 2, 3, 255},
        // Top byte 0x80, blue 0xFF: FromRGB ignores the top byte, FromARGB reads it as alpha.
        {"FromRGB", CColour::FromRGB(static_cast<int>(0x80FF0000u)), 0, 0, 255, 255},
        {"FromARGB", CColour::FromARGB(static_cast<int>(0x80FF0000u)), 0, 0, 255, 128},
        {"FromARGB red 0x12 green 0x34", CColour::FromARGB(0x01003412), 0x12, 0x34, 0, 1},
        // 50 × 2.55 is 127.4999… in doubles; 50 × 255 / 100 is exactly 127.5, half up.
        {"AlphaP(50)", CColour::AlphaP(50), 255, 255, 255, 128},
        {"AlphaP(200)", CColour::AlphaP(200), 255, 255, 255, 255},
        {"AlphaF(0.5)", CColour::AlphaF(0.5), 255, 255, 255, 128},
        {"AlphaF(2)", CColour::AlphaF(2), 255, 255, 255, 255},
        {"AlphaF(-1)", CColour::AlphaF(-1), 255, 255, 255, 0},
        {"AlphaF(NaN)", CColour::AlphaF(std::nan("")), 255, 255, 255, 0},
        {"alpha 200 × 0.5", CColour(10, 20, 30, 200) * 0.5, 10, 20, 30, 100},
        {"alpha 200 × 3", CColour(10, 20, 30, 200) * 3.0, 10, 20, 30, 255},
        {"from toolkit colour", CColour::FromWxColour(wxColour(1, 2, 3, 4)), 1, 2, 3, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRGBA(c.colour, c.r, c.g, c.b, c.a);
    }
}

TEST(CColour, ConvertsToThePackedToolkitKitAndEngineForms)
{
    const CColour c(0x12, 0x34, 0x56, 0x80);
    EXPECT_EQ(static_cast<int>(0x80563412u), c.GetInt32());

    const wxColour wx = c.GetWxColour();
    EXPECT_EQ(wxColour(0x12, 0x34, 0x56, 255), wx);

    const NSwfKit::SColor kit = c.GetFSColor();
    EXPECT_EQ(0x12, kit.red);
    EXPECT_EQ(0x34, kit.green);
    EXPECT_EQ(0x56, kit.blue);
    EXPECT_EQ(0x80, kit.alpha);

    // 255 × 0.003921569 in single precision is 1 (to float rounding); 0 is 0.
    EXPECT_FLOAT_EQ(1.0f, static_cast<float>(CColour(255, 0, 0).GetFR()));
    EXPECT_EQ(0.0, CColour(255, 0, 0).GetFG());
    const wxLU3DColor engine = c.Get3DColor();
    EXPECT_FLOAT_EQ(0x80 * 0.003921569f, engine.W());
    EXPECT_FLOAT_EQ(0x12 * 0.003921569f, engine.X());
}

TEST(CFillStyle, StartsWithThicknessFiveUnlessGivenOne)
{
    EXPECT_EQ(5.0, CFillStyleSolid::New(CColour())->GetThickness());
    EXPECT_EQ(5.0, CFillStyleGradL::New(CColour(), CColour(), 0)->GetThickness());
    EXPECT_EQ(5.0, CFillStyleGradC::New(CColour(), CColour())->GetThickness());
    EXPECT_EQ(2.5, CFillStyleSolid::New(CColour(), 2.5)->GetThickness());
}

TEST(CFillStyleGrad, SetColourSortsByPositionAndRefusesANinthStop)
{
    CFillStyleGradC grad;
    EXPECT_TRUE(grad.SetColour(0.5, CColour(1, 1, 1)));
    EXPECT_TRUE(grad.SetColour(0.0, CColour(2, 2, 2)));
    EXPECT_TRUE(grad.SetColour(1.0, CColour(3, 3, 3)));
    EXPECT_EQ((std::vector<double>{0.0, 0.5, 1.0}), Positions(grad));

    // A stop at a position already held goes before the equal ones.
    EXPECT_TRUE(grad.SetColour(0.5, CColour(4, 4, 4)));
    CColour colour;
    double position = -1;
    ASSERT_TRUE(grad.GetColourAt(1, colour, position));
    EXPECT_EQ(0.5, position);
    EXPECT_EQ(CColour(4, 4, 4), colour);

    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(grad.SetColour(0.25, CColour()));
    EXPECT_EQ(8, grad.GetColourCount());
    EXPECT_FALSE(grad.SetColour(0.75, CColour()));
    EXPECT_EQ(8, grad.GetColourCount());

    // Out of range: false and the outputs untouched.
    colour = CColour(9, 9, 9);
    position = 7;
    EXPECT_FALSE(grad.GetColourAt(8, colour, position));
    EXPECT_FALSE(grad.GetColourAt(-1, colour, position));
    EXPECT_EQ(CColour(9, 9, 9), colour);
    EXPECT_EQ(7, position);
}

TEST(CFillStyleGrad, AssignTakesTheModelStopsInOrderWithTheirAlphaAndTheAngleInRadians)
{
    auto model = CLuColorGradL::New();
    model->SetColor(0x11223344, 0x55667788, 90);
    // A third stop out of order: Assign keeps the model's order.
    model->PushBackColorUnit(CLuColorUnit::FromRGB(static_cast<int>(0xFF000000u), 0.25));

    CFillStyleGradL linear;
    linear.SetThickness(7);
    linear.Assign(model);
    EXPECT_EQ((std::vector<double>{0.0, 1.0, 0.25}), Positions(linear));
    EXPECT_EQ(CColour(0x44, 0x33, 0x22, 0x11), linear.GetStops()[0].second);
    EXPECT_EQ(CColour(0, 0, 0, 255), linear.GetStops()[2].second);
    EXPECT_DOUBLE_EQ(M_PI / 2, linear.GetAngle());
    EXPECT_EQ(7, linear.GetThickness());

    linear.Assign(model, 3);
    EXPECT_EQ(3u, linear.GetStops().size());
    EXPECT_EQ(3, linear.GetThickness());

    auto circular = CLuColorGradC::New();
    circular->SetColor(0x01020304, 0x05060708);
    CFillStyleGradC c;
    c.Assign(circular);
    EXPECT_EQ(CColour(4, 3, 2, 1), c.GetStops()[0].second);
    EXPECT_EQ(CColour(8, 7, 6, 5), c.GetStops()[1].second);
}

TEST(CFillStyle, ScalingAlphaOfACloneLeavesTheSourceAlone)
{
    const auto source = CFillStyleGradL::New(CColour(1, 2, 3, 200), CColour(4, 5, 6, 100), 0.5);
    source->SetThickness(9);
    const auto clone = std::dynamic_pointer_cast<CFillStyleGradL>(source->Clone());
    ASSERT_TRUE(clone);
    EXPECT_NE(source, clone);
    EXPECT_EQ(0.5, clone->GetAngle());
    EXPECT_EQ(9, clone->GetThickness());
    EXPECT_EQ(source->GetStops(), clone->GetStops());

    *clone *= 0.5;
    EXPECT_EQ(CColour(1, 2, 3, 100), clone->GetStops()[0].second);
    EXPECT_EQ(CColour(4, 5, 6, 50), clone->GetStops()[1].second);
    EXPECT_EQ(CColour(1, 2, 3, 200), source->GetStops()[0].second);

    const auto solid = CFillStyleSolid::New(CColour(0, 0, 255, 128), 4);
    const auto solidClone = std::dynamic_pointer_cast<CFillStyleSolid>(solid->Clone());
    ASSERT_TRUE(solidClone);
    *solidClone *= 0.5;
    EXPECT_EQ(CColour(0, 0, 255, 64), solidClone->GetColour());
    EXPECT_EQ(4, solidClone->GetThickness());
    EXPECT_EQ(CColour(0, 0, 255, 128), solid->GetColour());

    const auto circular = CFillStyleGradC::New(CColour(), CColour(0, 0, 0));
    EXPECT_TRUE(std::dynamic_pointer_cast<CFillStyleGradC>(circular->Clone()));
}
