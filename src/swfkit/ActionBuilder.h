#pragma once
// A few action records put together by hand, for the short scripts that need no compiler:
// push a string, push an integer, set a variable. The bytes carry no end-of-actions flag;
// DoAction adds it.

#include <cstdint>
#include <string>
#include <vector>

namespace NSwfKit {

class CActionBuilder {
public:
    // Push of one string value (zero-terminated; a zero byte inside is refused).
    CActionBuilder& PushString(const std::string& text);
    // Push of one 32-bit integer value (SWF 5 and later).
    CActionBuilder& PushInteger(int32_t value);
    // Pops a value and a name and sets the variable of that name.
    CActionBuilder& SetVariable();

    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    void Push(uint8_t type, const std::vector<uint8_t>& value);

    std::vector<uint8_t> m_bytes;
};

}  // namespace NSwfKit
