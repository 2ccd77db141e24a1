// The SWF kit's value encoders (rectangles, matrices, colour transforms, colours): golden bytes,
// values out of range refused, and round trips through an independent reader.

#include "swfkit/BitWriter.h"
#include "swfkit/SwfError.h"
#include "swfkit/SwfTypes.h"

#include "SwfTestReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace NSwfKit;
using swfkit_test::Bits;
using swfkit_test::Hex;

namespace {

template <class T, class Writer>
std::vector<uint8_t> Encoded(const T& value, Writer write)
{
    CBitWriter w;
    write(w, value);
    return w.Bytes();
}

// What the encoder should store for a factor: rounded to nearest, halves upward.
long Fixed(double value, int fractionBits)
{
    return static_cast<long>(std::floor(std::ldexp(value, fractionBits) + 0.5));
}

std::vector<uint8_t> Rect(int x1, int y1, int x2, int y2)
{
    return Encoded(SRect{x1, y1, x2, y2}, WriteRect);
}

}  // namespace

TEST(RectEncoder, GoldenBytes)
{
    // A 550 x 400 pixel stage, (0, 0, 11000, 8000) twips: 11000 needs 14 bits unsigned, so
    // 15 signed; Nbits 01111, then x min, x max, y min, y max in 15 bits each:
    // 01111 000000000000000 010101011111000 000000000000000 001111101000000 + 7 pad bits.
    EXPECT_EQ(Rect(0, 0, 11000, 8000), Hex("78 00 05 5F 00 00 0F A0 00"));
    // All zero: Nbits 00000, no values, padded to one byte.
    EXPECT_EQ(Rect(0, 0, 0, 0), Hex("00"));
    // Negative edges: -1000 is 10000011000 in 11 bits (2048 - 1000), -500 is 11000001100.
    EXPECT_EQ(Rect(-1000, -500, 1000, 500), Bits("01011 10000011000 01111101000 11000001100 00111110100"));
    EXPECT_EQ(Rect(-1000, -500, 1000, 500), Hex("5C 18 7D 18 30 FA 00"));
    // One twip wide: 1 needs two signed bits. 00010 00 01 00 00
    EXPECT_EQ(Rect(0, 0, 1, 0), Bits("00010 00 01 00 00"));
}

TEST(MatrixEncoder, GoldenBytes)
{
    // Identity: no scale, no rotation, NTranslateBits 0 -> seven zero bits.
    EXPECT_EQ(Encoded(SMatrix{}, WriteMatrix), Hex("00"));

    // Translation only, (1000, 0): 1000 needs 11 signed bits.
    // HasScale 0, HasRotate 0, 01011, 01111101000, 00000000000
    SMatrix move;
    move.translateX = 1000;
    EXPECT_EQ(Encoded(move, WriteMatrix), Bits("0 0 01011 01111101000 00000000000"));
    EXPECT_EQ(Encoded(move, WriteMatrix), Hex("16 FA 00 00"));

    // A linear gradient from (0, 0) to (100, 0) pixels: scale 2000/32768 = 0.06103515625,
    // which is 4000 in 16.16 (12 bits, 13 signed), midpoint (1000, 0) twips.
    // 1 01101 0111110100000 0111110100000 | 0 | 01011 01111101000 00000000000
    SMatrix gradient;
    gradient.scaleX = gradient.scaleY = 2000.0 / 32768.0;
    gradient.translateX = 1000;
    EXPECT_EQ(Encoded(gradient, WriteMatrix),
              Bits("1 01101 0111110100000 0111110100000 0 01011 01111101000 00000000000"));
    EXPECT_EQ(Encoded(gradient, WriteMatrix), Hex("B5 F4 0F A0 2D F4 00 00"));

    // Rotate-skew terms of opposite sign: 0.5 is 32768 (17 signed bits), -0.5 is -32768
    // (16 bits, widened to 17: 11000000000000000). Scale stays 1, so no scale part.
    // 0 | 1 10001 01000000000000000 11000000000000000 | 00000
    SMatrix skew;
    skew.rotateSkew0 = 0.5;
    skew.rotateSkew1 = -0.5;
    EXPECT_EQ(Encoded(skew, WriteMatrix), Bits("0 1 10001 01000000000000000 11000000000000000 00000"));
    EXPECT_EQ(Encoded(skew, WriteMatrix), Hex("62 80 00 C0 00 00"));
}

TEST(ColorTransformEncoder, GoldenBytes)
{
    // Identity: HasAdd 0, HasMult 0, Nbits 0000, padded.
    EXPECT_EQ(Encoded(SColorTransform{}, WriteColorTransform), Hex("00"));

    // Half alpha: multipliers 256, 256, 256, 128 in 8.8; 256 needs 10 signed bits.
    // 0 1 1010 0100000000 0100000000 0100000000 0010000000
    SColorTransform half;
    half.alphaMult = 0.5;
    EXPECT_EQ(Encoded(half, WriteColorTransform), Bits("0 1 1010 0100000000 0100000000 0100000000 0010000000"));
    EXPECT_EQ(Encoded(half, WriteColorTransform), Hex("69 00 40 10 02 00"));

    // Add terms only, one negative: -255 is 100000001 in 9 bits.
    // 1 0 1001 100000001 000000000 000010000 000000000
    SColorTransform add;
    add.redAdd = -255;
    add.blueAdd = 16;
    EXPECT_EQ(Encoded(add, WriteColorTransform), Bits("1 0 1001 100000001 000000000 000010000 000000000"));
    EXPECT_EQ(Encoded(add, WriteColorTransform), Hex("A6 02 00 08 00 00"));

    // Alpha 128/255 (the placement alpha of a half-transparent shape) rounds to 129/256.
    SColorTransform alpha;
    alpha.alphaMult = 128.0 / 255.0;
    const auto bytes = Encoded(alpha, WriteColorTransform);
    swfkit_test::CBitReader r(bytes);
    EXPECT_EQ(swfkit_test::ReadCxform(r).mult[3], 129);
}

TEST(ColorEncoders, RgbAndRgba)
{
    const SColor c{0x11, 0x22, 0x33, 0x44};
    EXPECT_EQ(Encoded(c, WriteRGB), Hex("112233"));
    EXPECT_EQ(Encoded(c, WriteRGBA), Hex("11223344"));
}

TEST(Encoders, RefuseValuesOutOfTheirFieldsRange)
{
    const int32_t big = 1 << 30;  // needs 32 signed bits; the bit counts stop at 31
    CBitWriter w;
    EXPECT_NO_THROW(WriteRect(w, SRect{-big, 0, big - 1, 0}));
    EXPECT_THROW(WriteRect(w, SRect{0, 0, big, 0}), CSwfError);

    SMatrix m;
    m.translateY = -big - 1;
    EXPECT_THROW(WriteMatrix(w, m), CSwfError);
    m = SMatrix{};
    m.scaleX = 16384.0;  // 2^30 in 16.16
    EXPECT_THROW(WriteMatrix(w, m), CSwfError);
    m.scaleX = 16383.99;
    EXPECT_NO_THROW(WriteMatrix(w, m));
    m.rotateSkew1 = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(WriteMatrix(w, m), CSwfError);

    SColorTransform t;
    t.greenMult = 64.0;  // 16384 in 8.8: past the 15-bit field
    EXPECT_THROW(WriteColorTransform(w, t), CSwfError);
    t.greenMult = -64.0;
    EXPECT_NO_THROW(WriteColorTransform(w, t));
    t = SColorTransform{};
    t.alphaAdd = 16384;
    EXPECT_THROW(WriteColorTransform(w, t), CSwfError);
}

TEST(Encoders, RoundTripThroughAnIndependentReader)
{
    std::mt19937 random(11);
    std::uniform_int_distribution<int32_t> twips(-(1 << 30), (1 << 30) - 1);
    std::uniform_int_distribution<int> bits(0, 30);
    std::uniform_real_distribution<double> factor(-200.0, 200.0);
    std::uniform_int_distribution<int32_t> addTerm(-16384, 16383);
    std::uniform_real_distribution<double> mult(-64.0, 63.99);
    auto spread = [&](int32_t v) { return v >> bits(random); };  // small and large values

    for (int i = 0; i < 300; ++i) {
        const SRect rect{spread(twips(random)), spread(twips(random)), spread(twips(random)), spread(twips(random))};
        SMatrix m;
        if (i % 3)
            m.scaleX = factor(random), m.scaleY = factor(random) / (1 + i % 7);
        if (i % 4)
            m.rotateSkew0 = factor(random), m.rotateSkew1 = -factor(random);
        m.translateX = spread(twips(random));
        m.translateY = spread(twips(random));
        SColorTransform t;
        if (i % 2)
            t.redMult = mult(random), t.alphaMult = mult(random);
        if (i % 5)
            t.greenAdd = addTerm(random), t.alphaAdd = addTerm(random) >> bits(random);

        CBitWriter w;
        WriteRect(w, rect);
        WriteMatrix(w, m);
        WriteColorTransform(w, t);
        swfkit_test::CBitReader r(w.Bytes());
        const auto rr = swfkit_test::ReadRect(r);
        EXPECT_EQ(rr.xMin, rect.xMin);
        EXPECT_EQ(rr.xMax, rect.xMax);
        EXPECT_EQ(rr.yMin, rect.yMin);
        EXPECT_EQ(rr.yMax, rect.yMax);
        const auto mr = swfkit_test::ReadMatrix(r);
        EXPECT_EQ(mr.scaleX, Fixed(m.scaleX, 16));
        EXPECT_EQ(mr.scaleY, Fixed(m.scaleY, 16));
        EXPECT_EQ(mr.rotate0, Fixed(m.rotateSkew0, 16));
        EXPECT_EQ(mr.rotate1, Fixed(m.rotateSkew1, 16));
        EXPECT_EQ(mr.translateX, m.translateX);
        EXPECT_EQ(mr.translateY, m.translateY);
        const auto tr = swfkit_test::ReadCxform(r);
        EXPECT_EQ(tr.mult[0], Fixed(t.redMult, 8));
        EXPECT_EQ(tr.mult[1], 256);
        EXPECT_EQ(tr.mult[3], Fixed(t.alphaMult, 8));
        EXPECT_EQ(tr.add[1], t.greenAdd);
        EXPECT_EQ(tr.add[3], t.alphaAdd);
        EXPECT_TRUE(r.AtEnd());
    }
}
