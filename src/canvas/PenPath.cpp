// Pen path arithmetic: reading and writing nodes, hit tests, insertion and deletion of anchors,
// re-fitting, the point edits and drag shapes of the anchor tools, and straight-line ends.

#include "canvas/PenPath.h"

#include "composer/PointShapes.h"
#include "model/items/LuGeometry.h"
#include "model/items/LuLineItems.h"
#include "model/store/LuObj.h"
#include "model/store/LuObjTypes.h"

#include <algorithm>
#include <cmath>

namespace NPenPath {

namespace {

constexpr double kPlaceholder = -3000.0;
constexpr double kSegmentPixels = 2.1;
constexpr double kAnchorPixels = 7.0;
// In item units, measured as the distance between corners rather than per axis.
constexpr double kRefitSlack = 0.1;

CPointF Lerp(const CPointF& a, const CPointF& b, double u)
{
    return a * (1 - u) + b * u;
}

double Dot(const CPointF& a, const CPointF& b)
{
    return a.x * b.x + a.y * b.y;
}

bool IsFinite(const CPointF& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// The inverse of the matrix's linear part; none when it has none.
std::optional<C2DMatrix> LinearInverse(const C2DMatrix& m)
{
    const double det = m.Det();
    if (det == 0 || !std::isfinite(det))
        return std::nullopt;
    const C2DMatrix inv = m.Inv();
    // A determinant that is tiny but not zero can still overflow the division, so the four linear
    // entries are tested as well.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            if (!std::isfinite(inv.at(r, c)))
                return std::nullopt;
    return inv;
}

// The pen item's geometry, or none for any other object.
ILuGeometry* PenGeometry(CLuObj& item)
{
    // The first cast is only a type gate: other objects are refused even when they have a geometry
    // of their own.
    if (!dynamic_cast<CLuPenItem*>(&item))
        return nullptr;
    return dynamic_cast<ILuGeometry*>(&item);
}

// The page point p in the item's frame, without the translation: L⁻¹ · (p − pos).
std::optional<CPointF> ToItem(const C2DMatrix& m, const CPointF& p)
{
    const auto inv = LinearInverse(m);
    if (!inv)
        return std::nullopt;
    // The translation is taken off the point first, so the linear inverse suffices: with scale 2
    // and translation (100, 50), the page point (110, 54) becomes (5, 2).
    const CPointF local = *inv * (p - m.GetTrans());
    if (!IsFinite(local))
        return std::nullopt;
    return local;
}

bool InPath(const Nodes& nodes, int index)
{
    // Indices count from 1. The lower bound is tested before the cast, so a negative index cannot
    // wrap round to a large unsigned one.
    return index >= 1 && static_cast<size_t>(index) <= nodes.size();
}

// The opposite control turned straight away from the dragged one, its distance from the
// anchor kept; unchanged while the dragged control lies on the anchor.
CPointF Mirror(const CPointF& anchor, const CPointF& dragged, const CPointF& opposite)
{
    const CPointF away = anchor - dragged;
    const double norm = away.GetNorm();
    if (norm == 0)
        return opposite;
    // With the anchor at (0, 0), the dragged control at (3, 4) and the opposite one at (0, −10),
    // the factor is 10 / 5 = 2 and the result (−6, −8).
    return anchor + away * ((anchor - opposite).GetNorm() / norm);
}

// The segment from a to b sampled after a (ten curve points, or b alone when straight).
void AppendSegment(std::vector<CPointF>& out, const SNode& a, const SNode& b)
{
    // The start a is left out, so the caller pushes it first. On a curve the sample at t ≈ 1
    // stands in for b's anchor, which is not added again as SamplePath does.
    if (IsCurved(a, b))
        for (double t : SampleSteps())
            out.push_back(SegmentPoint(a, b, t));
    else
        out.push_back(b.anchor);
}

}  // namespace

Nodes ReadNodes(const CLuObj& item)
{
    Nodes nodes;
    CLuObjTypes::bezier_list_t list;
    item.CopyBezierPoints(&list);
    // Null entries are skipped, so a node index counts the nodes kept here and not the positions
    // in the item's list.
    for (const auto& point : list) {
        if (!point)
            continue;
        SNode node;
        node.in = CPointF(point->p1.x / 100.0, point->p1.y / 100.0);
        // The stored flag means that the control is absent, the reverse of inPresent and
        // outPresent; WriteNodes turns it back.
        node.inPresent = !point->p1.flag;
        node.anchor = CPointF(point->p2.x / 100.0, point->p2.y / 100.0);
        node.anchorFlag = point->p2.flag;
        node.out = CPointF(point->p3.x / 100.0, point->p3.y / 100.0);
        node.outPresent = !point->p3.flag;
        node.code = point->code;
        nodes.push_back(node);
    }
    return nodes;
}

void WriteNodes(CLuObj& item, const Nodes& nodes)
{
    // The old list has to go first, because the loop then adds the nodes one by one. They are
    // handed over in item units, without the factor 100 that ReadNodes divides by.
    item.ClearBezierPoints();
    for (const SNode& n : nodes)
        item.SetBezierPoints(n.in, !n.inPresent, n.anchor, n.anchorFlag, n.out, !n.outPresent, n.code);
}

bool IsCurved(const SNode& a, const SNode& b)
{
    // Only the two controls facing the segment count; a's in-control and b's out-control shape the
    // neighbouring segments.
    return a.outPresent || b.inPresent;
}

CPointF SegmentPoint(const SNode& a, const SNode& b, double t)
{
    // Two controls give a cubic and one a quadratic. The case with both must come first, or the
    // single-control tests below would catch it and drop a control.
    if (a.outPresent && b.inPresent)
        return NImageBuilder::GetBezierCurve4Point(a.anchor, a.out, b.in, b.anchor, t);
    if (a.outPresent)
        return NImageBuilder::GetBezierCurve3Point(a.anchor, a.out, b.anchor, t);
    if (b.inPresent)
        return NImageBuilder::GetBezierCurve3Point(a.anchor, b.in, b.anchor, t);
    return Lerp(a.anchor, b.anchor, t);
}

const std::array<double, 10>& SampleSteps()
{
    static const std::array<double, 10> steps = [] {
        std::array<double, 10> s{};
        double t = 0;
        // Adding 0.1 ten times in double precision ends just below 1, so the last sample of a
        // curve is not exactly its end anchor.
        for (double& v : s) {
            t += 0.1;
            v = t;
        }
        return s;
    }();
    return steps;
}

std::vector<CPointF> SamplePath(const Nodes& nodes)
{
    std::vector<CPointF> samples;
    if (nodes.empty())
        return samples;
    // A path of two nodes gives 2 points when straight and 12 when curved: the first anchor, ten
    // samples and the last anchor.
    samples.push_back(nodes.front().anchor);
    for (size_t i = 1; i < nodes.size(); ++i) {
        // Each anchor is followed by its segment's points; the last of them is the next anchor
        // (or, for a curve, its point at t ≈ 1), and the last anchor closes the list.
        if (IsCurved(nodes[i - 1], nodes[i])) {
            for (double t : SampleSteps())
                samples.push_back(SegmentPoint(nodes[i - 1], nodes[i], t));
        }
        samples.push_back(nodes[i].anchor);
    }
    return samples;
}

luwx::geom::CRectF SampleBox(const std::vector<CPointF>& samples)
{
    if (samples.empty())
        return luwx::geom::CRectF();
    // The bounds start from the first sample and not from zero, so a path lying wholly on one side
    // of the origin does not get a box stretched to it.
    float minX = static_cast<float>(samples.front().x), maxX = minX;
    float minY = static_cast<float>(samples.front().y), maxY = minY;
    for (const CPointF& q : samples) {
        minX = std::min(minX, static_cast<float>(q.x));
        maxX = std::max(maxX, static_cast<float>(q.x));
        minY = std::min(minY, static_cast<float>(q.y));
        maxY = std::max(maxY, static_cast<float>(q.y));
    }
    return luwx::geom::CRectF(minX, minY, double(maxX) - double(minX), double(maxY) - double(minY));
}

Nodes ToPage(const Nodes& nodes, const C2DMatrix& m)
{
    Nodes page = nodes;
    // Absent controls are mapped too, which is harmless as their coordinates are unused; presence
    // flags, anchor flags and codes come over with the copy.
    for (SNode& n : page) {
        n.in = m * n.in;
        n.anchor = m * n.anchor;
        n.out = m * n.out;
    }
    return page;
}

bool IsNearPointAndLine(const CPointF& p, const CPointF& a, const CPointF& b, double screenScale)
{
    const double s = screenScale > 0 ? screenScale : 1.0;
    const double tolerance = kSegmentPixels / s;
    double d;
    // Equal ends must be caught first: both dot products would be 0 and the horizontal case would
    // then measure only the vertical distance. A negative dot product means that p lies beyond
    // that end, so the distance to the end counts instead of the one to the endless line.
    if (a == b)
        d = (p - a).GetNorm();
    else if (Dot(b - a, p - a) < 0)
        d = (p - a).GetNorm();
    else if (Dot(a - b, p - b) < 0)
        d = (p - b).GetNorm();
    else if (b.y == a.y)
        d = std::fabs(p.y - a.y);
    else if (b.x == a.x)
        d = std::fabs(p.x - a.x);
    else
        d = std::fabs(p.x * (b.y - a.y) + p.y * (a.x - b.x) + (a.y * b.x - a.x * b.y)) /
            std::sqrt((b.y - a.y) * (b.y - a.y) + (a.x - b.x) * (a.x - b.x));
    return d < tolerance;
}

SPenHover HoverPen(const Nodes& nodes, const C2DMatrix& m, const CPointF& p, double screenScale)
{
    SPenHover hover;
    const Nodes page = ToPage(nodes, m);
    const double s = screenScale > 0 ? screenScale : 1.0;
    const double r = kAnchorPixels / s;
    // Anchors are tested before segments, so near an anchor deletion wins over insertion. A path
    // of two anchors skips this test, in step with DeleteAnchorPoint, and offers only insertion.
    if (page.size() > 2)
        for (size_t i = 0; i < page.size(); ++i)
            if ((page[i].anchor - p).GetNorm2() < r * r) {
                hover.state = pen_DeleteAnchor;
                hover.index = static_cast<int>(i) + 1;
                return hover;
            }
    // Written as i + 1 < size because size − 1 would wrap round for an empty path. The first
    // segment hit wins where the path crosses itself.
    for (size_t i = 0; i + 1 < page.size(); ++i) {
        const SNode& a = page[i];
        const SNode& b = page[i + 1];
        std::optional<double> param;
        if (!IsCurved(a, b)) {
            if (IsNearPointAndLine(p, a.anchor, b.anchor, screenScale))
                param = 99.0;
        } else {
            CPointF previous = a.anchor;
            // The curve is tested as a chain of ten chords, and a hit reports the parameter at the
            // chord's far end: a pointer between the samples at 0.3 and 0.4 gives 0.4.
            for (double t : SampleSteps()) {
                const CPointF sample = SegmentPoint(a, b, t);
                if (IsNearPointAndLine(p, previous, sample, screenScale)) {
                    param = t;
                    break;
                }
                previous = sample;
            }
        }
        if (param) {
            hover.state = pen_InsertAnchor;
            hover.index = static_cast<int>(i) + 1;
            hover.param = *param;
            // Only the translation is removed here; AddAnchorPoint applies the linear inverse to
            // this offset.
            hover.offset = p - m.GetTrans();
            return hover;
        }
    }
    return hover;
}

bool AddAnchorPoint(CLuObj& item, int index, double t, const CPointF& offset)
{
    ILuGeometry* geometry = PenGeometry(item);
    if (!geometry)
        return false;
    Nodes nodes = ReadNodes(item);
    // The last anchor starts no segment, so an index equal to the node count is refused too.
    if (index < 1 || static_cast<size_t>(index) >= nodes.size())
        return false;
    const auto inv = LinearInverse(geometry->GetMatrix());
    if (!inv)
        return false;
    const CPointF P = *inv * offset;
    if (!IsFinite(P))
        return false;
    const size_t ia = static_cast<size_t>(index) - 1;
    // Copies, because the formulas below need both ends as they were before the split.
    const SNode A = nodes[ia];
    const SNode B = nodes[ia + 1];
    const double s = 1 - t;
    SNode added;
    added.anchor = P;
    // A straight segment returns before t is put to use, so the 99 that HoverPen reports for it
    // never reaches the curve formulas.
    if (!IsCurved(A, B)) {
        // A handle-less corner at the click.
        added.anchorFlag = true;
        nodes.insert(nodes.begin() + static_cast<long>(ia) + 1, added);
        WriteNodes(item, nodes);
        return true;
    }
    SNode a2 = A;
    SNode b2 = B;
    added.anchorFlag = false;
    added.inPresent = added.outPresent = true;
    a2.code = b2.code = code_Middle;
    a2.anchorFlag = b2.anchorFlag = false;
    // A still has no out-control, so the part before the new anchor stays quadratic, while the
    // part after it gets two controls and becomes a cubic.
    if (!A.outPresent) {
        // Quadratic through B's in-control.
        added.in = Lerp(A.anchor, B.in, t);
        // The weights t² + t·s + s add up to 1, so the control moves with the path wherever the
        // origin lies; at t = 0.5 they are 0.25, 0.25 and 0.5.
        added.out = B.anchor * (t * t) + B.in * (t * s) + P * s;
        b2.in = B.in * (s * s) + B.anchor * ((2 - t) * t);
        b2.inPresent = true;
        nodes[ia + 1] = b2;
    } else if (!B.inPresent) {
        // Quadratic through A's out-control.
        added.in = A.anchor * (s * s) + A.out * (t * s) + P * t;
        // The mirror image of the case above: here the part after the new anchor stays quadratic
        // and the part before it becomes a cubic.
        added.out = Lerp(A.out, B.anchor, t);
        a2.out = A.anchor * (1 - t * t) + A.out * (t * t);
        a2.outPresent = true;
        nodes[ia] = a2;
    } else {
        // Cubic: de Casteljau at t, the click in place of the curve point.
        added.in = A.anchor * (s * s) + A.out * (2 * t * s) + B.in * (t * t);
        // For anchors (0, 0) and (8, 0) with controls (0, 8) and (8, 8), t = 0.5 gives the new
        // node the controls (2, 6) and (6, 6), and leaves the ends with (0, 4) and (8, 4).
        added.out = A.out * (s * s) + B.in * (2 * t * s) + B.anchor * (t * t);
        a2.out = Lerp(A.anchor, A.out, t);
        b2.in = Lerp(B.in, B.anchor, t);
        nodes[ia] = a2;
        nodes[ia + 1] = b2;
    }
    // Tested before the list is written, so a refusal leaves the item as it was.
    if (!IsFinite(added.in) || !IsFinite(added.out))
        return false;
    nodes.insert(nodes.begin() + static_cast<long>(ia) + 1, added);
    WriteNodes(item, nodes);
    return true;
}

bool DeleteAnchorPoint(CLuObj& item, int index)
{
    if (!PenGeometry(item))
        return false;
    Nodes nodes = ReadNodes(item);
    if (nodes.size() <= 2 || !InPath(nodes, index))
        return false;
    // The neighbours keep their own controls, and those facing the gap now shape the single
    // segment that joins them.
    nodes.erase(nodes.begin() + (index - 1));
    return ApplyNodes(item, nodes);
}

bool RefitToPath(CLuObj& item)
{
    ILuGeometry* geometry = PenGeometry(item);
    if (!geometry)
        return false;
    const Nodes nodes = ReadNodes(item);
    const std::vector<CPointF> samples = SamplePath(nodes);
    if (samples.empty())
        return false;
    // Compared in single precision, as the pen tool measures a new path.
    const luwx::geom::CRectF box = SampleBox(samples);
    const CPointF lo = box.origin, hi = box.origin + CPointF(box.Width(), box.Height());
    const CSizeF size = geometry->GetSize();
    const CPointF half(std::fabs(size.x) / 2, std::fabs(size.y) / 2);
    // The item's frame has its origin at the centre, so a fitting path reaches from −half to
    // +half. Size 100 × 40 with a path from (−50, −20) to (70, 20) misses by 20 at the upper
    // corner and is re-fitted.
    if ((half - hi).GetNorm() <= kRefitSlack && (-half - lo).GetNorm() <= kRefitSlack)
        return false;
    const C2DMatrix m = geometry->GetMatrix();
    // Checked before the first setter, so an item with an unusable matrix is not left half
    // changed.
    if (!LinearInverse(m))
        return false;
    const CPointF c = (lo + hi) / 2.0;
    const CPointF pos = geometry->GetPos();
    geometry->SetSize(CSizeF(hi.x - lo.x, hi.y - lo.y));
    // The linear part after the size change (a pen item's does not change with its size).
    C2DMatrix m2 = geometry->GetMatrix();
    // Without its translation the matrix turns c into a pure page offset; otherwise the item's
    // position would be counted twice in the next line.
    m2.SetTrans(CPointF(0, 0));
    geometry->SetPos(pos + m2 * c);
    Nodes moved = nodes;
    // Points lose c while the position gains L · c, so each stays put on the page: L · (q − c) +
    // pos + L · c = L · q + pos. In the example c is (10, 0), and x from −50 to 70 becomes −60 to
    // 60.
    for (SNode& n : moved) {
        n.anchor -= c;
        if (n.inPresent)
            n.in -= c;
        if (n.outPresent)
            n.out -= c;
    }
    WriteNodes(item, moved);
    return true;
}

bool ApplyNodes(CLuObj& item, const Nodes& nodes)
{
    if (!PenGeometry(item))
        return false;
    WriteNodes(item, nodes);
    // The answer is ignored: false may only mean that the box already fits, while the nodes have
    // been replaced either way.
    RefitToPath(item);
    return true;
}

namespace {

// The nodes with node index edited by edit(node, p in the item's frame); none when the index is
// outside the path, the matrix has no inverse or edit answers false.
template <class Edit>
std::optional<Nodes> EditNode(const Nodes& nodes, const C2DMatrix& m, int index, const CPointF& p, Edit edit)
{
    if (!InPath(nodes, index))
        return std::nullopt;
    const auto local = ToItem(m, p);
    if (!local)
        return std::nullopt;
    // The edit runs on a copy, so the caller's nodes stay untouched even when it answers false.
    Nodes edited = nodes;
    if (!edit(edited[static_cast<size_t>(index) - 1], *local))
        return std::nullopt;
    return edited;
}

}  // namespace

std::optional<Nodes> MovedPoint(const Nodes& nodes, const C2DMatrix& m, int index, int part, const CPointF& p)
{
    return EditNode(nodes, m, index, p, [part](SNode& n, const CPointF& local) {
        switch (part) {
        case part_Anchor: {
            // The shift has to be taken before the anchor is overwritten, or the controls would
            // not follow it.
            const CPointF d = local - n.anchor;
            n.anchor = local;
            if (n.inPresent)
                n.in += d;
            if (n.outPresent)
                n.out += d;
            return true;
        }
        case part_In:
            if (n.outPresent)
                n.out = Mirror(n.anchor, local, n.out);
            n.in = local;
            return true;
        case part_Out:
            if (n.inPresent)
                n.in = Mirror(n.anchor, local, n.in);
            n.out = local;
            return true;
        // part_PreviousOut and part_NextIn name controls of the neighbouring nodes, not of this
        // one, so they give none.
        default:
            return false;
        }
    });
}

std::optional<Nodes> PulledHandles(const Nodes& nodes, const C2DMatrix& m, int index, const CPointF& p)
{
    return EditNode(nodes, m, index, p, [](SNode& n, const CPointF& local) {
        n.in = local;
        // An anchor at (10, 10) with the in-control pulled to (7, 14) gets its out-control at (13,
        // 6). Unlike in MovedPoint, both handles end up equally long.
        n.out = n.anchor * 2.0 - local;
        n.inPresent = n.outPresent = true;
        return true;
    });
}

std::optional<Nodes> Cornered(const Nodes& nodes, int index)
{
    if (!InPath(nodes, index))
        return std::nullopt;
    Nodes edited = nodes;
    SNode& n = edited[static_cast<size_t>(index) - 1];
    // A segment beside the corner turns straight only if the neighbour's facing control is absent
    // too, since IsCurved asks for either of them.
    n.inPresent = n.outPresent = false;
    return edited;
}

SHandleSlots HandleSlots(const Nodes& nodes, const C2DMatrix& m, int index, bool own)
{
    SHandleSlots slots;
    slots.points.fill(CPointF(kPlaceholder, kPlaceholder));
    if (!InPath(nodes, index))
        return slots;
    const size_t e = static_cast<size_t>(index) - 1;
    // The array counts from 0, so the control of slot or part n sits at n − 1. Slots that are not
    // set here keep the placeholder and stay absent.
    const auto set = [&](size_t slot, bool present, const CPointF& q) {
        if (!present)
            return;
        slots.points[slot] = m * q;
        slots.absent[slot] = false;
    };
    if (e > 0)
        set(0, nodes[e - 1].outPresent, nodes[e - 1].out);
    if (own) {
        set(1, nodes[e].inPresent, nodes[e].in);
        set(2, nodes[e].outPresent, nodes[e].out);
    }
    if (e + 1 < nodes.size())
        set(3, nodes[e + 1].inPresent, nodes[e + 1].in);
    return slots;
}

std::vector<std::vector<CPointF>> SelectionLines(const Nodes& nodes, const C2DMatrix& m, int index, bool own)
{
    std::vector<std::vector<CPointF>> lines;
    if (!InPath(nodes, index))
        return lines;
    const size_t e = static_cast<size_t>(index) - 1;
    const SNode& n = nodes[e];
    // An absent control is replaced by its anchor, giving a line of no length. The number of lines
    // thus depends on own and the place in the path, not on the handles: an inner node with own
    // gives three.
    const CPointF w = m * n.anchor;
    if (own)
        lines.push_back({n.inPresent ? m * n.in : w, w, n.outPresent ? m * n.out : w});
    if (e > 0) {
        const SNode& prev = nodes[e - 1];
        const CPointF wp = m * prev.anchor;
        lines.push_back({wp, prev.outPresent ? m * prev.out : wp});
    }
    if (e + 1 < nodes.size()) {
        const SNode& next = nodes[e + 1];
        const CPointF wn = m * next.anchor;
        lines.push_back({wn, next.inPresent ? m * next.in : wn});
    }
    return lines;
}

namespace {

SDragShape ShapeAround(const Nodes& page, size_t e, const SNode& dragged, const std::vector<CPointF>& handleVertices);

// The shape with the dragged node's present controls as handle lines to its anchor and glyphs.
SDragShape ShapeWithHandles(const Nodes& page, size_t e, const SNode& dragged)
{
    // Each control is followed by the anchor, so the single line through all vertices runs out to
    // a handle and back before it goes on.
    std::vector<CPointF> handles;
    if (dragged.inPresent)
        handles.insert(handles.end(), {dragged.in, dragged.anchor});
    if (dragged.outPresent)
        handles.insert(handles.end(), {dragged.out, dragged.anchor});
    SDragShape shape = ShapeAround(page, e, dragged, handles);
    if (dragged.inPresent)
        shape.glyphs.push_back(dragged.in);
    if (dragged.outPresent)
        shape.glyphs.push_back(dragged.out);
    return shape;
}

// The drag shape of the node at index replaced by `dragged` (page units): the previous
// segment, the handle vertices, the next segment.
SDragShape ShapeAround(const Nodes& page, size_t e, const SNode& dragged, const std::vector<CPointF>& handleVertices)
{
    SDragShape shape;
    if (e > 0) {
        shape.vertices.push_back(page[e - 1].anchor);
        AppendSegment(shape.vertices, page[e - 1], dragged);
    }
    shape.vertices.insert(shape.vertices.end(), handleVertices.begin(), handleVertices.end());
    if (e + 1 < page.size()) {
        // The anchor is pushed again because AppendSegment leaves out the segment's start; for the
        // last node this part is skipped.
        shape.vertices.push_back(dragged.anchor);
        AppendSegment(shape.vertices, dragged, page[e + 1]);
    }
    return shape;
}

}  // namespace

SDragShape AnchorDragShape(const Nodes& nodes, const C2DMatrix& m, int index, const CPointF& p)
{
    if (!InPath(nodes, index))
        return {};
    // The preview works wholly in page units, so unlike MovedPoint it needs no inverse of the
    // matrix.
    const Nodes page = ToPage(nodes, m);
    const size_t e = static_cast<size_t>(index) - 1;
    SNode dragged = page[e];
    const CPointF d = p - dragged.anchor;
    dragged.anchor = p;
    dragged.in += d;
    dragged.out += d;
    return ShapeWithHandles(page, e, dragged);
}

SDragShape HandleDragShape(const Nodes& nodes, const C2DMatrix& m, int index, int slot, const CPointF& p)
{
    if (!InPath(nodes, index) || (slot != part_In && slot != part_Out))
        return {};
    const Nodes page = ToPage(nodes, m);
    const size_t e = static_cast<size_t>(index) - 1;
    SNode dragged = page[e];
    const CPointF w = dragged.anchor;
    if (slot == part_In) {
        // The same mirroring as in MovedPoint, so that the preview turns the opposite handle as
        // the edit does; an absent opposite control stays absent.
        if (dragged.outPresent)
            dragged.out = Mirror(w, p, dragged.out);
        dragged.in = p;
        dragged.inPresent = true;
    } else {
        if (dragged.inPresent)
            dragged.in = Mirror(w, p, dragged.in);
        dragged.out = p;
        dragged.outPresent = true;
    }
    return ShapeWithHandles(page, e, dragged);
}

SDragShape ConvertDragShape(const Nodes& nodes, const C2DMatrix& m, int index, const CPointF& p)
{
    if (!InPath(nodes, index))
        return {};
    const Nodes page = ToPage(nodes, m);
    const size_t e = static_cast<size_t>(index) - 1;
    SNode dragged = page[e];
    const CPointF w = dragged.anchor;
    dragged.in = p;
    dragged.out = w * 2.0 - p;
    dragged.inPresent = dragged.outPresent = true;
    // The vertices run from one control through the anchor to the other and back to the anchor,
    // where the next segment starts.
    SDragShape shape = ShapeAround(page, e, dragged, {p, w, dragged.out, w});
    shape.glyphs = {p, dragged.out};
    return shape;
}

SLineEnds LineEndGeometry(const CPointF& s, const CPointF& e, bool flip)
{
    SLineEnds ends;
    ends.size = CSizeF(std::fabs(e.x - s.x), std::fabs(e.y - s.y));
    ends.pos = (s + e) / 2.0;
    // A negative product means that x and y run in opposite directions, whichever end is s. From
    // (0, 0) to (30, −40) it is −1200, so without flip lineFlip is true, the size 30 × 40 and the
    // length 50. Level and upright lines give 0 and take the flip alone.
    ends.lineFlip = (((e.x - s.x) * (e.y - s.y)) < 0) != flip;
    ends.length = (e - s).GetNorm();
    return ends;
}

}  // namespace NPenPath
