#pragma once
// The reader of JPEG pictures that NPictureHeader::Decode hands a JPEG's bytes to, in the place
// of the toolkit's own. It decodes with libjpeg as the toolkit's reader does (RGB out, CMYK
// turned to RGB the same way, the picture reduced by halves while it is larger than the options
// wxIMAGE_OPTION_MAX_WIDTH and _HEIGHT ask), with two differences: what the decoder says of
// broken data (a bad Huffman code, a data segment ending early, scans out of order, bytes left
// over after a scan) refuses the picture, where the toolkit's reader lets the decoder go on
// with made-up pixels without a word;
// and the decoder stops, refusing the picture, once its scans times the picture's pixels pass
// NPictureHeader::kMostJpegScanPixels, since each scan of a progressive JPEG is a pass over the
// whole picture and the file chooses how many there are.

#include <wx/image.h>
#include <wx/imagjpeg.h>

class CJpegPictureReader : public wxJPEGHandler {
public:
    // The picture of the JPEG in the rest of the stream; false, and no picture, when the data
    // are damaged, cut short or take too many scans.
    bool LoadFile(wxImage* image, wxInputStream& stream, bool verbose = true, int index = -1) override;
};
