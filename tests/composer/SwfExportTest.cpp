// The SWF export of primitives: pixels to twips, polygons from point lists and quad strips,
// the quads of thick lines, ovals, the JPEG quality, fills and gradients, the placement
// (matrix, deform and instance name, dynamic text upright), and a video item published frame
// by frame.

#include "ComposeKit.h"

#include "composer/FillStyle.h"

#include "swfwriters/ShapeModify.h"
#include "swfwriters/SwfBitmap.h"
#include "swfwriters/SwfMovie.h"
#include "swfwriters/SwfPolygon.h"

#include "model/items/LuDynamicTextItem.h"
#include "model/items/LuLetter.h"
#include "model/items/LuVideoItem.h"
#include "support/SwfFrameLoop.h"
#include "support/TestPaths.h"
#include "swfkit/DefineShape.h"
#include "swfkit/DefineVideo.h"
#include "swfkit/PlaceObject.h"
#include "swfwriters/SwfWriters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

using namespace NImageBuilder;
using namespace NPropId;
using luwx::geom::CPointF;

namespace {

// The polygon's points in twips: the origin, then the pen after each line.
std::vector<wxPoint> PenPath(const luSwfShape& shape)
{
    const auto& polygon = dynamic_cast<const luSwfPolygon&>(shape);
    std::vector<wxPoint> path;
    wxPoint pen;
    for (size_t i = 0; i < polygon.Entries().size(); ++i) {
        const auto& e = polygon.Entries()[i];
        if (i == 0 || e.kind == luSwfPolygon::kMove)
            pen = wxPoint(e.x, e.y);
        else
            pen += wxPoint(e.x, e.y);
        path.push_back(pen);
    }
    return path;
}

template <class Kind>
std::shared_ptr<Kind> Shape(const std::vector<CPointF>& points, double thickness = 5)
{
    auto shape = std::make_shared<Kind>(nullptr, nullptr);
    CManyPointsShape::SetPoints(shape->GetPoints(), points);
    shape->SetFillStyle(CFillStyleSolid::New(CColour(255, 0, 0), thickness));
    return shape;
}

// A document as a damaged file could give it: its JPEG quality outside the model's range.
class CRawQualityRoot : public CLuDocRoot {
public:
    int quality = 95;
    using CLuDocRoot::Get;
    int Get(const TTag<int>& tag) const override { return &tag == &ip_JpegQuality ? quality : CLuDocRoot::Get(tag); }
};

}  // namespace

TEST(SwfExport, PixelsBecomeTwipsTruncatedAndSaturated)
{
    struct Case {
        double pixels;
        int twips;
    };
    using Lim = std::numeric_limits<int>;
    for (const Case& c :
         {Case{10.56, 211}, Case{-3.97, -79}, Case{0.04, 0}, Case{-0.04, 0},
          Case{std::numeric_limits<double>::quiet_NaN(), 0}, Case{1e300, Lim::max()}, Case{-1e300, Lim::min()}})
        EXPECT_EQ(PixelsToTwips(c.pixels), c.twips) << c.pixels;
    const auto polygon = Shape<CConvexPolygon>({{10.56, -3.97}, {20, 0}, {0, 20}})->CreateSWFModel(nullptr);
    ASSERT_TRUE(polygon);
    EXPECT_EQ(PenPath(*polygon).front(), wxPoint(211, -79));
}

TEST(SwfExport, PointListsBecomePolygonsAndQuadStripsOneLoop)
{
    const std::vector<CPointF> six{{0, 0}, {0, 10}, {10, 0}, {10, 10}, {20, 0}, {20, 10}};
    // p0, p2, p4, p5, p3, p1, and the closing line back to p0.
    const std::vector<wxPoint> loop{{0, 0}, {200, 0}, {400, 0}, {400, 200}, {200, 200}, {0, 200}, {0, 0}};
    EXPECT_EQ(PenPath(*Shape<CQStrip>(six)->CreateSWFModel(nullptr)), loop);
    // The other point kinds keep their order.
    const std::vector<wxPoint> inOrder{{0, 0}, {0, 200}, {200, 0}, {200, 200}, {400, 0}, {400, 200}, {0, 0}};
    EXPECT_EQ(PenPath(*Shape<CConvexPolygon>(six)->CreateSWFModel(nullptr)), inOrder);
    EXPECT_EQ(PenPath(*Shape<CTriangleFan>(six)->CreateSWFModel(nullptr)), inOrder);
    EXPECT_EQ(PenPath(*Shape<CLineList>(six)->CreateSWFModel(nullptr)), inOrder);

    // Too few points for an area or a line: no object.
    EXPECT_FALSE(Shape<CConvexPolygon>({{0, 0}, {1, 1}})->CreateSWFModel(nullptr));
    EXPECT_FALSE(Shape<CQStrip>({})->CreateSWFModel(nullptr));
    EXPECT_FALSE(Shape<CLineStrip>({{3, 3}})->CreateSWFModel(nullptr));
    EXPECT_FALSE(Shape<CBezierStrip>({})->CreateSWFModel(nullptr));
}

TEST(SwfExport, ThickLinesBecomeClosedQuadsAndJoints)
{
    struct Case {
        double thickness;
        double half;  // of the width drawn
    };
    // Widths not above 0 or above 100 are drawn 5 wide.
    for (const Case& c : {Case{4, 2}, Case{0, 2.5}, Case{150, 2.5}}) {
        SCOPED_TRACE(c.thickness);
        auto line = Shape<CLineStrip>({{0, 0}, {10, 0}}, c.thickness);
        const auto polygon = line->CreateSWFModel(nullptr);
        const int h = int(c.half * 20);
        EXPECT_EQ(PenPath(*polygon), (std::vector<wxPoint>{{0, h}, {200, h}, {200, -h}, {0, -h}, {0, h}}));
        // Rewritten: 10 × 2 − 5 entries, the last ten unset.
        EXPECT_EQ(line->GetPoints().size(), 15u);
    }

    // Three points: two quads, then the joint at (10, 0): previous quad's end corners and the
    // next quad's start corners, crosswise; ten entries unset and not exported.
    auto bent = Shape<CBezierStrip>({{0, 0}, {10, 0}, {10, 10}}, 4);
    const auto polygon = bent->CreateSWFModel(nullptr);
    const auto& points = bent->GetPoints();
    ASSERT_EQ(points.size(), 25u);
    int unset = 0;
    for (const auto& p : points)
        unset += !p;
    EXPECT_EQ(unset, 10);
    const std::vector<wxPoint> expected{
        {0, 40},   {200, 40},  {200, -40}, {0, -40}, {0, 40},    // (0,0)-(10,0): ± (0, 2)
        {240, 0},  {240, 200}, {160, 200}, {160, 0}, {240, 0},   // (10,0)-(10,10): ± (2, 0)
        {200, 40}, {240, 0},   {200, -40}, {160, 0}, {200, 40},  // the joint
    };
    EXPECT_EQ(PenPath(*polygon), expected);
}

TEST(SwfExport, OvalsJpegQualityAndFills)
{
    auto oval = std::make_shared<COval>(nullptr, nullptr);
    oval->SetRadii({10.5, 5.25});
    const auto swfOval = oval->CreateSWFModel(nullptr);
    EXPECT_EQ(swfOval->GetBounds().xMin, -210);
    EXPECT_EQ(swfOval->GetBounds().yMin, -105);
    EXPECT_EQ(swfOval->GetBounds().xMax, 210);
    EXPECT_EQ(swfOval->GetBounds().yMax, 105);

    // The quality the encoder is asked for.
    for (const auto& [stored, used] : {std::pair{120, 100}, std::pair{-5, 0}, std::pair{75, 75}}) {
        auto root = LuNew<CRawQualityRoot>();
        root->quality = stored;
        wxImage picture(4, 4);
        int asked = -1;
        {
            const CScopedSwfJpegEncoder encoder([&](const wxImage&, int quality, std::vector<uint8_t>& jpeg) {
                asked = quality;
                jpeg = {0xFF, 0xD8, 0xFF, 0xD9};
                return true;
            });
            luSwfMovie movie(false, false, 0, 90);
            CImage::FromRecipe(picture)->CreateSWFModel(root)->WriteDefine(movie.Frame(0)->Records(), movie, 0);
        }
        EXPECT_EQ(asked, used) << stored;
    }

    // Gradients with one stop are solid, with none opaque white.
    struct Case {
        const char* what;
        std::vector<std::pair<double, CColour>> stops;
        int fillType;
        NSwfKit::SColor colour;
    };
    const Case cases[] = {
        {"no stop", {}, luSwfShape::kFillSolid, {255, 255, 255, 255}},
        {"one stop", {{0.5, CColour(0, 128, 0, 200)}}, luSwfShape::kFillSolid, {0, 128, 0, 200}},
        {"two stops", {{0, CColour(0, 0, 0)}, {1, CColour(255, 0, 0)}}, luSwfShape::kFillLinear, {0, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto fill = CFillStyleGradL::New(CColour(), CColour(), 0);
        auto stops = std::make_shared<CFillStyleGradL>();
        for (const auto& [position, colour] : c.stops)
            stops->SetColour(position, colour);
        oval->SetFillStyle(stops);
        const auto shape = oval->CreateSWFModel(nullptr);
        EXPECT_EQ(shape->GetFillType(), c.fillType);
        if (c.fillType == luSwfShape::kFillSolid) {
            EXPECT_EQ(shape->GetFillColour(), c.colour);
        }
    }

    // Two stops at 0 and 1 give ratios 0 and 255; more than a version takes are thinned, the
    // first and last kept.
    CFillStyleGradC many;
    for (int i = 0; i < 8; ++i)
        many.SetColour(i / 7.0, CColour(i * 30, 0, 0));
    std::vector<NSwfKit::SGradientRecord> records;
    GetFillGrad(many, records, 5);
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records.front().ratio, 0);
    EXPECT_EQ(records.back().ratio, 255);
    EXPECT_EQ(records.back().color.red, 210);
    // Stops 0, 2, 4, 5, 7 of 0..7 (nearest to quarters of the way along).
    EXPECT_EQ(records[1].color.red, 60);
    EXPECT_EQ(records[2].color.red, 120);  // 3.5 rounds up
    EXPECT_EQ(records[3].color.red, 150);
}

TEST(SwfExport, PlacementsCarryTheMatrixDeformAndName)
{
    quillo_test::SComposePage p;
    struct Case {
        int deformType;
        bool named;
        bool deform;
    };
    for (const Case& c : {Case{0, true, false}, Case{1, true, true}, Case{2, false, false}}) {
        SCOPED_TRACE(c.deformType);
        auto item = p.Add(CLuOvalItem::New());
        item->Set(ip_DeformType, c.deformType);
        item->Set(ip_ItemNameForScript, wxString("ball"));
        auto oval = std::make_shared<COval>(item, nullptr);
        oval->SetRadii({5, 5});
        oval->SetMatrix(luwx::geom::C2DMatrix(2, 0, 10.5, 0, 3, -4));
        auto modify = std::make_shared<CShapeModify>(oval->CreateSWFModel(p.root));
        oval->GetModifyShape(modify);
        EXPECT_EQ(modify->GetName(), c.named ? "ball" : "");
        EXPECT_EQ(modify->deform, c.deform);
        const float expected[9] = {2, 0, 210, 0, 3, -80, 0, 0, 1};
        for (int i = 0; i < 9; ++i)
            EXPECT_FLOAT_EQ(modify->matrix[i], expected[i]) << i;
    }

    // A dynamic text turned by 30 degrees is placed upright, at its translation and scale.
    auto item = p.Add(CLuDynamicTextItem::New());
    auto letter = CLuLetter::New();
    letter->Set(ip_LetterFontHeight, 12);
    item->SetLetter(letter);
    const CInfo info(p.root, p.root, p.page, 0, 1, true);
    auto text = std::static_pointer_cast<CDynamicText>(CDynamicText::DynamicText(item, &info));
    luwx::geom::C2DMatrix turned;
    turned.Scale(2, 1.5).Rotate(M_PI / 6).Translate(40, 30);
    text->SetMatrix(turned);
    auto modify = std::make_shared<CShapeModify>(nullptr);
    text->GetModifyShape(modify);
    const float upright[9] = {2, 0, 800, 0, 1.5, 600, 0, 0, 1};
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(modify->matrix[i], upright[i], 1e-4) << i;
}

TEST(SwfExport, AVideoItemPlaysFrameByFrameThroughThePublishLoop)
{
    StartSwfWriters();
    std::ifstream in(quillo_test::SourceDir() / "tests" / "swfwriters" / "fixtures" / "video-colours.flv",
                     std::ios::binary);
    const std::vector<char> flv{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    quillo_test::SComposePage p(320, 240);
    auto video = p.Add(CLuVideoItem::New());
    video->SetData(flv.data(), static_cast<int>(flv.size()));
    ASSERT_TRUE(video->SetVideoInfo());
    video->Set(ip_PositionF_X, 160.0);
    video->Set(ip_PositionF_Y, 120.0);
    video->Set(ip_LifeTime, 6);

    quillo_test::CSwfFrameLoop loop(p.root, 90, 5);
    loop.PublishPage(p.page, 6);
    EXPECT_EQ(loop.Counts().placedNew, 1);  // placed once, then modified frame by frame
    for (int f = 0; f < 6; ++f) {
        SCOPED_TRACE(f);
        const TSwfRecords& records = loop.Movie().Frame(f)->Records();
        int frames = 0;
        for (const auto& r : records) {
            if (const auto frame = std::dynamic_pointer_cast<NSwfKit::CVideoFrame>(r)) {
                EXPECT_EQ(frame->FrameNumber(), f);
                ++frames;
            }
            if (const auto place = std::dynamic_pointer_cast<NSwfKit::CPlaceObject2>(r))
                if (place->Placement().ratio) {
                    EXPECT_EQ(*place->Placement().ratio, f);
                }
        }
        EXPECT_EQ(frames, 1);
    }
    // The video's placement: its base size centred on the item's position, in twips.
    const auto video0 = loop.Movie().Frame(0)->Records();
    bool placed = false;
    for (const auto& r : video0)
        if (const auto place = std::dynamic_pointer_cast<NSwfKit::CPlaceObject2>(r))
            if (place->Placement().ratio) {
                EXPECT_EQ(place->Placement().matrix->translateX, 0);
                EXPECT_EQ(place->Placement().matrix->translateY, 0);
                placed = true;
            }
    EXPECT_TRUE(placed);
}
