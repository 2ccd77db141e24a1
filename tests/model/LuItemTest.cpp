// The item base: its span on the timeline, the ids the panel shows, names, folder place,
// masks, copies and its archive body with the lists that older files lack.

#include "model/items/LuItem.h"

#include "ArchiveBytes.h"
#include "TestObjects.h"
#include "model/store/LuTagSets.h"
#include "model/owners/LuVariable.h"

#include <gtest/gtest.h>

using namespace NPropId;
using quillo_test::CBytes;
using quillo_test::CTestItem;
using quillo_test::CTopObj;
using quillo_test::kNoFailure;
using quillo_test::ReadFailure;
using quillo_test::WriteArchive;

namespace {

struct SSpan {
    int start;
    int lifeTime;
    bool dieAtEndOfPage;
};

std::shared_ptr<CTestItem> ItemWithSpan(const SSpan& span)
{
    auto item = CTestItem::New();
    item->Set(ip_StartFrame, span.start);
    item->Set(ip_LifeTime, span.lifeTime);
    item->Set(ip_DieAtEndOfPage, span.dieAtEndOfPage);
    return item;
}

std::shared_ptr<CLuScriptUnit> ScriptUnit(int trigger, const wxString& url)
{
    auto unit = CLuScriptUnit::New();
    unit->Set(ip_ScriptTrigger, trigger);
    unit->Set(ip_ScriptType, 0x301);
    unit->Set(ip_ScriptParamS, url);
    return unit;
}

// An item whose own span rules come from elsewhere, as an item with animation units has.
class CItemWithOwnSpan : public CTestItem {
public:
    static std::shared_ptr<CItemWithOwnSpan> New() { return LuNew<CItemWithOwnSpan>(); }
    LuFramePair GetOccupiableTime() const override { return {3, 40}; }
};

}  // namespace

TEST(LuItem, NewItemReadsItsDefaults)
{
    const auto item = CTestItem::New();
    EXPECT_EQ(item->GetStart(), 0);
    EXPECT_EQ(item->GetFrameCount(), 1);
    EXPECT_EQ(item->GetEnd(), 1);
    EXPECT_TRUE(item->Get(ip_ShowInView));
    EXPECT_TRUE(item->Get(ip_ToBePublished));
    EXPECT_TRUE(item->Get(ip_ShowInTL));
    EXPECT_FALSE(item->IsLocked());
    EXPECT_EQ(item->GetScriptUnitCount(), 0);
    EXPECT_EQ(item->GetDeformUnitCount(), 0);
    EXPECT_NE(item->GetScriptUnitVector(), nullptr);
    EXPECT_NE(item->GetDeformUnitVector(), nullptr);
    EXPECT_TRUE(item->GetIntMap().empty());  // nothing stored: every value is its default
}

TEST(LuItem, IsLivingWhen)
{
    struct Case {
        SSpan span;
        int first, count;
        bool living;
    };
    const Case cases[] = {
        {{0, 1, false}, 0, 1, true},          {{0, 1, false}, 1, 1, false},
        {{10, 5, false}, 9, 1, false},        {{10, 5, false}, 10, 1, true},
        {{10, 5, false}, 14, 1, true},        {{10, 5, false}, 15, 1, false},
        {{10, 5, false}, 5, 5, false},   // the window ends on frame 9
        {{10, 5, false}, 5, 6, true},    // ... on frame 10
        {{10, 5, false}, 0, 100, true},  // the window holds the whole item
        {{10, 5, true}, 1000, 1, true},  // to the end of the page, whatever the life time
        {{10, 5, true}, 0, 10, false},        {{10, 5, true}, 0, 11, true},
        {{20000, 1, false}, 15999, 1, false},                                       // the start stops at frame 16000
        {{20000, 1, false}, 16000, 1, true},  {{0, 20000, false}, 15999, 1, true},  // and so does the life time
        {{0, 20000, false}, 16000, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.span.start << " life " << c.span.lifeTime << " to end "
                                        << c.span.dieAtEndOfPage << ", window " << c.first << "+" << c.count);
        EXPECT_EQ(ItemWithSpan(c.span)->IsLivingWhen(c.first, c.count), c.living);
    }
}

TEST(LuItem, OccupiableFramesOnAPage)
{
    struct Case {
        SSpan span;
        int frames;
        LuFramePair occupiable;
    };
    const Case cases[] = {
        {{30, 5, false}, 100, {0, 16000}}, {{30, 5, true}, 100, {0, 170}},  // twice the page, less the start
        {{0, 5, true}, 9000, {0, 16000}},  {{0, 5, true}, 8000, {0, 16000}}, {{1, 5, true}, 8000, {0, 15999}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.span.start << " to end " << c.span.dieAtEndOfPage
                                        << ", frames " << c.frames);
        EXPECT_EQ(ItemWithSpan(c.span)->GetOccupiableTime2(c.frames), c.occupiable);
    }

    // An item that does not live to the end of the page takes its frames from the span rules
    // of its class.
    auto item = CItemWithOwnSpan::New();
    EXPECT_EQ(item->GetOccupiableTime2(100), LuFramePair(3, 40));
    item->Set(ip_DieAtEndOfPage, true);
    EXPECT_EQ(item->GetOccupiableTime2(100), LuFramePair(0, 200));
}

TEST(LuItem, PanelNeverShowsFolderAndTimelineIdsAndHidesTheLifeTimeOfAnItemToTheEnd)
{
    auto item = CTestItem::New();
    std::set<int> ids{0xFFFF};  // replaced, not added to
    item->GetUITags(&ids);
    std::set<int> expected = NDeclaredTags::Item();
    for (const int hidden : {ip_ShowInTL.Id(), ip_FolderDepth.Id(), ip_FolderNumber.Id(), ip_LockedEdit.Id()})
        expected.erase(hidden);
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(ids.count(ip_LifeTime.Id()), 1u);

    item->Set(ip_DieAtEndOfPage, true);
    item->GetUITags(&ids);
    expected.erase(ip_LifeTime.Id());
    EXPECT_EQ(ids, expected);
}

TEST(LuItem, NamesTitleLockAndFolderPlace)
{
    auto item = CTestItem::New();
    item->Set(ip_Title, "Sun");
    EXPECT_EQ(item->GetTitle(7), "Sun");
    EXPECT_EQ(item->GetTitle(0), "Sun");
    EXPECT_EQ(item->NameForSelected(), "Test item");
    EXPECT_EQ(item->NewNamePrefix(), "Test item");

    item->Set(ip_Locked, true);
    EXPECT_TRUE(item->IsLocked());

    EXPECT_EQ(item->GetFolderDepth(), 0);
    EXPECT_EQ(item->GetFolderNumber(), 0);
    item->Set(ip_FolderDepth, 3);
    item->Set(ip_FolderNumber, 2);
    EXPECT_EQ(item->GetFolderDepth(), 3);
    EXPECT_EQ(item->GetFolderNumber(), 2);

    // A file may hold values outside the ranges that writes keep to.
    const auto read = CTestItem::New();
    const auto bytes = CBytes()
                           .Int(0x000A5E00)
                           .Int(0)
                           .Int(2)
                           .Int(ip_FolderDepth.Id())
                           .Int(-4)
                           .Int(ip_FolderNumber.Id())
                           .Int(-1)
                           .Int(0)
                           .Int(0)
                           .Int(0)
                           .Int(0);
    ASSERT_EQ(ReadFailure(bytes, *read), kNoFailure);
    EXPECT_EQ(read->Get(ip_FolderDepth), -4);
    EXPECT_EQ(read->GetFolderDepth(), 0);
    EXPECT_EQ(read->GetFolderNumber(), 0);
}

TEST(LuItem, PlainItemIsNoMaskAndHoldsNothing)
{
    const auto item = CTestItem::New();
    // Only the classes that can clip answer otherwise.
    const CLuItem& base = *item;
    EXPECT_FALSE(base.CLuItem::CanBeMask());
    EXPECT_FALSE(base.CLuItem::IsMask());
    EXPECT_FALSE(base.IsMaskFriendWithFollowing());
    EXPECT_EQ(base.GetMaskDepth(), 0);
    EXPECT_EQ(base.GetAnimationCountToShow(7), 0);

    ILuVideoHolder::Visited videos;
    EXPECT_EQ(base.FindFirstVideoItem(videos), nullptr);
    ILuMovieClipHolder::Visited clips;
    EXPECT_FALSE(base.HasMovieClip(nullptr, clips));
    auto clipSet = std::make_shared<ILuMovieClipHolder::MovieClipSet>();
    base.CollectMovieClips(clipSet, clips);
    EXPECT_TRUE(clipSet->empty());
    ILuDrawingPadHolder::Visited pads;
    EXPECT_FALSE(base.HasDrawingPad(nullptr, pads));
    auto padSet = std::make_shared<ILuDrawingPadHolder::DrawingPadSet>();
    base.CollectDrawingPads(padSet, pads);
    EXPECT_TRUE(padSet->empty());
    EXPECT_TRUE(clips.empty() && pads.empty() && videos.empty());
}

TEST(LuItem, CanBeMaskOfASelection)
{
    using Selection = std::set<std::shared_ptr<ILuObj>>;
    const std::shared_ptr<ILuObj> able = CTestItem::New(true, false);
    const std::shared_ptr<ILuObj> other = CTestItem::New(true, false);
    const std::shared_ptr<ILuObj> alreadyMask = CTestItem::New(true, true);
    const std::shared_ptr<ILuObj> unable = CTestItem::New(false, false);
    const std::shared_ptr<ILuObj> notAnItem = CLuVariable::New();

    EXPECT_TRUE(LuCanBeMask(Selection{}));
    EXPECT_TRUE(LuCanBeMask(Selection{able}));
    EXPECT_TRUE(LuCanBeMask(Selection{able, other}));
    EXPECT_FALSE(LuCanBeMask(Selection{able, alreadyMask}));
    EXPECT_FALSE(LuCanBeMask(Selection{able, unable}));
    EXPECT_FALSE(LuCanBeMask(Selection{able, notAnItem}));
}

TEST(LuItem, CopyTakesPropertiesAndScriptUnitsButNoDeformUnits)
{
    auto item = CTestItem::New();
    item->Set(ip_Title, "Sun");
    item->Set(ip_StartFrame, 12);
    item->Set(ip_DeformType, 2);
    item->InsertScriptUnitAt(0, ScriptUnit(0x102, "a.html"));
    item->InsertScriptUnitAt(1, ScriptUnit(0x104, "b.html"));
    item->InsertDeformUnitAt(0, CLuDeformUnit::New());

    const auto copy = LuCreateCopy(item);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, item);
    EXPECT_EQ(copy->GetIntMap(), item->GetIntMap());
    EXPECT_EQ(copy->GetByteMap(), item->GetByteMap());
    ASSERT_EQ(copy->GetScriptUnitCount(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const auto mine = item->GetScriptUnitAt(i), theirs = copy->GetScriptUnitAt(i);
        EXPECT_NE(mine, theirs);
        EXPECT_EQ(mine->GetIntMap(), theirs->GetIntMap());
        EXPECT_EQ(mine->GetByteMap(), theirs->GetByteMap());
    }
    EXPECT_EQ(copy->GetDeformUnitCount(), 0);

    copy->GetScriptUnitAt(0)->Set(ip_ScriptParamS, "changed.html");
    EXPECT_EQ(item->GetScriptUnitAt(0)->Get(ip_ScriptParamS), "a.html");
}

TEST(LuItem, ArchiveRoundTripWithScriptAndDeformUnits)
{
    auto item = CTestItem::New();
    item->Set(ip_Title, "Sun");
    item->Set(ip_StartFrame, 12);
    item->Set(ip_LifeTime, 30);
    item->Set(ip_DieAtEndOfPage, true);
    item->Set(ip_ItemNameForScript, "sun_mc");
    item->InsertScriptUnitAt(0, ScriptUnit(0x102, "a.html"));
    item->InsertScriptUnitAt(1, ScriptUnit(0x104, "b.html"));
    item->InsertDeformUnitAt(0, CLuDeformUnit::New());
    item->InsertDeformUnitAt(1, CLuDeformUnit::New());

    const std::string bytes = WriteArchive(*item);
    const auto read = CTestItem::New();
    size_t rest = 99;
    ASSERT_EQ(ReadFailure(bytes, *read, &rest), kNoFailure);
    EXPECT_EQ(rest, 0u);
    EXPECT_EQ(read->GetIntMap(), item->GetIntMap());
    EXPECT_EQ(read->GetByteMap(), item->GetByteMap());
    ASSERT_EQ(read->GetScriptUnitCount(), 2);
    EXPECT_EQ(read->GetScriptUnitAt(0)->Get(ip_ScriptParamS), "a.html");
    EXPECT_EQ(read->GetScriptUnitAt(1)->Get(ip_ScriptTrigger), 0x104);
    ASSERT_EQ(read->GetDeformUnitCount(), 2);
    EXPECT_NE(read->GetDeformUnitAt(0), read->GetDeformUnitAt(1));
    EXPECT_EQ(WriteArchive(*read), bytes);
}

// An item written by each format version: the store (start frame 5), then one script unit
// (trigger 0x102) where the version has script units, then one deform unit where it has
// deform units, then a sentinel that the item's body must not take. Script units came after
// 0x632FF, deform units after 0x64BFF; the store's point list after 0x9417F and its Bézier
// list after 0xA5DFF.
TEST(LuItem, ArchiveListsByVersion)
{
    struct Case {
        int version;
        bool scripts;
        bool deforms;
    };
    const Case cases[] = {
        {0x000632FF, false, false}, {0x00063300, true, false}, {0x00064BFF, true, false},
        {0x00064C00, true, true},   {0x000A5E00, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.version);
        // The store's lists as the version has them: none, the point list, or both.
        const auto storeLists = [&](CBytes& bytes) -> CBytes& {
            if (c.version > 0x0009417F)
                bytes.Int(0);
            if (c.version > 0x000A5DFF)
                bytes.Int(0);
            return bytes;
        };
        CBytes bytes;
        bytes.Int(c.version);
        bytes.Int(0).Int(1).Int(ip_StartFrame.Id()).Int(5);  // no texts, one number
        storeLists(bytes);
        if (c.scripts) {
            bytes.Int(1).Int(0x1000).Int(CLuScriptUnit::TypeId);  // count, new number, type id
            bytes.Int(0).Int(1).Int(ip_ScriptTrigger.Id()).Int(0x102);
            storeLists(bytes);
        }
        if (c.deforms) {
            bytes.Int(1).Int(0x1001).Int(CLuDeformUnit::TypeId);
            bytes.Int(0).Int(0);
            storeLists(bytes);
        }
        bytes.Int(0x5EA1);

        // The item already holds a script unit and a deform unit: a version without a list
        // leaves that list as it is; one with it replaces it.
        auto item = CTestItem::New();
        const auto oldScript = ScriptUnit(0x104, "old.html");
        const auto oldDeform = CLuDeformUnit::New();
        item->InsertScriptUnitAt(0, oldScript);
        item->InsertDeformUnitAt(0, oldDeform);
        int sentinel = 0;
        CTopObj top([&](CLuArchive& ar) {
            item->Serialize(ar);
            ar >> sentinel;
        });
        size_t rest = 99;
        ASSERT_EQ(ReadFailure(bytes, top, &rest), kNoFailure);
        EXPECT_EQ(sentinel, 0x5EA1);
        EXPECT_EQ(rest, 0u);
        EXPECT_EQ(item->GetStart(), 5);
        ASSERT_EQ(item->GetScriptUnitCount(), 1);
        ASSERT_EQ(item->GetDeformUnitCount(), 1);
        if (c.scripts) {
            EXPECT_NE(item->GetScriptUnitAt(0), oldScript);
            EXPECT_EQ(item->GetScriptUnitAt(0)->Get(ip_ScriptTrigger), 0x102);
        } else {
            EXPECT_EQ(item->GetScriptUnitAt(0), oldScript);
        }
        EXPECT_EQ(item->GetDeformUnitAt(0) == oldDeform, !c.deforms);

        if (c.version == CLuArchive::kCurrentVersion) {
            // Written back, the current version gives the same bytes.
            auto fresh = CTestItem::New();
            fresh->Set(ip_StartFrame, 5);
            auto unit = CLuScriptUnit::New();
            unit->Set(ip_ScriptTrigger, 0x102);
            fresh->InsertScriptUnitAt(0, unit);
            fresh->InsertDeformUnitAt(0, CLuDeformUnit::New());
            std::string expected = bytes.Str();
            expected.resize(expected.size() - 4);  // without the sentinel
            EXPECT_EQ(WriteArchive(*fresh), expected);
        }
    }
}
