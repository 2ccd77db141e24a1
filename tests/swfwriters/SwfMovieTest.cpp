// The movie, its frames and the object base: character ids across nested movies, frames in
// use, the compile cache and versions, the file header per target, placements, sprites.

#include "WriterTestKit.h"

#include "swfwriters/ShapeModify.h"
#include "swfwriters/SwfBitmap.h"
#include "swfwriters/SwfShape.h"

#include "support/TestPaths.h"
#include "swfkit/SwfError.h"
#include "swfplayer/SwfTagList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>

using namespace NSwfKit;
using namespace swfwriters_test;

namespace {

// Drives movies frame by frame and checks ids, records and file bytes. Objects added to a frame
// draw their id from the outermost movie, write a definition on first use and then a placement;
// writing the file or turning the movie into a clip uses the frames up. Nested movies reach the
// outermost one through SetParent, which must be called before anything is added to them or
// compiled by them. Script tests install a counting compiler for their scope. The helper below
// gives a new, undefined 200 × 100 box on each call, so that tests never share an id.
std::shared_ptr<luSwfRectangle> Box()
{
    return std::make_shared<luSwfRectangle>(0, 0, 200, 100);
}

// A compiler that answers every text with the bytes 1, 2, 3 (none for "bad") and counts calls.
class CCountingCompiler {
public:
    // The installed function captures this, so the object must stay where it was built for as long
    // as the compiler is installed.
    CCountingCompiler()
        : m_installed([this](const char* text, int* length, int version) -> unsigned char* {
              ++calls;
              versions.push_back(version);
              if (std::strcmp(text, "bad") == 0) {
                  *length = 0;
                  // A null result with length 0 is how this compiler refuses a text.
                  return nullptr;
              }
              *length = 3;
              // A new array is made for each call and not kept here, so two answers never share
              // memory.
              return new unsigned char[3]{1, 2, 3};
          })
    {
    }

    int calls = 0;
    std::vector<int> versions;

private:
    // Declared last so that it is built last and destroyed first: the installed function writes to
    // the two members above and must not outlive them.
    CScopedSwfScriptCompiler m_installed;
};

}  // namespace

TEST(SwfMovie, IdsCountFromOneAndNestedMoviesContinueThem)
{
    luSwfMovie movie(false, false, 0, 90);
    const auto a = Box(), b = Box(), c = Box(), d = Box();
    // The id is given when the object is first written, so the numbers follow the order of these
    // calls and not the order in which the boxes were made.
    movie.Frame(0)->AddObject(a, 0);
    movie.Frame(0)->AddObject(b, 0);
    movie.Frame(1)->AddObject(c, 1);
    EXPECT_EQ(a->GetCharacterId(), 1);
    EXPECT_EQ(b->GetCharacterId(), 2);
    EXPECT_EQ(c->GetCharacterId(), 3);

    luSwfMovie nested(false, false, 0, 80);
    // The chain has two steps, from nestedTwice through nested to movie, so a lookup that went up
    // only one parent would start again at 1.
    nested.SetParent(&movie);
    luSwfMovie nestedTwice(false, false, 0, 80);
    nestedTwice.SetParent(&nested);
    nestedTwice.Frame(0)->AddObject(d, 0);
    // Three ids are taken in the outermost movie, so the box two levels down gets the fourth. All
    // definitions end up in one file, where ids have to be unique.
    EXPECT_EQ(d->GetCharacterId(), 4);
    EXPECT_EQ(&nestedTwice.GetTopMovie(), &movie);
    // The level counts the parents above a movie, which makes it 0 for the outermost.
    EXPECT_EQ(nestedTwice.GetMovieLevel(), 2);
    EXPECT_EQ(movie.GetMovieLevel(), 0);
}

TEST(SwfMovie, FramesGrowWithSpareFramesAndTheFileShowsOnlyTheFramesInUse)
{
    luSwfMovie movie(false, false, 0, 90);
    // Asking for index 5 puts frames 0 to 5 in use, six in all. The vector holds 13, and the seven
    // spare ones must not count as shown.
    ASSERT_NE(movie.Frame(5), nullptr);
    EXPECT_EQ(movie.GetFrameVectorSize(), 13u);
    EXPECT_EQ(movie.GetFramesInUse(), 6);

    // Negative indices and those of a damaged start frame give no frame and grow nothing.
    EXPECT_EQ(movie.Frame(-1), nullptr);
    // The limit is exclusive: kMaxFrames itself is already refused, and kMaxFrames − 1 is the last
    // index allowed.
    EXPECT_EQ(movie.Frame(luSwfMovie::kMaxFrames), nullptr);
    EXPECT_EQ(movie.Frame(2000000000), nullptr);
    EXPECT_EQ(movie.GetFramesInUse(), 6);
    EXPECT_EQ(movie.GetFrameVectorSize(), 13u);

    StartMovie(movie);
    // The header's frame count and the number of frame ends are checked separately, since a player
    // relies on both and they must agree on 6 and not 13.
    const auto list = quillo_test::CSwfTagList::Read(movie.WriteMovieBytes());
    ASSERT_TRUE(list.Ok()) << list.ProblemText();
    EXPECT_EQ(list.FrameCount(), 6);
    EXPECT_EQ(list.FrameEnds().size(), 6u);
    // Writing empties the movie, so the frames cannot be written a second time.
    EXPECT_EQ(movie.GetFramesInUse(), 0);
    EXPECT_EQ(movie.GetFrameVectorSize(), 0u);
}

TEST(SwfMovie, TheSameTextIsCompiledOnceAndEveryAnswerIsACopyOfItsOwn)
{
    CCountingCompiler compiler;
    luSwfMovie movie(false, false, 0, 90);
    std::vector<uint8_t> first, second;
    ASSERT_TRUE(movie.CompileScript("stop();", first));
    // If the answer shared memory with the cache, the second request would return 99 in its first
    // place.
    first[0] = 99;  // the caller's copy; the cache keeps its own
    ASSERT_TRUE(movie.CompileScript("stop();", second));
    EXPECT_EQ(compiler.calls, 1);
    EXPECT_EQ(second, (std::vector<uint8_t>{1, 2, 3}));

    // Empty text never reaches the compiler; a refused text is not cached.
    std::vector<uint8_t> none;
    EXPECT_FALSE(movie.CompileScript("", none));
    EXPECT_FALSE(movie.CompileScript("bad", none));
    EXPECT_FALSE(movie.CompileScript("bad", none));
    // One call for "stop();" and two for "bad", which is tried again each time; the empty text
    // adds none.
    EXPECT_EQ(compiler.calls, 3);
}

// The nested version is the smaller of the outermost version and 8: target 90 gives min(9, 8) = 8
// and target 11 gives min(4, 8) = 4. The outermost movie itself is not capped.
TEST(SwfMovie, ScriptsOfNestedMoviesCompileForTheOutermostVersionCappedAtEight)
{
    struct Case {
        int target;
        int topVersion;
        int nestedVersion;
    };
    for (const Case c :
         {Case{90, 9, 8}, Case{80, 8, 8}, Case{70, 7, 7}, Case{21, 7, 7}, Case{20, 7, 7}, Case{11, 4, 4}}) {
        SCOPED_TRACE(c.target);
        // A new compiler for each row starts with an empty list of versions.
        CCountingCompiler compiler;
        luSwfMovie movie(false, false, 0, c.target);
        // The nested movie is built with its own target code, which must have no effect on the
        // version its scripts are compiled for.
        luSwfMovie nested(false, false, 0, luSwfMovie::kNestedTargetCode);
        nested.SetParent(&movie);
        std::vector<uint8_t> bytes;
        movie.CompileScript("play();", bytes);
        // The same text is compiled again although the outer movie already has it. Even at equal
        // versions, such as 7 and 7, two calls are expected, so the movies do not share compiled
        // scripts.
        nested.CompileScript("play();", bytes);
        EXPECT_EQ(compiler.versions, (std::vector<int>{c.topVersion, c.nestedVersion}));
    }
}

TEST(SwfMovie, TargetCodesGiveTheirVersionsAndOldTargetsAreNeverCompressed)
{
    struct Case {
        int target;
        int version;
        const char* signature;  // of a movie asked to be compressed
    };
    // The codes do not rise with the versions: 21 gives 7 while 40 gives 4, so versions have to be
    // compared and never the codes themselves.
    const Case cases[] = {{90, 9, "CWS"}, {80, 8, "CWS"}, {70, 7, "CWS"}, {21, 7, "CWS"}, {20, 7, "CWS"},
                          {11, 4, "FWS"}, {10, 4, "FWS"}, {40, 4, "FWS"}, {50, 5, "FWS"}, {60, 6, "CWS"},
                          {30, 7, "CWS"}, {31, 8, "CWS"}, {100, 9, "CWS"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(GetSwfVer(c.target), c.version);
        luSwfMovie movie(true, false, 0, c.target);
        // Gives the movie one frame in use before it is written.
        movie.Frame(0);
        const std::vector<uint8_t> file = movie.WriteMovieBytes();
        // The first three bytes tell a plain file (FWS) from a zlib-compressed one (CWS), and the
        // fourth is the version. Compression exists from SWF 6, so versions 4 and 5 stay FWS
        // although it was asked for.
        EXPECT_EQ(std::string(file.begin(), file.begin() + 3), c.signature);
        EXPECT_EQ(file[3], c.version);
    }
}

TEST(SwfMovie, PlacementsCarryModifyClipDepthAndTheBlurOfTheirVersion)
{
    struct Case {
        const char* name;
        int target;
        bool modify;
        int clipDepth;
        CBlur blur;
        uint16_t tag;
        std::optional<SBlurFilter> filter;
    };
    const CBlur none;
    const CBlur soft{true, 4.5, 2.0, 3};
    // The filter column is empty where the tag cannot carry one. From SWF 8 on a filter is
    // expected even without blur, with sizes of 0 and one pass.
    const Case cases[] = {
        {"SWF 7: PlaceObject2, no filters", 70, false, 0, soft, kTagPlaceObject2, std::nullopt},
        {"SWF 8 without blur: 0, 0, one pass", 80, false, 0, none, kTagPlaceObject3, SBlurFilter{0, 0, 1}},
        {"SWF 9 with blur: its values", 90, false, 0, soft, kTagPlaceObject3, SBlurFilter{4.5, 2.0, 3}},
        {"a disabled blur writes the plain filter", 90, false, 0, CBlur{false, 9, 9, 3}, kTagPlaceObject3,
         SBlurFilter{0, 0, 1}},
        {"modify", 90, true, 0, none, kTagPlaceObject3, SBlurFilter{0, 0, 1}},
        {"clip depth 3", 70, false, 3, none, kTagPlaceObject2, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        luSwfMovie movie(false, false, 0, c.target);
        auto box = Box();
        box->SetBlur(c.blur);
        // The placement settings must be in place before AddToObjectList, which copies them into
        // the record.
        box->SetPlaceAsModify(c.modify);
        box->SetClipDepth(static_cast<uint16_t>(c.clipDepth));
        box->SetDepth(7);
        TSwfRecords& records = movie.Frame(0)->Records();
        box->AddToObjectList(records, movie, 0);
        // The definition is written in the "modify" row too, because the box is new to this movie;
        // only the placement changes its form.
        ASSERT_EQ(TagsOf(records), (std::vector<int>{kTagDefineShape3, c.tag}));
        const auto place = std::dynamic_pointer_cast<CPlaceObject2>(records[1]);
        const SPlacement& p = place->Placement();
        EXPECT_EQ(p.depth, 7);
        EXPECT_EQ(p.mode, c.modify ? EPlaceMode::Modify : EPlaceMode::New);
        // A modification leaves the character as it is at that depth and so names none, shown here
        // as id 0. A new placement names the box, id 1.
        EXPECT_EQ(p.characterId, c.modify ? 0 : 1);
        // A clip depth of 0 on the object means no clipping and is left out of the record.
        EXPECT_EQ(p.clipDepth, c.clipDepth ? std::optional<int>(c.clipDepth) : std::nullopt);
        // PlaceObject3 is also read as PlaceObject2 above, so the shared fields are checked once;
        // this cast succeeds only from SWF 8 on and reaches the filter.
        if (const auto place3 = std::dynamic_pointer_cast<CPlaceObject3>(place)) {
            ASSERT_TRUE(c.filter && place3->Blur());
            EXPECT_EQ(place3->Blur()->blurX, c.filter->blurX);
            EXPECT_EQ(place3->Blur()->blurY, c.filter->blurY);
            EXPECT_EQ(place3->Blur()->passes, c.filter->passes);
        } else {
            // At SWF 7 the blur set on the object is dropped without affecting the rest of the
            // placement.
            EXPECT_FALSE(c.filter);
        }
    }
}

TEST(SwfMovie, AnObjectWithoutADefinitionIsNeitherPlacedNorRemoved)
{
    luSwfMovie movie(false, false, 0, 90);
    // The picture is an invalid, empty image, so there is nothing to define and a placement would
    // refer to a character that is not in the file.
    const auto empty = std::make_shared<luSwfBitmap>(0, 0, 200, 200, wxImage(), 80, false);
    movie.Frame(0)->AddObject(empty, 0);
    // The removal must also be left out, since nothing was placed at that depth.
    movie.Frame(1)->RemoveObject(empty);
    EXPECT_TRUE(movie.Frame(0)->Records().empty());
    EXPECT_TRUE(movie.Frame(1)->Records().empty());

    const auto box = Box();
    box->SetDepth(4);
    movie.Frame(0)->AddObject(box, 0);
    movie.Frame(1)->RemoveObject(box);
    const auto removal = OnlyRecord<CRemoveObject>(movie.Frame(1)->Records());
    ASSERT_NE(removal, nullptr);
    // The box gets id 1, which shows that the empty bitmap did not use one up. The removal repeats
    // both the id and the depth of the placement.
    EXPECT_EQ(removal->CharacterId(), 1);
    EXPECT_EQ(removal->Depth(), 4);
}

TEST(SwfMovie, InstanceNamesAreWrittenInTheEncodingOfTheVersionOrLeftOutAndReported)
{
    struct Case {
        int target;
        const char* name;  // UTF-8
        std::optional<std::string> written;
    };
    // Some names are split before the final "e" because a hexadecimal escape takes in every hex
    // digit after it: \x9F followed directly by e would be read as one number.
    const Case cases[] = {
        {90, "snow\xE2\x98\x83", std::string("snow\xE2\x98\x83")},
        {60,
         "Gr\xC3\xB6\xC3\x9F"
         "e",
         std::string("Gr\xC3\xB6\xC3\x9F"
                     "e")},
        {50,
         "Gr\xC3\xB6\xC3\x9F"
         "e",
         std::string("Gr\xF6\xDF"
                     "e")},  // Windows-1252 below SWF 6
        {50, "euro\xE2\x82\xAC", std::string("euro\x80")},
        {50, "snow\xE2\x98\x83", std::nullopt},  // no form in Windows-1252
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        luSwfMovie movie(false, false, 0, c.target);
        auto box = Box();
        CShapeModify placement(box);
        // Naming the placement passes the name to the object it holds, and the object's placement
        // record then takes it from there.
        placement.SetName(wxString::FromUTF8(c.name));
        EXPECT_EQ(box->GetName(), wxString::FromUTF8(c.name));
        movie.Frame(0)->AddObject(box, 0);
        const auto place = OnlyRecord<CPlaceObject2>(movie.Frame(0)->Records());
        ASSERT_NE(place, nullptr);
        // A name that cannot be stored is left out entirely, not cut short or filled with
        // substitutes, and the object is placed all the same.
        EXPECT_EQ(place->Placement().name, c.written);
        ASSERT_EQ(movie.GetNotices().size(), c.written ? 0u : 1u);
        if (!c.written) {
            EXPECT_EQ(movie.GetNotices()[0].kind, SSwfNotice::EKind::nameNotStored);
            // The notice carries the full original name, so the user can find the object
            // concerned.
            EXPECT_EQ(movie.GetNotices()[0].subject, wxString::FromUTF8(c.name));
        }
    }
}

TEST(SwfMovie, ANestedMovieBecomesASpriteWithItsDefinitionsHoistedAndMovieRecordsLeftOut)
{
    luSwfMovie movie(false, false, 0, 90);
    luSwfMovie nested(false, false, 0, 80);
    nested.SetParent(&movie);
    // File attributes, background colour and protection belong to the whole file and have no place
    // in a sprite, so the conversion has to drop these three and keep the rest.
    nested.Frame(0)->Records().push_back(std::make_shared<CFileAttributes>(0));
    nested.SetBackgroundColor(0x00FF00, 255);
    nested.Frame(0)->Records().push_back(std::make_shared<CProtect>());
    nested.Frame(0)->AddObject(Box(), 0);
    nested.Frame(1)->Records().push_back(std::make_shared<CDoAction>(std::vector<uint8_t>{0x07}));

    TSwfRecords hoisted;
    // The nested box has already taken id 1 from the outermost movie, so the sprite gets 2.
    // Definitions are handed back in the second argument for the caller to write ahead of the
    // sprite.
    const auto sprite = nested.WriteToClip(movie.GetNewID(), hoisted);
    EXPECT_EQ(TagsOf(hoisted), (std::vector<int>{kTagDefineShape3}));
    EXPECT_EQ(TagsOf(sprite->ControlRecords()),
              (std::vector<int>{kTagPlaceObject3, kTagShowFrame, kTagDoAction, kTagShowFrame}));
    EXPECT_EQ(sprite->SpriteId(), 2);
    // The conversion uses the nested movie up, as writing a file does.
    EXPECT_EQ(nested.GetFramesInUse(), 0);
}

TEST(SwfMovie, WritingAFileGoesThroughATemporaryFileAndAFailureLeavesNothing)
{
    quillo_test::CScratchDir dir;
    luSwfMovie movie(true, false, 0, 80);
    swfwriters_test::StartMovie(movie);
    // Adding to frame 1 also puts frame 0 in use, which gives the two frames expected on reading
    // back.
    movie.Frame(1)->AddObject(Box(), 1);
    const auto path = dir / "movie.swf";
    movie.WriteMovie(wxString::FromUTF8(path.string()));
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto list = quillo_test::CSwfTagList::Read(bytes);
    EXPECT_TRUE(list.Ok()) << list.ProblemText();
    EXPECT_EQ(list.FrameCount(), 2);

    // A folder that is a regular file: the kit's error, and no file.
    std::ofstream(dir / "plain").put('x');
    luSwfMovie second(false, false, 0, 80);
    second.Frame(0);
    EXPECT_THROW(second.WriteMovie(wxString::FromUTF8((dir / "plain" / "movie.swf").string())), CSwfError);
    EXPECT_FALSE(std::filesystem::exists(dir / "plain" / "movie.swf"));
}

// A box around only two opposite corners would be wrong once the shape is turned. At 30 degrees
// the left edge comes from the lower left corner, 1000 − 100 × 0.5 = 950, and the right edge from
// the upper right, 1000 + 173.2.
TEST(ShapeModify, TheBoundingRectangleEnclosesAllFourTurnedCorners)
{
    struct Case {
        double degrees;
        double left, top, width, height;  // of the 200 x 100 box moved by (1000, 500)
    };
    const double c30 = std::cos(M_PI / 6), s30 = 0.5;
    const Case cases[] = {
        {0, 1000, 500, 200, 100},
        // Corners (0, 0), (200c, 200s), (−100s, 100c), (200c − 100s, 200s + 100c).
        {30, 1000 - 100 * s30, 500, 200 * c30 + 100 * s30, 200 * s30 + 100 * c30},
        // x' = −y, y' = x.
        {90, 900, 500, 100, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        CShapeModify placement(Box());
        const double r = c.degrees * M_PI / 180;
        // Row by row, x' = cos · x − sin · y + 1000 and y' = sin · x + cos · y + 500. At 90
        // degrees y from 0 to 100 becomes x' from 1000 down to 900, so width and height change
        // places.
        const float m[9] = {
            float(std::cos(r)), float(-std::sin(r)), 1000, float(std::sin(r)), float(std::cos(r)), 500, 0, 0, 1};
        std::copy(m, m + 9, placement.matrix);
        const auto rect = placement.GetBoundingRect();
        // The matrix holds floats, whose steps near 1000 are about 0.00006, so exact equality
        // cannot be expected.
        EXPECT_NEAR(rect.Left(), c.left, 1e-3);
        EXPECT_NEAR(rect.Top(), c.top, 1e-3);
        EXPECT_NEAR(rect.Width(), c.width, 1e-3);
        EXPECT_NEAR(rect.Height(), c.height, 1e-3);
    }
}

TEST(SwfMovie, AMovieOfOneFadedRectangleIsWrittenByteForByte)
{
    // SWF 7, uncompressed, stage 400 × 300 pixels at 12 fps; a red 100 × 50 rectangle at alpha
    // 128, moved by (20, 10) pixels, at depth 1.
    luSwfMovie movie(false, false, 0, 70);
    // Sizes are in twips, 20 to a pixel: 400 × 20 = 8000 and 300 × 20 = 6000.
    movie.SetFrameSize(8000, 6000);
    movie.SetFrameRate(12);
    auto rect = std::make_shared<luSwfRectangle>(0, 0, 2000, 1000);
    // The fill keeps its full alpha of 255 in the shape. The 128 set next goes into the colour
    // transform of the placement, so one definition can be shown at different strengths.
    rect->SetSolidFill(SColor{255, 0, 0, 255});
    rect->SetAlpha(128);
    // The offsets in twips are 20 × 20 = 400 and 10 × 20 = 200. With no scale or rotation, the
    // record's matrix needs only its translation part.
    const float m[9] = {1, 0, 400, 0, 1, 200, 0, 0, 1};
    rect->SetMatrix(m);
    // StartMovie is not called, so the file has no records ahead of the shape. No depth is set
    // either, and the placement comes out at depth 1.
    movie.Frame(0)->AddObject(rect, 0);

    const std::vector<uint8_t> expected{
        // clang-format off
        0x46, 0x57, 0x53, 0x07,  // "FWS", version 7
        0x48, 0x00, 0x00, 0x00,  // file length 72
        // Stage RECT: Nbits 14 (8000 needs 13 bits and a sign) = 01110, then 0, 8000, 0, 6000
        // in 14 bits each: 01110 00000000000000 01111101000000 00000000000000 01011101110000.
        0x70, 0x00, 0x0F, 0xA0, 0x00, 0x00, 0xBB, 0x80,
        0x00, 0x0C,  // 12.0 fps as 8.8
        0x01, 0x00,  // one frame
        // DefineShape3 (32), 29 bytes: (32 << 6) | 29 = 0x081D.
        0x1D, 0x08,
        0x01, 0x00,  // shape id 1
        // Bounds: Nbits 12 = 01100, then 0, 2000, 0, 1000 in 12 bits.
        0x60, 0x00, 0x3E, 0x80, 0x00, 0x1F, 0x40,
        0x01, 0x00, 0xFF, 0x00, 0x00, 0xFF,  // one solid fill, RGBA red
        0x00,                                // no line styles
        0x10,                                // 1 fill bit, 0 line bits
        // Style change 000101 (fill style 1, move), MoveBits 00000 (to 0, 0), fill style 1: "1";
        // straight 11 1010 0 0 + 2000 in 12 bits; 11 1001 0 1 + 1000 in 11 bits (vertical);
        // 11 1010 0 0 + −2000 in 12 bits; 11 1001 0 1 + −1000 in 11 bits; end 000000; padding.
        0x14, 0x1E, 0x87, 0xD0, 0xE5, 0x7D, 0x1D, 0x10, 0x61, 0xCB, 0x06, 0x00,
        // PlaceObject2 (26), 15 bytes: (26 << 6) | 15 = 0x068F.
        0x8F, 0x06,
        0x0E,        // has colour transform, matrix and character; a new placement
        0x01, 0x00,  // depth 1
        0x01, 0x00,  // character 1
        // MATRIX: no scale, no rotation, NTranslateBits 10 = 01010, 400 and 200 in 10 bits.
        0x14, 0xC8, 0x19, 0x00,
        // CXFORMWITHALPHA: no add terms, mult terms, Nbits 10 = 0 1 1010, then 256, 256, 256
        // (1.0) and 129 (128 / 255 = 0.50196 → 128.5 in 8.8, rounded up) in 10 bits each.
        0x69, 0x00, 0x40, 0x10, 0x02, 0x04,
        0x40, 0x00,  // ShowFrame
        0x00, 0x00,  // End
        // clang-format on
    };
    // The comparison covers the whole file, so any change in a bit width, a padding bit or the
    // record order shows up here, as does a length field that no longer matches.
    EXPECT_EQ(movie.WriteMovieBytes(), expected);
}
