// A page published from the composer's own primitives through the frame loop and played in
// Ruffle: every frame plays without a message, every definition is written once, and frames 0
// and 9 look as the composer's frame renderer draws them with the publishing context.

#include "ComposeKit.h"

#include "composer/PageImage.h"
#include "model/fills/LuColorBase.h"
#include "model/items/LuImageItem.h"
#include "model/items/LuLetter.h"
#include "model/items/LuLineItems.h"
#include "model/items/LuTextItem.h"
#include "model/units/LuMoveUnit.h"
#include "support/StartAfresh.h"
#include "support/SwfFrameLoop.h"
#include "support/TestPaths.h"
#include "swfplayer/RuffleBatch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

using namespace NImageBuilder;
using namespace NPropId;
using namespace quillo_test;

namespace {

constexpr int kFrames = 10;
constexpr int kWidth = 320;
constexpr int kHeight = 240;

template <class Item>
std::shared_ptr<Item> Placed(const std::shared_ptr<Item>& item, double x, double y, double w, double h)
{
    item->Set(ip_PositionF_X, x);
    item->Set(ip_PositionF_Y, y);
    item->Set(ip_SizeF_X, w);
    item->Set(ip_SizeF_Y, h);
    item->Set(ip_LifeTime, kFrames);
    return item;
}

// The sample page: a solid rectangle, an oval with a radial gradient, a star with a linear
// gradient, a pen stroke 6 pixels thick, "Ab" in DejaVu Sans, a picture with transparent
// parts, and a rectangle moving from left to right over the ten frames.
struct SSamplePage : SComposePage {
    SSamplePage() : SComposePage(kWidth, kHeight, 0xFFFFFF)
    {
        auto rect = Add(Rect("rect", 60, 50, 80, 50, 0x0000FF));
        rect->Set(ip_LifeTime, kFrames);

        auto oval = Add(Placed(CLuOvalItem::New(), 200, 55, 90, 60));
        auto radial = CLuColorGradC::New();
        radial->SetColor(int(0xFF00FFFFu), int(0xFFFF0000u));  // yellow at the centre, blue at the rim
        oval->SetColorAt(0, radial);
        oval->Set(ip_Thickness, 0.0);

        auto star = Add(Placed(CLuStarPolygonItem::New(), 275, 150, 70, 70));
        auto linear = CLuColorGradL::New();
        linear->SetColor(int(0xFF00A000u), int(0xFF0000FFu), 0);  // green to red, left to right
        star->SetColorAt(0, linear);
        star->Set(ip_Thickness, 0.0);

        auto pen = Add(Placed(CLuPenItem::New(), 70, 200, 100, 40));
        pen->Set(ip_LineWidth, 6.0);
        pen->SetBezierPoints({-50, -20}, true, {-50, -20}, true, {-50, -20}, true, 0);
        pen->SetBezierPoints({0, 20}, true, {0, 20}, true, {0, 20}, true, 1);
        pen->SetBezierPoints({50, -20}, true, {50, -20}, true, {50, -20}, true, 2);
        auto penColour = CLuColorSolid::New();
        penColour->Set(ip_ColorValue, int(0xFF800080u));
        pen->SetColorAt(0, penColour);

        auto text = Add(Placed(CLuTextItem::New(), 160, 130, 60, 40));
        const wchar_t chars[] = {L'A', L'b'};
        for (int i = 0; i < 2; ++i) {
            auto letter = CLuLetter::New();
            letter->Set(ip_LetterCharCode, int(chars[i]));
            letter->Set(ip_LetterFontName, wxString("DejaVu Sans"));
            letter->Set(ip_LetterFontHeight, 32);
            letter->Set(ip_ForeColor, 0x000000);
            letter->Set(ip_PositionF_X, -30.0 + 24 * i);
            letter->Set(ip_PositionF_Y, -20.0);
            text->PushBackLetter(letter);
        }
        text->Set(ip_OrgSizeF_X, 60.0);
        text->Set(ip_OrgSizeF_Y, 40.0);

        wxImage picture;
        picture.LoadFile((SourceDir() / "tests" / "swfwriters" / "fixtures" / "half-transparent.png").string());
        auto image = CLuImageItem::New();
        image->SetImageAndSize(picture);
        Add(Placed(image, 200, 200, 40, 40));

        moving = Add(Rect("moving", 30, 110, 30, 30, 0x00C000));
        moving->Set(ip_LifeTime, kFrames);
        const auto move = moving->AppendNewMoveUnit(kFrames - 1);
        move->Set(ip_PositionF_X, 290.0);
        move->Set(ip_PositionF_Y, 110.0);
        move->Set(ip_SizeF_X, 30.0);
        move->Set(ip_SizeF_Y, 30.0);
    }
    std::shared_ptr<CLuRectItem> moving;
};

// The published frame against the composer's: the share of pixels within the tolerance on
// every channel, counting only pixels away from edges (where either image changes within a
// pixel, antialiasing differs between the two renderers).
double ShareAlike(const CFrameImage& played, const wxImage& drawn, int tolerance, wxImage& difference)
{
    const int w = drawn.GetWidth(), h = drawn.GetHeight();
    difference = wxImage(w, h);
    const auto near = [&](int x, int y, int tx, int ty) {
        const SRgb a = played.At(x, y), b = played.At(tx, ty);
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance && std::abs(drawn.GetRed(x, y) - drawn.GetRed(tx, ty)) <= tolerance &&
               std::abs(drawn.GetGreen(x, y) - drawn.GetGreen(tx, ty)) <= tolerance &&
               std::abs(drawn.GetBlue(x, y) - drawn.GetBlue(tx, ty)) <= tolerance;
    };
    long counted = 0, alike = 0;
    for (int y = 1; y + 1 < h; ++y)
        for (int x = 1; x + 1 < w; ++x) {
            bool edge = false;
            for (int dy = -1; dy <= 1 && !edge; ++dy)
                for (int dx = -1; dx <= 1 && !edge; ++dx)
                    edge = !near(x, y, x + dx, y + dy);
            const SRgb p = played.At(x, y);
            const int dr = std::abs(p.r - drawn.GetRed(x, y)), dg = std::abs(p.g - drawn.GetGreen(x, y)),
                      db = std::abs(p.b - drawn.GetBlue(x, y));
            difference.SetRGB(x, y, std::min(255, dr * 4), std::min(255, dg * 4), std::min(255, db * 4));
            if (edge)
                continue;
            ++counted;
            alike += dr <= tolerance && dg <= tolerance && db <= tolerance;
        }
    return counted ? double(alike) / counted : 0;
}

std::map<int, int> TagCounts(const CSwfTagList& list)
{
    std::map<int, int> counts;
    for (const auto& tag : list.Tags())
        ++counts[tag.code];
    return counts;
}

}  // namespace

TEST(SwfExportRuffle, TheSamplePagePlaysAsTheComposerDrawsItWithEachDefinitionWrittenOnce)
{
    ASSERT_TRUE(StartToolkitOnce());  // letters are measured with the toolkit's fonts
    wxInitAllImageHandlers();
    SSamplePage sample;
    for (int target : {80, 90}) {
        SCOPED_TRACE(target);
        CSwfFrameLoop loop(sample.root, target);
        loop.PublishFrame(sample.page, 0);
        const int madeOnFirstFrame = loop.Counts().objectsMade;
        for (int f = 1; f < kFrames; ++f)
            loop.PublishFrame(sample.page, f);
        // Later frames reuse every definition, the moving rectangle's too.
        EXPECT_EQ(loop.Counts().objectsMade, madeOnFirstFrame);
        EXPECT_GT(loop.Counts().placedModified, 0);
        const std::vector<uint8_t> bytes = loop.Write();

        CRuffleBatch batch;
        for (int f = 0; f < kFrames; ++f)
            batch.Add({"sample " + std::to_string(target) + " frame " + std::to_string(f), bytes, f});
        const std::vector<SMovieResult> results = batch.Run();
        ASSERT_EQ(results.size(), size_t(kFrames));
        for (const auto& r : results)
            EXPECT_TRUE(r.Ok()) << r.Report();

        // Each definition once: every character id defined once, one shape, text or field per
        // distinct hash, one font (and its info) per distinct letter.
        const CSwfTagList& list = results[0].structure;
        std::set<int> ids;
        const auto& data = list.Uncompressed();
        for (const auto& tag : list.Tags())
            if (tag.code == 32 || tag.code == 33 || tag.code == 37 || tag.code == 10 || tag.code == 21 ||
                tag.code == 35) {
                const int id = data[tag.BodyOffset()] | (data[tag.BodyOffset() + 1] << 8);
                EXPECT_TRUE(ids.insert(id).second) << "character " << id << " defined twice";
            }
        std::map<int, int> counts = TagCounts(list);
        EXPECT_EQ(counts[32] + counts[33] + counts[37], loop.Counts().objectsMade);
        EXPECT_EQ(counts[10], 2);  // "A" and "b"
        EXPECT_EQ(counts[13], 2);
        EXPECT_EQ(counts[33], 2);

        // Frames 0 and 9 against the composer's own drawing of them.
        CFrameRenderer renderer;
        for (int f : {0, kFrames - 1}) {
            SCOPED_TRACE(f);
            const wxImage drawn =
                renderer.RenderFrame(sample.root, sample.root, sample.page, f, wxSize(kWidth, kHeight));
            ASSERT_TRUE(drawn.IsOk());
            wxImage difference;
            const double share = ShareAlike(results[size_t(f)].frame, drawn, 24, difference);
            EXPECT_GE(share, 0.98);
            const char* keep = std::getenv("QUILLO_SWFPLAYER_SAVE");
            if (share < 0.98 || keep) {
                const std::filesystem::path folder = keep ? keep : "swf-export-compare";
                std::filesystem::create_directories(folder);
                const std::string stem = "sample-" + std::to_string(target) + "-" + std::to_string(f);
                results[size_t(f)].frame.SavePng(folder / (stem + "-ruffle.png"));
                drawn.SaveFile((folder / (stem + "-composer.png")).string(), wxBITMAP_TYPE_PNG);
                difference.SaveFile((folder / (stem + "-difference.png")).string(), wxBITMAP_TYPE_PNG);
            }
        }
    }
}
