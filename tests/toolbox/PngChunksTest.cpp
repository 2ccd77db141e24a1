// The chunk frame of PNG files walked before decoding: whole files pass, files whose chunks
// run past their bytes are refused, and a file read from a longer stream ends at IEND.

#include "toolbox/PngChunks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A chunk: length (big-endian), type, data, and four CRC bytes (not checked by the walk).
std::string Chunk(const char* type, const std::string& data)
{
    std::string c;
    const uint32_t n = static_cast<uint32_t>(data.size());
    c += static_cast<char>(n >> 24);
    c += static_cast<char>(n >> 16);
    c += static_cast<char>(n >> 8);
    c += static_cast<char>(n);
    c += std::string(type, 4) + data + std::string(4, '\x7f');
    return c;
}

const std::string kSignature("\x89PNG\r\n\x1a\n", 8);

bool IsWhole(const std::string& s)
{
    return NPngChunks::IsWhole(reinterpret_cast<const uint8_t*>(s.data()), s.size());
}

}  // namespace

TEST(PngChunks, OnlyFilesWhoseChunksLieInsideTheirBytesAreWhole)
{
    const std::string ihdr = Chunk("IHDR", std::string(13, '\1'));
    const std::string idat = Chunk("IDAT", "abcdef");
    const std::string iend = Chunk("IEND", "");
    const std::string whole = kSignature + ihdr + idat + iend;
    std::string huge = whole;
    huge[kSignature.size() + ihdr.size()] = '\x67';  // IDAT's length 0x67000006
    std::string overLimit = whole;
    overLimit[kSignature.size() + ihdr.size()] = '\x80';

    EXPECT_TRUE(IsWhole(whole));
    EXPECT_TRUE(IsWhole(whole + "trailing bytes"));
    EXPECT_FALSE(IsWhole(whole.substr(0, whole.size() - 1))) << "IEND's CRC cut";
    EXPECT_FALSE(IsWhole(kSignature + ihdr + idat)) << "no IEND";
    EXPECT_FALSE(IsWhole(huge)) << "a chunk claiming more than there is";
    EXPECT_FALSE(IsWhole(overLimit)) << "a length over 2^31 - 1";
    EXPECT_FALSE(IsWhole("GIF89a" + ihdr + iend));
    EXPECT_FALSE(IsWhole(""));
}

TEST(PngChunks, ReadingFromALongerStreamStopsRightAfterIend)
{
    const std::string file =
        kSignature + Chunk("IHDR", std::string(13, '\1')) + Chunk("IDAT", std::string(70000, 'x')) + Chunk("IEND", "");
    const std::string stream = file + "NEXT FIELD";
    size_t at = 24;  // the reader already holds the signature and the start of IHDR
    const auto readSome = [&](void* buffer, size_t n) {
        const size_t k = std::min(n, stream.size() - at);
        std::memcpy(buffer, stream.data() + at, k);
        at += k;
        return k;
    };
    std::vector<uint8_t> png(stream.begin(), stream.begin() + 24);
    ASSERT_TRUE(NPngChunks::ReadWhole(png, readSome, 1 << 20));
    EXPECT_EQ(std::string(png.begin(), png.end()), file);
    EXPECT_EQ(stream.substr(at), "NEXT FIELD");

    // Over the size bound, or cut short: refused.
    at = 24;
    png.assign(stream.begin(), stream.begin() + 24);
    EXPECT_FALSE(NPngChunks::ReadWhole(png, readSome, 1000));
    const std::string cut = file.substr(0, 500);
    at = 24;
    const auto readCut = [&](void* buffer, size_t n) {
        const size_t k = std::min(n, cut.size() - std::min(at, cut.size()));
        std::memcpy(buffer, cut.data() + at, k);
        at += k;
        return k;
    };
    png.assign(cut.begin(), cut.begin() + 24);
    EXPECT_FALSE(NPngChunks::ReadWhole(png, readCut, 1 << 20));
}
