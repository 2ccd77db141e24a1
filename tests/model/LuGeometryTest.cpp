// An item's geometry as the store keeps it: angles, shear near quarter turns, flips, matrices
// and move information read and written through the stored properties.

#include "model/units/LuAccTypeKeeper.h"
#include "model/items/LuGeometry.h"
#include "model/store/LuTagSets.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

using namespace NPropId;
using luwx::geom::C2DMatrix;
using luwx::geom::CMatrixFactorBase;
using luwx::geom::CPointF;
using luwx::geom::CRectF;
using luwx::geom::CSizeF;

namespace {

constexpr double kDeg = M_PI / 180;

// A geometry on a bare store, sized like a shape (its size is its own) or like a picture (an
// original size that is scaled), with the type id of whatever kind of item a test needs.
class CGeometryObj : public lulib::inherit<CLuObj, ILuGeometry> {
public:
    CGeometryObj(bool fixed, int typeId) : m_fixed(fixed), m_typeId(typeId) {}

    static std::shared_ptr<CGeometryObj> New(bool fixed = false, int typeId = 0)
    {
        auto obj = std::make_shared<CGeometryObj>(fixed, typeId);
        obj->SetSelf(obj);
        return obj;
    }

    int GetTypeId() const override { return m_typeId; }
    std::shared_ptr<CLuObj> VNew() const override { return New(m_fixed, m_typeId); }
    const std::set<int>& Tags() const override
    {
        static const std::set<int> tags = NDeclaredTags::Make(
            ILuGeometry::Tags(), {&ip_Alpha, &ip_IsLineFlip, &ip_StrLineLength, &ip_PencilItemScale_X,
                                  &ip_PencilItemScale_Y, &ip_OrgSizeF_X, &ip_OrgSizeF_Y});
        return tags;
    }
    const ILuObj* self() const override { return this; }
    ILuObj* self() override { return this; }

    bool IsFixedSize() const override { return m_fixed; }
    CSizeF GetOrgSize() const override { return m_fixed ? CSizeF(Get(ip_OrgSizeF_X), Get(ip_OrgSizeF_Y)) : GetSize(); }
    CPointF GetScale() const override
    {
        if (m_fixed)
            return CalcScaleForFixedGeometry(GetSize(), GetOrgSize(), GetFlip());
        return CPointF(1, GetFlip() ? -1 : 1);
    }

private:
    bool m_fixed;
    int m_typeId;
};

void ExpectRect(const CRectF& expected, const CRectF& actual, double tolerance = 1e-9)
{
    EXPECT_NEAR(expected.Left(), actual.Left(), tolerance);
    EXPECT_NEAR(expected.Top(), actual.Top(), tolerance);
    EXPECT_NEAR(expected.Width(), actual.Width(), tolerance);
    EXPECT_NEAR(expected.Height(), actual.Height(), tolerance);
}

double MaxDifference(const C2DMatrix& a, const C2DMatrix& b)
{
    double d = 0;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            d = std::max(d, std::fabs(a.at(r, c) - b.at(r, c)));
    return d;
}

}  // namespace

// The stored angle is the one equal to the new angle modulo 360 that lies nearest the old
// one; a half turn goes forwards unless flipped.
TEST(LuGeometry, NearestAngle)
{
    struct Case {
        double stored, set;
        bool flipped;
        double expected;
    };
    const Case cases[] = {
        {10, 350, false, -10},   {0, 180, false, 180},       {0, 180, true, -180}, {0, -180, false, 180},
        {0, 540, true, -180},    {350, 10, false, 370},      {720, 5, false, 725}, {-170, 180, false, -180},
        {-170, 180, true, -180}, {90, 270, false, 270},      {90, 270, true, -90}, {30, 30, true, 30},
        {0, 179.5, true, 179.5}, {0, -179.5, false, -179.5},
    };
    for (const Case& c : cases) {
        for (const TTag<double>* tag : {&ip_Rotation, &ip_Shearing}) {
            auto obj = CGeometryObj::New();
            obj->Set(*tag, c.stored);
            obj->SetFlip(c.flipped);
            if (tag == &ip_Rotation)
                obj->SetNearRotation(c.set * kDeg);
            else
                obj->SetNearShearing(c.set * kDeg);
            EXPECT_DOUBLE_EQ(c.expected, obj->Get(*tag))
                << "tag " << tag->Id() << " stored " << c.stored << " set " << c.set << " flipped " << c.flipped;
        }
    }
}

// A shear within 0.573° of a quarter turn is pushed out to exactly that distance, on the side
// its cosine is on; the raw reading never changes.
TEST(LuGeometry, ShearGuardNearQuarterTurns)
{
    struct Case {
        double stored, expected;
    };
    const Case cases[] = {
        {90, 89.42703265514284},
        {90.3, 90.57296734485716},
        {-90, -90.57296734485716},
        {89.9, 89.42703265514284},
        {270, 270.57296734485716},
        {-270, -269.42703265514284},
        {89.4375, 89.42703265514284},
        {91, 91},
        {45, 45},
        {0, 0},
        {89.375, 89.375},  // just outside the guard
    };
    for (const Case& c : cases) {
        auto obj = CGeometryObj::New();
        obj->Set(ip_Shearing, c.stored);
        EXPECT_NEAR(c.expected * kDeg, obj->GetShearing(), 1e-12) << c.stored;
        EXPECT_DOUBLE_EQ(obj->Get(ip_Shearing) * kDeg, obj->GetShearingRaw()) << c.stored;
    }
}

TEST(LuGeometry, BoundingRectAndLine)
{
    // 100 x 50 at (10, 20). At 30°: cos = 0.8660254, sin = 0.5; the corners (±50, ±25) turn to
    // (±55.80127, ∓3.349365) and (±30.80127, ±46.650635), and the line's two ends are the
    // corners (-50, -25) and (50, 25): (∓30.80127, ∓46.650635).
    const double a = 50 * std::cos(30 * kDeg) + 25 * 0.5;  // 55.80127
    const double b = 50 * std::cos(30 * kDeg) - 25 * 0.5;  // 30.80127
    const double c = 50 * 0.5 + 25 * std::cos(30 * kDeg);  // 46.650635
    struct Case {
        double rotation;
        bool flip;
        CRectF rect, line;
    };
    const Case cases[] = {
        {0, false, CRectF(-40, -5, 100, 50), CRectF(-40, -5, 100, 50)},
        {90, false, CRectF(-15, -30, 50, 100), CRectF(-15, -30, 50, 100)},
        {30, false, CRectF(10 - a, 20 - c, 2 * a, 2 * c), CRectF(10 - b, 20 - c, 2 * b, 2 * c)},
        // Flipped, the line runs from the other pair of corners.
        {0, true, CRectF(-40, -5, 100, 50), CRectF(-40, -5, 100, 50)},
        {30, true, CRectF(10 - a, 20 - c, 2 * a, 2 * c),
         CRectF(10 - a, 20 - (c - 2 * 25 * std::cos(30 * kDeg)), 2 * a, 2 * (c - 2 * 25 * std::cos(30 * kDeg)))},
    };
    for (const Case& k : cases) {
        auto obj = CGeometryObj::New();
        obj->SetSize(CSizeF(100, 50));
        obj->SetPos(CPointF(10, 20));
        obj->Set(ip_Rotation, k.rotation);
        obj->SetFlip(k.flip);
        SCOPED_TRACE(k.rotation);
        ExpectRect(k.rect, obj->GetBoundingRect(), 1e-4);
        ExpectRect(k.line, obj->GetBoundingLine(), 1e-4);
    }
}

TEST(LuGeometry, FlippedSizeAndScale)
{
    auto shape = CGeometryObj::New(false);
    shape->SetSize(CSizeF(100, 50));
    shape->SetFlip(true);
    EXPECT_EQ(CSizeF(100, -50), shape->GetFlippedSize());
    EXPECT_EQ(CPointF(1, -1), shape->GetScale());

    auto picture = CGeometryObj::New(true);
    picture->SetSize(CSizeF(200, 100));
    EXPECT_EQ(CPointF(2, 1), picture->GetScale());  // the original size reads as 100 x 100
    picture->SetFlip(true);
    EXPECT_EQ(CPointF(2, -1), picture->GetScale());

    EXPECT_EQ(CPointF(0, -2), CalcScaleForFixedGeometry(CSizeF(5, 8), CSizeF(0, 4), true));
    EXPECT_EQ(CPointF(2.5, 0), CalcScaleForFixedGeometry(CSizeF(5, 8), CSizeF(2, 0), false));
}

TEST(LuGeometry, AnglesAndOpacityReadInRadiansAndUnits)
{
    auto obj = CGeometryObj::New();
    obj->SetRotation(M_PI / 2);
    obj->SetShearing(-M_PI / 4);
    EXPECT_DOUBLE_EQ(90, obj->Get(ip_Rotation));
    EXPECT_DOUBLE_EQ(-45, obj->Get(ip_Shearing));
    EXPECT_DOUBLE_EQ(M_PI / 2, obj->GetRotation());
    EXPECT_DOUBLE_EQ(1.0, obj->GetAlpha1());  // nothing stored: opaque
    obj->Set(ip_Alpha, 127.5);
    EXPECT_DOUBLE_EQ(127.5, obj->GetAlpha255());
    EXPECT_DOUBLE_EQ(0.5, obj->GetAlpha1());
}

// Scale (-2, 3) on a 10 x 10 shape: the shape's size is multiplied, and the negative
// determinant marks it flipped. The factors' angles are stored as given, not as nearest.
TEST(LuGeometry, SetMFactorScalesAShapeAndFlipsOnNegativeDeterminant)
{
    auto shape = CGeometryObj::New(false);
    shape->SetSize(CSizeF(10, 10));
    shape->Set(ip_Rotation, 350);
    shape->SetMFactor(CMatrixFactorBase(5, 6, 10 * kDeg, -2, 3, 0));
    EXPECT_EQ(CSizeF(20, 30), shape->GetSize());
    EXPECT_TRUE(shape->GetFlip());
    EXPECT_EQ(CPointF(5, 6), shape->GetPos());
    EXPECT_DOUBLE_EQ(10, shape->Get(ip_Rotation));

    shape->SetMFactor(CMatrixFactorBase(0, 0, 0, 2, 0.5, 0));
    EXPECT_FALSE(shape->GetFlip());
    EXPECT_EQ(CSizeF(40, 15), shape->GetSize());
}

// A mirrored matrix sets the flip and a plain one clears it; the angles land nearest the ones
// stored before.
TEST(LuGeometry, SetMatrixFollowsTheMirrorAndKeepsAnglesNear)
{
    auto picture = CGeometryObj::New(true);
    picture->Set(ip_Rotation, 350);
    picture->SetMatrix(C2DMatrix(CMatrixFactorBase(0, 0, 10 * kDeg, 1, -1, 0)));
    EXPECT_TRUE(picture->GetFlip());
    EXPECT_NEAR(370, picture->Get(ip_Rotation), 1e-4);
    EXPECT_EQ(CSizeF(100, 100), picture->GetSize());

    picture->SetMatrix(C2DMatrix(CMatrixFactorBase(0, 0, 10 * kDeg, 2, 1.5, 0)));
    EXPECT_FALSE(picture->GetFlip());
    EXPECT_NEAR(370, picture->Get(ip_Rotation), 1e-4);
    EXPECT_EQ(CSizeF(200, 150), picture->GetSize());

    // Mirroring the plain item about the vertical axis flips it again.
    picture->SetMatrix(picture->GetMatrix() * C2DMatrix(-1, 0, 0, 0, 1, 0));
    EXPECT_TRUE(picture->GetFlip());
}

// Matrix -> item -> matrix for many random transforms, mirrored or not. The store keeps
// 16.16 fixed point, so factors on that grid come back within rounding of the arithmetic and
// arbitrary ones within the grid's resolution.
TEST(LuGeometry, MatrixRoundTripThroughTheStore)
{
    std::mt19937 rng(20240611);
    auto grid = [&rng](double lo, double hi) {
        std::uniform_int_distribution<int> steps(static_cast<int>(lo * 256), static_cast<int>(hi * 256));
        return steps(rng) / 256.0;
    };
    std::uniform_real_distribution<double> any(0, 1);
    std::bernoulli_distribution coin;
    int mirrored = 0;
    for (int i = 0; i < 500; ++i) {
        const bool onGrid = i % 2 == 0;
        auto pick = [&](double lo, double hi) { return onGrid ? grid(lo, hi) : lo + (hi - lo) * any(rng); };
        const double sx = pick(1, 2880) / 100 * (coin(rng) ? -1 : 1);
        const double sy = pick(1, 2880) / 100 * (coin(rng) ? -1 : 1);
        mirrored += sx * sy < 0;
        const CMatrixFactorBase f(pick(-5760, 5760), pick(-5760, 5760), pick(-179, 179) * kDeg, sx, sy,
                                  pick(-85, 85) * kDeg);
        const C2DMatrix m(f);

        auto picture = CGeometryObj::New(true);  // original size 100 x 100
        picture->Set(ip_Rotation, grid(-720, 720));
        picture->SetMatrix(m);
        EXPECT_EQ(f.GetDet() < 0, picture->GetFlip());
        EXPECT_LT(MaxDifference(m, picture->GetMatrix()), onGrid ? 1e-9 : 1e-3) << "case " << i;
    }
    EXPECT_GT(mirrored, 100);
}

// The pencil scale follows the decomposed scale only where the object already stores both of
// its components.
TEST(LuGeometry, SetMFactorTouchesThePencilScaleOnlyWhenStored)
{
    auto both = CGeometryObj::New(false);
    both->SetPencilItemScale(CPointF(1, 1));
    both->SetMFactor(CMatrixFactorBase(0, 0, 0, -2, 3, 0));
    EXPECT_DOUBLE_EQ(2, both->Get(ip_PencilItemScale_X));
    EXPECT_DOUBLE_EQ(3, both->Get(ip_PencilItemScale_Y));

    auto one = CGeometryObj::New(false);
    one->Set(ip_PencilItemScale_X, 1.0);
    one->SetMFactor(CMatrixFactorBase(0, 0, 0, -2, 3, 0));
    EXPECT_DOUBLE_EQ(1, one->Get(ip_PencilItemScale_X));
    EXPECT_FALSE(one->IsStored(ip_PencilItemScale_Y));
}

// The geometry and opacity always travel; line and pencil values only from the kinds of item
// that have them.
TEST(LuGeometry, SetMoveInfoByCopiesByTheSourceKind)
{
    constexpr int kStraight = 12345, kPencil = 22625, kPen = 55625, kBezier = 25462;
    struct Case {
        int sourceType;
        bool lineValues, pencilScale;
    };
    const Case cases[] = {
        {kStraight, true, false}, {kPencil, false, true}, {kPen, false, true},
        {kBezier, false, false},  {0, false, false},
    };
    for (const Case& c : cases) {
        auto source = CGeometryObj::New(false, c.sourceType);
        source->SetSize(CSizeF(30, 40));
        source->Set(ip_Shearing, 91.0);  // copied raw, not guarded
        source->Set(ip_Rotation, 400.0);
        source->SetPos(CPointF(-7, 8));
        source->Set(ip_Alpha, 51.0);
        source->SetLineFlip(true);
        source->SetStrLineLength(77);
        source->SetPencilItemScale(CPointF(2, 3));
        source->SetFlip(true);

        auto target = CGeometryObj::New(false);
        target->SetPencilItemScale(CPointF(5, 6));
        target->SetMoveInfoBy(*source);
        SCOPED_TRACE(c.sourceType);
        EXPECT_EQ(CSizeF(30, 40), target->GetSize());
        EXPECT_DOUBLE_EQ(91, target->Get(ip_Shearing));
        EXPECT_DOUBLE_EQ(400, target->Get(ip_Rotation));
        EXPECT_EQ(CPointF(-7, 8), target->GetPos());
        EXPECT_DOUBLE_EQ(51, target->GetAlpha255());
        EXPECT_FALSE(target->GetFlip());  // the flip is not part of the motion data
        EXPECT_EQ(c.lineValues, target->GetLineFlip());
        EXPECT_EQ(c.lineValues ? 77.0 : ip_StrLineLength.DefaultValue(), target->Get(ip_StrLineLength));
        EXPECT_EQ(c.pencilScale ? CPointF(2, 3) : CPointF(5, 6),
                  CPointF(target->Get(ip_PencilItemScale_X), target->Get(ip_PencilItemScale_Y)));
    }

    auto faded = CGeometryObj::New();
    faded->Set(ip_Alpha, 10.0);
    auto target = CGeometryObj::New();
    target->SetAlphaInfoBy(*faded);
    EXPECT_DOUBLE_EQ(10, target->GetAlpha255());
    EXPECT_EQ(CSizeF(100, 100), target->GetSize());
}

namespace {

class CAccObj : public lulib::inherit<CLuObj, ILuAccTypeKeeper> {
public:
    int GetTypeId() const override { return 0; }
    std::shared_ptr<CLuObj> VNew() const override { return LuNew<CAccObj>(); }
    const std::set<int>& Tags() const override { return ILuAccTypeKeeper::Tags(); }
    const ILuObj* self() const override { return this; }
    ILuObj* self() override { return this; }
};

}  // namespace

TEST(LuAccTypeKeeper, NormalisesToSlowNormalFast)
{
    const std::pair<int, int> cases[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 2}, {5, 2}, {INT_MIN, 0}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(out, ILuAccTypeKeeper::NormalizeAccType(in)) << in;

    auto unit = LuNew<CAccObj>();
    EXPECT_EQ(1, unit->GetAccType(true));
    EXPECT_EQ(1, unit->GetAccType(false));
    unit->SetAccType(true, 7);
    unit->SetAccType(false, -3);
    EXPECT_EQ(2, unit->Get(ip_StartAccType));
    EXPECT_EQ(0, unit->Get(ip_EndAccType));
    EXPECT_EQ(2, unit->GetAccType(true));
}
