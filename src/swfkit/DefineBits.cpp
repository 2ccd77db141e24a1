#include "swfkit/DefineBits.h"

#include "swfkit/BitWriter.h"
#include "swfkit/SwfError.h"

namespace NSwfKit {

namespace {

void RequireJpeg(const std::vector<uint8_t>& jpeg)
{
    if (jpeg.empty())
        throw CSwfError("JPEG data is empty");
}

}  // namespace

void CDefineBitsJPEG2::WriteBody(CBitWriter& out, const SEncodeContext&) const
{
    RequireJpeg(m_jpeg);
    out.WriteU16(RequireRange(m_bitmapId, 0, 0xFFFF, "bitmap id"));
    out.WriteBytes(m_jpeg);
}

void CDefineBitsJPEG3::WriteBody(CBitWriter& out, const SEncodeContext&) const
{
    RequireJpeg(m_jpeg);
    if (m_alpha.empty())
        throw CSwfError("alpha data is empty");
    out.WriteU16(RequireRange(m_bitmapId, 0, 0xFFFF, "bitmap id"));
    out.WriteU32(
        static_cast<uint32_t>(RequireRange(static_cast<int64_t>(m_jpeg.size()), 1, 0xFFFFFFFFll, "JPEG data length")));
    out.WriteBytes(m_jpeg);
    out.WriteBytes(m_alpha);
}

}  // namespace NSwfKit
