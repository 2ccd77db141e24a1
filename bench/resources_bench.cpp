// Embedded pictures and skins: handing out a kept picture (a reference, no pixels copied),
// decoding a picture the first time, and writing the preview player's skins.
#include "resources/embedded/OtherFileResource.h"
#include "resources/embedded/PngFileResource.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>
#include <wx/mstream.h>

namespace {

std::vector<unsigned char> PngBytes(const wxImage& image)
{
    wxMemoryOutputStream stream;
    image.SaveFile(stream, wxBITMAP_TYPE_PNG);
    std::vector<unsigned char> bytes(stream.GetSize());
    stream.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

void BM_KeptPictureCopy(benchmark::State& state)
{
    NPngFileResource::GetPngCopyNormal();
    for (auto _ : state)
        benchmark::DoNotOptimize(NPngFileResource::GetPngCopyNormal());
}
BENCHMARK(BM_KeptPictureCopy);

void BM_KeptSetPictureCopy(benchmark::State& state)
{
    NPngFileResource::Cursors(3);
    for (auto _ : state)
        benchmark::DoNotOptimize(NPngFileResource::Cursors(3));
}
BENCHMARK(BM_KeptSetPictureCopy);

void BM_OutOfRangeSetIndex(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(NPngFileResource::AniWiz0Buttons(16));
}
BENCHMARK(BM_OutOfRangeSetIndex);

// First-call decoding of a tool-strip button (35 x 35) and of the startup background (480 x 420).
void BM_DecodeButton(benchmark::State& state)
{
    const std::vector<unsigned char> png = PngBytes(NPngFileResource::GetPngCopyNormal());
    for (auto _ : state)
        benchmark::DoNotOptimize(NPngFileResource::DecodePicture(png.data(), png.size()));
}
BENCHMARK(BM_DecodeButton);

void BM_DecodeStartupBackground(benchmark::State& state)
{
    const std::vector<unsigned char> png = PngBytes(NPngFileResource::GetPngStartupBack());
    for (auto _ : state)
        benchmark::DoNotOptimize(NPngFileResource::DecodePicture(png.data(), png.size()));
}
BENCHMARK(BM_DecodeStartupBackground);

void BM_WriteSkins(benchmark::State& state)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quillo-bench-skins-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const wxString path = wxString::FromUTF8(folder.string().c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(NOtherFileResource::WriteImagesForPreviews(path));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WriteSkins)->Unit(benchmark::kMicrosecond);

}  // namespace
