#pragma once
// FLV files written byte by byte for the reader's and the video writer's tests: the 9-byte
// header, then tags, each after the 4-byte size of the tag before it, and AMF0 pieces for an
// onMetaData script. Every multi-byte number is big-endian.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace swfwriters_test {

class CFlvBuilder {
public:
    // "FLV", version 1, flags (audio 4 | video 1), data offset 9.
    CFlvBuilder() { m_bytes = {'F', 'L', 'V', 1, 0x05, 0, 0, 0, 9}; }

    // A tag: previous tag size (4), type (1), data size (3), time stamp (3), extension (1),
    // stream id (3), then the data. Returns the offset where the tag's previous-size field began.
    size_t Tag(uint8_t type, uint32_t timestamp, const std::vector<uint8_t>& data)
    {
        const size_t start = m_bytes.size();
        Be(m_previousSize, 4);
        m_bytes.push_back(type);
        Be(static_cast<uint32_t>(data.size()), 3);
        Be(timestamp & 0xFFFFFF, 3);
        m_bytes.push_back(0);
        Be(0, 3);
        m_bytes.insert(m_bytes.end(), data.begin(), data.end());
        m_previousSize = static_cast<uint32_t>(11 + data.size());
        m_tagStarts.push_back(start);
        return start;
    }
    // Video data: frame type 1 (key frame) in the high nibble, the codec in the low, then the rest.
    size_t Video(uint32_t timestamp, int codec, const std::vector<uint8_t>& rest)
    {
        std::vector<uint8_t> data{static_cast<uint8_t>(0x10 | codec)};
        data.insert(data.end(), rest.begin(), rest.end());
        return Tag(9, timestamp, data);
    }
    // A Sorenson H.263 picture header: start code 0000 0000 0000 0000 1, version 00000,
    // temporal reference 0000 0000, size code (3 bits), then padding bits of 0: 17 + 5 + 8 + 3 =
    // 33 bits, so the size code is bits 30..32 counted from the first bit of byte 0.
    static std::vector<uint8_t> H263Picture(int sizeCode)
    {
        // Byte 0, 1: 0x00 0x00; byte 2: 1 then 00000 (version) then 00 (reference, high bits);
        // byte 3: reference low 6 bits 000000, size code high 2 bits; byte 4: size code low bit.
        return {0x00, 0x00, 0x80, static_cast<uint8_t>(sizeCode >> 1), static_cast<uint8_t>((sizeCode & 1) << 7), 0, 0};
    }
    // Audio data: the header byte (format << 4 | rate, size, type bits 0xE) then the payload.
    size_t Audio(uint32_t timestamp, int format, const std::vector<uint8_t>& payload)
    {
        std::vector<uint8_t> data{static_cast<uint8_t>((format << 4) | 0x0E)};
        data.insert(data.end(), payload.begin(), payload.end());
        return Tag(8, timestamp, data);
    }

    const std::vector<uint8_t>& Bytes() const { return m_bytes; }
    const std::vector<size_t>& TagStarts() const { return m_tagStarts; }

private:
    void Be(uint32_t value, int bytes)
    {
        for (int i = bytes - 1; i >= 0; --i)
            m_bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }

    std::vector<uint8_t> m_bytes;
    std::vector<size_t> m_tagStarts;
    uint32_t m_previousSize = 0;
};

// AMF0 pieces.
inline void AmfName(std::vector<uint8_t>& out, const std::string& name)
{
    out.push_back(static_cast<uint8_t>(name.size() >> 8));
    out.push_back(static_cast<uint8_t>(name.size()));
    out.insert(out.end(), name.begin(), name.end());
}
// Type 0, then the IEEE double most significant byte first.
inline void AmfNumber(std::vector<uint8_t>& out, double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    out.push_back(0);
    for (int i = 7; i >= 0; --i)
        out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}
// String "onMetaData" (type 2), ECMA array (type 8) with its count, the pairs as given, and the
// end: empty name, marker 9.
inline std::vector<uint8_t> OnMetaData(const std::vector<uint8_t>& pairs, uint32_t count = 3)
{
    std::vector<uint8_t> out{2};
    AmfName(out, "onMetaData");
    out.push_back(8);
    for (int i = 3; i >= 0; --i)
        out.push_back(static_cast<uint8_t>(count >> (8 * i)));
    out.insert(out.end(), pairs.begin(), pairs.end());
    out.insert(out.end(), {0, 0, 9});
    return out;
}
inline std::vector<uint8_t> SizeAndRate(double width, double height, double rate)
{
    std::vector<uint8_t> pairs;
    AmfName(pairs, "width");
    AmfNumber(pairs, width);
    AmfName(pairs, "height");
    AmfNumber(pairs, height);
    AmfName(pairs, "framerate");
    AmfNumber(pairs, rate);
    return OnMetaData(pairs);
}

}  // namespace swfwriters_test
