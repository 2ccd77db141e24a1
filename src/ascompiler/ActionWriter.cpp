#include "ascompiler/ActionWriter.h"

#include <cstring>

namespace NActionScript {

namespace {

constexpr size_t kMaxRecordData = 0xFFFF;

// Push value types.
constexpr uint8_t kPushString = 0, kPushFloat = 1, kPushNull = 2, kPushUndefined = 3, kPushRegister = 4,
                  kPushBoolean = 5, kPushDouble = 6, kPushInteger = 7;

void AppendLE32(std::string& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out += char((value >> (8 * i)) & 0xFF);
}

}  // namespace

void CActionWriter::Fail(const std::string& reason) const
{
    throw SCompileError{reason, m_pos};
}

void CActionWriter::PutU16(size_t at, size_t value)
{
    m_bytes[at] = uint8_t(value & 0xFF);
    m_bytes[at + 1] = uint8_t((value >> 8) & 0xFF);
}

void CActionWriter::Action(uint8_t code)
{
    ClosePush();
    m_bytes.push_back(code);
}

void CActionWriter::Record(uint8_t code, const std::string& data)
{
    ClosePush();
    if (data.size() > kMaxRecordData)
        Fail("a text is too long for one action");
    m_bytes.push_back(code);
    m_bytes.push_back(uint8_t(data.size() & 0xFF));
    m_bytes.push_back(uint8_t(data.size() >> 8));
    m_bytes.insert(m_bytes.end(), data.begin(), data.end());
}

void CActionWriter::PushItem(uint8_t type, const std::string& payload)
{
    const size_t itemSize = 1 + payload.size();
    if (itemSize > kMaxRecordData)
        Fail("a string is too long for one action");
    if (m_openPush != kNone) {
        const size_t length = m_bytes[m_openPush + 1] | (m_bytes[m_openPush + 2] << 8);
        if (length + itemSize > kMaxRecordData)
            ClosePush();
    }
    if (m_openPush == kNone) {
        m_openPush = m_bytes.size();
        m_bytes.push_back(NAction::Push);
        m_bytes.push_back(0);
        m_bytes.push_back(0);
    }
    m_bytes.push_back(type);
    m_bytes.insert(m_bytes.end(), payload.begin(), payload.end());
    PutU16(m_openPush + 1, m_bytes.size() - m_openPush - 3);
}

void CActionWriter::PushString(const std::string& bytes)
{
    PushItem(kPushString, bytes + '\0');
}

void CActionWriter::PushFloat(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    std::string payload;
    AppendLE32(payload, bits);
    PushItem(kPushFloat, payload);
}

void CActionWriter::PushInt(int32_t value)
{
    std::string payload;
    AppendLE32(payload, uint32_t(value));
    PushItem(kPushInteger, payload);
}

void CActionWriter::PushDouble(double value)
{
    // The stored double keeps its high 32-bit half first, each half little-endian.
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    std::string payload;
    AppendLE32(payload, uint32_t(bits >> 32));
    AppendLE32(payload, uint32_t(bits & 0xFFFFFFFFu));
    PushItem(kPushDouble, payload);
}

void CActionWriter::PushBool(bool value)
{
    PushItem(kPushBoolean, std::string(1, value ? '\1' : '\0'));
}

void CActionWriter::PushNull()
{
    PushItem(kPushNull, std::string());
}

void CActionWriter::PushUndefined()
{
    PushItem(kPushUndefined, std::string());
}

void CActionWriter::PushRegister(uint8_t index)
{
    PushItem(kPushRegister, std::string(1, char(index)));
}

CActionWriter::TLabel CActionWriter::NewLabel()
{
    m_labels.push_back(kNone);
    return TLabel(m_labels.size() - 1);
}

void CActionWriter::Place(TLabel label)
{
    // A branch may land here, so the next push must start a record of its own.
    ClosePush();
    m_labels[size_t(label)] = m_bytes.size();
}

void CActionWriter::Branch(uint8_t code, TLabel label)
{
    ClosePush();
    m_bytes.push_back(code);
    m_bytes.push_back(2);
    m_bytes.push_back(0);
    m_fixups.push_back({m_bytes.size(), label, m_pos});
    m_bytes.push_back(0);
    m_bytes.push_back(0);
}

size_t CActionWriter::BeginFunction(const std::string& nameBytes, const std::vector<std::string>& paramBytes)
{
    if (paramBytes.size() > 0xFFFF)
        Fail("a function has too many parameters");
    std::string data = nameBytes + '\0';
    data += char(paramBytes.size() & 0xFF);
    data += char(paramBytes.size() >> 8);
    for (const std::string& param : paramBytes)
        data += param + '\0';
    data += std::string(2, '\0');  // body size, filled in by EndFunction
    Record(NAction::DefineFunction, data);
    return m_bytes.size();
}

void CActionWriter::EndFunction(size_t handle)
{
    ClosePush();
    const size_t bodySize = m_bytes.size() - handle;
    if (bodySize > 0xFFFF)
        Fail("a function body is too long");
    PutU16(handle - 2, bodySize);
}

CActionWriter::STry CActionWriter::BeginTry(bool hasCatch, bool hasFinally, const std::string& catchNameBytes)
{
    // Flags: bit 0 a catch block, bit 1 a finally block (bit 2, the caught value in a
    // register, stays clear: it goes into the named variable).
    std::string data(1, char((hasCatch ? 1 : 0) | (hasFinally ? 2 : 0)));
    data += std::string(6, '\0');  // the block sizes, filled in by EndTryBlock
    data += (hasCatch ? catchNameBytes : std::string()) + '\0';
    Record(NAction::Try, data);
    const size_t recordData = m_bytes.size() - data.size();
    return STry{recordData + 1, m_bytes.size()};
}

void CActionWriter::EndTryBlock(STry& handle, int block)
{
    ClosePush();  // the next block's first push must not join this block's last
    const size_t size = m_bytes.size() - handle.blockStart;
    if (size > 0xFFFF)
        Fail("a 'try', 'catch' or 'finally' block is too long");
    PutU16(handle.sizesAt + 2 * size_t(block), size);
    handle.blockStart = m_bytes.size();
}

std::vector<uint8_t> CActionWriter::Finish()
{
    ClosePush();
    for (const SFixup& fixup : m_fixups) {
        const long long from = (long long)(fixup.at + 2);  // the end of the branch record
        const long long offset = (long long)m_labels[size_t(fixup.label)] - from;
        if (offset < -32768 || offset > 32767)
            throw SCompileError{"the script is too long for a jump across it", fixup.pos};
        const uint16_t stored = uint16_t(int16_t(offset));
        PutU16(fixup.at, stored);
    }
    m_fixups.clear();
    return std::move(m_bytes);
}

}  // namespace NActionScript
