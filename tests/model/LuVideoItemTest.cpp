// Video items: frame count, rate and size read from the bytes through the installed video
// reader, what stays when the reader refuses them, and the search for the first video.

#include "model/items/LuVideoItem.h"

#include "ArchiveBytes.h"
#include "TestMediaReaders.h"
#include "TestObjects.h"
#include "model/store/LuObjFactory.h"

#include <gtest/gtest.h>
#include <string>

using namespace NPropId;
using luwx::geom::CSizeF;
using quillo_test::CTestItem;
using quillo_test::kNoFailure;
using quillo_test::ReadFailure;
using quillo_test::TextVideoReader;
using quillo_test::WriteArchive;

namespace {

std::shared_ptr<CLuVideoItem> Video(const std::string& bytes)
{
    auto video = CLuVideoItem::New();
    video->SetData(bytes.data(), static_cast<int>(bytes.size()));
    return video;
}

}  // namespace

TEST(LuVideoItem, TakesFramesRateAndSizeFromTheFile)
{
    CScopedVideoInfoReader reader(TextVideoReader());
    struct Case {
        const char* bytes;
        double rate;  // as the item keeps it: held to 1 ... 120
    };
    const Case cases[] = {
        {"FLV 48 320 240 24", 24},
        {"FLV 48 320 240 29.5", 29.5},
        {"FLV 48 320 240 500", 120},
        {"FLV 48 320 240 0", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        const auto video = Video(c.bytes);
        video->SetSize(CSizeF(10, 10));
        ASSERT_TRUE(video->SetVideoInfo());
        EXPECT_EQ(video->Get(ip_VideoFrames), 48);
        EXPECT_DOUBLE_EQ(video->Get(ip_VideoFrameRate), c.rate);
        EXPECT_EQ(video->GetOrgSize(), CSizeF(320, 240));
        EXPECT_EQ(video->GetSize(), CSizeF(320, 240));
    }
}

TEST(LuVideoItem, RefusedBytesChangeNothing)
{
    const auto video = Video("FLV 48 320 240 24");
    // Nothing reads video until the publishing side installs its reader.
    EXPECT_FALSE(video->SetVideoInfo());
    EXPECT_EQ(video->Get(ip_VideoFrames), 0);
    EXPECT_DOUBLE_EQ(video->Get(ip_VideoFrameRate), 12);

    CScopedVideoInfoReader reader(TextVideoReader());
    ASSERT_TRUE(video->SetVideoInfo());
    // Not FLV, an FLV the reader gives up on halfway, and no bytes at all.
    for (const std::string bytes : {"GIF89a", "FLV 12 cut", ""}) {
        SCOPED_TRACE(bytes);
        video->SetData(bytes.data(), static_cast<int>(bytes.size()));
        EXPECT_FALSE(video->SetVideoInfo());
        EXPECT_EQ(video->Get(ip_VideoFrames), 48);
        EXPECT_DOUBLE_EQ(video->Get(ip_VideoFrameRate), 24);
        EXPECT_EQ(video->GetOrgSize(), CSizeF(320, 240));
        EXPECT_EQ(video->GetSize(), CSizeF(320, 240));
    }
}

TEST(LuVideoItem, KindQuestions)
{
    const auto video = CLuVideoItem::New();
    EXPECT_EQ(video->TypeText(), "Video");
    EXPECT_FALSE(video->CanBeMask());
    video->Set(ip_MaskDepth, 2);
    EXPECT_FALSE(video->IsMask());
    // The stored life time is the video's own; the panel may not change it.
    video->Set(ip_LifeTime, 40);
    EXPECT_EQ(video->Get(ip_LifeTime), 40);
    EXPECT_EQ(video->TagAccess(ip_LifeTime.Id()), ILuObj::ta_Read);
    EXPECT_EQ(video->TagAccess(ip_Title.Id()), ILuObj::ta_Read | ILuObj::ta_Write);
    for (const CTagBase* tag :
         {static_cast<const CTagBase*>(&ip_VideoFrames), static_cast<const CTagBase*>(&ip_VideoFrameRate),
          static_cast<const CTagBase*>(&ip_OrgSizeF_X), static_cast<const CTagBase*>(&ip_MaskFriendWithFollowing)})
        EXPECT_TRUE(video->IsDeclared(tag->Id())) << tag->Id();
    EXPECT_TRUE(std::dynamic_pointer_cast<CLuVideoItem>(CreateNewLuObj(8374)));
}

TEST(LuVideoItem, CopyAndArchiveKeepPropertiesAndShareTheBytes)
{
    CScopedVideoInfoReader reader(TextVideoReader());
    const auto video = Video("FLV 30 64 48 15");
    ASSERT_TRUE(video->SetVideoInfo());
    video->SetPos(luwx::geom::CPointF(5, 6));

    const auto copy = LuCreateCopy(video);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetBinaryData(), video->GetBinaryData());
    EXPECT_EQ(copy->Get(ip_VideoFrames), 30);

    const std::string bytes = WriteArchive(*video);
    const auto read = CLuVideoItem::New();
    size_t rest = 1;
    ASSERT_EQ(ReadFailure(bytes, *read, &rest), kNoFailure);
    EXPECT_EQ(rest, 0u);
    EXPECT_EQ(read->Get(ip_VideoFrames), 30);
    EXPECT_DOUBLE_EQ(read->Get(ip_VideoFrameRate), 15);
    EXPECT_EQ(read->GetSize(), CSizeF(64, 48));
    EXPECT_EQ(read->GetPos(), luwx::geom::CPointF(5, 6));
    EXPECT_EQ(*read->GetDataHash(), *video->GetDataHash());
}

TEST(LuVideoHolder, FirstVideoOfAnObject)
{
    const auto video = CLuVideoItem::New();
    ILuVideoHolder::Visited visited;
    EXPECT_EQ(video->FindFirstVideoItem(visited), video);

    ILuVideoHolder* holder = ILuVideoHolder::GetPtr(video);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->FindFirstVideoItem(visited), video);

    // Other items are holders that find nothing; objects that are no item are none.
    // The item is held for the whole test: the holder pointer points into it.
    const auto plainItem = CTestItem::New();
    ILuVideoHolder* item = ILuVideoHolder::GetPtr(plainItem);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->FindFirstVideoItem(visited));
    EXPECT_EQ(ILuVideoHolder::GetPtr(CLuBinaryData::New()), nullptr);
    EXPECT_EQ(ILuVideoHolder::GetPtr(nullptr), nullptr);
}
