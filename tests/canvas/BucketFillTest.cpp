// The paint bucket's fill on small drawn buffers: what it paints, where it gives up, the
// tolerance bounds, the picture of the spans and where the new item goes.

#include "canvas/BucketFill.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace NBucketFill;

namespace {

// Buffers drawn as text: '.' white, '#' black, 'F' the fill colour (blue), '1' … '4' greys
// near white (see Shade).
const SRgb Blue{0, 0, 255};

SRgb Shade(char c)
{
    switch (c) {
    case '#':
        return {0, 0, 0};
    case 'F':
        return Blue;
    case '1':
        return {247, 255, 255};  // 8 below white in red
    case '2':
        return {246, 255, 255};  // 9 below white in red
    case '3':
        return {255, 255, 255};
    default:
        return {255, 255, 255};
    }
}

struct CDrawn {
    explicit CDrawn(const std::vector<std::string>& rows)
        : width(static_cast<int>(rows.front().size())),
          height(static_cast<int>(rows.size())),
          bytes(static_cast<std::size_t>(width) * height * 3)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const SRgb c = Shade(rows[y][x]);
                unsigned char* p = &bytes[(static_cast<std::size_t>(y) * width + x) * 3];
                p[0] = c.r, p[1] = c.g, p[2] = c.b;
            }
    }
    SRgbBuffer Buffer() { return {bytes.data(), width, height}; }
    // The buffer again as text: 'F' where the fill colour is, '.' elsewhere but black '#'.
    std::vector<std::string> Text() const
    {
        std::vector<std::string> rows(height, std::string(width, '.'));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const unsigned char* p = &bytes[(static_cast<std::size_t>(y) * width + x) * 3];
                const SRgb c{p[0], p[1], p[2]};
                rows[y][x] = c == Blue ? 'F' : c == SRgb{0, 0, 0} ? '#' : '.';
            }
        return rows;
    }
    int width, height;
    std::vector<unsigned char> bytes;
};

struct SFillCase {
    const char* name;
    std::vector<std::string> before;
    wxPoint seed;
    int tolerance;
    std::optional<SClip> clip;
    // Empty: the fill is abandoned and the buffer's text is not checked.
    std::vector<std::string> after;
};

}  // namespace

TEST(BucketFillTest, FillsExactlyTheConnectedPixelsWithinTheToleranceOrGivesUpAtTheSideEdges)
{
    const std::vector<SFillCase> cases = {
        {"an enclosed white area fills only inside the outline",
         {"..........", ".######...", ".#....#...", ".#....#...", ".######...", ".........."},
         {3, 2},
         8,
         std::nullopt,
         {"..........", ".######...", ".#FFFF#...", ".#FFFF#...", ".######...", ".........."}},
        {"open background fills up to, not including, the first clip column and row and up to the last",
         {"............", "............", "............", "............", "............", "............",
          "............", "............"},
         {5, 3},
         0,
         SClip{2, 1, 9, 6},
         {"............", "............", "...FFFFFF...", "...FFFFFF...", "...FFFFFF...", "...FFFFFF...",
          "............", "............"}},
        {"a fill reaching the left edge is abandoned",
         {"........#", "........#", "........#"},
         {4, 1},
         0,
         std::nullopt,
         {}},
        {"a fill reaching the right edge is abandoned",
         {"#........", "#........", "#........"},
         {4, 1},
         0,
         std::nullopt,
         {}},
        {"a seed in column 0 is abandoned", {"..#.", "..#.", "..#."}, {0, 1}, 0, std::nullopt, {}},
        {"a fill abandoned with seeds still stacked leaves none behind",
         {"#.#.#", "#...#", "#.#.."},
         {2, 1},
         0,
         std::nullopt,
         {}},
        {"tolerance 8 takes a pixel 8 away and refuses one 9 away",
         {"########", "#..12..#", "#......#", "########"},
         {1, 1},
         8,
         std::nullopt,
         {"########", "#FFF.FF#", "#FFFFFF#", "########"}},
        {"tolerance 0 takes only the exact colour",
         {"########", "#..12..#", "#......#", "########"},
         {1, 1},
         0,
         std::nullopt,
         {"########", "#FF..FF#", "#FFFFFF#", "########"}},
        {"diagonal-only neighbours stay unfilled",
         {"########", "#..#####", "#..#####", "###..###", "###..###", "########"},
         {1, 1},
         8,
         std::nullopt,
         {"########", "#FF#####", "#FF#####", "###..###", "###..###", "########"}},
        {"spans on the first and last row stop at the image's edge without a clip",
         {"#....#", "#....#", "#....#"},
         {2, 0},
         0,
         std::nullopt,
         {"#FFFF#", "#FFFF#", "#FFFF#"}},
        {"a seed on the last row of a one-row strip", {"#..#"}, {1, 0}, 0, std::nullopt, {"#FF#"}},
    };
    for (const SFillCase& c : cases) {
        SCOPED_TRACE(c.name);
        CDrawn drawn(c.before);
        // The pencil's leftovers on the shared stack do not take part and do not survive.
        std::vector<CPointF> stack = {CPointF(1, 1), CPointF(2, 2)};
        const auto spans = Fill(drawn.Buffer(), c.seed, Blue, c.tolerance, c.clip, stack);
        EXPECT_TRUE(stack.empty());
        if (c.after.empty()) {
            EXPECT_FALSE(spans.has_value());
            continue;
        }
        ASSERT_TRUE(spans.has_value());
        EXPECT_EQ(drawn.Text(), c.after);
        // The spans cover exactly the painted pixels.
        std::vector<std::string> fromSpans(drawn.height, std::string(drawn.width, '.'));
        for (const SSpan& s : *spans)
            for (int x = s.x0; x <= s.x1; ++x)
                fromSpans[s.y][x] = 'F';
        for (int y = 0; y < drawn.height; ++y)
            for (int x = 0; x < drawn.width; ++x)
                EXPECT_EQ(fromSpans[y][x] == 'F', c.after[y][x] == 'F') << x << "," << y;
    }
}

TEST(BucketFillTest, TheToleranceBoundsHoldUpwardToo)
{
    // Seed grey 200: red 208 is in, red 209 out, at tolerance 8.
    std::vector<unsigned char> row = {0, 0, 0, 200, 200, 200, 208, 200, 200, 209, 200, 200, 0, 0, 0};
    std::vector<CPointF> stack;
    const auto spans = Fill({row.data(), 5, 1}, {1, 0}, Blue, 8, std::nullopt, stack);
    ASSERT_TRUE(spans);
    EXPECT_EQ(*spans, (std::vector<SSpan>{{0, 1, 2}}));
}

TEST(BucketFillTest, ASeedOutsideTheBufferPaintsNothing)
{
    CDrawn drawn({"#..#", "#..#"});
    std::vector<CPointF> stack;
    for (const wxPoint seed : {wxPoint(-1, 0), wxPoint(4, 0), wxPoint(1, -1), wxPoint(1, 2)}) {
        EXPECT_FALSE(Fill(drawn.Buffer(), seed, Blue, 0, std::nullopt, stack).has_value()) << seed.x << "," << seed.y;
        EXPECT_EQ(drawn.Text(), (std::vector<std::string>{"#..#", "#..#"}));
    }
}

TEST(BucketFillTest, TheSeedTakenIsTheFirstUnpaintedFromTheTopAndThePaintedOnesGoWithIt)
{
    CDrawn drawn({"#F.F#"});
    std::vector<CPointF> stack = {CPointF(1, 0), CPointF(2.9, 0.5), CPointF(3, 0), CPointF(1, 0)};
    CScanLineFill fill(drawn.Buffer(), stack, Blue, {255, 255, 255}, 0, std::nullopt);
    EXPECT_EQ(fill.GetStackPt(), wxPoint(2, 0));
    EXPECT_EQ(stack.size(), 1u);
    // All painted: the bottom one comes back and the stack is empty.
    EXPECT_EQ(fill.GetStackPt(), wxPoint(1, 0));
    EXPECT_TRUE(stack.empty());
}

TEST(BucketFillTest, ThePictureIsOnePixelWiderAndTallerThanTheFilledBlockWithTransparentLastColumnAndRow)
{
    // The enclosed area of 4 x 2 pixels at columns 2..5, rows 2..3.
    CDrawn drawn({"..........", ".######...", ".#....#...", ".#....#...", ".######...", ".........."});
    std::vector<CPointF> stack;
    const auto spans = Fill(drawn.Buffer(), {3, 2}, Blue, 0, std::nullopt, stack);
    ASSERT_TRUE(spans);
    const SBox box = SpanBox(*spans, {3, 2});
    EXPECT_EQ((std::vector<int>{box.minX, box.minY, box.maxX, box.maxY}), (std::vector<int>{2, 2, 5, 3}));

    struct SCase {
        SRgb fill;
        SRgb transparent;
    };
    for (const SCase& c : {SCase{Blue, {0, 0, 0}}, SCase{{0, 0, 0}, {255, 255, 255}}}) {
        const wxImage out = SpanImage(*spans, box, c.fill);
        // (5 − 2 + 2) × (3 − 2 + 2)
        ASSERT_EQ(out.GetSize(), wxSize(5, 3));
        ASSERT_TRUE(out.HasMask());
        EXPECT_EQ(SRgb({out.GetMaskRed(), out.GetMaskGreen(), out.GetMaskBlue()}), c.transparent);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) {
                const SRgb p{out.GetRed(x, y), out.GetGreen(x, y), out.GetBlue(x, y)};
                EXPECT_EQ(p, (x == 4 || y == 2) ? c.transparent : c.fill) << x << "," << y;
            }
    }

    // A press at page point (−96.6, 50.3) on a work area whose top-left is (−100, 48) lands on
    // pixel (3, 2). w = 3, h = 1: x = −96.6 − (3 − 2) + 3 div 2 + 1 = −95.6 → −95 (toward zero);
    // y = 50.3 − (2 − 2) + 1 div 2 + 1 = 51.3 → 51.
    EXPECT_EQ(ItemPosition(CPointF(-96.6, 50.3), {3, 2}, box), wxPoint(-95, 51));
}

TEST(BucketFillTest, TheWorkAreaIsTheWorldCutToTheFixedAreaAndThePageClipOnlyForPressesInsideThePage)
{
    // A 550 x 400 page's world (7 widths by 7 heights around it) lies inside the fixed area.
    EXPECT_EQ(WorkArea(1.0, -1650.7, -1200.2, 3850.9, 2800.5), wxRect(-1650, -1200, 3850, 2800));
    // A 2880 x 2880 page's world is cut to the fixed area.
    EXPECT_EQ(WorkArea(0.25, -8640, -8640, 20160, 20160), wxRect(-3840, -2880, 8960, 6720));
    // Below a quarter the fixed area itself.
    EXPECT_EQ(WorkArea(0.2, -1650, -1200, 3850, 2800), wxRect(-3840, -2880, 8960, 6720));
    EXPECT_TRUE(WorkArea(1.0, 0, 0, 0, 0).IsEmpty());

    const wxSize page(550, 400);
    const auto clip = PageClip(CPointF(10, 10), page, -1650, -1200);
    ASSERT_TRUE(clip);
    EXPECT_EQ((std::vector<int>{clip->left, clip->top, clip->right, clip->bottom}),
              (std::vector<int>{1650, 1200, 2200, 1600}));
    for (const CPointF p : {CPointF(0, 10), CPointF(10, 0), CPointF(550, 10), CPointF(10, 400), CPointF(-5, -5)})
        EXPECT_FALSE(PageClip(p, page, -1650, -1200)) << p.x << "," << p.y;
}
