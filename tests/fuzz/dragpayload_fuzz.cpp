// Feeds the drag payload reader arbitrary bytes, as a drop from another program may deliver
// them. It must never read outside them, and what it reads must write back to bytes that read
// the same again.

#include "widgets/vocabulary/MyFileDataObject.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CMyFileDataObject object;
    object.SetPayload(data, size);
    const std::vector<uint8_t> again = object.GetPayload();
    CMyFileDataObject second;
    second.SetPayload(again.data(), again.size());
    if (second.GetFilenames() != object.GetFilenames() || second.GetDataType() != object.GetDataType() ||
        second.GetPartsType() != object.GetPartsType() || second.GetLibraryId() != object.GetLibraryId())
        std::abort();
    return 0;
}
