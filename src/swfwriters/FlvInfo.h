#pragma once
// Reading FLV files: the video tags (where each frame's data lies, its time stamp, the codec
// and the picture size), the onMetaData script (width, height, frame rate) and the MP3 audio
// carried between the frames. The model asks it for a video item's frame count, rate and size;
// luSwfVideo for everything it writes.
//
// The picture size is the codec's own, read from the first frame of the codec (the size the
// decoder takes); the metadata's width and height count only where no frame says its size.
//
// FLV files come from users. The reader never reads outside the bytes it is given, never
// allocates what a file merely claims, and keeps what it read before any damage: a tag whose
// data runs past the end of the file ends the reading and is dropped, a video tag without its
// codec byte is not a frame, and a size field the tag does not hold is not read. Metadata
// numbers that are not finite, negative or beyond 16 bits count as missing. AMF0 values nest
// at most kMaxAmfDepth deep. Only MP3 audio (sound format 2) is collected; other audio is
// noted in hasOtherAudio and left out.

#include "swfkit/FlvBitReader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One script tag: where its data lies (bit offset) and its size in bytes.
struct flvDataInfo {
    uint64_t dataPosition = 0;
    uint32_t dataSize = 0;
    int reserved1 = 0;
    int reserved2 = 0;
};

// One video tag: its data after the first byte (bit offset, length in bytes), the bytes a
// player's frame record leaves out (1 for VP6: the adjustment byte), its time stamp in
// milliseconds, and the script tags met before it.
struct flvVideoInfo {
    uint64_t dataPosition = 0;
    uint32_t dataLength = 0;
    uint32_t leadingBytesToDrop = 0;
    uint32_t timestamp = 0;
    std::vector<std::shared_ptr<flvDataInfo>> scripts;
};

// One tag header as read: type, data size, time stamp, and the bit offset of the tag's data.
struct flvTag_t {
    uint8_t type = 0;
    uint32_t dataSize = 0;
    uint32_t timestamp = 0;
    uint64_t dataPosition = 0;
};

class CFlvInfo {
public:
    // Codec ids of FLV video tags.
    static constexpr int kCodecH263 = 2;
    static constexpr int kCodecScreen = 3;
    static constexpr int kCodecVP6 = 4;
    static constexpr int kCodecVP6Alpha = 5;
    static constexpr int kCodecScreen2 = 6;

    int frameCount = 0;
    int width = 0;
    int height = 0;
    uint8_t codec = 0;  // of the last video tag
    float frameRate = 0;
    bool hasAudio = false;  // MP3 audio was collected
    bool h263SizeRead = false;
    bool screenSizeRead = false;
    bool screen2SizeRead = false;
    bool vp6SizeRead = false;
    bool vp6AlphaSizeRead = false;
    bool hasScriptData = false;
    // The picture size was read from a frame's own data (the codec's size), not the metadata.
    bool codecSizeRead = false;
    // The file ends inside a tag: what came before was read, the cut tag left out.
    bool cut = false;
    // Audio in another format than MP3 was met and left out.
    bool hasOtherAudio = false;
    std::vector<std::shared_ptr<flvVideoInfo>> frames;

    // Some codec's picture size has been read: the stream can be defined.
    bool AnySizeRead() const
    {
        return h263SizeRead || screenSizeRead || screen2SizeRead || vp6SizeRead || vp6AlphaSizeRead;
    }
};

// The onMetaData reader: the first width, height and framerate of the script's ECMA array.
class CMetaDataInfo {
public:
    // Deepest nesting of AMF0 objects and arrays the reader follows; deeper data fails.
    static constexpr int kMaxAmfDepth = 32;

    explicit CMetaDataInfo(NSwfKit::CFlvBitReader& reader) : m_reader(reader) {}

    // Reads a script of size bytes from the reader's position: true once width, height and
    // frame rate are all known; false for any other script, damaged data or missing values.
    bool GetInfo(uint32_t size);

    std::string readUTF();
    std::string readLongString();
    bool readBoolean();
    double readDouble();
    double readDate();
    // Skips an object's or ECMA array's properties, a strict array's values, one value.
    void readObject(int depth);
    void readArray(int depth);
    void SkipData(int depth);

    int width = 0;
    int height = 0;
    float frameRate = 0;

private:
    // A string of length bytes, no more than are left before the script's end.
    std::string ReadChars(uint64_t length);
    // Skips bits within the script; past its end the reading fails.
    void Skip(uint64_t bits);
    bool Failed() const { return m_failed || m_reader.BitPosition() >= m_end; }

    NSwfKit::CFlvBitReader& m_reader;
    uint64_t m_end = 0;
    bool m_failed = false;
};

// The frame entry at index, with empty entries appended until it exists.
std::shared_ptr<flvVideoInfo>& GetVideoInfo(CFlvInfo* info, int index);
void AddScriptInfo(CFlvInfo* info, std::shared_ptr<flvDataInfo> script, int index);
// The next tag header; false at the end of the data or when the tag's data runs past it.
bool GetNextFlvTag(NSwfKit::CFlvBitReader& reader, flvTag_t* tag);
// Moves to the end of the tag's data, whatever was read of it.
void skipFlvtag(NSwfKit::CFlvBitReader& reader, const flvTag_t* tag);

// The largest side a video's frames may have: the largest page's.
constexpr int kMostVideoSide = 2880;
// The least bytes a Sorenson H.263 key frame codes a 16 × 16 macroblock in (its six DC values
// alone take 48 bits; four bytes leave room for any coding of the rest).
constexpr uint64_t kLeastH263BytesPerMacroblock = 4;

// Why a read video's frames are not taken: no frame of a codec whose size was read (not a
// video), frames larger than the largest page, or a size that the first key frame's data (for
// screen video, the first frame's) are too short to hold (its headers claim more than it holds).
enum class EFlvProblem { none, notVideo, pastPage, claimsMore };
EFlvProblem CheckFlvFrames(const CFlvInfo& info, const unsigned char* data, unsigned long length);

// Reads the FLV into info (which should be fresh) and, when audio is given, appends the MP3
// payloads of its audio tags without their header bytes. False, with info holding nothing,
// when the data is not FLV; otherwise true with what could be read.
bool GetFlvFileInfo(const unsigned char* data, unsigned long length, CFlvInfo* info, std::vector<uint8_t>* audio);
