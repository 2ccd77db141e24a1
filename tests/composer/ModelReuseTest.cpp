// Models kept across frames: which primitives would make the models an earlier one made, and
// the frame renderer drawing every frame as a fresh renderer would while it keeps them.

#include "ComposeKit.h"

#include "composer/FillStyle.h"
#include "composer/MediaPrimitives.h"
#include "composer/PageImage.h"
#include "composer/PointShapes.h"
#include "composer/TextPrimitives.h"
#include "model/fills/LuColorBase.h"
#include "model/items/LuImageItem.h"
#include "model/items/LuShapeItems.h"
#include "model/units/LuAlphaUnit.h"
#include "model/units/LuMoveUnit.h"
#include "render3d/LU3DModel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

using namespace NImageBuilder;
using namespace NPropId;
using quillo_test::SComposePage;

namespace {

std::shared_ptr<CPointVector> Square()
{
    return std::make_shared<CPointVector>(CPointVector{{0, 0}, {10, 0}, {10, 10}, {0, 10}});
}

std::shared_ptr<CBasicShape> Shape(const std::shared_ptr<CPrimitive>& primitive)
{
    return std::static_pointer_cast<CBasicShape>(primitive);
}

bool SamePixels(const wxImage& a, const wxImage& b)
{
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
           std::memcmp(a.GetData(), b.GetData(), size_t(a.GetWidth()) * a.GetHeight() * 3) == 0;
}

// The model the renderer's last frame placed for the item, or null.
wxLU3DModel* ModelOf(const CFrameRenderer& renderer, const std::shared_ptr<CLuObj>& item)
{
    for (const auto& primitive : renderer.GetPlacedPrimitives())
        if (primitive->GetItem() == item)
            return primitive->GetModel();
    return nullptr;
}

}  // namespace

TEST(ModelReuse, OnlyAnEqualPrimitiveOfTheSameKindMakesTheSameModels)
{
    const wxImage picture(8, 6);
    struct SCase {
        const char* change;
        std::function<std::shared_ptr<CPrimitive>()> make;
        std::function<void(CBasicShape&)> edit;  // applied to a copy of make's primitive
        bool same;
    };
    const auto red = [] { return CFillStyleSolid::New(CColour(255, 0, 0)); };
    const auto strip = [&] {
        auto p = CQStrip::FromRecipe(Square());
        Shape(p)->SetFillStyle(red());
        return p;
    };
    const auto letter = [] {
        std::shared_ptr<CPrimitive> p = CLetter::FromRecipe(L'a', 16, false, false, "DejaVu Sans");
        return p;
    };
    const SCase cases[] = {
        {"nothing", strip, [](CBasicShape&) {}, true},
        {"an equal fill of its own", strip, [&](CBasicShape& s) { s.SetFillStyle(red()); }, true},
        {"the placement", strip, [](CBasicShape& s) { s.SetMatrix(luwx::geom::C2DMatrix().Translate(1, 0)); }, false},
        {"the colour", strip, [](CBasicShape& s) { s.SetFillStyle(CFillStyleSolid::New(CColour(0, 0, 255))); }, false},
        {"the alpha", strip, [](CBasicShape& s) { s.SetFillStyle(CFillStyleSolid::New(CColour(255, 0, 0, 128))); },
         false},
        {"the thickness", strip, [](CBasicShape& s) { s.SetFillStyle(CFillStyleSolid::New(CColour(255, 0, 0), 2.0)); },
         false},
        {"a gradient", strip,
         [](CBasicShape& s) { s.SetFillStyle(CFillStyleGradL::New(CColour(255, 0, 0), CColour(0, 0, 255), 0)); },
         false},
        {"a point", strip, [](CBasicShape& s) { static_cast<CManyPointsShape&>(s).GetPoints()[2]->p2.x = 11; }, false},
        {"a break code", strip, [](CBasicShape& s) { static_cast<CManyPointsShape&>(s).GetPoints()[1]->code = 1; },
         false},
        {"hit testing", strip, [](CBasicShape& s) { s.SetInteractive(false); }, false},
        {"nothing (letter)", letter, [](CBasicShape&) {}, true},
        {"the letter", letter, [](CBasicShape& s) { static_cast<CLetter&>(s).SetText("b"); }, false},
        {"the backing colour", letter, [](CBasicShape& s) { static_cast<CLetter&>(s).SetBackgroundARGB(-1); }, false},
        {"nothing (picture)", [&] { return CImage::FromRecipe(picture); }, [](CBasicShape&) {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        const auto before = c.make();
        auto now = Shape(before->Clone());
        if (auto* points = dynamic_cast<CManyPointsShape*>(now.get()))
            for (auto& point : points->GetPoints())  // points of their own, not the original's
                point = std::make_shared<BezierPoint>(*point);
        c.edit(*now);
        EXPECT_EQ(c.same, Makes3DModelLike(*now, *before));
    }
    // Other kinds, or equal pixels in another picture, are never taken for the same.
    EXPECT_FALSE(Makes3DModelLike(*CConvexPolygon::FromRecipe(Square()), *CQStrip::FromRecipe(Square())));
    EXPECT_FALSE(Makes3DModelLike(*CImage::FromRecipe(picture.Copy()), *CImage::FromRecipe(picture)));
    const wxImage tile(8, 6);
    EXPECT_FALSE(Makes3DModelLike(*CTileImage::FromRecipe(tile), *CTileImage::FromRecipe(tile)));
}

TEST(ModelReuse, TheFrameRendererKeepsUnchangedModelsAndDrawsEveryFrameAsAFreshOneDoes)
{
    // Still items around a moving, a fading and a late item (which shifts the depths of all
    // after it), then a mask from frame 6 on.
    SComposePage p(120, 90);
    p.page->Set(ip_AutomaticLifeTime, false);
    p.page->SetFrameCount(10);
    const auto still = p.Add(p.Rect("still", 15, 15, 20, 20, 0x00AA00));
    auto oval = p.Add(CLuOvalItem::New());
    oval->Set(ip_SizeF_X, 40.0);
    oval->Set(ip_SizeF_Y, 24.0);
    oval->Set(ip_PositionF_X, 90.0);
    oval->Set(ip_PositionF_Y, 70.0);
    auto gradient = CLuColorGradL::New();
    gradient->SetColor(int(0xFF0000FFu), int(0xFFFF0000u), 30);
    oval->SetColorAt(0, gradient);
    wxImage picture(16, 12);
    picture.SetRGB(wxRect(0, 0, 16, 12), 200, 120, 40);
    auto image = p.Add(CLuImageItem::New());
    image->SetImageAndSize(picture);
    image->Set(ip_PositionF_X, 100.0);
    image->Set(ip_PositionF_Y, 15.0);
    const auto moving = p.Add(p.Rect("moving", 20, 50, 16, 16, 0x0000FF));
    quillo_test::InsertMove(*moving, 0, 1, 9, 16.0, 16.0, 80.0, 50.0);
    const auto fading = p.Add(p.Rect("fading", 60, 20, 20, 20, 0xFF0000));
    auto fade = CLuAlphaUnit::New();
    fading->InsertAlphaUnitAt(0, fade);
    fade->Set(ip_StartFrame, 0);
    fade->Set(ip_LifeTime, 10);
    fade->Set(ip_Alpha, 0.0);
    fade->Set(ip_FadeIn, true);
    const auto late = p.Add(p.Rect("late", 60, 75, 10, 10, 0x00FFFF));
    late->Set(ip_StartFrame, 3);
    const auto after = p.Add(p.Rect("after", 30, 80, 12, 6, 0xFF00FF));
    const auto mask = p.Add(p.Rect("mask", 60, 45, 60, 50, 0));
    mask->Set(ip_StartFrame, 6);
    mask->Set(ip_MaskDepth, 2);
    const auto masked = p.Add(p.Rect("masked", 60, 45, 100, 10, 0x008080));
    for (const auto& item : {still, moving, fading, late, after, masked})
        item->Set(ip_LifeTime, 10);
    for (const auto& item : {still, moving, fading, after, masked})
        item->Set(ip_StartFrame, 0);
    late->Set(ip_LifeTime, 7);
    mask->Set(ip_LifeTime, 4);

    const wxSize size(120, 90);
    CFrameRenderer kept;
    for (int f : {0, 1, 1, 2, 3, 4, 5, 6, 7, 2, 0, 9}) {
        SCOPED_TRACE("frame " + std::to_string(f));
        const wxImage picture = kept.RenderFrame(p.root, p.root, p.page, f, size);
        CFrameRenderer fresh;
        EXPECT_TRUE(SamePixels(fresh.RenderFrame(p.root, p.root, p.page, f, size), picture));
        // The masked bar shows left of the mask only before the mask starts.
        EXPECT_EQ(f < 6, picture.GetRed(15, 45) != 255 || picture.GetGreen(15, 45) != 255);
        // Mark what this frame placed: a model kept into the next frame keeps the mark.
        for (const auto& primitive : kept.GetPlacedPrimitives())
            if (wxLU3DModel* model = primitive->GetModel())
                model->SetCustomData(f + 1);
    }
    // Frame 1 twice: every model kept. Then frame 2: the still ones kept, the moving and
    // fading ones made again.
    kept.RenderFrame(p.root, p.root, p.page, 1, size);
    for (const auto& primitive : kept.GetPlacedPrimitives())
        if (wxLU3DModel* model = primitive->GetModel())
            model->SetCustomData(100);
    kept.RenderFrame(p.root, p.root, p.page, 1, size);
    for (const auto& primitive : kept.GetPlacedPrimitives())
        if (wxLU3DModel* model = primitive->GetModel()) {
            EXPECT_EQ(100, model->GetCustomData());
        }
    kept.RenderFrame(p.root, p.root, p.page, 2, size);
    ASSERT_TRUE(ModelOf(kept, still) && ModelOf(kept, moving) && ModelOf(kept, fading));
    EXPECT_EQ(100, ModelOf(kept, still)->GetCustomData());
    EXPECT_EQ(100, ModelOf(kept, after)->GetCustomData());
    EXPECT_NE(100, ModelOf(kept, moving)->GetCustomData());
    EXPECT_NE(100, ModelOf(kept, fading)->GetCustomData());
    EXPECT_EQ(1, kept.GetCanvasCount());
}
