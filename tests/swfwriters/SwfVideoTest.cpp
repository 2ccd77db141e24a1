// The video writer: nothing below target 80, the stream definition once, each frame's placement
// with its frame number as ratio and its VideoFrame, the MP3 stream beside it, the one stream
// head per timeline, and the 16-bit limits of frame numbers.

#include "FlvBuilder.h"
#include "WriterTestKit.h"

#include "swfwriters/SwfSound.h"
#include "swfwriters/SwfVideo.h"

#include "support/SwfPublishFake.h"
#include "support/TestPaths.h"
#include "swfkit/DefineVideo.h"
#include "swfkit/PlaceObject.h"
#include "swfkit/SoundRecords.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace NSwfKit;
using namespace swfwriters_test;

namespace {

// The whole file is read as bytes. A file that cannot be opened gives an empty vector and no
// failure here, so a missing fixture shows up only in the checks of the test that uses it.
std::vector<uint8_t> ColourFixture()
{
    std::ifstream in(quillo_test::SourceDir() / "tests" / "swfwriters" / "fixtures" / "video-colours.flv",
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sizes go in as twips, 20 to the pixel, so this is a 320 × 240 video. The stream definition is
// checked in pixels.
std::shared_ptr<luSwfVideo> Video(const std::vector<uint8_t>& bytes)
{
    return std::make_shared<luSwfVideo>(320 * 20, 240 * 20, bytes.data(), bytes.size());
}

// As the publisher places a video: new on the first frame (index 0), then modified with the
// index one on per frame.
void Place(luSwfMovie& movie, const std::shared_ptr<luSwfVideo>& video, int first, int count)
{
    // One video object serves every frame, so its depth, mode and index must be set before each
    // AddObject, which writes that frame's records from them. With first 2 and count 6, movie
    // frame 2 is new with index 0 and movie frame 7 is modified with index 5.
    for (int f = first; f < first + count; ++f) {
        video->SetDepth(1);
        video->SetPlaceAsModify(f != first);
        video->SetFrameIndex(f - first);
        movie.Frame(f)->AddObject(video, f);
    }
}

}  // namespace

TEST(SwfVideo, EachFrameIsPlacedWithItsOwnNumberAsRatioAndItsVideoFrame)
{
    const std::vector<uint8_t> flv = ColourFixture();
    for (int target : {80, 90}) {
        SCOPED_TRACE(target);
        luSwfMovie movie(false, false, 0, target);
        // The rate decides how the sound is split: 1.2 s at 5 frames per second gives the one
        // block per frame expected below.
        movie.SetFrameRate(5);
        const auto video = Video(flv);
        Place(movie, video, 0, 6);
        const CFlvInfo& info = video->GetFlvInfo();

        const TSwfRecords& first = movie.Frame(0)->Records();
        // The order matters as well as the set: the stream is defined before the placement that
        // names it, and the picture data follows the placement. Later frames are checked for their
        // placement, picture and block only.
        EXPECT_EQ(TagsOf(first), (std::vector<int>{kTagSoundStreamHead2, kTagDefineVideoStream, kTagPlaceObject3,
                                                   kTagVideoFrame, kTagSoundStreamBlock}));
        const auto stream = OnlyRecord<CDefineVideoStream>(first);
        EXPECT_EQ(stream->Stream().frameCount, 6);
        EXPECT_EQ(stream->Stream().width, 320);
        EXPECT_EQ(stream->Stream().height, 240);
        EXPECT_EQ(stream->Stream().codec, kVideoCodecH263);
        EXPECT_EQ(stream->Stream().deblocking, 0);
        for (int f = 0; f < 6; ++f) {
            SCOPED_TRACE(f);
            const TSwfRecords& records = movie.Frame(f)->Records();
            const auto place = OnlyRecord<CPlaceObject3>(records);
            ASSERT_NE(place, nullptr);
            EXPECT_EQ(place->Placement().ratio, f);
            EXPECT_EQ(place->Placement().mode, f == 0 ? EPlaceMode::New : EPlaceMode::Modify);
            // The placement is a PlaceObject3 even though no blur is set, so the blur has to be
            // absent, not merely zero.
            EXPECT_FALSE(place->Blur().has_value());
            const auto frame = OnlyRecord<CVideoFrame>(records);
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(frame->StreamId(), stream->StreamId());
            EXPECT_EQ(frame->FrameNumber(), f);
            // The tag's data after its first byte, exactly.
            const size_t at = info.frames[f]->dataPosition / 8;
            // The data position is counted in bits, hence the division by 8 to get an offset into
            // the file's bytes.
            const auto from = flv.begin() + static_cast<std::ptrdiff_t>(at);
            EXPECT_EQ(frame->Data(), std::vector<uint8_t>(from, from + info.frames[f]->dataLength));
            EXPECT_EQ(RecordsOf<CSoundStreamBlock>(records).size(), 1u);
        }
        // One head for the whole movie.
        EXPECT_EQ(RecordsOf<CSoundStreamHead2>(movie.Frame(1)->Records()).size(), 0u);
    }
}

TEST(SwfVideo, OlderTargetsAndDataThatIsNotFlvWriteNothing)
{
    const std::vector<uint8_t> flv = ColourFixture();
    for (int target : {70, 60, 31}) {
        luSwfMovie movie(false, false, 0, target);
        Place(movie, Video(flv), 0, 2);
        // The frame stays wholly empty: no placement without a picture, and no stream head or
        // sound blocks either.
        EXPECT_TRUE(movie.Frame(0)->Records().empty()) << target;
        EXPECT_TRUE(movie.Frame(1)->Records().empty()) << target;
    }
    // As long as an FLV header with its first tag size, but with a wrong third letter, so it is
    // the signature that rules it out and not the length. Target 90 below rules out the version as
    // the reason.
    const std::vector<uint8_t> notFlv{'F', 'L', 'X', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    luSwfMovie movie(false, false, 0, 90);
    Place(movie, Video(notFlv), 0, 2);
    EXPECT_TRUE(movie.Frame(0)->Records().empty());
    EXPECT_TRUE(movie.Frame(1)->Records().empty());
}

TEST(SwfVideo, Vp6FramesLoseTheirAdjustmentByteAndEmptyFramesAreNotWritten)
{
    CFlvBuilder flv;
    flv.Video(0, 4, {0x21, 0xA1, 0xA2});  // adjustment byte, then the frame
    flv.Video(40, 4, {});                 // a tag of the codec byte alone
    flv.Video(80, 4, {0x21});             // adjustment byte only
    luSwfMovie movie(false, false, 0, 80);
    Place(movie, Video(flv.Bytes()), 0, 3);
    const auto stream = OnlyRecord<CDefineVideoStream>(movie.Frame(0)->Records());
    EXPECT_EQ(stream->Stream().deblocking, 4);
    // The adjustment byte 0x21 holds two 4-bit numbers, 2 for the width and 1 for the height: 320
    // − 2 = 318 and 240 − 1 = 239.
    EXPECT_EQ(stream->Stream().width, 318);
    EXPECT_EQ(stream->Stream().height, 239);
    EXPECT_EQ(OnlyRecord<CVideoFrame>(movie.Frame(0)->Records())->Data(), (std::vector<uint8_t>{0xA1, 0xA2}));
    // Neither frame has picture bytes left: the first had none, the second loses its only one as
    // the adjustment byte. The placement is written all the same, so a missing VideoFrame does not
    // mean a missing placement.
    for (int f : {1, 2}) {
        EXPECT_EQ(RecordsOf<CVideoFrame>(movie.Frame(f)->Records()).size(), 0u) << f;
        EXPECT_EQ(RecordsOf<CPlaceObject3>(movie.Frame(f)->Records()).size(), 1u) << f;
    }
}

TEST(SwfVideo, FrameNumbersStayWithinSixteenBits)
{
    // 65,537 one-byte-picture tags: the stream claims 65535 frames and frame 65534 is the last.
    CFlvBuilder flv;
    flv.Video(0, 3, {0x30, 0xA0, 0x30, 0x78});
    // Starts at 1 because the tag above is frame 0, which makes 65,537 in all, two more than the
    // 65,535 a 16-bit count can hold.
    for (int i = 1; i < 65537; ++i)
        flv.Video(uint32_t(i), 3, {0x55});
    const auto video = Video(flv.Bytes());
    // The parsed information keeps the full count; the limit applies only to what is written into
    // the movie.
    EXPECT_EQ(video->GetFlvInfo().frameCount, 65537);
    luSwfMovie movie(false, false, 0, 90);
    // Placed by hand instead of with Place, so that the index can jump from 0 straight to the
    // limit in three movie frames.
    video->SetFrameIndex(0);
    movie.Frame(0)->AddObject(video, 0);
    EXPECT_EQ(OnlyRecord<CDefineVideoStream>(movie.Frame(0)->Records())->Stream().frameCount, 65535);
    video->SetPlaceAsModify(true);
    video->SetFrameIndex(65534);
    movie.Frame(1)->AddObject(video, 1);
    EXPECT_EQ(OnlyRecord<CVideoFrame>(movie.Frame(1)->Records())->FrameNumber(), 65534);
    // The FLV has this frame and its number would still fit in 16 bits, but a stream of 65535
    // frames ends at number 65534. Unlike an empty VP6 frame, it gets no placement either.
    video->SetFrameIndex(65535);
    movie.Frame(2)->AddObject(video, 2);
    EXPECT_TRUE(movie.Frame(2)->Records().empty());
}

TEST(SwfVideo, OneStreamHeadPerTimelineAndTheSoundLeftOutIsReported)
{
    const std::vector<uint8_t> flv = ColourFixture();
    const auto silence = quillo_test::CSwfPublishFake::CreateDummySound(5);
    // 1102 is the whole part of 5512.5 / 5, the samples of one frame at 5 frames per second.
    const auto silentStream = [] { return std::make_shared<luSwfSoundStream>(1102); };
    const auto silentBlock = [&] { return std::make_shared<luSwfSoundStreamBlock>(silence, silence->size()); };
    // Adds up one tag code over all the given frames, so a second head is found on whichever frame
    // it was written.
    const auto count = [](luSwfMovie& movie, int frames, int tag) {
        size_t n = 0;
        for (int f = 0; f < frames; ++f)
            for (const auto& r : movie.Frame(f)->Records())
                n += r->TagCode() == tag;
        return n;
    };

    // The silent stream on page 1 (frames 0-1), the video on page 2 (frames 2-7).
    {
        luSwfMovie movie(false, true, 0, 90);
        movie.SetFrameRate(5);
        movie.Frame(0)->AddObject(silentStream(), 0);
        for (int f = 0; f < 2; ++f)
            movie.Frame(f)->AddObject(silentBlock(), f);
        // Added after the silent stream, whose head therefore already stands when the video
        // arrives. The order of the calls decides which sound is kept.
        Place(movie, Video(flv), 2, 6);
        EXPECT_EQ(count(movie, 8, kTagSoundStreamHead) + count(movie, 8, kTagSoundStreamHead2), 1u);
        EXPECT_EQ(count(movie, 8, kTagSoundStreamBlock), 2u);  // the silent blocks of page 1
        EXPECT_EQ(count(movie, 8, kTagVideoFrame), 6u);
        // One notice for the whole video, although its sound is left out on six frames.
        ASSERT_EQ(movie.GetNotices().size(), 1u);
        EXPECT_EQ(movie.GetNotices()[0].kind, SSwfNotice::EKind::videoSoundLeftOut);
    }
    // The video on page 1 (frames 0-5), a page with the silent stream after it (frames 6-7).
    {
        luSwfMovie movie(false, true, 0, 90);
        movie.SetFrameRate(5);
        Place(movie, Video(flv), 0, 6);
        // The video's head already stands here, so neither this head nor the silent blocks after
        // it are written.
        movie.Frame(6)->AddObject(silentStream(), 6);
        for (int f = 6; f < 8; ++f)
            movie.Frame(f)->AddObject(silentBlock(), f);
        EXPECT_EQ(count(movie, 8, kTagSoundStreamHead), 0u);
        EXPECT_EQ(count(movie, 8, kTagSoundStreamHead2), 1u);
        // Every block is the video's MP3: 1.2 s at 5 frames per second is 6 blocks.
        for (int f = 0; f < 8; ++f)
            for (const auto& block : RecordsOf<CSoundStreamBlock>(movie.Frame(f)->Records()))
                EXPECT_NE(block->Data().size(), silence->size()) << f;
        // Leaving out the silent stream is not reported; only the loss of a video's own sound is.
        EXPECT_TRUE(movie.GetNotices().empty());
    }
    // Audio that is not MP3 is left out and reported.
    {
        CFlvBuilder adpcm;
        // Sound format 1 is ADPCM in an FLV. No silent stream competes here, so the format alone
        // keeps the sound out, and the notice is of a different kind from the one above.
        adpcm.Audio(0, 1, {0x11, 0x22});
        adpcm.Video(0, 2, CFlvBuilder::H263Picture(5));
        luSwfMovie movie(false, true, 0, 90);
        Place(movie, Video(adpcm.Bytes()), 0, 1);
        EXPECT_EQ(count(movie, 1, kTagSoundStreamHead2), 0u);
        ASSERT_EQ(movie.GetNotices().size(), 1u);
        EXPECT_EQ(movie.GetNotices()[0].kind, SSwfNotice::EKind::videoSoundNotMp3);
    }
}
