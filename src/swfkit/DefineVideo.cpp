#include "swfkit/DefineVideo.h"

#include "swfkit/BitWriter.h"
#include "swfkit/SwfError.h"

namespace NSwfKit {

void CDefineVideoStream::WriteBody(CBitWriter& out, const SEncodeContext&) const
{
    const SVideoStream& s = m_stream;
    out.WriteU16(RequireRange(m_streamId, 0, 0xFFFF, "video stream id"));
    out.WriteU16(RequireRange(s.frameCount, 0, 0xFFFF, "video frame count"));
    out.WriteU16(RequireRange(s.width, 0, 0xFFFF, "video width"));
    out.WriteU16(RequireRange(s.height, 0, 0xFFFF, "video height"));
    out.WriteUB(4, 0);  // reserved
    out.WriteUB(3, static_cast<uint32_t>(RequireRange(s.deblocking, 0, 7, "video deblocking")));
    out.WriteUB(1, s.smoothing);
    out.WriteU8(static_cast<uint32_t>(RequireRange(s.codec, 0, 0xFF, "video codec id")));
}

void CVideoFrame::WriteBody(CBitWriter& out, const SEncodeContext&) const
{
    out.WriteU16(RequireRange(m_streamId, 0, 0xFFFF, "video stream id"));
    out.WriteU16(RequireRange(m_frameNumber, 0, 0xFFFF, "video frame number"));
    out.WriteBytes(m_data);
}

}  // namespace NSwfKit
