#include "model/services/LuMediaReaders.h"

#include "toolbox/Seam.h"

#include <cassert>
#include <cmath>
#include <utility>

namespace {

lulib::TSeam<LuSoundTimeReader>& SoundTimeReader()
{
    static lulib::TSeam<LuSoundTimeReader> seam;
    return seam;
}

lulib::TSeam<LuVideoInfoReader>& VideoInfoReader()
{
    static lulib::TSeam<LuVideoInfoReader> seam;
    return seam;
}

}  // namespace

LuSoundTimeReader SetLuSoundTimeReader(LuSoundTimeReader reader)
{
    return SoundTimeReader().Set(std::move(reader));
}

LuVideoInfoReader SetLuVideoInfoReader(LuVideoInfoReader reader)
{
    return VideoInfoReader().Set(std::move(reader));
}

double ReadLuSoundTime(const unsigned char* bytes, int length)
{
    const LuSoundTimeReader& reader = SoundTimeReader().Get();
    if (!reader)
        return 0;
    const double seconds = reader(bytes, length);
    return std::isfinite(seconds) && seconds >= 0 ? seconds : 0;
}

bool HasLuSoundTimeReader()
{
    return static_cast<bool>(SoundTimeReader().Get());
}

bool ReadLuVideoInfo(const unsigned char* bytes, int length, SLuVideoFileInfo* info)
{
    assert(info);
    const LuVideoInfoReader& reader = VideoInfoReader().Get();
    if (!reader || !info)
        return false;
    SLuVideoFileInfo read;
    if (!reader(bytes, length, &read))
        return false;
    *info = read;
    return true;
}
