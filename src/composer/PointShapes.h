#pragma once
// Point-list primitives and the oval: the interiors, edge bands, lines and outlines of the
// vector items.
//
// CManyPointsShape keeps its points in shape-local pixels (before its placement), in drawing
// order; its subclasses differ only in what the 3D stage and the SWF export make of them:
// a convex polygon, a quad strip (consecutive pairs bound the strips), a triangle fan (the
// first point is the hub), a line strip, a Bézier strip, a list of line segments, or an
// outline polyline. COval keeps only its two radii.
//
// Interiors stop half a line width inside the outline so that the edge band covers the rest;
// the outer shapes of masks and the outline polylines reach half a line width outside. A
// factory answers an empty pointer when there is nothing to draw: no thickness for a band, an
// interior swallowed by its line, fewer points than the kind needs, or an item whose size,
// shear or angle is not a finite number.
//
// Recipe points come from effect plug-ins: FromRecipe makes no primitive of fewer than three
// points for the filled kinds (a three-point strip is a triangle) and of fewer than two for
// the lines.
//
// The parts are in topic files: the points and the oval themselves in PointShapes.cpp; the
// factories of the interiors (rectangles, ovals, regular polygons, stars, placeholder boxes) in
// Interiors.cpp, of the edge bands, straight lines, outline polylines and selection indicators
// in Outlines.cpp, of the pencil, pen and Bezier strokes in Strokes.cpp; the models each kind
// makes on the 3D stage in Export3D.cpp (models kept from one frame to the next in
// ModelReuse.cpp, PageImage.h); the SWF objects in SwfExport.cpp and their item keys in
// ItemHash.cpp.

#include "composer/Primitive.h"
#include "model/store/LuObjTypes.h"

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class CLuGeometryItem;
class CLuOvalItem;
class CLuRectItem;
class CLuRegPolygonItem;
class CLuStarPolygonItem;
class CLuStraightItem;
class CLuPencilItem;
class CLuPenItem;
class CLuBezierItem;

namespace NImageBuilder {

class CCalculatorBase;
class CPencilCalculator;

using bezierCode = int;
using CBezierPointVector = std::vector<std::shared_ptr<BezierPoint>>;
using CPointVector = std::vector<luwx::geom::CPointF>;

// The half widths of a rectangle's edge in its unsheared frame: the horizontal one widened so
// that a sheared edge keeps the thickness measured across it.
luwx::geom::CSizeF CalcRectEdge(const std::shared_ptr<ILuGeometry>& geometry, double thickness, const CInfo* info);
// The placement of a rectangle drawn at its size in pixels: its ShapePlacement.
luwx::geom::C2DMatrix CalcMatrixForRect(const std::shared_ptr<ILuGeometry>& geometry, const CInfo* info);

class CManyPointsShape : public CPolygonLikeShape {
public:
    CManyPointsShape(const std::shared_ptr<CLuObj>& item, const CInfo* info);

    // Appends a point (main point as given, flag true) with the code.
    static void SetOnePoint(CBezierPointVector& points, const CPointF& p, bezierCode code);
    // Puts a new point in the slot.
    static void SetOnePoint(std::shared_ptr<BezierPoint>& slot, const CPointF& p, bezierCode code);
    // Appends the points (main points as given, flag true, code 0) made in one block: the
    // pointers share the block, so a shape's points cost one allocation, not one each. A list of
    // exactly the coordinates of one made lately on this thread takes that one's point objects
    // instead, shared as a copy's points are (so built points are never changed in place).
    static void AppendPoints(CBezierPointVector& points, const CPointF* first, std::size_t count);
    static void AppendPoints(CBezierPointVector& points, std::initializer_list<CPointF> list);
    static void AppendPoints(CBezierPointVector& points, const CPointVector& list);
    // Replaces the points by the list, every code 0.
    static void SetPoints(CBezierPointVector& points, const CPointVector& list);

    // The rectangle's four corners at half the thickness inside or outside, in that order:
    // (x, y), (−x, y), (−x, −y), (x, −y); false, and nothing changed, when a half size is not
    // above 0 or the item's numbers are not finite.
    virtual bool PrepareRectPoints(const std::shared_ptr<CLuRectItem>& item, const CInfo* info, bool inner);
    // The calculator's outline and placement: in order, or zig-zag across the outline for a
    // quad strip (0, n−1, 1, n−2, …). True when more than 2 finite points were made.
    virtual bool PreparePoints(const CCalculatorBase* calculator, bool ordered);

    CRectF GetBoundingRect() const override;
    std::pair<double, double> GetFillPoint_GradL(double angle) const override;
    double GetCoveringRadius(const CPointF& centre) const override;
    CPointF GetConcentricFillCenter() const override;

    const CBezierPointVector& GetPoints() const { return m_points; }
    CBezierPointVector& GetPoints() { return m_points; }
    // The main points, in order.
    CPointVector GetMainPoints() const;
    void SetConcentricFillCenter(const CPointF& centre) { m_concentricFillCenter = centre; }
    // Whether the placement and every point are finite numbers.
    bool IsFinite() const;
    // One engine vertex (x, y, 0, 1) per point, leaving out the break codes 1 and 2.
    std::vector<std::shared_ptr<wxLU3DVector>> Get3DVertices() const;
    // The steps every point shape takes after making its model: keeper, placement, and the
    // screen-scale registration on a zooming canvas.
    wxLU3DModel* Place3DModel(wxLU3DCanvas* canvas, wxLU3DModel* model, const wxLU3DVector& position);
    // The shape when IsFinite, else empty: what every factory hands back.
    static std::shared_ptr<CPrimitive> IfFinite(const std::shared_ptr<CManyPointsShape>& shape);

    // --- the SWF export (SwfExport.cpp; item keys in ItemHash.cpp) ---
    // The SWF export. The point-list stream: script units, the point count as a float, x and
    // y of every point as floats, the fill; each kind first feeds its own code.
    void CreateItemHash(CItemHashStream& stream) override;
    // Replaces the point list by the outline quads of a line of width w through the points:
    // per segment a closed quad of five points, then per inner joint five points that close
    // the wedges on both sides, then ten entries left unset. Fewer than two points leave an
    // empty list (no quad).
    void TransFreeLineToRect(double w, const CPointVector& points);
    // The points in twips in list order (unset entries left out), as a filled SWF polygon;
    // none for fewer than three points.
    std::shared_ptr<luSwfShape> CreatePolygonModel(const CPointVector& points) const;
    // The thick-line quads of the points as a polygon of five-point sub-paths; none for a
    // line of fewer than two points.
    std::shared_ptr<luSwfShape> CreateThickLineModel();

protected:
    // Shares the source's point objects; the concentric centre is not copied.
    CManyPointsShape(const CManyPointsShape& source);

private:
    CBezierPointVector m_points;
    std::optional<CPointF> m_concentricFillCenter;
};

class COval : public CPolygonLikeShape {
public:
    COval(const std::shared_ptr<CLuObj>& item, const CInfo* info);

    // The item's ellipse at its placement, filled with its first colour.
    static std::shared_ptr<CPrimitive> Oval(const std::shared_ptr<CLuOvalItem>& item, const CInfo* info);

    std::shared_ptr<CPrimitive> Clone() const override;
    wxLU3DModel* Create3DModel(wxLU3DCanvas* canvas, const wxLU3DVector& position) override;
    CRectF GetBoundingRect() const override;
    std::pair<double, double> GetFillPoint_GradL(double angle) const override;
    // The longer radius, wherever the centre.
    double GetCoveringRadius(const CPointF& centre) const override;
    CPointF GetConcentricFillCenter() const override;

    void CreateItemHash(CItemHashStream& stream) override;
    // The oval within (−rx, −ry)–(rx, ry) in twips, filled.
    std::shared_ptr<luSwfShape> CreateSWFModel(const std::shared_ptr<CLuDocRoot>& root) override;

    // (rx, ry).
    const CSizeF& GetRadii() const { return m_radii; }
    void SetRadii(const CSizeF& radii) { m_radii = radii; }

private:
    CSizeF m_radii;
};

class CConvexPolygon : public CManyPointsShape {
public:
    using CManyPointsShape::CManyPointsShape;

    // The rectangle's interior inside its edge band, or out to the band's outer edge.
    static std::shared_ptr<CPrimitive> RectInner(const std::shared_ptr<CLuRectItem>& item, const CInfo* info);
    static std::shared_ptr<CPrimitive> RectOuter(const std::shared_ptr<CLuRectItem>& item, const CInfo* info);
    // A faint grey box over the item (its original size when it keeps a fixed one).
    static std::shared_ptr<CPrimitive> RawRect(const std::shared_ptr<CLuGeometryItem>& item, const CInfo* info);
    static std::shared_ptr<CPrimitive> FromRecipe(const std::shared_ptr<CPointVector>& points);

    std::shared_ptr<CPrimitive> Clone() const override;
    wxLU3DModel* Create3DModel(wxLU3DCanvas* canvas, const wxLU3DVector& position) override;
    void CreateItemHash(CItemHashStream& stream) override;
    std::shared_ptr<luSwfShape> CreateSWFModel(const std::shared_ptr<CLuDocRoot>& root) override;
};

class CQStrip : public CManyPointsShape {
public:
    using CManyPointsShape::CManyPointsShape;

    // Interiors.
    static std::shared_ptr<CPrimitive> OvalInner(const std::shared_ptr<CLuOvalItem>& item, const CInfo* info);
    static std::shared_ptr<CPrimitive> OvalOuter(const std::shared_ptr<CLuOvalItem>& item, const CInfo* info);
    static std::shared_ptr<CPrimitive> RegPolygonInner(const std::shared_ptr<CLuRegPolygonItem>& item,
                                                       const CInfo* info);
    static std::shared_ptr<CPrimitive> RegPolygonOuter(const std::shared_ptr<CLuRegPolygonItem>& item,
                                                       const CInfo* info);
    static std::shared_ptr<CPrimitive> FillByCalculator(CCalculatorBase* calculator,
                                                        const std::shared_ptr<CLuGeometryItem>& item, const CInfo* info,
                                                        bool inner);
    static std::shared_ptr<CPrimitive> Strip(const CPointVector& points, const std::shared_ptr<CFillStyle>& fill);
    static std::shared_ptr<CPrimitive> FromRecipe(const std::shared_ptr<CPointVector>& points);

    // Edge bands in the item's line colour (index 1), as wide as its thickness.
    static std::shared_ptr<CPrimitive> RectEdge(const std::shared_ptr<CLuRectItem>& item, const CInfo* info);
    // Ten points: (inner, outer) at the four corners and back to the first pair. The inner
    // corner is held at 0 on each axis, so a line wider than the box fills it.
    static std::shared_ptr<CPrimitive> RectEdgeCore(const std::shared_ptr<ILuGeometry>& geometry, const CInfo* info,
                                                    double width, const std::shared_ptr<CFillStyle>& fill);
    static std::shared_ptr<CPrimitive> OvalEdge(const std::shared_ptr<CLuOvalItem>& item, const CInfo* info);
    static std::shared_ptr<CPrimitive> RegPolygonEdge(const std::shared_ptr<CLuRegPolygonItem>& item,
                                                      const CInfo* info);
    static std::shared_ptr<CPrimitive> StarPolygonEdge(const std::shared_ptr<CLuStarPolygonItem>& item,
                                                       const CInfo* info);
    // 2n + 2 points: outer then inner point of every outline point, the first pair repeated.
    static std::shared_ptr<CPrimitive> EdgeByCalculator(CCalculatorBase* calculator,
                                                        const std::shared_ptr<CLuGeometryItem>& item,
                                                        const CInfo* info);
    // A black band 3 pixels wide around the geometry's box.
    static std::shared_ptr<CPrimitive> SelectedIndicator(const std::shared_ptr<ILuGeometry>& geometry,
                                                         const CInfo* info);
    // A band of the width just outside the rectangle, on the page.
    static std::shared_ptr<CPrimitive> BoundRect(const CRectF& rect, double width,
                                                 const std::shared_ptr<CFillStyle>& fill);

    std::shared_ptr<CPrimitive> Clone() const override;
    wxLU3DModel* Create3DModel(wxLU3DCanvas* canvas, const wxLU3DVector& position) override;
    void CreateItemHash(CItemHashStream& stream) override;
    std::shared_ptr<luSwfShape> CreateSWFModel(const std::shared_ptr<CLuDocRoot>& root) override;
};

class CTriangleFan : public CManyPointsShape {
public:
    using CManyPointsShape::CManyPointsShape;

    static std::shared_ptr<CPrimitive> StarPolygonInner(const std::shared_ptr<CLuStarPolygonItem>& item,
                                                        const CInfo* info);
    static std::shared_ptr<CPrimitive> StarPolygonOuter(const std::shared_ptr<CLuStarPolygonItem>& item,
                                                        const CInfo* info);
    static std::shared_ptr<CPrimitive> FillByCalculator(CCalculatorBase* calculator,
                                                        const std::shared_ptr<CLuGeometryItem>& item, const CInfo* info,
                                                        bool inner);
    static std::shared_ptr<CPrimitive> FromRecipe(const std::shared_ptr<CPointVector>& points);

    std::shared_ptr<CPrimitive> Clone() const override;
    wxLU3DModel* Create3DModel(wxLU3DCanvas* canvas, const wxLU3DVector& position) override;
    void CreateItemHash(CItemHashStream& stream) override;
    std::shared_ptr<luSwfShape> CreateSWFModel(const std::shared_ptr<CLuDocRoot>& root) override;
};

// Points on the quadratic and cubic Bézier curves at t.
luwx::geom::CPointF GetBezierCurve3Point(const luwx::geom::CPointF& p0, const luwx::geom::CPointF& p1,
                                         const luwx::geom::CPointF& p2, double t);
luwx::geom::CPointF GetBezierCurve4Point(const luwx::geom::CPointF& p0, const luwx::geom::CPointF& p1,
                                         const luwx::geom::CPointF& p2, const luwx::geom::CPointF& p3, double t);

// Strokes. Every build consumes the item's pending path scale: the stroke is drawn with it,
// then the stored points are rewritten scaled (whenever the scale is not exactly 1) and the
// scale is reset to 1. A scale of 0 or one that is not a finite number counts as 1. This edits
// the document outside the command history and leaves the item looking the same.
class CLineStrip : public CManyPointsShape {
public:
    using CManyPointsShape::CManyPointsShape;
    // Through the recorded points.
    static std::shared_ptr<CPrimitive> Pencil(const std::shared_ptr<CLuPencilItem>& item, const CInfo* info);
    // Along the Bézier path, ten straight pieces per curve.
    static std::shared_ptr<CPrimitive> Pen(const std::shared_ptr<CLuPenItem>& item, const CInfo* info);
    static std::shared_ptr<CPrimitive> FillByCalculator(CPencilCalculator& calculator,
                                                        const std::shared_ptr<CLuGeometryItem>& item,
                                                        const CInfo* info);
    static std::shared_ptr<CPrimitive> BezierByCalculator(CPencilCalculator& calculator,
                                                          const std::shared_ptr<CLuGeometryItem>& item,
                                                          const CInfo* info);
    static std::shared_ptr<CPrimitive> FromRecipe(const std::shared_ptr<CPointVector>& points);
    std::shared_ptr<CPrimitive> Clone() const override;
    wxLU3DModel* Create3DModel(wxLU3DCanvas* canvas, const wxLU3DVector& position) override;
    void CreateItemHash(CItemHashStream& stream) override;
    std::shared_ptr<luSwfShape> CreateSWFModel(const std::shared_ptr<CLuDocRoot>& root) override;
};

class CBezierStrip : public CManyPointsShape {
public:
    using CManyPointsShape::CManyPointsShape;
    // As the pen, dropping repeated points and keeping the path's codes (2: a break, drawn as
    // (0, 0) with code 2).
    static std::shared_ptr<CPrimitive> Bezier(const std::shared_ptr<CLuBezierItem>& item, const CInfo* info);
    static std::shared_ptr<CPrimitive> BezierByCalculator(CPencilCalculator& calculator,
                                                          const std::shared_ptr<CLuGeometryItem>& item,
                                                          const CInfo* info);
    static std::shared_ptr<CPrimitive> FromRecipe(const std::shared_ptr<CPointVector>& points);
    std::shared_ptr<CPrimitive> Clone() const override;
    wxLU3DModel* Create3DModel(wxLU3DCanvas* canvas, const wxLU3DVector& position) override;
    void CreateItemHash(CItemHashStream& stream) override;
    std::shared_ptr<luSwfShape> CreateSWFModel(const std::shared_ptr<CLuDocRoot>& root) override;
};

class CLineList : public CManyPointsShape {
public:
    using CManyPointsShape::CManyPointsShape;

    // A band of the line width along the straight line, in its colour (index 0).
    static std::shared_ptr<CPrimitive> StraightLine(const std::shared_ptr<CLuStraightItem>& item, const CInfo* info);
    // Four points covering the diagonal of the box from (−w/2, −h/2) to (w/2, h/2) (the other
    // diagonal for a line-flipped geometry) with a band of the width.
    static std::shared_ptr<CPrimitive> StraightLineCore(const std::shared_ptr<ILuGeometry>& geometry, const CInfo* info,
                                                        double width, const std::shared_ptr<CFillStyle>& fill);
    static std::shared_ptr<CPrimitive> FromRecipe(const std::shared_ptr<CPointVector>& points);

    std::shared_ptr<CPrimitive> Clone() const override;
    wxLU3DModel* Create3DModel(wxLU3DCanvas* canvas, const wxLU3DVector& position) override;
    void CreateItemHash(CItemHashStream& stream) override;
    std::shared_ptr<luSwfShape> CreateSWFModel(const std::shared_ptr<CLuDocRoot>& root) override;
};

// A thin line through the points: outline mode, mask edges and selection indicators. It is
// never part of a mask run.
class CPolyLine : public CManyPointsShape {
public:
    using CManyPointsShape::CManyPointsShape;

    // Outlines at half the thickness inside or outside, with no fill style.
    static std::shared_ptr<CPrimitive> RectInner(const std::shared_ptr<CLuRectItem>& item, const CInfo* info);
    static std::shared_ptr<CPrimitive> RectOuter(const std::shared_ptr<CLuRectItem>& item, const CInfo* info);
    static std::shared_ptr<CPrimitive> RectCore(const std::shared_ptr<CLuRectItem>& item, const CInfo* info,
                                                bool inner);
    static std::shared_ptr<CPrimitive> OvalOuter(const std::shared_ptr<CLuOvalItem>& item, const CInfo* info);
    static std::shared_ptr<CPrimitive> RegPolygonOuter(const std::shared_ptr<CLuRegPolygonItem>& item,
                                                       const CInfo* info);
    static std::shared_ptr<CPrimitive> StarPolygonOuter(const std::shared_ptr<CLuStarPolygonItem>& item,
                                                        const CInfo* info);
    static std::shared_ptr<CPrimitive> OuterByCalculator(CCalculatorBase* calculator,
                                                         const std::shared_ptr<CLuGeometryItem>& item,
                                                         const CInfo* info);
    // A closed black box of the geometry's original size.
    static std::shared_ptr<CPrimitive> SelectedIndicator(const std::shared_ptr<ILuGeometry>& geometry,
                                                         const CInfo* info);
    // The black diagonal of a straight line or a move path.
    static std::shared_ptr<CPrimitive> SelectedIndicatorLine(const std::shared_ptr<ILuGeometry>& geometry,
                                                             const CInfo* info);
    static std::shared_ptr<CPrimitive> FromRecipe(const std::shared_ptr<CPointVector>& points, bool closeLast,
                                                  bool strip, bool smooth);

    std::shared_ptr<CPrimitive> Clone() const override;
    wxLU3DModel* Create3DModel(wxLU3DCanvas* canvas, const wxLU3DVector& position) override;
    void SetHeadOfMask(const std::shared_ptr<CLuItem>& head) override;
    std::shared_ptr<CLuItem> GetHeadOfMask() const override;

    bool IsClosedLast() const { return m_closeLast; }
    void CloseLast(bool close) { m_closeLast = close; }
    bool IsStrip() const { return m_strip; }
    void Strip(bool strip) { m_strip = strip; }
    bool IsSmooth() const { return m_smooth; }
    void Smooth(bool smooth) { m_smooth = smooth; }

private:
    bool m_closeLast = true;
    bool m_strip = true;
    bool m_smooth = true;
};

}  // namespace NImageBuilder
