/*
 * Turns UTF-8 source text into tokens on demand, one for each call of Read. Read skips spaces and
 * comments, notes whether a line break was among them, and picks a reader by the next character.
 * The readers move through the text with Advance, which checks the encoding and keeps the byte
 * offset and the line and column in step. A fault goes into the shared diagnostic and comes back
 * as false through every level, after which reading should stop.
 */
#include "ascompiler/AsLexer.h"

#include <cstdlib>

namespace NActionScript {

namespace {

bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}
bool IsHexDigit(unsigned char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
// The caller must have checked the digit with IsHexDigit. Setting bit 0x20 turns a capital into a
// small letter: 'B' (0x42) becomes 0x62, and 0x62 - 0x61 + 10 is 11.
int HexValue(unsigned char c)
{
    if (IsDigit(c))
        return c - '0';
    return (c | 0x20) - 'a' + 10;
}
// Letters of every script may form names; spaces, punctuation and symbols beyond ASCII may
// not, so that a typographic quote or dash typed by mistake is reported, not read as a name.
bool IsNameCode(char32_t c)
{
    // Digits are left out because they cannot start a name; ReadIdentifier allows them after the
    // first character. Code 0, which PeekCode gives at the end or on bad bytes, is refused here
    // too and so ends a name.
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
    // 0xD7 and 0xF7 are the multiplication and division signs, which sit among the accented Latin
    // letters.
    if (c <= 0xBF || c == 0xD7 || c == 0xF7)
        return false;
    if ((c >= 0x2000 && c <= 0x2BFF) || (c >= 0x3000 && c <= 0x303F) || c == 0xFEFF)
        return false;
    // Of the full-width forms this drops digits and punctuation but keeps the letters, 0xFF21 to
    // 0xFF3A and 0xFF41 to 0xFF5A.
    if ((c >= 0xFF00 && c <= 0xFF20) || (c >= 0xFF3B && c <= 0xFF40) || (c >= 0xFF5B && c <= 0xFF65))
        return false;
    return true;
}

// Spaces beyond ASCII: no-break and typographic spaces, line and paragraph separators, and
// the byte-order mark an editor may leave at the start.
bool IsSpaceCode(char32_t c)
{
    return c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// Longest first, so that the first match is the longest operator.
constexpr std::string_view kPunctuators[] = {
    ">>>=", "===", "!==", ">>>", "<<=", ">>=", "==", "!=", "<=", ">=", "&&", "||", "++", "--", "+=", "-=",
    "*=",   "/=",  "%=",  "&=",  "|=",  "^=",  "<<", ">>", "{",  "}",  "(",  ")",  "[",  "]",  ";",  ",",
    ".",    "?",   ":",   "=",   "<",   ">",   "+",  "-",  "*",  "/",  "%",  "!",  "~",  "&",  "|",  "^",
};

}  // namespace

// Does not check the code, so callers must keep surrogates and values above 0x10FFFF out. For
// example 0xE9 becomes 0xC3 0xA9: 0xE9 >> 6 is 3, and the low six bits are 0x29.
void AppendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

// The place must lie inside the text, since the first byte is read without a check. The code may
// have been written to even when the result is 0, so callers must test the length first.
size_t DecodeUtf8(std::string_view text, size_t at, char32_t& code)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    size_t length;
    char32_t minimum;
    if (first < 0x80) {
        code = first;
        // Lead bytes 0xC0 and 0xC1 could only begin overlong forms and those above 0xF4 only codes
        // past 0x10FFFF, so the ranges below leave them out.
        return 1;
    } else if (first >= 0xC2 && first <= 0xDF) {
        length = 2, minimum = 0x80, code = first & 0x1F;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3, minimum = 0x800, code = first & 0x0F;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4, minimum = 0x10000, code = first & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (at + length > text.size())
        return 0;
    for (size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    // The minimum catches overlong forms the lead byte lets through: 0xE0 0x80 0x80 would decode
    // to 0, below the 0x800 that three bytes must reach.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

CAsLexer::CAsLexer(std::string_view source, SDiagnostic& diagnostic) : m_source(source), m_diagnostic(diagnostic) {}

bool CAsLexer::Read(SToken& token)
{
    bool newline = false;
    if (!SkipSpaceAndComments(newline))
        return false;
    // A fresh token has kind End, so at the end of the text it can be returned as it is.
    token = SToken();
    token.pos = m_pos;
    token.newlineBefore = newline;
    if (AtEnd())
        return true;
    const unsigned char c = Peek();
    // A dot starts a number only when a digit follows: ".5" is a number, while the dot in "a.b" is
    // a punctuator.
    if (IsDigit(c) || (c == '.' && IsDigit(Peek(1))))
        return ReadNumber(token);
    if (c == '"' || c == '\'')
        return ReadString(token);
    if (IsNameCode(PeekCode()))
        return ReadIdentifier(token);
    // Whatever fits no other reader lands here, so stray characters and bad UTF-8 are reported
    // there.
    return ReadPunctuator(token);
}

// Gives 0 past the end, which lets callers look ahead freely. A NUL byte in the text gives 0 as
// well, so only AtEnd can tell the two apart.
unsigned char CAsLexer::Peek(size_t ahead) const
{
    return m_at + ahead < m_source.size() ? static_cast<unsigned char>(m_source[m_at + ahead]) : 0;
}

char32_t CAsLexer::PeekCode() const
{
    char32_t code = 0;
    if (AtEnd() || DecodeUtf8(m_source, m_at, code) == 0)
        return 0;
    return code;
}

bool CAsLexer::Fail(const std::string& reason, const SSourcePos& pos)
{
    m_diagnostic.Set(reason, pos);
    return false;
}

// Must not be called at the end of the text, because a byte is decoded at once. Columns count
// characters, not bytes, so a two-byte letter moves the column by one.
bool CAsLexer::Advance(char32_t* decoded)
{
    char32_t code;
    const size_t length = DecodeUtf8(m_source, m_at, code);
    if (length == 0)
        return Fail("the text is not valid UTF-8", m_pos);
    m_at += length;
    if (code == '\n') {
        ++m_pos.line;
        m_pos.column = 1;
    } else {
        ++m_pos.column;
    }
    if (decoded)
        *decoded = code;
    return true;
}

// Only ever sets the newline flag, so the caller has to clear it first. False means an
// unterminated comment or bad UTF-8 inside one.
bool CAsLexer::SkipSpaceAndComments(bool& newline)
{
    while (!AtEnd()) {
        const unsigned char c = Peek();
        if (c == '\n' || c == '\r') {
            newline = true;
            Advance();
        } else if (c == ' ' || c == '\t' || c == '\v' || c == '\f') {
            Advance();
        } else if (c >= 0x80 && IsSpaceCode(PeekCode())) {
            if (PeekCode() == 0x2028 || PeekCode() == 0x2029)
                newline = true;
            Advance();
        } else if (c == '/' && Peek(1) == '/') {
            // Stops in front of the line break, so the next round of the outer loop sees it and
            // sets the flag.
            while (!AtEnd() && Peek() != '\n' && Peek() != '\r')
                if (!Advance())
                    return false;
        } else if (c == '/' && Peek(1) == '*') {
            const SSourcePos start = m_pos;
            Advance();
            Advance();
            while (!(Peek() == '*' && Peek(1) == '/')) {
                if (AtEnd())
                    return Fail("unterminated comment", start);
                // A block comment that spans lines counts as a line break, so a statement before
                // it may end without a semicolon.
                if (Peek() == '\n' || Peek() == '\r')
                    newline = true;
                if (!Advance())
                    return false;
            }
            Advance();
            Advance();
        } else {
            break;
        }
    }
    return true;
}

// Read comes here only at a digit or at a dot with a digit after it. A sign is never part of the
// number; the parser handles it.
bool CAsLexer::ReadNumber(SToken& token)
{
    token.kind = ETokenKind::Number;
    const size_t start = m_at;
    if (Peek() == '0' && (Peek(1) == 'x' || Peek(1) == 'X')) {
        Advance();
        Advance();
        if (!IsHexDigit(Peek()))
            return Fail("a hexadecimal number needs digits after 0x", token.pos);
        // Adding up in a double means a long number cannot overflow an integer, though it may lose
        // low digits. 0x1F gives 1 * 16 + 15 = 31.
        double value = 0;
        while (IsHexDigit(Peek())) {
            value = value * 16 + HexValue(Peek());
            Advance();
        }
        token.number = value;
    } else {
        while (IsDigit(Peek()))
            Advance();
        if (Peek() == '.') {
            Advance();
            while (IsDigit(Peek()))
                Advance();
        }
        if (Peek() == 'e' || Peek() == 'E') {
            Advance();
            if (Peek() == '+' || Peek() == '-')
                Advance();
            if (!IsDigit(Peek()))
                return Fail("an exponent needs digits", token.pos);
            while (IsDigit(Peek()))
                Advance();
        }
        // strtod reads the C locale's decimal point, which is what the text uses.
        const std::string text(m_source.substr(start, m_at - start));
        token.number = std::strtod(text.c_str(), nullptr);
    }
    // Text such as "3px" or "0x1G" is refused here instead of being split into a number and a
    // name.
    if (IsNameCode(PeekCode()) || IsDigit(Peek()))
        return Fail("a number runs into a name", m_pos);
    return true;
}

// Starts on the backslash and appends the UTF-8 form of the character it stands for. Faults point
// at the backslash, whose place is saved before moving on.
bool CAsLexer::ReadEscape(std::string& out)
{
    const SSourcePos at = m_pos;
    Advance();  // the backslash
    if (AtEnd())
        return Fail("unterminated string", at);
    const unsigned char c = Peek();
    // On a bad digit the place has already moved past the good ones, so callers must fail or put
    // it back.
    const auto readHex = [&](int digits, char32_t& code) {
        code = 0;
        for (int i = 0; i < digits; ++i) {
            if (!IsHexDigit(Peek()))
                return false;
            code = code * 16 + HexValue(Peek());
            Advance();
        }
        return true;
    };
    char32_t code;
    switch (c) {
    case 'n':
        Advance();
        out += '\n';
        return true;
    case 'r':
        Advance();
        out += '\r';
        return true;
    case 't':
        Advance();
        out += '\t';
        return true;
    case 'b':
        Advance();
        out += '\b';
        return true;
    case 'f':
        Advance();
        out += '\f';
        return true;
    case 'v':
        Advance();
        out += '\v';
        return true;
    // The two digits name a code point, not a raw byte: \xE9 is stored as the two bytes 0xC3 0xA9.
    case 'x':
        Advance();
        if (!readHex(2, code))
            return Fail("\\x needs two hexadecimal digits", at);
        break;
    case 'u':
        Advance();
        if (!readHex(4, code))
            return Fail("\\u needs four hexadecimal digits", at);
        if (code >= 0xD800 && code <= 0xDBFF && Peek() == '\\' && Peek(1) == 'u') {
            // A surrogate pair written as two escapes stands for one character.
            const size_t mark = m_at;
            const SSourcePos markPos = m_pos;
            Advance();
            Advance();
            char32_t low;
            if (readHex(4, low) && low >= 0xDC00 && low <= 0xDFFF) {
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            } else {
                // The second escape is no low half, so the place goes back to its start; the code
                // is still a lone high half and the check below refuses it.
                m_at = mark;
                m_pos = markPos;
            }
        }
        if (code >= 0xD800 && code <= 0xDFFF)
            return Fail("\\u names half of a surrogate pair", at);
        break;
    case '\r':
        // A backslash before a line break continues the string on the next line.
        Advance();
        // A carriage return with a line feed is one line break, so both are dropped.
        if (Peek() == '\n')
            Advance();
        return true;
    case '\n':
        Advance();
        return true;
    default:
        // Any other character stands for itself (\\, \", \', and the rest).
        if (!Advance(&code))
            return false;
        break;
    }
    if (code == 0)
        return Fail("a string cannot hold a NUL character (U+0000)", at);
    AppendUtf8(out, code);
    return true;
}

bool CAsLexer::ReadString(SToken& token)
{
    token.kind = ETokenKind::String;
    const unsigned char quote = Peek();
    Advance();
    for (;;) {
        // A raw line break ends the search, so a forgotten quote is reported at the opening quote
        // of its own line and does not swallow the lines after it.
        if (AtEnd() || Peek() == '\n' || Peek() == '\r')
            return Fail("unterminated string", token.pos);
        const unsigned char c = Peek();
        if (c == quote) {
            Advance();
            return true;
        }
        if (c == '\\') {
            if (!ReadEscape(token.text))
                return false;
            continue;
        }
        if (c == 0)
            return Fail("a string cannot hold a NUL character (U+0000)", m_pos);
        const size_t from = m_at;
        if (!Advance())
            return false;
        // Copies the bytes just passed, so a character of several bytes stays whole and has been
        // checked by Advance.
        token.text.append(m_source.substr(from, m_at - from));
    }
}

bool CAsLexer::ReadIdentifier(SToken& token)
{
    token.kind = ETokenKind::Identifier;
    const size_t from = m_at;
    while (IsNameCode(PeekCode()) || IsDigit(Peek()))
        Advance();
    token.text = std::string(m_source.substr(from, m_at - from));
    return true;
}

bool CAsLexer::ReadPunctuator(SToken& token)
{
    token.kind = ETokenKind::Punctuator;
    const std::string_view rest = m_source.substr(m_at);
    // Near the end of the text the piece compared is shorter than a long operator, so it cannot
    // match by accident.
    for (const std::string_view candidate : kPunctuators) {
        if (rest.substr(0, candidate.size()) == candidate) {
            token.text = std::string(candidate);
            for (size_t i = 0; i < candidate.size(); ++i)
                Advance();
            return true;
        }
    }
    // Read comes here only before the end, so a 0 is a real NUL byte.
    if (Peek() == 0)
        return Fail("the text holds a NUL character", m_pos);
    char32_t code;
    if (DecodeUtf8(m_source, m_at, code) == 0)
        return Fail("the text is not valid UTF-8", m_pos);
    std::string shown;
    AppendUtf8(shown, code);
    return Fail("unexpected character '" + shown + "'", m_pos);
}

}  // namespace NActionScript
