// Start-up of the SWF writers.

#include "swfwriters/SwfWriters.h"

#include "swfwriters/FlvInfo.h"
#include "swfkit/SoundReader.h"

#include "model/services/LuMediaReaders.h"

void StartSwfWriters()
{
    // From the headers: a sound item's length never copies or resamples its samples.
    SetLuSoundTimeReader(NSwfKit::SoundPlayingTime);
    SetLuVideoInfoReader([](const unsigned char* bytes, int length, SLuVideoFileInfo* out) {
        CFlvInfo info;
        if (length <= 0 || !GetFlvFileInfo(bytes, static_cast<unsigned long>(length), &info, nullptr))
            return false;
        out->frames = info.frameCount;
        out->width = info.width;
        out->height = info.height;
        out->frameRate = info.frameRate;
        return true;
    });
}
