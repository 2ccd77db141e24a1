#pragma once
// Shape calculators: the outline points of ovals, regular polygons and stars, and the
// placement of pencil lines.
//
// A calculator is initialised for one item in one build context. It splits the item's
// geometry in two: the shape matrix, which the primitive keeps as its placement (flip scale,
// shear, rotation, translation), and a point space where the outline is laid out at the item's
// current size and shear but unturned, so that an offset is measured on the shape as it will
// appear. Points come back with that shear taken off again, since the shape matrix applies it.
//
// An offset moves every outline point along its corner's mitre: GetPoint (i, true) by the
// offset towards the inside, GetPoint (i, false) towards the outside, so that an edge band of
// constant width lies between the two. Indices wrap around the outline, so i − 1 and n are
// neighbours of the ends.
//
// Item values come from files: when the item's size, shear, angle or the offset is not a
// finite number, IsFinite answers false and the shape built from the calculator is dropped.

#include "toolbox/Geometry.h"
#include "toolbox/Matrix.h"

#include <memory>

class CLuGeometryItem;

namespace NImageBuilder {

class CInfo;

// The placement the shapes of rectangles, ovals, polygons and stars keep: the flip scale, then
// the factor's shear, rotation and translation (the factor's own scale unused).
luwx::geom::C2DMatrix ShapePlacement(const luwx::geom::CSizeF& flip, const luwx::geom::CMatrixFactor& factor);

class CCalculatorBase : public luwx::geom::C2DMatrixTypeKeeper, public luwx::geom::CPSRTypeKeeper {
public:
    virtual ~CCalculatorBase() = default;

    // For the item's state at the context's first frame, with the outline pushed outwards by
    // offset pixels (negative pulls it in).
    virtual void Init(const CInfo* info, const std::shared_ptr<CLuGeometryItem>& item, double offset) = 0;
    virtual C2DMatrix GetShapeMatrix() const;
    virtual CPointF GetPoint(int index, bool inner) const = 0;
    // The outer side.
    virtual CPointF GetPoint(int index) const;
    virtual int GetNofPoints() const = 0;
    // The centre for concentric gradients.
    virtual CPointF GetCenter() const = 0;
    // Whether every number the calculator works with is finite.
    virtual bool IsFinite() const;

protected:
    C2DMatrix m_shapeMatrix;
};

class CPolygonCalculatorBase : public CCalculatorBase {
public:
    void Init(const CInfo* info, const std::shared_ptr<CLuGeometryItem>& item, double offset) override;
    using CCalculatorBase::GetPoint;
    CPointF GetPoint(int index, bool inner) const override;
    CPointF GetCenter() const override;
    bool IsFinite() const override;

    // The build matrix for the factor whose scale holds half the current size: the sampled
    // core points' box fitted to the square (−1, −1) … (1, 1), then scaled, then sheared.
    virtual void CalcBuildMatrix(const CMatrixFactor& factor) = 0;
    // Core point i of the unit outline (any i: the outline repeats).
    virtual CPointF GetCorePoint(int index) const = 0;

    int GetApexCount() const { return m_apexCount; }

protected:
    // The box of the given core points, then the build matrix as CalcBuildMatrix describes.
    template <class Indices>
    void BuildMatrixFromCorePoints(const Indices& indices, const CMatrixFactor& factor);
    // The shape matrix from the flip scale and the factor; the factor's own scale is unused.
    void SetShapeMatrix(const CSizeF& scale, const CMatrixFactor& factor);

    const CInfo* m_info = nullptr;
    int m_apexCount = 1;
    C2DMatrix m_unshear;
    C2DMatrix m_build;
    double m_offset = 0;
};

class CRegPolygonCalculator : public CPolygonCalculatorBase {
public:
    int GetNofPoints() const override;
    // (sin a, −cos a), a = 2π·i/n: the top apex first, then clockwise on screen.
    CPointF GetCorePoint(int index) const override;
    // Samples only the points about the four quarter turns above 7 apexes.
    void CalcBuildMatrix(const CMatrixFactor& factor) override;
};

// A star of n apexes: 2n core points alternating apex (radius 1) and dent.
class CStarPolygonCalculatorBase : public CPolygonCalculatorBase {
public:
    // Then the dent radius (1 − ip_StarDent) × cos(π/n).
    void Init(const CInfo* info, const std::shared_ptr<CLuGeometryItem>& item, double offset) override;
    CPointF GetCorePoint(int index) const override;
    // Samples the four core points about each quarter turn above 14 core points.
    void CalcBuildMatrix(const CMatrixFactor& factor) override;

    double GetDentRadius() const { return m_dentRadius; }

protected:
    double m_dentRadius = 0.5;
};

// For a triangle fan: the centre first, then the outline from the first dent round to it again.
class CStarPolygonFillCalculator : public CStarPolygonCalculatorBase {
public:
    int GetNofPoints() const override;
    using CStarPolygonCalculatorBase::GetPoint;
    CPointF GetPoint(int index, bool inner) const override;
};

// The closed outline.
class CStarPolygonEdgeCalculator : public CStarPolygonCalculatorBase {
public:
    int GetNofPoints() const override;
};

// Only the shape matrix and centre of a pencil line: its points are its own.
class CPencilCalculator : public CPolygonCalculatorBase {
public:
    // The shape matrix starts with the flip scale, times the ratio of the current size to the
    // stored size while they differ by half a percent or more; a stored size of 0 counts as
    // ratio 1. The point count is that of the item's point list.
    void Init(const CInfo* info, const std::shared_ptr<CLuGeometryItem>& item, double offset) override;
    int GetNofPoints() const override;
    // (1, 1) whatever the index: every point collapses to the origin of point space.
    CPointF GetCorePoint(int index) const override;
    // Sampled as a star's are, over twice the point count.
    void CalcBuildMatrix(const CMatrixFactor& factor) override;
};

// An ellipse of 90 points, spaced more evenly along an elongated one than equal angles would.
class COvalCalculator : public CCalculatorBase {
public:
    void Init(const CInfo* info, const std::shared_ptr<CLuGeometryItem>& item, double offset) override;
    using CCalculatorBase::GetPoint;
    // An inward offset never crosses the principal axes: one beyond the shorter semi-axis
    // acts as that semi-axis.
    CPointF GetPoint(int index, bool inner) const override;
    int GetNofPoints() const override;
    CPointF GetCenter() const override;
    bool IsFinite() const override;

    static constexpr int kPointCount = 90;

private:
    const CInfo* m_info = nullptr;
    CPointF m_axis[2];
    double m_radius[2] = {0, 0};
    CPointF m_direction[2];
    double m_offset = 0;
    C2DMatrix m_unshear;
    double m_spacing = 0;
};

bool IsFinite(const luwx::geom::C2DMatrix& m);
bool IsFinite(const luwx::geom::CPointF& p);

}  // namespace NImageBuilder
