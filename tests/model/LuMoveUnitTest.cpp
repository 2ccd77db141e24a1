// Move units: appending a move where the item last is, the direction of the first move,
// giving all moves an aspect ratio, and what a unit offers the property panel.

#include "model/units/LuMoveUnit.h"

#include "TestGeometryItems.h"
#include "TestUnitOwners.h"
#include "resources/LocDependString.h"

#include <gtest/gtest.h>

namespace lu_move_unit_test {

using namespace NPropId;
using luwx::geom::CPointF;
using luwx::geom::CSizeF;
using quillo_test::CTestPicture;
using quillo_test::CTestShape;

namespace {

std::shared_ptr<CLuMoveUnit> MoveTo(CLuGeometryItem& item, const CPointF& pos, const CSizeF& size = CSizeF(100, 100))
{
    auto unit = CLuMoveUnit::New();
    unit->SetPos(pos);
    unit->SetSize(size);
    item.InsertMoveUnitAt(item.GetMoveUnitCount(), unit);
    return unit;
}

}  // namespace

// The first move starts on the item's second frame where the item stands; the next one
// follows the last move directly and starts where it ends. The item grows to cover them.
TEST(LuMoveUnit, AppendNewMoveUnitFollowsTheLastGeometry)
{
    auto item = CTestShape::New();
    item->Set(ip_StartFrame, 5);
    item->Set(ip_LifeTime, 3);
    item->SetPos(CPointF(40, 50));
    item->SetSize(CSizeF(20, 30));
    item->Set(ip_Rotation, 15.0);
    item->Set(ip_Alpha, 100.0);

    const auto first = item->AppendNewMoveUnit(10);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(item, first->GetOwner());
    EXPECT_EQ(1, first->GetStart());
    EXPECT_EQ(10, first->GetFrameCount());
    EXPECT_EQ(CPointF(40, 50), first->GetPos());
    EXPECT_EQ(CSizeF(20, 30), first->GetSize());
    EXPECT_DOUBLE_EQ(15, first->Get(ip_Rotation));
    EXPECT_DOUBLE_EQ(100, first->GetAlpha255());
    EXPECT_EQ(11, item->GetFrameCount());  // [1, 11] relative: the item ends at 5 + 11

    first->SetPos(CPointF(-10, 0));
    const auto second = item->AppendNewMoveUnit(4);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(11, second->GetStart());
    EXPECT_EQ(CPointF(-10, 0), second->GetPos());
    EXPECT_EQ(15, item->GetFrameCount());
    EXPECT_EQ(2, item->GetMoveUnitCount());
    EXPECT_EQ(second, item->GetMoveUnitAt(1));

    // A length of 0 is raised to the shortest a span may be.
    const auto third = item->AppendNewMoveUnit(0);
    EXPECT_EQ(1, third->GetFrameCount());
    EXPECT_EQ(16, item->GetFrameCount());
}

TEST(LuMoveUnit, AdjustFrameCountForMoveUnitsOnlyGrows)
{
    auto item = CTestShape::New();
    EXPECT_FALSE(item->AdjustFrameCountForMoveUnits());  // no moves
    item->Set(ip_StartFrame, 20);
    item->Set(ip_LifeTime, 30);
    auto unit = MoveTo(*item, CPointF(0, 0));
    unit->SetStart(1);
    unit->SetFrameCount(9);
    EXPECT_FALSE(item->AdjustFrameCountForMoveUnits());
    EXPECT_EQ(30, item->GetFrameCount());
    unit->SetFrameCount(40);
    EXPECT_TRUE(item->AdjustFrameCountForMoveUnits());
    EXPECT_EQ(41, item->GetFrameCount());
}

// Only the owner interface of a geometry item makes moves.
TEST(LuMoveUnit, AppendNewMoveUnitNeedsAGeometryItem)
{
    auto owner = quillo_test::CNotAnItem::New();
    EXPECT_EQ(nullptr, owner->AppendNewMoveUnit(5));
    EXPECT_EQ(0, owner->GetMoveUnitCount());
    EXPECT_FALSE(owner->GetMoveDirection());
}

// Along the larger component of the first move, horizontal on a tie.
TEST(LuMoveUnit, MoveDirection)
{
    struct Case {
        CPointF to;
        CPointF direction;
    };
    const Case cases[] = {
        {{13, 17}, {1, 0}}, {{7, 17}, {-1, 0}}, {{10, 16}, {0, -1}},
        {{10, 21}, {0, 1}}, {{10, 20}, {0, 0}}, {{12.5, 22.5}, {1, 0}},
    };
    for (const Case& c : cases) {
        auto item = CTestShape::New();
        item->SetPos(CPointF(10, 20));
        EXPECT_FALSE(item->GetMoveDirection());
        MoveTo(*item, c.to);
        MoveTo(*item, CPointF(500, 500));  // only the first move counts
        const auto direction = item->GetMoveDirection();
        ASSERT_TRUE(direction);
        EXPECT_EQ(c.direction, *direction) << c.to.x << ", " << c.to.y;
    }
}

// Each unit gets the ratio carried from the one before, and is never made wider than it is.
// (4, 3) on 200 x 100: 4 * 100 / 3 = 133 wide. On 100 x 150: 4 * 150 / 3 = 200 is too wide,
// so it stays 100 wide and 150 * 100 / 200 = 75 high. Chained: after 133 x 100, a unit of
// 300 x 90 gets 133 * 90 / 100 = 119 wide (with the first ratio it would be 120).
TEST(LuMoveUnit, ResizeAllMoveUnits)
{
    struct Case {
        int w, h;
        std::vector<CSizeF> before, after;
    };
    const Case cases[] = {
        {4, 3, {{200, 100}}, {{133, 100}}},
        {4, 3, {{100, 150}}, {{100, 75}}},
        {4, 3, {{200, 100}, {300, 90}}, {{133, 100}, {119, 90}}},
        {4, 3, {{100, 150}, {300, 90}}, {{100, 75}, {120, 90}}},
        {1, 1, {{50.9, 20.7}}, {{20, 20}}},  // sizes read as whole numbers
        // No ratio to give: the units keep their sizes.
        {4, 0, {{200, 100}}, {{200, 100}}},
        {0, 3, {{200, 100}}, {{200, 100}}},
        // Worn down to a zero height by the truncation: the rest keep theirs.
        {3000, 1, {{2, 1}, {300, 90}}, {{2, 1}, {300, 90}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << ":" << c.h << " first " << c.before[0].x << "x" << c.before[0].y);
        auto item = CTestShape::New();
        std::vector<std::shared_ptr<CLuMoveUnit>> units;
        for (const CSizeF& size : c.before)
            units.push_back(MoveTo(*item, CPointF(0, 0), size));
        item->ResizeAllMoveUnits(c.w, c.h);
        for (size_t i = 0; i < units.size(); ++i)
            EXPECT_EQ(c.after[i], units[i]->GetSize()) << i;
    }
}

// The panel's angle is the stored rotation, and the opacity a percentage of the stored 0..255.
TEST(LuMoveUnit, PanelAngleAndOpacity)
{
    auto unit = CLuMoveUnit::New();
    unit->Set(ip_ItemAngleUI, 0.5);
    EXPECT_DOUBLE_EQ(0.5, unit->Get(ip_Rotation));
    EXPECT_EQ(0u, unit->GetIntMap().count(ip_ItemAngleUI.Id()));
    unit->Set(ip_Rotation, -40.0);
    EXPECT_DOUBLE_EQ(-40, unit->Get(ip_ItemAngleUI));

    unit->Set(ip_AlphaUI, 40);
    EXPECT_DOUBLE_EQ(102, unit->Get(ip_Alpha));
    EXPECT_EQ(40, unit->Get(ip_AlphaUI));
    EXPECT_EQ(0u, unit->GetIntMap().count(ip_AlphaUI.Id()));
    unit->Set(ip_SpecialMoveId, 2);  // other ints reach the store
    EXPECT_EQ(2, unit->GetSpecialMoveId());
}

// The special path names the unit and decides which path values the panel offers; the
// selection always calls it a move.
TEST(LuMoveUnit, SpecialPathNamesAndPanelIds)
{
    struct Case {
        int id;
        const wxString& name;
        bool count, amplitude;
    };
    const Case cases[] = {
        {0, NLocDependString::rs_objtype_move, false, false},
        {1, NLocDependString::rs_objtype_move_sin, true, true},
        {2, NLocDependString::rs_objtype_move_cos, true, true},
        {5, NLocDependString::rs_objtype_move, false, false},
        {10, NLocDependString::rs_objtype_move_orbit_f, false, true},
        {11, NLocDependString::rs_objtype_move_orbit_b, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto unit = CLuMoveUnit::New();
        unit->SetSpecialMoveId(c.id);
        EXPECT_EQ(c.name, unit->GetAnimationUnitTypeName());
        EXPECT_EQ(NLocDependString::rs_objtype_move, unit->NameForSelected());
        EXPECT_EQ(NLocDependString::rs_objtype_move, unit->GetTitle(3));
        EXPECT_EQ(2, unit->GetAnimationUnitTypeCategory());
        EXPECT_EQ(4, unit->GetAnimationUnitGenre());
        std::set<int> ids;
        unit->GetUITags(&ids);
        EXPECT_EQ(c.count, ids.count(ip_MovefxCount.Id()) == 1);
        EXPECT_EQ(c.amplitude, ids.count(ip_MovefxAmplitude.Id()) == 1);
    }
}

// A move of a straight line offers its length, and of any other item its size, shear and
// angle; neither shows the stored rotation, line flip or pencil scale.
TEST(LuMoveUnit, PanelIdsFollowTheOwnersKind)
{
    struct Case {
        int ownerType;
        bool lineLength;
    };
    for (const Case& c :
         {Case{NLuGeometryTypeId::StraightItem, true}, Case{0, false}, Case{NLuGeometryTypeId::PencilItem, false}}) {
        SCOPED_TRACE(c.ownerType);
        auto item = CTestShape::New(c.ownerType);
        const auto unit = MoveTo(*item, CPointF(0, 0));
        std::set<int> ids;
        unit->GetUITags(&ids);
        EXPECT_EQ(c.lineLength, ids.count(ip_StrLineLength.Id()) == 1);
        for (const CTagBase* tag : {&ip_SizeF_X, &ip_SizeF_Y, &ip_Shearing, &ip_ItemAngleUI})
            EXPECT_EQ(!c.lineLength, ids.count(tag->Id()) == 1) << tag->Id();
        const CTagBase* const hidden[] = {&ip_Rotation, &ip_IsLineFlip, &ip_PencilItemScale_X, &ip_PencilItemScale_Y,
                                          &ip_Alpha};
        for (const CTagBase* tag : hidden)
            EXPECT_EQ(0u, ids.count(tag->Id())) << tag->Id();
        const CTagBase* const offered[] = {&ip_AlphaUI, &ip_PositionF_X, &ip_StartAccType, &ip_IsFlip};
        for (const CTagBase* tag : offered)
            EXPECT_EQ(1u, ids.count(tag->Id())) << tag->Id();
    }
}

// A move's original size and scale are those of its item's kind: against a picture's
// original size, its own size for a shape, and plain without an item.
TEST(LuMoveUnit, GeometryRelativeToTheOwner)
{
    auto picture = CTestPicture::New();
    picture->SetOrgSize(CSizeF(50, 40));
    auto shape = CTestShape::New();
    auto onPicture = MoveTo(*picture, CPointF(0, 0), CSizeF(100, 20));
    auto onShape = MoveTo(*shape, CPointF(0, 0), CSizeF(100, 20));
    auto alone = CLuMoveUnit::New();
    alone->SetSize(CSizeF(100, 20));
    for (const auto& unit : {onPicture, onShape, alone})
        unit->SetFlip(true);

    EXPECT_TRUE(onPicture->IsFixedSize());
    EXPECT_EQ(CSizeF(50, 40), onPicture->GetOrgSize());
    EXPECT_EQ(CPointF(2, -0.5), onPicture->GetScale());
    EXPECT_FALSE(onShape->IsFixedSize());
    EXPECT_EQ(CSizeF(100, 20), onShape->GetOrgSize());
    EXPECT_EQ(CPointF(1, -1), onShape->GetScale());
    EXPECT_TRUE(alone->IsFixedSize());
    EXPECT_EQ(CSizeF(1, 1), alone->GetOrgSize());
    EXPECT_EQ(CPointF(1, 1), alone->GetScale());

    // The picture's move is drawn as the picture would be at that size: its bounding box
    // is the 100 x 20 box whatever the original size.
    const auto box = onPicture->GetBoundingRect();
    EXPECT_NEAR(100, box.Width(), 1e-9);
    EXPECT_NEAR(20, box.Height(), 1e-9);
}

TEST(LuMoveUnit, AccelerationAndDeclaredIds)
{
    auto unit = CLuMoveUnit::New();
    EXPECT_EQ(1, unit->GetAccType(true));
    unit->SetAccType(false, 9);
    EXPECT_EQ(2, unit->GetAccType(false));
    // Every geometry and acceleration id is kept; without them writes would be dropped.
    for (const int id : ILuGeometry::Tags())
        EXPECT_TRUE(unit->IsDeclared(id)) << id;
    for (const int id : ILuAccTypeKeeper::Tags())
        EXPECT_TRUE(unit->IsDeclared(id)) << id;
    EXPECT_EQ(CLuMoveUnit::TypeId, unit->GetTypeId());
    EXPECT_NE(nullptr, std::dynamic_pointer_cast<CLuMoveUnit>(unit->VNew()));
}

}  // namespace lu_move_unit_test
