// The ADPCM encoder checked by a decoder written here from the format: silence, a sine across
// packet boundaries for every code size, the sizes the silent stream relies on, and golden bytes.

#include "swfkit/AdpcmEncoder.h"
#include "swfkit/SwfError.h"

#include "SwfTestReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

using namespace NSwfKit;
using swfkit_test::CBitReader;
using swfkit_test::Hex;

namespace {

// The format's decoder: a 2-bit code size (bits - 2), then packets of a 16-bit first sample,
// a 6-bit step index and up to 4095 codes. A code's top bit is the sign; its magnitude bits,
// from the top, add the step, half the step, a quarter... and an eighth... of the step is added
// always (step >> (bits - 1)). The index then moves by the table of the code size.
std::vector<int> Decode(const std::vector<uint8_t>& data, size_t samples)
{
    static const int steps[89] = {
        7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
        31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
        130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
        544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
        2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
        9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
    static const std::vector<int> moves[4] = {{-1, 2},
                                              {-1, -1, 2, 4},
                                              {-1, -1, -1, -1, 2, 4, 6, 8},
                                              {-1, -1, -1, -1, -1, -1, -1, -1, 1, 2, 4, 6, 8, 10, 13, 16}};
    std::vector<int> out;
    CBitReader r(data);
    const int bits = static_cast<int>(r.UB(2)) + 2;
    const int magnitudeBits = bits - 1;
    while (out.size() < samples) {
        int value = r.SB(16);
        int index = static_cast<int>(r.UB(6));
        out.push_back(value);
        for (int k = 1; k < 4096 && out.size() < samples; ++k) {
            const uint32_t code = r.UB(bits);
            const uint32_t magnitude = code & ((1u << magnitudeBits) - 1);
            const int step = steps[index];
            int change = step >> magnitudeBits;
            for (int b = 0; b < magnitudeBits; ++b)
                if (magnitude & (1u << (magnitudeBits - 1 - b)))
                    change += step >> b;
            value = std::clamp(code >> magnitudeBits ? value - change : value + change, -32768, 32767);
            index = std::clamp(index + moves[bits - 2][magnitude], 0, 88);
            out.push_back(value);
        }
    }
    return out;
}

std::vector<uint8_t> Encode(int bits, const SSoundFormat& format, uint32_t count, const std::vector<uint8_t>& bytes)
{
    CAdpcmEncoder encoder(bits);
    encoder.Encode(SPcmSamples{format, count, bytes.data(), bytes.size()});
    return encoder.Flush();
}

const SSoundFormat k8BitMono{kSoundPcm, kSoundRate5k, 0, 0};  // "every other setting 0"
const SSoundFormat k16BitMono{kSoundPcm, kSoundRate22k, 1, 0};

std::vector<uint8_t> Pcm16(const std::vector<int>& samples)
{
    std::vector<uint8_t> bytes;
    for (int s : samples) {
        bytes.push_back(static_cast<uint8_t>(s & 0xFF));
        bytes.push_back(static_cast<uint8_t>((s >> 8) & 0xFF));
    }
    return bytes;
}

}  // namespace

TEST(AdpcmEncoder, SilenceDecodesToZeroOrTheSmallestStep)
{
    // 9000 samples of 8-bit silence: three packets. With 4- and 5-bit codes the smallest change
    // (7 >> 3, 7 >> 4) is 0; with 3-bit codes 7 >> 2 = 1, with 2-bit codes 7 >> 1 = 3.
    const std::vector<uint8_t> silence(9000, 128);
    const struct {
        int bits;
        int bound;
    } cases[] = {{5, 0}, {4, 0}, {3, 1}, {2, 3}};
    for (const auto& c : cases) {
        const auto decoded = Decode(Encode(c.bits, k8BitMono, 9000, silence), 9000);
        ASSERT_EQ(decoded.size(), 9000u);
        for (size_t i = 0; i < decoded.size(); ++i)
            ASSERT_LE(std::abs(decoded[i]), c.bound) << c.bits << " bits, sample " << i;
    }
}

TEST(AdpcmEncoder, SineStaysWithinEachCodeSizesToleranceAcrossPackets)
{
    // A 440 Hz sine of amplitude 8000 at 22050 Hz, 10000 samples (packets start at 0, 4096 and
    // 8192). The first sample of each packet is stored as it is.
    std::vector<int> sine;
    for (int i = 0; i < 10000; ++i)
        sine.push_back(static_cast<int>(std::lround(8000 * std::sin(2 * M_PI * 440 * i / 22050.0))));
    const auto bytes = Pcm16(sine);
    const struct {
        int bits;
        int tolerance;  // the largest error once the step has adapted (after 100 samples)
    } cases[] = {{5, 100}, {4, 200}, {3, 450}, {2, 900}};
    for (const auto& c : cases) {
        const auto decoded = Decode(Encode(c.bits, k16BitMono, 10000, bytes), 10000);
        ASSERT_EQ(decoded.size(), 10000u);
        int worst = 0;
        for (size_t i = 100; i < decoded.size(); ++i)
            worst = std::max(worst, std::abs(decoded[i] - sine[i]));
        EXPECT_LE(worst, c.tolerance) << c.bits << " bits";
        for (size_t start : {0, 4096, 8192})
            EXPECT_EQ(decoded[start], sine[start]) << c.bits << " bits, packet at " << start;
    }
}

TEST(AdpcmEncoder, EncodesTheDescribedSamplesNeverMoreThanTheBufferHolds)
{
    // The silent block at 12 fps: 459 samples described over a 471-byte buffer. 2 bits of code
    // size, 16 + 6 for the first sample, 458 codes of 5 bits: 2314 bits, 290 bytes.
    const std::vector<uint8_t> buffer(471, 128);
    EXPECT_EQ(Encode(5, k8BitMono, 459, buffer).size(), 290u);
    // Described as more than the buffer holds: the buffer's 471 samples, 2 + 22 + 470 × 5 =
    // 2374 bits, 297 bytes.
    EXPECT_EQ(Encode(5, k8BitMono, 100000, buffer).size(), 297u);
    // 16-bit samples count pairs of bytes: 471 bytes hold 235 samples, 24 + 234 × 4 = 960 bits.
    EXPECT_EQ(Encode(4, k16BitMono, 459, buffer).size(), 120u);
    EXPECT_TRUE(Encode(5, k8BitMono, 0, buffer).empty());
    EXPECT_TRUE(Encode(5, k8BitMono, 10, {}).empty());
}

TEST(AdpcmEncoder, GoldenBytes)
{
    // Two 8-bit silent samples, 5-bit codes: 11 | first sample 0 (16 bits) | index 0 (6 bits) |
    // code 00000 = 29 bits, padded: 1100 0000 0000 0000 0000 0000 0000 0000.
    EXPECT_EQ(Encode(5, k8BitMono, 2, {128, 128}), Hex("C0000000"));
    // 16-bit 0 then 100, 4-bit codes: 10 | 0 | index 0 | the difference 100 against step 7:
    // 100 >= 7 (bit 4), 93 >= 3 (bit 2), 90 >= 1 (bit 1): code 0111 = 28 bits:
    // 1000 0000 0000 0000 0000 0000 0111 0000.
    EXPECT_EQ(Encode(4, k16BitMono, 2, Pcm16({0, 100})), Hex("80000070"));
}

TEST(AdpcmEncoder, SamplesInPiecesMakeTheSameDataAsInOne)
{
    std::vector<int> ramp;
    for (int i = 0; i < 5000; ++i)
        ramp.push_back((i * 37) % 20000 - 10000);
    const auto bytes = Pcm16(ramp);
    CAdpcmEncoder pieces(3);
    pieces.Encode(SPcmSamples{k16BitMono, 1000, bytes.data(), bytes.size()});
    pieces.Encode(SPcmSamples{k16BitMono, 4000, bytes.data() + 2000, bytes.size() - 2000});
    EXPECT_EQ(pieces.Flush(), Encode(3, k16BitMono, 5000, bytes));
    // After a flush the encoder starts afresh.
    pieces.Encode(SPcmSamples{k16BitMono, 5000, bytes.data(), bytes.size()});
    EXPECT_EQ(pieces.Flush(), Encode(3, k16BitMono, 5000, bytes));
}

TEST(AdpcmEncoder, RefusesWhatItCannotEncode)
{
    EXPECT_THROW(CAdpcmEncoder(1), CSwfError);
    EXPECT_THROW(CAdpcmEncoder(6), CSwfError);
    const std::vector<uint8_t> bytes(8, 128);
    SSoundFormat stereo = k8BitMono;
    stereo.type = 1;
    SSoundFormat mp3 = k8BitMono;
    mp3.format = kSoundMp3;
    EXPECT_THROW(Encode(4, stereo, 4, bytes), CSwfError);
    EXPECT_THROW(Encode(4, mp3, 4, bytes), CSwfError);
}
