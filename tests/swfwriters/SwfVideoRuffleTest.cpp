// Embedded FLV video played in Ruffle at both video targets: movie frame k shows video frame k,
// the last included; one stream head and the right frame count in the file; and the stream head
// shared with the silent stream of another page.

#include "WriterTestKit.h"

#include "swfwriters/SwfSound.h"
#include "swfwriters/SwfVideo.h"

#include "support/SwfPublishFake.h"
#include "support/TestPaths.h"
#include "swfplayer/RuffleBatch.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace swf_video_ruffle_test {

using namespace quillo_test;
using namespace swfwriters_test;

namespace {

constexpr int kTagSoundStreamHead = 18;
constexpr int kTagSoundStreamHead2 = 45;
constexpr int kTagSoundStreamBlock = 19;
constexpr int kTagDefineVideoStream = 60;
constexpr int kTagVideoFrame = 61;

std::vector<uint8_t> ColourFixture()
{
    std::ifstream in(SourceDir() / "tests" / "swfwriters" / "fixtures" / "video-colours.flv", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The fixture's frames, in order.
const SRgb kColours[6] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {255, 0, 255}, {0, 255, 255}};

// A 320 × 240 movie of the given frames at 5 frames per second: the video plays on frames
// [videoFrom, videoFrom + 6) and, unless silentFrom is −1, a page of two frames from silentFrom
// streams the silent sound.
std::vector<uint8_t> Publish(int target, const std::vector<uint8_t>& flv, int videoFrom, int silentFrom, int frames,
                             std::vector<SSwfNotice>* notices = nullptr)
{
    luSwfMovie movie(false, true, 0, target);
    movie.SetFrameSize(320 * 20, 240 * 20);
    movie.SetFrameRate(5);
    StartMovie(movie);
    // Frame by frame, as the publisher goes.
    const auto silence = CSwfPublishFake::CreateDummySound(5);
    const auto stream = std::make_shared<luSwfSoundStream>(1102);
    const auto block = std::make_shared<luSwfSoundStreamBlock>(silence, silence->size());
    const auto video = std::make_shared<luSwfVideo>(320 * 20, 240 * 20, flv.data(), flv.size());
    for (int f = 0; f < frames; ++f) {
        if (silentFrom >= 0 && f >= silentFrom && f < silentFrom + 2) {
            movie.Frame(f)->AddObject(stream, f);
            movie.Frame(f)->AddObject(block, f);
        }
        if (f >= videoFrom && f < videoFrom + 6) {
            video->SetDepth(1);
            video->SetPlaceAsModify(f != videoFrom);
            video->SetFrameIndex(f - videoFrom);
            movie.Frame(f)->AddObject(video, f);
        }
    }
    movie.Frame(frames - 1);
    if (notices)
        *notices = movie.GetNotices();
    return movie.WriteMovieBytes();
}

size_t CountTags(const CSwfTagList& list, int code)
{
    size_t n = 0;
    for (const auto& tag : list.Tags())
        n += tag.code == code;
    return n;
}

}  // namespace

TEST(SwfVideoRuffle, EveryMovieFrameShowsItsVideoFrameAndTheStreamHeadIsShared)
{
    const std::vector<uint8_t> flv = ColourFixture();
    CRuffleBatch batch;
    std::vector<SSwfNotice> notices[2];
    for (int target : {80, 90}) {
        const std::vector<uint8_t> bytes = Publish(target, flv, 0, -1, 6);
        for (int k = 0; k < 6; ++k)
            batch.Add({"video " + std::to_string(target) + " frame " + std::to_string(k), bytes, k});
        // The silent stream on page 1, the video on page 2; then the video first, silence after.
        std::vector<SSwfNotice>& reported = notices[target == 80 ? 0 : 1];
        batch.Add({"silence then video " + std::to_string(target), Publish(target, flv, 2, 0, 8, &reported)});
        batch.Add({"video then silence " + std::to_string(target), Publish(target, flv, 0, 6, 8)});
    }
    const std::vector<SMovieResult> results = batch.Run();
    ASSERT_EQ(results.size(), 16u);
    for (int t = 0; t < 2; ++t) {
        for (int k = 0; k < 6; ++k) {
            const SMovieResult& r = results[size_t(t * 8 + k)];
            SCOPED_TRACE(r.name);
            EXPECT_TRUE(r.Ok()) << r.Report();
            EXPECT_TRUE(PixelNear(r.frame, 160, 120, kColours[k], 40));
            EXPECT_TRUE(PixelNear(r.frame, 20, 20, kColours[k], 40));
        }
        const CSwfTagList& list = results[size_t(t * 8)].structure;
        EXPECT_EQ(CountTags(list, kTagSoundStreamHead2) + CountTags(list, kTagSoundStreamHead), 1u);
        EXPECT_EQ(CountTags(list, kTagVideoFrame), 6u);
        ASSERT_EQ(CountTags(list, kTagDefineVideoStream), 1u);
        for (const auto& tag : list.Tags())
            if (tag.code == kTagDefineVideoStream) {
                // CharacterID (2 bytes), then NumFrames, little-endian.
                const auto& data = list.Uncompressed();
                EXPECT_EQ(data[tag.BodyOffset() + 2] | (data[tag.BodyOffset() + 3] << 8), 6);
            }

        for (int m : {6, 7}) {
            const SMovieResult& r = results[size_t(t * 8 + m)];
            SCOPED_TRACE(r.name);
            EXPECT_TRUE(r.Ok()) << r.Report();
            EXPECT_EQ(CountTags(r.structure, kTagSoundStreamHead) + CountTags(r.structure, kTagSoundStreamHead2), 1u);
            EXPECT_EQ(CountTags(r.structure, kTagVideoFrame), 6u);
            const auto& data = r.structure.Uncompressed();
            for (const auto& tag : r.structure.Tags())
                if (tag.code == kTagSoundStreamBlock && m == 7 && tag.length > 4) {
                    // An MP3 block: sample count, seek samples, then an MP3 frame's sync byte.
                    EXPECT_EQ(data[tag.BodyOffset() + 4], 0xFF) << "an ADPCM block under the video's head";
                }
        }
        // Silence first: its head stands, only its two blocks are written, and the video's
        // sound is reported as left out.
        ASSERT_EQ(notices[t].size(), 1u);
        EXPECT_EQ(notices[t][0].kind, SSwfNotice::EKind::videoSoundLeftOut);
        EXPECT_EQ(CountTags(results[size_t(t * 8 + 6)].structure, kTagSoundStreamHead), 1u);
        EXPECT_EQ(CountTags(results[size_t(t * 8 + 6)].structure, kTagSoundStreamBlock), 2u);
    }
}

}  // namespace swf_video_ruffle_test
