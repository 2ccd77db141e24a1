// Paths: building them from point lists and edits, closing their sub-paths, bounds, and the
// shape records they become.

#include "swfwriters/SwfPolygon.h"

#include "swfwriters/SwfMovie.h"

#include <algorithm>

using namespace NSwfKit;

namespace {

luSwfPolygon::SEntry Line(int dx, int dy)
{
    return {luSwfPolygon::kLine, dx, dy, 0, 0};
}

}  // namespace

luSwfPolygon::luSwfPolygon(int x, int y) : luSwfShape(x, y, x, y)
{
    m_entries.push_back({kMove, x, y, 0, 0});
}

luSwfPolygon::luSwfPolygon(const std::vector<wxPoint>& points)
    : luSwfPolygon(points.empty() ? 0 : points[0].x, points.empty() ? 0 : points[0].y)
{
    if (points.size() < 2)
        return;
    m_entries.reserve(points.size() + 1);
    for (size_t i = 1; i < points.size(); ++i)
        m_entries.push_back(Line(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y));
    if (points.back() != points.front())
        m_entries.push_back(Line(points.front().x - points.back().x, points.front().y - points.back().y));
    SetBoundsOf(points);
}

luSwfPolygon::luSwfPolygon(const std::vector<wxPoint>& points, bool)
    : luSwfPolygon(points.empty() ? 0 : points[0].x, points.empty() ? 0 : points[0].y)
{
    m_entries.reserve(points.size());
    for (size_t i = 1; i < points.size(); ++i) {
        if (i % 5 == 0)
            m_entries.push_back({kMove, points[i].x, points[i].y, 0, 0});
        else
            m_entries.push_back(Line(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y));
    }
    SetBoundsOf(points);
}

void luSwfPolygon::SetBoundsOf(const std::vector<wxPoint>& points)
{
    // The pen visits exactly the points (every line ends on one, every move is one).
    if (points.empty())
        return;
    SRect bounds{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const wxPoint& p : points) {
        bounds.xMin = std::min(bounds.xMin, p.x);
        bounds.yMin = std::min(bounds.yMin, p.y);
        bounds.xMax = std::max(bounds.xMax, p.x);
        bounds.yMax = std::max(bounds.yMax, p.y);
    }
    m_bounds = bounds;
}

void luSwfPolygon::AddStraightLine(int dx, int dy)
{
    if (dx != 0 || dy != 0)
        m_entries.push_back(Line(dx, dy));
}

void luSwfPolygon::AddCurvedLine(int controlDx, int controlDy, int anchorDx, int anchorDy)
{
    if (controlDx != 0 || controlDy != 0 || anchorDx != 0 || anchorDy != 0)
        m_entries.push_back({kCurve, anchorDx, anchorDy, controlDx, controlDy});
}

void luSwfPolygon::AddRecChange(int x, int y)
{
    m_entries.push_back({kMove, x, y, 0, 0});
    CalculateAndSetBounds();
}

void luSwfPolygon::SetOrigin(int x, int y)
{
    m_entries[0].x = x;
    m_entries[0].y = y;
    CalculateAndSetBounds();
}

void luSwfPolygon::OffsetBoundsDelta(int dx, int dy)
{
    for (SEntry& e : m_entries) {
        if (e.kind == kMove) {
            e.x += dx;
            e.y += dy;
        }
    }
    CalculateAndSetBounds();
}

namespace {

struct SPen {
    int x = 0;
    int y = 0;
    bool operator!=(const SPen& o) const { return x != o.x || y != o.y; }
};

void Follow(SPen& pen, const luSwfPolygon::SEntry& e)
{
    if (e.kind == luSwfPolygon::kMove) {
        pen = {e.x, e.y};
        return;
    }
    pen.x += e.x;
    pen.y += e.y;
    if (e.kind == luSwfPolygon::kCurve) {
        pen.x += e.controlX;
        pen.y += e.controlY;
    }
}

}  // namespace

void luSwfPolygon::MakePolygonClosedExactly(int firstIndex)
{
    firstIndex = std::max(firstIndex, 1);
    SPen start{m_entries[0].x, m_entries[0].y};
    SPen pen = start;
    // Where the pen and its sub-path's start are when the entry firstIndex begins.
    for (size_t i = 1; i < m_entries.size() && i < static_cast<size_t>(firstIndex); ++i) {
        Follow(pen, m_entries[i]);
        if (m_entries[i].kind == kMove)
            start = pen;
    }
    for (size_t i = static_cast<size_t>(firstIndex); i < m_entries.size(); ++i) {
        if (m_entries[i].kind == kMove) {
            if (pen != start) {
                // The closing line ends its own sub-path, before the move.
                m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(i), Line(start.x - pen.x, start.y - pen.y));
                ++i;
            }
            Follow(pen, m_entries[i]);
            start = pen;
            continue;
        }
        Follow(pen, m_entries[i]);
    }
    if (pen != start)
        m_entries.push_back(Line(start.x - pen.x, start.y - pen.y));
}

void luSwfPolygon::CalculateAndSetBounds()
{
    SPen pen{m_entries[0].x, m_entries[0].y};
    SRect bounds{pen.x, pen.y, pen.x, pen.y};
    for (size_t i = 1; i < m_entries.size(); ++i) {
        Follow(pen, m_entries[i]);
        bounds.xMin = std::min(bounds.xMin, pen.x);
        bounds.yMin = std::min(bounds.yMin, pen.y);
        bounds.xMax = std::max(bounds.xMax, pen.x);
        bounds.yMax = std::max(bounds.yMax, pen.y);
    }
    m_bounds = bounds;
}

std::vector<TShapeRecord> luSwfPolygon::CreateFSShape(const std::optional<SFillStyle>& fill) const
{
    return PathRecords(m_entries, fill, true);
}

void luSwfPolygon::WriteDefine(TSwfRecords& records, luSwfMovie& movie, int)
{
    if (m_definitionWritten)
        return;
    const std::optional<SFillStyle> fill = FillShapeHeader(records, movie);
    AppendDefineShape(records, movie, fill, m_entries);  // no fill: no style to select either
}

void luSwfPolygon::AddToObjectList(TSwfRecords& records, luSwfMovie& movie, int frame)
{
    DefineAndPlace(records, movie, frame);
}
