#pragma once
// Small picture files that show the faults of picture files met in the wild, made in memory:
// a progressive JPEG whose refinement scan is repeated many times (each scan a pass over the
// whole picture), a JPEG whose scan data has bytes flipped, and GIFs whose image data end
// early.

#include "support/GifFrames.h"
#include "support/JpegFixtures.h"
#include "support/TestPictures.h"

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <string>
#include <vector>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/palette.h>

namespace quillo_test {

// A grey progressive JPEG of side × side, one level, written by libjpeg in three scans (DC, a
// first AC scan to one bit less, its refinement), the refinement then laid `repeats` times more
// before the end marker: a file of a few kilobytes whose decoding passes over the whole picture
// once a scan.
inline std::string ManyScansJpeg(int side, int repeats)
{
    static const jpeg_scan_info kScript[] = {{1, {0}, 0, 0, 0, 0}, {1, {0}, 1, 63, 0, 1}, {1, {0}, 1, 63, 1, 0}};
    return GreyJpegRepeatingItsLastScan(
        side, kScript, [](int, int) { return 128; }, repeats);
}

// The JPEG the toolkit writes of a noisy picture, with `count` bytes in the middle of its scan
// data turned to others: no byte made or unmade 0xFF, so that the markers stay where they were
// and only the decoder can tell.
inline std::string ScanDamagedJpeg(int width, int height, int count)
{
    std::string jpeg = PictureFile(NoisyPicture(width, height), wxBITMAP_TYPE_JPEG);
    const size_t scan = jpeg.find("\xFF\xDA");
    if (scan == std::string::npos)
        return std::string();
    size_t at = scan + (jpeg.size() - scan) / 3;
    for (int done = 0; done < count && at < jpeg.size() - 2; ++at) {
        const auto b = uint8_t(jpeg[at]);
        const auto before = uint8_t(jpeg[at - 1]);
        const auto flipped = uint8_t(b ^ 0x5A);
        if (b == 0xFF || before == 0xFF || flipped == 0xFF)
            continue;
        jpeg[at] = char(flipped);
        ++done;
    }
    return jpeg;
}

// A GIF of noise in 256 colours (the toolkit's writer), for cutting.
inline std::string NoisyGif(int width, int height)
{
    unsigned char red[256], green[256], blue[256];
    for (int i = 0; i < 256; ++i) {
        red[i] = static_cast<unsigned char>(i);
        green[i] = static_cast<unsigned char>(255 - i);
        blue[i] = static_cast<unsigned char>(i * 7);
    }
    wxImage picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int i = ((y * width + x) * 7919) % 251;
            picture.SetRGB(x, y, red[i], green[i], blue[i]);
        }
    picture.SetPalette(wxPalette(256, red, green, blue));
    return PictureFile(picture, wxBITMAP_TYPE_GIF);
}

// The GIF with its first picture's chain of sub-blocks ended (a terminator, then the trailer)
// after its first sub-block: every block whole, the codes short of the picture.
inline std::string GifShortOfItsPicture(const std::string& gif)
{
    size_t at = FirstImageBlock(gif);
    if (at == std::string::npos)
        return std::string();
    const auto flags = uint8_t(gif[at + 9]);
    at += 10 + ((flags & 0x80) ? 3 * (size_t(2) << (flags & 7)) : 0);
    // The code size, then the first sub-block.
    const size_t firstBlockEnd = at + 1 + 1 + uint8_t(gif[at + 1]);
    return gif.substr(0, firstBlockEnd) + std::string("\0;", 2);
}

}  // namespace quillo_test
