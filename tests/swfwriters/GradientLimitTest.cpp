// Gradients of more records than a version takes: the definition keeps the first and the last
// record and drops records evenly between them (8 before SWF 8, 15 from SWF 8).

#include "WriterTestKit.h"

#include "swfwriters/SwfShape.h"

#include "swfkit/DefineShape.h"

#include <gtest/gtest.h>

using namespace NSwfKit;
using namespace swfwriters_test;

TEST(GradientLimit, TooManyRecordsAreThinnedToTheVersionsLimitKeepingBothEnds)
{
    // Twenty records, record i with ratio i × 13 and red i.
    std::vector<SGradientRecord> twenty;
    for (int i = 0; i < 20; ++i)
        twenty.push_back({i * 13, SColor{uint8_t(i), 0, 0, 255}});
    struct Case {
        int target;
        std::vector<int> kept;  // the records left, by their index
    };
    // 8 of 0..19: i × 19 / 7 rounded: 0, 3, 5, 8, 11, 14, 16, 19. 15: i × 19 / 14 rounded.
    const Case cases[] = {
        {70, {0, 3, 5, 8, 11, 14, 16, 19}},
        {90, {0, 1, 3, 4, 5, 7, 8, 10, 11, 12, 14, 15, 16, 18, 19}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        luSwfMovie movie(false, false, 0, c.target);
        auto rect = std::make_shared<luSwfRectangle>(0, 0, 200, 200);
        rect->SetRadialFill(twenty, 5, 5, 5);
        movie.Frame(0)->WriteDefine(rect, 0);
        const auto shape = OnlyRecord<CDefineShape3>(movie.Frame(0)->Records());
        ASSERT_NE(shape, nullptr);
        std::vector<int> kept;
        for (const auto& r : shape->FillStyles().at(0).gradient)
            kept.push_back(r.color.red);
        EXPECT_EQ(kept, c.kept);
        // The file encodes: the kit refuses a gradient beyond the version's limit.
        EXPECT_NO_THROW(movie.WriteMovieBytes());
    }
}
