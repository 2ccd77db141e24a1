#pragma once
// Finding the audio frames of an MP3 file: MPEG-1, MPEG-2 and MPEG-2.5 Layer III frames,
// found by their headers and walked frame by frame, past an ID3v2 tag in front and without a
// trailing ID3v1 tag. Nothing is decoded; only the headers are read, and no size read from the
// file is trusted beyond the bytes that are there.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace NSwfKit {

struct SMp3FrameHeader {
    int version = 0;          // 10 = MPEG-1, 20 = MPEG-2, 25 = MPEG-2.5
    int sampleRate = 0;       // samples per second
    int channels = 0;         // 1 or 2
    int samplesPerFrame = 0;  // 1152 for MPEG-1, 576 for MPEG-2 and 2.5
    int bitrate = 0;          // bits per second
    size_t frameLength = 0;   // bytes, the header included
    bool hasCrc = false;      // a 16-bit check follows the header

    // Frames of one stream share version and rate.
    bool SameStream(const SMp3FrameHeader& o) const { return version == o.version && sampleRate == o.sampleRate; }
};

// Reads the four header bytes at p (available bytes from p on). False for anything but a
// Layer III header of a known version, bitrate and rate: free-format frames (bitrate index
// 0) are not taken, since their length cannot be known from the header.
bool ReadMp3FrameHeader(const uint8_t* p, size_t available, SMp3FrameHeader* header);

struct SMp3Frame {
    size_t offset = 0;  // of the header, in the file
    size_t length = 0;  // bytes
};

// The audio frames of a file and what its first frame says of the stream. Empty frames when the
// data holds no MP3 stream.
struct SMp3Stream {
    SMp3FrameHeader first;
    std::vector<SMp3Frame> frames;
    // The data end inside a frame of the stream: the last frame is cut short and left out.
    bool cut = false;
    // An ID3v2 tag in front claims more bytes than the file holds: no frame can follow it.
    bool tagPastEnd = false;
};

// Walks the frames of the stream that the first confirmed frame starts (a frame whose end is
// the start of another frame of the same stream, or the end of the data). Frames that do not
// fit the data are left out; bytes between frames are passed over until the stream resumes. A
// leading Xing or Info frame, which holds no audio, is not counted.
SMp3Stream FindMp3Frames(const uint8_t* data, size_t length);

}  // namespace NSwfKit
