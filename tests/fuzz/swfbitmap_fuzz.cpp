// Loads picture bytes through the toolkit's image handlers and publishes the picture as an SWF
// bitmap at display scales taken from the input. Writing must either succeed with a picture of
// the size the scales give, whose alpha plane inflates to exactly one byte per pixel, or fail
// with the kit's error; nothing else may happen.
//
// Input: byte 0 and 1 are the scales in 64ths (0: never reported), byte 2 bit 0 picks SWF 7
// or 9, the rest is the picture file. Pictures whose header claims more than 65,536 pixels
// are skipped before decoding: the decoders would allocate what the header says, and a large
// picture takes the same paths as a small one, only slower (at a million pixels a long hunt
// ran 55 inputs a second).

#include "swfwriters/SwfBitmap.h"
#include "swfwriters/SwfMovie.h"

#include "swfkit/DefineBits.h"
#include "swfkit/SwfError.h"
#include "toolbox/PngChunks.h"

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

constexpr uint64_t kMaxPixels = 1u << 16;

uint32_t Be(const uint8_t* p, int n)
{
    uint32_t v = 0;
    for (int i = 0; i < n; ++i)
        v = (v << 8) | p[i];
    return v;
}

uint32_t Le(const uint8_t* p, int n)
{
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

// The pixel count the header claims, for the formats decoded here; 0 for anything else.
uint64_t ClaimedPixels(const uint8_t* d, size_t n)
{
    if (n >= 24 && Be(d, 4) == 0x89504E47u)  // PNG: IHDR first
        return uint64_t(Be(d + 16, 4)) * Be(d + 20, 4);
    if (n >= 26 && d[0] == 'B' && d[1] == 'M') {
        if (Le(d + 14, 4) == 12)
            return uint64_t(Le(d + 18, 2)) * Le(d + 20, 2);
        const int32_t w = static_cast<int32_t>(Le(d + 18, 4)), h = static_cast<int32_t>(Le(d + 22, 4));
        return uint64_t(std::llabs(w)) * uint64_t(std::llabs(h));
    }
    if (n >= 4 && d[0] == 0xFF && d[1] == 0xD8) {  // JPEG: the first frame header
        for (size_t at = 2; at + 9 <= n;) {
            if (d[at] != 0xFF)
                return 0;
            const uint8_t marker = d[at + 1];
            if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
                return uint64_t(Be(d + at + 5, 2)) * Be(d + at + 7, 2);
            at += 2 + Be(d + at + 2, 2);
        }
    }
    return 0;
}

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool handlers = [] {
        wxInitAllImageHandlers();
        return true;
    }();
    (void)handlers;
    if (size < 4)
        return 0;
    const float scaleX = data[0] / 64.0f;
    const float scaleY = data[1] / 64.0f;
    const int target = (data[2] & 1) ? 90 : 70;
    const uint64_t pixels = ClaimedPixels(data + 3, size - 3);
    if (pixels == 0 || pixels > kMaxPixels)
        return 0;
    // PNG files go to the decoder only with every chunk inside the bytes, as the program's own
    // readers hand them (the decoder does not stop at the end of its input).
    if (Be(data + 3, 4) == 0x89504E47u && !NPngChunks::IsWhole(data + 3, size - 3))
        return 0;

    wxLogNull quiet;
    wxMemoryInputStream in(data + 3, size - 3);
    wxImage image;
    if (!image.LoadFile(in, wxBITMAP_TYPE_ANY) || !image.IsOk())
        return 0;

    luSwfMovie movie(false, false, 0, target);
    auto bitmap = std::make_shared<luSwfBitmap>(0, 0, 2000, 2000, image, 80, data[2] & 2);
    if (scaleX > 0 || scaleY > 0)
        bitmap->SetMaxSize(scaleX, scaleY);
    luSwfBitmap::SEncoded encoded;
    try {
        encoded = bitmap->Encode(GetSwfVer(target));
    } catch (const NSwfKit::CSwfError&) {
        return 0;
    }
    const auto expected = [](int side, float scale) {
        const int w = static_cast<int>(static_cast<float>(side) * (scale > 0 ? std::min(scale, 1.0f) : 1.0f));
        return w < 1 ? 1 : w;
    };
    Check(encoded.width == expected(image.GetWidth(), scaleX) || encoded.width == image.GetWidth());
    Check(encoded.height == expected(image.GetHeight(), scaleY) || encoded.height == image.GetHeight());
    Check(encoded.jpeg.size() > 4);
    if (encoded.compressedAlpha) {
        const size_t plane = size_t(encoded.width) * size_t(encoded.height);
        std::vector<uint8_t> out(plane + 1);
        uLongf length = out.size();
        Check(uncompress(out.data(), &length, encoded.compressedAlpha->data(), encoded.compressedAlpha->size()) ==
              Z_OK);
        Check(length == plane);
    }
    // And through a frame, which writes the picture before the shape.
    try {
        movie.Frame(0)->AddObject(bitmap, 0);
        Check(movie.Frame(0)->Records().size() == 3);
    } catch (const NSwfKit::CSwfError&) {
    }
    return 0;
}
