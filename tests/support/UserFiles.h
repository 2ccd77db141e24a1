#pragma once
// Files as users have them: a sound file that tests write, and a saved document read back
// through the model. Header only.

#include "document/QuilloDocument.h"
#include "model/owners/LuDocRoot.h"

#include <cstdint>
#include <memory>
#include <string>
#include <wx/string.h>
#include <wx/wfstream.h>

namespace quillo_test {

// A mono 8-bit PCM WAV at 8000 Hz lasting the given seconds: a quiet square wave.
inline std::string WavBytes(double seconds)
{
    const auto le = [](std::string& out, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>((value >> (8 * i)) & 0xff);
    };
    const std::uint32_t samples = static_cast<std::uint32_t>(8000 * seconds);
    std::string out = "RIFF";
    le(out, 36 + samples, 4);  // size of everything after this field
    out += "WAVEfmt ";
    le(out, 16, 4);    // fmt chunk length
    le(out, 1, 2);     // PCM
    le(out, 1, 2);     // one channel
    le(out, 8000, 4);  // samples per second
    le(out, 8000, 4);  // bytes per second: 8000 x 1 byte
    le(out, 1, 2);     // block align
    le(out, 8, 2);     // bits per sample
    out += "data";
    le(out, samples, 4);
    for (std::uint32_t i = 0; i < samples; ++i)
        out += static_cast<char>((i / 20) % 2 ? 0x90 : 0x70);
    return out;
}

// The document saved at the path, read through the model; none when it cannot be read.
inline std::shared_ptr<CLuDocRoot> ReadDocumentFile(const std::string& path)
{
    auto doc = std::make_unique<CQuilloDocument>();
    wxFileInputStream in(wxString::FromUTF8(path));
    if (!in.IsOk())
        return nullptr;
    try {
        doc->ReadRoot(in);
    } catch (...) {
        return nullptr;
    }
    return doc->GetDocRoot();
}

}  // namespace quillo_test
