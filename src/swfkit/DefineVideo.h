#pragma once
// Embedded video: DefineVideoStream describes a stream (frame count, size, codec) and each
// VideoFrame carries one frame's compressed data for it. A placement shows the frame whose
// number equals its ratio.

#include "swfkit/SwfRecord.h"

#include <cstdint>
#include <vector>

namespace NSwfKit {

// Codec ids of a video stream.
enum EVideoCodec : uint8_t {
    kVideoCodecH263 = 2,
    kVideoCodecScreen = 3,
    kVideoCodecVP6 = 4,
    kVideoCodecVP6Alpha = 5,
    kVideoCodecScreen2 = 6,
};

struct SVideoStream {
    int frameCount = 0;
    int width = 0;       // pixels
    int height = 0;      // pixels
    int deblocking = 0;  // 0 as the stream says, 1 off, 2..7 on at some level
    bool smoothing = false;
    int codec = kVideoCodecH263;
};

class CDefineVideoStream : public CRecord {
public:
    CDefineVideoStream(int streamId, const SVideoStream& stream) : m_streamId(streamId), m_stream(stream) {}

    uint16_t TagCode() const override { return kTagDefineVideoStream; }
    // Refuses an id, frame count or size beyond 16 bits, a deblocking value beyond 3 bits and a
    // codec id beyond a byte.
    void WriteBody(CBitWriter& out, const SEncodeContext& context) const override;

    int StreamId() const { return m_streamId; }
    const SVideoStream& Stream() const { return m_stream; }

private:
    int m_streamId;
    SVideoStream m_stream;
};

class CVideoFrame : public CRecord {
public:
    // data: the frame as the codec made it, written as given.
    CVideoFrame(int streamId, int frameNumber, std::vector<uint8_t> data)
        : m_streamId(streamId), m_frameNumber(frameNumber), m_data(std::move(data))
    {
    }

    uint16_t TagCode() const override { return kTagVideoFrame; }
    // Refuses a stream id or frame number beyond 16 bits.
    void WriteBody(CBitWriter& out, const SEncodeContext& context) const override;

    int StreamId() const { return m_streamId; }
    int FrameNumber() const { return m_frameNumber; }
    const std::vector<uint8_t>& Data() const { return m_data; }

private:
    int m_streamId;
    int m_frameNumber;
    std::vector<uint8_t> m_data;
};

}  // namespace NSwfKit
