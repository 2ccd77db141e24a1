#include "swfplayer/RuffleBatch.h"

#include "support/TestPaths.h"
#include "swfplayer/HandMadeMovies.h"
#include "swfplayer/StopAtFrame.h"

#include <algorithm>
#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>

extern char** environ;

namespace quillo_test {

namespace fs = std::filesystem;
using boost::property_tree::ptree;

namespace {

std::string Json(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

std::string EnvOr(const char* name, const std::string& fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& file, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

// Runs a program with its output (both streams) going to `log`; returns its exit status.
int RunProgram(const std::vector<std::string>& args, const fs::path& log)
{
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw std::runtime_error("cannot start " + args[0] + " (is Node.js installed? tools/setup.sh installs it)");
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            throw std::runtime_error("lost track of " + args[0]);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

SRgb ParseCssColour(const std::string& text)
{
    if (text.size() != 7 || text[0] != '#')
        return {};
    const long v = std::strtol(text.c_str() + 1, nullptr, 16);
    return {int((v >> 16) & 0xff), int((v >> 8) & 0xff), int(v & 0xff)};
}

// Plan for one movie: what is played and where its captures go.
struct SPlan {
    std::string stopMarker;  // empty: no stop action added
    fs::path movieFile;
    std::vector<fs::path> captures;
};

// The named child, or an empty tree (a reference that outlives the call, unlike a default argument).
const ptree& Child(const ptree& tree, const char* key)
{
    static const ptree empty;
    const auto child = tree.get_child_optional(key);
    return child ? *child : empty;
}

void ReadMovieReport(const ptree& report, const SPlan& plan, SMovieResult& result)
{
    result.stopReached = report.get("stopReached", false);
    result.timedOut = report.get("timedOut", false);
    result.panic = report.get("panic", std::string());
    result.renderer = report.get("renderer", std::string());
    for (const auto& p : Child(report, "problems"))
        result.harnessProblems.push_back(p.second.data());
    for (const auto& m : Child(report, "messages"))
        result.messages.push_back({m.second.get("level", std::string()), m.second.get("text", std::string())});
    for (const auto& t : Child(report, "traces"))
        result.traces.push_back(t.second.data());
    if (const auto meta = report.get_child_optional("metadata")) {
        SRuffleMetadata m;
        m.swfVersion = meta->get("swfVersion", 0);
        m.width = meta->get("width", 0);
        m.height = meta->get("height", 0);
        m.frameRate = meta->get("frameRate", 0.0);
        m.frameCount = meta->get("numFrames", 0);
        m.background = ParseCssColour(meta->get("backgroundColor", std::string()));
        m.actionScript3 = meta->get("isActionScript3", false);
        result.metadata = m;
    }
    std::vector<std::string> captured;
    for (const auto& c : Child(report, "captures"))
        captured.push_back(c.second.data());
    for (size_t i = 0; i < captured.size() && i < plan.captures.size(); ++i) {
        if (captured[i].empty())
            continue;
        try {
            CFrameImage image = CFrameImage::FromPngFile(plan.captures[i]);
            if (i == 0)
                result.frame = std::move(image);
            else
                result.afterClicks[i - 1] = std::move(image);
        } catch (const std::exception& e) {
            result.harnessProblems.push_back(e.what());
        }
    }
}

// With QUILLO_SWFPLAYER_SAVE naming a folder, every captured frame is also written there as
// "<movie name>-<n>.png" (n = 0 for the held frame, then one per click), for a person to look at.
void SaveCaptures(const std::vector<SMovieResult>& results)
{
    const std::string folder = EnvOr("QUILLO_SWFPLAYER_SAVE", "");
    if (folder.empty())
        return;
    fs::create_directories(folder);
    for (const auto& result : results) {
        std::string base = result.name;
        for (char& c : base)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_')
                c = '_';
        const auto save = [&](const CFrameImage& image, size_t n) {
            if (!image.Empty())
                image.SavePng(fs::path(folder) / (base + "-" + std::to_string(n) + ".png"));
        };
        save(result.frame, 0);
        for (size_t i = 0; i < result.afterClicks.size(); ++i)
            save(result.afterClicks[i], i + 1);
    }
}

}  // namespace

SMovieRequest SMovieRequest::FromFile(const fs::path& file, int stopFrame)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + file.string());
    return {file.filename().string(),
            std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), stopFrame};
}

bool SMovieResult::Ok() const
{
    return structure.Ok() && metadata && panic.empty() && messages.empty() && harnessProblems.empty() && !timedOut &&
           (stopFrame == SMovieRequest::kNoStop || stopReached);
}

std::string SMovieResult::Report() const
{
    std::ostringstream out;
    for (const auto& p : structure.Problems())
        out << name << ": structure: " << p << "\n";
    if (!panic.empty())
        out << name << ": Ruffle panicked: " << panic << "\n";
    else if (!metadata)
        out << name << ": Ruffle did not load the movie\n";
    for (const auto& m : messages)
        out << name << ": Ruffle " << m.level << ": " << m.text << "\n";
    if (stopFrame >= 0 && !stopReached && panic.empty())
        out << name << ": the movie never stood at frame " << stopFrame << (timedOut ? " (timed out)" : "") << "\n";
    else if (timedOut)
        out << name << ": timed out\n";
    for (const auto& p : harnessProblems)
        out << name << ": " << p << "\n";
    return out.str();
}

size_t CRuffleBatch::Add(SMovieRequest request)
{
    m_requests.push_back(std::move(request));
    return m_requests.size() - 1;
}

std::vector<SMovieResult> CRuffleBatch::Run()
{
    std::vector<SMovieRequest> requests;
    requests.swap(m_requests);
    std::vector<SMovieResult> results(requests.size());
    if (requests.empty())
        return results;

    CScratchDir scratch;
    std::vector<SPlan> plans(requests.size());
    // Every fresh tab first plays this small movie to its held frame (see play-movies.mjs).
    const fs::path warmUp = scratch / "warm-up.swf";
    WriteBytes(warmUp, StopAtFrame(handmade::RedStageBlueBox(), 0));
    std::ostringstream job;
    job << "{\"chromium\": " << Json(EnvOr("QUILLO_CHROMIUM", "/usr/bin/chromium"))
        << ",\n \"parallel\": " << m_parallel << ",\n \"warmUp\": {\"movie\": " << Json(warmUp.string())
        << ", \"width\": 400, \"height\": 300, \"stopMarker\": " << Json(kStopMarker) << "},\n \"movies\": [";
    for (size_t i = 0; i < requests.size(); ++i) {
        const SMovieRequest& request = requests[i];
        SMovieResult& result = results[i];
        SPlan& plan = plans[i];
        result.name = request.name.empty() ? "movie " + std::to_string(i) : request.name;
        result.structure = CSwfTagList::Read(request.bytes);
        result.afterClicks.resize(request.clicks.size());
        result.stopFrame = request.stopFrame;

        const bool ownPage = !request.page.empty() || !request.servedFolder.empty();
        std::vector<uint8_t> played = request.bytes;
        if (ownPage && request.stopFrame != SMovieRequest::kNoStop) {
            result.harnessProblems.push_back("a movie played by a page of its own cannot be held at a frame");
        } else if (request.stopFrame != SMovieRequest::kNoStop && result.structure.Ok()) {
            const int frames = static_cast<int>(result.structure.FrameEnds().size());
            const int frame = request.stopFrame == SMovieRequest::kLastFrame ? frames - 1 : request.stopFrame;
            if (frame >= 0 && frame < frames) {
                played = StopAtFrame(request.bytes, frame, request.holdClips);
                plan.stopMarker = kStopMarker;
                result.stopFrame = frame;
            } else {
                result.harnessProblems.push_back("the movie has " + std::to_string(frames) + " frames: frame " +
                                                 std::to_string(request.stopFrame) + " cannot be held");
            }
        }
        // Each movie has a site of its own: the movie in its folder "m", its files around it.
        const fs::path site = scratch / ("site-" + std::to_string(i));
        fs::create_directories(site / "m");
        plan.movieFile = site / "m" / fs::path(request.movieFileName).filename();
        if (!request.servedFolder.empty()) {
            std::error_code copied;
            fs::copy(request.servedFolder, site / "m", fs::copy_options::recursive, copied);
            if (copied)
                result.harnessProblems.push_back("the folder " + request.servedFolder.string() +
                                                 " cannot be served: " + copied.message());
            std::ifstream in(plan.movieFile, std::ios::binary);
            result.structure = CSwfTagList::Read(
                std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        } else {
            WriteBytes(plan.movieFile, played);
        }
        if (!request.page.empty())
            WriteBytes(site / "m" / "page.html", std::vector<uint8_t>(request.page.begin(), request.page.end()));
        for (const SServedFile& file : request.files) {
            const fs::path target = (site / "m" / file.path).lexically_normal();
            const fs::path inside = target.lexically_relative(site);
            if (file.path.empty() || inside.empty() || *inside.begin() == ".." || target == plan.movieFile) {
                result.harnessProblems.push_back("the served file \"" + file.path + "\" lies outside the movie's site");
                continue;
            }
            fs::create_directories(target.parent_path());
            WriteBytes(target, file.bytes);
        }
        for (size_t c = 0; c <= request.clicks.size(); ++c)
            plan.captures.push_back(scratch / ("frame-" + std::to_string(i) + "-" + std::to_string(c) + ".png"));

        // The stage size from the header when it reads; a common default when it does not.
        const CSwfTagList& s = result.structure;
        const bool sized = s.HeaderRead() && s.StageWidthPixels() > 0 && s.StageHeightPixels() > 0;
        job << (i ? ",\n  " : "\n  ") << "{\"id\": " << Json(result.name) << ", \"site\": " << Json(site.string())
            << ", \"networking\": " << (request.files.empty() ? "\"none\"" : "\"internal\"")
            << ", \"movieFile\": " << Json(plan.movieFile.filename().string())
            << ", \"page\": " << (ownPage ? "true" : "false")
            << ", \"pageFile\": " << Json(request.servedFolder.empty() ? "page.html" : request.pageFileName)
            << ", \"ownFolder\": " << (request.servedFolder.empty() ? "false" : "true")
            << ", \"waitForTrace\": " << (request.waitForTrace.empty() ? "null" : Json(request.waitForTrace))
            << ", \"width\": " << (sized ? std::min(s.StageWidthPixels(), 4096) : 550)
            << ", \"height\": " << (sized ? std::min(s.StageHeightPixels(), 4096) : 400)
            << ", \"frameRate\": " << (s.HeaderRead() && s.FrameRate() > 0 ? s.FrameRate() : 12.0)
            << ", \"stopMarker\": " << (plan.stopMarker.empty() ? "null" : Json(plan.stopMarker))
            << ", \"frames\": " << (plan.stopMarker.empty() ? 0 : result.stopFrame + 1)
            << ", \"timeoutMs\": " << request.timeoutMilliseconds << ", \"settleMs\": " << request.settleMilliseconds
            << ", \"capture\": " << Json(plan.captures[0].string()) << ", \"clicks\": [";
        for (size_t c = 0; c < request.clicks.size(); ++c) {
            const SStageClick& click = request.clicks[c];
            job << (c ? ", " : "") << "{\"x\": " << click.x << ", \"y\": " << click.y
                << ", \"waitForTrace\": " << (click.waitForTrace.empty() ? "null" : Json(click.waitForTrace))
                << ", \"waitFrames\": " << click.waitFrames
                << ", \"key\": " << (click.key.empty() ? "null" : Json(click.key))
                << ", \"capture\": " << Json(plan.captures[c + 1].string()) << "}";
        }
        job << "]}";
    }
    job << "\n]}\n";

    const fs::path jobFile = scratch / "job.json";
    const fs::path reportFile = scratch / "report.json";
    const fs::path logFile = scratch / "node.log";
    {
        std::ofstream out(jobFile);
        out << job.str();
    }
    const fs::path tool = SourceDir() / "tests" / "swfplayer" / "play-movies.mjs";
    const int status =
        RunProgram({EnvOr("QUILLO_NODE", "node"), tool.string(), jobFile.string(), reportFile.string()}, logFile);
    if (status != 0 || !fs::exists(reportFile))
        throw std::runtime_error("the Ruffle harness failed (exit status " + std::to_string(status) +
                                 "); run tools/setup.sh to install Node packages and chromium.\n" + ReadText(logFile));

    ptree report;
    try {
        boost::property_tree::read_json(reportFile.string(), report);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("the Ruffle harness wrote an unreadable report: ") + e.what());
    }
    m_info.browserStarts = report.get("browserStarts", 0);
    m_info.browserVersion = report.get("browserVersion", std::string());
    m_info.ruffleVersion = report.get("ruffleVersion", std::string());
    size_t index = 0;
    for (const auto& movie : Child(report, "movies")) {
        if (index >= results.size())
            break;
        ReadMovieReport(movie.second, plans[index], results[index]);
        ++index;
    }
    for (; index < results.size(); ++index)
        results[index].harnessProblems.push_back("the harness reported nothing for this movie");
    SaveCaptures(results);
    return results;
}

SMovieResult PlayMovie(SMovieRequest request)
{
    CRuffleBatch batch;
    batch.Add(std::move(request));
    return batch.Run().front();
}

}  // namespace quillo_test
