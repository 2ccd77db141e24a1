#include "toolbox/JpegPictureReader.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>
// After jpeglib.h, whose version and settings it reads.
#include <jerror.h>
#include <vector>

namespace NJpegPictureReader {

const char* const kTurnedOption = "QuilloTurned";

namespace {

thread_local NPictureHeader::EFileOutcome lastRefusal = NPictureHeader::EFileOutcome::kDamaged;

// Below this the decoder's memory is no concern: every ordinary photo's coefficients fit.
constexpr uint64_t kLeastDecoderBytes = uint64_t(128) << 20;

}  // namespace

NPictureHeader::EFileOutcome LastJpegRefusal()
{
    return lastRefusal;
}

uint64_t MostDecoderBytes(uint64_t outputPixels)
{
    return std::max(kLeastDecoderBytes, 8 * outputPixels);
}

int ExifOrientation(const uint8_t* data, size_t size)
{
    // "Exif\0\0", then a TIFF header: byte order, 42, the offset of the first directory, whose
    // entries are 12 bytes: tag, type, count, value. Orientation is tag 274, one SHORT.
    if (size < 14 || std::memcmp(data, "Exif\0\0", 6) != 0)
        return 1;
    const uint8_t* tiff = data + 6;
    const size_t n = size - 6;
    const bool big = tiff[0] == 'M';
    if (!(big ? tiff[1] == 'M' : (tiff[0] == 'I' && tiff[1] == 'I')))
        return 1;
    const auto u16 = [&](size_t at) { return big ? (tiff[at] << 8) | tiff[at + 1] : tiff[at] | (tiff[at + 1] << 8); };
    const auto u32 = [&](size_t at) {
        return big ? (uint32_t(u16(at)) << 16) | uint32_t(u16(at + 2))
                   : uint32_t(u16(at)) | (uint32_t(u16(at + 2)) << 16);
    };
    if (u16(2) != 42)
        return 1;
    const uint64_t directory = u32(4);
    if (directory + 2 > n)
        return 1;
    const unsigned entries = unsigned(u16(size_t(directory)));
    for (unsigned i = 0; i < entries; ++i) {
        const uint64_t at = directory + 2 + 12 * uint64_t(i);
        if (at + 12 > n)
            return 1;
        if (u16(size_t(at)) != 274)
            continue;
        const int value = u16(size_t(at) + 8);
        return u16(size_t(at) + 2) == 3 && u32(size_t(at) + 4) == 1 && value >= 1 && value <= 8 ? value : 1;
    }
    return 1;
}

}  // namespace NJpegPictureReader

namespace {

using NPictureHeader::EFileOutcome;

// What the decoder tells us while it works: an error leaves through the jump; a warning that
// the picture's data are broken, or a scan past the bound, leaves the same way.
struct SJpegWatch {
    jpeg_error_mgr errors;
    jpeg_progress_mgr progress;
    jmp_buf jump;
    // The work each scan is counted at.
    uint64_t scanPixels = 0;
    // The bytes decoded, for a look at those the decoder skips.
    const uint8_t* data = nullptr;
    size_t size = 0;
    EFileOutcome refusal = EFileOutcome::kDamaged;
    // While a many-scan JPEG is written out as a sequential one: the writer and what it wrote.
    jpeg_compress_struct* writer = nullptr;
    bool writing = false;
    unsigned char* written = nullptr;
    unsigned long writtenSize = 0;
};

SJpegWatch& Watch(j_common_ptr cinfo)
{
    return *reinterpret_cast<SJpegWatch*>(cinfo->err);
}

[[noreturn]] void LeaveDecoder(j_common_ptr cinfo)
{
    std::longjmp(Watch(cinfo).jump, 1);
}

// The decoder's errors that say the JPEG is of a kind it cannot read (12 or 16 bits a sample,
// lossless or hierarchical), or that its coefficients would take more memory than allowed.
void OnDecoderError(j_common_ptr cinfo)
{
    switch (cinfo->err->msg_code) {
    case JERR_BAD_PRECISION:
    case JERR_SOF_UNSUPPORTED:
    case JERR_ARITH_NOTIMPL:
    case JERR_NOT_COMPILED:
        Watch(cinfo).refusal = EFileOutcome::kUnsupported;
        break;
    case JERR_NO_BACKING_STORE:
    case JERR_OUT_OF_MEMORY:
        Watch(cinfo).refusal = EFileOutcome::kNoRoom;
        break;
    default:
        break;
    }
    LeaveDecoder(cinfo);
}

// Whether the bytes the decoder skipped before the end marker, once every scan was read, are
// padding: all of one value (cameras write zeros). A scan that ends before its bytes do, as a
// scan whose codes were turned by damage does, leaves bytes of its coded data, which vary.
bool IsPaddingBeforeEnd(j_decompress_ptr cinfo)
{
    const SJpegWatch& watch = Watch(reinterpret_cast<j_common_ptr>(cinfo));
    if (cinfo->err->msg_parm.i[1] != JPEG_EOI || !watch.data)
        return false;
    // The decoder stands at the end marker's first 0xFF, the skipped bytes just before it.
    const auto at = size_t(cinfo->src->next_input_byte - watch.data);
    const auto skipped = size_t(cinfo->err->msg_parm.i[0]);
    if (at > watch.size || skipped == 0 || skipped > at)
        return false;
    const uint8_t* first = watch.data + at - skipped;
    return std::all_of(first, watch.data + at, [first](uint8_t b) { return b == *first; });
}

// The decoder's warnings that the picture's data are broken, after which it makes up the rest
// of the picture: among them bytes found before a marker once the scans have begun, which its
// scans did not account for (flipped bits in a scan decode as other codes, and the scan ends
// before its bytes do), unless they are padding before the end. Others (an unknown JFIF
// revision, bytes between the segments before the first scan) leave the pixels as they are.
bool IsDamage(j_decompress_ptr cinfo, int code)
{
    switch (code) {
    case JWRN_ARITH_BAD_CODE:
    case JWRN_BOGUS_PROGRESSION:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_JPEG_EOF:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL:
        return true;
    case JWRN_EXTRANEOUS_DATA:
        return cinfo->input_scan_number > 0 && !IsPaddingBeforeEnd(cinfo);
    default:
        return false;
    }
}

void OnDecoderMessage(j_common_ptr cinfo, int level)
{
    if (level < 0 && !Watch(cinfo).writing && IsDamage(reinterpret_cast<j_decompress_ptr>(cinfo), cinfo->err->msg_code))
        LeaveDecoder(cinfo);
}

void OnDecoderOutput(j_common_ptr) {}

void OnDecoderProgress(j_common_ptr cinfo)
{
    const auto* decompress = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (uint64_t(decompress->input_scan_number) * Watch(cinfo).scanPixels > NPictureHeader::kMostJpegScanPixels)
        LeaveDecoder(cinfo);
}

// The toolkit's reader's conversion of Adobe's inverted CMYK.
void CmykToRgb(const JSAMPLE* cmyk, unsigned char* rgb, JDIMENSION width)
{
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
        const int k = 255 - cmyk[3];
        const int k2 = cmyk[3];
        for (int i = 0; i < 3; ++i) {
            const int c = k + k2 * (255 - cmyk[i]) / 255;
            rgb[i] = static_cast<unsigned char>(c > 255 ? 0 : 255 - c);
        }
    }
}

// Where the pixel (x, y) of a stored picture of w × h goes in the upright picture, as an index
// of its pixels, as the EXIF orientation says the stored picture is turned or mirrored (5 to 8
// swap its sides: the upright picture is h wide).
size_t UprightIndex(size_t x, size_t y, size_t w, size_t h, int orientation)
{
    switch (orientation) {
    case 2:
        return y * w + (w - 1 - x);
    case 3:
        return (h - 1 - y) * w + (w - 1 - x);
    case 4:
        return (h - 1 - y) * w + x;
    case 5:
        return x * h + y;
    case 6:
        return x * h + (h - 1 - y);
    case 7:
        return (w - 1 - x) * h + (h - 1 - y);
    case 8:
        return (w - 1 - x) * h + y;
    default:
        return y * w + x;
    }
}

// Puts `count` decoded rows from row y on of a picture of width × height into the upright
// picture `out`. A quarter turn puts each column of the band into a row: the band is walked
// column by column, so that its pixels land side by side.
void PlaceRows(const JSAMPARRAY rows, JDIMENSION y, JDIMENSION count, JDIMENSION width, JDIMENSION height,
               int orientation, unsigned char* out)
{
    if (orientation < 5) {
        for (JDIMENSION i = 0; i < count; ++i)
            for (JDIMENSION x = 0; x < width; ++x)
                std::memcpy(out + 3 * UprightIndex(x, y + i, width, height, orientation), rows[i] + 3 * size_t(x), 3);
        return;
    }
    for (JDIMENSION x = 0; x < width; ++x)
        for (JDIMENSION i = 0; i < count; ++i)
            std::memcpy(out + 3 * UprightIndex(x, y + i, width, height, orientation), rows[i] + 3 * size_t(x), 3);
}

bool DecodeJpeg(const uint8_t* data, size_t size, const wxSize& most, int orientation, wxImage* image);

// A progressive or many-scan JPEG read at its full size: its coefficients read whole, written
// out as one sequential scan in memory (the same coefficients, so the same pixels) and let go,
// and that JPEG decoded, so that the picture is made only once the coefficients are gone. The
// writer reports through the decoder's error manager, so its errors take the decoder's jump,
// whose landing lets go of the writer and what it wrote.
bool DecodeSequentially(jpeg_decompress_struct& cinfo, jpeg_compress_struct& out, SJpegWatch& watch, int orientation,
                        wxImage* image)
{
    jvirt_barray_ptr* coefficients = jpeg_read_coefficients(&cinfo);
    if (!coefficients)
        LeaveDecoder(reinterpret_cast<j_common_ptr>(&cinfo));
    out.err = &watch.errors;
    watch.writing = true;
    jpeg_create_compress(&out);
    watch.writer = &out;
    jpeg_mem_dest(&out, &watch.written, &watch.writtenSize);
    jpeg_copy_critical_parameters(&cinfo, &out);
    out.optimize_coding = TRUE;
    jpeg_write_coefficients(&out, coefficients);
    jpeg_finish_compress(&out);
    jpeg_destroy_compress(&out);
    watch.writing = false;
    watch.writer = nullptr;
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return DecodeJpeg(watch.written, watch.writtenSize, wxSize(), orientation, image);
}

// Decodes into the image, whose data the caller owns: nothing here has a destructor that a
// jump out of the decoder would pass over. The halving asked by `most` (a side of 0: no bound)
// is done by the decoder, as far as it goes (an eighth). An orientation of 0 takes the one the
// file's EXIF block gives.
// The EXIF orientation of the markers the decoder kept (APP1), 1 when there is none.
int FileOrientation(const jpeg_decompress_struct& cinfo)
{
    for (const auto* marker = cinfo.marker_list; marker; marker = marker->next) {
        const int exif = NJpegPictureReader::ExifOrientation(marker->data, marker->data_length);
        if (exif > 1)
            return exif;
    }
    return 1;
}

bool DecodeJpeg(const uint8_t* data, size_t size, const wxSize& most, int asked, wxImage* image)
{
    jpeg_decompress_struct cinfo;
    SJpegWatch watch;
    watch.data = data;
    watch.size = size;
    cinfo.err = jpeg_std_error(&watch.errors);
    watch.errors.error_exit = OnDecoderError;
    watch.errors.emit_message = OnDecoderMessage;
    watch.errors.output_message = OnDecoderOutput;
    watch.progress.progress_monitor = OnDecoderProgress;
    jpeg_compress_struct writer;
    if (setjmp(watch.jump)) {
        if (watch.writer)
            jpeg_destroy_compress(watch.writer);
        std::free(watch.written);
        jpeg_destroy_decompress(&cinfo);
        NJpegPictureReader::lastRefusal = watch.refusal;
        return false;
    }
    jpeg_create_decompress(&cinfo);
    cinfo.progress = &watch.progress;
    if (asked == 0)
        jpeg_save_markers(&cinfo, JPEG_APP0 + 1, 0xFFFF);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK)
        LeaveDecoder(reinterpret_cast<j_common_ptr>(&cinfo));
    const int orientation = asked != 0 ? asked : FileOrientation(cinfo);
    const bool turned = orientation >= 5;
    watch.scanPixels = std::max(uint64_t(cinfo.image_width) * cinfo.image_height, NPictureHeader::kLeastJpegScanPixels);
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    cinfo.scale_num = 1;
    cinfo.scale_denom = 1;
    // The bound is the upright picture's: a quarter turn swaps the stored sides.
    const wxSize bound = turned ? wxSize(most.y, most.x) : most;
    while (cinfo.scale_denom < 8 && ((bound.x > 0 && cinfo.image_width / cinfo.scale_denom > unsigned(bound.x)) ||
                                     (bound.y > 0 && cinfo.image_height / cinfo.scale_denom > unsigned(bound.y))))
        cinfo.scale_denom *= 2;
    jpeg_calc_output_dimensions(&cinfo);
    cinfo.mem->max_memory_to_use =
        long(NJpegPictureReader::MostDecoderBytes(uint64_t(cinfo.output_width) * cinfo.output_height));
    if (cinfo.scale_denom == 1 && jpeg_has_multiple_scans(&cinfo)) {
        const bool ok = DecodeSequentially(cinfo, writer, watch, orientation, image);
        std::free(watch.written);
        return ok;
    }
    jpeg_start_decompress(&cinfo);
    const JDIMENSION width = cinfo.output_width, height = cinfo.output_height;
    if (!image->Create(int(turned ? height : width), int(turned ? width : height), false))
        LeaveDecoder(reinterpret_cast<j_common_ptr>(&cinfo));
    unsigned char* out = image->GetData();
    const size_t rowBytes = size_t(width) * 3;
    // Rows of their own when they cannot be decoded in place: CMYK, or a picture to turn, which
    // is turned a band of rows at a time.
    const JDIMENSION band = orientation >= 5 ? 64 : 1;
    JSAMPARRAY rows = cmyk || orientation != 1 ? (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo),
                                                                            JPOOL_IMAGE, width * 4, band)
                                               : nullptr;
    JSAMPARRAY rgb =
        cmyk ? (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, width * 3, band) : rows;
    while (cinfo.output_scanline < height) {
        const JDIMENSION y = cinfo.output_scanline;
        if (!rows) {
            JSAMPROW direct = out + size_t(y) * rowBytes;
            if (jpeg_read_scanlines(&cinfo, &direct, 1) != 1)
                LeaveDecoder(reinterpret_cast<j_common_ptr>(&cinfo));
            continue;
        }
        JDIMENSION count = 0;
        while (count < band && cinfo.output_scanline < height) {
            const JDIMENSION read = jpeg_read_scanlines(&cinfo, rows + count, band - count);
            if (read == 0)
                LeaveDecoder(reinterpret_cast<j_common_ptr>(&cinfo));
            count += read;
        }
        for (JDIMENSION i = 0; cmyk && i < count; ++i)
            CmykToRgb(rows[i], rgb[i], width);
        PlaceRows(rgb, y, count, width, height, orientation, out);
    }
    jpeg_finish_decompress(&cinfo);
    // The size the file's picture has upright, before any reduction.
    const JDIMENSION fileWidth = turned ? cinfo.image_height : cinfo.image_width;
    const JDIMENSION fileHeight = turned ? cinfo.image_width : cinfo.image_height;
    if (cinfo.image_width != width || cinfo.image_height != height || turned) {
        image->SetOption(wxIMAGE_OPTION_ORIGINAL_WIDTH, int(fileWidth));
        image->SetOption(wxIMAGE_OPTION_ORIGINAL_HEIGHT, int(fileHeight));
    }
    if (turned)
        image->SetOption(NJpegPictureReader::kTurnedOption, 1);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

}  // namespace

bool CJpegPictureReader::LoadFile(wxImage* image, wxInputStream& stream, bool, int)
{
    // Asked for before the picture is made, which drops them.
    const wxSize most(image->GetOptionInt(wxIMAGE_OPTION_MAX_WIDTH), image->GetOptionInt(wxIMAGE_OPTION_MAX_HEIGHT));
    image->Destroy();
    NJpegPictureReader::lastRefusal = EFileOutcome::kDamaged;
    std::vector<uint8_t> kept;
    const auto bytes = NPictureHeader::RestOfStream(stream, kept);
    if (bytes.second == 0 || !DecodeJpeg(bytes.first, bytes.second, most, 0, image)) {
        image->Destroy();
        return false;
    }
    return true;
}
