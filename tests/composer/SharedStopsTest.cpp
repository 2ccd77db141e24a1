// Gradient stops shared by the shapes that name one gradient: a build holds each gradient's
// stops once however many shapes name it, and a fill style that changes its stops changes only its own.

#include "ComposeKit.h"

#include "composer/FillStyle.h"
#include "composer/Primitive.h"
#include "model/fills/LuColorBase.h"
#include "model/fills/LuColorUnit.h"

#include <gtest/gtest.h>
#include <set>

using namespace NImageBuilder;
using quillo_test::SComposePage;

namespace {

// A gradient of that many stops, evenly spread, of greys.
template <class Gradient>
std::shared_ptr<Gradient> GradientOf(int stops)
{
    auto gradient = Gradient::New();
    for (int i = 0; i < stops; ++i)
        gradient->PushBackColorUnit(
            CLuColorUnit::FromRGB(int(0xFF000000u | unsigned(i & 0xFF) * 0x010101u), double(i) / stops));
    return gradient;
}

struct SHeld {
    size_t shapes = 0;  // shapes with a gradient fill
    size_t lists = 0;   // distinct lists of stops among them
    size_t stops = 0;   // stops held by those lists together
};

SHeld HeldBy(const CPrimitiveList& list)
{
    SHeld held;
    std::set<const CFillStyleGrad::Stops*> seen;
    for (const auto& primitive : list) {
        const auto shape = std::dynamic_pointer_cast<CBasicShape>(primitive);
        const auto fill = shape ? std::dynamic_pointer_cast<CFillStyleGrad>(shape->GetFillStyle()) : nullptr;
        if (!fill)
            continue;
        ++held.shapes;
        if (seen.insert(fill->GetSharedStops().get()).second)
            held.stops += fill->GetStops().size();
    }
    held.lists = seen.size();
    return held;
}

}  // namespace

// The shapes of a page name gradients as the cases say; the build holds each gradient's stops
// once, not once per shape, and every shape still shows all of its gradient's stops.
TEST(SharedStops, ABuildHoldsTheStopsOfEachGradientOnceHoweverManyShapesNameIt)
{
    const struct {
        const char* name;
        int shapes;
        int gradients;  // the shapes name these in turn
        int stops;
        bool circular;
    } cases[] = {
        {"a thousand shapes name one gradient of 16384 stops", 1000, 1, 16384, false},
        {"a thousand shapes name one circular gradient", 1000, 1, 4096, true},
        {"a thousand shapes name two gradients in turn", 1000, 2, 1024, false},
        {"each of a hundred shapes has a gradient of its own", 100, 100, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SComposePage p(400, 400);
        std::vector<std::shared_ptr<CLuColorBase>> gradients;
        for (int g = 0; g < c.gradients; ++g) {
            if (c.circular)
                gradients.push_back(GradientOf<CLuColorGradC>(c.stops));
            else
                gradients.push_back(GradientOf<CLuColorGradL>(c.stops));
        }
        for (int i = 0; i < c.shapes; ++i) {
            auto rect = p.Rect("r" + std::to_string(i), 10 + i % 300, 10 + i / 300 * 20, 8, 8);
            rect->SetColorAt(0, gradients[size_t(i % c.gradients)]);
            p.Add(rect);
        }
        CInfoForUI info(p.root, p.root, p.page, 0, 1);
        const SHeld held = HeldBy(p.Compose(info));
        EXPECT_EQ(held.shapes, size_t(c.shapes));
        EXPECT_EQ(held.lists, size_t(c.gradients));
        EXPECT_EQ(held.stops, size_t(c.gradients) * size_t(c.stops));
    }
}

// Fill styles share one list while a build lives; scaling one of them or adding a stop to it
// afterwards gives it a list of its own and leaves the others as they were.
TEST(SharedStops, AFillStyleThatChangesItsStopsLeavesTheOthersOfItsGradientAlone)
{
    const auto gradient = GradientOf<CLuColorGradL>(4);
    CFillStyleGradL scaled, added, kept;
    {
        const CScopedStopSharing sharing;
        for (CFillStyleGradL* fill : {&scaled, &added, &kept})
            fill->Assign(gradient);
    }
    ASSERT_EQ(scaled.GetSharedStops(), kept.GetSharedStops());
    ASSERT_EQ(added.GetSharedStops(), kept.GetSharedStops());
    // Scaling by 1 keeps every alpha, and so the list.
    kept *= 1.0;
    EXPECT_EQ(kept.GetSharedStops(), added.GetSharedStops());

    scaled *= 0.5;
    ASSERT_TRUE(added.SetColour(0.5, CColour(1, 2, 3, 4)));
    EXPECT_EQ(scaled.GetStops()[1].second.GetA(), 128);
    EXPECT_EQ(added.GetColourCount(), 5);
    EXPECT_EQ(kept.GetColourCount(), 4);
    EXPECT_EQ(kept.GetStops()[1].second.GetA(), 255);
}
