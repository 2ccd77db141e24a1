#include "swfkit/BitWriter.h"

#include "swfkit/SwfError.h"

#include <cstring>

namespace NSwfKit {

int CBitWriter::UnsignedBits(uint32_t value)
{
    return value ? 32 - __builtin_clz(value) : 0;
}

int CBitWriter::SignedBits(int32_t value)
{
    if (value == 0)
        return 0;
    // A negative value needs as many bits as its one's complement, plus the sign bit.
    const uint32_t magnitude = value < 0 ? ~static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    return UnsignedBits(magnitude) + 1;
}

void CBitWriter::WriteUB(int n, uint32_t value)
{
    if (n < 0 || n > 32 || (n < 32 && (value >> n) != 0))
        throw CSwfError("value " + std::to_string(value) + " does not fit an unsigned field of " +
                        std::to_string(n) + " bits");
    Put(n, value);
}

void CBitWriter::Put(int n, uint64_t bits)
{
    if (n == 0)
        return;
    if (m_bitPos != 0 && n <= 8 - m_bitPos) {
        // Within the open byte.
        m_bytes.back() |= static_cast<uint8_t>(bits << (8 - m_bitPos - n));
        m_bitPos = (m_bitPos + n) & 7;
        return;
    }
    // The open byte's bits and the new ones together, at most 7 + 57 bits, are written out at
    // once: whole bytes top down, the last one open when the count is not a multiple of 8.
    size_t at = m_bytes.size();
    uint64_t open = 0;
    if (m_bitPos != 0) {
        --at;
        open = uint64_t(m_bytes[at] >> (8 - m_bitPos));
    }
    const int total = m_bitPos + n;
    const int count = (total + 7) / 8;
    const uint64_t word = ((open << n) | bits) << (8 * count - total);
    m_bytes.resize(at + static_cast<size_t>(count));
    uint8_t* out = m_bytes.data() + at;
    for (int i = 0; i < count; ++i)
        out[i] = static_cast<uint8_t>(word >> (8 * (count - 1 - i)));
    m_bitPos = total & 7;
}

void CBitWriter::WriteSB(int n, int32_t value)
{
    if (n < 0 || n > 32 || SignedBits(value) > n)
        throw CSwfError("value " + std::to_string(value) + " does not fit a signed field of " +
                        std::to_string(n) + " bits");
    Put(n, Field(value, n));
}

void CBitWriter::Align()
{
    m_bitPos = 0;
}

void CBitWriter::WriteU8(uint32_t value)
{
    if (value > 0xFFu)
        throw CSwfError("value " + std::to_string(value) + " does not fit a byte");
    Align();
    m_bytes.push_back(static_cast<uint8_t>(value));
}

void CBitWriter::WriteU16(uint32_t value)
{
    if (value > 0xFFFFu)
        throw CSwfError("value " + std::to_string(value) + " does not fit 16 bits");
    Align();
    m_bytes.push_back(static_cast<uint8_t>(value));
    m_bytes.push_back(static_cast<uint8_t>(value >> 8));
}

void CBitWriter::WriteU32(uint32_t value)
{
    Align();
    for (int i = 0; i < 4; ++i)
        m_bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void CBitWriter::WriteBytes(const uint8_t* data, size_t size)
{
    Align();
    if (size)
        m_bytes.insert(m_bytes.end(), data, data + size);
}

void CBitWriter::WriteString(const std::string& text)
{
    if (std::memchr(text.data(), 0, text.size()))
        throw CSwfError("a string field cannot hold a zero byte");
    WriteBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    m_bytes.push_back(0);
}

void CBitWriter::Rewind(const SMark& mark)
{
    if (mark.size <= m_bytes.size())
        m_bytes.resize(mark.size);
    m_bitPos = mark.bitPos;
    // The open byte keeps only the bits it had at the mark.
    if (m_bitPos != 0 && !m_bytes.empty())
        m_bytes.back() &= static_cast<uint8_t>(0xFF << (8 - m_bitPos));
}

void CBitWriter::Overwrite(size_t at, const uint8_t* data, size_t size)
{
    if (at > m_bytes.size() || size > m_bytes.size() - at)
        throw CSwfError("overwriting past the bytes written");
    if (size)
        std::memcpy(m_bytes.data() + at, data, size);
}

void CBitWriter::Erase(size_t at, size_t count)
{
    if (at > m_bytes.size() || count > m_bytes.size() - at)
        throw CSwfError("erasing past the bytes written");
    const auto first = m_bytes.begin() + static_cast<std::ptrdiff_t>(at);
    m_bytes.erase(first, first + static_cast<std::ptrdiff_t>(count));
}

std::vector<uint8_t> CBitWriter::TakeBytes()
{
    std::vector<uint8_t> out;
    out.swap(m_bytes);
    m_bitPos = 0;
    return out;
}

}  // namespace NSwfKit
