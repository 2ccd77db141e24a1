// Feeds the picture header reader and the JPEG walk before decoding arbitrary bytes, as a picture
// file from anywhere may hold them, and the TIFF reader the bytes of a TIFF measured at no more
// than a million pixels. They must never read or write outside their buffers, a size told is
// never empty, and a TIFF decoded has the size measured.

#include "toolbox/PictureHeader.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto picture = NPictureHeader::Read(data, size);
    if (picture && (picture->width == 0 || picture->height == 0))
        std::abort();
    NPictureHeader::IsWholeJpeg(data, size);
    if (picture && picture->format == NPictureHeader::EFormat::kTiff && picture->Pixels() <= (uint64_t(1) << 20)) {
        std::vector<char> bytes(data, data + size);
        const wxImage image = NPictureHeader::Decode(bytes, *picture);
        if (image.IsOk() &&
            (uint32_t(image.GetWidth()) != picture->width || uint32_t(image.GetHeight()) != picture->height))
            std::abort();
    }
    return 0;
}
