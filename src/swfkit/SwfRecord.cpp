#include "swfkit/SwfRecord.h"

#include "swfkit/BitWriter.h"
#include "swfkit/SwfError.h"

#include <string>

namespace NSwfKit {

namespace {

// The short header keeps the length in 6 bits; 0x3F there announces the long form.
constexpr size_t kLongLengthMarker = 0x3F;
// Tag code and length word, then the 32-bit length.
constexpr size_t kLongHeaderSize = 6;

// The header's bytes for a body of length bytes, into header; answers their count (2 or 6).
size_t MakeRecordHeader(uint8_t header[kLongHeaderSize], uint16_t tagCode, size_t length)
{
    if (tagCode > 0x3FF)
        throw CSwfError("tag code " + std::to_string(tagCode) + " does not fit a record header");
    if (length > 0xFFFFFFFFu)
        throw CSwfError("record of tag " + std::to_string(tagCode) + " is too long for the format");
    const bool shortForm = length < kLongLengthMarker && !WantsLongHeader(tagCode);
    const uint32_t word = (uint32_t(tagCode) << 6) | uint32_t(shortForm ? length : kLongLengthMarker);
    header[0] = static_cast<uint8_t>(word);
    header[1] = static_cast<uint8_t>(word >> 8);
    if (shortForm)
        return 2;
    for (int i = 0; i < 4; ++i)
        header[2 + i] = static_cast<uint8_t>(length >> (8 * i));
    return kLongHeaderSize;
}

}  // namespace

void CRecord::Encode(CBitWriter& out, const SEncodeContext& context) const
{
    // The body is written straight after room for the header it will most likely need: the
    // long one for definitions (shapes, pictures, fonts are seldom under 63 bytes) and for
    // the tags that always take it, the short one for the rest. When the guess was wrong, the
    // body moves by the four bytes of the length.
    const uint16_t tagCode = TagCode();
    const size_t guess = WantsLongHeader(tagCode) || IsDefinitionTag(tagCode) ? kLongHeaderSize : 2;
    const CBitWriter::SMark mark = out.Mark();
    out.Align();
    const size_t start = out.Size();
    uint8_t header[kLongHeaderSize] = {};
    out.WriteBytes(header, guess);
    try {
        WriteBody(out, context);
        out.Align();
        const size_t headerSize = MakeRecordHeader(header, tagCode, out.Size() - start - guess);
        if (headerSize < guess)
            out.Erase(start, guess - headerSize);
        else if (headerSize > guess)
            out.Insert(start, header, headerSize - guess);
        out.Overwrite(start, header, headerSize);
    } catch (...) {
        out.Rewind(mark);
        throw;
    }
}

void CRecord::WriteBodyHead(CBitWriter&, const SEncodeContext&) const
{
    throw CSwfError("a record without trailing bytes has no head of its own");
}

void CRecord::EncodeHead(CBitWriter& out, const SEncodeContext& context) const
{
    CBitWriter head;
    WriteBodyHead(head, context);
    head.Align();
    WriteRecordHeader(out, TagCode(), head.Size() + TrailingBytes().size);
    out.WriteBytes(head.Bytes().data(), head.Size());
}

void WriteRecordHeader(CBitWriter& out, uint16_t tagCode, size_t length)
{
    uint8_t header[kLongHeaderSize];
    const size_t size = MakeRecordHeader(header, tagCode, length);
    out.WriteBytes(header, size);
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
