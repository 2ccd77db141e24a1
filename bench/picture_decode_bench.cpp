// Decoding picture files through the one way a picture file comes in (NPictureHeader::DecodeFile),
// on files made here with the tests' picture kits: pictures that cost more than they show (a PNG
// of one pixel with 250 text chunks of 7.9 MB each inflated, a progressive JPEG of 8000 × 8000
// in 2,000 scans, a JPEG with damaged scan data, a GIF cut in half) and large TIFFs of each
// layout the TIFF reader takes apart (16000 × 16000 in strips of one row, in one bilevel strip,
// in tiles, turned a quarter; 8000 × 8000 in one tile). Each is timed, with its outcome and the
// process's peak resident memory above what it held before (the most of its runs, through the
// tests' peak kit) as counters.

#include "toolbox/MediaFile.h"
#include "toolbox/PictureHeader.h"

#include "support/PeakMemory.h"
#include "support/PictureFaults.h"
#include "support/PngSideChunks.h"
#include "support/TestPictures.h"
#include "support/TiffFiles.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>
#include <wx/image.h>

namespace {

namespace fs = std::filesystem;

// The picture budget: one picture of 16384 × 16384.
constexpr uint64_t kBudgetPixels = uint64_t(16384) * 16384;

// Where the files are made: a folder of this process's own, gone when it ends.
const fs::path& Folder()
{
    static const struct SFolder {
        fs::path path = fs::temp_directory_path() / ("quillo-picture-bench-" + std::to_string(::getpid()));
        SFolder() { fs::create_directories(path); }
        ~SFolder()
        {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } folder;
    return folder.path;
}

fs::path Written(const std::string& name, const std::string& bytes)
{
    const fs::path path = Folder() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return bytes.empty() ? fs::path() : path;
}

// A TIFF of side × side whose every row is the same, one value a sample.
fs::path EvenTiff(const std::string& name, uint32_t side, const quillo_test::STiffLayout& layout, uint16_t value)
{
    return quillo_test::TiffFile(
               Folder() / name, side, side, layout,
               [value](uint32_t, std::vector<uint16_t>& samples) {
                   std::fill(samples.begin(), samples.end(), value);
               }).empty()
               ? fs::path()
               : Folder() / name;
}

quillo_test::STiffLayout Deflated(uint32_t rowsPerStrip, uint32_t tile = 0)
{
    quillo_test::STiffLayout layout;
    layout.compression = COMPRESSION_ADOBE_DEFLATE;
    layout.rowsPerStrip = rowsPerStrip;
    layout.tileWidth = layout.tileHeight = tile;
    return layout;
}

void DecodePictureFile(benchmark::State& state, const std::function<fs::path()>& make)
{
    static const bool handlers = [] {
        wxInitAllImageHandlers();
        return true;
    }();
    benchmark::DoNotOptimize(handlers);
    const fs::path path = make();
    if (path.empty() || !fs::exists(path)) {
        state.SkipWithError("the file could not be made");
        return;
    }
    uint64_t above = 0;
    int outcome = -1;
    for (auto _ : state) {
        const quillo_test::CPeakSince work(::getpid());
        auto read = NPictureHeader::DecodeFile(
            path.string(), [](const NPictureHeader::SPictureSize& size) { return size.Pixels() <= kBudgetPixels; },
            wxSize(), NMediaFile::kMostBytes);
        benchmark::DoNotOptimize(read.image);
        above = std::max(above, work.Reset() ? work.GrowthKibibytes() * 1024 : 0);
        outcome = int(read.outcome);
    }
    // 0 decoded, 1 no picture, 2 refused, 3 damaged, 4 too costly.
    state.counters["outcome"] = outcome;
    state.counters["peak_MB_above"] = double(above) / (1 << 20);
    state.counters["file_KB"] = double(fs::file_size(path)) / 1024;
    std::error_code ignored;
    fs::remove(path, ignored);
}

const bool kRegistered = [] {
    const struct {
        const char* name;
        std::function<fs::path()> make;
        int iterations;
    } cases[] = {
        {"png-1x1-250-ztxt-chunks-inflating-7.9mb-each",
         [] {
             wxImage dot(1, 1);
             const std::string chunk = quillo_test::CompressedTextChunk("zTXt", size_t(7900000));
             std::string chunks;
             for (int i = 0; i < 250; ++i)
                 chunks += chunk;
             return Written("chunks.png",
                            quillo_test::WithSideChunks(quillo_test::PictureFile(dot, wxBITMAP_TYPE_PNG), chunks));
         },
         3},
        {"jpeg-progressive-8000x8000-2000-scans",
         [] { return Written("scans.jpg", quillo_test::ManyScansJpeg(8000, 1997)); }, 3},
        {"jpeg-1600x1200-scan-data-damaged",
         [] { return Written("damaged.jpg", quillo_test::ScanDamagedJpeg(1600, 1200, 400)); }, 3},
        {"gif-1000x750-cut-in-half",
         [] {
             const std::string gif = quillo_test::NoisyGif(1000, 750);
             return Written("cut.gif", gif.substr(0, gif.size() / 2));
         },
         3},
        {"tiff-16000x16000-strips-of-one-row", [] { return EvenTiff("rows.tif", 16000, Deflated(1), 90); }, 1},
        {"tiff-16000x16000-one-bilevel-strip",
         [] {
             quillo_test::STiffLayout layout = Deflated(0);
             layout.photometric = PHOTOMETRIC_MINISBLACK;
             layout.samples = 1;
             layout.bits = 1;
             return EvenTiff("bilevel.tif", 16000, layout, 1);
         },
         1},
        {"tiff-16000x16000-tiles-of-512", [] { return EvenTiff("tiles.tif", 16000, Deflated(0, 512), 90); }, 1},
        {"tiff-8000x8000-one-tile", [] { return EvenTiff("tile.tif", 8000, Deflated(0, 8000), 90); }, 1},
        {"tiff-16000x16000-strips-of-16-rows-turned-a-quarter",
         [] {
             quillo_test::STiffLayout layout = Deflated(16);
             layout.orientation = ORIENTATION_RIGHTTOP;
             return EvenTiff("turned.tif", 16000, layout, 90);
         },
         1},
    };
    for (const auto& c : cases) {
        benchmark::RegisterBenchmark(c.name,
                                     [make = c.make](benchmark::State& state) { DecodePictureFile(state, make); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(c.iterations);
    }
    return true;
}();

}  // namespace
