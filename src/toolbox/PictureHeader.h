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
// TIFF's first directory. Every offset and length is checked against the bytes there are: a
// damaged, cut or unknown file answers nothing, and nothing is allocated beyond a fixed window.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class wxImage;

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

// The picture in the bytes, which Read measured as of that format, decoded by the toolkit's
// reader of that format only (bytes that another reader would take for something else are not
// tried there); not IsOk when the data is damaged. A PNG goes to the decoder only with every
// chunk inside the bytes (NPngChunks::IsWhole), since the decoder does not stop at the end of
// its input; a GIF is marked by KeepFirstGifFrame first, which changes the bytes.
wxImage Decode(std::vector<char>& bytes, EFormat format);

// Marks a GIF that Read measured as one of a single picture (version "87a"), so that the
// toolkit's decoder reads its first picture, the one Read measured, and none of the frames
// after it (each of which it would hold in memory). False for bytes that are not a GIF.
bool KeepFirstGifFrame(uint8_t* data, size_t size);

}  // namespace NPictureHeader
