#pragma once
// Our ActionScript compiler: ActionScript 1 source text (with ActionScript 2 type names, which
// it reads and ignores) in, SWF action bytes out, for SWF 4 to 9. One call compiles one
// self-contained piece: branches stay inside it and it carries no end-of-actions byte, so
// pieces may be joined one after another into one action list, which the caller closes.
// Texts longer than kMaxSourceBytes (AsParser.h) are refused before they are read.

#include "ascompiler/AsDiagnostic.h"

#include <cstdint>
#include <string_view>
#include <vector>

// Compiles UTF-8 source text for an SWF version. Returns a buffer made with new[] (the caller
// releases it with delete[]) and sets *length to its size; on any failure returns nullptr
// and sets *length to 0.
unsigned char* compileSWFActionCode(const char* utf8Source, int* length, int swfVersion);

// The same, and on failure tells why and where (line and column of the source) in diagnostic.
unsigned char* compileSWFActionCodeWithDiagnostic(const char* utf8Source, int* length, int swfVersion,
                                                  NActionScript::SDiagnostic& diagnostic);

namespace NActionScript {

// The compiler behind both calls. False, with the diagnostic set and bytes empty, when the
// text is rejected.
bool CompileActionScript(std::string_view utf8Source, int swfVersion, std::vector<uint8_t>& bytes,
                         SDiagnostic& diagnostic);

}  // namespace NActionScript
