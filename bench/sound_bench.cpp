// Speed of the sound side of the SWF kit: reading a WAV that must be resampled, walking the
// frames of an MP3 and cutting it into stream blocks, and ADPCM encoding for each code size.

#include "swfkit/AdpcmEncoder.h"
#include "swfkit/SoundReader.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

using namespace NSwfKit;

namespace {

void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// seconds of a 440 Hz sine as 16-bit mono samples at rate.
std::vector<uint8_t> Sine16(int seconds, int rate)
{
    std::vector<uint8_t> out;
    for (int i = 0; i < seconds * rate; ++i)
        PutLe(out, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * i / rate))), 2);
    return out;
}

std::vector<uint8_t> Wav(const std::vector<uint8_t>& samples, uint32_t rate)
{
    std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
    PutLe(out, static_cast<uint32_t>(36 + samples.size()), 4);
    for (char c : std::string("WAVEfmt "))
        out.push_back(static_cast<uint8_t>(c));
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);
    PutLe(out, 1, 2);
    PutLe(out, rate, 4);
    PutLe(out, rate * 2, 4);
    PutLe(out, 2, 2);
    PutLe(out, 16, 2);
    for (char c : std::string("data"))
        out.push_back(static_cast<uint8_t>(c));
    PutLe(out, static_cast<uint32_t>(samples.size()), 4);
    out.insert(out.end(), samples.begin(), samples.end());
    return out;
}

void BM_ReadWavResampled(benchmark::State& state)
{
    const auto file = Wav(Sine16(10, 48000), 48000);
    for (auto _ : state) {
        const CSoundReader reader(file.data(), file.size());
        benchmark::DoNotOptimize(reader.DefineSound(1));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_ReadWavResampled)->Unit(benchmark::kMillisecond);

void BM_ReadMp3AndCutIntoBlocks(benchmark::State& state)
{
    // Ten seconds of MPEG-1 frames at 128 kbit/s, 44.1 kHz (417 bytes each), blocks at 12 fps.
    std::vector<uint8_t> frame = {0xFF, 0xFB, 0x90, 0xC4};
    frame.resize(417, 0x55);
    std::vector<uint8_t> file;
    for (int i = 0; i < 383; ++i)
        file.insert(file.end(), frame.begin(), frame.end());
    for (auto _ : state) {
        const CSoundReader reader(file.data(), file.size());
        for (uint32_t i = 0; i < reader.StreamBlockCount(3675); ++i)
            benchmark::DoNotOptimize(reader.StreamBlock(i, 3675));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_ReadMp3AndCutIntoBlocks)->Unit(benchmark::kMillisecond);

void BM_AdpcmEncode(benchmark::State& state)
{
    const auto samples = Sine16(10, 22050);
    const SPcmSamples input{SSoundFormat{kSoundPcm, kSoundRate22k, 1, 0}, static_cast<uint32_t>(samples.size() / 2),
                            samples.data(), samples.size()};
    for (auto _ : state) {
        CAdpcmEncoder encoder(static_cast<int>(state.range(0)));
        encoder.Encode(input);
        benchmark::DoNotOptimize(encoder.Flush());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * input.sampleCount));
}
BENCHMARK(BM_AdpcmEncode)->DenseRange(2, 5)->Unit(benchmark::kMillisecond);

}  // namespace
