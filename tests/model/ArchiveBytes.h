#pragma once
// Helpers of the archive tests: byte strings built field by field, archives written to and
// read from memory, and a top object whose body each test chooses.

#include "model/archive/LuArchive.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <wx/mstream.h>

namespace quillo_test {

// Bytes as the archive lays them out: little-endian ints and doubles, nothing between them.
class CBytes {
public:
    CBytes& Int(int32_t value)
    {
        const auto u = static_cast<uint32_t>(value);
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(static_cast<char>(u >> (8 * i)));
        return *this;
    }
    CBytes& Double(double value)
    {
        uint64_t u;
        std::memcpy(&u, &value, sizeof u);
        for (int i = 0; i < 8; ++i)
            m_bytes.push_back(static_cast<char>(u >> (8 * i)));
        return *this;
    }
    CBytes& Raw(std::initializer_list<unsigned char> bytes)
    {
        for (const unsigned char b : bytes)
            m_bytes.push_back(static_cast<char>(b));
        return *this;
    }
    CBytes& Raw(const std::string& bytes)
    {
        m_bytes += bytes;
        return *this;
    }
    // The body of a store with nothing in it, in the current version: byte map, integer map,
    // point list and Bézier list, each a count of 0.
    CBytes& EmptyStore() { return Int(0).Int(0).Int(0).Int(0); }

    const std::string& Str() const { return m_bytes; }

private:
    std::string m_bytes;
};

// An object that is only ever the top of an archive: its body is whatever the test says.
class CTopObj : public lulib::inherit<CLuObj> {
public:
    using Body = std::function<void(CLuArchive&)>;
    explicit CTopObj(Body body = nullptr) : m_body(std::move(body)) {}

    int GetTypeId() const override { return 0; }
    std::shared_ptr<CLuObj> VNew() const override { return LuNew<CTopObj>(); }
    const std::set<int>& Tags() const override
    {
        static const std::set<int> none;
        return none;
    }
    void Serialize(CLuArchive& ar) override
    {
        if (m_body)
            m_body(ar);
    }

private:
    Body m_body;
};

constexpr int kNoFailure = -1;

// The archive of the top object, written through a toolkit memory stream.
inline std::string WriteArchive(ILuObj& top)
{
    wxMemoryOutputStream out;
    {
        CLuArchive ar(out);
        // clang-format off
        ar & top;
        // clang-format on
    }
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// The code that writing the top object fails with, or kNoFailure.
inline int WriteFailure(ILuObj& top)
{
    try {
        WriteArchive(top);
    } catch (CLuArchive::failed_to_archive code) {
        return code;
    }
    return kNoFailure;
}

// Reads the top object from the bytes; the code it fails with, or kNoFailure. With rest, the
// number of bytes left unread.
inline int ReadFailure(const std::string& bytes, ILuObj& top, size_t* rest = nullptr)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    try {
        CLuArchive ar(in);
        // clang-format off
        ar & top;
        // clang-format on
    } catch (CLuArchive::failed_to_archive code) {
        return code;
    }
    if (rest)
        *rest = static_cast<size_t>(in.GetLength() - in.TellI());
    return kNoFailure;
}

inline int ReadFailure(const CBytes& bytes, ILuObj& top, size_t* rest = nullptr)
{
    return ReadFailure(bytes.Str(), top, rest);
}

}  // namespace quillo_test
