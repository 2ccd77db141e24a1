#pragma once
// MD5 digests (RFC 1321). The settings-text scrambler takes its seed from one.

#include "toolbox/DigestBlocks.h"

#include <cstdint>
#include <wx/string.h>

class wxMD5 {
public:
    wxMD5();
    virtual ~wxMD5() = default;

    // Starts a new digest.
    void Init();
    void Update(const void* data, size_t length);
    // Adds the text in the locale's multibyte encoding, without a terminating zero.
    void Update(const wxString& text);

    // Both finish the digest and start a new one, so the object may be fed again at once.
    // The exclusive-or of the digest's four 32-bit words, each read big-endian.
    uint32_t GetDigest32();
    // The digest as 32 lower-case hexadecimal digits.
    wxString GetDigest();

private:
    void Finish(unsigned char digest[16]);
    void Compress(const unsigned char* block);

    uint32_t m_state[4];
    luwx::digest_detail::CBlockFeeder m_feeder;
};
