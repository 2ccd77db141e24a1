// Movies with sound written by the kit, played in Ruffle and read by the harness's tag listing
// and by ffmpeg: WAV and MP3 sounds started by StartSound, MP3 and PCM streams, and the silent
// ADPCM stream that keeps a movie in step with the sound clock.

#include "swfkit/AdpcmEncoder.h"
#include "swfkit/ControlRecords.h"
#include "swfkit/MovieContainer.h"
#include "swfkit/SoundReader.h"

#include "SoundFixtures.h"
#include "support/TestPaths.h"
#include "swfplayer/RuffleBatch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>

using namespace NSwfKit;
using quillo_test::CRuffleBatch;
using quillo_test::CSwfTagList;
using quillo_test::SMovieResult;
using swfkit_test::SoundFixture;

namespace {

constexpr float kFrameRate = 12;
// The sound clock of the silent stream runs at 5512.5 samples a second.
constexpr int kSilentSamplesPerBlock = static_cast<int>(5512.5 / kFrameRate);           // 459
constexpr int kSilentBufferBytes = static_cast<int>(kFrameRate + 5512.5 / kFrameRate);  // 471

CMovieContainer NewMovie()
{
    CMovieContainer movie(false, 90);
    movie.SetFrameSize(SRect{0, 0, 200 * 20, 150 * 20});
    movie.SetFrameRate(kFrameRate);
    movie.Add(std::make_shared<CFileAttributes>(CFileAttributes::kUseNetwork));
    movie.Add(std::make_shared<CSetBackgroundColor>(SColor{255, 255, 255, 255}));
    return movie;
}

void ShowFrames(CMovieContainer& movie, int frames)
{
    for (int i = 0; i < frames; ++i)
        movie.Add(std::make_shared<CShowFrame>());
}

// The sound defined and started on the first frame of a one-second movie.
CMovieContainer EventSoundMovie(const CSoundReader& reader)
{
    CMovieContainer movie = NewMovie();
    const int id = movie.NewIdentifier();
    movie.Add(reader.DefineSound(id));
    SSoundInfo info;
    info.syncNoMultiple = true;
    movie.Add(std::make_shared<CStartSound>(id, info));
    ShowFrames(movie, static_cast<int>(kFrameRate));
    return movie;
}

// The sound streamed at the movie's rate: the head, then one block a frame.
CMovieContainer StreamMovie(const CSoundReader& reader)
{
    CMovieContainer movie = NewMovie();
    const int samplesPerBlock = static_cast<int>(reader.SampleRate() / kFrameRate);
    movie.Add(reader.StreamHead(samplesPerBlock));
    for (uint32_t i = 0; i < reader.StreamBlockCount(samplesPerBlock); ++i) {
        movie.Add(reader.StreamBlock(i, samplesPerBlock));
        movie.Add(std::make_shared<CShowFrame>());
    }
    return movie;
}

// What the publisher makes to keep the movie in step: the ADPCM head for 459 samples a frame
// and, on every frame, the block of 471 bytes of 8-bit silence described as 459 samples.
CMovieContainer SilentStreamMovie(int frames)
{
    CMovieContainer movie = NewMovie();
    const SSoundFormat playback{kSoundPcm, kSoundRate5k, 0, 0};
    const SSoundFormat adpcm{kSoundAdpcm, kSoundRate5k, 1, 0};
    movie.Add(std::make_shared<CSoundStreamHead>(playback, adpcm, kSilentSamplesPerBlock));
    const std::vector<uint8_t> silence(kSilentBufferBytes, 128);
    CAdpcmEncoder encoder(5);
    encoder.Encode(
        SPcmSamples{SSoundFormat{}, static_cast<uint32_t>(kSilentSamplesPerBlock), silence.data(), silence.size()});
    const std::vector<uint8_t> block = encoder.Flush();
    for (int i = 0; i < frames; ++i) {
        movie.Add(std::make_shared<CSoundStreamBlock>(block));
        movie.Add(std::make_shared<CShowFrame>());
    }
    return movie;
}

// The listing reads the file cleanly and finds the kit's records in order, then the End.
void ExpectListedCleanly(const CMovieContainer& movie, const std::vector<uint8_t>& bytes, const std::string& name)
{
    const CSwfTagList list = CSwfTagList::Read(bytes);
    ASSERT_TRUE(list.Ok()) << name << "\n" << list.ProblemText();
    EXPECT_EQ(list.FrameCount(), movie.FrameCount()) << name;
    ASSERT_EQ(list.Tags().size(), movie.Records().size() + 1) << name;
    for (size_t i = 0; i < movie.Records().size(); ++i)
        EXPECT_EQ(list.Tags()[i].code, movie.Records()[i]->TagCode()) << name << " record " << i;
}

// The first audio stream of a movie as ffmpeg decodes it: signed 16-bit mono samples.
std::vector<int16_t> DecodeWithFfmpeg(const std::vector<uint8_t>& bytes)
{
    quillo_test::CScratchDir dir;
    const auto path = dir / "movie.swf";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::string command =
        "ffmpeg -nostdin -v error -i '" + path.string() + "' -ac 1 -f s16le -acodec pcm_s16le -";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        throw std::runtime_error("cannot start ffmpeg");
    std::vector<int16_t> samples;
    int16_t buffer[4096];
    for (size_t n; (n = fread(buffer, sizeof(int16_t), 4096, pipe)) > 0;)
        samples.insert(samples.end(), buffer, buffer + n);
    if (pclose(pipe) != 0)
        throw std::runtime_error("ffmpeg failed on the movie");
    return samples;
}

}  // namespace

TEST(SoundRuffle, SoundsAndStreamsPlayToTheirLastFrameWithoutAMessage)
{
    struct SMovie {
        std::string name;
        CMovieContainer movie;
    };
    std::vector<SMovie> movies;
    for (const char* file : {"tone-44k-16bit-mono.wav", "tone-22k-8bit-stereo.wav", "tone-48k-16bit-mono.wav",
                             "tone-44k-128k.mp3", "tone-22k-mpeg2.mp3", "tone-48k.mp3"}) {
        const auto bytes = SoundFixture(file);
        const CSoundReader reader(bytes.data(), bytes.size());
        movies.push_back({std::string("started ") + file, EventSoundMovie(reader)});
    }
    for (const char* file : {"tone-44k-128k.mp3", "tone-48k.mp3", "tone-22k-8bit-stereo.wav"}) {
        const auto bytes = SoundFixture(file);
        const CSoundReader reader(bytes.data(), bytes.size());
        movies.push_back({std::string("streamed ") + file, StreamMovie(reader)});
    }
    movies.push_back({"silent stream", SilentStreamMovie(12)});

    // One tab at a time. Played four at a time, Ruffle now and then restarts an MP3 stream at a
    // later block (its timeline falls behind the sound clock), and its new decoder warns that a
    // frame's bit reservoir reaches back into frames it never saw.
    CRuffleBatch batch;
    batch.SetParallel(1);
    for (const SMovie& m : movies) {
        const auto bytes = m.movie.Encode();
        ExpectListedCleanly(m.movie, bytes, m.name);
        batch.Add({m.name, bytes});
    }
    const auto results = batch.Run();
    ASSERT_EQ(results.size(), movies.size());
    for (size_t i = 0; i < results.size(); ++i) {
        const SMovieResult& r = results[i];
        EXPECT_TRUE(r.Ok()) << r.Report();
        ASSERT_TRUE(r.metadata) << r.name;
        EXPECT_EQ(r.metadata->frameCount, movies[i].movie.FrameCount()) << r.name;
    }
}

TEST(SoundRuffle, FfmpegHearsSilenceInTheSilentStreamAndAboutASecondOfTheMp3Stream)
{
    // ADPCM data carries no sample count: a decoder takes every code that fits, so the zero
    // bits that pad a block's last byte (6 of them, one more 5-bit code) may add a sample.
    const auto silent = DecodeWithFfmpeg(SilentStreamMovie(12).Encode());
    EXPECT_GE(silent.size(), 12u * kSilentSamplesPerBlock);
    EXPECT_LE(silent.size(), 12u * (kSilentSamplesPerBlock + 1));
    for (size_t i = 0; i < silent.size(); ++i)
        ASSERT_EQ(silent[i], 0) << "sample " << i;

    const auto bytes = SoundFixture("tone-44k-128k.mp3");
    const CSoundReader reader(bytes.data(), bytes.size());
    const auto tone = DecodeWithFfmpeg(StreamMovie(reader).Encode());
    const double seconds = tone.size() / 44100.0;
    EXPECT_GT(seconds, 0.95);
    EXPECT_LT(seconds, 1.1);
    int peak = 0;
    for (int16_t s : tone)
        peak = std::max(peak, std::abs(int(s)));
    EXPECT_GT(peak, 2000) << "the 440 Hz tone, not silence";
}
