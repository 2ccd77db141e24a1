#pragma once
// PNG side chunks that cost a reader far more than their bytes: compressed text chunks (zTXt,
// and iTXt with its compression flag set) whose few kilobytes inflate to megabytes of zeros,
// with the right CRC, so that a reader that takes side chunks really inflates and keeps them.
// Their text is a letter repeated: a reader keeps a text up to its first zero byte.

#include <cstdint>
#include <string>
#include <wx/mstream.h>
#include <wx/zstream.h>

namespace quillo_test {

inline uint32_t PngCrc(const std::string& bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<uint8_t>(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A chunk of that type and data, framed: length, type, data, CRC of type and data.
inline std::string PngChunk(const std::string& type, const std::string& data)
{
    const auto big = [](uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
    return big(uint32_t(data.size())) + type + data + big(PngCrc(type + data));
}

// `inflated` bytes of one letter deflated into a zlib stream.
inline std::string DeflatedLetters(size_t inflated)
{
    wxMemoryOutputStream out;
    {
        wxZlibOutputStream zlib(out, 9, wxZLIB_ZLIB);
        const std::string block(1 << 16, 'q');
        for (size_t left = inflated; left > 0;) {
            const size_t n = std::min(left, block.size());
            zlib.Write(block.data(), n);
            left -= n;
        }
    }
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// A compressed text chunk (zTXt, or iTXt with its compression flag set) whose text inflates to
// `inflated` bytes.
inline std::string CompressedTextChunk(const char* type, size_t inflated)
{
    const std::string keyword("Comment\0", 8);
    if (std::string(type) == "iTXt")
        // Compressed, deflate, no language, no translated keyword.
        return PngChunk("iTXt", keyword + std::string("\1\0\0\0", 4) + DeflatedLetters(inflated));
    return PngChunk("zTXt", keyword + std::string(1, '\0') + DeflatedLetters(inflated));
}

// The PNG with the chunks put right after its header chunk (signature 8 bytes, IHDR 25).
inline std::string WithSideChunks(const std::string& png, const std::string& chunks)
{
    return png.substr(0, 33) + chunks + png.substr(33);
}

}  // namespace quillo_test
