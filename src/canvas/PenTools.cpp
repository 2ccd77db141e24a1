// The pen creation tool and the item modifiers of the pen and line gestures.

#include "canvas/PenTools.h"

#include "composer/PointShapes.h"
#include "model/items/LuGeometry.h"
#include "model/items/LuLineItems.h"
#include "model/items/LuItem.h"

#include <algorithm>
#include <cmath>

using luwx::geom::C2DMatrix;
using luwx::geom::CPointF;
using luwx::geom::CRectF;
using luwx::geom::CSizeF;

// ---------------------------------------------------------------------------------------
// CDraggingToCreatePen

CDraggingToCreatePen::CDraggingToCreatePen(CToolHostRef host, const CPointF& press)
    : CDraggingToCreate(std::move(host), press)
{
}

std::vector<CPointF> CDraggingToCreatePen::Piece(const ptBezierCurve& a, const ptBezierCurve& c)
{
    std::vector<CPointF> samples;
    // Empty for a straight piece, and the start anchor is never included, so callers add the
    // anchors themselves. One noHandle flag covers both handles of a point.
    if (a.noHandle && c.noHandle)
        return samples;
    for (double t : NPenPath::SampleSteps()) {
        if (!a.noHandle && c.noHandle)
            samples.push_back(NImageBuilder::GetBezierCurve3Point(a.anchor, a.out, c.anchor, t));
        else if (!a.noHandle)
            samples.push_back(NImageBuilder::GetBezierCurve4Point(a.anchor, a.out, c.in, c.anchor, t));
        else
            samples.push_back(NImageBuilder::GetBezierCurve3Point(a.anchor, c.in, c.anchor, t));
    }
    return samples;
}

DragVertices CDraggingToCreatePen::GetPointsCore(const CPointF& p, double z)
{
    // A count of 0 marks a new path: points left from the previous one are dropped and the press
    // point becomes the first anchor, with the handle pulled from it if that was committed.
    if (m_pointNum == 0) {
        m_curves.clear();
        ptBezierCurve first;
        first.anchor = m_start;
        first.out = m_firstOut;
        first.noHandle = m_firstNoHandle;
        m_curves.push_back(first);
        ++m_pointNum;
        m_firstNoHandle = true;
    }
    ptBezierCurve added;
    // The angle is snapped relative to the previous anchor, so this must run before the new point
    // is pushed.
    added.anchor = NormalizeIfShift45angle(m_curves.back().anchor, p);
    m_curves.push_back(added);
    // These references are taken only after the push, which may move the vector's elements.
    const ptBezierCurve& a = m_curves[m_curves.size() - 2];
    const ptBezierCurve& c = m_curves.back();
    std::vector<CPointF> points{a.anchor};
    for (const CPointF& q : Piece(a, c))
        points.push_back(q);
    points.push_back(c.anchor);
    ++m_pointNum;
    return ToVertices(points, z);
}

void CDraggingToCreatePen::DropLastAnchor()
{
    // The first anchor always stays, so the path can still be continued from the press point.
    if (m_curves.size() < 2)
        return;
    m_curves.pop_back();
    --m_pointNum;
}

DragVertices CDraggingToCreatePen::GetDragHandlePointsCore(const CPointF& p, double z, bool commit)
{
    const CPointF b = m_curves.empty() ? m_start : m_curves.back().anchor;
    const CPointF h = NormalizeIfShift45angle(b, p);
    // The pointer gives the outgoing handle h, and m is its mirror image through the anchor: b
    // (10, 10) and h (14, 13) give m (6, 7).
    const CPointF m = b * 2.0 - h;
    std::vector<CPointF> points;
    if (m_curves.size() >= 2) {
        const ptBezierCurve& a = m_curves[m_curves.size() - 2];
        // The shared steps begin at 0.1, so 0 is put in front to make the preview start on the
        // previous anchor.
        std::vector<double> steps{0.0};
        steps.insert(steps.end(), NPenPath::SampleSteps().begin(), NPenPath::SampleSteps().end());
        for (double t : steps)
            points.push_back(a.noHandle ? NImageBuilder::GetBezierCurve3Point(a.anchor, m, b, t)
                                        : NImageBuilder::GetBezierCurve4Point(a.anchor, a.out, m, b, t));
        points.insert(points.end(), {b, h, m});
        // Without commit the handles are only drawn; the stored point, and with it the finished
        // path, stays as it was.
        if (commit) {
            ptBezierCurve& last = m_curves.back();
            last.in = m;
            last.out = h;
            last.noHandle = false;
        }
    } else {
        points = {h, b, m};
        // Kept on every call, but GetPointsCore hands it on together with m_firstNoHandle, which
        // only a commit clears.
        m_firstOut = h;
        if (commit)
            m_firstNoHandle = false;
    }
    return ToVertices(points, z);
}

std::shared_ptr<CLuItem> CDraggingToCreatePen::NewItemCore(const CPointF&) const
{
    // A lone anchor, or two on the same spot, makes no item, and the point count is then not
    // reset.
    if (m_curves.size() < 2 || (m_curves.size() == 2 && m_curves[0].anchor == m_curves[1].anchor))
        return nullptr;
    std::vector<CPointF> samples;
    for (size_t i = 1; i < m_curves.size(); ++i) {
        samples.push_back(m_curves[i - 1].anchor);
        for (const CPointF& q : Piece(m_curves[i - 1], m_curves[i]))
            samples.push_back(q);
    }
    samples.push_back(m_curves.back().anchor);
    const CRectF box = NPenPath::SampleBox(samples);
    // The box centre becomes the item's position and is subtracted from every anchor below, so the
    // nodes are stored around the item's own origin.
    const CPointF c = box.Center();

    auto item = CLuPenItem::New();
    auto& geometry = dynamic_cast<ILuGeometry&>(*item);
    geometry.SetSize(CSizeF(box.Width(), box.Height()));
    geometry.SetPos(c);
    geometry.SetPencilItemScale(CPointF(1, 1));
    SetItemCommonInfoSingle(item);
    for (size_t i = 0; i < m_curves.size(); ++i) {
        const ptBezierCurve& curve = m_curves[i];
        const bool f = curve.noHandle;
        // Without handles the coordinates are unused and stay unshifted. The outer controls of the
        // first and last node are written as absent in either case, since no segment lies beyond
        // them.
        const CPointF in = f ? curve.in : curve.in - c;
        const CPointF out = f ? curve.out : curve.out - c;
        if (i == 0)
            item->SetBezierPoints(CPointF(0, 0), true, curve.anchor - c, f, out, f, NPenPath::code_First);
        else if (i + 1 == m_curves.size())
            item->SetBezierPoints(in, f, curve.anchor - c, f, CPointF(0, 0), true, NPenPath::code_Last);
        else
            item->SetBezierPoints(in, f, curve.anchor - c, f, out, f, NPenPath::code_Middle);
    }
    // Makes the next GetPointsCore call start a new path; m_curves is cleared there, not here.
    m_pointNum = 0;
    return item;
}

// ---------------------------------------------------------------------------------------
// Modifiers

bool CPenNodesEdit::Modify(const std::shared_ptr<CLuObj>& object) const
{
    const auto pen = std::dynamic_pointer_cast<CLuPenItem>(object);
    if (!pen)
        return false;
    const auto nodes = m_edit(NPenPath::ReadNodes(*pen), dynamic_cast<ILuGeometry&>(*pen).GetMatrix());
    // No nodes from the edit function means no change, and the item is not written to.
    return nodes && NPenPath::ApplyNodes(*pen, *nodes);
}

bool CPenAnchorInsert::Modify(const std::shared_ptr<CLuObj>& object) const
{
    return object && NPenPath::AddAnchorPoint(*object, m_index, m_t, m_offset);
}

bool CPenAnchorDelete::Modify(const std::shared_ptr<CLuObj>& object) const
{
    return object && NPenPath::DeleteAnchorPoint(*object, m_index);
}

bool CLineEndEdit::Modify(const std::shared_ptr<CLuObj>& object) const
{
    const auto geometry = std::dynamic_pointer_cast<ILuGeometry>(object);
    if (!geometry)
        return false;
    // The flip is read from the item being modified, because the line flip is stored relative to
    // it; the setters below then replace size, position, line flip and length together.
    const NPenPath::SLineEnds ends = NPenPath::LineEndGeometry(m_s, m_e, geometry->GetFlip());
    geometry->SetSize(ends.size);
    geometry->SetPos(ends.pos);
    geometry->SetLineFlip(ends.lineFlip);
    geometry->SetStrLineLength(ends.length);
    return true;
}
