// The FLV bit reader over a hand-made buffer: big-endian reads across byte boundaries, bit
// positions, doubles, and what reads, skips and moves past the end give.

#include "swfkit/FlvBitReader.h"
#include "swfkit/SwfError.h"

#include <gtest/gtest.h>

#include <vector>

using NSwfKit::CFlvBitReader;

namespace {

// 40 bits: 1010 0101  0011 1100  1111 0000  0000 1111  1000 0001
const std::vector<uint8_t> kBits = {0xA5, 0x3C, 0xF0, 0x0F, 0x81};

}  // namespace

TEST(FlvBitReader, ReadsFromAnyBitPosition)
{
    struct Case {
        uint64_t from;
        int bits;
        uint32_t value;
        uint64_t after;
    };
    const Case cases[] = {
        {0, 1, 0x1, 1},           // 1
        {1, 3, 0x2, 4},           // 010
        {4, 7, 0x29, 11},         // 0101 001
        {11, 17, 0x1CF00, 28},    // 1 1100  1111 0000  0000
        {0, 32, 0xA53CF00F, 32},  // the first four bytes, most significant first
        {4, 32, 0x53CF00F8, 36},  // 0101  0011 1100  1111 0000  0000 1111  1000
        {36, 4, 0x1, 40},         // the last four bits reach the end exactly
        {40, 0, 0x0, 40},         // a read of no bits at the end is no read past it
    };
    for (const Case& c : cases) {
        CFlvBitReader r(kBits.data(), kBits.size());
        r.SetBitPosition(c.from);
        EXPECT_EQ(r.BitPosition(), c.from);
        EXPECT_EQ(r.ReadBits(c.bits), c.value) << c.from << "+" << c.bits;
        EXPECT_EQ(r.BitPosition(), c.after) << c.from << "+" << c.bits;
        EXPECT_EQ(r.AtEnd(), c.after == 40) << c.from << "+" << c.bits;
        EXPECT_FALSE(r.Exhausted()) << c.from << "+" << c.bits;
    }
}

TEST(FlvBitReader, BytesSkipsAndDoubles)
{
    CFlvBitReader r(kBits.data(), kBits.size());
    r.SkipBits(8);
    EXPECT_EQ(r.ReadByte(), 0x3C);
    r.SkipBits(4);
    EXPECT_EQ(r.ReadByte(), 0x00);  // 0000 from 0xF0, 0000 from 0x0F
    EXPECT_EQ(r.BitPosition(), 28u);

    // 1.5: sign 0, exponent 0x3FF, fraction 0x8000000000000.
    const std::vector<uint8_t> oneAndAHalf = {0x3F, 0xF8, 0, 0, 0, 0, 0, 0};
    CFlvBitReader d(oneAndAHalf.data(), oneAndAHalf.size());
    EXPECT_EQ(d.ReadDouble(), 1.5);
    EXPECT_TRUE(d.AtEnd());
    EXPECT_FALSE(d.Exhausted());

    // Seven bytes hold no double.
    CFlvBitReader shortDouble(oneAndAHalf.data(), 7);
    EXPECT_EQ(shortDouble.ReadDouble(), 0.0);
    EXPECT_TRUE(shortDouble.Exhausted());
}

TEST(FlvBitReader, PastTheEndGivesZeroAndStaysExhausted)
{
    struct Case {
        const char* what;
        void (*step)(CFlvBitReader&);
    };
    const Case cases[] = {
        {"a read of 4 bits with 3 left",
         [](CFlvBitReader& r) {
             r.SetBitPosition(37);
             EXPECT_EQ(r.ReadBits(4), 0u);
         }},
        {"a read of 32 bits with 8 left",
         [](CFlvBitReader& r) {
             r.SetBitPosition(32);
             EXPECT_EQ(r.ReadBits(32), 0u);
         }},
        {"a byte at the end",
         [](CFlvBitReader& r) {
             r.SetBitPosition(40);
             EXPECT_EQ(r.ReadByte(), 0u);
         }},
        {"a skip past the end", [](CFlvBitReader& r) { r.SkipBits(41); }},
        {"a huge skip",
         [](CFlvBitReader& r) {
             r.SetBitPosition(8);
             r.SkipBits(~uint64_t(0));
         }},
        {"a position beyond the end", [](CFlvBitReader& r) { r.SetBitPosition(1000); }},
    };
    for (const Case& c : cases) {
        CFlvBitReader r(kBits.data(), kBits.size());
        c.step(r);
        EXPECT_TRUE(r.Exhausted()) << c.what;
        EXPECT_TRUE(r.AtEnd()) << c.what;
        EXPECT_EQ(r.BitPosition(), 40u) << c.what;
        EXPECT_EQ(r.ReadBits(1), 0u) << c.what;
        // Moving back makes the data readable again, but the reader remembers it ran out.
        r.SetBitPosition(0);
        EXPECT_EQ(r.ReadBits(8), 0xA5u) << c.what;
        EXPECT_TRUE(r.Exhausted()) << c.what;
    }

    const std::vector<uint8_t> none;
    CFlvBitReader empty(none.data(), 0);
    EXPECT_TRUE(empty.AtEnd());
    EXPECT_EQ(empty.ReadBits(1), 0u);
    EXPECT_TRUE(empty.Exhausted());

    CFlvBitReader r(kBits.data(), kBits.size());
    EXPECT_THROW(r.ReadBits(33), NSwfKit::CSwfError);
}
