// Feeds arbitrary bytes to the sound reader, as a damaged or hostile WAV or MP3 file would, and
// asks for everything it makes: the playing time, DefineSound, the stream head and every block
// at two frame rates. Nothing may crash, read out of bounds or allocate beyond reason; the
// blocks must add up to the sound. The same bytes also go through the ADPCM encoder as 8-bit
// samples, whose output length follows from the sample count alone.

#include "swfkit/AdpcmEncoder.h"
#include "swfkit/BitWriter.h"
#include "swfkit/SoundReader.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

using namespace NSwfKit;

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

size_t Encoded(const CRecord& record)
{
    CBitWriter out;
    record.Encode(out, SEncodeContext{9});
    return out.Size();
}

void ReadSound(const uint8_t* data, size_t size)
{
    const CSoundReader reader(data, size);
    Check(std::isfinite(reader.Time()) && reader.Time() >= 0);
    Check(reader.IsRecognised() || (reader.Time() == 0 && reader.SamplesPerChannel() == 0));
    const auto define = reader.DefineSound(1);
    Check(define->Data().size() <= size * 6 + 2);  // resampling grows a WAV 5.5 times at most
    Encoded(*define);

    for (int samplesPerBlock : {367, 3675}) {
        Encoded(*reader.StreamHead(samplesPerBlock));
        const uint32_t blocks = reader.StreamBlockCount(samplesPerBlock);
        uint64_t samples = 0;
        size_t bytes = 0;
        for (uint32_t i = 0; i <= blocks; ++i) {
            const auto block = reader.StreamBlock(i, samplesPerBlock);
            Encoded(*block);
            const auto& b = block->Data();
            if (reader.Kind() == CSoundReader::EKind::mp3) {
                Check(b.size() >= 4);
                samples += b[0] | (b[1] << 8);
                bytes += b.size() - 4;
            } else {
                bytes += b.size();
            }
            Check(i < blocks || (reader.Kind() == CSoundReader::EKind::mp3 ? b.size() == 4 : b.empty()));
        }
        if (reader.Kind() == CSoundReader::EKind::mp3) {
            Check(samples == reader.SamplesPerChannel());
            Check(bytes + 2 == define->Data().size());
        } else {
            Check(bytes == define->Data().size());
        }
    }
}

void EncodeAdpcm(const uint8_t* data, size_t size)
{
    if (size == 0)
        return;
    const int bits = 2 + data[0] % 4;
    CAdpcmEncoder encoder(bits);
    encoder.Encode(SPcmSamples{SSoundFormat{}, static_cast<uint32_t>(size), data, size});
    // 2 bits of code size; per packet of up to 4096 samples 22 bits and a code for each further
    // sample.
    const size_t packets = (size + CAdpcmEncoder::kPacketSamples - 1) / CAdpcmEncoder::kPacketSamples;
    const size_t totalBits = 2 + packets * 22 + (size - packets) * size_t(bits);
    Check(encoder.Flush().size() == (totalBits + 7) / 8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65536)
        return 0;  // longer files only slow the search down
    ReadSound(data, size);
    EncodeAdpcm(data, size);
    return 0;
}
