#pragma once
// Bit-level output in the order SWF files use: bit fields are packed from the most
// significant bit of each byte down, multi-byte integers are little-endian, and every
// byte-sized field starts on a byte boundary.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace NSwfKit {

class CBitRun;

// The eight bytes of word at out, most significant first.
inline void StoreBigEndian64(uint8_t* out, uint64_t word)
{
    if constexpr (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__)
        word = __builtin_bswap64(word);
    std::memcpy(out, &word, 8);
}

class CBitWriter {
public:
    CBitWriter() = default;
    // Writes into buffer, whose capacity is room to write in (its contents are dropped): a
    // buffer from TakeBytes of an earlier writer saves growing a new one.
    explicit CBitWriter(std::vector<uint8_t> buffer) : m_bytes(std::move(buffer))
    {
        m_bytes.resize(m_bytes.capacity());
    }

    // Unsigned bit field of n bits (0..32). Throws CSwfError when value needs more bits.
    void WriteUB(int n, uint32_t value);
    // Signed two's-complement bit field of n bits (0..32). Throws when value does not fit.
    void WriteSB(int n, int32_t value);
    // Fixed-point bit field: the raw fixed value is stored like a signed field.
    void WriteFB(int n, int32_t fixedValue) { WriteSB(n, fixedValue); }
    // Several fields joined by the caller into the low n bits of bits (0..57), written as the
    // same WriteUB calls one after the other would write them. Nothing is checked: the
    // caller has made sure that every field fits its width (see Field).
    void WriteBits(int n, uint64_t bits) { Put(n, bits); }
    // The low n bits (0..32) of value, two's complement for a negative one, for WriteBits.
    static uint64_t Field(int32_t value, int n) { return uint64_t(uint32_t(value)) & ((uint64_t(1) << n) - 1); }

    // Pads the current byte with zero bits; does nothing on a byte boundary.
    void Align();

    // Byte-sized fields; each aligns first. The checked forms throw when value is out of
    // the field's range, so a caller's int never wraps silently into a field.
    void WriteU8(uint32_t value);
    void WriteU16(uint32_t value);
    void WriteU32(uint32_t value);
    void WriteBytes(const uint8_t* data, size_t size);
    void WriteBytes(const std::vector<uint8_t>& data) { WriteBytes(data.data(), data.size()); }
    // A STRING field: the bytes followed by a terminating zero. Throws when text holds a
    // zero byte, which would cut the string short for every reader.
    void WriteString(const std::string& text);

    // Bytes written so far; a partly filled last byte is included with its zero padding.
    const std::vector<uint8_t>& Bytes() const;
    std::vector<uint8_t> TakeBytes();
    size_t Size() const { return m_size; }
    bool IsAligned() const { return m_bitPos == 0; }

    // A place in the output, to go back to: Rewind drops everything written after it.
    struct SMark {
        size_t size = 0;
        int bitPos = 0;
    };
    SMark Mark() const { return {m_size, m_bitPos}; }
    void Rewind(const SMark& mark);
    // Replaces size bytes at at, which must lie within the bytes written, with data.
    void Overwrite(size_t at, const uint8_t* data, size_t size);
    // Removes count bytes at at, which must lie within the bytes written; the bytes after them
    // move up.
    void Erase(size_t at, size_t count);
    // Puts size bytes of data at at, which must lie within the bytes written or at their end;
    // the bytes after it move down.
    void Insert(size_t at, const uint8_t* data, size_t size);

    // Minimal widths: UnsignedBits(v) bits hold v as an unsigned field, SignedBits(v) as
    // a signed one. Both are 0 for 0 (a field of no bits reads as 0).
    static int UnsignedBits(uint32_t value) { return value ? 32 - __builtin_clz(value) : 0; }
    static int SignedBits(int32_t value)
    {
        // A negative value needs as many bits as its one's complement, plus the sign bit.
        return value ? UnsignedBits(static_cast<uint32_t>(value ^ (value >> 31))) + 1 : 0;
    }

private:
    friend class CBitRun;

    void Put(int n, uint64_t bits)
    {
        // The open byte's bits (the rest of it is zero) and the new ones, at most 7 + 57 bits,
        // from the top of a 64-bit word, stored most significant byte first: the bytes after
        // the last one used are zero or stale and lie past the bytes written.
        if (n == 0)
            return;
        size_t at = m_size;
        uint64_t word = 0;
        if (m_bitPos != 0)
            word = uint64_t(m_bytes[--at]) << 56;
        const int total = m_bitPos + n;
        word |= bits << (64 - total);
        if (m_bytes.size() - at < 8)
            Room(at + 8 - m_size);
        StoreBigEndian64(m_bytes.data() + at, word);
        m_size = at + static_cast<size_t>((total + 7) >> 3);
        m_bitPos = total & 7;
    }
    // Room for count more bytes after the bytes written; answers where they begin.
    uint8_t* Room(size_t count);

    // The bytes written are the first m_size; the buffer grows ahead of them in steps, and
    // Bytes trims it to them.
    mutable std::vector<uint8_t> m_bytes;
    size_t m_size = 0;
    int m_bitPos = 0;  // bits already used in the last byte (0 = on a byte boundary)
};

// Many bit fields in a row, such as the edges of a shape, written as the same WriteBits calls
// on the writer would write them, only faster: the fields gather in a 64-bit word that goes to
// the writer's bytes whole bytes at a time. The run takes over the writer's open bits when it
// starts and hands its own back when it closes (at the latest when it goes); the writer must
// not be used in between.
class CBitRun {
public:
    explicit CBitRun(CBitWriter& out);
    ~CBitRun() { Close(); }
    CBitRun(const CBitRun&) = delete;
    CBitRun& operator=(const CBitRun&) = delete;

    // The low n bits (1..57) of bits, which holds nothing above them (see CBitWriter::Field).
    void WriteBits(int n, uint64_t bits)
    {
        if (m_count + n > 64)
            Spill();
        m_word |= bits << (64 - m_count - n);
        m_count += n;
    }

    // Hands the bits back to the writer; nothing happens on a second call.
    void Close();

private:
    // Whole bytes of the word to the writer's buffer, most significant first; at most 7 bits
    // remain. All eight bytes are stored: those past the whole ones lie past the bytes written.
    void Spill()
    {
        // Through locals: the store may alias the run itself as far as the compiler knows.
        const uint64_t word = m_word;
        const int whole = m_count >> 3;
        uint8_t* const pos = m_pos;
        StoreBigEndian64(pos, word);
        m_pos = pos + whole;
        m_word = (word << (4 * whole)) << (4 * whole);
        m_count &= 7;
        if (m_end - m_pos < 8)
            Grow();
    }
    // Room for the next spill, then for the byte Close may add.
    void Grow();

    CBitWriter& m_out;
    uint8_t* m_pos = nullptr;  // the next byte of the writer's buffer
    uint8_t* m_end = nullptr;  // the end of the buffer
    uint64_t m_word = 0;       // the first m_count bits from the top
    int m_count = 0;
    bool m_closed = false;
};

}  // namespace NSwfKit
