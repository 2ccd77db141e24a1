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

int WidestSigned(std::initializer_list<int32_t> values)
{
    int bits = 0;
    for (int32_t v : values)
        bits = std::max(bits, CBitWriter::SignedBits(v));
    return bits;
}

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
    out.WriteUB(1, present);
    if (!present)
        return;
    const int n = WidestSigned({a, b});
    out.WriteUB(5, n);
    out.WriteFB(n, a);
    out.WriteFB(n, b);
}

}  // namespace

int32_t ToFixed(double value, int fractionBits, int maxBits, const char* what)
{
    const double scaled = std::floor(value * std::ldexp(1.0, fractionBits) + 0.5);
    const double limit = std::ldexp(1.0, maxBits - 1);
    if (!(scaled >= -limit && scaled < limit))  // also refuses NaN
        throw CSwfError(std::string(what) + " " + std::to_string(value) + " is out of range");
    return static_cast<int32_t>(scaled);
}

void WriteRGB(CBitWriter& out, const SColor& color)
{
    out.WriteU8(color.red);
    out.WriteU8(color.green);
    out.WriteU8(color.blue);
}

void WriteRGBA(CBitWriter& out, const SColor& color)
{
    WriteRGB(out, color);
    out.WriteU8(color.alpha);
}

void WriteRect(CBitWriter& out, const SRect& rect)
{
    const int n = CheckedWidth({rect.xMin, rect.xMax, rect.yMin, rect.yMax}, kMaxBits5, "rectangle");
    out.Align();
    out.WriteUB(5, n);
    out.WriteSB(n, rect.xMin);
    out.WriteSB(n, rect.xMax);
    out.WriteSB(n, rect.yMin);
    out.WriteSB(n, rect.yMax);
    out.Align();
}

void WriteMatrix(CBitWriter& out, const SMatrix& matrix)
{
    const int32_t one = 1 << 16;
    const int32_t sx = ToFixed(matrix.scaleX, 16, kMaxBits5, "matrix scale");
    const int32_t sy = ToFixed(matrix.scaleY, 16, kMaxBits5, "matrix scale");
    const int32_t r0 = ToFixed(matrix.rotateSkew0, 16, kMaxBits5, "matrix rotate-skew term");
    const int32_t r1 = ToFixed(matrix.rotateSkew1, 16, kMaxBits5, "matrix rotate-skew term");

    out.Align();
    WriteOptionalFixedPair(out, sx != one || sy != one, sx, sy);
    WriteOptionalFixedPair(out, r0 != 0 || r1 != 0, r0, r1);
    const int n = CheckedWidth({matrix.translateX, matrix.translateY}, kMaxBits5, "matrix translation");
    out.WriteUB(5, n);
    out.WriteSB(n, matrix.translateX);
    out.WriteSB(n, matrix.translateY);
    out.Align();
}

void WriteColorTransform(CBitWriter& out, const SColorTransform& t)
{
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
    int n = 0;
    if (hasMult)
        n = std::max(n, WidestSigned({mult[0], mult[1], mult[2], mult[3]}));
    if (hasAdd)
        n = std::max(n, CheckedWidth({add[0], add[1], add[2], add[3]}, kMaxBits4, "colour add term"));

    out.Align();
    out.WriteUB(1, hasAdd);
    out.WriteUB(1, hasMult);
    out.WriteUB(4, n);
    if (hasMult)
        for (int32_t m : mult)
            out.WriteSB(n, m);
    if (hasAdd)
        for (int32_t a : add)
            out.WriteSB(n, a);
    out.Align();
}

}  // namespace NSwfKit
