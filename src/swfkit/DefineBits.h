#pragma once
// JPEG pictures: DefineBitsJPEG2 (the JPEG data alone) and DefineBitsJPEG3 (the JPEG data and
// a zlib-compressed plane of one alpha byte per pixel). The bytes are written as given: the
// kit neither decodes nor re-encodes them, and adds no marker of its own. Both records always
// take the long record header.

#include "swfkit/SwfRecord.h"

#include <cstdint>
#include <vector>

namespace NSwfKit {

class CDefineBitsJPEG2 : public CRecord {
public:
    CDefineBitsJPEG2(int bitmapId, std::vector<uint8_t> jpeg) : m_bitmapId(bitmapId), m_jpeg(std::move(jpeg)) {}

    uint16_t TagCode() const override { return kTagDefineBitsJPEG2; }
    // Refuses an id beyond 16 bits and empty JPEG data.
    void WriteBody(CBitWriter& out, const SEncodeContext& context) const override;

    int BitmapId() const { return m_bitmapId; }
    const std::vector<uint8_t>& Jpeg() const { return m_jpeg; }

private:
    int m_bitmapId;
    std::vector<uint8_t> m_jpeg;
};

class CDefineBitsJPEG3 : public CRecord {
public:
    // compressedAlpha: the zlib stream of the alpha plane, as compressed by the caller.
    CDefineBitsJPEG3(int bitmapId, std::vector<uint8_t> jpeg, std::vector<uint8_t> compressedAlpha)
        : m_bitmapId(bitmapId), m_jpeg(std::move(jpeg)), m_alpha(std::move(compressedAlpha))
    {
    }

    uint16_t TagCode() const override { return kTagDefineBitsJPEG3; }
    // The id, the JPEG length (where the alpha data starts), the JPEG data, the alpha data.
    // Refuses an id beyond 16 bits, empty JPEG data, JPEG data whose length does not fit the
    // 32-bit offset, and empty alpha data (no zlib stream is empty).
    void WriteBody(CBitWriter& out, const SEncodeContext& context) const override;

    int BitmapId() const { return m_bitmapId; }
    const std::vector<uint8_t>& Jpeg() const { return m_jpeg; }
    const std::vector<uint8_t>& CompressedAlpha() const { return m_alpha; }

private:
    int m_bitmapId;
    std::vector<uint8_t> m_jpeg;
    std::vector<uint8_t> m_alpha;
};

}  // namespace NSwfKit
