#pragma once
// The pictures of the interface, compiled into the program as PNG bytes: buttons in their
// looks, list and timeline pieces, cursors, backgrounds. One accessor per picture, or per
// numbered set of pictures; PictureTable.inc lists them all with their pixel sizes.
//
// An accessor decodes its bytes on the first call, keeps the image until the process ends and
// returns copies that share the kept pixels (a copy costs a reference, not a decode). A set
// accessor first tests its index: a negative index or one past the set gives an empty
// (invalid) image and decodes nothing; any index in range decodes the whole set once. Bytes
// that do not decode leave an invalid image, kept like any other. Call from the GUI thread.

#include <cstddef>
#include <wx/image.h>

namespace NPngFileResource {

#define QPNG_ONE(name, w, h, icon) wxImage GetPng##name();
#define QPNG_LOOKS(set, w, h, icon) \
    wxImage GetPng##set##Disable(); \
    wxImage GetPng##set##Normal();  \
    wxImage GetPng##set##Over();    \
    wxImage GetPng##set##Push();
#define QPNG_LIST(set, w, h, icon) \
    wxImage GetPng##set##Normal(); \
    wxImage GetPng##set##Selected();
#define QPNG_SET(name, n, w, h, icon) wxImage name(int index);
#define QPNG_SET4(name, w0, h0, w1, h1, w2, h2, w3, h3, icon) wxImage name(int index);
#define QPNG_SET3(name, w0, h0, w1, h1, w2, h2, icon) wxImage name(int index);
#include "resources/embedded/PictureTable.inc"

// The decoding behind every accessor: PNG bytes to an image, an invalid image when they do not
// decode (nothing is logged). Registers the toolkit's PNG reader when nobody has yet.
wxImage DecodePicture(const unsigned char* bytes, size_t length);

// How many pictures have been decoded in this process, for tests of the lazy building.
int DecodedPictureCount();

}  // namespace NPngFileResource
