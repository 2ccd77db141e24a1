#include "swfkit/BitWriter.h"

#include "swfkit/SwfError.h"

#include <algorithm>
#include <cstring>

namespace NSwfKit {

void CBitWriter::WriteUB(int n, uint32_t value)
{
    if (n < 0 || n > 32 || (n < 32 && (value >> n) != 0))
        throw CSwfError("value " + std::to_string(value) + " does not fit an unsigned field of " + std::to_string(n) +
                        " bits");
    Put(n, value);
}

uint8_t* CBitWriter::Room(size_t count)
{
    if (m_bytes.size() - m_size < count)
        m_bytes.resize(std::max(m_size + count, 2 * m_bytes.size() + 64));
    return m_bytes.data() + m_size;
}

void CBitWriter::WriteSB(int n, int32_t value)
{
    if (n < 0 || n > 32 || SignedBits(value) > n)
        throw CSwfError("value " + std::to_string(value) + " does not fit a signed field of " + std::to_string(n) +
                        " bits");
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
    *Room(1) = static_cast<uint8_t>(value);
    ++m_size;
}

void CBitWriter::WriteU16(uint32_t value)
{
    if (value > 0xFFFFu)
        throw CSwfError("value " + std::to_string(value) + " does not fit 16 bits");
    Align();
    uint8_t* out = Room(2);
    out[0] = static_cast<uint8_t>(value);
    out[1] = static_cast<uint8_t>(value >> 8);
    m_size += 2;
}

void CBitWriter::WriteU32(uint32_t value)
{
    Align();
    uint8_t* out = Room(4);
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<uint8_t>(value >> (8 * i));
    m_size += 4;
}

void CBitWriter::WriteBytes(const uint8_t* data, size_t size)
{
    Align();
    if (size) {
        std::memcpy(Room(size), data, size);
        m_size += size;
    }
}

void CBitWriter::WriteString(const std::string& text)
{
    if (std::memchr(text.data(), 0, text.size()))
        throw CSwfError("a string field cannot hold a zero byte");
    WriteBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    WriteU8(0);
}

const std::vector<uint8_t>& CBitWriter::Bytes() const
{
    m_bytes.resize(m_size);
    return m_bytes;
}

void CBitWriter::Rewind(const SMark& mark)
{
    if (mark.size <= m_size)
        m_size = mark.size;
    m_bitPos = mark.bitPos;
    // The open byte keeps only the bits it had at the mark.
    if (m_bitPos != 0 && m_size != 0)
        m_bytes[m_size - 1] &= static_cast<uint8_t>(0xFF << (8 - m_bitPos));
}

void CBitWriter::Overwrite(size_t at, const uint8_t* data, size_t size)
{
    if (at > m_size || size > m_size - at)
        throw CSwfError("overwriting past the bytes written");
    if (size)
        std::memcpy(m_bytes.data() + at, data, size);
}

void CBitWriter::Erase(size_t at, size_t count)
{
    if (at > m_size || count > m_size - at)
        throw CSwfError("erasing past the bytes written");
    if (count) {
        std::memmove(m_bytes.data() + at, m_bytes.data() + at + count, m_size - at - count);
        m_size -= count;
    }
}

void CBitWriter::Insert(size_t at, const uint8_t* data, size_t size)
{
    if (at > m_size)
        throw CSwfError("inserting past the bytes written");
    if (size) {
        Room(size);
        std::memmove(m_bytes.data() + at + size, m_bytes.data() + at, m_size - at);
        std::memcpy(m_bytes.data() + at, data, size);
        m_size += size;
    }
}

CBitRun::CBitRun(CBitWriter& out) : m_out(out)
{
    if (out.m_bitPos != 0) {
        // The open byte comes into the word.
        --out.m_size;
        m_word = uint64_t(out.m_bytes[out.m_size]) << 56;
        m_count = out.m_bitPos;
        out.m_bitPos = 0;
    }
    m_pos = out.Room(8);
    m_end = out.m_bytes.data() + out.m_bytes.size();
}

void CBitRun::Grow()
{
    m_out.m_size = static_cast<size_t>(m_pos - m_out.m_bytes.data());
    m_pos = m_out.Room(8);
    m_end = m_out.m_bytes.data() + m_out.m_bytes.size();
}

void CBitRun::Close()
{
    if (m_closed)
        return;
    m_closed = true;
    Spill();
    if (m_count != 0)
        *m_pos++ = static_cast<uint8_t>(m_word >> 56);
    m_out.m_size = static_cast<size_t>(m_pos - m_out.m_bytes.data());
    m_out.m_bitPos = m_count;
}

std::vector<uint8_t> CBitWriter::TakeBytes()
{
    m_bytes.resize(m_size);
    std::vector<uint8_t> out;
    out.swap(m_bytes);
    m_size = 0;
    m_bitPos = 0;
    return out;
}

}  // namespace NSwfKit
