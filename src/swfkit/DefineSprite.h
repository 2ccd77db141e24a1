#pragma once
// DefineSprite: a character with a timeline of its own, made of control records only. Every
// character it places must be defined before it at movie level.

#include "swfkit/SwfRecord.h"

namespace NSwfKit {

class CDefineSprite : public CRecord {
public:
    CDefineSprite(int spriteId, TRecordList controlRecords)
        : m_spriteId(spriteId), m_controlRecords(std::move(controlRecords))
    {
    }

    uint16_t TagCode() const override { return kTagDefineSprite; }
    // The frame count (the ShowFrame records among the control records), the records and
    // the closing End. A record that a sprite cannot hold (a definition, or any record of
    // the movie level such as the background colour) is refused.
    void WriteBody(CBitWriter& out, const SEncodeContext& context) const override;

    int SpriteId() const { return m_spriteId; }
    const TRecordList& ControlRecords() const { return m_controlRecords; }
    int FrameCount() const;

private:
    int m_spriteId;
    TRecordList m_controlRecords;
};

}  // namespace NSwfKit
