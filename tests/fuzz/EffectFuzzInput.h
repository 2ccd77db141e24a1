#pragma once
// What the fuzz programs of the effect modules share: a call made from arbitrary bytes, as a
// damaged document or a confused host would make it (property values that are NaN, infinite
// or huge, letter indexes beyond the count, any phase, time, matrix and page), and the check
// that stops the program when an effect answers something it must not.

#include "effects/LUEffect.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace effect_fuzz {

// Reads the input front to back; past its end every read gives zeros.
class CInput {
public:
    CInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    std::uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }

    // Whether every byte has been read.
    bool AtEnd() const { return m_pos >= m_size; }

    std::int32_t Int()
    {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | Byte();
        std::int32_t out;
        std::memcpy(&out, &v, sizeof out);
        return out;
    }

    // Mostly the values that break arithmetic, sometimes raw bits, sometimes ordinary numbers.
    double Number()
    {
        switch (Byte() % 10) {
        case 0:
            return std::numeric_limits<double>::quiet_NaN();
        case 1:
            return std::numeric_limits<double>::infinity();
        case 2:
            return -std::numeric_limits<double>::infinity();
        case 3:
            return (Byte() & 1 ? -1 : 1) * std::numeric_limits<double>::max();
        case 4:
            return (Byte() & 1 ? -1 : 1) * std::numeric_limits<double>::denorm_min();
        case 5: {
            std::uint64_t bits = 0;
            for (int i = 0; i < 8; ++i)
                bits = (bits << 8) | Byte();
            double out;
            std::memcpy(&out, &bits, sizeof out);
            return out;
        }
        case 6:
            return Int();
        default:
            return (std::int8_t(Byte())) / 8.0;
        }
    }

    // One of the ids the effects read (by its place in ids), or any id.
    int PropertyId(const std::vector<int>& ids)
    {
        const std::uint8_t pick = Byte();
        return pick < ids.size() ? ids[pick] : Int();
    }

    std::map<int, double> Properties(const std::vector<int>& ids)
    {
        std::map<int, double> props;
        for (int n = Byte() % 12; n > 0; --n) {
            const int id = PropertyId(ids);
            props[id] = Number();
        }
        return props;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

// One call of every kind an effect answers: the call properties, and the wizard answers and
// page size of a new unit.
struct SCall {
    wxLUEffectTypes::Properties_t properties;
    std::vector<int> answers;
    wxSize pageSize;
};

// The call read from the input, property ids picked from ids.
inline SCall ReadCall(CInput& in, const std::vector<int>& ids)
{
    SCall call;
    auto& p = call.properties;
    p.phase = in.Byte() % 4 == 0 ? in.Int() : int(in.Byte() % 3) - 1;
    p.letterIndex = in.Int();
    p.letterCount = in.Byte() % 2 ? int(in.Byte()) : in.Int();
    p.frame = in.Int();
    p.length = in.Int();
    p.time = in.Number();
    // Values read one statement at a time: the order of function arguments is not fixed.
    const int pageWidth = in.Int();
    p.pageSize = luwx::geom::CSizeI(pageWidth, in.Int());
    double m[6];
    for (double& entry : m)
        entry = in.Number();
    p.matrix = luwx::geom::C2DMatrix(m[0], m[1], m[2], m[3], m[4], m[5]);
    p.itemProps = in.Properties(ids);
    p.sfxProps = in.Properties(ids);

    for (int n = in.Byte() % 8; n > 0; --n)
        call.answers.push_back(in.Byte() % 4 == 0 ? in.Int() : in.Byte() % 40);
    const int width = in.Int();
    call.pageSize = wxSize(width, in.Int());
    return call;
}

// Stops the program (a finding) unless the condition holds.
inline void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// Every number of the matrix that the application reads is finite.
inline void RequireFinite(const luwx::geom::C2DMatrix& m)
{
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            Require(std::isfinite(m.at(r, c)));
}

}  // namespace effect_fuzz
