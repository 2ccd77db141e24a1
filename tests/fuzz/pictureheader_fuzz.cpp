// Feeds the picture header reader arbitrary bytes, as a picture file from anywhere may hold
// them. It must never read outside them, and a size it tells is never empty.

#include "toolbox/PictureHeader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto picture = NPictureHeader::Read(data, size);
    if (picture && (picture->width == 0 || picture->height == 0))
        std::abort();
    return 0;
}
