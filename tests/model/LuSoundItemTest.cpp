// Sound items: their length measured from the bytes through the installed sound reader and
// counted in frames at the document's rate, the life time that follows from it, copies and
// archives; and the continuations that carry a sound onto the following page.

#include "model/items/LuSoundItem.h"

#include "ArchiveBytes.h"
#include "TestMediaReaders.h"
#include "TestObjects.h"
#include "model/store/LuObjFactory.h"
#include "model/store/LuTagSets.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace lu_sound_item_test {

using namespace NPropId;
using quillo_test::CTestObj;
using quillo_test::CTopObj;
using quillo_test::kNoFailure;
using quillo_test::ReadFailure;
using quillo_test::TextSoundReader;
using quillo_test::WriteArchive;
using quillo_test::WriteFailure;

namespace {

// The document root hands its frame rate down.
void Notify(CLuSoundItem& sound, double framesPerSecond)
{
    static const std::set<int> rootTags = NDeclaredTags::Make({&ip_FramePerSec});
    const auto root = CTestObj::New(rootTags);
    root->Set(ip_FramePerSec, framesPerSecond);
    sound.TakeDocRootValues(*root);
}

// A sound whose bytes say how many seconds it lasts, notified of the rate unless it is 0.
std::shared_ptr<CLuSoundItem> Sound(const std::string& seconds, double rate = 0)
{
    auto sound = CLuSoundItem::New();
    sound->SetData(seconds.data(), static_cast<int>(seconds.size()));
    if (rate != 0)
        Notify(*sound, rate);
    return sound;
}

}  // namespace

TEST(LuSoundItem, WithoutAReaderEverySoundLastsNothing)
{
    const auto sound = Sound("2.5");
    EXPECT_EQ(sound->GetSoundTime(), 0);
    EXPECT_EQ(sound->GetFrameLength(), 0);
    EXPECT_EQ(sound->Get(ip_LifeTime), 0);
}

TEST(LuSoundItem, FramesFromSecondsAtTheDocumentRate)
{
    CScopedSoundTimeReader reader(TextSoundReader());
    struct Case {
        const char* seconds;
        double rate;  // 0: never notified
        int frames;
    };
    const Case cases[] = {
        {"2.5", 0, 30}, {"2.5", 12, 30},    {"2.5", 30, 75},    {"0.04", 12, 0},
        {"5", 24, 120}, {"1.0416", 12, 12}, {"1.0417", 12, 13}, {"0", 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.seconds) + " s at " + std::to_string(c.rate));
        const auto sound = Sound(c.seconds, c.rate);
        EXPECT_EQ(sound->GetFrameLength(), c.frames);
        EXPECT_EQ(sound->Get(ip_LifeTime), c.frames);
    }

    // A sound with no bytes has no length.
    EXPECT_EQ(CLuSoundItem::New()->GetSoundTime(), 0);
}

TEST(LuSoundItem, LifeTimeIsTheFrameLengthAndCannotBeSet)
{
    CScopedSoundTimeReader reader(TextSoundReader());
    const auto sound = Sound("5");
    sound->Set(ip_StartFrame, 10);
    sound->Set(ip_LifeTime, 7);
    sound->SetFrameCount(7);
    EXPECT_EQ(sound->GetIntMap().count(ip_LifeTime.Id()), 0u);
    EXPECT_EQ(sound->Get(ip_LifeTime), 60);
    EXPECT_EQ(sound->GetFrameCount(), 60);
    EXPECT_EQ(sound->GetEnd(), 70);

    // The document's rate changes from 12 to 24 and the root hands it down.
    Notify(*sound, 24);
    EXPECT_EQ(sound->Get(ip_LifeTime), 120);
    EXPECT_EQ(sound->GetEnd(), 130);

    EXPECT_EQ(sound->TagAccess(ip_LifeTime.Id()), ILuObj::ta_Read);
    EXPECT_EQ(sound->TagAccess(ip_StartFrame.Id()), ILuObj::ta_Read | ILuObj::ta_Write);
    EXPECT_EQ(sound->TypeText(), "Sound");
}

TEST(LuSoundItem, LengthIsMeasuredOncePerChangeOfTheBytes)
{
    int calls = 0;
    CScopedSoundTimeReader reader(TextSoundReader(&calls));
    const auto sound = Sound("3");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(sound->Get(ip_LifeTime), 36);
    EXPECT_EQ(calls, 1);

    sound->SetData("4", 1);
    EXPECT_DOUBLE_EQ(sound->GetSoundTime(), 4);
    EXPECT_EQ(calls, 2);
    // A new rate needs no new measuring.
    Notify(*sound, 30);
    EXPECT_EQ(sound->GetFrameLength(), 120);
    EXPECT_EQ(calls, 2);
}

TEST(LuSoundItem, ReaderAnswersBeyondReasonCountAsNothing)
{
    for (const double answer : {std::nan(""), -2.0, std::numeric_limits<double>::infinity()}) {
        CScopedSoundTimeReader reader(TextSoundReader(nullptr, answer));
        const auto sound = Sound("not a sound");
        EXPECT_EQ(sound->GetSoundTime(), 0) << answer;
        EXPECT_EQ(sound->Get(ip_LifeTime), 0) << answer;
    }
}

TEST(LuSoundItem, CopyTakesTheRateAndTheBytesAndTheLengthMeasuredOfThem)
{
    int calls = 0;
    CScopedSoundTimeReader reader(TextSoundReader(&calls));
    const auto sound = Sound("5", 30);
    sound->SetAdded(true);
    EXPECT_EQ(sound->GetFrameLength(), 150);

    const auto copy = LuCreateCopy(sound);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetFrameRate(), 30);
    EXPECT_EQ(copy->GetFrameLength(), 150);
    // The copy shares the bytes, and with them the length measured of them.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(copy->IsAdded());

    // A copy of a sound never notified counts at 12 frames per second.
    EXPECT_EQ(LuCreateCopy(Sound("5"))->GetFrameLength(), 60);
}

// Items that share one sound's bytes, however many, measure it once; items with bytes of their
// own each measure theirs, and new bytes are measured again.
TEST(LuSoundItem, ItemsSharingOneSoundMeasureItOnce)
{
    const struct {
        const char* name;
        int items;
        int sounds;  // the items share these in turn
    } cases[] = {
        {"ten thousand items share one sound", 10000, 1},
        {"a thousand items share two sounds", 1000, 2},
        {"ten items with a sound each", 10, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        CScopedSoundTimeReader reader(TextSoundReader(&calls));
        std::vector<std::shared_ptr<CLuSoundItem>> sounds, items;
        for (int s = 0; s < c.sounds; ++s)
            sounds.push_back(Sound(std::to_string(s + 1), 10));
        for (int i = 0; i < c.items; ++i)
            items.push_back(LuCreateCopy(sounds[size_t(i % c.sounds)]));
        for (int i = 0; i < c.items; ++i)
            EXPECT_EQ(items[size_t(i)]->GetFrameLength(), 10 * (i % c.sounds + 1));
        EXPECT_EQ(calls, c.sounds);

        items.front()->SetData("7", 1);
        EXPECT_EQ(items.front()->GetFrameLength(), 70);
        EXPECT_EQ(calls, c.sounds + 1);
    }
}

TEST(LuSoundItem, LoadingMeasuresTheLoadedBytes)
{
    CScopedSoundTimeReader reader(TextSoundReader());
    const auto sound = Sound("2", 25);
    const std::string bytes = WriteArchive(*sound);

    const auto read = Sound("9", 10);
    EXPECT_EQ(read->GetFrameLength(), 90);
    ASSERT_EQ(ReadFailure(bytes, *read), kNoFailure);
    EXPECT_DOUBLE_EQ(read->GetSoundTime(), 2);
    // The rate is not stored: it comes with the root's next notification.
    EXPECT_EQ(read->GetFrameLength(), 20);

    EXPECT_TRUE(std::dynamic_pointer_cast<CLuSoundItem>(CreateNewLuObj(13493)));
}

TEST(LuSoundItem, PanelHidesTheFolderPlaceAndSwitchesOfBothKinds)
{
    std::set<int> expected = NDeclaredTags::Item();
    for (const int hidden :
         {ip_LockedEdit.Id(), ip_FolderNumber.Id(), ip_FolderDepth.Id(), ip_ShowInTL.Id(), ip_ShowInView.Id()})
        expected.erase(hidden);

    const auto sound = CLuSoundItem::New();
    const auto continuation = CLuVirtualSoundItem::New();
    for (const ILuObj* obj :
         {static_cast<const ILuObj*>(sound.get()), static_cast<const ILuObj*>(continuation.get())}) {
        std::set<int> ids;
        obj->GetUITags(&ids);
        EXPECT_EQ(ids, expected);
    }
    // Unlike other items, living to the end of the page keeps the life time in the panel.
    sound->Set(ip_DieAtEndOfPage, true);
    std::set<int> ids;
    sound->GetUITags(&ids);
    EXPECT_EQ(ids.count(ip_LifeTime.Id()), 1u);
}

TEST(LuVirtualSoundItem, ContinuesASoundFromAFrameOffset)
{
    CScopedSoundTimeReader reader(TextSoundReader());
    struct Case {
        const char* seconds;
        double rate;  // 0: never notified
        int frameOffset;
        double startOffset;
        int frameLength;
    };
    const Case cases[] = {
        {"10", 12, 60, 5, 60},
        {"10", 30, 90, 3, 210},
        // A sound the document's rate has not reached counts at 12 frames per second, its
        // offset too.
        {"10", 0, 24, 2, 96},
        {"10", 12, 0, 0, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameOffset);
        const auto sound = Sound(c.seconds, c.rate);
        const auto continuation = CLuVirtualSoundItem::New();
        continuation->SetSound(sound, c.frameOffset);
        EXPECT_DOUBLE_EQ(continuation->GetStartOffset(), c.startOffset);
        EXPECT_EQ(continuation->GetStartFrame(), c.frameOffset);
        EXPECT_DOUBLE_EQ(continuation->GetSoundTime(), 10 - c.startOffset);
        EXPECT_EQ(continuation->GetFrameLength(), c.frameLength);
    }
}

TEST(LuVirtualSoundItem, LifeTimeReadsZeroAndTheAddedFlagIsTheSounds)
{
    CScopedSoundTimeReader reader(TextSoundReader());
    const auto sound = Sound("10");
    const auto first = CLuVirtualSoundItem::New();
    first->SetSound(sound, 60);
    first->Set(ip_LifeTime, 40);
    EXPECT_EQ(first->Get(ip_LifeTime), 0);
    EXPECT_EQ(first->TagAccess(ip_LifeTime.Id()), ILuObj::ta_Read);
    EXPECT_EQ(first->TypeText(), "Sound");

    // A continuation of the continuation, made on the page after.
    const auto second = CLuVirtualSoundItem::New();
    second->SetSound(sound, first->GetStartFrame() + 36);
    EXPECT_EQ(second->GetFrameLength(), 24);

    EXPECT_FALSE(first->IsAdd());
    EXPECT_FALSE(second->IsAdd());
    second->SetAdd(false);  // the argument is not read: the publisher only ever marks
    EXPECT_TRUE(first->IsAdd());
    EXPECT_TRUE(sound->IsAdded());
    sound->SetAdded(false);  // as the page does when it removes its continuations
    EXPECT_FALSE(second->IsAdd());

    const auto copy = LuCreateCopy(first);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetSound(), sound);
    EXPECT_EQ(copy->GetStartFrame(), 60);
}

TEST(LuVirtualSoundItem, WithoutASoundThereIsNothingToPlay)
{
    const auto continuation = CLuVirtualSoundItem::New();
    EXPECT_EQ(continuation->GetSoundTime(), 0);
    EXPECT_EQ(continuation->GetFrameLength(), 0);
    EXPECT_FALSE(continuation->IsAdd());
    continuation->SetAdd(true);
    EXPECT_FALSE(continuation->IsAdd());
    continuation->SetSound(nullptr, 24);
    EXPECT_EQ(continuation->GetStartFrame(), 24);
}

TEST(LuVirtualSoundItem, IsNeverStored)
{
    EXPECT_FALSE(CreateNewLuObj(13498));
    EXPECT_EQ(CLuVirtualSoundItem::New()->VNew()->GetTypeId(), 13498);
    LuObjVector objects = {CLuVirtualSoundItem::New()};
    CTopObj top([&objects](CLuArchive& ar) { ar.SerializeSimple(&objects); });
    EXPECT_EQ(WriteFailure(top), CLuArchive::fa_UnknownType);
}

}  // namespace lu_sound_item_test
