#include "ascompiler/AsStringEncoding.h"

#include "ascompiler/AsLexer.h"

#include <cstdio>

namespace NActionScript {

namespace {

// The characters that Windows-1252 places at 0x80-0x9F, by byte.
const char16_t kCp1252High[32] = {
    // clang-format off
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    // clang-format on
};

int ToCp1252(char32_t code)
{
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return int(code);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == code)
            return 0x80 + i;
    return -1;
}

}  // namespace

bool EncodeSwfString(const std::string& utf8, int swfVersion, std::string& bytes, std::string& reason)
{
    bytes.clear();
    if (swfVersion >= 6) {
        bytes = utf8;
        return true;
    }
    for (size_t at = 0; at < utf8.size();) {
        char32_t code = 0;
        const size_t length = DecodeUtf8(utf8, at, code);
        if (length == 0) {
            reason = "the text is not valid UTF-8";
            return false;
        }
        const int byte = ToCp1252(code);
        if (byte < 0) {
            char shown[16];
            std::snprintf(shown, sizeof shown, "U+%04X", unsigned(code));
            reason = std::string("the character ") + shown + " cannot be stored in an SWF " +
                     std::to_string(swfVersion) + " string";
            return false;
        }
        bytes += char(byte);
        at += length;
    }
    return true;
}

}  // namespace NActionScript
