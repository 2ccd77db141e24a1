// The time drag's arithmetic; see TimelineDrag.h.

#include "panes/TimelineDrag.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace NTimelineDrag {

namespace {

// Callers compute in 64 bits and narrow here, so extreme frame numbers stop at the int limits
// instead of wrapping.
int Saturated(std::int64_t v)
{
    return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

}  // namespace

void ClampByMoveUnits(CIntRange& m, const std::optional<std::pair<int, int>>& moveUnits)
{
    if (moveUnits)
        m |= CIntRange(moveUnits->first, moveUnits->second);
}

// Sets the minimum without reading the earlier one, whereas ClampByAlphaUnits only raises it.
// Running this one second would lose the fades' demand.
void ClampBySfxUnits(CIntRange& m, int n, const std::vector<SUnitSpan>& units)
{
    if (units.empty())
        return;
    std::int64_t slack = n;
    // Only a step from a staying unit to a disappear effect gives slack. With n = 30, an effect
    // [0, 10) and a disappear [20, 30) leave 10 spare frames, so the minimum is 20.
    for (size_t i = 1; i < units.size(); ++i)
        if (units[i - 1].type != kDisappear && units[i].type == kDisappear)
            slack = std::min<std::int64_t>(slack, static_cast<std::int64_t>(units[i].start) - units[i - 1].end);
    if (units.front().type == kDisappear)
        slack = std::min<std::int64_t>(slack, static_cast<std::int64_t>(units.front().start) + 1);
    if (units.back().type != kDisappear)
        slack = std::min<std::int64_t>(slack, static_cast<std::int64_t>(n) - units.back().end + 1);
    m.SetMinSize(Saturated(std::max<std::int64_t>(0, n - slack)));
}

void ClampByAlphaUnits(CIntRange& m, int n, const std::vector<SUnitSpan>& units)
{
    if (units.empty())
        return;
    const SUnitSpan* fadeIn = nullptr;
    const SUnitSpan* fadeOut = nullptr;
    for (const SUnitSpan& unit : units) {
        if (unit.fadeIn && !fadeIn)
            fadeIn = &unit;
        else if (!unit.fadeIn && !fadeOut)
            fadeOut = &unit;
    }
    // With n = 30, a fade-in ending at 10 and a fade-out starting at 25 need 10 + 5 - 1 = 14
    // frames. A missing fade adds nothing.
    const std::int64_t a =
        (fadeIn ? fadeIn->end : 0) + (fadeOut ? static_cast<std::int64_t>(n) - fadeOut->start : 0) - 1;
    m.SetMinSize(Saturated(std::max<std::int64_t>({0, m.GetMinSize(), a})));
}

SRanges StartRanges(const std::optional<CIntRange>& span, int lo, int hi, CIntRange unitSpan, int code,
                    bool itemDiesAtEnd)
{
    SRanges ranges;
    const CIntRange r = span ? *span : CIntRange(0, 1);
    ranges.current = r;
    const int size = r.GetSize();
    // Both ranges differ by exactly the size, so clamping each edge separately keeps the length.
    // For lo 0, hi 100 and size 20, starts run from 0 to 80 and ends from 20 to 100.
    auto whole = [&] {
        ranges.start = CIntRange(lo, Saturated(static_cast<std::int64_t>(hi) - size));
        ranges.end = CIntRange(Saturated(static_cast<std::int64_t>(lo) + size), hi);
    };
    switch (code) {
    case dm_Start:
        ranges.startEdge = true;
        if (itemDiesAtEnd) {
            whole();
        } else {
            ranges.start = CIntRange(lo, Saturated(static_cast<std::int64_t>(r.GetMax()) - unitSpan.GetMinSize()));
            // The edge that is not dragged gets a one-frame range, which makes TimeFeedback put it
            // back where it was.
            ranges.end = CIntRange(r.GetMax(), Saturated(static_cast<std::int64_t>(r.GetMax()) + 1));
        }
        break;
    case dm_End:
        ranges.start = CIntRange(r.GetMin(), Saturated(static_cast<std::int64_t>(r.GetMin()) + 1));
        ranges.end = CIntRange(Saturated(static_cast<std::int64_t>(r.GetMin()) + unitSpan.GetMinSize() + 1), hi);
        break;
    case dm_Body:
        unitSpan = CIntRange();
        whole();
        break;
    default:
        break;
    }
    // The start may not pass the first unit frame, nor the end fall short of the last. This also
    // holds for an item moved whole by its start edge.
    if (!unitSpan.IsEmpty() && !ranges.start.IsEmpty()) {
        ranges.start &= CIntRange(lo, unitSpan.GetMin());
        ranges.end &= CIntRange(unitSpan.GetMax(), hi);
    }
    return ranges;
}

int ShiftFrames(double dx, double ppf)
{
    // The negated test also catches a NaN zoom, which ppf <= 0 would let through.
    if (!(ppf > 0) || std::isnan(dx))
        return 0;
    // Halves round upwards: at ppf 8, dx 4 gives 1 frame and dx -4 gives 0.
    const double frames = std::floor(dx / ppf + 0.5);
    return static_cast<int>(std::clamp(frames, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

std::optional<SFeedback> TimeFeedback(const CIntRange& span, int code, double dx, double ppf, const SRanges& ranges,
                                      const wxRect& bar, int titleColumnWidth)
{
    // The work is done on a copy whose minimum size is dropped, since the limits come from the
    // ranges fixed at the start of the drag.
    CIntRange r = span;
    r.SetMinSize(0);
    const int shift = ShiftFrames(dx, ppf);
    if (code == dm_Start)
        r.ShiftMin(shift);
    else if (code == dm_End)
        r.ShiftMax(shift);
    else
        r.Shift(shift);
    if (r.IsEmpty())
        return std::nullopt;
    const std::optional<int> s = ranges.start.Nearest(r.GetMin());
    const std::optional<int> e = ranges.end.Nearest(r.GetMax());
    if (!s || !e)
        return std::nullopt;
    SFeedback feedback;
    feedback.current.Set(*s, *e);
    // Clamped before the cast, because converting an out-of-range double to int is undefined.
    auto pixels = [](double v) { return static_cast<int>(std::clamp(std::trunc(v), -1e8, 1e8)); };
    // Frames 10 to 20 at ppf 8 with a 140 pixel title column give x 220 and width 81, the extra
    // pixel matching ItemBar's inclusive right edge.
    feedback.rect = wxRect(pixels(ppf * *s) + titleColumnWidth, bar.y,
                           pixels((static_cast<double>(*e) - *s) * ppf + 1.0), bar.height);
    return feedback;
}

}  // namespace NTimelineDrag
