/*
 * Packs colours, rectangles, matrices and colour transforms into the fields of the file. The three
 * bit-packed structures first work out their fixed-point values and widths, which is where a bad
 * value throws, and only then touch the writer, so a refused value leaves nothing half written.
 * Each of them aligns before its first bit and after its last. ToFixed bounds the factors, and
 * CheckedWidth the plain integers.
 */
#include "swfkit/SwfTypes.h"

#include "swfkit/BitWriter.h"
#include "swfkit/SwfError.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

namespace NSwfKit {

namespace {

// Bit counts of RECT, MATRIX and CXFORMWITHALPHA are stored in 5 or 4 bits.
constexpr int kMaxBits5 = 31;
constexpr int kMaxBits4 = 15;

// The values share one stored width, so the one needing the most bits decides it.
int WidestSigned(std::initializer_list<int32_t> values)
{
    int bits = 0;
    for (int32_t v : values)
        bits = std::max(bits, CBitWriter::SignedBits(v));
    return bits;
}

// Needed for integers that reach the writer unscaled: an int32_t can take 32 bits, while a 5-bit
// count states at most 31.
int CheckedWidth(std::initializer_list<int32_t> values, int maxBits, const char* what)
{
    const int bits = WidestSigned(values);
    if (bits > maxBits)
        throw CSwfError(std::string(what) + " is out of range for its field");
    return bits;
}

// The scale or the rotate-skew part of a MATRIX: a flag, and when set the width and both terms.
void WriteOptionalFixedPair(CBitWriter& out, bool present, int32_t a, int32_t b)
{
    using W = CBitWriter;
    // Without the flag no width or terms follow, and the reader takes the defaults.
    if (!present) {
        out.WriteBits(1, 0);
        return;
    }
    // The flag, the width (5 bits) and the first term; the second.
    const int n = WidestSigned({a, b});
    // From the top: flag at bit 5 + n, width in the five bits below, the term in the low n. A
    // scale of 2.0 is 131072 and takes 19 signed bits, so this writes 25. ToFixed has held n to
    // 31, so at most 37 bits go out, which is why the shifts are 64-bit.
    out.WriteBits(6 + n, (uint64_t(1) << (5 + n)) | (uint64_t(n) << n) | W::Field(a, n));
    out.WriteBits(n, W::Field(b, n));
}

}  // namespace

void ThrowFixedOutOfRange(double value, const char* what)
{
    throw CSwfError(std::string(what) + " " + std::to_string(value) + " is out of range");
}

void WriteRGB(CBitWriter& out, const SColor& color)
{
    out.WriteU8(color.red);
    out.WriteU8(color.green);
    out.WriteU8(color.blue);
}

void WriteRGBA(CBitWriter& out, const SColor& color)
{
    const uint8_t bytes[4] = {color.red, color.green, color.blue, color.alpha};
    out.WriteBytes(bytes, 4);
}

void WriteRect(CBitWriter& out, const SRect& rect)
{
    using W = CBitWriter;
    // Edges 0, 200, 0 and 100 need 9 bits for the 200: 5 + 4 * 9 = 41 bits, padded to 6 bytes.
    const int n = CheckedWidth({rect.xMin, rect.xMax, rect.yMin, rect.yMax}, kMaxBits5, "rectangle");
    out.Align();
    // The width (5 bits) and x min; x max, y min, y max.
    out.WriteBits(5 + n, (uint64_t(n) << n) | W::Field(rect.xMin, n));
    out.WriteBits(n, W::Field(rect.xMax, n));
    out.WriteBits(n, W::Field(rect.yMin, n));
    out.WriteBits(n, W::Field(rect.yMax, n));
    out.Align();
}

void WriteMatrix(CBitWriter& out, const SMatrix& matrix)
{
    using W = CBitWriter;
    // 1.0 in 16.16. The terms are compared after rounding, so a scale of 1.000001 also becomes
    // 65536 and counts as no scale.
    const int32_t one = 1 << 16;
    const int32_t sx = ToFixed(matrix.scaleX, 16, kMaxBits5, "matrix scale");
    const int32_t sy = ToFixed(matrix.scaleY, 16, kMaxBits5, "matrix scale");
    const int32_t r0 = ToFixed(matrix.rotateSkew0, 16, kMaxBits5, "matrix rotate-skew term");
    const int32_t r1 = ToFixed(matrix.rotateSkew1, 16, kMaxBits5, "matrix rotate-skew term");
    const int n = CheckedWidth({matrix.translateX, matrix.translateY}, kMaxBits5, "matrix translation");

    out.Align();
    // One scale differing from 1 is enough to write both, as the flag covers the pair.
    WriteOptionalFixedPair(out, sx != one || sy != one, sx, sy);
    WriteOptionalFixedPair(out, r0 != 0 || r1 != 0, r0, r1);
    // The translation has no flag; its width is written even when both terms are zero.
    out.WriteBits(5 + n, (uint64_t(n) << n) | W::Field(matrix.translateX, n));
    out.WriteBits(n, W::Field(matrix.translateY, n));
    out.Align();
}

void WriteColorTransform(CBitWriter& out, const SColorTransform& t)
{
    using W = CBitWriter;
    const int32_t one = 1 << 8;
    const int32_t mult[4] = {
        ToFixed(t.redMult, 8, kMaxBits4, "colour multiplier"),
        ToFixed(t.greenMult, 8, kMaxBits4, "colour multiplier"),
        ToFixed(t.blueMult, 8, kMaxBits4, "colour multiplier"),
        ToFixed(t.alphaMult, 8, kMaxBits4, "colour multiplier"),
    };
    const int32_t add[4] = {t.redAdd, t.greenAdd, t.blueAdd, t.alphaAdd};

    const bool hasMult = std::any_of(mult, mult + 4, [](int32_t m) { return m != one; });
    const bool hasAdd = std::any_of(add, add + 4, [](int32_t a) { return a != 0; });
    // Only the groups that will be written count towards the width. With a red multiplier of 0.5
    // and the rest at 1.0, the terms are 128 and three times 256, so n is 10 and the whole takes 6
    // + 40 bits, or 6 bytes. An identity transform keeps n at 0 and comes out as a single zero
    // byte.
    int n = 0;
    if (hasMult)
        n = std::max(n, WidestSigned({mult[0], mult[1], mult[2], mult[3]}));
    // The multipliers were already held to 15 bits by ToFixed; the add terms are raw integers and
    // are checked here, the limits being -16384 and 16383.
    if (hasAdd)
        n = std::max(n, CheckedWidth({add[0], add[1], add[2], add[3]}, kMaxBits4, "colour add term"));

    // The flags and the width, then the terms in pairs (at most 30 bits each).
    const auto pair = [&](int32_t a, int32_t b) { out.WriteBits(2 * n, (W::Field(a, n) << n) | W::Field(b, n)); };
    out.Align();
    // The add flag stands above the multiplier flag, yet the multiplier terms come first below.
    out.WriteBits(6, (uint64_t(hasAdd) << 5) | (uint64_t(hasMult) << 4) | uint64_t(n));
    if (hasMult) {
        pair(mult[0], mult[1]);
        pair(mult[2], mult[3]);
    }
    if (hasAdd) {
        pair(add[0], add[1]);
        pair(add[2], add[3]);
    }
    out.Align();
}

}  // namespace NSwfKit
