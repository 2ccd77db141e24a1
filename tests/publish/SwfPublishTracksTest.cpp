// Tracks and depths: placements built by hand, frame by frame, matched into tracks, and the
// events they give as stand-in objects record them when the movie's frames write them.

#include "publish/movie/SwfPublish.h"

#include "swfwriters/SwfMovie.h"
#include "swfwriters/SwfShape.h"

#include "model/items/LuShapeItems.h"
#include "model/store/PropId.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

using namespace NPropId;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

using TLog = std::vector<std::string>;

// The index of the frame whose records these are.
int FrameOf(luSwfMovie& movie, const TSwfRecords& records)
{
    for (int i = 0; i < movie.GetFramesInUse(); ++i)
        if (&movie.Frame(i)->Records() == &records)
            return i;
    return -1;
}

// Stands in for any SWF object: every definition, placement and removal a frame asks of it is
// recorded as a line "<frame> <what> <name>[@depth][ clip <depth>][ video <frame>]".
class CStandIn : public luSwfShape {
public:
    CStandIn(std::string name, TLog& log, EKind kind = EKind::plain)
        : luSwfShape(0, 0, 200, 200), m_name(std::move(name)), m_log(log), m_kind(kind)
    {
    }

    EKind GetKind() const override { return m_kind; }
    int GetFrameNumber() const override { return m_frameNumber; }
    void SetFrameNumber(int n) override { m_frameNumber = n; }
    const std::vector<std::shared_ptr<CShapeModify>>* GetClipPlacements() const override
    {
        return m_kind == EKind::oneFrameClip ? &placements : nullptr;
    }

    void WriteDefine(TSwfRecords&, luSwfMovie&, int frame) override
    {
        m_log.push_back(std::to_string(frame) + " define " + m_name);
    }
    void AddToObjectList(TSwfRecords&, luSwfMovie&, int frame) override
    {
        std::string line = std::to_string(frame) + (IsPlacedAsModify() ? " move " : " place ") + m_name + "@" +
                           std::to_string(GetDepth());
        if (GetClipDepth() != 0)
            line += " clip " + std::to_string(GetClipDepth());
        if (m_kind == EKind::video)
            line += " video " + std::to_string(m_frameNumber);
        m_log.push_back(line);
    }
    void RemoveFromFrame(TSwfRecords& records, luSwfMovie& movie) override
    {
        m_log.push_back(std::to_string(FrameOf(movie, records)) + " remove " + m_name + "@" +
                        std::to_string(GetDepth()));
    }

    const std::string& Name() const { return m_name; }
    std::vector<std::shared_ptr<CShapeModify>> placements;

private:
    std::string m_name;
    TLog& m_log;
    EKind m_kind;
    int m_frameNumber = -1;
};

const char* const kKindNames[] = {"keep", "move", "place", "remove", "define"};

class PublishTracks : public testing::Test {
protected:
    std::shared_ptr<CStandIn> Shape(const std::string& name, luSwfShape::EKind kind = luSwfShape::EKind::plain)
    {
        return std::make_shared<CStandIn>(name, written, kind);
    }
    // A model item of its own for each name.
    std::shared_ptr<CLuObj> Item(const std::string& name)
    {
        auto& item = items[name];
        if (!item)
            item = CLuRectItem::New();
        return item;
    }
    std::shared_ptr<CShapeModify> At(const std::shared_ptr<luSwfShape>& shape, const std::string& item, int x = 0)
    {
        auto placement = std::make_shared<CShapeModify>(shape);
        placement->SetPrimitive(nullptr, Item(item));
        placement->matrix[2] = float(x);
        return placement;
    }
    // Appends one frame's placement list to the page.
    void Frame(std::vector<std::shared_ptr<CShapeModify>> placements)
    {
        publisher.FramePlacements().push_back(std::make_shared<TFramePlacements>(placements.begin(), placements.end()));
    }
    // count frames, each with its own copies of the placements.
    void Frames(int count, const std::vector<std::shared_ptr<CShapeModify>>& placements)
    {
        for (int i = 0; i < count; ++i) {
            std::vector<std::shared_ptr<CShapeModify>> copies;
            for (const auto& p : placements)
                copies.push_back(std::make_shared<CShapeModify>(*p));
            Frame(copies);
        }
    }
    // Ends the page: its events from firstFrame on; the next page starts after it.
    bool EndPage(int firstFrame)
    {
        TShapeItems tracks;
        const bool made = publisher.CreatePageItems(movie, tracks, page, events, firstFrame);
        ++page;
        return made;
    }
    // Starts the next page: the removals of the previous page's last frame.
    void StartPage(int firstFrame)
    {
        publisher.AddPageEndRemovals(events, page, firstFrame);
        publisher.FramePlacements().clear();
    }
    // "<frame> <kind> <shape>@<depth>" for each event.
    TLog Events() const
    {
        TLog lines;
        for (const addObjItem& e : events) {
            const auto* shape = dynamic_cast<const CStandIn*>(e.placement->shape.get());
            std::string line = std::to_string(e.frame) + " " + kKindNames[e.kind] + " " + shape->Name();
            if (e.kind != addObjItem::define)
                line += "@" + std::to_string(e.placement->depth);
            lines.push_back(line);
        }
        return lines;
    }
    TLog Write()
    {
        publisher.WhiteDefines(movie, events, -1);
        EXPECT_TRUE(publisher.PurgeMovie(movie, events));
        return written;
    }

    TLog written;
    std::map<std::string, std::shared_ptr<CLuObj>> items;
    CSwfPublish publisher{-1, -1, nullptr};
    luSwfMovie movie{false, false, 0, 80};
    TAddObjItems events;
    int page = 0;
};

TEST_F(PublishTracks, AStillShapeIsPlacedOnceKeptNineTimesAndRemovedWhenTheNextPageStarts)
{
    const auto a = Shape("A");
    Frames(10, {At(a, "a")});
    ASSERT_TRUE(EndPage(0));
    StartPage(10);
    std::vector<std::string> expected{"0 place A@1"};
    for (int f = 1; f < 10; ++f)
        expected.push_back(std::to_string(f) + " keep A@1");
    expected.push_back("10 remove A@1");
    EXPECT_THAT(Events(), ElementsAreArray(expected));
    // Keeps write nothing: the display list holds the object.
    EXPECT_THAT(Write(), ElementsAre("0 place A@1", "10 remove A@1"));
}

TEST_F(PublishTracks, AShapeThatComesBackAfterAGapGetsANewTrackAndDepth)
{
    const auto a = Shape("A");
    Frames(2, {At(a, "a")});
    Frames(2, {});
    Frames(2, {At(a, "a")});
    ASSERT_TRUE(EndPage(0));
    EXPECT_THAT(Events(), ElementsAre("0 place A@1", "1 keep A@1", "2 remove A@1", "4 place A@2", "5 keep A@2"));
}

TEST_F(PublishTracks, TwoItemsOfOneShapeShownTogetherHaveTwoDepthsAndOneDefinition)
{
    const auto a = Shape("A");
    Frame({At(a, "left", 0), At(a, "right", 500)});
    // The right one moves; each stays on its own track because each has its own item.
    Frame({At(a, "left", 0), At(a, "right", 600)});
    publisher.AddModifyItem(events, 0, publisher.FramePlacements().front()->front(), addObjItem::define, 0);
    ASSERT_TRUE(EndPage(0));
    EXPECT_THAT(Events(), ElementsAre("0 define A", "0 place A@1", "1 keep A@1", "0 place A@2", "1 move A@2"));
    EXPECT_THAT(Write(), ElementsAre("0 define A", "0 place A@1", "0 place A@2", "1 move A@2"));
}

TEST_F(PublishTracks, AnUnchangedVideoIsMovedEveryFrameAndItsFrameNumberRestartsWhenPlacedAgain)
{
    const auto v = Shape("V", luSwfShape::EKind::video);
    Frames(3, {At(v, "v")});
    Frames(1, {});
    Frames(2, {At(v, "v")});
    ASSERT_TRUE(EndPage(0));
    EXPECT_THAT(Write(), ElementsAre("0 place V@1 video 0", "1 move V@1 video 1", "2 move V@1 video 2", "3 remove V@1",
                                     "4 place V@2 video 0", "5 move V@2 video 1"));
}

TEST_F(PublishTracks, AMaskWhoseRangeGrowsIsPlacedAgainOnItsTrackWithTheNewClipDepth)
{
    const auto m = Shape("M");
    const auto s1 = Shape("S1");
    const auto s2 = Shape("S2");
    const auto masked = [&](const std::shared_ptr<luSwfShape>& shape, const std::string& item) {
        auto p = At(shape, item);
        p->masked = true;
        return p;
    };
    const auto mask = [&](const std::shared_ptr<CShapeModify>& end) {
        auto p = At(m, "m");
        p->isMask = true;
        p->rangeEnd = end;
        return p;
    };
    const auto first = masked(s1, "s1");
    Frame({mask(first), first});
    const auto stillFirst = masked(s1, "s1");
    const auto added = masked(s2, "s2");
    Frame({mask(added), stillFirst, added});
    ASSERT_TRUE(EndPage(0));
    EXPECT_THAT(Write(), ElementsAre("0 place M@1 clip 2", "1 remove M@1", "1 place M@1 clip 3",
                                     // masked placements are moved even when unchanged
                                     "0 place S1@2", "1 move S1@2", "1 place S2@3"));
}

// The mask that covers nothing is never placed, so it is not removed either; its track still
// takes a depth.
TEST_F(PublishTracks, DepthsGrowOverPagesAndRemovalsOfALastFrameSkipMasksWithoutRange)
{
    const auto a = Shape("A");
    const auto b = Shape("B");
    const auto m = Shape("M");
    auto emptyMask = At(m, "m");
    emptyMask->isMask = true;
    Frames(2, {At(a, "a"), At(b, "b")});
    Frame({At(a, "a"), emptyMask});
    ASSERT_TRUE(EndPage(0));
    StartPage(3);
    Frames(1, {At(a, "a")});
    ASSERT_TRUE(EndPage(3));
    EXPECT_THAT(Events(), ElementsAre("0 place A@1", "1 keep A@1", "2 keep A@1", "0 place B@2", "1 keep B@2",
                                      "2 remove B@2", "3 remove A@1", "3 place A@4"));
}

TEST_F(PublishTracks, OneFrameClipsOfTheSameContentShareTheEarlierClip)
{
    const auto a = Shape("A");
    const auto clip = [&](const std::string& name, int x) {
        auto c = Shape(name, luSwfShape::EKind::oneFrameClip);
        c->placements.push_back(At(a, "a", x));
        return c;
    };
    const auto c1 = clip("C1", 0);
    const auto sameContent = clip("C2", 0);
    const auto otherContent = clip("C3", 40);
    auto later = At(sameContent, "group");
    auto laterOther = At(otherContent, "group");
    const auto earlier = At(c1, "group");
    EXPECT_TRUE(publisher.IsSameShape(earlier, later, true));
    EXPECT_EQ(later->shape, earlier->shape);
    EXPECT_FALSE(publisher.IsSameShape(earlier, laterOther, false));
    EXPECT_EQ(laterOther->shape, otherContent);
    earlier->removed = true;
    EXPECT_FALSE(publisher.IsSameShape(earlier, later, false));

    EXPECT_TRUE(CSwfPublish::IsSameOneFrameClip(c1, c1));
    sameContent->placements.push_back(At(a, "a"));
    EXPECT_FALSE(CSwfPublish::IsSameOneFrameClip(c1, sameContent));
    EXPECT_FALSE(CSwfPublish::IsSameOneFrameClip(a, Shape("B")));
}

// A frame in which most tracks end is matched through an index once scanning it would cost
// more than a few times its size; a track still goes on at the first place the scan would
// have found: its own item among many placements of the same shape, and for a one-frame clip
// the next clip of the same content.
TEST_F(PublishTracks, InAFrameWhereMostTracksEndTheRestStillFindTheirFirstContinuation)
{
    const int n = 300;
    const auto a = Shape("A");
    const auto c1 = Shape("C1", luSwfShape::EKind::oneFrameClip);
    const auto c2 = Shape("C2", luSwfShape::EKind::oneFrameClip);
    std::vector<std::shared_ptr<CShapeModify>> first, second;
    for (int i = 0; i < n; ++i)
        first.push_back(At(a, "a" + std::to_string(i), i));
    first.push_back(At(c1, "group"));
    // Frame 1: n placements of A for new items, then the last item of frame 0, then the clip.
    for (int i = 0; i < n; ++i)
        second.push_back(At(a, "b" + std::to_string(i), i));
    second.push_back(At(a, "a" + std::to_string(n - 1), n - 1));
    second.push_back(At(c2, "group"));
    Frame(first);
    Frame(second);
    ASSERT_TRUE(EndPage(0));
    // Tracks a0..a(n-2) end (depths 1..n-1); the new items come before a(n-1)'s track (depths
    // n..2n-1), which goes on at depth 2n, the clip's at 2n + 1.
    const TLog log = Events();
    const auto has = [&log](const std::string& line) { return std::find(log.begin(), log.end(), line) != log.end(); };
    EXPECT_TRUE(has("1 keep A@" + std::to_string(2 * n)));
    EXPECT_TRUE(has("1 keep C1@" + std::to_string(2 * n + 1)));
    EXPECT_EQ(second.back()->shape, c1);
    EXPECT_TRUE(has("1 remove A@1"));
    EXPECT_TRUE(has("1 remove A@" + std::to_string(n - 1)));
    const auto placedInFrameOne = [](const std::string& line) { return line.rfind("1 place A@", 0) == 0; };
    EXPECT_EQ(std::count_if(log.begin(), log.end(), placedInFrameOne), n);
}

TEST_F(PublishTracks, ScriptGroupsJoinOnlyPlacementsOfTheSameItemAndScripts)
{
    const auto a = Shape("A");
    const auto script = [](int trigger) {
        auto unit = CLuScriptUnit::New();
        unit->Set(ip_ScriptTrigger, trigger);
        return unit;
    };
    const auto withScripts = [&](const std::string& item, std::vector<int> triggers) {
        auto p = At(a, item);
        for (int t : triggers)
            p->scriptUnits->push_back(script(t));
        return p;
    };
    const auto first = withScripts("a", {1});
    const struct {
        const char* what;
        std::shared_ptr<CShapeModify> other;
        bool same;
    } cases[] = {
        {"same item and script", withScripts("a", {1}), true}, {"no scripts", withScripts("a", {}), false},
        {"another item", withScripts("b", {1}), false},        {"another trigger", withScripts("a", {2}), false},
        {"one script more", withScripts("a", {1, 1}), false},  {"nothing", nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CSwfPublish::IsSameScriptShape(first, c.other), c.same) << c.what;
}

TEST_F(PublishTracks, PlacedScriptsGetClipEventsFromTheInstalledMakerAndMovesKeepThem)
{
    TLog made;
    const CScopedClipEventMaker maker([&](luSwfObject&, luSwfMovie&, int pageSequence,
                                          const std::shared_ptr<CLuPageOwner>&, const LuScriptUnitVector& scripts) {
        made.push_back("page " + std::to_string(pageSequence) + ", " + std::to_string(scripts.size()) + " script");
    });
    const auto a = Shape("A");
    auto scripted = At(a, "a");
    scripted->scriptUnits->push_back(CLuScriptUnit::New());
    page = 2;
    Frame({scripted});
    auto moved = std::make_shared<CShapeModify>(*scripted);
    moved->matrix[2] = 100;
    Frame({moved});
    Frame({At(a, "a")});
    ASSERT_TRUE(EndPage(0));
    EXPECT_THAT(Write(), ElementsAre("0 place A@1", "1 move A@1", "2 move A@1"));
    EXPECT_THAT(made, ElementsAre("page 2, 1 script"));
}

// Shared depths, for a page whose tracks do not fit in the display list one by one: each track
// is written as "." (absent) or "x" (placed) per frame, in the tracks' stacking order.
TEST_F(PublishTracks, ReusedDepthsShareADepthOnlyBetweenTracksThatNeverStandTogether)
{
    const auto a = Shape("A");
    const struct {
        const char* what;
        std::vector<std::string> tracks;
        int maxDepth;
        std::vector<int> depths;
    } cases[] = {
        {"placed where an earlier track is removed", {"xx..", "..xx"}, 9, {1, 1}},
        {"placed first where a later track is removed", {"..xx", "xx.."}, 9, {1, 2}},
        {"above what stands with it", {"x...", ".xx.", "xxxx"}, 9, {1, 1, 2}},
        {"in the gap of a track", {"x.x.", ".x.."}, 9, {1, 2}},
        {"one frame after another, at once two",
         {"x...", "x...", ".x..", ".x..", "..x.", "..x."},
         2,
         {1, 2, 1, 2, 1, 2}},
        {"three at once with two depths", {"xx", "xx", "xx"}, 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TShapeItems tracks;
        for (const std::string& pattern : c.tracks) {
            auto track = std::make_shared<shapeItem>(static_cast<int>(pattern.size()));
            for (size_t f = 0; f < pattern.size(); ++f)
                if (pattern[f] == 'x')
                    track->slots[f] = At(a, "a");
            tracks.push_back(track);
        }
        EXPECT_EQ(CSwfPublish::ReusedDepths(tracks, c.maxDepth), c.depths);
    }
}

// A page whose objects change every frame needs a track for each, more over its life than the
// display list has depths, though few stand at once: the depths of removed tracks are taken
// again, in stacking order, and each removal comes before the placement at its depth.
TEST_F(PublishTracks, APageWithMoreTracksThanDepthsButFewAtOnceReusesTheDepthsOfRemovedTracks)
{
    const auto a = Shape("A");
    const auto still = Shape("S");
    // Every frame places A for an item other than the frame before's, so each placement starts a
    // track: 65793 tracks, 257 standing at once, S at the top.
    const int perFrame = 256;
    const int frames = CSwfPublish::kMaxDepth / perFrame + 1;
    for (int f = 0; f < frames; ++f) {
        std::vector<std::shared_ptr<CShapeModify>> list;
        for (int i = 0; i < perFrame; ++i)
            list.push_back(At(a, "a" + std::to_string(f % 2), i));
        list.push_back(At(still, "s"));
        Frame(list);
    }
    ASSERT_TRUE(EndPage(0));
    EXPECT_EQ(movie.nextHolderDepth, perFrame + 2);
    const TLog log = Events();
    const auto position = [&log](const std::string& line) {
        return std::find(log.begin(), log.end(), line) - log.begin();
    };
    const auto end = static_cast<std::ptrdiff_t>(log.size());
    for (int f : {0, 1, frames - 1})
        for (int depth : {1, perFrame}) {
            const std::string at = std::to_string(f) + " ";
            EXPECT_NE(position(at + "place A@" + std::to_string(depth)), end) << f << " " << depth;
            if (f > 0) {  // the removal of the frame before's object at that depth is written first
                EXPECT_LT(position(at + "remove A@" + std::to_string(depth)),
                          position(at + "place A@" + std::to_string(depth)));
            }
        }
    EXPECT_EQ(log.back(), std::to_string(frames - 1) + " keep S@" + std::to_string(perFrame + 1));
}

// The depth after a page's tracks is the key-action holder's: tracks that would end exactly at
// the last depth take their depths again from 1 instead, leaving the holder a depth to stand at.
TEST_F(PublishTracks, TracksThatWouldEndAtTheLastDepthLeaveTheDepthAfterThemForTheKeyHolder)
{
    struct SCase {
        int tracks;
        std::vector<int> depths;
        int holderDepth;
    };
    const int last = CSwfPublish::kMaxDepth;
    for (const SCase& c : {SCase{2, {last - 2, last - 1}, last}, SCase{3, {1, 2, 3}, 4}}) {
        SCOPED_TRACE(c.tracks);
        movie.nextHolderDepth = last - 2;
        events.clear();
        publisher.FramePlacements().clear();
        std::vector<std::shared_ptr<CShapeModify>> crowd;
        for (int i = 0; i < c.tracks; ++i)
            crowd.push_back(At(Shape("A"), "a" + std::to_string(i), i));
        Frame(crowd);
        ASSERT_TRUE(EndPage(0));
        std::vector<int> depths;
        for (const auto& placement : crowd)
            depths.push_back(placement->depth);
        EXPECT_EQ(depths, c.depths);
        EXPECT_EQ(movie.nextHolderDepth, c.holderDepth);
    }
}

TEST_F(PublishTracks, MoreTracksThanTheDisplayListHoldsFailInsteadOfWrappingTheDepth)
{
    const auto a = Shape("A");
    std::vector<std::shared_ptr<CShapeModify>> crowd;
    for (int i = 0; i < CSwfPublish::kMaxDepth; ++i)
        crowd.push_back(At(a, "a", i));
    Frame(crowd);
    ASSERT_TRUE(EndPage(0));
    EXPECT_EQ(crowd.back()->depth, 65535);
    EXPECT_EQ(events.size(), 65535u);

    // One track more than the display list holds: nothing is added, nothing written.
    events.clear();
    movie.nextHolderDepth = 1;
    crowd.push_back(At(a, "a", -1));
    publisher.FramePlacements().clear();
    Frame(crowd);
    EXPECT_FALSE(EndPage(0));
    EXPECT_TRUE(events.empty());

    // An event that carries a depth out of range is refused before anything is written.
    CSwfPublish::AddModifyItem(events, 0, At(a, "a"), addObjItem::place, 0);
    events.back().placement->depth = 1;
    CSwfPublish::AddModifyItem(events, 0, At(a, "a"), addObjItem::place, 0);
    events.back().placement->depth = 65536;
    EXPECT_FALSE(publisher.PurgeMovie(movie, events));
    EXPECT_TRUE(written.empty());
}

}  // namespace
