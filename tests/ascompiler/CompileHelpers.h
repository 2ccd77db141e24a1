#pragma once
// Small helpers shared by the compiler's tests.

#include "ActionListing.h"
#include "ascompiler/ActionScriptCompiler.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quillo_test {

// Compiles through the public entry point; an empty list when it reports failure.
inline std::vector<uint8_t> CompileScript(const std::string& source, int swfVersion)
{
    int length = -1;
    unsigned char* bytes = compileSWFActionCode(source.c_str(), &length, swfVersion);
    std::vector<uint8_t> result;
    if (bytes)
        result.assign(bytes, bytes + length);
    delete[] bytes;
    return result;
}

// The listing of the compiled source, or the diagnostic when it was rejected.
inline std::string CompileToListing(const std::string& source, int swfVersion)
{
    NActionScript::SDiagnostic diagnostic;
    std::vector<uint8_t> bytes;
    if (!NActionScript::CompileActionScript(source, swfVersion, bytes, diagnostic))
        return "rejected: " + diagnostic.reason;
    const SActionListing listing = ListActions(bytes);
    return listing.ok ? listing.Text() : "malformed: " + listing.error;
}

}  // namespace quillo_test
