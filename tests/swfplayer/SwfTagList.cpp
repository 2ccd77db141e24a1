/*
 * Turns the bytes of an SWF file into a list of its tags and a list of sentences about what does
 * not fit. Read checks the signature, rebuilds the file uncompressed in m_data, lets ReadHeader
 * move the position past the stage rectangle, and hands the rest to ReadTags. For a movie-level
 * sprite ReadTags calls ReadSprite, which calls ReadTags again on the sprite's own bytes. They
 * share m_data, m_tags and m_problems, and offsets count from the start of m_data, so it has to be
 * filled before the header is read.
 */
#include "swfplayer/SwfTagList.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <zlib.h>

namespace quillo_test {

namespace {

// Little-endian: the bytes CF 09 give 0x09CF. Nothing checks the bounds here, so callers compare
// sizes first.
uint32_t ReadU16(const std::vector<uint8_t>& d, size_t pos)
{
    return d[pos] | (d[pos + 1] << 8);
}

uint32_t ReadU32(const std::vector<uint8_t>& d, size_t pos)
{
    // The top byte is widened to unsigned first; as a plain int, 0x80 or more shifted by 24 would
    // reach the sign bit.
    return d[pos] | (d[pos + 1] << 8) | (d[pos + 2] << 16) | (uint32_t(d[pos + 3]) << 24);
}

std::string Hex(size_t value)
{
    std::ostringstream out;
    out << "0x" << std::hex << value;
    return out.str();
}

// Tags whose readers expect the long record header whatever their length.
bool NeedsLongHeader(int code)
{
    static const std::set<int> codes = {6, 19, 20, 21, 35, 36, 90};
    return codes.count(code) != 0;
}

// What a sprite's own tag list may hold: frame contents only, no definitions.
bool AllowedInSprite(int code)
{
    static const std::set<int> codes = {0, 1, 4, 5, 12, 15, 18, 19, 26, 28, 43, 45, 61, 70, 89};
    return codes.count(code) != 0;
}

// Unpacks the zlib stream of a compressed file. Returns false with a reason when the stream is
// damaged or ends early; what came out until then is kept.
bool Inflate(const uint8_t* in, size_t size, std::vector<uint8_t>& out, size_t& used, std::string& why)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        why = "zlib will not start";
        return false;
    }
    z.next_in = const_cast<uint8_t*>(in);
    z.avail_in = static_cast<uInt>(size);
    uint8_t chunk[64 * 1024];
    int status = Z_OK;
    // Output is appended chunk by chunk, so what was unpacked before a fault stays in `out`,
    // behind the header bytes Read put there.
    while (status == Z_OK) {
        z.next_out = chunk;
        z.avail_out = sizeof chunk;
        status = inflate(&z, Z_NO_FLUSH);
        out.insert(out.end(), chunk, chunk + (sizeof chunk - z.avail_out));
        // No progress and no input left: the stream ended early, and leaving with this status
        // makes the function report a body cut short.
        if (status == Z_BUF_ERROR && z.avail_in == 0)
            break;
        if (status == Z_BUF_ERROR)
            status = Z_OK;  // output was full; go on
    }
    used = size - z.avail_in;
    inflateEnd(&z);
    if (status == Z_STREAM_END)
        return true;
    why = status == Z_DATA_ERROR ? "the compressed body is damaged" : "the compressed body is cut short";
    return false;
}

}  // namespace

CSwfTagList CSwfTagList::Read(const std::vector<uint8_t>& file)
{
    CSwfTagList list;
    if (file.size() < 8) {
        list.Problem("the file has " + std::to_string(file.size()) + " bytes, fewer than the 8 of the header");
        return list;
    }
    const std::string signature(file.begin(), file.begin() + 3);
    if (signature != "FWS" && signature != "CWS") {
        list.Problem(signature == "ZWS" ? "LZMA-compressed movies (ZWS) are not read here"
                                        : "the file does not start with FWS or CWS");
        return list;
    }
    list.m_compressed = signature == "CWS";
    list.m_version = file[3];
    list.m_declaredLength = ReadU32(file, 4);
    if (list.m_compressed && list.m_version < 6)
        list.Problem("compressed, but SWF " + std::to_string(list.m_version) + " movies cannot be");

    // With the signature rewritten and the eight header bytes in front, a position in m_data is
    // the position in the uncompressed file, whichever form came in.
    list.m_data.assign({'F', 'W', 'S'});
    list.m_data.insert(list.m_data.end(), file.begin() + 3, file.begin() + 8);
    if (list.m_compressed) {
        size_t used = 0;
        std::string why;
        // A body that fails to unpack is still parsed as far as it came, so one fault can lead to
        // several problems.
        if (!Inflate(file.data() + 8, file.size() - 8, list.m_data, used, why))
            list.Problem(why);
        else if (used != file.size() - 8)
            list.Problem(std::to_string(file.size() - 8 - used) + " bytes follow the compressed body");
    } else {
        list.m_data.insert(list.m_data.end(), file.begin() + 8, file.end());
    }
    if (list.m_declaredLength != list.m_data.size())
        list.Problem("the length field says " + std::to_string(list.m_declaredLength) + " bytes, the " +
                     (list.m_compressed ? "unpacked " : "") + "file has " + std::to_string(list.m_data.size()));

    size_t pos = 8;
    list.ReadHeader(pos);
    if (!list.m_headerRead)
        return list;

    int showFrames = 0;
    const EListEnd end = list.ReadTags(pos, list.m_data.size(), -1, showFrames);
    if (end == EListEnd::unclosed)
        list.Problem("no End tag closes the movie");
    // A broken list was left midway, so its count would be too low to compare. An unclosed one was
    // read to its last byte and is still compared.
    if (end != EListEnd::broken && showFrames != list.m_frameCount)
        list.Problem("the header counts " + std::to_string(list.m_frameCount) + " frames, the movie shows " +
                     std::to_string(showFrames));
    if (list.m_version >= 8 && (list.m_tags.empty() || list.m_tags.front().code != swftag::FileAttributes))
        list.Problem("SWF " + std::to_string(list.m_version) + " wants FileAttributes as the first tag");
    return list;
}

void CSwfTagList::ReadHeader(size_t& pos)
{
    if (m_data.size() < pos + 1) {
        Problem("the file ends before the stage rectangle");
        return;
    }
    const int bits = m_data[pos] >> 3;
    // Rounded up to whole bytes: 14-bit fields take 5 + 4 * 14 = 61 bits, and (61 + 7) / 8 = 8
    // bytes. The 4 added below is for frame rate and frame count.
    const size_t rectBytes = (5 + 4 * bits + 7) / 8;
    if (m_data.size() < pos + rectBytes + 4) {
        Problem("the file ends inside the header");
        return;
    }
    // Four signed fields of `bits` bits each, most significant bit first, after the 5-bit count.
    size_t bit = pos * 8 + 5;
    // Takes the next field and moves the shared bit position on, so the calls must keep the stored
    // order xMin, xMax, yMin, yMax.
    auto field = [&]() {
        int64_t v = 0;
        for (int i = 0; i < bits; ++i, ++bit)
            v = (v << 1) | ((m_data[bit / 8] >> (7 - bit % 8)) & 1);
        // Two's complement in `bits` bits: 11111 in five bits reads as 31 and becomes 31 - 32 =
        // -1. The test for zero width keeps the shift count from going negative.
        if (bits > 0 && (v >> (bits - 1)) & 1)
            v -= int64_t(1) << bits;
        return static_cast<int32_t>(v);
    };
    m_stage.xMin = field();
    m_stage.xMax = field();
    m_stage.yMin = field();
    m_stage.yMax = field();
    pos += rectBytes;
    // 8.8 fixed point: 0x0C00 is 3072, and 3072 / 256 gives 12 frames per second.
    m_frameRate = ReadU16(m_data, pos) / 256.0;
    m_frameCount = static_cast<int>(ReadU16(m_data, pos + 2));
    pos += 4;
    m_headerRead = true;
}

// `end` bounds the reads, so a sprite's tag cannot run into the bytes behind the sprite.
// showFrames is counted up and not reset, so callers start it at 0.
CSwfTagList::EListEnd CSwfTagList::ReadTags(size_t pos, size_t end, int sprite, int& showFrames)
{
    const std::string where = sprite < 0 ? std::string() : " in sprite " + std::to_string(sprite);
    while (pos < end) {
        if (end - pos < 2) {
            Problem("a tag header at " + Hex(pos) + where + " is cut off");
            return EListEnd::broken;
        }
        SSwfTag tag;
        tag.offset = pos;
        tag.sprite = sprite;
        // Ten bits of code above six bits of length: 0x09CF is code 39 with 15 bytes.
        const uint32_t codeAndLength = ReadU16(m_data, pos);
        tag.code = static_cast<int>(codeAndLength >> 6);
        tag.length = codeAndLength & 0x3f;
        // 0x3f marks the long form; the 32-bit length behind it may still be small, such as 3.
        if (tag.length == 0x3f) {
            if (end - pos < 6) {
                Problem("the long header of " + std::string(TagName(tag.code)) + " at " + Hex(pos) + where +
                        " is cut off");
                return EListEnd::broken;
            }
            tag.longHeader = true;
            tag.length = ReadU32(m_data, pos + 2);
        }
        // Comparing with what is left, instead of adding offset and length, keeps a huge length
        // from wrapping. The header checks above ensure that BodyOffset() is not past `end`, so
        // the subtraction cannot wrap either.
        if (tag.length > end - tag.BodyOffset()) {
            Problem(std::string(TagName(tag.code)) + " at " + Hex(pos) + where + " claims " +
                    std::to_string(tag.length) + " bytes, " + std::to_string(end - tag.BodyOffset()) + " are left");
            return EListEnd::broken;
        }
        if (NeedsLongHeader(tag.code) && !tag.longHeader)
            Problem(std::string(TagName(tag.code)) + " at " + Hex(pos) + where + " has a short header");
        if (sprite >= 0 && !AllowedInSprite(tag.code))
            Problem(std::string(TagName(tag.code)) + " at " + Hex(pos) + " is not allowed inside sprite " +
                    std::to_string(sprite));
        // Stored before the sprite is entered, so its tags follow their DefineSprite. `tag` is a
        // local copy, so the reference ReadSprite gets stays valid while m_tags grows.
        m_tags.push_back(tag);
        // Skips a sprite's body too; ReadSprite reads that on its own, and a fault inside it does
        // not end the movie's list.
        pos = tag.BodyOffset() + tag.length;
        // ShowFrame counts for the list being read. A sprite within a sprite is reported above but
        // not entered, so the recursion goes one step deep.
        if (tag.code == swftag::ShowFrame)
            ++showFrames;
        else if (tag.code == swftag::DefineSprite && sprite < 0)
            ReadSprite(tag);
        else if (tag.code == swftag::End) {
            if (pos != end)
                Problem(std::to_string(end - pos) + " bytes follow the End tag" +
                        (sprite < 0 ? std::string(" of the movie") : where));
            return EListEnd::closed;
        }
    }
    return EListEnd::unclosed;
}

void CSwfTagList::ReadSprite(const SSwfTag& tag)
{
    if (tag.length < 4) {
        Problem("DefineSprite at " + Hex(tag.offset) + " is too short for its id and frame count");
        return;
    }
    const size_t body = tag.BodyOffset();
    const int id = static_cast<int>(ReadU16(m_data, body));
    const int frames = static_cast<int>(ReadU16(m_data, body + 2));
    int showFrames = 0;
    // The id and frame count take the first four bytes. The separate counter keeps the sprite's
    // frames out of the movie's.
    const EListEnd end = ReadTags(body + 4, body + tag.length, id, showFrames);
    if (end == EListEnd::unclosed)
        Problem("sprite " + std::to_string(id) + " is not closed by an End tag");
    if (end != EListEnd::broken && showFrames != frames)
        Problem("sprite " + std::to_string(id) + " counts " + std::to_string(frames) + " frames, shows " +
                std::to_string(showFrames));
}

int CSwfTagList::StageWidthPixels() const
{
    // 20 twips make a pixel and a part pixel counts as a whole one: 8000 gives 400, 8010 gives
    // 401.
    return static_cast<int>(std::ceil((m_stage.xMax - m_stage.xMin) / 20.0));
}

int CSwfTagList::StageHeightPixels() const
{
    return static_cast<int>(std::ceil((m_stage.yMax - m_stage.yMin) / 20.0));
}

std::vector<size_t> CSwfTagList::FrameEnds() const
{
    std::vector<size_t> ends;
    // Sprites' tags sit in the same vector; leaving them out makes the index here the 0-based
    // frame of the main timeline.
    for (const auto& tag : m_tags)
        if (tag.sprite < 0 && tag.code == swftag::ShowFrame)
            ends.push_back(tag.offset);
    return ends;
}

std::string CSwfTagList::ProblemText() const
{
    std::string text;
    for (const auto& p : m_problems)
        text += p + "\n";
    return text;
}

std::string CSwfTagList::Text() const
{
    std::ostringstream out;
    out << (m_compressed ? "CWS" : "FWS") << " version " << m_version << ", length field " << m_declaredLength << ", "
        << m_data.size() << " bytes uncompressed\n";
    if (m_headerRead)
        out << "stage " << m_stage.xMin << ".." << m_stage.xMax << " x " << m_stage.yMin << ".." << m_stage.yMax
            << " twips, " << m_frameRate << " fps, " << m_frameCount << " frames\n";
    for (const auto& tag : m_tags) {
        out << Hex(tag.offset) << (tag.sprite >= 0 ? "    " : "  ") << TagName(tag.code) << " (" << tag.code << ") "
            << tag.length << " bytes" << (tag.longHeader ? ", long header" : "") << "\n";
    }
    for (const auto& p : m_problems)
        out << "problem: " << p << "\n";
    return out.str();
}

// Codes without a name give the plain word "tag"; Text prints the number beside it. The tests
// match some of these names inside problem texts.
const char* CSwfTagList::TagName(int code)
{
    switch (code) {
    case 0:
        return "End";
    case 1:
        return "ShowFrame";
    case 2:
        return "DefineShape";
    case 4:
        return "PlaceObject";
    case 5:
        return "RemoveObject";
    case 6:
        return "DefineBits";
    case 7:
        return "DefineButton";
    case 8:
        return "JPEGTables";
    case 9:
        return "SetBackgroundColor";
    case 10:
        return "DefineFont";
    case 11:
        return "DefineText";
    case 12:
        return "DoAction";
    case 13:
        return "DefineFontInfo";
    case 14:
        return "DefineSound";
    case 15:
        return "StartSound";
    case 17:
        return "DefineButtonSound";
    case 18:
        return "SoundStreamHead";
    case 19:
        return "SoundStreamBlock";
    case 20:
        return "DefineBitsLossless";
    case 21:
        return "DefineBitsJPEG2";
    case 22:
        return "DefineShape2";
    case 23:
        return "DefineButtonCxform";
    case 24:
        return "Protect";
    case 26:
        return "PlaceObject2";
    case 28:
        return "RemoveObject2";
    case 32:
        return "DefineShape3";
    case 33:
        return "DefineText2";
    case 34:
        return "DefineButton2";
    case 35:
        return "DefineBitsJPEG3";
    case 36:
        return "DefineBitsLossless2";
    case 37:
        return "DefineEditText";
    case 39:
        return "DefineSprite";
    case 43:
        return "FrameLabel";
    case 45:
        return "SoundStreamHead2";
    case 46:
        return "DefineMorphShape";
    case 48:
        return "DefineFont2";
    case 56:
        return "ExportAssets";
    case 57:
        return "ImportAssets";
    case 58:
        return "EnableDebugger";
    case 59:
        return "DoInitAction";
    case 60:
        return "DefineVideoStream";
    case 61:
        return "VideoFrame";
    case 62:
        return "DefineFontInfo2";
    case 64:
        return "EnableDebugger2";
    case 65:
        return "ScriptLimits";
    case 66:
        return "SetTabIndex";
    case 69:
        return "FileAttributes";
    case 70:
        return "PlaceObject3";
    case 73:
        return "DefineFontAlignZones";
    case 74:
        return "CSMTextSettings";
    case 75:
        return "DefineFont3";
    case 77:
        return "Metadata";
    case 83:
        return "DefineShape4";
    case 84:
        return "DefineMorphShape2";
    case 88:
        return "DefineFontName";
    case 89:
        return "StartSound2";
    case 90:
        return "DefineBitsJPEG4";
    default:
        return "tag";
    }
}

}  // namespace quillo_test
