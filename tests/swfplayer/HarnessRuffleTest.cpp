// The harness that plays movies in Ruffle: a hand-made movie loads with its metadata and colours,
// broken copies and missing traces are reported, clicks reach buttons, batches share one browser,
// and the shared player service serves batches side by side, or steps aside when it cannot.

#include "support/TestPaths.h"
#include "swfplayer/HandMadeMovies.h"
#include "swfplayer/RuffleBatch.h"

#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace quillo_test;
using namespace quillo_test::handmade;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

const SRgb kRed{255, 0, 0};
const SRgb kBlue{0, 0, 255};
const SRgb kGreen{0, 255, 0};
// Inside a flat colour Ruffle's colours are exact; the slack covers colour management only.
constexpr int kTolerance = 6;

std::string AllMessages(const SMovieResult& result)
{
    std::string text = result.panic;
    for (const auto& m : result.messages)
        text += "\n" + m.level + ": " + m.text;
    return text;
}

}  // namespace

TEST(HarnessRuffle, HandMadeMovieLoadsWithItsMetadataAndColours)
{
    const SMovieResult result = PlayMovie({"red stage, blue box", RedStageBlueBox()});
    ASSERT_TRUE(result.Ok()) << result.Report();
    ASSERT_TRUE(result.metadata);
    EXPECT_EQ(result.metadata->swfVersion, 8);
    EXPECT_EQ(result.metadata->width, 400);
    EXPECT_EQ(result.metadata->height, 300);
    EXPECT_DOUBLE_EQ(result.metadata->frameRate, 12.0);
    EXPECT_EQ(result.metadata->frameCount, 1);
    EXPECT_EQ(result.metadata->background, kRed);
    EXPECT_FALSE(result.metadata->actionScript3);
    EXPECT_EQ(result.stopFrame, 0);

    ASSERT_EQ(result.frame.Width(), 400);
    ASSERT_EQ(result.frame.Height(), 300);
    EXPECT_TRUE(PixelNear(result.frame, 20, 20, kRed, kTolerance));
    EXPECT_TRUE(PixelNear(result.frame, 200, 150, kBlue, kTolerance));
    // The box's edges lie on pixel borders: one pixel either side shows where the stage is drawn.
    EXPECT_TRUE(PixelNear(result.frame, 98, 150, kRed, kTolerance));
    EXPECT_TRUE(PixelNear(result.frame, 101, 150, kBlue, kTolerance));
    EXPECT_TRUE(PixelNear(result.frame, 298, 199, kBlue, kTolerance));
    EXPECT_TRUE(PixelNear(result.frame, 301, 201, kRed, kTolerance));
    EXPECT_TRUE(PixelNear(result.frame, 399, 299, kRed, kTolerance));
}

TEST(HarnessRuffle, BrokenCopiesAreReportedNotPassedSilently)
{
    const Bytes good = RedStageBlueBox();
    Bytes wrongLength = good;
    wrongLength[4] += 5;
    const Bytes cutInShape(good.begin(), good.begin() + 50);
    const Bytes notAMovie = {'<', 'h', 't', 'm', 'l', '>', ' ', 'n', 'o', 't', ' ', 'a', ' ', 'm', 'o', 'v', 'i', 'e'};

    CRuffleBatch batch;
    batch.Add({"wrong length", wrongLength});
    batch.Add({"cut in a tag", cutInShape});
    batch.Add({"not a movie", notAMovie});
    const auto results = batch.Run();
    ASSERT_EQ(results.size(), 3u);

    for (const auto& r : results) {
        EXPECT_FALSE(r.Ok()) << r.name;
        EXPECT_FALSE(r.structure.Ok()) << r.name;
        EXPECT_FALSE(r.stopReached) << r.name;
        EXPECT_THAT(r.Report(), HasSubstr(r.name + ": structure: ")) << r.name;
    }
    // Ruffle itself says something is wrong with each, each in its own way.
    EXPECT_THAT(AllMessages(results[0]), HasSubstr("SWF length doesn't match header"));
    EXPECT_THAT(results[0].Report(), HasSubstr("Ruffle WARN: SWF length doesn't match header"));
    EXPECT_THAT(AllMessages(results[1]), HasSubstr("Unexpected EOF"));
    EXPECT_THAT(results[2].panic, HasSubstr("not a valid SWF"));
    EXPECT_FALSE(results[2].metadata);
    EXPECT_THAT(results[2].Report(), HasSubstr("Ruffle panicked"));
}

TEST(HarnessRuffle, TraceOutputOfFrameActionsIsReportedInOrder)
{
    CRuffleBatch batch;
    batch.Add({"to the last frame", TracingFrames()});
    SMovieRequest second{"held at frame 1", TracingFrames()};
    second.stopFrame = 1;
    batch.Add(second);
    const auto results = batch.Run();

    // Held at its last frame, the movie runs each frame's actions once and never loops.
    ASSERT_TRUE(results[0].Ok()) << results[0].Report();
    EXPECT_THAT(results[0].traces, ElementsAre("frame 1", "frame 2", "frame 3"));
    EXPECT_TRUE(PixelNear(results[0].frame, 200, 150, kBlue, kTolerance));

    // Held at the middle frame, where the box is removed.
    ASSERT_TRUE(results[1].Ok()) << results[1].Report();
    EXPECT_THAT(results[1].traces, ElementsAre("frame 1", "frame 2"));
    EXPECT_TRUE(PixelNear(results[1].frame, 200, 150, kRed, kTolerance));
    EXPECT_EQ(results[1].metadata->swfVersion, 6);
    EXPECT_EQ(results[1].metadata->frameCount, 3);
}

TEST(HarnessRuffle, TwentyMoviesPlayInOneBrowserStart)
{
    // Twenty stages in different colours, every other one compressed, in a browser started for
    // the batch (not the shared service's, started once for many).
    CRuffleBatch batch;
    batch.SetOwnBrowser(true);
    std::vector<SRgb> colours;
    for (int i = 0; i < 20; ++i) {
        const SRgb colour{255 - 12 * i, 12 * i, 128};
        colours.push_back(colour);
        const Bytes movie = Finish(
            {Header(8, 1), kFileAttributes, Background(uint8_t(colour.r), uint8_t(colour.g), uint8_t(colour.b)),
             Box(1, 0, 0, 255), Place(1, 1), DoAction(TraceActions("movie " + std::to_string(i))), kShowFrame, kEnd});
        batch.Add({"movie " + std::to_string(i), i % 2 ? Compressed(movie) : movie});
    }
    const auto results = batch.Run();

    EXPECT_EQ(batch.Info().browserStarts, 1);
    EXPECT_EQ(batch.Info().ruffleVersion, "0.6.0");
    ASSERT_EQ(results.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        const auto& r = results[i];
        EXPECT_TRUE(r.Ok()) << r.Report();
        EXPECT_EQ(r.structure.Compressed(), i % 2 == 1) << r.name;
        EXPECT_THAT(r.traces, ElementsAre("movie " + std::to_string(i))) << r.name;
        EXPECT_TRUE(PixelNear(r.frame, 20, 20, colours[i], kTolerance)) << r.name;
        EXPECT_TRUE(PixelNear(r.frame, 200, 150, kBlue, kTolerance)) << r.name;
    }
}

TEST(HarnessRuffle, TheFirstMovieOfEachFreshTabShowsExactlyTheFrameAskedFor)
{
    // Twenty frames at 60 per second, each showing the box in a colour of its own (each channel
    // 12 apart from the next frame's, twice the tolerance): a capture one frame early or late
    // shows in the colour.
    constexpr int kFrames = 20;
    const auto colour = [](int frame) { return SRgb{10 + 12 * frame, 240 - 12 * frame, 60}; };
    Bytes movie = Header(8, kFrames);
    movie[17] = 60;  // frame rate 60.0 (8.8 fixed point, integer part second)
    for (const Bytes& part : {kFileAttributes, Background(0xFF, 0x00, 0x00)})
        movie.insert(movie.end(), part.begin(), part.end());
    for (int frame = 0; frame < kFrames; ++frame) {
        const SRgb c = colour(frame);
        const Bytes box = Box(uint8_t(frame + 1), uint8_t(c.r), uint8_t(c.g), uint8_t(c.b));
        movie.insert(movie.end(), box.begin(), box.end());
    }
    for (int frame = 0; frame < kFrames; ++frame) {
        if (frame > 0) {
            const Bytes removed = Remove(1);
            movie.insert(movie.end(), removed.begin(), removed.end());
        }
        for (const Bytes& part : {Place(uint8_t(frame + 1), 1), kShowFrame})
            movie.insert(movie.end(), part.begin(), part.end());
    }
    movie.insert(movie.end(), kEnd.begin(), kEnd.end());
    movie = Finish({movie});

    // Ten tabs, each opened for one movie: every movie is the first of a fresh page (the shared
    // service's tabs would have played movies before).
    constexpr int kTabs = 10;
    CRuffleBatch batch;
    batch.SetOwnBrowser(true);
    batch.SetParallel(kTabs);
    for (int i = 0; i < kTabs; ++i)
        batch.Add({"first movie of tab " + std::to_string(i), movie, 5 + i});
    const auto results = batch.Run();

    EXPECT_EQ(batch.Info().browserStarts, 1);
    ASSERT_EQ(results.size(), size_t(kTabs));
    for (int i = 0; i < kTabs; ++i) {
        const SMovieResult& r = results[i];
        ASSERT_TRUE(r.Ok()) << r.Report();
        ASSERT_TRUE(r.metadata);
        EXPECT_EQ(r.metadata->frameCount, kFrames);
        EXPECT_DOUBLE_EQ(r.metadata->frameRate, 60.0);
        EXPECT_EQ(r.stopFrame, 5 + i);
        EXPECT_TRUE(PixelNear(r.frame, 200, 150, colour(5 + i), kTolerance)) << r.name;
        EXPECT_TRUE(PixelNear(r.frame, 20, 20, kRed, kTolerance)) << r.name;
    }
}

TEST(HarnessRuffle, ClicksReachButtonsAndAreFollowedByACapture)
{
    SMovieRequest request{"button", ClickableBox()};
    request.clicks.push_back({20, 20, "", 3});           // beside the button: nothing happens
    request.clicks.push_back({200, 150, "clicked", 3});  // on it: its action runs
    const SMovieResult result = PlayMovie(request);

    ASSERT_TRUE(result.Ok()) << result.Report();
    EXPECT_EQ(result.metadata->swfVersion, 4);
    EXPECT_THAT(result.traces, ElementsAre("clicked"));
    ASSERT_EQ(result.afterClicks.size(), 2u);
    EXPECT_TRUE(PixelNear(result.frame, 200, 150, kBlue, kTolerance));
    EXPECT_TRUE(PixelNear(result.afterClicks[0], 200, 150, kBlue, kTolerance));
    // The pointer still rests on the button after the click: its "over" state is drawn.
    EXPECT_TRUE(PixelNear(result.afterClicks[1], 200, 150, kGreen, kTolerance));
    EXPECT_TRUE(PixelNear(result.afterClicks[1], 20, 20, kRed, kTolerance));
}

TEST(HarnessRuffle, MissingTraceAfterAClickIsAProblem)
{
    SMovieRequest request{"button", ClickableBox()};
    request.timeoutMilliseconds = 2000;
    request.clicks.push_back({20, 20, "clicked", 3});  // beside the button: no trace comes
    const SMovieResult result = PlayMovie(request);
    EXPECT_FALSE(result.Ok());
    EXPECT_THAT(result.Report(), HasSubstr("no trace containing \"clicked\" after the click at (20, 20)"));
}

namespace {

pid_t ServicePid(const std::filesystem::path& dir)
{
    pid_t pid = 0;
    std::ifstream(dir / "pid") >> pid;
    return pid;
}

}  // namespace

TEST(HarnessRuffle, TwoBatchesSideBySideShareOneStartOfTheService)
{
    CScratchDir scratch;
    const std::filesystem::path service = scratch / "service";
    // Two test programs' batches at once, each with a movie held early and one held at its end.
    const auto play = [&](CRuffleBatch& batch, std::vector<SMovieResult>& results, int first) {
        batch.SetServiceDir(service);
        batch.Add({"red stage", RedStageBlueBox()});
        batch.Add({"held at frame " + std::to_string(first), TracingFrames(), first});
        results = batch.Run();
    };
    CRuffleBatch one, two;
    std::vector<SMovieResult> oneResults, twoResults;
    std::thread side([&] { play(one, oneResults, 1); });
    play(two, twoResults, 2);
    side.join();
    const pid_t pid = ServicePid(service);

    for (const CRuffleBatch* batch : {&one, &two}) {
        EXPECT_TRUE(batch->Info().sharedService) << batch->Info().serviceProblem;
        EXPECT_EQ(batch->Info().ruffleVersion, "0.6.0");
    }
    // The service started its browser for whichever batch came first, and only once.
    EXPECT_EQ(one.Info().browserStarts + two.Info().browserStarts, 1);
    ASSERT_EQ(oneResults.size(), 2u);
    ASSERT_EQ(twoResults.size(), 2u);
    for (const auto* results : {&oneResults, &twoResults}) {
        for (const auto& r : *results)
            EXPECT_TRUE(r.Ok()) << r.Report();
        EXPECT_TRUE(PixelNear((*results)[0].frame, 20, 20, kRed, kTolerance));
        EXPECT_TRUE(PixelNear((*results)[0].frame, 200, 150, kBlue, kTolerance));
    }
    // Held at frame 1 the box is gone; at the last frame it is back.
    EXPECT_THAT(oneResults[1].traces, ElementsAre("frame 1", "frame 2"));
    EXPECT_TRUE(PixelNear(oneResults[1].frame, 200, 150, kRed, kTolerance));
    EXPECT_THAT(twoResults[1].traces, ElementsAre("frame 1", "frame 2", "frame 3"));
    EXPECT_TRUE(PixelNear(twoResults[1].frame, 200, 150, kBlue, kTolerance));

    // A later batch finds the same service and its running browser.
    CRuffleBatch three;
    std::vector<SMovieResult> threeResults;
    play(three, threeResults, 1);
    EXPECT_TRUE(three.Info().sharedService) << three.Info().serviceProblem;
    EXPECT_EQ(three.Info().browserStarts, 0);
    EXPECT_EQ(ServicePid(service), pid);
    EXPECT_TRUE(threeResults[1].Ok()) << threeResults[1].Report();
    EXPECT_THAT(threeResults[1].traces, ElementsAre("frame 1", "frame 2"));

    ASSERT_GT(pid, 0);
    StopRuffleService(service);
    EXPECT_NE(kill(pid, 0), 0) << "the service still runs";
}

TEST(HarnessRuffle, ABatchPlaysInABrowserOfItsOwnWhenTheServiceCannotBeHad)
{
    struct SCase {
        const char* what;
        // Prepares the scratch folder and names the service's folder in it.
        std::function<std::filesystem::path(const CScratchDir&)> prepare;
    };
    // A service that takes the job and ends before it answers (one that crashed while playing).
    std::thread fake;
    int listener = -1;
    const SCase cases[] = {
        {"a file where its folder should be",
         [](const CScratchDir& scratch) {
             std::ofstream(scratch / "taken") << "not a folder";
             return scratch / "taken" / "service";
         }},
        {"a socket name too long for the system (the service ends as it starts)",
         [](const CScratchDir& scratch) { return scratch / std::string(120, 'd'); }},
        {"a service that ends without an answer",
         [&](const CScratchDir& scratch) {
             const std::filesystem::path dir = scratch / "service";
             std::filesystem::create_directories(dir);
             listener = socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             const std::string name = (dir / "socket").string();
             name.copy(address.sun_path, sizeof address.sun_path - 1);
             EXPECT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
             EXPECT_EQ(listen(listener, 1), 0);
             fake = std::thread([&] {
                 const int connection = accept(listener, nullptr, nullptr);
                 char line[512];
                 ssize_t n = 0;
                 while (connection >= 0 && (n = read(connection, line, sizeof line)) > 0 &&
                        !std::memchr(line, '\n', static_cast<size_t>(n))) {
                 }
                 close(connection);
             });
             return dir;
         }},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CScratchDir scratch;
        CRuffleBatch batch;
        batch.SetServiceDir(c.prepare(scratch));
        batch.Add({"red stage, blue box", RedStageBlueBox()});
        const auto results = batch.Run();
        if (fake.joinable())
            fake.join();
        if (listener >= 0)
            close(listener);
        listener = -1;

        EXPECT_FALSE(batch.Info().sharedService);
        EXPECT_FALSE(batch.Info().serviceProblem.empty());
        EXPECT_EQ(batch.Info().browserStarts, 1);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_TRUE(results[0].Ok()) << results[0].Report();
        EXPECT_TRUE(PixelNear(results[0].frame, 20, 20, kRed, kTolerance));
        EXPECT_TRUE(PixelNear(results[0].frame, 200, 150, kBlue, kTolerance));
    }
}
