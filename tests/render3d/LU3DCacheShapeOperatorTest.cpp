// The shared picture cache: pictures told apart by their pixel data, recency order on entry,
// eviction of the least recently entered by texture bytes; and the operator's one-time state.

#include "GLScene.h"

#include "render3d/LU3DCacheShapeOperator.h"
#include "render3d/LU3DGLOperator.h"
#include "render3d/LU3DShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int MiB = 1024 * 1024;

// A shape that reports a given number of texture bytes.
class CSizedShape : public wxLU3DShape {
public:
    explicit CSizedShape(int bytes) : m_bytes(bytes) {}
    int GetAlmostTextureSize() const override { return m_bytes; }

protected:
    CSizedShape* NewCopy() const override { return new CSizedShape(*this); }

private:
    int m_bytes;
};

std::shared_ptr<wxLU3DShape> Sized(int bytes)
{
    return std::make_shared<CSizedShape>(bytes);
}

wxImage Picture()
{
    return wxImage(2, 2);
}

}  // namespace

TEST(LU3DCacheShapeOperator, ReentryMovesToTheFrontKeepingShapeAndTotal)
{
    wxLU3DCacheShapeOperator cache;
    const wxImage a = Picture();
    const wxImage b = Picture();
    const auto first = Sized(1 * MiB);
    cache.EntryShape(a, first);
    cache.EntryShape(b, Sized(2 * MiB));
    cache.EntryShape(a, Sized(5 * MiB));

    EXPECT_EQ(cache.GetTotalSize(), std::size_t(3 * MiB));
    ASSERT_EQ(cache.GetRecency().size(), 2u);
    EXPECT_EQ(cache.GetRecency().front().GetRefData(), a.GetRefData());
    // The first shape stays: its copy reports its size.
    const std::unique_ptr<wxLU3DShape> copy = cache.GetShapeFrom(a);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetAlmostTextureSize(), 1 * MiB);
    EXPECT_NE(copy.get(), first.get());
    EXPECT_EQ(copy->GetControledModel(), nullptr);
}

TEST(LU3DCacheShapeOperator, EvictsTheLeastRecentlyEnteredFirst)
{
    struct SCase {
        const char* name;
        std::vector<int> entries;  // MiB, each a new picture
        std::vector<int> kept;     // indices of the pictures still cached, most recent first
        int total;                 // MiB
    };
    const SCase cases[] = {
        {"12 + 6 then 5 drops the 12", {12, 6, 5}, {2, 1}, 11},
        {"a 30 MiB shape enters an empty cache", {30}, {0}, 30},
        {"the entry after 30 MiB evicts it", {30, 1}, {1}, 1},
        {"exactly 20 MiB fits", {10, 10}, {1, 0}, 20},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        wxLU3DCacheShapeOperator cache;
        std::vector<wxImage> pictures;
        for (int mib : c.entries) {
            pictures.push_back(Picture());
            cache.EntryShape(pictures.back(), Sized(mib * MiB));
        }
        EXPECT_EQ(cache.GetTotalSize(), std::size_t(c.total) * MiB);
        ASSERT_EQ(cache.GetRecency().size(), c.kept.size());
        auto it = cache.GetRecency().begin();
        for (int index : c.kept)
            EXPECT_EQ((it++)->GetRefData(), pictures[index].GetRefData());
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const bool kept = std::find(c.kept.begin(), c.kept.end(), int(i)) != c.kept.end();
            EXPECT_EQ(cache.GetShapeFrom(pictures[i]) != nullptr, kept) << "picture " << i;
        }
    }
}

TEST(LU3DCacheShapeOperator, FindsPicturesByTheirDataNotTheirPixels)
{
    wxLU3DCacheShapeOperator cache;
    wxImage original(4, 4);
    original.SetRGB(1, 1, 200, 10, 10);
    cache.EntryShape(original, Sized(64));

    const wxImage copy = original;  // shares the data
    wxImage samePixels = original.Copy();
    EXPECT_TRUE(cache.GetShapeFrom(copy));
    EXPECT_FALSE(cache.GetShapeFrom(samePixels));
    EXPECT_FALSE(cache.GetShapeFrom(wxImage(4, 4)));
    // A picture changed after entry has data of its own.
    wxImage changed = original;
    changed.SetRGB(0, 0, 1, 2, 3);
    EXPECT_FALSE(cache.GetShapeFrom(changed));

    // Looking up leaves the order alone; clearing empties everything.
    const wxImage other = Picture();
    cache.EntryShape(other, Sized(64));
    cache.GetShapeFrom(original);
    EXPECT_EQ(cache.GetRecency().front().GetRefData(), other.GetRefData());
    cache.ClearAll();
    EXPECT_EQ(cache.GetTotalSize(), 0u);
    EXPECT_FALSE(cache.GetShapeFrom(original));
}

TEST(LU3DGLOperator, DrawInitializeSetsTheFixedStateOnce)
{
    CGLTestContext gl(8, 8);
    REQUIRE_GL(gl);
    wxLU3DGLOperator op;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    EXPECT_FALSE(op.IsInitialized());
    op.DrawInitialize();
    EXPECT_TRUE(op.IsInitialized());
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(glIsEnabled(GL_NORMALIZE));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLint value = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &value);
    EXPECT_EQ(value, GL_LESS);
    glGetIntegerv(GL_ALPHA_TEST_FUNC, &value);
    EXPECT_EQ(value, GL_GREATER);
    glGetIntegerv(GL_BLEND_DST, &value);
    EXPECT_EQ(value, GL_ONE_MINUS_SRC_ALPHA);

    // The second call leaves state that the scene changed since.
    glDisable(GL_DEPTH_TEST);
    op.DrawInitialize();
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
}
