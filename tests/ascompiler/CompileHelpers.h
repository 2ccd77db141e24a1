#pragma once
// Small helpers shared by the compiler's tests. Whatever they compile for SWF 4 is also checked
// against the SWF 4 action set, so every test that compiles for SWF 4 checks it too.

#include "ActionListing.h"
#include "ascompiler/ActionScriptCompiler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace quillo_test {

// Reports a test failure when bytes compiled for SWF 4 hold anything beyond SWF 4.
inline void ExpectSwf4Only(const std::vector<uint8_t>& bytes, int swfVersion, const std::string& source)
{
    if (swfVersion != 4 || bytes.empty())
        return;
    const std::string beyond = BeyondSwf4(ListActions(bytes));
    if (!beyond.empty())
        ADD_FAILURE() << beyond << "\n" << source;
}

// Compiles through the public entry point; an empty list when it reports failure.
inline std::vector<uint8_t> CompileScript(const std::string& source, int swfVersion)
{
    int length = -1;
    unsigned char* bytes = compileSWFActionCode(source.c_str(), &length, swfVersion);
    std::vector<uint8_t> result;
    if (bytes)
        result.assign(bytes, bytes + length);
    delete[] bytes;
    ExpectSwf4Only(result, swfVersion, source);
    return result;
}

// The listing of the compiled source, or the diagnostic when it was rejected.
inline std::string CompileToListing(const std::string& source, int swfVersion)
{
    NActionScript::SDiagnostic diagnostic;
    std::vector<uint8_t> bytes;
    if (!NActionScript::CompileActionScript(source, swfVersion, bytes, diagnostic))
        return "rejected: " + diagnostic.reason;
    ExpectSwf4Only(bytes, swfVersion, source);
    const SActionListing listing = ListActions(bytes);
    return listing.ok ? listing.Text() : "malformed: " + listing.error;
}

// A script and the listing it compiles to.
struct SListingCase {
    const char* source;
    const char* listing;
};

inline void ExpectListings(const std::vector<SListingCase>& cases, int swfVersion)
{
    for (const SListingCase& c : cases)
        EXPECT_EQ(CompileToListing(c.source, swfVersion), c.listing) << c.source << "\nSWF " << swfVersion;
}

}  // namespace quillo_test
