#include "model/services/LuMediaReaders.h"

#include <cassert>
#include <cmath>
#include <utility>

namespace {

LuSoundTimeReader& SoundTimeReader()
{
    static LuSoundTimeReader reader;
    return reader;
}

LuVideoInfoReader& VideoInfoReader()
{
    static LuVideoInfoReader reader;
    return reader;
}

}  // namespace

LuSoundTimeReader SetLuSoundTimeReader(LuSoundTimeReader reader)
{
    return std::exchange(SoundTimeReader(), std::move(reader));
}

LuVideoInfoReader SetLuVideoInfoReader(LuVideoInfoReader reader)
{
    return std::exchange(VideoInfoReader(), std::move(reader));
}

double ReadLuSoundTime(const unsigned char* bytes, int length)
{
    const LuSoundTimeReader& reader = SoundTimeReader();
    if (!reader)
        return 0;
    const double seconds = reader(bytes, length);
    return std::isfinite(seconds) && seconds >= 0 ? seconds : 0;
}

bool ReadLuVideoInfo(const unsigned char* bytes, int length, SLuVideoFileInfo* info)
{
    assert(info);
    const LuVideoInfoReader& reader = VideoInfoReader();
    if (!reader || !info)
        return false;
    SLuVideoFileInfo read;
    if (!reader(bytes, length, &read))
        return false;
    *info = read;
    return true;
}
