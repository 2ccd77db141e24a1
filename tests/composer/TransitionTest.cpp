// Item transitions: which keys enclose a frame and how far along the item is, the opacity of
// fades, the flip scale, and the swings and orbits of special moves, all worked out by hand.

#include "composer/Transition.h"

#include "model/items/LuShapeItems.h"
#include "model/store/PropId.h"
#include "model/units/LuAlphaUnit.h"
#include "model/units/LuMoveUnit.h"
#include "support/ItemKit.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace NImageBuilder;
using namespace NPropId;
using luwx::geom::CMatrixFactor;

namespace {

// A 100 × 50 rectangle at (0, 0) living from start for 100 frames.
std::shared_ptr<CLuRectItem> Item(int start)
{
    auto item = CLuRectItem::New();
    item->Set(ip_StartFrame, start);
    item->Set(ip_LifeTime, 100);
    item->Set(ip_SizeF_X, 100.0);
    item->Set(ip_SizeF_Y, 50.0);
    return item;
}

// A move unit to x, frames start (after the item's start) to start + length - 1.
std::shared_ptr<CLuMoveUnit> AddMove(const std::shared_ptr<CLuRectItem>& item, int start, int length, double x)
{
    auto unit = quillo_test::InsertMove(*item, item->GetMoveUnitCount(), start, length, 100.0, 50.0);
    unit->Set(ip_PositionF_X, x);
    return unit;
}

std::shared_ptr<CLuAlphaUnit> AddFade(const std::shared_ptr<CLuRectItem>& item, int start, int length, double alpha,
                                      bool fadeIn)
{
    auto unit = CLuAlphaUnit::New();
    item->InsertAlphaUnitAt(item->GetAlphaUnitCount(), unit);
    unit->Set(ip_StartFrame, start);
    unit->Set(ip_LifeTime, length);
    unit->Set(ip_Alpha, alpha);
    unit->Set(ip_FadeIn, fadeIn);
    return unit;
}

template <class T = CTransition>
T At(const std::shared_ptr<CLuRectItem>& item, int frame)
{
    T t;
    t.Init(item, frame);
    return t;
}

}  // namespace

TEST(CTransition, PicksTheKeysAroundTheFrameAndTheEasedWeight)
{
    const auto item = Item(10);
    const auto first = AddMove(item, 1, 4, 40);    // frames 11 .. 14
    const auto second = AddMove(item, 10, 4, 80);  // frames 20 .. 23
    const std::shared_ptr<ILuGeometry> self = item;

    struct Case {
        int frame;
        std::shared_ptr<ILuGeometry> start, end;
        double weight;
        double x;
    };
    const Case cases[] = {
        {5, self, self, 0, 0},        // before the item's start: its own geometry
        {10, self, self, 0, 0},       // on its start frame too
        {11, self, first, 0.25, 10},  // the first frame of a 4-frame unit is already a quarter on
        {13, self, first, 0.75, 30},  {14, self, first, 1, 40},     // the last frame is exactly at the key
        {17, first, first, 0, 40},                                  // in the gap: resting at the key that has ended
        {21, first, second, 0.5, 60}, {50, second, second, 0, 80},  // after the last key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        const CTransition t = At(item, c.frame);
        EXPECT_EQ(c.start, t.GetStartGeometry());
        EXPECT_EQ(c.end, t.GetEndGeometry());
        EXPECT_DOUBLE_EQ(c.weight, t.GetMoveWeight());
        EXPECT_DOUBLE_EQ(c.x, t.GetMFactor().transX);
        EXPECT_DOUBLE_EQ(c.x, t.GetMatrix().at(0, 2));
    }

    // A slow start and end: (1 − cos πt) / 2 at t = 1/4.
    first->Set(ip_StartAccType, 0);
    first->Set(ip_EndAccType, 0);
    EXPECT_NEAR((1 - std::cos(M_PI / 4)) / 2, At(item, 11).GetMoveWeight(), 1e-12);
}

TEST(CTransition, SizeAndFlipScaleFollowTheKeys)
{
    const auto item = Item(0);
    const auto unit = AddMove(item, 1, 4, 0);
    unit->Set(ip_SizeF_X, 200.0);
    unit->SetFlip(true);

    // Frame 1 is a quarter of the way: width 125; the flip between equal heights 1 − 2w.
    const CTransition quarter = At(item, 1);
    EXPECT_DOUBLE_EQ(125, quarter.GetSize().x);
    EXPECT_DOUBLE_EQ(50, quarter.GetSize().y);
    EXPECT_DOUBLE_EQ(1, quarter.GetVarGeomScale().x);
    EXPECT_DOUBLE_EQ(0.5, quarter.GetVarGeomScale().y);
    EXPECT_DOUBLE_EQ(0, At(item, 2).GetVarGeomScale().y);
    EXPECT_DOUBLE_EQ(-1, At(item, 4).GetVarGeomScale().y);
    EXPECT_DOUBLE_EQ(1, At(item, 0).GetVarGeomScale().y);

    // A transition never initialised answers the defaults.
    const CTransition none;
    EXPECT_EQ(luwx::geom::CSizeF(1, 1), none.GetSize());
    EXPECT_EQ(luwx::geom::CSizeF(1, 1), none.GetVarGeomScale());
    EXPECT_TRUE(none.GetLineFlip());
    EXPECT_EQ(1.0, none.GetAlpha1());
    EXPECT_EQ(CBlur(), none.GetBlur());
}

TEST(CTransition, FadesSetTheOpacityAndTheEditingTransitionIgnoresThem)
{
    struct Case {
        const char* what;
        double alpha;
        bool fadeIn;
        int frame;
        double expected;
    };
    const Case cases[] = {
        // A fade-in from 0 over frames 0 .. 9: from the unit's alpha up to the item's.
        {"fade-in, first frame", 0, true, 0, 0.1},
        {"fade-in, last frame", 0, true, 9, 1.0},
        {"after a fade-in", 0, true, 20, 1.0},
        // A fade-out to 51 over frames 0 .. 9 leaves 51 / 255 = 0.2 after it.
        {"fade-out, half way", 51, false, 4, 1.0 - 0.5 * 0.8},
        {"after a fade-out", 51, false, 20, 0.2},
        // The store keeps ip_Alpha within 0 .. 255.
        {"fade-out to 300", 300, false, 20, 1.0},
        {"fade-out to -5", -5, false, 20, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto item = Item(0);
        AddFade(item, 0, 10, c.alpha, c.fadeIn);
        EXPECT_NEAR(c.expected, At(item, c.frame).GetAlpha1(), 1e-12);
        EXPECT_EQ(1.0, At<CTransitionM>(item, c.frame).GetAlpha1());
    }

    // The geometry keys' own opacity counts in both, mixed by the move weight.
    const auto item = Item(0);
    item->Set(ip_Alpha, 51.0);
    AddMove(item, 1, 2, 0)->Set(ip_Alpha, 255.0);
    AddFade(item, 5, 10, 0, false);
    EXPECT_NEAR(0.6, At<CTransitionM>(item, 1).GetAlpha1(), 1e-12);
    EXPECT_NEAR(0.6, At(item, 1).GetAlpha1(), 1e-12);
    EXPECT_NEAR(0.5, At(item, 9).GetAlpha1(), 1e-12);
    EXPECT_EQ(1.0, At<CTransitionM>(item, 9).GetAlpha1());
}

TEST(CSpecialMove, SwingsAndOrbitsMatchTheirCurves)
{
    // From (0, 0) to (120, 0); the swing runs along (0, −120), the displacement turned a
    // quarter. Amplitude 2 gives the slope tan(π/4) = 1, one swing: across = sin(2πw) / 2π
    // for the sine, (1 − cos 2πw) / 2π for the cosine. The orbit with amplitude 5 has
    // e = 1: along = (1 − cos πw) / 2, scale = 1 / (1 ∓ sin πw).
    const CMatrixFactor f0;
    const CMatrixFactor f1(120, 0, 0, 1, 1, 0);
    const double s = 120 / (2 * M_PI);  // 19.0986
    const double r = 1 / (1 - std::sqrt(0.5));

    struct Case {
        int id;
        int amplitude;
        double w;
        double x, y, scale;
    };
    const Case cases[] = {
        {1, 2, 0, 0, 0, 1},
        {1, 2, 0.25, 30, -s, 1},
        {1, 2, 0.5, 60, 0, 1},
        {1, 2, 0.75, 90, s, 1},
        {1, 2, 1, 120, 0, 1},
        {2, 2, 0, 0, 0, 1},
        {2, 2, 0.25, 30, -s, 1},
        {2, 2, 0.5, 60, -2 * s, 1},
        {2, 2, 0.75, 90, -s, 1},
        {2, 2, 1, 120, 0, 1},
        {10, 5, 0, 0, 0, 1},
        {10, 5, 0.25, 60 * (1 - std::sqrt(0.5)), 0, r},
        {10, 5, 0.5, 60, 0, 0},  // straight through the viewer: scale 0, not infinite
        {10, 5, 0.75, 60 * (1 + std::sqrt(0.5)), 0, r},
        {10, 5, 1, 120, 0, 1},
        {11, 5, 0.5, 60, 0, 0.5},
        {11, -1, 0.5, 60, 0, 1},  // amplitude −1: no change of scale
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << " w " << c.w);
        auto unit = CLuMoveUnit::New();
        unit->SetSpecialMoveId(c.id);
        unit->Set(ip_MovefxAmplitude, c.amplitude);
        unit->Set(ip_MovefxCount, 1);
        const auto special = NewSpecialMoveTrans(unit, f0, f1);
        ASSERT_TRUE(special);
        CMatrixFactor m = CMatrixFactor::WeightedMean(f0, 1 - c.w, f1, c.w);
        special->Modify(m, c.w);
        EXPECT_NEAR(c.x, m.transX, 1e-9);
        EXPECT_NEAR(c.y, m.transY, 1e-9);
        EXPECT_NEAR(c.scale, m.scaleX, 1e-9);
        EXPECT_NEAR(c.scale, m.scaleY, 1e-9);
    }
}

TEST(CSpecialMove, OtherIdsAndZeroSwingsMoveStraight)
{
    const auto item = Item(0);
    const auto unit = AddMove(item, 1, 2, 100);  // frame 1 is half way
    for (int id : {0, 3, 4, 9, 12, 99}) {
        unit->SetSpecialMoveId(id);
        EXPECT_FALSE(NewSpecialMoveTrans(unit, CMatrixFactor(), CMatrixFactor())) << id;
        EXPECT_DOUBLE_EQ(50, At(item, 1).GetMFactor().transX) << id;
        EXPECT_DOUBLE_EQ(0, At(item, 1).GetMFactor().transY) << id;
    }
    unit->SetSpecialMoveId(1);
    unit->Set(ip_MovefxCount, 0);
    EXPECT_DOUBLE_EQ(0, At(item, 1).GetMFactor().transY);

    // Through the transition: a sine swing of one, amplitude 2, half way is back on the line,
    // a quarter of the way it is s off it.
    unit->Set(ip_MovefxCount, 1);
    unit->Set(ip_MovefxAmplitude, 2);
    unit->Set(ip_LifeTime, 4);
    EXPECT_NEAR(-100 / (2 * M_PI), At(item, 1).GetMFactor().transY, 1e-9);
}
