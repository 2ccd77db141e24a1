#pragma once
// The base of every SWF record (tag): a tag code and a body writer. The base adds the record
// header, choosing the short form (code and length in one 16-bit word) where the format
// allows it and the long form (an extra 32-bit length) where the body is long or where
// players insist on it. Lists of records are what the movie container and sprites hold.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace NSwfKit {

class CBitWriter;

// Tag codes of the records this kit writes or names in its tables.
enum ETag : uint16_t {
    kTagEnd = 0,
    kTagShowFrame = 1,
    kTagDefineShape = 2,
    kTagPlaceObject = 4,
    kTagRemoveObject = 5,
    kTagDefineBits = 6,
    kTagDefineButton = 7,
    kTagJPEGTables = 8,
    kTagSetBackgroundColor = 9,
    kTagDefineFont = 10,
    kTagDefineText = 11,
    kTagDoAction = 12,
    kTagDefineFontInfo = 13,
    kTagDefineSound = 14,
    kTagStartSound = 15,
    kTagDefineButtonSound = 17,
    kTagSoundStreamHead = 18,
    kTagSoundStreamBlock = 19,
    kTagDefineBitsLossless = 20,
    kTagDefineBitsJPEG2 = 21,
    kTagDefineShape2 = 22,
    kTagDefineButtonCxform = 23,
    kTagProtect = 24,
    kTagPlaceObject2 = 26,
    kTagRemoveObject2 = 28,
    kTagDefineShape3 = 32,
    kTagDefineText2 = 33,
    kTagDefineButton2 = 34,
    kTagDefineBitsJPEG3 = 35,
    kTagDefineBitsLossless2 = 36,
    kTagDefineEditText = 37,
    kTagDefineSprite = 39,
    kTagFrameLabel = 43,
    kTagSoundStreamHead2 = 45,
    kTagDefineMorphShape = 46,
    kTagDefineFont2 = 48,
    kTagDefineVideoStream = 60,
    kTagVideoFrame = 61,
    kTagDefineFontInfo2 = 62,
    kTagFileAttributes = 69,
    kTagPlaceObject3 = 70,
    kTagDefineFontAlignZones = 73,
    kTagDefineFont3 = 75,
    kTagDefineShape4 = 83,
    kTagDefineMorphShape2 = 84,
    kTagDefineBinaryData = 87,
    kTagDefineFontName = 88,
    kTagStartSound2 = 89,
    kTagDefineBitsJPEG4 = 90,
    kTagDefineFont4 = 91,
};

// What an encoder needs to know about the file it writes into.
struct SEncodeContext {
    int version = 9;  // SWF version of the outermost movie
};

// Bytes that lie elsewhere: where they start and how many.
struct SByteSpan {
    const uint8_t* data = nullptr;
    size_t size = 0;
};

class CRecord {
public:
    virtual ~CRecord() = default;

    virtual uint16_t TagCode() const = 0;
    // The body, without the header. Throws CSwfError for what the format cannot hold.
    virtual void WriteBody(CBitWriter& out, const SEncodeContext& context) const = 0;

    // Header and body. The body is encoded first, so a record that throws leaves out untouched.
    void Encode(CBitWriter& out, const SEncodeContext& context) const;

    // The bytes the body ends with that an encoder may copy straight from where they lie
    // instead of through the body (a sound's samples), and the body without them; none (and
    // WriteBodyHead never called) for most records.
    virtual SByteSpan TrailingBytes() const { return {}; }
    virtual void WriteBodyHead(CBitWriter& out, const SEncodeContext& context) const;
    // The header, for the whole body, and the body without its trailing bytes, which the
    // caller writes next. Only for a record with trailing bytes.
    void EncodeHead(CBitWriter& out, const SEncodeContext& context) const;
};

using TRecordList = std::vector<std::shared_ptr<CRecord>>;

// The record header for a body of length bytes: the short form for bodies under 63 bytes,
// the long form for longer ones and always for the tags WantsLongHeader names.
void WriteRecordHeader(CBitWriter& out, uint16_t tagCode, size_t length);

// Image tags and sound stream blocks: players expect the long header whatever the length.
bool WantsLongHeader(uint16_t tagCode);

// Records that define a character (or belong to one, such as font information); they live
// at movie level, before the records that use them.
bool IsDefinitionTag(uint16_t tagCode);
inline bool IsDefinitionRecord(const CRecord& record)
{
    return IsDefinitionTag(record.TagCode());
}

// Records a sprite may hold in its own timeline: placements, removals, frames, actions,
// labels, sound starts and stream blocks, video frames.
bool IsSpriteControlTag(uint16_t tagCode);

}  // namespace NSwfKit
