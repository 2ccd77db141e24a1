// The SWF kit's bit writer: minimal bit counts, packing from the high bit, aligned little-endian
// byte fields, refused values, and rewinding and overwriting, checked against hand-worked bytes.

#include "swfkit/BitWriter.h"
#include "swfkit/SwfError.h"

#include "SwfTestReader.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>

using namespace NSwfKit;
using swfkit_test::Bits;
using swfkit_test::Hex;

TEST(BitWriter, MinimalBitCounts)
{
    struct Case {
        int32_t value;
        int unsignedBits;  // -1: not asked (negative)
        int signedBits;
    };
    // A signed field of n bits holds -2^(n-1) .. 2^(n-1)-1; zero needs no bits at all.
    const Case cases[] = {
        {0, 0, 0},    {1, 1, 2},       {-1, -1, 1},      {-2, -1, 2},       {2, 2, 3},
        {127, 7, 8},  {-128, -1, 8},   {128, 8, 9},      {-129, -1, 9},     {255, 8, 9},
        {256, 9, 10}, {65535, 16, 17}, {-65536, -1, 17}, {INT_MAX, 31, 32}, {INT_MIN, -1, 32},
    };
    for (const Case& c : cases) {
        if (c.unsignedBits >= 0) {
            EXPECT_EQ(CBitWriter::UnsignedBits(static_cast<uint32_t>(c.value)), c.unsignedBits) << c.value;
        }
        EXPECT_EQ(CBitWriter::SignedBits(c.value), c.signedBits) << c.value;
    }
    EXPECT_EQ(CBitWriter::UnsignedBits(0xFFFFFFFFu), 32);
}

TEST(BitWriter, PacksFromTheHighBitAcrossBytes)
{
    CBitWriter w;
    w.WriteUB(3, 5);    // 101
    w.WriteSB(6, -3);   // 111101
    w.WriteUB(0, 0);    // nothing
    w.WriteFB(9, 200);  // 011001000
    w.WriteUB(1, 1);    // 1
    // 101 111101 011001000 1 -> 10111110 10110010 001 + 00000 padding
    EXPECT_EQ(w.Bytes(), Bits("101 111101 011001000 1"));
    EXPECT_EQ(w.Bytes(), Hex("BE B2 20"));
    EXPECT_FALSE(w.IsAligned());
}

TEST(BitWriter, ByteFieldsAlignAndAreLittleEndian)
{
    CBitWriter w;
    w.WriteUB(1, 1);
    w.WriteU16(0x1234);  // pads the first byte: 1000 0000
    w.WriteU32(0xA1B2C3D4);
    w.WriteU8(0xFF);
    w.WriteString("ab");
    w.Align();  // already aligned: no change
    EXPECT_EQ(w.Bytes(), Hex("80 3412 D4C3B2A1 FF 616200"));
    EXPECT_TRUE(w.IsAligned());
}

TEST(BitWriter, FullWidthFields)
{
    CBitWriter w;
    w.WriteUB(32, 0xFFFFFFFFu);
    w.WriteSB(32, INT_MIN);
    w.WriteSB(32, -1);
    // Whole-byte fields on a byte boundary: the top byte first, as any bit field.
    w.WriteUB(16, 0x1234);
    w.WriteUB(24, 0xABCDEF);
    EXPECT_EQ(w.Bytes(), Hex("FFFFFFFF 80000000 FFFFFFFF 1234 ABCDEF"));

    // The widest span: a full field after seven bits of an open byte, 39 bits in all.
    CBitWriter open;
    open.WriteUB(7, 0x55);
    open.WriteUB(32, 0x89ABCDEFu);
    open.WriteUB(1, 1);
    EXPECT_EQ(open.Bytes(), Bits("1010101 10001001101010111100110111101111 1"));
    EXPECT_EQ(open.Bytes(), Hex("AB 13 57 9B DF"));
}

TEST(BitWriter, RefusesValuesTheFieldCannotHold)
{
    CBitWriter w;
    EXPECT_THROW(w.WriteUB(3, 8), CSwfError);
    EXPECT_THROW(w.WriteSB(3, 4), CSwfError);
    EXPECT_THROW(w.WriteSB(3, -5), CSwfError);
    EXPECT_THROW(w.WriteSB(0, 1), CSwfError);
    EXPECT_THROW(w.WriteUB(33, 0), CSwfError);
    EXPECT_THROW(w.WriteUB(16, 0x10000), CSwfError);
    EXPECT_THROW(w.WriteU8(256), CSwfError);
    EXPECT_THROW(w.WriteU16(0x10000), CSwfError);
    EXPECT_THROW(w.WriteString(std::string("a\0b", 3)), CSwfError);
    EXPECT_TRUE(w.Bytes().empty()) << "a refused field writes nothing";
    // The extremes of a 3-bit signed field are accepted.
    w.WriteSB(3, 3);
    w.WriteSB(3, -4);
    EXPECT_EQ(w.Bytes(), Bits("011 100"));
}

TEST(BitWriter, SignedFieldsRoundTrip)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int32_t> any(INT_MIN, INT_MAX);
    std::vector<int32_t> values;
    for (int i = 0; i < 500; ++i)
        values.push_back(any(random) >> (i % 31));  // a spread of magnitudes
    CBitWriter w;
    for (int32_t v : values) {
        const int n = CBitWriter::SignedBits(v);
        w.WriteUB(6, n);
        w.WriteSB(n, v);
    }
    swfkit_test::CBitReader r(w.Bytes());
    for (int32_t v : values) {
        const int n = static_cast<int>(r.UB(6));
        ASSERT_EQ(r.SB(n), v);
    }
}

TEST(BitWriter, JoinedFieldsWriteWhatTheFieldsOneByOneWrite)
{
    // The same fields through WriteUB one by one and joined into one WriteBits call, after
    // 0..7 open bits: widths up to the 57 bits a call may take.
    struct Field {
        int n;
        uint32_t value;
    };
    const std::vector<std::vector<Field>> groups = {
        {{1, 1}, {1, 1}, {4, 13}, {1, 1}, {17, 0x1FFFF}, {17, 0x00001}},  // a 41-bit straight edge
        {{6, 0x2A}, {5, 31}, {31, 0x7FFFFFFF}},                           // 42 bits
        {{25, 0x1ABCDEF}, {32, 0xFFFFFFFF}},                              // 57 bits
        {{3, 5}},
        {{0, 0}},
    };
    for (int open = 0; open < 8; ++open)
        for (const auto& group : groups) {
            CBitWriter one, joined;
            one.WriteUB(open, (1u << open) - 1);
            joined.WriteUB(open, (1u << open) - 1);
            uint64_t bits = 0;
            int total = 0;
            for (const Field& f : group) {
                one.WriteUB(f.n, f.value);
                bits = (bits << f.n) | f.value;
                total += f.n;
            }
            joined.WriteBits(total, bits);
            joined.WriteUB(1, 1);  // the position after the call is the same too
            one.WriteUB(1, 1);
            EXPECT_EQ(joined.Bytes(), one.Bytes()) << "open " << open << ", " << total << " bits";
        }
    // Field: the low bits of a signed value.
    EXPECT_EQ(CBitWriter::Field(-3, 6), 0x3Du);
    EXPECT_EQ(CBitWriter::Field(INT_MIN, 32), 0x80000000u);
}

TEST(BitWriter, ARunWritesWhatTheWriterWritesAndHandsBackItsOpenBits)
{
    // The same fields through WriteBits on the writer and through a run, after 0..7 open bits
    // of the writer: short and long fields, enough of them to fill the run's word many times
    // and to make the writer's buffer grow under it; then the writer goes on after the run.
    std::mt19937 random(7);
    for (int open = 0; open < 8; ++open)
        for (int count : {0, 1, 5, 300}) {
            std::vector<std::pair<int, uint64_t>> fields;
            for (int i = 0; i < count; ++i) {
                const int n = 1 + static_cast<int>(random() % 57);
                fields.emplace_back(n, (uint64_t(random()) << 32 | random()) & ((uint64_t(1) << n) - 1));
            }
            CBitWriter plain, viaRun;
            for (CBitWriter* w : {&plain, &viaRun})
                w->WriteUB(open, (1u << open) - 1);
            for (const auto& [n, bits] : fields)
                plain.WriteBits(n, bits);
            {
                CBitRun run(viaRun);
                for (const auto& [n, bits] : fields)
                    run.WriteBits(n, bits);
                run.Close();
                run.Close();  // a second close changes nothing
            }
            for (CBitWriter* w : {&plain, &viaRun})
                w->WriteUB(3, 5);
            EXPECT_EQ(viaRun.Bytes(), plain.Bytes()) << "open " << open << ", " << count << " fields";
            EXPECT_EQ(viaRun.Size(), plain.Size());
        }
}

TEST(BitWriter, AWriterOnAnEarlierBufferStartsEmpty)
{
    CBitWriter first;
    first.WriteU32(0xDDCCBBAA);
    first.WriteUB(3, 7);
    CBitWriter second(first.TakeBytes());
    EXPECT_EQ(second.Size(), 0u);
    second.WriteUB(4, 9);
    EXPECT_EQ(second.Bytes(), Hex("90"));
}

TEST(BitWriter, RewindOverwriteAndErase)
{
    CBitWriter w;
    w.WriteU16(0xBBAA);
    w.WriteUB(3, 7);  // 111 open
    const CBitWriter::SMark mark = w.Mark();
    w.WriteUB(9, 0x1FF);
    w.WriteU32(0x11223344);
    w.Rewind(mark);
    EXPECT_EQ(w.Bytes(), Hex("AABB E0"));
    w.WriteUB(5, 1);  // continues the open byte: 111 00001
    EXPECT_EQ(w.Bytes(), Hex("AABB E1"));

    const uint8_t patch[] = {0x01, 0x02};
    w.Overwrite(1, patch, 2);
    EXPECT_EQ(w.Bytes(), Hex("AA0102"));
    w.Erase(0, 1);
    EXPECT_EQ(w.Bytes(), Hex("0102"));
    EXPECT_THROW(w.Overwrite(1, patch, 2), CSwfError);
    EXPECT_THROW(w.Erase(1, 2), CSwfError);
    EXPECT_EQ(w.Bytes(), Hex("0102"));

    // Insert moves the bytes after it down, also at the end and into an open byte's place.
    const uint8_t gap[] = {0xA1, 0xA2, 0xA3};
    w.Insert(1, gap, 3);
    EXPECT_EQ(w.Bytes(), Hex("01A1A2A302"));
    w.Insert(5, gap, 1);
    EXPECT_EQ(w.Bytes(), Hex("01A1A2A302A1"));
    w.WriteUB(2, 3);  // 11 open
    w.Insert(0, gap + 2, 1);
    w.WriteUB(2, 0);  // the open byte went down with the rest: 1100 open
    EXPECT_EQ(w.Bytes(), Hex("A301A1A2A302A1C0"));
    EXPECT_THROW(w.Insert(9, gap, 1), CSwfError);
}
