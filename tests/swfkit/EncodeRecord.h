#pragma once
// The bytes of one record as the kit encodes it, header included, for the golden tests.

#include "swfkit/BitWriter.h"
#include "swfkit/SwfRecord.h"

#include <cstdint>
#include <vector>

namespace swfkit_test {

inline std::vector<uint8_t> EncodeRecord(const NSwfKit::CRecord& record, int version = 9)
{
    NSwfKit::CBitWriter w;
    record.Encode(w, NSwfKit::SEncodeContext{version});
    return w.Bytes();
}

}  // namespace swfkit_test
