#pragma once
// The drag tools of the editing stage. A creation tool turns the press point and the current
// mouse point into the outline of the shape being drawn and, on release, into the new item
// with the drawing-tool options; a modification tool turns the press point, the eight handle
// points of the selection and the current mouse point into the matrix every selected item
// receives, and is the item modifier of the command that applies it.
//
// All points are page coordinates; angles are radians, atan2(y, x). The constrain flag is the
// Shift key as the stage last saw it. No tool ever hands out a matrix with a non-finite entry:
// where its arithmetic would, the item keeps its own matrix.
//
// The creation tools are in DraggingToCreate.cpp, the modification tools in
// DraggingToModify.cpp.

#include "canvas/DragSnap.h"
#include "commands/ReplaceItems.h"
#include "render3d/LU3DVector.h"
#include "resources/CommandIds.h"
#include "toolbox/Matrix.h"
#include "widgets/ColorPickerButton.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

class CLuItem;
class CLuObj;
class CLuColorBase;
class ILuGeometry;

using DragVertices = std::vector<std::shared_ptr<wxLU3DVector>>;

class CDraggingPoint : public luwx::geom::C2DMatrixTypeKeeper, public luwx::geom::CPSRTypeKeeper {
public:
    explicit CDraggingPoint(const CPointF& start) : m_start(start) {}
    virtual ~CDraggingPoint() = default;

    // p on the grid when the host snaps (through SnapCore); otherwise p.
    virtual CPointF Snap(const CPointF& p, const CToolHostRef& host) const;
    virtual CPointF SnapCore(const CPointF& p, const wxSize& grid) const;
    // Whether p lies farther than the drag threshold from the start, in screen pixels.
    virtual bool IsMoved(const CPointF& p, double screenScale);

    const CPointF& GetStart() const { return m_start; }
    bool GetConstrain() const { return m_constrain; }
    void SetConstrain(bool constrain) { m_constrain = constrain; }

protected:
    CPointF m_start;
    bool m_constrain = false;
};

// The base of the tools that draw a new item.
class CDraggingToCreate : public CDraggingPoint {
public:
    // The start point is the press point on the grid when the host snaps.
    CDraggingToCreate(CToolHostRef host, const CPointF& press);

    // The outline at p (snapped first), each vertex at depth z; none for a point that is not a
    // finite number.
    virtual DragVertices GetPoints(const CPointF& p, double z);
    virtual DragVertices GetPointsCore(const CPointF& p, double z) = 0;
    // The new item for a release at p (snapped first); empty for none, also for a point that
    // is not a finite number.
    virtual std::shared_ptr<CLuItem> NewItem(const CPointF& p) const;
    virtual DragVertices GetDragHandlePoints(const CPointF& p, double z, bool commit);
    virtual DragVertices GetDragHandlePointsCore(const CPointF& p, double z, bool commit);
    virtual std::shared_ptr<CLuItem> NewItemCore(const CPointF& p) const = 0;
    // Fill and edge colour and edge width of a shape.
    virtual void SetItemCommonInfo(const std::shared_ptr<CLuItem>& item) const;
    // Line colour (the fill colour option) and line width of a line.
    virtual void SetItemCommonInfoSingle(const std::shared_ptr<CLuItem>& item) const;
    // Vertex count, at least 3.
    virtual int GetApexCount() const;
    // Star indentation as a fraction, 0.01 to 1.
    virtual double GetStarDentParam() const;
    // The command id of the new item.
    virtual int EventId() const = 0;
    virtual PICKER_COLOR_INFO DrawToolColour(int id) const;
    virtual double DrawToolValue(int id) const;
    virtual bool DrawToolIsChecked(int id) const;
    virtual bool IsToNormalize() const { return m_constrain; }
    // With the constraint: p turned about the start onto the nearest diagonal.
    virtual CPointF NormalizeIfShift(const CPointF& p) const;
    // With the constraint: p placed at 0, 45 or 90 degrees from base.
    virtual CPointF NormalizeIfShift45angle(CPointF base, const CPointF& p) const;

    // The direction from the start to p; with the constrain flag in 15-degree steps.
    double GetAngle(const CPointF& p) const;
    // Inner over outer radius of a star.
    double GetStarDent() const;
    int GetLineWidth() const;
    int GetThickness() const;

    const CToolHostRef& Host() const { return m_host; }

protected:
    // Whether p and the start point are finite numbers: a point that is not gives no outline
    // and no item.
    bool IsUsable(const CPointF& p) const;
    // Appends the points as vertices at depth z.
    static DragVertices ToVertices(const std::vector<CPointF>& points, double z);

    CToolHostRef m_host;
};

class CDraggingToCreateRect : public CDraggingToCreate {
public:
    using CDraggingToCreate::CDraggingToCreate;
    DragVertices GetPointsCore(const CPointF& p, double z) override;
    std::shared_ptr<CLuItem> NewItemCore(const CPointF& p) const override;
    int EventId() const override { return cid_item_newrect; }
};

// The oval: a circle unless Shift is held.
class CDraggingToCreateCircle : public CDraggingToCreate {
public:
    using CDraggingToCreate::CDraggingToCreate;
    DragVertices GetPointsCore(const CPointF& p, double z) override;
    std::shared_ptr<CLuItem> NewItemCore(const CPointF& p) const override;
    int EventId() const override { return cid_item_newcircle; }
    bool IsToNormalize() const override { return !m_constrain; }
};

class CDraggingToCreateStraight : public CDraggingToCreate {
public:
    using CDraggingToCreate::CDraggingToCreate;
    DragVertices GetPointsCore(const CPointF& p, double z) override;
    std::shared_ptr<CLuItem> NewItemCore(const CPointF& p) const override;
    int EventId() const override { return cid_item_newline; }
};

// The freehand line. Its stroke lives in the canvas's point list and counter, which a new
// pencil empties, so that a stroke abandoned before its release leaves nothing behind.
class CDraggingToCreatePencil : public CDraggingToCreate {
public:
    CDraggingToCreatePencil(CToolHostRef host, const CPointF& press, std::vector<CPointF>& points, int& pointNum);
    // Adds p to the stroke and returns the whole stroke.
    DragVertices GetPointsCore(const CPointF& p, double z) override;
    // The stroke thinned to points more than eight screen pixels apart (the first and the last
    // always kept); empties the stroke. None for a stroke of one point.
    std::shared_ptr<CLuItem> NewItemCore(const CPointF& p) const override;
    int EventId() const override { return cid_item_newpencil; }

private:
    std::vector<CPointF>& m_points;
    int& m_pointNum;
};

class CDraggingToCreatePolygon : public CDraggingToCreate {
public:
    using CDraggingToCreate::CDraggingToCreate;
    DragVertices GetPointsCore(const CPointF& p, double z) override;
    std::shared_ptr<CLuItem> NewItemCore(const CPointF& p) const override;
    int EventId() const override { return cid_item_regpolygon; }
};

class CDraggingToCreateStar : public CDraggingToCreate {
public:
    using CDraggingToCreate::CDraggingToCreate;
    DragVertices GetPointsCore(const CPointF& p, double z) override;
    std::shared_ptr<CLuItem> NewItemCore(const CPointF& p) const override;
    int EventId() const override { return cid_item_starpolygon; }
};

// The fill of a colour option, or none for a colour that is not set.
std::shared_ptr<CLuColorBase> DragToolFill(const PICKER_COLOR_INFO& info);

// ---------------------------------------------------------------------------------------
// Modification tools.

class CDraggingToModify : public CDraggingPoint, public NLuCommand::IItemModifier {
public:
    using Handles = std::array<CPointF, 8>;

    CDraggingToModify(const CPointF& start, const Handles& handles) : CDraggingPoint(start), m_h(handles) {}

    virtual bool ToModify() const = 0;
    // The item's new matrix for the point p.
    virtual C2DMatrix GetModifyMatrix(const ILuGeometry& item, const CPointF& p) const = 0;
    // Gives the object the matrix for the end point; false (nothing changed) before the end
    // point is set or for an object without geometry.
    bool Modify(const std::shared_ptr<CLuObj>& object) const override;
    virtual CPointF GetStayPoint() const { return CPointF(1, 1); }
    virtual int GetDragEvent() const { return 0; }

    // The box of the four corner handles.
    CRectF GetHandleBoundingRect() const;
    const Handles& HandlePoints() const { return m_h; }
    const std::optional<CPointF>& GetEndPoint() const { return m_end; }
    void SetEndPoint(const CPointF& end) { m_end = end; }

protected:
    // h[i], the index taken modulo 8.
    const CPointF& H(int i) const { return m_h[((i % 8) + 8) % 8]; }
    // The item's matrix followed by the translation by -c, the linear map x and the
    // translation by c; the item's matrix when any entry would not be finite.
    static C2DMatrix AboutPoint(const ILuGeometry& item, const CPointF& c, const C2DMatrix& x);
    // result, or the item's matrix when result has an entry that is not finite.
    static C2DMatrix KeepFinite(const ILuGeometry& item, const C2DMatrix& result);

    Handles m_h;
    std::optional<CPointF> m_end;
};

class CDraggingToMove : public CDraggingToModify {
public:
    CDraggingToMove(const CPointF& start, const Handles& handles) : CDraggingToModify(start, handles) {}
    // The key nudge: no handles.
    explicit CDraggingToMove(const CPointF& start) : CDraggingToModify(start, Handles()) {}
    static std::shared_ptr<CDraggingToMove> New(const CPointF& start, const Handles& handles)
    {
        return std::make_shared<CDraggingToMove>(start, handles);
    }

    // The move snapped so that an edge or the centre of the box lands on the grid.
    CPointF SnapCore(const CPointF& p, const wxSize& grid) const override;
    bool ToModify() const override { return true; }
    C2DMatrix GetModifyMatrix(const ILuGeometry& item, const CPointF& p) const override;
    int GetDragEvent() const override { return 8; }
    // p − start; constrained, turned onto the nearest multiple of 45 degrees.
    virtual CPointF GetMovingVector(const CPointF& p, bool constrain) const;
};

// The base of the tools started on one of the eight handles.
class CDraggingFromRectPoint : public CDraggingToModify {
public:
    using CDraggingToModify::CDraggingToModify;
    bool ToModify() const override { return true; }

    // The tool for handle n: 0 rotates, 1 and 7 shear, 3 and 5 stretch, any other scales;
    // each keeps the opposite handle (n + 4) mod 8 in place.
    static std::shared_ptr<CDraggingFromRectPoint> New(const CPointF& start, int n, const Handles& handles);
    // The tool that moves handle n alone (a line's end).
    static std::shared_ptr<CDraggingFromRectPoint> NewLine(const CPointF& start, int n, const Handles& handles);
};

// Drags one handle point, the end of a line; the item's matrix stays.
class CDraggingToPoint : public CDraggingFromRectPoint {
public:
    CDraggingToPoint(const CPointF& start, const Handles& handles, int n)
        : CDraggingFromRectPoint(start, handles), m_n(n)
    {
    }
    CPointF SnapCore(const CPointF& p, const wxSize& grid) const override;
    C2DMatrix GetModifyMatrix(const ILuGeometry& item, const CPointF& p) const override;
    CPointF GetStayPoint() const override { return H(m_n + 4); }
    int GetDragEvent() const override { return 1; }
    virtual double ScaleValue(const CPointF& p) const;

private:
    int m_n;
};

// Turns about the centre of the box; with Shift in 15-degree steps of the turn or of an edge.
class CDraggingToRotate : public CDraggingFromRectPoint {
public:
    using CDraggingFromRectPoint::CDraggingFromRectPoint;
    C2DMatrix GetModifyMatrix(const ILuGeometry& item, const CPointF& p) const override;
};

// A handle tool that keeps the handle with index k (0 to 7) in place.
class CDraggingFromRectPointWithStay : public CDraggingFromRectPoint {
public:
    CDraggingFromRectPointWithStay(const CPointF& start, const Handles& handles, int stay)
        : CDraggingFromRectPoint(start, handles), m_k(stay)
    {
    }

protected:
    int m_k;
};

// Slides the grabbed edge along the stay edge; with Shift the grabbed side's angle takes
// 15-degree steps, never flat.
class CDraggingToShear : public CDraggingFromRectPointWithStay {
public:
    using CDraggingFromRectPointWithStay::CDraggingFromRectPointWithStay;
    CPointF SnapCore(const CPointF& p, const wxSize& grid) const override;
    C2DMatrix GetModifyMatrix(const ILuGeometry& item, const CPointF& p) const override;
    double ShearValue(const CPointF& p) const;
};

// Stretches across the box, the stay edge unchanged.
class CDraggingToStretch : public CDraggingFromRectPointWithStay {
public:
    using CDraggingFromRectPointWithStay::CDraggingFromRectPointWithStay;
    CPointF SnapCore(const CPointF& p, const wxSize& grid) const override;
    C2DMatrix GetModifyMatrix(const ILuGeometry& item, const CPointF& p) const override;
    virtual double ScaleValue(const CPointF& p) const;
};

// Scales about the stay corner: uniformly, or freely along the box's edges with Shift.
class CDraggingToScale : public CDraggingFromRectPointWithStay {
public:
    using CDraggingFromRectPointWithStay::CDraggingFromRectPointWithStay;
    CPointF SnapCore(const CPointF& p, const wxSize& grid) const override;
    C2DMatrix GetModifyMatrix(const ILuGeometry& item, const CPointF& p) const override;
    virtual double ScaleValue(const CPointF& p) const;
};
