#pragma once
// The reader of TIFF pictures that NPictureHeader::Decode hands a TIFF's bytes to, in the place
// of the toolkit's own. The toolkit's reader has libtiff make the whole picture at four bytes
// a pixel and then copies it into the image, so that a picture costs twice its size and more;
// this one converts a band of a few rows at a time with libtiff's own colour conversions (the
// ones TIFFReadRGBAImage uses: bilevel, grey, palette, 16-bit, YCbCr, CMYK, alpha) and puts
// each pixel straight where it belongs in the image, so that reading costs the picture and a
// band beside it. Strips of packed samples are decoded a row at a time, whatever their size (a
// picture in one strip, as some writers make, included); tiles, strips of separate planes and
// strips of subsampled YCbCr are decoded one chunk (a tile, a strip) at a time, which is then
// converted in bands: such a picture costs one chunk more, and one whose chunk would be larger
// than the picture itself is refused before anything is decoded (CostsMoreThanItsPicture).
//
// The picture comes out as the most trusted viewers draw it: turned and mirrored as its
// Orientation tag says, width and height swapped for the orientations 5 to 8 (left-top,
// right-top, right-bottom, left-bottom), as NPictureHeader::Read measures it. The first picture
// of the file is read, with an alpha channel when the file has one, as the toolkit's reader
// does; a strip or tile that cannot be read refuses the picture, where the toolkit's reader
// left it unpainted.

#include <cstddef>
#include <cstdint>
#include <wx/image.h>
#include <wx/imagtiff.h>

class CTiffPictureReader : public wxTIFFHandler {
public:
    // The first picture of the TIFF in the rest of the stream; false, and no picture, when
    // its data are damaged or cut short, of a kind libtiff cannot convert, or laid out in
    // chunks that cost more than the picture (CostsMoreThanItsPicture).
    bool LoadFile(wxImage* image, wxInputStream& stream, bool verbose = true, int index = -1) override;

    // Whether reading the TIFF in the bytes would have libtiff decode at once a chunk (a tile,
    // a strip of separate planes or of subsampled YCbCr) larger than the picture itself, as
    // the program holds it (three bytes a pixel, four with alpha; its sides rounded up to whole
    // 16 pixels, as a tile's are), and than a few tens of megabytes; false for bytes libtiff
    // cannot open, which the reader tells damaged.
    static bool CostsMoreThanItsPicture(const uint8_t* data, size_t size);
};
