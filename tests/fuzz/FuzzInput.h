#pragma once
// Reading a fuzz input as the values a program is handed: bytes, ints and doubles, the doubles
// mostly the ones that break arithmetic.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace quillo_fuzz {

// Reads the input front to back; past its end every read gives zeros.
class CInput {
public:
    CInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    std::uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }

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

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

}  // namespace quillo_fuzz
