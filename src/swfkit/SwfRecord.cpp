#include "swfkit/SwfRecord.h"

#include "swfkit/BitWriter.h"
#include "swfkit/SwfError.h"

#include <string>

namespace NSwfKit {

namespace {

// The short header keeps the length in 6 bits; 0x3F there announces the long form.
constexpr size_t kLongLengthMarker = 0x3F;

}  // namespace

void CRecord::Encode(CBitWriter& out, const SEncodeContext& context) const
{
    CBitWriter body;
    WriteBody(body, context);
    body.Align();
    WriteRecordHeader(out, TagCode(), body.Size());
    out.WriteBytes(body.Bytes());
}

void WriteRecordHeader(CBitWriter& out, uint16_t tagCode, size_t length)
{
    if (tagCode > 0x3FF)
        throw CSwfError("tag code " + std::to_string(tagCode) + " does not fit a record header");
    if (length > 0xFFFFFFFFu)
        throw CSwfError("record of tag " + std::to_string(tagCode) + " is too long for the format");
    if (length < kLongLengthMarker && !WantsLongHeader(tagCode)) {
        out.WriteU16((uint32_t(tagCode) << 6) | uint32_t(length));
    } else {
        out.WriteU16((uint32_t(tagCode) << 6) | kLongLengthMarker);
        out.WriteU32(static_cast<uint32_t>(length));
    }
}

bool WantsLongHeader(uint16_t tagCode)
{
    switch (tagCode) {
    case kTagDefineBits:
    case kTagDefineBitsJPEG2:
    case kTagDefineBitsJPEG3:
    case kTagDefineBitsJPEG4:
    case kTagDefineBitsLossless:
    case kTagDefineBitsLossless2:
    case kTagSoundStreamBlock:
        return true;
    default:
        return false;
    }
}

bool IsDefinitionTag(uint16_t tagCode)
{
    switch (tagCode) {
    case kTagDefineShape:
    case kTagDefineShape2:
    case kTagDefineShape3:
    case kTagDefineShape4:
    case kTagDefineMorphShape:
    case kTagDefineMorphShape2:
    case kTagDefineBits:
    case kTagJPEGTables:
    case kTagDefineBitsJPEG2:
    case kTagDefineBitsJPEG3:
    case kTagDefineBitsJPEG4:
    case kTagDefineBitsLossless:
    case kTagDefineBitsLossless2:
    case kTagDefineFont:
    case kTagDefineFont2:
    case kTagDefineFont3:
    case kTagDefineFont4:
    case kTagDefineFontInfo:
    case kTagDefineFontInfo2:
    case kTagDefineFontAlignZones:
    case kTagDefineFontName:
    case kTagDefineText:
    case kTagDefineText2:
    case kTagDefineEditText:
    case kTagDefineButton:
    case kTagDefineButton2:
    case kTagDefineButtonCxform:
    case kTagDefineButtonSound:
    case kTagDefineSound:
    case kTagDefineSprite:
    case kTagDefineVideoStream:
    case kTagDefineBinaryData:
        return true;
    default:
        return false;
    }
}

bool IsSpriteControlTag(uint16_t tagCode)
{
    switch (tagCode) {
    case kTagShowFrame:
    case kTagPlaceObject:
    case kTagPlaceObject2:
    case kTagPlaceObject3:
    case kTagRemoveObject:
    case kTagRemoveObject2:
    case kTagDoAction:
    case kTagFrameLabel:
    case kTagStartSound:
    case kTagStartSound2:
    case kTagSoundStreamHead:
    case kTagSoundStreamHead2:
    case kTagSoundStreamBlock:
    case kTagVideoFrame:
        return true;
    default:
        return false;
    }
}

}  // namespace NSwfKit
