#pragma once
// Paths of straight and curved edges in twips: the filled polygons of the composer's point
// lists, the quads of thick lines (each its own filled sub-path) and glyph outlines. Entry 0
// holds the path's origin; the entries after it are lines and curves (deltas) and moves
// (absolute points) that start new sub-paths.

#include "swfwriters/SwfShape.h"

#include <wx/gdicmn.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

class luSwfPolygon : public luSwfShape {
public:
    enum EKind {
        kCurve = NSwfKit::SPathEntry::kCurve,
        kLine = NSwfKit::SPathEntry::kLine,
        kMove = NSwfKit::SPathEntry::kMove
    };
    using SEntry = NSwfKit::SPathEntry;

    // A closed polygon through the points: a line back to the first point is added when the
    // last one differs. Fewer than two points give an empty path (at the first point, if any).
    explicit luSwfPolygon(const std::vector<wxPoint>& points)
        : luSwfPolygon(ClosedPath(points.size(), [&points](size_t i) { return points[i]; }))
    {
    }
    // The points in groups of five, each group a separate closed sub-path (the quads of a
    // thick line); fiveGroups only selects this form.
    luSwfPolygon(const std::vector<wxPoint>& points, bool fiveGroups);
    // An empty path starting at (x, y).
    luSwfPolygon(int x, int y);

    // A path with its bounds.
    struct SPath {
        std::vector<SEntry> entries;  // entry 0 is the origin
        NSwfKit::SRect bounds;
    };
    explicit luSwfPolygon(SPath path);

    // The closed polygon through count points, point i being at(i) (a wxPoint): the path and
    // bounds the constructor from the list of those points gives, made without the list.
    template <class TPointAt>
    static std::shared_ptr<luSwfPolygon> Through(size_t count, TPointAt at)
    {
        return std::make_shared<luSwfPolygon>(ClosedPath(count, at));
    }

    void AddStraightLine(int dx, int dy);                                          // both 0: ignored
    void AddCurvedLine(int controlDx, int controlDy, int anchorDx, int anchorDy);  // all 0: ignored
    void AddRecChange(int x, int y);                                               // a move to an absolute point
    void SetOrigin(int x, int y);
    // Moves the whole path by the delta.
    void OffsetBoundsDelta(int dx, int dy);
    // Closes every sub-path from the entry firstIndex on that does not end where it started:
    // the closing line goes at the end of its own sub-path, before the next move.
    void MakePolygonClosedExactly(int firstIndex);
    // Bounds of the origin and of the pen after every entry (curves' control points are not
    // visited).
    void CalculateAndSetBounds();

    // Shape records: a move to the origin selecting FillStyle1 = 1, then the entries (zero
    // lines skipped). With a fill style every move starts new style arrays holding just that
    // style, so each sub-path is filled on its own; without one (glyphs) moves are plain and
    // the sub-paths combine by the player's fill rule.
    std::vector<NSwfKit::TShapeRecord> CreateFSShape(const std::optional<NSwfKit::SFillStyle>& fill) const;
    std::vector<NSwfKit::TShapeRecord> CreateFSShape() const { return CreateFSShape(std::nullopt); }

    const std::vector<SEntry>& Entries() const { return *m_path; }
    int GetOriginX() const { return Entries()[0].x; }
    int GetOriginY() const { return Entries()[0].y; }

    void WriteDefine(TSwfRecords& records, luSwfMovie& movie, int frame) override;
    void AddToObjectList(TSwfRecords& records, luSwfMovie& movie, int frame) override;

private:
    // The path of the closed polygon through count points, point i being at(i).
    template <class TPointAt>
    static SPath ClosedPath(size_t count, TPointAt at);
    // The bounds of a path that visits just the points; none leave them as they are.
    void SetBoundsOf(const std::vector<wxPoint>& points);
    // The entries to change: a copy of its own first while a definition shares them.
    std::vector<SEntry>& Path();

    // Shared with the definitions written from it, which keep the entries they were given.
    std::shared_ptr<std::vector<SEntry>> m_path = std::make_shared<std::vector<SEntry>>();
};

template <class TPointAt>
luSwfPolygon::SPath luSwfPolygon::ClosedPath(size_t count, TPointAt at)
{
    SPath path;
    const wxPoint first = count > 0 ? wxPoint(at(0)) : wxPoint(0, 0);
    path.bounds = {first.x, first.y, first.x, first.y};
    // Entries are made in place and then given their fields: a finished entry copied in would
    // be read back from memory just written, which stalls.
    std::vector<SEntry>& entries = path.entries;
    entries.reserve(count < 2 ? 1 : count + 1);
    SEntry& origin = entries.emplace_back();
    origin.kind = kMove;
    origin.x = first.x;
    origin.y = first.y;
    if (count < 2)
        return path;
    NSwfKit::SRect& bounds = path.bounds;
    wxPoint previous = first;
    for (size_t i = 1; i < count; ++i) {
        const wxPoint p = at(i);
        SEntry& line = entries.emplace_back();
        line.kind = kLine;
        line.x = p.x - previous.x;
        line.y = p.y - previous.y;
        bounds.xMin = std::min(bounds.xMin, p.x);
        bounds.yMin = std::min(bounds.yMin, p.y);
        bounds.xMax = std::max(bounds.xMax, p.x);
        bounds.yMax = std::max(bounds.yMax, p.y);
        previous = p;
    }
    if (previous != first) {
        SEntry& closing = entries.emplace_back();
        closing.kind = kLine;
        closing.x = first.x - previous.x;
        closing.y = first.y - previous.y;
    }
    return path;
}
