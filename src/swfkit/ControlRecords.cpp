#include "swfkit/ControlRecords.h"

#include "swfkit/BitWriter.h"
#include "swfkit/SwfError.h"

namespace NSwfKit {

void CSetBackgroundColor::WriteBody(CBitWriter& out, const SEncodeContext&) const
{
    WriteRGB(out, m_color);
}

void CRemoveObject::WriteBody(CBitWriter& out, const SEncodeContext&) const
{
    out.WriteU16(RequireRange(m_characterId, 0, 0xFFFF, "character id"));
    out.WriteU16(RequireRange(m_depth, 0, 0xFFFF, "depth"));
}

void CDoAction::WriteBody(CBitWriter& out, const SEncodeContext&) const
{
    out.WriteBytes(m_actions);
    out.WriteU8(0);
}

void CFrameLabel::WriteBody(CBitWriter& out, const SEncodeContext&) const
{
    out.WriteString(m_label);
}

void CFileAttributes::WriteBody(CBitWriter& out, const SEncodeContext&) const
{
    // The flags are bit fields read from the first byte's high bit down, and UseNetwork is
    // the lowest bit of that byte; the other three bytes are reserved and stay zero.
    out.WriteU32(m_flags & 0xFFu);
}

}  // namespace NSwfKit
