// Text on the 3D stage, which needs the toolkit's fonts and device contexts: glyph outlines
// turned into polygons, and text rendered into billboards over transparent and opaque colours.

#include "GLPicture.h"
#include "GLScene.h"

#include "render3d/LU3DBillBoardShape.h"
#include "render3d/LU3DPolygonShape.h"
#include "render3d/LU3DPrimitive.h"
#include "support/GuiTestKit.h"

#include <wx/dcmemory.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace lu3_d_text_shapes_gui_test {

namespace {

const wxLU3DColor kRed(1.0f, 0.0f, 0.0f, 1.0f);

wxFont TestFont(int pixels = 40)
{
    return wxFont(wxFontInfo(wxSize(0, pixels)).FaceName("DejaVu Sans"));
}

// The text drawn by the toolkit in white on black: the red channel is its coverage.
wxImage ToolkitText(const wxFont& font, const wxString& text, wxSize& extent)
{
    wxBitmap probe(1, 1);
    wxMemoryDC measure(probe);
    measure.SetFont(font);
    extent = measure.GetTextExtent(text);
    wxBitmap bitmap(extent);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    dc.SetFont(font);
    dc.SetTextForeground(*wxWHITE);
    dc.DrawText(text, 0, 0);
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

struct SBox {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    void Add(int x, int y)
    {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
};

class LU3DTextShapes : public quillo_test::CGuiTest {};

}  // namespace

// "A" as polygons lands where the toolkit draws it: the filled pixels match the toolkit's
// (half-covered and more) within a pixel at the glyph's edges, and nothing lies outside the
// glyph's box.
TEST_F(LU3DTextShapes, TextPolygonCoversTheGlyph)
{
    const wxFont font = TestFont();
    wxSize extent;
    const wxImage reference = ToolkitText(font, "A", extent);
    CGLTestContext gl(extent.x, extent.y);
    REQUIRE_GL(gl);
    SScene scene;
    auto shape = scene.Make<wxLU3DTextPolygonShape>();
    ASSERT_TRUE(shape->CreateFrom(font, kRed, "A"));
    ASSERT_FALSE(shape->GetPrimitiveArray().empty());
    shape->DrawForGL(false, wxLU3DMatrix());
    SaveGLPicture(gl, extent.x, extent.y, "text_polygon_A");

    // The shape's y grows downwards and the context's upwards: context row y is text row y.
    SBox expected, drawn;
    int differ = 0, covered = 0;
    for (int y = 0; y < extent.y; ++y) {
        const std::vector<std::uint32_t> row = gl.Row(y);
        for (int x = 0; x < extent.x; ++x) {
            const bool ink = reference.GetRed(x, y) >= 128;
            const bool filled = row[x] == Rgba(255, 0, 0);
            if (ink)
                expected.Add(x, y);
            if (filled)
                drawn.Add(x, y);
            covered += ink;
            differ += ink != filled;
        }
    }
    ASSERT_GT(covered, 100);
    EXPECT_NEAR(drawn.left, expected.left, 1);
    EXPECT_NEAR(drawn.right, expected.right, 1);
    EXPECT_NEAR(drawn.top, expected.top, 1);
    EXPECT_NEAR(drawn.bottom, expected.bottom, 1);
    EXPECT_LT(differ, covered / 5) << "pixels where outline and toolkit disagree";
}

// Each character starts at the advance the toolkit measures for the ones before it at the
// font's own size: the "V" of "AV" is the lone "V" moved right by the width of "A". The empty
// text builds nothing and succeeds; without a tessellator the text fails and adds nothing.
TEST_F(LU3DTextShapes, TextPolygonAdvancesByMeasuredWidths)
{
    const wxFont font = TestFont();
    wxSize advanceA;
    ToolkitText(font, "A", advanceA);
    ASSERT_GT(advanceA.x, 10);

    wxLU3DTextPolygonShape a, v, av;
    ASSERT_TRUE(a.CreateFrom(font, kRed, "A"));
    ASSERT_TRUE(v.CreateFrom(font, kRed, "V"));
    ASSERT_TRUE(av.CreateFrom(font, kRed, "AV"));
    const std::size_t first = a.GetPrimitiveArray().size();
    ASSERT_EQ(av.GetPrimitiveArray().size(), first + v.GetPrimitiveArray().size());
    for (std::size_t i = 0; i < v.GetPrimitiveArray().size(); ++i) {
        const auto& lone = v.GetPrimitiveArray()[i]->GetVertexArray();
        const auto& moved = av.GetPrimitiveArray()[first + i]->GetVertexArray();
        ASSERT_EQ(lone.size(), moved.size());
        for (std::size_t k = 0; k < lone.size(); ++k) {
            EXPECT_NEAR(moved[k]->GetPosition()->X(), lone[k]->GetPosition()->X() + advanceA.x, 1e-3);
            EXPECT_NEAR(moved[k]->GetPosition()->Y(), lone[k]->GetPosition()->Y(), 1e-3);
        }
    }

    wxLU3DTextPolygonShape empty;
    EXPECT_TRUE(empty.CreateFrom(font, kRed, ""));
    EXPECT_TRUE(empty.GetPrimitiveArray().empty());

    wxLU3DTextPolygonShape untessellated;
    wxLU3DTessellatedPolygonShape::SetTessellatorFailsForTest(true);
    const bool result = untessellated.CreateFrom(font, kRed, "AV");
    wxLU3DTessellatedPolygonShape::SetTessellatorFailsForTest(false);
    EXPECT_FALSE(result) << "no tessellator";
    EXPECT_TRUE(untessellated.GetPrimitiveArray().empty());
}

// Over a transparent background the rendered text keeps the exact text colour in every pixel
// and only alpha follows the coverage; over an opaque one every pixel is opaque, a covered
// pixel has exactly the text colour and an uncovered one the background's.
TEST_F(LU3DTextShapes, TextBillboardAlphaRules)
{
    const wxFont font = TestFont();
    const wxLU3DColor text(1.0f, 0.5f, 0.0f, 1.0f);  // bytes 255, 128, 0
    const wxImage clear = wxLU3DTextBillBoardShape::RenderText(font, text, "Ag", wxLU3DColor(0, 0, 0, 0));
    ASSERT_TRUE(clear.IsOk());
    ASSERT_TRUE(clear.HasAlpha());
    std::set<int> alphas;
    for (int y = 0; y < clear.GetHeight(); ++y)
        for (int x = 0; x < clear.GetWidth(); ++x) {
            ASSERT_EQ(ImagePixel(clear, x, y) & 0xFFFFFFu, Rgba(255, 128, 0) & 0xFFFFFFu) << x << ", " << y;
            alphas.insert(clear.GetAlpha(x, y));
        }
    EXPECT_TRUE(alphas.count(0) && alphas.count(255)) << "uncovered and covered pixels";
    EXPECT_GT(alphas.size(), 3u) << "edges in between";

    const wxImage opaque = wxLU3DTextBillBoardShape::RenderText(font, text, "Ag", wxLU3DColor(0, 0, 1, 1));
    bool sawText = false, sawBackground = false;
    for (int y = 0; y < opaque.GetHeight(); ++y)
        for (int x = 0; x < opaque.GetWidth(); ++x) {
            const std::uint32_t pixel = ImagePixel(opaque, x, y);
            ASSERT_EQ(pixel >> 24, 255u) << x << ", " << y;
            sawText = sawText || pixel == Rgba(255, 128, 0);
            sawBackground = sawBackground || pixel == Rgba(0, 0, 255);
        }
    EXPECT_TRUE(sawText);
    EXPECT_TRUE(sawBackground);
}

// A text wider than one tile is tiled; drawn, it shows where the toolkit draws it. Re-colouring
// renders it again: every tile is new, the background colour stays.
TEST_F(LU3DTextShapes, TextBillboardTilesAndRecolours)
{
    const wxFont font = TestFont();
    const wxString words = "Pictures and words";
    wxSize extent;
    const wxImage reference = ToolkitText(font, words, extent);
    ASSERT_GT(extent.x, 240) << "the text should need two tiles";
    CGLTestContext gl(extent.x, extent.y);
    REQUIRE_GL(gl);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    SScene scene;
    auto shape = scene.Make<wxLU3DTextBillBoardShape>();
    const wxLU3DColor background(0.0f, 0.0f, 1.0f, 1.0f);
    ASSERT_TRUE(shape->CreateFrom(font, kRed, words, background));
    EXPECT_EQ(shape->GetDivideWidthNum(), 2u);
    const wxLU3DShape::PrimitiveArray before = shape->GetPrimitiveArray();

    const wxLU3DColor green(0.0f, 1.0f, 0.0f, 1.0f);
    shape->SetFlatShadingColorWithoutLighting(green);
    ASSERT_EQ(shape->GetPrimitiveArray().size(), before.size());
    for (const auto& tile : shape->GetPrimitiveArray())
        EXPECT_EQ(std::find(before.begin(), before.end(), tile), before.end()) << "an old tile stayed";
    EXPECT_EQ(*shape->GetFlatShadingColorWithoutLighting(), green);
    EXPECT_EQ(shape->GetBackgroundColor(), background);

    shape->ModifyForGL();
    shape->DrawForGL(true, wxLU3DMatrix());
    SaveGLPicture(gl, extent.x, extent.y, "text_billboard");
    int mismatches = 0;
    for (int y = 0; y < extent.y; ++y) {
        const std::vector<std::uint32_t> row = gl.Row(y);
        for (int x = 0; x < extent.x; ++x) {
            const int k = reference.GetRed(x, y);
            if (k == 255)
                mismatches += row[x] != Rgba(0, 255, 0);
            else if (k == 0)
                mismatches += row[x] != Rgba(0, 0, 255);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace lu3_d_text_shapes_gui_test
