#pragma once
// The reader of JPEG pictures that NPictureHeader::Decode hands a JPEG's bytes to, in the place
// of the toolkit's own. It decodes with libjpeg as the toolkit's reader does (RGB out, CMYK
// turned to RGB the same way, the picture reduced by halves while it is larger than the options
// wxIMAGE_OPTION_MAX_WIDTH and _HEIGHT ask), with these differences:
// - what the decoder says of broken data (a bad Huffman code, a data segment ending early,
//   scans out of order, bytes of a scan left over) refuses the picture, where the toolkit's
//   reader lets the decoder go on with made-up pixels without a word; bytes of one value
//   between the last scan and the end marker (the padding many cameras write) are no damage;
// - the decoder stops, refusing the picture, once its scans times the picture's pixels pass
//   NPictureHeader::kMostJpegScanPixels, each scan counted at no less than
//   NPictureHeader::kLeastJpegScanPixels, since each scan of a progressive JPEG is a pass over
//   the whole picture and the file chooses how many there are;
// - the picture comes out upright as its EXIF orientation (1 to 8) says, turned or mirrored
//   while it is decoded, with no second copy;
// - the decoder's own memory (a progressive JPEG's coefficients for the whole picture) may
//   take at most MostDecoderBytes: a JPEG that needs more is refused before it is taken; and a
//   progressive JPEG read at its full size has its coefficients written out as an ordinary
//   sequential JPEG in memory and let go before the picture is made, so that the picture and
//   the coefficients are never held together.
// Why a picture was refused is told by LastJpegRefusal.

#include <cstdint>
#include <wx/image.h>
#include <wx/imagjpeg.h>

#include "toolbox/PictureHeader.h"

class CJpegPictureReader : public wxJPEGHandler {
public:
    // The picture of the JPEG in the rest of the stream; false, and no picture, when the data
    // are damaged, cut short, take too many scans or too much memory, or are of a kind the
    // decoder cannot read.
    bool LoadFile(wxImage* image, wxInputStream& stream, bool verbose = true, int index = -1) override;
};

namespace NJpegPictureReader {

// The option an image read by CJpegPictureReader carries, 1, when its EXIF orientation turned
// it a quarter (5 to 8), so that its width and height are its file's height and width.
extern const char* const kTurnedOption;

// Why the last picture this thread read through CJpegPictureReader was refused: kDamaged (also
// for no refusal), kUnsupported or kNoRoom.
NPictureHeader::EFileOutcome LastJpegRefusal();

// The most the decoder may hold of its own for a picture that comes out at `outputPixels`:
// eight bytes a pixel (what the coefficients of four full-size components take, so that a
// picture read at its full size always fits), and never less than a floor that the
// coefficients of every ordinary photo fit in, whatever size it is read at.
uint64_t MostDecoderBytes(uint64_t outputPixels);

// The EXIF orientation (1 to 8) of an APP1 segment's data (after its length); 1 when the data
// are no EXIF block, hold no orientation or a value out of range.
int ExifOrientation(const uint8_t* data, size_t size);

}  // namespace NJpegPictureReader
