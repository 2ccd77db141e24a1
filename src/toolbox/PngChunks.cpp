/*
 * Walks a PNG chunk by chunk using only each chunk's length and type; CRCs and chunk contents are
 * not checked. ReadWhole pulls one file off a stream, IsWhole judges bytes already in memory, and
 * KeepPictureChunks calls IsWhole before it compacts a buffer in place. Each walk starts after the
 * 8-byte signature and steps by 12 bytes plus the stated length until IEND.
 */
#include "toolbox/PngChunks.h"

#include <algorithm>
#include <cstring>

namespace NPngChunks {

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint32_t kMaxChunkLength = 0x7FFFFFFFu;
// A chunk is its length (4), its type (4), its data and its CRC (4).
constexpr size_t kChunkFrame = 12;

uint32_t BigEndian32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

bool IsEnd(const uint8_t* chunk)
{
    return std::memcmp(chunk + 4, "IEND", 4) == 0;
}

}  // namespace

bool IsWhole(const uint8_t* data, size_t size)
{
    if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0)
        return false;
    size_t at = sizeof kSignature;
    while (size - at >= kChunkFrame) {
        const uint32_t length = BigEndian32(data + at);
        // Comparing with what is left, not adding to the position, cannot overflow: with size 30
        // and at 8, lengths up to 10 fit.
        if (length > kMaxChunkLength || length > size - at - kChunkFrame)
            return false;
        const bool end = IsEnd(data + at);
        at += kChunkFrame + length;
        if (end)
            return true;
    }
    return false;
}

bool ReadWhole(std::vector<uint8_t>& png, const std::function<size_t(void*, size_t)>& readSome, size_t maxBytes)
{
    // Fills png up to `want` bytes in blocks, so a false length costs no more memory than the
    // bytes that are really there.
    const auto fill = [&](size_t want) {
        if (want > maxBytes)
            return false;
        constexpr size_t kBlock = 1 << 16;
        while (png.size() < want) {
            const size_t old = png.size();
            const size_t step = std::min(kBlock, want - old);
            png.resize(old + step);
            const size_t got = readSome(png.data() + old, step);
            // Trims the block to what arrived, so a short read just loops again and only a read of
            // zero bytes means the stream has ended.
            png.resize(old + got);
            if (got == 0)
                return false;
        }
        return true;
    };
    if (!fill(sizeof kSignature) || std::memcmp(png.data(), kSignature, sizeof kSignature) != 0)
        return false;
    size_t at = sizeof kSignature;
    for (;;) {
        if (!fill(at + 8))
            return false;
        const uint32_t length = BigEndian32(png.data() + at);
        if (length > kMaxChunkLength)
            return false;
        const bool end = IsEnd(png.data() + at);
        at += kChunkFrame + length;
        if (!fill(at))
            return false;
        // Bytes already in png beyond IEND on entry make it longer than at, and the file is
        // refused.
        if (end)
            return png.size() == at;
    }
}

SPictureChunks KeepPictureChunks(uint8_t* data, size_t size)
{
    SPictureChunks kept;
    if (!IsWhole(data, size))
        return kept;
    size_t from = sizeof kSignature;
    size_t to = sizeof kSignature;
    for (;;) {
        // No bounds check is needed here, because IsWhole has already walked these same lengths.
        const size_t length = kChunkFrame + BigEndian32(data + from);
        const uint8_t* type = data + from + 4;
        const bool end = IsEnd(data + from);
        const bool critical = type[0] >= 'A' && type[0] <= 'Z';
        if (critical || std::memcmp(type, "tRNS", 4) == 0) {
            // The ranges may overlap, hence memmove; it can overwrite the header at from, so
            // length and end are taken beforehand.
            std::memmove(data + to, data + from, length);
            to += length;
            ++kept.chunks;
        }
        from += length;
        if (end)
            break;
    }
    kept.size = to;
    return kept;
}

}  // namespace NPngChunks
