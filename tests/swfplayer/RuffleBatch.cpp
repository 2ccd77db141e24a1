/*
 * Plays SWF movies in Ruffle by handing a job to a Node tool and turning the tool's JSON report
 * and PNG captures into results for tests. A batch collects requests, and its run lays each movie
 * out in a scratch folder, writes one job for them together, and then reads the report back by
 * position. The job goes to a shared service over a Unix socket when a service folder is named,
 * and otherwise, or when that service cannot be had, to a tool process started for this batch
 * alone. Programs that use the same service folder share its socket, lock, pid and log files. A
 * separate path runs another tool for a single first visit to a page, without the service.
 */
#include "swfplayer/RuffleBatch.h"

#include "support/TestPaths.h"
#include "swfplayer/HandMadeMovies.h"
#include "swfplayer/StopAtFrame.h"

#include <algorithm>
#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <iterator>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The spawn calls take the child's environment as an argument; passing this on gives Node the
// variables of the test program.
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
    // A variable that is set but empty counts as unset, so the fallback applies to both.
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

// Gives an empty string when the file cannot be opened, so a missing log does not hide the error
// message it is appended to.
std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& file, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state too, so this one check also covers a
    // missing folder.
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

// Runs a program with its output (both streams) going to `log`; returns its exit status.
int RunProgram(const std::vector<std::string>& args, const fs::path& log)
{
    // The pointers lead into the strings of `args`, which must stay unchanged until the program
    // has been spawned.
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries these out in order: stream 1 must be opened on the log before stream 2 is
    // made a copy of it.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    // The result is itself the error number, with 0 for success, and the program is looked up in
    // PATH when its name has no slash.
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw std::runtime_error("cannot start " + args[0] + " (is Node.js installed? tools/setup.sh installs it)");
    int status = 0;
    // A signal handled by this program can interrupt the wait; only other errors mean that the
    // child is lost.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            throw std::runtime_error("lost track of " + args[0]);
    }
    // A child ended by a signal is reported as a shell would do it: signal 9 gives 137, which
    // cannot be mistaken for success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A connection to the Unix socket, or -1 when nothing listens there.
int ConnectTo(const fs::path& socketPath)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = socketPath.string();
    // The name and its closing null byte must both fit. A longer name is refused here, since
    // cutting it short would address a different socket.
    if (name.size() >= sizeof address.sun_path)
        return -1;
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    // This fails both when there is no socket file and when one was left behind by a service that
    // has ended, so callers treat the two alike.
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return fd;
    close(fd);
    return -1;
}

// Starts the player service in a session of its own (so that the browser, its child, can be ended
// with it as one process group), with its output added to service.log and no other file of ours
// open; returns its pid, or 0.
pid_t StartService(const fs::path& dir, const fs::path& tool)
{
    const std::vector<std::string> args = {EnvOr("QUILLO_NODE", "node"), tool.string(), "--serve",
                                           (dir / "socket").string()};
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const std::string log = (dir / "service.log").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // Appending keeps the output of earlier starts in the same folder, whereas the log of a single
    // run is emptied each time.
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // The service outlives the test program that started it, so an inherited file or pipe would
    // otherwise stay open for as long as the service runs.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // In a new session the child's pid is also its process group's id; StopRuffleService relies on
    // this when it signals the negative pid.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : 0;
}

// A connection to the service in `dir`, which is started when none listens there; -1 with the
// reason in `problem` when there is none to be had. The lock keeps two test programs that find
// no service at the same moment from starting two.
int ReachService(const fs::path& dir, const fs::path& tool, std::string& problem)
{
    std::error_code made;
    // A folder that exists already is no error here; a file standing in its place is, and is
    // reported through `made` without an exception.
    fs::create_directories(dir, made);
    if (made) {
        problem = "cannot make the folder " + dir.string() + ": " + made.message();
        return -1;
    }
    const fs::path socketPath = dir / "socket";
    // The first try is made without the lock, so batches that find a running service do not wait
    // for one another.
    int fd = ConnectTo(socketPath);
    if (fd >= 0)
        return fd;
    const int lock = open((dir / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock < 0) {
        problem = "cannot open " + (dir / "lock").string() + ": " + std::strerror(errno);
        return -1;
    }
    while (flock(lock, LOCK_EX) != 0 && errno == EINTR) {
    }
    // Another program may have started the service while this one waited for the lock, so look
    // again before starting a second.
    fd = ConnectTo(socketPath);
    if (fd < 0) {
        const pid_t pid = StartService(dir, tool);
        if (pid <= 0) {
            problem = "cannot start the service";
        } else {
            // Written only by the program that starts the service, and while it holds the lock, so
            // the file names the latest service started from here.
            std::ofstream(dir / "pid") << pid << "\n";
            // The service listens before it starts the browser: a minute is plenty.
            for (int wait = 0; wait < 1200 && fd < 0; ++wait) {
                int status = 0;
                // Without blocking, this returns 0 while the service runs and its pid once it has
                // ended. An early end is thus noticed within one 50 ms step and not after the
                // whole minute.
                if (waitpid(pid, &status, WNOHANG) == pid) {
                    problem = "the service ended as it started:\n" + ReadText(dir / "service.log");
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                fd = ConnectTo(socketPath);
            }
            // An empty `problem` means that the loop ran out of time: 1200 steps of 50 ms. An
            // early end has already filled it in.
            if (fd < 0 && problem.empty())
                problem = "the service did not listen on " + socketPath.string() + " within a minute";
        }
    }
    // Closing the file releases the lock. It is held until the service listens or has failed to,
    // so the next program in the queue finds the socket ready on its second look.
    close(lock);
    return fd;
}

// The outcome decides what Run does next: a finished job is read, a failed one throws, and an
// unavailable service leads to a browser of the batch's own.
struct SServiceAnswer {
    enum EKind { kDone, kFailed, kUnavailable } kind;
    std::string text;
};

// Sends the job to the service in `dir` and waits for its answer, at most `guardMs`: done, failed
// (the job went wrong as a run of its own would have: past its ceiling), or unavailable (the
// service could not be reached or failed itself; the batch can still be played on its own).
SServiceAnswer AskService(const fs::path& dir, const fs::path& tool, const fs::path& job, const fs::path& result,
                          double guardMs)
{
    std::string problem;
    const int fd = ReachService(dir, tool, problem);
    if (fd < 0)
        return {SServiceAnswer::kUnavailable, problem};
    // The message is one line. Json escapes line breaks within the paths, so the only real line
    // break is the one that ends the job.
    const std::string line = "{\"job\": " + Json(job.string()) + ", \"result\": " + Json(result.string()) + "}\n";
    for (size_t sent = 0; sent < line.size();) {
        // A send may take only part of the line, hence the loop. MSG_NOSIGNAL turns a closed
        // connection into an error return, where SIGPIPE would by default end the whole test
        // program.
        const ssize_t n = send(fd, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            close(fd);
            return {SServiceAnswer::kUnavailable, std::string("cannot send the job: ") + std::strerror(errno)};
        }
        sent += static_cast<size_t>(n);
    }
    using Clock = std::chrono::steady_clock;
    // The steady clock keeps the limit right even if the system's time is changed during a long
    // batch.
    const auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<int64_t>(guardMs));
    std::string answer;
    while (answer.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // Running out of time counts as failed and not as unavailable, so the batch is not played
        // a second time after such a long wait.
        if (left <= 0) {
            close(fd);
            return {SServiceAnswer::kFailed,
                    "no answer within " + std::to_string(static_cast<int64_t>(guardMs / 1000)) + " s"};
        }
        pollfd ready{fd, POLLIN, 0};
        // Waits at most a second at a time. A wait that ends with nothing to read, or is
        // interrupted, goes back to the deadline check.
        if (poll(&ready, 1, static_cast<int>(std::min<int64_t>(left, 1000))) <= 0)
            continue;
        char buffer[512];
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR)
            continue;
        // A closed or broken connection ends the reading; whatever arrived before it is judged
        // below.
        if (n <= 0)
            break;
        answer.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    // Keeps the first line only. When the connection closed before a line break came, the search
    // finds nothing and the whole text is kept.
    answer = answer.substr(0, answer.find('\n'));
    if (answer == "done")
        return {SServiceAnswer::kDone, ""};
    // The prefix has 8 characters, so "failed: out of time" yields "out of time".
    if (answer.rfind("failed: ", 0) == 0)
        return {SServiceAnswer::kFailed, answer.substr(8)};
    if (answer.empty())
        return {SServiceAnswer::kUnavailable, "the service closed the connection without an answer"};
    return {SServiceAnswer::kUnavailable, "the service answered \"" + answer + "\""};
}

// Reads "#rrggbb" only: "#ff8000" becomes 0xff8000 and is split into 255, 128 and 0. Text of
// another length, or without the "#", gives a default colour.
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
    // Entry 0 is the held frame and entry c + 1 the picture after click c.
    std::vector<fs::path> captures;
};

// The named child, or an empty tree (a reference that outlives the call, unlike a default argument).
const ptree& Child(const ptree& tree, const char* key)
{
    // Shared by all calls and never changed, so the returned reference stays valid for a loop over
    // it.
    static const ptree empty;
    const auto child = tree.get_child_optional(key);
    return child ? *child : empty;
}

// Copies one movie's part of the report into its result. A missing value takes its default and a
// missing list counts as empty. `result.afterClicks` must already have one entry per click, as Run
// arranges, because pictures are assigned into it by index.
void ReadMovieReport(const ptree& report, const SPlan& plan, SMovieResult& result)
{
    result.stopReached = report.get("stopReached", false);
    result.timedOut = report.get("timedOut", false);
    result.panic = report.get("panic", std::string());
    result.renderer = report.get("renderer", std::string());
    // The entries of a JSON array become children without names in the tree, so only the second
    // half of each pair is read.
    for (const auto& p : Child(report, "problems"))
        result.harnessProblems.push_back(p.second.data());
    for (const auto& m : Child(report, "messages"))
        result.messages.push_back({m.second.get("level", std::string()), m.second.get("text", std::string())});
    for (const auto& t : Child(report, "traces"))
        result.traces.push_back(t.second.data());
    // Without this part the metadata stays unset, which Ok treats as a failure and Report as a
    // movie that did not load.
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
    // The reported strings only tell whether a picture was taken; the file is read from the plan's
    // path at the same position. The double limit protects against a report with more captures
    // than were asked for.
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
            // An unreadable picture counts against this movie alone, and the others are still
            // read.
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
        // Characters other than letters, digits, "-" and "_" are replaced so that a name cannot
        // form a path: "red stage, blue box" is saved as "red_stage__blue_box-0.png".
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

// The request takes the file's name without its folder. A file that cannot be opened throws here,
// so it does not turn into an empty movie.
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
    // A single message from Ruffle is enough to fail, whatever its level. Reaching the stop is
    // required only when one was asked for.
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
    // After a panic the missed stop is left out, as the panic line already accounts for it. A
    // timeout is joined to the missed stop when there is one and gets a line of its own otherwise.
    if (stopFrame >= 0 && !stopReached && panic.empty())
        out << name << ": the movie never stood at frame " << stopFrame << (timedOut ? " (timed out)" : "") << "\n";
    else if (timedOut)
        out << name << ": timed out\n";
    for (const auto& p : harnessProblems)
        out << name << ": " << p << "\n";
    return out.str();
}

// The returned number is the movie's index in the results of the next Run.
size_t CRuffleBatch::Add(SMovieRequest request)
{
    m_requests.push_back(std::move(request));
    return m_requests.size() - 1;
}

// Results come back in the order of the requests. Trouble with one movie is recorded in its
// result, while a harness that cannot run, or whose report cannot be read, throws for the whole
// batch.
std::vector<SMovieResult> CRuffleBatch::Run()
{
    std::vector<SMovieRequest> requests;
    // Taking the requests out leaves the batch empty, so it can be filled again and a second Run
    // does not repeat these movies.
    requests.swap(m_requests);
    std::vector<SMovieResult> results(requests.size());
    if (requests.empty())
        return results;

    CScratchDir scratch;
    std::vector<SPlan> plans(requests.size());
    double allowanceMs = 0;  // the movies' allowances together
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
        // Reads the bytes as the caller gave them, before any stop is added, so the structure
        // problems belong to the caller's movie.
        result.structure = CSwfTagList::Read(request.bytes);
        result.afterClicks.resize(request.clicks.size());
        result.stopFrame = request.stopFrame;

        const bool ownPage = !request.page.empty() || !request.servedFolder.empty();
        std::vector<uint8_t> played = request.bytes;
        // A movie with a broken structure skips both branches and is played unchanged without a
        // stop marker, so that Ruffle's own complaints about it are collected too.
        if (ownPage && request.stopFrame != SMovieRequest::kNoStop) {
            result.harnessProblems.push_back("a movie played by a page of its own cannot be held at a frame");
        } else if (request.stopFrame != SMovieRequest::kNoStop && result.structure.Ok()) {
            const int frames = static_cast<int>(result.structure.FrameEnds().size());
            // Frames count from 0: the last of 3 is frame 2. A movie without frames gives -1,
            // which the range check below refuses.
            const int frame = request.stopFrame == SMovieRequest::kLastFrame ? frames - 1 : request.stopFrame;
            if (frame >= 0 && frame < frames) {
                played = StopAtFrame(request.bytes, frame, request.holdClips);
                plan.stopMarker = kStopMarker;
                // The result now holds the real index in place of the last-frame request; Report
                // and the time allowance below use it.
                result.stopFrame = frame;
            } else {
                result.harnessProblems.push_back("the movie has " + std::to_string(frames) + " frames: frame " +
                                                 std::to_string(request.stopFrame) + " cannot be held");
            }
        }
        // Each movie has a site of its own: the movie in its folder "m", its files around it.
        const fs::path site = scratch / ("site-" + std::to_string(i));
        fs::create_directories(site / "m");
        // Only the last part of the name is used, so the movie stays in "m" even when the name
        // contains folders.
        plan.movieFile = site / "m" / fs::path(request.movieFileName).filename();
        // With a served folder the movie comes from that folder: the request's bytes are not
        // written, and the structure is read again from the copied file.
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
            // The path is normalised before it is checked. "../a.txt" lands beside "m" and is
            // allowed, "../../a.txt" leaves the site and is refused, and so is a file that would
            // replace the movie.
            const fs::path target = (site / "m" / file.path).lexically_normal();
            const fs::path inside = target.lexically_relative(site);
            if (file.path.empty() || inside.empty() || *inside.begin() == ".." || target == plan.movieFile) {
                result.harnessProblems.push_back("the served file \"" + file.path + "\" lies outside the movie's site");
                continue;
            }
            fs::create_directories(target.parent_path());
            WriteBytes(target, file.bytes);
        }
        // One more than the clicks, for the held frame; this matches the order in which
        // ReadMovieReport hands the pictures out.
        for (size_t c = 0; c <= request.clicks.size(); ++c)
            plan.captures.push_back(scratch / ("frame-" + std::to_string(i) + "-" + std::to_string(c) + ".png"));

        // The stage size from the header when it reads; a common default when it does not.
        const CSwfTagList& s = result.structure;
        const bool sized = s.HeaderRead() && s.StageWidthPixels() > 0 && s.StageHeightPixels() > 0;
        const double frameRate = s.HeaderRead() && s.FrameRate() > 0 ? s.FrameRate() : 12.0;
        // Counts the frames from the first up to and including the held one: 3 for frame 2, and 0
        // when nothing is held.
        const int frames = plan.stopMarker.empty() ? 0 : result.stopFrame + 1;
        // Besides the fixed times, the held frame gets four times its playing time: 3 frames at 12
        // per second add 1000 ms. Each click may use the full timeout again. Rates below 1 count
        // as 1, so a tiny rate in a header cannot stretch the allowance without limit.
        allowanceMs += request.timeoutMilliseconds + 4.0 * frames * 1000 / std::max(frameRate, 1.0) +
                       double(request.timeoutMilliseconds) * double(request.clicks.size()) + request.settleMilliseconds;
        // Values that were not given are written as null and not as empty strings. The stage is
        // capped at 4096 pixels a side, and is 550 by 400 when the header gives no usable size.
        job << (i ? ",\n  " : "\n  ") << "{\"id\": " << Json(result.name) << ", \"site\": " << Json(site.string())
            << ", \"networking\": " << (request.files.empty() ? "\"none\"" : "\"internal\"")
            << ", \"movieFile\": " << Json(plan.movieFile.filename().string())
            << ", \"page\": " << (ownPage ? "true" : "false")
            << ", \"pageFile\": " << Json(request.servedFolder.empty() ? "page.html" : request.pageFileName)
            << ", \"ownFolder\": " << (request.servedFolder.empty() ? "false" : "true")
            << ", \"waitForTrace\": " << (request.waitForTrace.empty() ? "null" : Json(request.waitForTrace))
            << ", \"width\": " << (sized ? std::min(s.StageWidthPixels(), 4096) : 550)
            << ", \"height\": " << (sized ? std::min(s.StageHeightPixels(), 4096) : 400)
            << ", \"frameRate\": " << frameRate
            << ", \"stopMarker\": " << (plan.stopMarker.empty() ? "null" : Json(plan.stopMarker))
            << ", \"frames\": " << frames << ", \"timeoutMs\": " << request.timeoutMilliseconds
            << ", \"settleMs\": " << request.settleMilliseconds << ", \"capture\": " << Json(plan.captures[0].string())
            << ", \"clicks\": [";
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
    // What the tool allows the job at most (its ceiling, see play-movies.mjs): ten minutes and the
    // warm-up's allowance beyond the movies' own, shared among the tabs.
    const int lanes = std::max(1, std::min(m_parallel > 0 ? m_parallel : 4, static_cast<int>(requests.size())));
    // With 200000 ms of allowances on 4 lanes this comes to 720000 + 50000 = 770000 ms.
    const double ceilingMs = 600000 + 120000 + allowanceMs / lanes;

    const fs::path jobFile = scratch / "job.json";
    const fs::path reportFile = scratch / "report.json";
    const fs::path logFile = scratch / "node.log";
    {
        // The inner block closes the file, so the job is completely written before another process
        // reads it.
        std::ofstream out(jobFile);
        out << job.str();
    }
    const fs::path tool = SourceDir() / "tests" / "swfplayer" / "play-movies.mjs";
    // Starts afresh, so a batch that is run again does not carry over the service state or problem
    // of its previous run.
    m_info = SRuffleBatchInfo();
    // The shared service plays the batch when one is named; when it cannot be had, the batch is
    // played in a browser of its own, so that no test fails for the service's sake.
    // A batch that plays one movie at a time (the sound tests: a player that shares the processor
    // falls behind its sound clock and restarts a stream) keeps a browser of its own, as before.
    const fs::path serviceDir = m_ownBrowser || m_parallel == 1 ? fs::path()
                                : !m_serviceDir.empty()         ? m_serviceDir
                                                                : fs::path(EnvOr("QUILLO_RUFFLE_SERVICE_DIR", ""));
    if (!serviceDir.empty()) {
        // Waits two minutes beyond the tool's ceiling, which leaves time for the service's own
        // answer about a job that reached it.
        const SServiceAnswer answer = AskService(serviceDir, tool, jobFile, reportFile, ceilingMs + 120000);
        if (answer.kind == SServiceAnswer::kFailed)
            throw std::runtime_error("the Ruffle service could not play the batch: " + answer.text);
        // An answer of "done" without a report file is treated like an unavailable service, and
        // the batch is played again below.
        m_info.sharedService = answer.kind == SServiceAnswer::kDone && fs::exists(reportFile);
        if (!m_info.sharedService) {
            m_info.serviceProblem = answer.kind == SServiceAnswer::kDone ? "the service wrote no report" : answer.text;
            std::cerr << "Ruffle service in " << serviceDir.string() << ": " << m_info.serviceProblem
                      << "\nThe batch is played in a browser of its own.\n";
        }
    }
    if (!m_info.sharedService) {
        const int status =
            RunProgram({EnvOr("QUILLO_NODE", "node"), tool.string(), jobFile.string(), reportFile.string()}, logFile);
        if (status != 0 || !fs::exists(reportFile))
            throw std::runtime_error("the Ruffle harness failed (exit status " + std::to_string(status) +
                                     "); run tools/setup.sh to install Node packages and chromium.\n" +
                                     ReadText(logFile));
    }

    ptree report;
    try {
        boost::property_tree::read_json(reportFile.string(), report);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("the Ruffle harness wrote an unreadable report: ") + e.what());
    }
    // This counts the starts made for this job, so it is 0 when the service's browser was already
    // running.
    m_info.browserStarts = report.get("browserStarts", 0);
    m_info.browserVersion = report.get("browserVersion", std::string());
    m_info.ruffleVersion = report.get("ruffleVersion", std::string());
    size_t index = 0;
    // Movies are matched by position and not by their id, so the tool must report them in the
    // order of the job. Surplus entries are ignored.
    for (const auto& movie : Child(report, "movies")) {
        if (index >= results.size())
            break;
        ReadMovieReport(movie.second, plans[index], results[index]);
        ++index;
    }
    // A report that ends early leaves the remaining movies with a stated problem, so they cannot
    // pass unnoticed.
    for (; index < results.size(); ++index)
        results[index].harnessProblems.push_back("the harness reported nothing for this movie");
    SaveCaptures(results);
    return results;
}

// Ends the service and its browser together by signalling their process group, first politely and
// then, after about 10 seconds, by force. It returns quietly when there is nothing to stop.
void StopRuffleService(const fs::path& dir)
{
    pid_t pid = 0;
    std::ifstream(dir / "pid") >> pid;
    // A missing or unreadable pid file leaves 0 here, and signalling group 0 would hit the test
    // program's own group.
    if (pid <= 0 || kill(-pid, SIGTERM) != 0)
        return;
    for (int wait = 0; wait < 200; ++wait) {
        int status = 0;
        // Until it is collected, an ended child still answers to its pid, and the check below
        // would wait out the full time. For a service started by another program the call fails,
        // which does no harm.
        waitpid(pid, &status, WNOHANG);  // the service is a child of this program when it started it
        // Both must be gone: the browser's processes can outlast the service itself in the group.
        if (kill(pid, 0) != 0 && kill(-pid, 0) != 0)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(-pid, SIGKILL);
    waitpid(pid, nullptr, WNOHANG);
}

// One request gives exactly one result, so taking the front is valid. Exceptions from Run pass
// through to the test.
SMovieResult PlayMovie(SMovieRequest request)
{
    CRuffleBatch batch;
    batch.Add(std::move(request));
    return batch.Run().front();
}

// Puts the visit on one line, with the audio states before and after the click, followed by one
// line for each problem. It describes successful visits as well, unlike the movie report, which
// lists only what went wrong.
std::string SFirstVisitResult::Report() const
{
    std::string text = std::string(loaded ? "loaded" : "not loaded") + (overlayShown ? ", unmute notice shown" : "") +
                       (boxShown ? ", a box over the movie after the click" : "") +
                       (reached ? ", the click acted" : ", the click did not act") + "; audio before:";
    for (const auto& state : audioBefore)
        text += " " + state;
    text += ", after:";
    for (const auto& state : audioAfter)
        text += " " + state;
    for (const auto& problem : problems)
        text += "\n" + problem;
    return text;
}

// Runs its tool once for this visit, with files in a scratch folder of its own. Throws when the
// tool fails or its report cannot be read; what went wrong on the page itself is returned in the
// result.
SFirstVisitResult VisitForTheFirstTime(const SFirstVisit& visit)
{
    CScratchDir scratch;
    const fs::path jobFile = scratch / "job.json", reportFile = scratch / "report.json", logFile = scratch / "node.log";
    const fs::path before = scratch / "before.png", after = scratch / "after.png";
    {
        std::ofstream job(jobFile);
        job << "{\"chromium\": " << Json(EnvOr("QUILLO_CHROMIUM", "/usr/bin/chromium"))
            << ", \"folder\": " << Json(visit.folder.string()) << ", \"page\": " << Json(visit.page)
            << ", \"width\": " << visit.width << ", \"height\": " << visit.height
            << ", \"click\": {\"x\": " << visit.clickX << ", \"y\": " << visit.clickY
            << "}, \"probe\": {\"x\": " << visit.probeX << ", \"y\": " << visit.probeY << ", \"rgb\": ["
            << int(visit.probe.r) << ", " << int(visit.probe.g) << ", " << int(visit.probe.b)
            << "]}, \"timeoutMs\": " << visit.timeoutMilliseconds << ", \"before\": " << Json(before.string())
            << ", \"after\": " << Json(after.string()) << "}\n";
    }
    const fs::path tool = SourceDir() / "tests" / "swfplayer" / "first-visit.mjs";
    const int status =
        RunProgram({EnvOr("QUILLO_NODE", "node"), tool.string(), jobFile.string(), reportFile.string()}, logFile);
    if (status != 0 || !fs::exists(reportFile))
        throw std::runtime_error("the first-visit tool failed (exit status " + std::to_string(status) +
                                 "); run tools/setup.sh to install Node packages and chromium.\n" + ReadText(logFile));
    ptree report;
    try {
        boost::property_tree::read_json(reportFile.string(), report);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("the first-visit tool wrote an unreadable report: ") + e.what());
    }
    SFirstVisitResult result;
    result.loaded = report.get("loaded", false);
    result.overlayShown = report.get("overlayShown", false);
    result.boxShown = report.get("modalShown", false);
    result.reached = report.get("reached", false);
    const auto& states = Child(report, "audioStates");
    int which = 0;
    // The report holds a list of lists: the first is the audio before the click, and any later one
    // is added to the audio after it.
    for (const auto& list : states) {
        for (const auto& state : list.second)
            (which == 0 ? result.audioBefore : result.audioAfter).push_back(state.second.data());
        ++which;
    }
    for (const auto& problem : Child(report, "problems"))
        result.problems.push_back(problem.second.data());
    // The tool may end without taking a picture, and the image then keeps its default. A picture
    // that exists but cannot be read throws here, whereas a batch records it as a problem of the
    // movie.
    if (fs::exists(before))
        result.before = CFrameImage::FromPngFile(before);
    if (fs::exists(after))
        result.after = CFrameImage::FromPngFile(after);
    return result;
}

}  // namespace quillo_test
