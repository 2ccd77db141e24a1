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

// What the decoder is handed of a PNG, worked out by hand: the signature, then IHDR, PLTE,
// tRNS, both IDATs, a critical chunk of no known kind and IEND as they were, moved down over the
// text, profile and other side chunks between them; nothing after IEND.
TEST(PngChunks, OnlyThePixelsChunksAreKeptInTheirOrder)
{
    // clang-format off
    const std::string file = std::string(
        "\x89PNG\r\n\x1a\n"
        "\x00\x00\x00\x0d" "IHDR" "\x00\x00\x00\x01\x00\x00\x00\x01\x08\x03\x00\x00\x00" "CRC1"
        "\x00\x00\x00\x05" "tEXt" "a\x00" "bcd"                                              "CRC2"
        "\x00\x00\x00\x03" "PLTE" "\xff\x00\x00"                                             "CRC3"
        "\x00\x00\x00\x04" "iCCP" "p\x00\x00\x78"                                            "CRC4"
        "\x00\x00\x00\x01" "tRNS" "\x80"                                                     "CRC5"
        "\x00\x00\x00\x06" "zTXt" "k\x00\x00\x78\x9c\x03"                                    "CRC6"
        "\x00\x00\x00\x02" "IDAT" "\x78\x9c"                                                 "CRC7"
        "\x00\x00\x00\x03" "iTXt" "i\x00\x00"                                                "CRC8"
        "\x00\x00\x00\x03" "IDAT" "\x63\x00\x00"                                             "CRC9"
        "\x00\x00\x00\x02" "vpAg" "\x01\x02"                                                 "CRCa"
        "\x00\x00\x00\x01" "ABCD" "\x07"                                                     "CRCb"
        "\x00\x00\x00\x00" "IEND"                                                            "CRCc"
        "after the end", 8 + 25 + 17 + 15 + 16 + 13 + 18 + 14 + 15 + 15 + 14 + 13 + 12 + 13);
    const std::string kept = std::string(
        "\x89PNG\r\n\x1a\n"
        "\x00\x00\x00\x0d" "IHDR" "\x00\x00\x00\x01\x00\x00\x00\x01\x08\x03\x00\x00\x00" "CRC1"
        "\x00\x00\x00\x03" "PLTE" "\xff\x00\x00"                                             "CRC3"
        "\x00\x00\x00\x01" "tRNS" "\x80"                                                     "CRC5"
        "\x00\x00\x00\x02" "IDAT" "\x78\x9c"                                                 "CRC7"
        "\x00\x00\x00\x03" "IDAT" "\x63\x00\x00"                                             "CRC9"
        "\x00\x00\x00\x01" "ABCD" "\x07"                                                     "CRCb"
        "\x00\x00\x00\x00" "IEND"                                                            "CRCc",
        8 + 25 + 15 + 13 + 14 + 15 + 13 + 12);
    // clang-format on
    std::string bytes = file;
    const auto left = NPngChunks::KeepPictureChunks(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size());
    EXPECT_EQ(left.chunks, 7u);
    ASSERT_EQ(left.size, kept.size());
    EXPECT_EQ(bytes.substr(0, left.size), kept);

    // Bytes that are no whole PNG are left alone, and nothing is kept of them.
    for (const std::string& broken : {file.substr(0, 60), std::string("GIF89a"), std::string()}) {
        std::string copy = broken;
        const auto none = NPngChunks::KeepPictureChunks(reinterpret_cast<uint8_t*>(copy.data()), copy.size());
        EXPECT_EQ(none.size, 0u);
        EXPECT_EQ(none.chunks, 0u);
        EXPECT_EQ(copy, broken);
    }
}
