// Letters on the canvas sharing their pictures: one texture, one set of tiles and one display
// list per distinct text, font and colour however often it is shown, each copy drawn where it
// is placed, and nothing shared when off.

#include "GLPicture.h"

#include "render3d/LU3DModel.h"
#include "render3d/LU3DPrimitive.h"
#include "render3d/LU3DRasterCanvas.h"
#include "render3d/LU3DShape.h"
#include "render3d/LU3DTexture.h"
#include "support/GuiTestKit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace lu3_d_text_sharing_gui_test {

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

// What the models' shapes hold: distinct tiles, vertex objects and display lists.
struct SHeld {
    std::set<const wxLU3DPrimitive*> tiles;
    std::set<const wxLU3DVertex*> vertices;
    std::set<unsigned int> lists;
};

SHeld HeldBy(const std::vector<wxLU3DModel*>& models)
{
    SHeld held;
    for (wxLU3DModel* model : models)
        for (const auto& shape : model->GetShapeArray()) {
            if (shape->GetDisplayList() != 0)
                held.lists.insert(shape->GetDisplayList());
            for (const auto& primitive : shape->GetPrimitiveArray()) {
                held.tiles.insert(primitive.get());
                for (const auto& vertex : primitive->GetVertexArray())
                    held.vertices.insert(vertex.get());
            }
        }
    return held;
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
        if (c.sharing) {
            EXPECT_EQ(canvas.GetTextShapeMapSize(), c.texts.size());
        }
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

// 1,000 uses of one letter on a canvas that compiles display lists once cost a copy of its
// tiles, their vertices and a list each. Now they hold one set of tiles, vertices and one list
// between them; a use made a mask (drawn under its own stencil steps) compiles a list of its
// own, and a use given another colour tiles a picture of its own, the others keeping theirs.
TEST_F(LU3DTextSharing, UsesOfOneLetterHoldOneSetOfTilesAndOneDisplayListBetweenThem)
{
    enum class EChange { None, Mask, Recolour };
    const struct {
        const char* name;
        EChange change;  // of the first use
        size_t tileSets;
        size_t lists;
    } cases[] = {
        {"every use alike", EChange::None, 1, 1},
        {"the first use a mask", EChange::Mask, 1, 2},
        {"the first use recoloured", EChange::Recolour, 2, 2},
    };
    constexpr int kUses = 1000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wxLU3DGLRasterCanvas canvas(wxSize(64, 64));
        canvas.SetCompilesLists(true);
        std::vector<wxLU3DModel*> models;
        for (int i = 0; i < kUses; ++i) {
            models.push_back(canvas.AddTextBitmapModel(LetterFont(20), kBlack, "A"));
            ASSERT_TRUE(models.back());
        }
        canvas.ModifyWorld();
        const SHeld one = HeldBy({models.back()});
        ASSERT_FALSE(one.tiles.empty());
        ASSERT_EQ(one.lists.size(), 1u);
        if (c.change == EChange::Mask)
            canvas.MaskOn(models.front(), wxLU3DMatrix(), wxLU3DMatrix(), false);
        else if (c.change == EChange::Recolour)
            canvas.SetModelColor(models.front(), kBlue);
        canvas.ModifyWorld();

        const SHeld all = HeldBy(models);
        EXPECT_EQ(all.tiles.size(), c.tileSets * one.tiles.size());
        EXPECT_EQ(all.vertices.size(), c.tileSets * one.vertices.size());
        EXPECT_EQ(all.lists.size(), c.lists);
        EXPECT_EQ(HeldBy({models.back()}).lists, one.lists) << "the other uses keep the shared list";
    }
}

// Uses of one letter drawn through their one shared list draw byte for byte what they draw
// without lists, beside a use recoloured.
TEST_F(LU3DTextSharing, UsesOfOneLetterDrawnThroughTheSharedListDrawWhatTheyDrawWithout)
{
    wxImage images[2];
    for (bool compile : {false, true}) {
        SCOPED_TRACE(compile ? "compiling" : "drawing at once");
        wxLU3DGLRasterCanvas canvas(wxSize(128, 32));
        canvas.SetCompilesLists(compile);
        canvas.SetBackColor(wxLU3DColor(1.0f, 1.0f, 1.0f, 1.0f));
        for (int i = 0; i < 4; ++i) {
            wxLU3DModel* model = canvas.AddTextBitmapModel(LetterFont(24), kBlack, "W");
            ASSERT_TRUE(model);
            canvas.SetModelPosition(model, wxLU3DVector(32.0f * i, 0.0f, 0.0f));
            if (i == 2)
                canvas.SetModelColor(model, kBlue);
        }
        canvas.ModifyWorld();
        images[compile] = canvas.GetImage(wxRealPoint(0, 0), wxRealPoint(128, 32), false);
        ASSERT_TRUE(images[compile].IsOk());
    }
    SaveImagePicture(images[1], "text_sharing_one_list");
    int dark = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            dark += images[1].GetRed(96 + x, y) < 128;
    EXPECT_GT(dark, 20) << "the last use shows the letter";
    EXPECT_EQ(0, std::memcmp(images[0].GetData(), images[1].GetData(), 128 * 32 * 3));
}

// The uses of one letter share tiles that answer to one shape in no model; each use still
// stands where its own model places it, the place the canvas sorts shapes by (farthest
// first): the same places as with sharing off.
TEST_F(LU3DTextSharing, EachUseOfOneLetterStandsWhereItsOwnModelPlacesIt)
{
    std::vector<wxLU3DVector> places[2];
    for (bool sharing : {false, true}) {
        SCOPED_TRACE(sharing ? "sharing" : "sharing off");
        wxLU3DGLRasterCanvas canvas(wxSize(64, 64));
        if (!sharing)
            canvas.SetFlag(0);
        std::vector<wxLU3DModel*> models;
        for (int i = 0; i < 3; ++i) {
            models.push_back(canvas.AddTextBitmapModel(LetterFont(20), kBlack, "A"));
            ASSERT_TRUE(models.back());
            canvas.SetModelPosition(models.back(), wxLU3DVector(10.0f * i, 5.0f * i, -1.0f * i));
        }
        canvas.ModifyWorld();
        for (wxLU3DModel* model : models)
            places[sharing].push_back(model->GetShapeArray().front()->GetShapePosition(true));
    }
    ASSERT_EQ(places[0].size(), 3u);
    ASSERT_EQ(places[1].size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(places[1][i].X(), places[0][i].X());
        EXPECT_FLOAT_EQ(places[1][i].Y(), places[0][i].Y());
        EXPECT_FLOAT_EQ(places[1][i].Z(), places[0][i].Z());
    }
    EXPECT_FLOAT_EQ(places[1][2].X() - places[1][0].X(), 20.0f);
    EXPECT_FLOAT_EQ(places[1][2].Z() - places[1][0].Z(), -2.0f);
}

}  // namespace lu3_d_text_sharing_gui_test
