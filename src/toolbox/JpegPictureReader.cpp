#include "toolbox/JpegPictureReader.h"

#include "toolbox/PictureHeader.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
// After jpeglib.h, whose version and settings it reads.
#include <jerror.h>
#include <vector>

namespace {

// What the decoder tells us while it works: an error leaves through the jump; a warning that
// the picture's data are broken, or a scan past the bound, leaves the same way.
struct SJpegWatch {
    jpeg_error_mgr errors;
    jpeg_progress_mgr progress;
    jmp_buf jump;
    uint64_t pixels = 0;
};

SJpegWatch& Watch(j_common_ptr cinfo)
{
    return *reinterpret_cast<SJpegWatch*>(cinfo->err);
}

[[noreturn]] void LeaveDecoder(j_common_ptr cinfo)
{
    std::longjmp(Watch(cinfo).jump, 1);
}

// The decoder's warnings that the picture's data are broken, after which it makes up the rest
// of the picture: among them bytes found before a marker once the scans have begun, which its
// scans did not account for (flipped bits in a scan decode as other codes, and the scan ends
// before its bytes do). Others (an unknown JFIF revision, bytes between the segments before the
// first scan) leave the pixels as they are.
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
        return cinfo->input_scan_number > 0;
    default:
        return false;
    }
}

void OnDecoderMessage(j_common_ptr cinfo, int level)
{
    if (level < 0 && IsDamage(reinterpret_cast<j_decompress_ptr>(cinfo), cinfo->err->msg_code))
        LeaveDecoder(cinfo);
}

void OnDecoderOutput(j_common_ptr) {}

void OnDecoderProgress(j_common_ptr cinfo)
{
    const auto* decompress = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (uint64_t(decompress->input_scan_number) * Watch(cinfo).pixels > NPictureHeader::kMostJpegScanPixels)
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

// Decodes into the image, whose data the caller owns: nothing here has a destructor that a
// jump out of the decoder would pass over. The halving asked by `most` (a side of 0: no bound)
// is done by the decoder, as far as it goes (an eighth).
bool DecodeJpeg(const uint8_t* data, size_t size, const wxSize& most, wxImage* image)
{
    jpeg_decompress_struct cinfo;
    SJpegWatch watch;
    cinfo.err = jpeg_std_error(&watch.errors);
    watch.errors.error_exit = LeaveDecoder;
    watch.errors.emit_message = OnDecoderMessage;
    watch.errors.output_message = OnDecoderOutput;
    watch.progress.progress_monitor = OnDecoderProgress;
    if (setjmp(watch.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    cinfo.progress = &watch.progress;
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK)
        LeaveDecoder(reinterpret_cast<j_common_ptr>(&cinfo));
    watch.pixels = uint64_t(cinfo.image_width) * cinfo.image_height;
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    cinfo.scale_num = 1;
    cinfo.scale_denom = 1;
    while (cinfo.scale_denom < 8 && ((most.x > 0 && cinfo.image_width / cinfo.scale_denom > unsigned(most.x)) ||
                                     (most.y > 0 && cinfo.image_height / cinfo.scale_denom > unsigned(most.y))))
        cinfo.scale_denom *= 2;
    jpeg_start_decompress(&cinfo);
    if (!image->Create(int(cinfo.output_width), int(cinfo.output_height), false))
        LeaveDecoder(reinterpret_cast<j_common_ptr>(&cinfo));
    unsigned char* out = image->GetData();
    const size_t rowBytes = size_t(cinfo.output_width) * 3;
    JSAMPARRAY row = cmyk ? (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                       cinfo.output_width * 4, 1)
                          : nullptr;
    while (cinfo.output_scanline < cinfo.output_height) {
        unsigned char* line = out + size_t(cinfo.output_scanline) * rowBytes;
        if (cmyk) {
            if (jpeg_read_scanlines(&cinfo, row, 1) != 1)
                LeaveDecoder(reinterpret_cast<j_common_ptr>(&cinfo));
            CmykToRgb(row[0], line, cinfo.output_width);
        } else {
            JSAMPROW direct = line;
            if (jpeg_read_scanlines(&cinfo, &direct, 1) != 1)
                LeaveDecoder(reinterpret_cast<j_common_ptr>(&cinfo));
        }
    }
    jpeg_finish_decompress(&cinfo);
    if (cinfo.image_width != cinfo.output_width || cinfo.image_height != cinfo.output_height) {
        image->SetOption(wxIMAGE_OPTION_ORIGINAL_WIDTH, int(cinfo.image_width));
        image->SetOption(wxIMAGE_OPTION_ORIGINAL_HEIGHT, int(cinfo.image_height));
    }
    jpeg_destroy_decompress(&cinfo);
    return true;
}

}  // namespace

bool CJpegPictureReader::LoadFile(wxImage* image, wxInputStream& stream, bool, int)
{
    // Asked for before the picture is made, which drops them.
    const wxSize most(image->GetOptionInt(wxIMAGE_OPTION_MAX_WIDTH), image->GetOptionInt(wxIMAGE_OPTION_MAX_HEIGHT));
    image->Destroy();
    std::vector<uint8_t> kept;
    const auto bytes = NPictureHeader::RestOfStream(stream, kept);
    if (bytes.second == 0 || !DecodeJpeg(bytes.first, bytes.second, most, image)) {
        image->Destroy();
        return false;
    }
    return true;
}
