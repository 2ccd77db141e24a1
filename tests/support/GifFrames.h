#pragma once
// Animated GIF files made from pictures the toolkit's GIF writer encodes one by one: each
// written picture's image block (descriptor, code size and data) is laid one after another
// under one header, on a logical screen of the size asked for.

#include <cstdint>
#include <string>
#include <vector>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/palette.h>

namespace quillo_test {

// The GIF the toolkit writes for one picture of one colour, in bytes; its colour table holds
// the colour of the top left pixel and black.
inline std::string GifOf(const wxImage& picture)
{
    wxMemoryOutputStream out;
    wxImage copy = picture;
    unsigned char red[2] = {picture.GetRed(0, 0), 0}, green[2] = {picture.GetGreen(0, 0), 0},
                  blue[2] = {picture.GetBlue(0, 0), 0};
    copy.SetPalette(wxPalette(2, red, green, blue));
    if (!copy.SaveFile(out, wxBITMAP_TYPE_GIF))
        return std::string();
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// Where the first image descriptor (0x2C) of a GIF starts: after the header, the logical screen,
// its colour table and the extensions before the picture. npos when there is none.
inline size_t FirstImageBlock(const std::string& gif)
{
    if (gif.size() < 13)
        return std::string::npos;
    const uint8_t flags = uint8_t(gif[10]);
    size_t at = 13 + ((flags & 0x80) ? 3 * (size_t(2) << (flags & 7)) : 0);
    while (at < gif.size() && gif[at] == 0x21) {
        at += 2;  // introducer and label, then sub-blocks up to an empty one
        while (at < gif.size() && gif[at] != 0)
            at += 1 + uint8_t(gif[at]);
        ++at;
    }
    return at < gif.size() && gif[at] == 0x2C ? at : std::string::npos;
}

// A GIF89a of the pictures, each `repeat` times over, placed at (left, top) on a screen of
// `screen` (the first picture's size when it has no area). The pictures should be of one colour,
// the same for all, so that the colour table of the first one's file serves them all.
inline std::string GifFrames(const std::vector<wxImage>& pictures, int repeat = 1, wxSize screen = wxSize(),
                             int left = 0, int top = 0)
{
    if (pictures.empty())
        return std::string();
    const std::string first = GifOf(pictures[0]);
    const size_t firstBlock = FirstImageBlock(first);
    if (firstBlock == std::string::npos)
        return std::string();
    std::string gif = first.substr(0, firstBlock);
    gif.replace(0, 6, "GIF89a");
    if (screen.x <= 0 || screen.y <= 0)
        screen = pictures[0].GetSize();
    const auto put16 = [](std::string& s, size_t at, int value) {
        s[at] = char(value & 0xFF);
        s[at + 1] = char((value >> 8) & 0xFF);
    };
    put16(gif, 6, screen.x);
    put16(gif, 8, screen.y);
    for (const wxImage& picture : pictures) {
        const std::string one = GifOf(picture);
        const size_t block = FirstImageBlock(one);
        if (block == std::string::npos || one.back() != 0x3B)
            return std::string();
        std::string image = one.substr(block, one.size() - 1 - block);
        put16(image, 1, left);
        put16(image, 3, top);
        for (int k = 0; k < repeat; ++k)
            gif += image;
    }
    gif += char(0x3B);
    return gif;
}

}  // namespace quillo_test
