#pragma once
// A picture as the video export passes it around: width × height pixels of four bytes (red,
// green, blue, alpha), rows from the top, no padding between rows.

#include "toolbox/Geometry.h"

#include <cstdint>
#include <cstring>
#include <vector>

class CRgbaImage {
public:
    CRgbaImage() = default;
    // A picture of the size filled with the packed colour (red | green << 8 | blue << 16 |
    // alpha << 24). A size that is not positive gives an empty picture.
    explicit CRgbaImage(const luwx::geom::CSizeI& size, std::uint32_t packed = 0xFF000000u) { Reset(size, packed); }

    void Reset(const luwx::geom::CSizeI& size, std::uint32_t packed = 0xFF000000u)
    {
        Resize(size);
        const std::uint8_t bytes[4] = {std::uint8_t(packed), std::uint8_t(packed >> 8), std::uint8_t(packed >> 16),
                                       std::uint8_t(packed >> 24)};
        std::uint8_t* p = m_pixels.data();
        const std::size_t end = m_pixels.size();
        for (std::size_t i = 0; i < end; i += 4)
            std::memcpy(p + i, bytes, 4);
    }

    // The size alone, for a caller that writes every pixel next: the pixels' values are left
    // unspecified (the buffer is reused when it is large enough).
    void Resize(const luwx::geom::CSizeI& size)
    {
        m_size = size.x > 0 && size.y > 0 ? size : luwx::geom::CSizeI(0, 0);
        m_pixels.resize(static_cast<std::size_t>(m_size.x) * m_size.y * 4);
    }

    const luwx::geom::CSizeI& GetSize() const { return m_size; }
    int GetWidth() const { return m_size.x; }
    int GetHeight() const { return m_size.y; }
    bool IsEmpty() const { return m_pixels.empty(); }

    std::uint8_t* GetData() { return m_pixels.data(); }
    const std::uint8_t* GetData() const { return m_pixels.data(); }
    std::uint8_t* GetPixel(int x, int y) { return m_pixels.data() + (static_cast<std::size_t>(y) * m_size.x + x) * 4; }
    const std::uint8_t* GetPixel(int x, int y) const
    {
        return m_pixels.data() + (static_cast<std::size_t>(y) * m_size.x + x) * 4;
    }
    // Bytes from one row to the next.
    int GetStride() const { return m_size.x * 4; }

private:
    luwx::geom::CSizeI m_size;
    std::vector<std::uint8_t> m_pixels;
};
