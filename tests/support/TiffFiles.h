#pragma once
// TIFF files written by libtiff for the tests and benchmarks of pictures: of any size, in one
// strip, in strips of a few rows or in tiles, compressed or not, of 1, 8 or 16 bits a sample,
// grey, RGB or palette, with or without alpha, in packed or separate planes, with an
// Orientation field; and the rows of a picture of four coloured quarters, with the corners
// viewers show of it in each orientation. A file that libtiff cannot write comes back empty.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <tiffio.h>
#include <vector>

namespace quillo_test {

struct STiffLayout {
    uint16_t photometric = PHOTOMETRIC_RGB;
    // Samples a pixel, alpha included.
    uint16_t samples = 3;
    uint16_t bits = 8;
    // The kind of the last sample (EXTRASAMPLE_ASSOCALPHA, EXTRASAMPLE_UNASSALPHA), 0 for none.
    uint16_t alpha = 0;
    uint16_t compression = COMPRESSION_NONE;
    uint16_t orientation = ORIENTATION_TOPLEFT;
    uint16_t planar = PLANARCONFIG_CONTIG;
    // Rows a strip; 0 for the whole picture in one strip.
    uint32_t rowsPerStrip = 0;
    // Tiles of this size (multiples of 16) when given, instead of strips.
    uint32_t tileWidth = 0, tileHeight = 0;
    // A palette's red, green and blue values (2^bits each, one after the other).
    std::vector<uint16_t> colourMap;
};

// Fills the samples of row y: width × samples values, each below 2^bits.
using TiffRow = std::function<void(uint32_t y, std::vector<uint16_t>& samples)>;

namespace tiff_detail {

// Sample `s` of a row's samples (pixel after pixel) packed as a plane or a packed row stores it:
// bits 1 to 8 a byte's bits from the top, 16 in the machine's order (libtiff swaps them).
inline void Pack(const std::vector<uint16_t>& samples, uint16_t bits, size_t step, size_t first, uint8_t* to)
{
    if (bits == 16) {
        for (size_t i = first, k = 0; i < samples.size(); i += step, ++k)
            reinterpret_cast<uint16_t*>(to)[k] = samples[i];
        return;
    }
    uint32_t at = 0;
    for (size_t i = first; i < samples.size(); i += step, at += bits) {
        if (at % 8 == 0)
            to[at / 8] = 0;
        to[at / 8] |= uint8_t(samples[i] << (8 - bits - at % 8));
    }
}

}  // namespace tiff_detail

// Writes the picture of width × height whose rows `row` gives into a TIFF at path, laid out as
// `layout` says, and answers its bytes.
inline std::string TiffFile(const std::filesystem::path& path, uint32_t width, uint32_t height,
                            const STiffLayout& layout, const TiffRow& row)
{
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    if (!tif)
        return std::string();
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, layout.samples);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, layout.bits);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, layout.photometric);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, layout.planar);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, layout.compression);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, layout.orientation);
    if (layout.alpha) {
        const uint16_t kinds[1] = {layout.alpha};
        TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, kinds);
    }
    if (!layout.colourMap.empty()) {
        const size_t n = layout.colourMap.size() / 3;
        std::vector<uint16_t> map = layout.colourMap;
        TIFFSetField(tif, TIFFTAG_COLORMAP, map.data(), map.data() + n, map.data() + 2 * n);
    }
    const bool tiled = layout.tileWidth > 0 && layout.tileHeight > 0;
    if (tiled) {
        TIFFSetField(tif, TIFFTAG_TILEWIDTH, layout.tileWidth);
        TIFFSetField(tif, TIFFTAG_TILELENGTH, layout.tileHeight);
    } else {
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, layout.rowsPerStrip ? layout.rowsPerStrip : height);
    }
    const bool separate = layout.planar == PLANARCONFIG_SEPARATE;
    const unsigned planes = separate ? layout.samples : 1;
    const size_t step = separate ? layout.samples : 1;
    // The bytes of one row of one plane: all samples when packed.
    const uint32_t across = tiled ? layout.tileWidth : width;
    const size_t rowBytes = (size_t(across) * (separate ? 1 : layout.samples) * layout.bits + 7) / 8;
    std::vector<uint16_t> samples(size_t(width) * layout.samples);
    bool ok = true;
    if (!tiled) {
        std::vector<uint8_t> packed(rowBytes);
        // Separate planes are written plane after plane, each row asked again.
        for (unsigned plane = 0; plane < planes && ok; ++plane)
            for (uint32_t y = 0; y < height && ok; ++y) {
                row(y, samples);
                tiff_detail::Pack(samples, layout.bits, separate ? step : 1, separate ? plane : 0, packed.data());
                ok = TIFFWriteScanline(tif, packed.data(), y, uint16_t(plane)) >= 0;
            }
    } else {
        // A band of tile rows, padded past the picture with the samples of its last column.
        std::vector<uint8_t> band(size_t(layout.tileHeight) * rowBytes * planes);
        std::vector<uint16_t> padded(size_t(across) * layout.samples);
        for (uint32_t y0 = 0; y0 < height && ok; y0 += layout.tileHeight) {
            for (uint32_t x0 = 0; x0 < width && ok; x0 += layout.tileWidth) {
                for (uint32_t r = 0; r < layout.tileHeight; ++r) {
                    row(std::min(y0 + r, height - 1), samples);
                    for (uint32_t c = 0; c < across; ++c)
                        for (unsigned s = 0; s < layout.samples; ++s)
                            padded[size_t(c) * layout.samples + s] =
                                samples[size_t(std::min(x0 + c, width - 1)) * layout.samples + s];
                    for (unsigned plane = 0; plane < planes; ++plane)
                        tiff_detail::Pack(padded, layout.bits, separate ? step : 1, separate ? plane : 0,
                                          band.data() + (size_t(plane) * layout.tileHeight + r) * rowBytes);
                }
                for (unsigned plane = 0; plane < planes && ok; ++plane)
                    ok = TIFFWriteTile(tif, band.data() + size_t(plane) * layout.tileHeight * rowBytes, x0, y0, 0,
                                       uint16_t(plane)) >= 0;
            }
        }
    }
    TIFFClose(tif);
    if (!ok)
        return std::string();
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The colours of the four quarters of FourQuarters, as stored: top left red, top right green,
// bottom left blue, bottom right white.
struct SQuarterColours {
    uint8_t topLeft[3] = {255, 0, 0};
    uint8_t topRight[3] = {0, 255, 0};
    uint8_t bottomLeft[3] = {0, 0, 255};
    uint8_t bottomRight[3] = {255, 255, 255};
};

// The colours (0xRRGGBB) at the corners of FourQuarters as viewers show it with each
// orientation, worked out from what each says of where the stored first row and first column
// go; width and height are swapped for 5 to 8.
struct SShownCorners {
    uint16_t orientation;
    uint32_t topLeft, topRight, bottomLeft, bottomRight;
};
inline const SShownCorners kShownCorners[] = {
    {ORIENTATION_TOPLEFT, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF},   // as stored
    {ORIENTATION_TOPRIGHT, 0x00FF00, 0xFF0000, 0xFFFFFF, 0x0000FF},  // mirrored left to right
    {ORIENTATION_BOTRIGHT, 0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000},  // turned half round
    {ORIENTATION_BOTLEFT, 0x0000FF, 0xFFFFFF, 0xFF0000, 0x00FF00},   // mirrored top to bottom
    {ORIENTATION_LEFTTOP, 0xFF0000, 0x0000FF, 0x00FF00, 0xFFFFFF},   // rows become columns, left to right
    {ORIENTATION_RIGHTTOP, 0x0000FF, 0xFF0000, 0xFFFFFF, 0x00FF00},  // a quarter turn clockwise
    {ORIENTATION_RIGHTBOT, 0xFFFFFF, 0x00FF00, 0x0000FF, 0xFF0000},  // transposed across the other diagonal
    {ORIENTATION_LEFTBOT, 0x00FF00, 0xFFFFFF, 0xFF0000, 0x0000FF},   // a quarter turn anticlockwise
};

// The rows of an 8-bit RGB picture of width × height in four coloured quarters.
inline TiffRow FourQuarters(uint32_t width, uint32_t height)
{
    return [width, height](uint32_t y, std::vector<uint16_t>& samples) {
        static const SQuarterColours colours;
        for (uint32_t x = 0; x < width; ++x) {
            const bool right = x >= width / 2, bottom = y >= height / 2;
            const uint8_t* c = bottom ? (right ? colours.bottomRight : colours.bottomLeft)
                                      : (right ? colours.topRight : colours.topLeft);
            for (int s = 0; s < 3; ++s)
                samples[size_t(x) * 3 + s] = c[s];
        }
    };
}

}  // namespace quillo_test
