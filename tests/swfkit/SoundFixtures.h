#pragma once
// The sound files under tests/swfkit/sounds/ (see the README there for how they were made) and
// small builders of WAV and MP3 bytes for the sound reader's tests.

#include "support/TestPaths.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace swfkit_test {

inline std::vector<uint8_t> SoundFixture(const std::string& name)
{
    const auto path = quillo_test::SourceDir() / "tests" / "swfkit" / "sounds" / name;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("missing sound fixture " + path.string());
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A chunk: its four-letter id, the size it claims (its body's length when claimed < 0), the
// body, and the pad byte of an odd body.
inline std::vector<uint8_t> Chunk(const std::string& id, const std::vector<uint8_t>& body, int64_t claimed = -1)
{
    std::vector<uint8_t> out(id.begin(), id.end());
    PutLe(out, static_cast<uint32_t>(claimed < 0 ? int64_t(body.size()) : claimed), 4);
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2)
        out.push_back(0);
    return out;
}

// A plain "fmt " body: format tag, channels, rate, byte rate, block align, bits.
inline std::vector<uint8_t> FmtBody(int tag, int channels, uint32_t rate, int bits)
{
    std::vector<uint8_t> out;
    PutLe(out, static_cast<uint32_t>(tag), 2);
    PutLe(out, static_cast<uint32_t>(channels), 2);
    PutLe(out, rate, 4);
    PutLe(out, rate * static_cast<uint32_t>(channels * bits / 8), 4);
    PutLe(out, static_cast<uint32_t>(channels * bits / 8), 2);
    PutLe(out, static_cast<uint32_t>(bits), 2);
    return out;
}

// "RIFF", the size, "WAVE" and the chunks as given.
inline std::vector<uint8_t> Riff(const std::vector<std::vector<uint8_t>>& chunks)
{
    std::vector<uint8_t> body{'W', 'A', 'V', 'E'};
    for (const auto& c : chunks)
        body.insert(body.end(), c.begin(), c.end());
    std::vector<uint8_t> out{'R', 'I', 'F', 'F'};
    PutLe(out, static_cast<uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// One MP3 frame of the header given, its body filled with fill up to the header's length.
inline std::vector<uint8_t> Mp3Frame(const std::vector<uint8_t>& header, size_t length, uint8_t fill = 0x55)
{
    std::vector<uint8_t> frame = header;
    frame.resize(length, fill);
    return frame;
}

inline std::vector<uint8_t> Repeat(const std::vector<uint8_t>& part, int times)
{
    std::vector<uint8_t> out;
    for (int i = 0; i < times; ++i)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

inline std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A stream block's MP3 body read back: sample count, seek samples, the frame bytes.
struct SMp3BlockRead {
    uint32_t sampleCount = 0;
    int32_t seekSamples = 0;
    std::vector<uint8_t> frames;
};

inline SMp3BlockRead ReadMp3Block(const std::vector<uint8_t>& body)
{
    if (body.size() < 4)
        throw std::runtime_error("MP3 stream block shorter than its counts");
    SMp3BlockRead b;
    b.sampleCount = body[0] | (body[1] << 8);
    b.seekSamples = static_cast<int16_t>(body[2] | (body[3] << 8));
    b.frames.assign(body.begin() + 4, body.end());
    return b;
}

}  // namespace swfkit_test
