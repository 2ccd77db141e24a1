#include "toolbox/MediaFile.h"

#include <fstream>

namespace NMediaFile {

namespace {

template <class Byte>
std::optional<std::vector<Byte>> Read(const std::string& path, uint64_t maxBytes)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size <= 0 || uint64_t(size) > maxBytes)
        return std::nullopt;
    std::vector<Byte> bytes(static_cast<size_t>(size));
    in.seekg(0);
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

}  // namespace NMediaFile
