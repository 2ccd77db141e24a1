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

// A mono 8-bit PCM WAV of the samples (unsigned bytes, 0x80 the middle) at the rate.
inline std::string MonoWav8(std::uint32_t rate, const std::string& samples)
{
    const auto le = [](std::string& out, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>((value >> (8 * i)) & 0xff);
    };
    const auto count = static_cast<std::uint32_t>(samples.size());
    std::string out = "RIFF";
    le(out, 36 + count, 4);  // size of everything after this field
    out += "WAVEfmt ";
    le(out, 16, 4);    // fmt chunk length
    le(out, 1, 2);     // PCM
    le(out, 1, 2);     // one channel
    le(out, rate, 4);  // samples per second
    le(out, rate, 4);  // bytes per second: one byte a sample
    le(out, 1, 2);     // block align
    le(out, 8, 2);     // bits per sample
    out += "data";
    le(out, count, 4);
    return out + samples;
}

// A mono 8-bit PCM WAV at 8000 Hz lasting the given seconds: a quiet square wave.
inline std::string WavBytes(double seconds)
{
    const std::uint32_t samples = static_cast<std::uint32_t>(8000 * seconds);
    std::string wave;
    for (std::uint32_t i = 0; i < samples; ++i)
        wave += static_cast<char>((i / 20) % 2 ? 0x90 : 0x70);
    return MonoWav8(8000, wave);
}

// A mono 8-bit PCM WAV of silence: that many samples at the rate.
inline std::string SilentWav(std::uint32_t rate, std::uint32_t samples)
{
    return MonoWav8(rate, std::string(samples, '\x80'));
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
