// The timeline of an item: start, length and end with their defaults and ranges, the absolute
// start, and every interface reaching the same object.

#include "model/units/LuTimeline.h"

#include "model/store/LuTagSets.h"

#include <gtest/gtest.h>

using namespace NPropId;

namespace {

// An object with a span and nothing else.
class CSpanObj : public lulib::inherit<CLuObj, ILuLifeTimeKeeper> {
public:
    static std::shared_ptr<CSpanObj> New() { return LuNew<CSpanObj>(); }

    int GetTypeId() const override { return 0; }
    std::shared_ptr<CLuObj> VNew() const override { return New(); }
    const std::set<int>& Tags() const override
    {
        static const std::set<int> ids = NDeclaredTags::Make({&ip_StartFrame, &ip_LifeTime});
        return ids;
    }
    const ILuObj* self() const override { return this; }
    ILuObj* self() override { return this; }
};

// A span whose length is not its stored life time (as a page that counts its own frames) and
// whose start is kept relative to an offset (as a unit on its item's timeline).
class CShiftedSpanObj : public CSpanObj {
public:
    static std::shared_ptr<CShiftedSpanObj> New() { return LuNew<CShiftedSpanObj>(); }

    static constexpr int kOffset = 100;
    int GetFrameCount() const override { return 7; }
    int GetAbsStart() const override { return kOffset + GetStart(); }
    int GetAbsEnd() const override { return kOffset + GetEnd(); }
    void SetStart(int start) override { CSpanObj::SetStart(start - kOffset); }
};

}  // namespace

TEST(LuTimeline, StartLengthAndEndWithDefaultsAndRanges)
{
    struct Case {
        const char* what;
        int start;  // -1: not stored
        int count;  // -1: not stored
        int wantStart, wantCount;
    };
    const Case cases[] = {
        {"nothing stored", -1, -1, 0, 1},
        {"start 10, 5 frames", 10, 5, 10, 5},
        {"a length of 0 clamps to 1", 3, 0, 3, 1},
        {"a negative start clamps to 0", -7, 4, 0, 4},
        {"both clamp to 16000", 20000, 99999, 16000, 16000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto obj = CSpanObj::New();
        ILuLifeTimeKeeper& span = *obj;
        if (c.start != -1)
            span.SetStart(c.start);
        if (c.count != -1)
            span.SetFrameCount(c.count);
        EXPECT_EQ(span.GetStart(), c.wantStart);
        EXPECT_EQ(span.GetFrameCount(), c.wantCount);
        EXPECT_EQ(span.GetEnd(), c.wantStart + c.wantCount);
        EXPECT_EQ(span.GetAbsStart(), c.wantStart);
        EXPECT_EQ(span.GetAbsEnd(), c.wantStart + c.wantCount);
        EXPECT_EQ(span.GetStartAndEnd(), LuFramePair(c.wantStart, c.wantStart + c.wantCount));
        EXPECT_EQ(span.GetOccupiableTime(), LuFramePair(0, kLuFrameLimit));
        EXPECT_EQ(span.GetOccupiableTime2(30), LuFramePair(0, kLuFrameLimit));
    }
}

TEST(LuTimeline, SetAbsStartGoesThroughSetStart)
{
    auto plain = CSpanObj::New();
    plain->SetAbsStart(12);
    EXPECT_EQ(plain->Get(ip_StartFrame), 12);

    auto shifted = CShiftedSpanObj::New();
    ILuLifeTimeKeeper& span = *shifted;
    span.SetAbsStart(112);
    EXPECT_EQ(shifted->Get(ip_StartFrame), 12);
    EXPECT_EQ(span.GetAbsStart(), 112);
}

TEST(LuTimeline, EndFollowsTheFrameCountButStartAndEndReadTheStoredLength)
{
    auto shifted = CShiftedSpanObj::New();
    ILuLifeTimeKeeper& span = *shifted;
    span.SetStart(CShiftedSpanObj::kOffset + 2);
    span.SetFrameCount(3);
    EXPECT_EQ(shifted->Get(ip_LifeTime), 3);
    EXPECT_EQ(span.GetEnd(), 2 + 7);
    EXPECT_EQ(span.GetAbsEnd(), CShiftedSpanObj::kOffset + 9);
    EXPECT_EQ(span.GetStartAndEnd(), LuFramePair(2, 5));
}

TEST(LuTimeline, EveryInterfaceReachesTheSameObject)
{
    auto obj = CSpanObj::New();
    const ILuFrameCountKeeper& counter = *obj;
    const ILuLifeTimeKeeper& span = *obj;
    EXPECT_EQ(counter.self(), obj.get());
    EXPECT_EQ(span.self(), obj.get());
}
