// Whole documents published by the publish run and read back: the file's structure for every
// target (version, stage, frames, labels, file attributes, protection, compression, shared
// definitions, sound stream, loop), the document left unchanged after failures, and Ruffle
// playing the movie: moving and fading shapes at chosen frames and a click that jumps pages.

#include "publish/movie/SwfPublish.h"

#include "swfwriters/SwfMovie.h"
#include "swfwriters/SwfWriters.h"

#include "model/archive/LuArchive.h"
#include "model/fills/LuColorBase.h"
#include "model/items/LuDynamicTextItem.h"
#include "model/items/LuGroupItems.h"
#include "model/items/LuImageItem.h"
#include "model/items/LuLetter.h"
#include "model/items/LuShapeItems.h"
#include "model/items/LuSymbolItems.h"
#include "model/items/LuTextItem.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/items/LuSoundItem.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "model/units/LuAlphaUnit.h"
#include "model/units/LuMoveUnit.h"
#include "model/units/LuScriptUnit.h"
#include "model/units/LuSfxUnit.h"
#include "model/units/ScriptUnitObj.h"
#include "support/ItemKit.h"
#include "support/StartAfresh.h"
#include "support/UserFiles.h"
#include "swfkit/SwfError.h"
#include "swfplayer/RuffleBatch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <wx/mstream.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>

namespace swf_publish_run_ruffle_test {

using namespace NPropId;
using namespace NScriptUnitObj;
using namespace quillo_test;
namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 160;

template <class Item>
std::shared_ptr<Item> Filled(std::shared_ptr<Item> item, double x, double y, double w, double h, unsigned rgb,
                             int frames)
{
    quillo_test::SolidShape(item, x, y, w, h, int(0xFF000000u | rgb));
    item->Set(ip_LifeTime, frames);
    return item;
}

std::shared_ptr<CLuGeometryItemWithAlpha> Shape(bool oval, double x, double y, double w, double h, unsigned rgb,
                                                int frames)
{
    if (oval)
        return Filled(CLuOvalItem::New(), x, y, w, h, rgb, frames);
    return Filled(CLuRectItem::New(), x, y, w, h, rgb, frames);
}

// Three pages of 4, 5 and 12 frames at 12 frames per second:
// page 0: a red rectangle moving from x 40 to x 160 over frames 0..3;
// page 1: a blue oval fading in over its five frames, and a still green square;
// page 2: a yellow rectangle filling the stage, a trace from its page script.
// Page 0 also holds a grey button-like square whose release jumps to page 2.
struct SRunDocument {
    std::shared_ptr<CLuDocRoot> root = CLuDocRoot::New();
    std::vector<std::shared_ptr<CLuPage>> pages;

    SRunDocument()
    {
        root->SetSize({kWidth, kHeight});
        root->Set(ip_BackColor, 0xFFFFFF);
        root->Set(ip_FramePerSec, 12.0);
        root->Set(ip_EnableLadingPage, false);
        for (int frames : {4, 5, 12}) {
            auto page = CLuPage::New();
            root->SetNewId(page);
            page->Set(ip_AutomaticLifeTime, false);
            page->SetFrameCount(frames);
            root->PushBackPage(page);
            pages.push_back(page);
        }
        auto moving = Shape(false, 40, 40, 30, 30, 0x0000FF, 4);
        auto move = moving->AppendNewMoveUnit(3);
        move->Set(ip_PositionF_X, 160.0);
        move->Set(ip_PositionF_Y, 40.0);
        move->Set(ip_SizeF_X, 30.0);
        move->Set(ip_SizeF_Y, 30.0);
        pages[0]->PushBackItem(moving);
        auto button = Shape(false, 200, 130, 40, 40, 0x808080, 4);
        button->GetScriptUnitVector()->push_back(
            ScriptUnit(et_MouseRelease, ea_AbsolutePage, pages[2]->Get(ip_ObjectId), wxString()));
        pages[0]->PushBackItem(button);

        auto fading = Shape(true, 60, 100, 60, 60, 0xFF0000, 5);
        fading->AppendNewAlphaUnit(4, true);
        pages[1]->PushBackItem(fading);
        pages[1]->PushBackItem(Shape(false, 180, 40, 30, 30, 0x00C000, 5));
        AddMediaToSecondPage();

        pages[2]->PushBackItem(Shape(false, kWidth / 2.0, kHeight / 2.0, kWidth, kHeight, 0x00FFFF, 12));
        pages[2]->GetScriptUnitVector()->push_back(ScriptUnit(et_Frame, ea_UserScript, 0, "trace(\"third page\");", 0));
    }

    // Page 1 also shows a movie clip (a purple 40 x 40 square) centred at (110, 30), an orange
    // picture of 20 x 20 pixels at (200, 100) and the text "Hi" at (40, 140).
    void AddMediaToSecondPage()
    {
        auto clip = CLuMovieClip::New();
        clip->SetSize({40, 40});
        auto clipPage = CLuPage::New();
        clipPage->Set(ip_AutomaticLifeTime, false);
        clipPage->SetFrameCount(1);
        clip->PushBackPage(clipPage);
        clipPage->PushBackItem(Shape(false, 20, 20, 40, 40, 0x800080, 1));
        auto clipItem = CLuMovieClipItem::New();
        clipItem->SetMovieClip(clip);
        clipItem->Set(ip_PositionF_X, 110.0);
        clipItem->Set(ip_PositionF_Y, 30.0);
        clipItem->Set(ip_SizeF_X, 40.0);
        clipItem->Set(ip_SizeF_Y, 40.0);
        clipItem->Set(ip_LifeTime, 5);
        pages[1]->PushBackItem(clipItem);

        wxImage picture(20, 20);
        picture.SetRGB(wxRect(0, 0, 20, 20), 255, 128, 0);
        auto image = CLuImageItem::New();
        image->SetImageAndSize(picture);
        image->Set(ip_PositionF_X, 200.0);
        image->Set(ip_PositionF_Y, 100.0);
        image->Set(ip_LifeTime, 5);
        pages[1]->PushBackItem(image);

        auto text = CLuTextItem::New();
        for (int i = 0; i < 2; ++i) {
            auto letter = CLuLetter::New();
            letter->Set(ip_LetterCharCode, int("Hi"[i]));
            letter->Set(ip_LetterFontName, wxString("DejaVu Sans"));
            letter->Set(ip_LetterFontHeight, 24);
            letter->Set(ip_ForeColor, 0x000000);
            letter->Set(ip_PositionF_X, -15.0 + 16 * i);
            letter->Set(ip_PositionF_Y, -12.0);
            text->PushBackLetter(letter);
        }
        text->Set(ip_OrgSizeF_X, 40.0);
        text->Set(ip_OrgSizeF_Y, 30.0);
        text->Set(ip_SizeF_X, 40.0);
        text->Set(ip_SizeF_Y, 30.0);
        text->Set(ip_PositionF_X, 40.0);
        text->Set(ip_PositionF_Y, 140.0);
        text->Set(ip_LifeTime, 5);
        pages[1]->PushBackItem(text);
    }

    // A second of silence as a sound item on the first page.
    void AddSilentSound()
    {
        auto sound = CLuSoundItem::New();
        const std::string wav = SilentWav(5512, 5512);
        sound->SetData(wav.data(), int(wav.size()));
        pages[0]->PushBackItem(sound);
        root->NotifyDocRoot();
    }
};

std::string Archived(CLuDocRoot& root)
{
    wxMemoryOutputStream out;
    {
        CLuArchive ar(out);
        // clang-format off
        ar & root;
        // clang-format on
    }
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

std::vector<uint8_t> ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

fs::path ScratchFolder(const std::string& name)
{
    const fs::path folder = fs::path(testing::TempDir()) / ("swfpublishrun-" + name);
    fs::remove_all(folder);
    return folder;
}

// The labels of the file by frame, read from its FrameLabel records.
std::map<int, std::string> Labels(const CSwfTagList& list)
{
    std::map<int, std::string> labels;
    int frame = 0;
    for (const SSwfTag& tag : list.Tags()) {
        if (tag.sprite != -1)
            continue;
        if (tag.code == swftag::ShowFrame)
            ++frame;
        if (tag.code == 43)
            labels[frame] = reinterpret_cast<const char*>(list.Uncompressed().data() + tag.BodyOffset());
    }
    return labels;
}

int Count(const CSwfTagList& list, int code)
{
    int n = 0;
    for (const SSwfTag& tag : list.Tags())
        n += tag.code == code && tag.sprite == -1;
    return n;
}

// The bodies of the DoAction records of one frame, as text (their strings are readable).
std::string ActionsOfFrame(const CSwfTagList& list, int wanted)
{
    std::string text;
    int frame = 0;
    for (const SSwfTag& tag : list.Tags()) {
        if (tag.sprite != -1)
            continue;
        if (tag.code == swftag::ShowFrame)
            ++frame;
        if (tag.code == 12 && frame == wanted) {
            const auto* body = list.Uncompressed().data() + tag.BodyOffset();
            text.append(reinterpret_cast<const char*>(body), tag.length);
        }
    }
    return text;
}

struct SPublished {
    bool ok = false;
    std::vector<uint8_t> bytes;
    CSwfTagList list;
};

SPublished PublishDocument(SRunDocument& doc, int target, int flags, const std::string& name,
                           const std::vector<int>* pageList = nullptr)
{
    const fs::path path = ScratchFolder(name) / "sub" / "movie.swf";
    CSwfPublish publish(-1, -1, nullptr);
    SPublished result;
    result.ok = publish.Publish(path.string(), doc.root, doc.root, target, flags, pageList);
    if (result.ok) {
        result.bytes = ReadFile(path);
        result.list = CSwfTagList::Read(result.bytes);
    }
    return result;
}

class SwfPublishRun : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        StartToolkitOnce();
        StartSwfWriters();
    }
};

TEST_F(SwfPublishRun, EachTargetWritesItsVersionStageFramesLabelsAndRecords)
{
    struct SCase {
        int target;
        int version;      // the header version of the target
        bool attributes;  // FileAttributes first
        bool protect;     // Protect present when asked
    };
    const SCase cases[] = {{90, 9, true, true},   {80, 8, true, true},   {70, 7, false, true},
                           {21, 7, false, false}, {20, 7, false, false}, {11, 4, false, false}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.target);
        SRunDocument doc;
        doc.root->Set(ip_Protect, true);
        doc.root->Set(ip_Compress, true);
        doc.root->Set(ip_LoopMovie, true);
        const SPublished out = PublishDocument(doc, c.target, 0, "targets");
        ASSERT_TRUE(out.ok);
        ASSERT_TRUE(out.list.Ok()) << out.list.ProblemText();
        EXPECT_EQ(out.list.Version(), c.version);
        EXPECT_EQ(out.list.Compressed(), c.version >= 6);  // asked, and allowed from SWF 6
        EXPECT_EQ(out.list.StageWidthPixels(), kWidth);
        EXPECT_EQ(out.list.StageHeightPixels(), kHeight);
        EXPECT_EQ(out.list.FrameCount(), 4 + 5 + 12 + 1);  // the pages, then the loop frame
        EXPECT_THAT(Labels(out.list), testing::ElementsAre(testing::Pair(0, "_page0"), testing::Pair(4, "_page1"),
                                                           testing::Pair(9, "_page2")));
        EXPECT_EQ(out.list.Tags().front().code == swftag::FileAttributes, c.attributes);
        EXPECT_EQ(Count(out.list, swftag::FileAttributes), c.attributes ? 1 : 0);
        EXPECT_EQ(Count(out.list, 24), c.protect ? 1 : 0);
        // The loop frame jumps back to the first page.
        EXPECT_THAT(ActionsOfFrame(out.list, 21), testing::HasSubstr("_page0"));
    }
}

TEST_F(SwfPublishRun, PreviewAndExportAreUncompressedForPlayerEight)
{
    for (int flags : {1, 3, 4}) {
        SCOPED_TRACE(flags);
        SRunDocument doc;
        doc.root->Set(ip_Compress, true);
        const SPublished out = PublishDocument(doc, 11, flags, "preview");
        ASSERT_TRUE(out.ok);
        EXPECT_EQ(out.bytes[0], 'F');  // FWS
        EXPECT_EQ(out.list.Version(), 8);
        EXPECT_EQ(out.list.Tags().front().code, swftag::FileAttributes);
    }
}

TEST_F(SwfPublishRun, ANonLoopingMovieStopsOnItsLastFrameWithoutAnExtraOne)
{
    SRunDocument doc;
    doc.root->Set(ip_LoopMovie, false);
    const SPublished out = PublishDocument(doc, 80, 0, "noloop");
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(out.list.FrameCount(), 21);
    // ActionStop is action code 0x07.
    EXPECT_THAT(ActionsOfFrame(out.list, 20), testing::HasSubstr(std::string(1, '\x07')));
}

TEST_F(SwfPublishRun, TheSameItemOnTwoPagesIsDefinedOnce)
{
    SRunDocument doc;
    // A copy of page 1's green square on page 2: the same item hash.
    doc.pages[2]->PushBackItem(Shape(false, 180, 40, 30, 30, 0x00C000, 12));
    const SPublished out = PublishDocument(doc, 80, 0, "shared");
    ASSERT_TRUE(out.ok);
    // Page 2 (from frame 9 on) defines its yellow backdrop only; the square is placed with the
    // definition page 1 wrote.
    int frame = 0, page2Definitions = 0, page2Places = 0;
    for (const SSwfTag& tag : out.list.Tags()) {
        if (tag.sprite != -1)
            continue;
        frame += tag.code == swftag::ShowFrame;
        page2Definitions += frame >= 9 && tag.code == 32;
        page2Places += frame == 9 && tag.code == 70;
    }
    EXPECT_EQ(page2Definitions, 1);
    EXPECT_EQ(page2Places, 2);
}

TEST_F(SwfPublishRun, TheLoadingPageComesOnlyWhenAskedAndNeverForPartsOrExports)
{
    struct SCase {
        int flags;
        bool pageList;
        bool enabled;
        bool expected;
    };
    const SCase cases[] = {{0, false, true, true},  {1, false, true, true},  {0, true, true, false},
                           {3, false, true, false}, {4, false, true, false}, {0, false, false, false}};
    const std::vector<int> list{0, 1, 2};
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flags << " " << c.pageList << " " << c.enabled);
        SRunDocument doc;
        doc.root->Set(ip_EnableLadingPage, c.enabled);
        doc.root->Set(ip_LoopMovie, true);
        const std::string before = Archived(*doc.root);
        const SPublished out = PublishDocument(doc, 80, c.flags, "loading", c.pageList ? &list : nullptr);
        ASSERT_TRUE(out.ok);
        EXPECT_EQ(Labels(out.list).size(), c.expected ? 4u : 3u);
        // The loop jumps over the loading page.
        EXPECT_THAT(ActionsOfFrame(out.list, out.list.FrameCount() - 1),
                    testing::HasSubstr(c.expected ? "_page1" : "_page0"));
        EXPECT_EQ(Archived(*doc.root), before);
    }
}

TEST_F(SwfPublishRun, TheSilentStreamAnnouncesItsSamplesAndFillsEveryFrame)
{
    SRunDocument doc;
    doc.root->Set(ip_Synchronize, true);
    doc.AddSilentSound();
    const SPublished out = PublishDocument(doc, 80, 0, "sync");
    ASSERT_TRUE(out.ok);
    ASSERT_TRUE(out.list.Ok()) << out.list.ProblemText();
    int heads = 0, blocks = 0;
    for (const SSwfTag& tag : out.list.Tags()) {
        const uint8_t* body = out.list.Uncompressed().data() + tag.BodyOffset();
        if (tag.code == 18) {  // SoundStreamHead
            ++heads;
            // 5512.5 / 12 = 459.375 samples per frame: 459 = 0x01CB.
            EXPECT_EQ(body[2], 0xCB);
            EXPECT_EQ(body[3], 0x01);
        }
        if (tag.code == 19) {  // SoundStreamBlock
            ++blocks;
            // 459 samples of 128 (silence): the 2-bit code size 3 (5-bit codes), the first
            // sample 0 in 16 bits, step index 0 in 6 bits, then 458 codes of 0:
            // 2 + 16 + 6 + 458 x 5 = 2314 bits = 290 bytes, the first 0xC0, the rest zero.
            ASSERT_EQ(tag.length, 290u);
            EXPECT_EQ(body[0], 0xC0);
            EXPECT_EQ(std::count(body + 1, body + 290, 0), 289);
        }
    }
    EXPECT_EQ(heads, 1);
    EXPECT_EQ(blocks, 4 + 5 + 12);      // every frame once the sound has started
    EXPECT_EQ(Count(out.list, 14), 1);  // DefineSound

    // Target 11 never syncs.
    const SPublished lite = PublishDocument(doc, 11, 0, "sync11");
    ASSERT_TRUE(lite.ok);
    EXPECT_EQ(Count(lite.list, 18), 0);
    EXPECT_EQ(Count(lite.list, 19), 0);
}

TEST_F(SwfPublishRun, AFailedRunWritesNothingAndLeavesTheDocumentAsItWas)
{
    // The last row is no failure of the run: an "nlobj" beside the program that the archive
    // reader gives up on halfway leaves the loading page without animation, and the movie is
    // written.
    enum class EFailure { folderIsAFile, kitError, otherError, nlobjCut };
    for (EFailure failure : {EFailure::folderIsAFile, EFailure::kitError, EFailure::otherError, EFailure::nlobjCut}) {
        SCOPED_TRACE(int(failure));
        SRunDocument doc;
        doc.root->Set(ip_EnableLadingPage, true);
        doc.AddSilentSound();
        const std::string before = Archived(*doc.root);

        const fs::path folder = ScratchFolder("failure");
        fs::create_directories(folder);
        fs::path path = folder / "movie.swf";
        std::optional<CScopedSwfScriptCompiler> compiler;
        if (failure == EFailure::folderIsAFile) {
            std::ofstream(folder / "file") << "x";
            path = folder / "file" / "movie.swf";
        } else if (failure == EFailure::nlobjCut) {
            fs::create_directories(folder / "program");
            std::ofstream(folder / "program" / "nlobj", std::ios::binary) << before.substr(0, before.size() / 2);
            setenv("QUILLO_MODULE_DIR", (folder / "program").c_str(), 1);
        } else {
            compiler.emplace([failure](const char*, int*, int) -> unsigned char* {
                if (failure == EFailure::kitError)
                    throw NSwfKit::CSwfError("refused");
                throw std::runtime_error("out of order");
            });
        }
        const bool written = failure == EFailure::nlobjCut;
        CSwfPublish publish(-1, -1, nullptr);
        EXPECT_EQ(publish.Publish(path.string(), doc.root, doc.root, 80, 0, nullptr), written);
        compiler.reset();
        unsetenv("QUILLO_MODULE_DIR");
        EXPECT_EQ(fs::exists(path), written);
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_TRUE(entry.path() == path || entry.path().filename() == "file" ||
                        entry.path().filename() == "program")
                << entry.path();
        EXPECT_EQ(Archived(*doc.root), before);
    }
}

TEST_F(SwfPublishRun, RuffleShowsTheMovementTheFadeAndTheJumpOfAClick)
{
    CRuffleBatch batch;
    for (int target : {90, 80, 70, 21, 20, 11}) {
        SRunDocument doc;
        doc.root->Set(ip_LoopMovie, false);
        doc.AddSilentSound();
        SPublished out = PublishDocument(doc, target, 0, "ruffle" + std::to_string(target));
        ASSERT_TRUE(out.ok) << target;
        const std::string name = "run" + std::to_string(target);
        batch.Add({name + "-f0", out.bytes, 0});
        batch.Add({name + "-f3", out.bytes, 3});
        batch.Add({name + "-f6", out.bytes, 6});
        SMovieRequest click{name + "-click", out.bytes, 0};
        click.clicks.push_back({200, 130, "third page"});
        batch.Add(click);
    }
    const auto results = batch.Run();
    for (size_t i = 0; i < results.size(); i += 4) {
        SCOPED_TRACE(results[i].name);
        for (size_t k = 0; k < 4; ++k)
            EXPECT_TRUE(results[i + k].Ok()) << results[i + k].Report();
        // The red square moved from x 40 (frame 0) to x 160 (frame 3).
        EXPECT_TRUE(PixelNear(results[i].frame, 40, 40, {255, 0, 0}, 8));
        EXPECT_TRUE(PixelNear(results[i].frame, 160, 40, {255, 255, 255}, 8));
        EXPECT_TRUE(PixelNear(results[i + 1].frame, 160, 40, {255, 0, 0}, 8));
        EXPECT_TRUE(PixelNear(results[i + 1].frame, 40, 40, {255, 255, 255}, 8));
        // Frame 6 is page 1's frame 2: the blue oval halfway faded in over white.
        const SRgb half = results[i + 2].frame.At(60, 100);
        EXPECT_GT(half.r, 60);
        EXPECT_LT(half.r, 200);
        EXPECT_GT(half.b, 240);
        EXPECT_TRUE(PixelNear(results[i + 2].frame, 180, 40, {0, 192, 0}, 8));
        EXPECT_TRUE(PixelNear(results[i + 2].frame, 120, 40, {128, 0, 128}, 8));   // the clip
        EXPECT_TRUE(PixelNear(results[i + 2].frame, 200, 100, {255, 128, 0}, 8));  // the picture
        // The click jumped to the third page: its yellow fills the stage, its script traced.
        ASSERT_EQ(results[i + 3].afterClicks.size(), 1u);
        EXPECT_TRUE(PixelNear(results[i + 3].afterClicks[0], 20, 20, {255, 255, 0}, 8));
        EXPECT_THAT(results[i + 3].traces, testing::Contains("third page"));
    }
}

}  // namespace

namespace {

// Placements at movie level whose PlaceObject2/3 flags carry a clip depth.
int ClipDepthPlacements(const CSwfTagList& list)
{
    int n = 0;
    for (const SSwfTag& tag : list.Tags())
        if (tag.sprite == -1 && (tag.code == 26 || tag.code == 70))
            n += (list.Uncompressed()[tag.BodyOffset()] & 0x40) != 0;
    return n;
}

// One page: a mask square in the middle over three bars across the stage, then a fourth bar the
// mask does not reach; with maskDepth 1 the mask covers nothing.
std::shared_ptr<CLuDocRoot> MaskDocument(int maskDepth)
{
    auto root = CLuDocRoot::New();
    root->SetSize({kWidth, kHeight});
    root->Set(ip_BackColor, 0xFFFFFF);
    root->Set(ip_EnableLadingPage, false);
    root->Set(ip_LoopMovie, false);
    auto page = CLuPage::New();
    page->Set(ip_AutomaticLifeTime, false);
    page->SetFrameCount(2);
    root->PushBackPage(page);
    auto mask = Shape(false, 120, 80, 80, 120, 0x000000, 2);
    mask->Set(ip_MaskDepth, maskDepth);
    page->PushBackItem(mask);
    page->PushBackItem(Shape(false, 120, 40, kWidth, 10, 0x0000FF, 2));
    page->PushBackItem(Shape(false, 120, 70, kWidth, 10, 0x00C000, 2));
    page->PushBackItem(Shape(false, 120, 100, kWidth, 10, 0xFF0000, 2));
    page->PushBackItem(Shape(false, 120, 130, kWidth, 10, 0x808080, 2));
    return root;
}

TEST_F(SwfPublishRun, AMaskOverThreeShapesHidesThemOutsideItAndAnEmptyMaskHasNoRange)
{
    CRuffleBatch batch;
    for (int depth : {4, 1}) {
        SRunDocument holder;
        holder.root = MaskDocument(depth);
        holder.pages.clear();
        const SPublished out = PublishDocument(holder, 90, 0, "mask" + std::to_string(depth));
        ASSERT_TRUE(out.ok);
        ASSERT_TRUE(out.list.Ok()) << out.list.ProblemText();
        EXPECT_EQ(ClipDepthPlacements(out.list), depth == 4 ? 1 : 0) << depth;
        batch.Add({"mask" + std::to_string(depth), out.bytes});
    }
    const auto results = batch.Run();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].Ok()) << results[0].Report();
    const CFrameImage& masked = results[0].frame;
    // Inside the mask (x 80..160) the three bars show; outside it the background does.
    EXPECT_TRUE(PixelNear(masked, 120, 40, {255, 0, 0}, 8));
    EXPECT_TRUE(PixelNear(masked, 120, 70, {0, 192, 0}, 8));
    EXPECT_TRUE(PixelNear(masked, 120, 100, {0, 0, 255}, 8));
    for (int y : {40, 70, 100})
        EXPECT_TRUE(PixelNear(masked, 20, y, {255, 255, 255}, 8)) << y;
    // The fourth bar lies outside the mask's range: it shows across the stage.
    EXPECT_TRUE(PixelNear(masked, 20, 130, {128, 128, 128}, 8));
    EXPECT_TRUE(results[1].Ok()) << results[1].Report();
}

}  // namespace

namespace {

// Records of one code in the whole file, those inside clips included.
int CountAll(const CSwfTagList& list, int code)
{
    int n = 0;
    for (const SSwfTag& tag : list.Tags())
        n += tag.code == code;
    return n;
}

std::shared_ptr<CLuTextItem> Text(const std::string& chars, double x, double y, int frames, unsigned rgb)
{
    auto text = CLuTextItem::New();
    for (size_t i = 0; i < chars.size(); ++i) {
        auto letter = CLuLetter::New();
        letter->Set(ip_LetterCharCode, int(chars[i]));
        letter->Set(ip_LetterFontName, wxString("DejaVu Sans"));
        letter->Set(ip_LetterFontHeight, 20);
        letter->Set(ip_ForeColor, int(rgb));
        letter->Set(ip_PositionF_X, -10.0 + 12 * double(i));
        letter->Set(ip_PositionF_Y, -10.0);
        text->PushBackLetter(letter);
    }
    text->Set(ip_OrgSizeF_X, 40.0);
    text->Set(ip_OrgSizeF_Y, 30.0);
    text->Set(ip_SizeF_X, 40.0);
    text->Set(ip_SizeF_Y, 30.0);
    text->Set(ip_PositionF_X, x);
    text->Set(ip_PositionF_Y, y);
    text->Set(ip_LifeTime, frames);
    return text;
}

std::shared_ptr<CLuDynamicTextItem> DynamicText(double x, double y, int frames)
{
    auto field = CLuDynamicTextItem::New();
    field->Set(ip_DynVarName, wxString("score"));
    field->GetLetter()->Set(ip_LetterFontName, wxString("DejaVu Sans"));
    field->GetLetter()->Set(ip_LetterFontHeight, 20);
    field->Set(ip_SizeF_X, 80.0);
    field->Set(ip_SizeF_Y, 30.0);
    field->Set(ip_PositionF_X, x);
    field->Set(ip_PositionF_Y, y);
    field->Set(ip_LifeTime, frames);
    return field;
}

// The character ids defined by the records of one code.
std::vector<int> CharacterIds(const CSwfTagList& list, int code)
{
    std::vector<int> ids;
    const auto& bytes = list.Uncompressed();
    for (const SSwfTag& tag : list.Tags())
        if (tag.code == code)
            ids.push_back(bytes[tag.BodyOffset()] | bytes[tag.BodyOffset() + 1] << 8);
    return ids;
}

// (sprite, character) of every PlaceObject2/3 that names a character; sprite -1 at movie level.
std::vector<std::pair<int, int>> Placements(const CSwfTagList& list)
{
    std::vector<std::pair<int, int>> out;
    const auto& bytes = list.Uncompressed();
    for (const SSwfTag& tag : list.Tags()) {
        if (tag.code != 26 && tag.code != 70)
            continue;
        size_t at = tag.BodyOffset();
        const uint8_t flags = bytes[at];
        if (!(flags & 0x02))  // no character: a move of what the depth holds
            continue;
        at += tag.code == 70 ? 4 : 3;  // flags (two bytes in PlaceObject3), depth
        if (tag.code == 70 && (bytes[tag.BodyOffset() + 1] & 0x08)) {
            while (bytes[at] != 0)  // class name
                ++at;
            ++at;
        }
        out.emplace_back(tag.sprite, bytes[at] | bytes[at + 1] << 8);
    }
    return out;
}

// The movie-level records of one frame, in order, as (code, body).
std::vector<std::pair<int, std::vector<uint8_t>>> FrameRecords(const CSwfTagList& list, int wanted)
{
    std::vector<std::pair<int, std::vector<uint8_t>>> records;
    const auto& bytes = list.Uncompressed();
    int frame = 0;
    for (const SSwfTag& tag : list.Tags()) {
        if (tag.sprite != -1)
            continue;
        if (tag.code == swftag::ShowFrame) {
            ++frame;
            continue;
        }
        if (frame == wanted) {
            const auto* body = bytes.data() + tag.BodyOffset();
            records.emplace_back(tag.code, std::vector<uint8_t>(body, body + tag.length));
        }
    }
    return records;
}

// The six bytes after a DefineShape3's id and bounds: the fill style array of one solid fill
// (count, type, red, green, blue, alpha). The RECT takes 5 + 4 × Nbits bits, Nbits being its
// first five bits.
std::vector<uint8_t> SolidFillOf(const std::vector<uint8_t>& body)
{
    const size_t rectBytes = (5 + 4 * (body[2] >> 3) + 7) / 8;
    const auto at = body.begin() + 2 + static_cast<std::ptrdiff_t>(rectBytes);
    return {at, at + 6};
}

// The alpha multiplier (8.8 fixed point, 256 leaves alpha as it is) of a PlaceObject2 body
// holding a matrix and a colour transform and nothing after them.
int AlphaMultiplier(const std::vector<uint8_t>& body)
{
    size_t bit = 8 * ((body[0] & 0x02) ? 5 : 3);  // flags, depth, character id
    const auto read = [&](int n) {
        uint32_t value = 0;
        for (int i = 0; i < n; ++i, ++bit)
            value = value << 1 | ((body[bit / 8] >> (7 - bit % 8)) & 1);
        return value;
    };
    const auto readSigned = [&](int n) {
        const uint32_t value = read(n);
        return n > 0 && (value >> (n - 1)) ? int(value) - (1 << n) : int(value);
    };
    for (int optional = 0; optional < 2; ++optional)  // scale, then rotate-skew
        if (read(1)) {
            const int n = int(read(5));
            read(2 * n);
        }
    read(2 * int(read(5)));  // translation
    bit = (bit + 7) / 8 * 8;
    read(1);  // add terms
    const bool mult = read(1);
    const int n = int(read(4));
    if (!mult)
        return 256;
    for (int i = 0; i < 3; ++i)
        readSigned(n);
    return readSigned(n);
}

// A document of one empty page of three frames, not looping.
SRunDocument OnePageDocument()
{
    SRunDocument doc;
    doc.root = CLuDocRoot::New();
    doc.root->SetSize({kWidth, kHeight});
    doc.root->Set(ip_EnableLadingPage, false);
    doc.root->Set(ip_LoopMovie, false);
    auto page = CLuPage::New();
    doc.root->SetNewId(page);
    page->Set(ip_AutomaticLifeTime, false);
    page->SetFrameCount(3);
    doc.root->PushBackPage(page);
    doc.pages = {page};
    return doc;
}

// One page of three frames: a named shape with a click script, and a dynamic text field.
SRunDocument GroupingDocument()
{
    SRunDocument doc = OnePageDocument();
    const auto& page = doc.pages[0];
    auto knob = Shape(false, 60, 60, 40, 40, 0x808080, 3);
    knob->Set(ip_ItemNameForScript, wxString("knob"));
    knob->GetScriptUnitVector()->push_back(ScriptUnit(et_MouseRelease, ea_UserScript, 0, "trace(\"knob\");"));
    page->PushBackItem(knob);
    page->PushBackItem(DynamicText(160, 120, 3));
    doc.root->NotifyDocRoot();
    return doc;
}

TEST_F(SwfPublishRun, LettersShareAFontPerCharacterAndADynamicFieldHasADeviceFontOfItsOwn)
{
    // Two text items of one face, size and style with the same two letters in two colours (so
    // each letter is exported anew), and a dynamic field of that face and size.
    SRunDocument doc = OnePageDocument();
    doc.pages[0]->PushBackItem(Text("Ab", 40, 40, 3, 0x000000));
    doc.pages[0]->PushBackItem(Text("bA", 40, 100, 3, 0xFF0000));
    doc.pages[0]->PushBackItem(DynamicText(160, 120, 3));
    doc.root->NotifyDocRoot();
    const SPublished out = PublishDocument(doc, 80, 0, "fonts");
    ASSERT_TRUE(out.ok);
    ASSERT_TRUE(out.list.Ok()) << out.list.ProblemText();
    // A DefineFont body is the font id, then the glyph offset table, whose first offset is
    // twice the number of glyphs (an empty table keeps one 0 entry). A letter's font holds
    // that letter's glyph; the field's device font holds none.
    const auto& bytes = out.list.Uncompressed();
    std::multiset<int> glyphCounts;
    for (const SSwfTag& tag : out.list.Tags())
        if (tag.code == 10)  // DefineFont
            glyphCounts.insert((bytes[tag.BodyOffset() + 2] | bytes[tag.BodyOffset() + 3] << 8) / 2);
    EXPECT_EQ(glyphCounts, (std::multiset<int>{0, 1, 1}));  // the field's, "A" and "b"
    EXPECT_EQ(CountAll(out.list, 33), 4);                   // DefineText2, one per letter and colour
    EXPECT_EQ(CountAll(out.list, 37), 1);                   // DefineEditText
}

// Composed pages of a document go through the same grouping as single placements: the named
// scripted shape is one clip over the page's frames, shown through a button below target 50;
// the dynamic field stands alone up to 21 and is wrapped in a clip from 70.
TEST_F(SwfPublishRun, ComposedPagesGroupScriptedShapesAndDynamicTextByTarget)
{
    for (int target : {11, 21, 70, 90}) {
        SCOPED_TRACE(target);
        SRunDocument doc = GroupingDocument();
        const SPublished out = PublishDocument(doc, target, 0, "grouping");
        ASSERT_TRUE(out.ok);
        ASSERT_TRUE(out.list.Ok()) << out.list.ProblemText();
        // Definitions all stand at movie level; a clip shows the field when its own list places
        // the field's character.
        const std::vector<int> fields = CharacterIds(out.list, 37);  // DefineEditText
        ASSERT_EQ(fields.size(), 1u);
        std::set<int> fieldClips;
        int fieldsAtTop = 0;
        for (const auto& [sprite, character] : Placements(out.list))
            if (character == fields[0])
                sprite == -1 ? ++fieldsAtTop : (fieldClips.insert(sprite), 0);
        const int clips = CountAll(out.list, swftag::DefineSprite);
        EXPECT_EQ(clips - int(fieldClips.size()), 1);  // the knob's clip, pooled
        // One button for the page's three frames below 50, one clip around the field from 61:
        // both are defined once and placed on the first frame only.
        EXPECT_EQ(CountAll(out.list, 34), target < 50 ? 1 : 0);  // DefineButton2
        EXPECT_EQ(fieldsAtTop, target < 61 ? 1 : 0);
        EXPECT_EQ(fieldClips.size(), target < 61 ? 0u : 1u);
        for (int frame : {1, 2})
            for (const auto& [code, body] : FrameRecords(out.list, frame))
                EXPECT_TRUE(code != 26 && code != 70 && code != 28) << "frame " << frame << " record " << code;
    }
}

// A solid fill's alpha goes with the placement, not the definition: a shape of half alpha is
// defined opaque and placed with an alpha multiplier, and a fading shape keeps one definition,
// moved with a new multiplier on each frame, where every frame used to define a shape anew.
TEST_F(SwfPublishRun, TheAlphaOfASolidFillGoesWithThePlacementSoAFadeKeepsOneDefinition)
{
    SRunDocument doc = OnePageDocument();
    auto half = Filled(CLuRectItem::New(), 60, 60, 40, 40, 0x0000FF, 3);  // red
    half->GetColorAt(0)->Set(ip_ColorValue, int(0x800000FFu));            // alpha 128
    doc.pages[0]->PushBackItem(half);
    auto fading = Shape(false, 160, 60, 40, 40, 0xFF0000, 3);  // blue
    fading->AppendNewAlphaUnit(3, true);
    doc.pages[0]->PushBackItem(fading);
    doc.root->NotifyDocRoot();
    const SPublished out = PublishDocument(doc, 70, 0, "alpha");  // SWF 7: PlaceObject2
    ASSERT_TRUE(out.ok);
    ASSERT_TRUE(out.list.Ok()) << out.list.ProblemText();

    // Two DefineShape3 in the whole movie, both on frame 0, both fills opaque. A body is the
    // id (2 bytes), the bounds RECT, then the fill style array: count 1, type 0 (solid), RGBA.
    EXPECT_EQ(CountAll(out.list, 32), 2);
    std::map<int, std::vector<uint8_t>> fills;  // by character id
    std::vector<std::vector<uint8_t>> placedFirst;
    for (const auto& [code, body] : FrameRecords(out.list, 0)) {
        if (code == 32)
            fills[body[0] | body[1] << 8] = SolidFillOf(body);
        if (code == 26)
            placedFirst.push_back(body);
    }
    const std::vector<uint8_t> opaqueRed{0x01, 0x00, 0xFF, 0x00, 0x00, 0xFF};
    const std::vector<uint8_t> opaqueBlue{0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF};
    ASSERT_EQ(fills.size(), 2u);
    int redId = -1, blueId = -1;
    for (const auto& [id, fill] : fills) {
        if (fill == opaqueRed)
            redId = id;
        if (fill == opaqueBlue)
            blueId = id;
    }
    ASSERT_NE(redId, -1);
    ASSERT_NE(blueId, -1);

    // The red square's PlaceObject2 (flags 0x0E: colour transform, matrix, character) ends in
    // its CXFORMWITHALPHA, byte aligned after the matrix. Alpha 128 becomes the multiplier
    // floor(128 / 255 × 256 + 0.5) = 129 beside 256 (unchanged) for red, green and blue:
    // HasAddTerms 0, HasMultTerms 1, Nbits 10 (256 needs ten signed bits) = 0 1 1010, then
    // 0100000000 three times and 0010000001, then two bits of padding:
    // 01101001 00000000 01000000 00010000 00000010 00000100 = 69 00 40 10 02 04.
    const std::vector<uint8_t> halfAlpha{0x69, 0x00, 0x40, 0x10, 0x02, 0x04};
    ASSERT_EQ(placedFirst.size(), 2u);
    std::map<int, std::vector<uint8_t>> placedById;
    for (const auto& body : placedFirst) {
        EXPECT_EQ(body[0], 0x0E);
        placedById[body[3] | body[4] << 8] = body;
    }
    ASSERT_EQ(placedById.count(redId), 1u);
    const auto& red = placedById[redId];
    EXPECT_EQ(std::vector<uint8_t>(red.end() - 6, red.end()), halfAlpha);
    EXPECT_EQ(AlphaMultiplier(red), 129);

    // The fade in over the page's three frames shows alpha 255 × (f + 1) / 3: 85, 170, 255,
    // as multipliers floor(85 / 255 × 256 + 0.5) = 85, floor(170.67 + 0.5) = 171 and 256.
    // Frame 0 places the blue square with 85; frames 1 and 2 each hold one PlaceObject2 that
    // moves what its depth shows (flags 0x0D: colour transform, matrix, move; no character)
    // with 171 and 256. The red square is left as it is.
    ASSERT_EQ(placedById.count(blueId), 1u);
    const auto& blue = placedById[blueId];
    const int depth = blue[1] | blue[2] << 8;
    EXPECT_EQ(AlphaMultiplier(blue), 85);
    const int multipliers[] = {171, 256};
    for (int frame : {1, 2}) {
        SCOPED_TRACE(frame);
        std::vector<std::vector<uint8_t>> placed;
        for (const auto& [code, body] : FrameRecords(out.list, frame)) {
            EXPECT_NE(code, 32);
            EXPECT_NE(code, 28);  // RemoveObject2
            if (code == 26)
                placed.push_back(body);
        }
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(placed[0][0], 0x0D);
        EXPECT_EQ(placed[0][1] | placed[0][2] << 8, depth);
        EXPECT_EQ(AlphaMultiplier(placed[0]), multipliers[frame - 1]);
    }
}

// Items that only move, turn or fade keep their shapes: each shape, letter and picture is
// defined once on the first frame and placed with its character there; every later frame moves
// what each depth shows (a PlaceObject with the move flag and no character), defining nothing
// and removing nothing.
// A page whose middle items live one frame each, made anew in every frame, between a green bar
// on top and a yellow background that stay: per frame a blue square, a red rectangle and `dots`
// black dots of 128 sizes.
SRunDocument ItemsOfOneFrameEach(int frames, int dots)
{
    SRunDocument doc = OnePageDocument();
    const auto& page = doc.pages[0];
    page->SetFrameCount(frames);
    page->PushBackItem(Shape(false, kWidth / 2.0, 70, kWidth, 10, 0x00C000, frames));
    for (int f = 0; f < frames; ++f) {
        const auto add = [&](std::shared_ptr<CLuGeometryItemWithAlpha> item) {
            item->Set(ip_StartFrame, f);
            page->PushBackItem(item);
        };
        add(Shape(false, 100, 70, 40, 40, 0xFF0000, 1));
        add(Shape(false, 80, 60, 80, 60, 0x0000FF, 1));
        for (int i = 0; i < dots; ++i)
            add(Shape(false, 4 + (i % 58) * 4, 130 + (i / 58) % 6 * 4, 1 + (i % 16) / 8.0, 1 + (i / 16 % 8) / 8.0,
                      0x000000, 1));
    }
    page->PushBackItem(Shape(false, kWidth / 2.0, kHeight / 2.0, kWidth, kHeight, 0x00FFFF, frames));
    doc.root->NotifyDocRoot();
    return doc;
}

// The movie-level display list as its records build it: for each frame, (depth, character) of
// what stands on the stage. A placement on a taken depth, or a move or removal where nothing
// stands, is a failure of the test.
std::vector<std::vector<std::pair<int, int>>> StandingByFrame(const CSwfTagList& list)
{
    std::vector<std::vector<std::pair<int, int>>> frames;
    std::map<int, int> stage;
    const auto& bytes = list.Uncompressed();
    const auto u16 = [&bytes](size_t at) { return bytes[at] | bytes[at + 1] << 8; };
    for (const SSwfTag& tag : list.Tags()) {
        if (tag.sprite != -1)
            continue;
        const size_t b = tag.BodyOffset();
        if (tag.code == swftag::ShowFrame) {
            frames.emplace_back(stage.begin(), stage.end());
        } else if (tag.code == 5) {  // RemoveObject: character, depth
            const auto found = stage.find(u16(b + 2));
            if (found == stage.end() || found->second != u16(b)) {
                ADD_FAILURE() << "frame " << frames.size() << ": removal of " << u16(b) << " at " << u16(b + 2);
                return {};
            }
            stage.erase(found);
        } else if (tag.code == 70) {  // PlaceObject3: two flag bytes, depth, character
            const int depth = u16(b + 2);
            const bool move = bytes[b] & 0x01;
            const bool character = bytes[b] & 0x02;
            if (move != (stage.count(depth) == 1) || (character && move)) {
                ADD_FAILURE() << "frame " << frames.size() << ": placement at " << depth;
                return {};
            }
            if (character)
                stage[depth] = u16(b + 4);
        }
    }
    return frames;
}

// Over the page's life its tracks need more depths than a movie has (64 x 1026 + 2), though 1028
// stand at once: the movie takes the depths of removed objects again, and every frame holds what
// the same frame published on its own holds, at the same depths: the same picture.
TEST_F(SwfPublishRun, APageNeedingMoreDepthsOverItsLifeThanAMovieHasPublishesWithEveryFrameStandingRight)
{
    const int dots = 1024;
    const int frames = CSwfPublish::kMaxDepth / (dots + 2) + 1;
    SRunDocument many = ItemsOfOneFrameEach(frames, dots);
    SRunDocument one = ItemsOfOneFrameEach(1, dots);
    const SPublished big = PublishDocument(many, 90, 0, "reuseddepths");
    const SPublished alone = PublishDocument(one, 90, 0, "onlyframe");
    ASSERT_TRUE(big.ok);
    ASSERT_TRUE(alone.ok);
    ASSERT_TRUE(big.list.Ok()) << big.list.ProblemText();
    const auto standing = StandingByFrame(big.list);
    const auto expected = StandingByFrame(alone.list);
    ASSERT_EQ(standing.size(), static_cast<size_t>(frames));
    ASSERT_EQ(expected.size(), 1u);
    ASSERT_EQ(expected[0].size(), static_cast<size_t>(dots + 4));
    for (size_t f = 0; f < standing.size(); ++f)
        EXPECT_TRUE(standing[f] == expected[0]) << "frame " << f;
}

TEST_F(SwfPublishRun, ItemsThatOnlyMoveTurnOrFadeAreDefinedOnceAndMovedOnLaterFrames)
{
    for (int target : {70, 90}) {
        SCOPED_TRACE(target);
        SRunDocument doc = OnePageDocument();
        const auto& page = doc.pages[0];
        const auto moveTo = [](CLuGeometryItemWithAlpha& item, double x, double y, double turn) {
            const auto move = item.AppendNewMoveUnit(2);
            move->Set(ip_PositionF_X, x);
            move->Set(ip_PositionF_Y, y);
            move->Set(ip_Rotation, turn);
        };
        auto square = Shape(false, 40, 40, 30, 20, 0x0000FF, 3);
        moveTo(*square, 160, 100, 90);
        page->PushBackItem(square);
        auto oval = Shape(true, 200, 40, 40, 30, 0xFF0000, 3);
        moveTo(*oval, 120, 60, 0);
        oval->AppendNewAlphaUnit(3, true);
        page->PushBackItem(oval);
        auto text = Text("Hi", 40, 120, 3, 0x000000);
        moveTo(*text, 100, 130, 45);
        page->PushBackItem(text);
        wxImage picture(16, 16);
        picture.SetRGB(wxRect(0, 0, 16, 16), 0, 128, 255);
        auto image = CLuImageItem::New();
        image->SetImageAndSize(picture);
        image->Set(ip_PositionF_X, 200.0);
        image->Set(ip_PositionF_Y, 120.0);
        image->Set(ip_LifeTime, 3);
        moveTo(*image, 60, 60, 30);
        page->PushBackItem(image);
        doc.root->NotifyDocRoot();
        const SPublished out = PublishDocument(doc, target, 0, "moved" + std::to_string(target));
        ASSERT_TRUE(out.ok);
        ASSERT_TRUE(out.list.Ok()) << out.list.ProblemText();

        // DefineShape3 for the square, the oval and the picture's rectangle; one DefineText2
        // for each letter; one picture.
        EXPECT_EQ(CountAll(out.list, 32), 3);
        EXPECT_EQ(CountAll(out.list, 33), 2);
        EXPECT_EQ(CountAll(out.list, 21) + CountAll(out.list, 35), 1);
        const int place = target < 80 ? 26 : 70;
        int placedWithCharacter = 0;
        for (const auto& [code, body] : FrameRecords(out.list, 0))
            placedWithCharacter += code == place && (body[0] & 0x02) != 0;
        EXPECT_EQ(placedWithCharacter, 5);
        for (int frame : {1, 2}) {
            SCOPED_TRACE(frame);
            int moved = 0;
            for (const auto& [code, body] : FrameRecords(out.list, frame)) {
                if (code == 12)  // the stop() of the last frame
                    continue;
                ASSERT_EQ(code, place);
                EXPECT_EQ(body[0] & 0x03, 0x01);  // move, no character
                ++moved;
            }
            EXPECT_EQ(moved, 5);
        }
    }
}

TEST_F(SwfPublishRun, AShapeThatChangesAndComesBackIsPlacedWithItsFirstDefinitionBesideATwinThatJoinsLater)
{
    // A rectangle 40 x 30 in frame 0 grows to 60 x 30 in frame 1 and is 40 x 30 again in frame
    // 2; a twin of its first form joins in frame 1, ahead of it in the page.
    const auto make = [](bool withTwin) {
        SRunDocument doc = OnePageDocument();
        auto grower = Shape(false, 60, 60, 40, 30, 0x0000FF, 3);
        for (double width : {60.0, 40.0}) {
            const auto move = grower->AppendNewMoveUnit(1);
            move->Set(ip_PositionF_X, 60.0);
            move->Set(ip_PositionF_Y, 60.0);
            move->Set(ip_SizeF_X, width);
            move->Set(ip_SizeF_Y, 30.0);
        }
        if (withTwin) {
            auto twin = Shape(false, 160, 60, 40, 30, 0x0000FF, 2);
            twin->Set(ip_StartFrame, 1);
            doc.pages[0]->PushBackItem(twin);
        }
        doc.pages[0]->PushBackItem(grower);
        doc.root->NotifyDocRoot();
        return doc;
    };
    SRunDocument alone = OnePageDocument();
    alone.pages[0]->PushBackItem(Shape(false, 60, 60, 40, 30, 0x0000FF, 3));
    alone.root->NotifyDocRoot();
    const SPublished still = PublishDocument(alone, 70, 0, "stillform");
    ASSERT_TRUE(still.ok);
    const int perForm = CountAll(still.list, 32);
    ASSERT_GE(perForm, 1);

    for (bool withTwin : {false, true}) {
        SCOPED_TRACE(withTwin);
        SRunDocument doc = make(withTwin);
        const SPublished out = PublishDocument(doc, 70, 0, withTwin ? "comesbacktwin" : "comesback");
        ASSERT_TRUE(out.ok);
        ASSERT_TRUE(out.list.Ok()) << out.list.ProblemText();
        // Two forms, each defined once however often it is shown.
        EXPECT_EQ(CountAll(out.list, 32), 2 * perForm);
        std::set<int> defined;
        std::vector<std::set<int>> placed(3);
        for (int frame = 0; frame < 3; ++frame)
            for (const auto& [code, body] : FrameRecords(out.list, frame)) {
                if (code == 32)
                    defined.insert(body[0] | body[1] << 8);
                if (code == 26 && (body[0] & 0x02))
                    placed[frame].insert(body[3] | body[4] << 8);
            }
        // Frame 0 shows the first form only; frame 1 the new one (and the twin the first);
        // frame 2 places the first form again, never a third.
        const std::set<int>& first = placed[0];
        ASSERT_EQ(first.size(), size_t(perForm));
        std::set<int> grown;
        std::set_difference(defined.begin(), defined.end(), first.begin(), first.end(),
                            std::inserter(grown, grown.end()));
        ASSERT_EQ(grown.size(), size_t(perForm));
        for (int id : grown)
            EXPECT_TRUE(placed[1].count(id)) << id;
        EXPECT_EQ(placed[2], first);
        for (int id : first)
            EXPECT_EQ(placed[1].count(id), withTwin ? 1u : 0u) << id;
    }
}

// One page of six frames of items that rest for most of their life, among others that do not:
// a translucent rectangle (its alpha goes to its placement), a star and a polygon that moves in
// frames 3 and 4, an oval with an edge that turns a whole circle in frame 2 (the same matrix as
// before, another state), a group of two rectangles, a mask over a rectangle, a named rectangle
// with a click script, a rectangle with an effect unit, one that ends after frame 2 and one that
// starts at frame 3, a text that rests and one that fades in over three frames.
SRunDocument RestingDocument()
{
    SRunDocument doc = OnePageDocument();
    const auto& page = doc.pages[0];
    page->SetFrameCount(6);
    auto translucent = quillo_test::SolidShape(CLuRectItem::New(), 30, 30, 40, 30, int(0x80FF0000u));
    translucent->Set(ip_LifeTime, 6);
    page->PushBackItem(translucent);
    auto star = Filled(CLuStarPolygonItem::New(), 90, 30, 40, 40, 0x00A000, 6);
    page->PushBackItem(star);
    auto polygon = Filled(CLuRegPolygonItem::New(), 150, 30, 40, 40, 0x0000A0, 6);
    for (double x : {150.0, 190.0}) {
        const auto move = polygon->AppendNewMoveUnit(x == 150.0 ? 3 : 2);
        move->Set(ip_PositionF_X, x);
        move->Set(ip_PositionF_Y, 30.0);
    }
    page->PushBackItem(polygon);
    auto turning = Shape(true, 210, 90, 40, 20, 0xA0A000, 6);
    turning->Set(ip_Thickness, 3.0);
    const auto still = turning->AppendNewMoveUnit(2);
    still->Set(ip_PositionF_X, 210.0);
    still->Set(ip_PositionF_Y, 90.0);
    const auto turn = turning->AppendNewMoveUnit(1);
    turn->Set(ip_PositionF_X, 210.0);
    turn->Set(ip_PositionF_Y, 90.0);
    turn->Set(ip_Rotation, 360.0);
    page->PushBackItem(turning);
    auto group = CLuTiedItem::New();
    group->PushBackItem(quillo_test::SolidRect(30, 80, 20, 20, int(0xFF00FFFFu)));
    group->PushBackItem(quillo_test::SolidRect(60, 80, 20, 20, int(0xFFFF00FFu)));
    group->Set(ip_PositionF_X, 45.0);
    group->Set(ip_PositionF_Y, 80.0);
    group->Set(ip_SizeF_X, 50.0);
    group->Set(ip_SizeF_Y, 20.0);
    group->Set(ip_LifeTime, 6);
    page->PushBackItem(group);
    auto mask = Shape(false, 120, 90, 40, 40, 0x000000, 6);
    mask->Set(ip_MaskDepth, 2);
    page->PushBackItem(mask);
    page->PushBackItem(Shape(false, 120, 90, 60, 20, 0x808080, 6));
    auto knob = Shape(false, 30, 130, 20, 20, 0x404040, 6);
    knob->Set(ip_ItemNameForScript, wxString("knob"));
    knob->GetScriptUnitVector()->push_back(ScriptUnit(et_MouseRelease, ea_UserScript, 0, "trace(\"knob\");"));
    page->PushBackItem(knob);
    auto effected = Shape(false, 80, 130, 20, 20, 0x008080, 6);
    effected->AppendNewSfxUnit(3, 2)->SetSfxID(1);
    page->PushBackItem(effected);
    page->PushBackItem(Shape(true, 130, 140, 20, 20, 0x800000, 3));
    auto late = Shape(true, 170, 140, 20, 20, 0x000080, 3);
    late->Set(ip_StartFrame, 3);
    page->PushBackItem(late);
    page->PushBackItem(Text("Hi", 180, 20, 6, 0x000000));
    auto fading = Text("Ho", 180, 60, 6, 0x0000FF);
    fading->AppendNewAlphaUnit(3, true);
    page->PushBackItem(fading);
    doc.root->NotifyDocRoot();
    return doc;
}

// Items that keep moving: across the stage's left edge (the translation changes sign) and back,
// with and without an edge, turned, sheared, flipped, with a gradient, translucent, along a
// swinging path, fading while they move, and growing once their move is over.
SRunDocument MovingDocument()
{
    SRunDocument doc = OnePageDocument();
    const auto& page = doc.pages[0];
    page->SetFrameCount(7);
    auto moveTo = [](const std::shared_ptr<CLuGeometryItemWithAlpha>& item, int frames, double x, double y) {
        const auto move = item->AppendNewMoveUnit(frames);
        move->Set(ip_PositionF_X, x);
        move->Set(ip_PositionF_Y, y);
        move->Set(ip_SizeF_X, item->Get(ip_SizeF_X));
        move->Set(ip_SizeF_Y, item->Get(ip_SizeF_Y));
        return move;
    };
    std::vector<std::shared_ptr<CLuGeometryItemWithAlpha>> items;
    auto edged = Shape(false, 20, 30, 40, 30, 0xA00000, 7);
    edged->Set(ip_Thickness, 4.0);
    moveTo(edged, 3, -30, 40);
    moveTo(edged, 4, 60, 40);
    items.push_back(edged);
    auto oval = Shape(true, 100, 30, 40, 20, 0x00A000, 7);
    moveTo(oval, 7, 160, 90);
    items.push_back(oval);
    auto ring = Shape(true, 100, 90, 30, 30, 0x0000A0, 7);
    ring->Set(ip_Thickness, 5.0);
    ring->Set(ip_Rotation, 30.0);
    moveTo(ring, 7, 40, 120)->Set(ip_Rotation, 30.0);
    items.push_back(ring);
    auto star = Filled(CLuStarPolygonItem::New(), 200, 40, 40, 40, 0xA0A000, 7);
    star->Set(ip_Thickness, 2.0);
    star->Set(ip_Shearing, 10.0);
    moveTo(star, 7, 220, 140)->Set(ip_Shearing, 10.0);
    items.push_back(star);
    auto polygon = Filled(CLuRegPolygonItem::New(), 60, 150, 30, 40, 0x00A0A0, 7);
    polygon->Set(ip_IsFlip, true);
    moveTo(polygon, 7, 150, 150)->Set(ip_IsFlip, true);
    items.push_back(polygon);
    auto gradient = Filled(CLuRectItem::New(), 250, 100, 40, 40, 0, 7);
    auto linear = CLuColorGradL::New();
    linear->SetColor(int(0xFFFF0000u), int(0xFF0000FFu), 45);
    gradient->SetColorAt(0, linear);
    moveTo(gradient, 7, 200, 60);
    items.push_back(gradient);
    auto translucent = quillo_test::SolidShape(CLuRectItem::New(), 30, 100, 30, 30, int(0x80FF00FFu));
    translucent->Set(ip_LifeTime, 7);
    moveTo(translucent, 7, 90, 20);
    items.push_back(translucent);
    auto swinging = Shape(false, 20, 180, 20, 20, 0x808000, 7);
    const auto swing = moveTo(swinging, 7, 250, 180);
    swing->Set(ip_SpecialMoveId, 1);
    swing->Set(ip_MovefxCount, 2);
    swing->Set(ip_MovefxAmplitude, 3);
    items.push_back(swinging);
    auto fading = Shape(true, 280, 20, 20, 20, 0x800080, 7);
    moveTo(fading, 7, 280, 180);
    fading->AppendNewAlphaUnit(3, true);
    items.push_back(fading);
    auto growing = Shape(false, 150, 200, 20, 20, 0x008000, 7);
    moveTo(growing, 3, 180, 200);
    moveTo(growing, 4, 180, 200)->Set(ip_SizeF_X, 50.0);
    items.push_back(growing);
    for (const auto& item : items)
        page->PushBackItem(item);
    auto text = Text("Go", 20, 60, 8, 0x000000);
    moveTo(text, 7, 120, 60);
    page->PushBackItem(text);
    doc.root->NotifyDocRoot();
    return doc;
}

TEST_F(SwfPublishRun, ItemsUnchangedSinceTheFrameBeforeAreTakenFromItAndTheMovieIsTheSameAsComposingEveryFrame)
{
    const struct {
        const char* name;
        std::function<SRunDocument()> make;
    } documents[] = {
        {"resting", &RestingDocument},
        {"moving", &MovingDocument},
        {"three pages", [] { return SRunDocument(); }},
        {"mask",
         [] {
             SRunDocument doc;
             doc.root = MaskDocument(4);
             doc.pages.clear();
             return doc;
         }},
        {"grouping", &GroupingDocument},
    };
    for (const auto& document : documents) {
        for (int target : {70, 90}) {
            SCOPED_TRACE(std::string(document.name) + " for " + std::to_string(target));
            std::vector<uint8_t> bytes[2];
            long taken[2] = {};
            for (bool reuse : {false, true}) {
                const CScopedReuseUnchangedItems setting(reuse);
                SRunDocument doc = document.make();
                const fs::path path = ScratchFolder("unchanged") / (std::to_string(reuse) + ".swf");
                CSwfPublish publish(-1, -1, nullptr);
                ASSERT_TRUE(publish.Publish(path.string(), doc.root, doc.root, target, 0, nullptr));
                bytes[reuse] = ReadFile(path);
                taken[reuse] = publish.ItemsTakenFromTheFrameBefore();
            }
            EXPECT_EQ(taken[false], 0);
            EXPECT_GT(taken[true], 0);
            EXPECT_TRUE(bytes[true] == bytes[false]) << bytes[true].size() << " bytes against " << bytes[false].size();
        }
    }
}

}  // namespace

}  // namespace swf_publish_run_ruffle_test
