#include "toolbox/TiffPictureReader.h"

#include "toolbox/PictureHeader.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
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

using TiffPtr = std::unique_ptr<TIFF, STiffCloser>;

// libtiff opened on the bytes, quiet; null when they are no TIFF it can read.
TiffPtr OpenTiff(STiffBytes& bytes)
{
    std::unique_ptr<TIFFOpenOptions, void (*)(TIFFOpenOptions*)> options(TIFFOpenOptionsAlloc(), TIFFOpenOptionsFree);
    if (!options)
        return nullptr;
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), QuietTiff, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), QuietTiff, nullptr);
    return TiffPtr(TIFFClientOpenExt("picture", "r", &bytes, ReadTiffBytes, WriteTiffBytes, SeekTiffBytes,
                                     CloseTiffBytes, TiffBytesSize, MapTiffBytes, UnmapTiffBytes, options.get()));
}

// libtiff's conversions of the picture's samples to ABGR words, set up for the first picture:
// its put routine turns rows of samples into rows of words, which come out in the order the
// rows are stored (no turning: that is done as they are placed).
class CConversion {
public:
    explicit CConversion(TIFF* tif)
    {
        char why[1024];
        m_begun = TIFFRGBAImageOK(tif, why) && TIFFRGBAImageBegin(&m_rgba, tif, 0, why);
        if (m_begun) {
            m_rgba.orientation = ORIENTATION_TOPLEFT;
            m_rgba.req_orientation = ORIENTATION_TOPLEFT;
        }
    }
    ~CConversion()
    {
        if (m_begun)
            TIFFRGBAImageEnd(&m_rgba);
    }
    CConversion(const CConversion&) = delete;
    CConversion& operator=(const CConversion&) = delete;

    bool Ok() const { return m_begun && m_rgba.put.any; }
    TIFFRGBAImage& Rgba() { return m_rgba; }

private:
    TIFFRGBAImage m_rgba{};
    bool m_begun = false;
};

// How the picture's samples come out of the file.
struct SLayout {
    uint32_t width = 0, height = 0;
    uint16_t orientation = ORIENTATION_TOPLEFT;
    // Strips of packed samples, decoded a row at a time.
    bool byRows = false;
    bool tiled = false;
    // A chunk (a tile; a strip: the picture's width), and the bytes of one plane of it.
    uint32_t chunkWidth = 0, chunkHeight = 0;
    uint64_t planeBytes = 0;
    // The planes read for a chunk: one for packed samples, else the colour planes and alpha.
    unsigned planes = 1;
    bool alpha = false;
};

// Whether the toolkit's reader gives the picture an alpha channel.
bool HasAlpha(TIFF* tif)
{
    uint16_t samples = 1;
    uint16_t photometric = 0;
    uint16_t extras = 0;
    uint16_t* extraKinds = nullptr;
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &extras, &extraKinds);
    return (extras >= 1 && extraKinds &&
            (extraKinds[0] == EXTRASAMPLE_UNSPECIFIED || extraKinds[0] == EXTRASAMPLE_ASSOCALPHA ||
             extraKinds[0] == EXTRASAMPLE_UNASSALPHA)) ||
           (extras == 0 && samples == 4 && photometric == PHOTOMETRIC_RGB);
}

// The layout of the picture whose conversion is set up; nothing when its fields make no
// picture that can be read.
std::optional<SLayout> ReadLayout(TIFF* tif, TIFFRGBAImage& rgba)
{
    SLayout layout;
    if (!TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &layout.width) ||
        !TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &layout.height) || layout.width == 0 || layout.height == 0 ||
        layout.width > uint32_t(INT32_MAX) || layout.height > uint32_t(INT32_MAX))
        return std::nullopt;
    TIFFGetFieldDefaulted(tif, TIFFTAG_ORIENTATION, &layout.orientation);
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    layout.alpha = HasAlpha(tif);
    layout.tiled = TIFFIsTiled(tif);
    if (!rgba.isContig) {
        // As libtiff reads separate planes: one colour plane for grey and palette, else three,
        // and the alpha plane after them.
        const bool oneColour = rgba.photometric == PHOTOMETRIC_MINISWHITE ||
                               rgba.photometric == PHOTOMETRIC_MINISBLACK || rgba.photometric == PHOTOMETRIC_PALETTE;
        layout.planes = (oneColour ? 1u : 3u) + (rgba.alpha ? 1u : 0u);
        if (layout.planes > rgba.samplesperpixel)
            return std::nullopt;
    }
    if (layout.tiled) {
        if (!TIFFGetField(tif, TIFFTAG_TILEWIDTH, &layout.chunkWidth) ||
            !TIFFGetField(tif, TIFFTAG_TILELENGTH, &layout.chunkHeight) || layout.chunkWidth == 0 ||
            layout.chunkHeight == 0)
            return std::nullopt;
        layout.planeBytes = TIFFTileSize64(tif);
    } else {
        uint32_t rowsPerStrip = layout.height;
        TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
        layout.chunkWidth = layout.width;
        layout.chunkHeight = std::clamp<uint32_t>(rowsPerStrip, 1, layout.height);
        layout.planeBytes = TIFFStripSize64(tif);
        // Subsampled YCbCr keeps its samples in blocks of rows, and old-style JPEG decodes
        // whole strips only.
        layout.byRows = rgba.isContig && rgba.photometric != PHOTOMETRIC_YCBCR && compression != COMPRESSION_OJPEG;
    }
    if (layout.planeBytes == 0)
        return std::nullopt;
    return layout;
}

// The most bytes of a chunk decoded at once that any picture may take, whatever its size.
constexpr uint64_t kLargestChunkAnyway = uint64_t(64) << 20;

// Whether one chunk's samples are more than the picture as the program holds it (three bytes a
// pixel, four with alpha), its sides rounded up to whole 16 pixels as a tile's are, so that one
// tile of a picture whose sides are no multiples of 16 is taken.
bool ChunkCostsMoreThanThePicture(const SLayout& layout)
{
    if (layout.byRows)
        return false;
    const auto rounded = [](uint64_t side) { return (side + 15) / 16 * 16; };
    const uint64_t picture = rounded(layout.width) * rounded(layout.height) * (layout.alpha ? 4 : 3);
    return layout.planeBytes * layout.planes > std::max(picture, kLargestChunkAnyway);
}

// Puts the pixels of stored rows where the picture's orientation shows them. A stored pixel
// (x, y) of a picture of width × height goes to (x, y) for orientation 1 (top-left), mirrored
// left to right for 2, turned half round for 3, mirrored top to bottom for 4; for 5 to 8 the
// stored rows become columns: 5 (left-top) the transposed picture, 6 (right-top) turned a
// quarter clockwise, 7 (right-bottom) the picture transposed across its other diagonal, 8
// (left-bottom) turned a quarter anticlockwise.
class CPlacer {
public:
    CPlacer(wxImage& image, const SLayout& layout)
        : m_rgb(image.GetData()),
          m_alpha(image.GetAlpha()),
          m_transposed(layout.orientation >= ORIENTATION_LEFTTOP && layout.orientation <= ORIENTATION_LEFTBOT)
    {
        const auto shownWidth = ptrdiff_t(image.GetWidth());
        const auto lastColumn = ptrdiff_t(layout.width) - 1;
        const auto lastRow = ptrdiff_t(layout.height) - 1;
        switch (layout.orientation) {
        case ORIENTATION_TOPRIGHT:
            Steps(-1, shownWidth, lastColumn);
            break;
        case ORIENTATION_BOTRIGHT:
            Steps(-1, -shownWidth, lastRow * shownWidth + lastColumn);
            break;
        case ORIENTATION_BOTLEFT:
            Steps(1, -shownWidth, lastRow * shownWidth);
            break;
        case ORIENTATION_LEFTTOP:
            Steps(shownWidth, 1, 0);
            break;
        case ORIENTATION_RIGHTTOP:
            Steps(shownWidth, -1, lastRow);
            break;
        case ORIENTATION_RIGHTBOT:
            Steps(-shownWidth, -1, lastColumn * shownWidth + lastRow);
            break;
        case ORIENTATION_LEFTBOT:
            Steps(-shownWidth, 1, lastColumn * shownWidth);
            break;
        default:  // top-left, and values the format does not know
            Steps(1, shownWidth, 0);
            break;
        }
    }

    // Whether stored rows become columns of the image.
    bool Transposed() const { return m_transposed; }

    // The w × h words of the raster (rows `stride` words apart), stored at (x, y).
    void Place(const uint32_t* raster, size_t stride, uint32_t x, uint32_t y, uint32_t w, uint32_t h) const
    {
        // Along what becomes a row of the image: along the stored rows, or down the stored
        // columns when they are turned.
        if (m_columnStep == 1) {
            // As stored, or mirrored top to bottom: each row of the raster is a run of the image.
            for (uint32_t row = 0; row < h; ++row) {
                const auto at = size_t(Index(x, y + row));
                const uint32_t* from = raster + row * stride;
                unsigned char* to = m_rgb + at * 3;
                for (uint32_t i = 0; i < w; ++i) {
                    *to++ = static_cast<unsigned char>(TIFFGetR(from[i]));
                    *to++ = static_cast<unsigned char>(TIFFGetG(from[i]));
                    *to++ = static_cast<unsigned char>(TIFFGetB(from[i]));
                }
                if (m_alpha) {
                    for (uint32_t i = 0; i < w; ++i)
                        m_alpha[at + i] = static_cast<unsigned char>(TIFFGetA(from[i]));
                }
            }
        } else if (!m_transposed) {
            for (uint32_t row = 0; row < h; ++row) {
                ptrdiff_t at = Index(x, y + row);
                for (const uint32_t *from = raster + row * stride, *end = from + w; from < end; ++from) {
                    Put(*from, at);
                    at += m_columnStep;
                }
            }
        } else {
            // Down the raster's columns a block of them at a time, so that the block's words stay
            // in the cache from one column to the next.
            constexpr uint32_t kBlock = 64;
            for (uint32_t first = 0; first < w; first += kBlock) {
                for (uint32_t column = first, end = std::min(w, first + kBlock); column < end; ++column) {
                    ptrdiff_t at = Index(x + column, y);
                    for (uint32_t row = 0; row < h; ++row) {
                        Put(raster[row * stride + column], at);
                        at += m_rowStep;
                    }
                }
            }
        }
    }

private:
    void Steps(ptrdiff_t column, ptrdiff_t row, ptrdiff_t origin)
    {
        m_columnStep = column;
        m_rowStep = row;
        m_origin = origin;
    }

    ptrdiff_t Index(uint32_t x, uint32_t y) const
    {
        return m_origin + ptrdiff_t(x) * m_columnStep + ptrdiff_t(y) * m_rowStep;
    }

    void Put(uint32_t abgr, ptrdiff_t at) const
    {
        unsigned char* to = m_rgb + at * 3;
        to[0] = static_cast<unsigned char>(TIFFGetR(abgr));
        to[1] = static_cast<unsigned char>(TIFFGetG(abgr));
        to[2] = static_cast<unsigned char>(TIFFGetB(abgr));
        if (m_alpha)
            m_alpha[at] = static_cast<unsigned char>(TIFFGetA(abgr));
    }

    unsigned char* m_rgb;
    unsigned char* m_alpha;
    bool m_transposed;
    ptrdiff_t m_columnStep = 1, m_rowStep = 0, m_origin = 0;
};

// The rows converted together: a band small beside any picture, a multiple of every vertical
// subsampling of YCbCr (1, 2, 4). Turned rows are placed as columns, a band's rows side by
// side in a row of the image: more of them make longer runs there.
constexpr uint32_t kBandRows = 32;
constexpr uint32_t kTurnedBandRows = 256;

// Strips of packed samples: a band of rows read one row at a time (libtiff decodes a strip
// on as its rows are asked in order), converted and placed.
bool ReadRows(TIFF* tif, TIFFRGBAImage& rgba, const SLayout& layout, const CPlacer& placer)
{
    const tmsize_t lineBytes = TIFFScanlineSize(tif);
    if (lineBytes <= 0)
        return false;
    const uint32_t bandRows = placer.Transposed() ? kTurnedBandRows : kBandRows;
    std::vector<uint8_t> lines(size_t(lineBytes) * bandRows);
    std::vector<uint32_t> raster(size_t(layout.width) * bandRows);
    for (uint32_t y = 0; y < layout.height; y += bandRows) {
        const uint32_t rows = std::min(bandRows, layout.height - y);
        for (uint32_t row = 0; row < rows; ++row)
            if (TIFFReadScanline(tif, lines.data() + size_t(row) * size_t(lineBytes), y + row, 0) < 0)
                return false;
        rgba.put.contig(&rgba, raster.data(), 0, y, layout.width, rows, 0, 0, lines.data());
        placer.Place(raster.data(), layout.width, 0, y, layout.width, rows);
    }
    return true;
}

// Tiles, and strips that are decoded whole: each chunk's planes decoded, then converted and
// placed a band of rows at a time. A chunk at the right or bottom edge may reach past the
// picture: only its part inside is placed.
bool ReadChunks(TIFF* tif, TIFFRGBAImage& rgba, const SLayout& layout, const CPlacer& placer)
{
    std::vector<std::vector<uint8_t>> planes(layout.planes, std::vector<uint8_t>(size_t(layout.planeBytes)));
    const uint32_t bandRows = placer.Transposed() ? kTurnedBandRows : kBandRows;
    std::vector<uint32_t> raster(size_t(layout.chunkWidth) * bandRows);
    for (uint32_t y = 0; y < layout.height; y += layout.chunkHeight) {
        const uint32_t chunkRows = std::min(layout.chunkHeight, layout.height - y);
        for (uint32_t x = 0; x < layout.width; x += layout.chunkWidth) {
            for (unsigned plane = 0; plane < layout.planes; ++plane) {
                const auto sample = uint16_t(plane);
                const tmsize_t read = layout.tiled
                                          ? TIFFReadTile(tif, planes[plane].data(), x, y, 0, sample)
                                          : TIFFReadEncodedStrip(tif, TIFFComputeStrip(tif, y, sample),
                                                                 planes[plane].data(), tmsize_t(layout.planeBytes));
                if (read < 0)
                    return false;
            }
            const uint32_t columns = std::min(layout.chunkWidth, layout.width - x);
            // The samples of a row of the chunk and the words of a row of the raster both
            // reach past the part placed by the same count.
            const auto skew = int32_t(layout.chunkWidth - columns);
            for (uint32_t band = 0; band < chunkRows; band += bandRows) {
                const uint32_t rows = std::min(bandRows, chunkRows - band);
                // Where the band's samples start: the bytes of the rows before it, which for
                // subsampled YCbCr count whole blocks of rows.
                const auto at = size_t(layout.tiled ? TIFFVTileSize64(tif, band) : TIFFVStripSize64(tif, band));
                unsigned char* from[4] = {};
                for (unsigned plane = 0; plane < layout.planes; ++plane)
                    from[plane] = planes[plane].data() + at;
                if (rgba.isContig) {
                    rgba.put.contig(&rgba, raster.data(), x, y + band, columns, rows, skew, skew, from[0]);
                } else {
                    const bool grey = layout.planes - (rgba.alpha ? 1 : 0) == 1;
                    unsigned char* alpha = rgba.alpha ? from[layout.planes - 1] : nullptr;
                    rgba.put.separate(&rgba, raster.data(), x, y + band, columns, rows, skew, skew, from[0],
                                      grey ? from[0] : from[1], grey ? from[0] : from[2], alpha);
                }
                placer.Place(raster.data(), layout.chunkWidth, x, y + band, columns, rows);
            }
        }
    }
    return true;
}

bool DecodeTiff(const uint8_t* data, size_t size, wxImage& image)
{
    STiffBytes bytes{data, toff_t(size)};
    const TiffPtr tiff = OpenTiff(bytes);
    if (!tiff)
        return false;
    TIFF* tif = tiff.get();
    CConversion conversion(tif);
    if (!conversion.Ok())
        return false;
    TIFFRGBAImage& rgba = conversion.Rgba();
    const auto layout = ReadLayout(tif, rgba);
    if (!layout || ChunkCostsMoreThanThePicture(*layout))
        return false;
    const bool turned = layout->orientation >= ORIENTATION_LEFTTOP && layout->orientation <= ORIENTATION_LEFTBOT;
    if (!image.Create(int(turned ? layout->height : layout->width), int(turned ? layout->width : layout->height),
                      false))
        return false;
    if (layout->alpha)
        image.SetAlpha();
    const CPlacer placer(image, *layout);
    return layout->byRows ? ReadRows(tif, rgba, *layout, placer) : ReadChunks(tif, rgba, *layout, placer);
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

bool CTiffPictureReader::CostsMoreThanItsPicture(const uint8_t* data, size_t size)
{
    STiffBytes bytes{data, toff_t(size)};
    const TiffPtr tiff = OpenTiff(bytes);
    if (!tiff)
        return false;
    CConversion conversion(tiff.get());
    if (!conversion.Ok())
        return false;
    const auto layout = ReadLayout(tiff.get(), conversion.Rgba());
    return layout && ChunkCostsMoreThanThePicture(*layout);
}
