#pragma once
// A media file (a picture, a sound, a video) read whole before it goes into a document: the
// most such a file may be, and the one reader of it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace NMediaFile {

// Files above this size are not read into a document.
constexpr uint64_t kMostBytes = uint64_t(512) << 20;

// The whole file, or nothing when it cannot be opened, is empty, is larger than maxBytes or
// reads short. The path is in the file system's encoding. Memory is taken once, at the size
// the file has.
std::optional<std::vector<char>> ReadWhole(const std::string& path, uint64_t maxBytes = kMostBytes);
// The same as bytes, for a document to take over without a copy.
std::optional<std::vector<unsigned char>> ReadWholeBytes(const std::string& path, uint64_t maxBytes = kMostBytes);

}  // namespace NMediaFile
