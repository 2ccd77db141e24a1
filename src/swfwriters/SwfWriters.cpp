// Start-up of the SWF writers.

#include "swfwriters/SwfWriters.h"

#include "swfwriters/SwfSound.h"

#include "model/services/LuMediaReaders.h"

void StartSwfWriters()
{
    SetLuSoundTimeReader([](const unsigned char* bytes, int length) {
        return length > 0 ? luSwfSound(bytes, static_cast<unsigned long>(length)).GetTime() : 0.0;
    });
}
