#pragma once
// The arithmetic of the view's display commands, kept apart from windows so that it can be
// checked alone: the fixed magnifications and the rule that calls two zooms the same, the
// zoom-in and zoom-out steps, the timeline zoom levels, the grid opacity as the dialog shows
// it, the page-number field of a flip animation and the interval of its playback.

#include "resources/CommandIds.h"

#include <optional>

// The magnification of a fixed-zoom command (cid_view_magnify12 "1/8" ... cid_view_magnify800 "8
// x"); 1 for cid_magnify_first, cid_magnify_last and any other id.
double GetMagnifyScale(int id);

// Whether two zooms count as the same: when either is 0 only when equal, otherwise when
// their ratio lies strictly between 0.9 and 1/0.9.
bool RegardSameScale(double a, double b);

// The canvas keeps its zoom in single precision: what the view reads back.
inline double WidenedScale(double scale)
{
    return static_cast<double>(static_cast<float>(scale));
}

namespace NZoomInOutAdjust {

// The zoom after one step in or out from s: the nearest fixed magnification strictly above
// (in) or below (out) s; s itself when there is none.
double ZoomTarget(bool in, double s);

}  // namespace NZoomInOutAdjust

// The timeline's zoom: a level from 0 (most magnified) to 7.
class CTimeLineRatio {
public:
    explicit CTimeLineRatio(int level = 0) { MoveAbs(level); }

    static int GetMin() { return 0; }
    static int GetMax() { return 7; }

    int GetLevel() const { return m_level; }
    // Pixels per frame: 8 / (10^(level / 3) * {1, 2, 5}[level % 3]).
    double GetPPF() const { return PPFAt(m_level); }
    // At level + step; callers check CanMoveRel first (the level is clamped otherwise).
    double GetPPF(int step) const { return PPFAt(m_level + step); }
    bool CanMoveRel(int step) const { return m_level + step >= GetMin() && m_level + step <= GetMax(); }
    // Stores the level clamped to 0..7.
    void MoveAbs(int level);
    void MoveRel(int step) { MoveAbs(m_level + step); }

    static double PPFAt(int level);

private:
    int m_level = 0;
};

// The grid's alpha (0..255) as the dialog's opacity percent, and back; both round halves up.
int GridAlphaToPercent(int alpha);
int GridPercentToAlpha(int percent);

// Where the page-number field of a flip animation leads: typed (1-based) on an owner of
// pageCount pages. field: what the field shows afterwards (unchanged when in range); page:
// the page index to select.
struct SPageJump {
    long field;
    int page;
};
SPageJump PageJumpTarget(long typed, int pageCount);

// The playback timer's interval in milliseconds for pages that last lifeTime frames at fps
// frames per second: the truncation of lifeTime / fps * 100 in single precision. Nothing for
// a rate that is not a positive finite number or an interval that would not be positive.
std::optional<int> FlipIntervalMs(double lifeTime, double fps);
