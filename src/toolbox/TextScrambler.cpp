#include "toolbox/TextScrambler.h"

#include "toolbox/MD5.h"

#include <algorithm>
#include <boost/random/mersenne_twister.hpp>
#include <boost/random/uniform_int_distribution.hpp>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The seed digest starts with this key, so equal texts give equal strings only here.
constexpr char kSeedKey[] = "CobaltWren";
constexpr size_t kSeedKeyLength = sizeof kSeedKey - 1;

const wxString kMarker = "v2!";
constexpr size_t kHeaderLength = 7;  // marker and four seed characters

// The alphabet: byte b is the letter U+0100 + b (Latin Extended-A and the start of
// Extended-B), 256 distinct printable characters, none of which the configuration file has
// to escape. A character outside it reads as byte 0.
wxUniChar AlphabetChar(uint8_t byte)
{
    return wxUniChar(0x100u + byte);
}

uint8_t AlphabetByte(wxUniChar c)
{
    const auto value = c.GetValue();
    return value >= 0x100 && value < 0x200 ? static_cast<uint8_t>(value - 0x100) : 0;
}

// The bytes XORed onto the text: a 32-bit Mersenne twister read through Boost's uniform
// distribution over 0..255, which takes the top eight bits of each output. Boost's generator
// and distribution give the same sequence on every platform.
class CByteSource {
public:
    explicit CByteSource(uint32_t seed) : m_generator(seed) {}
    uint8_t Next() { return static_cast<uint8_t>(m_distribution(m_generator)); }

private:
    boost::random::mt19937 m_generator;
    boost::random::uniform_int_distribution<int> m_distribution{0, 255};
};

// UTF-8 of the text; false when a character is no Unicode code point.
bool ToUtf8(const wxString& text, std::string& utf8)
{
    for (const wxUniChar c : text) {
        if (c.GetValue() > 0x10FFFF)
            return false;
    }
    const wxScopedCharBuffer bytes = text.utf8_str();
    if (!text.empty() && bytes.length() == 0)
        return false;
    utf8.assign(bytes.data(), bytes.length());
    return true;
}

int HexDigit(wxUniChar c)
{
    const auto v = c.GetValue();
    if (v >= '0' && v <= '9')
        return static_cast<int>(v - '0');
    if (v >= 'a' && v <= 'f')
        return static_cast<int>(v - 'a' + 10);
    if (v >= 'A' && v <= 'F')
        return static_cast<int>(v - 'A' + 10);
    return -1;
}

}  // namespace

wxString TinyEncryptText2(const wxString& text)
{
    std::string utf8;
    if (!ToUtf8(text, utf8))
        return wxString();
    const size_t length = ((utf8.size() + 4) | 31) + 1;
    std::vector<uint8_t> bytes(length, 0);
    std::copy(utf8.begin(), utf8.end(), bytes.begin());

    wxMD5 md5;
    md5.Update(kSeedKey, kSeedKeyLength);
    md5.Update(bytes.data(), bytes.size());
    const uint32_t seed = md5.GetDigest32();

    wxString result = kMarker;
    for (int shift = 24; shift >= 0; shift -= 8)
        result += AlphabetChar(static_cast<uint8_t>(seed >> shift));
    CByteSource source(seed);
    for (const uint8_t byte : bytes)
        result += AlphabetChar(byte ^ source.Next());
    return result;
}

wxString TinyDecryptText2(const wxString& scrambled)
{
    if (scrambled.empty())
        return wxString();
    if (HexDigit(scrambled[0]) >= 0)
        return TinyDecryptText(scrambled);
    // Too short for a whole seed: nothing was scrambled into it.
    if (scrambled.length() < kHeaderLength)
        return wxString();

    uint32_t seed = 0;
    for (size_t i = kMarker.length(); i < kHeaderLength; ++i)
        seed = seed << 8 | AlphabetByte(scrambled[i]);
    CByteSource source(seed);
    std::string bytes;
    for (size_t i = kHeaderLength; i < scrambled.length(); ++i) {
        const char byte = static_cast<char>(AlphabetByte(scrambled[i]) ^ source.Next());
        if (byte == 0)
            break;  // the padding starts here
        bytes += byte;
    }
    // Bytes that are not valid UTF-8 give the empty text.
    return wxString::FromUTF8(bytes.data(), bytes.size());
}

wxString TinyDecryptText(const wxString& scrambled)
{
    // A linear congruential generator stepped once per byte; the byte is XORed with the eight
    // bits of the new state from bit 23 up.
    uint32_t state = 0x13579BDF;
    wxString text;
    for (size_t i = 0; i + 1 < scrambled.length(); i += 2) {
        const int high = HexDigit(scrambled[i]);
        const int low = HexDigit(scrambled[i + 1]);
        if (high < 0 || low < 0)
            break;  // not a pair of digits: the rest cannot be read
        state = state * 1664525u + 1013904223u;
        const auto byte = static_cast<uint8_t>((high << 4 | low) ^ (state >> 23));
        if (byte == 0)
            break;
        text += wxUniChar(static_cast<unsigned>(byte));  // a code, not a locale character
    }
    return text;
}
