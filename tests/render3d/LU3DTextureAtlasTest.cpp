// The texture atlas small textures share: slots by size, reuse of freed slots, the gutter
// that stands in for clamping, and packed textures drawing as textures of their own draw.

#include "CanvasScene.h"
#include "GLScene.h"

#include "render3d/LU3DGLShareGroup.h"
#include "render3d/LU3DRasterCanvas.h"
#include "render3d/LU3DTextureAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace lu3_d_texture_atlas_test {

namespace {

// A w × h raster whose texel (x, y) is (x, y, 7, 255).
std::vector<std::uint8_t> Ramp(int w, int h)
{
    std::vector<std::uint8_t> texels;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            texels.insert(texels.end(), {std::uint8_t(x), std::uint8_t(y), 7, 255});
    return texels;
}

wxImage Render(wxLU3DGLRasterCanvas& canvas)
{
    const wxSize size = canvas.GetCanvasSize();
    return canvas.GetImage(wxLU3DRect(0.0f, 0.0f, 0.0f, float(size.x), float(size.y), 0.0f), false);
}

}  // namespace

// Slots of 300 × 300 (302 with the gutter, 304 in whole grains) go three to a shelf and three
// shelves high; the tenth finds no room until one is freed, and then takes the freed one. A
// small size still finds a shelf of its own below the others. Each slot repeats its texture's
// edges in a gutter one texel wide.
TEST(LU3DTextureAtlas, SlotsFillShelvesAndFreedOnesAreReused)
{
    CGLTestContext gl(4, 4);
    REQUIRE_GL(gl);
    wxLU3DTextureAtlas atlas;
    EXPECT_EQ(atlas.GetGLName(), 0u);
    const std::vector<std::uint8_t> big = Ramp(300, 300);
    std::vector<wxLU3DTextureAtlas::SSlot> slots(9);
    for (int i = 0; i < 9; ++i) {
        ASSERT_TRUE(atlas.Place(300, 300, big.data(), slots[i])) << i;
        EXPECT_EQ(slots[i].x, 1 + 304 * (i % 3)) << i;
        EXPECT_EQ(slots[i].y, 1 + 304 * (i / 3)) << i;
    }
    EXPECT_NE(atlas.GetGLName(), 0u);
    wxLU3DTextureAtlas::SSlot extra;
    EXPECT_FALSE(atlas.Place(300, 300, big.data(), extra));
    EXPECT_FALSE(atlas.Place(wxLU3DTextureAtlas::Side, 1, big.data(), extra)) << "no room for the gutter";

    atlas.Free(slots[4]);
    ASSERT_TRUE(atlas.Place(300, 300, big.data(), extra));
    EXPECT_EQ(extra.x, slots[4].x);
    EXPECT_EQ(extra.y, slots[4].y);

    const std::vector<std::uint8_t> small = Ramp(3, 2);
    wxLU3DTextureAtlas::SSlot tiny;
    ASSERT_TRUE(atlas.Place(3, 2, small.data(), tiny));
    EXPECT_EQ(tiny.x, 1);
    EXPECT_EQ(tiny.y, 1 + 3 * 304);

    std::vector<std::uint32_t> texels(wxLU3DTextureAtlas::Side * wxLU3DTextureAtlas::Side);
    glBindTexture(GL_TEXTURE_2D, atlas.GetGLName());
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    auto at = [&](int x, int y) { return texels[std::size_t(y) * wxLU3DTextureAtlas::Side + std::size_t(x)]; };
    // The 5 × 4 block of the small slot, gutter included: each texel repeats the nearest
    // texel of the 3 × 2 texture.
    for (int y = -1; y <= 2; ++y)
        for (int x = -1; x <= 3; ++x) {
            const unsigned tx = unsigned(std::clamp(x, 0, 2)), ty = unsigned(std::clamp(y, 0, 1));
            EXPECT_EQ(at(tiny.x + x, tiny.y + y), Rgba(tx, ty, 7)) << x << ", " << y;
        }
}

// A raster placed from a wider one takes its rows at the wider one's stride; textures whose
// sizes round to the same grains share a shelf; a group makes another atlas when its atlases
// are full, and no more than its most.
TEST(LU3DTextureAtlas, RowsOfAWiderRasterSizesOfOneGrainAndAtlasesAddedWhenFull)
{
    CGLTestContext gl(4, 4);
    REQUIRE_GL(gl);
    wxLU3DTextureAtlas atlas;
    const std::vector<std::uint8_t> wide = Ramp(8, 4);
    wxLU3DTextureAtlas::SSlot part, narrower;
    ASSERT_TRUE(atlas.Place(3, 2, wide.data(), 8, part));
    ASSERT_TRUE(atlas.Place(2, 1, wide.data(), 8, narrower));
    // 5 × 4 and 4 × 3 with their gutters: one grain each way, side by side on one shelf.
    EXPECT_EQ(narrower.x, part.x + wxLU3DTextureAtlas::Grain);
    EXPECT_EQ(narrower.y, part.y);
    std::vector<std::uint32_t> texels(wxLU3DTextureAtlas::Side * wxLU3DTextureAtlas::Side);
    glBindTexture(GL_TEXTURE_2D, atlas.GetGLName());
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(texels[std::size_t(part.y + y) * wxLU3DTextureAtlas::Side + std::size_t(part.x + x)],
                      Rgba(unsigned(x), unsigned(y), 7))
                << x << ", " << y;

    wxLU3DGLShareGroup group;
    const std::vector<std::uint8_t> big = Ramp(500, 500);
    std::vector<std::shared_ptr<wxLU3DTextureAtlas>> used;
    wxLU3DTextureAtlas::SSlot slot;
    for (int i = 0; i < 4 * wxLU3DGLShareGroup::MostAtlases; ++i)
        used.push_back(group.PlaceInAtlas(false, 500, 500, big.data(), 500, slot));
    EXPECT_EQ(group.GetAtlasCount(), wxLU3DGLShareGroup::MostAtlases);
    EXPECT_NE(used[3], nullptr);
    EXPECT_EQ(used[3], used[0]) << "four to an atlas";
    EXPECT_NE(used[4], used[0]);
    EXPECT_EQ(group.PlaceInAtlas(false, 500, 500, big.data(), 500, slot), nullptr);

    // Smoothly sampled textures share atlases of their own kind only.
    wxLU3DGLShareGroup kinds;
    const auto nearest = kinds.PlaceInAtlas(false, 8, 8, big.data(), 500, slot);
    const auto smooth = kinds.PlaceInAtlas(true, 8, 8, big.data(), 500, slot);
    ASSERT_TRUE(nearest && smooth);
    EXPECT_NE(nearest, smooth);
    EXPECT_FALSE(nearest->IsSmooth());
    EXPECT_TRUE(smooth->IsSmooth());
    EXPECT_EQ(kinds.PlaceInAtlas(true, 8, 8, big.data(), 500, slot), smooth);
    EXPECT_EQ(kinds.PlaceInAtlas(false, 8, 8, big.data(), 500, slot), nearest);
}

// Pictures flagged packable share one atlas texture, each with its own part of it, and draw
// exactly as textures of their own do, sampled nearest at their edges included.
TEST(LU3DTextureAtlas, PackedTexturesDrawAsTexturesOfTheirOwn)
{
    wxImage images[2];
    for (bool packed : {false, true}) {
        SCOPED_TRACE(packed ? "packed" : "own textures");
        wxLU3DGLRasterCanvas canvas(wxSize(48, 32));
        wxLU3DModel* first = canvas.AddBillboardModel(PatternImage(13, 9), 0, 0, false);
        wxLU3DModel* second = canvas.AddBillboardModel(PatternImage(20, 17, true), 0, 0, false);
        canvas.SetModelPosition(first, wxLU3DVector(2, 3, 1));
        canvas.SetModelPosition(second, wxLU3DVector(21.5f, 7.25f, 2));
        if (packed) {
            FirstTexture(first)->AddFlag(wxLU3DTexture::Packable);
            FirstTexture(second)->AddFlag(wxLU3DTexture::Packable);
        }
        canvas.ModifyWorld();
        const auto a = FirstTexture(first), b = FirstTexture(second);
        EXPECT_EQ(packed, a->GetCoordMap() != nullptr);
        EXPECT_EQ(packed, b->GetCoordMap() != nullptr);
        EXPECT_EQ(packed, a->GetGLName() == b->GetGLName());
        images[packed] = Render(canvas);
        ASSERT_TRUE(images[packed].IsOk());
    }
    EXPECT_EQ(0, std::memcmp(images[0].GetData(), images[1].GetData(), 48 * 32 * 3));
}

}  // namespace lu3_d_texture_atlas_test
