#pragma once
// Shared by the MD5 and SHA-256 digests: both cut their input into 64-byte blocks as it arrives,
// keep at most one partial block, and end with the same padding (a one bit, zeros, and the
// message length in bits as 64 bits; MD5 writes it little-endian, SHA-256 big-endian).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <wx/string.h>

namespace luwx::digest_detail {

class CBlockFeeder {
public:
    static constexpr size_t kBlockSize = 64;

    void Clear()
    {
        m_used = 0;
        m_total = 0;
        std::memset(m_block, 0, sizeof m_block);
    }

    // Adds bytes; compress(const unsigned char* block) runs for every completed block.
    template <class Compress>
    void Add(const unsigned char* data, size_t length, Compress&& compress)
    {
        m_total += length;
        if (m_used > 0) {
            const size_t take = length < kBlockSize - m_used ? length : kBlockSize - m_used;
            std::memcpy(m_block + m_used, data, take);
            m_used += take;
            data += take;
            length -= take;
            if (m_used < kBlockSize)
                return;
            compress(m_block);
            m_used = 0;
        }
        for (; length >= kBlockSize; data += kBlockSize, length -= kBlockSize)
            compress(data);
        if (length > 0) {
            std::memcpy(m_block, data, length);
            m_used = length;
        }
    }

    // Pads the message and compresses the last block or two.
    template <class Compress>
    void Finish(bool bigEndianLength, Compress&& compress)
    {
        const uint64_t bits = m_total * 8;
        m_block[m_used++] = 0x80;
        if (m_used > kBlockSize - 8) {
            std::memset(m_block + m_used, 0, kBlockSize - m_used);
            compress(m_block);
            m_used = 0;
        }
        std::memset(m_block + m_used, 0, kBlockSize - 8 - m_used);
        for (int i = 0; i < 8; ++i) {
            const int shift = bigEndianLength ? 56 - 8 * i : 8 * i;
            m_block[kBlockSize - 8 + i] = static_cast<unsigned char>(bits >> shift);
        }
        compress(m_block);
        m_used = 0;
    }

private:
    unsigned char m_block[kBlockSize] = {};
    size_t m_used = 0;
    uint64_t m_total = 0;
};

// Bytes as lower-case hexadecimal digits, two per byte.
inline wxString HexText(const unsigned char* bytes, size_t length)
{
    static const char kHex[] = "0123456789abcdef";
    std::string text(2 * length, '0');
    for (size_t i = 0; i < length; ++i) {
        text[2 * i] = kHex[bytes[i] >> 4];
        text[2 * i + 1] = kHex[bytes[i] & 15];
    }
    return wxString::FromAscii(text.data(), text.size());
}

}  // namespace luwx::digest_detail
