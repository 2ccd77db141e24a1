#include "swfplayer/StopAtFrame.h"

#include "swfplayer/SwfTagList.h"

#include <cstring>
#include <stdexcept>
#include <zlib.h>

namespace quillo_test {

const char* const kStopMarker = "[quillo harness] stop frame reached";

namespace {

void PutU16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(v & 0xff);
    out.push_back((v >> 8) & 0xff);
}

void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    PutU16(out, v & 0xffff);
    PutU16(out, v >> 16);
}

// DoAction { Push marker; Trace; Stop; End }.
std::vector<uint8_t> StopAction()
{
    const size_t markerLength = std::strlen(kStopMarker);
    std::vector<uint8_t> body;
    body.push_back(0x96);               // ActionPush
    PutU16(body, uint32_t(markerLength + 2));
    body.push_back(0);                  // type: string
    body.insert(body.end(), kStopMarker, kStopMarker + markerLength);
    body.push_back(0);
    body.push_back(0x26);               // ActionTrace
    body.push_back(0x07);               // ActionStop
    body.push_back(0x00);               // end of actions

    std::vector<uint8_t> tag;
    if (body.size() < 0x3f) {
        PutU16(tag, (swftag::DoAction << 6) | uint32_t(body.size()));
    } else {
        PutU16(tag, (swftag::DoAction << 6) | 0x3f);
        PutU32(tag, uint32_t(body.size()));
    }
    tag.insert(tag.end(), body.begin(), body.end());
    return tag;
}

}  // namespace

std::vector<uint8_t> StopAtFrame(const std::vector<uint8_t>& movie, int frame)
{
    const CSwfTagList list = CSwfTagList::Read(movie);
    if (!list.Ok())
        throw std::runtime_error("cannot stop a movie whose structure is broken:\n" + list.ProblemText());
    const std::vector<size_t> frameEnds = list.FrameEnds();
    if (frame < 0 || frame >= static_cast<int>(frameEnds.size()))
        throw std::runtime_error("the movie has " + std::to_string(frameEnds.size()) + " frames, no frame " +
                                 std::to_string(frame));

    std::vector<uint8_t> plain = list.Uncompressed();
    const std::vector<uint8_t> action = StopAction();
    plain.insert(plain.begin() + static_cast<std::ptrdiff_t>(frameEnds[frame]), action.begin(), action.end());
    const uint32_t length = static_cast<uint32_t>(plain.size());
    for (int i = 0; i < 4; ++i)
        plain[4 + i] = (length >> (8 * i)) & 0xff;
    if (!list.Compressed())
        return plain;

    uLongf packedSize = compressBound(static_cast<uLong>(plain.size() - 8));
    std::vector<uint8_t> packed(8 + packedSize);
    if (compress2(packed.data() + 8, &packedSize, plain.data() + 8, static_cast<uLong>(plain.size() - 8), 9) != Z_OK)
        throw std::runtime_error("zlib could not compress the movie again");
    packed.resize(8 + packedSize);
    std::copy(plain.begin(), plain.begin() + 8, packed.begin());
    packed[0] = 'C';
    return packed;
}

}  // namespace quillo_test
