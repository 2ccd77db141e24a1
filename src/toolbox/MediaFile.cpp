/*
 * Gets a file's contents either as a copy in a vector or as a read-only memory mapping. Both ways
 * refuse an empty file or one above maxBytes, and report any failure as nullopt without a reason.
 */
#include "toolbox/MediaFile.h"

#include <fcntl.h>
#include <fstream>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace NMediaFile {

namespace {

template <class Byte>
std::optional<std::vector<Byte>> Read(const std::string& path, uint64_t maxBytes)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    // Opening at the end makes the position the size. A failed tellg gives -1, which the test
    // below catches before the cast to unsigned.
    const std::streamoff size = in.tellg();
    if (size <= 0 || uint64_t(size) > maxBytes)
        return std::nullopt;
    std::vector<Byte> bytes(static_cast<size_t>(size));
    in.seekg(0);
    // A file that shrank since it was measured fails here instead of leaving zeros at the tail.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size) || in.gcount() != size)
        return std::nullopt;
    return bytes;
}

}  // namespace

std::optional<std::vector<char>> ReadWhole(const std::string& path, uint64_t maxBytes)
{
    return Read<char>(path, maxBytes);
}

std::optional<std::vector<unsigned char>> ReadWholeBytes(const std::string& path, uint64_t maxBytes)
{
    return Read<unsigned char>(path, maxBytes);
}

std::optional<CMappedFile> CMappedFile::Open(const std::string& path, uint64_t maxBytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat status {};
    void* data = MAP_FAILED;
    // Directories and devices are turned away, and mmap rejects a zero length.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0 &&
        uint64_t(status.st_size) <= maxBytes)
        data = ::mmap(nullptr, size_t(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);  // the mapping holds the file
    if (data == MAP_FAILED)
        return std::nullopt;
    return CMappedFile(static_cast<const unsigned char*>(data), size_t(status.st_size));
}

CMappedFile::CMappedFile(CMappedFile&& other) noexcept : m_data(other.m_data), m_size(other.m_size)
{
    // Emptying the source leaves one owner, so the region is unmapped once.
    other.m_data = nullptr;
    other.m_size = 0;
}

CMappedFile::~CMappedFile()
{
    if (m_data)
        ::munmap(const_cast<unsigned char*>(m_data), m_size);
}

}  // namespace NMediaFile
