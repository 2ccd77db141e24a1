#pragma once
// The byte form of strings inside action records: UTF-8 from SWF 6, and before that the
// Western Windows code page that players of those versions read.

#include <string>

namespace NActionScript {

// Converts UTF-8 text to the bytes an SWF of the given version stores (without the closing
// NUL). False, with the reason, when a character has no form in that version's encoding.
bool EncodeSwfString(const std::string& utf8, int swfVersion, std::string& bytes, std::string& reason);

}  // namespace NActionScript
