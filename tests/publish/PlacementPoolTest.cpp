// The placements a publish run allocates from its own blocks: they start as a placement made
// alone does, and they stay usable after the pool that made them is gone (the run's events and
// one-frame clips may hold them past their publisher).

#include "publish/movie/PlacementPool.h"

#include "swfwriters/ShapeModify.h"
#include "swfwriters/SwfShape.h"

#include "model/units/LuScriptUnit.h"

#include <gtest/gtest.h>

#include <vector>

TEST(PlacementPool, APooledPlacementStartsAsAPlainOneAndOutlivesItsPool)
{
    const auto shape = std::make_shared<luSwfRectangle>(0, 0, 400, 200);
    std::vector<std::shared_ptr<CShapeModify>> kept;
    {
        CPlacementPool pool;
        for (int i = 0; i < 5000; ++i) {
            auto placement = pool.New(shape);
            placement->Translate(i, 0);
            // Every other one is dropped at once: its room is taken again by the next.
            if (i % 2 == 0)
                kept.push_back(std::move(placement));
        }
        const CShapeModify plain(shape);
        const auto pooled = pool.New(shape);
        EXPECT_EQ(pooled->shape, shape);
        ASSERT_NE(pooled->scriptUnits, nullptr);
        EXPECT_TRUE(pooled->scriptUnits->empty());
        EXPECT_FALSE(pooled->IsScriptShape());
        EXPECT_TRUE(*pooled == plain);
        EXPECT_NE(pool.New(nullptr)->scriptUnits, pooled->scriptUnits) << "each placement has its own scripts";
    }
    // The pool is gone; what it made is not.
    for (size_t k = 0; k < kept.size(); ++k) {
        EXPECT_EQ(kept[k]->GetCenterPoint().x, static_cast<float>(2 * k)) << k;
        kept[k]->scriptUnits->push_back(CLuScriptUnit::New());
        EXPECT_TRUE(kept[k]->IsScriptShape());
    }
    kept.clear();
    EXPECT_EQ(shape.use_count(), 1);
}
