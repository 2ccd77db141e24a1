#pragma once
// Splits ActionScript source text (UTF-8) into tokens.

#include "ascompiler/AsDiagnostic.h"

#include <string>
#include <string_view>
#include <vector>

namespace NActionScript {

enum class ETokenKind {
    End,         // past the last token
    Number,      // number holds the value
    String,      // text holds the decoded value (UTF-8)
    Identifier,  // text holds the name; keywords are identifiers too, the parser tells them
    Punctuator,  // text holds the operator or separator, such as "(" or ">>>="
};

struct SToken {
    ETokenKind kind = ETokenKind::End;
    std::string text;
    double number = 0;
    SSourcePos pos;
    bool newlineBefore = false;  // a line break separates it from the previous token
};

class CAsLexer {
public:
    // Reads the text one token at a time (an End token at the end of the text); false, with the
    // diagnostic set, on a fault.
    CAsLexer(std::string_view source, SDiagnostic& diagnostic);
    bool Read(SToken& token);

private:
    bool AtEnd() const { return m_at >= m_source.size(); }
    unsigned char Peek(size_t ahead = 0) const;
    char32_t PeekCode() const;  // the character at the current place; 0 at the end or on bad UTF-8
    // Consumes one character (a whole UTF-8 sequence); false and a diagnostic when the bytes
    // are not valid UTF-8.
    bool Advance(char32_t* decoded = nullptr);
    bool SkipSpaceAndComments(bool& newline);
    bool ReadNumber(SToken& token);
    bool ReadString(SToken& token);
    bool ReadEscape(std::string& out);
    bool ReadIdentifier(SToken& token);
    bool ReadPunctuator(SToken& token);
    bool Fail(const std::string& reason, const SSourcePos& pos);

    std::string_view m_source;
    SDiagnostic& m_diagnostic;
    size_t m_at = 0;
    SSourcePos m_pos;
};

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t code);

// Decodes one UTF-8 sequence at text[at]; returns its length, or 0 when the bytes there are
// not a valid, shortest-form sequence of a code point outside the surrogate range.
size_t DecodeUtf8(std::string_view text, size_t at, char32_t& code);

}  // namespace NActionScript
