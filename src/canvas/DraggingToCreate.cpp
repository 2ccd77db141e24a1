// The drag tool base and the shape tools: rectangle, oval, straight line, pencil, regular
// polygon and star.

#include "canvas/DraggingPoint.h"
#include "canvas/PenPath.h"

#include "model/fills/LuColorBase.h"
#include "model/fills/LuColorOwner.h"
#include "model/items/LuLineItems.h"
#include "model/items/LuShapeItems.h"
#include "model/store/PropId.h"
#include "render3d/Wx3DHelper.h"
#include "toolbox/Cast.h"
#include "toolbox/ColourMath.h"
#include "widgets/vocabulary/DrawTool.h"

#include <cmath>

using luwx::geom::C2DMatrix;
using luwx::geom::CPointF;
using luwx::geom::CRectF;
using luwx::geom::CSizeF;

namespace {

// A drag shorter than this makes no shape.
constexpr double kMinimumExtent = 0.05;

ILuGeometry& Geometry(const std::shared_ptr<CLuItem>& item)
{
    // The item must not be null, and the reference cast throws std::bad_cast for an item without
    // geometry.
    return dynamic_cast<ILuGeometry&>(*item);
}

// Size and centre of the rectangle spanned by two points.
void PlaceInRect(ILuGeometry& geometry, const CPointF& a, const CPointF& b)
{
    CRectF r(a, b);
    // The drag may run in any direction, so the corners are put in order before width and height
    // are read.
    r.Normalize();
    geometry.SetSize(CSizeF(r.Width(), r.Height()));
    geometry.SetPos(r.Center());
}

// A shape of that kind filling the box from the tool's start to q; none for a box whose
// diagonal is too short.
template <class Item>
std::shared_ptr<CLuItem> NewBoxItem(const CDraggingToCreate& tool, const CPointF& q)
{
    // Only the diagonal counts, so a drag from (0, 0) to (10, 0) still makes an item, with height
    // 0.
    if ((q - tool.GetStart()).GetNorm() < kMinimumExtent)
        return nullptr;
    std::shared_ptr<CLuItem> item = Item::New();
    PlaceInRect(Geometry(item), tool.GetStart(), q);
    tool.SetItemCommonInfo(item);
    return item;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// CDraggingPoint

CPointF CDraggingPoint::Snap(const CPointF& p, const CToolHostRef& host) const
{
    if (host && host->IsSnapToGrid())
        return SnapCore(p, host->GetGridSize());
    return p;
}

CPointF CDraggingPoint::SnapCore(const CPointF& p, const wxSize&) const
{
    return p;
}

bool CDraggingPoint::IsMoved(const CPointF& p, double screenScale)
{
    // Squared lengths are compared, so the scale enters squared as well. With a limit of 64 and a
    // scale of 2, a move of 4 units gives 16 * 4 = 64 and is not yet a drag, while 5 units give
    // 100 and are.
    return (p - m_start).GetNorm2() * screenScale * screenScale > NDragThreshold::Limit();
}

// ---------------------------------------------------------------------------------------
// CDraggingToCreate

CDraggingToCreate::CDraggingToCreate(CToolHostRef host, const CPointF& press)
    : CDraggingPoint(GetSnappedPoint(host, press)), m_host(std::move(host))
{
}

bool CDraggingToCreate::IsUsable(const CPointF& p) const
{
    // The start is tested too, because it comes from the press point and every outline is built
    // from it.
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(m_start.x) && std::isfinite(m_start.y);
}

DragVertices CDraggingToCreate::GetPoints(const CPointF& p, double z)
{
    // The check follows the snapping, so GetPointsCore receives the very point that was tested.
    // NewItem snaps and tests the same way, which keeps the preview and the finished item on the
    // same point.
    const CPointF q = GetSnappedPoint(m_host, p);
    return IsUsable(q) ? GetPointsCore(q, z) : DragVertices();
}

std::shared_ptr<CLuItem> CDraggingToCreate::NewItem(const CPointF& p) const
{
    const CPointF q = GetSnappedPoint(m_host, p);
    return IsUsable(q) ? NewItemCore(q) : nullptr;
}

DragVertices CDraggingToCreate::GetDragHandlePoints(const CPointF& p, double z, bool commit)
{
    const CPointF q = GetSnappedPoint(m_host, p);
    return IsUsable(q) ? GetDragHandlePointsCore(q, z, commit) : DragVertices();
}

DragVertices CDraggingToCreate::GetDragHandlePointsCore(const CPointF&, double, bool)
{
    return DragVertices();
}

DragVertices CDraggingToCreate::ToVertices(const std::vector<CPointF>& points, double z)
{
    DragVertices vertices;
    // The adder writes into the local list through its address, and the depth is narrowed to float
    // for the vertices.
    lulib::wx3dhelper::push_back_vertex add(&vertices, static_cast<float>(z));
    for (const CPointF& p : points)
        add(p);
    return vertices;
}

std::shared_ptr<CLuColorBase> DragToolFill(const PICKER_COLOR_INFO& info)
{
    // Callers must expect null, both here and for a type that none of the cases below handles.
    if (!NColorPickerLibrary::IsPickerColorInfoOk(info))
        return nullptr;
    const wxColour& c1 = info.colour;
    switch (info.type) {
    case PICKER_COLOR_INFO::SOLID:
    case PICKER_COLOR_INFO::SOLID_ALPHA: {
        auto solid = CLuColorSolid::New();
        // A plain solid colour is made opaque whatever alpha the option carries; only SOLID_ALPHA
        // uses the stored one.
        const int alpha = info.type == PICKER_COLOR_INFO::SOLID ? 255 : info.alpha;
        solid->Set(NPropId::ip_ColorValue, luwx::IntFromRGBA(c1.Red(), c1.Green(), c1.Blue(), alpha));
        return solid;
    }
    case PICKER_COLOR_INFO::LINEAR: {
        auto gradient = CLuColorGradL::New();
        const wxColour& c2 = info.colour2;
        // The factor is 180 / π, so the option's angle in radians is passed on in degrees: π / 2
        // becomes 90.
        gradient->SetColor(luwx::IntFromRGBA(c1.Red(), c1.Green(), c1.Blue(), info.alpha),
                           luwx::IntFromRGBA(c2.Red(), c2.Green(), c2.Blue(), info.alpha2),
                           info.radian * 57.29577951308232);
        return gradient;
    }
    case PICKER_COLOR_INFO::CIRCLE: {
        auto gradient = CLuColorGradC::New();
        const wxColour& c2 = info.colour2;
        gradient->SetColor(luwx::IntFromRGBA(c1.Red(), c1.Green(), c1.Blue(), info.alpha),
                           luwx::IntFromRGBA(c2.Red(), c2.Green(), c2.Blue(), info.alpha2));
        return gradient;
    }
    }
    return nullptr;
}

void CDraggingToCreate::SetItemCommonInfo(const std::shared_ptr<CLuItem>& item) const
{
    const auto c0 = DragToolFill(DrawToolColour(IDrawTool::FILL_COLOR));
    const auto c1 = DragToolFill(DrawToolColour(IDrawTool::EDGE_COLOR));
    // Fill goes to slot 0 and edge to slot 1, but only when both exist. If either is missing,
    // neither is set and the item keeps the colours it was made with. The thickness below is set
    // in any case.
    if (auto* owner = dynamic_cast<CLuColorOwner*>(item.get()); owner && c0 && c1) {
        owner->SetColorAt(0, c0);
        owner->SetColorAt(1, c1);
    }
    item->Set(NPropId::ip_Thickness, static_cast<double>(GetThickness()));
}

void CDraggingToCreate::SetItemCommonInfoSingle(const std::shared_ptr<CLuItem>& item) const
{
    const auto c0 = DragToolFill(DrawToolColour(IDrawTool::FILL_COLOR));
    if (auto* owner = dynamic_cast<CLuColorOwner*>(item.get()); owner && c0)
        owner->SetColorAt(0, c0);
    item->Set(NPropId::ip_LineWidth, static_cast<double>(GetLineWidth()));
}

PICKER_COLOR_INFO CDraggingToCreate::DrawToolColour(int id) const
{
    // Both the host and its options may be absent; a default-made colour info stands in for them.
    IDrawTool* options = m_host ? m_host->GetDrawTool() : nullptr;
    return options ? options->GetColor(id) : PICKER_COLOR_INFO();
}

double CDraggingToCreate::DrawToolValue(int id) const
{
    IDrawTool* options = m_host ? m_host->GetDrawTool() : nullptr;
    if (!options)
        return 0;
    const double value = options->GetValue(id);
    // A value that is not finite becomes 0, so the callers that round it to an integer or clamp it
    // work on a real number.
    return std::isfinite(value) ? value : 0;
}

bool CDraggingToCreate::DrawToolIsChecked(int id) const
{
    IDrawTool* options = m_host ? m_host->GetDrawTool() : nullptr;
    return options && options->IsChecked(id);
}

int CDraggingToCreate::GetApexCount() const
{
    // Without options the value is 0, which gives a triangle.
    return std::max(3, lulib::cast::nearest_cast<int>(DrawToolValue(IDrawTool::VERTEX_COUNT)));
}

double CDraggingToCreate::GetStarDentParam() const
{
    // The option is a percentage: 30 becomes 0.3. A missing option reads as 0 and is raised to
    // 0.01.
    return std::clamp(DrawToolValue(IDrawTool::STAR_DENT) / 100, 0.01, 1.0);
}

double CDraggingToCreate::GetStarDent() const
{
    const int n = GetApexCount();
    // cos(π / n) is the distance from the centre to the middle of an edge of a regular n-gon with
    // radius 1. Scaling from there puts the inner vertices on or inside the polygon's edges. For n
    // = 5 and an indentation of 0.5 the ratio is 0.5 * 0.809, about 0.405; an indentation of 1
    // pulls them into the centre.
    const double factor = n == 0 ? 1.0 : std::cos(kHalfTurn / n);
    return (1 - GetStarDentParam()) * factor;
}

int CDraggingToCreate::GetLineWidth() const
{
    return std::max(0, lulib::cast::nearest_cast<int>(DrawToolValue(IDrawTool::LINE_WIDTH)));
}

int CDraggingToCreate::GetThickness() const
{
    return std::max(0, lulib::cast::nearest_cast<int>(DrawToolValue(IDrawTool::EDGE_WIDTH)));
}

double CDraggingToCreate::GetAngle(const CPointF& p) const
{
    const double a = (p - m_start).Atan2();
    // A twelfth of half a turn is 15 degrees, so a direction of 20 degrees becomes 15 and one of
    // 23 becomes 30.
    return m_constrain ? GetApproximateValue(a, kHalfTurn / 12) : a;
}

CPointF CDraggingToCreate::NormalizeIfShift(const CPointF& p) const
{
    // The test goes through the virtual IsToNormalize, not the flag itself, because the oval
    // reverses the meaning of Shift.
    if (!IsToNormalize())
        return p;
    const CPointF d = p - m_start;
    const double r = d.GetNorm();
    // Shifting by 45 degrees before and after rounding to 90-degree steps leaves only the
    // diagonals. The distance to the start is kept: an offset of (3, 4), at about 53 degrees and
    // length 5, becomes about (3.54, 3.54), so the spanned box is a square.
    const double a = GetApproximateValue(d.Atan2() + kHalfTurn / 4, kHalfTurn / 2) - kHalfTurn / 4;
    return m_start + CPointF(r * std::cos(a), r * std::sin(a));
}

CPointF CDraggingToCreate::NormalizeIfShift45angle(CPointF base, const CPointF& p) const
{
    if (!IsToNormalize())
        return p;
    const double dx = p.x - base.x;
    const double dy = p.y - base.y;
    // A point within half a unit of either axis through base is returned as it is, not moved onto
    // the axis. This also keeps dy away from 0 for the division below.
    if (std::fabs(dx) <= 0.5 || std::fabs(dy) <= 0.5)
        return p;
    const double r = std::fabs(dx / dy);
    // The two limits are the tangents of 22.5 and 67.5 degrees, the borders between the axis
    // sectors and the diagonal one. An offset of (2, 10) has the ratio 0.2 and becomes vertical.
    if (r < 0.41421356237309503)
        return CPointF(base.x, p.y);
    if (r > 2.414213562373095)
        return CPointF(p.x, base.y);
    // In the diagonal sector one coordinate of p is kept and the other is moved to the same
    // distance from base. Equal signs give (8, 5) -> (8, 8) and (-5, -8) -> (-5, -5); opposite
    // signs give (8, -5) -> (8, -8) and (-5, 8) -> (-8, 8).
    if ((dx > 0) == (dy > 0))
        return dx >= dy ? CPointF(p.x, base.y + dx) : CPointF(base.x + dy, p.y);
    return dx >= dy ? CPointF(p.x, base.y - dx) : CPointF(base.x - dy, p.y);
}

// ---------------------------------------------------------------------------------------
// Rectangle and oval

DragVertices CDraggingToCreateRect::GetPointsCore(const CPointF& p, double z)
{
    const CPointF q = NormalizeIfShift(p);
    // The corners run round the rectangle, so consecutive vertices are joined by its edges.
    return ToVertices({m_start, CPointF(q.x, m_start.y), q, CPointF(m_start.x, q.y)}, z);
}

std::shared_ptr<CLuItem> CDraggingToCreateRect::NewItemCore(const CPointF& p) const
{
    return NewBoxItem<CLuRectItem>(*this, NormalizeIfShift(p));
}

DragVertices CDraggingToCreateCircle::GetPointsCore(const CPointF& p, double z)
{
    CRectF r(m_start, NormalizeIfShift(p));
    r.Normalize();
    const CPointF c = r.Center();
    std::vector<CPointF> points;
    // The oval is approximated by 45 vertices, 8 degrees apart, inside the same box that
    // NewItemCore fills. The first vertex is not repeated at the end.
    for (int i = 0; i < 45; ++i) {
        const double a = i * 2 * kHalfTurn / 45;
        points.emplace_back(c.x + std::cos(a) * r.Width() / 2, c.y + std::sin(a) * r.Height() / 2);
    }
    return ToVertices(points, z);
}

std::shared_ptr<CLuItem> CDraggingToCreateCircle::NewItemCore(const CPointF& p) const
{
    return NewBoxItem<CLuOvalItem>(*this, NormalizeIfShift(p));
}

// ---------------------------------------------------------------------------------------
// Straight line

DragVertices CDraggingToCreateStraight::GetPointsCore(const CPointF& p, double z)
{
    return ToVertices({m_start, NormalizeIfShift45angle(m_start, p)}, z);
}

std::shared_ptr<CLuItem> CDraggingToCreateStraight::NewItemCore(const CPointF& p) const
{
    // The end point is constrained just as in GetPointsCore, so the item ends where the preview
    // did.
    const CPointF q = NormalizeIfShift45angle(m_start, p);
    const double length = (q - m_start).GetNorm();
    if (length < kMinimumExtent)
        return nullptr;
    auto item = CLuStraightItem::New();
    ILuGeometry& geometry = Geometry(item);
    PlaceInRect(geometry, m_start, q);
    geometry.SetStrLineLength(length);
    const CPointF d = q - m_start;
    // The box loses the direction of the line, so the flip records which of its diagonals is
    // meant. From (0, 0), the ends (10, -5) and (-10, 5) set it, while (10, 5) and (-10, -5) do
    // not; all four have the same size and length.
    if ((d.x > 0 && d.y < 0) || (d.x < 0 && d.y > 0))
        geometry.SetLineFlip(true);
    SetItemCommonInfoSingle(item);
    return item;
}

// ---------------------------------------------------------------------------------------
// Pencil

CDraggingToCreatePencil::CDraggingToCreatePencil(CToolHostRef host, const CPointF& press, std::vector<CPointF>& points,
                                                 int& pointNum)
    : CDraggingToCreate(std::move(host), press), m_points(points), m_pointNum(pointNum)
{
    // The list and the counter are references to the caller's variables, which must outlive this
    // tool. They must be emptied together, since GetPointsCore adds the start point only when the
    // counter is 0.
    m_points.clear();
    m_pointNum = 0;
}

DragVertices CDraggingToCreatePencil::GetPointsCore(const CPointF& p, double z)
{
    // The first call adds the start before p, so list and counter both stand at 2 afterwards and
    // grow by one with each further call. Every call therefore lengthens the stroke, even one that
    // repeats the same point.
    if (m_pointNum == 0) {
        m_points.push_back(m_start);
        ++m_pointNum;
    }
    m_points.push_back(p);
    DragVertices vertices = ToVertices(m_points, z);
    ++m_pointNum;
    return vertices;
}

std::shared_ptr<CLuItem> CDraggingToCreatePencil::NewItemCore(const CPointF&) const
{
    // The release point is ignored: the stroke consists of what GetPointsCore collected. A release
    // without such a call finds an empty list and makes no item.
    if (m_points.size() <= 1)
        return nullptr;
    // The method is const but changes the caller's list through the reference. The raw samples are
    // moved out, and the list, cleared because a moved-from vector has no specified content, is
    // refilled with the thinned stroke.
    const std::vector<CPointF> stroke = std::move(m_points);
    m_points.clear();
    m_points.push_back(stroke.front());

    double scale = m_host ? m_host->GetCanvasScreenScale() : 1.0;
    // The negated comparison also catches a scale that is not a number, which would otherwise
    // spoil the thinning distance.
    if (!(scale > 0) || !std::isfinite(scale))
        scale = 1.0;
    // Eight screen pixels in page units: at a scale of 2 this is 4 units.
    const float m = 8.0f / static_cast<float>(scale);
    for (std::size_t i = 1; i < stroke.size(); ++i) {
        // The distance is measured from the last point kept, not from the previous sample, so a
        // slow stroke of tiny steps still yields points. With a limit of 8, samples at 0, 3, 6, 9
        // and 12 on a line keep 0 and 9; the step below then adds 12.
        if ((stroke[i] - m_points.back()).GetNorm() > m)
            m_points.push_back(stroke[i]);
    }
    if (stroke.back() != m_points.back())
        m_points.push_back(stroke.back());

    // The box is taken from the thinned points, as these are the ones the item receives.
    const CRectF box = NPenPath::SampleBox(m_points);
    const CPointF centre = box.Center();

    auto item = CLuPencilItem::New();
    ILuGeometry& geometry = Geometry(item);
    geometry.SetSize(CSizeF(box.Width(), box.Height()));
    geometry.SetPos(centre);
    geometry.SetPencilItemScale(CPointF(1, 1));
    SetItemCommonInfoSingle(item);
    // The item is placed at the box centre, so its points are stored as offsets from that centre.
    for (const CPointF& q : m_points)
        item->SetPointInList(q.x - centre.x, q.y - centre.y, false);

    // The thinned points must go as well, or the canvas's list would still hold a finished stroke.
    m_points.clear();
    m_pointNum = 0;
    return item;
}

// ---------------------------------------------------------------------------------------
// Regular polygon and star

namespace {

// The vertices of a star or polygon at radius r from the centre at angles a + i · 2π / count,
// the odd ones at radius r · inner.
std::vector<CPointF> RadialPoints(const CPointF& centre, double a, double r, int count, double inner)
{
    std::vector<CPointF> points;
    for (int i = 0; i < count; ++i) {
        const double b = a + i * 2 * kHalfTurn / count;
        // A regular polygon passes an inner ratio of 1, which makes odd and even vertices alike,
        // so an odd count does no harm there. A star passes twice its number of tips.
        const double radius = i % 2 ? r * inner : r;
        points.push_back(centre + CPointF(radius * std::cos(b), radius * std::sin(b)));
    }
    return points;
}

// Sizes, places and turns a polygon or star drawn from its centre start towards the angle a:
// vertex 0 of the item points along a.
void PlaceRadial(ILuGeometry& geometry, const CPointF& start, double a, double r, int count, double inner)
{
    // The starting square never enlarges the box: with three or more tips, and the first one at
    // -90 degrees, the vertices reach at least r / 2 in y and 0.86 r in x.
    CRectF box(0, 0, r / 2, r / 2);
    for (const CPointF& q : RadialPoints(CPointF(), -kHalfTurn / 2, r, count, inner))
        box |= q;
    geometry.SetSize(CSizeF(box.Width(), box.Height()));
    // The box was measured with vertex 0 at -90 degrees, so turning by a + 90 degrees brings that
    // vertex to the angle a.
    const double theta = a + kHalfTurn / 2;
    C2DMatrix rotation;
    rotation.Rotate(theta);
    // The box centre differs from the shape's own centre when the count of tips is odd. A triangle
    // with r = 10 spans y from -10 to 5, so its box centre lies at (0, -2.5). Turning this offset
    // along with the shape and adding it to the start keeps the shape's centre on the press point.
    geometry.SetPos(start + rotation * box.Center());
    geometry.SetRotation(theta);
}

}  // namespace

DragVertices CDraggingToCreatePolygon::GetPointsCore(const CPointF& p, double z)
{
    // Angle, radius and count are the ones NewItemCore uses. The constrain flag affects only the
    // angle; the radius stays the plain distance from the start.
    return ToVertices(RadialPoints(m_start, GetAngle(p), (p - m_start).GetNorm(), GetApexCount(), 1.0), z);
}

std::shared_ptr<CLuItem> CDraggingToCreatePolygon::NewItemCore(const CPointF& p) const
{
    const double r = (p - m_start).GetNorm();
    if (r < kMinimumExtent)
        return nullptr;
    const int n = GetApexCount();
    auto item = CLuRegPolygonItem::New();
    PlaceRadial(Geometry(item), m_start, GetAngle(p), r, n, 1.0);
    // The count passed here must match the one PlaceRadial measured the box with, so both come
    // from the same n.
    item->Set(NPropId::ip_ApexCount, n);
    SetItemCommonInfo(item);
    return item;
}

DragVertices CDraggingToCreateStar::GetPointsCore(const CPointF& p, double z)
{
    const int n = GetApexCount();
    // Tips and notches alternate, so five tips give ten vertices, 36 degrees apart, starting with
    // a tip towards the mouse.
    return ToVertices(RadialPoints(m_start, GetAngle(p), (p - m_start).GetNorm(), 2 * n, GetStarDent()), z);
}

std::shared_ptr<CLuItem> CDraggingToCreateStar::NewItemCore(const CPointF& p) const
{
    const double r = (p - m_start).GetNorm();
    if (r < kMinimumExtent)
        return nullptr;
    const int n = GetApexCount();
    auto item = CLuStarPolygonItem::New();
    PlaceRadial(Geometry(item), m_start, GetAngle(p), r, 2 * n, GetStarDent());
    // The item receives the indentation itself and the number of tips, not the radius ratio and
    // the doubled count that PlaceRadial needs for the box.
    item->Set(NPropId::ip_StarDent, GetStarDentParam());
    item->Set(NPropId::ip_ApexCount, n);
    SetItemCommonInfo(item);
    return item;
}
