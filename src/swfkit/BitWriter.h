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
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }
    std::vector<uint8_t> TakeBytes();
    size_t Size() const { return m_bytes.size(); }
    bool IsAligned() const { return m_bitPos == 0; }

    // Minimal widths: UnsignedBits(v) bits hold v as an unsigned field, SignedBits(v) as
    // a signed one. Both are 0 for 0 (a field of no bits reads as 0).
    static int UnsignedBits(uint32_t value);
    static int SignedBits(int32_t value);

private:
    std::vector<uint8_t> m_bytes;
    int m_bitPos = 0;  // bits already used in the last byte (0 = on a byte boundary)
};

}  // namespace NSwfKit
