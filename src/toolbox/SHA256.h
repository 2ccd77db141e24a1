#pragma once
// SHA-256 digests (FIPS 180-2), used to recognise equal media data and equal shapes so that
// each is written only once. Use: construct, Update once or more, Final, GetDigest.

#include "toolbox/DigestBlocks.h"

#include <cstdint>
#include <wx/string.h>

class luSHA256 {
public:
    luSHA256();

    // Starts a new digest.
    void Init();
    // Adds bytes; ignored after Final until Init.
    void Update(const void* data, size_t length);
    // Pads and finishes the digest; a second call does nothing.
    void Final();
    // After Final: the digest as 64 lower-case hexadecimal digits.
    wxString GetDigest() const;

private:
    void Compress(const unsigned char* block);

    uint32_t m_state[8];
    luwx::digest_detail::CBlockFeeder m_feeder;
    bool m_finished = false;
};
