#pragma once
// A plain reading of an SWF file's outer structure, written for the tests on its own so that it
// shares no mistake with the product's writer: the header (with the zlib body of a compressed
// file unpacked), the stage rectangle, frame rate and count, and every tag's code, length and
// header form, sprites' own tag lists included. It reports every way the structure fails to
// add up instead of stopping at the first, so a test can say exactly what is broken.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quillo_test {

// Tag codes the listing checks for or names in its problems.
namespace swftag {
constexpr int End = 0;
constexpr int ShowFrame = 1;
constexpr int DoAction = 12;
constexpr int DefineSprite = 39;
constexpr int FileAttributes = 69;
}  // namespace swftag

struct SSwfTag {
    int code = 0;
    uint32_t length = 0;      // of the body, without the record header
    size_t offset = 0;        // of the record header, counted in the uncompressed file
    bool longHeader = false;  // the 6-byte header form
    int sprite = -1;          // id of the sprite whose list holds the tag; -1 at movie level

    size_t BodyOffset() const { return offset + (longHeader ? 6 : 2); }
};

// Stage rectangle in twips as the header gives it.
struct SSwfRect {
    int32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;
};

class CSwfTagList {
public:
    // Never throws: whatever cannot be read becomes a problem and the listing stops there.
    static CSwfTagList Read(const std::vector<uint8_t>& file);

    bool Ok() const { return m_problems.empty(); }
    const std::vector<std::string>& Problems() const { return m_problems; }
    // Every problem, one a line; empty when there are none.
    std::string ProblemText() const;

    bool Compressed() const { return m_compressed; }
    int Version() const { return m_version; }
    uint32_t DeclaredLength() const { return m_declaredLength; }
    // The whole file as it reads uncompressed ("FWS" header, unchanged length field); of a
    // compressed file as much as could be unpacked.
    const std::vector<uint8_t>& Uncompressed() const { return m_data; }

    bool HeaderRead() const { return m_headerRead; }
    const SSwfRect& Stage() const { return m_stage; }
    int StageWidthPixels() const;
    int StageHeightPixels() const;
    double FrameRate() const { return m_frameRate; }
    int FrameCount() const { return m_frameCount; }

    // Movie-level tags and, right after each DefineSprite, the tags of its own list.
    const std::vector<SSwfTag>& Tags() const { return m_tags; }
    // Offsets of the movie-level ShowFrame tags, one per frame in order.
    std::vector<size_t> FrameEnds() const;

    // A listing for people: the header, then a line per tag.
    std::string Text() const;

    static const char* TagName(int code);

private:
    void Problem(std::string text) { m_problems.push_back(std::move(text)); }
    void ReadHeader(size_t& pos);
    // How a tag list ended: with its End tag, at the end of its bytes without one, or with a
    // tag that does not fit (already reported).
    enum class EListEnd { closed, unclosed, broken };
    // Reads tags from pos up to end into m_tags, counting ShowFrame tags.
    EListEnd ReadTags(size_t pos, size_t end, int sprite, int& showFrames);
    void ReadSprite(const SSwfTag& tag);

    std::vector<uint8_t> m_data;
    std::vector<std::string> m_problems;
    std::vector<SSwfTag> m_tags;
    bool m_compressed = false;
    bool m_headerRead = false;
    int m_version = 0;
    uint32_t m_declaredLength = 0;
    SSwfRect m_stage;
    double m_frameRate = 0;
    int m_frameCount = 0;
};

}  // namespace quillo_test
