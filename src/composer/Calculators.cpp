#include "composer/Calculators.h"

#include "composer/BuildContext.h"
#include "model/items/LuGeometryItem.h"
#include "model/store/PropId.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

using namespace NPropId;
using luwx::geom::C2DMatrix;
using luwx::geom::CMatrixFactor;
using luwx::geom::CPointF;
using luwx::geom::CRectF;
using luwx::geom::CSizeF;

namespace NImageBuilder {

bool IsFinite(const C2DMatrix& m)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (!std::isfinite(m.at(r, c)))
                return false;
    return true;
}

bool IsFinite(const CPointF& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

namespace {

// i modulo m, never negative.
int Wrap(int i, int m)
{
    return ((i % m) + m) % m;
}

// The four core points about each quarter turn of an outline of m core points, or all of
// them when there are 14 or fewer.
std::vector<int> QuarterSamples(int m)
{
    std::vector<int> indices;
    if (m <= 14) {
        for (int i = 0; i < m; ++i)
            indices.push_back(i);
        return indices;
    }
    for (int q = 0; q < 4; ++q)
        for (int j = 0; j < 4; ++j)
            indices.push_back(Wrap(q * m / 4 - 1 + j, m));
    return indices;
}

// An item's size, placement factor and flip scale at the context's first frame: what CInfo's
// GetSize, GetMFactor and GetVarGeomScale answer, read from one transition.
struct SItemGeometry {
    CSizeF size;
    CMatrixFactor factor;
    CSizeF flip;
};

SItemGeometry GeometryOf(const CInfo* info, const std::shared_ptr<CLuGeometryItem>& item)
{
    if (!item)
        return {info->GetSize(item), info->GetMFactor(item), info->GetVarGeomScale(item)};
    const auto transition = info->GetTransitionM(item, info->GetFirstFrame());
    return {transition->GetSize(), transition->GetMFactor(), transition->GetVarGeomScale()};
}

// Whether a size ratio is 1 within half a percent.
bool IsUnitRatio(double r)
{
    return std::floor((r + 0.005) * 100) == 100;
}

}  // namespace

// CCalculatorBase.

C2DMatrix CCalculatorBase::GetShapeMatrix() const
{
    return m_shapeMatrix;
}

CPointF CCalculatorBase::GetPoint(int index) const
{
    return GetPoint(index, false);
}

bool CCalculatorBase::IsFinite() const
{
    return NImageBuilder::IsFinite(m_shapeMatrix);
}

// Polygons.

C2DMatrix ShapePlacement(const CSizeF& flip, const CMatrixFactor& factor)
{
    C2DMatrix m;
    m.Scale(flip).Shear(factor.shear).Rotate(factor.rotation).Translate(factor.transX, factor.transY);
    return m;
}

void CPolygonCalculatorBase::SetShapeMatrix(const CSizeF& scale, const CMatrixFactor& factor)
{
    m_shapeMatrix = ShapePlacement(scale, factor);
}

template <class Indices>
void CPolygonCalculatorBase::BuildMatrixFromCorePoints(const Indices& indices, const CMatrixFactor& factor)
{
    CRectF box;
    bool first = true;
    for (int i : indices) {
        const CPointF p = GetCorePoint(i);
        if (first)
            box = CRectF(p, CSizeF());
        else
            box |= p;
        first = false;
    }
    m_build = luwx::geom::RectTranslator(box, CRectF(-1, -1, 2, 2));
    m_build.Scale(factor.scaleX, factor.scaleY).Shear(factor.shear);
}

void CPolygonCalculatorBase::Init(const CInfo* info, const std::shared_ptr<CLuGeometryItem>& item, double offset)
{
    m_info = info;
    m_offset = offset;
    const int apexes = item->Get(ip_ApexCount);
    m_apexCount = apexes > 0 ? apexes : 1;
    const SItemGeometry geometry = GeometryOf(info, item);
    CMatrixFactor factor = geometry.factor;
    SetShapeMatrix(geometry.flip, factor);
    factor.scaleX = geometry.size.x * 0.5;
    factor.scaleY = geometry.size.y * 0.5;
    CalcBuildMatrix(factor);
    m_unshear = C2DMatrix();
    m_unshear.Shear(-factor.shear);
}

CPointF CPolygonCalculatorBase::GetPoint(int index, bool inner) const
{
    const CPointF p = m_build * GetCorePoint(index);
    if (m_offset == 0)
        return m_unshear * p;
    const CPointF a = m_build * GetCorePoint(index - 1);
    const CPointF b = m_build * GetCorePoint(index + 1);
    const CPointF da = luwx::geom::NormSpecVector(a - p, 1);
    const CPointF db = luwx::geom::NormSpecVector(b - p, 1);
    const CPointF s = da + db;
    CPointF miter;
    if (s.GetNorm2() >= 0.00001) {
        const CPointF u = luwx::geom::NormSpecVector(s, 1);
        double w = da.y * u.x - da.x * u.y;
        // At a nearly flat or folded corner the mitre is held to 1000 times the offset.
        if (std::fabs(w) < 0.001)
            w = w < 0 ? -0.001 : 0.001;
        miter = CPointF(u.x / w, u.y / w);
    } else {
        miter = CPointF(-db.y, db.x);
    }
    const double t = inner ? m_offset : -m_offset;
    return m_unshear * (p + miter * t);
}

CPointF CPolygonCalculatorBase::GetCenter() const
{
    return m_build * CPointF(0, 0);
}

bool CPolygonCalculatorBase::IsFinite() const
{
    return CCalculatorBase::IsFinite() && NImageBuilder::IsFinite(m_build) && NImageBuilder::IsFinite(m_unshear) &&
           std::isfinite(m_offset);
}

int CRegPolygonCalculator::GetNofPoints() const
{
    return m_apexCount;
}

CPointF CRegPolygonCalculator::GetCorePoint(int index) const
{
    const double a = 2 * M_PI * index / m_apexCount;
    return CPointF(std::sin(a), -std::cos(a));
}

void CRegPolygonCalculator::CalcBuildMatrix(const CMatrixFactor& factor)
{
    const int n = m_apexCount;
    std::vector<int> indices;
    if (n > 7) {
        for (int q = 0; q < 4; ++q) {
            indices.push_back(q * n / 4);
            if (q * n % 4 != 0)
                indices.push_back(q * n / 4 + 1);
        }
    } else {
        for (int i = 0; i < n; ++i)
            indices.push_back(i);
    }
    BuildMatrixFromCorePoints(indices, factor);
}

// Stars.

void CStarPolygonCalculatorBase::Init(const CInfo* info, const std::shared_ptr<CLuGeometryItem>& item, double offset)
{
    // The dents never reach beyond the apexes' box, but the box is taken over the sampled
    // core points, dents among them: the dent radius is set first.
    const int apexes = item->Get(ip_ApexCount);
    m_dentRadius = (1 - item->Get(ip_StarDent)) * std::cos(M_PI / (apexes > 0 ? apexes : 1));
    CPolygonCalculatorBase::Init(info, item, offset);
}

CPointF CStarPolygonCalculatorBase::GetCorePoint(int index) const
{
    const int m = 2 * m_apexCount;
    const double a = 2 * M_PI * index / m;
    const double radius = Wrap(index, 2) == 0 ? 1.0 : m_dentRadius;
    return CPointF(std::sin(a) * radius, -std::cos(a) * radius);
}

void CStarPolygonCalculatorBase::CalcBuildMatrix(const CMatrixFactor& factor)
{
    BuildMatrixFromCorePoints(QuarterSamples(2 * m_apexCount), factor);
}

int CStarPolygonFillCalculator::GetNofPoints() const
{
    return 2 * m_apexCount + 2;
}

CPointF CStarPolygonFillCalculator::GetPoint(int index, bool inner) const
{
    if (index == 0)
        return m_unshear * (m_build * CPointF(0, 0));
    return CStarPolygonCalculatorBase::GetPoint(index, inner);
}

int CStarPolygonEdgeCalculator::GetNofPoints() const
{
    return 2 * m_apexCount;
}

// Pencil lines.

void CPencilCalculator::Init(const CInfo* info, const std::shared_ptr<CLuGeometryItem>& item, double offset)
{
    m_info = info;
    m_offset = offset;
    const auto* points = item->GetPointFromList();
    m_apexCount = points ? std::max(1, static_cast<int>(points->size())) : 1;

    const SItemGeometry geometry = GeometryOf(info, item);
    const CSizeF current = geometry.size;
    const CSizeF stored = item->GetSize();
    // A straight horizontal or vertical stroke has no extent on one axis: nothing to scale.
    const double rx = stored.x == 0 ? 1.0 : current.x / stored.x;
    const double ry = stored.y == 0 ? 1.0 : current.y / stored.y;
    const CSizeF flip = geometry.flip;
    const CSizeF scale = IsUnitRatio(rx) && IsUnitRatio(ry) ? flip : CSizeF(rx * flip.x, ry * flip.y);

    const CMatrixFactor factor = geometry.factor;
    SetShapeMatrix(scale, factor);
    CalcBuildMatrix(factor);
    m_unshear = C2DMatrix();
    m_unshear.Shear(-factor.shear);
}

int CPencilCalculator::GetNofPoints() const
{
    return m_apexCount;
}

CPointF CPencilCalculator::GetCorePoint(int) const
{
    return CPointF(1, 1);
}

void CPencilCalculator::CalcBuildMatrix(const CMatrixFactor& factor)
{
    BuildMatrixFromCorePoints(QuarterSamples(2 * m_apexCount), factor);
}

// Ovals.

void COvalCalculator::Init(const CInfo* info, const std::shared_ptr<CLuGeometryItem>& item, double offset)
{
    m_info = info;
    m_offset = offset;
    const SItemGeometry geometry = GeometryOf(info, item);
    const CSizeF size = geometry.size;
    const CMatrixFactor factor = geometry.factor;
    m_shapeMatrix = ShapePlacement(geometry.flip, factor);

    // The ellipse in point space is q applied to the unit circle; find its principal axes.
    C2DMatrix q;
    q.Scale(size.x * 0.5, size.y * 0.5).Shear(factor.shear);
    m_unshear = C2DMatrix();
    m_unshear.Shear(-factor.shear);
    const double a = q.at(0, 0), b = q.at(0, 1), c = q.at(1, 0), d = q.at(1, 1);
    const double phi = 0.5 * std::atan2(2 * (c * d + a * b), a * a - b * b + c * c - d * d);
    m_axis[0] = q * CPointF(std::cos(phi), std::sin(phi));
    m_axis[1] = q * CPointF(-std::sin(phi), std::cos(phi));
    for (int i = 0; i < 2; ++i) {
        m_radius[i] = m_axis[i].GetNorm();
        m_direction[i] = m_radius[i] == 0 ? CPointF(0, 0) : m_axis[i] * (1 / m_radius[i]);
    }
    const double longest = std::max(m_radius[0], m_radius[1]);
    m_spacing = longest == 0 ? 0.0 : (m_radius[0] - m_radius[1]) / (2 * longest);
}

namespace {

// The angle parameter of outline point i, in 4° steps.
double OvalStep(int index)
{
    return index * 0.06981317007977318;
}

// sin(−2t) of the outline points 0 … kPointCount (the closing point included): the part of an
// oval's angles that depends on the index alone, worked out once.
const std::array<double, COvalCalculator::kPointCount + 1>& OvalSpacingWaves()
{
    static const auto waves = [] {
        std::array<double, COvalCalculator::kPointCount + 1> w{};
        for (int i = 0; i <= COvalCalculator::kPointCount; ++i)
            w[i] = std::sin(-2 * OvalStep(i));
        return w;
    }();
    return waves;
}

// cos θ and sin θ of an outline point, θ = t + spacing · sin(−2t), with sin(−2t) given.
void OvalAngle(double t, double wave, double spacing, double& ct, double& st)
{
    const double theta = t + spacing * wave;
    ct = std::cos(theta);
    st = std::sin(theta);
}

// The angles of every outline point for the last spacing asked on this thread. The inner
// strip and the edge band of one oval share them, and so do equal ovals: a build draws many
// ovals of few shapes.
struct SOvalAngles {
    double spacing = std::numeric_limits<double>::quiet_NaN();  // never equal: nothing kept yet
    std::array<double, COvalCalculator::kPointCount + 1> c{}, s{};
};

SOvalAngles& OvalAnglesFor(double spacing)
{
    thread_local SOvalAngles angles;
    if (!(angles.spacing == spacing) && std::isfinite(spacing)) {
        const auto& waves = OvalSpacingWaves();
        for (int i = 0; i <= COvalCalculator::kPointCount; ++i)
            OvalAngle(OvalStep(i), waves[i], spacing, angles.c[i], angles.s[i]);
        angles.spacing = spacing;
    }
    return angles;
}

}  // namespace

CPointF COvalCalculator::GetPoint(int index, bool inner) const
{
    double ct, st;
    const SOvalAngles& angles = OvalAnglesFor(m_spacing);
    if (index >= 0 && index <= kPointCount && angles.spacing == m_spacing) {
        ct = angles.c[index];
        st = angles.s[index];
    } else {
        const double t = OvalStep(index);
        OvalAngle(t, std::sin(-2 * t), m_spacing, ct, st);
    }
    const double r0 = m_radius[0], r1 = m_radius[1];
    const double o = std::max(inner ? -m_offset : m_offset, -std::min(r0, r1));
    const CPointF onEllipse(r0 * ct, r1 * st);
    const CPointF normal(r1 * ct, r0 * st);
    const double length = normal.GetNorm();
    const double f = length == 0 ? 0.0 : o / length;
    double x = onEllipse.x + f * normal.x;
    double y = onEllipse.y + f * normal.y;
    if (x * ct < 0)
        x = 0;
    if (y * st < 0)
        y = 0;
    return m_unshear * (m_direction[0] * x + m_direction[1] * y);
}

int COvalCalculator::GetNofPoints() const
{
    return kPointCount;
}

CPointF COvalCalculator::GetCenter() const
{
    return CPointF(0, 0);
}

bool COvalCalculator::IsFinite() const
{
    return CCalculatorBase::IsFinite() && NImageBuilder::IsFinite(m_unshear) && NImageBuilder::IsFinite(m_axis[0]) &&
           NImageBuilder::IsFinite(m_axis[1]) && std::isfinite(m_offset) && std::isfinite(m_spacing);
}

}  // namespace NImageBuilder
