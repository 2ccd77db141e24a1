#pragma once
// The byte stream a primitive's item hash is taken of. The publish run keys its shared SWF
// definitions by the stream itself (equal streams, equal definitions; a map compares whole
// keys, so no two streams are ever mistaken for each other); the SHA-256 text of the stream
// is made only when asked for.

#include <cstddef>
#include <cstdint>
#include <string>

namespace NImageBuilder {

class CItemHashStream {
public:
    void Add(const void* data, size_t length) { m_bytes.append(static_cast<const char*>(data), length); }
    // The low count bytes of value, least significant first.
    void AddLE(uint64_t value, int count)
    {
        char bytes[8];
        for (int i = 0; i < count; ++i)
            bytes[i] = static_cast<char>(static_cast<uint8_t>(value >> (8 * i)));
        m_bytes.append(bytes, static_cast<size_t>(count));
    }
    // Lengthens the stream by count bytes for the caller to write; answers where they begin.
    char* Extend(size_t count)
    {
        const size_t at = m_bytes.size();
        m_bytes.resize(at + count);
        return &m_bytes[at];
    }
    // Room for count more bytes without growing again.
    void Reserve(size_t count) { m_bytes.reserve(m_bytes.size() + count); }
    const std::string& Bytes() const { return m_bytes; }
    // Empty again, keeping the room it has grown to.
    void Clear() { m_bytes.clear(); }
    std::string Take() { return std::move(m_bytes); }

private:
    std::string m_bytes;
};

}  // namespace NImageBuilder
