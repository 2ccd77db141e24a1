// Sounds in movies: defined once and started per frame, in and out points, the stream head and
// blocks, nothing for Flash Lite targets or unrecognised data, and sound lengths in the model.

#include "WriterTestKit.h"

#include "swfwriters/SwfSound.h"
#include "swfwriters/SwfWriters.h"

#include "model/items/LuSoundItem.h"
#include "model/services/LuMediaReaders.h"
#include "support/SwfPublishFake.h"
#include "swfkit/SoundRecords.h"
#include "swfkit/SwfError.h"
#include "swfkit/SoundFixtures.h"

#include <gtest/gtest.h>

using namespace NSwfKit;
using namespace swfwriters_test;

namespace {

std::shared_ptr<luSwfSound> Tone()
{
    const std::vector<uint8_t> wav = swfkit_test::SoundFixture("tone-44k-16bit-mono.wav");
    return std::make_shared<luSwfSound>(wav.data(), wav.size());
}

}  // namespace

TEST(SwfSound, ASoundIsDefinedOnceAndStartedOnEveryFrameItIsAddedTo)
{
    luSwfMovie movie(false, false, 0, 90);
    const auto sound = Tone();
    EXPECT_NEAR(sound->GetTime(), 1.0, 1e-9);
    movie.Frame(0)->WriteDefine(sound, 0);
    movie.Frame(2)->AddObject(sound, 2);
    movie.Frame(5)->AddObject(sound, 5);
    EXPECT_EQ(TagsOf(movie.Frame(0)->Records()), (std::vector<int>{kTagDefineSound}));
    for (int f : {2, 5}) {
        const auto start = OnlyRecord<CStartSound>(movie.Frame(f)->Records());
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(start->SoundId(), 1);
        EXPECT_TRUE(start->Info().syncNoMultiple);
        EXPECT_FALSE(start->Info().syncStop);
        EXPECT_EQ(start->Info().inPoint, 0u);
        EXPECT_EQ(start->Info().outPoint, 0u);
    }
    EXPECT_EQ(OnlyRecord<CDefineSound>(movie.Frame(0)->Records())->SampleCount(), 44100u);
}

TEST(SwfSound, InAndOutPointsCountSamplesAt44kHz)
{
    struct Case {
        unsigned in, out;
        float rate;
        uint32_t inPoint, outPoint;
    };
    const Case cases[] = {
        {30, 0, 15, 88200, 0},  // 30 frames at 15 fps: 2 s
        {12, 36, 12, 44100, 132300},
        {30, 60, 0, 0, 0},                    // no rate given
        {30, 60, -15, 0, 0},                  // negative products give 0
        {4000000000u, 0, 1, 4294967295u, 0},  // held to 32 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        luSwfMovie movie(false, false, 0, 80);
        const auto sound = Tone();
        sound->SetInOutPoint(c.in, c.out, c.rate);
        movie.Frame(0)->AddObject(sound, 0);
        const auto start = OnlyRecord<CStartSound>(movie.Frame(0)->Records());
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(start->Info().inPoint, c.inPoint);
        EXPECT_EQ(start->Info().outPoint, c.outPoint);
    }
}

TEST(SwfSound, TheStreamHeadIsWrittenOnceAndEveryFrameGetsItsBlock)
{
    luSwfMovie movie(false, true, 0, 90);
    const auto head = std::make_shared<luSwfSoundStream>(367);
    const auto silence = quillo_test::CSwfPublishFake::CreateDummySound(15);
    const auto block = std::make_shared<luSwfSoundStreamBlock>(silence, silence->size());
    movie.Frame(0)->AddObject(head, 0);
    movie.Frame(0)->AddObject(block, 0);
    movie.Frame(1)->AddObject(head, 1);
    movie.Frame(1)->AddObject(block, 1);
    EXPECT_EQ(TagsOf(movie.Frame(0)->Records()), (std::vector<int>{kTagSoundStreamHead, kTagSoundStreamBlock}));
    EXPECT_EQ(TagsOf(movie.Frame(1)->Records()), (std::vector<int>{kTagSoundStreamBlock}));

    const auto record = OnlyRecord<CSoundStreamHead>(movie.Frame(0)->Records());
    EXPECT_EQ(record->SamplesPerBlock(), 367);
    EXPECT_EQ(record->Playback(), (SSoundFormat{kSoundPcm, kSoundRate5k, 0, 0}));
    EXPECT_EQ(record->Stream(), (SSoundFormat{kSoundAdpcm, kSoundRate5k, 1, 0}));
    EXPECT_EQ(OnlyRecord<CSoundStreamBlock>(movie.Frame(1)->Records())->Data(), *silence);

    // A block of a given length carries no more than that, and never more than its data.
    TSwfRecords records;
    luSwfSoundStreamBlock(silence, 5).AddToObjectList(records, movie, 0);
    luSwfSoundStreamBlock(silence, 1u << 30).AddToObjectList(records, movie, 0);
    EXPECT_EQ(std::dynamic_pointer_cast<CSoundStreamBlock>(records[0])->Data().size(), 5u);
    EXPECT_EQ(std::dynamic_pointer_cast<CSoundStreamBlock>(records[1])->Data().size(), silence->size());

    // More samples per block than the head can say fail the frame.
    TSwfRecords refused;
    EXPECT_THROW(luSwfSoundStream(70000).AddToObjectList(refused, movie, 0), CSwfError);
    EXPECT_TRUE(refused.empty());
}

TEST(SwfSound, FlashLiteTargetsEmptySoundsAndUnrecognisedDataWriteNothing)
{
    struct Case {
        const char* name;
        int target;
        std::shared_ptr<luSwfSound> sound;
        bool skipped;
    };
    const std::vector<uint8_t> garbage{'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd'};
    const Case cases[] = {
        {"target 21", 21, Tone(), false},
        {"target 11", 11, Tone(), false},
        {"empty sound", 90, std::make_shared<luSwfSound>(), false},
        {"garbage", 90, std::make_shared<luSwfSound>(garbage.data(), garbage.size()), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        luSwfMovie movie(false, true, 0, c.target);
        const auto silence = quillo_test::CSwfPublishFake::CreateDummySound(12);
        movie.Frame(0)->WriteDefine(c.sound, 0);
        movie.Frame(0)->AddObject(c.sound, 0);
        movie.Frame(1)->AddObject(c.sound, 1);
        if (c.target < 50) {
            movie.Frame(0)->AddObject(std::make_shared<luSwfSoundStream>(459), 0);
            movie.Frame(0)->AddObject(std::make_shared<luSwfSoundStreamBlock>(silence, silence->size()), 0);
        }
        EXPECT_TRUE(movie.Frame(0)->Records().empty());
        EXPECT_TRUE(movie.Frame(1)->Records().empty());
        EXPECT_EQ(c.sound->IsSkipped(), c.skipped);
        ASSERT_EQ(movie.GetNotices().size(), c.skipped ? 1u : 0u);  // told once, not per frame
        if (c.skipped) {
            EXPECT_EQ(movie.GetNotices()[0].kind, SSwfNotice::EKind::soundNotRecognised);
        }
        if (!c.sound->IsSkipped() && c.target >= 50) {
            EXPECT_EQ(c.sound->GetTime(), 0);
        }
    }
}

TEST(SwfSound, OnceTheWritersStartSoundItemsLastAsLongAsTheirSound)
{
    const CScopedSoundTimeReader noReader(nullptr);
    const std::vector<uint8_t> wav = swfkit_test::SoundFixture("tone-44k-16bit-mono.wav");
    const auto item = CLuSoundItem::New();
    item->SetData(wav.data(), static_cast<int>(wav.size()));
    EXPECT_EQ(item->GetFrameLength(), 0);  // no reader yet

    StartSwfWriters();
    item->OnBinaryDataChanged();  // measured anew
    EXPECT_EQ(item->GetFrameLength(), 12);
    EXPECT_NEAR(item->GetSoundTime(), 1.0, 1e-9);
}
