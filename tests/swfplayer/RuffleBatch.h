#pragma once
// Plays movies in Ruffle, today's independent Flash player, inside Debian's headless Chromium and
// hands back what the player made of each: its metadata, its warnings, errors or panic, the
// trace output and the frames it drew. Every movie added to a batch is played in one browser
// start, so a test suite can check many movies at little cost. When QUILLO_RUFFLE_SERVICE_DIR
// names a folder (tools/test-env.sh sets one), the batches of every test program share one
// browser and its warmed tabs, a service started by the first batch (see README.md).
//
//   CRuffleBatch batch;
//   batch.Add({"red stage", bytes});                 // held at its last frame
//   const auto results = batch.Run();
//   EXPECT_TRUE(results[0].Ok()) << results[0].Report();
//   EXPECT_TRUE(PixelNear(results[0].frame, 20, 20, {255, 0, 0}, 8));
//
// A movie is held at the requested frame by a stop action the harness adds (see StopAtFrame.h),
// so a frame image shows exactly that frame. The structure of every movie is also checked with
// the independent tag listing, since Ruffle plays many broken files without a word.

#include "swfplayer/FrameImage.h"
#include "swfplayer/SwfTagList.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quillo_test {

// A click at stage pixel (x, y) once the movie has stopped; a frame is captured after it.
// With a key, the click only gives the player the keyboard focus (choose a spot where it
// does nothing else), then the key is pressed and released.
struct SStageClick {
    int x = 0;
    int y = 0;
    // Wait until a trace line containing this text appears; when empty, wait `waitFrames` frames
    // of the movie's rate instead.
    std::string waitForTrace;
    int waitFrames = 3;
    // A browser key name: "a", "A" (with Shift), "Enter", "ArrowLeft", ...
    std::string key = std::string();
};

// A file served beside the movie, by its path relative to the movie's folder ("info.txt",
// "images/a.jpg", "../other.swf": one level above the movie's folder is served too).
struct SServedFile {
    std::string path;
    std::vector<uint8_t> bytes;
};

struct SMovieRequest {
    static constexpr int kLastFrame = -1;  // hold the movie at its last frame
    static constexpr int kNoStop = -2;     // play it unchanged and capture after settleMilliseconds

    SMovieRequest() = default;
    SMovieRequest(std::string movieName, std::vector<uint8_t> movie, int frame = kLastFrame)
        : name(std::move(movieName)), bytes(std::move(movie)), stopFrame(frame)
    {
    }

    std::string name;            // names the movie in failure messages
    std::vector<uint8_t> bytes;  // the SWF file
    int stopFrame = kLastFrame;  // 0-based frame to hold, or one of the two above
    // Hold every movie clip on stage too, nested ones included, at the frame it had reached
    // when the movie stood still (clips otherwise go on playing until the capture).
    bool holdClips = false;
    std::vector<SStageClick> clicks;
    // Files the movie may load (with these, the movie is allowed to reach them over the
    // network); the movie's own relative addresses resolve against its folder.
    std::vector<SServedFile> files;
    // When not empty, the held frame is captured only once a trace line containing this text
    // has appeared (for movies that load files first).
    std::string waitForTrace;
    // When not empty, this HTML page plays the movie instead of the harness's own player: it is
    // served as "page.html" in the movie's folder, with the movie beside it as movieFileName.
    // The page loads Ruffle itself ("/ruffle/ruffle.js"), whose polyfill turns its OBJECT or
    // EMBED element into the player; the capture starts at the page's top-left corner. The
    // harness cannot follow such a player's trace output, so the movie plays unchanged: ask for
    // kNoStop.
    std::string page;
    std::string movieFileName = "movie.swf";
    // When not empty, this folder is served as it stands as the movie's folder (bytes and files
    // are then not used: the movie is movieFileName in it) and its page pageFileName plays the
    // movie, loading Ruffle the way it says, as from any web server; only that folder is served
    // to it, and every address the page asks for outside it, or that it lacks, is a harness
    // problem. The movie plays unchanged: ask for kNoStop.
    std::filesystem::path servedFolder;
    std::string pageFileName;
    int settleMilliseconds = 1000;  // how long an unstoppable movie plays before the capture
    // How long the player may go without progress (the movie fetched, its header read, a trace
    // line, the held frame reached) before the movie counts as stuck; a movie also has this long
    // plus four times the playing time of the frames up to the held one. Each click step has it
    // for its trace. A movie that Ruffle cannot play fails at once with Ruffle's message.
    int timeoutMilliseconds = 60000;

    static SMovieRequest FromFile(const std::filesystem::path& file, int stopFrame = kLastFrame);
};

// What Ruffle read from the movie's header.
struct SRuffleMetadata {
    int swfVersion = 0;
    int width = 0;
    int height = 0;
    double frameRate = 0;
    int frameCount = 0;
    SRgb background;
    bool actionScript3 = false;
};

struct SRuffleMessage {
    std::string level;  // "WARN" or "ERROR"
    std::string text;
};

struct SMovieResult {
    std::string name;
    CSwfTagList structure;                      // the independent reading of the file
    std::optional<SRuffleMetadata> metadata;    // none when Ruffle could not load the movie
    std::string panic;                          // Ruffle's failure screen, if it showed one
    std::vector<SRuffleMessage> messages;       // Ruffle's warnings and errors while playing
    std::vector<std::string> traces;            // the movie's trace output, in order
    int stopFrame = SMovieRequest::kLastFrame;  // the frame held, resolved (kNoStop when none)
    bool stopReached = false;                   // the movie stood at stopFrame when captured
    bool timedOut = false;
    std::vector<std::string> harnessProblems;  // what kept the harness from doing as asked
    CFrameImage frame;                         // the held frame (or the frame after settling)
    std::vector<CFrameImage> afterClicks;      // one per click, in order
    std::string renderer;                      // Ruffle's renderer, e.g. "wgpu-webgl"

    // True when the structure reads cleanly, Ruffle loaded the movie without a warning, error or
    // panic, the requested frame was reached and every requested step was done.
    bool Ok() const;
    // Everything that keeps Ok() false, one line each; empty when Ok().
    std::string Report() const;
};

struct SRuffleBatchInfo {
    int browserStarts = 0;  // browsers started for this batch (0: it used the service's running one)
    std::string browserVersion;
    std::string ruffleVersion;
    bool sharedService = false;  // the batch was played by the shared service
    std::string serviceProblem;  // why a batch meant for the service was played on its own
};

class CRuffleBatch {
public:
    // Returns the movie's index in Run()'s results.
    size_t Add(SMovieRequest request);
    size_t Size() const { return m_requests.size(); }

    // Plays every movie added since the last run in one browser start and empties the batch.
    // Throws std::runtime_error when the harness itself cannot run (no Node.js, no browser, no
    // Node packages); a movie that fails to play is reported in its result instead.
    std::vector<SMovieResult> Run();
    const SRuffleBatchInfo& Info() const { return m_info; }

    // How many movies play at the same time, each in its own tab. A batch of one at a time plays
    // in a browser of its own, never the shared service's.
    void SetParallel(int tabs) { m_parallel = tabs; }
    // Plays the batch in a browser started for it, with tabs of its own, even when a shared
    // service is named.
    void SetOwnBrowser(bool own) { m_ownBrowser = own; }
    // The shared service's folder (its socket, lock, pid and log) in place of
    // QUILLO_RUFFLE_SERVICE_DIR's.
    void SetServiceDir(std::filesystem::path dir) { m_serviceDir = std::move(dir); }

private:
    std::vector<SMovieRequest> m_requests;
    SRuffleBatchInfo m_info;
    int m_parallel = 4;
    bool m_ownBrowser = false;
    std::filesystem::path m_serviceDir;
};

// Ends the shared service whose folder this is (its whole process group, browser included) and
// waits until it is gone; does nothing when none runs there.
void StopRuffleService(const std::filesystem::path& dir);

// Plays one movie on its own.
SMovieResult PlayMovie(SMovieRequest request);

// A first-time visitor's visit to a page in a folder served as it stands (first-visit.mjs): a new
// browser with the browser's own autoplay rules, one click once the page's player has drawn its
// movie, then a wait until the probe point shows the colour.
struct SFirstVisit {
    std::filesystem::path folder;
    std::string page;  // the page's file name in the folder
    int width = 800, height = 600;
    int clickX = 0, clickY = 0;
    int probeX = 0, probeY = 0;
    SRgb probe;
    int timeoutMilliseconds = 60000;
};

struct SFirstVisitResult {
    bool loaded = false;                               // the page's player loaded its movie and drew it
    bool overlayShown = false;                         // Ruffle's "Click to unmute" lay over the movie before the click
    bool boxShown = false;                             // one of Ruffle's boxes lay over the movie after the click
    std::vector<std::string> audioBefore, audioAfter;  // the page's audio contexts' states
    bool reached = false;                              // the probe showed the colour after the click
    std::vector<std::string> problems;
    CFrameImage before, after;  // the page before the click and once the wait ended

    std::string Report() const;
};

// Throws std::runtime_error when the tool itself cannot run.
SFirstVisitResult VisitForTheFirstTime(const SFirstVisit& visit);

}  // namespace quillo_test
