#pragma once
// A frame as the player drew it: the PNG the browser captured and its pixels, with a probe that
// compares a pixel to an expected colour within a tolerance for GoogleTest.

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace quillo_test {

struct SRgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const SRgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
std::ostream& operator<<(std::ostream& out, const SRgb& c);

class CFrameImage {
public:
    CFrameImage() = default;
    // Throws std::runtime_error when the file cannot be read as a PNG.
    static CFrameImage FromPngFile(const std::filesystem::path& file);

    bool Empty() const { return m_width == 0 || m_height == 0; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The colour at (x, y), pixels from the top-left corner; black outside the image.
    SRgb At(int x, int y) const;

    const std::vector<uint8_t>& Png() const { return m_png; }
    // Writes the captured PNG, for a person to look at.
    void SavePng(const std::filesystem::path& file) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_rgba;
    std::vector<uint8_t> m_png;
};

// Succeeds when every channel of the pixel at (x, y) is within `tolerance` of `expected`.
testing::AssertionResult PixelNear(const CFrameImage& image, int x, int y, SRgb expected, int tolerance);

}  // namespace quillo_test
