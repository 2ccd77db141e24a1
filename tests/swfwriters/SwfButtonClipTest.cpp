// Buttons and sprites as records: hit rectangle and face before the button, one-frame clips on
// their layers, the dynamic-text clip's name and scripts, clips published once after their
// nested definitions, and a clip inside itself.

#include "support/SwfPublishFake.h"
#include "WriterTestKit.h"

#include "swfwriters/ShapeModify.h"
#include "swfwriters/SwfButton.h"
#include "swfwriters/SwfClip.h"
#include "swfwriters/SwfText.h"

#include "model/owners/LuLibrarySymbols.h"
#include "swfkit/DefineButton.h"
#include "swfkit/DefineShape.h"
#include "swfkit/DefineSprite.h"
#include "swfkit/DefineText.h"
#include "swfplayer/SwfTagList.h"

#include <gtest/gtest.h>

#include <array>

using namespace NSwfKit;
using namespace swfwriters_test;

namespace {

// Publishes buttons and clips into a movie and checks which records come out, in which order and
// with which ids. An object's definition has to precede whatever refers to it, so faces, fonts and
// nested shapes are expected ahead of the button or sprite that uses them, and the placement comes
// last. Ids are handed out during writing, which is why they are compared only after the write.
// Movie clips fetch their content from a nested publish, which a fake answers with prepared frames
// while it is installed.
constexpr int kDefineShape3 = 32, kDefineButton2 = 34, kDefineSprite = 39, kDefineEditText = 37, kDefineFont = 10,
              kDefineFontInfo = 13, kPlaceObject2 = 26, kPlaceObject3 = 70, kDoAction = 12, kShowFrame = 1,
              kRemoveObject = 5;

// Only the two translation elements are set, in twips; the rest of the matrix stays as the
// constructor left it.
std::shared_ptr<CShapeModify> Placement(std::shared_ptr<luSwfShape> shape, float dx, float dy)
{
    auto placement = std::make_shared<CShapeModify>(std::move(shape));
    placement->matrix[2] = dx;
    placement->matrix[5] = dy;
    return placement;
}

// (left, top, right, bottom)
std::array<int, 4> Box(const SRect& r)
{
    return {r.xMin, r.yMin, r.xMax, r.yMax};
}

}  // namespace

TEST(SwfButton, AnActionButtonWritesItsHitRectangleAndFaceBeforeTheButton)
{
    auto face = std::make_shared<luSwfRectangle>(100, 200, 500, 400);
    face->SetAlpha(128);
    luSwfActionButton button(face);
    // The button reports the 400 × 200 size of its face moved to the origin, while the hit
    // rectangle checked below keeps the face's own coordinates.
    EXPECT_EQ(Box(button.GetBounds()), (std::array<int, 4>{0, 0, 400, 200}));
    // The depth is passed on to the face, and it appears again in the button's own placement at
    // the end.
    button.SetDepth(9);
    EXPECT_EQ(face->GetDepth(), 9);
    EXPECT_TRUE(button.HasColorTransform());  // the face's alpha

    luSwfMovie movie(false, false, 0, 21);
    TSwfRecords records;
    // The call writes the definitions that are still missing and then the placement, so four
    // records come from one object.
    button.AddToObjectList(records, movie, 0);
    // No actions: still a DefineButton2, with an empty action list; then its placement.
    ASSERT_EQ(TagsOf(records), (std::vector<int>{kDefineShape3, kDefineShape3, kDefineButton2, kPlaceObject2}));
    const auto hit = std::dynamic_pointer_cast<CDefineShape3>(records[0]);
    const auto shown = std::dynamic_pointer_cast<CDefineShape3>(records[1]);
    ASSERT_TRUE(hit && shown);
    EXPECT_EQ(Box(button.GetHitShape()->GetBounds()), (std::array<int, 4>{100, 200, 500, 400}));
    const auto define = std::dynamic_pointer_cast<CDefineButton2>(records[2]);
    ASSERT_TRUE(define);
    EXPECT_TRUE(define->Actions().empty());
    EXPECT_FALSE(define->TrackAsMenu());
    ASSERT_EQ(define->Records().size(), 2u);
    // The face is shown in the three visible states and the hit rectangle only serves hit testing,
    // so it never appears on the stage although it lies on the higher layer.
    EXPECT_EQ(define->Records()[0].states, kButtonStateUp | kButtonStateOver | kButtonStateDown);
    EXPECT_EQ(define->Records()[0].characterId, face->GetCharacterId());
    EXPECT_EQ(define->Records()[0].layer, 1);
    EXPECT_EQ(define->Records()[1].states, kButtonStateHitTest);
    EXPECT_EQ(define->Records()[1].characterId, button.GetHitShape()->GetCharacterId());
    EXPECT_EQ(define->Records()[1].layer, 2);
    // The button takes an id of its own, apart from those of its two shapes, and the placement
    // refers to the button.
    EXPECT_EQ(define->ButtonId(), button.GetCharacterId());
    EXPECT_EQ(std::dynamic_pointer_cast<CPlaceObject2>(records[3])->Placement().depth, 9);
    // Defined once per movie.
    button.WriteDefine(records, movie, 1);
    EXPECT_EQ(records.size(), 4u);
}

TEST(SwfButton, TheKeyHolderIsAOneTwipBlackSquareWithTheSameHitArea)
{
    luSwfNoShapeButton button;
    // The button's bounds reach one twip beyond its face to the right and below, so the two must
    // not be taken for the same rectangle.
    EXPECT_EQ(Box(button.GetBounds()), (std::array<int, 4>{-1, -1, 1, 1}));
    EXPECT_EQ(Box(button.GetFace()->GetBounds()), (std::array<int, 4>{-1, -1, 0, 0}));
    EXPECT_EQ(button.GetFace()->GetFillColour(), (SColor{0, 0, 0, 255}));
    // Events are read when the definition is written, so they have to be added before WriteDefine.
    button.ButtonEvents().push_back({KeyPressCondition(97), {0x07}});

    luSwfMovie movie(false, false, 0, 11);
    TSwfRecords records;
    // WriteDefine alone gives no placement, so the list ends with the button, unlike the list from
    // AddToObjectList.
    button.WriteDefine(records, movie, 0);
    ASSERT_EQ(TagsOf(records), (std::vector<int>{kDefineShape3, kDefineShape3, kDefineButton2}));
    EXPECT_EQ(Box(button.GetHitShape()->GetBounds()), (std::array<int, 4>{-1, -1, 0, 0}));
    const auto define = OnlyRecord<CDefineButton2>(records);
    ASSERT_EQ(define->Actions().size(), 1u);
    // The key code sits above the nine lower bits of the condition: 97 << 9 = 49664, with no mouse
    // condition set below it.
    EXPECT_EQ(define->Actions()[0].condition, 97 << 9);
}

TEST(SwfClip, AOneFrameClipPlacesItsShapesOnLayersInTheOrderAdded)
{
    // The two targets lie on either side of SWF 8, from which placements use PlaceObject3, both
    // inside the sprite and outside it.
    for (const int target : {70, 90}) {
        // The shapes are kept here as well as in the clip so that their ids can be read once the
        // clip has been written.
        std::vector<std::shared_ptr<luSwfRectangle>> shapes = {std::make_shared<luSwfRectangle>(0, 0, 100, 100),
                                                               std::make_shared<luSwfRectangle>(0, 0, 40, 20),
                                                               std::make_shared<luSwfRectangle>(-10, 0, 10, 10)};
        luSwfOneFrameClip clip;
        clip.AddShape(Placement(shapes[0], 1000, 2000));
        clip.AddShape(Placement(shapes[1], 50, 60));
        clip.AddShape(Placement(shapes[2], -5, 0));
        // The union of (1000, 2000)-(1100, 2100), (50, 60)-(90, 80) and (-15, 0)-(5, 10).
        EXPECT_EQ(Box(clip.GetBounds()), (std::array<int, 4>{-15, 0, 1100, 2100}));

        luSwfMovie movie(false, false, 0, target);
        TSwfRecords records;
        clip.AddToObjectList(records, movie, 0);
        ASSERT_EQ(TagsOf(records), (std::vector<int>{kDefineShape3, kDefineShape3, kDefineShape3, kDefineSprite,
                                                     target >= 80 ? kPlaceObject3 : kPlaceObject2}));
        const auto sprite = OnlyRecord<CDefineSprite>(records);
        // The sprite holds three placements and the ShowFrame that ends its only frame. The shape
        // definitions stay outside, ahead of the sprite, because a sprite cannot contain
        // definitions.
        const TSwfRecords& inside = sprite->ControlRecords();
        ASSERT_EQ(inside.size(), 4u);
        for (int layer = 1; layer <= 3; ++layer) {
            const auto place = std::dynamic_pointer_cast<CPlaceObject2>(inside[layer - 1]);
            ASSERT_TRUE(place);
            EXPECT_EQ(inside[layer - 1]->TagCode(), target >= 80 ? kPlaceObject3 : kPlaceObject2);
            // Layers count from 1 in the order of AddShape, so the shape added first lies at the
            // bottom.
            EXPECT_EQ(place->Placement().depth, layer);
            EXPECT_EQ(place->Placement().characterId, shapes[layer - 1]->GetCharacterId());
            // Shapes inside a plain clip stay unnamed; in the dynamic-text clip the field needs a
            // name so that scripts can reach it.
            EXPECT_FALSE(place->Placement().name.has_value());
        }
        EXPECT_EQ(std::dynamic_pointer_cast<CPlaceObject2>(inside[0])->Placement().matrix->translateX, 1000);
        EXPECT_EQ(inside[3]->TagCode(), kShowFrame);
        EXPECT_EQ(sprite->SpriteId(), clip.GetCharacterId());
    }
}

TEST(SwfClip, TheDynamicTextClipIsNamedByItsIdAndFitsItsTextFromSwf6)
{
    struct SCase {
        int target;
        std::vector<int> placement;  // the records of AddToObjectList after the definitions
    };
    // SWF 4 gets only the placement. The later targets add two action records: the bounds as
    // variables, then the script that fits the text.
    const std::vector<SCase> cases = {
        {11, {kPlaceObject2}},
        {70, {kPlaceObject2, kDoAction, kDoAction}},
        {90, {kPlaceObject3, kDoAction, kDoAction}},
    };
    for (const SCase& c : cases) {
        auto font = std::make_shared<luSwfFont>("Sans", 10, false, false, true);
        auto text = std::make_shared<luSwfDynamicText>(0, 0, 400, 200, font);
        text->SetVariable("v");
        // The fraction is there to show that the width is cut and not rounded: 300.9 becomes 300,
        // where rounding would give 301.
        text->boundWidth = 300.9;
        text->boundHeight = 50;
        luSwfOneFrameDynClip clip;
        clip.AddShape(Placement(text, 0, 0));

        luSwfMovie movie(false, false, 0, c.target);
        // The clip's id becomes part of its name and so of the bytes compared below, which is why
        // the counter is brought to a known value first.
        for (int i = 0; i < 9; ++i)
            movie.GetNewID();  // ids 1 to 9 are taken: font 10, field 11, clip 12
        TSwfRecords records;
        clip.AddToObjectList(records, movie, 0);
        // The definitions are the same for all targets, so the four records come first and only
        // the tail depends on the row.
        std::vector<int> expected = {kDefineFont, kDefineFontInfo, kDefineEditText, kDefineSprite};
        expected.insert(expected.end(), c.placement.begin(), c.placement.end());
        ASSERT_EQ(TagsOf(records), expected) << c.target;
        ASSERT_EQ(clip.GetCharacterId(), 12);

        const auto sprite = OnlyRecord<CDefineSprite>(records);
        const auto inner = std::dynamic_pointer_cast<CPlaceObject2>(sprite->ControlRecords().at(0));
        ASSERT_TRUE(inner);
        EXPECT_EQ(inner->Placement().characterId, text->GetCharacterId());
        // The field's name is fixed, while the clip's name comes from its id and so differs from
        // clip to clip within a movie.
        EXPECT_EQ(inner->Placement().name, std::string("txtfield"));
        // Indices 0 to 3 are the definitions, which puts the placement at 4 and the two action
        // records at 5 and 6.
        const auto outer = std::dynamic_pointer_cast<CPlaceObject2>(records[4]);
        EXPECT_EQ(outer->Placement().name, std::string("movie12"));
        // With a single placement there are no records 5 and 6, so the checks below would read
        // past the end.
        if (c.placement.size() == 1)
            continue;
        // Each of the three variables is set by pushing its name, pushing an integer and calling
        // SetVariable. The part before the colon selects the clip in which the variable lives, so
        // it has to equal the instance name of the placement.
        const std::vector<uint8_t> bounds{
            // Push (0x96), 16 bytes: string type 0, "movie12:boundX", zero.
            // clang-format off
            0x96, 0x10, 0x00, 0x00, 'm', 'o', 'v', 'i', 'e', '1', '2', ':', 'b', 'o', 'u', 'n', 'd', 'X', 0x00,
            // Push, 5 bytes: integer type 7, 300 (the width truncated) = 0x12C, little-endian.
            0x96, 0x05, 0x00, 0x07, 0x2C, 0x01, 0x00, 0x00,
            0x1D,  // SetVariable
            0x96, 0x10, 0x00, 0x00, 'm', 'o', 'v', 'i', 'e', '1', '2', ':', 'b', 'o', 'u', 'n', 'd', 'Y', 0x00,
            0x96, 0x05, 0x00, 0x07, 0x32, 0x00, 0x00, 0x00,  // 50
            0x1D,
            // "movie12:hundred" is 15 characters: 1 + 16 = 17 bytes.
            0x96, 0x11, 0x00, 0x00, 'm', 'o', 'v', 'i', 'e', '1', '2', ':', 'h', 'u', 'n', 'd', 'r', 'e', 'd', 0x00,
            0x96, 0x05, 0x00, 0x07, 0x64, 0x00, 0x00, 0x00,  // 100
            0x1D,
            // clang-format on
        };
        EXPECT_EQ(std::dynamic_pointer_cast<CDoAction>(records[5])->Actions(), bounds) << c.target;
        // The fit script for movie12, compiled line by line and joined.
        std::vector<uint8_t> script;
        // The lines are compiled separately and their bytes appended in order. Compiling the whole
        // text at once could give different bytes, for example by sharing a constant pool.
        for (const wxString& line : luSwfOneFrameDynClip::FitScript("movie12")) {
            std::vector<uint8_t> piece;
            ASSERT_TRUE(movie.CompileScript(line, piece)) << line;
            script.insert(script.end(), piece.begin(), piece.end());
        }
        EXPECT_EQ(std::dynamic_pointer_cast<CDoAction>(records[6])->Actions(), script) << c.target;
    }
    // The script depends only on the name passed in, so it can be checked without a movie; index 2
    // is its third line.
    EXPECT_EQ(luSwfOneFrameDynClip::FitScript("movie7")[2], "this.movie7.newY = this.movie7.boundY;");
}

TEST(SwfClip, AMovieClipIsPublishedOnceAfterItsNestedDefinitions)
{
    quillo_test::CSwfPublishFake fake;
    auto inner = std::make_shared<luSwfRectangle>(0, 0, 200, 100);
    // Two frames, the second empty. It still counts, which gives the sprite its frame count of 2.
    fake.nestedFrames = {{inner}, {}};
    const quillo_test::CInstalledPublishFake installed(fake);

    auto clip = std::make_shared<luSwfMovieClip>(4000, 3000, nullptr, CLuMovieClip::New());
    EXPECT_EQ(Box(clip->GetBounds()), (std::array<int, 4>{0, 0, 4000, 3000}));
    luSwfMovie movie(false, false, 0, 80);
    StartMovie(movie);
    // The same object goes into two frames. The first use publishes the clip and writes its
    // definition; the second finds it defined and writes only a placement.
    movie.Frame(0)->AddObject(clip, 0);
    movie.Frame(1)->AddObject(clip, 1);
    const TSwfRecords& first = movie.Frame(0)->Records();
    // StartMovie accounts for the leading records 69 and 9. The nested rectangle follows, lifted
    // out of the sprite and written before it.
    EXPECT_EQ(TagsOf(first), (std::vector<int>{69, 9, kDefineShape3, kDefineSprite, kPlaceObject3}));
    EXPECT_EQ(TagsOf(movie.Frame(1)->Records()), (std::vector<int>{kPlaceObject3}));
    const auto sprite = OnlyRecord<CDefineSprite>(first);
    EXPECT_EQ(sprite->FrameCount(), 2);
    EXPECT_EQ(sprite->SpriteId(), clip->GetCharacterId());

    // Reading the finished file back checks the structure as a whole, beyond the tag lists of the
    // single frames.
    const auto list = quillo_test::CSwfTagList::Read(movie.WriteMovieBytes());
    EXPECT_TRUE(list.Ok()) << list.ProblemText();
}

TEST(SwfClip, AClipInsideItselfIsWrittenEmptyAndReported)
{
    // The nested publish meets the same pages again; without the check it would recurse until
    // the stack overflowed.
    std::shared_ptr<CLuPageOwner> pages = CLuMovieClip::New();
    auto clip = std::make_shared<luSwfMovieClip>(4000, 3000, nullptr, pages);
    clip->SetName("loop");
    // This is a separate object of another class that shares only the page owner with the clip, so
    // the check has to recognise the pages and not the object.
    auto sameAgain = std::make_shared<luSwfDrawingPad>(4000, 3000, nullptr, pages);
    quillo_test::CSwfPublishFake fake;
    fake.nestedFrames = {{sameAgain}};
    const quillo_test::CInstalledPublishFake installed(fake);

    luSwfMovie movie(false, false, 0, 70);
    StartMovie(movie);
    movie.Frame(0)->AddObject(clip, 0);
    // One notice is enough evidence that the descent stopped at the first repetition; each further
    // level would have added its own.
    ASSERT_EQ(movie.GetNotices().size(), 1u);
    EXPECT_EQ(movie.GetNotices()[0].kind, SSwfNotice::EKind::clipInsideItself);
    // The inner one is an empty sprite defined before the outer one, which places it.
    const auto sprites = RecordsOf<CDefineSprite>(movie.Frame(0)->Records());
    ASSERT_EQ(sprites.size(), 2u);
    // The empty sprite still has one frame and an id of its own, so the outer sprite's placement
    // refers to a character that exists.
    EXPECT_EQ(sprites[0]->FrameCount(), 1);
    EXPECT_EQ(sprites[0]->SpriteId(), sameAgain->GetCharacterId());
    const auto list = quillo_test::CSwfTagList::Read(movie.WriteMovieBytes());
    EXPECT_TRUE(list.Ok()) << list.ProblemText();
}
