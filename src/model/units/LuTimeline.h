#pragma once
// The span on a timeline of anything with a start frame and a length: items, pages and the
// animation units of items. A span covers the frames start ... end - 1, with end = start +
// frame count; units that follow each other share their boundary frame (one's end is the
// next one's start).
//
// Both keepers read and write the object's own properties (ip_StartFrame, ip_LifeTime)
// through ILuSelf, so a class gets the whole span by deriving from them and answering self();
// units override the absolute and occupiable operations to answer relative to their owner.

#include "model/store/LuObj.h"

#include <utility>

// A pair of frames (first, second): a span, or the frames within which a span may lie.
using LuFramePair = std::pair<int, int>;

// The highest frame a span may reach; also the range limit of ip_StartFrame and ip_LifeTime.
constexpr int kLuFrameLimit = 16000;

class ILuFrameCountKeeper : public lulib::inherit<ILuSelf> {
public:
    // ip_LifeTime.
    virtual int GetFrameCount() const;
    // Stores ip_LifeTime, clamped to its range (1 ... 16000).
    virtual void SetFrameCount(int count);
};

class ILuLifeTimeKeeper : public lulib::inherit<ILuFrameCountKeeper> {
public:
    // The frames within which the span may be placed: (lowest start, limit of the end), in
    // absolute frames. Here (0, 16000).
    virtual LuFramePair GetOccupiableTime() const;
    // The same when the page has the given number of frames (an item that lives to the end
    // of the page depends on it). Here (0, 16000).
    virtual LuFramePair GetOccupiableTime2(int frames) const;

    // On the timeline of the page; the same as GetStart and GetEnd unless the span is
    // relative to an owner.
    virtual int GetAbsStart() const;
    virtual int GetAbsEnd() const;

    // ip_StartFrame, and the first frame after the span.
    virtual int GetStart() const;
    virtual int GetEnd() const;
    // Stores ip_StartFrame, clamped to its range (0 ... 16000).
    virtual void SetStart(int start);
    virtual void SetAbsStart(int start);

    // (start, start + ip_LifeTime): the stored length, whatever GetFrameCount answers.
    virtual LuFramePair GetStartAndEnd() const;
};
