#pragma once
// The photo wizard's reading of a photo file: one photo at a time, kept only at the size it is
// shown. The file's header is read first (NPictureHeader): a file whose size cannot be read
// there is not decoded, and a photo that alone would hold more pixels than the picture budget
// (CLuArchive::PictureBudget) is refused with the budget's message before any decoding. The
// photo is then decoded from the bytes whose header was read, its first picture only, as every
// picture file is (NPictureHeader::DecodeFile; a JPEG already reduced by its decoder toward the
// size asked for), fitted into the box, and the decoded picture let go before the caller reads
// the next one.

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include "toolbox/PictureHeader.h"
#include "toolbox/Seam.h"

namespace NPhotoReader {

// Decodes the bytes of a photo file, measured by its header. It may answer the picture reduced
// by halves while it is larger than the size asked for (twice the box), with the size it had in
// the file in the options wxIMAGE_OPTION_ORIGINAL_WIDTH and _HEIGHT; an image that is not Ok
// when the data are damaged. NPictureHeader::Decode, the decoder of every picture file, by
// default.
using Decoder = NPictureHeader::Decoder;
Decoder SetDecoder(Decoder decoder);
using CScopedDecoder = lulib::TScopedSeam<Decoder, &SetDecoder>;

// The photo of the file fitted into the box (GetResizeRect), or as it is when it is smaller,
// carrying the size it had in its file as its original size (SizeAsTaken); read as every
// picture file is (NPictureHeader::DecodeFile), its first picture only. An image that is not Ok
// when the file cannot be read or measured (refusal empty), or is refused (refusal what
// RefusalText says). A box without area asks for the photo at its own size.
wxImage ReadFitted(const wxString& path, const wxSize& box, wxString* refusal = nullptr);

// What the wizard says of a photo file that DecodeFile did not decode, naming the file: that
// it alone would pass the picture budget, or what NPictureHeader::OutcomeText says (damaged,
// too long to read, of a kind not read, too much memory to read); empty for a file that is no
// picture at all.
wxString RefusalText(NPictureHeader::EFileOutcome outcome, const wxString& path);

// The size a photo had in its file when it carries it (a photo read by ReadFitted), else its
// own size.
wxSize SizeAsTaken(const wxImage& image);

}  // namespace NPhotoReader
