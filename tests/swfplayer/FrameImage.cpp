/*
 * Reads a PNG into memory, decodes it with libpng's simplified API and lets GoogleTest compare
 * single pixels with an expected colour. The loader keeps both the file's bytes and the decoded
 * RGBA pixels: probes read the pixels, while saving writes the original bytes back without
 * re-encoding.
 */
#include "swfplayer/FrameImage.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <png.h>
#include <stdexcept>

namespace quillo_test {

std::ostream& operator<<(std::ostream& out, const SRgb& c)
{
    return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

CFrameImage CFrameImage::FromPngFile(const std::filesystem::path& file)
{
    CFrameImage image;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + file.string());
    image.m_png.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());

    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, image.m_png.data(), image.m_png.size()))
        throw std::runtime_error(file.string() + " is not a PNG: " + png.message);
    // Must be set between the two libpng calls: it selects the conversion to four bytes per pixel,
    // and PNG_IMAGE_SIZE depends on it.
    png.format = PNG_FORMAT_RGBA;
    image.m_rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.m_rgba.data(), 0, nullptr)) {
        png_image_free(&png);
        throw std::runtime_error(file.string() + " cannot be decoded: " + png.message);
    }
    image.m_width = static_cast<int>(png.width);
    image.m_height = static_cast<int>(png.height);
    return image;
}

SRgb CFrameImage::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return {};
    // Rows are packed without padding, so in a 400 pixel wide image (100, 50) starts at byte (50 *
    // 400 + 100) * 4 = 80400.
    const uint8_t* p = &m_rgba[(static_cast<size_t>(y) * m_width + x) * 4];
    return {p[0], p[1], p[2]};
}

void CFrameImage::SavePng(const std::filesystem::path& file) const
{
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(m_png.data()), static_cast<std::streamsize>(m_png.size()));
    // A failed open also leaves the stream in a failed state, so this catches it too.
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

testing::AssertionResult PixelNear(const CFrameImage& image, int x, int y, SRgb expected, int tolerance)
{
    // Checked first because At() returns black outside the image, which would match a dark
    // expected colour.
    if (x < 0 || y < 0 || x >= image.Width() || y >= image.Height())
        return testing::AssertionFailure()
               << "(" << x << ", " << y << ") lies outside the " << image.Width() << "x" << image.Height() << " frame";
    const SRgb actual = image.At(x, y);
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << actual << ", expected " << expected
                                       << " within " << tolerance;
}

}  // namespace quillo_test
