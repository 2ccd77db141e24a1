#include "toolbox/StrConv.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>
#include <vector>
#include <wx/filename.h>

namespace luwx {

namespace {

bool IsSpace(wxUniChar c)
{
    return c.IsAscii() && std::isspace(static_cast<unsigned char>(c.GetValue()));
}

int DigitValue(wxUniChar c)
{
    if (!c.IsAscii())
        return -1;
    const int ch = static_cast<int>(c.GetValue());
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'z')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'Z')
        return ch - 'A' + 10;
    return -1;
}

// Reads an integer at pos in the given base (16 allows a "0x" prefix), saturating at int.
int ParseInt(const wxString& text, bool allowHex)
{
    size_t pos = 0;
    const size_t n = text.length();
    while (pos < n && IsSpace(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < n && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    int base = 10;
    if (allowHex && pos + 1 < n && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
        // "0x" with no hex digit after it reads as the valid prefix "0".
        if (pos + 2 >= n || DigitValue(text[pos + 2]) < 0 || DigitValue(text[pos + 2]) >= 16)
            return 0;
        base = 16;
        pos += 2;
    }
    // Accumulate the magnitude with a cap just past int's range, so long inputs cannot wrap.
    const int64_t cap = int64_t(INT_MAX) + 1;
    int64_t value = 0;
    for (; pos < n; ++pos) {
        const int d = DigitValue(text[pos]);
        if (d < 0 || d >= base)
            break;
        value = value * base + d;
        if (value > cap)
            value = cap;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

int Atoi(const wxString& text)
{
    return ParseInt(text, false);
}

int StrToInt(const wxString& text)
{
    return ParseInt(text, true);
}

double StrToDouble(const wxString& text)
{
    // A number is ASCII: the characters are read directly up to the first one beyond ASCII,
    // which ends the number (no conversion of the whole text, which any character that is no
    // code point, such as one beyond U+10FFFF, would make fail).
    std::string ascii;
    for (const wxUniChar c : text) {
        if (!c.IsAscii())
            break;
        ascii += static_cast<char>(c.GetValue());
    }
    const std::string s = std::move(ascii);
    size_t pos = 0;
    while (pos < s.size() && std::isspace(static_cast<unsigned char>(s[pos])))
        ++pos;
    bool negative = false;
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
        negative = s[pos] == '-';
        ++pos;
    }
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-'))
        return 0;  // a second sign is not part of a number
    double value = 0;
    const auto result = std::from_chars(s.data() + pos, s.data() + s.size(), value);
    if (result.ec == std::errc::invalid_argument)
        return 0;
    // Out of range: from_chars leaves value untouched; the toolkit gives ±HUGE_VAL or 0.
    if (result.ec == std::errc::result_out_of_range)
        value = std::strtod(std::string(s.data() + pos, result.ptr).c_str(), nullptr);
    return negative ? -value : value;
}

bool IsBlank(const wxString& text)
{
    for (const auto c : text) {
        if (!IsSpace(c))
            return false;
    }
    return true;
}

wxString GetFullModuleName()
{
    std::vector<char> buf(4096);
    const ssize_t len = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (len <= 0)
        return wxString();
    return wxString::FromUTF8(buf.data(), static_cast<size_t>(len));
}

wxString GetModuleDir()
{
    if (const char* dir = std::getenv("QUILLO_MODULE_DIR"); dir && *dir)
        return wxString::FromUTF8(dir);
    return wxFileName(GetFullModuleName()).GetPath();
}

}  // namespace luwx
