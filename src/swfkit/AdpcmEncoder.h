#pragma once
// The ADPCM encoder of the SWF sound format: uncompressed mono samples in, ADPCM sound data out.
// The data opens with a 2-bit field naming the code size, then packets of up to 4096 samples,
// each starting with its first sample as 16 bits and a 6-bit index into the step table,
// followed by one code of 2 to 5 bits for every further sample. Samples may arrive in several
// pieces; a flush closes the last packet.

#include "swfkit/BitWriter.h"
#include "swfkit/SoundRecords.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace NSwfKit {

// Uncompressed samples and their description in the format's own codes. The format is
// kSoundPcm or kSoundNativePcm (read as little-endian); size 0 means unsigned 8-bit samples
// centred on 128, size 1 signed 16-bit little-endian; the rate is carried, not used. A
// description left at its defaults says 5.5 kHz, 8-bit unsigned, mono.
struct SPcmSamples {
    SSoundFormat format;
    uint32_t sampleCount = 0;  // how many samples the description gives
    const uint8_t* data = nullptr;
    size_t length = 0;  // bytes at data
};

class CAdpcmEncoder {
public:
    static constexpr int kPacketSamples = 4096;

    // codeBits from 2 to 5; throws CSwfError for any other.
    explicit CAdpcmEncoder(int codeBits);

    int CodeBits() const { return m_codeBits; }

    // Encodes exactly the samples the description gives, but never more than the buffer holds.
    // Throws CSwfError for stereo or compressed input, which this encoder does not take.
    void Encode(const SPcmSamples& samples);

    // Closes the last packet (zero bits up to the byte boundary) and hands over the ADPCM data,
    // empty when no sample was encoded. The encoder then starts afresh.
    std::vector<uint8_t> Flush();

private:
    void Add(int sample);

    int m_codeBits;
    CBitWriter m_out;
    bool m_started = false;  // the code-size field is written
    int m_inPacket = 0;      // samples in the open packet
    int m_predictor = 0;     // the decoder's value of the last sample
    int m_index = 0;         // the decoder's step index
};

}  // namespace NSwfKit
