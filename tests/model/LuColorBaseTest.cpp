// Fills and their colour stops: defaults, the stop list's index rules, two-stop gradients and
// deep copies that share nothing with their source.

#include "model/fills/LuColorBase.h"

#include "model/store/LuObjFactory.h"
#include "toolbox/ColourMath.h"

#include <gtest/gtest.h>

using namespace NPropId;

namespace {

// The points of the gradient's stops in order; -1 for an empty pointer.
std::vector<double> Points(const CLuColorGrad& grad)
{
    std::vector<double> points;
    for (int i = 0; i < grad.GetColorUnitCount(); ++i) {
        // The list is read through the index getter, so the result shows list order, which need
        // not be ascending by point. The marker -1 cannot be mistaken for a real stop, because
        // stored points are clamped to 0.0 through 1.0.
        const auto stop = grad.GetColorUnitAt(i);
        points.push_back(stop ? stop->Get(ip_ColorPoint) : -1);
    }
    return points;
}

// A circular gradient with stops at 0.0, 0.25, ... (count of them, a quarter apart).
std::shared_ptr<CLuColorGradC> GradWithStops(int count)
{
    // Each stop's colour is its own index, so the first stop has colour 0. Quarters are exact in
    // binary, which lets the tests compare points with ==. Five stops just reach 1.0; a sixth
    // would be given 1.25 and be clamped onto the fifth.
    auto grad = CLuColorGradC::New();
    for (int i = 0; i < count; ++i)
        grad->PushBackColorUnit(CLuColorUnit::FromRGB(i, i * 0.25));
    return grad;
}

}  // namespace

TEST(LuColorFills, StoredTypeIdsMakeTheirClasses)
{
    // The cast yields null both when no object is made and when the id makes some other class, so
    // each line pins one number to one class.
    EXPECT_NE(std::dynamic_pointer_cast<CLuColorSolid>(CreateNewLuObj(44118)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<CLuColorGradL>(CreateNewLuObj(32873)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<CLuColorGradC>(CreateNewLuObj(63232)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<CLuColorUnit>(CreateNewLuObj(2618)), nullptr);
}

TEST(LuColorFills, UnsetValuesReadAsTransparentWhiteAtTheStart)
{
    const auto solid = CLuColorSolid::New();
    EXPECT_EQ(solid->Get(ip_ColorValue), 16777215);  // 0x00FFFFFF: white, alpha 0
    // Reading an unset value must not store the default it returns.
    EXPECT_TRUE(solid->GetIntMap().empty());

    const auto stop = CLuColorUnit::New();
    EXPECT_EQ(stop->Get(ip_ColorValue), 16777215);
    EXPECT_EQ(stop->Get(ip_ColorPoint), 0.0);

    const auto linear = CLuColorGradL::New();
    EXPECT_EQ(linear->Get(ip_Rotation), 0.0);
    EXPECT_EQ(linear->GetColorUnitCount(), 0);
    EXPECT_EQ(CLuColorGradC::New()->GetColorUnitCount(), 0);
}

TEST(LuColorFills, EachFillKeepsOnlyItsOwnValues)
{
    const auto circular = CLuColorGradC::New();
    // A gradient takes its colours from its stops, so a colour set on the gradient itself is
    // dropped without an error.
    circular->Set(ip_ColorValue, 5);
    circular->Set(ip_Rotation, 30.0);
    EXPECT_TRUE(circular->GetIntMap().empty());

    const auto linear = CLuColorGradL::New();
    linear->Set(ip_ColorValue, 5);
    EXPECT_TRUE(linear->GetIntMap().empty());
    linear->Set(ip_Rotation, 40000.0);  // beyond the degree range
    // The angle is cut off at 28800, which is 80 full turns, and not wrapped: 40000 modulo 360
    // would have given 40.
    EXPECT_EQ(linear->Get(ip_Rotation), 28800.0);

    const auto solid = CLuColorSolid::New();
    solid->Set(ip_ColorPoint, 0.5);
    solid->Set(ip_ColorValue, luwx::IntFromRGBA(0, 0, 255, 128));
    // The point was dropped and the colour kept, hence one entry.
    EXPECT_EQ(solid->GetIntMap().size(), 1u);
    // Alpha is the top byte and red the lowest: alpha 128 is 0x80, blue 255 is 0xFF, green and red
    // are 0. The cast is needed because the stored int is negative once alpha reaches 128.
    EXPECT_EQ(solid->Get(ip_ColorValue), static_cast<int>(0x80FF0000u));
}

TEST(LuColorFills, StopPointsAreClampedToTheGradient)
{
    const struct {
        double given, kept;
    } cases[] = {{-0.5, 0.0}, {0.0, 0.0}, {0.375, 0.375}, {1.0, 1.0}, {1.5, 1.0}};
    for (const auto& c : cases) {
        // The colour is a full packed value, so its top byte 0x11 has to survive as well.
        const auto stop = CLuColorUnit::FromRGB(0x11223344, c.given);
        EXPECT_EQ(stop->Get(ip_ColorPoint), c.kept) << c.given;
        EXPECT_EQ(stop->Get(ip_ColorValue), 0x11223344);
    }
}

TEST(LuColorGrad, ReadsOnlyStopsThatExist)
{
    const auto grad = GradWithStops(2);
    EXPECT_EQ(grad->GetColorUnitAt(-1), nullptr);
    EXPECT_EQ(grad->GetColorUnitAt(2), nullptr);
    EXPECT_EQ(grad->GetColorUnitAt(1)->Get(ip_ColorPoint), 0.25);
    EXPECT_EQ(CLuColorGradL::New()->GetColorUnitAt(0), nullptr);
}

TEST(LuColorGrad, InsertsOnlyBeforeAnExistingStop)
{
    const struct {
        int stops;
        int index;
        // The point 0.875 lies off the quarter grid, so the new stop is recognisable wherever it
        // lands. In the last case it goes before the stop at 0.5 and stays there: position follows
        // the index, and the list is not sorted by point.
        std::vector<double> points;  // after inserting a stop at 0.875
    } cases[] = {
        {0, 0, {}},           // nothing to insert before
        {2, 2, {0.0, 0.25}},  // the count does not append
        {2, -1, {0.0, 0.25}}, {2, 3, {0.0, 0.25}}, {2, 0, {0.875, 0.0, 0.25}}, {3, 2, {0.0, 0.25, 0.875, 0.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stops << " stops, index " << c.index);
        const auto grad = GradWithStops(c.stops);
        grad->InsertColorUnitAt(c.index, CLuColorUnit::FromRGB(0, 0.875));
        EXPECT_EQ(Points(*grad), c.points);
    }
}

TEST(LuColorGrad, RemovesOnlyStopsThatExist)
{
    const auto grad = GradWithStops(3);
    grad->RemoveColorUnitAt(-1);
    grad->RemoveColorUnitAt(3);
    EXPECT_EQ(Points(*grad), (std::vector<double>{0.0, 0.25, 0.5}));
    // Later stops move down by one. After this call 0.5 sits at index 1, so the next removal at 1
    // takes it, the first removal at 0 takes 0.0, and the last one meets an empty list and does
    // nothing.
    grad->RemoveColorUnitAt(1);
    EXPECT_EQ(Points(*grad), (std::vector<double>{0.0, 0.5}));
    grad->RemoveColorUnitAt(1);
    grad->RemoveColorUnitAt(0);
    grad->RemoveColorUnitAt(0);
    EXPECT_EQ(grad->GetColorUnitCount(), 0);
}

TEST(LuColorGrad, AppendsTheStopItselfAndNeverAnEmptyOne)
{
    const auto grad = CLuColorGradL::New();
    const auto stop = CLuColorUnit::FromRGB(7, 0.5);
    grad->PushBackColorUnit(stop);
    // The same stop may be listed twice. Both entries are then one object, so a change made
    // through one shows in the other.
    grad->PushBackColorUnit(stop);
    ASSERT_EQ(grad->GetColorUnitCount(), 2);
    EXPECT_EQ(grad->GetColorUnitAt(0), stop);
    EXPECT_EQ(grad->GetColorUnitAt(1), stop);

    // An empty stop would leave a hole that drawing and saving stumble over.
    grad->PushBackColorUnit(nullptr);
    // Index 0 is valid here, so the empty pointer alone is the reason for refusing the insert.
    grad->InsertColorUnitAt(0, nullptr);
    EXPECT_EQ(grad->GetColorUnitCount(), 2);
}

TEST(LuColorGrad, SetColorLeavesTwoNewStopsAtTheEnds)
{
    const int red = luwx::IntFromRGBA(255, 0, 0, 255);
    const int blue = luwx::IntFromRGBA(0, 0, 255, 128);

    const auto circular = GradWithStops(5);
    // Holding this pointer keeps the old stop alive, so a new stop cannot reuse its address and
    // upset the comparison below.
    const auto oldFirst = circular->GetColorUnitAt(0);
    circular->SetColor(red, blue);
    EXPECT_EQ(Points(*circular), (std::vector<double>{0.0, 1.0}));
    EXPECT_EQ(circular->GetColorUnitAt(0)->Get(ip_ColorValue), red);
    EXPECT_EQ(circular->GetColorUnitAt(1)->Get(ip_ColorValue), blue);
    // The stop that was first is left as it was for whoever still holds it.
    EXPECT_NE(circular->GetColorUnitAt(0), oldFirst);
    EXPECT_EQ(oldFirst->Get(ip_ColorValue), 0);

    const auto linear = CLuColorGradL::New();
    linear->SetColor(blue, red, -135.5);
    EXPECT_EQ(Points(*linear), (std::vector<double>{0.0, 1.0}));
    EXPECT_EQ(linear->GetColorUnitAt(0)->Get(ip_ColorValue), blue);
    EXPECT_EQ(linear->GetColorUnitAt(1)->Get(ip_ColorValue), red);
    EXPECT_EQ(linear->Get(ip_Rotation), -135.5);
}

TEST(LuColorCopy, GradientCopyHasItsOwnEqualStops)
{
    const auto source = CLuColorGradL::New();
    source->SetColor(1, 2, 45.0);
    // The stops are now at 0.0, 1.0 and 0.5 in list order, and the copy must keep that order.
    source->PushBackColorUnit(CLuColorUnit::FromRGB(3, 0.5));

    // Copying through the base type shows that the object's real class decides what is made.
    const auto copy = std::dynamic_pointer_cast<CLuColorGradL>(LuCreateCopy<CLuColorBase>(source));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Get(ip_Rotation), 45.0);
    ASSERT_EQ(copy->GetColorUnitCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(copy->GetColorUnitAt(i), source->GetColorUnitAt(i));
        EXPECT_EQ(copy->GetColorUnitAt(i)->GetIntMap(), source->GetColorUnitAt(i)->GetIntMap());
    }

    copy->GetColorUnitAt(0)->Set(ip_ColorValue, 99);
    copy->PushBackColorUnit(CLuColorUnit::New());
    EXPECT_EQ(source->GetColorUnitAt(0)->Get(ip_ColorValue), 1);
    EXPECT_EQ(source->GetColorUnitCount(), 3);
}

TEST(LuColorCopy, EveryFillCopiesAsItsOwnClass)
{
    const auto solid = CLuColorSolid::New();
    solid->Set(ip_ColorValue, -2);
    const auto circular = GradWithStops(1);
    const std::shared_ptr<CLuColorBase> fills[] = {solid, circular, CLuColorGradL::New()};
    for (const auto& fill : fills) {
        SCOPED_TRACE(fill->GetTypeId());
        const auto copy = LuCreateCopy(fill);
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, fill);
        EXPECT_EQ(copy->GetTypeId(), fill->GetTypeId());
        EXPECT_EQ(copy->GetIntMap(), fill->GetIntMap());
    }
    // The loop compares the fills' own values, which say nothing about stops, so the stop count is
    // checked separately.
    EXPECT_EQ(std::dynamic_pointer_cast<CLuColorGradC>(LuCreateCopy<CLuColorBase>(circular))->GetColorUnitCount(), 1);

    const auto stop = CLuColorUnit::FromRGB(4, 0.75);
    const auto stopCopy = LuCreateCopy(stop);
    ASSERT_NE(stopCopy, nullptr);
    EXPECT_NE(stopCopy, stop);
    EXPECT_EQ(stopCopy->Get(ip_ColorPoint), 0.75);
}
