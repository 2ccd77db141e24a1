// Decoding picture files through the one way a picture file comes in (NPictureHeader::DecodeFile):
// the reproducers of pictures that cost more than they show (a PNG of one pixel with 250 text
// chunks, a progressive JPEG of 2,000 scans, a JPEG with damaged scan data, a GIF cut in half),
// read from the folder named by QUILLO_REPRO_DIR (the shared folder beside the sources unless
// set), and a TIFF of 16000 × 16000 in strips of one repeated row made here. Each is timed, with
// its outcome and the process's peak resident memory above what it held before (the most of its
// runs) as counters.

#include "toolbox/MediaFile.h"
#include "toolbox/PictureHeader.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tiffio.h>
#include <unistd.h>
#include <vector>
#include <wx/image.h>

namespace {

namespace fs = std::filesystem;

// The picture budget: one picture of 16384 × 16384.
constexpr uint64_t kBudgetPixels = uint64_t(16384) * 16384;

fs::path ReproDir()
{
    if (const char* dir = std::getenv("QUILLO_REPRO_DIR"))
        return dir;
    return fs::path(QUILLO_SOURCE_DIR) / ".." / "shared" / "repro";
}

uint64_t PeakResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoull(line.substr(6)) * 1024;
    return 0;
}

void ResetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A TIFF of side × side RGB whose every strip is one row of one colour, deflated: a few
// megabytes that hold a picture of three quarters of a gigabyte.
fs::path RepeatedStripTiff(uint32_t side)
{
    const fs::path path = fs::temp_directory_path() / ("quillo-bench-tiff-" + std::to_string(getpid()) + ".tif");
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    if (!tif)
        return fs::path();
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, side);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, side);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 1);
    std::vector<uint8_t> row(size_t(side) * 3, 90);
    for (uint32_t y = 0; y < side; ++y)
        TIFFWriteScanline(tif, row.data(), y, 0);
    TIFFClose(tif);
    return path;
}

void DecodePictureFile(benchmark::State& state, const fs::path& path)
{
    static const bool handlers = [] {
        wxInitAllImageHandlers();
        return true;
    }();
    benchmark::DoNotOptimize(handlers);
    if (path.empty() || !fs::exists(path)) {
        state.SkipWithError(("no file " + path.string()).c_str());
        return;
    }
    uint64_t above = 0;
    int outcome = -1;
    for (auto _ : state) {
        ResetPeakResident();
        const uint64_t before = PeakResidentBytes();
        auto read = NPictureHeader::DecodeFile(
            path.string(), [](const NPictureHeader::SPictureSize& size) { return size.Pixels() <= kBudgetPixels; },
            wxSize(), NMediaFile::kMostBytes);
        benchmark::DoNotOptimize(read.image);
        above = std::max(above, PeakResidentBytes() - before);
        outcome = int(read.outcome);
    }
    // 0 decoded, 1 no picture, 2 refused, 3 damaged, 4 too costly.
    state.counters["outcome"] = outcome;
    state.counters["peak_MB_above"] = double(above) / (1 << 20);
    state.counters["file_KB"] = double(fs::file_size(path)) / 1024;
}

const bool kRegistered = [] {
    for (const char* name :
         {"picture-png-1x1-250-ztxt-chunks-inflate-2gb.png", "picture-jpeg-progressive-8000x8000-2000-scans.jpg",
          "picture-jpeg-scan-data-damaged.jpg", "picture-gif-cut-in-half.gif"}) {
        const fs::path path = ReproDir() / name;
        benchmark::RegisterBenchmark(name, [path](benchmark::State& state) { DecodePictureFile(state, path); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(3);
    }
    benchmark::RegisterBenchmark("tiff-16000x16000-repeated-strips",
                                 [](benchmark::State& state) {
                                     const fs::path path = RepeatedStripTiff(16000);
                                     DecodePictureFile(state, path);
                                     std::error_code ignored;
                                     fs::remove(path, ignored);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
    return true;
}();

}  // namespace
