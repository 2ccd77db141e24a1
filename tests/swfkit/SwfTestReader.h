#pragma once
// A small SWF reader for the kit's tests: bit fields, the shared value types, shape records
// and the record headers of a file, decoded straight from the format so that what the kit
// writes can be read back and compared with what it was given.

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace swfkit_test {

class CBitReader {
public:
    explicit CBitReader(const std::vector<uint8_t>& bytes, size_t start = 0) : m_bytes(bytes), m_pos(start * 8) {}

    uint32_t UB(int n)
    {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i) {
            if (m_pos / 8 >= m_bytes.size())
                throw std::runtime_error("read past the end");
            v = (v << 1) | ((m_bytes[m_pos / 8] >> (7 - m_pos % 8)) & 1u);
            ++m_pos;
        }
        return v;
    }
    int32_t SB(int n)
    {
        if (n == 0)
            return 0;
        const uint32_t v = UB(n);
        if (n < 32 && (v >> (n - 1)) & 1u)
            return static_cast<int32_t>(v | ~((1u << n) - 1u));
        return static_cast<int32_t>(v);
    }
    void Align() { m_pos = (m_pos + 7) / 8 * 8; }
    uint32_t U8()
    {
        Align();
        return UB(8);
    }
    uint32_t U16()
    {
        const uint32_t lo = U8();
        return lo | (U8() << 8);
    }
    uint32_t U32()
    {
        const uint32_t lo = U16();
        return lo | (U16() << 16);
    }
    std::string String()
    {
        std::string s;
        for (uint32_t c; (c = U8()) != 0;)
            s.push_back(static_cast<char>(c));
        return s;
    }
    size_t BytePos() const { return (m_pos + 7) / 8; }
    bool AtEnd() const { return BytePos() >= m_bytes.size(); }

private:
    const std::vector<uint8_t>& m_bytes;
    size_t m_pos;
};

struct SRectRead {
    int32_t xMin, xMax, yMin, yMax;
};
inline SRectRead ReadRect(CBitReader& r)
{
    r.Align();
    const int n = static_cast<int>(r.UB(5));
    SRectRead rect{r.SB(n), r.SB(n), r.SB(n), r.SB(n)};
    r.Align();
    return rect;
}

// Matrix terms as stored: 16.16 fixed point scale and rotate-skew, twips translation.
struct SMatrixRead {
    int32_t scaleX = 65536, scaleY = 65536, rotate0 = 0, rotate1 = 0, translateX = 0, translateY = 0;
};
inline SMatrixRead ReadMatrix(CBitReader& r)
{
    SMatrixRead m;
    r.Align();
    if (r.UB(1)) {
        const int n = static_cast<int>(r.UB(5));
        m.scaleX = r.SB(n);
        m.scaleY = r.SB(n);
    }
    if (r.UB(1)) {
        const int n = static_cast<int>(r.UB(5));
        m.rotate0 = r.SB(n);
        m.rotate1 = r.SB(n);
    }
    const int n = static_cast<int>(r.UB(5));
    m.translateX = r.SB(n);
    m.translateY = r.SB(n);
    r.Align();
    return m;
}

// Multipliers as 8.8 fixed point, add terms as stored.
struct SCxformRead {
    int32_t mult[4] = {256, 256, 256, 256};
    int32_t add[4] = {0, 0, 0, 0};
};
inline SCxformRead ReadCxform(CBitReader& r)
{
    SCxformRead c;
    r.Align();
    const bool hasAdd = r.UB(1);
    const bool hasMult = r.UB(1);
    const int n = static_cast<int>(r.UB(4));
    if (hasMult)
        for (int32_t& m : c.mult)
            m = r.SB(n);
    if (hasAdd)
        for (int32_t& a : c.add)
            a = r.SB(n);
    r.Align();
    return c;
}

// One decoded shape record: a style change (with the pen position after it) or an edge
// (with the pen position after it and, for curves, the absolute control point).
struct SShapeStep {
    enum EKind { Style, Straight, Curved } kind;
    bool moved = false;
    int fill0 = -1, fill1 = -1, line = -1;  // -1: not selected by this record
    int newFillStyles = -1;                 // count of a new fill-style array, -1 if none
    int64_t x = 0, y = 0;                   // pen after the record
    int64_t controlX = 0, controlY = 0;
    int numBits = 0;  // bits of the edge's delta fields
};

// Skips one FILLSTYLE as DefineShape3 writes it.
inline void SkipFillStyle(CBitReader& r)
{
    const uint32_t type = r.U8();
    if (type == 0x00) {
        r.U32();
    } else if (type == 0x10 || type == 0x12) {
        ReadMatrix(r);
        const uint32_t count = r.U8() & 0x0F;
        for (uint32_t i = 0; i < count; ++i) {
            r.U8();
            r.U32();
        }
    } else if (type >= 0x40 && type <= 0x43) {
        r.U16();
        ReadMatrix(r);
    } else {
        throw std::runtime_error("unknown fill style type");
    }
}

inline int SkipFillStyles(CBitReader& r)
{
    int count = static_cast<int>(r.U8());
    if (count == 0xFF)
        count = static_cast<int>(r.U16());
    for (int i = 0; i < count; ++i)
        SkipFillStyle(r);
    return count;
}

// Shape records up to and including the end record.
inline std::vector<SShapeStep> ReadShapeRecords(CBitReader& r, int fillBits, int lineBits)
{
    std::vector<SShapeStep> steps;
    int64_t x = 0, y = 0;
    for (;;) {
        SShapeStep s{};
        if (r.UB(1) == 0) {
            const uint32_t flags = r.UB(5);
            if (flags == 0)
                break;
            s.kind = SShapeStep::Style;
            if (flags & 0x01) {
                const int n = static_cast<int>(r.UB(5));
                x = r.SB(n);
                y = r.SB(n);
                s.moved = true;
            }
            if (flags & 0x02)
                s.fill0 = static_cast<int>(r.UB(fillBits));
            if (flags & 0x04)
                s.fill1 = static_cast<int>(r.UB(fillBits));
            if (flags & 0x08)
                s.line = static_cast<int>(r.UB(lineBits));
            if (flags & 0x10) {
                s.newFillStyles = SkipFillStyles(r);
                const int lines = static_cast<int>(r.U8());
                if (lines != 0)
                    throw std::runtime_error("line styles are not expected");
                fillBits = static_cast<int>(r.UB(4));
                lineBits = static_cast<int>(r.UB(4));
            }
        } else if (r.UB(1) == 1) {
            s.kind = SShapeStep::Straight;
            s.numBits = static_cast<int>(r.UB(4)) + 2;
            if (r.UB(1)) {
                x += r.SB(s.numBits);
                y += r.SB(s.numBits);
            } else if (r.UB(1)) {
                y += r.SB(s.numBits);
            } else {
                x += r.SB(s.numBits);
            }
        } else {
            s.kind = SShapeStep::Curved;
            s.numBits = static_cast<int>(r.UB(4)) + 2;
            s.controlX = x + r.SB(s.numBits);
            s.controlY = y + r.SB(s.numBits);
            x = s.controlX + r.SB(s.numBits);
            y = s.controlY + r.SB(s.numBits);
        }
        s.x = x;
        s.y = y;
        steps.push_back(s);
    }
    r.Align();
    return steps;
}

struct STagRead {
    uint16_t code;
    bool longHeader;
    std::vector<uint8_t> body;
};

// Records from byte offset start up to and including the first End.
inline std::vector<STagRead> ReadTags(const std::vector<uint8_t>& bytes, size_t start)
{
    std::vector<STagRead> tags;
    CBitReader r(bytes, start);
    for (;;) {
        const uint32_t word = r.U16();
        STagRead t{static_cast<uint16_t>(word >> 6), (word & 0x3F) == 0x3F, {}};
        const uint32_t length = t.longHeader ? r.U32() : (word & 0x3F);
        const size_t at = r.BytePos();
        if (at + length > bytes.size())
            throw std::runtime_error("record runs past the end");
        t.body.assign(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + length));
        for (uint32_t i = 0; i < length; ++i)
            r.U8();
        tags.push_back(t);
        if (t.code == 0)
            return tags;
    }
}

// Bytes from a string of hex digits; spaces are ignored.
inline std::vector<uint8_t> Hex(const std::string& text)
{
    std::vector<uint8_t> out;
    std::string digits;
    for (char c : text)
        if (c != ' ')
            digits.push_back(c);
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoul(digits.substr(i, 2), nullptr, 16)));
    return out;
}

// The parts one after the other.
inline std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Bytes from a string of '0'/'1' digits (spaces ignored), the last byte padded with zeros.
inline std::vector<uint8_t> Bits(const std::string& text)
{
    std::vector<uint8_t> out;
    int n = 0;
    for (char c : text) {
        if (c == ' ')
            continue;
        if (n % 8 == 0)
            out.push_back(0);
        if (c == '1')
            out.back() |= static_cast<uint8_t>(0x80 >> (n % 8));
        ++n;
    }
    return out;
}

}  // namespace swfkit_test
