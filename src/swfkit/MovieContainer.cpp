#include "swfkit/MovieContainer.h"

#include "swfkit/BitWriter.h"
#include "swfkit/SwfError.h"
#include "toolbox/SafeFileOutput.h"

#include <algorithm>
#include <memory>
#include <string>
#include <libdeflate.h>
#include <zlib.h>

namespace NSwfKit {

namespace {

constexpr size_t kHeaderSize = 8;  // signature, version, file length

// The deflater's fastest level: shape records are packed bit fields that deflate finds little
// to match in, so a higher level gains about one per cent of the file for several times the
// time. The level is not part of the format: any level reads back with zlib.
constexpr int kDeflateLevel = 1;

// What one encoding leaves for the next, so that publishing again neither asks the system for
// fresh pages nor sets up the deflater anew: the buffers of the uncompressed and the deflated
// file and the deflater. Buffers that have grown past kKeptBytes are let go after use.
struct SScratch {
    std::vector<uint8_t> plain;
    std::vector<uint8_t> packed;
    std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> compressor{nullptr,
                                                                                        libdeflate_free_compressor};
};
constexpr size_t kKeptBytes = size_t(16) << 20;

// Trailing bytes of a record from this size on are streamed into the file from where they lie,
// in pieces of this size.
constexpr size_t kStreamedBytes = size_t(1) << 20;
constexpr size_t kStreamedPiece = size_t(1) << 20;

SScratch& Scratch()
{
    static thread_local SScratch s_scratch;
    return s_scratch;
}

// Gives a buffer back to the scratch, unless it has grown too large to keep.
void KeepBuffer(std::vector<uint8_t>& slot, std::vector<uint8_t>&& buffer)
{
    if (buffer.capacity() <= kKeptBytes)
        slot = std::move(buffer);
}

// The zlib stream (header, deflated data, Adler-32) of size bytes at data, after the prefix
// bytes, into out (grown as needed, never shrunk); answers the bytes used.
size_t Deflate(std::vector<uint8_t>& out, const uint8_t* prefix, size_t prefixSize, const uint8_t* data, size_t size)
{
    SScratch& scratch = Scratch();
    if (!scratch.compressor) {
        scratch.compressor.reset(libdeflate_alloc_compressor(kDeflateLevel));
        if (!scratch.compressor)
            throw CSwfError("compressing the movie failed: out of memory");
    }
    const size_t bound = prefixSize + libdeflate_zlib_compress_bound(scratch.compressor.get(), size);
    if (out.size() < bound)
        out.resize(bound);
    std::copy(prefix, prefix + prefixSize, out.begin());
    const size_t packed = libdeflate_zlib_compress(scratch.compressor.get(), data, size, out.data() + prefixSize,
                                                   out.size() - prefixSize);
    if (packed == 0)
        throw CSwfError("compressing the movie failed");
    return prefixSize + packed;
}

// The file of the buffer's bytes with the streamed bytes in their places (each goes in before
// the buffer's byte at its offset), handed to write in pieces: deflated after the header when
// compressed, a piece of kStreamedPiece bytes at most at a time, so that the file is never
// whole in memory.
void WriteStreamed(const std::vector<uint8_t>& plain, const std::vector<SStreamedBytes>& streamed, bool compressed,
                   const std::function<void(const uint8_t*, size_t)>& write)
{
    z_stream zip{};
    std::vector<uint8_t> out;
    if (compressed) {
        if (deflateInit(&zip, kDeflateLevel) != Z_OK)
            throw CSwfError("compressing the movie failed: out of memory");
        out.resize(kStreamedPiece);
    }
    const auto give = [&](const uint8_t* bytes, size_t size, int flush) {
        if (!compressed) {
            if (size)
                write(bytes, size);
            return;
        }
        zip.next_in = const_cast<uint8_t*>(bytes);
        zip.avail_in = static_cast<uInt>(size);
        int result = Z_OK;
        do {
            zip.next_out = out.data();
            zip.avail_out = static_cast<uInt>(out.size());
            result = deflate(&zip, flush);
            if (result == Z_STREAM_ERROR)
                throw CSwfError("compressing the movie failed");
            const size_t made = out.size() - zip.avail_out;
            if (made)
                write(out.data(), made);
        } while (flush == Z_FINISH ? result != Z_STREAM_END : zip.avail_out == 0);
    };
    const auto pieces = [&](const uint8_t* bytes, size_t size) {
        for (size_t at = 0; at < size; at += kStreamedPiece)
            give(bytes + at, std::min(kStreamedPiece, size - at), Z_NO_FLUSH);
    };
    try {
        size_t at = 0;
        if (compressed) {
            write(plain.data(), kHeaderSize);  // the header stays as it is
            at = kHeaderSize;
        }
        for (const SStreamedBytes& s : streamed) {
            pieces(plain.data() + at, s.offset - at);
            pieces(s.bytes.data, s.bytes.size);
            at = s.offset;
        }
        pieces(plain.data() + at, plain.size() - at);
        if (compressed)
            give(nullptr, 0, Z_FINISH);
    } catch (...) {
        if (compressed)
            deflateEnd(&zip);
        throw;
    }
    if (compressed)
        deflateEnd(&zip);
}

}  // namespace

int SwfVersionForTarget(int targetCode)
{
    switch (targetCode) {
    case 10:
    case 11:
    case 40:
        return 4;
    case 50:
        return 5;
    case 60:
        return 6;
    case 20:
    case 21:
    case 30:
    case 70:
        return 7;
    case 31:
    case 80:
        return 8;
    default:
        return 9;
    }
}

CMovieContainer::CMovieContainer(bool compressed, int targetCode)
    : m_targetCode(targetCode), m_version(SwfVersionForTarget(targetCode)), m_compressed(compressed)
{
}

int CMovieContainer::NewIdentifier()
{
    if (m_lastId >= 0xFFFF)
        throw CSwfError("the movie has used up its character ids");
    return ++m_lastId;
}

void CMovieContainer::Add(std::shared_ptr<CRecord> record)
{
    if (!record)
        throw CSwfError("an empty record cannot be added to a movie");
    m_records.push_back(std::move(record));
}

int CMovieContainer::FrameCount() const
{
    int count = 0;
    for (const auto& r : m_records)
        count += r->TagCode() == kTagShowFrame;
    return count;
}

void CMovieContainer::EncodePlain(CBitWriter& file, std::vector<SStreamedBytes>& streamed) const
{
    const SEncodeContext context{m_version};
    // The header, with room for the length, and the body after it in the same buffer.
    file.WriteU8(IsCompressed() ? 'C' : 'F');
    file.WriteU8('W');
    file.WriteU8('S');
    file.WriteU8(static_cast<uint32_t>(m_version));
    file.WriteU32(0);
    WriteRect(file, m_frameSize);
    const int32_t rate = ToFixed(m_frameRate, 8, 32, "frame rate");
    file.WriteU16(RequireRange(rate, 0, 0xFFFF, "frame rate (8.8)"));
    file.WriteU16(RequireRange(FrameCount(), 0, 0xFFFF, "frame count"));
    // Large trailing bytes (a long sound's samples) stay where they lie: the buffer holds the
    // rest, and the places they go into.
    uint64_t fileLength = 0;
    for (const auto& record : m_records) {
        const SByteSpan trailing = record->TrailingBytes();
        if (trailing.data && trailing.size >= kStreamedBytes) {
            record->EncodeHead(file, context);
            streamed.push_back(SStreamedBytes{file.Size(), trailing});
            fileLength += trailing.size;
        } else {
            record->Encode(file, context);
        }
    }
    WriteRecordHeader(file, kTagEnd, 0);

    fileLength += file.Size();  // always the uncompressed length
    if (fileLength > 0xFFFFFFFFu)
        throw CSwfError("movie too long for the format");
    uint8_t length[4];
    for (int i = 0; i < 4; ++i)
        length[i] = static_cast<uint8_t>(fileLength >> (8 * i));
    file.Overwrite(4, length, 4);
}

void CMovieContainer::EncodeWith(const std::function<void(const uint8_t*, size_t)>& write) const
{
    // Encoded into the scratch buffers, which stay for the next movie.
    SScratch& scratch = Scratch();
    CBitWriter file(std::move(scratch.plain));
    std::vector<SStreamedBytes> streamed;
    EncodePlain(file, streamed);
    const std::vector<uint8_t>& bytes = file.Bytes();
    if (!streamed.empty()) {
        WriteStreamed(bytes, streamed, IsCompressed(), write);
        KeepBuffer(scratch.plain, file.TakeBytes());
    } else if (IsCompressed()) {
        std::vector<uint8_t> packed = std::move(scratch.packed);
        const size_t size =
            Deflate(packed, bytes.data(), kHeaderSize, bytes.data() + kHeaderSize, bytes.size() - kHeaderSize);
        KeepBuffer(scratch.plain, file.TakeBytes());
        write(packed.data(), size);
        KeepBuffer(scratch.packed, std::move(packed));
    } else {
        write(bytes.data(), bytes.size());
        KeepBuffer(scratch.plain, file.TakeBytes());
    }
}

std::vector<uint8_t> CMovieContainer::Encode() const
{
    std::vector<uint8_t> out;
    EncodeWith([&out](const uint8_t* bytes, size_t size) { out.insert(out.end(), bytes, bytes + size); });
    return out;
}

void CMovieContainer::EncodeToFile(const std::filesystem::path& path) const
{
    // Through the program's file writer: to a fresh file beside path (or beside the file its
    // links lead to) renamed over it once everything is on disk, so a reader never sees a
    // half-written movie and a failed write keeps the old one.
    CSafeFileOutput file(wxString(path.c_str(), *wxConvFileName));
    const auto failed = [&file, &path] { return CSwfFileError(path.u8string(), std::string(file.Error().utf8_str())); };
    if (!file.IsOk())
        throw failed();
    EncodeWith([&file, &failed](const uint8_t* bytes, size_t size) {
        if (!file.Write(bytes, size))
            throw failed();
    });
    if (!file.Commit())
        throw failed();
}

}  // namespace NSwfKit
