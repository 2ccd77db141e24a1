#pragma once
// Reads FLV data bit by bit: big-endian numbers of 1 to 32 bits taken from the most significant
// bit of each byte down, bytes, 64-bit IEEE doubles, skips and bit positions. FLV files come
// from users, so the reader never reads outside its buffer: a read that would pass the end
// yields 0, leaves the position at the end and marks the reader exhausted.

#include <cstddef>
#include <cstdint>

namespace NSwfKit {

class CFlvBitReader {
public:
    // Reads size bytes from data, which must outlive the reader; the reader copies nothing.
    CFlvBitReader(const uint8_t* data, size_t size) : m_data(data), m_bitSize(uint64_t(size) * 8) {}

    // The next n bits (0..32) as an unsigned number, first bit highest. Throws CSwfError for
    // n outside 0..32 (a caller's mistake, not the data's).
    uint32_t ReadBits(int n);
    uint8_t ReadByte() { return static_cast<uint8_t>(ReadBits(8)); }
    // Eight bytes, most significant first, as an IEEE 754 double.
    double ReadDouble();

    // Moves on n bits. Moving past the end stops at the end and marks the reader exhausted.
    void SkipBits(uint64_t n);
    uint64_t BitPosition() const { return m_bitPos; }
    // A position beyond the end stops at the end and marks the reader exhausted.
    void SetBitPosition(uint64_t bit);

    uint64_t BitSize() const { return m_bitSize; }
    // The bytes read.
    const uint8_t* Data() const { return m_data; }
    // No bit is left to read.
    bool AtEnd() const { return m_bitPos >= m_bitSize; }
    // Some read, skip or move went past the end; stays set for the reader's life.
    bool Exhausted() const { return m_exhausted; }

private:
    // True when n more bits are there; otherwise moves to the end and marks the reader.
    bool Take(uint64_t n);

    const uint8_t* m_data;
    uint64_t m_bitSize;
    uint64_t m_bitPos = 0;
    bool m_exhausted = false;
};

}  // namespace NSwfKit
