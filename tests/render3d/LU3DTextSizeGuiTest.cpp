// Letters on the canvas drawn no larger than one tile whatever their height: the pictures made
// and their bytes stay bounded, and a large letter still looks like the toolkit's letter.

#include "GLPicture.h"

#include "render3d/LU3DBillBoardShape.h"
#include "render3d/LU3DModel.h"
#include "render3d/LU3DPrimitive.h"
#include "render3d/LU3DRasterCanvas.h"
#include "render3d/LU3DTextMeasure.h"
#include "render3d/LU3DVertex.h"
#include "support/GuiTestKit.h"

#include <wx/dcmemory.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace lu3_d_text_size_gui_test {

namespace {

using Pictures = wxLU3DTextBillBoardShape::STextPictures;

const wxLU3DColor kBlack(0.0f, 0.0f, 0.0f, 1.0f);
const wxLU3DColor kClear(0.0f, 0.0f, 0.0f, 0.0f);

// The largest picture of one letter is this high, and a letter is about as wide as it is high.
constexpr int kTallest = 192;

wxFont LetterFont(int pixels)
{
    return wxFont(wxFontInfo(wxSize(0, pixels)).FaceName("DejaVu Sans"));
}

// The pictures made since before.
Pictures Since(const Pictures& before)
{
    const Pictures now = wxLU3DTextBillBoardShape::GetTextPictures();
    return {now.drawn - before.drawn, now.coloured - before.coloured, now.bytes - before.bytes};
}

// The text as the toolkit draws it in black on white at its font's size.
wxImage ToolkitText(const wxFont& font, const wxString& text)
{
    const wxSize extent = CLU3DTextMeasure(font).Extent(text);
    wxBitmap bitmap(extent);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetFont(font);
    dc.SetTextForeground(*wxBLACK);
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

SBox InkBox(const wxImage& image)
{
    SBox box;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) < 128)
                box.Add(x, y);
    return box;
}

// The smallest and largest corner of the shape's tiles.
void Corners(const wxLU3DShape& shape, float& left, float& top, float& right, float& bottom)
{
    left = top = 1e30f;
    right = bottom = -1e30f;
    for (const auto& primitive : shape.GetPrimitiveArray())
        for (const auto& vertex : primitive->GetVertexArray()) {
            const auto& p = *vertex->GetPosition();
            left = std::min(left, p.X());
            right = std::max(right, p.X());
            top = std::min(top, p.Y());
            bottom = std::max(bottom, p.Y());
        }
}

class LU3DTextSize : public quillo_test::CGuiTest {};

}  // namespace

// A letter's picture is one tile at most whatever its height, drawn once; its tiles still
// cover the extent the letter has in its own font. A letter that fits a tile keeps its own
// size, pixel for pixel; a larger one is sampled smoothly. Either may go into an atlas.
TEST_F(LU3DTextSize, ALettersPictureIsBoundedByATileWhateverItsHeight)
{
    const struct {
        int pixels;
        bool fits;
    } cases[] = {{24, true}, {160, true}, {400, false}, {1600, false}, {16000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pixels);
        const wxFont font = LetterFont(c.pixels);
        const wxSize extent = CLU3DTextMeasure(font).Extent("W");
        ASSERT_EQ(extent.y <= kTallest, c.fits) << extent.y;

        const Pictures before = wxLU3DTextBillBoardShape::GetTextPictures();
        wxLU3DTextBillBoardShape shape;
        ASSERT_TRUE(shape.CreateFrom(font, kBlack, "W"));
        const Pictures made = Since(before);
        EXPECT_LE(made.drawn, 1u);
        EXPECT_EQ(made.coloured, 1u);
        EXPECT_LE(made.bytes, 2u * 4u * kTallest * kTallest);

        EXPECT_EQ(shape.GetDivideWidthNum(), 1u);
        EXPECT_EQ(shape.GetDivideHeightNum(), 1u);
        ASSERT_EQ(shape.GetPrimitiveArray().size(), 1u);
        const auto& texture = *shape.GetPrimitiveArray().front()->GetTextureArray().front();
        EXPECT_LE(texture.GetWidth(), 256u);
        EXPECT_LE(texture.GetHeight(), 256u);
        const wxImage& picture = texture.GetImage();
        if (c.fits) {
            EXPECT_EQ(picture.GetWidth(), extent.x + 16);
            EXPECT_EQ(picture.GetHeight(), extent.y + 16);
        }
        EXPECT_EQ(texture.GetMagFilterKind(), c.fits ? wxLU3DTexture::FILTER_NEAREST : wxLU3DTexture::FILTER_LINEAR);
        EXPECT_NE(texture.GetFlag() & wxLU3DTexture::Packable, 0u);

        float left, top, right, bottom;
        Corners(shape, left, top, right, bottom);
        EXPECT_FLOAT_EQ(left, 0.0f);
        EXPECT_FLOAT_EQ(top, 0.0f);
        EXPECT_NEAR(right, extent.x, 1e-3 * extent.x);
        EXPECT_NEAR(bottom, extent.y, 1e-3 * extent.y);
    }
}

// A text of 256 different letters 1,600 high, as one text of a page shows it: each letter
// drawn once into a picture one tile high (two tiles for the widest letters), so the whole
// page costs a few tens of megabytes of pictures where a picture at the letters' height cost
// about 35 MB a letter. The same page with every letter the same draws one picture.
TEST_F(LU3DTextSize, LargeLettersOnAPageCostPicturesOfATileOrTwoEach)
{
    const struct {
        const char* name;
        bool distinct;
        size_t letters;
    } cases[] = {{"256 different letters", true, 256}, {"one letter 256 times", false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Pictures before = wxLU3DTextBillBoardShape::GetTextPictures();
        wxLU3DGLRasterCanvas canvas(wxSize(64, 64));
        std::set<const wxLU3DTexture*> textures;
        for (int i = 0; i < 256; ++i) {
            const wxString letter(wxUniChar(c.distinct ? 0x100 + i : 'W'));
            wxLU3DModel* model = canvas.AddTextBitmapModel(LetterFont(1600), kBlack, letter);
            ASSERT_TRUE(model);
            canvas.SetModelPosition(model, wxLU3DVector(1600.0f * i, 0.0f, 0.0f));
            for (const auto& shape : model->GetShapeArray())
                for (const auto& primitive : shape->GetPrimitiveArray())
                    for (const auto& texture : primitive->GetTextureArray())
                        textures.insert(texture.get());
        }
        canvas.ModifyWorld();
        const Pictures made = Since(before);
        EXPECT_GE(textures.size(), c.letters);
        EXPECT_LE(textures.size(), 2 * c.letters);
        EXPECT_LE(made.coloured, c.letters);
        EXPECT_LE(made.drawn, c.letters);
        // Coverage and coloured picture, each one tile high and on average no wider.
        EXPECT_LE(made.bytes, c.letters * 2u * 4u * kTallest * kTallest);
        std::cout << c.name << ": " << textures.size() << " textures, " << made.drawn << " drawn, " << made.coloured
                  << " coloured, " << made.bytes << " bytes\n";
    }
}

// Different letters 1,600 high on one canvas told how many are to come: 256 keep the largest
// picture, as before there was a budget; 4,096, the most a page may show, are all drawn into
// one smaller size, each still stretched over its whole extent, and their pictures take no more
// than the canvas's budget. The pictures of letters gone are given back.
TEST_F(LU3DTextSize, DifferentLargeLettersOnOneCanvasShareItsBudgetAlike)
{
    constexpr std::size_t budget = wxLU3DCanvas::TextPictureBudget;
    const struct {
        int letters;
        int tallest;
    } cases[] = {{256, wxLU3DTextBillBoardShape::LargestPicture}, {4096, 60}};
    const wxFont font = LetterFont(1600);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letters);
        auto canvas = std::make_unique<wxLU3DGLRasterCanvas>(wxSize(64, 64));
        canvas->SetTextsToCome(c.letters);
        std::vector<wxLU3DModel*> models;
        for (int i = 0; i < c.letters; ++i) {
            const wxString letter(wxUniChar(0x100 + i));
            ASSERT_EQ(canvas->TallestTextPicture(), c.tallest) << i;
            wxLU3DModel* model = canvas->AddTextBitmapModel(font, kBlack, letter);
            ASSERT_TRUE(model) << i;
            models.push_back(model);
            ASSERT_LE(canvas->GetTextPictureBytes(), budget) << i;
            const auto* shape = dynamic_cast<const wxLU3DTextBillBoardShape*>(model->GetShapeArray().front().get());
            ASSERT_TRUE(shape);
            EXPECT_EQ(shape->GetTallestPicture(), c.tallest);
            const wxSize extent = CLU3DTextMeasure(font).Extent(letter);
            if (extent.x <= 0)
                continue;
            ASSERT_FALSE(shape->GetPrimitiveArray().empty()) << i;
            float left, top, right, bottom;
            Corners(*shape, left, top, right, bottom);
            EXPECT_NEAR(right, extent.x, 1e-3 * extent.x) << i;
            EXPECT_NEAR(bottom, extent.y, 1e-3 * extent.y) << i;
            const wxImage& picture = shape->GetPrimitiveArray().front()->GetTextureArray().front()->GetImage();
            EXPECT_LE(picture.GetHeight(), c.tallest + 16) << i;
        }
        canvas->ModifyWorld();
        std::cout << c.letters << " letters: " << canvas->GetTextPictureBytes() / 1024 << " KiB\n";
        {
            wxLU3DCanvas::RemovalBatch batch(canvas.get());
            for (wxLU3DModel* model : models)
                canvas->RemoveModel(model);
        }
        EXPECT_EQ(canvas->GetTextPictureBytes(), 0u);
    }
}

// A canvas's text pictures never hold more than its budget, whatever the texts: a text ten
// letters wide, priced at first as a square letter, is drawn smaller until it fits, and letters
// past the count the canvas was told get what is left, down to none. A wide text drawn at the
// letters' size held three times a small budget; letters past the count told all took the
// smallest size whatever was left.
TEST_F(LU3DTextSize, TextPicturesOnACanvasNeverPassItsBudget)
{
    const struct {
        const char* name;
        std::size_t budget;
        std::size_t told;  // texts to come
        int texts;
        bool wide;  // one text of ten letters, else different single letters
    } cases[] = {
        {"a text ten letters wide", std::size_t(1) << 20, 1, 1, true},
        {"letters past the count told", std::size_t(256) << 10, 1, 300, false},
        {"letters past a small share", std::size_t(64) << 10, 8, 300, false},
    };
    const wxFont font = LetterFont(1600);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wxLU3DGLRasterCanvas canvas(wxSize(64, 64));
        canvas.SetTextPictureBudget(c.budget);
        canvas.SetTextsToCome(c.told);
        int shown = 0;
        for (int i = 0; i < c.texts; ++i) {
            const wxString text = c.wide ? wxString(10, 'W') : wxString(wxUniChar(0x100 + i));
            wxLU3DModel* model = canvas.AddTextBitmapModel(font, kBlack, text);
            ASSERT_LE(canvas.GetTextPictureBytes(), c.budget) << i;
            if (!model)
                continue;
            ++shown;
            // A text shown stands over its whole extent, however small its picture.
            const auto& shape = *model->GetShapeArray().front();
            float left, top, right, bottom;
            Corners(shape, left, top, right, bottom);
            const wxSize extent = CLU3DTextMeasure(font).Extent(text);
            EXPECT_NEAR(right, extent.x, 1e-3 * extent.x) << i;
            EXPECT_NEAR(bottom, extent.y, 1e-3 * extent.y) << i;
        }
        // The first texts are shown, and the budget is spent.
        EXPECT_GE(shown, std::min(c.texts, 8));
        EXPECT_GT(canvas.GetTextPictureBytes(), c.budget / 2);
        std::cout << c.name << ": " << shown << " of " << c.texts << " shown in " << canvas.GetTextPictureBytes() / 1024
                  << " KiB\n";
    }
}

// A letter larger than a tile shown at its own size, and one shown an eighth as large as it
// stands, each look like the toolkit's letter at the size shown: the inked pixels start and
// end where the toolkit's do, and disagree with them at the edges only.
TEST_F(LU3DTextSize, ALargeLetterLooksLikeTheToolkitsLetterAtTheSizeShown)
{
    const struct {
        const char* name;
        int pixels;
        int shownPixels;
        const char* picture;
    } cases[] = {
        {"480 high at its size", 480, 480, "text_size_480"},
        {"1600 high at an eighth", 1600, 200, "text_size_1600_eighth"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const wxFont font = LetterFont(c.pixels);
        const wxSize extent = CLU3DTextMeasure(font).Extent("Ag");
        const wxImage reference = ToolkitText(LetterFont(c.shownPixels), "Ag");
        const wxSize shown = reference.GetSize();

        wxLU3DGLRasterCanvas canvas(shown);
        canvas.SetBackColor(wxLU3DColor(1.0f, 1.0f, 1.0f, 1.0f));
        ASSERT_TRUE(canvas.AddTextBitmapModel(font, kBlack, "Ag", kClear));
        canvas.ModifyWorld();
        const double scale = double(c.shownPixels) / c.pixels;
        const wxImage image =
            canvas.GetImage(wxRealPoint(0, 0), wxRealPoint(shown.x / scale, shown.y / scale), shown, false);
        ASSERT_TRUE(image.IsOk());
        ASSERT_EQ(image.GetSize(), shown);
        SaveImagePicture(image, c.picture);
        SaveImagePicture(reference, (std::string(c.picture) + "_toolkit").c_str());
        EXPECT_NEAR(extent.x * scale, shown.x, 0.05 * shown.x);

        const SBox drawn = InkBox(image), expected = InkBox(reference);
        const int slack = std::max(2, shown.y / 80);
        EXPECT_NEAR(drawn.left, expected.left, slack);
        EXPECT_NEAR(drawn.right, expected.right, slack);
        EXPECT_NEAR(drawn.top, expected.top, slack);
        EXPECT_NEAR(drawn.bottom, expected.bottom, slack);
        int ink = 0, differ = 0;
        for (int y = 0; y < shown.y; ++y)
            for (int x = 0; x < shown.x; ++x) {
                const bool toolkit = reference.GetRed(x, y) < 128;
                ink += toolkit;
                differ += toolkit != (image.GetRed(x, y) < 128);
            }
        ASSERT_GT(ink, shown.y);
        EXPECT_LT(differ, ink / 8) << "pixels where the canvas and the toolkit disagree, of " << ink;
    }
}

}  // namespace lu3_d_text_size_gui_test
