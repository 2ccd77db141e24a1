// The composer with the toolkit's fonts: letters, move ghosts and selection handles of the
// editing view, symbol icons, a sample page drawn off screen against its reference picture, and
// a page picture whose drawing throws.

#include "ComposeKit.h"
#include "ComposerTestKit.h"

#include "composer/ModelKeeper.h"
#include "composer/PageImage.h"
#include "model/fills/LuColorBase.h"
#include "model/items/LuGroupItems.h"
#include "model/items/LuImageItem.h"
#include "model/items/LuLetter.h"
#include "model/items/LuSymbolItems.h"
#include "model/items/LuTextItem.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/units/LuMoveUnit.h"
#include "render3d/LU3DCanvas.h"
#include "render3d/LU3DWorld.h"
#include "support/GuiTestKit.h"
#include "support/TestPaths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <stdexcept>

using namespace NImageBuilder;
using namespace NPropId;
using luwx::geom::CPointF;
using luwx::geom::CSizeF;
using quillo_test::Dump;
using quillo_test::SComposePage;
using testing::ElementsAre;

namespace {

std::shared_ptr<CLuTextItem> Text(SComposePage& p, const std::string& name, const wxString& text, double x, double y,
                                  int style = 0)
{
    auto item = CLuTextItem::New();
    item->Set(ip_PositionF_X, x);
    item->Set(ip_PositionF_Y, y);
    item->Set(ip_OrgSizeF_X, 20.0 * text.length());
    item->Set(ip_OrgSizeF_Y, 30.0);
    item->Set(ip_SizeF_X, 20.0 * text.length());
    item->Set(ip_SizeF_Y, 30.0);
    for (std::size_t i = 0; i < text.length(); ++i) {
        auto letter = CLuLetter::New();
        letter->Set(ip_LetterCharCode, int(text[i].GetValue()));
        letter->Set(ip_LetterFontName, wxString("DejaVu Sans"));
        letter->Set(ip_LetterFontHeight, 24);
        letter->Set(ip_LetterFontStyle, style);
        letter->Set(ip_PositionF_X, -10.0 * text.length() + 20.0 * i);
        letter->Set(ip_PositionF_Y, -15.0);
        item->PushBackLetter(letter);
    }
    p.names[item.get()] = name;
    return item;
}

std::shared_ptr<CLuMoveUnit> Move(const std::shared_ptr<CLuGeometryItem>& item, int index, int start, int life,
                                  CPointF to)
{
    return quillo_test::InsertMove(*item, index, start, life, item->GetSize().x, item->GetSize().y, to.x, to.y);
}

class CSelectingView : public IViewStatus {
public:
    bool GetBoolStatus(int) const override { return true; }
    std::shared_ptr<ILuObj> GetActiveObj(int, ObjSet* selection) const override
    {
        *selection = selected;
        return nullptr;
    }
    ObjSet selected;
};

// Channels within the tolerance, and the share of pixels beyond it at most the limit.
testing::AssertionResult LooksLike(const wxImage& expected, const wxImage& actual, int tolerance, double share,
                                   const std::string& name)
{
    const std::string out = quillo_test::ScreenshotDir() + "/" + name;
    actual.SaveFile(out + "-actual.png", wxBITMAP_TYPE_PNG);
    if (!expected.IsOk() || expected.GetSize() != actual.GetSize())
        return testing::AssertionFailure()
               << "no reference of the same size; the picture is at " << out << "-actual.png";
    wxImage diff(actual.GetSize());
    int off = 0;
    const bool alpha = expected.HasAlpha() && actual.HasAlpha();
    for (int y = 0; y < actual.GetHeight(); ++y)
        for (int x = 0; x < actual.GetWidth(); ++x) {
            const int d = std::max({std::abs(expected.GetRed(x, y) - actual.GetRed(x, y)),
                                    std::abs(expected.GetGreen(x, y) - actual.GetGreen(x, y)),
                                    std::abs(expected.GetBlue(x, y) - actual.GetBlue(x, y)),
                                    alpha ? std::abs(expected.GetAlpha(x, y) - actual.GetAlpha(x, y)) : 0});
            off += d > tolerance;
            diff.SetRGB(x, y, d > tolerance ? 255 : d, 0, 0);
        }
    const double measured = double(off) / (actual.GetWidth() * actual.GetHeight());
    if (measured <= share)
        return testing::AssertionSuccess();
    diff.SaveFile(out + "-difference.png", wxBITMAP_TYPE_PNG);
    return testing::AssertionFailure() << measured * 100 << "% of the pixels differ by more than " << tolerance
                                       << "; see " << out << "-actual.png and -difference.png";
}

struct SRgba {
    int r, g, b, a;
};
SRgba At(const wxImage& image, int x, int y)
{
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y),
            image.HasAlpha() ? image.GetAlpha(x, y) : 255};
}

// The sample page: 320 × 240 on white with a green rectangle, an oval with a red-to-blue
// gradient, the text "Quillo", a small picture, and a mask over a group of two rectangles
// that both stick out of it.
struct SSamplePage : SComposePage {
    SSamplePage() : SComposePage(320, 240)
    {
        Add(Rect("rect", 70, 60, 100, 60, 0x00A000));
        auto oval = CLuOvalItem::New();
        oval->Set(ip_SizeF_X, 120.0);
        oval->Set(ip_SizeF_Y, 70.0);
        oval->Set(ip_PositionF_X, 230.0);
        oval->Set(ip_PositionF_Y, 60.0);
        oval->Set(ip_Thickness, 0.0);
        auto gradient = CLuColorGradL::New();
        gradient->SetColor(int(0xFF0000FFu), int(0xFFFF0000u), 0);
        oval->SetColorAt(0, gradient);
        Add(oval);
        Add(Text(*this, "text", "Quillo", 90, 180));
        wxImage picture(32, 24);
        picture.SetRGB(wxRect(0, 0, 32, 24), 255, 200, 0);
        picture.SetRGB(wxRect(0, 0, 8, 8), 128, 0, 128);
        auto image = CLuImageItem::New();
        image->SetImageAndSize(picture);
        image->Set(ip_PositionF_X, 280.0);
        image->Set(ip_PositionF_Y, 200.0);
        Add(image);
        auto mask = Add(Rect("mask", 220, 150, 60, 40, 0));
        mask->Set(ip_MaskDepth, 2);
        auto group = CLuTiedItem::New();
        group->Set(ip_OrgSizeF_X, 100.0);
        group->Set(ip_OrgSizeF_Y, 100.0);
        group->Set(ip_SizeF_X, 100.0);
        group->Set(ip_SizeF_Y, 100.0);
        group->PushBackItem(Rect("g0", 200, 140, 80, 16, 0x0000FF));
        group->PushBackItem(Rect("g1", 240, 165, 80, 16, 0x0000FF));
        Add(group);
    }
};

}  // namespace

TEST(Letter, VisibleCharactersBecomeLettersWithTheirStyles)
{
    SComposePage p;
    auto text = p.Add(Text(p, "t", "a b", 50, 50, 3));
    const CInfo info(p.root, p.root, p.page, 0, 1, true);
    std::vector<std::shared_ptr<CPrimitive>> letters;
    for (int i = 0; i < 3; ++i)
        letters.push_back(CLetter::Letter(text, &info, i));
    ASSERT_TRUE(letters[0] && letters[2]);
    EXPECT_FALSE(letters[1]);
    const auto a = std::static_pointer_cast<CLetter>(letters[0]);
    const auto b = std::static_pointer_cast<CLetter>(letters[2]);
    EXPECT_EQ(L'a', a->GetChar());
    EXPECT_EQ(L'b', b->GetChar());
    EXPECT_TRUE(a->IsBold() && a->IsItalic());
    EXPECT_EQ(wxFONTSTYLE_ITALIC, a->CreateWxFont().GetStyle());
    EXPECT_EQ(wxFONTWEIGHT_BOLD, a->CreateWxFont().GetWeight());
    const auto italic = CLetter::FromRecipe(L'x', 24, false, true, "DejaVu Sans");
    EXPECT_EQ(wxFONTWEIGHT_NORMAL, italic->CreateWxFont().GetWeight());
    EXPECT_EQ(L' ', CLetter::FromRecipe(wxString(), 24, false, false, "")->GetChar());
}

TEST(Letter, TheEffectFrameMapsTheUnitSquareOntoTheLetterBox)
{
    class CSizedLetter : public CLetter {
    public:
        CSizedLetter() : CLetter(nullptr) {}
        std::pair<int, int> GetLetterSizeInPix() const override { return {20, 30}; }
    } letter;
    const auto frame = letter.GetSfxMatrix();
    EXPECT_TRUE(quillo_test::PointsNear({{10, 15}, {0, 0}, {20, 30}},
                                        {frame * CPointF(0, 0), frame * CPointF(-0.5, -0.5), frame * CPointF(0.5, 0.5)},
                                        1e-12));
}

TEST(Overlay, ShownMovesGetGhostsLastMoveFirstWithTheirNumbers)
{
    SComposePage p;
    auto red = p.Add(p.Rect("red", 20, 20, 10, 10));
    red->Set(ip_LifeTime, 40);
    red->Set(ip_ShowMoves, true);
    std::vector<std::shared_ptr<CLuMoveUnit>> moves;
    for (int i = 0; i < 3; ++i) {
        moves.push_back(Move(red, i, 1 + 10 * i, 10, CPointF(40 + 20 * i, 20)));
        p.names[moves.back().get()] = "move" + std::to_string(i + 1);
    }
    CInfoForUI info(p.root, p.root, p.page, 0, 1);
    const auto list = p.Compose(info);
    EXPECT_THAT(Dump(p, list), ElementsAre("Letter(3) - n", "Convex move3", "Letter(2) - n", "Convex move2",
                                           "Letter(1) - n", "Convex move1", "Convex red"));
    const auto ghost = std::dynamic_pointer_cast<CBasicShape>(list[1]);
    EXPECT_EQ(128, ghost->GetSolidColour().GetA());  // half of opaque
    const auto number = std::static_pointer_cast<CLetter>(list[0]);
    EXPECT_EQ(int(0x80FFFFFFu), number->GetBackgroundARGB());
    EXPECT_TRUE(number->IsIndependOnScreenScale());
}

TEST(Overlay, TheEditingViewComposesAWholePageInItsOrder)
{
    // Items: 0 a rectangle with three shown moves, 1 a mask over 2, 3 a group that is a mask
    // over 4; a background picture that keeps its aspect.
    SComposePage p;
    auto mover = p.Add(p.Rect("mover", 20, 20, 10, 10));
    mover->Set(ip_ShowMoves, true);
    for (int i = 0; i < 3; ++i)
        p.names[Move(mover, i, 1 + 10 * i, 10, CPointF(40 + 20 * i, 20)).get()] = "move" + std::to_string(i + 1);
    p.Add(p.Rect("m1", 50, 50, 10, 10))->Set(ip_MaskDepth, 2);
    p.Add(p.Rect("r2", 50, 60, 10, 10));
    auto group = CLuTiedItem::New();
    p.names[group.get()] = "T";
    group->PushBackItem(p.Rect("c0", 100, 100, 10, 10));
    group->PushBackItem(p.Rect("c1", 120, 100, 10, 10));
    p.Add(group)->Set(ip_MaskDepth, 2);
    p.Add(p.Rect("r4", 110, 100, 30, 10));
    auto background = CLuImageItem::New();
    background->SetImageAndSize(wxImage(400, 100));
    background->Set(ip_KeepAspectRatio, true);
    p.page->SetBackground(background);
    CInfoForUI info(p.root, p.root, p.page, 0, 1);
    // Worked out by hand: the mask's edge line goes to the very front; each ghost is its move's
    // number, then the item as it stands at the move's end; a run closes after its last masked
    // item with one end per mask shape, the group's last shape first; of the group's two
    // shapes only the second merges (the first follows r2, which has no mask run); the
    // background comes last, clipped to the page, none of it interactive.
    EXPECT_THAT(Dump(p, p.Compose(info)),
                ElementsAre("PolyLine - u", "Letter(3) - n", "Convex move3", "Letter(2) - n", "Convex move2",
                            "Letter(1) - n", "Convex move1", "Convex mover", "Convex m1 head=m1", "Convex r2",
                            "End - closes=Convex:m1", "PolyLine - u", "PolyLine - u", "Convex T head=T",
                            "Convex T m head=T", "Convex r4", "End - closes=Convex:T", "End - closes=Convex:T",
                            "Convex - nh", "Image - n", "End - n closes=Convex:-"));
}

TEST(Overlay, HandlesFollowOneSelectedItemOrTheUnionOfSeveral)
{
    SComposePage p;
    auto turned = p.Add(p.Rect("turned", 100, 100, 40, 20));
    turned->Set(ip_Rotation, 30.0);
    auto other = p.Add(p.Rect("other", 20, 30, 10, 10));
    CSelectingView view;
    CInfoForUI info(p.root, p.root, p.page, 0, 1);
    CPrimitiveList list;

    info.SetSelectionByView(&view);
    info.Update(&list);
    EXPECT_FALSE(info.GetHandles());

    view.selected = {turned};
    info.SetSelectionByView(&view);
    info.Update(&list);
    const auto handles = info.GetHandles();
    ASSERT_TRUE(handles);
    const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
    auto place = [&](double x, double y) { return CPointF(100 + c * x - s * y, 100 + s * x + c * y); };
    EXPECT_TRUE(quillo_test::PointsNear({place(-20, -10), place(0, -10), place(20, -10), place(20, 0), place(20, 10),
                                         place(0, 10), place(-20, 10), place(-20, 0)},
                                        {handles->begin(), handles->end()}, 1e-9));
    EXPECT_EQ("PolyLine -", Dump(p, list).front());  // the indicator above the page, naming no item

    view.selected = {turned, other};
    info.SetSelectionByView(&view);
    info.Update(&list);
    auto union_ = turned->GetBoundingRect();
    union_ |= other->GetBoundingRect();
    EXPECT_TRUE(quillo_test::PointsNear({union_.Apex(0), union_.Apex(2)},
                                        {(*info.GetHandles())[0], (*info.GetHandles())[4]}, 1e-9));
}

TEST(SymbolIcon, AClipRendersItsIconOnceAndAClipOnItsOwnPageDoesNotRecurse)
{
    SComposePage p;
    auto clip = CLuMovieClip::New();
    clip->SetSize({60, 40});
    auto clipPage = CLuPage::New();
    clip->PushBackPage(clipPage);
    SComposePage inner;
    clipPage->PushBackItem(inner.Rect("in", 30, 20, 20, 20));
    auto onItself = CLuMovieClipItem::New();
    onItself->SetMovieClip(clip);
    clipPage->PushBackItem(onItself);  // the clip shows itself on its page 0
    auto item = p.Add(CLuMovieClipItem::New());
    item->SetMovieClip(clip);
    const CInfo info(p.root, p.root, p.page, 0, 1, true);
    auto primitive = std::static_pointer_cast<CMovieClip>(CMovieClip::New(item, &info));
    const wxImage icon = primitive->GetImage();
    ASSERT_TRUE(icon.IsOk());
    EXPECT_EQ(wxSize(60, 40), icon.GetSize());
    EXPECT_EQ(255, icon.GetRed(30, 20));
    const wxImage* kept = clipPage->GetIcon();
    ASSERT_TRUE(kept);
    primitive->GetImage();
    EXPECT_EQ(kept, clipPage->GetIcon());  // rendered once, then kept
    auto empty = CLuMovieClip::New();
    item->SetMovieClip(empty);
    EXPECT_FALSE(std::static_pointer_cast<CMovieClip>(CMovieClip::New(item, &info))->GetImage().IsOk());
}

TEST(FrameRendererText, ATextHasNoBackingBoxInTheMovie)
{
    SComposePage p(200, 100);
    p.Add(Text(p, "text", "i", 100, 50));
    CFrameRenderer renderer;
    const wxImage frame = renderer.RenderFrame(p.root, p.root, p.page, 0, wxSize(200, 100));
    ASSERT_TRUE(frame.IsOk());
    // The backing box of the editing view would tint the item's corner.
    const SRgba corner = At(frame, 108, 63);
    EXPECT_EQ(255, corner.r);
    EXPECT_EQ(255, corner.g);
    const wxImage view = GetPageImage(p.root, p.root, p.page, CSizeF(200, 100), wxRealPoint(0, 0), false);
    EXPECT_GT(255, At(view, 108, 63).r);
}

TEST(PageImage, TheSamplePageMatchesItsReferenceAndItsProbes)
{
    SSamplePage p;
    const std::string folder = (quillo_test::SourceDir() / "tests/composer/reference/").string();
    for (bool alpha : {false, true}) {
        SCOPED_TRACE(alpha ? "with alpha" : "opaque");
        const wxImage image = GetPageImage(p.root, p.root, p.page, CSizeF(320, 240), wxRealPoint(0, 0), alpha);
        ASSERT_TRUE(image.IsOk());
        const std::string name = alpha ? "page-image-alpha" : "page-image";
        wxImage reference;
        if (std::filesystem::exists(folder + name + ".png"))
            reference.LoadFile(folder + name + ".png", wxBITMAP_TYPE_PNG);
        // Text smoothing may differ a little between font engines: 48 per channel, 1% of pixels.
        EXPECT_TRUE(LooksLike(reference, image, 48, 0.01, "composer-" + name));

        const SRgba rect = At(image, 70, 60);
        EXPECT_TRUE(rect.r == 0 && rect.g == 160 && rect.b == 0 && rect.a == 255);
        EXPECT_GT(At(image, 180, 60).r, 200);  // the gradient's red end
        EXPECT_GT(At(image, 280, 60).b, 200);  // and its blue end
        int dark = 0;
        for (int y = 165; y < 195; ++y)
            for (int x = 30; x < 150; ++x)
                dark += At(image, x, y).r < 100 && At(image, x, y).a > 200;
        EXPECT_GT(dark, 100);                      // the letters
        const SRgba corner = At(image, 266, 190);  // the picture's top-left block
        EXPECT_TRUE(corner.r > 100 && corner.r < 160 && corner.g < 40 && corner.b > 100);
        const SRgba inside = At(image, 220, 140);  // the group's red inside the mask...
        EXPECT_TRUE(inside.r == 255 && inside.g < 50 && inside.a == 255);
        const SRgba outside = At(image, 170, 140);  // ...and only faintly outside it
        EXPECT_LT(200, alpha ? 255 - outside.a : outside.g);
    }
}

// A run of pictures composes a background that several pages name once per page size, and
// each page looks as it does drawn alone: its own items over the background, the background
// clipped to the page where it keeps its aspect.
TEST(PageImage, PagesNamingOneBackgroundHaveItComposedOnceInARunAndLookAsDrawnAlone)
{
    for (bool keepAspect : {false, true}) {
        SCOPED_TRACE(keepAspect ? "keeping its aspect" : "stretched");
        SComposePage p(160, 120);
        auto group = CLuTiedItem::New();
        group->Set(ip_OrgSizeF_X, 100.0);
        group->Set(ip_OrgSizeF_Y, 50.0);
        group->Set(ip_SizeF_X, 100.0);
        group->Set(ip_SizeF_Y, 50.0);
        group->Set(ip_KeepAspectRatio, keepAspect);
        group->PushBackItem(p.Rect("b0", -25, 0, 50, 50, 0x00A000));
        group->PushBackItem(p.Rect("b1", 25, 0, 50, 50, 0xA00000));
        std::vector<std::shared_ptr<CLuPage>> pages{p.page};
        for (int i = 1; i < 3; ++i) {
            pages.push_back(CLuPage::New());
            p.root->PushBackPage(pages.back());
        }
        for (std::size_t i = 0; i < pages.size(); ++i) {
            pages[i]->SetBackground(group);
            pages[i]->PushBackItem(p.Rect("own", 20.0 + 50.0 * double(i), 60, 16, 16, 0xFF0000));
        }
        std::vector<wxImage> alone;
        for (const auto& page : pages)
            alone.push_back(GetPageImage(p.root, p.root, page, CSizeF(160, 120), wxRealPoint(0, 0), false));
        const wxImage clearAlone = GetPageImage(p.root, p.root, pages[1], CSizeF(160, 120), wxRealPoint(0, 0), true);
        const CSharedBackgrounds run;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            SCOPED_TRACE(i);
            const wxImage shared = GetPageImage(p.root, p.root, pages[i], CSizeF(160, 120), wxRealPoint(0, 0), false);
            ASSERT_TRUE(shared.IsOk() && alone[i].IsOk());
            // Drawn once into a picture: where the background's rectangles meet, a level or
            // three apart from the picture drawn alone.
            EXPECT_TRUE(LooksLike(alone[i], shared, 8, 0.0,
                                  std::string("composer-shared-background-") + (keepAspect ? "kept" : "stretched")));
            EXPECT_EQ(0, At(shared, int(20 + 50 * i), 60).r);  // the page's own item on top
            EXPECT_EQ(255, At(shared, int(20 + 50 * i), 60).b);
        }
        EXPECT_EQ(1, run.GetComposedCount());
        EXPECT_EQ(1, run.GetPictureCount());
        EXPECT_GT(At(alone[0], 10, 10).g, 100);   // the background's first rectangle
        EXPECT_GT(At(alone[0], 150, 10).b, 100);  // and its second
        // A picture of another size draws the same composition.
        EXPECT_TRUE(GetPageImage(p.root, p.root, p.page, CSizeF(80, 60), wxRealPoint(0, 0), false).IsOk());
        EXPECT_EQ(1, run.GetComposedCount());
        EXPECT_EQ(2, run.GetPictureCount());
        // A picture with an alpha channel gets the background's own shapes, as drawn alone.
        EXPECT_TRUE(LooksLike(clearAlone,
                              GetPageImage(p.root, p.root, pages[1], CSizeF(160, 120), wxRealPoint(0, 0), true), 0, 0.0,
                              "composer-shared-background-alpha"));
        EXPECT_EQ(2, run.GetPictureCount());
    }
}

// A page picture whose drawing throws once its list is placed on the canvas (a page's own
// items, or a background that pages share, drawn on a canvas of its own) gives the throw to its
// caller, and the list's primitives, whose keepers take their models off the canvas, go while
// that canvas still lives: the last of them is told whether the canvas's world is still there.
TEST(PageImage, AThrowWhileDrawingTakesThePlacedModelsOffTheCanvasBeforeTheCanvasGoes)
{
    for (bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "a background that pages share" : "the page's own items");
        SComposePage p(160, 120);
        p.Add(p.Rect("own", 40, 40, 30, 30, 0xFF0000));
        if (shared) {
            auto group = CLuTiedItem::New();
            group->PushBackItem(p.Rect("back", 0, 0, 50, 50, 0x00A000));
            p.page->SetBackground(group);
        }
        int placed = 0;
        std::optional<bool> worldAtLastPrimitive;
        const CScopedPlacedPageObserver throwing([&](wxLU3DCanvas& canvas, CPrimitiveList& primitives) {
            ++placed;
            const bool modelsPlaced = std::any_of(primitives.begin(), primitives.end(), [&](const auto& primitive) {
                const auto& keeper = primitive->GetModelKeeper();
                return keeper && keeper->GetCanvas() == &canvas && !keeper->GetModels().empty();
            });
            EXPECT_TRUE(modelsPlaced);
            const std::weak_ptr<wxLU3DWorld> world = canvas.GetWorld();
            ASSERT_FALSE(world.expired());
            primitives.push_back(std::shared_ptr<CPrimitive>(new CNullPrimitive, [&, world](CPrimitive* last) {
                worldAtLastPrimitive = !world.expired();
                delete last;
            }));
            throw std::runtime_error("drawing failed");
        });
        std::optional<CSharedBackgrounds> run;
        if (shared)
            run.emplace();
        EXPECT_THROW(GetPageImage(p.root, p.root, p.page, CSizeF(160, 120), wxRealPoint(0, 0), false),
                     std::runtime_error);
        EXPECT_EQ(1, placed);
        ASSERT_TRUE(worldAtLastPrimitive);
        EXPECT_TRUE(*worldAtLastPrimitive);
    }
}
