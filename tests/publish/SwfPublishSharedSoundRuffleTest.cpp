// Sound items that share one sound's data, published and published for the preview: the data is
// read and its definition made once, the movie defines it once and starts it from every item on
// the item's frame, the video export reads no sound at all, and Ruffle plays the movie.

#include "publish/movie/SwfPublish.h"
#include "publish/video/ComposerFrameRenderer.h"
#include "publish/video/VideoFrameSource.h"

#include "swfwriters/SwfWriters.h"

#include "model/items/LuSoundItem.h"
#include "model/items/LuSymbolItems.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "support/StartAfresh.h"
#include "support/TestPaths.h"
#include "support/UserFiles.h"
#include "swfkit/SoundFixtures.h"
#include "swfkit/SoundReader.h"
#include "swfplayer/RuffleBatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace swf_publish_shared_sound_ruffle_test {

using namespace NPropId;
using namespace quillo_test;
namespace fs = std::filesystem;

namespace {

constexpr int kDefineSound = 14;
constexpr int kStartSound = 15;

// A document of one page of `frames` frames at 12 frames per second, no loading page.
std::shared_ptr<CLuDocRoot> NewDocument(int pages, int frames)
{
    auto root = CLuDocRoot::New();
    root->SetSize({160, 120});
    root->Set(ip_FramePerSec, 12.0);
    root->Set(ip_EnableLadingPage, false);
    root->Set(ip_Compress, false);
    for (int p = 0; p < pages; ++p) {
        auto page = CLuPage::New();
        root->SetNewId(page);
        page->Set(ip_AutomaticLifeTime, false);
        page->SetFrameCount(frames);
        root->PushBackPage(page);
    }
    return root;
}

// A sound item starting on the frame, holding the bytes in a data object of its own.
std::shared_ptr<CLuSoundItem> SoundOwning(const std::vector<uint8_t>& bytes, int start)
{
    auto item = CLuSoundItem::New();
    item->SetData(bytes.data(), static_cast<int>(bytes.size()));
    item->Set(ip_StartFrame, start);
    return item;
}

// A sound item starting on the frame that shares the other's data object, as copies do.
std::shared_ptr<CLuSoundItem> SoundSharing(const std::shared_ptr<CLuSoundItem>& other, int start)
{
    auto item = CLuSoundItem::New();
    item->GetBinaryData() = other->GetBinaryData();
    item->OnBinaryDataChanged();
    item->Set(ip_StartFrame, start);
    return item;
}

struct SPublished {
    bool ok = false;
    std::vector<uint8_t> bytes;
    CSwfTagList list;
    int reads = 0;    // whole readings of a sound's samples
    int defines = 0;  // definition bytes made
};

SPublished Publish(const std::shared_ptr<CLuDocRoot>& root, int flags)
{
    CScratchDir dir;
    const fs::path path = dir / "movie.swf";
    SPublished out;
    NSwfKit::CScopedSoundWorkObserver count(
        [&out](NSwfKit::ESoundWork work) { ++(work == NSwfKit::ESoundWork::read ? out.reads : out.defines); });
    CSwfPublish publish(-1, -1, nullptr);
    out.ok = publish.Publish(path.string(), root, root, 90, flags, nullptr);
    if (out.ok) {
        std::ifstream in(path, std::ios::binary);
        out.bytes.assign(std::istreambuf_iterator<char>(in), {});
        out.list = CSwfTagList::Read(out.bytes);
    }
    return out;
}

uint16_t Le16(const std::vector<uint8_t>& bytes, size_t at)
{
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// The sound records of one timeline (the movie's, or a sprite's by its id): the DefineSounds'
// ids (only the movie's own list holds definitions), and each StartSound's id and frame, in
// file order; and whether a StartSound names an id the file has not defined before it.
struct SSoundRecords {
    std::vector<int> defined;
    std::vector<std::pair<int, int>> started;  // id, frame
    bool startedBeforeDefined = false;
};

SSoundRecords SoundRecordsOf(const CSwfTagList& list, int sprite)
{
    SSoundRecords out;
    const auto& bytes = list.Uncompressed();
    std::vector<int> definedSoFar;
    int frame = 0;
    for (const SSwfTag& tag : list.Tags()) {
        if (tag.code == kDefineSound)
            definedSoFar.push_back(Le16(bytes, tag.BodyOffset()));
        if (tag.sprite != sprite)
            continue;
        if (tag.code == swftag::ShowFrame)
            ++frame;
        if (tag.code == kDefineSound)
            out.defined.push_back(Le16(bytes, tag.BodyOffset()));
        if (tag.code == kStartSound) {
            const int id = Le16(bytes, tag.BodyOffset());
            out.started.emplace_back(id, frame);
            if (std::find(definedSoFar.begin(), definedSoFar.end(), id) == definedSoFar.end())
                out.startedBeforeDefined = true;
        }
    }
    return out;
}

// How many StartSound records name each id.
std::map<int, int> StartsById(const SSoundRecords& records)
{
    std::map<int, int> starts;
    for (const auto& s : records.started)
        ++starts[s.first];
    return starts;
}

std::vector<int> StartFrames(const SSoundRecords& records)
{
    std::vector<int> frames;
    for (const auto& s : records.started)
        frames.push_back(s.second);
    std::sort(frames.begin(), frames.end());
    return frames;
}

// The sprites of the movie by id, read from their DefineSprite records.
std::vector<int> SpriteIds(const CSwfTagList& list)
{
    std::vector<int> ids;
    for (const SSwfTag& tag : list.Tags())
        if (tag.code == swftag::DefineSprite && tag.sprite == -1)
            ids.push_back(Le16(list.Uncompressed(), tag.BodyOffset()));
    return ids;
}

// A document and what its movie holds: how many distinct sound data, how many definitions the
// file holds, the frames every item starts on in the movie's own timeline (sorted), how many
// of those starts each definition has (sorted), and how many starts are inside movie clips.
struct SSharedCase {
    const char* name;
    std::function<std::shared_ptr<CLuDocRoot>()> make;
    int distinct;
    int definitions;
    std::vector<int> startFrames;
    std::vector<int> startsPerDefinition;
    int clipStarts;
};

// A document of two pages of 20 frames: a sound item starting on frame 2 of the page, and a
// movie clip on the first page whose own page holds an item sharing that sound.
std::shared_ptr<CLuDocRoot> SoundInPageAndClip(const std::vector<uint8_t>& bytes, int soundPage)
{
    auto root = NewDocument(2, 20);
    const auto first = SoundOwning(bytes, 2);
    root->GetPageAt(soundPage)->PushBackItem(first);
    auto clip = CLuMovieClip::New();
    clip->SetSize({40, 40});
    auto clipPage = CLuPage::New();
    clipPage->Set(ip_AutomaticLifeTime, false);
    clipPage->SetFrameCount(15);
    clip->PushBackPage(clipPage);
    clipPage->PushBackItem(SoundSharing(first, 1));
    auto clipItem = CLuMovieClipItem::New();
    clipItem->SetMovieClip(clip);
    clipItem->Set(ip_SizeF_X, 40.0);
    clipItem->Set(ip_SizeF_Y, 40.0);
    clipItem->Set(ip_LifeTime, 20);
    root->GetPageAt(0)->PushBackItem(clipItem);
    root->NotifyDocRoot();
    return root;
}

std::vector<int> Repeated(int value, int times)
{
    return std::vector<int>(static_cast<size_t>(times), value);
}

std::vector<SSharedCase> SharedCases()
{
    const auto mp3 = swfkit_test::SoundFixture("tone-44k-128k.mp3");
    const auto wav = swfkit_test::SoundFixture("tone-22k-8bit-stereo.wav");
    const auto mp3b = swfkit_test::SoundFixture("tone-48k.mp3");

    std::vector<int> every25;  // item i starts on frame i % 25
    for (int i = 0; i < 1000; ++i)
        every25.push_back(i % 25);
    std::sort(every25.begin(), every25.end());

    std::vector<int> twoPages;  // ten items on frames 0..9 of each of two 30-frame pages
    for (int i = 0; i < 20; ++i)
        twoPages.push_back((i / 10) * 30 + i % 10);

    return {
        {"a thousand items sharing one WAV, the kept reproducer",
         [] {
             auto root =
                 ReadDocumentFile((SourceDir() / "tests/document/data/doc-sounds-1000-shared-wav.qlo").string());
             root->NotifyDocRoot();
             return root;
         },
         1,
         1,
         Repeated(0, 1000),
         {1000},
         0},
        {"a thousand items sharing one MP3, started over 25 frames",
         [mp3] {
             auto root = NewDocument(1, 40);
             const auto page = root->GetPageAt(0);
             const auto first = SoundOwning(mp3, 0);
             page->PushBackItem(first);
             for (int i = 1; i < 1000; ++i)
                 page->PushBackItem(SoundSharing(first, i % 25));
             root->NotifyDocRoot();
             return root;
         },
         1,
         1,
         every25,
         {1000},
         0},
        {"a WAV and an MP3 each shared by items on two pages",
         [wav, mp3b] {
             auto root = NewDocument(2, 30);
             const auto a = SoundOwning(wav, 0);
             const auto b = SoundOwning(mp3b, 1);
             root->GetPageAt(0)->PushBackItem(a);
             root->GetPageAt(0)->PushBackItem(b);
             for (int i = 2; i < 20; ++i)
                 root->GetPageAt(i / 10)->PushBackItem(SoundSharing(i % 2 ? b : a, i % 10));
             root->NotifyDocRoot();
             return root;
         },
         2,
         2,
         twoPages,
         {10, 10},
         0},
        {"equal bytes held by two data objects, as a file added twice",
         [mp3] {
             auto root = NewDocument(1, 30);
             root->GetPageAt(0)->PushBackItem(SoundOwning(mp3, 0));
             root->GetPageAt(0)->PushBackItem(SoundOwning(mp3, 3));
             root->NotifyDocRoot();
             return root;
         },
         1,
         1,
         {0, 3},
         {2},
         0},
        // The clip's sprite comes after the page's definition (both on frame 0), and starts it.
        {"a movie clip on the page whose item shares the page's sound",
         [mp3] { return SoundInPageAndClip(mp3, 0); },
         1,
         1,
         {2},
         {2},
         1},
        // The page's definition comes on frame 20, after the sprite: the clip defines its own.
        {"a movie clip on the page before the sound's page",
         [mp3] { return SoundInPageAndClip(mp3, 1); },
         1,
         2,
         {22},
         {1, 1},
         1},
    };
}

class SwfPublishSharedSound : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        StartToolkitOnce();
        StartSwfWriters();
    }
};

}  // namespace

// Each sound item once had a reading and a definition of its own: a thousand items sharing one
// WAV read and resampled it a thousand times and wrote it a thousand times into the movie.
TEST_F(SwfPublishSharedSound, ItemsSharingSoundDataReadItOnceAndTheMovieDefinesItOnceAndStartsItFromEachItem)
{
    const struct {
        const char* name;
        int flags;
    } modes[] = {{"Publish", 0}, {"the preview's publish", kPublishPreview}};
    for (const SSharedCase& c : SharedCases()) {
        const auto root = c.make();
        ASSERT_TRUE(root) << c.name;
        for (const auto& mode : modes) {
            SCOPED_TRACE(std::string(c.name) + ", " + mode.name);
            const SPublished out = Publish(root, mode.flags);
            ASSERT_TRUE(out.ok);
            ASSERT_TRUE(out.list.Ok()) << out.list.ProblemText();
            // The data read and its definition's bytes made once for the file, whatever number
            // of items and timelines name it.
            EXPECT_EQ(out.reads, c.distinct);
            EXPECT_EQ(out.defines, c.distinct);

            const SSoundRecords movie = SoundRecordsOf(out.list, -1);
            EXPECT_EQ(movie.defined.size(), static_cast<size_t>(c.definitions));
            EXPECT_FALSE(movie.startedBeforeDefined);
            EXPECT_EQ(StartFrames(movie), c.startFrames);

            // Every start, the clips' too, names a definition the file holds before it.
            std::map<int, int> starts = StartsById(movie);
            int clipStarts = 0;
            for (int sprite : SpriteIds(out.list)) {
                const SSoundRecords inside = SoundRecordsOf(out.list, sprite);
                EXPECT_FALSE(inside.startedBeforeDefined);
                clipStarts += static_cast<int>(inside.started.size());
                for (const auto& s : StartsById(inside))
                    starts[s.first] += s.second;
            }
            EXPECT_EQ(clipStarts, c.clipStarts);
            std::vector<int> perDefinition;
            for (int id : movie.defined)
                perDefinition.push_back(starts[id]);
            std::sort(perDefinition.begin(), perDefinition.end());
            EXPECT_EQ(perDefinition, c.startsPerDefinition);
        }
    }
}

// The records of three items sharing the 1-second MP3 fixture (an ID3 tag of 10 + 63 bytes, then
// 40 MPEG-1 Layer III frames at 44.1 kHz of 16,718 bytes in all), started on frames 0, 2 and 5:
// one DefineSound on frame 0, and three StartSounds naming its id.
TEST_F(SwfPublishSharedSound, ThreeItemsSharingAnMp3WriteOneDefinitionAndThreeStartsOfItsId)
{
    const auto mp3 = swfkit_test::SoundFixture("tone-44k-128k.mp3");
    ASSERT_EQ(mp3.size(), 16791u);
    auto root = NewDocument(1, 20);
    const auto first = SoundOwning(mp3, 0);
    root->GetPageAt(0)->PushBackItem(first);
    root->GetPageAt(0)->PushBackItem(SoundSharing(first, 2));
    root->GetPageAt(0)->PushBackItem(SoundSharing(first, 5));
    root->NotifyDocRoot();
    const SPublished out = Publish(root, 0);
    ASSERT_TRUE(out.ok);
    ASSERT_TRUE(out.list.Ok()) << out.list.ProblemText();

    // DefineSound (14) under the long header: (14 << 6) | 0x3F = 0x03BF, then the body's length,
    // 2 (id) + 1 (format) + 4 (samples) + 2 (seek) + 16718 = 16727 = 0x4157; the id (whichever
    // the movie gave); the format byte MP3 (2) << 4 | 44 kHz (3) << 2 | 16-bit (1) << 1 | mono
    // (0) = 0x2E; 40 × 1152 = 46080 = 0xB400 samples; 0 seek samples; then the first frame's
    // header FF FB 90 C4.
    const std::vector<uint8_t> head = {0xBF, 0x03, 0x57, 0x41, 0x00, 0x00};
    const std::vector<uint8_t> format = {0x2E, 0x00, 0xB4, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFB, 0x90, 0xC4};
    // StartSound (15) under the short header: (15 << 6) | 3 = 0x03C3; the sound's id; the flags
    // byte with only SyncNoMultiple (bit 4) set, and no in or out point.
    const auto start = [](uint8_t idLow, uint8_t idHigh) {
        return std::vector<uint8_t>{0xC3, 0x03, idLow, idHigh, 0x10};
    };

    const auto& bytes = out.list.Uncompressed();
    std::vector<int> definedAt, startedAt;
    uint8_t id[2] = {0, 0};
    int frame = 0;
    for (const SSwfTag& tag : out.list.Tags()) {
        if (tag.code == swftag::ShowFrame)
            ++frame;
        const auto at = bytes.begin() + static_cast<std::ptrdiff_t>(tag.offset);
        if (tag.code == kDefineSound) {
            definedAt.push_back(frame);
            ASSERT_EQ(tag.length, 16727u);
            EXPECT_EQ(std::vector<uint8_t>(at, at + 6), head);
            id[0] = at[6];
            id[1] = at[7];
            EXPECT_EQ(std::vector<uint8_t>(at + 8, at + 8 + 11), format);
            EXPECT_TRUE(std::equal(at + 6 + 9, at + 6 + 9 + 16718, mp3.begin() + 73))
                << "the frames as the file has them";
        }
        if (tag.code == kStartSound) {
            startedAt.push_back(frame);
            EXPECT_EQ(std::vector<uint8_t>(at, at + 5), start(id[0], id[1]));
        }
    }
    EXPECT_EQ(definedAt, (std::vector<int>{0}));
    EXPECT_EQ(startedAt, (std::vector<int>{0, 2, 5}));
    EXPECT_NE(id[0] | id[1], 0);
}

// The video export has no sound track: drawing every frame of a document of shared sounds reads
// none of them.
TEST_F(SwfPublishSharedSound, TheVideoExportDrawsEveryFrameOfSharedSoundsWithoutReadingOne)
{
    const auto mp3 = swfkit_test::SoundFixture("tone-44k-128k.mp3");
    auto root = NewDocument(2, 12);
    const auto first = SoundOwning(mp3, 0);
    root->GetPageAt(0)->PushBackItem(first);
    for (int i = 1; i < 200; ++i)
        root->GetPageAt(i % 2)->PushBackItem(SoundSharing(first, i % 12));
    root->NotifyDocRoot();

    int work = 0;
    NSwfKit::CScopedSoundWorkObserver count([&work](NSwfKit::ESoundWork) { ++work; });
    CComposerFrameRenderer renderer;
    CDocumentFrameSource source(root, renderer);
    CRgbaImage image;
    int frames = 0;
    while (frames < source.GetFrameCount() && source.NextFrame(&image))
        ++frames;
    EXPECT_EQ(frames, 24);
    EXPECT_EQ(work, 0);
}

// Ruffle plays a movie whose thousand items start one shared sound, WAV or MP3, to its last
// frame without a message, as it plays one sound started once.
TEST_F(SwfPublishSharedSound, RufflePlaysAThousandStartsOfOneSharedSoundToTheLastFrame)
{
    CRuffleBatch batch;
    batch.SetParallel(1);
    std::vector<int> frameCounts;
    for (const char* file : {"tone-44k-16bit-mono.wav", "tone-44k-128k.mp3"}) {
        const auto bytes = swfkit_test::SoundFixture(file);
        auto root = NewDocument(1, 30);
        const auto first = SoundOwning(bytes, 0);
        root->GetPageAt(0)->PushBackItem(first);
        for (int i = 1; i < 1000; ++i)
            root->GetPageAt(0)->PushBackItem(SoundSharing(first, i % 25));
        root->NotifyDocRoot();
        const SPublished out = Publish(root, 0);
        ASSERT_TRUE(out.ok) << file;
        // About the size of one sound: the starts add five bytes each.
        const SSoundRecords movie = SoundRecordsOf(out.list, -1);
        EXPECT_EQ(movie.defined.size(), 1u) << file;
        EXPECT_LT(out.bytes.size(), bytes.size() + 1000 * 5 + 20 * 1024) << file;
        frameCounts.push_back(out.list.FrameCount());
        batch.Add({file, out.bytes});
    }
    const auto results = batch.Run();
    ASSERT_EQ(results.size(), frameCounts.size());
    for (size_t i = 0; i < results.size(); ++i) {
        EXPECT_TRUE(results[i].Ok()) << results[i].Report();
        ASSERT_TRUE(results[i].metadata) << results[i].name;
        EXPECT_EQ(results[i].metadata->frameCount, frameCounts[i]) << results[i].name;
    }
}

}  // namespace swf_publish_shared_sound_ruffle_test
