#pragma once
// The settings-text scrambler: turns a text into a string that can be kept in the
// configuration without showing the text in clear, and back. It hides text from casual
// reading and protects nothing; stored settings depend on its exact output, so the format
// below must never change.
//
// Current format: the marker "v2!", the 32-bit seed as four alphabet characters (most
// significant byte first), then one alphabet character per scrambled byte. The bytes are the
// text's UTF-8 followed by zeros up to the smallest multiple of 32 that leaves at least five.
// Older format: pairs of hexadecimal digits, read only (configurations of earlier versions).

#include <wx/string.h>

// The scrambled text (7 + a multiple of 32 characters), or the empty text when the text cannot
// be converted to UTF-8. The same text always scrambles to the same string.
wxString TinyEncryptText2(const wxString& text);

// The text a scrambled string was made from, in either format. Damaged input gives the empty
// text or some other text, never a failure.
wxString TinyDecryptText2(const wxString& scrambled);

// The reader of the older, hexadecimal format.
wxString TinyDecryptText(const wxString& scrambled);
