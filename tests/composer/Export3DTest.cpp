// Primitives on the 3D canvas: the model keeper, which engine model each kind makes, hit
// tests, page images drawn off screen and the frame renderer of the movie's frames.

#include "ComposeKit.h"

#include "composer/ModelKeeper.h"
#include "composer/PageImage.h"
#include "model/items/LuGroupItems.h"
#include "model/items/LuImageItem.h"
#include "model/items/LuVideoItem.h"
#include "model/units/LuAlphaUnit.h"
#include "model/units/LuMoveUnit.h"
#include "render3d/LU3DGLRasterOperator.h"
#include "render3d/LU3DModel.h"
#include "render3d/LU3DRasterCanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace NImageBuilder;
using namespace NPropId;
using luwx::geom::CPointF;
using luwx::geom::CSizeF;
using quillo_test::SComposePage;

namespace {

// An inert canvas that records which factories were asked and which models were removed.
class CRecordingCanvas : public wxLU3DCanvas {
public:
    wxLU3DModel* AddConvexPolygonModel(const PointArray& p) override { return Made("convex", p); }
    wxLU3DModel* AddQuadStripModel(const PointArray& p) override { return Made("quad strip", p); }
    wxLU3DModel* AddTriangleStripModel(const PointArray& p) override { return Made("triangle strip", p); }
    void RemoveModel(wxLU3DModel* model) override { removed.push_back(model); }

    std::vector<std::string> made;
    std::vector<wxLU3DModel*> removed;

private:
    wxLU3DModel* Made(const char* kind, const PointArray& points)
    {
        made.push_back(std::string(kind) + " of " + std::to_string(points.size()));
        return nullptr;
    }
};

wxLU3DModel* FakeModel(std::uintptr_t address)
{
    return reinterpret_cast<wxLU3DModel*>(address);
}

// The packed colour as red, green, blue at a pixel.
struct SRgb {
    int r, g, b;
    bool operator==(const SRgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
void PrintTo(const SRgb& c, std::ostream* os)
{
    *os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}
SRgb At(const wxImage& image, int x, int y)
{
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

// A page of 100 × 80 on white with a red square moving from centre (20, 40) to (70, 40) over
// frames 0 … 9 (linear), a blue square at (80, 15) fading in over frames 0 … 9.
struct SMovingPage : SComposePage {
    std::shared_ptr<CLuRectItem> red, blue;
    SMovingPage() : SComposePage(100, 80)
    {
        page->Set(ip_AutomaticLifeTime, false);
        page->SetFrameCount(10);
        red = Add(Rect("red", 20, 40, 20, 20, 0x0000FF));
        red->Set(ip_LifeTime, 10);
        quillo_test::InsertMove(*red, 0, 1, 9, 20.0, 20.0, 70.0, 40.0);
        blue = Add(Rect("blue", 80, 15, 20, 20, 0xFF0000));
        blue->Set(ip_LifeTime, 10);
        auto fade = CLuAlphaUnit::New();
        blue->InsertAlphaUnitAt(0, fade);
        fade->Set(ip_StartFrame, 0);
        fade->Set(ip_LifeTime, 10);
        fade->Set(ip_Alpha, 0.0);
        fade->Set(ip_FadeIn, true);
    }
};

}  // namespace

TEST(ModelKeeper, RemovesAModelAddedTwiceOnceAndKeepsModelsWithoutACanvas)
{
    CRecordingCanvas canvas;
    {
        C3DModelKeeper keeper(&canvas);
        keeper.AddModel(FakeModel(0x20));
        keeper.AddModel(FakeModel(0x10));
        keeper.AddModel(FakeModel(0x20));
        EXPECT_EQ(FakeModel(0x10), keeper.GetModel());
        EXPECT_TRUE(keeper.IsMember(FakeModel(0x20)));
        keeper.Reset();
        EXPECT_EQ((std::vector<wxLU3DModel*>{FakeModel(0x10), FakeModel(0x20)}), canvas.removed);
        EXPECT_EQ(nullptr, keeper.GetModel());
    }
    C3DModelKeeper orphan(nullptr);
    orphan.AddModel(FakeModel(0x30));
    orphan.Reset();
    EXPECT_TRUE(orphan.IsMember(FakeModel(0x30)));
    EXPECT_EQ(2u, canvas.removed.size());
}

TEST(Export3D, AQuadStripBecomesAPolygonAQuadStripOrATriangleStripByItsCount)
{
    CRecordingCanvas canvas;
    for (int n : {3, 4, 5}) {
        auto points = std::make_shared<CPointVector>();
        for (int i = 0; i < n; ++i)
            points->emplace_back(i, i % 2);
        CQStrip::FromRecipe(points)->Create3DModel(&canvas, wxLU3DVector(0, 0, 1, 1));
    }
    EXPECT_EQ((std::vector<std::string>{"convex of 3", "quad strip of 4", "triangle strip of 5"}), canvas.made);
}

TEST(Export3D, OnlyInteractivePrimitivesCanBeHit)
{
    wxLU3DGLRasterCanvas canvas(wxSize(40, 40));
    auto points = std::make_shared<CPointVector>(CPointVector{{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    for (bool interactive : {true, false}) {
        auto polygon = CConvexPolygon::FromRecipe(points);
        polygon->SetInteractive(interactive);
        wxLU3DModel* model = polygon->Create3DModel(&canvas, wxLU3DVector(0, 0, 1, 1));
        ASSERT_TRUE(model);
        EXPECT_TRUE(polygon->HasModel(model));
        EXPECT_EQ(interactive, model->IsAvailableHitTest());
    }
}

TEST(Export3D, AVideoWhoseItemIsGoneIsScaledAsAHundredSquare)
{
    wxLU3DGLRasterCanvas canvas(wxSize(40, 40));
    auto item = CLuVideoItem::New();
    const CInfo info(nullptr, nullptr, nullptr, 0, 1, true);
    auto video = std::static_pointer_cast<CVideo>(CVideo::New(item, &info));
    item.reset();
    video->SetMatrix(luwx::geom::C2DMatrix());
    wxLU3DModel* model = video->Create3DModel(&canvas, wxLU3DVector(0, 0, 1, 1));
    ASSERT_TRUE(model);
    const wxImage picture = video->GetImage();
    ASSERT_TRUE(picture.IsOk());
    EXPECT_FLOAT_EQ(100.0f / picture.GetWidth(), model->GetLocalMatrix()(0, 0));
    EXPECT_FLOAT_EQ(100.0f / picture.GetHeight(), model->GetLocalMatrix()(1, 1));
}

TEST(Export3D, AVideoOnThePageOrInAGroupIsScaledToItsOwnBaseSize)
{
    for (const bool grouped : {false, true}) {
        SCOPED_TRACE(grouped ? "in a group" : "on the page");
        SComposePage p(400, 300);
        auto item = CLuVideoItem::New();
        item->SetOrgSize({320, 240});
        item->SetSize({320, 240});
        if (grouped) {
            // The group names its members' pictures after itself.
            auto group = CLuTiedItem::New();
            group->PushBackItem(item);
            p.Add(group);
        } else {
            p.Add(item);
        }
        CInfoForUI info(p.root, p.root, p.page, 0, 1);
        std::shared_ptr<CVideo> video;
        for (const auto& primitive : p.Compose(info))
            if (auto found = std::dynamic_pointer_cast<CVideo>(primitive))
                video = found;
        ASSERT_TRUE(video);
        EXPECT_EQ(grouped, video->GetItem() != item);
        wxLU3DGLRasterCanvas canvas(wxSize(40, 40));
        video->SetMatrix(luwx::geom::C2DMatrix());
        wxLU3DModel* model = video->Create3DModel(&canvas, wxLU3DVector(0, 0, 1, 1));
        ASSERT_TRUE(model);
        const wxImage picture = video->GetImage();
        ASSERT_TRUE(picture.IsOk());
        EXPECT_FLOAT_EQ(320.0f / picture.GetWidth(), model->GetLocalMatrix()(0, 0));
        EXPECT_FLOAT_EQ(240.0f / picture.GetHeight(), model->GetLocalMatrix()(1, 1));
    }
}

TEST(PageImage, SizesRoundToWholePixelsAndNothingBelowHalfAPixel)
{
    SComposePage p(100, 100);
    EXPECT_FALSE(GetPageImage(p.root, p.root, p.page, CSizeF(0.4, 100), wxRealPoint(0, 0), false).IsOk());
    const wxImage thin = GetPageImage(p.root, p.root, p.page, CSizeF(0.5, 100), wxRealPoint(0, 0), false);
    ASSERT_TRUE(thin.IsOk());
    EXPECT_EQ(wxSize(1, 100), thin.GetSize());
}

TEST(PageImage, AlphaLeavesTheBackgroundTransparentAndMaskedPartsFaintInTheEditingView)
{
    SComposePage p(100, 100, 0x00FF00);  // green
    auto mask = p.Add(p.Rect("mask", 50, 50, 40, 40, 0));
    p.Add(p.Rect("red", 50, 50, 80, 20, 0x0000FF));  // sticks out of the mask left and right
    mask->Set(ip_MaskDepth, 2);
    const wxImage opaque = GetPageImage(p.root, p.root, p.page, CSizeF(100, 100), wxRealPoint(0, 0), false);
    const wxImage alpha = GetPageImage(p.root, p.root, p.page, CSizeF(100, 100), wxRealPoint(0, 0), true);
    ASSERT_TRUE(opaque.IsOk() && alpha.IsOk());
    EXPECT_EQ((SRgb{255, 0, 0}), At(opaque, 50, 50));  // inside the mask
    // Outside it, red at an eighth of its alpha over green: 255 / 8 ≈ 32 red, 223 green.
    const SRgb faint = At(opaque, 15, 50);
    EXPECT_NEAR(32, faint.r, 2);
    EXPECT_NEAR(223, faint.g, 2);
    EXPECT_EQ((SRgb{0, 255, 0}), At(opaque, 50, 5));
    EXPECT_EQ(0, alpha.GetAlpha(50, 5));
    EXPECT_EQ(255, alpha.GetAlpha(50, 50));
}

TEST(PageIcon, AFailedRenderKeepsTheIconItHad)
{
    SComposePage p(40, 30);
    p.Add(p.Rect("r", 20, 15, 10, 10));
    wxImage old(4, 3);
    p.page->SetIcon(old);
    wxLU3DGLRasterOperator::SetContextFailsForTest(true);
    ForceUpdatePageIcon(p.root, p.root, p.page, CSizeF(40, 30), false);
    wxLU3DGLRasterOperator::SetContextFailsForTest(false);
    ASSERT_TRUE(p.page->GetIcon());
    EXPECT_EQ(wxSize(4, 3), p.page->GetIcon()->GetSize());
    p.page->InvalidateIcon();
    UpdatePageIcon(p.root, p.root, p.page, CSizeF(40, 30), false);
    ASSERT_TRUE(p.page->GetIcon());
    EXPECT_EQ(wxSize(40, 30), p.page->GetIcon()->GetSize());
}

TEST(FrameRenderer, DrawsMovesAndFadesOfAnyFrameWithOneCanvas)
{
    SMovingPage p;
    CFrameRenderer renderer;
    const wxSize size(100, 80);
    const wxImage last = renderer.RenderFrame(p.root, p.root, p.page, 9, size);
    const wxImage middle = renderer.RenderFrame(p.root, p.root, p.page, 5, size);
    const wxImage first = renderer.RenderFrame(p.root, p.root, p.page, 0, size);
    for (int f = 0; f < 10; ++f)
        renderer.RenderFrame(p.root, p.root, p.page, f, size);
    ASSERT_TRUE(first.IsOk() && middle.IsOk() && last.IsOk());
    EXPECT_EQ(1, renderer.GetCanvasCount());
    // The move runs frames 1 … 9 from x = 20 to 70: at frame 5 the centre is at 20 + 50 × 5/9.
    const int centre5 = int(20 + 50 * 5.0 / 9 + 0.5);
    EXPECT_EQ((SRgb{255, 0, 0}), At(middle, centre5, 40));
    EXPECT_EQ((SRgb{255, 255, 255}), At(middle, centre5 - 14, 40));
    EXPECT_EQ((SRgb{255, 0, 0}), At(first, 20, 40));
    // Frame 0 after frame 9 keeps nothing of frame 9's square at x = 70.
    EXPECT_EQ((SRgb{255, 0, 0}), At(last, 70, 40));
    EXPECT_EQ((SRgb{255, 255, 255}), At(first, 70, 40));
    // The blue square fades in: faint at first, bluer later, on white throughout.
    EXPECT_GT(At(first, 80, 15).r, At(middle, 80, 15).r);
    EXPECT_GT(At(middle, 80, 15).r, At(last, 80, 15).r);
    EXPECT_EQ(255, At(middle, 80, 15).b);
}

TEST(FrameRenderer, LeavesOutMaskedPartsAndShowsTheTruePicture)
{
    SComposePage p(100, 100, 0x00FF00);
    auto mask = p.Add(p.Rect("mask", 50, 50, 40, 40, 0));
    p.Add(p.Rect("red", 50, 50, 80, 20, 0x0000FF));
    mask->Set(ip_MaskDepth, 2);
    wxImage picture(40, 20);
    picture.SetRGB(wxRect(0, 0, 40, 20), 0, 0, 255);
    auto image = p.Add(CLuImageItem::New());
    image->SetImageAndSize(picture);
    image->Set(ip_PositionF_X, 50.0);
    image->Set(ip_PositionF_Y, 85.0);
    CFrameRenderer renderer;
    const wxImage frame = renderer.RenderFrame(p.root, p.root, p.page, 0, wxSize(100, 100));
    ASSERT_TRUE(frame.IsOk());
    EXPECT_EQ((SRgb{255, 0, 0}), At(frame, 50, 50));
    EXPECT_EQ((SRgb{0, 255, 0}), At(frame, 15, 50));  // outside the mask: nothing, not a faint red
    EXPECT_EQ((SRgb{0, 0, 255}), At(frame, 31, 76));  // the picture's corner pixel, full size
}
