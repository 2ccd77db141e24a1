#include "swfkit/Mp3Frames.h"

#include <cstring>

namespace NSwfKit {

namespace {

constexpr size_t kHeaderBytes = 4;
constexpr size_t kId3v2HeaderBytes = 10;
constexpr size_t kId3v1Bytes = 128;

// Layer III bitrates in kbit/s by index; index 0 (free format) and 15 (invalid) are not used.
constexpr int kBitratesMpeg1[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
constexpr int kBitratesMpeg2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
// Rates by index for MPEG-1; MPEG-2 halves them, MPEG-2.5 quarters them.
constexpr int kRatesMpeg1[3] = {44100, 48000, 32000};

// The end of the ID3v2 tags at the front of the data (0 when there is none). The tag size is
// four bytes of seven bits each; a footer flag adds ten bytes. A tag claiming more than the
// data holds ends at the end of the data.
size_t SkipId3v2(const uint8_t* data, size_t length)
{
    size_t pos = 0;
    while (length - pos >= kId3v2HeaderBytes && std::memcmp(data + pos, "ID3", 3) == 0) {
        const uint8_t* h = data + pos;
        if ((h[6] | h[7] | h[8] | h[9]) & 0x80)
            break;  // not a tag size: leave the bytes to the frame search
        const size_t size = (size_t(h[6]) << 21) | (size_t(h[7]) << 14) | (size_t(h[8]) << 7) | size_t(h[9]);
        const size_t total = kId3v2HeaderBytes + size + ((h[5] & 0x10) ? kId3v2HeaderBytes : 0);
        if (total >= length - pos)
            return length;
        pos += total;
    }
    return pos;
}

// A frame of the stream (or of any stream when stream is null) starts at pos and fits the data.
bool FrameAt(const uint8_t* data, size_t pos, size_t end, const SMp3FrameHeader* stream, SMp3FrameHeader* header)
{
    if (end - pos < kHeaderBytes || !ReadMp3FrameHeader(data + pos, end - pos, header))
        return false;
    if (stream && !stream->SameStream(*header))
        return false;
    return header->frameLength <= end - pos;
}

// The first frame at or after pos that the next frame confirms: its end is the end of the data
// or the start of another frame of the same stream. Returns end when there is none.
size_t Sync(const uint8_t* data, size_t pos, size_t end, const SMp3FrameHeader* stream, SMp3FrameHeader* header)
{
    for (; end - pos >= kHeaderBytes; ++pos) {
        if (data[pos] != 0xFF || (data[pos + 1] & 0xE0) != 0xE0)
            continue;
        if (!FrameAt(data, pos, end, stream, header))
            continue;
        const size_t next = pos + header->frameLength;
        SMp3FrameHeader following;
        if (next == end || FrameAt(data, next, end, header, &following))
            return pos;
    }
    return end;
}

// A Xing or Info frame carries its tag right after the side information.
bool IsInfoFrame(const uint8_t* frame, const SMp3FrameHeader& h)
{
    const bool mono = h.channels == 1;
    const size_t sideInfo = h.version == 10 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    const size_t at = kHeaderBytes + (h.hasCrc ? 2 : 0) + sideInfo;
    if (at + 4 > h.frameLength)
        return false;
    return std::memcmp(frame + at, "Xing", 4) == 0 || std::memcmp(frame + at, "Info", 4) == 0;
}

}  // namespace

bool ReadMp3FrameHeader(const uint8_t* p, size_t available, SMp3FrameHeader* header)
{
    if (available < kHeaderBytes || p[0] != 0xFF || (p[1] & 0xE0) != 0xE0)
        return false;
    const int versionBits = (p[1] >> 3) & 3;  // 0 = 2.5, 1 reserved, 2 = 2, 3 = 1
    const int layerBits = (p[1] >> 1) & 3;    // 1 = Layer III
    const int bitrateIndex = p[2] >> 4;
    const int rateIndex = (p[2] >> 2) & 3;
    if (versionBits == 1 || layerBits != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return false;

    SMp3FrameHeader h;
    h.version = versionBits == 3 ? 10 : versionBits == 2 ? 20 : 25;
    h.sampleRate = kRatesMpeg1[rateIndex] >> (versionBits == 3 ? 0 : versionBits == 2 ? 1 : 2);
    h.channels = (p[3] >> 6) == 3 ? 1 : 2;
    h.samplesPerFrame = h.version == 10 ? 1152 : 576;
    h.bitrate = (h.version == 10 ? kBitratesMpeg1 : kBitratesMpeg2)[bitrateIndex] * 1000;
    h.hasCrc = (p[1] & 1) == 0;
    const int padding = (p[2] >> 1) & 1;
    // Bytes per frame: samples per frame / 8 bits × bitrate / rate, plus the padding byte.
    h.frameLength = size_t(h.samplesPerFrame / 8) * size_t(h.bitrate) / size_t(h.sampleRate) + size_t(padding);
    *header = h;
    return true;
}

SMp3Stream FindMp3Frames(const uint8_t* data, size_t length)
{
    SMp3Stream stream;
    if (!data || length < kHeaderBytes)
        return stream;
    size_t end = length;
    if (end >= kId3v1Bytes && std::memcmp(data + end - kId3v1Bytes, "TAG", 3) == 0)
        end -= kId3v1Bytes;
    const size_t start = SkipId3v2(data, end);
    if (start >= end) {
        stream.tagPastEnd = length >= kId3v2HeaderBytes && std::memcmp(data, "ID3", 3) == 0;
        return stream;
    }

    size_t pos = Sync(data, start, end, nullptr, &stream.first);
    SMp3FrameHeader h;
    while (pos < end) {
        if (FrameAt(data, pos, end, &stream.first, &h)) {
            stream.frames.push_back(SMp3Frame{pos, h.frameLength});
            stream.cut = false;
            pos += h.frameLength;
        } else {
            // A frame of the stream that the data end inside, unless frames follow after all.
            if (!stream.frames.empty() && ReadMp3FrameHeader(data + pos, end - pos, &h) && h.SameStream(stream.first) &&
                h.frameLength > end - pos)
                stream.cut = true;
            pos = Sync(data, pos + 1, end, &stream.first, &h);
        }
    }
    if (!stream.frames.empty() && IsInfoFrame(data + stream.frames.front().offset, stream.first))
        stream.frames.erase(stream.frames.begin());
    if (stream.frames.empty())
        stream.first = SMp3FrameHeader{};
    return stream;
}

}  // namespace NSwfKit
