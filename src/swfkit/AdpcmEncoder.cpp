#include "swfkit/AdpcmEncoder.h"

#include "swfkit/SwfError.h"

#include <algorithm>
#include <string>

namespace NSwfKit {

namespace {

constexpr int kStepSizes[89] = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr int kMaxIndex = 88;

// How the step index moves after a code, by the code's magnitude bits, for 2 to 5 bit codes.
constexpr int kIndexShift2[] = {-1, 2};
constexpr int kIndexShift3[] = {-1, -1, 2, 4};
constexpr int kIndexShift4[] = {-1, -1, -1, -1, 2, 4, 6, 8};
constexpr int kIndexShift5[] = {-1, -1, -1, -1, -1, -1, -1, -1, 1, 2, 4, 6, 8, 10, 13, 16};
constexpr const int* kIndexShifts[] = {kIndexShift2, kIndexShift3, kIndexShift4, kIndexShift5};

}  // namespace

CAdpcmEncoder::CAdpcmEncoder(int codeBits)
    : m_codeBits(static_cast<int>(RequireRange(codeBits, 2, 5, "ADPCM code size")))
{
}

void CAdpcmEncoder::Encode(const SPcmSamples& samples)
{
    if (samples.format.format != kSoundPcm && samples.format.format != kSoundNativePcm)
        throw CSwfError("the ADPCM encoder takes uncompressed samples only");
    if (samples.format.type != 0)
        throw CSwfError("the ADPCM encoder writes mono sound only");
    RequireRange(samples.format.size, 0, 1, "sound size code");
    const size_t bytesPerSample = samples.format.size ? 2 : 1;
    const size_t available = samples.data ? samples.length / bytesPerSample : 0;
    const size_t count = std::min<size_t>(samples.sampleCount, available);
    const uint8_t* p = samples.data;
    for (size_t i = 0; i < count; ++i, p += bytesPerSample) {
        if (bytesPerSample == 1)
            Add((static_cast<int>(p[0]) - 128) * 256);
        else
            Add(static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8))));
    }
}

void CAdpcmEncoder::Add(int sample)
{
    if (!m_started) {
        m_out.WriteUB(2, static_cast<uint32_t>(m_codeBits - 2));
        m_started = true;
    }
    if (m_inPacket == 0) {
        // A packet starts with its first sample as it is and the step index carried over.
        m_out.WriteSB(16, sample);
        m_out.WriteUB(6, static_cast<uint32_t>(m_index));
        m_predictor = sample;
        m_inPacket = 1;
        return;
    }

    // The code's top bit is the sign; its other bits choose, from the largest down, which
    // halvings of the step make up the difference. The decoder adds the smallest halving on top,
    // so the encoder builds its value exactly as the decoder will.
    int difference = sample - m_predictor;
    const int signBit = 1 << (m_codeBits - 1);
    int code = 0;
    if (difference < 0) {
        code = signBit;
        difference = -difference;
    }
    int step = kStepSizes[m_index];
    int change = 0;
    for (int bit = signBit >> 1; bit; bit >>= 1) {
        if (step && difference >= step) {  // a halving that has shrunk to 0 adds nothing
            code |= bit;
            difference -= step;
            change += step;
        }
        step >>= 1;
    }
    change += step;
    m_predictor = std::clamp(code & signBit ? m_predictor - change : m_predictor + change, -32768, 32767);
    m_index = std::clamp(m_index + kIndexShifts[m_codeBits - 2][code & (signBit - 1)], 0, kMaxIndex);
    m_out.WriteUB(m_codeBits, static_cast<uint32_t>(code));
    if (++m_inPacket == kPacketSamples)
        m_inPacket = 0;
}

std::vector<uint8_t> CAdpcmEncoder::Flush()
{
    m_out.Align();
    std::vector<uint8_t> data = m_out.TakeBytes();
    m_started = false;
    m_inPacket = 0;
    m_predictor = 0;
    m_index = 0;
    return data;
}

}  // namespace NSwfKit
