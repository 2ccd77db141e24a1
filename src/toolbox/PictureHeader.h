#pragma once
// The size of a picture file read from its header, before any decoder sees it. A decoder makes
// room for the whole picture from the two numbers of its header, so a file of a few hundred
// kilobytes can claim gigabytes; whoever must refuse a picture that is too large asks here
// first and decodes only what fits.
//
// Read knows the five picture formats the program takes (PNG, JPEG, GIF, BMP, TIFF) by their
// first bytes, whatever the file is called, and reads their size where the toolkit's decoders
// take it from: a PNG's IHDR chunk; a JPEG's first frame marker (SOF), walking the segments
// before it; a GIF's first image descriptor, walking the extension blocks before it (a GIF
// goes to the decoder through KeepFirstGifFrame, which reads that one picture only); the
// 32-bit width and height of a BMP's info header; the ImageWidth and ImageLength fields of a
// TIFF's first directory, swapped when its Orientation field stores columns as rows (5 to 8),
// since the picture is shown turned. Every offset and length is checked against the bytes there are: a
// damaged, cut or unknown file answers nothing, and nothing is allocated beyond a fixed window.
//
// DecodeFile is the one way a picture file comes into the program (Image…, a drop, material,
// backgrounds, the photo wizard): measured, accepted or refused, then decoded from the very
// bytes measured, one picture of the size measured or none.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include <utility>
#include <wx/image.h>
#include <wx/stream.h>
#include <wx/string.h>

namespace NPictureHeader {

enum class EFormat { kPng, kJpeg, kGif, kBmp, kTiff };

struct SPictureSize {
    EFormat format;
    uint32_t width;
    uint32_t height;
    uint64_t Pixels() const { return uint64_t(width) * height; }
};

// Reads up to n bytes at the offset into the buffer and answers how many it read: fewer only
// at the end of the source.
using ReadAt = std::function<size_t(uint64_t offset, void* buffer, size_t n)>;

// The format and size of the picture in a source of `size` bytes; nothing when the source is
// no picture of the five formats, or its header is damaged, cut short or claims an empty
// picture.
std::optional<SPictureSize> Read(const ReadAt& readAt, uint64_t size);
std::optional<SPictureSize> Read(const uint8_t* data, size_t size);
// The same for a file, of which only the header's bytes are read; nothing as well when the
// file cannot be opened. The path is in the file system's encoding.
std::optional<SPictureSize> ReadFile(const std::string& path);

// The most work a JPEG's decoder may do, as its scans times its picture's pixels: each scan of
// a progressive JPEG is a pass over the whole picture, and the file chooses how many there are
// (an ordinary progressive JPEG has about ten; a file of 315 KB can hold 2,000 scans of
// 8000 × 8000, a minute's work). This allows sixteen scans of the largest picture a document
// may hold (16384 × 16384), a few seconds.
constexpr uint64_t kMostJpegScanPixels = uint64_t(16) << 28;
// The least a scan counts for in that bound, however small the picture: a scan costs its setting
// up as well as its pixels, and a file of a few megabytes can lay a million scans of a small
// picture. Ordinary progressive JPEGs have 10 to 40 scans; this allows 65,536 of a small one.
constexpr uint64_t kLeastJpegScanPixels = uint64_t(1) << 16;

// The picture in the bytes, which Read measured as `measured`, decoded by the reader of that
// format only (bytes that another reader would take for something else are not tried there);
// not IsOk when the data is damaged, or when the decoder makes a picture of another size than
// the one measured. The readers are the toolkit's for PNG, GIF and BMP, and ours for JPEG
// (CJpegPictureReader: broken scan data is damage, and its work is bounded) and TIFF
// (CTiffPictureReader: in bands, turned as its Orientation field says), put in the toolkit's list of readers in the
// place of its own the first time. A PNG goes to the decoder only with every chunk inside the bytes
// (NPngChunks::IsWhole), since the decoder does not stop at the end of its input, and with only
// the chunks of its pixels (NPngChunks::KeepPictureChunks), which changes the bytes; a JPEG
// only with its segments and scans running up to its end marker (IsWholeJpeg), since the
// decoder fills a cut JPEG with grey without a word, and within kMostJpegScanPixels; a GIF only
// with its first picture's data whole (IsWholeGif), and marked by KeepFirstGifFrame first,
// which changes the bytes. A `largest` with area lets the decoder answer the picture reduced by
// halves while it is larger (a JPEG's decoder reduces it as it decodes), with its measured size
// in the options wxIMAGE_OPTION_ORIGINAL_WIDTH and _HEIGHT. A JPEG comes out upright as its EXIF
// orientation says: turned a quarter, its width and height (and those options) are the
// measured height and width. Why a picture was not decoded is told by LastRefusal.
wxImage Decode(std::vector<char>& bytes, const SPictureSize& measured, const wxSize& largest);
wxImage Decode(std::vector<char>& bytes, const SPictureSize& measured);

// Puts our readers in the toolkit's list (as Decode does the first time), for a caller that is
// about to decode on another thread while the window's thread may read pictures too.
void PrepareReaders();

// Whether the bytes hold a JPEG whose segments each lie inside them and whose scans run on to
// an end marker (bytes after it are allowed); `scans`, when given, is set to the number of
// scans (start-of-scan markers) before that end.
bool IsWholeJpeg(const uint8_t* data, size_t size, uint64_t* scans = nullptr);

// Whether decoding the bytes, which Read measured as `measured`, would cost far more work or
// memory than the picture's pixels: a JPEG whose scans, each counted at its pixels but at no
// less than kLeastJpegScanPixels, pass kMostJpegScanPixels; a TIFF whose tiles or strips,
// decoded one at a time, are each larger than its picture
// (CTiffPictureReader::CostsMoreThanItsPicture).
bool IsTooCostly(const uint8_t* data, size_t size, const SPictureSize& measured);

// Whether the bytes hold a GIF whose first picture's data are all there: the chain of
// sub-blocks after its image descriptor reaches its terminator inside the bytes, and the LZW
// codes in them make at least the picture's pixels. The toolkit's decoder takes a GIF cut in
// its image data and paints the rest with its first colour without a word.
bool IsWholeGif(const uint8_t* data, size_t size);

// The message that the picture file is damaged, naming it; and that it is refused for the
// work or memory its decoding would take (IsTooCostly).
wxString DamagedText(const wxString& path);
wxString TooCostlyText(const wxString& path);

// The rest of a stream's bytes, for a reader that wants them all at once: where they are when
// the stream is a memory stream, else read into `kept`. A size of 0 when there are none, or
// they cannot be read.
std::pair<const uint8_t*, size_t> RestOfStream(wxInputStream& stream, std::vector<uint8_t>& kept);

// What became of a picture file read by DecodeFile.
enum class EFileOutcome {
    kDecoded,      // the picture is in `image`
    kNoPicture,    // the file cannot be opened or read whole, or is no picture of the five formats
    kRefused,      // `accept` said no to the size measured
    kDamaged,      // the header is good, the data after it cut short or damaged
    kTooCostly,    // decoding it would cost far more work or memory than its pixels (IsTooCostly)
    kUnsupported,  // a JPEG of a kind the decoder cannot read (12-bit, lossless, hierarchical)
    kNoRoom,       // decoding it would need far more memory than its picture
};

// Why the last picture that Decode did not decode on this thread was refused: kDamaged,
// kUnsupported or kNoRoom.
EFileOutcome LastRefusal();

// What is said of a picture file that DecodeFile read but did not decode, naming it: damaged
// (DamagedText), too costly (TooCostlyText), of a kind the decoder cannot read, or needing far
// more memory than its picture; empty for the other outcomes, which the caller words.
wxString OutcomeText(EFileOutcome outcome, const wxString& path);

struct SFilePicture {
    EFileOutcome outcome = EFileOutcome::kNoPicture;
    std::optional<SPictureSize> measured;
    wxImage image;
};

// Decodes a picture's bytes as Decode does; what DecodeFile hands the bytes to.
using Decoder = std::function<wxImage(std::vector<char>& bytes, const SPictureSize& measured, const wxSize& largest)>;

// The one way a picture file comes in: its header is read first (ReadFile) and its size handed
// to `accept` before the file is read whole (NMediaFile::ReadWhole, up to maxBytes); the size
// is measured again from the bytes read, which are what counts, handed to `accept` again, the
// work of decoding them weighed (IsTooCostly), and those bytes are decoded (by `decode`, Decode
// unless given), one picture at most `largest` as Decode says; a picture not decoded is
// kDamaged, kUnsupported or kNoRoom as LastRefusal says.
SFilePicture DecodeFile(const std::string& path, const std::function<bool(const SPictureSize&)>& accept,
                        const wxSize& largest, uint64_t maxBytes, const Decoder& decode = Decoder());

// Marks a GIF that Read measured as one of a single picture (version "87a"), so that the
// toolkit's decoder reads its first picture, the one Read measured, and none of the frames
// after it (each of which it would hold in memory). False for bytes that are not a GIF.
bool KeepFirstGifFrame(uint8_t* data, size_t size);

}  // namespace NPictureHeader
