#include "swfkit/ActionBuilder.h"

#include "swfkit/SwfError.h"

#include <cstring>

namespace NSwfKit {

namespace {

constexpr uint8_t kActionPush = 0x96;
constexpr uint8_t kActionSetVariable = 0x1D;
constexpr uint8_t kPushString = 0;
constexpr uint8_t kPushInteger = 7;

}  // namespace

void CActionBuilder::Push(uint8_t type, const std::vector<uint8_t>& value)
{
    const size_t length = 1 + value.size();
    if (length > 0xFFFF)
        throw CSwfError("pushed value too long for one action");
    m_bytes.push_back(kActionPush);
    m_bytes.push_back(static_cast<uint8_t>(length));
    m_bytes.push_back(static_cast<uint8_t>(length >> 8));
    m_bytes.push_back(type);
    m_bytes.insert(m_bytes.end(), value.begin(), value.end());
}

CActionBuilder& CActionBuilder::PushString(const std::string& text)
{
    if (std::memchr(text.data(), 0, text.size()))
        throw CSwfError("a pushed string cannot hold a zero byte");
    std::vector<uint8_t> value(text.begin(), text.end());
    value.push_back(0);
    Push(kPushString, value);
    return *this;
}

CActionBuilder& CActionBuilder::PushInteger(int32_t value)
{
    const auto u = static_cast<uint32_t>(value);
    Push(kPushInteger, {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
                        static_cast<uint8_t>(u >> 24)});
    return *this;
}

CActionBuilder& CActionBuilder::SetVariable()
{
    m_bytes.push_back(kActionSetVariable);
    return *this;
}

}  // namespace NSwfKit
