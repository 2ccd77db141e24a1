// Placement events of two pages written into a real movie: the independent tag listing shows
// each definition before its first placement, moves without a character and removals at the
// page boundary, and Ruffle shows the objects where the tracks put them.

#include "publish/movie/SwfPublish.h"

#include "swfwriters/SwfMovie.h"
#include "swfwriters/SwfShape.h"

#include "model/items/LuShapeItems.h"
#include "swfkit/ControlRecords.h"
#include "swfplayer/RuffleBatch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace quillo_test;
using testing::ElementsAre;

namespace {

uint16_t U16(const std::vector<uint8_t>& data, size_t at)
{
    return static_cast<uint16_t>(data[at] | (data[at + 1] << 8));
}

// The file's definitions, placements and removals, read from its bytes: "<frame> define <id>",
// "<frame> place <id>@<depth>", "<frame> move @<depth>", "<frame> remove <id>@<depth>".
std::vector<std::string> DisplayListRecords(const CSwfTagList& list)
{
    const std::vector<uint8_t>& data = list.Uncompressed();
    std::vector<std::string> lines;
    int frame = 0;
    for (const SSwfTag& tag : list.Tags()) {
        const size_t b = tag.BodyOffset();
        const std::string at = std::to_string(frame) + " ";
        switch (tag.code) {
        case swftag::ShowFrame:
            ++frame;
            break;
        case 32:  // DefineShape3: the shape's id first
            lines.push_back(at + "define " + std::to_string(U16(data, b)));
            break;
        case 5:  // RemoveObject: character id, depth
            lines.push_back(at + "remove " + std::to_string(U16(data, b)) + "@" + std::to_string(U16(data, b + 2)));
            break;
        case 70: {  // PlaceObject3: two flag bytes, depth, then the character when bit 1 of the first is set
            const bool hasCharacter = data[b] & 0x02;
            const std::string depth = "@" + std::to_string(U16(data, b + 2));
            lines.push_back(at + (hasCharacter ? "place " + std::to_string(U16(data, b + 4)) : "move ") + depth);
            break;
        }
        default:
            break;
        }
    }
    return lines;
}

std::shared_ptr<luSwfRectangle> Rectangle(int widthPixels, int heightPixels, const NSwfKit::SColor& colour)
{
    auto shape = std::make_shared<luSwfRectangle>(0, 0, widthPixels * 20, heightPixels * 20);
    shape->SetSolidFill(colour);
    return shape;
}

std::shared_ptr<CShapeModify> At(const std::shared_ptr<luSwfShape>& shape, const std::shared_ptr<CLuObj>& item,
                                 int xPixels, int yPixels)
{
    auto placement = std::make_shared<CShapeModify>(shape);
    placement->SetPrimitive(nullptr, item);
    placement->matrix[2] = float(xPixels * 20);
    placement->matrix[5] = float(yPixels * 20);
    return placement;
}

TEST(SwfPublishTracksRuffle, TwoPagesOfTracksWriteDefinitionsFirstAndShowTheirObjects)
{
    luSwfMovie movie(false, false, 0, 80);
    movie.SetFrameSize(400 * 20, 300 * 20);
    movie.Frame(0)->Records().push_back(
        std::make_shared<NSwfKit::CFileAttributes>(NSwfKit::CFileAttributes::kUseNetwork));
    movie.SetBackgroundColor(0xFFFFFF, 255);
    movie.nextHolderDepth = 1;

    const auto red = Rectangle(100, 60, {255, 0, 0, 255});
    const auto blue = Rectangle(50, 50, {0, 0, 255, 255});
    const auto green = Rectangle(40, 40, {0, 160, 0, 255});
    const std::shared_ptr<CLuObj> still = CLuRectItem::New(), moving = CLuRectItem::New(), late = CLuRectItem::New();

    CSwfPublish publisher(-1, -1, nullptr);
    TAddObjItems events;
    // Page 0, frames 0-2: the red one stands still, the blue one moves right by 40 pixels a frame.
    // Each page's frames are made when the page starts.
    movie.Frame(2);
    for (int f = 0; f < 3; ++f) {
        auto list = std::make_shared<TFramePlacements>();
        list->push_back(At(red, still, 20, 20));
        list->push_back(At(blue, moving, 200 + 40 * f, 150));
        if (f == 0) {
            CSwfPublish::AddModifyItem(events, 0, list->at(0), addObjItem::define, 0);
            CSwfPublish::AddModifyItem(events, 0, list->at(1), addObjItem::define, 0);
        }
        publisher.FramePlacements().push_back(list);
    }
    TShapeItems tracks;
    ASSERT_TRUE(publisher.CreatePageItems(movie, tracks, 0, events, 0));

    // Page 1, frames 3-4: the red one again (already defined), and a green one first defined here.
    movie.Frame(4);
    publisher.AddPageEndRemovals(events, 1, 3);
    publisher.FramePlacements().clear();
    for (int f = 3; f < 5; ++f) {
        auto list = std::make_shared<TFramePlacements>();
        list->push_back(At(red, still, 20, 20));
        list->push_back(At(green, late, 300, 50));
        if (f == 3)
            CSwfPublish::AddModifyItem(events, 1, list->at(1), addObjItem::define, 3);
        publisher.FramePlacements().push_back(list);
    }
    tracks.clear();
    ASSERT_TRUE(publisher.CreatePageItems(movie, tracks, 1, events, 3));

    publisher.WhiteDefines(movie, events, -1);
    ASSERT_TRUE(publisher.PurgeMovie(movie, events));
    const std::vector<uint8_t> bytes = movie.WriteMovieBytes();

    const CSwfTagList list = CSwfTagList::Read(bytes);
    ASSERT_TRUE(list.Ok()) << list.ProblemText();
    EXPECT_EQ(list.FrameCount(), 5);
    // Ids in the order of the define events (red 1, blue 2, green 3); depths one per track,
    // counting on over the page boundary (red 1, blue 2, then red 3 and green 4).
    EXPECT_THAT(DisplayListRecords(list),
                ElementsAre("0 define 1", "0 define 2", "0 place 1@1", "0 place 2@2",  // frame 0
                            "1 move @2", "2 move @2",                                  // the blue one moves
                            "3 define 3",                                              // before page 1's placements
                            "3 remove 1@1", "3 remove 2@2", "3 place 1@3", "3 place 3@4"))
        << list.Text();

    CRuffleBatch batch;
    batch.Add({"end of page 0", bytes, 2});
    batch.Add({"end of page 1", bytes});
    const std::vector<SMovieResult> results = batch.Run();
    for (const auto& r : results)
        ASSERT_TRUE(r.Ok()) << r.Report();
    const CFrameImage& page0 = results[0].frame;
    EXPECT_TRUE(PixelNear(page0, 70, 50, {255, 0, 0}, 8));
    EXPECT_TRUE(PixelNear(page0, 305, 175, {0, 0, 255}, 8));      // blue at x 280..330
    EXPECT_TRUE(PixelNear(page0, 225, 175, {255, 255, 255}, 8));  // where it started
    const CFrameImage& page1 = results[1].frame;
    EXPECT_TRUE(PixelNear(page1, 70, 50, {255, 0, 0}, 8));
    EXPECT_TRUE(PixelNear(page1, 305, 175, {255, 255, 255}, 8));  // blue removed with its page
    EXPECT_TRUE(PixelNear(page1, 320, 70, {0, 160, 0}, 8));
}

}  // namespace
