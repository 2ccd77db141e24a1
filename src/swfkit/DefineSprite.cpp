#include "swfkit/DefineSprite.h"

#include "swfkit/BitWriter.h"
#include "swfkit/SwfError.h"

#include <algorithm>
#include <string>

namespace NSwfKit {

int CDefineSprite::FrameCount() const
{
    return static_cast<int>(std::count_if(m_controlRecords.begin(), m_controlRecords.end(),
                                          [](const auto& r) { return r && r->TagCode() == kTagShowFrame; }));
}

void CDefineSprite::WriteBody(CBitWriter& out, const SEncodeContext& context) const
{
    out.WriteU16(RequireRange(m_spriteId, 0, 0xFFFF, "sprite id"));
    out.WriteU16(RequireRange(FrameCount(), 0, 0xFFFF, "sprite frame count"));
    for (const auto& record : m_controlRecords) {
        if (!record)
            throw CSwfError("empty record in sprite " + std::to_string(m_spriteId));
        if (!IsSpriteControlTag(record->TagCode()))
            throw CSwfError("sprite " + std::to_string(m_spriteId) + " cannot hold a record of tag " +
                            std::to_string(record->TagCode()));
        record->Encode(out, context);
    }
    WriteRecordHeader(out, kTagEnd, 0);
}

}  // namespace NSwfKit
