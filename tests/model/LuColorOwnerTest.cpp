// The colour list of shapes: index rules, the default colours, copies onto other owners, and
// the list in the archive (hand-worked bytes of a shape with one linear gradient, and a round
// trip of every fill kind).

#include "model/fills/LuColorOwner.h"

#include "ArchiveBytes.h"
#include "TestObjects.h"
#include "model/store/LuTagSets.h"
#include "toolbox/ColourMath.h"

#include <gtest/gtest.h>

namespace lu_color_owner_test {

using namespace NPropId;
using quillo_test::CBytes;
using quillo_test::CTestObj;
using quillo_test::kNoFailure;
using quillo_test::ReadFailure;
using quillo_test::WriteArchive;

namespace {

// The smallest shape: a store with a colour list, joined the way the shape items join it.
class CTestShape : public lulib::inherit<CLuObj, ILuCreateCopy, CLuColorOwner> {
public:
    static std::shared_ptr<CTestShape> New() { return LuNew<CTestShape>(); }

    int GetTypeId() const override { return 0; }
    std::shared_ptr<CLuObj> VNew() const override { return New(); }
    const std::set<int>& Tags() const override { return NDeclaredTags::None(); }
    const ILuObj* self() const override { return this; }
    ILuObj* self() override { return this; }

    void Serialize(CLuArchive& ar) override
    {
        CLuObj::Serialize(ar);
        CLuColorOwner::Serialize(ar);
    }
    void CreateCopyCore(const std::shared_ptr<CLuObj>& target) override
    {
        ILuCreateCopy::CreateCopyCore(target);
        CopyColorsTo(target);
    }
};

std::shared_ptr<CLuColorSolid> Solid(int colour)
{
    auto solid = CLuColorSolid::New();
    solid->Set(ip_ColorValue, colour);
    return solid;
}

int ColourValue(const std::shared_ptr<CLuColorBase>& fill)
{
    return fill ? fill->Get(ip_ColorValue) : -1;
}

std::vector<int> ColourValues(const CLuColorOwner& owner)
{
    std::vector<int> values;
    for (int i = 0; i < owner.GetColorCount(); ++i)
        values.push_back(ColourValue(owner.GetColorAt(i)));
    return values;
}

const int kOpaqueRed = luwx::IntFromRGBA(255, 0, 0, 255);
const int kHalfBlue = luwx::IntFromRGBA(0, 0, 255, 128);

// A shape whose one colour is a linear gradient at 45 degrees from opaque red to
// half-transparent blue, and its bytes:
//   00 5E 0A 00               version 0x000A5E00
//   00000000 x4               the shape's store: byte map, integer map, points, Béziers
//   01 00 00 00               its colours: count 1
//   00 10 00 00 69 80 00 00   a new number, 0x1000, and type id 32873 (0x8069)
//   the gradient's store:
//     00 00 00 00             byte map: empty
//     01 00 00 00             integer map: one entry
//     20 21 00 00 00 00 2D 00 0x2120 direction: 45 * 65536 = 0x2D0000
//     00000000 x2             no points, no Béziers
//   02 00 00 00               its stops: count 2
//   01 10 00 00 3A 0A 00 00   a new number, 0x1001, and type id 2618 (0x0A3A)
//     00 00 00 00             byte map: empty
//     02 00 00 00             integer map: two entries by increasing id
//     00 63 00 00 FF 00 00 FF 0x6300 colour: red 255 in the lowest byte, alpha 255 in the highest
//     01 63 00 00 00 00 00 00 0x6301 point: 0.0
//     00000000 x2             no points, no Béziers
//   02 10 00 00 3A 0A 00 00   a new number, 0x1002, and type id 2618
//     00 00 00 00             byte map: empty
//     02 00 00 00             integer map: two entries
//     00 63 00 00 00 00 FF 80 0x6300 colour: blue 255 in the third byte, alpha 128 in the highest
//     01 63 00 00 00 00 01 00 0x6301 point: 1.0 * 65536 = 0x10000
//     00000000 x2             no points, no Béziers
std::shared_ptr<CTestShape> ShapeWithLinearGradient()
{
    auto shape = CTestShape::New();
    shape->InitColor(0);
    auto grad = CLuColorGradL::New();
    grad->SetColor(kOpaqueRed, kHalfBlue, 45.0);
    shape->SetColorAt(0, grad);
    return shape;
}

const std::string& ShapeWithLinearGradientBytes()
{
    static const std::string bytes = CBytes()
                                         .Raw({0x00, 0x5E, 0x0A, 0x00})
                                         .Raw({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})
                                         .Raw({0x01, 0x00, 0x00, 0x00})
                                         .Raw({0x00, 0x10, 0x00, 0x00, 0x69, 0x80, 0x00, 0x00})
                                         .Raw({0x00, 0x00, 0x00, 0x00})
                                         .Raw({0x01, 0x00, 0x00, 0x00})
                                         .Raw({0x20, 0x21, 0x00, 0x00, 0x00, 0x00, 0x2D, 0x00})
                                         .Raw({0, 0, 0, 0, 0, 0, 0, 0})
                                         .Raw({0x02, 0x00, 0x00, 0x00})
                                         .Raw({0x01, 0x10, 0x00, 0x00, 0x3A, 0x0A, 0x00, 0x00})
                                         .Raw({0x00, 0x00, 0x00, 0x00})
                                         .Raw({0x02, 0x00, 0x00, 0x00})
                                         .Raw({0x00, 0x63, 0x00, 0x00, 0xFF, 0x00, 0x00, 0xFF})
                                         .Raw({0x01, 0x63, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00})
                                         .Raw({0, 0, 0, 0, 0, 0, 0, 0})
                                         .Raw({0x02, 0x10, 0x00, 0x00, 0x3A, 0x0A, 0x00, 0x00})
                                         .Raw({0x00, 0x00, 0x00, 0x00})
                                         .Raw({0x02, 0x00, 0x00, 0x00})
                                         .Raw({0x00, 0x63, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x80})
                                         .Raw({0x01, 0x63, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00})
                                         .Raw({0, 0, 0, 0, 0, 0, 0, 0})
                                         .Str();
    return bytes;
}

}  // namespace

TEST(LuColorOwner, DefaultColoursBecomeNewSolids)
{
    const auto two = CTestShape::New();
    EXPECT_EQ(two->GetColorCount(), 0);
    two->InitColor(0xffc09e7du, 0xff8b0000u);
    EXPECT_EQ(ColourValues(*two), (std::vector<int>{static_cast<int>(0xffc09e7du), static_cast<int>(0xff8b0000u)}));
    EXPECT_NE(std::dynamic_pointer_cast<CLuColorSolid>(two->GetColorAt(1)), nullptr);
    EXPECT_NE(two->GetColorAt(0), two->GetColorAt(1));

    const auto one = CTestShape::New();
    one->InitColor(0xffc09e7du);
    EXPECT_EQ(ColourValues(*one), (std::vector<int>{static_cast<int>(0xffc09e7du)}));

    // On a list that already holds colours, the appended solids take the colours and the
    // colours already there keep theirs.
    one->InitColor(1u, 2u);
    EXPECT_EQ(ColourValues(*one), (std::vector<int>{static_cast<int>(0xffc09e7du), 1, 2}));
}

TEST(LuColorOwner, ReadsAndReplacesOnlyColoursThatExist)
{
    const auto shape = CTestShape::New();
    shape->InitColor(10u, 11u);
    EXPECT_EQ(shape->GetColorAt(2), nullptr);
    EXPECT_EQ(shape->GetColorAt(-1), nullptr);

    const auto fill = Solid(20);
    EXPECT_FALSE(shape->SetColorAt(2, fill));  // cannot append
    EXPECT_FALSE(shape->SetColorAt(-1, fill));
    EXPECT_FALSE(shape->SetColorAt(0, nullptr));
    EXPECT_EQ(ColourValues(*shape), (std::vector<int>{10, 11}));

    EXPECT_TRUE(shape->SetColorAt(1, fill));
    EXPECT_EQ(shape->GetColorAt(1), fill);  // shared, not copied
    EXPECT_EQ(ColourValues(*shape), (std::vector<int>{10, 20}));
}

TEST(LuColorOwner, CopiesColoursOnlyOntoColourOwners)
{
    const auto source = CTestShape::New();
    source->InitColor(1u, 2u);

    static const std::set<int> tags = NDeclaredTags::Make({&ip_ColorValue});
    const auto plain = CTestObj::New(tags);
    source->CopyColorsTo(plain);
    source->CopyColorsTo(nullptr);
    EXPECT_TRUE(plain->GetIntMap().empty());

    const auto target = CTestShape::New();
    target->InitColor(7u, 8u);
    target->InitColor(9u);
    source->CopyColorsTo(target);
    EXPECT_EQ(ColourValues(*target), (std::vector<int>{1, 2}));
    EXPECT_NE(target->GetColorAt(0), source->GetColorAt(0));
    EXPECT_NE(target->GetColorAt(1), source->GetColorAt(1));
}

TEST(LuColorOwner, CopyOntoItselfKeepsItsColours)
{
    const auto shape = CTestShape::New();
    shape->InitColor(1u, 2u);
    const auto first = shape->GetColorAt(0);
    shape->CopyColorsTo(shape);
    EXPECT_EQ(ColourValues(*shape), (std::vector<int>{1, 2}));
    EXPECT_NE(shape->GetColorAt(0), first);
}

TEST(LuColorOwner, ShapeCopySharesNoFillAndNoStop)
{
    const auto source = ShapeWithLinearGradient();
    source->InitColor(5u);
    const auto copy = std::dynamic_pointer_cast<CTestShape>(LuCreateCopy<CLuObj>(source));
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->GetColorCount(), 2);

    const auto sourceGrad = std::dynamic_pointer_cast<CLuColorGradL>(source->GetColorAt(0));
    const auto copyGrad = std::dynamic_pointer_cast<CLuColorGradL>(copy->GetColorAt(0));
    ASSERT_NE(copyGrad, nullptr);
    EXPECT_NE(copyGrad, sourceGrad);
    EXPECT_EQ(copyGrad->Get(ip_Rotation), 45.0);
    ASSERT_EQ(copyGrad->GetColorUnitCount(), 2);
    EXPECT_NE(copyGrad->GetColorUnitAt(0), sourceGrad->GetColorUnitAt(0));
    EXPECT_NE(copy->GetColorAt(1), source->GetColorAt(1));

    copyGrad->GetColorUnitAt(1)->Set(ip_ColorValue, 3);
    copy->GetColorAt(1)->Set(ip_ColorValue, 6);
    EXPECT_EQ(sourceGrad->GetColorUnitAt(1)->Get(ip_ColorValue), kHalfBlue);
    EXPECT_EQ(ColourValue(source->GetColorAt(1)), 5);
}

TEST(LuColorArchive, ShapeWithLinearGradientBytes)
{
    EXPECT_EQ(WriteArchive(*ShapeWithLinearGradient()), ShapeWithLinearGradientBytes());

    const auto read = CTestShape::New();
    size_t rest = 99;
    ASSERT_EQ(ReadFailure(ShapeWithLinearGradientBytes(), *read, &rest), kNoFailure);
    EXPECT_EQ(rest, 0u);
    ASSERT_EQ(read->GetColorCount(), 1);
    const auto grad = std::dynamic_pointer_cast<CLuColorGradL>(read->GetColorAt(0));
    ASSERT_NE(grad, nullptr);
    EXPECT_EQ(grad->Get(ip_Rotation), 45.0);
    ASSERT_EQ(grad->GetColorUnitCount(), 2);
    EXPECT_EQ(grad->GetColorUnitAt(0)->Get(ip_ColorValue), kOpaqueRed);
    EXPECT_EQ(grad->GetColorUnitAt(1)->Get(ip_ColorValue), kHalfBlue);
    EXPECT_EQ(grad->GetColorUnitAt(1)->Get(ip_ColorPoint), 1.0);
}

TEST(LuColorArchive, EveryFillKindRoundTrips)
{
    const auto source = CTestShape::New();
    source->InitColor(static_cast<unsigned>(kHalfBlue));
    source->InitColor(0u, 0u);
    auto circular = CLuColorGradC::New();
    circular->SetColor(kOpaqueRed, 0x12345678);
    circular->InsertColorUnitAt(1, CLuColorUnit::FromRGB(-1, 0.3));  // three stops, as files may hold
    source->SetColorAt(1, circular);
    auto linear = CLuColorGradL::New();
    linear->SetColor(1, 2, -720.25);
    source->SetColorAt(2, linear);

    const std::string bytes = WriteArchive(*source);
    const auto read = CTestShape::New();
    read->InitColor(99u);  // replaced by what the file holds
    ASSERT_EQ(ReadFailure(bytes, *read), kNoFailure);
    ASSERT_EQ(read->GetColorCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto was = source->GetColorAt(i);
        const auto is = read->GetColorAt(i);
        EXPECT_EQ(is->GetTypeId(), was->GetTypeId());
        EXPECT_EQ(is->GetIntMap(), was->GetIntMap());
        const auto wasGrad = std::dynamic_pointer_cast<CLuColorGrad>(was);
        const auto isGrad = std::dynamic_pointer_cast<CLuColorGrad>(is);
        ASSERT_EQ(isGrad == nullptr, wasGrad == nullptr);
        if (!isGrad)
            continue;
        ASSERT_EQ(isGrad->GetColorUnitCount(), wasGrad->GetColorUnitCount());
        for (int j = 0; j < isGrad->GetColorUnitCount(); ++j)
            EXPECT_EQ(isGrad->GetColorUnitAt(j)->GetIntMap(), wasGrad->GetColorUnitAt(j)->GetIntMap()) << j;
    }
    EXPECT_EQ(read->GetColorAt(0)->Get(ip_ColorValue), kHalfBlue);
    EXPECT_EQ(std::dynamic_pointer_cast<CLuColorGradC>(read->GetColorAt(1))->GetColorUnitCount(), 3);
}

TEST(LuColorArchive, RefusesObjectsOfTheWrongClass)
{
    // A stop where a fill belongs: the colour count and then a stop with an empty store.
    const auto stopAsFill = CBytes()
                                .Raw({0x00, 0x5E, 0x0A, 0x00})
                                .EmptyStore()
                                .Int(1)
                                .Int(CLuArchive::kFirstNumber)
                                .Int(CLuColorUnit::TypeId)
                                .EmptyStore();
    auto shape = CTestShape::New();
    EXPECT_EQ(ReadFailure(stopAsFill, *shape), CLuArchive::fa_WrongClass);

    // A solid where a stop belongs: a circular gradient whose one stop is a solid.
    const auto fillAsStop = CBytes()
                                .Raw({0x00, 0x5E, 0x0A, 0x00})
                                .EmptyStore()
                                .Int(1)
                                .Int(CLuArchive::kFirstNumber)
                                .Int(CLuColorGradC::TypeId)
                                .EmptyStore()
                                .Int(1)
                                .Int(CLuArchive::kFirstNumber + 1)
                                .Int(CLuColorSolid::TypeId)
                                .EmptyStore();
    shape = CTestShape::New();
    EXPECT_EQ(ReadFailure(fillAsStop, *shape), CLuArchive::fa_WrongClass);
}

}  // namespace lu_color_owner_test
