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

// Sound objects made for one key share the reading of the data and the outermost movie's
// definition: a nested movie (a clip's timeline) whose sprite is defined on that definition's
// frame or later starts it, one whose sprite comes earlier defines the sound once for itself,
// and one that does not know where its sprite goes as well. The data is read and its
// definition's bytes made once; another key is another sound.
TEST(SwfSound, SoundsOfOneKeyReadTheDataOnceAndTheFileDefinesItWhereEveryTimelineCanStartIt)
{
    const std::vector<uint8_t> wav = swfkit_test::SoundFixture("tone-44k-16bit-mono.wav");
    const std::vector<uint8_t> mp3 = swfkit_test::SoundFixture("tone-48k.mp3");
    int reads = 0, defines = 0;
    CScopedSoundWorkObserver count([&](ESoundWork work) { ++(work == ESoundWork::read ? reads : defines); });

    luSwfMovie movie(false, false, 0, 90);
    luSwfMovie early(false, false, 0, luSwfMovie::kNestedTargetCode);
    luSwfMovie late(false, false, 0, luSwfMovie::kNestedTargetCode);
    luSwfMovie unknown(false, false, 0, luSwfMovie::kNestedTargetCode);
    for (luSwfMovie* nested : {&early, &late, &unknown})
        nested->SetParent(&movie);
    early.spriteFrame = 1;
    late.spriteFrame = 2;
    const struct {
        luSwfMovie* timeline;
        const char* key;
        int frame;
    } sounds[] = {
        {&movie, "tone", 2}, {&movie, "tone", 2},   {&movie, "tone", 4}, {&late, "tone", 0}, {&early, "tone", 0},
        {&early, "tone", 3}, {&unknown, "tone", 0}, {&movie, "mp3", 4},  {&late, "mp3", 1},
    };
    for (const auto& s : sounds) {
        const auto& bytes = std::string(s.key) == "mp3" ? mp3 : wav;
        const auto sound = luSwfSound::Shared(*s.timeline, s.key, bytes.data(), bytes.size());
        s.timeline->Frame(s.frame)->AddObject(sound, s.frame);
    }
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(defines, 2);

    // Each record of a frame as "define <id>" or "start <id>".
    const auto records = [](luSwfMovie& m, int frame) {
        std::vector<std::string> lines;
        for (const auto& r : m.Frame(frame)->Records()) {
            if (const auto d = std::dynamic_pointer_cast<CDefineSound>(r))
                lines.push_back("define " + std::to_string(d->SoundId()));
            if (const auto st = std::dynamic_pointer_cast<CStartSound>(r))
                lines.push_back("start " + std::to_string(st->SoundId()));
        }
        return lines;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(records(movie, 2), (V{"define 1", "start 1", "start 1"}));
    EXPECT_EQ(records(late, 0), (V{"start 1"}));
    EXPECT_EQ(records(early, 0), (V{"define 2", "start 2"}));
    EXPECT_EQ(records(early, 3), (V{"start 2"}));
    EXPECT_EQ(records(unknown, 0), (V{"define 3", "start 3"}));
    EXPECT_EQ(records(movie, 4), (V{"start 1", "define 4", "start 4"}));
    EXPECT_EQ(records(late, 1), (V{"define 5", "start 5"}));

    // The definitions of one reading carry the same bytes, made once.
    const auto first = RecordsOf<CDefineSound>(movie.Frame(2)->Records());
    const auto inClip = RecordsOf<CDefineSound>(early.Frame(0)->Records());
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(inClip.size(), 1u);
    EXPECT_EQ(&first[0]->Data(), &inClip[0]->Data());
    EXPECT_EQ(first[0]->Data().size(), 88200u);
}

// Data that is not a sound, named by many objects of one key, is told of once and writes nothing.
TEST(SwfSound, ObjectsOfOneKeyWhoseDataIsNoSoundAreToldOfOnce)
{
    const std::vector<uint8_t> garbage{'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd'};
    luSwfMovie movie(false, false, 0, 90);
    for (int f = 0; f < 4; ++f) {
        const auto sound = luSwfSound::Shared(movie, "garbage", garbage.data(), garbage.size());
        movie.Frame(f)->WriteDefine(sound, f);
        movie.Frame(f)->AddObject(sound, f);
        EXPECT_TRUE(sound->IsSkipped());
        EXPECT_TRUE(movie.Frame(f)->Records().empty());
    }
    EXPECT_EQ(movie.GetNotices().size(), 1u);
}
