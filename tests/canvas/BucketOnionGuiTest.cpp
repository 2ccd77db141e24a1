// The paint bucket and the onion skin on the real stage, driven by xdotool and checked in the
// document saved and opened again: a filled outline, a click that adds nothing, undo, and the
// earlier pages of a flip animation showing through faded.

#include "canvas/StageTestKit.h"

#include "canvas/StageController.h"
#include "model/items/LuGeometry.h"
#include "model/items/LuImageItem.h"
#include "model/items/LuShapeItems.h"
#include "model/owners/LuLibrarySymbols.h"
#include "resources/CommandIds.h"
#include "support/TestPaths.h"
#include "widgets/vocabulary/DrawTool.h"

#include <gtest/gtest.h>

namespace bucket_onion_gui_test {

using namespace quillo_test;
using namespace NStageInput;

namespace {

// The options column as far as the bucket reads it.
class CBucketOptions : public IDrawTool {
public:
    PICKER_COLOR_INFO GetColor(int id) const override { return id == BUCKET_COLOR ? bucket : PICKER_COLOR_INFO(); }
    double GetValue(int id) const override { return id == BUCKET_TOLERANCE ? tolerance : 0.0; }
    void SetFormType(long) override {}
    bool IsChecked(int) const override { return false; }

    PICKER_COLOR_INFO bucket;
    double tolerance = 8;
};

class CBucketFrame : public TStageFrame<CMainCanvas> {
public:
    explicit CBucketFrame(const wxString& title) : TStageFrame<CMainCanvas>(title) {}
    IDrawTool* GetDrawTool() override { return &options; }
    CBucketOptions options;
};

// A black outline of width 2 around a transparent inside, centred at (x, y). (Colour values
// are alpha, blue, green, red from the top byte down.)
std::shared_ptr<CLuRectItem> Outline(double x, double y, double w, double h)
{
    auto item = RedRect(x, y, w, h);
    auto inside = CLuColorSolid::New();
    inside->Set(NPropId::ip_ColorValue, int(0x00FFFFFFu));
    auto edge = CLuColorSolid::New();
    edge->Set(NPropId::ip_ColorValue, int(0xFF000000u));
    item->SetColorAt(0, inside);
    item->SetColorAt(1, edge);
    item->Set(NPropId::ip_Thickness, 2.0);
    return item;
}

struct SRgb {
    int r, g, b;
};
std::ostream& operator<<(std::ostream& out, const SRgb& c)
{
    return out << c.r << "," << c.g << "," << c.b;
}

SRgb PixelAt(const wxImage& image, int x, int y)
{
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

bool Near(const SRgb& a, const SRgb& b, int d = 2)
{
    return std::abs(a.r - b.r) <= d && std::abs(a.g - b.g) <= d && std::abs(a.b - b.b) <= d;
}

bool Transparent(const wxImage& image, int x, int y)
{
    if (image.HasAlpha())
        return image.GetAlpha(x, y) == 0;
    return image.HasMask() && image.GetRed(x, y) == image.GetMaskRed() &&
           image.GetGreen(x, y) == image.GetMaskGreen() && image.GetBlue(x, y) == image.GetMaskBlue();
}

std::shared_ptr<CLuImageItem> FindImage(const std::shared_ptr<CLuPage>& page)
{
    for (int i = 0; i < page->GetItemCount(); ++i)
        if (auto image = std::dynamic_pointer_cast<CLuImageItem>(page->GetItemAt(i)))
            return image;
    return nullptr;
}

class BucketOnionGuiTest : public TStageGuiTest<CMainCanvas> {
protected:
    TStageFrame<CMainCanvas>* NewFrame(const wxString& title) override
    {
        bucketFrame = new CBucketFrame(title);
        return bucketFrame;
    }
    // The document with a 550 x 400 page holding the items, on a stage at zoom 1.
    void Open(const wxString& title, std::initializer_list<std::shared_ptr<CLuItem>> items)
    {
        OpenStage(title, items);
        view->SelectSinglePage(0, false);
        view->RebuildMainCanvas(true);
        Zoom1();
    }
    void Zoom1()
    {
        stage->SetScreenScale(1.0f, true);
        stage->SetDefaultScrollPosition(true, true, true);
        view->RebuildMainCanvas(false);
        PumpEvents(300);
    }
    CPointF PageOf(const wxPoint& screen) const
    {
        const wxRealPoint p = stage->GetLogicalPosition(stage->ScreenToClient(screen));
        return CPointF(p.x, p.y);
    }
    void Click(const wxPoint& screen)
    {
        Xdotool("mousemove " + At(screen) + " click 1");
        PumpEvents(600);
    }
    size_t HistoryLength() const { return doc->GetCommandProcessor()->GetCommands().GetCount(); }
    std::string Saved(const std::string& name)
    {
        const auto path = scratch / name;
        EXPECT_TRUE(doc->OnSaveDocument(wxString::FromUTF8(path.string())));
        return FileBytes(path);
    }
    // The stage as on screen, client pixels.
    wxImage StagePixels(const std::string& shot)
    {
        EXPECT_TRUE(SaveScreenArea(wxRect(stage->GetScreenPosition(), stage->GetClientSize()), shot));
        wxImage image;
        EXPECT_TRUE(image.LoadFile(wxString::FromUTF8(ScreenshotPath(shot)), wxBITMAP_TYPE_PNG));
        return image;
    }

    CBucketFrame* bucketFrame = nullptr;
    CScratchDir scratch;
};

const SRgb Blue{0, 0, 255};

bool NearWhite(const SRgb& c)
{
    return c.r >= 247 && c.g >= 247 && c.b >= 247;
}

}  // namespace

TEST_F(BucketOnionGuiTest, BucketFillsTheOutlineAsOnePasteItemStepSavedAsBuiltAndUndoRestoresTheFile)
{
    Open("bucket test", {Outline(275, 200, 200, 100)});
    bucketFrame->options.bucket.colour = wxColour(0, 0, 255);
    bucketFrame->options.tolerance = 8;
    const auto page = root->GetPageAt(0);
    // The page as rendered before the fill: the filled block is the near-white inside.
    const wxImage before = view->GetPageImage(page, wxSize(550, 400), wxPoint(0, 0), false);
    ASSERT_TRUE(before.IsOk());
    const std::string unfilled = Saved("before.qlo");
    const size_t history = HistoryLength();

    view->SetLongStatus(CMainView::id_DrawTool, cid_tool_bucket);
    const wxPoint inside = ScreenOf(250, 190);
    Click(inside);
    EXPECT_TRUE(SaveScreenshot(frame, "stage-bucket-fill.png"));

    ASSERT_EQ(page->GetItemCount(), 2);
    EXPECT_EQ(HistoryLength(), history + 1);
    ASSERT_TRUE(doc->GetCommandProcessor()->GetCurrentCommand());
    EXPECT_EQ(doc->GetCommandProcessor()->GetCurrentCommand()->GetName(), "Paste Item");
    EXPECT_EQ(view->GetLongStatus(CMainView::id_DrawTool), cid_tool_select_object);

    // Saved and opened again: the picture and its place.
    Saved("filled.qlo");
    CQuilloDocument opened;
    ASSERT_TRUE(opened.OnOpenDocument(wxString::FromUTF8((scratch / "filled.qlo").string())));
    const auto item = FindImage(opened.GetDocRoot()->GetPageAt(0));
    ASSERT_TRUE(item);
    const wxImage picture = item->GetTrueImage();
    ASSERT_TRUE(picture.IsOk());
    const int W = picture.GetWidth(), H = picture.GetHeight();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (x == W - 1 || y == H - 1) {
                EXPECT_TRUE(Transparent(picture, x, y)) << x << "," << y;
            } else {
                EXPECT_FALSE(Transparent(picture, x, y)) << x << "," << y;
                EXPECT_TRUE(Near(PixelAt(picture, x, y), Blue, 0)) << x << "," << y << " " << PixelAt(picture, x, y);
            }
            if (::testing::Test::HasFailure())
                break;
        }
    // The block of w + 1 by h + 1 pixels (w = W − 2) starts at the centre less (w div 2 + 1):
    // it is exactly the near-white inside of the outline as the page renders.
    const int w = W - 2, h = H - 2;
    const int x0 = static_cast<int>(item->Get(NPropId::ip_PositionF_X)) - (w / 2 + 1);
    const int y0 = static_cast<int>(item->Get(NPropId::ip_PositionF_Y)) - (h / 2 + 1);
    EXPECT_EQ(item->Get(NPropId::ip_PositionF_X), std::floor(item->Get(NPropId::ip_PositionF_X)));
    const int ym = y0 + h / 2, xm = x0 + w / 2;
    EXPECT_TRUE(NearWhite(PixelAt(before, x0, ym)) && NearWhite(PixelAt(before, x0 + w, ym)));
    EXPECT_FALSE(NearWhite(PixelAt(before, x0 - 1, ym)));
    EXPECT_FALSE(NearWhite(PixelAt(before, x0 + w + 1, ym)));
    EXPECT_TRUE(NearWhite(PixelAt(before, xm, y0)) && NearWhite(PixelAt(before, xm, y0 + h)));
    EXPECT_FALSE(NearWhite(PixelAt(before, xm, y0 - 1)));
    EXPECT_FALSE(NearWhite(PixelAt(before, xm, y0 + h + 1)));
    // Roughly the 200 x 100 outline less its edge.
    EXPECT_NEAR(w, 197, 3);
    EXPECT_NEAR(h, 97, 3);

    // The same place again shows blue already: nothing is added, nothing submitted.
    view->SetLongStatus(CMainView::id_DrawTool, cid_tool_bucket);
    Click(inside);
    EXPECT_EQ(page->GetItemCount(), 2);
    EXPECT_EQ(HistoryLength(), history + 1);

    // Undo takes the picture away; the file is byte for byte the one before the fill.
    ASSERT_TRUE(doc->GetCommandProcessor()->Undo());
    EXPECT_EQ(page->GetItemCount(), 1);
    EXPECT_FALSE(FindImage(page));
    EXPECT_TRUE(Saved("undone.qlo") == unfilled);
}

TEST_F(BucketOnionGuiTest, BucketClickOutsideThePageWhoseAreaRunsOffTheWorkAreaAddsNothing)
{
    Open("bucket outside test", {Outline(275, 200, 200, 100)});
    bucketFrame->options.bucket.colour = wxColour(0, 0, 255);
    const auto page = root->GetPageAt(0);
    const size_t history = HistoryLength();
    view->SetLongStatus(CMainView::id_DrawTool, cid_tool_bucket);
    const wxPoint outside = ScreenOf(-60, 200);
    ASSERT_LT(PageOf(outside).x, 0);
    // Points a pencil stroke left in the list the bucket shares do not outlive the fill.
    stage->Input().StrokePoints() = {CPointF(1, 1), CPointF(2, 2)};
    Click(outside);
    EXPECT_TRUE(stage->Input().StrokePoints().empty());
    EXPECT_EQ(page->GetItemCount(), 1);
    EXPECT_EQ(HistoryLength(), history);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(view->GetLongStatus(CMainView::id_DrawTool), cid_tool_select_object);
}

TEST_F(BucketOnionGuiTest, OnionSkinShowsEarlierPagesFadedAndNeitherPagingNorPlaybackEntersTheHistory)
{
    Open("onion skin test", {});
    auto flip = CLuDrawingPad::New();
    flip->SetSize(luwx::geom::CSizeI(550, 400));
    flip->Set(NPropId::ip_ShowScenes, 2);
    flip->Set(NPropId::ip_SceneLifeTime, 2);
    const double xs[3] = {120, 275, 430};
    // The pages keep the owner kind they are made with, as pages read from a file do.
    for (double x : xs) {
        auto page = NewPage("F");
        page->PushBackItem(RedCircle(x, 200));
        flip->PushBackPage(page);
    }
    root->PushBackLibraryItem(flip);
    root->Set(NPropId::ip_FramePerSec, 12.0);
    const size_t history = HistoryLength();
    {
        CSelectionUpdater scope(view);
        view->SingleSelectObject({{1}, {2}, {}});
    }
    PumpEvents(300);
    Zoom1();
    ASSERT_EQ(view->GetSelectedPageIndex(), 2);
    ASSERT_TRUE(flip->GetPageAt(2)->GetPrescene());

    const wxImage shown = StagePixels("stage-onion-skin.png");
    ASSERT_TRUE(shown.IsOk());
    auto pixelOf = [this](const wxImage& image, double x) {
        const wxPoint p = PixelOf(x, 200);
        return PixelAt(image, p.x, p.y);
    };
    auto pixel = [&](double x) { return pixelOf(shown, x); };
    // Page 2's circle at 127 over white: (255, 255 − 127, 255 − 127); page 1's at 63; the
    // page's own circle red.
    EXPECT_TRUE(Near(pixel(xs[1]), {255, 128, 128})) << pixel(xs[1]);
    EXPECT_TRUE(Near(pixel(xs[0]), {255, 192, 192})) << pixel(xs[0]);
    EXPECT_TRUE(Near(pixel(xs[2]), {255, 0, 0})) << pixel(xs[2]);
    EXPECT_TRUE(Near(pixel(200), {255, 255, 255})) << pixel(200);

    // One page back, the stage shows the first page's circle at 127 right away.
    SendMenu(*view, cid_flipbook_prev);
    PumpEvents(300);
    ASSERT_EQ(view->GetSelectedPageIndex(), 1);
    const wxImage back1 = StagePixels("stage-onion-skin-page2.png");
    ASSERT_TRUE(back1.IsOk());
    EXPECT_TRUE(Near(pixelOf(back1, xs[0]), {255, 128, 128})) << pixelOf(back1, xs[0]);
    EXPECT_TRUE(Near(pixelOf(back1, xs[1]), {255, 0, 0})) << pixelOf(back1, xs[1]);
    EXPECT_TRUE(Near(pixelOf(back1, xs[2]), {255, 255, 255})) << pixelOf(back1, xs[2]);

    // Paging back and forth and playing: the pre-scene command never enters the history.
    for (int id : {cid_flipbook_head, cid_flipbook_next, cid_flipbook_next, cid_flipbook_prev, cid_flipbook_tail})
        SendMenu(*view, id);
    SendMenu(*view, cid_flipbook_play);
    PumpEvents(1200);
    SendMenu(*view, cid_flipbook_pause);
    EXPECT_EQ(HistoryLength(), history);

    // No earlier page asked for: page 3 gets a plain white pre-scene image in place of its ghosts.
    flip->Set(NPropId::ip_ShowScenes, 0);
    for (int id : {cid_flipbook_head, cid_flipbook_tail})
        SendMenu(*view, id);
    PumpEvents(300);
    ASSERT_EQ(view->GetSelectedPageIndex(), 2);
    EXPECT_TRUE(flip->GetPageAt(2)->GetPrescene());
    const wxImage none = StagePixels("stage-onion-skin-none.png");
    ASSERT_TRUE(none.IsOk());
    for (double x : {xs[0], xs[1]})
        EXPECT_TRUE(Near(pixelOf(none, x), {255, 255, 255})) << x << ": " << pixelOf(none, x);
    EXPECT_TRUE(Near(pixelOf(none, xs[2]), {255, 0, 0})) << pixelOf(none, xs[2]);

    Saved("flip.qlo");
    CQuilloDocument opened;
    ASSERT_TRUE(opened.OnOpenDocument(wxString::FromUTF8((scratch / "flip.qlo").string())));
    const auto back = std::dynamic_pointer_cast<CLuDrawingPad>(opened.GetDocRoot()->GetLibraryItemAt(0));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->GetPageCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(back->GetPageAt(i)->GetPrescene()) << i;
}

}  // namespace bucket_onion_gui_test
