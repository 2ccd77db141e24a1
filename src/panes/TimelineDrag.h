#pragma once
// The arithmetic of a time drag on the timeline, on plain values: how far an item's units let
// it shrink or move (the unit clamps), the allowed start and end frames fixed when the drag
// starts, the frames a mouse motion shifts by, and the span and feedback rectangle a motion
// gives. The canvas reads the model into these values and places what they compute.

#include "panes/IntRange.h"

#include <optional>
#include <vector>
#include <wx/gdicmn.h>

namespace NTimelineDrag {

// Effect types as the unit clamps read them: 2 is a disappear effect.
constexpr int kDisappear = 2;

// A unit's span relative to its item's start: [start, end).
struct SUnitSpan {
    int start;
    int end;
    int type = 0;         // effect units: the effect's type
    bool fadeIn = false;  // alpha units
};

// M |= [first motion unit's absolute start, last motion unit's absolute end).
void ClampByMoveUnits(CIntRange& m, const std::optional<std::pair<int, int>>& moveUnits);
// M's min size from the effect units of an item of n frames: n less the slack between the
// units that stay at the item's start and those that stay at its end.
void ClampBySfxUnits(CIntRange& m, int n, const std::vector<SUnitSpan>& units);
// M's min size at least the frames the first fade-in and the first fade-out take, less one.
void ClampByAlphaUnits(CIntRange& m, int n, const std::vector<SUnitSpan>& units);

// Hit codes of the piece pressed.
enum EMode { dm_Start = 1, dm_End = 2, dm_Body = 3, dm_Mask = 4 };

struct SRanges {
    CIntRange current;  // the span shown
    CIntRange start;    // allowed start frames
    CIntRange end;      // allowed end frames
    bool startEdge = false;
};
// The ranges when a time drag starts on a piece (hit code) of an object with the span
// (none: [0, 1)), the frames it may occupy [lo, hi), its unit span M; an item that dies at
// the end of the page moves whole even from its start edge.
SRanges StartRanges(const std::optional<CIntRange>& span, int lo, int hi, CIntRange unitSpan, int code,
                    bool itemDiesAtEnd);

// Frames a motion of dx pixels shifts by: floor(dx / ppf + 0.5).
int ShiftFrames(double dx, double ppf);

struct SFeedback {
    CIntRange current;
    wxRect rect;
};
// What a motion of dx pixels shows: the span moved by its piece, clamped into the allowed
// starts and ends, and its rectangle on the bar's row; none when the moved span is empty or
// no allowed start or end exists (the previous feedback stays).
std::optional<SFeedback> TimeFeedback(const CIntRange& span, int code, double dx, double ppf, const SRanges& ranges,
                                      const wxRect& bar, int titleColumnWidth = 140);

}  // namespace NTimelineDrag
