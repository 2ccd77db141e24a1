#pragma once
// The blur of one placement: whether it is on, its width and height in pixels and the number
// of passes. The composer fills it from an item's state, shapes and placements carry it, and
// the SWF writers turn it into the blur filter of a placement.

struct CBlur {
    bool enabled = false;
    double blurX = 0.0;
    double blurY = 0.0;
    int passes = 2;

    bool operator==(const CBlur& o) const
    {
        return enabled == o.enabled && blurX == o.blurX && blurY == o.blurY && passes == o.passes;
    }
    bool operator!=(const CBlur& o) const { return !(*this == o); }
};
