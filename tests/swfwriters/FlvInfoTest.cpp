// The FLV reader: frame count, size and rate with and without metadata, per codec; the MP3
// audio between the frames; and damaged files that must keep what was read before the damage.

#include "FlvBuilder.h"

#include "swfwriters/FlvInfo.h"
#include "swfwriters/SwfWriters.h"

#include "model/services/LuMediaReaders.h"
#include "support/MediaFiles.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

using namespace swfwriters_test;

namespace {

std::vector<uint8_t> Fixture(const char* name)
{
    std::ifstream in(quillo_test::SourceDir() / "tests" / "swfwriters" / "fixtures" / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

CFlvInfo Read(const std::vector<uint8_t>& bytes, std::vector<uint8_t>* audio = nullptr, bool* ok = nullptr)
{
    CFlvInfo info;
    const bool read = GetFlvFileInfo(bytes.data(), bytes.size(), &info, audio);
    if (ok)
        *ok = read;
    return info;
}

}  // namespace

TEST(FlvInfo, TheColourFixtureReadsWithAndWithoutItsMetadata)
{
    // Six Sorenson H.263 frames of 320 × 240 (size code 5) at 5 frames per second, MP3 beside.
    for (const char* name : {"video-colours.flv", "video-colours-nometa.flv"}) {
        SCOPED_TRACE(name);
        std::vector<uint8_t> audio;
        bool ok = false;
        const CFlvInfo info = Read(Fixture(name), &audio, &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(info.frameCount, 6);
        EXPECT_EQ(info.width, 320);
        EXPECT_EQ(info.height, 240);
        EXPECT_EQ(info.codec, CFlvInfo::kCodecH263);
        EXPECT_TRUE(info.h263SizeRead);
        EXPECT_TRUE(info.hasAudio);
        EXPECT_FALSE(info.hasOtherAudio);
        ASSERT_GE(audio.size(), 4u);
        // MP3 frames follow one another: the first payload byte is a frame's sync byte.
        EXPECT_EQ(audio[0], 0xFF);
        EXPECT_EQ(audio[1] & 0xE0, 0xE0);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(info.frames[i]->timestamp, uint32_t(50 + 200 * i));  // the muxer starts at 50 ms
    }
    EXPECT_EQ(Read(Fixture("video-colours.flv")).frameRate, 5.0f);
    EXPECT_TRUE(Read(Fixture("video-colours.flv")).hasScriptData);
    EXPECT_FALSE(Read(Fixture("video-colours-nometa.flv")).hasScriptData);
}

TEST(FlvInfo, FrameRateComesFromMetadataTruncatedOrFromTheLastTimeStamp)
{
    // onMetaData framerate 29.97 is taken as 29.
    CFlvBuilder withMeta;
    withMeta.Tag(18, 0, SizeAndRate(64, 48, 29.97));
    withMeta.Video(0, 2, CFlvBuilder::H263Picture(5));
    const CFlvInfo meta = Read(withMeta.Bytes());
    EXPECT_EQ(meta.frameRate, 29.0f);
    EXPECT_EQ(meta.width, 320);  // the picture's own size stands over the metadata's claim
    EXPECT_EQ(meta.height, 240);

    // No metadata, no audio: 30 video tags, the last at 1000 ms: 30 × 1000 / 1000.
    CFlvBuilder plain;
    for (int i = 0; i < 30; ++i)
        plain.Video(i == 29 ? 1000 : uint32_t(i * 34), 2, CFlvBuilder::H263Picture(5));
    const CFlvInfo counted = Read(plain.Bytes());
    EXPECT_EQ(counted.frameCount, 30);
    EXPECT_EQ(counted.frameRate, 30.0f);
    EXPECT_FALSE(counted.hasAudio);
}

TEST(FlvInfo, PictureSizesPerCodecWithoutMetadata)
{
    struct Case {
        const char* what;
        int codec;
        std::vector<uint8_t> data;  // after the frame type / codec byte
        int width, height;
        uint32_t drop;
    };
    const Case cases[] = {
        {"H.263 size code 5", 2, CFlvBuilder::H263Picture(5), 320, 240, 0},
        {"H.263 size code 3", 2, CFlvBuilder::H263Picture(3), 176, 144, 0},
        // Size code 0: 8-bit width then height after the code: bits 33..40 and 41..48.
        // Width 100 = 0110 0100, height 50 = 0011 0010: byte 4 = 0 (code low bit) 011 0010,
        // byte 5 = 0 (width low bit) 0011 001, byte 6 = 0 (height low bit) then padding.
        {"H.263 size code 0", 2, {0x00, 0x00, 0x80, 0x00, 0x32, 0x19, 0x00}, 100, 50, 0},
        // Code 1: 16-bit sizes; 640 = 0x0280, 480 = 0x01E0 from bit 33 on: byte 3 = 000000 00,
        // byte 4 = 1 (code low bit) then 0x0280 >> 9 = 0000001, byte 5 = (0x0280 >> 1) & 0xFF =
        // 0x40, byte 6 = (0x0280 & 1) << 7 | 0x01E0 >> 9 = 0x00, byte 7 = (0x01E0 >> 1) & 0xFF =
        // 0xF0, byte 8 = (0x01E0 & 1) << 7 = 0.
        {"H.263 size code 1", 2, {0x00, 0x00, 0x80, 0x00, 0x81, 0x40, 0x00, 0xF0, 0x00}, 640, 480, 0},
        // Screen video: 4 bits block width, 12 bits width, 4 bits block height, 12 bits height:
        // 0x3 0x0A0 (160), 0x3 0x078 (120).
        {"screen video", 3, {0x30, 0xA0, 0x30, 0x78}, 160, 120, 0},
        {"screen video 2", 6, {0x30, 0xA0, 0x30, 0x78}, 160, 120, 0},
        // VP6: a key frame's macroblock rows and columns × 16 less the adjustment nibbles (the
        // adjustment byte, then the frame: key frame bit 0, a filter header, rows, columns, and
        // with separated coefficients a 16-bit offset before them); a frame too short to say:
        // 320 × 240 less the adjustment.
        {"VP6 key frame of 15 x 20 macroblocks, adjustment 0x21",
         4,
         {0x21, 0x00, 0x46, 0x0F, 0x14, 0x0F, 0x14},
         318,
         239,
         1},
        {"VP6 key frame of 30 x 40 macroblocks after an offset",
         4,
         {0x00, 0x01, 0x00, 0x00, 0x10, 0x1E, 0x28, 0x1E, 0x28},
         640,
         480,
         1},
        {"VP6 with alpha, key frame of 15 x 20 macroblocks",
         5,
         {0x00, 0x00, 0x00, 0x09, 0x00, 0x46, 0x0F, 0x14, 0x0F, 0x14},
         320,
         240,
         1},
        {"VP6, adjustment 0x00", 4, {0x00, 0xAA}, 320, 240, 1},
        {"VP6, adjustment 0x21", 4, {0x21, 0xAA}, 318, 239, 1},
        {"VP6 with alpha, adjustment 0x21", 5, {0x21, 0xAA}, 318, 239, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFlvBuilder flv;
        flv.Video(0, c.codec, c.data);
        flv.Video(40, c.codec, c.data);
        const CFlvInfo info = Read(flv.Bytes());
        EXPECT_EQ(info.frameCount, 2);
        EXPECT_EQ(info.codec, c.codec);
        EXPECT_EQ(info.width, c.width);
        EXPECT_EQ(info.height, c.height);
        EXPECT_TRUE(info.AnySizeRead());
        // Data position: after the header (9), previous size (4), tag header (11), codec byte.
        EXPECT_EQ(info.frames[0]->dataPosition, uint64_t(9 + 4 + 11 + 1) * 8);
        EXPECT_EQ(info.frames[0]->dataLength, c.data.size());
        EXPECT_EQ(info.frames[1]->leadingBytesToDrop, c.drop);
    }

    // With metadata, the metadata's size stands and the VP6 adjustment is not taken off again.
    CFlvBuilder vp6;
    vp6.Tag(18, 0, SizeAndRate(318, 239, 25));
    vp6.Video(0, 4, {0x21, 0xAA});
    const CFlvInfo info = Read(vp6.Bytes());
    EXPECT_EQ(info.width, 318);
    EXPECT_EQ(info.height, 239);
    EXPECT_TRUE(info.vp6SizeRead);
}

TEST(FlvInfo, InterleavedMp3PayloadsAreConcatenatedWithoutTheirHeaderBytes)
{
    CFlvBuilder flv;
    flv.Audio(0, 2, {0xA1, 0xA2});
    flv.Video(0, 2, CFlvBuilder::H263Picture(5));
    flv.Audio(20, 2, {0xB1});
    flv.Tag(8, 30, {});  // audio of no data: nothing, not even a header byte
    flv.Video(40, 2, CFlvBuilder::H263Picture(5));
    flv.Audio(40, 2, {0xC1, 0xC2, 0xC3});
    std::vector<uint8_t> audio;
    const CFlvInfo info = Read(flv.Bytes(), &audio);
    EXPECT_EQ(audio, (std::vector<uint8_t>{0xA1, 0xA2, 0xB1, 0xC1, 0xC2, 0xC3}));
    EXPECT_TRUE(info.hasAudio);
    EXPECT_EQ(info.frameCount, 2);

    // Without an audio buffer the audio is skipped.
    EXPECT_FALSE(Read(flv.Bytes()).hasAudio);

    // Other formats (1 ADPCM, 3 PCM, 10 AAC) are left out and noted.
    CFlvBuilder other;
    other.Audio(0, 1, {0xD1});
    other.Audio(0, 10, {0xD2});
    other.Video(0, 2, CFlvBuilder::H263Picture(5));
    audio.clear();
    const CFlvInfo silent = Read(other.Bytes(), &audio);
    EXPECT_TRUE(audio.empty());
    EXPECT_FALSE(silent.hasAudio);
    EXPECT_TRUE(silent.hasOtherAudio);
}

TEST(FlvInfo, MetadataNumbersOutsideTheirRangeCountAsMissing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double width, height, rate;
    };
    // Each makes the metadata incomplete: the H.263 picture's size (code 3: 176 × 144) is used.
    for (const Case& c : {Case{nan, 48, 25}, Case{64, inf, 25}, Case{-64, 48, 25}, Case{64, 70000, 25},
                          Case{64, 48, nan}, Case{64, 48, -1}, Case{64, 48, 1e300}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " @ " << c.rate);
        CFlvBuilder flv;
        flv.Tag(18, 0, SizeAndRate(c.width, c.height, c.rate));
        flv.Video(0, 2, CFlvBuilder::H263Picture(3));
        const CFlvInfo info = Read(flv.Bytes());
        EXPECT_EQ(info.width, 176);
        EXPECT_EQ(info.height, 144);
        EXPECT_TRUE(info.hasScriptData);
    }
}

TEST(FlvInfo, DamagedFilesKeepTheTagsReadBeforeTheDamage)
{
    // Metadata, three video tags and an audio tag between them.
    CFlvBuilder flv;
    flv.Tag(18, 0, SizeAndRate(64, 48, 10));
    flv.Video(0, 2, CFlvBuilder::H263Picture(5));
    flv.Audio(0, 2, {0xA1, 0xA2});
    flv.Video(100, 2, CFlvBuilder::H263Picture(5));
    flv.Video(200, 2, CFlvBuilder::H263Picture(5));
    const std::vector<uint8_t>& whole = flv.Bytes();
    const std::vector<size_t>& starts = flv.TagStarts();
    // Video tags are tags 1, 3 and 4; a cut at or inside a tag drops that tag.
    const auto videoTagsBefore = [&](size_t cut) {
        int n = 0;
        for (size_t t : {1, 3, 4})
            n += starts[t] + 4 + 11 + 8 <= cut;  // previous size, header, data of 8 bytes
        return n;
    };
    for (size_t cut = 0; cut <= whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        // A buffer of exactly the cut length, so that a read past it is seen by the sanitizers.
        const std::vector<uint8_t> bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
        std::vector<uint8_t> audio;
        bool ok = false;
        const CFlvInfo info = Read(bytes, &audio, &ok);
        EXPECT_EQ(ok, cut > 9);  // the header and something after it
        EXPECT_EQ(info.frameCount, videoTagsBefore(cut));
        EXPECT_EQ(audio.size(), cut >= starts[3] ? 2u : 0u);  // the audio tag ends where tag 3 starts
        // The metadata's size until the first picture says its own.
        if (cut >= starts[1]) {
            EXPECT_EQ(info.width, videoTagsBefore(cut) > 0 ? 320 : 64);
        }
    }

    struct Damage {
        const char* what;
        std::vector<uint8_t> bytes;
        int frames;
        uint32_t lastLength;
    };
    CFlvBuilder empty;  // a video tag of data size 0: no codec byte, no frame
    empty.Video(0, 2, CFlvBuilder::H263Picture(5));
    empty.Tag(9, 10, {});
    CFlvBuilder shortVp6;  // a VP6 tag of size 1: a frame without data; its size is not read
    shortVp6.Video(0, 4, {});
    CFlvBuilder deep;  // AMF0 objects nested 10,000 deep inside the metadata
    {
        std::vector<uint8_t> pairs;
        AmfName(pairs, "nest");
        for (int i = 0; i < 10000; ++i) {
            pairs.push_back(3);  // object
            AmfName(pairs, "o");
        }
        pairs.push_back(0);
        deep.Tag(18, 0, OnMetaData(pairs));
        deep.Video(0, 2, CFlvBuilder::H263Picture(3));
    }
    CFlvBuilder huge;  // a long string that claims 4 GB
    {
        std::vector<uint8_t> pairs;
        AmfName(pairs, "title");
        pairs.insert(pairs.end(), {12, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b'});
        huge.Tag(18, 0, OnMetaData(pairs));
        huge.Video(0, 2, CFlvBuilder::H263Picture(3));
    }
    CFlvBuilder claims;  // a tag whose data size runs far past the end
    claims.Video(0, 2, CFlvBuilder::H263Picture(3));
    std::vector<uint8_t> overlong = claims.Bytes();
    overlong.insert(overlong.end(), {0, 0, 0, 19, 9, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0x12, 0x00});
    const Damage cases[] = {
        {"data size 0", empty.Bytes(), 1, 7},
        {"VP6 tag of size 1", shortVp6.Bytes(), 1, 0},
        {"AMF0 nested 10,000 deep", deep.Bytes(), 1, 7},
        {"a string claiming 4 GB", huge.Bytes(), 1, 7},
        {"a tag claiming 16 MB", overlong, 1, 7},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.what);
        bool ok = false;
        const CFlvInfo info = Read(d.bytes, nullptr, &ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(info.frameCount, d.frames);
        EXPECT_EQ(info.frames[0]->dataLength, d.lastLength);
    }
    EXPECT_FALSE(Read(shortVp6.Bytes()).vp6SizeRead);
    EXPECT_EQ(Read(deep.Bytes()).width, 176);  // metadata failed: the picture's size
    EXPECT_EQ(Read(huge.Bytes()).width, 176);

    // Not FLV at all.
    bool ok = true;
    Read({'F', 'L', 'X', 1, 5, 0, 0, 0, 9, 0, 0, 0, 0}, nullptr, &ok);
    EXPECT_FALSE(ok);
}

TEST(FlvInfo, TheWritersStartInstallsTheModelsVideoReader)
{
    const CScopedVideoInfoReader noReader(nullptr);
    StartSwfWriters();
    const std::vector<uint8_t> bytes = Fixture("video-colours.flv");
    SLuVideoFileInfo info;
    ASSERT_TRUE(ReadLuVideoInfo(bytes.data(), static_cast<int>(bytes.size()), &info));
    EXPECT_EQ(info.frames, 6);
    EXPECT_EQ(info.width, 320);
    EXPECT_EQ(info.height, 240);
    EXPECT_EQ(info.frameRate, 5.0f);
    const std::vector<uint8_t> notFlv{'R', 'I', 'F', 'F', 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE(ReadLuVideoInfo(notFlv.data(), static_cast<int>(notFlv.size()), &info));
}

TEST(FlvInfo, FramesAreSizedByTheirOwnDataAndRefusedPastThePageOrPastWhatTheirDataHold)
{
    // A 320 × 240 video made here, and the same with headers that claim other sizes: the
    // metadata alone, the picture header of its key frame (with the metadata), or a cut file.
    const quillo_test::CScratchDir dir;
    const std::vector<uint8_t> made = quillo_test::MakeFlv(dir.Path(), 320, 240, 1.0);
    const CFlvInfo asMade = Read(made);
    ASSERT_EQ(asMade.frameCount, 12);
    using quillo_test::ClaimMetadataSize;
    using quillo_test::ClaimPictureSize;
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        int width, height, frames;
        EFlvProblem problem;
        bool cut;
    } cases[] = {
        {"as made", made, 320, 240, 12, EFlvProblem::none, false},
        {"its own size in 16-bit fields", ClaimPictureSize(made, 320, 240), 320, 240, 12, EFlvProblem::none, false},
        {"metadata claiming 16000 x 16000", ClaimMetadataSize(made, 16000, 16000), 320, 240, 12, EFlvProblem::none,
         false},
        {"picture and metadata claiming 16000 x 16000",
         ClaimPictureSize(ClaimMetadataSize(made, 16000, 16000), 16000, 16000), 16000, 16000, 12, EFlvProblem::pastPage,
         false},
        {"picture claiming 2881 x 240", ClaimPictureSize(made, 2881, 240), 2881, 240, 12, EFlvProblem::pastPage, false},
        {"picture claiming 2000 x 2000", ClaimPictureSize(made, 2000, 2000), 2000, 2000, 12, EFlvProblem::claimsMore,
         false},
        {"cut inside its last frame", quillo_test::CutInLastTag(made), 320, 240, 11, EFlvProblem::none, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool ok = false;
        const CFlvInfo info = Read(c.bytes, nullptr, &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(info.width, c.width);
        EXPECT_EQ(info.height, c.height);
        EXPECT_EQ(info.frameCount, c.frames);
        EXPECT_EQ(info.cut, c.cut);
        EXPECT_EQ(CheckFlvFrames(info, c.bytes.data(), c.bytes.size()), c.problem);
    }
    // Bytes that hold no frame are no video.
    CFlvBuilder empty;
    const auto bytes = empty.Bytes();
    EXPECT_EQ(CheckFlvFrames(Read(bytes), bytes.data(), bytes.size()), EFlvProblem::notVideo);
}
