// Start-up of the SWF writers.

#include "swfwriters/SwfWriters.h"

#include "swfwriters/FlvInfo.h"
#include "swfwriters/SwfSound.h"

#include "model/services/LuMediaReaders.h"

void StartSwfWriters()
{
    SetLuSoundTimeReader([](const unsigned char* bytes, int length) {
        return length > 0 ? luSwfSound(bytes, static_cast<unsigned long>(length)).GetTime() : 0.0;
    });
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
