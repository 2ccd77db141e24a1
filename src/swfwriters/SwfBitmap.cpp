// Pictures: reduction to the largest display scale, the alpha plane, flattening, JPEG.

#include "swfwriters/SwfBitmap.h"

#include "swfwriters/SwfMovie.h"

#include "swfkit/SwfError.h"
#include "toolbox/ImageRescale.h"
#include "toolbox/Seam.h"

#include <wx/imagjpeg.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <zlib.h>

#include <algorithm>

using NSwfKit::CSwfError;

namespace {

bool EncodeJpegWithWx(const wxImage& image, int quality, std::vector<uint8_t>& jpeg)
{
    // The handler list is global to wxImage and takes ownership of the handler, so one is added
    // only when none is registered yet.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxImage::AddHandler(new wxJPEGHandler);
    // Silences wxWidgets' log messages until the function returns; failure is reported through the
    // result alone, which Encode turns into an exception.
    wxLogNull quiet;
    // The quality option has to be set on an image, and the one passed in is const.
    wxImage copy = image;
    copy.SetOption(wxIMAGE_OPTION_QUALITY, quality);
    wxMemoryOutputStream out;
    if (!copy.SaveFile(out, wxBITMAP_TYPE_JPEG))
        return false;
    jpeg.resize(out.GetSize());
    out.CopyTo(jpeg.data(), jpeg.size());
    return !jpeg.empty();
}

int CompressWithZlib(uint8_t* dest, unsigned long* destLength, const uint8_t* source, unsigned long sourceLength,
                     int level)
{
    // On entry the length is the room in dest, on return the bytes written. The local variable has
    // zlib's own type.
    uLongf length = *destLength;
    const int result = compress2(dest, &length, source, sourceLength, level);
    *destLength = length;
    return result;
}

lulib::TSeam<TSwfJpegEncoder>& JpegEncoder()
{
    static lulib::TSeam<TSwfJpegEncoder> seam;
    return seam;
}

lulib::TSeam<TSwfCompressor>& Compressor()
{
    static lulib::TSeam<TSwfCompressor> seam;
    return seam;
}

}  // namespace

TSwfJpegEncoder SetSwfJpegEncoder(TSwfJpegEncoder encoder)
{
    return JpegEncoder().Set(std::move(encoder));
}

TSwfCompressor SetSwfCompressor(TSwfCompressor compressor)
{
    return Compressor().Set(std::move(compressor));
}

luSwfBitmap::luSwfBitmap(int x1, int y1, int x2, int y2, const wxImage& image, int quality, bool repeat)
    : luSwfRectangle(x1, y1, x2, y2), m_image(image), m_quality(std::clamp(quality, 0, 100)), m_repeat(repeat)
{
    m_fillType = repeat ? kFillRepeatingBitmap : kFillClippedBitmap;
}

void luSwfBitmap::SetMaxSize(float scaleX, float scaleY)
{
    // Each axis keeps the largest scale reported so far, capped at 1 so a picture is never
    // enlarged: 0.3 then 0.5 leaves 0.5, and a later 2.0 leaves 1.
    m_maxScaleX = std::min(std::max(m_maxScaleX, scaleX), 1.0f);
    m_maxScaleY = std::min(std::max(m_maxScaleY, scaleY), 1.0f);
}

luSwfBitmap::SEncoded luSwfBitmap::Encode(int swfVersion) const
{
    const int width = m_image.GetWidth();
    const int height = m_image.GetHeight();
    // Nothing reported counts as full size; tiny scales still keep one pixel.
    const float scaleX = m_maxScaleX > 0 ? m_maxScaleX : 1.0f;
    const float scaleY = m_maxScaleY > 0 ? m_maxScaleY : 1.0f;
    SEncoded e;
    // The cast cuts off the fraction: 101 pixels at 0.5 give 50, while 3 pixels at 0.1 give 0,
    // which is raised to 1.
    e.width = std::max(static_cast<int>(static_cast<float>(width) * scaleX), 1);
    e.height = std::max(static_cast<int>(static_cast<float>(height) * scaleY), 1);

    wxImage image = m_image;
    // At full size the original pixels are used without resampling, and a result larger than the
    // original on either side falls back to it too.
    if (e.width > width || e.height > height || (e.width == width && e.height == height)) {
        e.width = width;
        e.height = height;
    } else {
        image = luwx::RescaleImage(m_image, wxSize(e.width, e.height));
        if (!image.IsOk())
            throw CSwfError("the picture could not be reduced to " + std::to_string(e.width) + " x " +
                            std::to_string(e.height) + " pixels");
    }
    // Only the alpha channel is looked at from here on, so a mask has to become alpha first or its
    // transparency would be lost.
    if (image.HasMask())
        image = luwx::ConvertMaskToAlpha(image);

    const size_t pixels = static_cast<size_t>(e.width) * static_cast<size_t>(e.height);
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    if (alpha) {
        // compressBound gives the worst-case size, so zlib cannot run out of room even when the
        // alpha values do not compress.
        unsigned long length = compressBound(static_cast<uLong>(pixels));
        std::vector<uint8_t> compressed(length);
        const TSwfCompressor& compressor = Compressor().Get();
        const int result = compressor ? compressor(compressed.data(), &length, alpha, pixels, 9)
                                      : CompressWithZlib(compressed.data(), &length, alpha, pixels, 9);
        // An installed compressor may report any length; one beyond the buffer must be refused,
        // since the resize below would otherwise pad the data with zeros.
        if (result != Z_OK || length == 0 || length > compressed.size())
            throw CSwfError("the transparency of a picture could not be compressed (zlib error " +
                            std::to_string(result) + ")");
        compressed.resize(length);
        e.compressedAlpha = std::move(compressed);
    }

    // Flattened on black: what drawing the picture over a black area gives.
    wxImage flat(e.width, e.height, false);
    const unsigned char* rgb = image.GetData();
    unsigned char* out = flat.GetData();
    for (size_t p = 0; p < pixels; ++p) {
        const unsigned a = alpha ? alpha[p] : 255u;
        // Adding 127 rounds to the nearest value instead of down: colour 100 at alpha 130 gives
        // 13127 / 255 = 51, where 13000 / 255 would give 50. At alpha 255 the colour is unchanged.
        for (int c = 0; c < 3; ++c)
            out[3 * p + c] = static_cast<unsigned char>((rgb[3 * p + c] * a + 127) / 255);
    }

    std::vector<uint8_t> jpeg;
    const TSwfJpegEncoder& encoder = JpegEncoder().Get();
    const bool encoded = encoder ? encoder(flat, m_quality, jpeg) : EncodeJpegWithWx(flat, m_quality, jpeg);
    if (!encoded || jpeg.empty())
        throw CSwfError("a picture could not be encoded as JPEG");
    // Below version 8 the data begins with a JPEG end-of-image and start-of-image marker pair, and
    // the encoder's complete stream follows it. From version 8 on, the stream stands alone.
    if (swfVersion < 8)
        e.jpeg = {0xFF, 0xD9, 0xFF, 0xD8};
    e.jpeg.insert(e.jpeg.end(), jpeg.begin(), jpeg.end());
    return e;
}

void luSwfBitmap::WriteDefine(TSwfRecords& records, luSwfMovie& movie, int frame)
{
    // A picture already defined is not encoded again, and an invalid or empty one writes nothing
    // and takes no ID.
    if (m_definitionWritten || !m_image.IsOk() || m_image.GetWidth() <= 0 || m_image.GetHeight() <= 0)
        return;
    // The version and the new ID both come from the top movie, also when the picture is placed in
    // a nested one.
    luSwfMovie& top = movie.GetTopMovie();
    // Encoding comes before GetNewID, so a picture that throws here has not used up an ID.
    SEncoded e = Encode(top.GetTopSwfVersion());
    SetBitmapFillJpeg(top.GetNewID(), e.width, e.height, std::move(e.jpeg), std::move(e.compressedAlpha), m_repeat);
    luSwfRectangle::WriteDefine(records, movie, frame);
}
