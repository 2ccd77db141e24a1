// Speed of the sound side of the SWF kit: reading a WAV that must be resampled, walking the
// frames of an MP3 and cutting it into stream blocks, and ADPCM encoding for each code size.
// And the publish run of a document whose items share one sound (BM_PublishSharedSound): the
// counters give the readings of the sound, the movie's size and the process's peak memory; and
// of a document holding one long WAV (BM_PublishLongSound): the peak above what the document
// holds.

#include "publish/movie/SwfPublish.h"
#include "swfkit/AdpcmEncoder.h"
#include "swfkit/SoundReader.h"
#include "swfwriters/SwfWriters.h"

#include "model/items/LuSoundItem.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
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

// A figure of /proc/self/status in KiB ("VmHWM": the peak resident memory so far).
double StatusMiB(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0)
            return std::stod(line.substr(key.size() + 1)) / 1024.0;
    return 0;
}

// The shared-sound document of the reproducers: items on one page, all from frame 0, sharing
// one sound file. A WAV of 524,288 8-bit mono samples at 1000 Hz (512 KB, resampled to 5512.5 Hz
// in the movie: 2.9 MB), or an MP3 of 1230 MPEG-1 frames of 417 bytes (513 KB).
std::shared_ptr<CLuDocRoot> SharedSoundDocument(bool mp3, int items)
{
    std::vector<uint8_t> file;
    if (mp3) {
        std::vector<uint8_t> frame = {0xFF, 0xFB, 0x90, 0xC4};
        frame.resize(417, 0x55);
        for (int i = 0; i < 1230; ++i)
            file.insert(file.end(), frame.begin(), frame.end());
    } else {
        std::vector<uint8_t> samples(524288);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<uint8_t>(i * 7);
        file = {'R', 'I', 'F', 'F'};
        PutLe(file, static_cast<uint32_t>(36 + samples.size()), 4);
        for (char c : std::string("WAVEfmt "))
            file.push_back(static_cast<uint8_t>(c));
        for (uint32_t v : {16u, 1u | (1u << 16), 1000u, 1000u, 1u | (8u << 16)})
            PutLe(file, v, 4);
        for (char c : std::string("data"))
            file.push_back(static_cast<uint8_t>(c));
        PutLe(file, static_cast<uint32_t>(samples.size()), 4);
        file.insert(file.end(), samples.begin(), samples.end());
    }
    auto root = CLuDocRoot::New();
    root->Set(NPropId::ip_EnableLadingPage, false);
    auto page = CLuPage::New();
    root->SetNewId(page);
    root->PushBackPage(page);
    const auto first = CLuSoundItem::New();
    first->SetData(file.data(), static_cast<int>(file.size()));
    page->PushBackItem(first);
    for (int i = 1; i < items; ++i) {
        auto item = CLuSoundItem::New();
        item->GetBinaryData() = first->GetBinaryData();
        item->OnBinaryDataChanged();
        page->PushBackItem(item);
    }
    root->NotifyDocRoot();
    return root;
}

// Arguments: 0 for the WAV, 1 for the MP3; the number of items; 1 for the preview's publish.
void BM_PublishSharedSound(benchmark::State& state)
{
    StartSwfWriters();
    const auto root = SharedSoundDocument(state.range(0) != 0, static_cast<int>(state.range(1)));
    const int flags = state.range(2) ? kPublishPreview : 0;
    const std::string path = (std::filesystem::temp_directory_path() / "quillo_shared_sound_bench.swf").string();
    int readings = 0;
    NSwfKit::CScopedSoundWorkObserver count(
        [&readings](NSwfKit::ESoundWork work) { readings += work == NSwfKit::ESoundWork::read; });
    for (auto _ : state) {
        CSwfPublish publish(-1, -1, nullptr);
        if (!publish.Publish(path, root, root, 90, flags, nullptr))
            state.SkipWithError("publish failed");
    }
    std::error_code ignored;
    state.counters["readings"] = double(readings) / double(state.iterations());
    state.counters["movie_kb"] = double(std::filesystem::file_size(path, ignored)) / 1024;
    state.counters["peak_rss_mib"] = StatusMiB("VmHWM");
    state.counters["frames"] = root->GetPageAt(0)->GetFrameCount();
    std::filesystem::remove(path, ignored);
}
BENCHMARK(BM_PublishSharedSound)
    ->Args({0, 1000, 0})
    ->Args({0, 1000, 1})
    ->Args({1, 1000, 0})
    ->Args({1, 1000, 1})
    ->Args({0, 100, 0})
    ->Unit(benchmark::kMillisecond);

// A document of one page of 12 frames holding a WAV of a 440 Hz sine, 22,050 Hz, mono, 16 bits,
// of the given minutes (120: 318 MB of samples), published compressed.
void BM_PublishLongSound(benchmark::State& state)
{
    StartSwfWriters();
    const int minutes = static_cast<int>(state.range(0));
    std::vector<unsigned char> file = Wav({}, 22050);
    const size_t count = size_t(minutes) * 60 * 22050;
    file.resize(file.size() + 2 * count);
    for (size_t i = 0; i < count; ++i) {
        const auto v = static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * double(i) / 22050)));
        file[44 + 2 * i] = static_cast<uint8_t>(v);
        file[45 + 2 * i] = static_cast<uint8_t>(v >> 8);
    }
    for (int i = 0; i < 4; ++i) {
        file[40 + i] = static_cast<uint8_t>((2 * count) >> (8 * i));
        file[4 + i] = static_cast<uint8_t>((36 + 2 * count) >> (8 * i));
    }
    auto root = CLuDocRoot::New();
    root->Set(NPropId::ip_EnableLadingPage, false);
    root->Set(NPropId::ip_Compress, true);
    auto page = CLuPage::New();
    root->SetNewId(page);
    root->PushBackPage(page);
    page->Set(NPropId::ip_AutomaticLifeTime, false);
    page->SetFrameCount(12);
    auto sound = CLuSoundItem::New();
    sound->SetData(file.data(), static_cast<int>(file.size()));
    file = {};
    page->PushBackItem(sound);
    root->NotifyDocRoot();
    const std::string path = (std::filesystem::temp_directory_path() / "quillo_long_sound_bench.swf").string();
    double peakAbove = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream("/proc/self/clear_refs") << "5";
        const double held = StatusMiB("VmRSS");
        state.ResumeTiming();
        CSwfPublish publish(-1, -1, nullptr);
        if (!publish.Publish(path, root, root, 90, 0, nullptr))
            state.SkipWithError("publish failed");
        peakAbove = std::max(peakAbove, StatusMiB("VmHWM") - held);
    }
    std::error_code ignored;
    state.counters["movie_mib"] = double(std::filesystem::file_size(path, ignored)) / (1 << 20);
    state.counters["peak_above_document_mib"] = peakAbove;
    std::filesystem::remove(path, ignored);
}
BENCHMARK(BM_PublishLongSound)->Arg(10)->Arg(120)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
