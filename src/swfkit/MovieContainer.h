#pragma once
// The movie container: hands out character ids, collects the movie's records in order, and
// encodes them as a complete SWF file (header, records, End), in memory or to a file. A record's
// large trailing bytes (a long sound's samples) are copied into the file from where they lie,
// deflated piece by piece when the file is compressed: a movie costs its file only once, in
// memory or on disk, however long its sounds.

#include "swfkit/SwfRecord.h"
#include "swfkit/SwfTypes.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace NSwfKit {

// The SWF version written for a player target code: 10, 11, 40 → 4; 50 → 5; 60 → 6;
// 20, 21, 30, 70 → 7; 31, 80 → 8; any other → 9.
int SwfVersionForTarget(int targetCode);

// Bytes of a record that an encoding copies from where they lie, and where in the file's buffer
// they go in.
struct SStreamedBytes {
    size_t offset = 0;
    SByteSpan bytes;
};

class CMovieContainer {
public:
    // compressed asks for a zlib-compressed (CWS) file; versions below 6 are always written
    // uncompressed, since their players cannot read compressed files.
    CMovieContainer(bool compressed, int targetCode);

    int TargetCode() const { return m_targetCode; }
    int Version() const { return m_version; }
    bool IsCompressed() const { return m_compressed && m_version >= 6; }

    // The next character id: 1 on the first call, then 2, 3, ... Throws when the ids of the
    // format (16 bits) are used up.
    int NewIdentifier();

    // Appends a record; the file holds the records in the order they were added.
    void Add(std::shared_ptr<CRecord> record);
    const TRecordList& Records() const { return m_records; }

    void SetFrameSize(const SRect& size) { m_frameSize = size; }
    const SRect& FrameSize() const { return m_frameSize; }
    // Frames per second; stored as 8.8 fixed point, so 0 <= rate < 256.
    void SetFrameRate(float rate) { m_frameRate = rate; }
    float FrameRate() const { return m_frameRate; }
    // The ShowFrame records among the records.
    int FrameCount() const;

    // The whole file. Throws CSwfError when a record or a header field cannot be encoded.
    std::vector<uint8_t> Encode() const;
    // Encodes, then writes the file through a temporary file in the same folder that is
    // renamed over path when complete; a symbolic link at path is written through to the file
    // it names and stays a link. Throws CSwfError when encoding fails and CSwfFileError when
    // writing does (a link that leads nowhere included); path is then left as it was and no
    // temporary file remains. Paths are bytes here: make one from UTF-8
    // text with std::filesystem::u8path, which does not depend on the process locale.
    void EncodeToFile(const std::filesystem::path& path) const;

private:
    // The whole file uncompressed (with the compressed signature when it will be compressed),
    // but for the large trailing bytes of records (a long sound's samples): those are left out
    // of the buffer and listed in streamed, each with the offset it goes in at.
    void EncodePlain(CBitWriter& file, std::vector<SStreamedBytes>& streamed) const;
    // The finished file's bytes, deflated when compressed, handed to write in one piece, or in
    // many when large trailing bytes are streamed from where they lie; they are gone after.
    void EncodeWith(const std::function<void(const uint8_t*, size_t)>& write) const;

    int m_targetCode;
    int m_version;
    bool m_compressed;
    int m_lastId = 0;
    TRecordList m_records;
    SRect m_frameSize;
    float m_frameRate = 12.0f;
};

}  // namespace NSwfKit
