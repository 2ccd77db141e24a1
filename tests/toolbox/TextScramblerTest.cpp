// The settings-text scrambler: the stored format, round trips of any text, padding, the older
// hexadecimal format, and damaged input that gives some text, never a failure.

#include "toolbox/TextScrambler.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Characters 3 onwards of a scrambled string as the bytes they stand for (alphabet letter
// U+0100 + byte).
std::vector<int> BytesAfterMarker(const wxString& scrambled)
{
    std::vector<int> bytes;
    for (size_t i = 3; i < scrambled.length(); ++i)
        bytes.push_back(static_cast<int>(scrambled[i].GetValue()) - 0x100);
    return bytes;
}

wxString Utf8(const char* s)
{
    return wxString::FromUTF8(s);
}

}  // namespace

// Worked out with an independent MD5 and MT19937: seed = XOR of the four big-endian words of
// MD5("CobaltWren" + the 32 padded bytes); draw k = (k-th MT19937 output of that seed) >> 24;
// character = alphabet[byte XOR draw]. For the empty text the seed is 0x1be85094.
TEST(TextScrambler, ScramblesToTheStoredFormat)
{
    struct Case {
        const char* text;
        std::vector<int> bytes;  // four seed bytes, then the 32 scrambled bytes
    };
    const Case cases[] = {
        {"",
         {0x1b, 0xe8, 0x50, 0x94, 0x47, 0x07, 0x33, 0x75, 0x0a, 0xc3, 0x18, 0x87, 0xcd, 0xb0, 0x55, 0x60, 0x60, 0x67,
          0xd9, 0x1d, 0xe2, 0x16, 0xc2, 0x4a, 0xd1, 0x85, 0xd7, 0x0d, 0x21, 0xa7, 0x5a, 0xda, 0x69, 0x53, 0xd1, 0x04}},
        {"abc",
         {0x4e, 0xfb, 0x47, 0x74, 0x4e, 0x55, 0x71, 0x17, 0x00, 0x48, 0x5b, 0xe2, 0x85, 0xaa, 0x1c, 0xc2, 0x46, 0xb7,
          0xbf, 0x4b, 0x34, 0xf0, 0x85, 0xba, 0x12, 0x99, 0xfd, 0x31, 0x17, 0x05, 0x5a, 0x8e, 0xe6, 0x92, 0x06, 0xcc}},
        {"Pa\xC3\x9F w\xC3\xB6rt \xE2\x98\x85",
         {0x0c, 0xe5, 0x16, 0x81, 0x47, 0xe2, 0x86, 0x93, 0x61, 0xdf, 0xcc, 0x8f, 0x19, 0xbb, 0x07, 0xf6, 0xc5, 0x88,
          0x71, 0xaf, 0x2a, 0x92, 0x9a, 0xf6, 0x0d, 0x3e, 0xba, 0xc0, 0x15, 0x94, 0xe9, 0x0c, 0x2a, 0x28, 0x03, 0x9c}},
    };
    for (const auto& c : cases) {
        const wxString scrambled = TinyEncryptText2(Utf8(c.text));
        EXPECT_TRUE(scrambled.StartsWith("v2!")) << c.text;
        EXPECT_EQ(BytesAfterMarker(scrambled), c.bytes) << c.text;
    }
}

TEST(TextScrambler, RoundTripsAnyText)
{
    const wxString texts[] = {
        "",
        "secret",
        "with \"quotes\", = and ; and a\nline break",
        Utf8("Pa\xC3\x9F w\xC3\xB6rt \xE2\x98\x85 \xF0\x9F\x98\x80 \xE6\x97\xA5\xE6\x9C\xAC"),
        wxString('x', 300),
    };
    for (const auto& text : texts) {
        const wxString scrambled = TinyEncryptText2(text);
        EXPECT_EQ(TinyDecryptText2(scrambled), text);
        EXPECT_EQ(TinyEncryptText2(text), scrambled) << "not deterministic";
    }
    EXPECT_NE(TinyEncryptText2("secret"), TinyEncryptText2("secreT"));
}

TEST(TextScrambler, PadsToAMultipleOf32LeavingFiveZeros)
{
    struct Case {
        size_t utf8Bytes;
        size_t length;
    };
    const Case cases[] = {{0, 39}, {1, 39}, {27, 39}, {28, 71}, {59, 71}, {60, 103}};
    for (const auto& c : cases)
        EXPECT_EQ(TinyEncryptText2(wxString('a', c.utf8Bytes)).length(), c.length) << c.utf8Bytes;
    // Length counts UTF-8 bytes, not characters: nine three-byte letters are 27 bytes.
    EXPECT_EQ(TinyEncryptText2(Utf8("\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85"
                                    "\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85"))
                  .length(),
              39u);
}

TEST(TextScrambler, TextWithoutUtf8FormScramblesToNothing)
{
    const wchar_t beyondUnicode[] = {L'a', static_cast<wchar_t>(0x110000), 0};
    EXPECT_EQ(TinyEncryptText2(wxString(beyondUnicode)), "");
}

// Older strings: hexadecimal pairs, each XORed with bits 23..30 of a linear congruential
// generator (start 0x13579BDF, times 1664525 plus 1013904223), whose first states are
// 0x58c3b7b2, 0xa9f23369, 0x637865b4, ... giving the key bytes b1, 53, c6, ...
// "abc" = 61 62 63 → d0 31 a5.
TEST(TextScrambler, ReadsTheOlderHexadecimalFormat)
{
    struct Case {
        const char* stored;
        const char* text;
    };
    const Case cases[] = {
        {"d031a5", "abc"},
        {"D031A5", "abc"},
        {"d031a5f", "abc"},           // an odd last digit is ignored
        {"f232a088", "Caf\xC3\xA9"},  // bytes are character codes 0..255
        {"d031zz", "ab"},             // reading stops at a pair that is not two digits
        {"b131a5", ""},               // the text ends at the first zero
        {"0", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TinyDecryptText2(c.stored), Utf8(c.text)) << c.stored;
        EXPECT_EQ(TinyDecryptText(c.stored), Utf8(c.text)) << c.stored;
    }
    EXPECT_TRUE(TinyEncryptText2("abc").StartsWith("v"));
}

TEST(TextScrambler, DamagedInputGivesSomeTextNeverAFailure)
{
    const wxString abc = TinyEncryptText2("abc");
    // The first scrambled byte turned into 0xFF: not UTF-8, so the result is empty.
    wxString invalid = abc;
    invalid[7] = wxUniChar(((invalid[7].GetValue() - 0x100) ^ 'a' ^ 0xFF) + 0x100);
    EXPECT_EQ(TinyDecryptText2(invalid), "");

    const wxString garbage[] = {
        "",
        "v",
        "v2!",
        "v2!abc",
        "xyz",
        "v2!\x01\x02\x03\x04",
        abc.Left(7),
        abc.Left(20),
        abc + abc,
        "v2!" + wxString('z', 100),
        Utf8("\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85"
             "\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85"),
    };
    for (const auto& s : garbage)
        (void)TinyDecryptText2(s);  // any text will do; it must simply come back
    EXPECT_EQ(TinyDecryptText2("v2!"), "");
    EXPECT_EQ(TinyDecryptText2(abc.Left(7)), "");
    EXPECT_EQ(TinyDecryptText2(abc.Left(10)), "abc");  // the text survives losing its padding
}
