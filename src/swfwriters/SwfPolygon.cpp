// Paths: building them from point lists and edits, closing their sub-paths, bounds, and the
// shape records they become.

#include "swfwriters/SwfPolygon.h"

#include "swfwriters/SwfMovie.h"

#include <algorithm>

using namespace NSwfKit;

namespace {

// Edits paths made of one absolute origin, relative lines and curves, and absolute moves. Whatever
// needs positions replays the entries with a pen through Follow, as closing and bounds do. Changes
// go through Path(), which separates the entries from definitions already written, while readers
// use Entries() and cause no copy.
luSwfPolygon::SEntry Line(int dx, int dy)
{
    return {luSwfPolygon::kLine, dx, dy, 0, 0};
}

}  // namespace

luSwfPolygon::luSwfPolygon(int x, int y) : luSwfShape(x, y, x, y)
{
    // Entry 0 must exist from the start: SetOrigin, the bounds and the closing code read it
    // unchecked.
    m_path->push_back({kMove, x, y, 0, 0});
}

luSwfPolygon::luSwfPolygon(SPath path)
    : luSwfShape(path.bounds.xMin, path.bounds.yMin, path.bounds.xMax, path.bounds.yMax),
      m_path(std::make_shared<std::vector<SEntry>>(std::move(path.entries)))
{
}

std::vector<luSwfPolygon::SEntry>& luSwfPolygon::Path()
{
    // A written definition holds the same pointer, so the count is then 2 and the edit goes to a
    // fresh copy. Without it, records already queued would change with the path.
    if (m_path.use_count() > 1)
        m_path = std::make_shared<std::vector<SEntry>>(*m_path);
    return *m_path;
}

namespace {

wxPoint Origin(const std::vector<wxPoint>& points)
{
    return points.empty() ? wxPoint(0, 0) : points[0];
}

}  // namespace

luSwfPolygon::luSwfPolygon(const std::vector<wxPoint>& points, bool)
    : luSwfShape(Origin(points).x, Origin(points).y, Origin(points).x, Origin(points).y)
{
    const size_t n = points.size();
    std::vector<SEntry>& entries = *m_path;
    entries.resize(std::max<size_t>(n, 1));
    entries[0] = {kMove, Origin(points).x, Origin(points).y, 0, 0};
    for (size_t i = 1; i < n; ++i) {
        // With ten points, entries 0 and 5 are moves and 1 to 4 and 6 to 9 are lines. No closing
        // line is added, so a group is closed only when its fifth point repeats its first.
        if (i % 5 == 0)
            entries[i] = {kMove, points[i].x, points[i].y, 0, 0};
        else
            entries[i] = Line(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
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
    // The bounds are not updated here or in AddCurvedLine; call CalculateAndSetBounds after the
    // last edge.
    if (dx != 0 || dy != 0)
        Path().push_back(Line(dx, dy));
}

void luSwfPolygon::AddCurvedLine(int controlDx, int controlDy, int anchorDx, int anchorDy)
{
    if (controlDx != 0 || controlDy != 0 || anchorDx != 0 || anchorDy != 0)
        Path().push_back({kCurve, anchorDx, anchorDy, controlDx, controlDy});
}

void luSwfPolygon::AddRecChange(int x, int y)
{
    Path().push_back({kMove, x, y, 0, 0});
    CalculateAndSetBounds();
}

void luSwfPolygon::SetOrigin(int x, int y)
{
    std::vector<SEntry>& entries = Path();
    // Only the first sub-path follows the origin, because its edges are deltas. Later moves are
    // absolute and stay where they are.
    entries[0].x = x;
    entries[0].y = y;
    CalculateAndSetBounds();
}

void luSwfPolygon::OffsetBoundsDelta(int dx, int dy)
{
    for (SEntry& e : Path()) {
        // Lines and curves are relative and follow their move, so shifting them too would distort
        // the path.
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
    // The anchor is relative to the control point, so both deltas add up: from (0, 0), control
    // (10, 0) and anchor (0, 10) end at (10, 10).
    if (e.kind == luSwfPolygon::kCurve) {
        pen.x += e.controlX;
        pen.y += e.controlY;
    }
}

}  // namespace

void luSwfPolygon::MakePolygonClosedExactly(int firstIndex)
{
    // Entry 0 is the origin and has nothing before it to close.
    firstIndex = std::max(firstIndex, 1);
    std::vector<SEntry>& entries = Path();
    SPen start{entries[0].x, entries[0].y};
    SPen pen = start;
    // Where the pen and its sub-path's start are when the entry firstIndex begins.
    for (size_t i = 1; i < entries.size() && i < static_cast<size_t>(firstIndex); ++i) {
        Follow(pen, entries[i]);
        if (entries[i].kind == kMove)
            start = pen;
    }
    for (size_t i = static_cast<size_t>(firstIndex); i < entries.size(); ++i) {
        // A move ends the sub-path before it. With origin (0, 0), lines (10, 0) and (0, 10) and
        // then a move, the pen is at (10, 10), so Line(-10, -10) goes in before the move.
        if (entries[i].kind == kMove) {
            if (pen != start) {
                // The closing line ends its own sub-path, before the move.
                entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(i),
                               Line(start.x - pen.x, start.y - pen.y));
                // The insertion pushed the move one place on; step to it again, or the closing
                // line would be taken for the move.
                ++i;
            }
            Follow(pen, entries[i]);
            start = pen;
            continue;
        }
        Follow(pen, entries[i]);
    }
    // The last sub-path has no move after it to trigger the closing.
    if (pen != start)
        entries.push_back(Line(start.x - pen.x, start.y - pen.y));
}

void luSwfPolygon::CalculateAndSetBounds()
{
    const std::vector<SEntry>& entries = Entries();
    SPen pen{entries[0].x, entries[0].y};
    SRect bounds{pen.x, pen.y, pen.x, pen.y};
    for (size_t i = 1; i < entries.size(); ++i) {
        Follow(pen, entries[i]);
        bounds.xMin = std::min(bounds.xMin, pen.x);
        bounds.yMin = std::min(bounds.yMin, pen.y);
        bounds.xMax = std::max(bounds.xMax, pen.x);
        bounds.yMax = std::max(bounds.yMax, pen.y);
    }
    m_bounds = bounds;
}

std::vector<TShapeRecord> luSwfPolygon::CreateFSShape(const std::optional<SFillStyle>& fill) const
{
    return PathRecords(Entries(), fill, true);
}

void luSwfPolygon::WriteDefine(TSwfRecords& records, luSwfMovie& movie, int)
{
    if (m_definitionWritten)
        return;
    // This may append the picture's definition, so it has to come before the shape that refers to
    // it.
    const std::optional<SFillStyle> fill = FillShapeHeader(records, movie);
    AppendDefineShape(records, movie, fill, m_path);  // no fill: no style to select either
}

void luSwfPolygon::AddToObjectList(TSwfRecords& records, luSwfMovie& movie, int frame)
{
    DefineAndPlace(records, movie, frame);
}
