// The TIFF files of the picture tests and benchmarks, written through libtiff.

#include "support/TiffFile.h"

#include <tiffio.h>
#include <vector>

namespace quillo_test {

bool WriteOneColourTiff(const std::filesystem::path& path, uint32_t side, uint32_t rowsPerStrip, uint8_t red)
{
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    if (!tif)
        return false;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, side);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, side);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    // Interleaved samples let one scanline hold whole RGB pixels.
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
    // Widening side first keeps the product from wrapping at 32 bits. All samples start at 90,
    // then the loop sets each pixel's first: side 2 and red 200 give 200, 90, 90, 200, 90, 90.
    std::vector<uint8_t> row(size_t(side) * 3, 90);
    for (uint32_t x = 0; x < side; ++x)
        row[size_t(x) * 3] = red;
    bool written = true;
    // The same row serves every y; the first failed write ends the loop.
    for (uint32_t y = 0; y < side && written; ++y)
        written = TIFFWriteScanline(tif, row.data(), y, 0) == 1;
    // Runs after a failed write too, to release the handle.
    TIFFClose(tif);
    return written;
}

}  // namespace quillo_test
