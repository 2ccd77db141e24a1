#pragma once
// A picture published as a rectangle with a JPEG bitmap fill. The picture is kept until its
// definition is first written; then it is reduced to the largest scale it is shown at (never
// above its own size), flattened on black, JPEG-encoded at the document's quality, and its
// transparency stored as a zlib-compressed alpha plane (DefineBitsJPEG3; DefineBitsJPEG2 for
// an opaque picture).

#include "swfwriters/SwfShape.h"
#include "toolbox/Seam.h"

#include <wx/image.h>

#include <cstdint>
#include <functional>
#include <vector>

// The encoders a bitmap uses: the toolkit's JPEG encoder and zlib's compress2. Tests replace
// them to make them fail; an empty function restores the real one. Each setter returns the
// encoder it replaces.
using TSwfJpegEncoder = std::function<bool(const wxImage& image, int quality, std::vector<uint8_t>& jpeg)>;
using TSwfCompressor = std::function<int(uint8_t* dest, unsigned long* destLength, const uint8_t* source,
                                         unsigned long sourceLength, int level)>;
TSwfJpegEncoder SetSwfJpegEncoder(TSwfJpegEncoder encoder);
TSwfCompressor SetSwfCompressor(TSwfCompressor compressor);
using CScopedSwfJpegEncoder = lulib::TScopedSeam<TSwfJpegEncoder, &SetSwfJpegEncoder>;
using CScopedSwfCompressor = lulib::TScopedSeam<TSwfCompressor, &SetSwfCompressor>;

class luSwfBitmap : public luSwfRectangle {
public:
    // Bounds in twips. repeat: the picture tiles at one picture pixel per pixel; otherwise it
    // is stretched over the bounds.
    luSwfBitmap(int x1, int y1, int x2, int y2, const wxImage& image, int quality, bool repeat);

    // The largest display scale per axis seen so far, never above 1.
    void SetMaxSize(float scaleX, float scaleY);
    float GetMaxScaleX() const { return m_maxScaleX; }
    float GetMaxScaleY() const { return m_maxScaleY; }

    // With a picture holding data: the picture's definition under a new id of the outermost
    // movie, then the rectangle. Throws NSwfKit::CSwfError when the JPEG encoder or zlib fails.
    void WriteDefine(TSwfRecords& records, luSwfMovie& movie, int frame) override;

    // The picture as stored in the movie: its size and the JPEG and alpha bytes (no alpha for
    // an opaque picture). Markers FF D9 FF D8 precede the JPEG below SWF 8.
    struct SEncoded {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> jpeg;
        std::optional<std::vector<uint8_t>> compressedAlpha;
    };
    SEncoded Encode(int swfVersion) const;

private:
    wxImage m_image;
    int m_quality;
    bool m_repeat;
    float m_maxScaleX = 0;
    float m_maxScaleY = 0;
};
