#include "swfkit/FlvBitReader.h"

#include "swfkit/SwfError.h"

#include <cstring>
#include <string>

namespace NSwfKit {

bool CFlvBitReader::Take(uint64_t n)
{
    if (n <= m_bitSize - m_bitPos)
        return true;
    m_bitPos = m_bitSize;
    m_exhausted = true;
    return false;
}

uint32_t CFlvBitReader::ReadBits(int n)
{
    if (n < 0 || n > 32)
        throw CSwfError("a bit read takes 0 to 32 bits, not " + std::to_string(n));
    if (!Take(static_cast<uint64_t>(n)))
        return 0;
    uint64_t value = 0;
    while (n > 0) {
        // Take what is left of the current byte, or as much of it as is wanted.
        const int used = static_cast<int>(m_bitPos & 7);
        const int room = 8 - used;
        const int take = n < room ? n : room;
        const uint32_t byte = m_data[m_bitPos >> 3];
        value = (value << take) | ((byte >> (room - take)) & ((1u << take) - 1u));
        m_bitPos += static_cast<uint64_t>(take);
        n -= take;
    }
    return static_cast<uint32_t>(value);
}

double CFlvBitReader::ReadDouble()
{
    if (!Take(64))
        return 0.0;
    const uint64_t high = ReadBits(32);
    const uint64_t bits = (high << 32) | ReadBits(32);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void CFlvBitReader::SkipBits(uint64_t n)
{
    if (Take(n))
        m_bitPos += n;
}

void CFlvBitReader::SetBitPosition(uint64_t bit)
{
    if (bit > m_bitSize) {
        m_bitPos = m_bitSize;
        m_exhausted = true;
    } else {
        m_bitPos = bit;
    }
}

}  // namespace NSwfKit
