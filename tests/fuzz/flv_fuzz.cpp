// Runs the FLV reader and the video writer over arbitrary bytes: the reader must stay inside
// the buffer and allocate no more than the file holds, and the writer must place, write frames
// and stream sound from whatever the reader made of it, at either video target.

#include "swfwriters/FlvInfo.h"
#include "swfwriters/SwfMovie.h"
#include "swfwriters/SwfVideo.h"

#include "swfkit/SwfError.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // libFuzzer hands over a heap copy of exactly the input's size, so the sanitizer sees any
    // read beyond it without a copy of our own.
    CFlvInfo info;
    std::vector<uint8_t> audio;
    if (GetFlvFileInfo(data, size, &info, &audio)) {
        if (info.frameCount < 0 || static_cast<size_t>(info.frameCount) > info.frames.size())
            std::abort();
        for (int i = 0; i < info.frameCount; ++i) {
            const flvVideoInfo& frame = *info.frames[static_cast<size_t>(i)];
            if (frame.dataPosition / 8 + frame.dataLength > size)
                std::abort();
        }
        if (audio.size() > size)
            std::abort();
    }

    // The input's length picks the target and the frame rate, so that every input is read
    // twice rather than three times: once above, once by the video.
    const int target = size & 2 ? 90 : 80;
    luSwfMovie movie(false, true, 0, target);
    movie.SetFrameRate(size % 2 ? 12.0f : 29.97f);
    auto video = std::make_shared<luSwfVideo>(320 * 20, 240 * 20, data, size);
    try {
        for (int f = 0; f < 4; ++f) {
            video->SetPlaceAsModify(f != 0);
            video->SetFrameIndex(f);
            movie.Frame(f)->AddObject(video, f);
        }
        movie.WriteMovieBytes();
    } catch (const NSwfKit::CSwfError&) {
        // Refusals of the kit are the writer's failure path.
    }
    return 0;
}
