// Shape items: each kind by its stored type id (name, colours, mask ability, declared ids),
// the panel's ids, the bounds of ovals, regular polygons and stars, the star's dent as a
// percentage, damaged counts from files, copies and archive round trips of every kind with
// their point lists, and the hand-worked bytes of a small pencil line.

#include "model/items/LuLineItems.h"
#include "model/items/LuShapeItems.h"

#include "ArchiveBytes.h"
#include "model/owners/LuPage.h"
#include "model/units/LuMoveUnit.h"
#include "model/store/LuObjFactory.h"
#include "model/store/LuTagSets.h"

#include <cmath>
#include <gtest/gtest.h>
#include <initializer_list>
#include <tuple>
#include <utility>
#include <vector>

namespace lu_shape_items_test {

using namespace NPropId;
using luwx::geom::CPointF;
using luwx::geom::CRectF;
using luwx::geom::CSizeF;
using quillo_test::CBytes;
using quillo_test::kNoFailure;
using quillo_test::ReadFailure;
using quillo_test::WriteArchive;

namespace {

constexpr int kFill = static_cast<int>(0xffc09e7du);  // red 125, green 158, blue 192, opaque
constexpr int kEdge = static_cast<int>(0xff8b0000u);  // blue 139, opaque

struct SKind {
    int typeId;
    const char* name;
    bool canBeMask;
    std::vector<int> colours;
    const std::set<int>& (*tags)();
};

const SKind kKinds[] = {
    {63322, "Rectangle", true, {kFill, kEdge}, &NDeclaredTags::PolygonItemBase},
    {2768, "Circle", true, {kFill, kEdge}, &NDeclaredTags::PolygonItemBase},
    {40251, "Polygon", true, {kFill, kEdge}, &NDeclaredTags::RegPolygonItem},
    {37174, "Star", true, {kFill, kEdge}, &NDeclaredTags::StarPolygonItem},
    {12345, "Line", true, {kFill}, &NDeclaredTags::StraightItem},
    {22625, "Pencil", false, {kFill}, &NDeclaredTags::PathItem},
    {55625, "Pen", true, {kFill}, &NDeclaredTags::PathItem},
    {25462, "Bezier Curve", true, {}, &NDeclaredTags::PathItem},
};

// A shape seen through the interfaces the tests use.
struct SShape {
    std::shared_ptr<CLuObj> obj;
    CLuVarGeometryItem* item;
    CLuColorOwner* colours;
};

SShape Make(int typeId)
{
    const auto obj = CreateNewLuObj(typeId);
    return {obj, dynamic_cast<CLuVarGeometryItem*>(obj.get()), dynamic_cast<CLuColorOwner*>(obj.get())};
}

std::vector<int> ColourValues(const CLuColorOwner& owner)
{
    std::vector<int> values;
    for (int i = 0; i < owner.GetColorCount(); ++i)
        values.push_back(owner.GetColorAt(i)->Get(ip_ColorValue));
    return values;
}

// A point as stored: x and y in hundredths, then its flag (plus twice a Bézier node's code).
using PointRow = std::tuple<double, double, int>;

std::vector<PointRow> Points(CLuObj& obj)
{
    std::vector<PointRow> rows;
    if (const auto* list = obj.GetPointFromList())
        for (const auto& p : *list)
            rows.emplace_back(p->x, p->y, p->flag ? 1 : 0);
    return rows;
}

std::vector<PointRow> BezierPoints(CLuObj& obj)
{
    std::vector<PointRow> rows;
    if (const auto* list = obj.GetBezierPoints())
        for (const auto& node : *list)
            for (const ListPoint* p : {&node->p1, &node->p2, &node->p3})
                rows.emplace_back(p->x, p->y, (p->flag ? 1 : 0) + 2 * node->code);
    return rows;
}

std::set<int> UITags(const ILuObj& obj)
{
    std::set<int> ids;
    obj.GetUITags(&ids);
    return ids;
}

void ExpectRect(const CRectF& rect, double left, double top, double width, double height)
{
    EXPECT_NEAR(rect.Left(), left, 0.01);
    EXPECT_NEAR(rect.Top(), top, 0.01);
    EXPECT_NEAR(rect.Width(), width, 0.01);
    EXPECT_NEAR(rect.Height(), height, 0.01);
}

// A shape of the kind with something in every part a copy or an archive carries: a title,
// a placed geometry, a line width (ignored by the closed kinds), two points and a Bézier
// node, a move unit, and a linear gradient as its first colour (a Bézier curve, which starts
// without colours, gets a solid one first).
SShape Filled(int typeId)
{
    const SShape shape = Make(typeId);
    shape.obj->Set(ip_Title, "Wave");
    shape.item->SetPos(CPointF(12.5, -40));
    shape.item->SetSize(CSizeF(80, 30));
    shape.obj->Set(ip_Rotation, 15.0);
    shape.obj->Set(ip_LineWidth, 3.5);
    shape.obj->SetPointInList(1.25, -2, true);
    shape.obj->SetPointInList(7, 8.5, false);
    shape.obj->SetBezierPoints(CPointF(0, 0), true, CPointF(1, 2), false, CPointF(3, 4), true, 5);
    shape.item->AppendNewMoveUnit(6)->SetPos(CPointF(100, 100));
    if (shape.colours->GetColorCount() == 0)
        shape.colours->InitColor(0u);
    auto gradient = CLuColorGradL::New();
    gradient->SetColor(0x11223344, 0x55667788, 30.0);
    shape.colours->SetColorAt(0, gradient);
    return shape;
}

// A shape's file as a damaged or foreign writer may leave it: the given entries of the
// integer map, taken as they are, and every list empty.
CBytes ShapeFile(std::initializer_list<std::pair<int, int>> ints)
{
    CBytes bytes;
    bytes.Int(CLuArchive::kCurrentVersion).Int(0).Int(static_cast<int>(ints.size()));
    for (const auto& [id, value] : ints)
        bytes.Int(id).Int(value);
    bytes.Int(0).Int(0);  // points, Bézier nodes
    bytes.Int(0).Int(0);  // script units, deform units
    bytes.Int(0).Int(0);  // move units, effect units
    bytes.Int(0).Int(0);  // alpha units, linked and plain
    bytes.Int(0);         // colours
    return bytes;
}

}  // namespace

TEST(LuShapeItems, EveryKindByItsTypeId)
{
    for (const SKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const SShape shape = Make(kind.typeId);
        ASSERT_NE(shape.item, nullptr);
        ASSERT_NE(shape.colours, nullptr);
        EXPECT_EQ(shape.obj->GetTypeId(), kind.typeId);
        EXPECT_EQ(shape.obj->VNew()->GetTypeId(), kind.typeId);
        EXPECT_EQ(shape.item->TypeText(), kind.name);
        EXPECT_EQ(shape.item->NewNamePrefix(), kind.name);
        EXPECT_EQ(shape.item->NameForSelected(), kind.name);
        EXPECT_EQ(shape.item->CanBeMask(), kind.canBeMask);
        EXPECT_FALSE(shape.item->IsFixedSize());
        EXPECT_EQ(&shape.obj->Tags(), &kind.tags());
        EXPECT_EQ(ColourValues(*shape.colours), kind.colours);
        EXPECT_TRUE(shape.obj->GetIntMap().empty());
        EXPECT_TRUE(shape.obj->GetByteMap().empty());
    }
    // Only the oval stands beside the polygon base.
    EXPECT_EQ(std::dynamic_pointer_cast<CLuPolygonItemBase>(CreateNewLuObj(CLuOvalItem::TypeId)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<CLuPolygonItemBase>(CreateNewLuObj(CLuBezierItem::TypeId)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<CLuStarPolygonItem>(CreateNewLuObj(37174)), nullptr);
}

TEST(LuShapeItems, NewRectangleAndMasks)
{
    const auto rect = CLuRectItem::New();
    EXPECT_EQ(rect->GetSize(), CSizeF(100, 100));
    EXPECT_EQ(rect->GetPos(), CPointF(0, 0));
    EXPECT_EQ(rect->Get(ip_Thickness), 1.0);
    EXPECT_FALSE(rect->IsMask());
    rect->SetMaskDepth(2);
    EXPECT_TRUE(rect->IsMask());
    EXPECT_EQ(rect->GetMaskDepth(), 2);

    const auto line = CLuStraightItem::New();
    line->SetMaskDepth(1);
    EXPECT_TRUE(line->IsMask());

    // A pencil line refuses the depth, and one that a file made a mask still is none.
    const auto pencil = CLuPencilItem::New();
    pencil->SetMaskDepth(1);
    EXPECT_FALSE(pencil->IsStored(ip_MaskDepth));
    const auto fromFile = ShapeFile({{ip_MaskDepth.Id(), 3}});
    ASSERT_EQ(ReadFailure(fromFile, *pencil), kNoFailure);
    EXPECT_EQ(pencil->CLuObj::Get(ip_MaskDepth), 3);
    EXPECT_FALSE(pencil->IsMask());
    EXPECT_EQ(pencil->GetMaskDepth(), 0);
}

TEST(LuShapeItems, PanelIds)
{
    struct Case {
        int typeId;
        std::vector<const CTagBase*> shown, hidden;
    };
    const std::vector<const CTagBase*> neverShown = {&ip_Rotation, &ip_Alpha, &ip_MaskDepth,
                                                     &ip_MaskFriendWithFollowing, &ip_FolderDepth};
    const Case cases[] = {
        {63322, {&ip_SizeF_X, &ip_ItemAngleUI, &ip_Shearing, &ip_Thickness, &ip_AlphaUI, &ip_LifeTime}, {}},
        {2768, {&ip_SizeF_Y, &ip_ItemAngleUI, &ip_Thickness, &ip_AlphaUI}, {}},
        {40251, {&ip_ApexCount, &ip_Thickness, &ip_ItemAngleUI}, {}},
        {37174, {&ip_ApexCount, &ip_StarDentUI, &ip_Thickness}, {}},
        {12345,
         {&ip_StrLineLength, &ip_LineWidth, &ip_PositionF_X, &ip_AlphaUI},
         {&ip_SizeF_X, &ip_SizeF_Y, &ip_Shearing, &ip_ItemAngleUI, &ip_IsLineFlip, &ip_PencilItemScale_X,
          &ip_PencilItemScale_Y, &ip_Thickness}},
        {22625,
         {&ip_LineWidth, &ip_SizeF_X, &ip_ItemAngleUI, &ip_Shearing},
         {&ip_Thickness, &ip_PencilItemScale_X, &ip_PencilItemScale_Y}},
        {55625, {&ip_LineWidth, &ip_SizeF_Y}, {&ip_Thickness, &ip_PencilItemScale_X, &ip_PencilItemScale_Y}},
        {25462, {&ip_LineWidth, &ip_IsFlip}, {&ip_Thickness, &ip_PencilItemScale_X, &ip_PencilItemScale_Y}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeId);
        const auto ids = UITags(*CreateNewLuObj(c.typeId));
        for (const CTagBase* tag : c.shown)
            EXPECT_EQ(ids.count(tag->Id()), 1u) << std::hex << tag->Id();
        for (const auto& hidden : {c.hidden, neverShown})
            for (const CTagBase* tag : hidden)
                EXPECT_EQ(ids.count(tag->Id()), 0u) << std::hex << tag->Id();
    }

    // A mask offers the union with the mask above, and a line still no edge.
    const auto mask = CLuPenItem::New();
    mask->SetMaskDepth(1);
    const auto ids = UITags(*mask);
    EXPECT_EQ(ids.count(ip_MaskFriendWithFollowing.Id()), 1u);
    EXPECT_EQ(ids.count(ip_Thickness.Id()), 0u);

    // A mask draws no opacity, so the panel offers none: neither the stored value nor the
    // percentage that stands for it on items with alpha.
    const auto maskRect = CLuRectItem::New();
    EXPECT_EQ(UITags(*maskRect).count(ip_AlphaUI.Id()), 1u);
    maskRect->SetMaskDepth(1);
    const auto maskIds = UITags(*maskRect);
    EXPECT_EQ(maskIds.count(ip_AlphaUI.Id()), 0u);
    EXPECT_EQ(maskIds.count(ip_Alpha.Id()), 0u);
}

// Regular polygons and stars of size 100 x 100 at (0, 0) unless a case says otherwise. The
// unit polygon's bounds are stretched onto the box, so unturned bounds fill the box whatever
// the count; turned bounds are those of the turned apexes, not of the turned box.
TEST(LuShapeItems, PolygonBounds)
{
    struct Case {
        const char* what;
        int typeId, apexes;
        CSizeF size;
        CPointF pos;
        double rotation, shear;
        bool flip;
        CRectF bounds;
    };
    const double r = 100 * std::sqrt(0.5);  // 70.71: a 100 x 100 square turned by 45°
    const Case cases[] = {
        // Unit apexes (0, -1), (1, 0), (0, 1), (-1, 0).
        {"square", 40251, 4, {100, 100}, {0, 0}, 0, 0, false, {-50, -50, 100, 100}},
        // x from -0.866 to 0.866, y from -1 to 0.5, stretched onto the box again.
        {"triangle", 40251, 3, {100, 100}, {0, 0}, 0, 0, false, {-50, -50, 100, 100}},
        {"placed", 40251, 4, {60, 40}, {10, 20}, 0, 0, false, {-20, 0, 60, 40}},
        // Apexes (0, -50), (50, 0), (0, 50), (-50, 0) turned by 45°: (±35.36, ±35.36).
        {"turned square", 40251, 4, {100, 100}, {0, 0}, 45, 0, false, {-r / 2, -r / 2, r, r}},
        // Stretched apexes (0, -50), (50, 50), (-50, 50) turned by 45°: (35.36, -35.36),
        // (0, 70.71), (-70.71, 0).
        {"turned triangle", 40251, 3, {100, 100}, {0, 0}, 45, 0, false, {-r, -r / 2, r * 1.5, r * 1.5}},
        // Flipped, the triangle is turned half round: (0, 50), (-50, -50), (50, -50), then by
        // 45°: (-35.36, 35.36), (0, -70.71), (70.71, 0).
        {"flipped triangle", 40251, 3, {100, 100}, {0, 0}, 45, 0, true, {-r / 2, -r, r * 1.5, r * 1.5}},
        // Shear by 45° moves x by -y: (50, -50), (0, 50), (-100, 50); the box's corners
        // would reach x = 100.
        {"sheared triangle", 40251, 3, {100, 100}, {0, 0}, 0, 45, false, {-100, -50, 150, 100}},
        // Five outer apexes; the dents lie inside them.
        {"star", 37174, 5, {100, 100}, {0, 0}, 0, 0, false, {-50, -50, 100, 100}},
        // x stretched to ±100 and y to -50 ... 50 (apexes at x 0, ±100, ±61.8; y -50,
        // -11.8, 50) and turned a quarter: x -50 ... 50, y -100 ... 100.
        {"turned star", 37174, 5, {200, 100}, {0, 0}, 90, 0, false, {-50, -100, 100, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SShape shape = Make(c.typeId);
        shape.obj->Set(ip_ApexCount, c.apexes);
        shape.item->SetSize(c.size);
        shape.item->SetPos(c.pos);
        shape.obj->Set(ip_Rotation, c.rotation);
        shape.obj->Set(ip_Shearing, c.shear);
        shape.item->SetFlip(c.flip);
        ExpectRect(shape.item->GetBoundingRect(), c.bounds.Left(), c.bounds.Top(), c.bounds.Width(), c.bounds.Height());
    }
}

TEST(LuShapeItems, OvalBounds)
{
    const auto oval = CLuOvalItem::New();
    oval->SetSize(CSizeF(200, 100));
    oval->Set(ip_Rotation, 90.0);
    ExpectRect(oval->GetBoundingRect(), -50, -100, 100, 200);

    // A circle turned by 45° keeps its bounds, where its box's corners would reach ±70.71.
    oval->SetSize(CSizeF(100, 100));
    oval->SetPos(CPointF(5, 6));
    oval->Set(ip_Rotation, 45.0);
    ExpectRect(oval->GetBoundingRect(), -45, -44, 100, 100);
    oval->SetFlip(true);
    ExpectRect(oval->GetBoundingRect(), -45, -44, 100, 100);

    // Sheared by 45°, the ellipse (50 cos t - 25 sin t, 25 sin t) reaches x = ±√(50² + 25²).
    oval->SetSize(CSizeF(100, 50));
    oval->SetPos(CPointF(0, 0));
    oval->Set(ip_Rotation, 0.0);
    oval->Set(ip_Shearing, 45.0);
    const double w = 2 * std::hypot(50, 25);
    ExpectRect(oval->GetBoundingRect(), -w / 2, -25, w, 50);
}

TEST(LuShapeItems, StarDentAsPercentage)
{
    const auto star = CLuStarPolygonItem::New();
    EXPECT_EQ(star->Get(ip_StarDent), 0.5);
    EXPECT_EQ(star->Get(ip_StarDentUI), 50.0);

    star->Set(ip_StarDentUI, 25.0);
    EXPECT_EQ(star->Get(ip_StarDent), 0.25);
    EXPECT_EQ(star->Get(ip_StarDentUI), 25.0);
    EXPECT_EQ(star->GetIntMap().count(ip_StarDentUI.Id()), 0u);

    star->SetByString(ip_StarDentUI, "75");
    EXPECT_EQ(star->Get(ip_StarDent), 0.75);
    EXPECT_EQ(star->GetAsString(ip_StarDentUI), "75");
    star->Set(ip_StarDentUI, 150.0);
    EXPECT_EQ(star->Get(ip_StarDent), 0.99);
    star->Set(ip_StarDentUI, -3.0);
    EXPECT_EQ(star->Get(ip_StarDent), 0.0);
    EXPECT_EQ(star->GetIntMap().count(ip_StarDentUI.Id()), 0u);

    // The other shapes have no dent at all.
    const auto polygon = CLuRegPolygonItem::New();
    polygon->Set(ip_StarDentUI, 25.0);
    EXPECT_TRUE(polygon->GetIntMap().empty());
}

// Files are not checked against the id ranges: counts and dents that no setter would store
// read as the nearest value of their range, and the bounds of such a polygon come at once.
TEST(LuShapeItems, DamagedCountsReadInRange)
{
    struct Case {
        int typeId, apexes, dent;  // dent as stored, 16.16
        int readApexes;
        double readDent;
    };
    const Case cases[] = {
        // clang-format off
        {40251, 0x7FFFFFFF, 0, 100, 0},
        {40251, -5, 0, 3, 0},
        // clang-format on
        {37174, 0, 5 << 16, 3, 0.99},
        {37174, 1000000, -(1 << 16), 100, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.apexes);
        const auto bytes = ShapeFile({{ip_ApexCount.Id(), c.apexes}, {ip_StarDent.Id(), c.dent}});
        const SShape shape = Make(c.typeId);
        ASSERT_EQ(ReadFailure(bytes, *shape.obj), kNoFailure);
        EXPECT_EQ(shape.obj->Get(ip_ApexCount), c.readApexes);
        if (c.typeId == CLuStarPolygonItem::TypeId) {
            EXPECT_EQ(shape.obj->Get(ip_StarDent), c.readDent);
            EXPECT_EQ(shape.obj->Get(ip_StarDentUI), c.readDent * 100);
        }
        ExpectRect(shape.item->GetBoundingRect(), -50, -50, 100, 100);
    }
}

// A copy of each kind holds the same values, points and colours in objects of its own.
TEST(LuShapeItems, CopiesOwnTheirColoursAndPoints)
{
    for (const SKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const SShape source = Filled(kind.typeId);
        const auto copyObj = LuCreateCopy(source.obj);
        ASSERT_NE(copyObj, nullptr);
        const SShape copy{copyObj, dynamic_cast<CLuVarGeometryItem*>(copyObj.get()),
                          dynamic_cast<CLuColorOwner*>(copyObj.get())};
        EXPECT_EQ(copy.obj->GetTypeId(), kind.typeId);
        EXPECT_EQ(copy.obj->GetIntMap(), source.obj->GetIntMap());
        EXPECT_EQ(copy.obj->GetByteMap(), source.obj->GetByteMap());
        EXPECT_EQ(Points(*copy.obj), Points(*source.obj));
        EXPECT_EQ(BezierPoints(*copy.obj), BezierPoints(*source.obj));
        ASSERT_EQ(copy.item->GetMoveUnitCount(), 1);
        EXPECT_EQ(copy.item->GetMoveUnitAt(0)->GetPos(), CPointF(100, 100));
        EXPECT_NE(copy.item->GetMoveUnitAt(0), source.item->GetMoveUnitAt(0));

        ASSERT_EQ(copy.colours->GetColorCount(), source.colours->GetColorCount());
        for (int i = 0; i < copy.colours->GetColorCount(); ++i) {
            EXPECT_NE(copy.colours->GetColorAt(i), source.colours->GetColorAt(i)) << i;
            EXPECT_EQ(copy.colours->GetColorAt(i)->GetTypeId(), source.colours->GetColorAt(i)->GetTypeId()) << i;
            EXPECT_EQ(copy.colours->GetColorAt(i)->GetIntMap(), source.colours->GetColorAt(i)->GetIntMap()) << i;
        }
        // The fill, a gradient in every kind here, changes in the copy alone.
        const auto copyFill = std::dynamic_pointer_cast<CLuColorGrad>(copy.colours->GetColorAt(0));
        ASSERT_NE(copyFill, nullptr);
        copyFill->GetColorUnitAt(0)->Set(ip_ColorValue, 0x01020304);
        const auto sourceFill = std::dynamic_pointer_cast<CLuColorGrad>(source.colours->GetColorAt(0));
        EXPECT_EQ(sourceFill->GetColorUnitAt(0)->Get(ip_ColorValue), 0x11223344);
        copy.obj->GetOnePointFromList(1)->x = 999;
        EXPECT_EQ(source.obj->GetOnePointFromList(1)->x, 125);
    }
}

// The reader makes each kind without the colours a new shape starts with (the file brings
// them), and a shape inside a page reads back with exactly the colours it was written with,
// however many that are.
TEST(LuShapeItems, TheReaderMakesShapesWithoutColoursAndReadsTheirOwn)
{
    for (const SKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const auto blank = CreateLuObjForReading(kind.typeId);
        ASSERT_NE(blank, nullptr);
        EXPECT_EQ(blank->GetTypeId(), kind.typeId);
        ASSERT_NE(dynamic_cast<CLuColorOwner*>(blank.get()), nullptr);
        EXPECT_EQ(dynamic_cast<CLuColorOwner*>(blank.get())->GetColorCount(), 0);

        for (const std::vector<int>& colours :
             {std::vector<int>{}, std::vector<int>{0x123456}, std::vector<int>{0x10, 0x20, 0x30}}) {
            const auto written = CreateLuObjForReading(kind.typeId);
            for (const int colour : colours)
                dynamic_cast<CLuColorOwner&>(*written).InitColor(static_cast<unsigned>(colour));
            auto page = CLuPage::New();
            page->PushBackItem(std::dynamic_pointer_cast<CLuItem>(written));
            auto read = CLuPage::New();
            ASSERT_EQ(ReadFailure(WriteArchive(*page), *read), kNoFailure);
            ASSERT_EQ(read->GetItemCount(), 1);
            const auto* owner = dynamic_cast<const CLuColorOwner*>(read->GetItemAt(0).get());
            ASSERT_NE(owner, nullptr);
            EXPECT_EQ(ColourValues(*owner), colours);
        }
    }
}

// Each kind written and read back into a new object of the kind its type id makes: the same
// store, points, units and colours, and the same bytes written again.
TEST(LuShapeItems, ArchiveRoundTripOfEveryKind)
{
    for (const SKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const SShape source = Filled(kind.typeId);
        const std::string bytes = WriteArchive(*source.obj);
        const SShape read = Make(kind.typeId);
        size_t rest = 99;
        ASSERT_EQ(ReadFailure(bytes, *read.obj, &rest), kNoFailure);
        EXPECT_EQ(rest, 0u);
        EXPECT_EQ(read.obj->GetIntMap(), source.obj->GetIntMap());
        EXPECT_EQ(read.obj->Get(ip_Title), "Wave");
        EXPECT_EQ(Points(*read.obj), Points(*source.obj));
        EXPECT_EQ(BezierPoints(*read.obj), BezierPoints(*source.obj));
        ASSERT_EQ(read.item->GetMoveUnitCount(), 1);
        EXPECT_EQ(std::dynamic_pointer_cast<CLuObj>(read.item->GetMoveUnitAt(0)->GetOwner()), read.obj);
        EXPECT_EQ(ColourValues(*read.colours).size(), ColourValues(*source.colours).size());
        const auto gradient = std::dynamic_pointer_cast<CLuColorGradL>(read.colours->GetColorAt(0));
        ASSERT_NE(gradient, nullptr);
        EXPECT_EQ(gradient->Get(ip_Rotation), 30.0);
        EXPECT_EQ(WriteArchive(*read.obj), bytes);
    }
}

// A pencil line of width 2.5 through the points (0.25, -1) and (3, 0), the second without its
// flag. The store keeps the points in hundredths:
//   00 5E 0A 00               version 0x000A5E00
//   the line's store:
//     00 00 00 00             byte map: empty
//     01 00 00 00             integer map: one entry
//     03 62 00 00 00 80 02 00 0x6203 line width: 2.5 * 65536 = 0x28000
//     02 00 00 00             points: two
//     00 00 00 00 00 00 39 40   x 25.0   (0x4039000000000000)
//     00 00 00 00 00 00 59 C0   y -100.0 (0xC059000000000000)
//     01 00 00 00               flag
//     00 00 00 00 00 C0 72 40   x 300.0  (0x4072C00000000000)
//     00 00 00 00 00 00 00 00   y 0.0
//     00 00 00 00               no flag
//     00 00 00 00             Bézier nodes: none
//   00000000 x2               script units, deform units: none
//   00000000 x2               move units, effect units: none
//   00000000 x2               alpha units, linked and plain: none
//   01 00 00 00               colours: one
//   00 10 00 00 56 AC 00 00   a new number, 0x1000, and type id 44118 (0xAC56): a solid
//     00 00 00 00             byte map: empty
//     01 00 00 00             integer map: one entry
//     00 63 00 00 7D 9E C0 FF 0x6300 colour 0xffc09e7d
//     00000000 x2             no points, no Béziers
TEST(LuShapeItems, PencilLineBytes)
{
    const std::string expected = CBytes()
                                     .Raw({0x00, 0x5E, 0x0A, 0x00})
                                     .Raw({0x00, 0x00, 0x00, 0x00})
                                     .Raw({0x01, 0x00, 0x00, 0x00})
                                     .Raw({0x03, 0x62, 0x00, 0x00, 0x00, 0x80, 0x02, 0x00})
                                     .Raw({0x02, 0x00, 0x00, 0x00})
                                     .Raw({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x39, 0x40})
                                     .Raw({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x59, 0xC0})
                                     .Raw({0x01, 0x00, 0x00, 0x00})
                                     .Raw({0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x72, 0x40})
                                     .Raw({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00})
                                     .Raw({0x00, 0x00, 0x00, 0x00})
                                     .Raw({0x00, 0x00, 0x00, 0x00})
                                     .Raw({0, 0, 0, 0, 0, 0, 0, 0})
                                     .Raw({0, 0, 0, 0, 0, 0, 0, 0})
                                     .Raw({0, 0, 0, 0, 0, 0, 0, 0})
                                     .Raw({0x01, 0x00, 0x00, 0x00})
                                     .Raw({0x00, 0x10, 0x00, 0x00, 0x56, 0xAC, 0x00, 0x00})
                                     .Raw({0x00, 0x00, 0x00, 0x00})
                                     .Raw({0x01, 0x00, 0x00, 0x00})
                                     .Raw({0x00, 0x63, 0x00, 0x00, 0x7D, 0x9E, 0xC0, 0xFF})
                                     .Raw({0, 0, 0, 0, 0, 0, 0, 0})
                                     .Str();
    const auto line = CLuPencilItem::New();
    line->Set(ip_LineWidth, 2.5);
    line->SetPointInList(0.25, -1, true);
    line->SetPointInList(3, 0, false);
    EXPECT_EQ(WriteArchive(*line), expected);

    const auto read = CLuPencilItem::New();
    size_t rest = 99;
    ASSERT_EQ(ReadFailure(expected, *read, &rest), kNoFailure);
    EXPECT_EQ(rest, 0u);
    EXPECT_EQ(read->Get(ip_LineWidth), 2.5);
    EXPECT_EQ(Points(*read), (std::vector<PointRow>{{25, -100, 1}, {300, 0, 0}}));
    EXPECT_EQ(ColourValues(*read), std::vector<int>{kFill});
}

// A Bézier curve starts without colours; the file brings them.
TEST(LuShapeItems, BezierCurveTakesItsColoursFromTheFile)
{
    const auto source = CLuBezierItem::New();
    EXPECT_EQ(source->GetColorCount(), 0);
    source->InitColor(0x80ff0000u);
    source->SetBezierPoints(CPointF(1, 1), true, CPointF(2, 2), true, CPointF(3, 3), false, 1);

    const auto read = CLuBezierItem::New();
    ASSERT_EQ(ReadFailure(WriteArchive(*source), *read), kNoFailure);
    EXPECT_EQ(ColourValues(*read), std::vector<int>{static_cast<int>(0x80ff0000u)});
    EXPECT_EQ(BezierPoints(*read), BezierPoints(*source));
}

}  // namespace lu_shape_items_test
