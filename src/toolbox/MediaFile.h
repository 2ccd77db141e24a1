#pragma once
// A media file (a picture, a sound, a video) read whole before it goes into a document: the
// most such a file may be, and the one reader of it; and the file mapped where it lies, for
// weighing its headers before it is read.

#include <cstddef>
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

// A file mapped read-only where it lies: only the pages looked at are read into memory, so
// weighing a large file's headers costs a few pages, not its size. Open answers nothing when the
// file cannot be opened or mapped, is empty or is larger than maxBytes.
class CMappedFile {
public:
    static std::optional<CMappedFile> Open(const std::string& path, uint64_t maxBytes = kMostBytes);
    CMappedFile(CMappedFile&& other) noexcept;
    CMappedFile& operator=(CMappedFile&&) = delete;
    CMappedFile(const CMappedFile&) = delete;
    ~CMappedFile();

    const unsigned char* Data() const { return m_data; }
    size_t Size() const { return m_size; }

private:
    CMappedFile(const unsigned char* data, size_t size) : m_data(data), m_size(size) {}
    const unsigned char* m_data = nullptr;
    size_t m_size = 0;
};

}  // namespace NMediaFile
