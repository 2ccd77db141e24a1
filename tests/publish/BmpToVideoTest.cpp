// The video encoder: containers and codecs by extension, exact frame rates, every frame once
// and in order, even sizes, bit rate, the memory of the largest page, and the outputs it
// refuses. Every file but the largest is read back.

#include "publish/video/BmpToVideo.h"
#include "publish/VideoReadBack.h"
#include "support/PeakMemory.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <fstream>
#include <iostream>
#include <string>
#include <limits>
#include <random>
#include <sys/resource.h>
#include <unistd.h>

using luwx::geom::CSizeI;
using quillo_test::DecodeVideo;
using quillo_test::SDecodedVideo;

namespace {

constexpr int kBarWidth = 6;

// Frame i into image: black, with a white bar of kBarWidth columns starting at column 10 × i.
void DrawBarFrame(const CSizeI& size, int i, CRgbaImage* image)
{
    image->Reset(size, 0xFF000000u);
    for (int y = 0; y < size.y; ++y)
        for (int x = 10 * i; x < 10 * i + kBarWidth && x < size.x; ++x)
            std::fill_n(image->GetPixel(x, y), 3, 255);
}

CRgbaImage BarFrame(const CSizeI& size, int i)
{
    CRgbaImage image;
    DrawBarFrame(size, i, &image);
    return image;
}

// The left edge of the one bright bar of a decoded frame; -1 when there is no single bar.
int BarColumn(const SDecodedVideo& video, std::size_t frame)
{
    int first = -1, last = -1;
    for (int x = 0; x < video.width; ++x) {
        long sum = 0;
        for (int y = 0; y < video.height; ++y)
            sum += video.Pixel(frame, x, y)[0];
        if (sum / video.height < 128)
            continue;
        if (last >= 0 && x != last + 1)
            return -1;
        if (first < 0)
            first = x;
        last = x;
    }
    return first;
}

wxString Wx(const std::filesystem::path& path)
{
    return wxString::FromUTF8(path.string());
}

// With handOver, each frame is written into the buffer the encoder gave back for the one
// before and handed over without a copy, as the export does.
bool Encode(const std::filesystem::path& path, double rate, const CSizeI& size, int bitRate,
            const std::vector<CRgbaImage>& frames, bool handOver = false)
{
    CBmpToVideo encoder;
    if (!encoder.SetOutputFile(Wx(path), rate, size, bitRate))
        return false;
    CRgbaImage buffer;
    for (const auto& frame : frames) {
        if (handOver) {
            buffer = frame;
            if (!encoder.HandOverFrame(&buffer))
                return false;
        } else if (!encoder.AddFrame(frame)) {
            return false;
        }
    }
    return encoder.CloseVideo();
}

std::vector<CRgbaImage> BarFrames(const CSizeI& size, int count)
{
    std::vector<CRgbaImage> frames;
    for (int i = 0; i < count; ++i)
        frames.push_back(BarFrame(size, i));
    return frames;
}

struct SFormatCase {
    const char* name;
    CSizeI size;
    double rate;
    const char* container;
    AVCodecID codec;
    CSizeI videoSize;
    bool handOver;
};

}  // namespace

TEST(CBmpToVideo, EachExtensionGivesItsContainerAndCodecWithEveryFrameOnceInOrderAtTheExactRate)
{
    const SFormatCase cases[] = {
        {"a.wmv", {320, 240}, 12, "asf", AV_CODEC_ID_MSMPEG4V3, {320, 240}, false},
        {"b.mov", {321, 241}, 12.5, "mov,mp4,m4a,3gp,3g2,mj2", AV_CODEC_ID_H264, {322, 242}, true},
        {"c.mov", {640, 480}, 30, "mov,mp4,m4a,3gp,3g2,mj2", AV_CODEC_ID_H264, {640, 480}, true},
        // Below one frame a second the old time base divided by zero.
        {"d.WMV", {320, 240}, 0.5, "asf", AV_CODEC_ID_MSMPEG4V3, {320, 240}, true},
        // Large enough for x264 to be held to a shorter look-ahead with threads sharing a frame.
        {"e.mov", {1600, 1200}, 12, "mov,mp4,m4a,3gp,3g2,mj2", AV_CODEC_ID_H264, {1600, 1200}, true},
    };
    quillo_test::CScratchDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        constexpr int kFrames = 30;
        ASSERT_TRUE(Encode(dir / c.name, c.rate, c.size, 2'000'000, BarFrames(c.size, kFrames), c.handOver));

        const SDecodedVideo video = DecodeVideo(dir / c.name);
        ASSERT_EQ("", video.error);
        EXPECT_EQ(c.container, video.container);
        EXPECT_EQ(c.codec, video.codec);
        EXPECT_EQ(c.videoSize.x, video.width);
        EXPECT_EQ(c.videoSize.y, video.height);
        ASSERT_EQ(std::size_t(kFrames), video.frames.size());
        for (int i = 0; i < kFrames; ++i) {
            EXPECT_EQ(10 * i, BarColumn(video, i)) << "frame " << i;
            // ASF keeps milliseconds: within one tick of the exact time.
            EXPECT_NEAR(i / c.rate, video.SecondsAt(i), video.Tick() * 1.001) << "frame " << i;
        }
    }
}

TEST(CBmpToVideo, OddSizesGrowToEvenByRepeatingTheLastColumnAndRow)
{
    // Dark grey, with a white last column and a white last row.
    const CSizeI size(321, 241);
    CRgbaImage frame(size, 0xFF404040u);
    for (int y = 0; y < size.y; ++y)
        std::fill_n(frame.GetPixel(size.x - 1, y), 3, 255);
    for (int x = 0; x < size.x; ++x)
        std::fill_n(frame.GetPixel(x, size.y - 1), 3, 255);

    quillo_test::CScratchDir dir;
    for (const char* name : {"odd.mov", "odd.wmv"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Encode(dir / name, 12, size, 4'000'000, {frame, frame}));
        const SDecodedVideo video = DecodeVideo(dir / name);
        ASSERT_EQ(2u, video.frames.size());
        ASSERT_EQ(322, video.width);
        ASSERT_EQ(242, video.height);
        for (const auto& [x, y] : {std::pair{321, 100}, {320, 100}, {100, 241}, {100, 240}, {321, 241}})
            EXPECT_NEAR(255, video.Pixel(0, x, y)[1], 24) << x << ", " << y;
        EXPECT_NEAR(0x40, video.Pixel(0, 318, 100)[1], 24);
        EXPECT_NEAR(0x40, video.Pixel(0, 100, 238)[1], 24);
    }
}

// The largest page, 2880 × 2880, encoded as the export does it: what the encoder holds for its
// frames (those waiting for its thread, the converted picture, and x264's look-ahead, B-frames,
// references and threads) stays within a bound of the process's peak memory. With x264's
// defaults the .mov took 1.4 GB over 24 frames on 8 cores (2.3 GB over a longer run).
TEST(CBmpToVideo, TheLargestPageIsEncodedWithinItsMemoryBound)
{
    const CSizeI size(2880, 2880);
    constexpr int kFrames = 24;
    constexpr uint64_t kBoundKib = 600 * 1024;
    quillo_test::CScratchDir dir;
    for (const char* name : {"large.mov", "large.wmv"}) {
        SCOPED_TRACE(name);
        const quillo_test::CPeakSince encoding(::getpid());
        if (!encoding.Reset())
            GTEST_SKIP() << encoding.Why();
        {
            CBmpToVideo encoder;
            ASSERT_TRUE(encoder.SetOutputFile(Wx(dir / name), 12, size, 4'000'000));
            CRgbaImage buffer;
            for (int i = 0; i < kFrames; ++i) {
                DrawBarFrame(size, i, &buffer);
                ASSERT_TRUE(encoder.HandOverFrame(&buffer));
            }
            ASSERT_TRUE(encoder.CloseVideo());
        }
        std::cout << name << ": " << encoding.GrowthKibibytes() / 1024 << " MiB above the process's "
                  << encoding.HeldKibibytes() / 1024 << " MiB" << std::endl;
        EXPECT_LT(encoding.GrowthKibibytes(), kBoundKib);
        EXPECT_GT(std::filesystem::file_size(dir / name), 0u);
    }
}

TEST(CBmpToVideo, AHigherBitRateGivesTheLargerFile)
{
    const CSizeI size(320, 240);
    std::mt19937 random(20261212);
    std::vector<CRgbaImage> noise;
    for (int i = 0; i < 30; ++i) {
        CRgbaImage frame(size);
        for (int p = 0; p < size.x * size.y; ++p)
            std::fill_n(frame.GetData() + p * 4, 3, std::uint8_t(random()));
        noise.push_back(frame);
    }
    quillo_test::CScratchDir dir;
    for (const char* extension : {".wmv", ".mov"}) {
        SCOPED_TRACE(extension);
        const auto low = dir / (std::string("low") + extension);
        const auto high = dir / (std::string("high") + extension);
        ASSERT_TRUE(Encode(low, 12, size, 100'000, noise));
        ASSERT_TRUE(Encode(high, 12, size, 10'000'000, noise));
        EXPECT_GT(std::filesystem::file_size(high), std::filesystem::file_size(low));
        EXPECT_EQ(30u, DecodeVideo(low).frames.size());
    }
}

// The process may write files of at most `bytes` while it lives; a write past that fails with
// EFBIG instead of ending the process.
class CFileSizeLimit {
public:
    explicit CFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_before);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_before;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~CFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_before{};
    void (*m_signal)(int) = nullptr;
};

// Frames are encoded and written on the encoder's own thread: a write that fails there is
// reported by a later call, frames are refused from then on, and the file is removed.
TEST(CBmpToVideo, AWriteFailingWhileEncodingIsReportedLaterAndTheFileRemoved)
{
    const CSizeI size(320, 240);
    std::mt19937 random(7);
    CRgbaImage noise(size);
    quillo_test::CScratchDir dir;
    for (const char* extension : {".wmv", ".mov"}) {
        SCOPED_TRACE(extension);
        const auto path = dir / (std::string("limited") + extension);
        CBmpToVideo encoder;
        bool refused = false;
        {
            const CFileSizeLimit limit(64 * 1024);
            ASSERT_TRUE(encoder.SetOutputFile(Wx(path), 12, size, 10'000'000));
            // Noise at a high rate: far more than 64 KB within the first frames.
            for (int i = 0; i < 60 && !refused; ++i) {
                for (int p = 0; p < size.x * size.y; ++p)
                    std::fill_n(noise.GetData() + p * 4, 3, std::uint8_t(random()));
                refused = !encoder.AddFrame(noise);
            }
            EXPECT_TRUE(refused);
            EXPECT_EQ(CBmpToVideo::vf_Write, encoder.GetFault());
            EXPECT_FALSE(encoder.GetFaultDetail().empty());
            EXPECT_FALSE(encoder.AddFrame(noise));
            EXPECT_FALSE(encoder.CloseVideo());
        }
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

TEST(CBmpToVideo, RefusedOutputsAnswerFalseAndLeaveNoFile)
{
    quillo_test::CScratchDir dir;
    std::ofstream(dir / "plain-file") << "not a folder";
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        std::filesystem::path path;
        double rate;
        CSizeI size;
        int bitRate;
        CBmpToVideo::EFault fault;
    } cases[] = {
        {dir / "unknown.xyz", 12, {64, 48}, 500'000, CBmpToVideo::vf_Format},
        {dir / "no-extension", 12, {64, 48}, 500'000, CBmpToVideo::vf_Format},
        {dir / "missing" / "folder.mov", 12, {64, 48}, 500'000, CBmpToVideo::vf_File},
        {dir / "plain-file" / "inside.wmv", 12, {64, 48}, 500'000, CBmpToVideo::vf_File},
        {dir / "zero.mov", 0, {64, 48}, 500'000, CBmpToVideo::vf_Parameters},
        {dir / "nan.mov", nan, {64, 48}, 500'000, CBmpToVideo::vf_Parameters},
        {dir / "infinite.wmv", inf, {64, 48}, 500'000, CBmpToVideo::vf_Parameters},
        {dir / "negative.wmv", -12, {64, 48}, 500'000, CBmpToVideo::vf_Parameters},
        {dir / "empty.mov", 12, {0, 48}, 500'000, CBmpToVideo::vf_Parameters},
        {dir / "no-rate.mov", 12, {64, 48}, 0, CBmpToVideo::vf_Parameters},
        // Past what the codecs' picture buffers can address: the encoder refuses to open.
        {dir / "huge.mov", 12, {40000, 40000}, 500'000, CBmpToVideo::vf_Encoder},
        {dir / "huge.wmv", 12, {40000, 40000}, 500'000, CBmpToVideo::vf_Encoder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        CBmpToVideo encoder;
        EXPECT_FALSE(encoder.SetOutputFile(Wx(c.path), c.rate, c.size, c.bitRate));
        EXPECT_EQ(c.fault, encoder.GetFault());
        EXPECT_FALSE(encoder.IsOpen());
        EXPECT_FALSE(std::filesystem::exists(c.path));
    }
}

TEST(CBmpToVideo, LongAndNonAsciiPathsReachTheLibraryWhole)
{
    quillo_test::CScratchDir dir;
    // More than 1024 bytes: five folders of 220 characters.
    std::filesystem::path deep = dir.Path();
    for (char c : {'a', 'b', 'c', 'd', 'e'})
        deep /= std::string(220, c);
    std::filesystem::create_directories(deep);
    const std::filesystem::path paths[] = {
        deep / "long.mov",
        dir / std::filesystem::u8path(u8"Vid\u00e9o \u30d3\u30c7\u30aa.wmv"),
    };
    ASSERT_GT(paths[0].string().size(), 1024u);
    for (const auto& path : paths) {
        SCOPED_TRACE(path.string());
        ASSERT_TRUE(Encode(path, 12, {64, 48}, 500'000, BarFrames({64, 48}, 3)));
        const SDecodedVideo video = DecodeVideo(path);
        EXPECT_EQ("", video.error);
        EXPECT_EQ(3u, video.frames.size());
    }
}

TEST(CBmpToVideo, AnUnfinishedVideoIsRemovedAndFramesOutOfTurnAreRefused)
{
    quillo_test::CScratchDir dir;
    const CSizeI size(64, 48);
    {
        CBmpToVideo encoder;
        EXPECT_FALSE(encoder.AddFrame(BarFrame(size, 0)));
        EXPECT_EQ(CBmpToVideo::vf_Usage, encoder.GetFault());
        EXPECT_FALSE(encoder.CloseVideo());

        ASSERT_TRUE(encoder.SetOutputFile(Wx(dir / "dropped.mov"), 12, size, 500'000));
        EXPECT_TRUE(std::filesystem::exists(dir / "dropped.mov"));
        EXPECT_FALSE(encoder.AddFrame(BarFrame({size.x + 2, size.y}, 0)));
        CRgbaImage wider = BarFrame({size.x + 2, size.y}, 1);
        EXPECT_FALSE(encoder.HandOverFrame(&wider));
        EXPECT_EQ(255, wider.GetPixel(10, 0)[0]) << "a refused frame stays with the caller";
        EXPECT_TRUE(encoder.AddFrame(BarFrame(size, 0)));
        // Never closed: the encoder takes the file with it.
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "dropped.mov"));

    CBmpToVideo encoder;
    ASSERT_TRUE(encoder.SetOutputFile(Wx(dir / "kept.wmv"), 12, size, 500'000));
    EXPECT_TRUE(encoder.AddFrame(BarFrame(size, 0)));
    EXPECT_TRUE(encoder.CloseVideo());
    EXPECT_FALSE(encoder.AddFrame(BarFrame(size, 1)));
    EXPECT_EQ(1u, DecodeVideo(dir / "kept.wmv").frames.size());
}
