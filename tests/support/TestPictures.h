#pragma once
// The pictures the tests of picture files are made of: a picture of noise, the file the
// toolkit's writer makes of a picture, and a PNG whose image data are damaged behind a good
// header.

#include <string>
#include <wx/image.h>
#include <wx/mstream.h>

namespace quillo_test {

// A picture of noise: no run of its bytes repeats soon, so a JPEG's scan is long enough to cut
// inside it and a PNG's image data do not shrink to a few bytes.
inline wxImage NoisyPicture(int width, int height)
{
    wxImage noisy(width, height);
    for (int i = 0; i < width * height * 3; ++i)
        noisy.GetData()[i] = static_cast<unsigned char>((i * 7919) % 251);
    return noisy;
}

// The file the toolkit's writer of that type makes of the picture; empty when it cannot.
inline std::string PictureFile(const wxImage& picture, wxBitmapType type)
{
    wxMemoryOutputStream out;
    if (!wxImage(picture).SaveFile(out, type))
        return std::string();
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// The PNG with eight bytes of its first image data turned over (just past the chunk's type and
// the compressed stream's two-byte header): its header stays good, its data do not inflate.
// Empty for bytes without an image data chunk.
inline std::string WithDamagedPngData(const std::string& png)
{
    const size_t idat = png.find("IDAT");
    if (idat == std::string::npos || png.size() < idat + 14)
        return std::string();
    std::string damaged = png;
    for (size_t k = idat + 6; k < idat + 14; ++k)
        damaged[k] = char(~damaged[k]);
    return damaged;
}

}  // namespace quillo_test
