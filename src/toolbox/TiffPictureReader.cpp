#include "toolbox/TiffPictureReader.h"

#include "toolbox/PictureHeader.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <tiffio.h>
#include <vector>

namespace {

// The bytes libtiff reads, in memory.
struct STiffBytes {
    const uint8_t* data;
    toff_t size;
    toff_t at = 0;
};

tsize_t ReadTiffBytes(thandle_t handle, tdata_t buffer, tsize_t n)
{
    auto& bytes = *static_cast<STiffBytes*>(handle);
    if (n <= 0 || bytes.at >= bytes.size)
        return 0;
    const toff_t take = std::min<toff_t>(toff_t(n), bytes.size - bytes.at);
    std::memcpy(buffer, bytes.data + bytes.at, size_t(take));
    bytes.at += take;
    return tsize_t(take);
}

tsize_t WriteTiffBytes(thandle_t, tdata_t, tsize_t)
{
    return 0;
}

toff_t SeekTiffBytes(thandle_t handle, toff_t offset, int whence)
{
    auto& bytes = *static_cast<STiffBytes*>(handle);
    const toff_t from = whence == SEEK_CUR ? bytes.at : whence == SEEK_END ? bytes.size : 0;
    bytes.at = from + offset;
    return bytes.at;
}

int CloseTiffBytes(thandle_t)
{
    return 0;
}

toff_t TiffBytesSize(thandle_t handle)
{
    return static_cast<STiffBytes*>(handle)->size;
}

int MapTiffBytes(thandle_t handle, tdata_t* base, toff_t* size)
{
    const auto& bytes = *static_cast<STiffBytes*>(handle);
    *base = const_cast<uint8_t*>(bytes.data);
    *size = bytes.size;
    return 1;
}

void UnmapTiffBytes(thandle_t, tdata_t, toff_t) {}

// libtiff's complaints: the caller says what went wrong.
int QuietTiff(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

struct STiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

// Copies rows of libtiff's raster (ABGR words, bottom row first, `stride` words apart) into
// the image at (x, y): `width` × `height` pixels, `below` rows of the raster under them.
void CopyRaster(const std::vector<uint32_t>& raster, uint32_t stride, uint32_t below, uint32_t x, uint32_t y,
                uint32_t width, uint32_t height, wxImage& image)
{
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    const size_t imageWidth = size_t(image.GetWidth());
    for (uint32_t row = 0; row < height; ++row) {
        const uint32_t* from = raster.data() + size_t(below + height - 1 - row) * stride;
        const size_t at = (size_t(y) + row) * imageWidth + x;
        unsigned char* to = rgb + at * 3;
        for (uint32_t i = 0; i < width; ++i) {
            *to++ = static_cast<unsigned char>(TIFFGetR(from[i]));
            *to++ = static_cast<unsigned char>(TIFFGetG(from[i]));
            *to++ = static_cast<unsigned char>(TIFFGetB(from[i]));
        }
        if (alpha) {
            for (uint32_t i = 0; i < width; ++i)
                alpha[at + i] = static_cast<unsigned char>(TIFFGetA(from[i]));
        }
    }
}

// A strip whose raster would be larger than this is read a row at a time where its rows are
// plain bytes of the picture's colours.
constexpr uint64_t kLargestStripRaster = uint64_t(16) << 20;

// Reads the rows of a picture of 8-bit grey (MINISBLACK, one sample) or RGB (three samples)
// one at a time straight into the image; false when a row cannot be read.
bool ReadPlainRows(TIFF* tif, bool grey, wxImage& image)
{
    const tmsize_t lineBytes = TIFFScanlineSize(tif);
    const auto width = uint32_t(image.GetWidth());
    if (lineBytes < tmsize_t(width) * (grey ? 1 : 3))
        return false;
    std::vector<uint8_t> line(static_cast<size_t>(lineBytes));
    unsigned char* rgb = image.GetData();
    for (uint32_t y = 0; y < uint32_t(image.GetHeight()); ++y) {
        if (TIFFReadScanline(tif, line.data(), y, 0) < 0)
            return false;
        unsigned char* to = rgb + size_t(y) * width * 3;
        if (grey) {
            for (uint32_t x = 0; x < width; ++x, to += 3)
                to[0] = to[1] = to[2] = line[x];
        } else {
            std::memcpy(to, line.data(), size_t(width) * 3);
        }
    }
    return true;
}

bool DecodeTiff(const uint8_t* data, size_t size, wxImage& image)
{
    STiffBytes bytes{data, toff_t(size)};
    std::unique_ptr<TIFFOpenOptions, void (*)(TIFFOpenOptions*)> options(TIFFOpenOptionsAlloc(), TIFFOpenOptionsFree);
    if (!options)
        return false;
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), QuietTiff, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), QuietTiff, nullptr);
    std::unique_ptr<TIFF, STiffCloser> tiff(TIFFClientOpenExt("picture", "r", &bytes, ReadTiffBytes, WriteTiffBytes,
                                                              SeekTiffBytes, CloseTiffBytes, TiffBytesSize,
                                                              MapTiffBytes, UnmapTiffBytes, options.get()));
    if (!tiff)
        return false;
    TIFF* tif = tiff.get();
    uint32_t width = 0;
    uint32_t height = 0;
    char why[1024];
    if (!TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height) ||
        width == 0 || height == 0 || width > uint32_t(INT32_MAX) || height > uint32_t(INT32_MAX) ||
        !TIFFRGBAImageOK(tif, why))
        return false;
    uint16_t samples = 1;
    uint16_t photometric = 0;
    uint16_t extras = 0;
    uint16_t* extraKinds = nullptr;
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &extras, &extraKinds);
    // As the toolkit's reader decides.
    const bool hasAlpha = (extras >= 1 && extraKinds &&
                           (extraKinds[0] == EXTRASAMPLE_UNSPECIFIED || extraKinds[0] == EXTRASAMPLE_ASSOCALPHA ||
                            extraKinds[0] == EXTRASAMPLE_UNASSALPHA)) ||
                          (extras == 0 && samples == 4 && photometric == PHOTOMETRIC_RGB);
    if (!image.Create(int(width), int(height), false))
        return false;
    if (hasAlpha)
        image.SetAlpha();
    std::vector<uint32_t> raster;
    if (TIFFIsTiled(tif)) {
        uint32_t tileWidth = 0;
        uint32_t tileHeight = 0;
        if (!TIFFGetField(tif, TIFFTAG_TILEWIDTH, &tileWidth) || !TIFFGetField(tif, TIFFTAG_TILELENGTH, &tileHeight) ||
            tileWidth == 0 || tileHeight == 0 || uint64_t(tileWidth) * tileHeight > uint64_t(width) * height)
            return false;
        raster.resize(size_t(tileWidth) * tileHeight);
        for (uint32_t y = 0; y < height; y += tileHeight) {
            for (uint32_t x = 0; x < width; x += tileWidth) {
                if (!TIFFReadRGBATile(tif, x, y, raster.data()))
                    return false;
                const uint32_t rows = std::min(tileHeight, height - y);
                CopyRaster(raster, tileWidth, tileHeight - rows, x, y, std::min(tileWidth, width - x), rows, image);
            }
        }
        return true;
    }
    uint32_t rowsPerStrip = height;
    TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    rowsPerStrip = std::clamp<uint32_t>(rowsPerStrip, 1, height);
    if (uint64_t(rowsPerStrip) * width * 4 > kLargestStripRaster) {
        // A few large strips (a picture in one strip, as some writers make): a row at a time
        // where the rows are the picture's colours as they are.
        uint16_t bits = 0;
        uint16_t planar = 0;
        uint16_t compression = 0;
        TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
        TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
        TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
        const bool grey = photometric == PHOTOMETRIC_MINISBLACK && samples == 1;
        const bool colours = photometric == PHOTOMETRIC_RGB && samples == 3;
        if (bits == 8 && planar == PLANARCONFIG_CONTIG && compression != COMPRESSION_JPEG &&
            compression != COMPRESSION_OJPEG && (grey || colours))
            return ReadPlainRows(tif, grey, image);
    }
    raster.resize(size_t(width) * rowsPerStrip);
    for (uint32_t y = 0; y < height; y += rowsPerStrip) {
        if (!TIFFReadRGBAStrip(tif, y, raster.data()))
            return false;
        CopyRaster(raster, width, 0, 0, y, width, std::min(rowsPerStrip, height - y), image);
    }
    return true;
}

}  // namespace

bool CTiffPictureReader::LoadFile(wxImage* image, wxInputStream& stream, bool, int)
{
    image->Destroy();
    std::vector<uint8_t> kept;
    const auto bytes = NPictureHeader::RestOfStream(stream, kept);
    if (bytes.second == 0 || !DecodeTiff(bytes.first, bytes.second, *image)) {
        image->Destroy();
        return false;
    }
    return true;
}
