#pragma once
// Bit-level output in the order SWF files use: bit fields are packed from the most
// significant bit of each byte down, multi-byte integers are little-endian, and every
// byte-sized field starts on a byte boundary.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace NSwfKit {

class CBitWriter {
public:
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

    // Minimal widths: UnsignedBits(v) bits hold v as an unsigned field, SignedBits(v) as
    // a signed one. Both are 0 for 0 (a field of no bits reads as 0).
    static int UnsignedBits(uint32_t value);
    static int SignedBits(int32_t value);

private:
    void Put(int n, uint64_t bits);
    // Room for count more bytes after the bytes written; answers where they begin.
    uint8_t* Room(size_t count);

    // The bytes written are the first m_size; the buffer grows ahead of them in steps, and
    // Bytes trims it to them.
    mutable std::vector<uint8_t> m_bytes;
    size_t m_size = 0;
    int m_bitPos = 0;  // bits already used in the last byte (0 = on a byte boundary)
};

}  // namespace NSwfKit
