#include "model/items/LuGeometry.h"

#include "model/store/LuTagSets.h"

#include <algorithm>
#include <cmath>

using namespace NPropId;
using luwx::geom::CPointF;
using luwx::geom::CRectF;
using luwx::geom::CSizeF;

namespace {

constexpr double kDegreesPerRadian = 180.0 / M_PI;
constexpr double kRadiansPerDegree = M_PI / 180.0;

// The angle in degrees whose sine is 0.01: a shear this far from ±90° has a cosine of
// magnitude 0.01, so its tangent stays below 100.
constexpr double kShearGuardDegrees = 0.5729673448571617;

// x / d, or 0 when d is 0.
double RatioOrZero(double x, double d)
{
    return d != 0 ? x / d : 0;
}

// The box from the smallest to the largest coordinates of the points.
template <class... P>
CRectF BoxAround(const CPointF& first, const P&... rest)
{
    const double xs[] = {first.x, rest.x...};
    const double ys[] = {first.y, rest.y...};
    const auto [left, right] = std::minmax_element(std::begin(xs), std::end(xs));
    const auto [top, bottom] = std::minmax_element(std::begin(ys), std::end(ys));
    return CRectF(*left, *top, *right - *left, *bottom - *top);
}

}  // namespace

void ILuDegreeKeeper::SetNearDegree(const TTag<double>& tag, double degrees, bool flipped)
{
    ILuObj* obj = self();
    const double current = obj->Get(tag);
    // fmod keeps the dividend's sign: the second step brings the turn into [0, 360).
    const double turn = std::fmod(std::fmod(degrees - current, 360.0) + 360.0, 360.0);
    const bool forwards = flipped ? turn < 180 : turn <= 180;
    obj->Set(tag, forwards ? current + turn : current + turn - 360);
}

// Reading.

CSizeF ILuGeometry::GetSize() const
{
    const ILuObj* obj = self();
    return CSizeF(obj->Get(ip_SizeF_X), obj->Get(ip_SizeF_Y));
}

CSizeF ILuGeometry::GetFlippedSize() const
{
    CSizeF size = GetSize();
    if (GetFlip())
        size.y = -size.y;
    return size;
}

CPointF ILuGeometry::GetPos() const
{
    const ILuObj* obj = self();
    return CPointF(obj->Get(ip_PositionF_X), obj->Get(ip_PositionF_Y));
}

double ILuGeometry::GetShearingRaw() const
{
    return self()->Get(ip_Shearing) * kRadiansPerDegree;
}

double ILuGeometry::GetShearing() const
{
    const double degrees = self()->Get(ip_Shearing);
    const double radians = degrees * kRadiansPerDegree;
    const double c = std::cos(radians);
    if (std::fabs(c) >= 0.01)
        return radians;
    const double quarterTurns = std::floor(degrees / 90 + 0.5);
    const double guarded = quarterTurns * 90 + (c > 0 ? -kShearGuardDegrees : kShearGuardDegrees);
    return guarded * kRadiansPerDegree;
}

bool ILuGeometry::GetFlip() const
{
    return self()->Get(ip_IsFlip);
}

double ILuGeometry::GetRotation() const
{
    return self()->Get(ip_Rotation) * kRadiansPerDegree;
}

double ILuGeometry::GetAlpha1() const
{
    return GetAlpha255() * (1.0 / 255);
}

double ILuGeometry::GetAlpha255() const
{
    return self()->Get(ip_Alpha);
}

bool ILuGeometry::GetLineFlip() const
{
    return self()->Get(ip_IsLineFlip);
}

ILuGeometry::CMatrixFactorBase ILuGeometry::GetMFactor() const
{
    const CPointF pos = GetPos();
    const CPointF scale = GetScale();
    return CMatrixFactorBase(pos.x, pos.y, GetRotation(), scale.x, scale.y, GetShearing());
}

ILuGeometry::C2DMatrix ILuGeometry::GetMatrix() const
{
    return C2DMatrix(GetMFactor());
}

CRectF ILuGeometry::GetBoundingRect() const
{
    const CSizeF org = GetOrgSize();
    const C2DMatrix m = GetMatrix();
    const double w = org.x / 2, h = org.y / 2;
    return BoxAround(m * CPointF(-w, -h), m * CPointF(w, -h), m * CPointF(w, h), m * CPointF(-w, h));
}

CRectF ILuGeometry::GetBoundingLine() const
{
    const CSizeF org = GetOrgSize();
    const C2DMatrix m = GetMatrix();
    const double w = org.x / 2, h = org.y / 2;
    return BoxAround(m * CPointF(-w, -h), m * CPointF(w, h));
}

// Writing.

void ILuGeometry::SetSize(const CSizeF& size)
{
    ILuObj* obj = self();
    obj->Set(ip_SizeF_X, size.x);
    obj->Set(ip_SizeF_Y, size.y);
}

void ILuGeometry::SetPos(const CPointF& pos)
{
    ILuObj* obj = self();
    obj->Set(ip_PositionF_X, pos.x);
    obj->Set(ip_PositionF_Y, pos.y);
}

void ILuGeometry::SetShearing(double radians)
{
    self()->Set(ip_Shearing, radians * kDegreesPerRadian);
}

void ILuGeometry::SetRotation(double radians)
{
    self()->Set(ip_Rotation, radians * kDegreesPerRadian);
}

void ILuGeometry::SetNearShearing(double radians)
{
    SetNearDegree(ip_Shearing, radians * kDegreesPerRadian, GetFlip());
}

void ILuGeometry::SetNearRotation(double radians)
{
    SetNearDegree(ip_Rotation, radians * kDegreesPerRadian, GetFlip());
}

void ILuGeometry::SetFlip(bool flip)
{
    self()->Set(ip_IsFlip, flip);
}

void ILuGeometry::SetLineFlip(bool flip)
{
    self()->Set(ip_IsLineFlip, flip);
}

void ILuGeometry::SetPencilItemScale(const CPointF& scale)
{
    ILuObj* obj = self();
    obj->Set(ip_PencilItemScale_X, scale.x);
    obj->Set(ip_PencilItemScale_Y, scale.y);
}

void ILuGeometry::SetStrLineLength(double length)
{
    self()->Set(ip_StrLineLength, length);
}

void ILuGeometry::SetMFactor(const CMatrixFactorBase& factor)
{
    SetMFactorCore(factor, false);
}

void ILuGeometry::SetMatrix(const C2DMatrix& matrix)
{
    SetMFactorCore(CMatrixFactor(matrix), true);
}

void ILuGeometry::SetMFactorCore(const CMatrixFactorBase& factor, bool near)
{
    SetPos(CPointF(factor.transX, factor.transY));
    SetFlip(factor.GetDet() < 0);
    // The flip just stored decides the half-turn ties.
    if (near) {
        SetNearRotation(factor.rotation);
        SetNearShearing(factor.shear);
    } else {
        SetRotation(factor.rotation);
        SetShearing(factor.shear);
    }
    // Read only now: a variable-size object's original size is its size, which this scales.
    const CSizeF org = GetOrgSize();
    const double sx = std::fabs(factor.scaleX), sy = std::fabs(factor.scaleY);
    SetSize(CSizeF(org.x * sx, org.y * sy));
    const ILuObj* obj = self();
    if (obj->IsStored(ip_PencilItemScale_X) && obj->IsStored(ip_PencilItemScale_Y))
        SetPencilItemScale(CPointF(sx, sy));
}

void ILuGeometry::SetMoveInfoBy(const ILuGeometry& source)
{
    SetSize(source.GetSize());
    SetShearing(source.GetShearingRaw());
    SetRotation(source.GetRotation());
    SetPos(source.GetPos());
    const ILuObj* from = source.self();
    self()->Set(ip_Alpha, from->Get(ip_Alpha));

    switch (from->GetTypeId()) {
    case NLuGeometryTypeId::StraightItem:
        SetLineFlip(from->Get(ip_IsLineFlip));
        SetStrLineLength(from->Get(ip_StrLineLength));
        break;
    case NLuGeometryTypeId::PencilItem:
    case NLuGeometryTypeId::PenItem:
        SetPencilItemScale(CPointF(from->Get(ip_PencilItemScale_X), from->Get(ip_PencilItemScale_Y)));
        break;
    default:
        break;
    }
}

void ILuGeometry::SetAlphaInfoBy(const ILuGeometry& source)
{
    self()->Set(ip_Alpha, source.self()->Get(ip_Alpha));
}

const std::set<int>& ILuGeometry::Tags()
{
    return NDeclaredTags::Geometry();
}

const TTag<double>& ILuGeometry::StoredTag(const TTag<double>& tag)
{
    return tag.Id() == ip_ItemAngleUI.Id() ? ip_Rotation : tag;
}

CPointF CalcScaleForFixedGeometry(const CSizeF& size, const CSizeF& orgSize, bool flip)
{
    const double sign = flip ? -1 : 1;
    return CPointF(RatioOrZero(size.x, orgSize.x), RatioOrZero(sign * size.y, orgSize.y));
}
