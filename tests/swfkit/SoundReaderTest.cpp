// The sound reader over the committed fixtures, over WAV and MP3 bytes made here, and over
// damaged data: what it reports, the DefineSound it makes and how it cuts a sound into blocks.

#include "swfkit/BitWriter.h"
#include "swfkit/SoundReader.h"
#include "swfkit/SwfError.h"

#include "SoundFixtures.h"
#include "SwfTestReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace NSwfKit;
using namespace swfkit_test;

namespace {

std::vector<uint8_t> Body(const CRecord& record)
{
    CBitWriter w;
    record.WriteBody(w, SEncodeContext{9});
    return w.TakeBytes();
}

// DefineSound's fields read back from its body.
struct SDefineRead {
    int id, format, rate, size, type;
    uint32_t sampleCount;
    std::vector<uint8_t> data;
};

SDefineRead ReadDefine(const CSoundReader& reader, int id = 1)
{
    const auto body = Body(*reader.DefineSound(id));
    CBitReader r(body);
    SDefineRead d{};
    d.id = static_cast<int>(r.U16());
    d.format = static_cast<int>(r.UB(4));
    d.rate = static_cast<int>(r.UB(2));
    d.size = static_cast<int>(r.UB(1));
    d.type = static_cast<int>(r.UB(1));
    d.sampleCount = r.U32();
    d.data.assign(body.begin() + 7, body.end());
    return d;
}

CSoundReader Read(const std::vector<uint8_t>& bytes)
{
    return CSoundReader(bytes.data(), bytes.size());
}

// Every frame byte of an MP3 DefineSound: its data after the seek samples.
std::vector<uint8_t> Mp3FramesOf(const CSoundReader& reader)
{
    const auto data = ReadDefine(reader).data;
    return std::vector<uint8_t>(data.begin() + 2, data.end());
}

// Frame headers: MPEG-1 Layer III without CRC at 128 kbit/s and 44.1 kHz, mono (417 bytes);
// MPEG-2 at 32 kbit/s, 22.05 kHz, stereo (104 bytes); MPEG-2.5 at 8 kbit/s, 8 kHz, mono
// (72 bytes). Byte 1: sync bits, version (11, 10, 00), layer 01, no CRC (1); byte 2: bitrate
// index, rate index, padding, private; byte 3: channel mode (11 mono, 00 stereo) and the rest.
const std::vector<uint8_t> kMpeg1Mono = {0xFF, 0xFB, 0x90, 0xC4};
const std::vector<uint8_t> kMpeg2Stereo = {0xFF, 0xF3, 0x40, 0x04};
const std::vector<uint8_t> kMpeg25Mono = {0xFF, 0xE3, 0x18, 0xC4};

}  // namespace

TEST(SoundReader, FixturesReportTheirLengthRateAndDefineSoundFields)
{
    // MP3 times are audio frames × samples per frame ÷ rate; ffprobe's frame count
    // (-count_frames, see sounds/README.md) must agree within one frame.
    const struct {
        const char* file;
        CSoundReader::EKind kind;
        double rate;
        int channels;
        uint32_t samples;
        double time;
        int ffprobeFrames;  // 0 for WAV
        int format, rateCode, size, type;
        size_t dataBytes;  // of DefineSound's sound data
    } cases[] = {
        // 44100 samples of 2 bytes.
        {"tone-44k-16bit-mono.wav", CSoundReader::EKind::wav, 44100, 1, 44100, 1.0, 0, 3, 3, 1, 0, 88200},
        // 22050 pairs of 1-byte samples.
        {"tone-22k-8bit-stereo.wav", CSoundReader::EKind::wav, 22050, 2, 22050, 1.0, 0, 3, 2, 0, 1, 44100},
        // 48 kHz resampled to 44.1 kHz: 48000 × 44100 / 48000 samples; the time is the file's.
        {"tone-48k-16bit-mono.wav", CSoundReader::EKind::wav, 44100, 1, 44100, 1.0, 0, 3, 3, 1, 0, 88200},
        // 40 frames × 1152; the data is seek samples (2 bytes) and the file less its
        // 73-byte ID3v2 tag.
        {"tone-44k-128k.mp3", CSoundReader::EKind::mp3, 44100, 1, 46080, 46080 / 44100.0, 40, 2, 3, 1, 0,
         2 + 16791 - 73},
        // MPEG-2: 41 frames × 576 at 22.05 kHz, the 22 kHz code; no tag.
        {"tone-22k-mpeg2.mp3", CSoundReader::EKind::mp3, 22050, 1, 23616, 23616 / 22050.0, 41, 2, 2, 1, 0, 2 + 4284},
        // MPEG-1 at 48 kHz keeps its frames and its own rate; the record says 44 kHz.
        {"tone-48k.mp3", CSoundReader::EKind::mp3, 48000, 1, 49536, 49536 / 48000.0, 43, 2, 3, 1, 0, 2 + 8256},
    };
    for (const auto& c : cases) {
        const CSoundReader reader = Read(SoundFixture(c.file));
        EXPECT_TRUE(reader.IsRecognised()) << c.file;
        EXPECT_EQ(reader.Kind(), c.kind) << c.file;
        EXPECT_DOUBLE_EQ(reader.SampleRate(), c.rate) << c.file;
        EXPECT_EQ(reader.Channels(), c.channels) << c.file;
        EXPECT_EQ(reader.SamplesPerChannel(), c.samples) << c.file;
        EXPECT_NEAR(reader.Time(), c.time, 1e-9) << c.file;
        if (c.ffprobeFrames) {
            const int spf = c.rate >= 32000 ? 1152 : 576;
            EXPECT_LE(std::abs(static_cast<int>(reader.SamplesPerChannel() / spf) - c.ffprobeFrames), 1) << c.file;
        }
        const SDefineRead d = ReadDefine(reader, 9);
        EXPECT_EQ(d.id, 9);
        EXPECT_EQ(d.format, c.format) << c.file;
        EXPECT_EQ(d.rate, c.rateCode) << c.file;
        EXPECT_EQ(d.size, c.size) << c.file;
        EXPECT_EQ(d.type, c.type) << c.file;
        EXPECT_EQ(d.sampleCount, c.samples) << c.file;
        EXPECT_EQ(d.data.size(), c.dataBytes) << c.file;
        EXPECT_DOUBLE_EQ(SoundPlayingTime(SoundFixture(c.file).data(), static_cast<int>(SoundFixture(c.file).size())),
                         reader.Time())
            << c.file;
    }
}

TEST(SoundReader, WavSamplesAreKeptAsTheyAreOrResampledFaithfully)
{
    // 44.1 kHz 16-bit: the data chunk's bytes unchanged (after the 36-byte RIFF and fmt part
    // and the 34-byte LIST chunk, the data chunk header of 8).
    const auto wav44 = SoundFixture("tone-44k-16bit-mono.wav");
    const auto kept = ReadDefine(Read(wav44)).data;
    ASSERT_EQ(kept.size(), 88200u);
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), wav44.end() - 88200));
    // The 48 kHz tone resampled to 44.1 kHz follows the same sine as the 44.1 kHz file (of
    // amplitude 4096; ffmpeg made the 48 kHz file by resampling too, hence a few steps).
    const auto resampled = ReadDefine(Read(SoundFixture("tone-48k-16bit-mono.wav"))).data;
    ASSERT_EQ(resampled.size(), kept.size());
    int worst = 0;
    for (size_t i = 0; i < kept.size(); i += 2) {
        const int a = static_cast<int16_t>(kept[i] | (kept[i + 1] << 8));
        const int b = static_cast<int16_t>(resampled[i] | (resampled[i + 1] << 8));
        worst = std::max(worst, std::abs(a - b));
    }
    EXPECT_LE(worst, 10);
}

TEST(SoundReader, WavRatesTheFormatCannotDeclareGoUpToTheNextItCan)
{
    // 0.1 s of constant 16-bit mono at each rate; resampling keeps the constant.
    const struct {
        uint32_t rate;
        int code;
        double movieRate;
        uint32_t movieSamples;  // floor(samples × movie rate ÷ rate)
    } cases[] = {
        {4000, 0, 5512.5, 551},
        {5512, 0, 5512.5, 551},
        {5513, 0, 5512.5, 551},
        {8000, 1, 11025, 1102},
        // clang-format off
        {11025, 1, 11025, 1102}, {16000, 2, 22050, 2205},  {22050, 2, 22050, 2205},  {32000, 3, 44100, 4410},
        {44100, 3, 44100, 4410}, {48000, 3, 44100, 4410},  {96000, 3, 44100, 4410},
        // clang-format on
    };
    for (const auto& c : cases) {
        const uint32_t samples = c.rate / 10;
        std::vector<uint8_t> data;
        for (uint32_t i = 0; i < samples; ++i)
            PutLe(data, 0x1234, 2);
        const CSoundReader reader = Read(Riff({Chunk("fmt ", FmtBody(1, 1, c.rate, 16)), Chunk("data", data)}));
        EXPECT_EQ(reader.Format().rate, c.code) << c.rate;
        EXPECT_DOUBLE_EQ(reader.SampleRate(), c.movieRate) << c.rate;
        EXPECT_EQ(reader.SamplesPerChannel(), c.movieSamples) << c.rate;
        EXPECT_DOUBLE_EQ(reader.Time(), double(samples) / c.rate) << c.rate;
        const auto out = ReadDefine(reader).data;
        ASSERT_EQ(out.size(), 2u * c.movieSamples) << c.rate;
        for (size_t i = 0; i < out.size(); i += 2)
            ASSERT_EQ(out[i] | (out[i + 1] << 8), 0x1234) << c.rate << " at " << i;
    }
}

TEST(SoundReader, WavChunksAreWalkedByTheirSizesAndOnlyPlainPcmIsTaken)
{
    const std::vector<uint8_t> fourSamples = {1, 2, 3, 4, 5, 6, 7, 8};
    const auto fmt16 = Chunk("fmt ", FmtBody(1, 1, 22050, 16));
    const auto data = Chunk("data", fourSamples);
    // The extensible form: cbSize 22, valid bits, channel mask, and the PCM sub-format GUID.
    std::vector<uint8_t> extensible = FmtBody(0xFFFE, 1, 22050, 16);
    PutLe(extensible, 22, 2);
    PutLe(extensible, 16, 2);
    PutLe(extensible, 4, 4);
    for (uint8_t b : {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71})
        extensible.push_back(b);
    std::vector<uint8_t> extensibleFloat = extensible;
    extensibleFloat[24] = 3;
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        bool recognised;
        uint32_t samples;
    } cases[] = {
        {"plain", Riff({fmt16, data}), true, 4},
        {"an odd chunk before fmt, padded", Riff({Chunk("junk", {1, 2, 3}), fmt16, data}), true, 4},
        {"data before fmt", Riff({data, fmt16}), true, 4},
        {"data claiming more than is there", Riff({fmt16, Chunk("data", fourSamples, 1000)}), true, 4},
        {"an odd byte of data", Riff({fmt16, Chunk("data", {1, 2, 3})}), true, 1},
        {"extensible PCM", Riff({Chunk("fmt ", extensible), data}), true, 4},
        {"extensible float", Riff({Chunk("fmt ", extensibleFloat), data}), false, 0},
        {"24-bit", Riff({Chunk("fmt ", FmtBody(1, 1, 22050, 24)), data}), false, 0},
        {"float", Riff({Chunk("fmt ", FmtBody(3, 1, 22050, 32)), data}), false, 0},
        {"MP3 inside", Riff({Chunk("fmt ", FmtBody(0x55, 1, 22050, 16)), data}), false, 0},
        {"zero channels", Riff({Chunk("fmt ", FmtBody(1, 0, 22050, 16)), data}), false, 0},
        {"three channels", Riff({Chunk("fmt ", FmtBody(1, 3, 22050, 16)), data}), false, 0},
        {"a rate of 0", Riff({Chunk("fmt ", FmtBody(1, 1, 0, 16)), data}), false, 0},
        {"a fmt chunk cut short", Riff({Chunk("fmt ", {1, 0, 1, 0}), data}), false, 0},
        {"no data chunk", Riff({fmt16}), false, 0},
        {"no fmt chunk", Riff({data}), false, 0},
        {"fmt behind a chunk claiming past the end", Riff({Chunk("junk", {}, 0xFFFFFFF0), fmt16, data}), false, 0},
    };
    for (const auto& c : cases) {
        const CSoundReader reader = Read(c.bytes);
        EXPECT_EQ(reader.IsRecognised(), c.recognised) << c.what;
        EXPECT_EQ(reader.SamplesPerChannel(), c.samples) << c.what;
        EXPECT_DOUBLE_EQ(reader.Time(), c.samples / 22050.0) << c.what;
    }
}

TEST(SoundReader, Mp3FramesAreFoundByTheirHeaders)
{
    const auto f1 = Mp3Frame(kMpeg1Mono, 417);
    const auto f2 = Mp3Frame(kMpeg2Stereo, 104);
    const auto f25 = Mp3Frame(kMpeg25Mono, 72);
    // The padding bit adds one byte to its frame.
    const auto padded = Mp3Frame({0xFF, 0xFB, 0x92, 0xC4}, 418);
    // An ID3v2 tag of 20 bytes after its header (size in 7-bit bytes: 00 00 00 14).
    const std::vector<uint8_t> id3v2 = Join({{'I', 'D', '3', 4, 0, 0, 0, 0, 0, 20}, std::vector<uint8_t>(20, 0xFF)});
    std::vector<uint8_t> id3v1 = {'T', 'A', 'G'};
    id3v1.resize(128, 0xFF);
    // A Xing frame: its tag right after the 17 bytes of mono MPEG-1 side information.
    auto xing = f1;
    std::copy_n("Xing", 4, xing.begin() + 4 + 17);
    // Layer II, free format and a reserved rate: headers that are not taken.
    const auto layer2 = Mp3Frame({0xFF, 0xFD, 0x90, 0xC4}, 417);
    const auto free = Mp3Frame({0xFF, 0xFB, 0x00, 0xC4}, 417);
    const auto badRate = Mp3Frame({0xFF, 0xFB, 0x9C, 0xC4}, 417);
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        uint32_t frames;
        double rate;
        int channels;
        int rateCode;
    } cases[] = {
        {"MPEG-1", Repeat(f1, 5), 5, 44100, 1, 3},
        {"MPEG-2 stereo", Repeat(f2, 5), 5, 22050, 2, 2},
        {"MPEG-2.5 at 8 kHz", Repeat(f25, 5), 5, 8000, 1, 1},
        {"with padding", Join({f1, padded, f1}), 3, 44100, 1, 3},
        {"ID3v2 in front, ID3v1 behind", Join({id3v2, Repeat(f1, 3), id3v1}), 3, 44100, 1, 3},
        {"a Xing frame first", Join({xing, Repeat(f1, 3)}), 3, 44100, 1, 3},
        {"garbage between frames", Join({Repeat(f1, 2), {0x12, 0xFF, 0x34}, Repeat(f1, 2)}), 4, 44100, 1, 3},
        {"frames of another stream between", Join({Repeat(f1, 2), f2, f2, Repeat(f1, 2)}), 4, 44100, 1, 3},
        {"the last frame cut short", Join({Repeat(f1, 3), std::vector<uint8_t>(f1.begin(), f1.begin() + 200)}), 3,
         44100, 1, 3},
        {"a lone header in text", Join({{'a', 'b'}, kMpeg1Mono, {'c', 'd', 'e'}}), 0, 0, 0, 0},
        {"Layer II", Repeat(layer2, 3), 0, 0, 0, 0},
        {"free format", Repeat(free, 3), 0, 0, 0, 0},
        {"a reserved rate", Repeat(badRate, 3), 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const CSoundReader reader = Read(c.bytes);
        const int spf = c.rate >= 32000 ? 1152 : 576;
        EXPECT_EQ(reader.IsRecognised(), c.frames > 0) << c.what;
        EXPECT_EQ(reader.SamplesPerChannel(), c.frames * spf) << c.what;
        EXPECT_DOUBLE_EQ(reader.SampleRate(), c.rate) << c.what;
        EXPECT_EQ(reader.Channels(), c.channels) << c.what;
        if (c.frames) {
            EXPECT_EQ(reader.Format().rate, c.rateCode) << c.what;
        }
    }
    // The frames are written whole and nothing else: the tags and the Xing frame stay out.
    EXPECT_EQ(Mp3FramesOf(Read(Join({id3v2, Repeat(f1, 3), id3v1}))), Repeat(f1, 3));
    EXPECT_EQ(Mp3FramesOf(Read(Join({xing, Repeat(f1, 3)}))), Repeat(f1, 3));
}

TEST(SoundReader, DamagedDataReportsNoMoreThanWhatRemains)
{
    for (const char* file : {"tone-44k-16bit-mono.wav", "tone-22k-8bit-stereo.wav", "tone-48k-16bit-mono.wav",
                             "tone-44k-128k.mp3", "tone-22k-mpeg2.mp3", "tone-48k.mp3"}) {
        const auto whole = SoundFixture(file);
        const double wholeTime = Read(whole).Time();
        for (size_t cut : {size_t(0), size_t(3), size_t(11), size_t(45), size_t(200), whole.size() / 3,
                           whole.size() / 2, whole.size() - 1}) {
            const std::vector<uint8_t> part(whole.begin(), whole.begin() + cut);
            const CSoundReader reader = Read(part);
            EXPECT_LE(reader.Time(), wholeTime * cut / whole.size() + 1e-9) << file << " cut at " << cut;
            EXPECT_LE(ReadDefine(reader).data.size(), cut + 2) << file << " cut at " << cut;
            if (cut >= whole.size() / 3) {
                EXPECT_GT(reader.Time(), 0) << file << " cut at " << cut;
            }
        }
    }

    // Garbage, nothing, and headers claiming gigabytes with nothing behind them.
    std::vector<uint8_t> garbage;
    for (uint32_t x = 12345, i = 0; i < 5000; ++i) {
        x = x * 1103515245u + 12345u;
        garbage.push_back(static_cast<uint8_t>(x >> 16));
    }
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"garbage", garbage},
        {"empty", {}},
        {"RIFF alone", {'R', 'I', 'F', 'F', 0xFF, 0xFF, 0xFF, 0xFF, 'W', 'A', 'V', 'E'}},
        {"WAV data of 4 GB", Join({{'R', 'I', 'F', 'F', 0xFF, 0xFF, 0xFF, 0xFF, 'W', 'A', 'V', 'E'},
                                   Chunk("fmt ", FmtBody(1, 2, 44100, 16)),
                                   {'d', 'a', 't', 'a', 0xFF, 0xFF, 0xFF, 0xFF}})},
        {"ID3v2 of 256 MB", {'I', 'D', '3', 4, 0, 0, 0x7F, 0x7F, 0x7F, 0x7F}},
        {"one MP3 header", kMpeg1Mono},
    };
    for (const auto& c : cases) {
        const CSoundReader reader = Read(c.bytes);
        EXPECT_EQ(reader.Time(), 0) << c.what;
        EXPECT_EQ(reader.SamplesPerChannel(), 0u) << c.what;
        EXPECT_TRUE(ReadDefine(reader).data.empty()) << c.what;
        EXPECT_EQ(reader.StreamBlockCount(367), 0u) << c.what;
    }
    EXPECT_FALSE(Read(garbage).IsRecognised());
    EXPECT_FALSE(Read({}).IsRecognised());
    EXPECT_EQ(CSoundReader(nullptr, 100).Time(), 0);
    EXPECT_EQ(SoundPlayingTime(nullptr, 100), 0);
    EXPECT_EQ(SoundPlayingTime(garbage.data(), -1), 0);
}

TEST(SoundReader, Mp3StreamBlocksCarryEveryFrameOnceWithTheirSeekSamples)
{
    // Frame f holds samples [1152 f, 1152 (f + 1)); it goes into the block its last sample
    // falls in, and the seek samples are the samples of the block's first frame that lie
    // before the block's start.
    const CSoundReader reader = Read(SoundFixture("tone-44k-128k.mp3"));
    const auto allFrames = Mp3FramesOf(reader);
    const struct {
        int samplesPerBlock;
        uint32_t block;
        uint32_t sampleCount;
        int seek;
    } firstBlocks[] = {
        // 3675 (44.1 kHz at 12 fps): block 0 ends frames 0-2; block 1 [3675, 7350) frames 3-5,
        // seek 3675 - 3456; block 2 [7350, 11025) frames 6-8, 7350 - 6912; block 3 frames 9-11,
        // 11025 - 10368; block 4 frames 12-14, 14700 - 13824; block 5 [18375, 22050) frames
        // 15-18, 18375 - 17280.
        // clang-format off
        {3675, 0, 3456, 0}, {3675, 1, 3456, 219}, {3675, 2, 3456, 438}, {3675, 3, 3456, 657},
        {3675, 4, 3456, 876}, {3675, 5, 4608, 1095},
        // 367: frame 0 ends at sample 1151, in block 3 [1101, 1468); frame 1 ends at 2303, in
        // block 6 [2202, 2569); the blocks between hold none.
        {367, 0, 0, 0}, {367, 1, 0, 0}, {367, 2, 0, 0}, {367, 3, 1152, 1101},
        {367, 4, 0, 0}, {367, 5, 0, 0}, {367, 6, 1152, 1050},
        // clang-format on
    };
    for (const auto& c : firstBlocks) {
        const SMp3BlockRead b = ReadMp3Block(reader.StreamBlock(c.block, c.samplesPerBlock)->Data());
        EXPECT_EQ(b.sampleCount, c.sampleCount) << c.samplesPerBlock << " block " << c.block;
        EXPECT_EQ(b.seekSamples, c.seek) << c.samplesPerBlock << " block " << c.block;
    }

    for (int samplesPerBlock : {3675, 367, 1152, 46080, 100000}) {
        const uint32_t blocks = reader.StreamBlockCount(samplesPerBlock);
        EXPECT_EQ(blocks, (46080u + samplesPerBlock - 1) / samplesPerBlock);
        std::vector<uint8_t> joined;
        uint32_t samples = 0;
        for (uint32_t i = 0; i < blocks; ++i) {
            const SMp3BlockRead b = ReadMp3Block(reader.StreamBlock(i, samplesPerBlock)->Data());
            joined.insert(joined.end(), b.frames.begin(), b.frames.end());
            samples += b.sampleCount;
            EXPECT_GE(b.seekSamples, 0);
            EXPECT_LT(b.seekSamples, 1152);
        }
        EXPECT_EQ(joined, allFrames) << samplesPerBlock;
        EXPECT_EQ(samples, reader.SamplesPerChannel()) << samplesPerBlock;
        const SMp3BlockRead after = ReadMp3Block(reader.StreamBlock(blocks, samplesPerBlock)->Data());
        EXPECT_EQ(after.sampleCount, 0u);
        EXPECT_TRUE(after.frames.empty());
    }
}

TEST(SoundReader, StreamHeadAndPcmBlocksFollowTheSound)
{
    // The head repeats the sound's format for playback and stream: MP3 at 44 kHz, mono.
    const CSoundReader mp3 = Read(SoundFixture("tone-44k-128k.mp3"));
    EXPECT_EQ(Body(*mp3.StreamHead(3675)), Hex("0E 2E 5B0E 0000"));
    EXPECT_EQ(mp3.StreamHead(3675)->TagCode(), kTagSoundStreamHead2);
    // 8-bit stereo PCM at 22 kHz (0000 10 0 1, 0011 10 0 1), 1837 samples a block (12 fps).
    const CSoundReader wav = Read(SoundFixture("tone-22k-8bit-stereo.wav"));
    EXPECT_EQ(Body(*wav.StreamHead(1837)), Hex("09 39 2D07"));
    // Blocks of PCM are the samples of their range: 12 of 1837 pairs and a last one of 6.
    const auto all = ReadDefine(wav).data;
    ASSERT_EQ(wav.StreamBlockCount(1837), 13u);
    std::vector<uint8_t> joined;
    for (uint32_t i = 0; i < 13; ++i) {
        const auto block = wav.StreamBlock(i, 1837)->Data();
        EXPECT_EQ(block.size(), i < 12 ? 1837u * 2 : 6u * 2) << i;
        joined.insert(joined.end(), block.begin(), block.end());
    }
    EXPECT_EQ(joined, all);
    EXPECT_TRUE(wav.StreamBlock(13, 1837)->Data().empty());
    EXPECT_EQ(wav.StreamBlockCount(0), 0u);
    EXPECT_TRUE(wav.StreamBlock(0, 0)->Data().empty());

    // Blocks of 65535 samples: frames 56 to 112 end in block 1 [65535, 131070), 57 × 1152 =
    // 65664 samples, more than the 16-bit count says.
    const CSoundReader long1 = Read(Repeat(Mp3Frame(kMpeg1Mono, 417), 114));
    EXPECT_NO_THROW(long1.StreamBlock(0, 65535));
    EXPECT_THROW(long1.StreamBlock(1, 65535), CSwfError);
}

TEST(SoundReader, ASoundNotTakenSaysWhyAndACutOneIsTakenAsFarAsItPlays)
{
    const std::vector<uint8_t> fourSamples = {1, 2, 3, 4, 5, 6, 7, 8};
    const auto fmt16 = Chunk("fmt ", FmtBody(1, 1, 22050, 16));
    const auto data = Chunk("data", fourSamples);
    const auto f1 = Mp3Frame(kMpeg1Mono, 417);
    std::vector<uint8_t> garbage;
    for (uint32_t x = 777, i = 0; i < 3000; ++i) {
        x = x * 1103515245u + 12345u;
        garbage.push_back(static_cast<uint8_t>(x >> 16));
    }
    using P = ESoundProblem;
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        P problem;
        bool cut;
        int channels, bits;
        uint32_t rate;
    } cases[] = {
        {"a plain WAV", Riff({fmt16, data}), P::none, false, 1, 16, 22050},
        {"a WAV whose data claim 4 GB", Riff({fmt16, Chunk("data", fourSamples, 0xFFFFFFFF)}), P::none, true, 1, 16,
         22050},
        {"compressed (MP3 inside)", Riff({Chunk("fmt ", FmtBody(0x55, 1, 22050, 16)), data}), P::coding, false, 1, 16,
         22050},
        {"float", Riff({Chunk("fmt ", FmtBody(3, 1, 22050, 32)), data}), P::coding, false, 1, 32, 22050},
        {"no channels", Riff({Chunk("fmt ", FmtBody(1, 0, 22050, 16)), data}), P::channels, false, 0, 16, 22050},
        {"six channels", Riff({Chunk("fmt ", FmtBody(1, 6, 22050, 16)), data}), P::channels, false, 6, 16, 22050},
        {"0 Hz", Riff({Chunk("fmt ", FmtBody(1, 1, 0, 16)), data}), P::rate, false, 1, 16, 0},
        {"999 Hz", Riff({Chunk("fmt ", FmtBody(1, 1, 999, 16)), data}), P::rate, false, 1, 16, 999},
        {"24 bits", Riff({Chunk("fmt ", FmtBody(1, 1, 22050, 24)), data}), P::sampleSize, false, 1, 24, 22050},
        {"a fmt chunk cut short", Riff({Chunk("fmt ", {1, 0, 1, 0}), data}), P::damaged, false, 0, 0, 0},
        {"no data chunk", Riff({fmt16}), P::damaged, false, 1, 16, 22050},
        {"random bytes", garbage, P::notSound, false, 0, 0, 0},
        {"an ID3 tag claiming 256 MB before its frames",
         Join({{'I', 'D', '3', 4, 0, 0, 0x7F, 0x7F, 0x7F, 0x7F}, Repeat(f1, 3)}), P::damaged, false, 0, 0, 0},
        {"MP3 frames", Repeat(f1, 3), P::none, false, 1, 0, 44100},
        {"MP3 frames, the last cut short", Join({Repeat(f1, 3), std::vector<uint8_t>(f1.begin(), f1.begin() + 200)}),
         P::none, true, 1, 0, 44100},
        {"MP3 frames with bytes between them", Join({Repeat(f1, 2), {0x12, 0xFF, 0x34}, Repeat(f1, 2)}), P::none, false,
         1, 0, 44100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SSoundCheck check = CSoundReader::Examine(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(check.problem, c.problem);
        EXPECT_EQ(check.cut, c.cut);
        EXPECT_EQ(check.channels, c.channels);
        EXPECT_EQ(check.rate, c.rate);
        if (c.bits) {
            EXPECT_EQ(check.bits, c.bits);
        }
        // A whole reading agrees, and takes only what it says it takes.
        const CSoundReader reader = Read(c.bytes);
        EXPECT_EQ(reader.Problem(), c.problem);
        EXPECT_EQ(reader.IsRecognised(), c.problem == P::none);
        EXPECT_EQ(reader.IsCut(), c.cut);
    }
}
