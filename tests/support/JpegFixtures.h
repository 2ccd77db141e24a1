#pragma once
// JPEG files made in memory for the tests of the JPEG reader: pictures written by libjpeg in
// the samplings and scan layouts photos come in, padding before the end marker as cameras
// write it, an EXIF orientation, a progressive JPEG whose first AC scan is laid many times
// (a legal progression), a progressive frame that claims a large picture, and the headers of
// JPEG kinds the decoder does not read, laid out by hand.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <string>
#include <vector>
#include <wx/image.h>

namespace quillo_test {

enum class EJpegSampling { kGrey, k444, k420 };

// The picture written by libjpeg at quality 90: grey (its green), or YCbCr at the sampling;
// baseline, or progressive in libjpeg's usual script.
inline std::string EncodedJpeg(const wxImage& picture, EJpegSampling sampling, bool progressive)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &out, &size);
    const bool grey = sampling == EJpegSampling::kGrey;
    cinfo.image_width = JDIMENSION(picture.GetWidth());
    cinfo.image_height = JDIMENSION(picture.GetHeight());
    cinfo.input_components = grey ? 1 : 3;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    if (sampling == EJpegSampling::k444)
        cinfo.comp_info[0].h_samp_factor = cinfo.comp_info[0].v_samp_factor = 1;
    if (progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(size_t(picture.GetWidth()) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        const unsigned char* rgb = picture.GetData() + size_t(cinfo.next_scanline) * picture.GetWidth() * 3;
        for (int x = 0; x < picture.GetWidth(); ++x)
            for (int c = 0; c < cinfo.input_components; ++c)
                row[size_t(x) * cinfo.input_components + c] = grey ? rgb[3 * x + 1] : rgb[3 * x + c];
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::string jpeg(reinterpret_cast<const char*>(out), size);
    jpeg_destroy_compress(&cinfo);
    std::free(out);
    return jpeg;
}

// A picture of smooth gradients and a few sharp edges, of the kind a photo holds.
inline wxImage PhotoLikePicture(int width, int height)
{
    wxImage picture(width, height);
    unsigned char* p = picture.GetData();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, p += 3) {
            p[0] = static_cast<unsigned char>(x * 255 / width);
            p[1] = static_cast<unsigned char>(((x / 16 + y / 16) % 2) ? 200 : 40);
            p[2] = static_cast<unsigned char>(y * 255 / height);
        }
    return picture;
}

// The JPEG with `count` bytes of `value` between its last scan and its end marker.
inline std::string WithPaddingBeforeEnd(const std::string& jpeg, int count, char value = 0)
{
    std::string padded = jpeg;
    return padded.insert(padded.size() - 2, std::string(size_t(count), value));
}

// The colours of the four quarters of QuartersPicture: top left, top right, bottom left, bottom
// right.
inline const unsigned char (&QuarterColours())[4][3]
{
    static const unsigned char colours[4][3] = {{230, 20, 20}, {20, 200, 20}, {20, 20, 230}, {240, 230, 20}};
    return colours;
}

// A picture of four quarters, each of its own colour.
inline wxImage QuartersPicture(int width, int height)
{
    wxImage picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto& c = QuarterColours()[(y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1)];
            picture.SetRGB(x, y, c[0], c[1], c[2]);
        }
    return picture;
}

// The JPEG with an APP1 EXIF segment after its start marker whose first directory holds the
// orientation, laid out by hand: "Exif" and two zeros, the TIFF header (byte order, 42, the
// directory at 8), one entry (tag 274, SHORT, one value) and no next directory.
inline std::string WithExifOrientation(const std::string& jpeg, int orientation, bool bigEndian)
{
    const auto o = char(orientation);
    // clang-format off
    const std::string tiff = bigEndian
        ? std::string("MM\x00\x2A" "\x00\x00\x00\x08" "\x00\x01"
                      "\x01\x12" "\x00\x03" "\x00\x00\x00\x01", 18) + std::string{'\0', o, '\0', '\0'} +
              std::string(4, '\0')
        : std::string("II\x2A\x00" "\x08\x00\x00\x00" "\x01\x00"
                      "\x12\x01" "\x03\x00" "\x01\x00\x00\x00", 18) + std::string{o, '\0', '\0', '\0'} +
              std::string(4, '\0');
    // clang-format on
    const std::string body = std::string("Exif\0\0", 6) + tiff;
    const size_t length = body.size() + 2;
    const std::string segment = std::string{char(0xFF), char(0xE1), char(length >> 8), char(length & 0xFF)} + body;
    return jpeg.substr(0, 2) + segment + jpeg.substr(2);
}

// A grey progressive JPEG of side × side written by libjpeg in the scans of `script`, each
// pixel's level given by `level`, its last scan then laid `repeats` times more before the end
// marker.
template <size_t N, typename Level>
std::string GreyJpegRepeatingItsLastScan(int side, const jpeg_scan_info (&script)[N], Level level, int repeats)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = JDIMENSION(side);
    cinfo.image_height = JDIMENSION(side);
    cinfo.input_components = 1;
    cinfo.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&cinfo);
    cinfo.scan_info = script;
    cinfo.num_scans = int(N);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(side));
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x)
            row[size_t(x)] = JSAMPLE(level(x, y));
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::string jpeg(reinterpret_cast<const char*>(out), size);
    jpeg_destroy_compress(&cinfo);
    std::free(out);
    const size_t lastScan = jpeg.rfind("\xFF\xDA");
    const std::string scan = jpeg.substr(lastScan, jpeg.size() - 2 - lastScan);
    std::string more;
    more.reserve(scan.size() * size_t(repeats));
    for (int i = 0; i < repeats; ++i)
        more += scan;
    return jpeg.insert(jpeg.size() - 2, more);
}

// A grey progressive JPEG of side × side in two scans (the DC, then the first AC scan for all
// of its coefficients at full precision), the AC scan then laid `repeats` times more before
// the end marker: each repeat a legal scan (a first scan at the same bit position again), and a
// pass over the picture.
inline std::string RepeatedAcScanJpeg(int side, int repeats)
{
    static const jpeg_scan_info kScript[] = {{1, {0}, 0, 0, 0, 0}, {1, {0}, 1, 63, 0, 0}};
    return GreyJpegRepeatingItsLastScan(
        side, kScript, [side](int x, int y) { return (x + y) * 255 / (2 * side); }, repeats);
}

// The JPEG with the height and width of its frame set to the side given (a picture of a few
// blocks whose frame claims a large one): what the decoder makes room for is the frame's.
inline std::string WithFrameSide(const std::string& jpeg, int side)
{
    std::string claimed = jpeg;
    for (const char code : {char(0xC0), char(0xC1), char(0xC2)}) {
        const size_t frame = claimed.find(std::string{char(0xFF), code});
        if (frame == std::string::npos)
            continue;
        // Marker, length, precision, height, width.
        for (const size_t at : {frame + 5, frame + 7}) {
            claimed[at] = char(side >> 8);
            claimed[at + 1] = char(side & 0xFF);
        }
        return claimed;
    }
    return std::string();
}

// A JPEG of 16 × 16 grey whose frame is of a kind the decoder does not read, laid out by hand:
// the start marker, the frame (marker, length 11, precision, height 16, width 16, one component:
// id 1, sampling 1 × 1, table 0), a scan header (length 8, one component: id 1, tables 0 and 0;
// spectral selection 0 to 63, no approximation) and the end marker.
inline std::string UnreadableKindJpeg(uint8_t frameMarker, uint8_t precision)
{
    // clang-format off
    return std::string{char(0xFF), char(0xD8),
                       char(0xFF), char(frameMarker), 0x00, 0x0B, char(precision), 0x00, 0x10, 0x00, 0x10,
                       0x01, 0x01, 0x11, 0x00,
                       char(0xFF), char(0xDA), 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00,
                       char(0xFF), char(0xD9)};
    // clang-format on
}

}  // namespace quillo_test
