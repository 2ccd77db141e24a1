// Speed and memory of opening and saving whole documents, on documents made from a seed (the
// same ones every run): from and to memory, through files as the document object does it
// (beside a plain read and write of the same bytes through the same streams, as a ratio), the
// peak memory of a process that only opens the file, repeated opening, page copies, and the
// walk that weighs a document's pictures before a picture comes in.
//
// Run from the build folder: bench/document_io_bench --benchmark_repetitions=3
// --benchmark_report_aggregates_only=true. Files go to $QUILLO_BENCH_DIR, else the current
// folder. "--open-only FILE" is the helper process of the peak-memory figures.

#include "document/QuilloDocument.h"
#include "model/archive/LuArchive.h"
#include "model/clipboard/LuDataObjects.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "support/DocumentGenerator.h"
#include "toolbox/SafeFileOutput.h"
#include "toolbox/SHA256.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>
#include <wx/init.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr uint32_t kSeed = 20261212;
constexpr double kMB = 1024.0 * 1024.0;

double Seconds(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

struct SDocumentKind {
    const char* name;
    bool mixed;
    int pages;
    int itemsPerPage;
};

const SDocumentKind kKinds[] = {
    {"shapes-100x1500", false, 100, 1500},
    {"shapes-10x1500", false, 10, 1500},
    {"mixed-8x400", true, 8, 400},
    {"mixed-84x400", true, 84, 400},
};

// A generated document, its archive bytes and its file, made on first use.
struct SDocument {
    std::vector<char> bytes;
    std::string path;
};

std::string BenchFolder()
{
    const char* dir = std::getenv("QUILLO_BENCH_DIR");
    return dir && *dir ? dir : ".";
}

// Opens as the document object does: a buffered stream over the file.
std::unique_ptr<CQuilloDocument> OpenFile(const std::string& path)
{
    auto doc = std::make_unique<CQuilloDocument>();
    wxFileInputStream file(path);
    wxBufferedInputStream buffered(file, CQuilloDocument::kFileBufferSize);
    doc->ReadRoot(buffered);
    return doc;
}

// Saves as the document object does: a buffered stream into a new file that replaces the
// target once complete.
template <class Write>
void SaveFile(const std::string& path, Write write)
{
    CSafeFileOutput output(path);
    if (!output.IsOk())
        std::abort();
    {
        wxBufferedOutputStream buffered(output.Stream(), CQuilloDocument::kFileBufferSize);
        write(buffered);
        if (!buffered.Close())
            std::abort();
    }
    if (!output.Commit())
        std::abort();
}

const SDocument& Document(int kind)
{
    static std::map<int, SDocument> made;
    auto it = made.find(kind);
    if (it != made.end())
        return it->second;
    const SDocumentKind& k = kKinds[kind];
    quillo_test::CDocumentGenerator generator(kSeed);
    const auto root = k.mixed ? generator.MakeMixedDocument(k.pages, k.itemsPerPage)
                              : generator.MakeShapesDocument(k.pages, k.itemsPerPage);
    SDocument& d = made[kind];
    wxMemoryOutputStream out;
    {
        CLuArchive ar(out);
        // clang-format off
        ar & *root;
        // clang-format on
    }
    d.bytes.resize(out.GetLength());
    out.CopyTo(d.bytes.data(), d.bytes.size());
    d.path = BenchFolder() + "/bench-" + k.name + ".qlo";
    SaveFile(d.path, [&](wxOutputStream& s) { s.Write(d.bytes.data(), d.bytes.size()); });
    return d;
}

void ReportSize(benchmark::State& state, const SDocument& d)
{
    state.counters["file_MB"] = d.bytes.size() / kMB;
}

void LoadFromMemory(benchmark::State& state, int kind)
{
    const SDocument& d = Document(kind);
    for (auto _ : state) {
        const auto start = Clock::now();
        auto doc = std::make_unique<CQuilloDocument>();
        wxMemoryInputStream in(d.bytes.data(), d.bytes.size());
        doc->ReadRoot(in);
        state.SetIterationTime(Seconds(start));
        doc.reset();
    }
    ReportSize(state, d);
    state.SetBytesProcessed(state.iterations() * d.bytes.size());
}

void SaveToMemory(benchmark::State& state, int kind)
{
    const SDocument& d = Document(kind);
    auto doc = std::make_unique<CQuilloDocument>();
    wxMemoryInputStream in(d.bytes.data(), d.bytes.size());
    doc->ReadRoot(in);
    for (auto _ : state) {
        const auto start = Clock::now();
        wxMemoryOutputStream out;
        doc->WriteRoot(out);
        state.SetIterationTime(Seconds(start));
        if (static_cast<size_t>(out.GetLength()) != d.bytes.size())
            state.SkipWithError("the saved document differs in size");
    }
    ReportSize(state, d);
    state.SetBytesProcessed(state.iterations() * d.bytes.size());
}

// Open and save through files, and the plain read and write of the same bytes through the
// same streams into the same folder; the time is open + save.
void ThroughFiles(benchmark::State& state, int kind)
{
    const SDocument& d = Document(kind);
    const std::string savePath = d.path + ".saved";
    const std::string rawPath = d.path + ".raw";
    std::vector<char> raw(d.bytes.size());
    double load = 0, save = 0, rawRead = 0, rawWrite = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        auto doc = OpenFile(d.path);
        const double l = Seconds(start);
        start = Clock::now();
        SaveFile(savePath, [&](wxOutputStream& s) { doc->WriteRoot(s); });
        const double s = Seconds(start);
        state.SetIterationTime(l + s);
        load += l;
        save += s;
        doc.reset();

        start = Clock::now();
        {
            wxFileInputStream file(d.path);
            wxBufferedInputStream buffered(file, CQuilloDocument::kFileBufferSize);
            buffered.Read(raw.data(), raw.size());
            if (buffered.LastRead() != raw.size())
                std::abort();
        }
        rawRead += Seconds(start);
        start = Clock::now();
        SaveFile(rawPath, [&](wxOutputStream& out) { out.Write(raw.data(), raw.size()); });
        rawWrite += Seconds(start);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["load_ms"] = load / n * 1000;
    state.counters["save_ms"] = save / n * 1000;
    state.counters["raw_read_ms"] = rawRead / n * 1000;
    state.counters["raw_write_ms"] = rawWrite / n * 1000;
    state.counters["x_raw"] = (load + save) / (rawRead + rawWrite);
    ReportSize(state, d);
    state.SetBytesProcessed(state.iterations() * d.bytes.size() * 2);
    std::remove(savePath.c_str());
    std::remove(rawPath.c_str());
}

// A figure of /proc/self/status in kB ("VmRSS", "VmHWM").
long StatusKB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t length = std::strlen(field);
    while (std::getline(status, line)) {
        if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':')
            return std::atol(line.c_str() + length + 1);
    }
    return -1;
}

// The helper process: opens the file and tells how much its peak grew while doing so.
int OpenOnly(const char* path)
{
    wxInitializer wx;
    CQuilloDocument warmUp;  // the first document builds the classes' shared tables
    const long before = StatusKB("VmRSS");
    const size_t heapBefore = mallinfo2().uordblks;
    auto doc = OpenFile(path);
    const long peak = StatusKB("VmHWM");
    const long open = StatusKB("VmRSS");
    const long heap = static_cast<long>((mallinfo2().uordblks - heapBefore) / 1024);
    std::printf("%ld %ld %ld %ld\n", before, peak, open, heap);
    std::fflush(stdout);
    std::_Exit(0);  // the figures are out; the document need not be taken apart
}

std::string ThisProgram()
{
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return std::string();
    return std::string(buffer, static_cast<size_t>(n));
}

void PeakMemory(benchmark::State& state, int kind)
{
    const SDocument& d = Document(kind);
    long before = 0, peak = 0, open = 0, heap = 0;
    for (auto _ : state) {
        const std::string command = "'" + ThisProgram() + "' --open-only '" + d.path + "'";
        FILE* child = popen(command.c_str(), "r");
        if (!child || std::fscanf(child, "%ld %ld %ld %ld", &before, &peak, &open, &heap) != 4) {
            state.SkipWithError("the helper process gave no figures");
            if (child)
                pclose(child);
            return;
        }
        pclose(child);
        state.SetIterationTime(1);
    }
    const double fileKB = d.bytes.size() / 1024.0;
    state.counters["peak_MB"] = (peak - before) / 1024.0;
    state.counters["open_MB"] = (open - before) / 1024.0;
    state.counters["heap_MB"] = heap / 1024.0;  // what the open document holds of the heap
    state.counters["x_file"] = (peak - before) / fileKB;
    ReportSize(state, d);
    // The stored form must not change: the digest shows it at a glance.
    luSHA256 sha;
    sha.Update(d.bytes.data(), d.bytes.size());
    sha.Final();
    state.SetLabel(("sha256 " + sha.GetDigest().Left(16)).ToStdString());
}

// Ten opens and saves in one process, each document discarded before the next.
void TenOpens(benchmark::State& state, int kind)
{
    const SDocument& d = Document(kind);
    const std::string savePath = d.path + ".saved";
    double first = 0, tenth = 0;
    for (auto _ : state) {
        double total = 0;
        for (int i = 0; i < 10; ++i) {
            auto doc = OpenFile(d.path);
            const auto start = Clock::now();
            SaveFile(savePath, [&](wxOutputStream& s) { doc->WriteRoot(s); });
            const double s = Seconds(start);
            total += s;
            if (i == 0)
                first += s;
            if (i == 9)
                tenth += s;
        }
        state.SetIterationTime(total);
    }
    state.counters["first_save_ms"] = first / state.iterations() * 1000;
    state.counters["tenth_save_ms"] = tenth / state.iterations() * 1000;
    state.counters["tenth_over_first"] = tenth / first;
    std::remove(savePath.c_str());
}

// The walk the document's gate makes before it takes a picture: every object as a save
// writes it, the bytes counted only and no picture encoded.
void CountPictures(benchmark::State& state, int kind)
{
    const SDocument& d = Document(kind);
    auto doc = std::make_unique<CQuilloDocument>();
    {
        wxMemoryInputStream in(d.bytes.data(), d.bytes.size());
        doc->ReadRoot(in);
    }
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(CLuArchive::PicturePixels(doc->GetDocRoot().get(), {}));
        state.SetIterationTime(Seconds(start));
    }
    ReportSize(state, d);
}

std::shared_ptr<CLuPage> ShapesPage()
{
    static const auto page = quillo_test::CDocumentGenerator(kSeed).MakeShapesPage(1500);
    return page;
}

void CopyPage(benchmark::State& state)
{
    const auto page = ShapesPage();
    for (auto _ : state) {
        const auto start = Clock::now();
        auto copy = LuCreateCopy(page);
        state.SetIterationTime(Seconds(start));
        copy.reset();
    }
}

void ClipboardCopyPage(benchmark::State& state)
{
    const auto pages = std::make_shared<LuObjVector>(LuObjVector{ShapesPage()});
    for (auto _ : state) {
        const auto start = Clock::now();
        auto data = std::make_unique<CLuDataObject_Page>(pages);
        state.SetIterationTime(Seconds(start));
        data.reset();
    }
}

void Register()
{
    for (int kind = 0; kind < static_cast<int>(std::size(kKinds)); ++kind) {
        const std::string name = kKinds[kind].name;
        auto each = [](benchmark::internal::Benchmark* b) {
            b->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
        };
        each(benchmark::RegisterBenchmark(("LoadFromMemory/" + name).c_str(), LoadFromMemory, kind));
        each(benchmark::RegisterBenchmark(("SaveToMemory/" + name).c_str(), SaveToMemory, kind));
        each(benchmark::RegisterBenchmark(("OpenSaveFile/" + name).c_str(), ThroughFiles, kind));
        each(benchmark::RegisterBenchmark(("CountPictures/" + name).c_str(), CountPictures, kind));
        benchmark::RegisterBenchmark(("PeakMemory/" + name).c_str(), PeakMemory, kind)->UseManualTime()->Iterations(1);
    }
    benchmark::RegisterBenchmark("TenOpensAndSaves/shapes-100x1500", TenOpens, 0)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("CopyPage/1500-shapes", CopyPage)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ClipboardCopyPage/1500-shapes", ClipboardCopyPage)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--open-only") == 0)
        return OpenOnly(argv[2]);
    wxInitializer wx;
    Register();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
