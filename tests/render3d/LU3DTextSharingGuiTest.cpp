// Letters on the canvas sharing their pictures: one texture per distinct text, font and colour
// however often it is shown, each copy drawn where it is placed, and nothing shared when off.

#include "GLPicture.h"

#include "render3d/LU3DModel.h"
#include "render3d/LU3DPrimitive.h"
#include "render3d/LU3DRasterCanvas.h"
#include "render3d/LU3DShape.h"
#include "render3d/LU3DTexture.h"
#include "support/GuiTestKit.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

const wxLU3DColor kBlack(0.0f, 0.0f, 0.0f, 1.0f);
const wxLU3DColor kBlue(0.0f, 0.0f, 1.0f, 1.0f);

wxFont LetterFont(int pixels)
{
    return wxFont(wxFontInfo(wxSize(0, pixels)).FaceName("DejaVu Sans"));
}

// The distinct textures of the models' shapes.
std::set<const wxLU3DTexture*> TexturesOf(const std::vector<wxLU3DModel*>& models)
{
    std::set<const wxLU3DTexture*> textures;
    for (wxLU3DModel* model : models)
        for (const auto& shape : model->GetShapeArray())
            for (const auto& primitive : shape->GetPrimitiveArray())
                for (const auto& texture : primitive->GetTextureArray())
                    textures.insert(texture.get());
    return textures;
}

class LU3DTextSharing : public quillo_test::CGuiTest {};

}  // namespace

// Each case shows texts as a page of letters does; the canvas makes one texture for each
// distinct text, font and colour, and with sharing off one for every text shown.
TEST_F(LU3DTextSharing, ACanvasMakesOneTexturePerDistinctLetterFontAndColour)
{
    struct SText {
        const char* text;
        int pixels;
        const wxLU3DColor* colour;
    };
    const struct {
        const char* name;
        std::vector<SText> texts;
        int times;  // each text shown that often
        bool sharing;
        size_t textures;
    } cases[] = {
        {"one letter shown 16384 times", {{"A", 20, &kBlack}}, 16384, true, 1},
        {"two letters", {{"A", 20, &kBlack}, {"B", 20, &kBlack}}, 100, true, 2},
        {"one letter in two sizes", {{"A", 20, &kBlack}, {"A", 30, &kBlack}}, 100, true, 2},
        {"one letter in two colours", {{"A", 20, &kBlack}, {"A", 20, &kBlue}}, 100, true, 2},
        {"one letter with sharing off", {{"A", 20, &kBlack}}, 50, false, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wxLU3DGLRasterCanvas canvas(wxSize(64, 64));
        if (!c.sharing)
            canvas.SetFlag(0);
        std::vector<wxLU3DModel*> models;
        for (int i = 0; i < c.times; ++i)
            for (const SText& t : c.texts) {
                wxLU3DModel* model = canvas.AddTextBitmapModel(LetterFont(t.pixels), *t.colour, t.text);
                ASSERT_TRUE(model);
                models.push_back(model);
            }
        canvas.ModifyWorld();
        EXPECT_EQ(TexturesOf(models).size(), c.textures);
        if (c.sharing)
            EXPECT_EQ(canvas.GetTextShapeMapSize(), c.texts.size());
    }
}

// Three copies of one letter side by side draw alike, the shared picture at each place; the
// letter's first shape gone, the copies it left still draw it.
TEST_F(LU3DTextSharing, CopiesOfOneLetterEachDrawTheLetterWhereTheyArePlaced)
{
    wxLU3DGLRasterCanvas canvas(wxSize(96, 32));
    canvas.SetBackColor(wxLU3DColor(1.0f, 1.0f, 1.0f, 1.0f));
    std::vector<wxLU3DModel*> models;
    for (int i = 0; i < 3; ++i) {
        models.push_back(canvas.AddTextBitmapModel(LetterFont(24), kBlack, "W"));
        ASSERT_TRUE(models.back());
        canvas.SetModelPosition(models.back(), wxLU3DVector(32.0f * i, 0.0f, 0.0f));
    }
    canvas.ModifyWorld();
    ASSERT_EQ(TexturesOf(models).size(), 1u);
    canvas.RemoveModel(models.front());
    canvas.ModifyWorld();

    const wxImage image = canvas.GetImage(wxRealPoint(0, 0), wxRealPoint(96, 32), false);
    ASSERT_TRUE(image.IsOk());
    SaveImagePicture(image, "text_sharing_copies");
    int dark[3] = {0, 0, 0};
    int differ = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            for (int k = 0; k < 3; ++k)
                dark[k] += image.GetRed(32 * k + x, y) < 128;
            differ += image.GetRed(32 + x, y) != image.GetRed(64 + x, y);
        }
    EXPECT_EQ(dark[0], 0) << "the first letter's place is empty once it is removed";
    EXPECT_GT(dark[1], 20) << "the second copy shows the letter";
    EXPECT_EQ(differ, 0) << "the copies draw alike";
}
