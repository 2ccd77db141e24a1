#include "toolbox/PictureHeader.h"

#include "resources/LocDependString.h"
#include "toolbox/JpegPictureReader.h"
#include "toolbox/MediaFile.h"
#include "toolbox/PngChunks.h"
#include "toolbox/TiffPictureReader.h"
#include "toolbox/WxFormat.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <vector>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

namespace NPictureHeader {

namespace {

// Reads the source through a window of bytes, so that walking a JPEG's segments or a GIF's
// blocks asks the source for large pieces, and never holds more than the window.
class CWindowedSource {
public:
    CWindowedSource(const ReadAt& readAt, uint64_t size) : m_readAt(readAt), m_size(size) {}

    // Copies the n bytes at the offset; false when they are not all there.
    bool Get(uint64_t at, uint8_t* out, size_t n)
    {
        if (at > m_size || n > m_size - at)
            return false;
        while (n > 0) {
            if (at < m_start || at - m_start >= m_window.size()) {
                if (!Fill(at))
                    return false;
            }
            const size_t offset = static_cast<size_t>(at - m_start);
            const size_t take = std::min(n, m_window.size() - offset);
            std::memcpy(out, m_window.data() + offset, take);
            out += take;
            at += take;
            n -= take;
        }
        return true;
    }
    // The byte at the offset, or nothing past the end.
    std::optional<uint8_t> Byte(uint64_t at)
    {
        uint8_t b = 0;
        if (!Get(at, &b, 1))
            return std::nullopt;
        return b;
    }

private:
    static constexpr size_t kWindow = size_t(1) << 16;

    bool Fill(uint64_t at)
    {
        const size_t want = static_cast<size_t>(std::min<uint64_t>(kWindow, m_size - at));
        m_window.resize(want);
        const size_t got = m_readAt(at, m_window.data(), want);
        m_window.resize(std::min(got, want));
        m_start = at;
        return !m_window.empty();
    }

    const ReadAt& m_readAt;
    const uint64_t m_size;
    uint64_t m_start = 0;
    std::vector<uint8_t> m_window;
};

uint16_t Big16(const uint8_t* p)
{
    return uint16_t((p[0] << 8) | p[1]);
}

uint32_t Big32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint16_t Little16(const uint8_t* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}

uint32_t Little32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

std::optional<SPictureSize> Sized(EFormat format, uint64_t width, uint64_t height)
{
    if (width == 0 || height == 0 || width > UINT32_MAX || height > UINT32_MAX)
        return std::nullopt;
    return SPictureSize{format, uint32_t(width), uint32_t(height)};
}

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The signature, then the IHDR chunk first: its length (13), its type, width and height (at
// most 2^31 - 1 each, as the format says).
std::optional<SPictureSize> ReadPng(CWindowedSource& source)
{
    uint8_t head[24];
    if (!source.Get(0, head, sizeof head) || Big32(head + 8) != 13 || std::memcmp(head + 12, "IHDR", 4) != 0)
        return std::nullopt;
    const uint32_t width = Big32(head + 16);
    const uint32_t height = Big32(head + 20);
    if (width > 0x7FFFFFFFu || height > 0x7FFFFFFFu)
        return std::nullopt;
    return Sized(EFormat::kPng, width, height);
}

// The segments after the start marker up to the first frame marker (SOF0 to SOF15 but for
// DHT, JPG and DAC), as the decoder reads them: bytes before a marker's 0xFF are skipped, as
// are fill bytes 0xFF and a stuffed 0xFF 0x00; restart and TEM markers have no length; a
// second start, an end or a scan before any frame is damage.
std::optional<SPictureSize> ReadJpeg(CWindowedSource& source)
{
    uint64_t at = 2;
    for (;;) {
        std::optional<uint8_t> code;
        for (;;) {
            const auto b = source.Byte(at++);
            if (!b)
                return std::nullopt;
            if (*b != 0xFF)
                continue;
            do
                code = source.Byte(at++);
            while (code && *code == 0xFF);
            if (!code)
                return std::nullopt;
            if (*code != 0)
                break;
        }
        const uint8_t marker = *code;
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01)
            continue;
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA)
            return std::nullopt;
        uint8_t segment[7];
        if (!source.Get(at, segment, 2))
            return std::nullopt;
        const uint16_t length = Big16(segment);
        if (length < 2)
            return std::nullopt;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Length, precision, height, width.
            if (length < 8 || !source.Get(at, segment, sizeof segment))
                return std::nullopt;
            return Sized(EFormat::kJpeg, Big16(segment + 5), Big16(segment + 3));
        }
        at += length;
    }
}

// Where the first image descriptor is (after its ','): past the header, the global colour
// table and the blocks before it, as the toolkit's decoder walks them: a graphic control
// extension is six bytes after its label whatever it says, other extensions are chains of
// sub-blocks, and a byte of no known kind is passed over.
std::optional<uint64_t> FirstGifPicture(CWindowedSource& source)
{
    uint8_t head[13];
    if (!source.Get(0, head, sizeof head))
        return std::nullopt;
    uint64_t at = sizeof head;
    if (head[10] & 0x80)
        at += 3 * (uint64_t(2) << (head[10] & 0x07));
    for (;;) {
        const auto type = source.Byte(at++);
        if (!type || *type == ';')
            return std::nullopt;
        if (*type == '!') {
            const auto label = source.Byte(at++);
            if (!label)
                return std::nullopt;
            if (*label == 0xF9) {
                at += 6;
                continue;
            }
            for (;;) {
                const auto length = source.Byte(at++);
                if (!length)
                    return std::nullopt;
                if (*length == 0)
                    break;
                at += *length;
            }
        } else if (*type == ',') {
            return at;
        }
    }
}

// The size of the first picture, which is the one decoded.
std::optional<SPictureSize> ReadGif(CWindowedSource& source)
{
    const auto at = FirstGifPicture(source);
    // Left, top, width, height, flags.
    uint8_t descriptor[9];
    if (!at || !source.Get(*at, descriptor, sizeof descriptor))
        return std::nullopt;
    return Sized(EFormat::kGif, Little16(descriptor + 4), Little16(descriptor + 6));
}

// Counts the pixels that a GIF picture's LZW codes make, without making them: each code of
// the table stands for a string whose length is one more than its prefix's. Codes are read
// from the low bits up, one bit wider each time the table fills its width, up to 12 bits; a
// code past the table, or the end code, ends the count.
class CGifPixelCount {
public:
    CGifPixelCount(uint8_t codeSize, uint64_t pixels)
        : m_root(codeSize >= 1 && codeSize <= 11 ? codeSize : 0), m_pixels(pixels)
    {
        m_ended = m_root == 0;
        std::fill_n(m_lengths.begin(), size_t(1) << m_root, 1u);
        Clear();
    }

    void Feed(const uint8_t* data, size_t n)
    {
        for (size_t i = 0; i < n && !m_ended; ++i) {
            m_bits |= uint32_t(data[i]) << m_held;
            m_held += 8;
            while (m_held >= m_width && !m_ended) {
                const uint32_t code = m_bits & ((1u << m_width) - 1);
                m_bits >>= m_width;
                m_held -= m_width;
                Take(code);
            }
        }
    }

    bool Enough() const { return m_count >= m_pixels; }

private:
    void Clear()
    {
        m_width = m_root + 1;
        m_next = (1u << m_root) + 2;
        m_previous = -1;
    }

    void Take(uint32_t code)
    {
        const uint32_t clear = 1u << m_root;
        if (code == clear) {
            Clear();
            return;
        }
        if (code == clear + 1 || m_count >= m_pixels) {
            m_ended = true;
            return;
        }
        uint32_t length;
        if (code < clear)
            length = 1;
        else if (m_previous >= 0 && code < m_next)
            length = m_lengths[code];
        else if (m_previous >= 0 && code == m_next)
            length = m_lengths[m_previous] + 1;
        else {
            m_ended = true;
            return;
        }
        if (m_previous >= 0 && m_next < m_lengths.size()) {
            m_lengths[m_next] = m_lengths[m_previous] + 1;
            ++m_next;
            if (m_next == (1u << m_width) && m_width < 12)
                ++m_width;
        }
        m_count += length;
        m_previous = int(code);
    }

    const uint32_t m_root;
    const uint64_t m_pixels;
    // The length of each code's string; those of single colours are never asked.
    std::array<uint32_t, 4096> m_lengths{};
    uint32_t m_width = 0;
    uint32_t m_next = 0;
    int m_previous = -1;
    uint32_t m_bits = 0;
    uint32_t m_held = 0;
    uint64_t m_count = 0;
    bool m_ended = false;
};

// The toolkit's readers of JPEG and TIFF, replaced by ours (which keep its names and types);
// a reader of ours already there, or one made from it, stays.
void UseOwnReaders()
{
    if (!dynamic_cast<CJpegPictureReader*>(wxImage::FindHandler(wxBITMAP_TYPE_JPEG))) {
        auto* reader = new CJpegPictureReader;
        wxImage::RemoveHandler(reader->GetName());
        wxImage::InsertHandler(reader);
    }
    if (!dynamic_cast<CTiffPictureReader*>(wxImage::FindHandler(wxBITMAP_TYPE_TIFF))) {
        auto* reader = new CTiffPictureReader;
        wxImage::RemoveHandler(reader->GetName());
        wxImage::InsertHandler(reader);
    }
}

// The file header (14 bytes), the info header's size, then its width and height as signed
// 32-bit numbers, read there whatever the info header's kind, as the toolkit's reader does. A
// negative height is a picture stored top row first.
std::optional<SPictureSize> ReadBmp(CWindowedSource& source)
{
    uint8_t head[26];
    if (!source.Get(0, head, sizeof head))
        return std::nullopt;
    const auto width = int64_t(int32_t(Little32(head + 18)));
    const auto height = int64_t(int32_t(Little32(head + 22)));
    if (width <= 0)
        return std::nullopt;
    return Sized(EFormat::kBmp, uint64_t(width), uint64_t(height < 0 ? -height : height));
}

// The byte order, 42, the first directory's offset; in that directory the ImageWidth (256)
// and ImageLength (257) fields, one value each of type BYTE, SHORT or LONG. A field given
// twice counts at its larger value. An Orientation field (274, one value) of 5 to 8 stores the
// picture's columns as rows: it is shown, and measured, with width and height swapped.
std::optional<SPictureSize> ReadTiff(CWindowedSource& source)
{
    uint8_t head[8];
    if (!source.Get(0, head, sizeof head))
        return std::nullopt;
    const bool big = head[0] == 'M';
    const auto u16 = [big](const uint8_t* p) { return big ? Big16(p) : Little16(p); };
    const auto u32 = [big](const uint8_t* p) { return big ? Big32(p) : Little32(p); };
    const uint64_t directory = u32(head + 4);
    uint8_t count[2];
    if (!source.Get(directory, count, sizeof count))
        return std::nullopt;
    // The one value of a field of type BYTE, SHORT or LONG.
    const auto single = [&](const uint8_t* entry) -> std::optional<uint64_t> {
        if (u32(entry + 4) != 1)
            return std::nullopt;
        switch (u16(entry + 2)) {
        case 1:
            return entry[8];
        case 3:
            return u16(entry + 8);
        case 4:
            return u32(entry + 8);
        default:
            return std::nullopt;
        }
    };
    uint64_t width = 0;
    uint64_t height = 0;
    bool turned = false;
    for (unsigned i = 0, n = u16(count); i < n; ++i) {
        uint8_t entry[12];
        if (!source.Get(directory + 2 + 12 * uint64_t(i), entry, sizeof entry))
            return std::nullopt;
        const uint16_t tag = u16(entry);
        if (tag == 274) {
            const auto orientation = single(entry);
            turned = orientation && *orientation >= 5 && *orientation <= 8;
        }
        if (tag != 256 && tag != 257)
            continue;
        const auto value = single(entry);
        if (!value)
            return std::nullopt;
        uint64_t& field = tag == 256 ? width : height;
        field = std::max(field, *value);
    }
    if (turned)
        std::swap(width, height);
    return Sized(EFormat::kTiff, width, height);
}

}  // namespace

std::optional<SPictureSize> Read(const ReadAt& readAt, uint64_t size)
{
    CWindowedSource source(readAt, size);
    uint8_t magic[8];
    if (!source.Get(0, magic, sizeof magic))
        return std::nullopt;
    if (std::memcmp(magic, kPngSignature, sizeof kPngSignature) == 0)
        return ReadPng(source);
    if (magic[0] == 0xFF && magic[1] == 0xD8)
        return ReadJpeg(source);
    if (std::memcmp(magic, "GIF", 3) == 0)
        return ReadGif(source);
    if (magic[0] == 'B' && magic[1] == 'M')
        return ReadBmp(source);
    if (std::memcmp(magic, "II*\0", 4) == 0 || std::memcmp(magic, "MM\0*", 4) == 0)
        return ReadTiff(source);
    return std::nullopt;
}

std::optional<SPictureSize> Read(const uint8_t* data, size_t size)
{
    return Read(
        [data, size](uint64_t offset, void* buffer, size_t n) {
            if (offset >= size)
                return size_t(0);
            const size_t take = std::min<uint64_t>(n, size - offset);
            std::memcpy(buffer, data + offset, take);
            return take;
        },
        size);
}

std::optional<SPictureSize> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size <= 0)
        return std::nullopt;
    return Read(
        [&in](uint64_t offset, void* buffer, size_t n) {
            in.clear();
            if (!in.seekg(std::streamoff(offset)))
                return size_t(0);
            in.read(static_cast<char*>(buffer), std::streamsize(n));
            return static_cast<size_t>(in.gcount());
        },
        uint64_t(size));
}

bool IsWholeJpeg(const uint8_t* data, size_t size, uint64_t* scans)
{
    if (size < 2 || data[0] != 0xFF || data[1] != 0xD8)
        return false;
    uint64_t started = 0;
    size_t at = 2;
    while (at < size) {
        if (data[at] != 0xFF) {
            // A scan's entropy-coded data, or bytes before a marker that the decoder passes over.
            ++at;
            continue;
        }
        size_t next = at + 1;
        while (next < size && data[next] == 0xFF)
            ++next;
        if (next >= size)
            return false;
        const uint8_t marker = data[next];
        at = next + 1;
        if (marker == 0x00 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01)
            continue;  // stuffed data, a restart marker or TEM: no length
        if (marker == 0xD9) {
            if (scans)
                *scans = started;
            return true;
        }
        if (marker == 0xD8)
            return false;
        if (marker == 0xDA)
            ++started;
        if (size - at < 2)
            return false;
        const size_t length = Big16(data + at);
        if (length < 2 || length > size - at)
            return false;
        at += length;
    }
    return false;
}

void PrepareReaders()
{
    UseOwnReaders();
}

wxImage Decode(std::vector<char>& bytes, const SPictureSize& measured)
{
    return Decode(bytes, measured, wxSize());
}

namespace {

thread_local EFileOutcome lastRefusal = EFileOutcome::kDamaged;

}  // namespace

EFileOutcome LastRefusal()
{
    return lastRefusal;
}

wxImage Decode(std::vector<char>& bytes, const SPictureSize& measured, const wxSize& largest)
{
    lastRefusal = EFileOutcome::kDamaged;
    auto* data = reinterpret_cast<uint8_t*>(bytes.data());
    wxBitmapType type = wxBITMAP_TYPE_INVALID;
    switch (measured.format) {
    case EFormat::kPng: {
        const auto kept = NPngChunks::KeepPictureChunks(data, bytes.size());
        if (kept.size == 0)
            return wxImage();
        bytes.resize(kept.size);
        type = wxBITMAP_TYPE_PNG;
        break;
    }
    case EFormat::kJpeg:
        if (!IsWholeJpeg(data, bytes.size()) || IsTooCostly(data, bytes.size(), measured))
            return wxImage();
        type = wxBITMAP_TYPE_JPEG;
        break;
    case EFormat::kGif:
        if (!IsWholeGif(data, bytes.size()))
            return wxImage();
        KeepFirstGifFrame(data, bytes.size());
        type = wxBITMAP_TYPE_GIF;
        break;
    case EFormat::kBmp:
        type = wxBITMAP_TYPE_BMP;
        break;
    case EFormat::kTiff:
        type = wxBITMAP_TYPE_TIFF;
        break;
    }
    UseOwnReaders();
    wxImage image;
    if (largest.x > 0 && largest.y > 0) {
        image.SetOption(wxIMAGE_OPTION_MAX_WIDTH, largest.x);
        image.SetOption(wxIMAGE_OPTION_MAX_HEIGHT, largest.y);
    }
    {
        // The decoder's complaints would come as log windows; the caller says what went wrong.
        wxLogNull quiet;
        wxMemoryInputStream in(bytes.data(), bytes.size());
        if (!image.LoadFile(in, type) || !image.IsOk()) {
            if (type == wxBITMAP_TYPE_JPEG)
                lastRefusal = NJpegPictureReader::LastJpegRefusal();
            return wxImage();
        }
    }
    // The size the decoder read, before any reduction; another than the header's is damage.
    const bool reduced = image.HasOption(wxIMAGE_OPTION_ORIGINAL_WIDTH);
    const int width = reduced ? image.GetOptionInt(wxIMAGE_OPTION_ORIGINAL_WIDTH) : image.GetWidth();
    const int height = reduced ? image.GetOptionInt(wxIMAGE_OPTION_ORIGINAL_HEIGHT) : image.GetHeight();
    // A picture the reader turned a quarter has the measured sides swapped.
    const bool turned = image.HasOption(NJpegPictureReader::kTurnedOption);
    if (uint64_t(turned ? height : width) != measured.width || uint64_t(turned ? width : height) != measured.height)
        return wxImage();
    image.SetOption(wxIMAGE_OPTION_ORIGINAL_WIDTH, width);
    image.SetOption(wxIMAGE_OPTION_ORIGINAL_HEIGHT, height);
    return image;
}

SFilePicture DecodeFile(const std::string& path, const std::function<bool(const SPictureSize&)>& accept,
                        const wxSize& largest, uint64_t maxBytes, const Decoder& decode)
{
    SFilePicture result;
    const auto header = ReadFile(path);
    if (!header)
        return result;
    result.measured = header;
    if (!accept(*header)) {
        result.outcome = EFileOutcome::kRefused;
        return result;
    }
    auto read = NMediaFile::ReadWhole(path, maxBytes);
    if (!read)
        return result;
    std::vector<char> bytes = std::move(*read);
    // Measured again from the bytes that are decoded, in case the file changed in between.
    result.measured = Read(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    if (!result.measured)
        return result;
    if (!accept(*result.measured)) {
        result.outcome = EFileOutcome::kRefused;
        return result;
    }
    if (IsTooCostly(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), *result.measured)) {
        result.outcome = EFileOutcome::kTooCostly;
        return result;
    }
    result.image = decode ? decode(bytes, *result.measured, largest) : Decode(bytes, *result.measured, largest);
    result.outcome = result.image.IsOk() ? EFileOutcome::kDecoded : LastRefusal();
    return result;
}

bool IsTooCostly(const uint8_t* data, size_t size, const SPictureSize& measured)
{
    if (measured.format == EFormat::kTiff)
        return CTiffPictureReader::CostsMoreThanItsPicture(data, size);
    uint64_t scans = 0;
    if (measured.format != EFormat::kJpeg || !IsWholeJpeg(data, size, &scans))
        return false;
    return scans > kMostJpegScanPixels / std::max(measured.Pixels(), kLeastJpegScanPixels);
}

bool IsWholeGif(const uint8_t* data, size_t size)
{
    if (size < 13 || std::memcmp(data, "GIF", 3) != 0)
        return false;
    const ReadAt source = [data, size](uint64_t offset, void* buffer, size_t n) {
        if (offset >= size)
            return size_t(0);
        const size_t take = std::min<uint64_t>(n, size - offset);
        std::memcpy(buffer, data + offset, take);
        return take;
    };
    CWindowedSource window(source, size);
    const auto at = FirstGifPicture(window);
    const auto picture = ReadGif(window);
    if (!picture || !at)
        return false;
    // The image descriptor (after its ','): left, top, width, height, flags; then the local
    // colour table, the LZW code size and the sub-blocks.
    size_t next = size_t(*at) + 9;
    if (next > size)
        return false;
    const uint8_t flags = data[next - 1];
    if (flags & 0x80)
        next += 3 * (size_t(2) << (flags & 0x07));
    if (next >= size)
        return false;
    CGifPixelCount count(data[next++], picture->Pixels());
    for (;;) {
        if (next >= size)
            return false;
        const size_t length = data[next++];
        if (length == 0)
            break;
        if (length > size - next)
            return false;
        count.Feed(data + next, length);
        next += length;
    }
    return count.Enough();
}

wxString DamagedText(const wxString& path)
{
    return lulib::wx_format(NLocDependString::msg_e_picture_damaged, wxFileName(path).GetFullName());
}

wxString TooCostlyText(const wxString& path)
{
    return lulib::wx_format(NLocDependString::msg_e_picture_too_costly, wxFileName(path).GetFullName());
}

wxString OutcomeText(EFileOutcome outcome, const wxString& path)
{
    const wxString name = wxFileName(path).GetFullName();
    switch (outcome) {
    case EFileOutcome::kDamaged:
        return DamagedText(path);
    case EFileOutcome::kTooCostly:
        return TooCostlyText(path);
    case EFileOutcome::kUnsupported:
        return lulib::wx_format(NLocDependString::msg_e_picture_unsupported, name);
    case EFileOutcome::kNoRoom:
        return lulib::wx_format(NLocDependString::msg_e_picture_needs_memory, name);
    case EFileOutcome::kDecoded:
    case EFileOutcome::kNoPicture:
    case EFileOutcome::kRefused:
        break;
    }
    return wxString();
}

std::pair<const uint8_t*, size_t> RestOfStream(wxInputStream& stream, std::vector<uint8_t>& kept)
{
    if (auto* memory = dynamic_cast<wxMemoryInputStream*>(&stream)) {
        const wxFileOffset at = memory->TellI();
        const wxFileOffset length = memory->GetLength();
        const auto* start = static_cast<const uint8_t*>(memory->GetInputStreamBuffer()->GetBufferStart());
        if (at < 0 || length <= at || !start)
            return {nullptr, 0};
        return {start + at, size_t(length - at)};
    }
    kept.clear();
    constexpr size_t kBlock = size_t(1) << 16;
    while (stream.CanRead()) {
        const size_t old = kept.size();
        kept.resize(old + kBlock);
        stream.Read(kept.data() + old, kBlock);
        kept.resize(old + stream.LastRead());
        if (stream.LastRead() == 0)
            break;
    }
    return {kept.data(), kept.size()};
}

bool KeepFirstGifFrame(uint8_t* data, size_t size)
{
    if (size < 6 || std::memcmp(data, "GIF", 3) != 0)
        return false;
    std::memcpy(data + 3, "87a", 3);
    return true;
}

}  // namespace NPictureHeader
