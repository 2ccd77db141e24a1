#include "model/units/LuTimeline.h"

using namespace NPropId;

int ILuFrameCountKeeper::GetFrameCount() const
{
    return self()->Get(ip_LifeTime);
}

void ILuFrameCountKeeper::SetFrameCount(int count)
{
    self()->Set(ip_LifeTime, count);
}

LuFramePair ILuLifeTimeKeeper::GetOccupiableTime() const
{
    return {0, kLuFrameLimit};
}

LuFramePair ILuLifeTimeKeeper::GetOccupiableTime2(int) const
{
    return {0, kLuFrameLimit};
}

int ILuLifeTimeKeeper::GetAbsStart() const
{
    return GetStart();
}

int ILuLifeTimeKeeper::GetAbsEnd() const
{
    return GetEnd();
}

int ILuLifeTimeKeeper::GetStart() const
{
    return self()->Get(ip_StartFrame);
}

int ILuLifeTimeKeeper::GetEnd() const
{
    return GetStart() + GetFrameCount();
}

void ILuLifeTimeKeeper::SetStart(int start)
{
    self()->Set(ip_StartFrame, start);
}

void ILuLifeTimeKeeper::SetAbsStart(int start)
{
    SetStart(start);
}

LuFramePair ILuLifeTimeKeeper::GetStartAndEnd() const
{
    const int start = GetStart();
    return {start, start + self()->Get(ip_LifeTime)};
}
