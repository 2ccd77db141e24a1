#pragma once
// The reader of TIFF pictures that NPictureHeader::Decode hands a TIFF's bytes to, in the place
// of the toolkit's own. The toolkit's reader has libtiff make the whole picture at four bytes
// a pixel and then copies it into the image, so that a picture costs twice its size and more;
// this one has libtiff make one strip or tile at a time (TIFFReadRGBAStrip, TIFFReadRGBATile:
// the same colour conversions) and copies each into the image, so that reading costs the
// picture and one strip or tile beside it; a picture of a few large strips (one strip for the
// whole picture, as some writers make) whose rows are plain 8-bit grey or RGB is read a row at
// a time instead. The first picture of the file is read, with an
// alpha channel when the file has one, as the toolkit's reader does; a strip or tile that
// cannot be read refuses the picture, where the toolkit's reader left it unpainted.

#include <wx/image.h>
#include <wx/imagtiff.h>

class CTiffPictureReader : public wxTIFFHandler {
public:
    // The first picture of the TIFF in the rest of the stream; false, and no picture, when
    // its data are damaged or cut short.
    bool LoadFile(wxImage* image, wxInputStream& stream, bool verbose = true, int index = -1) override;
};
