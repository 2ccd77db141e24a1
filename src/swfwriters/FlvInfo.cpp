// The FLV reader: tag walk, picture sizes per codec, the onMetaData script and the MP3 audio.

#include "swfwriters/FlvInfo.h"

#include <algorithm>
#include <cmath>

using NSwfKit::CFlvBitReader;

namespace {

constexpr uint8_t kTagAudio = 8;
constexpr uint8_t kTagVideo = 9;
constexpr uint8_t kTagScript = 18;
constexpr int kSoundFormatMp3 = 2;

constexpr uint8_t kAmfNumber = 0;
constexpr uint8_t kAmfBoolean = 1;
constexpr uint8_t kAmfString = 2;
constexpr uint8_t kAmfObject = 3;
constexpr uint8_t kAmfEcmaArray = 8;
constexpr uint8_t kAmfObjectEnd = 9;
constexpr uint8_t kAmfStrictArray = 10;
constexpr uint8_t kAmfDate = 11;
constexpr uint8_t kAmfLongString = 12;

// A metadata size or rate as a whole number, or -1 when it is not a number of 0..65535.
int MetaNumber(double value)
{
    if (!std::isfinite(value) || value < 0 || value >= 65536.0)
        return -1;
    return static_cast<int>(value);
}

// The picture size of a Sorenson H.263 picture header's 3-bit size code.
void H263Size(CFlvBitReader& reader, uint32_t code, int& width, int& height)
{
    static const int kSizes[8][2] = {{0, 0}, {0, 0}, {352, 288}, {176, 144}, {128, 96}, {320, 240}, {160, 120}, {0, 0}};
    if (code == 0) {
        width = static_cast<int>(reader.ReadBits(8));
        height = static_cast<int>(reader.ReadBits(8));
    } else if (code == 1) {
        width = static_cast<int>(reader.ReadBits(16));
        height = static_cast<int>(reader.ReadBits(16));
    } else {
        width = kSizes[code][0];
        height = kSizes[code][1];
    }
}

// Bits left in the tag from the reader's position.
uint64_t BitsLeft(const CFlvBitReader& reader, uint64_t tagEnd)
{
    return tagEnd > reader.BitPosition() ? tagEnd - reader.BitPosition() : 0;
}

// The coded size of a VP6 key frame (after the adjustment byte, and for VP6 with alpha the
// offset of the alpha data): macroblock rows and columns, less the adjustment's crop, as the
// decoder takes them. False when the frame is no key frame or too short to say.
bool Vp6Size(const uint8_t* p, size_t available, uint8_t adjustment, int& width, int& height)
{
    if (available < 4 || (p[0] & 0x80) != 0)
        return false;
    // Separated coefficients, or no filter header: a 16-bit offset before the sizes.
    const size_t at = ((p[0] & 1) != 0 || (p[1] & 0x06) == 0) ? 4 : 2;
    if (available < at + 2 || p[at] == 0 || p[at + 1] == 0)
        return false;
    width = 16 * p[at + 1] - (adjustment >> 4);
    height = 16 * p[at] - (adjustment & 0x0F);
    return true;
}

// The picture size the first frame of its codec gives (the codec's own, which the decoder
// takes), into info's size; with metadata, the metadata's stands only where the frame does not
// say. The codec's size flag is set either way, so that the stream can be defined.
void ReadVideoTag(CFlvBitReader& reader, const flvTag_t& tag, bool metadataFound, CFlvInfo* info)
{
    const uint64_t tagEnd = tag.dataPosition + uint64_t(tag.dataSize) * 8;
    if (tag.dataSize == 0)
        return;          // not even the codec byte: no frame
    reader.SkipBits(4);  // frame type
    const auto codec = static_cast<uint8_t>(reader.ReadBits(4));
    info->codec = codec;
    auto& entry = GetVideoInfo(info, info->frameCount);
    entry->dataPosition = reader.BitPosition();
    entry->dataLength = tag.dataSize - 1;
    entry->timestamp = tag.timestamp;
    ++info->frameCount;

    int width = 0, height = 0;
    bool sized = false;
    switch (codec) {
    case CFlvInfo::kCodecH263:
        if (info->h263SizeRead)
            break;
        info->h263SizeRead = true;
        if (BitsLeft(reader, tagEnd) < 17 + 5 + 8 + 3)
            break;
        reader.SkipBits(17 + 5 + 8);  // picture start code, version, temporal reference
        {
            const uint32_t code = reader.ReadBits(3);
            if ((code == 0 && BitsLeft(reader, tagEnd) < 16) || (code == 1 && BitsLeft(reader, tagEnd) < 32)) {
                info->h263SizeRead = metadataFound;
                break;
            }
            H263Size(reader, code, width, height);
            sized = true;
        }
        break;
    case CFlvInfo::kCodecScreen:
    case CFlvInfo::kCodecScreen2: {
        bool& read = codec == CFlvInfo::kCodecScreen ? info->screenSizeRead : info->screen2SizeRead;
        if (read)
            break;
        if (BitsLeft(reader, tagEnd) >= 32) {
            reader.SkipBits(4);
            width = static_cast<int>(reader.ReadBits(12));
            reader.SkipBits(4);
            height = static_cast<int>(reader.ReadBits(12));
            sized = true;
        }
        read = sized || metadataFound;
        break;
    }
    case CFlvInfo::kCodecVP6:
    case CFlvInfo::kCodecVP6Alpha: {
        entry->leadingBytesToDrop = 1;
        bool& read = codec == CFlvInfo::kCodecVP6 ? info->vp6SizeRead : info->vp6AlphaSizeRead;
        if (read)
            break;
        if (BitsLeft(reader, tagEnd) < 8) {
            read = metadataFound;
            break;
        }
        read = true;
        const uint8_t* at = reader.Data() + reader.BitPosition() / 8;
        const size_t available = static_cast<size_t>(BitsLeft(reader, tagEnd) / 8);
        const size_t skip = codec == CFlvInfo::kCodecVP6Alpha ? 4 : 1;  // adjustment, alpha offset
        if (available > skip && Vp6Size(at + skip, available - skip, at[0], width, height)) {
            sized = true;
        } else if (!metadataFound) {
            // A frame too short to say: the coded 320 × 240 less the adjustment.
            width = 320 - (at[0] >> 4);
            height = 240 - (at[0] & 0x0F);
            sized = true;
        }
        break;
    }
    default:
        break;
    }
    if (sized && width > 0 && height > 0) {
        info->width = width;
        info->height = height;
        info->codecSizeRead = true;
    }
}

}  // namespace

std::shared_ptr<flvVideoInfo>& GetVideoInfo(CFlvInfo* info, int index)
{
    while (static_cast<int>(info->frames.size()) <= index)
        info->frames.push_back(std::make_shared<flvVideoInfo>());
    return info->frames[static_cast<size_t>(index)];
}

void AddScriptInfo(CFlvInfo* info, std::shared_ptr<flvDataInfo> script, int index)
{
    GetVideoInfo(info, index)->scripts.push_back(std::move(script));
}

bool GetNextFlvTag(CFlvBitReader& reader, flvTag_t* tag)
{
    // The previous tag's size (4 bytes) and the tag header (11 bytes) must be there whole.
    if (reader.BitSize() - reader.BitPosition() < uint64_t(4 + 11) * 8)
        return false;
    reader.SkipBits(32);  // size of the previous tag
    tag->type = static_cast<uint8_t>(reader.ReadBits(8));
    tag->dataSize = reader.ReadBits(24);
    tag->timestamp = reader.ReadBits(24);
    reader.SkipBits(32);  // time stamp extension, stream id
    tag->dataPosition = reader.BitPosition();
    // A header cut short, or data that runs past the end: the tag is dropped.
    return uint64_t(tag->dataSize) * 8 <= reader.BitSize() - tag->dataPosition;
}

void skipFlvtag(CFlvBitReader& reader, const flvTag_t* tag)
{
    reader.SetBitPosition(tag->dataPosition + uint64_t(tag->dataSize) * 8);
}

bool GetFlvFileInfo(const unsigned char* data, unsigned long length, CFlvInfo* info, std::vector<uint8_t>* audio)
{
    if (!data || length < 3)
        return false;
    CFlvBitReader reader(data, length);
    if (reader.ReadByte() != 'F' || reader.ReadByte() != 'L' || reader.ReadByte() != 'V')
        return false;
    reader.SkipBits(16);  // version, type flags
    const uint32_t dataOffset = reader.ReadBits(32);
    if (reader.Exhausted())
        return false;
    reader.SetBitPosition(uint64_t(dataOffset) * 8);
    if (reader.AtEnd())
        return false;

    info->frameCount = 0;
    bool metadataFound = false;
    uint32_t lastTimestamp = 0;
    flvTag_t tag;
    for (;;) {
        if (reader.AtEnd())
            break;
        // Bytes past the last whole tag, more than its closing size: the file is cut.
        const uint64_t left = (reader.BitSize() - reader.BitPosition()) / 8;
        if (!GetNextFlvTag(reader, &tag)) {
            info->cut = left > 4;
            break;
        }
        lastTimestamp = tag.timestamp;
        switch (tag.type) {
        case kTagAudio:
            if (audio && tag.dataSize != 0) {
                const uint32_t format = reader.ReadBits(4);
                reader.SkipBits(4);  // rate, size, type
                if (format == kSoundFormatMp3) {
                    const uint8_t* payload = data + reader.BitPosition() / 8;
                    audio->insert(audio->end(), payload, payload + (tag.dataSize - 1));
                    info->hasAudio = true;
                } else {
                    info->hasOtherAudio = true;
                }
            }
            break;
        case kTagVideo:
            ReadVideoTag(reader, tag, metadataFound, info);
            break;
        case kTagScript: {
            auto script = std::make_shared<flvDataInfo>();
            script->dataPosition = tag.dataPosition;
            script->dataSize = tag.dataSize;
            AddScriptInfo(info, std::move(script), info->frameCount);
            info->hasScriptData = true;
            if (!metadataFound) {
                CMetaDataInfo meta(reader);
                if (meta.GetInfo(tag.dataSize)) {
                    // The size the metadata claim stands only until a frame says its own.
                    if (!info->codecSizeRead) {
                        info->width = meta.width;
                        info->height = meta.height;
                    }
                    info->frameRate = meta.frameRate;
                    metadataFound = true;
                }
            }
            break;
        }
        default:
            break;
        }
        skipFlvtag(reader, &tag);
    }
    if (lastTimestamp != 0 && info->frameRate == 0)
        info->frameRate = static_cast<float>(double(info->frameCount) * 1000.0 / lastTimestamp);
    return true;
}

EFlvProblem CheckFlvFrames(const CFlvInfo& info, const unsigned char* data, unsigned long length)
{
    const bool known = info.codec == CFlvInfo::kCodecH263 || info.codec == CFlvInfo::kCodecScreen ||
                       info.codec == CFlvInfo::kCodecScreen2 || info.codec == CFlvInfo::kCodecVP6 ||
                       info.codec == CFlvInfo::kCodecVP6Alpha;
    if (!data || info.frameCount <= 0 || info.frames.empty() || !info.AnySizeRead() || !known || info.width <= 0 ||
        info.height <= 0)
        return EFlvProblem::notVideo;
    if (info.width > kMostVideoSide || info.height > kMostVideoSide)
        return EFlvProblem::pastPage;
    // The least data a frame of that size can be coded in: a Sorenson H.263 key frame codes
    // every 16 × 16 macroblock (six DC values of 8 bits alone), a screen video frame gives every
    // block at least its 16-bit size.
    const uint64_t blocksWide = (uint64_t(info.width) + 15) / 16, blocksHigh = (uint64_t(info.height) + 15) / 16;
    for (const auto& frame : info.frames) {
        const uint64_t at = frame->dataPosition / 8;
        if (at < 1 || at + frame->dataLength > length)
            continue;
        const bool key = (data[at - 1] >> 4) == 1;
        const uint64_t bytes = frame->dataLength;
        if (info.codec == CFlvInfo::kCodecH263 && key)
            return bytes < kLeastH263BytesPerMacroblock * blocksWide * blocksHigh ? EFlvProblem::claimsMore
                                                                                  : EFlvProblem::none;
        if (info.codec == CFlvInfo::kCodecScreen || info.codec == CFlvInfo::kCodecScreen2) {
            if (bytes < 4)
                return EFlvProblem::claimsMore;
            const uint64_t blockWidth = 16 * (uint64_t(data[at] >> 4) + 1);
            const uint64_t blockHeight = 16 * (uint64_t(data[at + 2] >> 4) + 1);
            const uint64_t blocks = ((uint64_t(info.width) + blockWidth - 1) / blockWidth) *
                                    ((uint64_t(info.height) + blockHeight - 1) / blockHeight);
            return bytes < 4 + 2 * blocks ? EFlvProblem::claimsMore : EFlvProblem::none;
        }
    }
    return EFlvProblem::none;
}

// ---- onMetaData ----

void CMetaDataInfo::Skip(uint64_t bits)
{
    if (bits > BitsLeft(m_reader, m_end)) {
        m_reader.SetBitPosition(m_end);
        m_failed = true;
        return;
    }
    m_reader.SkipBits(bits);
}

std::string CMetaDataInfo::ReadChars(uint64_t length)
{
    const uint64_t available = BitsLeft(m_reader, m_end) / 8;
    std::string text;
    text.reserve(static_cast<size_t>(std::min(length, available)));
    for (uint64_t i = 0; i < length && i < available; ++i)
        text.push_back(static_cast<char>(m_reader.ReadByte()));
    if (length > available) {
        m_reader.SetBitPosition(m_end);
        m_failed = true;
    }
    return text;
}

std::string CMetaDataInfo::readUTF()
{
    return ReadChars(m_reader.ReadBits(16));
}

std::string CMetaDataInfo::readLongString()
{
    return ReadChars(m_reader.ReadBits(32));
}

bool CMetaDataInfo::readBoolean()
{
    return m_reader.ReadByte() == 1;
}

double CMetaDataInfo::readDouble()
{
    return m_reader.ReadDouble();
}

double CMetaDataInfo::readDate()
{
    const double time = m_reader.ReadDouble();
    Skip(16);  // time zone
    return time;
}

void CMetaDataInfo::readObject(int depth)
{
    while (!Failed()) {
        const std::string name = readUTF();
        if (name.empty() && BitsLeft(m_reader, m_end) >= 8) {
            // An empty name before the end marker closes the object.
            const uint64_t at = m_reader.BitPosition();
            if (m_reader.ReadByte() == kAmfObjectEnd)
                return;
            m_reader.SetBitPosition(at);
        }
        SkipData(depth);
    }
}

void CMetaDataInfo::readArray(int depth)
{
    const uint32_t count = m_reader.ReadBits(32);
    for (uint32_t i = 0; i < count && !Failed(); ++i)
        SkipData(depth);
}

void CMetaDataInfo::SkipData(int depth)
{
    if (depth >= kMaxAmfDepth) {
        m_failed = true;
        return;
    }
    switch (m_reader.ReadByte()) {
    case kAmfNumber:
        Skip(64);
        break;
    case kAmfBoolean:
        Skip(8);
        break;
    case kAmfString:
        Skip(uint64_t(m_reader.ReadBits(16)) * 8);
        break;
    case kAmfEcmaArray:
        Skip(32);  // the array's count
        readObject(depth + 1);
        break;
    case kAmfObject:
        readObject(depth + 1);
        break;
    case kAmfStrictArray:
        readArray(depth + 1);
        break;
    case kAmfDate:
        Skip(64 + 16);
        break;
    case kAmfLongString:
        Skip(uint64_t(m_reader.ReadBits(32)) * 8);
        break;
    default:
        break;
    }
}

bool CMetaDataInfo::GetInfo(uint32_t size)
{
    m_end = std::min(m_reader.BitPosition() + uint64_t(size) * 8, m_reader.BitSize());
    m_failed = false;
    if (m_reader.ReadByte() != kAmfString || readUTF() != "onMetaData" || m_reader.ReadByte() != kAmfEcmaArray)
        return false;
    m_reader.SkipBits(32);  // the array's count
    bool haveWidth = false, haveHeight = false, haveRate = false;
    std::string name = readUTF();
    for (;;) {
        if (Failed())
            return false;
        if (name.empty() && BitsLeft(m_reader, m_end) >= 8) {
            const uint64_t at = m_reader.BitPosition();
            if (m_reader.ReadByte() == kAmfObjectEnd)
                return false;  // the array ended without all three
            m_reader.SetBitPosition(at);
        }
        // A number the reader takes; any other value of a wanted name counts as missing.
        const auto number = [this](int& out) {
            const uint64_t at = m_reader.BitPosition();
            if (m_reader.ReadByte() == kAmfNumber) {
                out = MetaNumber(readDouble());
                return out >= 0;
            }
            m_reader.SetBitPosition(at);
            SkipData(0);
            return false;
        };
        int value = -1;
        if (name == "width" && !haveWidth) {
            if ((haveWidth = number(value)))
                width = value;
        } else if (name == "height" && !haveHeight) {
            if ((haveHeight = number(value)))
                height = value;
        } else if (name == "framerate" && !haveRate) {
            if ((haveRate = number(value)))
                frameRate = static_cast<float>(value);
        } else {
            SkipData(0);
        }
        if (haveWidth && haveHeight && haveRate)
            return true;
        if (Failed())
            return false;
        name = readUTF();
    }
}
