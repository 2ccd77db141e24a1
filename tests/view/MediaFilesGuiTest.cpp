// Sound and video files as Sound..., Video... and a dropped file add them, then publish and export
// them: a refused file is named with its reason, a cut one is taken with a word, and long sounds
// and videos whose headers claim huge pictures cost what their data are worth.

#include "ViewTestKit.h"

#include "model/items/LuSoundItem.h"
#include "model/items/LuVideoItem.h"
#include "model/owners/LuDocRoot.h"
#include "model/store/PropId.h"
#include "publish/movie/SwfPublish.h"
#include "publish/video/VideoExport.h"
#include "resources/CommandIds.h"
#include "support/MediaFiles.h"
#include "support/PeakMemory.h"
#include "support/TestPaths.h"
#include "swfwriters/SwfWriters.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>

namespace media_files_gui_test {

using namespace quillo_test;
namespace fs = std::filesystem;

namespace {

constexpr uint64_t kMiB = uint64_t(1) << 20;
// 2 hours at 22,050 Hz, mono, 16 bits: 318 MB of samples.
constexpr uint64_t kTwoHoursBytes = uint64_t(2) * 3600 * 22050 * 2;
// 36 hours at 1,000 Hz, stereo, 16 bits: 494 MiB, under what a file may be; 5.5 times that as
// the movie would hold it at 5,512 Hz.
constexpr uint64_t kThirtySixHoursBytes = uint64_t(36) * 3600 * 1000 * 4;

class MediaFilesTest : public CViewTest {
protected:
    void SetUp() override
    {
        CViewTest::SetUp();
        if (HasFatalFailure())
            return;
        StartSwfWriters();
    }
    std::string Result(const CMainView::AddResult& r) const { return r ? r->utf8_string() : "added"; }
    // The items of the page of that class.
    template <class T>
    int Count() const
    {
        int n = 0;
        for (int i = 0; i < page->GetItemCount(); ++i)
            n += std::dynamic_pointer_cast<T>(page->GetItemAt(i)) != nullptr;
        return n;
    }
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        WriteFileBytes(dir / name, bytes);
        return (dir / name).string();
    }
    // A sound item holding the file's bytes, put on the page as an opened document holds it:
    // past the checks of Sound....
    void PlaceSound(const fs::path& path)
    {
        auto sound = CLuSoundItem::New();
        auto bytes = ReadFileBytes(path);
        sound->TakeData(std::move(bytes));
        page->PushBackItem(sound);
        d.Root()->NotifyDocRoot();
    }
    // The page a short page of frames, whatever its items last.
    void ShortPage(int frames)
    {
        page->Set(NPropId::ip_AutomaticLifeTime, false);
        page->SetFrameCount(frames);
    }
    // Publishes the document; the failure, or "published".
    std::string Publish(const std::string& name)
    {
        CSwfPublish publish(-1, -1, nullptr);
        const bool done = publish.Publish((dir / name).string(), d.Root(), d.Root(), 90, 0, nullptr);
        return done ? "published" : publish.GetFailure().utf8_string();
    }

    CScratchDir dir;
};

std::vector<uint8_t> Wav(uint32_t rate, int channels, int bits, uint64_t dataBytes)
{
    const CScratchDir scratch;
    WriteSparseWav(scratch / "w.wav", rate, channels, bits, dataBytes);
    return ReadFileBytes(scratch / "w.wav");
}

// The peak above what the process held before the step, in MiB.
uint64_t GrowthMiB(const CPeakSince& peak)
{
    return peak.GrowthKibibytes() * 1024 / kMiB;
}

}  // namespace

TEST_F(MediaFilesTest, ARefusedSoundOrVideoIsNamedWithItsReasonAndACutOneIsTakenWithAWord)
{
    std::vector<uint8_t> noise;
    for (uint32_t x = 99, i = 0; i < 4000; ++i) {
        x = x * 1103515245u + 12345u;
        noise.push_back(static_cast<uint8_t>(x >> 16));
    }
    const std::vector<uint8_t> flv = MakeFlv(dir.Path(), 320, 240, 1.0);
    const std::vector<uint8_t> mp3 = MakeMp3(dir.Path(), 1.0);
    std::vector<uint8_t> float32 = Wav(22050, 1, 16, 100);
    float32[20] = 3;  // the format tag: IEEE float
    float32[34] = 32;
    std::vector<uint8_t> claims4Gb = Wav(22050, 1, 16, 44100);
    for (int i = 40; i < 44; ++i)
        claims4Gb[size_t(i)] = 0xFF;  // the data chunk's size
    std::vector<uint8_t> id3 = {'I', 'D', '3', 4, 0, 0, 0x7F, 0x7F, 0x7F, 0x7F};
    id3.insert(id3.end(), mp3.begin(), mp3.end());
    WriteSparseWav(dir / "long.wav", 1000, 2, 16, kThirtySixHoursBytes);
    WriteSparseWav(dir / "deep-long.wav", 22050, 2, 24, uint64_t(480) << 20);
    fs::resize_file(Write("large.wav", {}), uint64_t(600) << 20);
    Write("empty.mp3", {});

    const auto at = [this](const std::string& name) { return (dir / name).string(); };
    struct SCase {
        SCase(std::string f, bool v, std::string r, std::string n = {})
            : file(std::move(f)), video(v), result(std::move(r)), note(std::move(n))
        {
        }
        std::string file;
        bool video;
        std::string result;
        std::string note;  // the word on a file taken
    };
    const SCase cases[] = {
        {Write("six.wav", Wav(22050, 6, 16, 120)), false,
         "The sound [" + at("six.wav") + "] is not added: it has 6 channels, and a sound may have 1 or 2."},
        {Write("slow.wav", Wav(999, 1, 16, 100)), false,
         "The sound [" + at("slow.wav") +
             "] is not added: its rate of 999 samples a second is below the 1000 a sound "
             "needs."},
        {Write("deep.wav", Wav(22050, 1, 24, 120)), false,
         "The sound [" + at("deep.wav") +
             "] is not added: its samples are of 24 bits, and a WAV sound's samples must be of 8 or 16 bits."},
        {at("deep-long.wav"), false,
         "The sound [" + at("deep-long.wav") +
             "] is not added: its samples are of 24 bits, and a WAV sound's samples must be of 8 or 16 bits."},
        {Write("float.wav", float32), false,
         "The sound [" + at("float.wav") +
             "] is not added: its WAV data are compressed, and only uncompressed (PCM) WAV sounds can be added."},
        {Write("noise.wav", noise), false,
         "The file [" + at("noise.wav") + "] is not added as a sound: it is neither a WAV nor an MP3 sound."},
        {Write("tagged.mp3", id3), false,
         "The sound [" + at("tagged.mp3") +
             "] is damaged: its headers claim more than the file holds, so it cannot be added."},
        {Write("silent.wav", Wav(22050, 1, 16, 0)), false,
         "The sound [" + at("silent.wav") + "] is not added: it holds no samples."},
        {at("empty.mp3"), false, "The sound [" + at("empty.mp3") + "] could not be read."},
        {at("large.wav"), false,
         "The sound [" + at("large.wav") +
             "] is not added: the file is larger than 512 MB, the most a sound file may "
             "be."},
        {at("long.wav"), false,
         "The sound [" + at("long.wav") +
             "] is not added: it plays 36:00:00, too long for a movie. Its samples in the movie would take more than "
             "512 MB."},
        {Write("claims.wav", claims4Gb), false, "added",
         "The sound [" + at("claims.wav") +
             "] is cut short: its data end before its headers say. It is added as far as it plays: 0:00:01."},
        {Write("cut.mp3", std::vector<uint8_t>(mp3.begin(), mp3.end() - 100)), false, "added",
         "The sound [" + at("cut.mp3") +
             "] is cut short: its data end before its headers say. It is added as far as it plays: 0:00:01."},
        {Write("huge.flv", ClaimPictureSize(ClaimMetadataSize(flv, 16000, 16000), 16000, 16000)), true,
         "The video [" + at("huge.flv") +
             "] is not added: its frames are 16000 × 16000 pixels, larger than the largest page (2880 × 2880)."},
        {Write("claims.flv", ClaimPictureSize(flv, 2000, 2000)), true,
         "The video [" + at("claims.flv") +
             "] is damaged: its frames claim 2000 × 2000 pixels, more than their data hold, so it cannot be added."},
        {Write("noise.flv", noise), true,
         "The file [" + at("noise.flv") +
             "] is not added as a video: it is not an FLV video whose frames Quillo can read."},
        {Write("cut.flv", CutInLastTag(flv)), true, "added",
         "The video [" + at("cut.flv") +
             "] is cut short: its data end inside a frame. It is added as far as it plays: 11 frames."},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.file);
        prompts.messages.clear();
        const int before = page->GetItemCount();
        const CPeakSince adding(::getpid());
        // As Sound... and Video... add it.
        const CMainView::AddResult result = c.video ? d.view->AddVideoAsItem(page, c.file, cid_item_newvideo)
                                                    : d.view->AddSoundAsItem(page, c.file, cid_item_newsound);
        EXPECT_EQ(Result(result), c.result);
        // A WAV refused for its headers or a file for its size is not read: the long ones cost
        // a few pages, not their hundreds of MiB.
        if (!c.video && c.result != "added" && adding.Reset()) {
            EXPECT_LE(GrowthMiB(adding), 16u);
        }
        EXPECT_EQ(page->GetItemCount(), before + (c.result == "added"));
        EXPECT_EQ(prompts.messages, c.note.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.note});
        if (c.result == "added") {
            d.doc->GetCommandProcessor()->Undo();  // a page holds one video
            continue;
        }
        // As a dropped file: the same reason.
        EXPECT_EQ(Result(d.view->AddFileObjectAsItem(page, {0, 0}, c.file, 0)), c.result);
    }
}

// The 2-hour WAV is added, published and exported within a bound of its samples: the document
// takes the file's bytes over (no second copy), and the movie's writer streams them from there
// into the file (no copy of the sound, no whole movie in memory, none deflated in memory). The 36-hour WAV is refused
// at Sound... with its length before it is read, and a document that holds one fails to publish with
// that reason.
TEST_F(MediaFilesTest, LongSoundsCostTheirSamplesWhenAddedPublishedAndExported)
{
    WriteSparseWav(dir / "two-hours.wav", 22050, 1, 16, kTwoHoursBytes);
    WriteSparseWav(dir / "long.wav", 1000, 2, 16, kThirtySixHoursBytes);
    const uint64_t samples = kTwoHoursBytes / kMiB;  // 302 MiB
    d.Root()->Set(NPropId::ip_Compress, true);
    ShortPage(12);
    {
        const CPeakSince adding(::getpid());
        if (!adding.Reset())
            GTEST_SKIP() << adding.Why();
        ASSERT_EQ(Result(d.view->AddSoundAsItem(page, (dir / "two-hours.wav").string(), cid_item_newsound)), "added");
        std::cout << "2-hour WAV added: peak +" << GrowthMiB(adding) << " MiB\n";
        EXPECT_LE(GrowthMiB(adding), samples + 64);
    }
    ShortPage(12);
    {
        const CPeakSince publishing(::getpid());
        EXPECT_EQ(Publish("two-hours.swf"), "published");
        std::cout << "2-hour WAV published: peak +" << GrowthMiB(publishing) << " MiB\n";
        // Pieces of the file: the samples are written from the document's own bytes.
        EXPECT_LE(GrowthMiB(publishing), 64u);
        EXPECT_GT(fs::file_size(dir / "two-hours.swf"), 0u);
    }
    {
        const CPeakSince exporting(::getpid());
        EXPECT_TRUE(ExportVideo(nullptr, d.Root(), (dir / "two-hours.mov").string(), 1'000'000));
        std::cout << "2-hour WAV exported: peak +" << GrowthMiB(exporting) << " MiB\n";
        EXPECT_LE(GrowthMiB(exporting), 512u);
    }
    {
        const CPeakSince adding(::getpid());
        EXPECT_EQ(Result(d.view->AddSoundAsItem(page, (dir / "long.wav").string(), cid_item_newsound)),
                  "The sound [" + (dir / "long.wav").string() +
                      "] is not added: it plays 36:00:00, too long for a movie. Its samples in the movie would take "
                      "more than 512 MB.");
        std::cout << "36-hour WAV refused: peak +" << GrowthMiB(adding) << " MiB\n";
        // Its headers are weighed where the file lies: it is not read.
        EXPECT_LE(GrowthMiB(adding), 16u);
    }
    EXPECT_EQ(Count<CLuSoundItem>(), 1);
    PlaceSound(dir / "long.wav");
    ShortPage(12);
    {
        const CPeakSince publishing(::getpid());
        EXPECT_EQ(Publish("long.swf"),
                  "A sound of the document plays 36:00:00, too long for a movie: its samples in the movie would take "
                  "more than 512 MB. Shorten the sound or remove it, then publish again.");
        std::cout << "36-hour WAV published: peak +" << GrowthMiB(publishing) << " MiB\n";
        EXPECT_LE(GrowthMiB(publishing), 64u);
        EXPECT_FALSE(fs::exists(dir / "long.swf"));
    }
}

// A 320 × 240 video whose picture header and metadata claim 16,000 × 16,000, in a document that
// holds it (as an opened one may): its frames are not decoded at the size claimed, and exporting
// and publishing the document stay far within a GiB.
TEST_F(MediaFilesTest, AVideoWhoseHeadersClaimAHugePictureIsNotDecodedAtThatSize)
{
    const std::vector<uint8_t> flv =
        ClaimPictureSize(ClaimMetadataSize(MakeFlv(dir.Path(), 320, 240, 1.0), 16000, 16000), 16000, 16000);
    auto video = CLuVideoItem::New();
    video->TakeData(std::vector<uint8_t>(flv));
    ASSERT_TRUE(video->SetVideoInfo());
    video->SetSize({320, 240});
    video->Set(NPropId::ip_LifeTime, 6);
    page->PushBackItem(video);
    d.Root()->NotifyDocRoot();
    ShortPage(6);
    {
        const CPeakSince exporting(::getpid());
        if (!exporting.Reset())
            GTEST_SKIP() << exporting.Why();
        EXPECT_TRUE(ExportVideo(nullptr, d.Root(), (dir / "huge.mov").string(), 1'000'000));
        std::cout << "video claiming 16000 x 16000 exported: peak +" << GrowthMiB(exporting) << " MiB\n";
        EXPECT_LE(GrowthMiB(exporting), 512u);
    }
    {
        const CPeakSince publishing(::getpid());
        EXPECT_EQ(Publish("huge.swf"), "published");
        EXPECT_LE(GrowthMiB(publishing), 128u);
    }
}

}  // namespace media_files_gui_test
