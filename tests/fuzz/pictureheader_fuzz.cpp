// Feeds the picture header reader and the JPEG walk before decoding arbitrary bytes, as a picture
// file from anywhere may hold them. They must never read outside them, and a size told is never
// empty.

#include "toolbox/PictureHeader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto picture = NPictureHeader::Read(data, size);
    if (picture && (picture->width == 0 || picture->height == 0))
        std::abort();
    NPictureHeader::IsWholeJpeg(data, size);
    return 0;
}
