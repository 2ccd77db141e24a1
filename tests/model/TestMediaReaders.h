#pragma once
// Stand-ins for the sound and video readers that the publishing side installs, for the
// length of a test. Both read a tiny text format instead of real media, so a test writes the
// answer it wants straight into an item's bytes:
//   sound: the duration in seconds as a decimal number ("2.5");
//   video: "FLV frames width height rate" ("FLV 48 320 240 24").
// Anything else is not media: the sound reader answers its failure value, the video reader
// false.

#include "model/services/LuMediaReaders.h"

#include <sstream>
#include <string>
#include <utility>

namespace quillo_test {

// Install them for a scope with CScopedSoundTimeReader and CScopedVideoInfoReader.

inline std::string BytesText(const unsigned char* bytes, int length)
{
    return bytes && length > 0 ? std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length))
                               : std::string();
}

// The duration written in the bytes; failure for bytes that hold no number. Counts its calls
// when given a counter.
inline LuSoundTimeReader TextSoundReader(int* calls = nullptr, double failure = 0)
{
    return [calls, failure](const unsigned char* bytes, int length) {
        if (calls)
            ++*calls;
        std::istringstream in(BytesText(bytes, length));
        double seconds;
        return (in >> seconds) ? seconds : failure;
    };
}

inline LuVideoInfoReader TextVideoReader()
{
    return [](const unsigned char* bytes, int length, SLuVideoFileInfo* info) {
        std::istringstream in(BytesText(bytes, length));
        std::string signature;
        SLuVideoFileInfo read;
        if (!(in >> signature) || signature != "FLV")
            return false;
        // A reader that fails halfway through may already have written part of the info.
        info->frames = -1;
        if (!(in >> read.frames >> read.width >> read.height >> read.frameRate))
            return false;
        *info = read;
        return true;
    };
}

}  // namespace quillo_test
