// Feeds arbitrary bytes to the ActionScript compiler as source text for an SWF version. It
// must never crash, hang or read out of bounds; whatever it accepts must be a well-formed
// action list (for SWF 4, of SWF 4 actions only), and whatever it rejects must come with a
// reason.

#include "ActionListing.h"
#include "ascompiler/ActionScriptCompiler.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096)
        return 0;  // longer texts only slow the search down
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    // One SWF version per input, taken from its length: each text is compiled once, and the
    // mutations that change a text's length carry it through every version.
    const int version = 4 + static_cast<int>(size % 6);
    NActionScript::SDiagnostic diagnostic;
    std::vector<uint8_t> bytes;
    if (NActionScript::CompileActionScript(source, version, bytes, diagnostic)) {
        const quillo_test::SActionListing listing = quillo_test::ListActions(bytes);
        if (bytes.empty() || diagnostic.Failed() || !listing.ok)
            std::abort();
        if (version == 4 && !quillo_test::BeyondSwf4(listing).empty())
            std::abort();
    } else if (!diagnostic.Failed() || !bytes.empty()) {
        std::abort();
    }
    return 0;
}
